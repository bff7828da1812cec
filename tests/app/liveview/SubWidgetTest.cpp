// The video sub window: where it lays the picture area out, the digital-zoom
// selection its mouse makes, and its title bar.
#include "liveview/SubWidget.h"
#include "liveview/VideoFrame.h"
#include "liveview/VideoOverlay.h"

#include "AppTestSupport.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Drives a QSubWidget directly, with no device or stream behind it, and checks geometry, signals
// and visibility. The layout tests set a size and ratio and read the picture area's rectangle back
// at once. The zoom tests share a fixture that sends a press and a held move; the live rectangle
// then arrives through the event loop, while the selection is there as soon as the button is
// released. The last tests cover the other mouse signals and the overlay, which is visible only
// while the cell plays.
struct SFrameCase {
  const char* name;
  QSize size;
  int titleHeight;
  bool keepProportion;
  double ratio;
  QRect frame;
};

}  // namespace

TEST(QSubWidget, LaysThePictureAreaOutBelowTheTitleBarWithOrWithoutARatio)
{
  // In the first row 400 / (16/9) = 225 is centred in all 320 rows, from 47, and the bar's 20 come
  // off its top: y 67, height 205. When the width is the spare side, the ratio applies below the
  // bar instead: 300 * 1.5 = 450, and x = (600 - 450) / 2 = 75.
  const SFrameCase cases[] = {
      {"too wide: centred in the whole height", {400, 320}, 20, true, 16.0 / 9.0, {0, 67, 400, 205}},
      {"tall cell, 3:2", {400, 400}, 20, true, 1.5, {0, 87, 400, 246}},
      {"wide cell, 3:2: centred in the width", {600, 320}, 20, true, 1.5, {75, 20, 450, 300}},
      {"keep proportion off ignores the ratio", {400, 320}, 20, false, 16.0 / 9.0, {0, 20, 400, 300}},
      {"ratio 0 fills below the bar", {400, 320}, 20, true, 0.0, {0, 20, 400, 300}},
      {"no bar", {400, 320}, 0, false, 0.0, {0, 0, 400, 320}},
  };
  for (const SFrameCase& c : cases) {
    QSubWidget sub(nullptr, 0);
    sub.titleBar()->setFixedHeight(c.titleHeight);
    sub.resize(c.size);
    sub.setKeepProportion(c.keepProportion);
    sub.setVideoRatio(c.ratio);
    EXPECT_EQ(sub.videoFrame()->geometry(), c.frame) << c.name;
  }
}

TEST(QSubWidget, ThePicturesOwnRatioAppliesOnlyWhileTheCellKeepsIt)
{
  QSubWidget sub(nullptr, 0);
  sub.resize(400, 320);
  sub.setKeepProportion(true);
  sub.setRealRatio(16.0 / 9.0);
  // The picture's own ratio is only remembered here, so the area still fills the 300 rows below
  // the bar.
  EXPECT_EQ(sub.videoFrame()->geometry(), QRect(0, 20, 400, 300));
  sub.setKeepPictureRatio(true);
  EXPECT_EQ(sub.videoFrame()->geometry(), QRect(0, 67, 400, 205));
  // The preferred height stays at 3/4 of the width; the 16:9 ratio in force would give 225.
  EXPECT_EQ(sub.heightForWidth(400), 300);
}

