// Playback of device record files through the exports: the playback handle,
// the dispatcher, the playback module and its sessions over the maker's
// connector, the Korrin stand-in and the device emulator, with the player
// stand-in decoding what the device sends.
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMutex>

#include <cstring>
#include <string>
#include <vector>

#include "DevEmuTimescale.h"
#include "DevEmuWorld.h"
#include "DevEmuWorldFile.h"
#include "PlaybackTestSupport.h"
#include "TarskEvents.h"
#include "TarskRecords.h"
#include "media/DecodeChannelManager.h"
#include "modules/PlaybackRecordStore.h"
#include "store/DataHub.h"
#include "store/DeviceInfoManager.h"
#include "util/Reachability.h"

namespace {

// Plays and downloads the records of an emulated camera through the client exports and checks the
// window's state, the events and the transfers the device still holds. SetUp loads the emulator's
// world, starts the library and logs the camera in; a test then searches for records and hands the
// results to the playback or download call. Library events arrive in KeepRecords, which copies the
// data behind their pointers into static lists and passes the event on to the common log. Playback
// progress takes a separate path, through a callback into m_progress. Since the work runs
// asynchronously, the tests wait for events or device state before they go on.
constexpr int kDevicePlaybackWaitMs = 60000;
constexpr int32_t kWindow = 257;
const char* const kCameraAddress = "127.0.0.62";
// One record minute plays in three seconds.
constexpr double kTimescale = 0.05;

// Lets the camera's address pass the ping check and refuses other hosts, null included, so no real
// ping is needed.
class CPlaybackDeviceReachability : public IReachability {
public:
  bool PingHost(const char* host, int, uint16_t) override { return host && QByteArray(host) == kCameraAddress; }
};

// A maker's camera with a one-minute record every minute of the last two days.
QByteArray CameraWorldJson()
{
  // The records are one minute long and start every minute, so they join without gaps and record n
  // begins n * 60 seconds after the first.
  return QStringLiteral(R"({"devices": [{
    "id": 1, "vendor": "maker", "name": "Yard", "address": "%1", "port": 9000,
    "serial": "SN62", "mac": "02:00:00:00:00:62", "deviceType": 1, "analogChannels": 1,
    "users": [{"name": "admin", "password": "admin"}],
    "streams": {"main": {"width": 176, "height": 144, "fps": 25, "gop": 25, "codec": "h264"},
                "sub": {"width": 176, "height": 144, "fps": 25, "gop": 25}},
    "records": [{"channel": -1, "days": 2, "everyMinutes": 1, "lengthMinutes": 1, "kinds": "R",
                 "fileSize": 120000}]
  }]})")
      .arg(QLatin1String(kCameraAddress))
      .toUtf8();
}

// Local midnight two days back, where the emulator's two days of records begin: on the 10th it is
// 00:00 on the 8th.
int64_t FirstCameraRecordBegin()
{
  const QDateTime now = QDateTime::currentDateTime();
  return QDateTime(now.date().addDays(-2), QTime(0, 0)).toSecsSinceEpoch();
}

// Gives each test a logged-in camera and an empty window kWindow. The callback is a plain function
// without access to the fixture, so what it collects lies in static members.
class PlaybackDeviceTest : public ModuleTest {
protected:
  void SetUp() override
  {
    ModuleTest::SetUp();
    // The time factor and the world are set before the library starts, so the camera is already
    // there when the login is tried.
    CDevEmuTimescale::SetFactor(kTimescale);
    InstallReachability(&m_reachability);
    ASSERT_NO_FATAL_FAILURE(SignInAdmin());
    SDevEmuWorldSettings world;
    QString error;
    ASSERT_TRUE(CDevEmuWorldFile::Parse(CameraWorldJson(), world, &error)) << error.toStdString();
    CDevEmuWorld::Instance().Load(world);
    {
      // The lists are static and outlive a test, so they are emptied before the library can
      // deliver new events.
      QMutexLocker lock(&s_foundMutex);
      s_found.clear();
      s_downloads.clear();
    }
    ASSERT_EQ(Tarsk_Client_Init(0, &PlaybackDeviceTest::KeepRecords, 1), 0);
    Tarsk_Client_CreatePlayWindow(kWindow, 0, 1);
    m_device = Tarsk_Client_AddDeviceByIP(kCameraAddress, 9000, "admin", "admin", 0, "Yard", 0);
    ASSERT_GT(m_device, 0);
    // AddDeviceByIP returns an id before the login is complete; the tests need state 2, logged in,
    // before they can search.
    ASSERT_TRUE(
        WaitUntil([this] { return CDataHub::GetInstance()->GetDeviceLoginState(m_device) == 2; }, kDevicePlaybackWaitMs));
  }
  void TearDown() override
  {
    // The library shuts down first, so its work has ended before the stores it uses are released
    // and the reachability object is taken away.
    Tarsk_Client_UnInit();
    CDataHub::Release();
    CDeviceInfoManager::Release();
    CPlaybackRecordStore::Release();
    CDecodeChannelManager::Release();
    InstallReachability(nullptr);
    ModuleTest::TearDown();
    // The world and the time factor belong to the process and not to the fixture, so they are
    // reset here to keep them out of the next test.
    CDevEmuWorld::Instance().Load(SDevEmuWorldSettings());
    CDevEmuTimescale::SetFactor(0);
  }

