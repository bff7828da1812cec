// Another user's login on a running library, through the exports, over the
// maker's connector, the Korrin, Velmora and Tunebox stand-ins and the device
// emulator's demo world: nothing of the previous user stays open, cached or
// written; the lists right after a login are the new user's; passwords are
// compared whole.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <cstring>
#include <string>
#include <vector>

#include "DevEmuExportsTest.h"
#include "PlaybackTestSupport.h"
#include "TarskClient.h"
#include "TarskEvents.h"
#include "TarskRecords.h"
#include "frame/ClientContext.h"
#include "frame/LogicMdl.h"
#include "modules/ConfigureMdl.h"
#include "modules/DevControlMdl.h"
#include "modules/PlayBackMdl.h"
#include "store/CoreSettings.h"
#include "store/DataHub.h"
#include "store/PtzCache.h"
#include "store/SearchedDeviceCache.h"

namespace {

constexpr int kSwitchDoorCamera = 4;  // demo door camera, 127.0.0.24, one channel
constexpr int32_t kSwitchPlaybackWindow = 257;
constexpr int kSwitchWaitMs = 60000;
constexpr int32_t kSwitchGeneralType = 35;
constexpr int32_t kSwitchGeneralBytes = 8812;
const char kSwitchWatcher[] = "watcher";
const char kSwitchWatcherPassword[] = "pw";
const char kSwitchSearchKey[] = "SN-CAM-1_02:00:00:00:00:21";

// The records of events 1/12, copied while their pointers are valid.
QMutex g_switchRecordsMutex;
std::vector<Tarsk_RecordInfo> g_switchRecords;

// Every row of every table of a database file, as one text; read-only.
QString switchDatabaseRows(const QString& file)
{
  const QString connection = QStringLiteral("user-switch-dump");
  QStringList rows;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(file);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db.open())
      return QStringLiteral("<unopened>");
    QStringList tables;
    QSqlQuery list(db);
    list.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"));
    while (list.next())
      tables << list.value(0).toString();
    for (const QString& table : tables) {
      QSqlQuery select(db);
      select.exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table));
      while (select.next()) {
        QStringList values{table};
        for (int c = 0; c < select.record().count(); ++c)
          values << select.value(c).toString();
        rows << values.join(QLatin1Char('|'));
      }
    }
    db.close();
  }
  QSqlDatabase::removeDatabase(connection);
  return rows.join(QLatin1Char('\n'));
}

QByteArray switchFileBytes(const QString& file)
{
  QFile in(file);
  return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<missing>");
}

template <size_t N>
void putSwitchText(char (&field)[N], const char* text)
{
  std::memset(field, 0, N);
  std::strncpy(field, text, N - 1);
}

Tarsk_AlarmSettings switchAlarmSettings(int type, bool enable, const char* soundFile)
{
  Tarsk_AlarmSettings settings;
  initAlarmSettings(&settings, 0, 0);
  settings.Types[type].Enable = enable ? 1 : 0;
  putSwitchText(settings.Types[type].SoundFile, soundFile);
  return settings;
}

Tarsk_RecordPlan switchRecordPlan(int32_t window, int32_t begin, int32_t end)
{
  Tarsk_RecordPlan plan;
  initRecordPlan(&plan);
  plan.WindowNumber = window;
  plan.Enable = 1;
  plan.Begin = begin;
  plan.End = end;
  plan.bDaysWeek = 1;
  return plan;
}

class UserSwitchDevEmuTest : public DevEmuExportsTest {
protected:
  void SetUp() override
  {
    {
      QMutexLocker lock(&g_switchRecordsMutex);
      g_switchRecords.clear();
    }
    DevEmuExportsTest::SetUp();
    CClientContext::GetInstance()->SetCallback(&KeepRecords, 1);
    Tarsk_Client_CreatePlayWindow(kSwitchPlaybackWindow, 0, 1);
    ASSERT_GE(Tarsk_Client_AddUser(kSwitchWatcher, kSwitchWatcherPassword, 0x7), 1);
  }

  // Logs in and waits for the start-up that the login runs.
  bool LogIn(const char* user, const char* password)
  {
    m_log.Clear();
    return Tarsk_Client_UserLogin(user, password, 0, nullptr) == 1 &&
           m_log.WaitForCount(TARSK_EVENT_CLASS_WINDOW, TARSK_EVENT_WINDOW_STARTUP_DONE, 1, kSwitchWaitMs);
  }
  bool LogInAdmin() { return LogIn("admin", CCoreSettings::kDefaultAdminPassword); }
  QString UserFolder(const char* user) const { return Home() + QStringLiteral("/data/users/") + QLatin1String(user); }
  bool WaitFor(const std::function<bool()>& condition) { return WaitUntil(condition, kSwitchWaitMs); }
  bool WaitStreams(int emulated, int count)
  {
    return WaitFor([=] { return StreamsOf(emulated) == count; });
  }

