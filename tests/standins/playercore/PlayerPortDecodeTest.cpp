/*
 * Feeds generated video into a player port and checks what comes out by the marker each source
 * picture carries. The marker names device, channel, stream and frame number, so a test can tell
 * which picture was decoded or captured, not merely that there was one. The tests open a stream,
 * start play, feed it and wait on the port's counters, since decoding runs apart from the caller.
 * Captures are written to a test folder and read back.
 */
#include "PlayerTestStreams.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

struct DecodeCase {
    const char* name;
    EVideoCodec codec;
    int width, height;
    uint32_t device, channel, stream;
};

class PortDecode : public ::testing::TestWithParam<DecodeCase> {};

// A live port without a window decodes every picture, reports the stream's
// size, and its capture is a 24-bit .bmp that shows the source's marker.
TEST_P(PortDecode, StreamDecodesToItsSizeAndCaptureShowsItsMarker) {
    const DecodeCase& c = GetParam();
    // Skipped rather than failed, since the encoders depend on how the machine's codec library was
    // built.
    if (CStreamGenerator::EncoderName(c.codec).empty()) GTEST_SKIP() << "no encoder";
    SStreamSettings s = SmallStream(c.codec, c.device, c.channel, c.stream);
    s.width = c.width;
    s.height = c.height;
    s.frameCount = 12;
    const auto& units = CachedStream(s);

    CPlayerPort port(1);
    ASSERT_TRUE(port.OpenStream(8 << 20));
    ASSERT_TRUE(port.Play(0));
    ASSERT_TRUE(FeedUnits(port, units));
    // Waits for the exact number, so a lost picture ends in a timeout. Everything below relies on
    // the last picture having been decoded.
    ASSERT_TRUE(WaitFor([&] { return port.Counters().picturesDecoded == units.size(); }));
    int w = 0, h = 0;
    ASSERT_TRUE(port.PictureSize(w, h));
    EXPECT_EQ(w, c.width);
    EXPECT_EQ(h, c.height);
    const SPortCounters counters = port.Counters();
    EXPECT_TRUE(counters.markerValid);
    // Frames count from 0, so the last of 12 carries number 11.
    EXPECT_EQ(counters.lastMarker.frame, uint32_t(s.frameCount - 1));

    const std::string path = TestFolder() + "/capture.bmp";
    ASSERT_TRUE(port.CapturePicture(path));
    QImage bmp(QString::fromStdString(path), "BMP");
    ASSERT_FALSE(bmp.isNull());
    const std::vector<uint8_t> file = ReadFile(path);
    // 54 bytes are the 14-byte file header and the 40-byte info header of a .bmp. The check also
    // keeps the indexes below inside the vector.
    ASSERT_GT(file.size(), 54u);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(file[28], 24);   // bits per pixel
    EXPECT_EQ(bmp.size(), QSize(c.width, c.height));
    // The marker reader takes 32-bit pixels, and the file holds 24-bit ones.
    const QImage rgb = bmp.convertToFormat(QImage::Format_RGB32);
    SPictureMarker marker;
    ASSERT_TRUE(CPictureMarker::ReadRgb32(rgb.constBits(), int(rgb.bytesPerLine()), rgb.width(),
                                          rgb.height(), marker));
    EXPECT_EQ(marker.device, c.device);
    EXPECT_EQ(marker.channel, c.channel);
    EXPECT_EQ(marker.stream, c.stream);
    EXPECT_TRUE(port.Stop());
    EXPECT_TRUE(port.CloseStream());
}

