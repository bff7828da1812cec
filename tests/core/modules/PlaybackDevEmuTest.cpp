// Device record search, downloads and their stall rules end to end: the
// exports, the dispatcher, the playback module and its sessions over the
// maker's connector, the Korrin stand-in and the device emulator.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QWaitCondition>

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "DevEmuTimescale.h"
#include "DevEmuWorld.h"
#include "DevEmuWorldFile.h"
#include "ManualClock.h"
#include "ModuleTestSupport.h"
#include "TarskEvents.h"
#include "TarskRecords.h"
#include "frame/AppThread.h"
#include "frame/ClientContext.h"
#include "frame/ClientLibrary.h"
#include "frame_format.h"
#include "modules/DownloadFileName.h"
#include "modules/PlaybackRecordStore.h"
#include "modules/PlaybackSession.h"
#include "store/DataHub.h"
#include "store/DeviceInfoManager.h"
#include "util/Clock.h"
#include "util/Reachability.h"

namespace {

constexpr int kPlaybackWaitMs = 60000;
constexpr int kRecords = 1300;
constexpr int64_t kRecordBytes = 120000;  // what the emulator holds in each record
const char* const kAddress = "127.0.0.61";

class CPlaybackRecorderReachability : public IReachability {
public:
  bool PingHost(const char* host, int, uint16_t) override { return host && QByteArray(host) == kAddress; }
};

// One maker's recorder with a one-minute record every minute for two days.
QByteArray WorldJson(int downloadStallPerMille)
{
  return QStringLiteral(R"({"devices": [{
    "id": 1, "vendor": "maker", "name": "Gate", "address": "%1", "port": 9000,
    "serial": "SN61", "mac": "02:00:00:00:00:61", "deviceType": 1, "analogChannels": 2,
    "users": [{"name": "admin", "password": "admin"}],
    "streams": {"main": {"width": 352, "height": 288, "fps": 25, "gop": 25, "codec": "h264"},
                "sub": {"width": 176, "height": 144, "fps": 25, "gop": 25}},
    "downloadMs": 600,
    "records": [{"channel": -1, "days": 2, "everyMinutes": 1, "lengthMinutes": 1, "kinds": "R",
                 "fileSize": %3}],
    "faults": {"downloadStallPerMille": %2}
  }]})")
      .arg(QLatin1String(kAddress))
      .arg(downloadStallPerMille)
      .arg(kRecordBytes)
      .toUtf8();
}

// The first record the emulator's rule makes: local midnight two days back.
int64_t FirstRecordBegin()
{
  const QDateTime now = QDateTime::currentDateTime();
  return QDateTime(now.date().addDays(-2), QTime(0, 0)).toSecsSinceEpoch();
}

// A download event 3/10 or 3/11 with its two texts, copied during the call.
struct SeenDownload {
  int32_t code;
  int32_t deviceId;
  int32_t channel;
  int32_t handle;
  std::string remote;
  std::string local;
  int32_t value;
};

