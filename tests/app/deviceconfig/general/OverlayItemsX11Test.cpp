// The overlay preview's items in a real window: labels dragged by any mouse
// button within the limits their area and size give, and a mask rectangle
// that stays in its area and hides when closed.
#include "deviceconfig/general/OverplayOSDWidget.h"
#include "deviceconfig/general/RegionalCoverageWidget.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace overlay_items_x11_test {

// Covers x 100 to 599 and y 50 to 399 in the parent's coordinates.
const QRect kArea(100, 50, 500, 350);

// Presses the button at `from` (in the parent), moves by `by` in two steps, releases.
void drag(QWindow* window, Qt::MouseButton button, const QPoint& from, const QPoint& by)
{
  // Events go to the top-level window, whose coordinates are the parent's, and Qt finds the child
  // under the pointer. The pressed child keeps getting the moves until the release, even where the
  // pointer has left it or the window.
  QTest::mouseMove(window, from);
  QTest::mousePress(window, button, Qt::NoModifier, from);
  QTest::mouseMove(window, from + by / 2);
  QTest::mouseMove(window, from + by);
  QTest::mouseRelease(window, button, Qt::NoModifier, from + by);
}

}  // namespace overlay_items_x11_test

TEST(COverplayOSDWidgetX11, DragsStopAtTheLimitsAndTheMaximumWinsForAWideLabel)
{
  using namespace overlay_items_x11_test;
  // The label starts at (300, 200), so its target is that plus `by`. Far down and left aims at
  // (-300, 800) and settles at (100, 400 - 24 = 376). For the wide label a target x of 100 exceeds
  // the maximum 40 and becomes 40; a target of 0 does not, and is then raised to the minimum 100.
  const struct {
    const char* name;
    QSize size;
    Qt::MouseButton button;
    QPoint by;
    QPoint settled;
  } cases[] = {
      {"far right", {80, 24}, Qt::LeftButton, {900, 0}, {520, 200}},
      {"far up, with the right button", {80, 24}, Qt::RightButton, {0, -400}, {300, 50}},
      {"far down and left", {80, 24}, Qt::MiddleButton, {-600, 600}, {100, 376}},
      {"a small move", {80, 24}, Qt::LeftButton, {30, -20}, {330, 180}},
      // 560 wide in a 500 wide area: the maximum x is 40, below the minimum.
      {"wide label, target past its maximum", {560, 24}, Qt::LeftButton, {-200, 0}, {40, 200}},
      {"wide label, target at or left of its maximum", {560, 24}, Qt::LeftButton, {-300, 0}, {100, 200}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget parent;
    parent.resize(900, 600);
    COverplayOSDWidget label(&parent, COverplayOSDWidget::TitleKind);
    label.resize(c.size);
    label.move(300, 200);
    label.setOsdText(kArea, QStringLiteral("CAM 1"));
    EXPECT_EQ(label.minimumPosition(), QPoint(100, 50));
    // 600 and 400 are the area's far edges, 100 + 500 and 50 + 350; a width of 560 leaves a
    // maximum x of 40.
    EXPECT_EQ(label.maximumPosition(), QPoint(600 - c.size.width(), 400 - c.size.height()));
    EXPECT_EQ(label.osdPosition(), QPoint(300, 200));
    parent.show();
    // The native window has to be on screen before it can take the mouse events, and
    // windowHandle() is null until it has been created.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    drag(parent.windowHandle(), c.button, QPoint(310, 210), c.by);
    EXPECT_EQ(label.pos(), c.settled);
    EXPECT_EQ(label.osdPosition(), c.settled);
    EXPECT_EQ(label.size(), c.size);
  }
}

TEST(COverplayOSDWidgetX11, TheLabelIsWhiteWithTheTextAndShowsTheMoveCursor)
{
  using namespace overlay_items_x11_test;
  QWidget parent;
  parent.resize(700, 450);
  COverplayOSDWidget label(&parent, COverplayOSDWidget::TimeKind);
  label.resize(80, 24);
  label.move(200, 100);
  label.setOsdText(kArea, QStringLiteral("12:0:0 AM"));
  EXPECT_EQ(label.label()->text(), QStringLiteral("12:0:0 AM"));
  EXPECT_EQ(label.label()->font().pointSize(), 12);
  EXPECT_EQ(label.label()->font().weight(), QFont::DemiBold);
  parent.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
  // Into the label from the window's empty part, and out again.
  QTest::mouseMove(parent.windowHandle(), QPoint(20, 20));
  // The point (20, 20) lies outside the label, so this move enters it and makes the cursor change.
  QTest::mouseMove(parent.windowHandle(), QPoint(210, 110));
  EXPECT_TRUE(QTest::qWaitFor([&label] { return label.cursor().shape() == Qt::SizeAllCursor; }, 60000));
  QTest::mouseMove(parent.windowHandle(), QPoint(20, 20));
  EXPECT_TRUE(QTest::qWaitFor([&label] { return label.cursor().shape() == Qt::ArrowCursor; }, 60000));
  // A fixed 32-bit format lets the pixels be compared as alpha, red, green, blue values.
  const QImage shown = label.grab().toImage().convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(shown.pixel(1, 1), 0xFFFFFFFFu);
  // Counts exact black; the grey edge pixels of smoothed text do not add to it.
  int black = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x)
      black += shown.pixel(x, y) == 0xFF000000u ? 1 : 0;
  EXPECT_GT(black, 20) << "the text is drawn in solid black";
}

TEST(CRegionalCoverageWidgetX11, AMaskStaysInItsAreaAndClosingHidesIt)
{
  using namespace overlay_items_x11_test;
  QWidget parent;
  parent.resize(700, 450);
  CRegionalCoverageWidget mask(kArea, &parent);
  mask.setGeometry(200, 100, 100, 80);
  parent.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
  // The mask aims at (-300, -400) and stops at the area's corner.
  drag(parent.windowHandle(), Qt::LeftButton, QPoint(250, 140), QPoint(-500, -500));
  EXPECT_EQ(mask.geometry(), QRect(100, 50, 100, 80));
  // The mask now lies at (100, 50), so this press hits the same spot in it as the first one, 50
  // right and 40 down.
  drag(parent.windowHandle(), Qt::LeftButton, QPoint(150, 90), QPoint(900, 900));
  EXPECT_TRUE(kArea.contains(mask.geometry())) << mask.geometry().x() << "," << mask.geometry().y();
  EXPECT_EQ(mask.size(), QSize(100, 80));
  const QImage shown = mask.grab().toImage();
  // Setting the alpha bits leaves the colour alone to be compared, whatever opacity the grab has.
  EXPECT_EQ(shown.pixel(50, 60) | 0xFF000000u, 0xFFFFFFFFu) << "white";
  ASSERT_NE(mask.closeButton(), nullptr);
  QTest::mouseClick(mask.closeButton(), Qt::LeftButton);
  EXPECT_TRUE(mask.isHidden());
  EXPECT_EQ(mask.size(), QSize(100, 80));
}
