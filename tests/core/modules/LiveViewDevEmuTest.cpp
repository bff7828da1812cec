// Live video end to end through the exports: the device login module, the
// live-view module and handle and the alarm handle over the maker's connector,
// the Korrin stand-in and the device emulator's demo world, with the player
// stand-in decoding every picture (no windows: decode only).
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMutex>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <set>
#include <vector>

#include "DevEmuModuleTest.h"
#include "DevEmuWorldFile.h"
#include "EmulatorReachability.h"
#include "PictureMarker.h"
#include "frame/AppMessage.h"
#include "frame/ClientContext.h"
#include "modules/RecordFileRegistry.h"
#include "store/CoreSettings.h"
#include "store/DataHub.h"
#include "store/DeviceInfoManager.h"
#include "util/Reachability.h"

namespace {

constexpr int kCamera = 1;    // demo camera, 127.0.0.21, one channel
constexpr int kLiveViewRecorder = 2;  // demo recorder, 127.0.0.22

// The emulator's devices answer; nothing else on the network does.
QList<ClosedRecordFile> g_registered;
QMutex g_registeredMutex;

bool KeepRecordFile(const ClosedRecordFile& entry, intptr_t)
{
  QMutexLocker lock(&g_registeredMutex);
  g_registered.append(entry);
  return true;
}

// The device-changed notices (type 8) the dispatcher has handled, whoever
// sent them.
constexpr int32_t kDeviceChangedNote = 8;
std::atomic<int> g_deviceChangedHandled{0};

void CountDeviceChangedNotes(const AppMessage& message, const AppMessage*, intptr_t)
{
  if (message.Kind == MessageKind_Notification && message.Type == kDeviceChangedNote)
    ++g_deviceChangedHandled;
}

class LiveViewDevEmuTest : public DevEmuModuleTest {
protected:
  void SetUp() override
  {
    {
      QMutexLocker lock(&g_registeredMutex);
      g_registered.clear();
    }
    CRecordFileRegistry::Install(&KeepRecordFile, 0);
    ASSERT_NO_FATAL_FAILURE(SetUpWorld(Factor(), CDevEmuWorldFile::Demo(), &m_reachability));
    InitLibrary();
    for (int n = 0; n < 16; ++n)
      Tarsk_Client_CreatePlayWindow(n, 0, 0);
  }
  void TearDown() override
  {
    DevEmuModuleTest::TearDown();
    CRecordFileRegistry::Install(nullptr, 0);
  }
  virtual double Factor() const { return 1.0; }
  static QByteArray Address(int emulated) { return "127.0.0." + QByteArray::number(20 + emulated); }

  // Through the hub, which queues the login.
  int32_t AddDevice(int emulated, const char* password = "admin")
  {
    return Tarsk_Client_AddDeviceByIP(Address(emulated).constData(), 9000, "admin", password, 0,
                                      ("dev" + QByteArray::number(emulated)).constData(), 0);
  }
  // Into the store only: nothing logs it in by itself.
  int32_t AddDeviceQuietly(int emulated)
  {
    Tarsk_DeviceInfo record{};
    const QByteArray address = Address(emulated);
    std::strncpy(record.Name, address.constData(), sizeof(record.Name) - 1);
    std::strncpy(record.Address, address.constData(), sizeof(record.Address) - 1);
    std::strncpy(record.UserName, "admin", sizeof(record.UserName) - 1);
    std::strncpy(record.Password, "admin", sizeof(record.Password) - 1);
    record.Port = 9000;
    record.DeviceType = 2;
    record.RefCount = 1;
    return CDeviceInfoManager::GetInstance()->AddDevice(record) == 1 ? record.ID : -1;
  }
  bool WaitLoggedIn(int32_t id)
  {
    return WaitUntil([id] { return CDataHub::GetInstance()->GetDeviceLoginState(id) == 2; }, kEmulatorWaitMs);
  }
  bool WaitLoginResult(int32_t id, intptr_t result)
  {
    return m_log.WaitFor(
        [=](const SeenEvent& e) { return e.eventClass == 1 && e.code == 3 && e.v[0] == id && e.v[2] == result; },
        kEmulatorWaitMs);
  }
  bool WaitShown(int32_t id, int window)
  {
    return m_log.WaitFor(
        [=](const SeenEvent& e) {
          return e.eventClass == 3 && e.code == 0 && e.v[0] == id && e.v[2] == window && e.v[5] == 0;
        },
        kEmulatorWaitMs);
  }
  bool WaitPictureSize(int window)
  {
    return m_log.WaitFor([=](const SeenEvent& e) { return e.eventClass == 3 && e.code == 7 && e.v[0] == window; },
                         kEmulatorWaitMs);
  }
  int LoginsOf(int emulated)
  {
    int n = 0;
    for (const auto& login : World().OpenLogins())
      n += login.deviceId == emulated;
    return n;
  }
  int AttemptsOf(int emulated)
  {
    int n = 0;
    for (const auto& attempt : World().LoginAttempts())
      n += attempt.deviceId == emulated;
    return n;
  }
  int StreamsOf(int emulated)
  {
    int n = 0;
    for (const auto& stream : World().OpenStreams())
      n += stream.deviceId == emulated;
    return n;
  }

