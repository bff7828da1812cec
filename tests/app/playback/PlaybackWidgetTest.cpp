// The playback page over the real core and the device emulator: its layout,
// the record panel it steers, the current window, position reports, the
// cell a started playback marks, and the path limit of a local file.
#include "playback/PlaybackWidget.h"

#include "GatewayTestSupport.h"
#include "PlaybackPageWorld.h"
#include "liveview/DisplayWidget.h"
#include "playback/PlaybackRecordList.h"
#include "playback/PlaybackRecordTime.h"
#include "playback/PlaybackToolBtnPanel.h"
#include "playback/TimePanel.h"
#include "playback/TimePanelItem.h"
#include "widgets/FancyMessageBox.h"

#include <QApplication>
#include <QGridLayout>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QSlider>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QToolButton>

#include <cstring>

namespace PlaybackWidgetTest {

// The message box is one shared instance that keeps its last text, so a test must clear it before
// it can tell a new message from an old one.
QString pageToast()
{
  return FancyMessageBox::instance()->text();
}

// Sends only the release, with no press before it, straight to the slider. x is in the slider's
// own coordinates and may lie outside it. sendEvent() returns after the event is handled, so the
// event can live on the stack and the value can be read at once.
void releaseOn(QSlider* slider, int x)
{
  const QPointF local(x, slider->height() / 2);
  QMouseEvent release(QEvent::MouseButtonRelease, local, slider->mapToGlobal(local), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(slider, &release);
}

}  // namespace PlaybackWidgetTest

using namespace PlaybackWidgetTest;

class CPlaybackWidgetTest : public CGatewayTest {
protected:
  QByteArray emulatedWorld() const override { return PlaybackPageWorld::kWorld; }

  void SetUp() override
  {
    CGatewayTest::SetUp();
    linkBuildSkins();
    // 256 is the number of the page's first window: cell n of the page is window 256 + n
    // throughout these tests.
    m_page = std::make_unique<CPlaybackWidget>(nullptr, 256);
    m_page->resize(1400, 900);
    // Drops any text an earlier test left in the shared message box.
    FancyMessageBox::instance()->setText(QString());
  }

  void TearDown() override
  {
    // The page goes first, while what the base class set up for it still exists.
    m_page.reset();
    CGatewayTest::TearDown();
  }

  std::unique_ptr<CPlaybackWidget> m_page;
};

TEST_F(CPlaybackWidgetTest, LaysOutFourPlaybackCellsTheBarAndHiddenRecordPanels)
{
  CPlaybackWidget& page = *m_page;
  auto* grid = qobject_cast<QGridLayout*>(page.layout());
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->itemAtPosition(0, 0)->widget(), page.displayArea());
  EXPECT_EQ(grid->itemAtPosition(1, 0)->widget(), page.positionSlider());
  EXPECT_EQ(grid->itemAtPosition(2, 0)->widget(), page.toolBar());
  EXPECT_EQ(grid->itemAtPosition(3, 0)->widget(), page.recordPanelToggle());
  EXPECT_EQ(grid->itemAtPosition(4, 0)->widget(), page.filePanel());
  EXPECT_EQ(grid->itemAtPosition(5, 0)->widget(), page.timePanel());
  EXPECT_EQ(grid->itemAtPosition(0, 1)->widget(), page.searchToggle());
  EXPECT_EQ(grid->itemAtPosition(0, 2)->widget(), page.searchTabs());

  EXPECT_EQ(page.displayArea()->displayType(), 2);
  EXPECT_EQ(page.displayArea()->windowBase(), 256);
  // The page registers 64 windows from the start, though the split shows only 4 of them.
  EXPECT_EQ(page.displayArea()->registeredCount(), 64);
  EXPECT_EQ(page.displayArea()->getWindowMode(), 4);
  EXPECT_EQ(page.positionSlider()->minimum(), 0);
  EXPECT_EQ(page.positionSlider()->maximum(), 1000);
  EXPECT_EQ(page.toolBar()->height(), 52);
  EXPECT_EQ(page.searchTabs()->objectName(), QStringLiteral("TabSearchRecord"));
  EXPECT_EQ(page.searchTabs()->width(), 210);
  EXPECT_EQ(page.searchTabs()->tabText(0), QStringLiteral("Local"));
  EXPECT_EQ(page.searchTabs()->tabText(1), QStringLiteral("Device"));
  for (QToolButton* toggle : {page.searchToggle(), page.recordPanelToggle()}) {
    EXPECT_EQ(toggle->objectName(), QStringLiteral("ToggleButton"));
    EXPECT_EQ(toggle->toolTip(), QStringLiteral("Toggle"));
    EXPECT_TRUE(toggle->isCheckable());
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_FALSE(toggle->icon().isNull());
  }
  EXPECT_EQ(page.recordPanelToggle()->iconSize(), QSize(192, 9));
  EXPECT_EQ(page.searchToggle()->iconSize(), QSize(9, 192));
  EXPECT_TRUE(page.filePanel()->isHidden());
  EXPECT_TRUE(page.timePanel()->isHidden());
  // The current panel is a choice apart from visibility: the file panel is current although both
  // panels are hidden.
  EXPECT_EQ(page.currentRecordPanel(), page.filePanel());
  EXPECT_EQ(page.currentWindow(), 256);

