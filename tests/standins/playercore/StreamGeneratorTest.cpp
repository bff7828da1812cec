/*
 * Checks that a picture marker survives drawing and reading, and that generated streams have the
 * layout the player tests build on. The marker tests work on a bare luma plane without an encoder.
 * The stream tests run once per codec, take their units from CachedStream, and are skipped where
 * that codec has no encoder.
 */
#include "PlayerTestStreams.h"

#include "PictureMarker.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct MarkerCase {
    const char* name;
    SPictureMarker marker;
    int width, height;
};

class MarkerRoundTrip : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(MarkerRoundTrip, ReadsBackWhatWasDrawn) {
    const MarkerCase& c = GetParam();
    // Rows are packed without padding, so the width also serves as the stride in both calls.
    std::vector<uint8_t> luma(size_t(c.width) * c.height);
    CPictureMarker::DrawLuma(c.marker, luma.data(), c.width, c.width, c.height);
    SPictureMarker read;
    ASSERT_TRUE(CPictureMarker::ReadLuma(luma.data(), c.width, c.width, c.height, read));
    EXPECT_EQ(read, c.marker);
}

// AllBitsSet fills fields of 16, 8, 2 and 12 bits, so a bit lost or spilled into a neighbour
// shows. The 100 by 60 picture is the smallest one the marker has to fit.
INSTANTIATE_TEST_SUITE_P(
    Markers, MarkerRoundTrip,
    ::testing::Values(MarkerCase{"Zero", {0, 0, 0, 0}, 352, 288},
                      MarkerCase{"AllBitsSet", {0xFFFF, 0xFF, 3, 0xFFF}, 352, 288},
                      MarkerCase{"OddSizedPicture", {4711, 17, 1, 99}, 100, 60},
                      MarkerCase{"FullHd", {42, 255, 2, 1234}, 1920, 1080}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PictureMarker, RefusesPicturesWithoutMarker) {
    const int w = 352, h = 288;
    std::vector<uint8_t> grey(size_t(w) * h, 128);
    std::vector<uint8_t> inverted(size_t(w) * h);
    CPictureMarker::DrawLuma({1, 2, 1, 3}, inverted.data(), w, w, h);
    // Inverting swaps dark and light but keeps the pattern, so a reader that looked at contrast
    // alone would accept it.
    for (auto& v : inverted) v = uint8_t(255 - v);
    SPictureMarker read;
    EXPECT_FALSE(CPictureMarker::ReadLuma(grey.data(), w, w, h, read));
    EXPECT_FALSE(CPictureMarker::ReadLuma(inverted.data(), w, w, h, read));
}

class GeneratedStream : public ::testing::TestWithParam<EVideoCodec> {};

TEST_P(GeneratedStream, HasFixedGopAndParameterSetsBeforeEveryIFrame) {
    if (CStreamGenerator::EncoderName(GetParam()).empty()) GTEST_SKIP() << "no encoder";
    const SStreamSettings s = SmallStream(GetParam());
    const auto& units = CachedStream(s);
    ASSERT_EQ(int(units.size()), s.frameCount);
    for (size_t i = 0; i < units.size(); ++i) {
        // With a gop of 10, for example, key frames must stand at 0, 10, 20 and so on, with none
        // in between.
        EXPECT_EQ(units[i].keyFrame, i % size_t(s.gop) == 0) << i;
        EXPECT_EQ(units[i].pts, int64_t(i));
        if (!units[i].keyFrame) continue;
        // An Annex-B start code and a parameter set (H.264 SPS 0x67, H.265 VPS 0x40).
        const auto& b = units[i].bytes;
        ASSERT_GE(b.size(), 5u);
        // The start code is 00 00 01 or 00 00 00 01. A 1 in the third byte means the short form,
        // so the NAL header is at 3, otherwise at 4; the size check above covers both.
        const size_t nal = b[2] == 1 ? 3 : 4;
        // H.264 keeps the type in the low five bits (0x67 gives 7), H.265 in the six bits above
        // the lowest (0x40 gives 32).
        EXPECT_EQ(GetParam() == EVideoCodec::H264 ? b[nal] & 0x1F : (b[nal] >> 1) & 0x3F,
                  GetParam() == EVideoCodec::H264 ? 7 : 32);
    }
}

INSTANTIATE_TEST_SUITE_P(Codecs, GeneratedStream,
                         ::testing::Values(EVideoCodec::H264, EVideoCodec::H265),
                         [](const auto& info) { return info.param == EVideoCodec::H264 ? "H264" : "H265"; });

TEST(StreamGenerator, RefusesSettingsItCannotEncode) {
    SStreamSettings s = SmallStream();
    // The odd width is the one change to settings that otherwise encode, so the refusal must come
    // from it.
    s.width = 351;
    std::vector<SAccessUnit> units;
    std::string error;
    EXPECT_FALSE(CStreamGenerator::Encode(s, units, &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