  static CLogicMdl* Router() { return CClientContext::GetInstance()->GetLogicMdl(); }
  static int ModuleSessions()
  {
    return static_cast<CPlayBackMdl*>(Router()->Module(ModuleId_PlayBack))->SessionCount() +
           static_cast<CDevControlMdl*>(Router()->Module(ModuleId_DevControl))->SessionCount() +
           static_cast<CConfigureMdl*>(Router()->Module(ModuleId_Configure))->SessionCount();
  }

  // What the user's folder holds: the rows of its databases and its settings file.
  std::string FolderState(const char* user) const
  {
    QStringList parts;
    for (const char* db : {"devices.db", "storage.db", "alarmSetting.db", "tour.db", "view.db"})
      parts << QLatin1String(db) + QLatin1Char('\n') + switchDatabaseRows(UserFolder(user) + QLatin1Char('/') + QLatin1String(db));
    parts << QString::fromUtf8(switchFileBytes(UserFolder(user) + QStringLiteral("/config.ini")));
    return parts.join(QStringLiteral("\n--\n")).toStdString();
  }

  // The first record of the device channel that a search finds.
  bool FindRecord(int32_t device, int32_t channel, Tarsk_RecordInfo& found)
  {
    const int64_t now = QDateTime::currentSecsSinceEpoch();
    if (Tarsk_Client_QueryDeviceRecord(device, channel, now - 2 * 86400, now, 0, 1) != 0)
      return false;
    return WaitFor([&] {
      QMutexLocker lock(&g_switchRecordsMutex);
      for (const Tarsk_RecordInfo& record : g_switchRecords)
        if (record.DeviceId == device && record.Channel == channel) {
          found = record;
          return true;
        }
      return false;
    });
  }

  std::vector<std::string> DeviceNames()
  {
    std::vector<std::string> names;
    Tarsk_DeviceGroupInfo groups[8];
    int32_t groupCount = 8;
    if (Tarsk_Client_GetGroupList(groups, &groupCount) < 0)
      return names;
    for (int32_t g = 0; g < groupCount; ++g) {
      Tarsk_DeviceInfo devices[8];
      int32_t count = 8;
      if (Tarsk_Client_GetLocalDeviceList(groups[g].ID, devices, &count) > 0)
        for (int32_t d = 0; d < count; ++d)
          names.push_back(std::string(groups[g].Name) + "/" + devices[d].Name);
    }
    return names;
  }

  static int32_t TARSK_CALL KeepRecords(int32_t cls, int32_t code, intptr_t v1, intptr_t v2, intptr_t v3,
                                        intptr_t v4, intptr_t v5, intptr_t v6, intptr_t user)
  {
    if (cls == TARSK_EVENT_CLASS_DEVICE && code == TARSK_EVENT_DEVICE_RECORD_FOUND && v4) {
      QMutexLocker lock(&g_switchRecordsMutex);
      g_switchRecords.push_back(*reinterpret_cast<const Tarsk_RecordInfo*>(v4));
    }
    return RecordEvent(cls, code, v1, v2, v3, v4, v5, v6, user);
  }

  CProgressLog m_progress;
};

