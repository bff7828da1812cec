// The grid in real X11 windows: only the picture areas own native windows,
// a picture the player's render bridge paints into a cell's handle is on
// the screen, and a stopped cell shows its idle look again, not the last
// picture.
#include "liveview/SubWidget.h"
#include "liveview/VideoFrame.h"
#include "liveview/VideoWidget.h"
#include "liveview/VideoWnd.h"
#include "widgets/Skin.h"

#include "AppTestSupport.h"
#include "PictureMarker.h"
#include "RenderBridge.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <vector>

namespace {
const int kPort = 0;  // a port address of the test's own
}  // namespace

// A top-level window holding a live grid of split cells.
class CVideoWndX11Test : public CAppTest {
protected:
  void SetUp() override
  {
    CAppTest::SetUp();
    linkBuildSkins();
    m_top = std::make_unique<QWidget>();
    m_top->resize(960, 720);
    auto* column = new QVBoxLayout(m_top.get());
    column->setContentsMargins(0, 0, 0, 0);
    m_grid = new CVideoWnd(m_top.get());
    column->addWidget(m_grid);
    m_grid->initWnd(DisplayLive, 64, 6);
  }
  void TearDown() override
  {
    if (CRenderBridge* bridge = CRenderBridge::Instance())
      bridge->Forget(&kPort);
    QCoreApplication::processEvents();
    m_top.reset();
    CAppTest::TearDown();
  }
  void showSplit(int count)
  {
    m_grid->SetShowWndNum(count);
    m_top->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_top.get()));
    QCoreApplication::processEvents();
  }
  // What the X server shows of a widget.
  static QImage screenOf(QWidget* widget)
  {
    const QPoint at = widget->mapToGlobal(QPoint(0, 0));
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen->grabWindow(0, at.x(), at.y(), widget->width(), widget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  }
  static bool readMarker(const QImage& image, SPictureMarker& marker)
  {
    return CPictureMarker::ReadRgb32(image.constBits(), int(image.bytesPerLine()), image.width(), image.height(),
                                     marker);
  }
  static QImage markerPicture(const SPictureMarker& marker, const QSize& size)
  {
    QImage luma(size, QImage::Format_Grayscale8);
    CPictureMarker::DrawLuma(marker, luma.bits(), int(luma.bytesPerLine()), luma.width(), luma.height());
    return luma.convertToFormat(QImage::Format_RGB32);
  }
  // Waits until the screen shows what condition asks for.
  static bool screenShows(QWidget* widget, const std::function<bool(const QImage&)>& condition)
  {
    return CAppTest::runEventsUntil([&] { return condition(screenOf(widget)); }, 5000);
  }

  std::unique_ptr<QWidget> m_top;
  CVideoWnd* m_grid = nullptr;
};

TEST_F(CVideoWndX11Test, OnlyThe64PictureAreasOwnNativeWindows)
{
  showSplit(64);
  int native = 0;
  for (QWidget* widget : m_top->findChildren<QWidget*>()) {
    if (widget->isWindow() || !widget->internalWinId())
      continue;
    ++native;
    EXPECT_NE(qobject_cast<CVideoFrame*>(widget), nullptr) << widget->metaObject()->className();
  }
  EXPECT_EQ(native, 64);
  EXPECT_EQ(m_grid->internalWinId(), 0u) << "the grid stays an alien widget";
  for (CVideoWidget* cell : m_grid->allWnds()) {
    EXPECT_EQ(cell->internalWinId(), 0u);
    EXPECT_EQ(cell->subWidget()->internalWinId(), 0u);
    EXPECT_EQ(reinterpret_cast<void*>(cell->subWidget()->videoFrame()->internalWinId()), cell->videoHandle());
  }
}

