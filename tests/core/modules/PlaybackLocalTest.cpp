// Playback of local record files through the exports: marked H.264 files on
// disk, registered in the user's storage.db, found by the local record
// search and played in a playback window by the player stand-in.
#include <QDateTime>
#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <utime.h>

#include <cstring>
#include <vector>

#include "PlaybackTestSupport.h"
#include "StreamGenerator.h"
#include "TarskRecords.h"
#include "media/DecodeChannelManager.h"
#include "modules/PlaybackRecordStore.h"
#include "store/DataHub.h"
#include "store/DeviceInfoManager.h"
#include "store/LocalRecordEntry.h"
#include "store/StorageManager.h"

namespace {

// Writes short encoded H.264 files with fixed dates, registers them as records, looks them up
// through the exported search and plays the result in one window, checking return codes, logged
// events and progress reports. A test calls RecordFiles first, then FindRecords, then Play,
// because each works on what the one before it left. Playback answers along two paths: window
// events go to the fixture's m_log and progress calls to m_progress, and the helpers count or wait
// on these. Both logs keep growing through a test, so counts are totals since it began.
constexpr int32_t kLocalPlayWindow = 256;
constexpr int32_t kDevice = 7;
constexpr int32_t kChannel = 1;
constexpr int64_t kFirstBegin = 1700000000;  // 2023-11-14, a whole minute apart per file

class PlaybackLocalTest : public ModuleTest {
protected:
  // The order is folder, signed-in user, library, window: the exports run on an initialised
  // library, with the user's folder already known to the hub.
  void SetUp() override
  {
    ModuleTest::SetUp();
    const QString folder = Home() + QStringLiteral("/data/users/admin");
    QDir().mkpath(folder);
    Tarsk_UserInfo admin{};
    std::strncpy(admin.Name, "admin", sizeof(admin.Name) - 1);
    CDataHub::GetInstance()->SetLoginUser(admin, folder);
    InitLibrary();
    Tarsk_Client_CreatePlayWindow(kLocalPlayWindow, 0, 1);
  }
  void TearDown() override
  {
    // The library is shut down before the singletons are released, and releasing them keeps one
    // test's user, devices and records out of the next.
    Tarsk_Client_UnInit();
    CDataHub::Release();
    CDeviceInfoManager::Release();
    CStorageManager::Release();
    CPlaybackRecordStore::Release();
    CDecodeChannelManager::Release();
    ModuleTest::TearDown();
  }

