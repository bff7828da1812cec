// The drawn scenes of the emulated cameras: things move, the loop closes
// without a jump, there is colour, the device's name stands at the bottom
// left, and the marker reads back from the corner block after coding and
// scaling, while a scene never passes for a whole-picture marker.
#include "FrameConverter.h"
#include "OsdFont.h"
#include "PictureMarker.h"
#include "ScenePicture.h"
#include "StreamGenerator.h"
#include "VideoDecoder.h"

extern "C" {
#include <libavutil/frame.h>
}

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// One planar picture with a byte a sample. The u and v planes have half the width and half the
// height of y, so 352x288 has 101376 luma samples and 176 * 144 = 25344 in each colour plane.
struct SPlanes {
    int width = 0, height = 0;
    std::vector<uint8_t> y, u, v;
};

// Settings for a loop of 50 pictures at 25 a second, two seconds in all. Device and channel pick
// the place; the title is the name drawn into it.
SSceneSettings Scene(uint32_t device, uint32_t channel, const std::string& title = "Demo camera", int width = 352,
                     int height = 288) {
    SSceneSettings s;
    s.width = width;
    s.height = height;
    s.fps = 25;
    s.frameCount = 50;
    s.device = device;
    s.channel = channel;
    s.title = title;
    return s;
}

// Draws one picture into fresh planes. The marker carries the frame number as given and not
// wrapped to the loop, so picture 50 has the scene of picture 0 but another marker; comparisons
// therefore leave the corner out.
SPlanes Draw(const CScenePicture& scene, const SSceneSettings& s, int frame) {
    SPlanes p;
    p.width = s.width;
    p.height = s.height;
    p.y.assign(size_t(s.width) * size_t(s.height), 0);
    p.u.assign(size_t(s.width / 2) * size_t(s.height / 2), 0);
    p.v.assign(p.u.size(), 0);
    const SPictureMarker marker{s.device, s.channel, 1, uint32_t(frame)};
    scene.Draw(frame, marker,
               {p.y.data(), p.u.data(), p.v.data(), s.width, s.width / 2, s.width / 2, s.width, s.height});
    return p;
}

// Testing the left and top edges is enough: whatever lies right of and below them counts as the
// corner, up to the picture's edge.
bool InCorner(const SPlanes& p, int x, int y) {
    const SMarkerCorner c = CPictureMarker::Corner(p.width, p.height);
    return x >= c.x && y >= c.y;
}

// Luma pixels outside the marker's corner that differ by more than a little.
int DifferingPixels(const SPlanes& a, const SPlanes& b, int* lowestRow = nullptr, int* rightmostColumn = nullptr) {
    int count = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const size_t i = size_t(y) * size_t(a.width) + size_t(x);
            // Differences up to 8 are ignored: 100 against 108 is equal, 100 against 109 counts.
            if (InCorner(a, x, y) || std::abs(int(a.y[i]) - int(b.y[i])) <= 8) continue;
            ++count;
            // Lowest means the smallest row number, so the topmost row that differs. The first hit
            // sets both results whatever they held before; with no hit they stay as the caller
            // left them.
            if (lowestRow && (count == 1 || y < *lowestRow)) *lowestRow = y;
            if (rightmostColumn && (count == 1 || x > *rightmostColumn)) *rightmostColumn = x;
        }
    return count;
}

struct SSceneCase {
    const char* name;
    uint32_t device, channel;   // (device + channel) % 3 picks the place
};

// The sums give 3 and 3 for the streets, 1 and 4 for the shops, 2 and 8 for the yards, so the
// remainders 0, 1 and 2 occur twice each.
const SSceneCase kPlaces[] = {{"Street", 3, 0},  {"Shop", 1, 0},         {"YardWithTheHouseOnTheLeft", 2, 0},
                              {"AnotherStreet", 2, 1}, {"AnotherShop", 2, 2}, {"YardWithTheHouseOnTheRight", 8, 0}};

class EveryPlace : public ::testing::TestWithParam<SSceneCase> {};

TEST_P(EveryPlace, MovesAndRunsFromItsLastPictureIntoItsFirstWithoutAJump) {
    const SSceneSettings s = Scene(GetParam().device, GetParam().channel);
    const CScenePicture scene(s);
    const SPlanes first = Draw(scene, s, 0);
    // A tenth of a second later something has moved.
    EXPECT_GT(DifferingPixels(first, Draw(scene, s, 3)), s.width * s.height / 500);
    EXPECT_GT(DifferingPixels(first, Draw(scene, s, s.frameCount / 2)), s.width * s.height / 200);
    // The picture after the loop's last is its first again.
    EXPECT_EQ(DifferingPixels(first, Draw(scene, s, s.frameCount)), 0);
    // The same settings draw the same pictures.
    EXPECT_EQ(DifferingPixels(first, Draw(CScenePicture(s), s, 0)), 0);
}

