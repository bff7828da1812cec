// The caller's planes end right after the last pixel of their last line, and
// the bytes between a line's last pixel and the next line belong to the caller:
// the library must stay inside exactly W (or W / 2) bytes of every line, and
// still write every one of those bytes.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "KernelSets.h"
#include "PageGuardedBuffer.h"
#include "ReferenceDeinterlacer.h"
#include "TestPictures.h"
#include "deinterlace.h"

namespace {

struct SBoundsCase {
    const char *name;
    int width, fieldLines, strideExtra;
};

// Widths whose luma or chroma line is not a whole number of 8-byte groups, odd
// field heights, and widths that end exactly on a wide vector step.
const SBoundsCase kBoundsCases[] = {
    { "W129_F5_MinStride", 129, 5, 0 },
    { "W129_F4_Plus1", 129, 4, 1 },
    { "W135_F5_Plus64", 135, 5, 64 },
    { "W135_F6_MinStride", 135, 6, 0 },
    { "W134_F7_Plus1", 134, 7, 1 },
    { "W136_F5_MinStride", 136, 5, 0 },
    { "W1920_F4_MinStride", 1920, 4, 0 },
};

size_t Extent(int lines, int stride, int width)
{
    return static_cast<size_t>(lines - 1) * stride + width;
}

std::string CaseName(const SBoundsCase &c, HiIsa isa)
{
    return std::string(c.name) + " kernel set " + std::to_string(isa);
}

// Protected rectangles at both far corners, so that their copies reach the
// first and the last pixel of the planes.
void SetCornerOsd(HiDeinterlaceContext *ctx, CReferenceDeinterlacer *reference, int w, int h)
{
    const OsdRect corners[] = { { 0, 0, 9, 5 }, { w - 9, h - 5, 9, 5 } };
    ASSERT_EQ(HI_SetOsd(ctx, corners, 2), HI_SUCCESS);
    if (reference) {
        ASSERT_EQ(reference->SetOsd(corners, 2), HI_SUCCESS);
    }
}

// Every plane, input and output, between inaccessible pages: one stray byte of
// access past the end (or before the start) stops the test.
TEST(PlaneBounds, StaysInsideCallerPlanesAndMatchesTheReference)
{
    using EPlacement = CPageGuardedBuffer::EPlacement;
    for (HiIsa isa : AvailableIsas()) {
        for (const SBoundsCase &c : kBoundsCases) {
            for (EPlacement placement : { EPlacement::AtEnd, EPlacement::AtStart }) {
                SCOPED_TRACE(CaseName(c, isa) + (placement == EPlacement::AtEnd ? " at end" : " at start"));
                const int w = c.width, f = c.fieldLines;
                const int s = w + c.strideExtra, suv = w / 2 + c.strideExtra;
                HiDeinterlaceContext *raw = nullptr;
                ASSERT_EQ(hi_context_create(&raw, w, f, s, suv, s, suv, isa), HI_SUCCESS);
                ContextPtr ctx(raw);
                CReferenceDeinterlacer reference({ w, f, s, suv, s, suv });
                SetCornerOsd(ctx.get(), &reference, w, 2 * f);

                const size_t lumaOut = Extent(2 * f, s, w), chromaOut = Extent(f, suv, w / 2);
                CPageGuardedBuffer inY(Extent(f, s, w), placement), inU(Extent(f / 2, suv, w / 2), placement),
                    inV(inU.Size(), placement), outY(lumaOut, placement), outU(chromaOut, placement),
                    outV(chromaOut, placement);
                for (CPageGuardedBuffer *b : { &inY, &inU, &inV, &outY, &outU, &outV })
                    ASSERT_TRUE(b->Valid());
                std::memset(outY.Data(), 0x5A, lumaOut);
                std::memset(outU.Data(), 0x5A, chromaOut);
                std::memset(outV.Data(), 0x5A, chromaOut);
                std::vector<uint8_t> wantY(lumaOut, 0x5A), wantU(chromaOut, 0x5A), wantV(chromaOut, 0x5A);

                for (int call = 0; call < 6; ++call) {
                    const int mode = 1 + call % 2;
                    const SField field = MakeField(EContent::Mixed, call / 2, mode - 1, w, f, s, suv);
                    ASSERT_EQ(field.y.size(), inY.Size());
                    ASSERT_EQ(field.u.size(), inU.Size());
                    std::memcpy(inY.Data(), field.y.data(), field.y.size());
                    std::memcpy(inU.Data(), field.u.data(), field.u.size());
                    std::memcpy(inV.Data(), field.v.data(), field.v.size());
                    ASSERT_EQ(hi_deinterlace(ctx.get(), outY.Data(), outU.Data(), outV.Data(), inY.Data(), inU.Data(),
                                             inV.Data(), mode),
                              HI_SUCCESS);
                    ASSERT_EQ(reference.Process(wantY.data(), wantU.data(), wantV.data(), field.y.data(),
                                                field.u.data(), field.v.data(), mode),
                              HI_SUCCESS);
                    ASSERT_EQ(std::memcmp(outY.Data(), wantY.data(), lumaOut), 0) << "call " << call;
                    ASSERT_EQ(std::memcmp(outU.Data(), wantU.data(), chromaOut), 0) << "call " << call;
                    ASSERT_EQ(std::memcmp(outV.Data(), wantV.data(), chromaOut), 0) << "call " << call;
                }
            }
        }
    }
}

// Two runs into planes pre-filled with 0x00 and 0xFF: a picture byte left
// unwritten differs between them, a byte written outside the picture differs
// from its fill.
TEST(PlaneBounds, EveryPictureByteIsWrittenAndNothingOutside)
{
    for (HiIsa isa : AvailableIsas()) {
        for (const SBoundsCase &c : kBoundsCases) {
            SCOPED_TRACE(CaseName(c, isa));
            const int w = c.width, f = c.fieldLines, s = w + c.strideExtra, suv = w / 2 + c.strideExtra;
            std::array<std::vector<CGuardedPlane>, 2> planes;
            for (int run = 0; run < 2; ++run) {
                HiDeinterlaceContext *raw = nullptr;
                ASSERT_EQ(hi_context_create(&raw, w, f, s, suv, s, suv, isa), HI_SUCCESS);
                ContextPtr ctx(raw);
                SetCornerOsd(ctx.get(), nullptr, w, 2 * f);
                planes[run] = { CGuardedPlane(2 * f, s, w, 0), CGuardedPlane(f, suv, w / 2, 0),
                                CGuardedPlane(f, suv, w / 2, 0) };
                for (CGuardedPlane &p : planes[run])
                    p.Fill(run ? 0xFF : 0x00);
                for (int call = 0; call < 4; ++call) {
                    const SField in = MakeField(EContent::Mixed, call / 2, call % 2, w, f, s, suv);
                    ASSERT_EQ(hi_deinterlace(ctx.get(), planes[run][0].Data(), planes[run][1].Data(),
                                             planes[run][2].Data(), in.y.data(), in.u.data(), in.v.data(),
                                             1 + call % 2),
                              HI_SUCCESS);
                }
            }
            for (int p = 0; p < 3; ++p) {
                EXPECT_TRUE(planes[0][p].PictureEquals(planes[1][p])) << "plane " << p;
                EXPECT_TRUE(planes[0][p].OutsideUntouched() && planes[1][p].OutsideUntouched()) << "plane " << p;
            }
        }
    }
}

} // namespace