  // Writes count files of frames pictures each (25 a second) and keeps them
  // in the record-file store; the player dates a raw file's last picture at
  // its change time, which is set to the record's end.
  void RecordFiles(int count, int frames)
  {
    SStreamSettings settings;
    settings.frameCount = frames;
    settings.width = 176;
    settings.height = 144;
    std::vector<SAccessUnit> units;
    // A failed ASSERT in this helper leaves only the helper, not the test; the tests stop at their
    // own check of the record count.
    ASSERT_TRUE(CStreamGenerator::Encode(settings, units));
    const std::vector<uint8_t> bytes = CStreamGenerator::Concatenate(units);
    const QString dir = Home() + QStringLiteral("/rec");
    QDir().mkpath(dir);
    for (int i = 0; i < count; ++i) {
      const int64_t begin = kFirstBegin + 60 * i;
      // Whole seconds by integer division: at 25 pictures a second, 50 frames give 2, so the third
      // file runs from kFirstBegin + 120 to + 122.
      const int64_t end = begin + frames / settings.fps;
      // The name is the begin in local time, so it depends on the machine's time zone; in UTC the
      // first file is 20231114221320.h264.
      const QString name = QDateTime::fromSecsSinceEpoch(begin).toString(QStringLiteral("yyyyMMddhhmmss"));
      const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".h264");
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
      file.close();
      // Set only after the file is closed, since a later write would move the change time to now
      // and the played times with it.
      utimbuf times{static_cast<time_t>(end), static_cast<time_t>(end)};
      ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &times), 0);
      LocalRecordEntry entry = emptyLocalRecordEntry();
      entry.DeviceId = kDevice;
      entry.Channel = kChannel;
      entry.Type = 4;
      entry.Window = 0;
      entry.StartTime = static_cast<int32_t>(begin);
      entry.EndTime = static_cast<int32_t>(end);
      // Kept in whole units of 1024 bytes, rounded down.
      entry.FileSize = static_cast<int32_t>(bytes.size() / 1024);
      entry.Provider = 0;
      ASSERT_TRUE(setLocalRecordPath(entry, path));
      ASSERT_TRUE(CStorageManager::GetInstance()->AddRecordFile(entry));
    }
  }
  std::vector<Tarsk_RecordInfo> FindRecords()
  {
    std::vector<Tarsk_RecordInfo> records(16);
    int32_t count = static_cast<int32_t>(records.size());
    // The range opens ten seconds before the first file and covers an hour, far more than the
    // three one-minute slots the tests use at most.
    const int32_t found = Tarsk_Client_QureyLocalRecordByChannel(kDevice, kChannel, kFirstBegin - 10,
                                                                  kFirstBegin + 3600, 0, records.data(), &count);
    // The count goes in as the capacity, 16, and is read back as the number of records; a result
    // of 0 or less gives an empty list, so callers need to check only the size.
    records.resize(found > 0 ? static_cast<size_t>(count) : 0);
    return records;
  }
  int32_t Play(const std::vector<Tarsk_RecordInfo>& records)
  {
    // The address of m_progress travels as the user value and comes back in Record, so the fixture
    // must outlive the playback; TearDown shuts the library down while the member still exists.
    return Tarsk_Client_PlaybackByFile(kLocalPlayWindow, records.data(), static_cast<int32_t>(records.size()), 0,
                                       &CProgressLog::Record, m_progress.User());
  }
  int StartEvents() { return CountOf([](const SeenEvent& e) { return IsStateEvent(e, kLocalPlayWindow, 0, 0); }); }
  int CountOf(const std::function<bool(const SeenEvent&)>& match)
  {
    int n = 0;
    for (const SeenEvent& e : m_log.Snapshot())
      n += match(e) ? 1 : 0;
    return n;
  }
  // Speeds in the order they were announced, where 1024 is normal: 2048 is double speed and 512
  // half.
  std::vector<intptr_t> SpeedEvents()
  {
    std::vector<intptr_t> speeds;
    for (const SeenEvent& e : m_log.Snapshot())
      if (e.eventClass == 3 && e.code == 16)
        speeds.push_back(e.v[2]);
    return speeds;
  }
  bool WaitFileEnds(int count)
  {
    // Position -1 marks the end of a file, so a list of three files yields three such calls.
    return m_progress.WaitForCount([](const ProgressCall& c) { return c.window == kLocalPlayWindow && c.position == -1; },
                                   count, kEmulatorWaitMs);
  }

  CProgressLog m_progress;
};

TEST_F(PlaybackLocalTest, EmptyListAndUnknownWindowAreRefused)
{
  RecordFiles(1, 25);
  const std::vector<Tarsk_RecordInfo> records = FindRecords();
  ASSERT_EQ(records.size(), 1u);
  // The user value 0 would have Record work on a null log, so these three calls depend on being
  // refused before any progress is reported.
  EXPECT_EQ(Tarsk_Client_PlaybackByFile(kLocalPlayWindow, nullptr, 1, 0, &CProgressLog::Record, 0), -1);
  EXPECT_EQ(Tarsk_Client_PlaybackByFile(kLocalPlayWindow, records.data(), 0, 0, &CProgressLog::Record, 0), -1);
  EXPECT_EQ(Tarsk_Client_PlaybackByFile(300, records.data(), 1, 0, &CProgressLog::Record, 0), -37);
  int32_t state = 0;
  // An idle window has two answers: -23 from GetPlayStatus and 0 from GetPlaybackStatus.
  EXPECT_EQ(Tarsk_Client_GetPlayStatus(kLocalPlayWindow, &state), -23);
  EXPECT_EQ(Tarsk_Client_GetPlaybackStatus(kLocalPlayWindow), 0);
  // A file that is gone leaves the window idle without a start event.
  std::vector<Tarsk_RecordInfo> gone = records;
  std::strncpy(gone[0].FileName, "/nonexistent/20231114000000.h264", sizeof gone[0].FileName - 1);
  // The list itself is accepted with 1 although its file can't be opened; only the status and the
  // absent start event show that nothing plays.
  EXPECT_EQ(Play(gone), 1);
  EXPECT_EQ(Tarsk_Client_GetPlaybackStatus(kLocalPlayWindow), 0);
  EXPECT_EQ(Tarsk_Client_GetPlayStatus(kLocalPlayWindow, &state), -23);
  EXPECT_EQ(StartEvents(), 0);
}

