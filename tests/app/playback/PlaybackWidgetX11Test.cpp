// The playback page in a real window over the real core and the device
// emulator: a list play of a device record opens its cell and moves on; the
// rows of the time line play in their own cells, one by one or all at once.
#include "playback/PlaybackWidget.h"

#include "GatewayTestSupport.h"
#include "PlaybackPageWorld.h"
#include "liveview/DisplayWidget.h"
#include "playback/PlaybackRecordList.h"
#include "playback/PlaybackRecordTime.h"
#include "playback/PlaybackToolBtnPanel.h"
#include "playback/TimeAxle.h"
#include "playback/TimePanel.h"
#include "playback/TimePanelItem.h"
#include "widgets/FancyMessageBox.h"

#include "TarskClient.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int kChannels = 4;

}  // namespace

class CPlaybackWidgetX11Test : public CGatewayTest {
protected:
  QByteArray emulatedWorld() const override { return PlaybackPageWorld::kWorld; }

  void SetUp() override
  {
    CGatewayTest::SetUp();
    linkBuildSkins();
    m_page = std::make_unique<CPlaybackWidget>(nullptr, 256);
    m_page->resize(1400, 900);
  }

  void TearDown() override
  {
    m_page.reset();
    CGatewayTest::TearDown();
  }

  // The page on its time line with row r holding channel r of the
  // four-channel recorder: searched one channel after another, as the device
  // search panel sends them, each over the last six hours.
  int searchFourChannelsOnTheTimeLine()
  {
    CPlaybackWidget& page = *m_page;
    page.searchTabs()->setCurrentIndex(1);
    page.toolBar()->recordPanelBox()->setCurrentIndex(1);
    page.recordPanelToggle()->setChecked(true);
    page.show();
    const int recorder = addEmulatedDevice(PlaybackPageWorld::kFourChannelRecorder);
    if (!waitFor([&] { return page.isVisible(); }) || !waitLoggedIn(recorder))
      return 0;
    CPlaybackRecordTime* timeLine = page.timePanel();
    const QDateTime now = QDateTime::currentDateTime();
    for (int channel = 0; channel < kChannels; ++channel) {
      page.onQueryDeviceRecord(recorder, channel, now.addSecs(-6 * 3600), now, 0, 1);
      if (!waitFor([&] { return timeLine->highestRow() == channel; }))
        return 0;
      settle(200);  // the rest of the channel's records
    }
    return recorder;
  }

  CTimePanelItem* row(int index) const { return m_page->timePanel()->timePanel()->item(index); }

  // The operator's click at a time on a row of the time line.
  void clickTime(int rowIndex, const QDateTime& time)
  {
    emit m_page->timePanel()->timePanel()->currentTimeChanged(rowIndex, time);
  }

  // True once the core reports, for every row's window, a played time at or
  // after the row's start: the rows' cells have opened.
  bool waitRowsPlayedFrom(const QList<QDateTime>& starts)
  {
    return waitFor(
        [&] {
          for (int i = 0; i < starts.size(); ++i)
            if (row(i)->currentTime() < starts[i])
              return false;
          return true;
        },
        2 * kWaitMs);
  }

  // The red cursor line stands where the ruler places the row's cursor.
  bool drawsCursor(int rowIndex) const
  {
    CTimePanelItem* item = row(rowIndex);
    const int x = m_page->timePanel()->timePanel()->axle()->timeToX(item->currentTime());
    const QImage picture = item->grab().toImage();
    return x >= 0 && x < picture.width() && picture.pixelColor(x, 1) == QColor(Qt::red);
  }

  std::unique_ptr<CPlaybackWidget> m_page;
};

TEST_F(CPlaybackWidgetX11Test, AListPlayOfADeviceRecordMarksItsCellAndMovesOn)
{
  CPlaybackWidget& page = *m_page;
  page.show();
  ASSERT_TRUE(waitFor([&] { return page.isVisible(); }));
  const int recorder = addEmulatedDevice(kRecorder);
  ASSERT_TRUE(waitLoggedIn(recorder));
  page.searchTabs()->setCurrentIndex(1);  // the rows are device records
  const QDateTime now = QDateTime::currentDateTime();
  page.onQueryDeviceRecord(recorder, 1, now.addDays(-1), now, 0, 1);
  ASSERT_TRUE(waitFor([&] { return page.filePanel()->model()->rowCount() > 0; }));
  EXPECT_EQ(page.timePanel()->highestRow(), 0) << "both panels take the results";

  page.filePanel()->table()->selectRow(0);
  page.onPlayOrPause();  // nothing plays: Play plays the selection
  EXPECT_EQ(page.currentWindow(), 257) << "the next play goes to the next cell";
  EXPECT_EQ(page.timePanel()->records(0).size(), 1) << "the played record is shown on the first row";
  ASSERT_TRUE(waitFor([&] { return page.displayArea()->cellKey(0) == (recorder | (1 << 24)); }))
      << "the start marks the cell it played in";
}

