// The exported library as a caller loads it: only the five functions and the
// public header, compared with the reference model.
#include <gtest/gtest.h>

#include <vector>

#include "ReferenceDeinterlacer.h"
#include "TestPictures.h"
#include "tessaline.h"

namespace {

// Runs the library and the model on the same fields and compares whole buffers after each call,
// mode 1 calls included, where the model writes no output.
TEST(SharedLibrary, ExportedPathMatchesTheReference)
{
    constexpr int kW = 720, kF = 288, kS = 736, kSuv = 368, kSo = 768, kSuvo = 384;
    HiDeinterlaceContext *ctx = nullptr;
    ASSERT_EQ(HI_InitDeinterlace(&ctx, kW, kF, kS, kSuv, kSo, kSuvo), HI_SUCCESS);
    CReferenceDeinterlacer reference({ kW, kF, kS, kSuv, kSo, kSuvo });
    const OsdRect osd[] = { { 32, 40, 200, 33 }, { 600, 500, 120, 76 } };
    ASSERT_EQ(HI_SetOsd(ctx, osd, 2), HI_SUCCESS);
    ASSERT_EQ(reference.SetOsd(osd, 2), HI_SUCCESS);
    // Matching planes share a seed, so their guards and padding start equal and a stray write
    // shows up in the Bytes comparison.
    CGuardedPlane y(2 * kF, kSo, kW, 5), u(kF, kSuvo, kW / 2, 6), v(kF, kSuvo, kW / 2, 7);
    CGuardedPlane wy(2 * kF, kSo, kW, 5), wu(kF, kSuvo, kW / 2, 6), wv(kF, kSuvo, kW / 2, 7);
    // Six frames result. In flat areas the first differs from the initial grey, the next three
    // raise the counters to 3, and the last two weave.
    for (int call = 0; call < 12; ++call) {
        // Calls 4 and 5, for example, are the two parities of the picture at time 2.
        const int mode = 1 + call % 2;
        const SField in = MakeField(EContent::Mixed, call / 2, mode - 1, kW, kF, kS, kSuv);
        ASSERT_EQ(HI_Deinterlace(ctx, y.Data(), u.Data(), v.Data(), in.y.data(), in.u.data(), in.v.data(), mode), 0);
        ASSERT_EQ(reference.Process(wy.Data(), wu.Data(), wv.Data(), in.y.data(), in.u.data(), in.v.data(), mode), 0);
        ASSERT_EQ(y.Bytes(), wy.Bytes()) << "call " << call;
        ASSERT_EQ(u.Bytes(), wu.Bytes()) << "call " << call;
        ASSERT_EQ(v.Bytes(), wv.Bytes()) << "call " << call;
    }
    char version[8] = {};
    char *p = version;
    EXPECT_EQ(HI_GetVersion(&p), HI_SUCCESS);
    EXPECT_STREQ(version, "1.1.0.6");
    EXPECT_EQ(HI_ReleaseDeinterlace(ctx), HI_SUCCESS);
}

} // namespace