  // The first count records of channel 0 as the record search reports them.
  std::vector<Tarsk_RecordInfo> FindRecords(int count)
  {
    // The range ends one second before the minute after the last record: for three records it is
    // begin to begin + 179.
    const int64_t begin = FirstCameraRecordBegin();
    EXPECT_EQ(Tarsk_Client_QueryDeviceRecord(m_device, 0, begin, begin + int64_t(count) * 60 - 1, 0, 1), 0);
    // KeepRecords copies a record before it logs the event, so once the log has count events the
    // copies are there as well. A failed search logs an event without a record, which is why
    // callers check the size of the result. The list is emptied in SetUp alone, so a second search
    // in one test would return the earlier records too.
    EXPECT_TRUE(m_log.WaitForCount(TARSK_EVENT_CLASS_DEVICE, TARSK_EVENT_DEVICE_RECORD_FOUND, count, kDevicePlaybackWaitMs));
    QMutexLocker lock(&s_foundMutex);
    return s_found;
  }
  // Starts the records as one playlist in kWindow; the user value leads the progress callback back
  // to m_progress.
  int32_t Play(const std::vector<Tarsk_RecordInfo>& records)
  {
    return Tarsk_Client_PlaybackByFile(kWindow, records.data(), static_cast<int32_t>(records.size()), 0,
                                       &CProgressLog::Record, m_progress.User());
  }
  int Count(int32_t cls, int32_t code) { return m_log.Count(cls, code); }
  // A snapshot of the device's transfers without the downloads, so an empty result means that the
  // device plays nothing, whatever it may be downloading.
  std::vector<SDevEmuTransfer> Playbacks()
  {
    std::vector<SDevEmuTransfer> out;
    for (const SDevEmuTransfer& t : CDevEmuWorld::Instance().Transfers())
      if (!t.download)
        out.push_back(t);
    return out;
  }

  static int32_t TARSK_CALL KeepRecords(int32_t cls, int32_t code, intptr_t v1, intptr_t v2, intptr_t v3,
                                        intptr_t v4, intptr_t v5, intptr_t v6, intptr_t user);

  CPlaybackDeviceReachability m_reachability;
  CProgressLog m_progress;
  int32_t m_device = 0;
  // The records of events 1/12, copied while their pointer is valid.
  static QMutex s_foundMutex;
  // Filled on the library's side and read by the test, so this list and s_downloads are touched
  // under s_foundMutex and handed out as copies.
  static std::vector<Tarsk_RecordInfo> s_found;
  // The names of download events 3/10 and 3/11, copied during the call.
  struct DownloadSeen {
    int32_t code;
    intptr_t handle;
    std::string remote;
    std::string local;
    intptr_t perMille;
  };
  static std::vector<DownloadSeen> s_downloads;
  static std::vector<DownloadSeen> Downloads()
  {
    QMutexLocker lock(&s_foundMutex);
    return s_downloads;
  }
};

QMutex PlaybackDeviceTest::s_foundMutex;
std::vector<Tarsk_RecordInfo> PlaybackDeviceTest::s_found;
std::vector<PlaybackDeviceTest::DownloadSeen> PlaybackDeviceTest::s_downloads;

