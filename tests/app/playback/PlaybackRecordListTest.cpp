// The file-mode record panel over the real core and the device emulator:
// the rows a search gives, their texts and stored record, the plays they
// hand to the page, and whole-file and by-time downloads with their
// progress, cancellation and end.
#include "playback/PlaybackRecordList.h"

#include "GatewayTestSupport.h"
#include "playback/DownloadByTimeDialog.h"
#include "playback/DownloadByTimeFinishedDialog.h"
#include "playback/UrlCatcher.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/ItemProcessbarDelegate.h"
#include "widgets/MessageBox.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <cstring>

namespace PlaybackRecordListTest {

// A recorder with records by rule: half an hour every hour of the last day.
// Its downloads are paced over four seconds of the emulator's clock (which
// the fixture speeds up); one that stalls stops at the given per mille until
// it is stopped. The emulator sends a file as its small test pictures, some
// ten thousand of them, which a loaded machine under the sanitizers needs
// many seconds for: the waits for a download's end allow for that.
QByteArray worldJson(int downloadStallPerMille = -1)
{
  // %1 is the only place marker in the text, which arg() relies on; another percent sign followed
  // by a digit would be taken for a marker too. The default of -1 is used for downloads that run
  // to their end.
  return QStringLiteral(R"({"devices": [
  {"id": 1, "vendor": "maker", "name": "Cam", "address": "127.0.0.31", "port": 9000,
   "analogChannels": 1, "digitalChannels": 0, "alarmInputs": 1, "alarmOutputs": 1, "downloadMs": 4000,
   "users": [{"name": "admin", "password": "admin"}]},
  {"id": 2, "vendor": "maker", "name": "Rec", "address": "127.0.0.32", "port": 9000,
   "analogChannels": 2, "digitalChannels": 0, "alarmInputs": 2, "alarmOutputs": 1, "downloadMs": 4000,
   "records": [{"channel": -1, "days": 1, "everyMinutes": 60, "lengthMinutes": 30,
                "kinds": "RMHA-", "fileSize": 2097152}],
   "faults": {"downloadStallPerMille": %1},
   "users": [{"name": "admin", "password": "admin"}]}
]})")
      .arg(downloadStallPerMille)
      .toUtf8();
}

// The window number, device value and vendor are fixed at non-zero values, so that a field lost on
// the way through a row differs from the zeroed default. kilobytes is the unit of FileSize, and
// the times are seconds since the epoch.
Tarsk_RecordInfo makeRecord(int device, int channel, int source, int type, int64_t begin, int64_t end, int kilobytes,
                            const char* name)
{
  Tarsk_RecordInfo record;
  // memset also clears the padding between the fields, which matters because a test compares whole
  // records with memcmp.
  std::memset(&record, 0, sizeof record);
  record.DeviceId = device;
  record.Channel = channel;
  record.WindowNumber = 7;
  record.Source = source;
  record.RecordType = type;
  record.DeviceValue = 5;
  record.FileSize = kilobytes;
  record.Vendor = 3;
  // snprintf cuts a name that is too long and still terminates it, and the rest of the field stays
  // zero from the memset.
  std::snprintf(record.FileName, sizeof record.FileName, "%s", name);
  record.BeginTime = begin;
  record.EndTime = end;
  return record;
}

QString toast()
{
  return FancyMessageBox::instance()->text();
}

}  // namespace PlaybackRecordListTest

using namespace PlaybackRecordListTest;

// The fixture gives each test a recorder in the core and an empty panel. Rows come in two ways:
// add() calls the panel's slot with a made-up record, while searchDevice() connects the core's
// signal and queries the emulator. Only rows from a real search can be downloaded to the end.
class CPlaybackRecordListTest : public CGatewayTest {
protected:
  QByteArray emulatedWorld() const override { return worldJson(); }

  void SetUp() override
  {
    CGatewayTest::SetUp();
    m_recorderId = addEmulatedDevice(kRecorder);
    // A fatal failure in SetUp keeps the test body from running, so no test meets a recorder that
    // was never added.
    ASSERT_GT(m_recorderId, 0);
    m_list = std::make_unique<CPlaybackRecordList>(256);
    // The message box is shared between tests, so its last text is removed before each one.
    FancyMessageBox::instance()->setText(QString());
  }

  void TearDown() override
  {
    // The panel goes before the base is torn down, so it does not outlive the gateway it works
    // with.
    m_list.reset();
    CGatewayTest::TearDown();
  }