  // A count column of the device's row, read from the file through a
  // connection of the test's own; -1 when the row cannot be read.
  int StoredCount(const char* column, int32_t id)
  {
    const QString name = QStringLiteral("liveview-test-reader");
    int value = -1;
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
      db.setDatabaseName(Home() + QStringLiteral("/data/users/admin/devices.db"));
      if (db.open()) {
        QSqlQuery query(db);
        query.prepare(QStringLiteral("SELECT %1 FROM Devices WHERE ID=?").arg(QLatin1String(column)));
        query.addBindValue(id);
        if (query.exec() && query.next())
          value = query.value(0).toInt();
      }
      db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return value;
  }

  CEmulatorReachability m_reachability;
};

// A preview of a device that is not logged in waits for the login it asks
// for and opens when that login succeeds; asking again for the window
// reopens it over the same login, with one stream.
TEST_F(LiveViewDevEmuTest, FirstPreviewAsksForALoginAndOpensTheVideoWhenItSucceeds)
{
  const int32_t id = AddDeviceQuietly(kCamera);
  ASSERT_GT(id, 0);
  ASSERT_EQ(Tarsk_Client_StartPreview(id, 0, 0, 0), 1);
  ASSERT_TRUE(WaitLoginResult(id, 1));
  ASSERT_TRUE(WaitShown(id, 0));
  ASSERT_TRUE(WaitPictureSize(0));
  EXPECT_EQ(StreamsOf(kCamera), 1);
  EXPECT_EQ(LoginsOf(kCamera), 1);

  ASSERT_EQ(Tarsk_Client_StartPreview(id, 0, 0, 0), 1);
  ASSERT_TRUE(m_log.WaitForCount(2, 0, 2, kEmulatorWaitMs));
  ASSERT_TRUE(m_log.WaitForCount(3, 7, 2, kEmulatorWaitMs));
  EXPECT_EQ(StreamsOf(kCamera), 1);
  EXPECT_EQ(LoginsOf(kCamera), 1);
  bool opened = false;
  for (const SeenEvent& e : m_log.Snapshot()) {
    if (e.eventClass == 2 && e.code == 0)
      opened = e.v[0] == id && e.v[1] == 0 && e.v[5] == 0;
    if (e.eventClass == 3 && e.code == 7) {
      EXPECT_EQ(e.v[1], 704);
      EXPECT_EQ(e.v[2], 576);
    }
  }
  EXPECT_TRUE(opened);
  int32_t width = 0, height = 0;
  EXPECT_EQ(Tarsk_Client_GetVideoSize(0, &width, &height), 1);
  EXPECT_EQ(width, 704);
  EXPECT_EQ(height, 576);
}

// Whatever the device's login is doing when a preview is asked for (not
// started, under way, or refused), the caller hears the open result: the
// video opens once the login succeeds, and a refused login frees the window
// so that a later connect can reopen it.
TEST_F(LiveViewDevEmuTest, APreviewAskedForBeforeTheLoginEndsIsOpenedOrRefusedWhenItEnds)
{
  const struct {
    const char* name;
    bool quiet;        // listed only: nothing logs it in until the preview asks
    int connectDelayMs;
    bool refused;
  } cases[] = {
      {"not logged in", true, 0, false},
      {"login under way", false, 1500, false},
      {"login refused", false, 0, true},
  };
  int window = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SDevEmuFaults faults;
    faults.connectDelayMs = c.connectDelayMs;
    faults.forceLoginError = c.refused;
    faults.loginError = EDevEmuError::WrongPassword;
    ASSERT_TRUE(World().SetFaults(kLiveViewRecorder, faults));
    const int32_t id = c.quiet ? AddDeviceQuietly(kLiveViewRecorder) : AddDevice(kLiveViewRecorder);
    ASSERT_GT(id, 0);
    if (c.connectDelayMs > 0) {
      ASSERT_TRUE(WaitUntil([id] { return CDataHub::GetInstance()->GetDeviceLoginState(id) == 1; },
                            kEmulatorWaitMs));
    }
    m_log.Clear();
    ASSERT_EQ(Tarsk_Client_StartPreview(id, window, 1, 1), 1);
    ASSERT_TRUE(m_log.WaitFor([&](const SeenEvent& e) { return e.eventClass == 2 && e.code == 0 && e.v[0] == id; },
                              kEmulatorWaitMs));
    SeenEvent result{};
    for (const SeenEvent& e : m_log.Snapshot())
      if (e.eventClass == 2 && e.code == 0)
        result = e;
    EXPECT_EQ(result.v[1], 1) << "channel";
    EXPECT_EQ(result.v[2], 1) << "sub stream";
    if (c.refused) {
      EXPECT_LT(result.v[5], 0);
      EXPECT_EQ(Tarsk_Client_IsWindowPlaying(window), 0);
      EXPECT_EQ(StreamsOf(kLiveViewRecorder), 0);
    } else {
      EXPECT_EQ(result.v[5], 0);
      EXPECT_EQ(Tarsk_Client_IsWindowPlaying(window), 1);
      EXPECT_TRUE(WaitPictureSize(window));
    }
    Tarsk_Client_StopPreviewByWnd(window);
    ASSERT_TRUE(WaitUntil([this] { return StreamsOf(kLiveViewRecorder) == 0; }, kEmulatorWaitMs));
    ASSERT_GE(Tarsk_Client_RemoveDevice(id), 0);
    ++window;
  }
}