// Runs during the library's call, while the pointers in the event are valid. A record event whose
// v4 is 0 reports a failed search and adds nothing. Download events are kept when both texts are
// present.
int32_t TARSK_CALL PlaybackDeviceTest::KeepRecords(int32_t cls, int32_t code, intptr_t v1, intptr_t v2,
                                                   intptr_t v3, intptr_t v4, intptr_t v5, intptr_t v6,
                                                   intptr_t user)
{
  if (cls == TARSK_EVENT_CLASS_DEVICE && code == TARSK_EVENT_DEVICE_RECORD_FOUND && v4) {
    QMutexLocker lock(&s_foundMutex);
    s_found.push_back(*reinterpret_cast<const Tarsk_RecordInfo*>(v4));
  }
  const bool download =
      code == TARSK_EVENT_WINDOW_DOWNLOAD_FILE_PROGRESS || code == TARSK_EVENT_WINDOW_DOWNLOAD_TIME_PROGRESS;
  if (cls == TARSK_EVENT_CLASS_WINDOW && download && v4 && v5) {
    QMutexLocker lock(&s_foundMutex);
    s_downloads.push_back({code, v3, reinterpret_cast<const char*>(v4), reinterpret_cast<const char*>(v5), v6});
  }
  // Passed on last and outside the lock, so a test woken by the log finds the copies complete.
  return ModuleTest::RecordEvent(cls, code, v1, v2, v3, v4, v5, v6, user);
}

// Tells whether a file was opened in kWindow; a plain function, so it can be given to WaitFor as
// it is.
bool IsOpened(const SeenEvent& e)
{
  return e.eventClass == 3 && e.code == TARSK_EVENT_WINDOW_PLAYBACK_OPENED && e.v[2] == kWindow;
}

// Follows a playlist from the first file to the idle window and shows that a speed step belongs to
// the file it was made in, not to the list.
TEST_F(PlaybackDeviceTest, ThreeFilesPlayOneAfterAnotherEachAtNormalSpeed)
{
  const std::vector<Tarsk_RecordInfo> records = FindRecords(3);
  ASSERT_EQ(records.size(), 3u);
  ASSERT_EQ(Play(records), 1);
  EXPECT_TRUE(m_log.WaitFor([](const SeenEvent& e) { return IsStateEvent(e, kWindow, 0, 1); }, kDevicePlaybackWaitMs));
  int32_t state = 0;
  EXPECT_EQ(Tarsk_Client_GetPlayStatus(kWindow, &state), 1);
  EXPECT_EQ(state, 2);
  // The value for normal speed; the pause test reads the same one after its speed step has been
  // refused.
  EXPECT_EQ(Tarsk_Client_GetPlaySpeed(kWindow), -23);
  // The speed steps wait for the opened event, so that they apply to the first file.
  ASSERT_TRUE(m_log.WaitFor(IsOpened, kDevicePlaybackWaitMs));

  // The first file runs at the fastest speed; the fourth step is refused.
  for (int i = 0; i < 3; ++i)
    ASSERT_EQ(Tarsk_Client_FastPlayback(kWindow), 1);
  EXPECT_EQ(Tarsk_Client_FastPlayback(kWindow), 0);
  // The second file starts at normal speed again: one step is one doubling.
  ASSERT_TRUE(WaitUntil([this] { return Count(3, TARSK_EVENT_WINDOW_PLAYBACK_OPENED) >= 2; }, kDevicePlaybackWaitMs));
  ASSERT_EQ(Tarsk_Client_FastPlayback(kWindow), 1);

  // After the last file the window is idle and reported as stopped each second.
  ASSERT_TRUE(WaitUntil([] { return Tarsk_Client_GetPlaybackStatus(kWindow) == 0; }, 3 * kDevicePlaybackWaitMs));
  // Each file is opened once, so three openings also show that no file was skipped or repeated.
  EXPECT_EQ(Count(3, TARSK_EVENT_WINDOW_PLAYBACK_OPENED), 3);
  EXPECT_TRUE(WaitUntil([this] { return Count(3, TARSK_EVENT_WINDOW_PLAYBACK_CLOSED) == 3; }, kDevicePlaybackWaitMs));
  // A position of -1 marks a report from a stopped window.
  auto stopped = [](const ProgressCall& c) { return c.position == -1; };
  // Asks for two reports beyond those already counted: with one seen it waits for the third. That
  // proves the reports go on after the end.
  EXPECT_TRUE(m_progress.WaitForCount(stopped, m_progress.Count(stopped) + 2, kDevicePlaybackWaitMs));
  std::vector<intptr_t> speeds;
  for (const SeenEvent& e : m_log.Snapshot())
    if (e.eventClass == 3 && e.code == TARSK_EVENT_WINDOW_PLAYBACK_SPEED) {
      speeds.push_back(e.v[2]);
      EXPECT_EQ(e.v[0], m_device);
      EXPECT_EQ(e.v[5], 1);
    }
  // Normal speed is 1024 and each step doubles it: 2048, 4096 and 8192 come from the first file,
  // the last 2048 from the second. The refused fourth step leaves no event, and neither does the
  // return to normal speed.
  EXPECT_EQ(speeds, (std::vector<intptr_t>{2048, 4096, 8192, 2048}));
  // The device plays nothing any more.
  EXPECT_TRUE(WaitUntil([this] { return Playbacks().empty(); }, kDevicePlaybackWaitMs));
  // Positions stay inside the file.
  int playing = 0;
  // A report holds either -1 for stopped or a position from 0 to 1000 within the current file, so
  // the position may fall back when the next file starts.
  for (const ProgressCall& c : m_progress.Snapshot()) {
    EXPECT_EQ(c.window, kWindow);
    EXPECT_GE(c.position, -1);
    EXPECT_LE(c.position, 1000);
    playing += c.position >= 0 ? 1 : 0;
  }
  EXPECT_GE(playing, 2);
  // The start is the one state event of the whole list; neither a change of file nor reaching the
  // end adds another.
  EXPECT_EQ(m_log.Count(3, TARSK_EVENT_WINDOW_PLAYBACK_STATE), 1);
}