  // Device and channel are taken from the record itself, as the signal would carry them. A result
  // of 0 adds a row; the negative results are refusals and add none.
  void add(const Tarsk_RecordInfo& record, int result = 0) { m_list->onRecordSearched(record.DeviceId, record.Channel, record, result); }
  // Gives null for a row or column that does not exist. Column 0 is the default because its item
  // carries the stored record, the progress and the download states.
  QStandardItem* item(int row, int column = 0) const { return m_list->model()->item(row, column); }

  // Searches the recorder's channel over the emulator and waits for its rows.
  int searchDevice(int channel)
  {
    // Returns -1 without a login, so a caller's ASSERT_GT(searchDevice(...), 0) fails there
    // instead of going on with an empty table.
    if (!waitLoggedIn(m_recorderId))
      return -1;
    // A test may search twice. Without UniqueConnection the second call would connect the slot
    // again and each record found would be added as two rows.
    QObject::connect(m_gateway, &CGlobalLogic::recordSearched, m_list.get(), &CPlaybackRecordList::onRecordSearched,
            Qt::UniqueConnection);
    m_list->onGetRecordSource(1);
    const QDateTime now = QDateTime::currentDateTime();
    // Each search has a number of its own, as the search panel gives them.
    m_gateway->queryDeviceRecord(m_recorderId, channel, now.addDays(-1), now, 0, ++m_searchNumber);
    // The wait ends at the first row, and settle leaves time for the others. If rows of an earlier
    // search are still there it ends at once, so clear the list before searching again. On a
    // timeout the count returned is simply 0.
    waitFor([this] { return m_list->model()->rowCount() > 0; });
    settle(300);
    return m_list->model()->rowCount();
  }

  // The download signals that came, for a failure's message.
  QString describeDownloadSignals() const
  {
    QStringList out;
    for (const char* signature : {"updateDownloadFilesPos(long,int,int,QByteArray,QByteArray,long)",
                                  "updateDownloadFileState(long,int,QByteArray,int)"}) {
      const QList<QVariantList> seen = m_recorder->arguments(signature);
      // last() must not be called on an empty list, so a signal that never came is shown as x0
      // with empty brackets.
      out << QStringLiteral("%1 x%2, last (%3)")
                 .arg(QLatin1String(signature))
                 .arg(seen.size())
                 .arg(seen.isEmpty() ? QString() : describe(seen.last()));
    }
    return out.join(QStringLiteral("; "));
  }

  // The recorder's id in the core. It is not to be confused with m_recorder, which holds the
  // signals that were recorded.
  int m_recorderId = 0;
  int m_searchNumber = 0;
  std::unique_ptr<CPlaybackRecordList> m_list;
};

TEST_F(CPlaybackRecordListTest, LengthsAndSizesReadInTheirLargestWholeUnit)
{
  const struct {
    int seconds;
    const char* text;
  } lengths[] = {{0, "0Seconds"}, {59, "59Seconds"}, {60, "1Minutes"}, {3599, "59Minutes"}, {3600, "1Hours"},
                 {86399, "23Hours"}};
  for (const auto& c : lengths)
    EXPECT_EQ(CPlaybackRecordList::lengthText(1000, 1000 + c.seconds), QString::fromLatin1(c.text)) << c.seconds;
  // The size limits are exclusive: 1024 KB stays in KB and 1025 becomes 1.0MB; 1048576 KB is still
  // 1024.0MB and one more gives 1.0GB. 5 * 1048576 / 2 is 2621440 KB, or 2.5GB. Zero and negative
  // sizes give an empty text.
  const struct {
    int kilobytes;
    const char* text;
  } sizes[] = {{0, ""}, {1, "1KB"}, {1024, "1024KB"}, {1025, "1.0MB"}, {1048576, "1024.0MB"}, {1048577, "1.0GB"},
               {5 * 1048576 / 2, "2.5GB"}, {-3, ""}};
  for (const auto& c : sizes)
    EXPECT_EQ(CPlaybackRecordList::sizeText(c.kilobytes), QString::fromLatin1(c.text)) << c.kilobytes;
}