INSTANTIATE_TEST_SUITE_P(
    Streams, PortDecode,
    ::testing::Values(DecodeCase{"H264SubStream", EVideoCodec::H264, 352, 288, 0x0101, 3, 1},
                      DecodeCase{"H265SubStream", EVideoCodec::H265, 352, 288, 0xBEEF, 200, 1},
                      DecodeCase{"H264MainStream", EVideoCodec::H264, 1280, 720, 7, 0, 0},
                      DecodeCase{"H265OddMacroblockSize", EVideoCodec::H265, 720, 576, 9, 15, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Shares the suite name but not the fixture; the parameterized tests are registered under the
// prefix Streams/, so the two do not clash.
TEST(PortDecode, BlocksCutAnywhereDecodeLikeWholePictures) {
    const auto& units = CachedStream(SmallStream());
    const std::vector<uint8_t> bytes = CStreamGenerator::Concatenate(units);
    CPlayerPort port(2);
    ASSERT_TRUE(port.OpenStream(8 << 20));
    ASSERT_TRUE(port.Play(0));
    // Odd block sizes cut start codes and NAL headers apart.
    for (size_t at = 0; at < bytes.size(); at += 997)
        ASSERT_TRUE(port.InputData(bytes.data() + at, std::min<size_t>(997, bytes.size() - at)));
    // The last picture ends only when more data or a framed block follows.
    ASSERT_TRUE(WaitFor([&] { return port.Counters().picturesDecoded == units.size() - 1; }));
    SInputInfo framed;
    framed.completeUnit = true;
    // The first unit is sent again, marked as complete. It ends the picture that was held back and
    // is decoded without waiting for more data, so the count goes from size - 1 to size + 1 and
    // the last marker is frame 0.
    ASSERT_TRUE(port.InputData(units[0].bytes.data(), units[0].bytes.size(), framed));
    ASSERT_TRUE(WaitFor([&] { return port.Counters().picturesDecoded == units.size() + 1; }));
    EXPECT_EQ(port.Counters().lastMarker.frame, 0u);
}

TEST(PortDecode, CaptureBeforeAnyPictureFails) {
    CPlayerPort port(3);
    ASSERT_TRUE(port.OpenStream(1 << 20));
    int w = -1, h = -1;
    EXPECT_FALSE(port.PictureSize(w, h));
    // A refused size query leaves the caller's variables as they were.
    EXPECT_EQ(w, -1);
    EXPECT_FALSE(port.CapturePicture(TestFolder() + "/none.bmp"));
}

}  // namespace

namespace {

// A port that closed one stream and opened the next has shown nothing of the
// new one: neither a size nor a capture of the old picture, until the new
// stream's first picture is decoded.
TEST(PortDecode, AReopenedPortHasNoPictureUntilTheNewStreamsFirst) {
    const auto& before = CachedStream(SmallStream(EVideoCodec::H264, 0x0202, 1, 0));
    // Differs from the first stream only in its channel, 2 instead of 1, and the marker check at
    // the end tells old from new by that.
    const auto& after = CachedStream(SmallStream(EVideoCodec::H264, 0x0202, 2, 0));
    CPlayerPort port(3);
    ASSERT_TRUE(port.OpenStream(8 << 20));
    ASSERT_TRUE(port.Play(0));
    ASSERT_TRUE(FeedUnits(port, before));
    ASSERT_TRUE(WaitFor([&] { return port.Counters().picturesDecoded == before.size(); }));
    EXPECT_TRUE(port.Stop());
    EXPECT_TRUE(port.CloseStream());

    ASSERT_TRUE(port.OpenStream(8 << 20));
    int w = 0, h = 0;
    // Asked after the open but before play or any input, where only leftovers of the closed stream
    // could give an answer.
    EXPECT_FALSE(port.PictureSize(w, h));
    const std::string path = TestFolder() + "/stale.bmp";
    EXPECT_FALSE(port.CapturePicture(path));

    ASSERT_TRUE(port.Play(0));
    ASSERT_TRUE(FeedUnits(port, after));
    ASSERT_TRUE(WaitFor([&] { return port.PictureSize(w, h); }));
    // Waits for the capture by itself, because a known size does not have to mean that a picture
    // can be captured at that moment.
    ASSERT_TRUE(WaitFor([&] { return port.CapturePicture(path); }));
    const QImage rgb = QImage(QString::fromStdString(path), "BMP").convertToFormat(QImage::Format_RGB32);
    SPictureMarker marker;
    ASSERT_TRUE(CPictureMarker::ReadRgb32(rgb.constBits(), int(rgb.bytesPerLine()), rgb.width(), rgb.height(),
                                          marker));
    EXPECT_EQ(marker.channel, 2u);
    EXPECT_TRUE(port.Stop());
    EXPECT_TRUE(port.CloseStream());
}

}  // namespace