TEST_F(LiveViewDevEmuTest, ManualRecordingWritesTheWindowFolderAndIsKeptWhenItStops)
{
  const int32_t id = AddDevice(kCamera);
  ASSERT_TRUE(WaitLoggedIn(id));
  Tarsk_Client_StartPreview(id, 4, 0, 1);
  ASSERT_TRUE(WaitShown(id, 4));
  ASSERT_TRUE(WaitPictureSize(4));
  const QString dir = Home() + QStringLiteral("/records");
  ASSERT_EQ(Tarsk_Client_StartManualRecord(4, 0, dir.toLocal8Bit().constData()), 1);
  // Recorded until the file holds more than a kilobyte, however slowly the
  // stream comes.
  ASSERT_TRUE(WaitUntil([&] {
    const QFileInfoList files = QDir(dir + QStringLiteral("/5")).entryInfoList(QDir::Files);
    return files.size() == 1 && files.first().size() > 1024;
  }, kEmulatorWaitMs));
  ASSERT_EQ(Tarsk_Client_StopManualRecord(4), 1);
  ASSERT_TRUE(WaitUntil([] {
    QMutexLocker lock(&g_registeredMutex);
    return !g_registered.isEmpty();
  }, kEmulatorWaitMs));
  QMutexLocker lock(&g_registeredMutex);
  ASSERT_EQ(g_registered.size(), 1);
  const ClosedRecordFile entry = g_registered.first();
  const QString path = QString::fromUtf8(entry.Path);
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^%1/5/\\d{17}\\.h264$").arg(QRegularExpression::escape(dir)))
                  .match(path)
                  .hasMatch())
      << path.toStdString();
  EXPECT_GT(QFileInfo(path).size(), 1024);
  EXPECT_EQ(entry.DeviceId, id);
  EXPECT_EQ(entry.Window, 4);
  EXPECT_EQ(entry.Type, 4);
  EXPECT_EQ(entry.FileSize, QFileInfo(path).size() / 1024);
  EXPECT_LE(entry.StartTime, entry.EndTime);
  EXPECT_STREQ(entry.DeviceAddress, "127.0.0.21");
}

// Captures of channels no window shows share one decode channel: each waits
// for a picture of its own channel, not the one the capture before it left.
TEST_F(LiveViewDevEmuTest, CaptureByChannelWritesABitmapOfTheRightChannel)
{
  const int32_t id = AddDevice(kLiveViewRecorder);
  ASSERT_TRUE(WaitLoggedIn(id));
  int shot = 0;
  for (uint32_t channel : {1u, 0u, 2u, 1u}) {
    SCOPED_TRACE(channel);
    const QString path = Home() + QStringLiteral("/shots/ch%1-%2.bmp").arg(channel).arg(++shot);
    m_log.Clear();
    ASSERT_EQ(Tarsk_Client_CaptureByChannel(id, static_cast<int32_t>(channel), 0, path.toLocal8Bit().constData()),
              1);
    ASSERT_TRUE(m_log.WaitFor([](const SeenEvent& e) { return e.eventClass == 3 && e.code == 2; }, kEmulatorWaitMs));
    QImage picture(path);
    ASSERT_FALSE(picture.isNull()) << path.toStdString();
    picture = picture.convertToFormat(QImage::Format_RGB32);
    SPictureMarker marker;
    ASSERT_TRUE(CPictureMarker::ReadRgb32(picture.constBits(), int(picture.bytesPerLine()), picture.width(),
                                          picture.height(), marker));
    EXPECT_EQ(marker.device, static_cast<uint32_t>(kLiveViewRecorder));
    EXPECT_EQ(marker.channel, channel);
    EXPECT_EQ(marker.stream, 0u);
    // The stream opened for the picture is closed again.
    EXPECT_TRUE(WaitUntil([this] { return StreamsOf(kLiveViewRecorder) == 0; }, kEmulatorWaitMs));
  }
}