TEST_F(CPlaybackRecordListTest, ARowShowsTheRecordAndKeepsEveryFieldToRebuildIt)
{
  QTableView* table = m_list->table();
  QStringList headers;
  for (int column = 0; column < 7; ++column)
    headers << m_list->model()->headerData(column, Qt::Horizontal).toString();
  EXPECT_EQ(headers, QStringList({"Device Name", "Channel Name", "Record Type", "Begin Time", "End Time",
                                  "Record Length", "Operation"}));
  // Only the first six columns have a width to check; the Operation column is left out.
  const int widths[] = {120, 120, 120, 150, 150, 120};
  for (int column = 0; column < 6; ++column)
    EXPECT_EQ(table->columnWidth(column), widths[column]) << column;
  EXPECT_TRUE(qobject_cast<CItemProcessbarDelegate*>(table->itemDelegateForColumn(5)));
  EXPECT_TRUE(table->verticalHeader()->isHidden());

  const QDateTime begin(QDate(2026, 3, 10), QTime(9, 0, 5));
  m_list->onGetRecordSource(1);
  const Tarsk_RecordInfo record = makeRecord(m_recorderId, 1, 1, 3, begin.toSecsSinceEpoch(),
                                             begin.addSecs(3600).toSecsSinceEpoch(), 2048, "rec/ch01_0900.dav");
  add(record);
  ASSERT_EQ(m_list->model()->rowCount(), 1);
  EXPECT_EQ(item(0, 0)->text(), QStringLiteral("dev2"));
  // Channels count from 0 in the record and from 1 on the screen, so channel 1 reads Channel2.
  EXPECT_EQ(item(0, 1)->text(), QStringLiteral("Channel2"));
  EXPECT_EQ(item(0, 2)->text(), QStringLiteral("Regular"));
  EXPECT_EQ(item(0, 3)->text(), QStringLiteral("2026-03-10,09:00:05"));
  EXPECT_EQ(item(0, 4)->text(), QStringLiteral("2026-03-10,10:00:05"));
  // The length column joins both texts: 3600 seconds give 1Hours and 2048 KB give 2.0MB.
  EXPECT_EQ(item(0, 5)->text(), QStringLiteral("1Hours 2.0MB"));
  EXPECT_EQ(item(0, 5)->textAlignment(), Qt::AlignHCenter);
  EXPECT_EQ(item(0, 2)->textAlignment(), Qt::AlignCenter);
  EXPECT_EQ(table->rowHeight(0), 20);

  // The roles are given by number, so a renumbering of the panel's constants shows up here. They
  // all sit on the item of column 0.
  const struct {
    int role;
    QVariant value;
  } roles[] = {
      {Qt::UserRole, 0},         {Qt::UserRole + 21, 7},   {Qt::UserRole + 22, m_recorderId},
      {Qt::UserRole + 23, 1},    {Qt::UserRole + 24, 3},   {Qt::UserRole + 25, qint64(record.BeginTime)},
      {Qt::UserRole + 26, qint64(record.EndTime)},         {Qt::UserRole + 27, 2048},
      {Qt::UserRole + 28, 1},    {Qt::UserRole + 34, QStringLiteral("rec/ch01_0900.dav")},
      {Qt::UserRole + 37, 0},    {Qt::UserRole + 39, 0},   {Qt::UserRole + 42, 3},
  };
  for (const auto& r : roles)
    EXPECT_EQ(item(0)->data(r.role), r.value) << r.role - Qt::UserRole;

  // Left uninitialized: rowToRecord has to write the whole structure, padding included, or the
  // memcmp below would meet stray bytes.
  Tarsk_RecordInfo rebuilt;
  m_list->rowToRecord(item(0), &rebuilt);
  Tarsk_RecordInfo expected = record;
  expected.DeviceValue = 0;  // not kept
  EXPECT_EQ(std::memcmp(&rebuilt, &expected, sizeof rebuilt), 0);
  // Device, channel and file name must all match; one that differs gives -1, as the two lines
  // below show.
  EXPECT_EQ(m_list->findRow(m_recorderId, 1, QStringLiteral("rec/ch01_0900.dav")), 0);
  EXPECT_EQ(m_list->findRow(m_recorderId, 0, QStringLiteral("rec/ch01_0900.dav")), -1);
  EXPECT_EQ(m_list->findRow(99, 1, QStringLiteral("rec/ch01_0900.dav")), -1);

  for (QToolButton* button : {m_list->downloadButton(0), m_list->timeDownloadButton(0)}) {
    ASSERT_TRUE(button);
    EXPECT_EQ(button->objectName(), QStringLiteral("EditDeviceButton"));
    EXPECT_EQ(button->size(), QSize(22, 22));
    EXPECT_FALSE(button->icon().isNull());
  }
  EXPECT_EQ(m_list->downloadButton(0)->toolTip(), QStringLiteral("Download"));
  EXPECT_EQ(m_list->timeDownloadButton(0)->toolTip(), QStringLiteral("Time Download"));
}

