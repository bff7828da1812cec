// The monitor tool bar: the exclusive split group with the "More" entries, the
// command codes of its buttons and the buttons that only toggle.
#include "liveview/MonitorToolBar.h"
#include "liveview/VoiceControl.h"

#include <QAction>
#include <QActionGroup>
#include <QHBoxLayout>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

// Checks the tool bar above the video grid: its layout, its group of splits and the signals of its
// buttons. The split buttons and the "More" menu entries are actions of one exclusive group, so
// choosing in either place unchecks the other and sends changePageNum with the number of cells.
// The command buttons send wndBtnClicked with a code instead, and audio sends nothing. The tests
// reach the parts through widgets(), whose pointers hold no longer than the bar does.
TEST(CMonitorToolBar, LaysOutItsButtonsAtTheirSizesWithTheirTextsAsTheyStand)
{
  CMonitorToolBar bar;
  const CMonitorToolBar::Widgets& w = bar.widgets();
  EXPECT_EQ(bar.minimumHeight(), 25);
  EXPECT_EQ(bar.maximumHeight(), 25);
  const struct {
    QToolButton* button;
    const char* text;
    QSize size;
    bool checkable;
  } buttons[] = {{w.stop, "Stop", {75, 25}, false},   {w.capture, "Capture", {80, 25}, false},
                 {w.record, "Record", {75, 25}, true}, {w.audio, "Audio", {75, 25}, true},
                 {w.volume, "", {15, 25}, false},      {w.more, "More", {50, 25}, false}};
  for (const auto& b : buttons) {
    EXPECT_EQ(b.button->text(), QLatin1String(b.text));
    EXPECT_EQ(b.button->size(), b.size) << b.text;
    EXPECT_EQ(b.button->isCheckable(), b.checkable) << b.text;
    EXPECT_EQ(b.button->parentWidget(), &bar) << b.text;
  }
  for (QToolButton* command : {w.stop, w.capture, w.record, w.audio})
    EXPECT_TRUE(command->font().bold());
  auto* layout = qobject_cast<QHBoxLayout*>(bar.layout());
  ASSERT_NE(layout, nullptr);
  // Five buttons at 0 to 4, a spacer at 5, six splits at 6 to 11 and "More" at 12 make 13. A
  // button added before the splits shifts the fixed indexes below.
  ASSERT_EQ(layout->count(), 13);
  EXPECT_EQ(layout->itemAt(0)->widget(), w.stop);
  EXPECT_EQ(layout->itemAt(4)->widget(), w.volume);
  EXPECT_NE(layout->itemAt(5)->spacerItem(), nullptr);
  for (int i = 0; i < CMonitorToolBar::kSplitButtons; ++i) {
    EXPECT_EQ(layout->itemAt(6 + i)->widget(), w.split[i]);
    EXPECT_EQ(w.split[i]->size(), QSize(41, 25));
    // The pictures are numbered from 1, so split 0 uses "button1 press.png".
    EXPECT_TRUE(w.split[i]->styleSheet().contains(QStringLiteral("button%1 press.png").arg(i + 1)));
  }
  EXPECT_EQ(layout->itemAt(12)->widget(), w.more);
  auto* voice = qobject_cast<CVoiceControl*>(w.volume->menu());
  ASSERT_NE(voice, nullptr);
  EXPECT_EQ(voice->size(), QSize(30, 70));
  // The volume menu has no entries: it is a popup that holds the control itself.
  EXPECT_TRUE(voice->actions().isEmpty());
  EXPECT_EQ(w.volume->popupMode(), QToolButton::InstantPopup);
}