TEST_F(PlaybackLocalTest, ListContinuesAtEachFileEndWithTheSameSpeed)
{
  RecordFiles(3, 50);
  const std::vector<Tarsk_RecordInfo> records = FindRecords();
  ASSERT_EQ(records.size(), 3u);
  ASSERT_EQ(Play(records), 1);
  // Checked without waiting, so the start event has to be logged by the time Play returns.
  ASSERT_EQ(StartEvents(), 1);
  int32_t state = 0;
  EXPECT_EQ(Tarsk_Client_GetPlayStatus(kLocalPlayWindow, &state), 1);
  EXPECT_EQ(state, 3);
  // Two steps faster; every next file starts two steps faster too.
  ASSERT_EQ(Tarsk_Client_FastPlayback(kLocalPlayWindow), 1);
  ASSERT_EQ(Tarsk_Client_FastPlayback(kLocalPlayWindow), 1);
  EXPECT_EQ(Tarsk_Client_GetPlaySpeed(kLocalPlayWindow), 4096);

  ASSERT_TRUE(WaitFileEnds(3));
  ASSERT_TRUE(m_log.WaitFor([](const SeenEvent& e) { return IsStateEvent(e, kLocalPlayWindow, 1, 0); }, kEmulatorWaitMs));
  // The last stop event alone doesn't prove the window idle, so the status is polled before the
  // final checks.
  ASSERT_TRUE(WaitUntil([] { return Tarsk_Client_GetPlaybackStatus(kLocalPlayWindow) == 0; }, kEmulatorWaitMs));
  EXPECT_EQ(StartEvents(), 3);
  EXPECT_EQ(CountOf([](const SeenEvent& e) { return IsStateEvent(e, kLocalPlayWindow, 1, 0); }), 3);
  // Each file starts at normal speed and takes both steps again, which announces 2048 and 4096
  // once per file instead of a single jump to 4096.
  EXPECT_EQ(SpeedEvents(), (std::vector<intptr_t>{2048, 4096, 2048, 4096, 2048, 4096}));
  EXPECT_EQ(Tarsk_Client_GetPlaySpeed(kLocalPlayWindow), -23);
  // Every report while a file played names a time inside the three files.
  for (const ProgressCall& c : m_progress.Snapshot()) {
    // File ends (-1) and reports without a time carry nothing to compare with the records.
    if (c.position < 0 || c.playedTime == 0)
      continue;
    EXPECT_GE(c.playedTime, kFirstBegin - 1);
    // The upper bound is the end of the third file: 2 * 60 seconds after the first begin plus its
    // own 2 seconds.
    EXPECT_LE(c.playedTime, kFirstBegin + 122);
    EXPECT_LE(c.position, 1000);
  }
}

TEST_F(PlaybackLocalTest, ASlowedWindowPlaysTheNextFileAsSlow)
{
  RecordFiles(2, 25);
  const std::vector<Tarsk_RecordInfo> records = FindRecords();
  ASSERT_EQ(records.size(), 2u);
  ASSERT_EQ(Play(records), 1);
  ASSERT_EQ(Tarsk_Client_SlowPlayback(kLocalPlayWindow), 1);
  ASSERT_EQ(Tarsk_Client_SlowPlayback(kLocalPlayWindow), 1);
  ASSERT_TRUE(WaitFileEnds(1));
  // The first file's end comes before the second has started and slowed down, so both are awaited:
  // two starts and two speed events per file.
  ASSERT_TRUE(WaitUntil([this] { return StartEvents() == 2 && SpeedEvents().size() == 4; }, kEmulatorWaitMs));
  EXPECT_EQ(Tarsk_Client_GetPlaySpeed(kLocalPlayWindow), 256);
  EXPECT_EQ(SpeedEvents(), (std::vector<intptr_t>{512, 256, 512, 256}));
  // Stopped during the second file, which at a quarter of normal speed needs about four seconds
  // for its one second of pictures.
  Tarsk_Client_StopPlayback(kLocalPlayWindow);
  EXPECT_EQ(Tarsk_Client_GetPlaySpeed(kLocalPlayWindow), -23);
}