// The device sends a record's pictures stamped with the times they were
// recorded at: the progress of a file playing by itself runs through the
// record, and its played time stays inside what the search reported.
TEST_F(PlaybackDeviceTest, ADeviceFilePlaysThroughTheTimesTheSearchReported)
{
  // The player shows pictures at the record's own pace, so the device keeps
  // real time too; both at eight times normal speed, the minute lasts 7.5 s.
  CDevEmuTimescale::SetFactor(1.0);
  const std::vector<Tarsk_RecordInfo> records = FindRecords(1);
  ASSERT_EQ(records.size(), 1u);
  const Tarsk_RecordInfo& record = records[0];
  ASSERT_EQ(Play(records), 1);
  ASSERT_TRUE(m_log.WaitFor(IsOpened, kDevicePlaybackWaitMs));
  // Three doublings give eight times normal speed, the most the window accepts.
  for (int i = 0; i < 3; ++i)
    ASSERT_EQ(Tarsk_Client_FastPlayback(kWindow), 1);
  ASSERT_TRUE(WaitUntil([] { return Tarsk_Client_GetPlaybackStatus(kWindow) == 0; }, 3 * kDevicePlaybackWaitMs));

  // Reports before the first picture has been shown carry no time yet.
  std::vector<ProgressCall> playing;
  // Leaves out the stopped reports at -1 and those without a played time, which would break the
  // range checks below.
  for (const ProgressCall& c : m_progress.Snapshot())
    if (c.position >= 0 && c.playedTime != 0)
      playing.push_back(c);
  ASSERT_GE(playing.size(), 3u);
  // The first report must lie in the first 30 per cent and the last beyond 70 per cent, so a file
  // that jumps to its end or breaks off early fails.
  EXPECT_LT(playing.front().position, 300);
  EXPECT_GT(playing.back().position, 700);
  for (size_t i = 0; i < playing.size(); ++i) {
    EXPECT_GE(playing[i].playedTime, record.BeginTime) << i;
    EXPECT_LE(playing[i].playedTime, record.EndTime) << i;
    if (i > 0) {
      // Equal neighbours are allowed, since two reports can fall on the same position; a step back
      // is not.
      EXPECT_GE(playing[i].position, playing[i - 1].position) << i;
    }
  }
  // A clock stuck at one valid time would pass the range checks above, so the played time must
  // also have grown.
  EXPECT_GT(playing.back().playedTime, playing.front().playedTime);
}