TEST_F(CPlaybackRecordListTest, ARowPlaysFromWhereItsRecordLiesWhicheverSearchTabIsChosen)
{
  const QDateTime begin(QDate(2026, 3, 10), QTime(9, 0, 5));
  const struct {
    const char* name;
    int tab;
    int source;
  } cases[] = {
      {"a device record while the Local tab is chosen", 0, 1},
      {"a local record while the Device tab is chosen", 1, 0},
      {"a device record under the Device tab", 1, 1},
  };
  // Collects the records of each playRecords signal, so its size counts records and not signals.
  // It is emptied before each play.
  QList<Tarsk_RecordInfo> played;
  QObject::connect(m_list.get(), &CPlaybackRecordList::playRecords, m_list.get(),
                   [&](QList<Tarsk_RecordInfo> records) { played += records; });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case reuses the same device, channel and file name, so the list is emptied first and
    // the new row is row 0 again.
    m_list->onClearRecordList();
    m_list->onGetRecordSource(c.tab);
    add(makeRecord(m_recorderId, 0, c.source, 1, begin.toSecsSinceEpoch(), begin.addSecs(600).toSecsSinceEpoch(),
                   1024, "rec/ch00.dav"));
    ASSERT_EQ(m_list->model()->rowCount(), 1);
    Tarsk_RecordInfo rebuilt;
    m_list->rowToRecord(item(0), &rebuilt);
    // The source comes back from the row itself, not from the tab passed to onGetRecordSource, so
    // changing tabs after a search cannot redirect a play.
    EXPECT_EQ(rebuilt.Source, c.source);
    played.clear();
    m_list->table()->selectRow(0);
    m_list->onPlayRecord(0);
    ASSERT_EQ(played.size(), 1);
    EXPECT_EQ(played[0].Source, c.source);
  }
}

TEST_F(CPlaybackRecordListTest, LocalRowsGoToTheirFileExceptMotionAlarmsAndPlayAsTheirTypeSays)
{
  CUrlCatcher urls;
  const QString folder = homePath(QStringLiteral("records/2026-03-10"));
  // Source 0 marks a local record. Type 3 is a regular one and type 2 a motion alarm, so the rows
  // differ in their button and in the signal a double click sends.
  add(makeRecord(m_recorderId, 0, 0, 3, 1000, 2000, 10, qPrintable(folder + "/a.h264")));
  add(makeRecord(m_recorderId, 0, 0, 2, 3000, 4000, 10, qPrintable(folder + "/b.h264")));
  ASSERT_TRUE(m_list->downloadButton(0));
  EXPECT_EQ(m_list->downloadButton(0)->toolTip(), QStringLiteral("Go to File"));
  EXPECT_FALSE(m_list->timeDownloadButton(0));
  EXPECT_FALSE(m_list->downloadButton(1)) << "a local motion alarm has no button";
  EXPECT_EQ(item(1, 2)->text(), QStringLiteral("MotionAlarm"));

  m_list->downloadButton(0)->click();
  ASSERT_EQ(urls.opened.size(), 1);
  // The folder that holds the record is opened, not the file.
  EXPECT_EQ(urls.opened[0], QUrl::fromLocalFile(folder));

  QSignalSpy plays(m_list.get(), &CPlaybackRecordList::playRecords);
  QSignalSpy alarms(m_list.get(), &CPlaybackRecordList::playAlarmRecord);
  // Three calls give one signal of each kind: the regular row goes to playRecords, the motion
  // alarm to playAlarmRecord, and the invalid index to neither.
  m_list->onDoubleClickedRow(m_list->model()->index(0, 3));
  m_list->onDoubleClickedRow(m_list->model()->index(1, 3));
  m_list->onDoubleClickedRow(QModelIndex());
  ASSERT_EQ(plays.size(), 1);
  EXPECT_EQ(plays[0][0].value<QList<Tarsk_RecordInfo>>().value(0).BeginTime, 1000);
  ASSERT_EQ(alarms.size(), 1);
  EXPECT_EQ(alarms[0][0].value<Tarsk_RecordInfo>().BeginTime, 3000);

  plays.clear();
  QSignalSpy stopped(m_list.get(), &CPlaybackRecordList::playbackStoped);
  QSignalSpy paused(m_list.get(), &CPlaybackRecordList::playbackPaused);
  // Nothing is selected, as the double-click slot was called directly and selects no row. Besides
  // the toast the panel reports stopped and paused, both true.
  m_list->onPlayRecord(0);
  EXPECT_EQ(toast(), QStringLiteral("Please select a record file!"));
  ASSERT_EQ(stopped.size(), 1);
  EXPECT_TRUE(stopped[0][0].toBool());
  ASSERT_EQ(paused.size(), 1);
  EXPECT_TRUE(paused[0][0].toBool());
  m_list->table()->selectRow(1);
  m_list->onPlayRecord(0);
  ASSERT_EQ(plays.size(), 1) << "Play plays the selection whatever its type";
  EXPECT_EQ(plays[0][0].value<QList<Tarsk_RecordInfo>>().value(0).BeginTime, 3000);
}