TEST_F(LiveViewDevEmuTest, SnapshotsAskedForInOneBreathGetFilesOfTheirOwn)
{
  const int32_t id = AddDevice(kLiveViewRecorder);
  ASSERT_TRUE(WaitLoggedIn(id));
  // Without a path each goes into the capture folder under its time stamp;
  // asked for back to back, they fall into the same millisecond.
  for (int i = 0; i < 3; ++i)
    ASSERT_EQ(Tarsk_Client_CaptureByChannel(id, i % 2, 0, nullptr), 1);
  const auto captures = [this] {
    std::vector<std::string> paths;
    for (const SeenEvent& e : m_log.Snapshot())
      if (e.eventClass == 3 && e.code == 2 && !e.text.empty())
        paths.push_back(e.text);
    return paths;
  };
  ASSERT_TRUE(WaitUntil([&] { return captures().size() == 3; }, kEmulatorWaitMs));
  const std::vector<std::string> paths = captures();
  const std::set<std::string> distinct(paths.begin(), paths.end());
  EXPECT_EQ(distinct.size(), 3u);
  for (const std::string& path : paths)
    EXPECT_FALSE(QImage(QString::fromStdString(path)).isNull()) << path;
}

TEST_F(LiveViewDevEmuTest, ADroppedConnectionIsReopenedWithNothingLeaked)
{
  const int32_t id = AddDevice(kLiveViewRecorder);
  ASSERT_TRUE(WaitLoggedIn(id));
  Tarsk_Client_StartPreview(id, 0, 0, 1);
  Tarsk_Client_StartPreview(id, 1, 1, 1);
  ASSERT_TRUE(WaitShown(id, 0));
  ASSERT_TRUE(WaitShown(id, 1));
  const int logins = LoginsOf(kLiveViewRecorder);
  const int streams = StreamsOf(kLiveViewRecorder);
  ASSERT_EQ(logins, 1);
  ASSERT_EQ(streams, 2);
  m_log.Clear();

  ASSERT_TRUE(World().DropDevice(kLiveViewRecorder));
  ASSERT_TRUE(m_log.WaitForCount(2, 3, 2, kEmulatorWaitMs));  // both windows closed by the disconnect
  ASSERT_TRUE(m_log.WaitForCount(1, 4, 1, kEmulatorWaitMs));  // the device disconnected
  ASSERT_TRUE(WaitLoginResult(id, 1));                // and in again
  std::vector<int> reopen;
  int previous = -1;
  for (const SeenEvent& e : m_log.Snapshot()) {
    if (e.eventClass == 2 && e.code == 3)
      reopen.push_back(static_cast<int>(e.v[2]));
    // The documented order: each window's 2/3 and 3/1, then 1/4, then 1/3.
    const int rank = e.eventClass == 2 && e.code == 3 ? 0 : e.eventClass == 1 && e.code == 4 ? 1
                   : e.eventClass == 1 && e.code == 3 ? 2 : -1;
    if (rank >= 0) {
      EXPECT_GE(rank, previous);
      previous = rank;
    }
  }
  ASSERT_EQ(reopen.size(), 2u);
  ASSERT_TRUE(WaitLoggedIn(id));
  m_log.Clear();
  for (int window : reopen)
    Tarsk_Client_StartPreview(id, window, window, 1);
  ASSERT_TRUE(WaitShown(id, 0));
  ASSERT_TRUE(WaitShown(id, 1));
  EXPECT_EQ(LoginsOf(kLiveViewRecorder), logins);
  EXPECT_EQ(StreamsOf(kLiveViewRecorder), streams);
}

