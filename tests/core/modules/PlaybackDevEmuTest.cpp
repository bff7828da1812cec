// Device record search, downloads and their stall rules end to end: the
// exports, the dispatcher, the playback module and its sessions over the
// maker's connector, the Korrin stand-in and the device emulator.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QWaitCondition>

#include <atomic>
#include <cstring>
#include <vector>

#include "DevEmuTimescale.h"
#include "DevEmuWorld.h"
#include "DevEmuWorldFile.h"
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
#include "util/Reachability.h"

namespace {

constexpr int kWaitMs = 30000;
constexpr int kRecords = 1300;
constexpr int64_t kRecordBytes = 120000;  // what the emulator holds in each record
const char* const kAddress = "127.0.0.61";

class CEmulatorReachability : public IReachability {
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

std::atomic<int64_t> g_now{0};
int64_t TestClock()
{
  return g_now.load();
}

// What reached the app side: the records of events 1/12, copied during the
// call, and the playback module's notifications 7.
class CPlaybackSeen {
public:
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
    QDeadlineTimer deadline(kWaitMs);
    QMutexLocker lock(&m_mutex);
    while (!done())
      if (!m_changed.wait(&m_mutex, deadline))
        return done();
    return true;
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
};

CPlaybackSeen* g_seen = nullptr;
CEventLog* g_log = nullptr;

int32_t TARSK_CALL OnEvent(int32_t cls, int32_t code, intptr_t v1, intptr_t v2, intptr_t v3, intptr_t v4,
                           intptr_t v5, intptr_t v6, intptr_t user)
{
  if (cls == TARSK_EVENT_CLASS_DEVICE && code == TARSK_EVENT_DEVICE_RECORD_FOUND && v4 && g_seen)
    g_seen->AddRecord(*reinterpret_cast<const Tarsk_RecordInfo*>(v4));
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
    const QString folder = Home() + QStringLiteral("/data/users/admin");
    QDir().mkpath(folder);
    Tarsk_UserInfo admin{};
    std::strncpy(admin.Name, "admin", sizeof(admin.Name) - 1);
    CDataHub::GetInstance()->SetLoginUser(admin, folder);
    ASSERT_TRUE(CDataHub::GetInstance()->LoadGroups());
    ASSERT_TRUE(CDataHub::GetInstance()->LoadDevices());
    m_downloads = Home() + QStringLiteral("/downloads");
    QDir().mkpath(m_downloads);
  }
  void TearDown() override
  {
    Tarsk_Client_UnInit();
    CPlaybackSession::SetClock(nullptr);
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
        WaitUntil([this] { return CDataHub::GetInstance()->GetDeviceLoginState(m_device) == 2; }, kWaitMs));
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

  // Downloads the record as the playback handle asks for it: the request in
  // the store, then request 403 of kind 2 through the dispatcher.
  void StartDownload(int32_t requestId, const Tarsk_RecordInfo& record)
  {
    RecordFileEntry entry;
    std::memset(&entry, 0, sizeof entry);
    entry.DeviceId = record.DeviceId;
    entry.RecordType = static_cast<uint8_t>(record.RecordType);
    entry.Channel = static_cast<uint8_t>(record.Channel);
    entry.BeginTime = static_cast<uint32_t>(record.BeginTime);
    entry.EndTime = static_cast<uint32_t>(record.EndTime);
    std::memcpy(entry.FileName, record.FileName, sizeof entry.FileName - 1);
    entry.FileSize = record.FileSize;
    CPlaybackRequest request;
    request.RequestId = requestId;
    request.DeviceId = record.DeviceId;
    request.Channel = record.Channel;
    request.Entries.append(entry);
    CPlaybackRecordStore::GetInstance()->SetRequest(request);
    AppMessage message;
    std::memset(&message, 0, sizeof message);
    message.Type = 403;
    message.Kind = MessageKind_Request;
    message.Param0 = requestId;
    message.Param1 = PlaybackKind_DownloadFile;
    const QByteArray folder = m_downloads.toLocal8Bit();
    std::memcpy(message.Data, folder.constData(), static_cast<size_t>(folder.size()));
    ASSERT_NE(CClientLibrary::AppThread(), nullptr);
    CClientLibrary::AppThread()->PostMessage(message);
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
    return WaitUntil([target] { return CPlaybackSession::TurnCount() >= target; }, kWaitMs);
  }

