// The frameless widget base: drags by its edges, corners and inside, held in
// the limits of its parent, with and without its close button.
#include "liveview/FramelessWidget.h"

#include <QMouseEvent>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Limits inside a 400 x 300 parent; every drag starts from this geometry.
const int kMinX = 10, kMinY = 10, kMaxX = 390, kMaxY = 290;
// Sends hand-made mouse events to a frameless widget inside a parent and compares the geometry
// after each drag with a table. The same table runs with and without the close button, so the
// button must not change how the edges behave. The widget keeps itself within the limits given to
// its constructor, and its cursor tells which drag a press would start. As a QRect this start
// covers the columns 50 to 149, which the expected numbers below build on.
const QRect kStart(50, 50, 100, 100);

// The local position is worked out anew for each event, because the widget may have moved or grown
// since the last one. The event is delivered directly and at once, so no shown window is needed.
void send(QWidget* widget, QEvent::Type type, const QPoint& global, Qt::MouseButton button,
          Qt::MouseButtons held)
{
  const QPointF local = widget->mapFromGlobal(QPointF(global));
  QMouseEvent event(type, local, QPointF(global), button, held, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &event);
}

// Hovers over a point of the widget, presses there, drags by delta and releases.
void drag(QWidget* widget, const QPoint& at, const QPoint& delta, Qt::MouseButton button)
{
  // Fixed once before the drag: the widget moves under the pointer, so mapping `at` again later
  // would add its movement to delta.
  const QPoint global = widget->mapToGlobal(at);
  send(widget, QEvent::MouseMove, global, Qt::NoButton, Qt::NoButton);
  send(widget, QEvent::MouseButtonPress, global, button, button);
  // A move event names no button of its own; the one held down travels in the button state. Going
  // halfway first shows that two steps end where one would.
  send(widget, QEvent::MouseMove, global + delta / 2, Qt::NoButton, button);
  send(widget, QEvent::MouseMove, global + delta, Qt::NoButton, button);
  send(widget, QEvent::MouseButtonRelease, global + delta, button, Qt::NoButton);
}

// Positions are in the widget, while the result is in the parent's coordinates.
struct DragCase {
  const char* name;
  QPoint at;  // in the widget
  QPoint delta;
  Qt::MouseButton button;
  QRect result;
};

// The far limits lie just outside: from x 50 a width of 340 ends at column 389, one before maxX
// 390. Dragging the left edge out to 10 widens the widget to 140, as its right side stays put.
// Dragged inwards, it stops at 149 - 25 = 124. A move keeps the size, so it stops at 390 - 100 =
// 290 and 290 - 100 = 190.
const DragCase kDrags[] = {
    {"left edge beyond the minimum stops there", {1, 50}, {-100, 0}, Qt::LeftButton, {10, 50, 140, 100}},
    {"right edge past the limit stops at maxX-1", {98, 50}, {500, 0}, Qt::LeftButton, {50, 50, 340, 100}},
    {"left edge stops 25 before the right edge", {1, 50}, {200, 0}, Qt::LeftButton, {124, 50, 25, 100}},
    {"top edge beyond the minimum stops there", {50, 1}, {0, -100}, Qt::LeftButton, {50, 10, 100, 140}},
    {"bottom edge never leaves less than 25", {50, 98}, {0, -200}, Qt::LeftButton, {50, 50, 100, 25}},
    {"bottom-right corner past both limits", {98, 98}, {1000, 1000}, Qt::LeftButton, {50, 50, 340, 240}},
    {"bottom-left corner", {1, 98}, {-20, 20}, Qt::LeftButton, {30, 50, 120, 120}},
    {"top-right corner", {98, 1}, {20, -20}, Qt::LeftButton, {50, 30, 120, 120}},
    {"top-left corner press moves", {1, 1}, {30, 20}, Qt::LeftButton, {80, 70, 100, 100}},
    {"a move stops at the far limits", {50, 50}, {1000, 1000}, Qt::LeftButton, {290, 190, 100, 100}},
    {"a move stops at the near limits", {50, 50}, {-1000, -1000}, Qt::LeftButton, {10, 10, 100, 100}},
    {"a right-button drag does nothing", {98, 50}, {50, 0}, Qt::RightButton, kStart},
};