TEST(QSubWidget, ItsTitleBarIsAHiddenChildOfHeight20WithWindowHints)
{
  QSubWidget sub(nullptr, 3);
  QWidget* bar = sub.titleBar();
  EXPECT_EQ(sub.objectName(), QStringLiteral("CSubWidget"));
  EXPECT_FALSE(bar->isWindow());
  EXPECT_TRUE(bar->isHidden());
  EXPECT_EQ(bar->height(), 20);
  // These are hints and not a window type, so the bar can carry them and still be a child.
  EXPECT_TRUE(bar->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(bar->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(sub.cursor().shape(), Qt::PointingHandCursor);
  // The bar needs a cursor of its own, as a child widget otherwise inherits the pointing hand of
  // its parent.
  EXPECT_EQ(bar->cursor().shape(), Qt::ArrowCursor);
  EXPECT_NE(sub.videoHandle(), nullptr);
  EXPECT_TRUE(sub.videoFrame()->hasMouseTracking());

  sub.show();
  sub.setActive(true);
  EXPECT_TRUE(bar->isHidden()) << "an idle cell shows no bar, also when active";
  sub.setPlaying(true);
  EXPECT_TRUE(bar->isVisible());
  sub.setPlaying(false);
  EXPECT_TRUE(bar->isHidden());
}

// A sub window on screen in zoom selection mode, with spies on its signals.
class QSubWidgetZoom : public ::testing::Test {
protected:
  void SetUp() override
  {
    sub.resize(200, 160);
    sub.show();
    // Later tests depend on a window that is really on screen; a failure here ends SetUp, and the
    // test body is not run.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sub));
    sub.setZoomMode(2);
  }
  // Leaves the left button down, so a caller can look at the held state and then send the release
  // or a further move itself.
  void drag(QPoint from, QPoint to)
  {
    QTest::mousePress(&sub, Qt::LeftButton, Qt::NoModifier, from);
    // Built by hand so that the move carries the held left button and may end outside the widget,
    // as the drag to x = -20 does.
    QMouseEvent move(QEvent::MouseMove, to, sub.mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&sub, &move);
  }

  // Must stay declared before the spies: members are initialised in this order, and each spy
  // connects to sub.
  QSubWidget sub{nullptr, 0};
  QSignalSpy rectangles{&sub, &QSubWidget::sig_RectanglePoint};
  QSignalSpy selections{&sub, &QSubWidget::sig_selectRegion};
  QSignalSpy actions{&sub, &QSubWidget::action};
};

TEST_F(QSubWidgetZoom, ADragOf4By30SelectsAndThenClearsTheRectangle)
{
  drag({50, 40}, {54, 70});
  // wait() counts only emissions that come while it runs, so this also shows that the rectangle is
  // sent later from the event loop and not from within the move.
  ASSERT_TRUE(rectangles.wait(2000));
  EXPECT_EQ(rectangles.last().at(1).toPoint(), QPoint(50, 40));
  EXPECT_EQ(rectangles.last().at(2).toPoint(), QPoint(54, 70));
  // Emptied so that the count after the release covers the clearing rectangle alone.
  rectangles.clear();
  QTest::mouseRelease(&sub, Qt::LeftButton, Qt::NoModifier, {54, 70});
  ASSERT_EQ(selections.size(), 1);
  const QList<QVariant> selected = selections.first();
  EXPECT_EQ(selected.at(0).value<void*>(), sub.videoHandle());
  EXPECT_EQ(selected.at(1).toPoint(), QPoint(50, 40));
  EXPECT_EQ(selected.at(2).toPoint(), QPoint(54, 70));
  // The selection carries the size of the whole sub window, 200 by 160, with no title bar height
  // taken off.
  EXPECT_EQ(selected.at(3).toInt(), 200);
  EXPECT_EQ(selected.at(4).toInt(), 160);
  ASSERT_EQ(rectangles.size(), 1) << "the clearing rectangle follows the selection";
  EXPECT_EQ(rectangles.first().at(1).toPoint(), QPoint(0, 0));
  EXPECT_EQ(rectangles.first().at(2).toPoint(), QPoint(0, 0));
  // The press alone reports the action; the move and the release add none.
  EXPECT_EQ(actions.size(), 1);
}

// The width of 4 matches the drag that does select, so it is the height of 4 instead of 30 that
// makes this one too small.
TEST_F(QSubWidgetZoom, ADragOf4By4OrAClickSelectsNothing)
{
  drag({50, 40}, {54, 44});
  QTest::mouseRelease(&sub, Qt::LeftButton, Qt::NoModifier, {54, 44});
  QTest::mouseClick(&sub, Qt::LeftButton, Qt::NoModifier, {80, 80});
  EXPECT_TRUE(selections.isEmpty());
  for (const QList<QVariant>& r : std::as_const(rectangles))
    EXPECT_NE(r.at(2).toPoint(), QPoint(0, 0)) << "no clearing rectangle without a selection";
}

TEST_F(QSubWidgetZoom, AnEndOnTheLeftEdgeStopsTheRectangleWhileHeldAndEndsClampedInside)
{
  drag({50, 40}, {-20, 90});
  // Rectangles arrive through the event loop, so it has to run for a while before their absence
  // means anything.
  QTest::qWait(50);
  EXPECT_TRUE(rectangles.isEmpty()) << "x clamped to 0 sends no rectangle";
  // The button is still held from the drag, so this move continues the same selection.
  QMouseEvent move(QEvent::MouseMove, QPoint(500, 500), sub.mapToGlobal(QPoint(500, 500)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&sub, &move);
  ASSERT_TRUE(rectangles.wait(2000));
  // The limit is the size itself, one past the last pixel at (199, 159).
  EXPECT_EQ(rectangles.last().at(2).toPoint(), QPoint(200, 160)) << "clamped to the sub window";
}

TEST_F(QSubWidgetZoom, OutsideZoomModeAPressOnlyActivates)
{
  sub.setZoomMode(0);
  drag({50, 40}, {120, 120});
  QTest::mouseRelease(&sub, Qt::LeftButton, Qt::NoModifier, {120, 120});
  QTest::qWait(30);
  EXPECT_EQ(actions.size(), 1);
  EXPECT_TRUE(rectangles.isEmpty());
  EXPECT_TRUE(selections.isEmpty());
}

TEST(QSubWidget, RightPressAndDoubleClickReportThemselves)
{
  QSubWidget sub(nullptr, 7);
  sub.resize(100, 80);
  sub.show();
  QSignalSpy right(&sub, &QSubWidget::sig_rightBtnClick);
  QSignalSpy twice(&sub, &QSubWidget::DoubleClickVideoWidget);
  QTest::mousePress(&sub, Qt::RightButton, Qt::NoModifier, {10, 10});
  QTest::mouseRelease(&sub, Qt::RightButton, Qt::NoModifier, {10, 10});
  QTest::mouseDClick(&sub, Qt::LeftButton, Qt::NoModifier, {10, 10});
  EXPECT_EQ(right.size(), 1);
  ASSERT_EQ(twice.size(), 1);
  // The number given to the constructor comes back as the signal's argument, which tells a
  // receiver which cell was clicked.
  EXPECT_EQ(twice.first().at(0).toInt(), 7);
}

// What is drawn over a playing picture lies on a child of the picture area
// (a sibling would be hidden under the native window) that lets the mouse
// through to the sub window.
TEST(QSubWidget, TextAndZoomRectangleOverVideoLieOnAMouseTransparentChildOfThePictureArea)
{
  QSubWidget sub(nullptr, 0);
  sub.resize(320, 240);
  sub.show();
  CVideoOverlay* overlay = sub.videoFrame()->overlay();
  EXPECT_EQ(overlay->parentWidget(), sub.videoFrame());
  EXPECT_TRUE(overlay->testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_TRUE(overlay->isHidden()) << "while idle the picture area draws its text itself";
  sub.setPlaying(true);
  EXPECT_TRUE(overlay->isVisible());
  // A child's geometry is relative to its parent, so covering the picture area means matching its
  // rect(), which starts at (0, 0).
  EXPECT_EQ(overlay->geometry(), sub.videoFrame()->rect());
  sub.setOverlayText(QStringLiteral("Reconnecting"));
  EXPECT_EQ(overlay->text(), QStringLiteral("Reconnecting"));
  sub.setZoomRectangle({80, 90}, {20, 30});
  // The corners come in reversed, as from a drag up and to the left, and are put in order.
  EXPECT_EQ(overlay->zoomRectangle(), QRect(QPoint(20, 30), QPoint(80, 90)));
  sub.setZoomRectangle({0, 0}, {0, 0});
  // Two zero points mean "clear", the same pair the release sends after a selection. A QRect built
  // from them would be 1 by 1 and not null, so the overlay has to treat them specially.
  EXPECT_TRUE(overlay->zoomRectangle().isNull());
  sub.setPlaying(false);
  EXPECT_TRUE(overlay->isHidden());
}
