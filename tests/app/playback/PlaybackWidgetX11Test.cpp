// The playback page in a real window over the real core and the device
// emulator: a list play of a device record opens its cell and moves on.
#include "playback/PlaybackWidget.h"

#include "GatewayTestSupport.h"
#include "PlaybackPageWorld.h"
#include "liveview/DisplayWidget.h"
#include "playback/PlaybackRecordList.h"
#include "playback/PlaybackRecordTime.h"
#include "widgets/FancyMessageBox.h"

#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>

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
