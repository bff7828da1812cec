// The record search panels over the real core and the device emulator: their
// form, the checks a search makes in order, the search numbers, and how the
// playback page connects them to its record panels.
#include "playback/PlaybackSearchDevice.h"
#include "playback/PlaybackSearchLocal.h"

#include "GatewayTestSupport.h"
#include "playback/PlaybackRecordList.h"
#include "playback/PlaybackToolBtnPanel.h"
#include "playback/PlaybackWidget.h"
#include "widgets/DeviceTreeWidget.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/ModelManager.h"
#include "widgets/Skin.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QToolButton>

#include <cstring>

namespace PlaybackSearchTest {

// A camera with one channel and a recorder with more channels than a device
// search takes, holding half an hour of records every hour of the last day.
const char kSearchWorld[] = R"({"devices": [
  {"id": 1, "vendor": "maker", "name": "Cam", "address": "127.0.0.31", "port": 9000,
   "analogChannels": 1, "digitalChannels": 0, "alarmInputs": 1, "alarmOutputs": 1,
   "records": [{"channel": -1, "days": 1, "everyMinutes": 60, "lengthMinutes": 30,
                "kinds": "RMHA-", "fileSize": 4194304}],
   "users": [{"name": "admin", "password": "admin"}]},
  {"id": 2, "vendor": "maker", "name": "Rec", "address": "127.0.0.32", "port": 9000,
   "analogChannels": 33, "digitalChannels": 0, "alarmInputs": 2, "alarmOutputs": 1, "downloadMs": 4000,
   "records": [{"channel": -1, "days": 1, "everyMinutes": 60, "lengthMinutes": 30,
                "kinds": "RMHA-", "fileSize": 4194304}],
   "users": [{"name": "admin", "password": "admin"}]}
]})";

// The text stays until it is replaced, so a test that expects no toast has to clear it before the
// action.
QString searchToast()
{
  return FancyMessageBox::instance()->text();
}

// The row of a device in the checkable tree that holds its channels.
QStandardItem* deviceRow(long device)
{
  CModelManager* manager = CModelManager::instance();
  QStandardItem* row = manager->findItem(CheckTreeModel, device);
  QStandardItem* firstChannel = manager->findChannelItem(CheckTreeModel, device, 0, ChannelItemKind);
  // The item found for a device may have no rows of its own while its channels hang under another
  // item. In that case the parent of channel 0 is taken. If the device is not found at all, the
  // result is null.
  if (row && row->rowCount() == 0 && firstChannel && firstChannel != row && firstChannel->parent())
    row = firstChannel->parent();
  return row;
}

// Sets the check state of a device as it stands, without the model's
// propagation to its rows.
void checkDevice(long device, Qt::CheckState state)
{
  // Only the device row changes; its channel rows keep their own state. A search still takes a
  // checked device as all its channels, as the 33 queries of the local search show.
  QStandardItemModel* model = CModelManager::instance()->getModel(CheckTreeModel);
  const bool blocked = model->blockSignals(true);
  deviceRow(device)->setData(int(state), Qt::CheckStateRole);
  // Puts back the earlier blocking state instead of plain false, so a caller that had already
  // blocked the model stays blocked.
  model->blockSignals(blocked);
}

// A row that tells whether a search emptied the file list.
void addMarkerRow(CPlaybackRecordList* list, int device)
{
  Tarsk_RecordInfo record;
  // The fields not set below have to be zero, as the record goes to the list just like a searched
  // one.
  std::memset(&record, 0, sizeof record);
  record.DeviceId = device;
  record.Source = 1;
  record.RecordType = 3;
  // Seconds since the epoch, so the marker lies in 1970 and cannot be mistaken for one of the
  // emulator's records of the last day.
  record.BeginTime = 1000;
  record.EndTime = 2000;
  std::strcpy(record.FileName, "marker.dav");
  list->onRecordSearched(device, 0, record, 0);
}

}  // namespace PlaybackSearchTest

using namespace PlaybackSearchTest;

class CPlaybackSearchTest : public CGatewayTest {
protected:
  // Replaces the base fixture's devices with the world above, whose 33 recorder channels are one
  // more than a device search accepts.
  QByteArray emulatedWorld() const override { return kSearchWorld; }

