// The direction ring: its two point rings, which wedge a press lands in when
// it is delivered the way the window system delivers it, and one press and
// one release per click.
#include "liveview/CommandButton.h"
#include "liveview/PTZButtons.h"

#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// Checks the direction ring in two stages: the fixed geometry of its point rings and buttons, then
// its answer to mouse events. The event tests show the ring through ShownRing, send events to its
// window and read the clicked signal through a spy. Each signal carries a command code and then 1
// for the press or 0 for the release.
QVector<QPoint> points(std::initializer_list<std::pair<int, int>> list)
{
  QVector<QPoint> out;
  for (const auto& p : list)
    out << QPoint(p.first, p.second);
  return out;
}

// The ring as a window of its own, so presses go through the window's
// child look-up, which honours the wedges' masks and the disabled disc.
class ShownRing {
public:
  ShownRing()
  {
    // The ring has to be shown first: press and release go through windowHandle(), which is null
    // until the native window exists.
    ring.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&ring));
  }
  void press(const QPoint& at) { QTest::mousePress(ring.windowHandle(), Qt::LeftButton, {}, at); }
  void release(const QPoint& at) { QTest::mouseRelease(ring.windowHandle(), Qt::LeftButton, {}, at); }

  CPTZButtons ring;
};

}  // namespace

TEST(CPTZButtons, RingsMatchTheirPointLists)
{
  EXPECT_EQ(CPTZButtons::ringPoints(46),
            points({{46, 0}, {64, 4}, {79, 13}, {88, 28}, {92, 46}, {88, 64}, {79, 79}, {64, 88}, {46, 92},
                    {28, 88}, {13, 79}, {4, 64}, {0, 46}, {4, 28}, {13, 13}, {28, 4}}));
  // Both rings share the centre (46, 46), with coordinates rounded to the nearest pixel. At radius
  // 20 the diagonal offset is about 14.14, which gives 60 on one side and 32 on the other.
  EXPECT_EQ(CPTZButtons::ringPoints(20),
            points({{46, 26}, {54, 28}, {60, 32}, {64, 38}, {66, 46}, {64, 54}, {60, 60}, {54, 64}, {46, 66},
                    {38, 64}, {32, 60}, {28, 54}, {26, 46}, {28, 38}, {32, 32}, {38, 28}}));
}

TEST(CPTZButtons, NineButtonsCoverTheControlClockwise)
{
  CPTZButtons ring;
  EXPECT_EQ(ring.objectName(), "PtzButtons");
  EXPECT_EQ(ring.size(), QSize(94, 91));
  const QList<CCommandButton*> buttons = ring.findChildren<CCommandButton*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_EQ(buttons.size(), 9);
  // Child order starts at the top and runs clockwise, so the codes are not ascending. The last 0
  // belongs to the disabled centre disc, not to a second up wedge.
  const int codes[] = {0, 6, 3, 7, 1, 5, 2, 4, 0};
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(buttons[i]->commandId(), codes[i]);
    EXPECT_EQ(buttons[i]->objectName(), "PtzButtons");
    EXPECT_EQ(buttons[i]->geometry(), QRect(0, 0, 94, 91));
    EXPECT_EQ(buttons[i]->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(buttons[i]->isEnabled(), i < 8);
    EXPECT_EQ(buttons[i]->accessibleName().isEmpty(), i == 8) << "every wedge is named for screen readers";
  }
}

TEST(CPTZButtons, PressesLandInTheirWedge)
{
  // Distances count from (46, 46): {70, 18} is about 37 away, between the radii 20 and 46, and
  // hits a wedge. {80, 80} is about 48 away and misses, though it is still inside the 94 by 91
  // control.
  const struct {
    const char* name;
    QPoint at;
    int code;  // -1: nothing is sent
  } cases[] = {
      {"up", {46, 5}, 0},          {"right", {90, 46}, 3},          {"down", {46, 88}, 1},
      {"up-left", {15, 15}, 4},    {"up-right", {70, 18}, 6},       {"down-left", {22, 70}, 5},
      {"down-right", {70, 70}, 7}, {"left", {4, 46}, 2},            {"centre disc", {46, 46}, -1},
      {"outside the ring", {80, 80}, -1},
  };
  ShownRing shown;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QSignalSpy spy(&shown.ring, &CPTZButtons::clicked);
    shown.press(c.at);
    shown.release(c.at);
    if (c.code < 0) {
      EXPECT_EQ(spy.count(), 0);
      continue;
    }
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0), QList<QVariant>({c.code, 1}));
    EXPECT_EQ(spy.at(1), QList<QVariant>({c.code, 0}));
  }
}

TEST(CPTZButtons, AHeldWedgeSendsItsPressOnce)
{
  ShownRing shown;
  QSignalSpy spy(&shown.ring, &CPTZButtons::clicked);
  shown.press({46, 5});
  QTest::mouseMove(shown.ring.windowHandle(), {47, 8});
  QTest::mouseMove(shown.ring.windowHandle(), {45, 6});
  // Counted before the release, so a press repeated by either move would show up here.
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.at(0), QList<QVariant>({0, 1}));
  shown.release({45, 6});
  ASSERT_EQ(spy.count(), 2);
  EXPECT_EQ(spy.at(1), QList<QVariant>({0, 0}));
}
