// The frameless widget base in a real window: drags that the X server's
// events carry through Qt's own delivery (hover, press grab, moves, release).
#include "liveview/FramelessWidget.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// Hovers at `from` (in the parent), then drags with the left button by `by`.
void dragInWindow(QWindow* window, const QPoint& from, const QPoint& by)
{
  QTest::mouseMove(window, from);
  QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from);
  QTest::mouseMove(window, from + by / 2);
  QTest::mouseMove(window, from + by);
  QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, from + by);
}

}  // namespace

TEST(CFramelessWidgetX11, EdgeAndInsideDragsWorkThroughTheWindowsEvents)
{
  const struct {
    const char* name;
    QPoint from;  // in the parent
    QPoint by;
    QRect result;
  } cases[] = {
      {"right edge", {148, 100}, {100, 0}, {50, 50, 200, 100}},
      {"bottom edge past the limit", {100, 148}, {0, 400}, {50, 50, 100, 240}},
      {"inside moves", {100, 100}, {30, 20}, {80, 70, 100, 100}},
  };
  for (const auto& c : cases) {
    QWidget parent;
    parent.resize(400, 300);
    CFramelessWidget widget(10, 10, 390, 290, &parent, true);
    widget.setGeometry(50, 50, 100, 100);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent)) << c.name;
    dragInWindow(parent.windowHandle(), c.from, c.by);
    EXPECT_EQ(widget.geometry(), c.result) << c.name;
  }
}