// Walks one window through its states, where GetPlaybackStatus gives 1 for playing, 2 for paused,
// 4 after a frame step and 0 for stopped, and compares them with what the device does.
TEST_F(PlaybackDeviceTest, PauseStepsAndStopOfADeviceFile)
{
  const std::vector<Tarsk_RecordInfo> records = FindRecords(1);
  ASSERT_EQ(records.size(), 1u);
  ASSERT_EQ(Play(records), 1);
  ASSERT_TRUE(m_log.WaitFor(IsOpened, kDevicePlaybackWaitMs));
  // The window can report the file as opened before the test sees the transfer on the device, so
  // this is awaited on its own.
  ASSERT_TRUE(WaitUntil([this] { return Playbacks().size() == 1; }, kDevicePlaybackWaitMs));

  // One call both pauses and resumes. The window's status changes at once, while the device
  // follows later and has to be waited for.
  ASSERT_EQ(Tarsk_Client_PasuePlayback(kWindow), 1);
  EXPECT_EQ(Tarsk_Client_GetPlaybackStatus(kWindow), 2);
  EXPECT_TRUE(WaitUntil([this] { return !Playbacks().empty() && Playbacks()[0].paused; }, kDevicePlaybackWaitMs));
  // A paused window refuses a speed step and stays at normal speed, as the check of -23 further
  // down confirms.
  EXPECT_EQ(Tarsk_Client_FastPlayback(kWindow), 0);
  ASSERT_EQ(Tarsk_Client_PasuePlayback(kWindow), 1);
  EXPECT_EQ(Tarsk_Client_GetPlaybackStatus(kWindow), 1);
  EXPECT_TRUE(WaitUntil([this] { return !Playbacks().empty() && !Playbacks()[0].paused; }, kDevicePlaybackWaitMs));

  // Steps forward and back both leave the window in state 4, which differs from paused: the next
  // pause call resumes from it.
  ASSERT_EQ(Tarsk_Client_PlaybackNextFrame(kWindow), 1);
  EXPECT_EQ(Tarsk_Client_GetPlaybackStatus(kWindow), 4);
  ASSERT_EQ(Tarsk_Client_PlaybackPreFrame(kWindow), 1);
  EXPECT_EQ(Tarsk_Client_GetPlaybackStatus(kWindow), 4);
  // A pause after frame steps resumes; the next one pauses.
  ASSERT_EQ(Tarsk_Client_PasuePlayback(kWindow), 1);
  EXPECT_EQ(Tarsk_Client_GetPlaybackStatus(kWindow), 1);
  ASSERT_EQ(Tarsk_Client_PasuePlayback(kWindow), 1);
  EXPECT_EQ(Tarsk_Client_GetPlaybackStatus(kWindow), 2);
  EXPECT_EQ(Tarsk_Client_GetPlaySpeed(kWindow), -23);
  // The window was paused twice by now, yet a pause asked for through the export raises no paused
  // event.
  EXPECT_EQ(Count(3, TARSK_EVENT_WINDOW_PLAYBACK_PAUSED), 0);

  // The status is 0 as soon as the call returns; the state event, the end of the device's transfer
  // and the closed event follow in their own time.
  ASSERT_EQ(Tarsk_Client_StopPlayback(kWindow), 1);
  EXPECT_EQ(Tarsk_Client_GetPlaybackStatus(kWindow), 0);
  EXPECT_TRUE(m_log.WaitFor([](const SeenEvent& e) { return IsStateEvent(e, kWindow, 1, 1); }, kDevicePlaybackWaitMs));
  EXPECT_TRUE(WaitUntil([this] { return Playbacks().empty(); }, kDevicePlaybackWaitMs));
  EXPECT_TRUE(m_log.WaitFor(
      [](const SeenEvent& e) { return e.eventClass == 3 && e.code == TARSK_EVENT_WINDOW_PLAYBACK_CLOSED; },
      kDevicePlaybackWaitMs));
}

