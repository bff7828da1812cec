/*
 * Drives a player port against a real Qt widget and checks what ends up on it. Pictures go from
 * CachedStream into port_, as live input or as a file opened from units, and through CRenderBridge
 * to the widget whose window id was given to Play. The tests then read them back by grabbing the
 * widget or by asking the bridge for PaintedPicture. Painting needs the Qt event loop, so results
 * are awaited with WaitFor, which pumps it. The file tests hold the port paused and step it, so
 * that a picture stays put while it is examined.
 */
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
        // QApplication keeps a reference to argc and uses argv for as long as it lives, so both
        // have static storage.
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
    // Playback ends before the widget goes away, and the last processEvents delivers what is still
    // queued while window_ is valid. Members are destroyed in reverse order, so port_ goes before
    // widget_ as well.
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
        // The step asks the paused port for one picture; Painted turns true once the bridge has it
        // for window_.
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
    // Decoding and painting finish separately, so both are awaited: the count shows that the port
    // got through the stream, Painted that the widget has a picture to grab.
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
    // Gives a picture wrongly sent to the widget the chance to arrive before the checks.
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
    // Seeking to the first key frame brings the same picture again, now cut to the region, so
    // whole and zoomed differ by the zoom alone. The wait compares images because Painted is
    // already true from the earlier picture.
    ASSERT_TRUE(port_.SeekKeyFrame(0));
    ASSERT_TRUE(WaitFor([&] { return CRenderBridge::Instance()->PaintedPicture(window_) != before; }));
    const QImage zoomed = Grab();
    const int w = whole.width(), h = whole.height();
    // Cell centres of the 8x6 grid inside the quarter.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) {
            // For a 704x576 grab, column 3 and row 2 give x = 7 * 704 / 16 = 308 and y = 5 * 576 /
            // 12 = 240. The zoomed window is read at 616, 480, still inside it, and must be as
            // bright or dark there as the whole picture at 308, 240.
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

SPictureMarker MarkerOf(const QImage& picture) {
    SPictureMarker marker;
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(CPictureMarker::ReadRgb32(rgb.constBits(), int(rgb.bytesPerLine()), rgb.width(), rgb.height(),
                                          marker));
    return marker;
}

// The bridge measures windows in device pixels and QWidget in logical ones: 240x180 at a ratio of
// 1.5 is 360x270.
QSize DeviceSize(const QWidget& widget) {
    return (QSizeF(widget.size()) * widget.devicePixelRatioF()).toSize();
}

// A main stream in a small cell: each picture is converted to the cell's
// size (and follows a resize), the marker still reads from it, and a
// capture keeps the decoded picture's full size.
TEST_F(RenderBridgeTest, PicturesAreDrawnAtTheWidgetsSizeAndCapturesAtTheirOwn) {
    SStreamSettings s = SmallStream(EVideoCodec::H264, 0x2B2B, 9, 0);
    s.width = 704;
    s.height = 576;
    const auto& units = CachedStream(s);
    std::vector<std::vector<uint8_t>> parts;
    for (const auto& u : units) parts.push_back(u.bytes);
    CRenderBridge* bridge = CRenderBridge::Instance();
    widget_->resize(352, 288);
    ASSERT_TRUE(port_.OpenUnits("main", parts, {}, s.fps));
    ASSERT_TRUE(port_.Pause(true));
    ASSERT_TRUE(port_.Play(window_));
    // The step must come after the bridge has learnt the cell's size, because a picture is
    // converted to the size known at that time and the paused port brings no later one to correct
    // it.
    ASSERT_TRUE(WaitFor([&] { return bridge->WindowSize(window_) == DeviceSize(*widget_); }));

    ASSERT_TRUE(port_.StepForward());
    ASSERT_TRUE(WaitFor([&] { return Painted(); }));
    const QImage cell = bridge->PaintedPicture(window_);
    EXPECT_EQ(cell.size(), DeviceSize(*widget_));
    const SPictureMarker marker = MarkerOf(cell);
    EXPECT_EQ(marker.device, 0x2B2Bu);
    EXPECT_EQ(marker.channel, 9u);
    EXPECT_EQ(marker.stream, 0u);

    widget_->resize(240, 180);
    ASSERT_TRUE(WaitFor([&] { return bridge->WindowSize(window_) == DeviceSize(*widget_); }));
    ASSERT_TRUE(port_.StepForward());
    ASSERT_TRUE(WaitFor([&] { return bridge->PaintedPicture(window_).size() == DeviceSize(*widget_); }));
    EXPECT_EQ(MarkerOf(bridge->PaintedPicture(window_)).channel, 9u);

    const std::string path = TestFolder() + "/cell.bmp";
    ASSERT_TRUE(port_.CapturePicture(path));
    const QImage capture(QString::fromStdString(path));
    // The cell is 240x180 by now; the file has the coded 704x576.
    EXPECT_EQ(capture.size(), QSize(704, 576));
    EXPECT_EQ(MarkerOf(capture).device, 0x2B2Bu);
}

// Moving a playing port to another window: the new widget shows the picture
// (a paused port its kept one at once) and the old one no longer does.
struct SMoveCase {
    const char* name;
    bool paused;
};

// Adds a parameter to the plain fixture: SetUp, TearDown and the helpers are inherited, and
// WithParamInterface supplies GetParam for TEST_P.
class RenderBridgeMoveTest : public RenderBridgeTest, public ::testing::WithParamInterface<SMoveCase> {};

TEST_P(RenderBridgeMoveTest, SetWindowMovesThePictureToTheNewWidget) {
    const SStreamSettings s = SmallStream(EVideoCodec::H264, 0x0A0A, 5, 1);
    QWidget second;
    second.resize(320, 240);
    second.show();
    const WId secondWindow = second.winId();
    CRenderBridge* bridge = CRenderBridge::Instance();
    if (GetParam().paused) {
        ShowFirstPicture(s);
    } else {
        ASSERT_TRUE(port_.OpenStream(8 << 20));
        ASSERT_TRUE(port_.Play(window_));
        ASSERT_TRUE(FeedUnits(port_, CachedStream(s)));
        ASSERT_TRUE(WaitFor([&] { return Painted(); }));
    }
    ASSERT_TRUE(port_.SetWindow(secondWindow));
    // A live port may have shown the whole stream already, so it is fed again to get pictures for
    // the new widget; the paused one has to move the picture it keeps.
    if (!GetParam().paused) {
        ASSERT_TRUE(FeedUnits(port_, CachedStream(s)));
    }
    // A live picture decoded before the bridge learnt the new widget's size
    // comes at the old size; the next ones come at the new widget's.
    ASSERT_TRUE(WaitFor([&] {
        return bridge->PaintedPicture(secondWindow).size() == DeviceSize(second) && !Painted();
    }));
    EXPECT_EQ(MarkerOf(second.grab().toImage()).device, 0x0A0Au);
    EXPECT_TRUE(port_.IsPaused() == GetParam().paused);
    // second is local and is destroyed when this body returns, before TearDown runs, so the port
    // has to stop using its window here.
    port_.Stop();
}

INSTANTIATE_TEST_SUITE_P(States, RenderBridgeMoveTest,
                         ::testing::Values(SMoveCase{"Live", false}, SMoveCase{"Paused", true}),
                         [](const ::testing::TestParamInfo<SMoveCase>& info) { return info.param.name; });

}  // namespace