TEST_P(EveryPlace, HasColour) {
    const SSceneSettings s = Scene(GetParam().device, GetParam().channel);
    const SPlanes p = Draw(CScenePicture(s), s, 0);
    size_t coloured = 0;
    // 128 is the neutral value of both planes, so a sample counts once u or v is more than 12 away
    // from it. At 352x288 more than 3168 of the 25344 have to.
    for (size_t i = 0; i < p.u.size(); ++i)
        coloured += std::abs(int(p.u[i]) - 128) > 12 || std::abs(int(p.v[i]) - 128) > 12;
    // Plain markers have none; every place has sky, walls, goods or grass.
    EXPECT_GT(coloured, p.u.size() / 8);
}

// The reader tries the whole picture first: nothing a scene draws where a
// whole-picture marker keeps its sync cells may pass for one, at any size.
TEST_P(EveryPlace, NeverPassesForAMarkerWithoutItsCorner) {
    for (const auto& size : {std::pair<int, int>{352, 288}, {704, 576}, {1280, 720}}) {
        const SSceneSettings s = Scene(GetParam().device, GetParam().channel, "Demo camera", size.first, size.second);
        const CScenePicture scene(s);
        const SMarkerCorner corner = CPictureMarker::Corner(s.width, s.height);
        for (int frame = 0; frame < s.frameCount; frame += 5) {
            SPlanes p = Draw(scene, s, frame);
            SPictureMarker read;
            ASSERT_TRUE(CPictureMarker::ReadLuma(p.y.data(), p.width, p.width, p.height, read)) << frame;
            EXPECT_EQ(read, (SPictureMarker{s.device, s.channel, 1, uint32_t(frame)}));
            // The read above has shown that the marker is found while its corner is intact. Now
            // that corner is painted mid grey in luma, and a reader that still succeeds must have
            // taken the scene itself for a marker.
            for (int y = corner.y; y < s.height; ++y)
                std::fill_n(p.y.begin() + y * s.width + corner.x, corner.width, uint8_t(128));
            EXPECT_FALSE(CPictureMarker::ReadLuma(p.y.data(), p.width, p.width, p.height, read))
                << size.first << "x" << size.second << " picture " << frame;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Places, EveryPlace, ::testing::ValuesIn(kPlaces),
                         [](const auto& info) { return std::string(info.param.name); });

// Both scenes use device 2, channel 1 and picture 7, so the title is the sole difference. At
// 352x288 the differing pixels must start at row 252 or below and stay left of the marker's
// corner.
TEST(ScenePicture, DrawsTheDevicesNameAtTheBottomLeftAndNowhereElse) {
    const SSceneSettings gate = Scene(2, 1, "Gate");
    const SSceneSettings backYard = Scene(2, 1, "Back yard camera");
    const SPlanes a = Draw(CScenePicture(gate), gate, 7);
    const SPlanes b = Draw(CScenePicture(backYard), backYard, 7);
    int lowestRow = 0, rightmostColumn = 0;
    EXPECT_GT(DifferingPixels(a, b, &lowestRow, &rightmostColumn), 100);
    EXPECT_GE(lowestRow, gate.height * 7 / 8);
    EXPECT_LT(rightmostColumn, CPictureMarker::Corner(gate.width, gate.height).x);
}

// Sizes down to the smallest a world allows, and names longer than a line
// or outside ASCII, draw inside the picture (the sanitizers watch).
TEST(ScenePicture, SmallPicturesAndLongOrForeignNamesStayInside) {
    const std::string longName(300, 'W');
    for (const auto& size : {std::pair<int, int>{16, 16}, {34, 26}, {64, 48}, {1920, 1080}})
        for (const std::string& title : {longName, std::string("T\xC3\xBCr \xE6\x9D\xB1 \xFF"), std::string()}) {
            const SSceneSettings s = Scene(4, 0, title, size.first, size.second);
            const SPlanes p = Draw(CScenePicture(s), s, 1);
            // Of these sizes 1920x1080 alone is wide enough for the marker to be read back; the
            // three small ones just have to draw without leaving their buffers.
            if (s.width >= 192) {
                SPictureMarker read;
                ASSERT_TRUE(CPictureMarker::ReadLuma(p.y.data(), p.width, p.width, p.height, read));
                EXPECT_EQ(read.device, 4u);
            }
        }
}

struct SCodedCase {
    const char* name;
    EVideoCodec codec;
    int width, height;
    int shownWidth, shownHeight;   // the size a window shows it at
};

class CodedScene : public ::testing::TestWithParam<SCodedCase> {};

TEST_P(CodedScene, EveryPictureReadsItsMarkerBackDecodedAndShown) {
    const SCodedCase& c = GetParam();
    // The codec library may be built without an encoder for this codec, which skips the case
    // instead of failing it.
    if (CStreamGenerator::EncoderName(c.codec).empty()) GTEST_SKIP() << "no encoder";
    SStreamSettings s;
    s.codec = c.codec;
    s.width = c.width;
    s.height = c.height;
    s.gop = 10;
    s.frameCount = 30;
    s.marker = {0x0123, 7, 1, 0};
    s.look = EPictureLook::Scene;
    s.title = "Demo 4-channel recorder";
    std::vector<SAccessUnit> units;
    std::string error;
    ASSERT_TRUE(CStreamGenerator::Encode(s, units, &error)) << error;
    CVideoDecoder decoder;
    ASSERT_TRUE(decoder.Open(c.codec));
    CFrameConverter converter;
    int decoded = 0;
    // Decode hands over pictures through the callback, and decoded numbers them in that order,
    // which has to match the frame numbers in the markers. Nothing flushes the decoder after the
    // last unit, so reaching 30 also shows that it holds no picture back.
    for (const SAccessUnit& unit : units)
        decoder.Decode(unit.bytes.data(), unit.bytes.size(), [&](const AVFrame* frame) {
            SCOPED_TRACE(decoded);
            SPictureMarker expected = s.marker;
            expected.frame = uint32_t(decoded++);
            SPictureMarker read;
            EXPECT_TRUE(CPictureMarker::ReadLuma(frame->data[0], frame->linesize[0], frame->width, frame->height, read));
            EXPECT_EQ(read, expected);
            // The shown size need not keep the proportions: 704x576 is shown at 400x300, so the
            // marker is also read after uneven scaling.
            const QImage shown = converter.ToRgb32(frame, SColour(), SDisplayRegion(), QSize(c.shownWidth, c.shownHeight));
            EXPECT_TRUE(CPictureMarker::ReadRgb32(shown.constBits(), int(shown.bytesPerLine()), shown.width(),
                                                  shown.height(), read));
            EXPECT_EQ(read, expected);
        });
    EXPECT_EQ(decoded, s.frameCount);
}

INSTANTIATE_TEST_SUITE_P(Streams, CodedScene,
                         ::testing::Values(SCodedCase{"SubStreamH264", EVideoCodec::H264, 352, 288, 352, 288},
                                           SCodedCase{"MainStreamH264ShownSmaller", EVideoCodec::H264, 704, 576, 400, 300},
                                           SCodedCase{"HdH265ShownSmaller", EVideoCodec::H265, 1280, 720, 480, 270}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SDecodeCase {
    const char* name;
    const char* utf8;
    std::u32string text;
};

// Decode puts one question mark for each byte it cannot use: a sequence cut after two bytes gives
// two. The stray continuation case is split into two literals because \x80b would be read as a
// single hex escape.
TEST(OsdFont, DecodesUtf8AndDrawsWhatItCannotAsAQuestionMark) {
    const SDecodeCase cases[] = {
        {"Ascii", "CH 01", U"CH 01"},
        {"TwoAndThreeBytes", "T\xC3\xBCr \xE6\x9D\xB1", U"T\u00FCr \u6771"},
        {"StrayContinuation", "a\x80" "b", U"a?b"},
        {"CutSequence", "ab\xE6\x9D", U"ab??"},
        {"BadLeadByte", "\xFFx", U"?x"},
    };
    for (const SDecodeCase& c : cases) EXPECT_EQ(COsdFont::Decode(c.utf8), c.text) << c.name;
    int dots = 0;
    for (int row = 0; row < COsdFont::kGlyphHeight; ++row)
        for (int column = 0; column < COsdFont::kGlyphWidth; ++column) {
            // Decode keeps U+00FC as it is; the font has no glyph for it, and Dot draws the
            // question mark's.
            EXPECT_EQ(COsdFont::Dot(U'\u00FC', column, row), COsdFont::Dot(U'?', column, row));
            EXPECT_FALSE(COsdFont::Dot(U' ', column, row));
            dots += COsdFont::Dot(U'W', column, row);
        }
    EXPECT_GT(dots, 10);
    // Five advances less one column: the last character adds no gap after it.
    EXPECT_EQ(COsdFont::Width(U"CH 01"), 5 * COsdFont::kAdvance - 1);
}

}  // namespace