TEST_F(CPlaybackRecordListTest, EmptyAndRefusedSearchesSayWhyAndAddNoRow)
{
  const struct {
    int result;
    // -25 and -1 have texts of their own; the second is built from the device name and the channel
    // counted from 1, so channel 1 gives 2. Another code such as -7 sets an empty text.
    const char* text;
  } cases[] = {{-25, "Function does not support"}, {-1, "dev2channel:2no record file"}, {-7, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    // The placeholder proves that the slot sets the text in every case: for -7 it must be replaced
    // by an empty one and not just left alone.
    FancyMessageBox::instance()->setText(QStringLiteral("x"));
    m_list->onRecordSearched(m_recorderId, 1, Tarsk_RecordInfo{}, c.result);
    EXPECT_EQ(toast(), QString::fromLatin1(c.text));
  }
  EXPECT_EQ(m_list->model()->rowCount(), 0);
}

TEST_F(CPlaybackRecordListTest, SixteenPicturesShareTheChosenPartOfTheRecord)
{
  // At start both lengths are 1000: the pictures cover 0 to 1000.
  const struct {
    int progress;
    const char* icon;
  } cases[] = {
      {0, "/icons/TimeDownload1.png"},   {62, "/icons/TimeDownload1.png"},  {63, "/icons/TimeDownload2.png"},
      {125, "/icons/TimeDownload2.png"}, {126, "/icons/TimeDownload3.png"}, {500, "/icons/TimeDownload8.png"},
      {937, "/icons/TimeDownload15.png"}, {938, "/icons/TimeDownload16.png"}, {999, "/icons/TimeDownload16.png"},
      {1000, "/icons/flag.png"},          {-5, "/icons/TimeDownload16.png"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(m_list->timeDownloadIcon(c.progress), QString::fromLatin1(c.icon)) << c.progress;
}

TEST_F(CPlaybackRecordListTest, AByTimeRangeOfAnEmptyRecordShowsTheLastPictureUntilItEnds)
{
  add(makeRecord(m_recorderId, 0, 1, 3, 5000, 5000, 10, "empty.dav"));
  // The dialog opens for the record of length 0; cancelling it keeps the length.
  QTimer::singleShot(0, [] {
    // This runs inside the dialog's own event loop. It has to be queued before the click, because
    // the click does not return until the dialog is closed.
    if (QWidget* dialog = QApplication::activeModalWidget())
      dialog->close();
  });
  m_list->timeDownloadButton(0)->click();
  // The length is taken over as soon as the dialog opens, so it is 0 now even though no download
  // was started.
  EXPECT_EQ(m_list->recordLength(), 0);
  // A length of 0 leaves no range to share among the pictures, so each progress below 1000 gives
  // the last one; 1000 is still the flag.
  EXPECT_EQ(m_list->timeDownloadIcon(0), QStringLiteral("/icons/TimeDownload16.png"));
  EXPECT_EQ(m_list->timeDownloadIcon(500), QStringLiteral("/icons/TimeDownload16.png"));
  EXPECT_EQ(m_list->timeDownloadIcon(1000), QStringLiteral("/icons/flag.png"));
  EXPECT_FALSE(m_list->isDownloading());
}

TEST_F(CPlaybackRecordListTest, AWholeFileDownloadRunsToTheEndAndThenGoesToItsFile)
{
  ASSERT_GT(searchDevice(0), 0);
  EXPECT_FALSE(m_list->downloadButton(0)->icon().isNull());
  QTableView* table = m_list->table();
  // Width and position are noted before the download starts, to be compared after it ends. A
  // column that grew with its percentage text would move the buttons away from the pointer.
  const int lengthWidth = table->columnWidth(CPlaybackRecordList::LengthColumn);
  const int operationsAt = table->columnViewportPosition(CPlaybackRecordList::OperationColumn);
  // The text at progress 1000 is the finished one, and the column must already be wider than that
  // while nothing has been downloaded.
  const QString finishedText = CItemProcessbarDelegate::cellText(item(0, 5)->text(), 1000);
  EXPECT_GT(lengthWidth, table->fontMetrics().horizontalAdvance(finishedText))
      << "a row that can be downloaded brings the room for its percentage";
  m_list->downloadButton(0)->click();
  ASSERT_EQ(item(0)->data(CPlaybackRecordList::DownloadStateRole).toInt(), 1) << "the core took the download";
  EXPECT_TRUE(m_list->isDownloading());
  EXPECT_EQ(m_list->downloadButton(0)->toolTip(), QStringLiteral("Cancel Download"));
  // onIsDownloading answers through its reference argument. It starts as false, so the true
  // checked below can only come from the panel.
  bool running = false;
  m_list->onIsDownloading(running);
  EXPECT_TRUE(running);

  // A second download waits for the first.
  m_list->downloadButton(1)->click();
  EXPECT_EQ(toast(), QStringLiteral("the record is downloading, please wait a moment"));
  // The refused row keeps state 0: the panel runs one download at a time, whichever row it belongs
  // to.
  EXPECT_EQ(item(1)->data(CPlaybackRecordList::DownloadStateRole).toInt(), 0);

  // Progress counts per mille, so 1000 is the end. On a timeout the message adds the signals seen
  // so far, which tells a slow transfer from one that never started.
  ASSERT_TRUE(waitFor([this] { return item(0)->data(Qt::UserRole).toInt() >= 1000; }, kTransferWaitMs))
      << "progress " << item(0)->data(Qt::UserRole).toInt() << ", state "
      << item(0)->data(CPlaybackRecordList::DownloadStateRole).toInt() << "; "
      << describeDownloadSignals().toStdString();
  // Progress is stored twice, on the item of column 0 and on the length cell that the progress bar
  // delegate draws. The two must be kept in step.
  EXPECT_EQ(item(0, 5)->data(Qt::UserRole).toInt(), item(0)->data(Qt::UserRole).toInt());
  EXPECT_EQ(table->columnWidth(CPlaybackRecordList::LengthColumn), lengthWidth);
  EXPECT_EQ(table->columnViewportPosition(CPlaybackRecordList::OperationColumn), operationsAt)
      << "the row's buttons stay where the operator clicked";
  // The same button now has its third meaning, after Download and Cancel Download; the stored
  // local path and the state, back at 0, go with it.
  EXPECT_EQ(m_list->downloadButton(0)->toolTip(), QStringLiteral("Go to File"));
  EXPECT_EQ(item(0)->data(CPlaybackRecordList::DownloadStateRole).toInt(), 0);
  EXPECT_FALSE(item(0)->data(CPlaybackRecordList::LocalPathRole).toString().isEmpty());
  EXPECT_FALSE(m_list->isDownloading()) << "the end frees the panel";

  CUrlCatcher urls;
  m_list->downloadButton(0)->click();
  ASSERT_EQ(urls.opened.size(), 1);
  EXPECT_EQ(urls.opened[0],
            QUrl::fromLocalFile(QFileInfo(item(0)->data(CPlaybackRecordList::LocalPathRole).toString()).absolutePath()));
}

TEST_F(CPlaybackRecordListTest, AClearedListDoesNotHoldUpTheNextDownload)
{
  ASSERT_GT(searchDevice(0), 0);
  m_list->downloadButton(0)->click();
  ASSERT_TRUE(m_list->isDownloading());
  // This removes the rows but does not stop the transfer, so the running download has to be
  // tracked by the panel and not by a row.
  m_list->onClearRecordList();
  EXPECT_TRUE(m_list->isDownloading()) << "clearing keeps the running download";
  // The end arrives for a file that no longer has a row. The panel must still clear its busy mark,
  // or each later download would be told to wait.
  ASSERT_TRUE(waitFor([this] { return !m_list->isDownloading(); }, kTransferWaitMs)) << "its end frees the panel without a row";
  EXPECT_EQ(m_list->model()->rowCount(), 0);
  ASSERT_GT(searchDevice(0), 0);
  m_list->downloadButton(0)->click();
  EXPECT_EQ(item(0)->data(CPlaybackRecordList::DownloadStateRole).toInt(), 1) << "the next download starts";
}

// A download that stops half-way, so that the cancel always meets it
// running, however slowly the questions are answered.
class CPlaybackStalledDownloadTest : public CPlaybackRecordListTest {
protected:
  // 500 per mille is half of the file, so the progress reaches 500 and stays there until the
  // download is stopped.
  QByteArray emulatedWorld() const override { return worldJson(500); }
};

TEST_F(CPlaybackStalledDownloadTest, CancellingARunningDownloadAsksFirstAndStopsIt)
{
  ASSERT_GT(searchDevice(0), 0);
  m_list->downloadButton(0)->click();
  // Cancelling only after the stall means that the transfer cannot finish while the question is
  // open.
  ASSERT_TRUE(waitFor([this] { return item(0)->data(Qt::UserRole).toInt() >= 500; })) << "the download stalls";
  {
    // The answerer must exist before the click, because the question is asked during it. The
    // argument picks the answer, 1 for no and 0 for yes, and each one has its own scope so that
    // only one is at work at a time.
    CMessageBoxAnswerer no(1);
    m_list->downloadButton(0)->click();
    EXPECT_EQ(no.text(), QStringLiteral("Sure to cancel download?"));
  }
  EXPECT_TRUE(m_list->isDownloading());
  {
    CMessageBoxAnswerer yes(0);
    m_list->downloadButton(0)->click();
  }
  // The stop is reported later, by an event. State -1 marks the download as stopped, and the
  // progress returns to 0 so that the row can be downloaded anew.
  ASSERT_TRUE(waitFor([this] { return item(0)->data(CPlaybackRecordList::DownloadStateRole).toInt() == -1; }));
  EXPECT_EQ(item(0)->data(Qt::UserRole).toInt(), 0);
  EXPECT_EQ(m_list->downloadButton(0)->toolTip(), QStringLiteral("Download"));
  EXPECT_FALSE(m_list->isDownloading());
}

TEST_F(CPlaybackRecordListTest, ARangeDownloadRunsToTheEndAndOffersItsFolder)
{
  ASSERT_GT(searchDevice(0), 0);
  const qint64 begin = item(0)->data(CPlaybackRecordList::BeginRole).toLongLong();
  const qint64 end = item(0)->data(CPlaybackRecordList::EndRole).toLongLong();
  // Queued before the click below, which blocks in the modal dialog; the timer then fires in the
  // dialog's event loop, narrows the range and starts the download.
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<CDownloadByTimeDialog*>(QApplication::activeModalWidget());
    if (!dialog)
      return;
    // The range loses a minute at either end. For a record of 1800 seconds the chosen length is
    // 1680 while the record length stays 1800.
    dialog->beginEdit()->setDateTime(dialog->beginDateTime().addSecs(60));
    dialog->endEdit()->setDateTime(dialog->endDateTime().addSecs(-60));
    dialog->downloadButton()->click();
  });
  m_list->timeDownloadButton(0)->click();
  EXPECT_EQ(m_list->recordLength(), end - begin);
  EXPECT_EQ(m_list->chosenLength(), end - begin - 120);
  // The by-time download has a state of its own beside DownloadStateRole: 1 while it runs and 2
  // once it is finished. It makes the panel busy just as a whole-file download does.
  ASSERT_EQ(item(0)->data(CPlaybackRecordList::TimeStateRole).toInt(), 1);
  EXPECT_TRUE(m_list->isDownloading());

  // While a download runs, the click only brings the toast and opens no dialog, so nothing has to
  // be queued to close one.
  m_list->timeDownloadButton(0)->click();
  EXPECT_EQ(toast(), QStringLiteral("the record is downloading, please wait a moment"));

  ASSERT_TRUE(waitFor([this] { return item(0)->data(CPlaybackRecordList::TimeStateRole).toInt() == 2; }, kTransferWaitMs));
  EXPECT_FALSE(m_list->isDownloading());
  // The row keeps the file's path relative to the download folder, which is why the check at the
  // end puts getDownloadPath() in front of it.
  const QString written = item(0)->data(CPlaybackRecordList::TimeFileRole).toString();
  EXPECT_FALSE(written.isEmpty());

  CUrlCatcher urls;
  // With state 2 the same button opens the finished dialog instead of the range dialog. It is
  // modal too, so its answer is queued before the click.
  QTimer::singleShot(0, [] {
    if (auto* finished = qobject_cast<CDownloadByTimeFinishedDialog*>(QApplication::activeModalWidget()))
      finished->button(CDownloadByTimeFinishedDialog::OpenFilePath)->click();
  });
  m_list->timeDownloadButton(0)->click();
  ASSERT_EQ(urls.opened.size(), 1);
  EXPECT_EQ(urls.opened[0], QUrl::fromLocalFile(QFileInfo(m_gateway->getDownloadPath() + "/" + written).absolutePath()));
}

TEST_F(CPlaybackRecordListTest, AStateEventReachesOnlyTheRowOfItsDeviceAndChannel)
{
  // Two devices can hold files of the same name.
  add(makeRecord(m_recorderId, 0, 1, 3, 1000, 2000, 10, "same.dav"));
  // The three rows share one file name: row 0 differs from row 1 in its device, and row 2 from row
  // 1 in its channel.
  add(makeRecord(900, 0, 1, 3, 1000, 2000, 10, "same.dav"));
  add(makeRecord(900, 1, 1, 3, 1000, 2000, 10, "same.dav"));
  // No real download runs here; the state and both copies of the progress are set by hand. Row 0
  // stays untouched to show that it is not hit.
  for (int row : {1, 2}) {  // as a running download leaves them
    item(row)->setData(1, CPlaybackRecordList::DownloadStateRole);
    item(row)->setData(300, Qt::UserRole);
    item(row, 5)->setData(300, Qt::UserRole);
  }
  QByteArray padded("same.dav");
  padded.resize(256);  // the gateway's copy is zero-padded
  // A negative state marks the row as stopped, sets both copies of its progress back to 0 and
  // gives the button its first tooltip again. Only row 1 matches device 900 and channel 0.
  m_list->onUpdateDownloadFileState(900, 0, padded, -2);
  EXPECT_EQ(item(0)->data(CPlaybackRecordList::DownloadStateRole).toInt(), 0);
  EXPECT_EQ(item(1)->data(CPlaybackRecordList::DownloadStateRole).toInt(), -1);
  EXPECT_EQ(item(1)->data(Qt::UserRole).toInt(), 0);
  EXPECT_EQ(item(1, 5)->data(Qt::UserRole).toInt(), 0);
  EXPECT_EQ(m_list->downloadButton(1)->toolTip(), QStringLiteral("Download"));
  EXPECT_EQ(item(2)->data(CPlaybackRecordList::DownloadStateRole).toInt(), 1) << "another channel";
  EXPECT_EQ(item(2)->data(Qt::UserRole).toInt(), 300);

  // -1 ends the row as -2 does and also tells the operator that the channel is busy.
  m_list->onUpdateDownloadFileState(900, 1, padded, -1);
  EXPECT_EQ(item(2)->data(CPlaybackRecordList::DownloadStateRole).toInt(), -1);
  EXPECT_EQ(toast(), QStringLiteral("The current channel is being downloaded, please waiting!"));

  // By-time events: a finished row keeps its state; a running one returns to none.
  item(0)->setData(2, CPlaybackRecordList::TimeStateRole);
  item(1)->setData(1, CPlaybackRecordList::TimeStateRole);
  // The same event goes to both rows: row 0, already at 2, ignores it, while row 1 goes from 1
  // back to 0.
  m_list->onDownloadByTimeState(m_recorderId, 0, QStringLiteral("same.dav"), -2);
  m_list->onDownloadByTimeState(900, 0, QStringLiteral("same.dav"), -2);
  EXPECT_EQ(item(0)->data(CPlaybackRecordList::TimeStateRole).toInt(), 2);
  EXPECT_EQ(item(1)->data(CPlaybackRecordList::TimeStateRole).toInt(), 0);
  // The position drives the state: 0 leaves it at none, 400 makes it running, and 1000 makes it
  // finished and stores the name of the written file. The row is found by the record's name,
  // same.dav, and not by that of the output.
  m_list->onDownloadByTimePosChanged(900, 1, 7, QStringLiteral("out.h264"), QStringLiteral("same.dav"), 0);
  EXPECT_EQ(item(2)->data(CPlaybackRecordList::TimeStateRole).toInt(), 0) << "no progress yet";
  m_list->onDownloadByTimePosChanged(900, 1, 7, QStringLiteral("out.h264"), QStringLiteral("same.dav"), 400);
  EXPECT_EQ(item(2)->data(CPlaybackRecordList::TimeStateRole).toInt(), 1);
  m_list->onDownloadByTimePosChanged(900, 1, 7, QStringLiteral("out.h264"), QStringLiteral("same.dav"), 1000);
  EXPECT_EQ(item(2)->data(CPlaybackRecordList::TimeStateRole).toInt(), 2);
  EXPECT_EQ(item(2)->data(CPlaybackRecordList::TimeFileRole).toString(), QStringLiteral("out.h264"));
}