// The parameter says whether the widget is built with its close button.
class FramelessWidgetTest : public ::testing::TestWithParam<bool> {};


TEST_P(FramelessWidgetTest, DragsFollowTheEdgeTableInsideTheLimits)
{
  const bool withClose = GetParam();
  QWidget parent;
  parent.resize(400, 300);
  for (const DragCase& c : kDrags) {
    // Built anew for each drag, which also checks its first geometry: 100 by 100 at the minimum
    // corner.
    CFramelessWidget widget(kMinX, kMinY, kMaxX, kMaxY, &parent, withClose);
    EXPECT_EQ(widget.geometry(), QRect(kMinX, kMinY, 100, 100)) << c.name;
    widget.setGeometry(kStart);
    drag(&widget, c.at, c.delta, c.button);
    EXPECT_EQ(widget.geometry(), c.result) << c.name;
    // The release must put the arrow back, even where the pointer ends on an edge.
    EXPECT_EQ(widget.cursor().shape(), Qt::ArrowCursor) << c.name;
  }
}

TEST_P(FramelessWidgetTest, HoverShowsTheCursorOfTheEdgeUnderThePointer)
{
  QWidget parent;
  CFramelessWidget widget(kMinX, kMinY, kMaxX, kMaxY, &parent, GetParam());
  // The top-left corner shows the same cursor as the inside, since a press there moves the widget
  // instead of resizing it; the other three corners show their diagonal.
  const struct {
    QPoint at;
    Qt::CursorShape shape;
  } cases[] = {{{1, 50}, Qt::SizeHorCursor},   {{97, 50}, Qt::SizeHorCursor}, {{50, 3}, Qt::SizeVerCursor},
               {{50, 99}, Qt::SizeVerCursor},  {{98, 98}, Qt::SizeFDiagCursor}, {{1, 98}, Qt::SizeBDiagCursor},
               {{98, 1}, Qt::SizeBDiagCursor}, {{2, 2}, Qt::SizeAllCursor},   {{50, 50}, Qt::SizeAllCursor}};
  for (const auto& c : cases) {
    send(&widget, QEvent::MouseMove, widget.mapToGlobal(c.at), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(widget.cursor().shape(), c.shape) << c.at.x() << "," << c.at.y();
  }
  // Once the pointer is outside no further move arrives, so leaving has to reset the cursor.
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(&widget, &leave);
  EXPECT_EQ(widget.cursor().shape(), Qt::ArrowCursor);
}

// Names the two runs by what they mean instead of by index.
INSTANTIATE_TEST_SUITE_P(CloseButton, FramelessWidgetTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("WithCloseButton") : std::string("WithoutCloseButton");
                         });

TEST(CFramelessWidget, TheCloseButtonSitsTopLeftAndClosesTheWidget)
{
  QWidget parent;
  parent.resize(400, 300);
  CFramelessWidget widget(kMinX, kMinY, kMaxX, kMaxY, &parent, true);
  // Showing the parent shows the child created before it; without this isVisible would be false
  // from the start and the check after the click would prove nothing.
  parent.show();
  widget.resize(200, 150);
  QToolButton* close = widget.closeButton();
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->geometry(), QRect(0, 0, 20, 20));
  EXPECT_TRUE(close->styleSheet().contains("/buttons/sys_cls.png"));
  ASSERT_TRUE(widget.isVisible());
  QTest::mouseClick(close, Qt::LeftButton);
  EXPECT_FALSE(widget.isVisible());
  EXPECT_EQ(CFramelessWidget(kMinX, kMinY, kMaxX, kMaxY, &parent, false).closeButton(), nullptr);
}

}  // namespace
