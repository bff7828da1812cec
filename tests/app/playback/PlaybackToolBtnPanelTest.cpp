// The playback tool bar: its controls in order, the choices it reports, the
// split box's way back from full screen, and speed and play state in its
// buttons.
#include "playback/PlaybackToolBtnPanel.h"

#include "AppTestSupport.h"
#include "widgets/Skin.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QToolButton>

namespace PlaybackToolBtnPanelTest {

// Draws one mode and state of an icon at 48x48, the size the buttons use, and converts it to
// ARGB32. QImage's == also takes the pixel format into account, so both sides of a comparison must
// be in the same one.
QImage iconImage(const QIcon& icon, QIcon::Mode mode, QIcon::State state)
{
  return icon.pixmap(QSize(48, 48), mode, state).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Loads a skin picture through QIcon at the same size and format as iconImage, so that any scaling
// affects both sides alike and a mismatch means a different picture.
QImage fileImage(const QString& name)
{
  return QIcon(QStringLiteral("%1/buttons/%2.png").arg(skinPath(), name))
      .pixmap(QSize(48, 48))
      .toImage()
      .convertToFormat(QImage::Format_ARGB32);
}

// Copies the item texts in box order, so that one comparison covers the number, the order and the
// wording of the items.
QStringList items(const QComboBox* box)
{
  QStringList texts;
  for (int i = 0; i < box->count(); ++i)
    texts << box->itemText(i);
  return texts;
}

}  // namespace PlaybackToolBtnPanelTest

using namespace PlaybackToolBtnPanelTest;

// Each test gets its own fixture object and so a new panel in its start state; no test depends on
// choices made in another.
class CPlaybackToolBtnPanelTest : public CAppTest {
protected:
  void SetUp() override
  {
    CAppTest::SetUp();
    linkBuildSkins();
    loadSkin();
    // The panel is made last, once the skin is loaded, because the tests compare its icons with
    // the skin's files.
    m_bar = std::make_unique<CPlaybackToolBtnPanel>();
  }