// What reached the app side: the records of events 1/12 and the download
// events, copied during the call, and the playback module's notifications 7.
class CPlaybackSeen {
public:
  void AddDownload(const SeenDownload& d)
  {
    QMutexLocker lock(&m_mutex);
    m_downloads.push_back(d);
    m_changed.wakeAll();
  }
  bool WaitDownload(int32_t code, int32_t handle, int32_t value)
  {
    return Wait([&] { return FindDownload(code, handle, value) != nullptr; });
  }
  SeenDownload Download(int32_t code, int32_t handle, int32_t value)
  {
    QMutexLocker lock(&m_mutex);
    const SeenDownload* d = FindDownload(code, handle, value);
    return d ? *d : SeenDownload{};
  }
  // Where the download event stands among those that arrived; -1 if none.
  int DownloadPosition(int32_t code, int32_t handle, int32_t value)
  {
    QMutexLocker lock(&m_mutex);
    const SeenDownload* d = FindDownload(code, handle, value);
    return d ? static_cast<int>(d - m_downloads.data()) : -1;
  }
  void AddRecord(const Tarsk_RecordInfo& record)
  {
    QMutexLocker lock(&m_mutex);
    m_records.push_back(record);
    m_changed.wakeAll();
  }
  void AddNote(const AppMessage& note)
  {
    QMutexLocker lock(&m_mutex);
    m_notes.push_back(note);
    m_changed.wakeAll();
  }
  bool WaitRecords(size_t count)
  {
    return Wait([&] { return m_records.size() >= count; });
  }
  bool WaitNote(int32_t report, int32_t minValue, int count = 1)
  {
    return Wait([&] {
      int seen = 0;
      for (const AppMessage& n : m_notes)
        seen += n.Param0 == report && n.Param6 >= minValue;
      return seen >= count;
    });
  }
  bool HasNote(int32_t report)
  {
    QMutexLocker lock(&m_mutex);
    return FindNote(report, INT32_MIN) != nullptr;
  }
  AppMessage Note(int32_t report, int32_t minValue)
  {
    QMutexLocker lock(&m_mutex);
    const AppMessage* n = FindNote(report, minValue);
    AppMessage copy{};
    if (n)
      copy = *n;
    return copy;
  }
  std::vector<Tarsk_RecordInfo> Records()
  {
    QMutexLocker lock(&m_mutex);
    return m_records;
  }

private:
  template <typename F>
  bool Wait(F done)
  {
    QDeadlineTimer deadline(kPlaybackWaitMs);
    QMutexLocker lock(&m_mutex);
    while (!done())
      if (!m_changed.wait(&m_mutex, deadline))
        return done();
    return true;
  }
  const SeenDownload* FindDownload(int32_t code, int32_t handle, int32_t value) const
  {
    for (const SeenDownload& d : m_downloads)
      if (d.code == code && (handle == 0 || d.handle == handle) && d.value == value)
        return &d;
    return nullptr;
  }
  const AppMessage* FindNote(int32_t report, int32_t minValue) const
  {
    for (const AppMessage& n : m_notes)
      if (n.Param0 == report && n.Param6 >= minValue)
        return &n;
    return nullptr;
  }

  QMutex m_mutex;
  QWaitCondition m_changed;
  std::vector<Tarsk_RecordInfo> m_records;
  std::vector<AppMessage> m_notes;
  std::vector<SeenDownload> m_downloads;
};

CPlaybackSeen* g_seen = nullptr;
CEventLog* g_log = nullptr;

int32_t TARSK_CALL OnEvent(int32_t cls, int32_t code, intptr_t v1, intptr_t v2, intptr_t v3, intptr_t v4,
                           intptr_t v5, intptr_t v6, intptr_t user)
{
  if (cls == TARSK_EVENT_CLASS_DEVICE && code == TARSK_EVENT_DEVICE_RECORD_FOUND && v4 && g_seen)
    g_seen->AddRecord(*reinterpret_cast<const Tarsk_RecordInfo*>(v4));
  const bool download = code == TARSK_EVENT_WINDOW_DOWNLOAD_FILE_PROGRESS ||
                        code == TARSK_EVENT_WINDOW_DOWNLOAD_TIME_PROGRESS ||
                        code == TARSK_EVENT_WINDOW_DOWNLOAD_FILE_REFUSED ||
                        code == TARSK_EVENT_WINDOW_DOWNLOAD_TIME_REFUSED;
  if (cls == TARSK_EVENT_CLASS_WINDOW && download && g_seen) {
    const bool progress = code == TARSK_EVENT_WINDOW_DOWNLOAD_FILE_PROGRESS ||
                          code == TARSK_EVENT_WINDOW_DOWNLOAD_TIME_PROGRESS;
    SeenDownload d{code, int32_t(v1), int32_t(v2), int32_t(v3), v4 ? reinterpret_cast<const char*>(v4) : "",
                   progress && v5 ? reinterpret_cast<const char*>(v5) : "", int32_t(progress ? v6 : v3)};
    g_seen->AddDownload(d);
  }
  if (g_log)
    g_log->Add(SeenEvent{cls, code, {v1, v2, v3, v4, v5, v6}, {}});
  (void)user;
  return 0;
}

void OnDispatched(const AppMessage& message, const AppMessage*, intptr_t)
{
  if (message.Kind == MessageKind_Notification && message.Type == 7 && g_seen)
    g_seen->AddNote(message);
}