// Adding the camera reserved window 0 for it (stream 1), which never showed
// it. A drop reports only window 2, whose preview really closed, so that the
// app side's reconnect, which reopens the first closed window it was told
// of, reopens window 2.
TEST_F(LiveViewDevEmuTest, ADroppedCameraReportsOnlyTheWindowThatShowedIt)
{
  const int32_t id = AddDevice(kCamera);
  ASSERT_TRUE(WaitLoggedIn(id));
  ASSERT_EQ(CClientContext::GetInstance()->GetLiveWindow(0)->GetDeviceId(), id);
  Tarsk_Client_StartPreview(id, 2, 0, 0);
  ASSERT_TRUE(WaitShown(id, 2));
  m_log.Clear();

  ASSERT_TRUE(World().DropDevice(kCamera));
  ASSERT_TRUE(m_log.WaitForCount(1, 4, 1, 60000));  // raised after the closed windows
  std::vector<std::pair<intptr_t, intptr_t>> closed;   // window, stream
  std::vector<intptr_t> liveClosed;                    // window
  for (const SeenEvent& e : m_log.Snapshot()) {
    if (e.eventClass == 2 && e.code == 3)
      closed.emplace_back(e.v[2], e.v[5]);
    if (e.eventClass == 3 && e.code == 1)
      liveClosed.push_back(e.v[2]);
  }
  EXPECT_EQ(closed, (std::vector<std::pair<intptr_t, intptr_t>>{{2, 0}}));
  EXPECT_EQ(liveClosed, std::vector<intptr_t>{2});
}

TEST_F(LiveViewDevEmuTest, AWrongPasswordGivesMinusSevenAndNoRetry)
{
  const int before = AttemptsOf(kCamera);
  const int32_t id = AddDevice(kCamera, "wrong");
  ASSERT_GT(id, 0);
  ASSERT_TRUE(WaitLoginResult(id, -7));
  QThread::msleep(1500);
  EXPECT_EQ(AttemptsOf(kCamera) - before, 1);
  EXPECT_EQ(m_log.Count(1, 3), 1);
  EXPECT_EQ(LoginsOf(kCamera), 0);
}

TEST_F(LiveViewDevEmuTest, ThreeInjectedAlarmsArriveAsThreeClassEightEventsInOrder)
{
  const int32_t id = AddDevice(kLiveViewRecorder);
  ASSERT_TRUE(WaitLoggedIn(id));
  // The maker's event numbers motion, input and blind: kinds 2, 1 and 4.
  const int events[][3] = {{4, 0, 2}, {1, 1, 1}, {6, 2, 4}};
  for (const auto& ev : events) {
    SDevEmuAlarm alarm;
    alarm.event = ev[0];
    alarm.channel = ev[1];
    ASSERT_TRUE(World().RaiseAlarm(kLiveViewRecorder, alarm));
  }
  // A fourth alarm, of another channel, marks the end: the alarms arrive in
  // order, so whatever the three gave has arrived once it has.
  SDevEmuAlarm endMark;
  endMark.event = 4;
  endMark.channel = 3;
  ASSERT_TRUE(World().RaiseAlarm(kLiveViewRecorder, endMark));
  ASSERT_TRUE(m_log.WaitFor([](const SeenEvent& e) { return e.eventClass == 8 && e.v[1] == 3; }, kEmulatorWaitMs));
  std::vector<SeenEvent> alarms;
  for (const SeenEvent& e : m_log.Snapshot())
    if (e.eventClass == 8)
      alarms.push_back(e);
  ASSERT_EQ(alarms.size(), 4u);
  EXPECT_EQ(alarms[3].v[1], 3);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(alarms[i].code, events[i][2]) << i;
    EXPECT_EQ(alarms[i].v[0], id) << i;
    EXPECT_EQ(alarms[i].v[1], events[i][1]) << i;
    EXPECT_GT(alarms[i].v[2], 0) << i;
  }
}

TEST_F(LiveViewDevEmuTest, UnInitWithSixteenWindowsPlayingReturnsAndNoCallbackFollows)
{
  const int32_t a = AddDevice(kLiveViewRecorder);
  const int32_t b = AddDevice(3);
  const int32_t c = AddDevice(kCamera);
  ASSERT_TRUE(WaitLoggedIn(a));
  ASSERT_TRUE(WaitLoggedIn(b));
  ASSERT_TRUE(WaitLoggedIn(c));
  for (int w = 0; w < 16; ++w)
    Tarsk_Client_StartPreview(w % 2 ? b : a, w, w / 2 % 4, 1);
  ASSERT_TRUE(m_log.WaitForCount(3, 0, 16, kEmulatorWaitMs));
  // Windows that show the same device channel share its one stream.
  ASSERT_EQ(World().OpenStreams().size(), 8u);
  ASSERT_EQ(World().OpenLogins().size(), 3u);
  ASSERT_EQ(Tarsk_Client_UnInit(), 0);
  const size_t seen = m_log.Snapshot().size();
  // What the emulator holds is the answer: every login and stream is closed.
  EXPECT_EQ(World().OpenStreams().size(), 0u);
  EXPECT_EQ(World().OpenLogins().size(), 0u);
  QThread::msleep(500);
  EXPECT_EQ(m_log.Snapshot().size(), seen);
  // The stored records keep no login past the shutdown.
  for (int32_t id : {a, b, c}) {
    Tarsk_DeviceInfo record{};
    ASSERT_TRUE(CDeviceInfoManager::GetInstance()->CopyDevice(id, record));
    EXPECT_EQ(record.LoginHandle, 0) << id;
  }
}

