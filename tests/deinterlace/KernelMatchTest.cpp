// Every kernel set of the library against the plain reference model, byte for
// byte, over sizes, strides, mode sequences, OSD sets and content.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReferenceDeinterlacer.h"
#include "TestPictures.h"
#include "KernelSets.h"
#include "deinterlace.h"

namespace {

enum class ESequence { Regular, Irregular, WithBadModes };
enum class EOsd { None, One, FourAtEdges, SecondBad };

struct SMatchCase {
    const char *name;
    int width;
    int fieldLines;
    int strideExtra; // added to every minimum stride
    ESequence sequence;
    EContent content;
    EOsd osd;
    int calls;
};

// Cycles through a pattern until `calls` modes are collected. Regular gives 1, 2, 1, 2; the
// irregular table also repeats either mode back to back.
std::vector<int> Modes(ESequence sequence, int calls)
{
    static const int irregular[] = { 2, 1, 2, 2, 1, 1, 2, 1, 2, 2, 2, 1 };
    // 3, 0 and -1 are refused modes; the valid calls after them show whether a refusal disturbed
    // the stored state.
    static const int withBad[] = { 1, 2, 3, 1, 2, 0, 2, 1, -1, 2 };
    std::vector<int> modes;
    for (int i = 0; i < calls; ++i) {
        switch (sequence) {
        case ESequence::Regular: modes.push_back(1 + i % 2); break;
        case ESequence::Irregular: modes.push_back(irregular[i % 12]); break;
        case ESequence::WithBadModes: modes.push_back(withBad[i % 10]); break;
        }
    }
    return modes;
}

std::vector<OsdRect> OsdSet(EOsd osd, int w, int h)
{
    switch (osd) {
    case EOsd::None: return {};
    case EOsd::One: return { { 10, 4, 20, 6 } };
    case EOsd::FourAtEdges:
        return { { 0, 0, 17, 5 }, { w - 23, h - 7, 23, 7 }, { w / 2, 3, 1, 9 }, { 5, h / 2 + 1, w - 5, 4 } };
    // The second rectangle ends at w - 10 + 11 = w + 1, one past the right edge. The third covers
    // the whole picture, so wrongly applying it would affect every pixel.
    case EOsd::SecondBad: return { { 3, 2, 40, 8 }, { w - 10, 0, 11, 4 }, { 0, 0, w, h } };
    }
    return {};
}

struct SOutput {
    CGuardedPlane y, u, v;
    SOutput(int w, int f, int so, int suvo, uint32_t seed)
        : y(2 * f, so, w, seed), u(f, suvo, w / 2, seed + 1), v(f, suvo, w / 2, seed + 2) {}
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SMatchCase.
void PrintTo(const SMatchCase &c, std::ostream *os)
{
    *os << c.name;
}

class KernelMatch : public ::testing::TestWithParam<SMatchCase> {};

// Each kernel set gets a new context and a new reference, which then receive the same calls. Fatal
// checks after each call stop at the first divergence, before stored fields can carry it further.
TEST_P(KernelMatch, EveryKernelSetMatchesTheReference)
{
    const SMatchCase &c = GetParam();
    const int w = c.width, f = c.fieldLines;
    const int s = w + c.strideExtra, suv = w / 2 + c.strideExtra;
    const int so = w + c.strideExtra, suvo = w / 2 + c.strideExtra;
    const std::vector<OsdRect> osd = OsdSet(c.osd, w, 2 * f);
    const std::vector<int> modes = Modes(c.sequence, c.calls);

    for (HiIsa isa : AvailableIsas()) {
        SCOPED_TRACE("kernel set " + std::to_string(isa));
        HiDeinterlaceContext *raw = nullptr;
        ASSERT_EQ(hi_context_create(&raw, w, f, s, suv, so, suvo, isa), HI_SUCCESS);
        ContextPtr ctx(raw);
        CReferenceDeinterlacer reference({ w, f, s, suv, so, suvo });
        // An empty set skips the call, since a count of zero is refused.
        if (!osd.empty()) {
            const int count = static_cast<int>(osd.size());
            // Compared with the reference, not with HI_SUCCESS, because some sets are refused; the
            // rectangles before the bad one still take effect.
            ASSERT_EQ(HI_SetOsd(ctx.get(), osd.data(), count), reference.SetOsd(osd.data(), count));
        }
        // The same seed on both sides lets bytes that a call leaves alone compare equal, as after
        // mode 1 or a refused mode.
        SOutput got(w, f, so, suvo, 77), want(w, f, so, suvo, 77);
        for (size_t call = 0; call < modes.size(); ++call) {
            SCOPED_TRACE("call " + std::to_string(call) + " mode " + std::to_string(modes[call]));
            const int parity = modes[call] == 2 ? 1 : 0;
            // Two successive calls share a time step, with parity 1 for mode 2 and 0 otherwise.
            // Equal modes within such a pair therefore request the same field twice.
            const SField in = MakeField(c.content, static_cast<int>(call / 2), parity, w, f, s, suv);
            const int result = hi_deinterlace(ctx.get(), got.y.Data(), got.u.Data(), got.v.Data(),
                                              in.y.data(), in.u.data(), in.v.data(), modes[call]);
            ASSERT_EQ(result, reference.Process(want.y.Data(), want.u.Data(), want.v.Data(),
                                                in.y.data(), in.u.data(), in.v.data(), modes[call]));
            ASSERT_EQ(got.y.Bytes(), want.y.Bytes());
            ASSERT_EQ(got.u.Bytes(), want.u.Bytes());
            ASSERT_EQ(got.v.Bytes(), want.v.Bytes());
            ASSERT_TRUE(got.y.OutsideUntouched() && got.u.OutsideUntouched() && got.v.OutsideUntouched());
        }
    }
}

// Irregular and bad-mode cases run their pattern at least twice: 24 calls over 12 entries, 20 or
// 30 over 10.
const SMatchCase kMatchCases[] = {
    { "W128_F4_MinStride_Regular_Random", 128, 4, 0, ESequence::Regular, EContent::Random, EOsd::None, 12 },
    { "W128_F5_Plus1_Irregular_Mixed_FourOsd", 128, 5, 1, ESequence::Irregular, EContent::Mixed, EOsd::FourAtEdges, 24 },
    { "W128_F288_Plus1_Regular_Static", 128, 288, 1, ESequence::Regular, EContent::Static, EOsd::None, 16 },
    { "W129_F4_MinStride_Regular_Static_OneOsd", 129, 4, 0, ESequence::Regular, EContent::Static, EOsd::One, 16 },
    { "W129_F5_Plus64_BadModes_Mixed", 129, 5, 64, ESequence::WithBadModes, EContent::Mixed, EOsd::None, 30 },
    { "W129_F288_Plus64_Regular_Mixed_SecondOsdBad", 129, 288, 64, ESequence::Regular, EContent::Mixed, EOsd::SecondBad, 14 },
    { "W135_F4_Plus1_Regular_Mixed_FourOsd", 135, 4, 1, ESequence::Regular, EContent::Mixed, EOsd::FourAtEdges, 20 },
    { "W135_F5_MinStride_Irregular_Static", 135, 5, 0, ESequence::Irregular, EContent::Static, EOsd::SecondBad, 24 },
    { "W135_F540_MinStride_Regular_Mixed", 135, 540, 0, ESequence::Regular, EContent::Mixed, EOsd::One, 10 },
    { "W136_F5_Plus64_Regular_Static", 136, 5, 64, ESequence::Regular, EContent::Static, EOsd::None, 16 },
    { "W136_F4_MinStride_BadModes_Random_OneOsd", 136, 4, 0, ESequence::WithBadModes, EContent::Random, EOsd::One, 20 },
    { "W720_F288_MinStride_Regular_Mixed_FourOsd", 720, 288, 0, ESequence::Regular, EContent::Mixed, EOsd::FourAtEdges, 12 },
    { "W720_F5_Plus1_Irregular_Static", 720, 5, 1, ESequence::Irregular, EContent::Static, EOsd::None, 24 },
    { "W1920_F540_Plus64_Regular_Mixed_OneOsd", 1920, 540, 64, ESequence::Regular, EContent::Mixed, EOsd::One, 10 },
    { "W1920_F4_MinStride_BadModes_Static", 1920, 4, 0, ESequence::WithBadModes, EContent::Static, EOsd::None, 20 },
    { "W1920_F5_Plus1_Regular_Random_FourOsd", 1920, 5, 1, ESequence::Regular, EContent::Random, EOsd::FourAtEdges, 12 },
};

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Sizes, KernelMatch, ::testing::ValuesIn(kMatchCases),
                         [](const ::testing::TestParamInfo<SMatchCase> &info) { return std::string(info.param.name); });

TEST(KernelSets, PlainAndSse2AreAlwaysAvailable)
{
    const std::vector<HiIsa> isas = AvailableIsas();
    // Fatal, because the next checks index the first two entries.
    ASSERT_GE(isas.size(), 2u);
    EXPECT_EQ(isas[0], HI_ISA_C);
    EXPECT_EQ(isas[1], HI_ISA_SSE2);
    if (isas.size() < 3)
        GTEST_LOG_(INFO) << "AVX2 not available here: its kernel was not compared";
}

} // namespace