class PlaybackDevEmuTest : public ModuleTest {
protected:
  void SetUp() override
  {
    ModuleTest::SetUp();
    g_seen = &m_seen;
    g_log = &m_log;
    InstallReachability(&m_reachability);
    ASSERT_NO_FATAL_FAILURE(SignInAdmin());
    m_downloads = Home() + QStringLiteral("/downloads");
    QDir().mkpath(m_downloads);
  }
  void TearDown() override
  {
    Tarsk_Client_UnInit();
    InstallClock(nullptr);
    CClientContext::GetInstance()->SetDispatchTap(nullptr, 0);
    CDataHub::Release();
    CDeviceInfoManager::Release();
    CPlaybackRecordStore::Release();
    CDownloadFileName::ForgetGivenPaths();
    InstallReachability(nullptr);
    g_seen = nullptr;
    g_log = nullptr;
    ModuleTest::TearDown();
    World().Load(SDevEmuWorldSettings());
  }
  static CDevEmuWorld& World() { return CDevEmuWorld::Instance(); }

  // Loads the world, starts the library and logs the recorder in.
  void StartWith(int downloadStallPerMille)
  {
    SDevEmuWorldSettings world;
    QString error;
    ASSERT_TRUE(CDevEmuWorldFile::Parse(WorldJson(downloadStallPerMille), world, &error))
        << error.toStdString();
    World().Load(world);
    ASSERT_EQ(Tarsk_Client_Init(0, &OnEvent, 1), 0);
    CClientContext::GetInstance()->SetDispatchTap(&OnDispatched, 0);
    m_device = Tarsk_Client_AddDeviceByIP(kAddress, 9000, "admin", "admin", 0, "Gate", 0);
    ASSERT_GT(m_device, 0);
    ASSERT_TRUE(
        WaitUntil([this] { return CDataHub::GetInstance()->GetDeviceLoginState(m_device) == 2; }, kPlaybackWaitMs));
  }

  // Searches channel 0 from the first record for count minutes.
  void Search(int32_t searchId, int count)
  {
    const int64_t begin = FirstRecordBegin();
    EXPECT_EQ(Tarsk_Client_QueryDeviceRecord(m_device, 0, begin, begin + int64_t(count) * 60, 0, searchId), 0);
  }

  static std::vector<int32_t> PageCounts()
  {
    std::vector<int32_t> counts;
    RecordSearchPage page;
    for (int i = 0; CPlaybackRecordStore::GetInstance()->GetSearchPage(i, page) == 0; ++i)
      counts.push_back(page.Count);
    return counts;
  }

  // Through the export, into the download folder; the handle's id comes
  // back in the events.
  void StartDownload(const Tarsk_RecordInfo& record)
  {
    ASSERT_EQ(Tarsk_Client_SetDownloadPath(m_downloads.toLocal8Bit().constData()), 1);
    ASSERT_EQ(Tarsk_Client_StartDownloadRecordFile(&record, nullptr, 0), 1);
  }

  Tarsk_RecordInfo FirstRecord()
  {
    Search(1, 1);
    EXPECT_TRUE(m_seen.WaitRecords(1));
    return m_seen.Records().at(0);
  }

  // Waits for the progress threads to run at least turns more turns.
  static bool WaitTurns(int turns)
  {
    const int64_t target = CPlaybackSession::TurnCount() + turns;
    return WaitUntil([target] { return CPlaybackSession::TurnCount() >= target; }, kPlaybackWaitMs);
  }

  CPlaybackRecorderReachability m_reachability;
  CPlaybackSeen m_seen;
  QString m_downloads;
  int32_t m_device = 0;
  // Installed by the stall tests; it outlives the library's threads.
  CManualClock m_clock{QDateTime::fromSecsSinceEpoch(1800000000)};
};