TEST_F(LiveViewDevEmuTest, ASecondStartLogsInAndPlaysAgainAndItsShutdownLeavesNothingOpen)
{
  const int32_t a = AddDevice(kLiveViewRecorder);
  const int32_t b = AddDevice(3);
  ASSERT_TRUE(WaitLoggedIn(a));
  ASSERT_TRUE(WaitLoggedIn(b));
  Tarsk_Client_StartPreview(a, 0, 0, 1);
  Tarsk_Client_StartPreview(b, 1, 1, 1);
  ASSERT_TRUE(m_log.WaitForCount(3, 0, 2, kEmulatorWaitMs));
  ASSERT_EQ(Tarsk_Client_UnInit(), 0);
  ASSERT_EQ(World().OpenLogins().size(), 0u);
  ASSERT_EQ(World().OpenStreams().size(), 0u);

  m_log.Clear();
  InitLibrary();
  for (int n = 0; n < 16; ++n)
    Tarsk_Client_CreatePlayWindow(n, 0, 0);
  // The first preview of a device that is not logged in asks for the login
  // and opens once it has succeeded; both ask for window 0, which stays with
  // the second.
  for (int32_t id : {a, b})
    ASSERT_EQ(Tarsk_Client_StartPreview(id, 0, 0, 1), 1);
  ASSERT_TRUE(WaitLoginResult(a, 1));
  ASSERT_TRUE(WaitLoginResult(b, 1));
  ASSERT_TRUE(WaitLoggedIn(a));
  ASSERT_TRUE(WaitLoggedIn(b));
  ASSERT_TRUE(WaitShown(b, 0));
  m_log.Clear();
  for (int w = 0; w < 16; ++w)
    ASSERT_EQ(Tarsk_Client_StartPreview(w % 2 ? b : a, w, w / 2 % 4, 1), 1);
  ASSERT_TRUE(m_log.WaitForCount(3, 0, 16, kEmulatorWaitMs));
  EXPECT_EQ(LoginsOf(kLiveViewRecorder), 1);
  EXPECT_EQ(LoginsOf(3), 1);
  EXPECT_EQ(World().OpenStreams().size(), 8u);

  ASSERT_EQ(Tarsk_Client_UnInit(), 0);
  const size_t seen = m_log.Snapshot().size();
  EXPECT_EQ(World().OpenLogins().size(), 0u);
  EXPECT_EQ(World().OpenStreams().size(), 0u);
  QThread::msleep(500);
  EXPECT_EQ(m_log.Snapshot().size(), seen);
}

TEST_F(LiveViewDevEmuTest, ChangedChannelCountsOfALoginReachTheDeviceFile)
{
  g_deviceChangedHandled = 0;
  CClientContext::GetInstance()->SetDispatchTap(&CountDeviceChangedNotes, 0);
  // Stored with no channels: the login learns the recorder's four.
  const int32_t id = AddDeviceQuietly(kLiveViewRecorder);
  ASSERT_GT(id, 0);
  ASSERT_EQ(Tarsk_Client_StartPreview(id, 0, 0, 0), 1);
  ASSERT_TRUE(WaitLoginResult(id, 1));
  ASSERT_TRUE(WaitUntil([&] { return StoredCount("AnalogChan", id) == 4; }, kEmulatorWaitMs));
  // The login's own notice writes the record once more when the dispatcher
  // comes to it; only after that is a change below the test's alone.
  ASSERT_TRUE(WaitUntil([] { return g_deviceChangedHandled.load() == 1; }, kEmulatorWaitMs));
  // The login module's device-changed notice has the hub write the held
  // record back: a count changed in memory only reaches the file through it.
  Tarsk_DeviceInfo* held = CDeviceInfoManager::GetInstance()->HoldDevice(id);
  ASSERT_NE(held, nullptr);
  held->AlarmChan = 7;
  CDeviceInfoManager::GetInstance()->ReleaseDevice(held);
  ASSERT_NE(StoredCount("AlarmChan", id), 7);
  AppMessage note{};
  note.Kind = MessageKind_Notification;
  note.Type = kDeviceChangedNote;
  note.DeviceId = id;
  CClientContext::GetInstance()->PushAppMessage(note);
  EXPECT_TRUE(WaitUntil([&] { return StoredCount("AlarmChan", id) == 7; }, kEmulatorWaitMs));
  CClientContext::GetInstance()->SetDispatchTap(nullptr, 0);
}