  void SetUp() override
  {
    CGatewayTest::SetUp();
    linkBuildSkins();
    // The result is dropped: the call is there so that the manager exists before the devices are
    // loaded.
    CModelManager::instance();
    gateway()->loadDevices();
    m_cameraId = addEmulatedDevice(kCamera);
    m_recorderId = addEmulatedDevice(kRecorder);
    ASSERT_GT(m_cameraId, 0);
    ASSERT_GT(m_recorderId, 0);
    ASSERT_TRUE(waitLoggedIn(m_cameraId));
    ASSERT_TRUE(waitLoggedIn(m_recorderId));
    // The channels reach the tree some time after login. Waiting for all 33 matters, because later
    // tests count one query per channel and deviceRow must not return null to checkDevice.
    ASSERT_TRUE(waitFor([this] {
      QStandardItem* camera = deviceRow(m_cameraId);
      QStandardItem* recorder = deviceRow(m_recorderId);
      return camera && recorder && recorder->rowCount() == 33;
    })) << "the channels did not reach the tree";
    // The tree belongs to a singleton and can carry ticks over from an earlier test, so each test
    // starts with both devices unchecked.
    checkDevice(m_cameraId, Qt::Unchecked);
    checkDevice(m_recorderId, Qt::Unchecked);
    FancyMessageBox::instance()->setText(QString());
  }

  int m_cameraId = 0;
  int m_recorderId = 0;
};

TEST_F(CPlaybackSearchTest, TheFormOffersTheRecordTypesWithTheirSwatchesAndTodayAsTheRange)
{
  loadSkin();
  CPlaybackSearchDevice device;
  CPlaybackSearchLocal local;
  EXPECT_EQ(device.objectName(), QStringLiteral("PlaybackSearchDevice"));
  EXPECT_EQ(local.objectName(), QStringLiteral("PlaybackSearchLocal"));
  EXPECT_EQ(device.deviceTree()->usage(), 1);
  EXPECT_EQ(local.deviceTree()->usage(), 2);
  EXPECT_EQ(device.searchButton()->objectName(), QStringLiteral("CommonToolButton"));
  // No search has been made yet. The first one raises the number to 0.
  EXPECT_EQ(device.searchNumber(), -1);

  // The position in this table is also the type number: each entry's data equals its index, so
  // MotionAlarm is 2 and Manual is 4. The search tests rely on that when they set the index and
  // expect it in the query. All has a fully transparent swatch.
  const struct {
    const char* text;
    QColor color;
  } types[] = {{"All", QColor::fromRgba(0)},
               {"IOAlarm", skinColor(SkinRecordIOAlarm)},
               {"MotionAlarm", skinColor(SkinRecordMotion)},
               {"Regular", skinColor(SkinRecordRegular)},
               {"Manual", skinColor(SkinRecordMannal)}};
  for (QComboBox* box : {device.typeBox(), local.typeBox()}) {
    ASSERT_EQ(box->count(), 5);
    EXPECT_EQ(box->currentIndex(), 0);
    for (int type = 0; type < 5; ++type) {
      SCOPED_TRACE(types[type].text);
      EXPECT_EQ(box->itemText(type), QString::fromLatin1(types[type].text));
      EXPECT_EQ(box->itemData(type).toInt(), type);
      const QImage swatch = box->itemIcon(type).pixmap(20, 20).toImage();
      ASSERT_FALSE(swatch.isNull());
      // Opposite corners are compared so that a swatch filled only in part would fail. The
      // comparison includes alpha, without which the transparent All swatch could not be told from
      // black.
      EXPECT_EQ(swatch.pixelColor(0, 0).rgba(), types[type].color.rgba());
      EXPECT_EQ(swatch.pixelColor(19, 19).rgba(), types[type].color.rgba());
    }
  }
  const QDate today = QDate::currentDate();
  EXPECT_EQ(device.beginEdit()->dateTime(), QDateTime(today, QTime(0, 0, 0)));
  EXPECT_EQ(device.endEdit()->dateTime(), QDateTime(today, QTime(23, 59, 59)));
  EXPECT_EQ(local.beginEdit()->currentSection(), QDateTimeEdit::DaySection);

  // The local panel's edits reach into its third column; its Type box does not.
  auto* grid = qobject_cast<QGridLayout*>(local.layout());
  // getItemPosition fills all four values, but only the column span is looked at.
  int row, column, rows, columns;
  grid->getItemPosition(grid->indexOf(local.typeBox()), &row, &column, &rows, &columns);
  EXPECT_EQ(columns, 1);
  grid->getItemPosition(grid->indexOf(local.endEdit()), &row, &column, &rows, &columns);
  EXPECT_EQ(columns, 2);
}

