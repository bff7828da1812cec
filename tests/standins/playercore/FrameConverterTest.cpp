/*
 * Checks the hue control of the frame converter on a picture of one flat colour. Each case fills a
 * YUV frame, converts it to RGB with its hue and looks at one pixel in the middle. Only the order
 * of the channels is compared, so rounding in the conversion does not matter.
 */
#include "FrameConverter.h"

extern "C" {
#include <libavutil/frame.h>
}

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct HueCase {
    const char* name;
    int hue;
    bool redStaysRed;
};

class HueRotation : public ::testing::TestWithParam<HueCase> {};

// A red picture (BT.601 Y 81, U 90, V 240) keeps its colour at the neutral
// hue and turns to cyan half a turn away.
TEST_P(HueRotation, TurnsColoursAroundTheGreyAxis) {
    AVFrame* frame = av_frame_alloc();
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = 64;
    frame->height = 48;
    ASSERT_EQ(av_frame_get_buffer(frame, 0), 0);
    const uint8_t values[3] = {81, 90, 240};
    // In 4:2:0 the chroma planes are half as wide and high: 32 by 24 beside 64 by 48. Rows are
    // placed by linesize, which may be larger than the width because of padding.
    for (int p = 0; p < 3; ++p)
        for (int y = 0; y < (p ? 24 : 48); ++y) std::memset(frame->data[p] + y * frame->linesize[p], values[p], p ? 32 : 64);
    SColour colour;
    colour.hue = GetParam().hue;
    CFrameConverter converter;
    const QImage image = converter.ToRgb32(frame, colour, SDisplayRegion{});
    ASSERT_EQ(image.size(), QSize(64, 48));
    const QRgb pixel = image.pixel(32, 24);
    // Red must be strictly the largest channel to count as red. The neutral case expects this and
    // the two turned cases expect the opposite.
    EXPECT_EQ(qRed(pixel) > qBlue(pixel) && qRed(pixel) > qGreen(pixel), GetParam().redStaysRed)
        << qRed(pixel) << "," << qGreen(pixel) << "," << qBlue(pixel);
    av_frame_free(&frame);
}

INSTANTIATE_TEST_SUITE_P(Hues, HueRotation,
                         ::testing::Values(HueCase{"Neutral", 128, true}, HueCase{"HalfTurnBack", 0, false},
                                           HueCase{"AlmostHalfTurnOn", 255, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