// Runs a download by file and then one by time, and tells their events apart by code and handle.
TEST_F(PlaybackDeviceTest, DownloadsByFileAndByTimeReportTheirProgressUnderTheirHandles)
{
  const QString folder = Home() + QStringLiteral("/dl");
  QDir().mkpath(folder);
  ASSERT_EQ(Tarsk_Client_SetDownloadPath(folder.toLocal8Bit().constData()), 1);
  const std::vector<Tarsk_RecordInfo> records = FindRecords(1);
  ASSERT_EQ(records.size(), 1u);
  // A null record gives 1 like a real one, so the return value does not show that a download
  // began; the events do. The time download below answers null with -1.
  EXPECT_EQ(Tarsk_Client_StartDownloadRecordFile(nullptr, nullptr, 0), 1);
  ASSERT_EQ(Tarsk_Client_StartDownloadRecordFile(&records[0], nullptr, 0), 1);
  // True once an event of this code has reached 1000 per mille. It works on a copy of the list, so
  // it can be polled while new events come in.
  auto finished = [](int32_t code) {
    for (const DownloadSeen& d : Downloads())
      if (d.code == code && d.perMille == 1000)
        return true;
    return false;
  };
  ASSERT_TRUE(WaitUntil([&] { return finished(TARSK_EVENT_WINDOW_DOWNLOAD_FILE_PROGRESS); }, kDevicePlaybackWaitMs));
  // 0 means that no event has been seen yet; the first one sets the handle and the later ones must
  // carry the same.
  intptr_t fileHandle = 0;
  for (const DownloadSeen& d : Downloads()) {
    if (d.code != TARSK_EVENT_WINDOW_DOWNLOAD_FILE_PROGRESS)
      continue;
    EXPECT_EQ(d.remote, std::string(records[0].FileName));
    EXPECT_EQ(QFileInfo(QString::fromLocal8Bit(d.local.c_str())).absolutePath(), QDir(folder).absolutePath());
    EXPECT_GE(d.perMille, 0);
    EXPECT_LE(d.perMille, 1000);
    EXPECT_TRUE(fileHandle == 0 || fileHandle == d.handle);
    // The size is checked at 1000 alone, because earlier in the download the file may still be
    // empty.
    if (d.perMille == 1000) {
      EXPECT_GT(QFileInfo(QString::fromLocal8Bit(d.local.c_str())).size(), 0);
    }
    fileHandle = d.handle;
  }
  EXPECT_GT(fileHandle, 0);
  // The second download starts when the device has dropped the first, so the two never share the
  // channel.
  EXPECT_TRUE(WaitUntil([this] { return CDevEmuWorld::Instance().Transfers().empty(); }, kDevicePlaybackWaitMs));

  Tarsk_DownloadTimeInfo range{};
  range.DeviceId = m_device;
  range.Channel = 0;
  range.BeginTime = records[0].BeginTime;
  range.EndTime = records[0].EndTime;
  // The struct starts zeroed and the copy stops one byte short of the field, so the name stays
  // terminated.
  std::strncpy(range.FileName, "yard-morning", sizeof range.FileName - 1);
  EXPECT_EQ(Tarsk_Client_DownloadByTime(nullptr, 0, 0), -1);
  ASSERT_EQ(Tarsk_Client_DownloadByTime(&range, 0, 0), 1);
  ASSERT_TRUE(WaitUntil([&] { return finished(TARSK_EVENT_WINDOW_DOWNLOAD_TIME_PROGRESS); }, kDevicePlaybackWaitMs));
  for (const DownloadSeen& d : Downloads())
    if (d.code == TARSK_EVENT_WINDOW_DOWNLOAD_TIME_PROGRESS) {
      // A time download reports the name the caller gave it in place of a record's file name.
      EXPECT_EQ(d.remote, "yard-morning");
      EXPECT_FALSE(d.local.empty());
      // A handle of its own keeps its progress apart from that of the finished file download.
      EXPECT_NE(d.handle, fileHandle);
    }
  // The time download ends by itself at 1000; the device keeps no transfer.
  EXPECT_TRUE(WaitUntil([this] { return CDevEmuWorld::Instance().Transfers().empty(); }, kDevicePlaybackWaitMs));
}

}  // namespace
