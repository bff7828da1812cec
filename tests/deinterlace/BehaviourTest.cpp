// Hand-worked cases of the per-field processing, run with every kernel set.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "KernelSets.h"
#include "TestPictures.h"
#include "deinterlace.h"

namespace {

using PixelFn = std::function<uint8_t(int x, int line)>;

// Drives one context with fields drawn from functions and keeps the last frame.
class CFeeder
{
public:
    // The luma frame holds two output lines per field line, while each chroma plane has half the
    // width and as many lines as a field. All planes start at zero. Copying m_u into m_v relies on
    // m_u being declared first.
    CFeeder(int width, int fieldLines, HiIsa isa)
        : m_w(width), m_f(fieldLines), m_ctx(MakeContext(width, fieldLines, isa)),
          m_y(static_cast<size_t>(2 * fieldLines) * width, 0),
          m_u(static_cast<size_t>(fieldLines) * (width / 2), 0), m_v(m_u)
    {
    }

    HiDeinterlaceContext *Context() { return m_ctx.get(); }

    // Mode 1 passes the field for the even output lines and mode 2 the one for the odd lines, so a
    // frame takes one call of each, in that order. Returns the result of hi_deinterlace, 0 on
    // success.
    int Feed(int mode, const PixelFn &field)
    {
        // Kept after the call so that a test can compare output lines with the field it has just
        // fed.
        m_lastField.resize(static_cast<size_t>(m_f) * m_w);
        for (int j = 0; j < m_f; ++j)
            for (int x = 0; x < m_w; ++x)
                m_lastField[static_cast<size_t>(j) * m_w + x] = field(x, j);
        // Constant, because the checks here look at luma only.
        const std::vector<uint8_t> chroma(static_cast<size_t>(m_f / 2) * (m_w / 2), 90);
        return hi_deinterlace(m_ctx.get(), m_y.data(), m_u.data(), m_v.data(), m_lastField.data(),
                              chroma.data(), chroma.data(), mode);
    }

