// libFuzzer target for Tessaline: sizes, strides, kernel sets, protected
// rectangles and mode sequences from the input; every plane is a heap block of
// exactly the extent the caller must provide, so that any access outside it is
// caught, and every result and output byte must equal the reference model's.
#include <fuzzer/FuzzedDataProvider.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "ReferenceDeinterlacer.h"
#include "context.h"
#include "deinterlace.h"

namespace {

// Stops the run with a crash report the fuzzer records.
void Require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// A heap block of exactly `size` bytes.
struct SPlane {
    explicit SPlane(size_t n) : size(n), bytes(new uint8_t[n]) {}
    size_t size;
    std::unique_ptr<uint8_t[]> bytes;
    uint8_t *data() { return bytes.get(); }
};

size_t Extent(int lines, int stride, int width)
{
    return static_cast<size_t>(lines - 1) * static_cast<size_t>(stride) + static_cast<size_t>(width);
}

struct SGeometry {
    int w, f, s, suv, so, suvo;
    bool valid() const
    {
        return w >= 128 && f >= 4 && s >= w && suv >= w / 2 && so >= w && suvo >= w / 2;
    }
};

SGeometry ConsumeGeometry(FuzzedDataProvider &in)
{
    SGeometry g;
    g.w = in.ConsumeIntegralInRange(126, 400);
    g.f = in.ConsumeIntegralInRange(3, 24);
    // Mostly the minimum and a little more; now and then one byte too short.
    g.s = g.w + in.ConsumeIntegralInRange(-1, 40);
    g.suv = g.w / 2 + in.ConsumeIntegralInRange(-1, 40);
    g.so = g.w + in.ConsumeIntegralInRange(-1, 40);
    g.suvo = g.w / 2 + in.ConsumeIntegralInRange(-1, 40);
    return g;
}

int32_t ConsumeCoordinate(FuzzedDataProvider &in, int limit)
{
    switch (in.ConsumeIntegralInRange(0, 7)) {
    case 0: return INT32_MAX;
    case 1: return INT32_MIN;
    case 2: return limit;
    default: return in.ConsumeIntegralInRange<int32_t>(-3, limit + 3);
    }
}

void FuzzOsd(FuzzedDataProvider &in, HiDeinterlaceContext *ctx, CReferenceDeinterlacer &reference,
             const SGeometry &g)
{
    const int count = in.ConsumeIntegralInRange(0, 5);
    std::vector<OsdRect> rects(5);
    for (OsdRect &r : rects) {
        r.x = ConsumeCoordinate(in, g.w);
        r.y = ConsumeCoordinate(in, 2 * g.f);
        r.width = ConsumeCoordinate(in, g.w);
        r.height = ConsumeCoordinate(in, 2 * g.f);
    }
    Require(HI_SetOsd(ctx, rects.data(), count) == reference.SetOsd(rects.data(), count));
    Require(ctx->osd_count == reference.OsdCount());
}

// A field of one level with noise of a chosen amplitude, so that both still and
// moving pairs and flat and detailed areas come up.
void FillField(FuzzedDataProvider &in, SPlane &y, SPlane &u, SPlane &v)
{
    const uint8_t level = in.ConsumeIntegral<uint8_t>();
    const uint8_t amplitude = in.ConsumeIntegral<uint8_t>();
    uint32_t state = in.ConsumeIntegral<uint32_t>() | 1u;
    auto next = [&state]() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    for (SPlane *p : { &y, &u, &v })
        for (size_t i = 0; i < p->size; ++i)
            p->data()[i] = static_cast<uint8_t>(level + next() % (amplitude + 1u));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const SGeometry g = ConsumeGeometry(in);
    const HiIsa isa = static_cast<HiIsa>(in.ConsumeIntegralInRange(0, 3));
    HiDsp probe;
    if (hi_dsp_init(&probe, isa) != 0)
        return 0; // this processor lacks the set

    HiDeinterlaceContext *raw = reinterpret_cast<HiDeinterlaceContext *>(&probe);
    // The widest set goes through the exported entry, the others through the internal one.
    const int created = isa == HI_ISA_BEST ? HI_InitDeinterlace(&raw, g.w, g.f, g.s, g.suv, g.so, g.suvo)
                                           : hi_context_create(&raw, g.w, g.f, g.s, g.suv, g.so, g.suvo, isa);
    Require(created == (g.valid() ? HI_SUCCESS : HI_ERR_SIZE));
    Require((raw != nullptr) == (created == HI_SUCCESS));
    if (!raw)
        return 0;
    std::unique_ptr<HiDeinterlaceContext, int (*)(HiDeinterlaceContext *)> ctx(raw, HI_ReleaseDeinterlace);
    CReferenceDeinterlacer reference({ g.w, g.f, g.s, g.suv, g.so, g.suvo });

    SPlane inY(Extent(g.f, g.s, g.w)), inU(Extent(g.f / 2, g.suv, g.w / 2)), inV(inU.size);
    SPlane outY(Extent(2 * g.f, g.so, g.w)), outU(Extent(g.f, g.suvo, g.w / 2)), outV(outU.size);
    std::vector<uint8_t> wantY(outY.size), wantU(outU.size), wantV(outV.size);
    const uint8_t fill = in.ConsumeIntegral<uint8_t>();
    std::memset(outY.data(), fill, outY.size);
    std::memset(outU.data(), fill, outU.size);
    std::memset(outV.data(), fill, outV.size);
    std::memset(wantY.data(), fill, wantY.size());
    std::memset(wantU.data(), fill, wantU.size());
    std::memset(wantV.data(), fill, wantV.size());

    static const int kModes[] = { 1, 2, 1, 2, 0, 3, -1 };
    for (int call = 0; call < 16 && in.remaining_bytes() > 0; ++call) {
        if (in.ConsumeIntegralInRange(0, 7) == 0)
            FuzzOsd(in, ctx.get(), reference, g);
        const int mode = kModes[in.ConsumeIntegralInRange(0, 6)];
        // The same content as two calls ago keeps the picture still.
        if (call < 2 || !in.ConsumeBool())
            FillField(in, inY, inU, inV);
        // Chroma inputs are not read in mode 2, so they may be absent there.
        const bool chroma = mode != 2 || in.ConsumeBool();
        const uint8_t *u = chroma ? inU.data() : nullptr;
        const uint8_t *v = chroma ? inV.data() : nullptr;
        const int got = hi_deinterlace(ctx.get(), outY.data(), outU.data(), outV.data(), inY.data(), u, v, mode);
        const int want = reference.Process(wantY.data(), wantU.data(), wantV.data(), inY.data(), u, v, mode);
        Require(got == want);
        Require(std::memcmp(outY.data(), wantY.data(), outY.size) == 0);
        Require(std::memcmp(outU.data(), wantU.data(), outU.size) == 0);
        Require(std::memcmp(outV.data(), wantV.data(), outV.size) == 0);
    }
    return 0;
}