// One direction of speed change. The name becomes part of the test's name, so it must be unique
// and made of letters and digits.
struct SpeedCase {
  const char* name;
  bool faster;
  std::vector<int32_t> speeds;  // after each accepted step
};

class PlaybackLocalSpeedTest : public PlaybackLocalTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(PlaybackLocalSpeedTest, ThreeStepsPassAndAFourthIsRefused)
{
  const SpeedCase& c = GetParam();
  // Ten seconds of pictures keep the file playing through all the steps; at 8192, eight times
  // normal, it would last only 1.25 seconds.
  RecordFiles(1, 250);
  const std::vector<Tarsk_RecordInfo> records = FindRecords();
  ASSERT_EQ(records.size(), 1u);
  ASSERT_EQ(Play(records), 1);
  auto step = [&] { return c.faster ? Tarsk_Client_FastPlayback(kLocalPlayWindow) : Tarsk_Client_SlowPlayback(kLocalPlayWindow); };
  for (int32_t speed : c.speeds) {
    ASSERT_EQ(step(), 1);
    EXPECT_EQ(Tarsk_Client_GetPlaySpeed(kLocalPlayWindow), speed);
  }
  // The refused step returns 0, keeps the last speed and, as the comparison below shows, adds no
  // speed event.
  EXPECT_EQ(step(), 0);
  EXPECT_EQ(Tarsk_Client_GetPlaySpeed(kLocalPlayWindow), c.speeds.back());
  std::vector<intptr_t> expected(c.speeds.begin(), c.speeds.end());
  EXPECT_EQ(SpeedEvents(), expected);
  for (const SeenEvent& e : m_log.Snapshot())
    if (e.eventClass == 3 && e.code == 16) {
      EXPECT_EQ(e.v[0], kDevice);
      EXPECT_EQ(e.v[1], kChannel);
      EXPECT_EQ(e.v[5], 0);
    }
  // A pause brings the speed back to normal and refuses further steps.
  ASSERT_EQ(Tarsk_Client_PasuePlayback(kLocalPlayWindow), 1);
  EXPECT_EQ(Tarsk_Client_GetPlaySpeed(kLocalPlayWindow), 1024);
  EXPECT_EQ(step(), 0);
  Tarsk_Client_StopPlayback(kLocalPlayWindow);
}

INSTANTIATE_TEST_SUITE_P(BothSides, PlaybackLocalSpeedTest,
                         ::testing::Values(SpeedCase{"Faster", true, {2048, 4096, 8192}},
                                           SpeedCase{"Slower", false, {512, 256, 128}}),
                         [](const ::testing::TestParamInfo<SpeedCase>& info) { return info.param.name; });