TEST_F(CVideoWndX11Test, APictureForAFramesHandleShowsOnScreenAndAStopBringsTheIdleLookBack)
{
  showSplit(4);
  CVideoWidget* cell = m_grid->wndWidget(m_grid->wndHandle(1));
  CVideoFrame* frame = cell->subWidget()->videoFrame();
  const WId window = WId(reinterpret_cast<quintptr>(cell->videoHandle()));
  CRenderBridge* bridge = CRenderBridge::Instance();
  ASSERT_NE(bridge, nullptr);
  SPictureMarker sent;
  sent.device = 0x4D21;
  sent.channel = 3;
  sent.stream = 1;
  sent.frame = 77;

  const QImage idle = screenOf(frame);
  ASSERT_NE(idle.pixel(idle.width() / 2, idle.height() / 2), idle.pixel(0, 0))
      << "the idle look is the skin's picture inside the video background";
  m_grid->setWndPlaying(cell->videoHandle(), true);
  bridge->Submit(&kPort, window, markerPicture(sent, frame->size()));
  SPictureMarker shown;
  ASSERT_TRUE(screenShows(frame, [&](const QImage& image) { return readMarker(image, shown); }));
  EXPECT_EQ(shown, sent);

  // The player stops: the bridge lets the window go, the cell stops playing.
  bridge->Forget(&kPort);
  m_grid->setWndPlaying(cell->videoHandle(), false);
  ASSERT_TRUE(screenShows(frame, [&](const QImage& image) { return image == idle; }))
      << "the idle picture is back";
  SPictureMarker left;
  EXPECT_FALSE(readMarker(screenOf(frame), left));
}

TEST_F(CVideoWndX11Test, TextOverAPlayingPictureIsDrawnOverIt)
{
  showSplit(1);
  CVideoWidget* cell = m_grid->wndWidget(m_grid->wndHandle(0));
  CVideoFrame* frame = cell->subWidget()->videoFrame();
  const WId window = WId(reinterpret_cast<quintptr>(cell->videoHandle()));
  m_grid->setWndPlaying(cell->videoHandle(), true);
  // A mid-grey picture: the white text stands out of it.
  QImage grey(frame->size(), QImage::Format_RGB32);
  grey.fill(QColor(90, 90, 90));
  CRenderBridge::Instance()->Submit(&kPort, window, grey);
  const auto whitePixels = [](const QImage& image) {
    int white = 0;
    for (int y = 0; y < image.height(); y += 2)
      for (int x = 0; x < image.width(); x += 2)
        white += image.pixel(x, y) == qRgb(255, 255, 255) ? 1 : 0;
    return white;
  };
  ASSERT_TRUE(screenShows(frame, [&](const QImage& image) { return image.pixel(5, 5) == qRgb(90, 90, 90); }));
  EXPECT_EQ(whitePixels(screenOf(frame)), 0);
  m_grid->setWndMessage(cell->videoHandle(), QStringLiteral("Connecting"));
  EXPECT_TRUE(screenShows(frame, [&](const QImage& image) { return whitePixels(image) > 20; }));
  EXPECT_EQ(screenOf(frame).pixel(5, 5), qRgb(90, 90, 90)) << "the picture stays under the text";
}

// The picture area is a window of its own: presses and double clicks on it
// still reach the cell's sub window, which activates and enlarges the cell.
TEST_F(CVideoWndX11Test, APressOnAPictureAreaActivatesItsCellAndADoubleClickEnlargesIt)
{
  showSplit(4);
  CVideoWidget* cell = m_grid->wndWidget(m_grid->wndHandle(2));
  CVideoFrame* frame = cell->subWidget()->videoFrame();
  const QPoint centre = frame->rect().center();
  QTest::mouseClick(frame, Qt::LeftButton, Qt::NoModifier, centre);
  EXPECT_EQ(m_grid->activeIndex(), 2);
  QTest::mouseDClick(frame, Qt::LeftButton, Qt::NoModifier, centre);
  EXPECT_TRUE(CAppTest::runEventsUntil([&] { return !m_grid->wndWidget(m_grid->wndHandle(0))->isVisible(); }, 3000));
  EXPECT_TRUE(cell->isVisible());
}