TEST_F(PlaybackDevEmuTest, ThirteenHundredRecordsArriveAsOneEventEachFromThreePages)
{
  StartWith(-1);
  Search(7, kRecords);
  ASSERT_TRUE(m_seen.WaitRecords(kRecords));
  ASSERT_TRUE(m_log.WaitForCount(TARSK_EVENT_CLASS_DEVICE, TARSK_EVENT_DEVICE_RECORD_FOUND, kRecords, kPlaybackWaitMs));
  EXPECT_EQ(PageCounts(), (std::vector<int32_t>{512, 512, 276}));

  const std::vector<Tarsk_RecordInfo> records = m_seen.Records();
  ASSERT_EQ(records.size(), size_t(kRecords));
  const int64_t first = FirstRecordBegin();
  for (size_t i = 0; i < records.size(); ++i) {
    const Tarsk_RecordInfo& r = records[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(r.DeviceId, m_device);
    EXPECT_EQ(r.Channel, 0);
    EXPECT_EQ(r.Source, 1);
    EXPECT_EQ(r.WindowNumber, 0);
    EXPECT_EQ(r.Vendor, 0);
    EXPECT_EQ(r.BeginTime, first + int64_t(i) * 60);
    EXPECT_EQ(r.EndTime, first + int64_t(i) * 60 + 60);
    // The maker's devices count their files in KiB.
    EXPECT_EQ(r.FileSize, kRecordBytes / 1024);
    const QString expected = QStringLiteral("ch01_%1[R].dav")
                                 .arg(QDateTime::fromSecsSinceEpoch(r.BeginTime).toString("yyyyMMddHHmmss"));
    EXPECT_EQ(QString::fromLatin1(r.FileName), expected);
    if (HasFailure())
      break;
  }
  // Each record came as its own event, none as a failure.
  for (const SeenEvent& e : m_log.Snapshot()) {
    if (e.eventClass == TARSK_EVENT_CLASS_DEVICE && e.code == TARSK_EVENT_DEVICE_RECORD_FOUND) {
      ASSERT_NE(e.v[3], 0);
    }
  }
}

TEST_F(PlaybackDevEmuTest, ANewSearchIdFreesThePagesOfTheLastAndTheSameIdKeepsThem)
{
  StartWith(-1);
  Search(1, kRecords);
  ASSERT_TRUE(m_seen.WaitRecords(kRecords));
  ASSERT_EQ(PageCounts().size(), 3u);

  Search(2, 10);
  ASSERT_TRUE(m_seen.WaitRecords(kRecords + 10));
  EXPECT_EQ(PageCounts(), (std::vector<int32_t>{10}));

  Search(2, 20);
  ASSERT_TRUE(m_seen.WaitRecords(kRecords + 30));
  EXPECT_EQ(PageCounts(), (std::vector<int32_t>{10, 20}));
}

TEST_F(PlaybackDevEmuTest, ASearchOfAnEmptyRangeGivesOneFailureEvent)
{
  StartWith(-1);
  const int64_t future = QDateTime::currentSecsSinceEpoch() + 86400;
  EXPECT_EQ(Tarsk_Client_QueryDeviceRecord(m_device, 0, future, future + 3600, 0, 3), 0);
  ASSERT_TRUE(m_log.WaitForCount(TARSK_EVENT_CLASS_DEVICE, TARSK_EVENT_DEVICE_RECORD_FOUND, 1, kPlaybackWaitMs));
  // One more search afterwards shows that nothing else was still on its way.
  Search(4, 1);
  ASSERT_TRUE(m_seen.WaitRecords(1));
  int failures = 0;
  for (const SeenEvent& e : m_log.Snapshot()) {
    if (e.eventClass == TARSK_EVENT_CLASS_DEVICE && e.code == TARSK_EVENT_DEVICE_RECORD_FOUND && e.v[3] == 0) {
      ++failures;
      EXPECT_EQ(e.v[0], m_device);
      EXPECT_EQ(e.v[2], -1);
    }
  }
  EXPECT_EQ(failures, 1);
}

TEST_F(PlaybackDevEmuTest, ADownloadReachesAThousandPerMilleWithTheEmulatorsBytes)
{
  StartWith(-1);
  const Tarsk_RecordInfo record = FirstRecord();
  StartDownload(record);
  ASSERT_TRUE(m_seen.WaitDownload(TARSK_EVENT_WINDOW_DOWNLOAD_FILE_PROGRESS, 0, 1000));
  const SeenDownload done = m_seen.Download(TARSK_EVENT_WINDOW_DOWNLOAD_FILE_PROGRESS, 0, 1000);
  EXPECT_GT(done.handle, 0);
  EXPECT_EQ(done.deviceId, m_device);
  EXPECT_EQ(done.channel, 0);
  EXPECT_EQ(done.remote, std::string(record.FileName));
  const QString path = QString::fromLocal8Bit(done.local.c_str());
  EXPECT_TRUE(path.startsWith(m_downloads + QStringLiteral("/Gate_1_"))) << done.local;
  EXPECT_TRUE(path.endsWith(QStringLiteral(".h264")));
  // The module's notification of the end named the handle's download; the
  // dispatcher's tap sees it after the event.
  ASSERT_TRUE(m_seen.WaitNote(PlaybackReport_Download, 1000));
  const AppMessage note = m_seen.Note(PlaybackReport_Download, 1000);
  EXPECT_EQ(note.Param1, PlaybackKind_DownloadFile);
  EXPECT_EQ(note.DeviceId, done.handle);
  // The handle stops the finished download, which leaves nothing on the
  // device, and the module reports the stop with -2.
  ASSERT_TRUE(WaitUntil([] { return World().Transfers().empty(); }, kPlaybackWaitMs));
  ASSERT_TRUE(m_seen.WaitDownload(TARSK_EVENT_WINDOW_DOWNLOAD_FILE_REFUSED, 0, -2));
  const SeenDownload stopped = m_seen.Download(TARSK_EVENT_WINDOW_DOWNLOAD_FILE_REFUSED, 0, -2);
  EXPECT_EQ(stopped.deviceId, m_device);
  EXPECT_EQ(stopped.remote, std::string(record.FileName));
  // The end comes before the stop: a caller that heard of the stop first
  // would take the finished download for a stopped one.
  EXPECT_LT(m_seen.DownloadPosition(TARSK_EVENT_WINDOW_DOWNLOAD_FILE_PROGRESS, 0, 1000),
            m_seen.DownloadPosition(TARSK_EVENT_WINDOW_DOWNLOAD_FILE_REFUSED, 0, -2));

  // The file holds the pictures the emulator sent: the record's bytes,
  // rounded up to a whole picture, each behind its frame header.
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  int64_t payload = 0;
  int64_t lastPayload = 0;
  int pictures = 0;
  for (int at = 0; at < bytes.size();) {
    FrameHeader header{};
    ASSERT_EQ(frame_read_header(reinterpret_cast<const uint8_t*>(bytes.constData()) + at,
                                static_cast<size_t>(bytes.size() - at), &header),
              0)
        << "at " << at;
    if (pictures == 0) {
      EXPECT_EQ(header.kind, FRAME_KIND_I);
    }
    at += header.header_len + static_cast<int>(header.payload_len);
    ASSERT_LE(at, bytes.size());
    payload += header.payload_len;
    lastPayload = header.payload_len;
    ++pictures;
  }
  EXPECT_GE(payload, kRecordBytes);
  EXPECT_LT(payload - lastPayload, kRecordBytes);
}

TEST_F(PlaybackDevEmuTest, ATimeDownloadWritesTheFileTheDeviceNamesAndEndsByItself)
{
  StartWith(-1);
  ASSERT_EQ(Tarsk_Client_SetDownloadPath(m_downloads.toLocal8Bit().constData()), 1);
  Tarsk_DownloadTimeInfo info{};
  info.DeviceId = m_device;
  info.Channel = 0;
  info.BeginTime = FirstRecordBegin();
  info.EndTime = info.BeginTime + 120;
  std::strncpy(info.FileName, "two minutes", sizeof info.FileName - 1);
  ASSERT_EQ(Tarsk_Client_DownloadByTime(&info, 0, 0), 1);
  ASSERT_TRUE(m_seen.WaitDownload(TARSK_EVENT_WINDOW_DOWNLOAD_TIME_PROGRESS, 0, 1000));
  const SeenDownload done = m_seen.Download(TARSK_EVENT_WINDOW_DOWNLOAD_TIME_PROGRESS, 0, 1000);
  EXPECT_EQ(done.deviceId, m_device);
  EXPECT_EQ(done.remote, "two minutes");
  const QFileInfo written(QDir(m_downloads).filePath(QString::fromLocal8Bit(done.local.c_str())));
  EXPECT_TRUE(written.fileName().startsWith(QStringLiteral("ch01_"))) << done.local;
  EXPECT_TRUE(written.exists()) << written.filePath().toStdString();
  EXPECT_GT(written.size(), 0);
  ASSERT_TRUE(WaitUntil([] { return World().Transfers().empty(); }, kPlaybackWaitMs));
}

TEST_F(PlaybackDevEmuTest, AFileDownloadWhileATimeDownloadOfTheChannelRunsIsRefused)
{
  StartWith(500);
  ASSERT_EQ(Tarsk_Client_SetDownloadPath(m_downloads.toLocal8Bit().constData()), 1);
  const Tarsk_RecordInfo record = FirstRecord();
  Tarsk_DownloadTimeInfo info{};
  info.DeviceId = m_device;
  info.BeginTime = record.BeginTime;
  info.EndTime = record.EndTime;
  ASSERT_EQ(Tarsk_Client_DownloadByTime(&info, 0, 0), 1);
  ASSERT_TRUE(WaitUntil([] { return World().Transfers().size() == 1; }, kPlaybackWaitMs));

  ASSERT_EQ(Tarsk_Client_StartDownloadRecordFile(&record, nullptr, 0), 1);
  ASSERT_TRUE(m_seen.WaitDownload(TARSK_EVENT_WINDOW_DOWNLOAD_FILE_REFUSED, 0, -1));
  const SeenDownload refused = m_seen.Download(TARSK_EVENT_WINDOW_DOWNLOAD_FILE_REFUSED, 0, -1);
  EXPECT_EQ(refused.deviceId, m_device);
  EXPECT_EQ(refused.channel, 0);
  EXPECT_EQ(refused.remote, std::string(record.FileName));
  EXPECT_EQ(World().Transfers().size(), 1u);
}

// The device stops advancing a download; once the position callback has been
// silent for more than 29 seconds the session reports the stall: a download
// past 95.1 per cent counts as finished, one at half as stalled.
TEST_F(PlaybackDevEmuTest, AStallAtNinetySixPerCentFinishesAfterTheWait)
{
  InstallClock(&m_clock);
  StartWith(960);
  const Tarsk_RecordInfo record = FirstRecord();
  StartDownload(record);
  // The device's own step to 96 per cent, then its report as it stops there.
  ASSERT_TRUE(m_seen.WaitNote(PlaybackReport_Download, 951, 2));

  m_clock.Advance(CPlaybackSession::kStallSeconds * 1000);
  ASSERT_TRUE(WaitTurns(3));
  EXPECT_FALSE(m_seen.HasNote(PlaybackReport_Position));

  m_clock.Advance(1000);
  ASSERT_TRUE(m_seen.WaitNote(PlaybackReport_Position, 1000));
  const AppMessage finished = m_seen.Note(PlaybackReport_Position, 1000);
  EXPECT_EQ(finished.Param1, PlaybackKind_DownloadFile);
  EXPECT_FALSE(m_seen.HasNote(PlaybackReport_StalledEarly));
  // The playback handle takes it as the end: it reports 1000 and stops the
  // device's transfer.
  ASSERT_TRUE(m_seen.WaitDownload(TARSK_EVENT_WINDOW_DOWNLOAD_FILE_PROGRESS, finished.DeviceId, 1000));
  ASSERT_TRUE(WaitUntil([] { return World().Transfers().empty(); }, kPlaybackWaitMs));
}

TEST_F(PlaybackDevEmuTest, AStallAtHalfReportsTheStallKind)
{
  InstallClock(&m_clock);
  StartWith(500);
  const Tarsk_RecordInfo record = FirstRecord();
  StartDownload(record);
  ASSERT_TRUE(m_seen.WaitNote(PlaybackReport_Download, 490, 2));

  m_clock.Advance((CPlaybackSession::kStallSeconds + 1) * 1000);
  ASSERT_TRUE(m_seen.WaitNote(PlaybackReport_StalledEarly, 0));
  const AppMessage stalled = m_seen.Note(PlaybackReport_StalledEarly, 0);
  EXPECT_EQ(stalled.Param1, PlaybackKind_DownloadFile);
  EXPECT_EQ(stalled.DeviceId, m_seen.Note(PlaybackReport_Download, 490).DeviceId);
  EXPECT_EQ(stalled.Param6, 0);
  EXPECT_FALSE(m_seen.HasNote(PlaybackReport_Position));
  // The transfer keeps running on the device.
  EXPECT_EQ(World().Transfers().size(), 1u);
}

}  // namespace