// The watcher's folder holds a camera, settings and plans of its own under
// device id 1 and live window 0, which are the admin's camera and window as
// well. The admin logs in, previews two devices, plays a record of the
// recorder, talks to the camera, sets a preset, alarm settings, a plan,
// record settings and a capture folder, and a configuration read is on its
// way when the watcher logs in again. The login ends every session of the
// admin on the devices and in the modules, forgets the admin's caches and
// store entries before the watcher's start-up has run, writes a folder set
// right after it to the watcher's file, and leaves the admin's files as they
// were; the watcher then sees only its own devices and settings.
TEST_F(UserSwitchDevEmuTest, AnotherUsersLoginLeavesNothingOfThePreviousUserOpenCachedOrWritten)
{
  // ---- the watcher's own data
  ASSERT_TRUE(LogIn(kSwitchWatcher, kSwitchWatcherPassword));
  const int32_t gate = Tarsk_Client_AddGroup("gate");
  ASSERT_GT(gate, 0);
  const int32_t door = Tarsk_Client_AddDeviceByIP(Address(kSwitchDoorCamera).constData(), 9000, "admin", "admin", 0,
                                                  "door", gate);
  ASSERT_EQ(door, 1);
  ASSERT_TRUE(WaitLoggedIn(door));
  ASSERT_EQ(Tarsk_Client_StartPreview(door, 0, 0, 1), 1);
  Tarsk_AlarmSettings doorAlarm = switchAlarmSettings(3, true, "door.wav");
  ASSERT_EQ(Tarsk_Client_SetAlarmSettings(0, &doorAlarm), 1);
  const Tarsk_RecordPlan doorPlan = switchRecordPlan(5, 3600, 7200);
  ASSERT_EQ(Tarsk_Client_SetRecordPlan(&doorPlan), 1);
  Tarsk_RecordSettings doorRecording;
  doorRecording.LeaveSpace = 1234;
  doorRecording.PackageTime = 15;
  doorRecording.Disks = {QDir(Home()).filePath(QStringLiteral("door-disk")).toStdString()};
  ASSERT_EQ(Tarsk_Client_SetRecordSettings(&doorRecording), 1);

  // ---- the admin's sessions and settings
  ASSERT_TRUE(LogInAdmin());
  const int32_t camera = AddDevice(kCamera);
  const int32_t recorder = AddDevice(kRecorder);
  ASSERT_EQ(camera, 1);
  ASSERT_TRUE(WaitLoggedIn(camera));
  ASSERT_TRUE(WaitLoggedIn(recorder));
  ASSERT_EQ(Tarsk_Client_StartPreview(camera, 0, 0, 1), 1);
  ASSERT_EQ(Tarsk_Client_StartPreview(recorder, 1, 1, 1), 1);
  ASSERT_TRUE(WaitStreams(kCamera, 1));
  ASSERT_TRUE(WaitStreams(kRecorder, 1));
  ASSERT_EQ(Tarsk_Client_SendPTZCommand(0, 17, 0, 5), 1);
  const QByteArray cameraKey = QByteArray::number(camera) + ":0";
  ASSERT_TRUE(WaitFor([&] { return CPtzCache::GetInstance()->HasPresets(cameraKey); }));
  Tarsk_LanDeviceInfo answer{};
  putSwitchText(answer.IP, Address(kCamera).constData());
  putSwitchText(answer.SerialNo, "SN-CAM-1");
  CSearchedDeviceCache::GetInstance()->UpdateSearchedDevice(kSwitchSearchKey, answer);
  Tarsk_AlarmSettings cameraAlarm = switchAlarmSettings(3, false, "camera.wav");
  ASSERT_EQ(Tarsk_Client_SetAlarmSettings(0, &cameraAlarm), 1);
  const Tarsk_RecordPlan cameraPlan = switchRecordPlan(3, 0, 600);
  ASSERT_EQ(Tarsk_Client_SetRecordPlan(&cameraPlan), 1);
  Tarsk_RecordSettings adminRecording;
  adminRecording.IsCover = 1;
  adminRecording.Disks = {QDir(Home()).filePath(QStringLiteral("admin-disk")).toStdString()};
  ASSERT_EQ(Tarsk_Client_SetRecordSettings(&adminRecording), 1);
  ASSERT_EQ(Tarsk_Client_SetCapturePath(QDir(Home()).filePath(QStringLiteral("admin-pictures")).toLocal8Bit().constData()),
            1);
  Tarsk_RecordInfo record{};
  ASSERT_TRUE(FindRecord(recorder, 0, record));
  ASSERT_EQ(Tarsk_Client_PlaybackByFile(kSwitchPlaybackWindow, &record, 1, 0, &CProgressLog::Record, m_progress.User()), 1);
  ASSERT_TRUE(WaitFor([] { return World().Transfers().size() == 1u; }));
  ASSERT_EQ(Tarsk_Client_StartTalk(camera), 1);
  ASSERT_TRUE(WaitFor([] { return World().OpenTalks() == 1; }));
  const std::string adminFiles = FolderState("admin");
  std::vector<uint8_t> general(kSwitchGeneralBytes, 0);
  ASSERT_EQ(Tarsk_Client_GetDeviceConfig(recorder, 0, kSwitchGeneralType, general.data(), kSwitchGeneralBytes, 0), 1);

  // ---- the switch
  const int startUps = m_log.Count(TARSK_EVENT_CLASS_WINDOW, TARSK_EVENT_WINDOW_STARTUP_DONE);
  ASSERT_EQ(Tarsk_Client_UserLogin(kSwitchWatcher, kSwitchWatcherPassword, 0, nullptr), 1);
  const QString downloads = QDir(Home()).filePath(QStringLiteral("watcher-downloads"));
  ASSERT_EQ(Tarsk_Client_SetDownloadPath(downloads.toLocal8Bit().constData()), 1);
  // Ended on the devices: the watcher's start-up logs in only the door camera.
  EXPECT_EQ(LoginsOf(kCamera), 0);
  EXPECT_EQ(LoginsOf(kRecorder), 0);
  EXPECT_EQ(StreamsOf(kCamera), 0);
  EXPECT_EQ(StreamsOf(kRecorder), 0);
  EXPECT_TRUE(World().Transfers().empty());
  EXPECT_EQ(World().OpenTalks(), 0);
  // Ended in the modules and the playback handle.
  EXPECT_EQ(ModuleSessions(), 0);
  EXPECT_EQ(Tarsk_Client_GetPlaybackStatus(kSwitchPlaybackWindow), 0);
  // Forgotten before the watcher's start-up has loaded anything.
  EXPECT_FALSE(CPtzCache::GetInstance()->HasPresets(cameraKey));
  Tarsk_LanDeviceInfo searched{};
  EXPECT_EQ(CSearchedDeviceCache::GetInstance()->FindSearchedDevice(kSwitchSearchKey, &searched), 0);
  Tarsk_RecordPlan plan{};
  EXPECT_EQ(Tarsk_Client_GetRecordPlan(3, &plan), -1);

  // ---- the watcher's session
  ASSERT_TRUE(
      m_log.WaitForCount(TARSK_EVENT_CLASS_WINDOW, TARSK_EVENT_WINDOW_STARTUP_DONE, startUps + 1, kSwitchWaitMs));
  EXPECT_EQ(DeviceNames(), (std::vector<std::string>{"gate/door"}));
  EXPECT_EQ(Tarsk_Client_GetRecordPlan(3, &plan), -1);
  ASSERT_EQ(Tarsk_Client_GetRecordPlan(5, &plan), 1);
  EXPECT_EQ(plan.Begin, 3600);
  EXPECT_EQ(plan.End, 7200);
  Tarsk_RecordSettings recording;
  ASSERT_EQ(Tarsk_Client_GetRecordSettings(&recording), 1);
  EXPECT_EQ(recording.LeaveSpace, 1234);
  EXPECT_EQ(recording.IsCover, 0);
  EXPECT_EQ(recording.Disks, doorRecording.Disks);
  // Window 0 shows the watcher's device 1 now: its own settings, not the camera's.
  ASSERT_TRUE(WaitLoggedIn(door));
  ASSERT_EQ(Tarsk_Client_StartPreview(door, 0, 0, 1), 1);
  ASSERT_TRUE(WaitStreams(kSwitchDoorCamera, 1));
  Tarsk_AlarmSettings alarm{};
  ASSERT_EQ(Tarsk_Client_GetAlarmSettings(0, &alarm), 1);
  EXPECT_EQ(alarm.Types[3].Enable, 1);
  EXPECT_STREQ(alarm.Types[3].SoundFile, "door.wav");
  char folder[TARSK_RECORD_PATH_BYTES] = {};
  ASSERT_EQ(Tarsk_Client_GetDownloadPath(folder, sizeof folder), 1);
  EXPECT_EQ(QString::fromLocal8Bit(folder).toStdString(), downloads.toStdString());
  ASSERT_EQ(Tarsk_Client_GetCapturePath(folder, sizeof folder), 1);
  EXPECT_EQ(QString::fromLocal8Bit(folder).toStdString(),
            (UserFolder(kSwitchWatcher) + QStringLiteral("/pictures")).toStdString());
  EXPECT_TRUE(switchFileBytes(UserFolder(kSwitchWatcher) + QStringLiteral("/config.ini")).contains(downloads.toUtf8()));
  EXPECT_EQ(FolderState("admin"), adminFiles);
  EXPECT_EQ(LoginsOf(kCamera) + LoginsOf(kRecorder), 0);
  // The read that was on its way was answered into its buffer, which lives until here.
  EXPECT_TRUE(m_log.WaitForCount(TARSK_EVENT_CLASS_CONFIG, TARSK_EVENT_CONFIG_READ, 1, kSwitchWaitMs));
}

