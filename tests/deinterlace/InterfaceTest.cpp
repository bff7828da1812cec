// The five functions' argument checks, results and the state they leave behind.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "KernelSets.h"
#include "TestPictures.h"
#include "deinterlace.h"

namespace {

// A non-null address that is never dereferenced. The size cases start from it, so a refusal that
// failed to set the caller's pointer to null would show.
HiDeinterlaceContext *const kStale = reinterpret_cast<HiDeinterlaceContext *>(0x1000);

struct SInitCase {
    const char *name;
    // In order: the strides of input luma, input chroma, output luma and output chroma, as
    // HI_InitDeinterlace takes them.
    int width, fieldLines, s, suv, so, suvo;
    int expected;
};

// The small cases sit at or just past the limits: width 128, four field lines, luma strides of at
// least the width, chroma strides of at least width / 2 rounded down. Width 129 therefore accepts
// a chroma stride of 64, while 130 needs 65.
const SInitCase kInitCases[] = {
    { "Width127IsRefused", 127, 4, 127, 63, 127, 63, HI_ERR_SIZE },
    { "SmallestPictureIsAccepted", 128, 4, 128, 64, 128, 64, HI_SUCCESS },
    { "ThreeFieldLinesAreRefused", 128, 3, 128, 64, 128, 64, HI_ERR_SIZE },
    { "OddWidthTakesTruncatedHalfChromaStride", 129, 4, 129, 64, 129, 64, HI_SUCCESS },
    { "InputLumaStrideBelowWidthIsRefused", 129, 4, 128, 64, 129, 64, HI_ERR_SIZE },
    { "InputChromaStrideBelowHalfIsRefused", 130, 4, 130, 64, 130, 65, HI_ERR_SIZE },
    { "OutputLumaStrideBelowWidthIsRefused", 128, 4, 128, 64, 127, 64, HI_ERR_SIZE },
    { "OutputChromaStrideBelowHalfIsRefused", 128, 4, 128, 64, 128, 63, HI_ERR_SIZE },
    { "NegativeStrideIsRefused", 128, 4, -128, 64, 128, 64, HI_ERR_SIZE },
    // 4 x F x S + 32 is 2^62 + 32 here, which 32-bit arithmetic would have wrapped to 32.
    { "RingBeyondTheBoundIsRefused", 128, 1 << 30, 1 << 30, 64, 128, 64, HI_ERR_SIZE },
    // F x S fits the bound, four slots of it do not even fit 64 bits.
    { "RingOverflowingSizeTIsRefused", 128, INT_MAX, INT_MAX, 64, 128, 64, HI_ERR_SIZE },
    { "LargestIntsAreRefused", 128, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, HI_ERR_SIZE },
};

TEST(Init, SizeAndStrideChecks)
{
    for (const SInitCase &c : kInitCases) {
        SCOPED_TRACE(c.name);
        // Reset for each case, since an earlier refusal leaves null here and would hide a missing
        // write.
        HiDeinterlaceContext *ctx = kStale;
        ASSERT_EQ(HI_InitDeinterlace(&ctx, c.width, c.fieldLines, c.s, c.suv, c.so, c.suvo), c.expected);
        if (c.expected == HI_SUCCESS) {
            EXPECT_NE(ctx, nullptr);
            EXPECT_EQ(HI_ReleaseDeinterlace(ctx), HI_SUCCESS);
        } else {
            EXPECT_EQ(ctx, nullptr);
        }
    }
}

TEST(Init, NullContextPointerIsRefused)
{
    EXPECT_EQ(HI_InitDeinterlace(nullptr, 128, 4, 128, 64, 128, 64), HI_ERR_NULL);
    // Width 127 is bad as well, so this call pins the order: the null check answers before the
    // size check.
    EXPECT_EQ(HI_InitDeinterlace(nullptr, 127, 4, 127, 63, 127, 63), HI_ERR_NULL);
}

// Reads the byte in front of the block, so p must not be the very start of an allocation. That
// byte has to hold a value from 1 to 16.
bool AlignedWithDistance(const uint8_t *p)
{
    return reinterpret_cast<uintptr_t>(p) % 16 == 0 && p[-1] >= 1 && p[-1] <= 16;
}

bool AllBytesAre(const uint8_t *p, size_t n, uint8_t value)
{
    for (size_t i = 0; i < n; ++i)
        if (p[i] != value)
            return false;
    return true;
}

TEST(Init, NewContextHoldsGreyFieldsNeutralChromaAndZeroCounters)
{
    // The luma stride exceeds the width, so a slot is 5 x 141 = 705 bytes and not 675. The chroma
    // size, 5 x 67 / 2, truncates to 167.
    constexpr int kW = 135, kF = 5, kS = 141, kSuv = 67;
    HiDeinterlaceContext *ctx = nullptr;
    ASSERT_EQ(HI_InitDeinterlace(&ctx, kW, kF, kS, kSuv, 150, 80), HI_SUCCESS);
    const size_t slot = static_cast<size_t>(kF) * kS;
    const size_t chroma = static_cast<size_t>(kF) * kSuv / 2;
    for (const uint8_t *p : { ctx->ring, ctx->chroma_u, ctx->chroma_v, ctx->motion })
        EXPECT_TRUE(AlignedWithDistance(p));
    // Slots follow one another without padding after a 16-byte margin, here at offsets 16, 721,
    // 1426 and 2131, so the later ones are not 16-byte aligned.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(ctx->slot[k], ctx->ring + 16 + k * slot);
    // The 32 extra bytes are the margins before the first slot and after the last, which must be
    // grey too.
    EXPECT_TRUE(AllBytesAre(ctx->ring, 4 * slot + 32, 128));
    EXPECT_TRUE(AllBytesAre(ctx->chroma_u, chroma, 128));
    EXPECT_TRUE(AllBytesAre(ctx->chroma_v, chroma, 128));
    EXPECT_TRUE(AllBytesAre(ctx->motion, slot, 0));
    EXPECT_EQ(ctx->frame_height, 2 * kF);
    EXPECT_EQ(ctx->osd_count, 0);
    EXPECT_EQ(HI_ReleaseDeinterlace(ctx), HI_SUCCESS);
}

TEST(Release, NullContextIsRefused)
{
    EXPECT_EQ(HI_ReleaseDeinterlace(nullptr), HI_ERR_NULL);
}

TEST(Version, IsWrittenWithItsTerminator)
{
    char buffer[8];
    // Non-zero fill makes a missing terminator visible: the text has seven characters and the
    // comparison covers the eighth byte.
    std::memset(buffer, 'x', sizeof buffer);
    char *p = buffer;
    ASSERT_EQ(HI_GetVersion(&p), HI_SUCCESS);
    EXPECT_EQ(std::memcmp(buffer, "1.1.0.6", 8), 0);
    char *none = nullptr;
    EXPECT_EQ(HI_GetVersion(&none), HI_ERR_NULL);
    EXPECT_EQ(HI_GetVersion(nullptr), HI_ERR_NULL);
}

// --- Protected rectangles ----------------------------------------------------

struct SOsdInterfaceCase {
    const char *name;
    std::vector<OsdRect> rects;
    // Passed as it stands, not taken from rects.size(), so zero can be paired with a non-empty
    // array.
    int count;
    int expected;
    int countAfter;     // a context that had one rectangle in force before the call
    bool replacesFirst; // rectangle 0 in force afterwards is the call's first one
};

// Picture 128 x 8.
const SOsdInterfaceCase kOsdInterfaceCases[] = {
    { "CountZeroChangesNothing", { { 0, 0, 1, 1 } }, 0, HI_ERR_OSD, 1, false },
    { "CountFiveChangesNothing", std::vector<OsdRect>(5, { 0, 0, 1, 1 }), 5, HI_ERR_OSD, 1, false },
    { "RectangleReachingRightAndBottomEdgesIsAccepted", { { 100, 2, 28, 6 } }, 1, HI_SUCCESS, 1, true },
    { "EmptyRectangleAtTheFarCornerIsAccepted", { { 128, 8, 0, 0 } }, 1, HI_SUCCESS, 1, true },
    { "FourRectanglesAreAccepted", std::vector<OsdRect>(4, { 1, 1, 2, 2 }), 4, HI_SUCCESS, 4, true },
    { "WidthMinusOneIsRefused", { { 0, 0, -1, 2 } }, 1, HI_ERR_OSD, 0, true },
    { "OnePastTheRightEdgeIsRefused", { { 100, 0, 29, 2 } }, 1, HI_ERR_OSD, 0, true },
    { "OnePastTheBottomIsRefused", { { 0, 3, 2, 6 } }, 1, HI_ERR_OSD, 0, true },
    { "NegativeXIsRefused", { { -1, 0, 2, 2 } }, 1, HI_ERR_OSD, 0, true },
    { "WrappingSumIsRefused", { { 100, 0, INT_MAX, 2 } }, 1, HI_ERR_OSD, 0, true },
    { "SecondOfThreeBadLeavesTheFirst", { { 1, 1, 2, 2 }, { 0, 0, 200, 2 }, { 2, 2, 2, 2 } }, 3, HI_ERR_OSD, 1, true },
};

// The two kinds of refusal leave different state. A bad count (0 or 5) keeps the earlier
// rectangle. A bad rectangle discards it and keeps just the new ones in front of the bad one: a
// bad second of three leaves a count of 1, a bad first leaves 0.
TEST(SetOsd, RectangleAndCountChecks)
{
    const OsdRect before = { 7, 1, 3, 3 };
    for (const SOsdInterfaceCase &c : kOsdInterfaceCases) {
        SCOPED_TRACE(c.name);
        ContextPtr ctx = MakeContext(128, 4, HI_ISA_C);
        // One known rectangle, unlike those in the table, lets kept state be told from replaced
        // state.
        ASSERT_EQ(HI_SetOsd(ctx.get(), &before, 1), HI_SUCCESS);
        EXPECT_EQ(HI_SetOsd(ctx.get(), c.rects.data(), c.count), c.expected);
        ASSERT_EQ(ctx->osd_count, c.countAfter);
        const OsdRect &first = c.replacesFirst ? c.rects[0] : before;
        // With a count of 0 no rectangle is in force, so the content of the first entry is not
        // compared.
        if (c.countAfter > 0) {
            EXPECT_EQ(std::memcmp(&ctx->osd[0], &first, sizeof first), 0);
        }
    }
}

TEST(SetOsd, NullArgumentsAreRefused)
{
    ContextPtr ctx = MakeContext(128, 4, HI_ISA_C);
    const OsdRect rect = { 0, 0, 1, 1 };
    EXPECT_EQ(HI_SetOsd(nullptr, &rect, 1), HI_ERR_NULL);
    EXPECT_EQ(HI_SetOsd(ctx.get(), nullptr, 1), HI_ERR_NULL);
}

// --- Deinterlace arguments -------------------------------------------------------

struct SCallCase {
    const char *name;
    // False passes null for that argument.
    bool context, outY, outU, outV, inY, inU, inV;
    int mode;
    int expected;
};

// Null chroma inputs are refused in mode 1 but accepted in mode 2. A null output U is refused even
// in mode 1, which writes no output. Mode 0 with null chroma must report the mode, not the null.
const SCallCase kCallCases[] = {
    { "NullContext", false, true, true, true, true, true, true, 2, HI_ERR_NULL },
    { "NullOutputLuma", true, false, true, true, true, true, true, 2, HI_ERR_NULL },
    { "NullOutputU", true, true, false, true, true, true, true, 1, HI_ERR_NULL },
    { "NullOutputV", true, true, true, false, true, true, true, 2, HI_ERR_NULL },
    { "NullInputLuma", true, true, true, true, false, true, true, 2, HI_ERR_NULL },
    { "NullInputUInModeOne", true, true, true, true, true, false, true, 1, HI_ERR_NULL },
    { "NullInputVInModeOne", true, true, true, true, true, true, false, 1, HI_ERR_NULL },
    { "NullChromaInputsInModeTwoAreUnused", true, true, true, true, true, false, false, 2, HI_SUCCESS },
    { "ModeThree", true, true, true, true, true, true, true, 3, HI_ERR_MODE },
    { "ModeZeroWithNullChroma", true, true, true, true, true, false, false, 0, HI_ERR_MODE },
};

TEST(Deinterlace, ArgumentChecks)
{
    constexpr int kW = 128, kF = 4;
    // Room for 8 luma lines of 128 bytes and 4 chroma lines of 64. v takes its size from u, so u
    // has to be declared first.
    std::vector<uint8_t> y(2 * kF * kW), u(kF * kW / 2), v(u.size());
    const SField in = MakeField(EContent::Random, 0, 0, kW, kF, kW, kW / 2);
    for (const SCallCase &c : kCallCases) {
        SCOPED_TRACE(c.name);
        ContextPtr ctx = MakeContext(kW, kF, HI_ISA_C);
        EXPECT_EQ(HI_Deinterlace(c.context ? ctx.get() : nullptr, c.outY ? y.data() : nullptr,
                                 c.outU ? u.data() : nullptr, c.outV ? v.data() : nullptr,
                                 c.inY ? in.y.data() : nullptr, c.inU ? in.u.data() : nullptr,
                                 c.inV ? in.v.data() : nullptr, c.mode),
                  c.expected);
    }
}

TEST(Deinterlace, ModeOneWritesNothing)
{
    constexpr int kW = 128, kF = 4;
    ContextPtr ctx = MakeContext(kW, kF, HI_ISA_C);
    CGuardedPlane y(2 * kF, kW, kW, 1), u(kF, kW / 2, kW / 2, 2), v(kF, kW / 2, kW / 2, 3);
    // Snapshots must be taken before the call, as they are the only record of what the planes
    // held.
    const std::vector<uint8_t> y0 = y.Bytes(), u0 = u.Bytes(), v0 = v.Bytes();
    const SField in = MakeField(EContent::Mixed, 0, 0, kW, kF, kW, kW / 2);
    ASSERT_EQ(HI_Deinterlace(ctx.get(), y.Data(), u.Data(), v.Data(), in.y.data(), in.u.data(), in.v.data(), 1), 0);
    EXPECT_EQ(y.Bytes(), y0);
    EXPECT_EQ(u.Bytes(), u0);
    EXPECT_EQ(v.Bytes(), v0);
}

// Two contexts get the same valid calls, but one also gets a refused call with other pixels before
// each of them. Noise stored by a refusal could then reach a later picture and make the outputs
// differ.
TEST(Deinterlace, RefusedModeStoresNothing)
{
    constexpr int kW = 136, kF = 6;
    ContextPtr plain = MakeContext(kW, kF, HI_ISA_C), interrupted = MakeContext(kW, kF, HI_ISA_C);
    std::vector<uint8_t> y1(2 * kF * kW), y2(y1.size()), u1(kF * kW / 2), u2(u1.size()), v1(u1.size()), v2(u1.size());
    const SField noise = MakeField(EContent::Random, 9, 0, kW, kF, kW, kW / 2);
    for (int t = 0; t < 3; ++t) {
        for (int mode : { 1, 2 }) {
            const SField in = MakeField(EContent::Mixed, t, mode - 1, kW, kF, kW, kW / 2);
            ASSERT_EQ(HI_Deinterlace(interrupted.get(), y2.data(), u2.data(), v2.data(), noise.y.data(),
                                     noise.u.data(), noise.v.data(), 3), HI_ERR_MODE);
            ASSERT_EQ(HI_Deinterlace(plain.get(), y1.data(), u1.data(), v1.data(), in.y.data(), in.u.data(), in.v.data(), mode), 0);
            ASSERT_EQ(HI_Deinterlace(interrupted.get(), y2.data(), u2.data(), v2.data(), in.y.data(), in.u.data(), in.v.data(), mode), 0);
        }
        // Compared once per pair of calls, after mode 2, because mode 1 writes no output.
        EXPECT_EQ(y1, y2);
        EXPECT_EQ(u1, u2);
        EXPECT_EQ(v1, v2);
    }
}

} // namespace