  std::unique_ptr<CPlaybackToolBtnPanel> m_bar;
};

TEST_F(CPlaybackToolBtnPanelTest, StartsOnTheFileListWithFourCellsAndPlayChecked)
{
  CPlaybackToolBtnPanel& bar = *m_bar;
  auto* layout = qobject_cast<QHBoxLayout*>(bar.layout());
  ASSERT_TRUE(layout);
  // The even positions 0, 2, 4 and 6 and the last one, 7, are checked; the layout items at 1, 3
  // and 5 are left open here.
  EXPECT_EQ(layout->itemAt(0)->widget(), bar.recordPanelBox());
  EXPECT_EQ(layout->itemAt(2)->widget(), bar.syncBox());
  auto* group = qobject_cast<QGroupBox*>(layout->itemAt(4)->widget());
  ASSERT_TRUE(group);
  EXPECT_EQ(group->objectName(), QStringLiteral("VToolBtnPanelGroup"));
  EXPECT_EQ(group->size(), QSize(400, 52));
  EXPECT_EQ(layout->itemAt(6)->widget(), bar.spacerLabel());
  EXPECT_EQ(layout->itemAt(7)->widget(), bar.splitBox());

  EXPECT_EQ(items(bar.recordPanelBox()), QStringList({"File", "Time"}));
  EXPECT_EQ(bar.recordPanelBox()->currentIndex(), 0);
  // The bar is never shown in this test, so isVisible() would be false for every child. isHidden()
  // tells whether the widget itself was hidden.
  EXPECT_TRUE(bar.syncBox()->isHidden()) << "the first item hid the time line's check box";
  EXPECT_TRUE(bar.spacerLabel()->isHidden());
  EXPECT_EQ(bar.syncBox()->text(), QStringLiteral("Sync Play"));
  EXPECT_EQ(items(bar.splitBox()), QStringList({"Split 1", "Split 4", "Split 9", "Full Screen"}));
  EXPECT_EQ(bar.splitBox()->currentIndex(), 1);
  // lastSplit() is an index into the split box, not a number of cells: 1 stands for "Split 4".
  EXPECT_EQ(bar.lastSplit(), 1);

  // The position in this table is the button's id, so the ids must run from 0 to 4 in this order.
  const char* tips[] = {"Open File", "Slow", "Play", "Fast", "Stop"};
  // The search covers the whole group, so the count of five also shows that it holds no button
  // beyond those with an id.
  const QList<QAbstractButton*> inGroup = group->findChildren<QAbstractButton*>();
  ASSERT_EQ(inGroup.size(), 5);
  for (int id = 0; id < 5; ++id) {
    SCOPED_TRACE(id);
    QToolButton* button = bar.button(CPlaybackToolBtnPanel::ButtonId(id));
    ASSERT_TRUE(button);
    EXPECT_EQ(group->layout()->itemAt(id)->widget(), button) << "in id order";
    EXPECT_EQ(button->objectName(), QStringLiteral("VToolBtn"));
    EXPECT_EQ(button->size(), QSize(48, 48));
    EXPECT_EQ(button->iconSize(), QSize(48, 48));
    EXPECT_EQ(button->toolTip(), QString::fromLatin1(tips[id]));
    EXPECT_EQ(button->accessibleName(), button->toolTip());
    EXPECT_EQ(button->isEnabled(), id != CPlaybackToolBtnPanel::Stop) << "nothing plays yet: nothing to stop";
    EXPECT_FALSE(button->icon().isNull());
  }
  QToolButton* play = bar.button(CPlaybackToolBtnPanel::PlayPause);
  EXPECT_TRUE(play->isCheckable());
  EXPECT_TRUE(play->isChecked()) << "the play picture: a press plays";
  // QIcon::On is the picture of the checked state. Checked therefore means that the play picture
  // shows, and unchecked that the pause picture does.
  EXPECT_EQ(iconImage(play->icon(), QIcon::Normal, QIcon::On), fileImage("PlayNormal"));
  EXPECT_EQ(iconImage(play->icon(), QIcon::Normal, QIcon::Off), fileImage("PauseNormal"));
  for (auto [id, disabled] : {std::pair{CPlaybackToolBtnPanel::Slow, "SlowDisabled"},
                              std::pair{CPlaybackToolBtnPanel::Fast, "FastDisabled"},
                              std::pair{CPlaybackToolBtnPanel::Stop, "StopDisabled"}})
    EXPECT_EQ(iconImage(bar.button(id)->icon(), QIcon::Disabled, QIcon::Off), fileImage(disabled)) << disabled;
}

TEST_F(CPlaybackToolBtnPanelTest, TheButtonsAndBoxesReportTheirChoices)
{
  CPlaybackToolBtnPanel& bar = *m_bar;
  // A spy records only what is emitted after it was made, so both are set up before the first
  // choice.
  QSignalSpy modes(&bar, &CPlaybackToolBtnPanel::emitChangeRecordPanelType);
  QSignalSpy sync(&bar, &CPlaybackToolBtnPanel::changeSynPlayState);
  // The box starts at 0, so this is a real change; setting the index it already has would report
  // nothing.
  bar.recordPanelBox()->setCurrentIndex(1);
  EXPECT_FALSE(bar.syncBox()->isHidden());
  EXPECT_FALSE(bar.spacerLabel()->isHidden());
  bar.syncBox()->setChecked(true);
  bar.syncBox()->setChecked(false);
  bar.recordPanelBox()->setCurrentIndex(0);
  EXPECT_TRUE(bar.syncBox()->isHidden());
  ASSERT_EQ(modes.size(), 2);
  EXPECT_EQ(modes[0][0].toInt(), 1);
  EXPECT_EQ(modes[1][0].toInt(), 0);
  ASSERT_EQ(sync.size(), 2);
  // The check box reports its state as a number, 2 for checked and 0 for unchecked, as in
  // Qt::CheckState.
  EXPECT_EQ(sync[0][0].toInt(), 2);
  EXPECT_EQ(sync[1][0].toInt(), 0);

  // Pairs each button with the signal it must send. The open button is not in the table.
  const struct {
    CPlaybackToolBtnPanel::ButtonId id;
    void (CPlaybackToolBtnPanel::*signal)();
  } clicks[] = {
      {CPlaybackToolBtnPanel::Slow, &CPlaybackToolBtnPanel::slow},
      {CPlaybackToolBtnPanel::PlayPause, &CPlaybackToolBtnPanel::playOrPause},
      {CPlaybackToolBtnPanel::Fast, &CPlaybackToolBtnPanel::fast},
      {CPlaybackToolBtnPanel::Stop, &CPlaybackToolBtnPanel::stop},
  };
  {
    QSignalSpy stop(&bar, &CPlaybackToolBtnPanel::stop);
    // click() does nothing on a disabled button, so no signal may arrive.
    bar.button(CPlaybackToolBtnPanel::Stop)->click();
    EXPECT_EQ(stop.size(), 0) << "nothing plays: Stop is disabled";
  }
  // Emitting the bar's own signal from outside puts it into the playing state, which enables Stop
  // for the last entry of the table.
  emit bar.emitChangedPausedStyle(false);  // something plays
  for (const auto& c : clicks) {
    SCOPED_TRACE(c.id);
    // All four signals are watched for each click. A total of one, together with one in the
    // expected spy, rules out that a button also sends another button's signal.
    QSignalSpy slow(&bar, &CPlaybackToolBtnPanel::slow), play(&bar, &CPlaybackToolBtnPanel::playOrPause),
        fast(&bar, &CPlaybackToolBtnPanel::fast), stop(&bar, &CPlaybackToolBtnPanel::stop);
    QSignalSpy expected(&bar, c.signal);
    bar.button(c.id)->click();
    EXPECT_EQ(expected.size(), 1);
    EXPECT_EQ(slow.size() + play.size() + fast.size() + stop.size(), 1) << "one signal per button";
  }
}

TEST_F(CPlaybackToolBtnPanelTest, SplitsGiveSquareCellCountsAndFullScreenReturnsToTheLastOne)
{
  CPlaybackToolBtnPanel& bar = *m_bar;
  QSignalSpy cells(&bar, &CPlaybackToolBtnPanel::changeWindowMode);
  QSignalSpy maximize(&bar, &CPlaybackToolBtnPanel::emitMaximizeWindow);
  const int expected[] = {1, 4, 9};
  // The box starts at index 1, so the order begins with 0 and ends with 1: each step changes the
  // index and must report once.
  for (int index : {0, 2, 1}) {
    cells.clear();
    bar.splitBox()->setCurrentIndex(index);
    ASSERT_EQ(cells.size(), 1);
    // The index selects the side of the square: index 2 gives 3 x 3 = 9 cells.
    EXPECT_EQ(cells[0][0].toInt(), expected[index]);
    EXPECT_EQ(bar.lastSplit(), index);
  }
  // Moves to a split other than the start value, so that the way back from full screen can't pass
  // by returning to index 1.
  bar.splitBox()->setCurrentIndex(2);
  cells.clear();
  bar.splitBox()->setCurrentIndex(3);
  ASSERT_EQ(maximize.size(), 1);
  EXPECT_TRUE(maximize[0][0].toBool());
  // Full screen reports through its own signal only and leaves lastSplit() alone, which keeps the
  // split to return to.
  EXPECT_EQ(cells.size(), 0);
  EXPECT_EQ(bar.lastSplit(), 2);

  // Puts the box back from index 3 to lastSplit(), here 2. That is an index change, so the 9 cells
  // are reported again.
  bar.onSetWndModeNum();
  EXPECT_EQ(bar.splitBox()->currentIndex(), 2);
  ASSERT_EQ(cells.size(), 1);
  EXPECT_EQ(cells[0][0].toInt(), 9);

  // An index of -1 means no item. Both counts stay where the steps above left them.
  bar.onWndModeChanged(-1);
  EXPECT_EQ(cells.size(), 1);
  EXPECT_EQ(maximize.size(), 1);
}

TEST_F(CPlaybackToolBtnPanelTest, SpeedValuesShowTheirFactorOnOneButton)
{
  // 1024 is normal speed and the factor is the ratio to it: 256 / 1024 gives X1/4 on Slow, 4096 /
  // 1024 gives X4 on Fast. Values outside 128 to 8192, such as 16384 and 0, show no factor.
  const struct {
    int speed;
    const char* slow;
    const char* fast;
  } cases[] = {
      {128, "Slow X1/8", "Fast"}, {256, "Slow X1/4", "Fast"}, {512, "Slow X1/2", "Fast"},
      {1024, "Slow", "Fast"},     {2048, "Slow", "Fast X2"},  {4096, "Slow", "Fast X4"},
      {8192, "Slow", "Fast X8"},  {16384, "Slow", "Fast"},    {0, "Slow", "Fast"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speed);
    // Both slots get the same value, so the button on the other side must drop the factor an
    // earlier case left on it: at 2048 Slow is plain again.
    m_bar->onSlowedSpeed(c.speed);
    m_bar->onFastedSpeed(c.speed);
    EXPECT_EQ(m_bar->button(CPlaybackToolBtnPanel::Slow)->toolTip(), QString::fromLatin1(c.slow));
    EXPECT_EQ(m_bar->button(CPlaybackToolBtnPanel::Fast)->toolTip(), QString::fromLatin1(c.fast));
  }
}

// The Play button always shows what a press does (its picture: checked is
// the play picture), Stop is enabled only while the window holds a playback.
TEST_F(CPlaybackToolBtnPanelTest, PausedAndStoppedStylesShowWhatAPressDoes)
{
  CPlaybackToolBtnPanel& bar = *m_bar;
  QToolButton* play = bar.button(CPlaybackToolBtnPanel::PlayPause);
  QToolButton* stop = bar.button(CPlaybackToolBtnPanel::Stop);
  enum Input { Paused, Playing, Stopped, StopEnabled };
  // The steps run in order on one bar, and each starts from the state the one before left.
  // Repeated and crossed inputs are therefore part of the test.
  const struct {
    const char* name;
    Input input;
    const char* tip;
    bool stopEnabled;
  } steps[] = {
      {"a start: playing", Playing, "Pause", true},
      {"paused", Paused, "Play", true},
      {"resumed", Playing, "Pause", true},
      {"stopped", Stopped, "Play", false},
      {"stopped again", Stopped, "Play", false},
      {"a start after a stop", Playing, "Pause", true},
      {"the window holds something again", StopEnabled, "Pause", true},
      {"paused, then", Paused, "Play", true},
      {"stopped while paused", Stopped, "Play", false},
      {"enabled after a stop: nothing paused", StopEnabled, "Pause", true},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    switch (step.input) {
    // The two signals read their flag differently: true here means paused, while for
    // emitChangedStopedStyle true means that Stop is enabled.
    case Paused: emit bar.emitChangedPausedStyle(true); break;
    case Playing: emit bar.emitChangedPausedStyle(false); break;
    case Stopped: emit bar.emitChangedStopedStyle(false); break;
    case StopEnabled: emit bar.emitChangedStopedStyle(true); break;
    }
    EXPECT_EQ(play->toolTip(), QString::fromLatin1(step.tip));
    EXPECT_EQ(play->accessibleName(), play->toolTip());
    EXPECT_EQ(play->isChecked(), play->toolTip() == QLatin1String("Play")) << "the picture of the same action";
    EXPECT_EQ(stop->isEnabled(), step.stopEnabled);
  }

  // The button's own toggling on a click does not outlive the press.
  emit bar.emitChangedStopedStyle(false);
  // The bar was just stopped, so Play is checked and click() would toggle it off. No state signal
  // follows, so the button must still offer Play afterwards.
  play->click();
  EXPECT_TRUE(play->isChecked());
  EXPECT_EQ(play->toolTip(), QStringLiteral("Play"));
}