  // Checking this toggle hides its target. The record panel's toggle works the other way round:
  // unchecked hides the panel, checked shows it.
  page.searchToggle()->setChecked(true);
  EXPECT_TRUE(page.searchTabs()->isHidden());
}

TEST_F(CPlaybackWidgetTest, TheBarSwitchesTheRecordPanelAndTheToggleShowsIt)
{
  CPlaybackWidget& page = *m_page;
  // With the toggle unchecked, the box only changes which panel is current. The position slider
  // still follows the choice: it is hidden for the time line and back for the file list.
  page.toolBar()->recordPanelBox()->setCurrentIndex(1);  // hidden panels stay hidden
  EXPECT_TRUE(page.filePanel()->isHidden());
  EXPECT_TRUE(page.timePanel()->isHidden());
  EXPECT_EQ(page.currentRecordPanel(), page.timePanel());
  EXPECT_TRUE(page.positionSlider()->isHidden());
  page.toolBar()->recordPanelBox()->setCurrentIndex(0);
  EXPECT_FALSE(page.positionSlider()->isHidden());

  page.recordPanelToggle()->setChecked(true);
  EXPECT_FALSE(page.filePanel()->isHidden());
  // With the toggle checked, the same change swaps the visible panel, so the two are not shown
  // together.
  page.toolBar()->recordPanelBox()->setCurrentIndex(1);
  EXPECT_TRUE(page.filePanel()->isHidden());
  EXPECT_FALSE(page.timePanel()->isHidden());
  page.recordPanelToggle()->setChecked(false);
  EXPECT_TRUE(page.timePanel()->isHidden());
}

TEST_F(CPlaybackWidgetTest, TheCurrentWindowFollowsTheActiveCellAndTheTimeLineRow)
{
  CPlaybackWidget& page = *m_page;
  // The cell number counts from 0 and the window base is added: 256 + 3 = 259.
  page.onActiveWnd(3);
  EXPECT_EQ(page.currentWindow(), 259);
  page.onActiveWnd(-1);
  EXPECT_EQ(page.currentWindow(), 256) << "a negative cell makes the first window current";
  // Selecting a time line row makes its window current by the same sum, 256 + 2 = 258.
  page.timePanel()->timePanel()->setCurrentRow(2);
  EXPECT_EQ(page.currentWindow(), 258);
}

TEST_F(CPlaybackWidgetTest, PositionReportsMoveTheRowsCursorAndTheEndClosesItsCellWherePlayed)
{
  CPlaybackWidget& page = *m_page;
  page.show();
  page.onActiveWnd(0);
  const QDateTime time(QDate(2026, 3, 10), QTime(9, 15, 0));
  // The arguments are the window, the position on the slider's scale of 0 to 1000, and the time in
  // seconds since the epoch. Window 258 belongs to row 258 - 256 = 2, whose cursor moves although
  // window 256 is current.
  page.onPlayTimeChanged(258, 400, long(time.toSecsSinceEpoch()));
  EXPECT_EQ(page.timePanel()->timePanel()->item(2)->currentTime(), time);
  EXPECT_EQ(page.positionSlider()->value(), 0) << "another window's position leaves the slider";
  page.onPlayTimeChanged(256, 400, long(time.toSecsSinceEpoch()));
  EXPECT_EQ(page.positionSlider()->value(), 400);
  // A session not yet open reports a time of 0: the cursor keeps its place.
  page.onPlayTimeChanged(258, 0, 0);
  EXPECT_EQ(page.timePanel()->timePanel()->item(2)->currentTime(), time);

  QSignalSpy closed(&page, &CPlaybackWidget::emitclosePlayWnd);
  QSignalSpy stopped(&page, &CPlaybackWidget::emitChangedStopedStyle);
  QSignalSpy paused(&page, &CPlaybackWidget::emitChangedPausedStyle);
  // Puts the bar into the playing state first; otherwise the checks at the end would pass on its
  // start state, Play checked and Stop disabled.
  emit page.toolBar()->emitChangedPausedStyle(false);  // the current window plays
  // A position of -1 reports the end of the playback in that window.
  page.onPlayTimeChanged(259, -1, 0);
  ASSERT_EQ(closed.size(), 1);
  EXPECT_EQ(closed[0][0].toInt(), 259) << "the window that ended, not the current one";
  EXPECT_EQ(stopped.size() + paused.size(), 0) << "another window's end leaves the bar";
  EXPECT_EQ(page.positionSlider()->value(), 0);
  // Now the current window ends, so the bar changes too, through the stopped signal alone.
  page.onPlayTimeChanged(256, -1, 0);
  ASSERT_EQ(stopped.size(), 1);
  EXPECT_FALSE(stopped[0][0].toBool()) << "nothing left to stop";
  EXPECT_EQ(paused.size(), 0) << "an ended file is not paused";
  EXPECT_TRUE(page.toolBar()->button(CPlaybackToolBtnPanel::PlayPause)->isChecked()) << "the bar offers Play";
  EXPECT_FALSE(page.toolBar()->button(CPlaybackToolBtnPanel::Stop)->isEnabled());
}