  CEmulatorReachability m_reachability;
  CPlaybackSeen m_seen;
  QString m_downloads;
  int32_t m_device = 0;
};

TEST_F(PlaybackDevEmuTest, ThirteenHundredRecordsArriveAsOneEventEachFromThreePages)
{
  StartWith(-1);
  Search(7, kRecords);
  ASSERT_TRUE(m_seen.WaitRecords(kRecords));
  ASSERT_TRUE(m_log.WaitForCount(TARSK_EVENT_CLASS_DEVICE, TARSK_EVENT_DEVICE_RECORD_FOUND, kRecords, kWaitMs));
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
  ASSERT_TRUE(m_log.WaitForCount(TARSK_EVENT_CLASS_DEVICE, TARSK_EVENT_DEVICE_RECORD_FOUND, 1, kWaitMs));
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
  StartDownload(501, record);
  ASSERT_TRUE(m_seen.WaitNote(PlaybackReport_Download, 1000));
  const AppMessage done = m_seen.Note(PlaybackReport_Download, 1000);
  EXPECT_EQ(done.Param1, PlaybackKind_DownloadFile);
  EXPECT_EQ(done.DeviceId, 501);
  EXPECT_EQ(done.Param2, 0);
  EXPECT_EQ(done.Param7, m_device);
  EXPECT_STREQ(done.Data, record.FileName);
  const QString path = QString::fromLocal8Bit(done.Data + 256);
  EXPECT_TRUE(path.startsWith(m_downloads + QStringLiteral("/Gate_1_"))) << path.toStdString();
  EXPECT_TRUE(path.endsWith(QStringLiteral(".h264")));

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

// The device stops advancing a download; once the position callback has been
// silent for more than 29 seconds the session reports the stall: a download
// past 95.1 per cent counts as finished, one at half as stalled.
TEST_F(PlaybackDevEmuTest, AStallAtNinetySixPerCentFinishesAfterTheWait)
{
  g_now = 1800000000;
  CPlaybackSession::SetClock(&TestClock);
  StartWith(960);
  const Tarsk_RecordInfo record = FirstRecord();
  StartDownload(502, record);
  // The device's own step to 96 per cent, then its report as it stops there.
  ASSERT_TRUE(m_seen.WaitNote(PlaybackReport_Download, 951, 2));

  g_now += CPlaybackSession::kStallSeconds;
  ASSERT_TRUE(WaitTurns(3));
  EXPECT_FALSE(m_seen.HasNote(PlaybackReport_Position));

  g_now += 1;
  ASSERT_TRUE(m_seen.WaitNote(PlaybackReport_Position, 1000));
  const AppMessage finished = m_seen.Note(PlaybackReport_Position, 1000);
  EXPECT_EQ(finished.Param1, PlaybackKind_DownloadFile);
  EXPECT_EQ(finished.DeviceId, 502);
  EXPECT_FALSE(m_seen.HasNote(PlaybackReport_StalledEarly));
}

TEST_F(PlaybackDevEmuTest, AStallAtHalfReportsTheStallKind)
{
  g_now = 1800000000;
  CPlaybackSession::SetClock(&TestClock);
  StartWith(500);
  const Tarsk_RecordInfo record = FirstRecord();
  StartDownload(503, record);
  ASSERT_TRUE(m_seen.WaitNote(PlaybackReport_Download, 490, 2));

  g_now += CPlaybackSession::kStallSeconds + 1;
  ASSERT_TRUE(m_seen.WaitNote(PlaybackReport_StalledEarly, 0));
  const AppMessage stalled = m_seen.Note(PlaybackReport_StalledEarly, 0);
  EXPECT_EQ(stalled.Param1, PlaybackKind_DownloadFile);
  EXPECT_EQ(stalled.DeviceId, 503);
  EXPECT_EQ(stalled.Param6, 0);
  EXPECT_FALSE(m_seen.HasNote(PlaybackReport_Position));
  // The transfer keeps running on the device.
  EXPECT_EQ(World().Transfers().size(), 1u);
}

}  // namespace