// Logins while previews of three devices play and the data flows. The user
// who is logged in again changes nothing. Another user's login has ended the
// previous user's streams when it returns, has kept the recording that ran,
// leaves the windows idle and tells the app side nothing about them, and has
// closed the previous user's device logins; the library's end then finds
// nothing of them (the sanitiser watches).
TEST_F(LiveViewDevEmuTest, AnotherUsersLoginEndsThePlayingPreviewsQuietly)
{
  ASSERT_GE(Tarsk_Client_AddUser("watcher", "pw", 0x7), 1);
  const int32_t devices[] = {AddDevice(kLiveViewRecorder), AddDevice(3), AddDevice(kCamera)};
  for (int32_t id : devices)
    ASSERT_TRUE(WaitLoggedIn(id));
  // Windows 2 and 5 show the camera's one channel: five streams.
  constexpr int kWindows = 6;
  for (int w = 0; w < kWindows; ++w)
    ASSERT_EQ(Tarsk_Client_StartPreview(devices[w % 3], w, w % 3 == 2 ? 0 : w / 3, 1), 1);
  ASSERT_TRUE(m_log.WaitForCount(3, 0, kWindows, kEmulatorWaitMs));
  const QString records = Home() + QStringLiteral("/records");
  ASSERT_EQ(Tarsk_Client_StartManualRecord(0, 0, records.toLocal8Bit().constData()), 1);
  ASSERT_TRUE(WaitUntil([&] {
    const QFileInfoList files = QDir(records + QStringLiteral("/1")).entryInfoList(QDir::Files);
    return files.size() == 1 && files.first().size() > 4096;
  }, kEmulatorWaitMs));
  const auto flowing = [this](uint32_t beyond) {
    const auto streams = World().OpenStreams();
    return streams.size() == 5u && std::all_of(streams.begin(), streams.end(), [beyond](const SDevEmuOpenStream& s) {
             return s.delivered > beyond;
           });
  };
  ASSERT_TRUE(WaitUntil([&] { return flowing(5); }, kEmulatorWaitMs));

  ASSERT_EQ(Tarsk_Client_UserLogin("admin", CCoreSettings::kDefaultAdminPassword, 0, nullptr), 1);
  EXPECT_TRUE(flowing(5));
  for (int w = 0; w < kWindows; ++w)
    EXPECT_EQ(CClientContext::GetInstance()->GetLiveWindow(w)->GetPlayState(), 1) << w;

  m_log.Clear();
  ASSERT_EQ(Tarsk_Client_UserLogin("watcher", "pw", 0, nullptr), 1);
  EXPECT_EQ(World().OpenStreams().size(), 0u);
  EXPECT_EQ(World().OpenLogins().size(), 0u);
  for (int w = 0; w < kWindows; ++w) {
    const CPlayWndInfo* window = CClientContext::GetInstance()->GetLiveWindow(w);
    EXPECT_EQ(window->GetPlayState(), 0) << w;
    EXPECT_EQ(window->GetOpen(), 0) << w;
    EXPECT_EQ(window->GetDeviceId(), 0) << w;
    EXPECT_EQ(window->GetRecording(), 0) << w;
  }
  {
    QMutexLocker lock(&g_registeredMutex);
    ASSERT_EQ(g_registered.size(), 1);
    EXPECT_EQ(g_registered.first().DeviceId, devices[0]);
    EXPECT_EQ(g_registered.first().Window, 0);
    EXPECT_STREQ(g_registered.first().DeviceAddress, "127.0.0.22");
  }
  ASSERT_TRUE(m_log.WaitForCount(3, 21, 1, kEmulatorWaitMs));
  for (const SeenEvent& e : m_log.Snapshot()) {
    EXPECT_FALSE(e.eventClass == 2 && e.code == 3) << "real play closed in window " << e.v[2];
    EXPECT_FALSE(e.eventClass == 3 && e.code == 1) << "live view closed in window " << e.v[2];
  }
  EXPECT_EQ(World().OpenStreams().size(), 0u);

  ASSERT_EQ(Tarsk_Client_UnInit(), 0);
  EXPECT_EQ(World().OpenStreams().size(), 0u);
}