TEST_F(PlaybackLocalTest, PauseAndFrameStepsAndTheirResume)
{
  RecordFiles(1, 250);
  const std::vector<Tarsk_RecordInfo> records = FindRecords();
  ASSERT_EQ(records.size(), 1u);
  ASSERT_EQ(Play(records), 1);
  int32_t width = 0, height = 0;
  // The picture size may not be known yet when Play returns, so it is polled.
  ASSERT_TRUE(WaitUntil([&] { return Tarsk_Client_GetVideoSize(kLocalPlayWindow, &width, &height) == 1; }, kEmulatorWaitMs));
  EXPECT_EQ(width, 176);
  EXPECT_EQ(height, 144);
  int32_t state = 0;
  ASSERT_EQ(Tarsk_Client_PasuePlayback(kLocalPlayWindow), 1);
  EXPECT_EQ(Tarsk_Client_GetPlaybackStatus(kLocalPlayWindow), 2);
  // The returned value is the play status, 1 playing or 2 paused, while the state written through
  // the pointer stays 3 in both.
  EXPECT_EQ(Tarsk_Client_GetPlayStatus(kLocalPlayWindow, &state), 2);
  EXPECT_EQ(state, 3);
  ASSERT_EQ(Tarsk_Client_PasuePlayback(kLocalPlayWindow), 1);
  EXPECT_EQ(Tarsk_Client_GetPlaybackStatus(kLocalPlayWindow), 1);

  // Stepping starts from a playing window and has its own status, 4, whichever direction the step
  // takes.
  ASSERT_EQ(Tarsk_Client_PlaybackNextFrame(kLocalPlayWindow), 1);
  EXPECT_EQ(Tarsk_Client_GetPlaybackStatus(kLocalPlayWindow), 4);
  ASSERT_EQ(Tarsk_Client_PlaybackNextFrame(kLocalPlayWindow), 1);
  ASSERT_EQ(Tarsk_Client_PlaybackPreFrame(kLocalPlayWindow), 1);
  EXPECT_EQ(Tarsk_Client_GetPlaybackStatus(kLocalPlayWindow), 4);
  // A pause after stepping resumes; the next one pauses.
  ASSERT_EQ(Tarsk_Client_PasuePlayback(kLocalPlayWindow), 1);
  EXPECT_EQ(Tarsk_Client_GetPlaybackStatus(kLocalPlayWindow), 1);
  ASSERT_EQ(Tarsk_Client_PasuePlayback(kLocalPlayWindow), 1);
  EXPECT_EQ(Tarsk_Client_GetPlaybackStatus(kLocalPlayWindow), 2);

  std::vector<intptr_t> paused;
  for (const SeenEvent& e : m_log.Snapshot())
    if (e.eventClass == 3 && e.code == 14) {
      EXPECT_EQ(e.v[0], kDevice);
      paused.push_back(e.v[2]);
    }
  // In order: pause, resume, resume after stepping, pause. The three frame steps add no event of
  // this kind.
  EXPECT_EQ(paused, (std::vector<intptr_t>{1, 0, 0, 1}));
  Tarsk_Client_StopPlayback(kLocalPlayWindow);
  EXPECT_EQ(Tarsk_Client_GetVideoSize(kLocalPlayWindow, &width, &height), 0);
  int32_t unused = 0;
  EXPECT_EQ(Tarsk_Client_GetPlayStatus(kLocalPlayWindow, &unused), -23);
}

TEST_F(PlaybackLocalTest, ProgressIsReportedWhileAFilePlays)
{
  RecordFiles(1, 250);
  const std::vector<Tarsk_RecordInfo> records = FindRecords();
  ASSERT_EQ(records.size(), 1u);
  ASSERT_EQ(Play(records), 1);
  // Two reports that carry a time are required, so the range check below can't pass on an empty
  // log.
  ASSERT_TRUE(m_progress.WaitForCount(
      [](const ProgressCall& c) { return c.window == kLocalPlayWindow && c.position >= 0 && c.playedTime > 0; }, 2,
      kEmulatorWaitMs));
  for (const ProgressCall& c : m_progress.Snapshot()) {
    EXPECT_EQ(c.window, kLocalPlayWindow);
    if (c.playedTime > 0) {
      EXPECT_GE(c.playedTime, kFirstBegin - 1);
      EXPECT_LE(c.playedTime, kFirstBegin + 10);
    }
  }
  // Zoom and sound of a playback window go to its player.
  EXPECT_EQ(Tarsk_Client_DisplayRegion(kLocalPlayWindow, 0, 0, 88, 72, 0, 0, 1), 1);
  EXPECT_EQ(Tarsk_Client_DisplayRegion(kLocalPlayWindow, 0, 0, 0, 0, 0, 0, 0), 1);
  EXPECT_EQ(Tarsk_Client_DisplayRegion(300, 0, 0, 88, 72, 0, 0, 1), 0);
  EXPECT_EQ(Tarsk_Client_OpenSound(kLocalPlayWindow), 1);
  EXPECT_EQ(Tarsk_Client_CloseSound(kLocalPlayWindow), 1);
  // A seek to the middle reports a position there.
  ASSERT_EQ(Tarsk_Client_SeekPlayback(kLocalPlayWindow, 700), 1);
  EXPECT_TRUE(m_progress.WaitForCount([](const ProgressCall& c) { return c.position >= 650; }, 1, kEmulatorWaitMs));
  Tarsk_Client_StopPlayback(kLocalPlayWindow);
}

}  // namespace