TEST(CMonitorToolBar, TheSplitGroupIsExclusiveOverEightSplits)
{
  CMonitorToolBar bar;
  const CMonitorToolBar::Widgets& w = bar.widgets();
  EXPECT_TRUE(w.splitGroup->isExclusive());
  QList<int> data;
  for (QAction* action : w.splitGroup->actions()) {
    EXPECT_TRUE(action->isCheckable());
    data << action->data().toInt();
  }
  // The order is that in which the actions joined the group. Six of them have a button; 25 and 36
  // are reached through the menu.
  EXPECT_EQ(data, QList<int>({1, 4, 6, 8, 9, 16, 25, 36}));
  ASSERT_NE(w.more->menu(), nullptr);
  EXPECT_EQ(w.more->menu()->actions(), QList<QAction*>({w.action25, w.action36}));
  EXPECT_EQ(w.action25->text(), "25");
  EXPECT_EQ(w.action36->text(), "36");
  // Being the default action ties a button to its action: a click triggers it, and the button's
  // checked state follows it. The next test relies on both.
  for (int i = 0; i < CMonitorToolBar::kSplitButtons; ++i)
    EXPECT_EQ(w.split[i]->defaultAction(), w.splitAction[i]);
}

TEST(CMonitorToolBar, ChoosingASplitReportsItAndUnchecksThePreviousOne)
{
  CMonitorToolBar bar;
  bar.show();
  const CMonitorToolBar::Widgets& w = bar.widgets();
  QSignalSpy pages(&bar, &CMonitorToolBar::changePageNum);
  QTest::mouseClick(w.split[1], Qt::LeftButton);
  ASSERT_EQ(pages.count(), 1);
  // The signal carries the number of cells, 4, and not the button's index, 1.
  EXPECT_EQ(pages.at(0).at(0).toInt(), 4);
  EXPECT_TRUE(w.splitAction[1]->isChecked());
  EXPECT_TRUE(w.split[1]->isChecked());

  w.action25->trigger();  // what the "More" menu does when "25" is chosen
  ASSERT_EQ(pages.count(), 2);
  EXPECT_EQ(pages.at(1).at(0).toInt(), 25);
  EXPECT_TRUE(w.action25->isChecked());
  // The group spans the bar and the menu, so picking 25 in the menu releases the button for 4. The
  // button is checked as well as its action, because it is what the user sees.
  EXPECT_FALSE(w.splitAction[1]->isChecked());
  EXPECT_FALSE(w.split[1]->isChecked());
}

TEST(CMonitorToolBar, CommandButtonsReportTheirCodesAndAudioOnlyToggles)
{
  CMonitorToolBar bar;
  bar.show();
  const CMonitorToolBar::Widgets& w = bar.widgets();
  QSignalSpy commands(&bar, &CMonitorToolBar::wndBtnClicked);
  QSignalSpy pages(&bar, &CMonitorToolBar::changePageNum);
  // The rows run in order on one bar. Record is clicked twice and sends the same code both times,
  // so the code does not say whether it was switched on or off; the checked state does. Audio
  // changes its state without a signal.
  const struct {
    QToolButton* button;
    int code;  // -1: nothing
    bool checkedAfter;
  } clicks[] = {{w.stop, Btn_Stop, false},   {w.capture, Btn_Capture, false}, {w.record, Btn_Record, true},
                {w.record, Btn_Record, false}, {w.audio, -1, true},            {w.audio, -1, false}};
  for (const auto& c : clicks) {
    commands.clear();
    QTest::mouseClick(c.button, Qt::LeftButton);
    if (c.code < 0) {
      EXPECT_EQ(commands.count(), 0) << c.button->text().toStdString();
    } else {
      ASSERT_EQ(commands.count(), 1) << c.button->text().toStdString();
      // The argument is read back as the enum type, which works because the spy keeps it as that
      // type and not as an int.
      EXPECT_EQ(commands.at(0).at(0).value<Btn_Type_EX>(), c.code);
    }
    EXPECT_EQ(c.button->isChecked(), c.checkedAfter) << c.button->text().toStdString();
  }
  // None of the commands may change the split.
  EXPECT_EQ(pages.count(), 0);
}