// Device ids count per user: the admin's recorder and the watcher's camera
// are both device 1. Another user's login closes the previous user's device
// logins on the devices and forgets their login states, so that the new
// user's device 1 logs in with a login of its own, through the exports right
// after the switch and through the start-up on the way back and forth.
// A device added right after a login may be logged in before the start-up's
// load reads the device list back; the load runs once more here, as a late
// start-up would. The device stays logged in with its handle, so its preview
// opens on the login and not on handle 0.
TEST_F(LiveViewDevEmuTest, ADeviceLoggedInBeforeTheStartUpsLoadKeepsItsLogin)
{
  ASSERT_EQ(Tarsk_Client_UserLogin("admin", CCoreSettings::kDefaultAdminPassword, 0, nullptr), 1);
  const int32_t id = AddDevice(kLiveViewRecorder);
  ASSERT_TRUE(WaitLoggedIn(id));
  ASSERT_TRUE(CDataHub::GetInstance()->WaitStartUp(kEmulatorWaitMs));
  Tarsk_DeviceInfo before{};
  ASSERT_TRUE(CDeviceInfoManager::GetInstance()->CopyDevice(id, before));
  ASSERT_GT(before.LoginHandle, 0);

  ASSERT_TRUE(CDataHub::GetInstance()->LoadDevices());
  Tarsk_DeviceInfo after{};
  ASSERT_TRUE(CDeviceInfoManager::GetInstance()->CopyDevice(id, after));
  EXPECT_EQ(after.LoginHandle, before.LoginHandle);
  EXPECT_EQ(after.DeviceType, before.DeviceType);
  EXPECT_STREQ(after.CloudID, before.CloudID);
  m_log.Clear();
  ASSERT_EQ(Tarsk_Client_StartPreview(id, 0, 0, 0), 1);
  ASSERT_TRUE(WaitShown(id, 0));
  EXPECT_TRUE(WaitPictureSize(0));
}

TEST_F(LiveViewDevEmuTest, AnotherUsersLoginClosesTheDeviceLoginsAndLogsInItsOwnDevices)
{
  ASSERT_GE(Tarsk_Client_AddUser("watcher", "pw", 0x7), 1);
  const auto onlyLoginAt = [this](int emulated) {
    const auto logins = World().OpenLogins();
    return logins.size() == 1u && logins.front().deviceId == emulated;
  };
  const auto loggedInAt = [&](int32_t id, int emulated) {
    Tarsk_DeviceInfo record{};
    return CDataHub::GetInstance()->GetDeviceLoginState(id) == 2 &&
           CDeviceInfoManager::GetInstance()->CopyDevice(id, record) && record.LoginHandle > 0 &&
           onlyLoginAt(emulated);
  };
  const int32_t recorder = AddDevice(kLiveViewRecorder);
  ASSERT_GT(recorder, 0);
  ASSERT_TRUE(WaitUntil([&] { return loggedInAt(recorder, kLiveViewRecorder); }, kEmulatorWaitMs));

  m_log.Clear();
  ASSERT_EQ(Tarsk_Client_UserLogin("watcher", "pw", 0, nullptr), 1);
  EXPECT_EQ(World().OpenLogins().size(), 0u);
  ASSERT_TRUE(m_log.WaitForCount(3, 21, 1, kEmulatorWaitMs));
  EXPECT_EQ(CDataHub::GetInstance()->GetDeviceLoginState(recorder), 0);
  const int32_t camera = AddDevice(kCamera);
  ASSERT_EQ(camera, recorder);
  EXPECT_TRUE(WaitUntil([&] { return loggedInAt(camera, kCamera); }, kEmulatorWaitMs));

  // Each way the start-up logs in what the user's folder lists.
  const struct {
    const char* user;
    const char* password;
    int emulated;
  } switches[] = {{"admin", CCoreSettings::kDefaultAdminPassword, kLiveViewRecorder},
                  {"watcher", "pw", kCamera}};
  for (const auto& to : switches) {
    m_log.Clear();
    ASSERT_EQ(Tarsk_Client_UserLogin(to.user, to.password, 0, nullptr), 1) << to.user;
    ASSERT_TRUE(m_log.WaitForCount(3, 21, 1, kEmulatorWaitMs)) << to.user;
    EXPECT_TRUE(WaitUntil([&] { return loggedInAt(recorder, to.emulated); }, kEmulatorWaitMs)) << to.user;
  }

  ASSERT_EQ(Tarsk_Client_UnInit(), 0);
  EXPECT_EQ(World().OpenLogins().size(), 0u);
}

class LiveViewDevEmuFastTest : public LiveViewDevEmuTest {
protected:
  double Factor() const override { return 0.02; }
};

TEST_F(LiveViewDevEmuFastTest, AnUnreachableDeviceIsRetried)
{
  // Listed, but nothing answers at its address.
  const int32_t id = Tarsk_Client_AddDeviceByIP("127.0.0.29", 9000, "admin", "admin", 0, "ghost", 0);
  ASSERT_GT(id, 0);
  ASSERT_TRUE(m_log.WaitForCount(1, 3, 2, kEmulatorWaitMs));
  for (const SeenEvent& e : m_log.Snapshot()) {
    if (e.eventClass == 1 && e.code == 3) {
      EXPECT_LT(e.v[2], 0);
    }
  }
}

}  // namespace