// The group and device lists asked for the moment a login returns are the
// new user's whole lists: the exports answer once the start-up has loaded
// them, not with the empty lists the new user has before that.
TEST_F(UserSwitchDevEmuTest, TheListsRightAfterALoginAreTheNewUsersWholeLists)
{
  constexpr int kGroups = 40;
  ASSERT_TRUE(LogIn(kSwitchWatcher, kSwitchWatcherPassword));
  for (int g = 0; g < kGroups; ++g)
    ASSERT_GT(Tarsk_Client_AddGroup(("group " + std::to_string(g)).c_str()), 0);
  ASSERT_EQ(Tarsk_Client_AddDeviceByIP(Address(kSwitchDoorCamera).constData(), 9000, "admin", "admin", 0, "door", 0), 1);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(LogInAdmin());
    ASSERT_EQ(Tarsk_Client_UserLogin(kSwitchWatcher, kSwitchWatcherPassword, 0, nullptr), 1);
    Tarsk_DeviceGroupInfo groups[kGroups + 8];
    int32_t count = kGroups + 8;
    EXPECT_EQ(Tarsk_Client_GetGroupList(groups, &count), kGroups + 1);
    Tarsk_DeviceInfo devices[4];
    int32_t deviceCount = 4;
    EXPECT_EQ(Tarsk_Client_GetLocalDeviceList(0, devices, &deviceCount), 1);
    ASSERT_TRUE(m_log.WaitForCount(TARSK_EVENT_CLASS_WINDOW, TARSK_EVENT_WINDOW_STARTUP_DONE, 1, kSwitchWaitMs));
  }
}

