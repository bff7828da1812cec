// The command button: which mouse buttons report, and the value a release
// carries for plain and checkable buttons.
#include "liveview/CommandButton.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

using Pairs = std::vector<std::pair<int, int>>;

// Records what the command button reports as pairs of id and value, and compares whole sequences,
// so a missing, extra or misplaced signal fails the test. The button's `clicked` signal carries
// two ints and fires on the press as well as on the release.
Pairs pairsOf(const QSignalSpy& spy)
{
  Pairs out;
  for (const QList<QVariant>& args : spy)
    out.emplace_back(args.at(0).toInt(), args.at(1).toInt());
  return out;
}

}  // namespace

// A press of the left button reports 1 whatever the state; the release reports whether the button
// is then checked, which is 0 for a plain one. Two clicks on a checkable button thus end in 1 and
// then 0. Other mouse buttons report nothing.
TEST(CCommandButton, ReportsLeftPressAndReleaseWithItsId)
{
  const struct {
    const char* name;
    Qt::MouseButton mouseButton;
    bool checkable;
    int clicks;
    Pairs expected;
  } cases[] = {
      {"left, plain", Qt::LeftButton, false, 1, {{7, 1}, {7, 0}}},
      {"left, checkable, checked by the click", Qt::LeftButton, true, 1, {{7, 1}, {7, 1}}},
      {"left, checkable, second click unchecks", Qt::LeftButton, true, 2, {{7, 1}, {7, 1}, {7, 1}, {7, 0}}},
      {"right, plain", Qt::RightButton, false, 1, {}},
      {"right, checkable", Qt::RightButton, true, 1, {}},
      {"middle, plain", Qt::MiddleButton, false, 1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new button for each row, so a checked state cannot carry over into the next.
    CCommandButton button;
    button.resize(24, 24);
    button.setCommandId(7);
    button.setCheckable(c.checkable);
    QSignalSpy spy(&button, &CCommandButton::clicked);
    for (int i = 0; i < c.clicks; ++i) {
      QTest::mousePress(&button, c.mouseButton);
      QTest::mouseRelease(&button, c.mouseButton);
    }
    EXPECT_EQ(pairsOf(spy), c.expected);
  }
}

TEST(CCommandButton, StartsWithIdZeroAndSquareCorners)
{
  CCommandButton button;
  EXPECT_EQ(button.commandId(), 0);
  EXPECT_EQ(button.styleSheet(), "border-radius:0px;");
  QSignalSpy spy(&button, &CCommandButton::clicked);
  button.resize(24, 24);
  QTest::mousePress(&button, Qt::LeftButton);
  // A press alone already reports, without waiting for the release.
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.at(0).at(0).toInt(), 0);
}
