#include "PlayerTestStreams.h"
#include "RenderBridge.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A real widget on the offscreen platform (or the display the test runs under).
class RenderBridgeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "playercore_tests";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) app_ = new QApplication(argc, argv);
    }
    void SetUp() override {
        widget_.reset(new QWidget);
        widget_->resize(704, 576);
        widget_->show();
        window_ = widget_->winId();
    }
    void TearDown() override {
        port_.Stop();
        port_.CloseFile();
        port_.CloseStream();
        QCoreApplication::processEvents();
    }
    // Opens the generated loop as a paused file showing its first picture.
    void ShowFirstPicture(const SStreamSettings& s) {
        const auto& units = CachedStream(s);
        std::vector<std::vector<uint8_t>> parts;
        for (const auto& u : units) parts.push_back(u.bytes);
        ASSERT_TRUE(port_.OpenUnits("loop", parts, {}, s.fps));
        ASSERT_TRUE(port_.Pause(true));
        ASSERT_TRUE(port_.Play(window_));
        ASSERT_TRUE(port_.StepForward());
        ASSERT_TRUE(WaitFor([&] { return Painted(); }));
    }
    bool Painted() const { return !CRenderBridge::Instance()->PaintedPicture(window_).isNull(); }
    QImage Grab() const { return widget_->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    static bool Bright(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) >= 128; }

    static QApplication* app_;
    std::unique_ptr<QWidget> widget_;
    WId window_ = 0;
    CPlayerPort port_{50};
};

QApplication* RenderBridgeTest::app_ = nullptr;

TEST_F(RenderBridgeTest, WidgetOfTheWindowShowsTheLiveStreamsMarker) {
    const auto& units = CachedStream(SmallStream(EVideoCodec::H264, 0x5A5A, 42, 2));
    ASSERT_TRUE(port_.OpenStream(8 << 20));
    ASSERT_TRUE(port_.Play(window_));
    ASSERT_TRUE(FeedUnits(port_, units));
    ASSERT_TRUE(WaitFor([&] { return port_.Counters().picturesDecoded == units.size() && Painted(); }));
    const QImage shown = Grab();
    ASSERT_EQ(shown.size(), widget_->size());
    SPictureMarker marker;
    ASSERT_TRUE(CPictureMarker::ReadRgb32(shown.constBits(), int(shown.bytesPerLine()), shown.width(),
                                          shown.height(), marker));
    EXPECT_EQ(marker.device, 0x5A5Au);
    EXPECT_EQ(marker.channel, 42u);
    EXPECT_EQ(marker.stream, 2u);
}

TEST_F(RenderBridgeTest, NullWindowOnlyDecodes) {
    const auto& units = CachedStream(SmallStream());
    ASSERT_TRUE(port_.OpenStream(8 << 20));
    ASSERT_TRUE(port_.Play(0));
    ASSERT_TRUE(FeedUnits(port_, units));
    ASSERT_TRUE(WaitFor([&] { return port_.Counters().picturesDecoded == units.size(); }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(Painted());
    SPictureMarker marker;
    const QImage shown = Grab();
    EXPECT_FALSE(CPictureMarker::ReadRgb32(shown.constBits(), int(shown.bytesPerLine()), shown.width(),
                                           shown.height(), marker));
}

// A display region of the top-left quarter fills the window with that
// quarter: each point of the window shows the picture point at half its coordinates.
TEST_F(RenderBridgeTest, DisplayRegionZoomsIntoThePicture) {
    const SStreamSettings s = SmallStream(EVideoCodec::H264, 0x0F0F, 0x33, 1);
    ShowFirstPicture(s);
    const QImage whole = Grab();
    SDisplayRegion region;
    region.enabled = true;
    region.right = s.width / 2;
    region.bottom = s.height / 2;
    ASSERT_TRUE(port_.SetDisplayRegion(region));
    const QImage before = CRenderBridge::Instance()->PaintedPicture(window_);
    ASSERT_TRUE(port_.SeekKeyFrame(0));
    ASSERT_TRUE(WaitFor([&] { return CRenderBridge::Instance()->PaintedPicture(window_) != before; }));
    const QImage zoomed = Grab();
    const int w = whole.width(), h = whole.height();
    // Cell centres of the 8x6 grid inside the quarter.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) {
            const int x = (2 * col + 1) * w / 16, y = (2 * row + 1) * h / 12;
            EXPECT_EQ(Bright(zoomed, 2 * x, 2 * y), Bright(whole, x, y)) << col << "," << row;
        }
}

TEST_F(RenderBridgeTest, BrightnessLiftsTheDarkCells) {
    ShowFirstPicture(SmallStream());
    const QImage before = CRenderBridge::Instance()->PaintedPicture(window_);
    // Cell 1 is always dark.
    const QPoint dark(3 * before.width() / 16, before.height() / 12);
    const int neutral = qGray(before.pixel(dark));
    SColour colour;
    colour.brightness = 224;
    ASSERT_TRUE(port_.SetColour(colour));
    ASSERT_TRUE(port_.SeekKeyFrame(0));
    ASSERT_TRUE(WaitFor([&] { return CRenderBridge::Instance()->PaintedPicture(window_) != before; }));
    const QImage after = CRenderBridge::Instance()->PaintedPicture(window_);
    EXPECT_GT(qGray(after.pixel(dark)), neutral + 20);
    colour.brightness = 256;
    EXPECT_FALSE(port_.SetColour(colour));
}

}  // namespace