TEST_F(CPlaybackWidgetTest, AStartMarksTheCellOfItsOwnWindowAndAStopClearsIt)
{
  CPlaybackWidget& page = *m_page;
  page.onActiveWnd(0);
  // False reports a start: device 2, channel 1, in window 258. The mark goes to cell 258 - 256 =
  // 2, while cell 0 is the active one.
  page.onStoped(false, 2, 1, 258);
  // The cell key holds the device in the low bits and the channel from bit 24 up: 2 + 16777216 =
  // 16777218.
  EXPECT_EQ(page.displayArea()->cellKey(2), 2 | (1 << 24));
  EXPECT_NE(page.displayArea()->cellKey(0), 2 | (1 << 24)) << "not the current cell";
  EXPECT_TRUE(page.displayArea()->isChannelShown(2, 1));

  // A device channel already shown is not played again.
  Tarsk_RecordInfo record;
  // Clears the whole record, so that the fields not set below are zero rather than whatever was on
  // the stack.
  std::memset(&record, 0, sizeof record);
  record.DeviceId = 2;
  record.Channel = 1;
  record.Source = 1;
  page.onPlaybackRecordsByFile({record});
  // Start and end of the message are checked apart, which leaves the device's name between them
  // open. The channel is counted from 0 in the record and from 1 in the text, so channel 1 reads
  // "channel 2".
  EXPECT_TRUE(pageToast().startsWith(QStringLiteral("Device "))) << qPrintable(pageToast());
  EXPECT_TRUE(pageToast().endsWith(QStringLiteral(" channel 2 is playing, close this channel first please")));
  EXPECT_EQ(page.currentWindow(), 256);

  // The stop passes 0 for device and channel and still clears the cell showing device 2, channel
  // 1: the window number alone finds it.
  page.onStoped(true, 0, 0, 258);
  EXPECT_FALSE(page.displayArea()->isChannelShown(2, 1));
}

TEST_F(CPlaybackWidgetTest, ASliderReleaseSeeksTheCurrentWindowWithinTheFile)
{
  CPlaybackWidget& page = *m_page;
  page.show();
  // The width is read after show(), when the layout has given the slider its size; the cases below
  // are computed from it.
  QSlider* slider = page.positionSlider();
  // The value is x * 1000 / width, cut to a whole number and kept within 0 to 1000. At a width of
  // 801, x = 400 gives 499; twice the width would give 2000 and becomes 1000, and -40 becomes 0.
  // Neighbouring cases expect different values, so a release that moved nothing would fail.
  const struct {
    int x;
    int value;
  } cases[] = {{slider->width() / 2, int(slider->width() / 2 * 1000.0 / slider->width())},
               {slider->width() * 2, 1000},
               {-40, 0},
               {slider->width(), 1000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    releaseOn(slider, c.x);
    EXPECT_EQ(slider->value(), c.value);
  }
}

TEST_F(CPlaybackWidgetTest, ALocalPathIsPlayedUpToTheBytesOfTheCoresFieldAndRefusedBeyond)
{
  // The limit counts bytes in the local encoding, not characters: 108 are accepted and 109
  // refused. The letter 0xE4 takes two bytes in UTF-8, so 54 of them make 108 and pass, while 55
  // make 110 and are refused, though 55 characters alone would fit.
  const struct {
    const char* name;
    QString path;
    bool refused;
  } cases[] = {
      {"108 bytes", QLatin1Char('/') + QString(107, QLatin1Char('a')), false},
      {"109 bytes", QLatin1Char('/') + QString(108, QLatin1Char('a')), true},
      {"54 two-byte letters", QString(54, QChar(0xE4)), false},
      {"55 two-byte letters in 55 characters", QString(55, QChar(0xE4)), true},
  };
  // Guards the two-byte cases: in a one-byte encoding 55 letters would be 55 bytes, and the
  // refusal expected for them would be wrong.
  ASSERT_EQ(QString(54, QChar(0xE4)).toLocal8Bit().size(), 108) << "the local code page is UTF-8";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, since the message of a refused path would otherwise still be there
    // for the accepted one after it.
    FancyMessageBox::instance()->setText(QString());
    m_page->onPlayLocalFile(c.path);
    EXPECT_EQ(pageToast(), c.refused ? QStringLiteral("Open file failed, the record file path was too long") : QString());
  }
}
