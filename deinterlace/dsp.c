/*
 * Picks the line kernel for an instruction set, after checking that build and processor support
 * it. On failure the table is left untouched.
 */
#include "dsp.h"

#include "cpu.h"

static int isa_available(HiIsa isa)
{
    switch (isa) {
    case HI_ISA_C:
        return 1;
#if defined(HI_HAVE_X86_KERNELS)
    case HI_ISA_SSE2:
        return hi_cpu_level() >= 4;
    case HI_ISA_AVX2:
        return hi_cpu_has_avx2();
#endif
    default:
        return 0;
    }
}

static HiFilterLineFn filter_for(HiIsa isa)
{
    switch (isa) {
#if defined(HI_HAVE_X86_KERNELS)
    case HI_ISA_SSE2:
        return hi_filter_line_sse2;
    case HI_ISA_AVX2:
        return hi_filter_line_avx2;
#endif
    default:
        return hi_filter_line_c;
    }
}

int hi_dsp_init(HiDsp *dsp, HiIsa isa)
{
    if (isa == HI_ISA_BEST) {
        isa = HI_ISA_AVX2;
        /* Steps down from AVX2 through SSE2 and stops at plain C at the latest, which is available
           everywhere. */
        while (isa > HI_ISA_C && !isa_available(isa))
            isa = (HiIsa)(isa - 1);
    }
    if (!isa_available(isa))
        return -1;
    dsp->isa = isa;
    dsp->filter_line = filter_for(isa);
    return 0;
}