TEST_F(CPlaybackSearchTest, ADeviceSearchChecksItsInputsInOrderAndRefusesWithAToast)
{
  const QDateTime today(QDate::currentDate(), QTime(0, 0, 0));
  // The cases show the order of the checks. A bad range is refused before anything changes: the
  // number stays 4 and no panel is emptied. The channel checks come later, so with 33 channels or
  // none the number is already 5 and the panels are emptied, though no query goes out. An equal
  // begin and end is accepted.
  const struct {
    const char* name;
    Qt::CheckState camera, recorder;
    int mode;
    QDateTime begin, end;
    const char* toast;
    int numberAfter;        // the search number starts at 4
    bool emptied;           // the record panels were told to empty themselves
    int queries;
    // Only the two-day case changes it: 3 March 01:00 becomes 2 March 01:00, since the refusal
    // moves the date to the begin's day and keeps the time.
    QDateTime endAfter;
  } cases[] = {
      {"begin after end", Qt::Checked, Qt::Unchecked, 0, today.addSecs(61), today.addSecs(60),
       "The begin time should be earlier than the end time!", 4, false, 0, today.addSecs(60)},
      {"begin equal to end", Qt::Checked, Qt::Unchecked, 0, today.addSecs(60), today.addSecs(60), "", 5, true, 1,
       today.addSecs(60)},
      {"two days in time mode", Qt::Checked, Qt::Unchecked, 1, QDateTime(QDate(2026, 3, 2), QTime(23, 0)),
       QDateTime(QDate(2026, 3, 3), QTime(1, 0)), "Time mode can only search a day of record!", 4, false, 0,
       QDateTime(QDate(2026, 3, 2), QTime(1, 0))},
      {"33 channels", Qt::Unchecked, Qt::Checked, 0, today, today.addDays(1).addSecs(-1),
       "the selected channel is too much, the selected channel cann't more the 32", 5, true, 0,
       today.addDays(1).addSecs(-1)},
      {"no channel", Qt::Unchecked, Qt::Unchecked, 0, today, today.addDays(1).addSecs(-1),
       "Select Some Channels Please!", 5, true, 0, today.addDays(1).addSecs(-1)},
      {"one camera channel in time mode", Qt::Checked, Qt::Unchecked, 1, today, today.addSecs(3600), "", 5, true, 1,
       today.addSecs(3600)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CPlaybackSearchDevice panel;
    // Five searches take the number from -1 to 4. The recorder may still be checked from the
    // previous case, and those searches are then refused for too many channels, but such a refusal
    // raises the number as well.
    for (int i = 0; i < 5; ++i) {
      checkDevice(m_cameraId, Qt::Checked);
      panel.onSearch();
    }
    ASSERT_EQ(panel.searchNumber(), 4);
    checkDevice(m_cameraId, c.camera);
    checkDevice(m_recorderId, c.recorder);
    // The mode has to be set before the dates. Switching to time mode moves the end to the begin's
    // day at once, which would remove the two-day range before the search could refuse it.
    panel.onChangeRecordPannelType(c.mode);
    panel.beginEdit()->setDateTime(c.begin);
    panel.endEdit()->setDateTime(c.end);
    // The searches above may have left a toast, and an empty text is the expected result in two of
    // the cases.
    FancyMessageBox::instance()->setText(QString());
    // The spies are made after the five preparing searches, so they count only what the click
    // below causes.
    QSignalSpy emptied(&panel, &CPlaybackSearchDevice::preSearchRecord);
    QSignalSpy types(&panel, &CPlaybackSearchDevice::recordTypeSearch);
    QSignalSpy queries(&panel, &CPlaybackSearchDevice::queryRecord);
    QSignalSpy opened(&panel, &CPlaybackSearchDevice::noticeHasSelectedChannels);
    panel.searchButton()->click();
    EXPECT_EQ(searchToast(), QString::fromLatin1(c.toast));
    EXPECT_EQ(panel.searchNumber(), c.numberAfter);
    EXPECT_EQ(emptied.count(), c.emptied ? 1 : 0);
    EXPECT_EQ(types.count(), c.emptied ? 1 : 0);
    EXPECT_EQ(queries.count(), c.queries);
    // Sent once for a search that goes through, however many channels it asks for, and not at all
    // for a refused one.
    EXPECT_EQ(opened.count(), c.queries > 0 ? 1 : 0);
    EXPECT_EQ(panel.endEdit()->dateTime(), c.endAfter);
  }
  // The last case leaves the recorder unchecked already; this keeps the shared tree clean if the
  // table is reordered.
  checkDevice(m_recorderId, Qt::Unchecked);
}

TEST_F(CPlaybackSearchTest, SearchNumbersRunFromZeroToNineAndARefusalAtTenLeavesThemRising)
{
  // After ten searches the number is 9. An eleventh that goes through starts again at 0. One
  // refused for lack of channels leaves the number at 10, and the next search counts on to 11
  // without going back to zero.
  const struct {
    const char* name;
    bool refuseEleventh;
    QList<int> numbersAfterTen;
  } cases[] = {
      {"the eleventh search starts again at zero", false, {0, 1}},
      {"a refusal at ten makes the next eleven", true, {11, 12}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CPlaybackSearchDevice panel;
    // Index 2 differs from the default 0, so the type found in the queries must have come from the
    // box.
    panel.typeBox()->setCurrentIndex(2);
    QSignalSpy queries(&panel, &CPlaybackSearchDevice::queryRecord);
    checkDevice(m_cameraId, Qt::Checked);
    for (int i = 0; i < 10; ++i)
      panel.onSearch();
    ASSERT_EQ(queries.count(), 10);
    for (int i = 0; i < 10; ++i) {
      // The arguments checked are device, channel, record type at position 4 and search number at
      // position 5.
      const QList<QVariant> query = queries.at(i);
      EXPECT_EQ(query.at(0).toLongLong(), m_cameraId);
      EXPECT_EQ(query.at(1).toInt(), 0);
      EXPECT_EQ(query.at(4).toInt(), 2) << "the record type";
      EXPECT_EQ(query.at(5).toInt(), i);
    }
    // Drops the first ten queries, so that positions 0 and 1 below belong to the two searches
    // after them.
    queries.clear();
    if (c.refuseEleventh) {
      checkDevice(m_cameraId, Qt::Unchecked);
      panel.onSearch();
      // The refused search sent no query but still used up a number.
      EXPECT_EQ(panel.searchNumber(), 10);
      checkDevice(m_cameraId, Qt::Checked);
    }
    panel.onSearch();
    panel.onSearch();
    ASSERT_EQ(queries.count(), 2);
    EXPECT_EQ(queries.at(0).at(5).toInt(), c.numbersAfterTen.at(0));
    EXPECT_EQ(queries.at(1).at(5).toInt(), c.numbersAfterTen.at(1));
  }
}

TEST_F(CPlaybackSearchTest, ALocalSearchHasNoChannelLimitAndLetsTheTreeSayWhenNoneIsChecked)
{
  CPlaybackSearchLocal panel;
  panel.typeBox()->setCurrentIndex(4);
  QSignalSpy emptied(&panel, &CPlaybackSearchLocal::preSearchRecord);
  QSignalSpy queries(&panel, &CPlaybackSearchLocal::queryRecord);
  QSignalSpy opened(&panel, &CPlaybackSearchLocal::noticeHasSelectedChannels);

  // The same 33 channels that a device search refuses. Only the device row is ticked, and the
  // queries come out one per channel, in channel order from 0.
  checkDevice(m_recorderId, Qt::Checked);
  panel.searchButton()->click();
  EXPECT_EQ(searchToast(), QString());
  ASSERT_EQ(queries.count(), 33);
  for (int channel = 0; channel < 33; ++channel) {
    EXPECT_EQ(queries.at(channel).at(0).toLongLong(), m_recorderId);
    EXPECT_EQ(queries.at(channel).at(1).toInt(), channel);
    EXPECT_EQ(queries.at(channel).at(4).toInt(), 4);
  }
  // The notice is sent once per search, not once per channel.
  EXPECT_EQ(opened.count(), 1);

  checkDevice(m_recorderId, Qt::Unchecked);
  queries.clear();
  panel.searchButton()->click();
  EXPECT_EQ(searchToast(), QStringLiteral("Select Some Channels Please!"));
  EXPECT_EQ(emptied.count(), 2) << "the record panels are emptied even then";
  EXPECT_EQ(queries.count(), 0);

  // The range checks are the device panel's, with the same texts.
  checkDevice(m_cameraId, Qt::Checked);
  // The mode comes first again: the end is set a day later only afterwards, so it is the search
  // and not the switch that meets a two-day range.
  panel.onChangeRecordPannelType(1);
  panel.endEdit()->setDateTime(panel.beginEdit()->dateTime().addDays(1));
  panel.searchButton()->click();
  EXPECT_EQ(searchToast(), QStringLiteral("Time mode can only search a day of record!"));
  EXPECT_EQ(panel.endEdit()->date(), panel.beginEdit()->date());
  // Still 2, because a range refusal comes before the record panels are emptied, unlike the
  // refusal for missing channels.
  EXPECT_EQ(emptied.count(), 2);
}

TEST_F(CPlaybackSearchTest, SwitchingToTheTimeLineMovesTheEndToTheBeginsDayAtOnce)
{
  CPlaybackSearchDevice device;
  CPlaybackSearchLocal local;
  const QDateTime begin(QDate(2026, 3, 2), QTime(8, 0));
  const QDateTime end(QDate(2026, 3, 5), QTime(17, 30));
  // Begin and end lie three days apart, so a switch that left the end alone would show up in
  // either panel.
  for (QDateTimeEdit* edit : {device.beginEdit(), local.beginEdit()})
    edit->setDateTime(begin);
  for (QDateTimeEdit* edit : {device.endEdit(), local.endEdit()})
    edit->setDateTime(end);
  device.onChangeRecordPannelType(0);
  EXPECT_EQ(device.endEdit()->dateTime(), end) << "the file list keeps any range";
  device.onChangeRecordPannelType(1);
  local.onChangeRecordPannelType(1);
  // The end keeps its own time of day: 5 March 17:30 becomes 2 March 17:30. No search is needed
  // for that.
  EXPECT_EQ(device.endEdit()->dateTime(), QDateTime(begin.date(), end.time()));
  EXPECT_EQ(local.endEdit()->dateTime(), QDateTime(begin.date(), end.time()));
}

// Adds the whole playback page to the search fixture, so that the signals of the panels reach the
// real record panels.
class CPlaybackSearchPageTest : public CPlaybackSearchTest {
protected:
  void SetUp() override
  {
    CPlaybackSearchTest::SetUp();
    // Built only after the base set-up, when both devices are logged in and their channels are in
    // the tree.
    m_page = std::make_unique<CPlaybackWidget>(nullptr, 256);
    m_page->resize(1400, 900);
  }
  void TearDown() override
  {
    // The page goes before the base fixture is torn down, since it works on the core which that
    // fixture sets up.
    m_page.reset();
    CPlaybackSearchTest::TearDown();
  }
  std::unique_ptr<CPlaybackWidget> m_page;
};

TEST_F(CPlaybackSearchPageTest, TheSearchTabsHoldThePanelsAndADeviceSearchFillsTheFileList)
{
  QTabWidget* tabs = m_page->searchTabs();
  ASSERT_EQ(tabs->count(), 2);
  EXPECT_EQ(tabs->widget(0), m_page->localSearch());
  EXPECT_EQ(tabs->widget(1), m_page->deviceSearch());
  EXPECT_EQ(tabs->tabText(0), QStringLiteral("Local"));
  EXPECT_EQ(tabs->tabText(1), QStringLiteral("Device"));

  ASSERT_TRUE(waitLoggedIn(m_cameraId));
  tabs->setCurrentIndex(1);
  CPlaybackRecordList* list = m_page->filePanel();
  // The marker gives the list a row before the search, so the search starts from a list that is
  // not empty.
  addMarkerRow(list, m_cameraId);
  ASSERT_EQ(list->model()->rowCount(), 1);
  EXPECT_FALSE(m_page->recordPanelToggle()->isChecked());

  CPlaybackSearchDevice* search = m_page->deviceSearch();
  // The emulator holds records for the last day only, so the range is the 24 hours up to now and
  // not the form's default of today, which shortly after midnight would cover few of them.
  search->beginEdit()->setDateTime(QDateTime::currentDateTime().addDays(-1));
  search->endEdit()->setDateTime(QDateTime::currentDateTime());
  checkDevice(m_cameraId, Qt::Checked);
  search->searchButton()->click();
  EXPECT_EQ(searchToast(), QString());
  EXPECT_TRUE(m_page->recordPanelToggle()->isChecked()) << "a search with channels opens the record panel";
  // Records arrive one by one after the click. The wait ends at the first row, and the pause below
  // lets the others follow before they are counted.
  ASSERT_TRUE(waitFor([list] { return list->model()->rowCount() > 0; }));
  settle(300);
  for (int row = 0; row < list->model()->rowCount(); ++row)
    EXPECT_NE(list->model()->item(row)->data(Qt::DisplayRole).toString(), QString()) << row;
  EXPECT_GT(list->model()->rowCount(), 1) << "the emulator's records of the last day";

  // The tool bar's mode reaches both panels.
  m_page->toolBar()->emitChangeRecordPanelType(1);
  // Neither panel was called directly: one signal from the tool bar has to reach both of them
  // through the page.
  EXPECT_EQ(search->recordPanelMode(), 1);
  EXPECT_EQ(m_page->localSearch()->recordPanelMode(), 1);
}

TEST_F(CPlaybackSearchPageTest, ADeviceSearchWaitsForARunningDownloadButALocalSearchDoesNot)
{
  ASSERT_TRUE(waitLoggedIn(m_recorderId));
  m_page->searchTabs()->setCurrentIndex(1);
  CPlaybackRecordList* list = m_page->filePanel();
  CPlaybackSearchDevice* search = m_page->deviceSearch();
  search->beginEdit()->setDateTime(QDateTime::currentDateTime().addDays(-1));
  search->endEdit()->setDateTime(QDateTime::currentDateTime());
  QStandardItem* channel = CModelManager::instance()->findChannelItem(CheckTreeModel, m_recorderId, 0, ChannelItemKind);
  ASSERT_NE(channel, nullptr);
  // A fully checked recorder would mean 33 channels and a refusal. With the device partially
  // checked, only the channel ticked below is searched.
  checkDevice(m_recorderId, Qt::PartiallyChecked);
  // Blocked for the same reason as in checkDevice: the tick must not spread to the device row and
  // change the state just set.
  channel->model()->blockSignals(true);
  channel->setData(int(Qt::Checked), Qt::CheckStateRole);
  channel->model()->blockSignals(false);
  search->searchButton()->click();
  ASSERT_TRUE(waitFor([list] { return list->model()->rowCount() > 0; }));
  settle(300);
  // The emulated recorder has a download time of 4000 ms, which keeps the transfer running while
  // the checks below are made.
  list->downloadButton(0)->click();
  ASSERT_TRUE(list->isDownloading());

  // Taken while the download runs, to show afterwards that the refused search changed neither the
  // list nor the number.
  const int rows = list->model()->rowCount();
  const int number = search->searchNumber();
  QSignalSpy deviceQueries(search, &CPlaybackSearchDevice::queryRecord);
  // A begin one second after the end would bring the range toast if that check came first, so the
  // download toast proves the order.
  search->beginEdit()->setDateTime(search->endEdit()->dateTime().addSecs(1));
  search->searchButton()->click();
  EXPECT_EQ(searchToast(), QStringLiteral("Some record is downloading, please wait")) << "before the range check";
  EXPECT_EQ(search->searchNumber(), number);
  EXPECT_EQ(list->model()->rowCount(), rows);
  EXPECT_EQ(deviceQueries.count(), 0);

  QSignalSpy localQueries(m_page->localSearch(), &CPlaybackSearchLocal::queryRecord);
  // The download toast from the device search is still set and would make the last toast check
  // fail.
  FancyMessageBox::instance()->setText(QString());
  m_page->localSearch()->searchButton()->click();
  // One query, because the local panel reads the same ticks and finds only channel 0 checked.
  EXPECT_EQ(localQueries.count(), 1) << "the local search does not ask for downloads";
  EXPECT_NE(searchToast(), QStringLiteral("Some record is downloading, please wait"));
  // The transfer has to finish before the test ends, or the page would be destroyed in the middle
  // of a download.
  ASSERT_TRUE(waitFor([list] { return !list->isDownloading(); }, kTransferWaitMs));
  // The tick sits in the shared tree, so it is taken back for the tests that follow.
  channel->model()->blockSignals(true);
  channel->setData(int(Qt::Unchecked), Qt::CheckStateRole);
  channel->model()->blockSignals(false);
}
