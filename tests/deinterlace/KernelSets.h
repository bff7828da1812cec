// The kernel sets this processor can run, and an owning handle for contexts.
#pragma once

#include <memory>
#include <vector>

#include "context.h"

inline std::vector<HiIsa> AvailableIsas()
{
    std::vector<HiIsa> isas;
    for (HiIsa isa : { HI_ISA_C, HI_ISA_SSE2, HI_ISA_AVX2 }) {
        HiDsp dsp;
        if (hi_dsp_init(&dsp, isa) == 0)
            isas.push_back(isa);
    }
    return isas;
}

struct SContextDeleter {
    void operator()(HiDeinterlaceContext *c) const { HI_ReleaseDeinterlace(c); }
};
using ContextPtr = std::unique_ptr<HiDeinterlaceContext, SContextDeleter>;

// A context with the kernels of `isa` and strides equal to the widths, or null.
inline ContextPtr MakeContext(int width, int fieldLines, HiIsa isa)
{
    HiDeinterlaceContext *raw = nullptr;
    hi_context_create(&raw, width, fieldLines, width, width / 2, width, width / 2, isa);
    return ContextPtr(raw);
}