    int Out(int line, int x) const { return m_y[static_cast<size_t>(line) * m_w + x]; }
    const uint8_t *OutLine(int line) const { return &m_y[static_cast<size_t>(line) * m_w]; }
    const uint8_t *FieldLine(int j) const { return &m_lastField[static_cast<size_t>(j) * m_w]; }
    // The still counter for field line j and column x. It grows while the surrounding pixels stay
    // the same and returns to 0 when they move.
    int Counter(int j, int x) const { return m_ctx->motion[static_cast<size_t>(j) * m_w + x]; }
    const std::vector<uint8_t> &Luma() const { return m_y; }

private:
    int m_w, m_f;
    ContextPtr m_ctx;
    // Keep m_u ahead of m_v, as the constructor initializes one from the other.
    std::vector<uint8_t> m_y, m_u, m_v, m_lastField;
};

class Behaviour : public ::testing::TestWithParam<HiIsa>
{
protected:
    void SetUp() override
    {
        HiDsp dsp;
        // Trying to set up the kernels is the test for processor support, so an unsupported set is
        // skipped instead of failing.
        if (hi_dsp_init(&dsp, GetParam()) != 0)
            GTEST_SKIP() << "this processor lacks the kernel set";
    }
};

// --- One pair's still/moving decision -------------------------------------

struct SPairCase {
    const char *name;
    // A step of 45 counts as detail and raises the motion limit from 40 to 130; 44 does not.
    int oddColumnStep;            // odd columns are this much brighter: 0, 44 or 45 gives the detail
    // Tests the other field parity on its own: 10 levels over the four pixels reach the limit of
    // 40 although N equals P.
    int kMinusQ;                  // K's level above Q's, everywhere
    // The motion is the sum over two columns and two field lines: 10 + 10 + 10 + 9 = 39 is still,
    // one more is moving. With detail, 33 + 3 * 32 = 129 is still and 130 is moving.
    std::array<int, 4> nDeltas;   // N above P at (j, x), (j, x+1), (j+1, x), (j+1, x+1)
    bool still;
};

const SPairCase kPairCases[] = {
    { "FlatMotion39IsStill", 0, 0, { 10, 10, 10, 9 }, true },
    { "FlatMotion40IsMoving", 0, 0, { 10, 10, 10, 10 }, false },
    { "OtherParityMotion40IsMoving", 0, 10, { 0, 0, 0, 0 }, false },
    { "Detail44KeepsTheFlatThreshold", 44, 0, { 10, 10, 10, 10 }, false },
    { "Detail45Motion129IsStill", 45, 0, { 33, 32, 32, 32 }, true },
    { "Detail45Motion130IsMoving", 45, 0, { 33, 33, 32, 32 }, false },
};

TEST_P(Behaviour, PairThresholdDependsOnDetail)
{
    // The base of 170 keeps the brightest pixel, 170 + 45 + 33 = 248, within a byte, so no sum is
    // bent by wrapping. Column 40 is even, the start of a column pair.
    constexpr int kW = 128, kF = 4, kJ = 1, kX = 40, kBase = 170;
    for (const SPairCase &c : kPairCases) {
        SCOPED_TRACE(c.name);
        CFeeder feeder(kW, kF, GetParam());
        auto level = [&](int offset) {
            return [=](int x, int) { return static_cast<uint8_t>(kBase + offset + (x % 2) * c.oddColumnStep); };
        };
        // Q, P, K, N in call order. The first frame compares P and Q with grey and resets the counter.
        ASSERT_EQ(feeder.Feed(1, level(0)), 0);
        ASSERT_EQ(feeder.Feed(2, level(0)), 0);
        ASSERT_EQ(feeder.Counter(kJ, kX), 0);
        ASSERT_EQ(feeder.Feed(1, level(c.kMinusQ)), 0);
        ASSERT_EQ(feeder.Feed(2, [&](int x, int j) {
            int v = level(0)(x, j);
            // Only the 2x2 block under test is raised. The deltas are stored row by row, hence
            // line offset times two plus column offset.
            if ((j == kJ || j == kJ + 1) && (x == kX || x == kX + 1))
                v += c.nDeltas[(j - kJ) * 2 + (x - kX)];
            return static_cast<uint8_t>(v);
        }), 0);
        // The counter was 0 after the first frame, so a still second frame makes it 1 and a moving
        // one leaves it at 0.
        EXPECT_EQ(feeder.Counter(kJ, kX), c.still ? 1 : 0);
        // Both columns of a pair share one decision and therefore one count.
        EXPECT_EQ(feeder.Counter(kJ, kX + 1), feeder.Counter(kJ, kX));
    }
}

// --- Direction of the interpolation ----------------------------------------

struct SDirectionCase {
    const char *name;
    int x;
    std::array<int, 3> up;   // K line j at x - 1, x, x + 1
    std::array<int, 3> down; // K line j + 1 at x - 1, x, x + 1
    // The mean, rounded up, of the two opposite pixels that differ least. In the first row the
    // vertical pair differs by 10, the diagonals by 40 and 190, giving (100 + 110) / 2 = 105. In
    // the third both diagonals differ by 1 and upper right to lower left wins: (101 + 100 + 1) / 2
    // = 101.
    int expected;
};

const SDirectionCase kDirectionCases[] = {
    { "VerticalWhenSmallest", 40, { 10, 100, 10 }, { 200, 110, 50 }, 105 },
    { "UpLeftToDownRightWhenSmallest", 41, { 50, 0, 101 }, { 100, 200, 50 }, 50 },
    { "DiagonalTiePrefersUpRightToDownLeft", 40, { 50, 0, 101 }, { 100, 200, 51 }, 101 },
    { "TieWithVerticalPrefersVertical", 41, { 0, 10, 20 }, { 30, 20, 90 }, 15 },
    { "AverageRoundsUp", 40, { 0, 7, 0 }, { 255, 8, 255 }, 8 },
};

TEST_P(Behaviour, InterpolationFollowsTheClosestDirection)
{
    constexpr int kW = 128, kF = 4, kJ = 1;
    for (const SDirectionCase &c : kDirectionCases) {
        SCOPED_TRACE(c.name);
        CFeeder feeder(kW, kF, GetParam());
        // Only the six pixels around the tested column carry values; x - c.x + 1 turns columns x -
        // 1 to x + 1 into indices 0 to 2.
        auto kept = [&](int x, int j) -> uint8_t {
            if (x >= c.x - 1 && x <= c.x + 1 && (j == kJ || j == kJ + 1))
                return static_cast<uint8_t>((j == kJ ? c.up : c.down)[x - c.x + 1]);
            return 0;
        };
        ASSERT_EQ(feeder.Feed(1, kept), 0);
        ASSERT_EQ(feeder.Feed(2, kept), 0);
        EXPECT_EQ(feeder.Out(2 * kJ + 1, c.x), c.expected);
    }
}

TEST_P(Behaviour, DiagonalEdgeIsFollowedNotAveragedVertically)
{
    constexpr int kW = 128, kF = 8, kDark = 20, kBright = 220;
    // The edge moves two columns left per field line: upper right to lower left.
    auto edge = [](int x, int j) -> uint8_t { return x < 100 - 2 * j ? kDark : kBright; };
    CFeeder feeder(kW, kF, GetParam());
    ASSERT_EQ(feeder.Feed(1, edge), 0);
    ASSERT_EQ(feeder.Feed(2, edge), 0);
    for (int j = 1; j <= kF - 2; ++j) {
        // Halfway between the edges of the two field lines: for j = 1 these are at 98 and 96, so
        // the line between changes at 97. A vertical average would give 120 in columns 96 and 97,
        // a grey step instead of a clean edge.
        const int edgeBetween = 100 - 2 * j - 1;
        for (int x = 2; x < kW - 2; ++x)
            ASSERT_EQ(feeder.Out(2 * j + 1, x), x < edgeBetween ? kDark : kBright) << "line " << 2 * j + 1 << " x " << x;
    }
}

// --- Static and moving pictures --------------------------------------------

// Stripes one frame line apart: no interpolation from one field can give the other.
uint8_t Stripes(int x, int frameLine)
{
    // Even lines run from 200 to 207 and odd ones from 40 to 47; the column part makes a small
    // sideways shift visible as well.
    return static_cast<uint8_t>((frameLine % 2 ? 40 : 200) + x % 8);
}

TEST_P(Behaviour, StillPictureIsInterpolatedForFourFramesThenWovenExactly)
{
    constexpr int kW = 136, kF = 8;
    CFeeder feeder(kW, kF, GetParam());
    for (int frame = 1; frame <= 7; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        ASSERT_EQ(feeder.Feed(1, [](int x, int j) { return Stripes(x, 2 * j); }), 0);
        ASSERT_EQ(feeder.Feed(2, [](int x, int j) { return Stripes(x, 2 * j + 1); }), 0);
        // Compared with the equality of each pixel, so the first four frames must differ from the
        // true odd line at every checked pixel, and the later ones must match it exactly.
        const bool woven = frame >= 5;
        for (int j = 1; j <= kF - 2; ++j)
            for (int x = 2; x < kW - 2; ++x)
                ASSERT_EQ(feeder.Out(2 * j + 1, x) == Stripes(x, 2 * j + 1), woven) << "line " << 2 * j + 1 << " x " << x;
        EXPECT_EQ(std::memcmp(feeder.OutLine(0), feeder.OutLine(1), kW), 0);
        EXPECT_EQ(std::memcmp(feeder.OutLine(2 * kF - 2), feeder.OutLine(2 * kF - 1), kW), 0);
        EXPECT_EQ(feeder.Out(1, 5), Stripes(5, 0));
    }
}

TEST_P(Behaviour, MovingHorizontalEdgeFallsBackToVerticalAverage)
{
    constexpr int kW = 128, kF = 16;
    auto frameAt = [](int edgeLine) {
        return [edgeLine](int, int frameLine) -> uint8_t { return frameLine < edgeLine ? 30 : 220; };
    };
    CFeeder feeder(kW, kF, GetParam());
    auto feedFrame = [&](int edgeLine) {
        auto pixel = frameAt(edgeLine);
        ASSERT_EQ(feeder.Feed(1, [&](int x, int j) { return pixel(x, 2 * j); }), 0);
        ASSERT_EQ(feeder.Feed(2, [&](int x, int j) { return pixel(x, 2 * j + 1); }), 0);
    };
    // Six equal frames are enough to reach weaving, which starts with the fifth, so the jump that
    // follows has to undo it.
    for (int frame = 0; frame < 6; ++frame)
        feedFrame(12);
    feedFrame(20);
    // Frame lines 12..19 changed: field lines 6..9, so the pairs of field lines 5..9 moved.
    for (int j = 5; j <= 9; ++j) {
        for (int x = 2; x < kW - 2; ++x) {
            ASSERT_EQ(feeder.Counter(j, x), 0) << "j " << j << " x " << x;
            ASSERT_EQ(feeder.Out(2 * j + 1, x), (feeder.Out(2 * j, x) + feeder.Out(2 * j + 2, x) + 1) / 2);
        }
    }
    // Outside the change all seven frames were still. Counting freely from 0 after the first would
    // give 6, so the counter stops at 3.
    for (int j : { 1, 2, 3, 11, 12, 13, 14 })
        EXPECT_EQ(feeder.Counter(j, 64), 3) << "j " << j;
}

// --- Protected rectangles ----------------------------------------------------

struct SOsdCase {
    const char *name;
    OsdRect rect;
    int firstOddLine;       // first output line taken from the new field
    // Half the rectangle's height, rounded down: 6 gives 3, 5 gives 2 and 1 gives none.
    int lines;              // odd output lines taken from it
    int firstFieldLine;     // the new field's line that the first of them shows
};

const SOsdCase kOsdCases[] = {
    { "EvenTopStartsOnTheNextLine", { 10, 4, 20, 6 }, 5, 3, 2 },
    // With an odd top and an odd height the rectangle's last odd line stays interpolated.
    { "OddTopAndHeightLeaveTheLastOddLine", { 7, 5, 3, 5 }, 5, 2, 2 },
    { "HeightOneCoversNoLine", { 40, 2, 8, 1 }, 3, 0, 1 },
};

TEST_P(Behaviour, OsdRectangleTakesOddLinesFromTheNewField)
{
    constexpr int kW = 128, kF = 8;
    for (const SOsdCase &c : kOsdCases) {
        SCOPED_TRACE(c.name);
        // Two contexts receive the same fields and differ only in the rectangle, so the plain one
        // supplies the expected value for each pixel outside it.
        CFeeder withOsd(kW, kF, GetParam()), without(kW, kF, GetParam());
        ASSERT_EQ(HI_SetOsd(withOsd.Context(), &c.rect, 1), 0);
        for (int t = 0; t < 3; ++t) {
            for (int mode : { 1, 2 }) {
                // Random content makes a wrong source line stand out. The last argument picks the
                // frame line: 2 * j for mode 1 and 2 * j + 1 for mode 2.
                auto field = [=](int x, int j) { return LumaAt(EContent::Random, t, x, 2 * j + mode - 1); };
                ASSERT_EQ(withOsd.Feed(mode, field), 0);
                ASSERT_EQ(without.Feed(mode, field), 0);
            }
            // Runs after the mode 2 call, so FieldLine returns the field that the odd lines are
            // taken from.
            for (int line = 0; line < 2 * kF; ++line) {
                const int k = (line - c.firstOddLine) / 2;
                // The first comparison also guards k, since the division rounds toward zero and
                // would give 0 for the line just above the rectangle's first.
                const bool coveredLine = line >= c.firstOddLine && (line - c.firstOddLine) % 2 == 0 && k < c.lines;
                for (int x = 0; x < kW; ++x) {
                    const bool inside = coveredLine && x >= c.rect.x && x < c.rect.x + c.rect.width;
                    const int expected = inside ? withOsd.FieldLine(c.firstFieldLine + k)[x] : without.Out(line, x);
                    ASSERT_EQ(withOsd.Out(line, x), expected) << "line " << line << " x " << x;
                }
            }
        }
    }
}

std::string IsaName(const ::testing::TestParamInfo<HiIsa> &info)
{
    // Indexed by the enum value, so the order must match that of HiIsa, and a further kernel set
    // needs a name here before it is added to the list below.
    static const char *const kNames[] = { "C", "Sse2", "Avx2" };
    return kNames[info.param];
}

INSTANTIATE_TEST_SUITE_P(KernelSets, Behaviour, ::testing::Values(HI_ISA_C, HI_ISA_SSE2, HI_ISA_AVX2), IsaName);

} // namespace