// Two logins in quick succession, the second while the first one's start-up
// still loads: the switch waits for that load, so the second user ends up
// with its own lists and logins and nothing of the first user's devices.
TEST_F(UserSwitchDevEmuTest, ALoginDuringThePreviousLoginsStartUpEndsWithTheNewUsersListsAlone)
{
  ASSERT_TRUE(LogIn(kSwitchWatcher, kSwitchWatcherPassword));
  ASSERT_EQ(Tarsk_Client_AddDeviceByIP(Address(kSwitchDoorCamera).constData(), 9000, "admin", "admin", 0, "door", 0), 1);
  ASSERT_TRUE(LogInAdmin());
  ASSERT_EQ(AddDevice(kCamera), 1);
  ASSERT_EQ(AddDevice(kRecorder), 2);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    m_log.Clear();
    ASSERT_EQ(Tarsk_Client_UserLogin(kSwitchWatcher, kSwitchWatcherPassword, 0, nullptr), 1);
    ASSERT_EQ(Tarsk_Client_UserLogin("admin", CCoreSettings::kDefaultAdminPassword, 0, nullptr), 1);
    ASSERT_EQ(Tarsk_Client_UserLogin(kSwitchWatcher, kSwitchWatcherPassword, 0, nullptr), 1);
    ASSERT_TRUE(CDataHub::GetInstance()->WaitStartUp(kSwitchWaitMs));
    EXPECT_EQ(DeviceNames(), (std::vector<std::string>{"Default Group/door"}));
    EXPECT_TRUE(WaitFor([this] { return LoginsOf(kSwitchDoorCamera) == 1; }));
    EXPECT_EQ(LoginsOf(kCamera) + LoginsOf(kRecorder), 0);
  }
}

// A password is compared whole. One longer than the 63 bytes a user record
// keeps is refused at a login, local or cloud (before the cloud service is
// asked), whatever its first 63 bytes are, and refused when it is set.
TEST_F(UserSwitchDevEmuTest, APasswordIsComparedWholeAndNoLongerOneIsKept)
{
  const std::string longest(63, 'p');
  const std::string longer = longest + "x";
  EXPECT_EQ(Tarsk_Client_AddUser("keeper", longer.c_str(), 0x7), -1);
  EXPECT_EQ(Tarsk_Client_CheckUserExist("keeper"), 0);
  ASSERT_GE(Tarsk_Client_AddUser("keeper", longest.c_str(), 0x7), 1);
  const struct {
    std::string password;
    int32_t type;
    int32_t result;
  } logins[] = {
      {longer, 0, -7},
      {longest + std::string(200, 'p'), 0, -7},
      {longer, 1, -7},
      {longest, 0, 1},
  };
  for (const auto& login : logins) {
    SCOPED_TRACE(std::to_string(login.password.size()) + " bytes, type " + std::to_string(login.type));
    EXPECT_EQ(Tarsk_Client_UserLogin("keeper", login.password.c_str(), login.type, "cloud.example.test"),
              login.result);
  }
  Tarsk_UserInfo user{};
  ASSERT_EQ(Tarsk_Client_GetLoginedUser(&user), 1);
  EXPECT_STREQ(user.Name, "keeper");
  EXPECT_EQ(Tarsk_Client_EditUser("keeper", "keeper", longer.c_str(), 0x7), -1);
  ASSERT_TRUE(LogInAdmin());
  EXPECT_EQ(Tarsk_Client_UserLogin("keeper", longer.c_str(), 0, nullptr), -7);
  ASSERT_TRUE(LogIn("keeper", longest.c_str()));
}

}  // namespace