TEST_F(CPlaybackWidgetX11Test, FourRowsClickedOneAfterAnotherPlayInFourCellsWithFourCursors)
{
  const int recorder = searchFourChannelsOnTheTimeLine();
  ASSERT_GT(recorder, 0);
  CPlaybackWidget& page = *m_page;
  ASSERT_EQ(page.timePanel()->highestRow(), kChannels - 1);
  // Each row a little later into its own first record, clicked without
  // waiting for the cell before.
  QList<QDateTime> starts;
  for (int i = 0; i < kChannels; ++i) {
    const Tarsk_RecordInfo first = page.timePanel()->records(i).first();
    starts.append(QDateTime::fromSecsSinceEpoch(first.BeginTime + 60 + 120 * i));
    clickTime(i, starts.last());
  }
  ASSERT_TRUE(waitRowsPlayedFrom(starts)) << "every row's window reports its played time";
  for (int i = 0; i < kChannels; ++i) {
    EXPECT_EQ(page.displayArea()->cellKey(i), recorder | (i << 24)) << "cell " << i << " shows channel " << i;
    EXPECT_LT(row(i)->currentTime(), starts[i].addSecs(600)) << "row " << i << " plays from its click";
    EXPECT_TRUE(drawsCursor(i)) << "row " << i;
  }
  EXPECT_EQ(page.currentWindow(), 256) << "a time-line play leaves the current cell";
}

TEST_F(CPlaybackWidgetX11Test, ASynchronisedClickOnOneRowPlaysEveryRowFromTheClickedTime)
{
  const int recorder = searchFourChannelsOnTheTimeLine();
  ASSERT_GT(recorder, 0);
  CPlaybackWidget& page = *m_page;
  CPlaybackRecordTime* timeLine = page.timePanel();
  page.toolBar()->syncBox()->setChecked(true);
  ASSERT_TRUE(timeLine->isSynchronised());
  // Five minutes after the latest first record begins: no row starts later.
  int64_t latestFirst = 0;
  for (int i = 0; i < kChannels; ++i)
    latestFirst = std::max<int64_t>(latestFirst, timeLine->records(i).first().BeginTime);
  const QDateTime clicked = QDateTime::fromSecsSinceEpoch(latestFirst + 300);
  QList<int> playedRows;
  QObject::connect(timeLine, &CPlaybackRecordTime::playRecords, timeLine,
          [&](int played, QList<Tarsk_RecordInfo>, QDateTime start) {
            EXPECT_EQ(start, clicked);
            playedRows.append(played);
          });

  clickTime(2, clicked);
  EXPECT_EQ(playedRows, QList<int>({0, 1, 2, 3})) << "the click reaches every row, in row order";
  ASSERT_TRUE(waitRowsPlayedFrom(QList<QDateTime>(kChannels, clicked)));
  for (int i = 0; i < kChannels; ++i) {
    EXPECT_EQ(page.displayArea()->cellKey(i), recorder | (i << 24)) << "cell " << i;
    EXPECT_TRUE(drawsCursor(i)) << "row " << i;
  }
}

// The bar over the real core: whatever the operator presses, the Play button
// names what its next press does and Stop is enabled exactly while the
// current cell holds a playback.
TEST_F(CPlaybackWidgetX11Test, TheBarShowsWhatTheNextPressDoesInTheCurrentCell)
{
  CPlaybackWidget& page = *m_page;
  page.show();
  ASSERT_TRUE(waitFor([&] { return page.isVisible(); }));
  const int recorder = addEmulatedDevice(kRecorder);
  ASSERT_TRUE(waitLoggedIn(recorder));
  page.searchTabs()->setCurrentIndex(1);
  const QDateTime now = QDateTime::currentDateTime();
  page.onQueryDeviceRecord(recorder, 1, now.addDays(-1), now, 0, 1);
  ASSERT_TRUE(waitFor([&] { return page.filePanel()->model()->rowCount() > 0; }));
  page.filePanel()->table()->selectRow(0);

  CPlaybackToolBtnPanel* bar = page.toolBar();
  QToolButton* play = bar->button(CPlaybackToolBtnPanel::PlayPause);
  QToolButton* stop = bar->button(CPlaybackToolBtnPanel::Stop);
  enum Action { PressPlay, PressStop, ChooseCell0, ChooseCell1 };
  const struct {
    const char* name;
    Action action;
    int status;  // the core's status of the current window afterwards
    const char* tip;
    bool stopEnabled;
  } steps[] = {
      {"Play with nothing playing plays the selection and moves on", PressPlay, 0, "Play", false},
      {"the cell that plays", ChooseCell0, 1, "Pause", true},
      {"pausing", PressPlay, 2, "Play", true},
      {"an idle cell while the other is paused", ChooseCell1, 0, "Play", false},
      {"back to the paused cell", ChooseCell0, 2, "Play", true},
      {"resuming", PressPlay, 1, "Pause", true},
      {"stopping", PressStop, 0, "Play", false},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    switch (step.action) {
    case PressPlay: play->click(); break;
    case PressStop: stop->click(); break;
    case ChooseCell0: page.onActiveWnd(0); break;
    case ChooseCell1: page.onActiveWnd(1); break;
    }
    const bool reached = waitFor([&] {
      return Tarsk_Client_GetPlaybackStatus(page.currentWindow()) == step.status &&
             play->toolTip() == QLatin1String(step.tip) && stop->isEnabled() == step.stopEnabled;
    });
    EXPECT_TRUE(reached) << "status " << Tarsk_Client_GetPlaybackStatus(page.currentWindow()) << ", tip "
                         << play->toolTip().toStdString() << ", Stop " << stop->isEnabled();
    EXPECT_EQ(play->accessibleName(), play->toolTip());
    EXPECT_EQ(play->isChecked(), play->toolTip() == QLatin1String("Play")) << "the picture of the same action";
  }
}
