// The device login module through the exports and its real threads, over
// the fake maker's connector: logins queued by the hub, results that are
// retried or not, one login per device, lost connections and alarms.
#include <QThread>

#include <atomic>
#include <ctime>
#include <thread>

#include "LiveViewTestSupport.h"
#include "modules/MonitorHandle.h"
#include "store/DataHub.h"
#include "store/DeviceInfoManager.h"
#include "store/SearchedDeviceCache.h"
#include "modules/AutoAddressSettings.h"
#include "modules/LocalInterfaces.h"
#include "util/TextHelpers.h"

#include <QFile>

namespace {

using LoginDeviceMdlTest = LiveViewTest;

// A one-minute limit for the waits on the module's threads. It is generous because retries and
// reconnections run at the module's own pace.
constexpr int kLoginWaitMs = 60000;

// Both counts matter here: a duplicate login that was closed again would still leave one open
// login, but would show as a second attempt.
TEST_F(LoginDeviceMdlTest, AnAddedDeviceIsLoggedInOnceWithLoginEvent)
{
  const int32_t id = AddDevice("127.0.0.11");
  ASSERT_GT(id, 0);
  // The login event and the hub's state are waited for separately, and the connector's counts are
  // read only once both have been seen.
  ASSERT_TRUE(WaitLoginResult(id, 1, kLoginWaitMs));
  EXPECT_TRUE(WaitLoggedIn(id, kLoginWaitMs));
  EXPECT_EQ(CFakeConnector::Instance().OpenLogins(), 1);
  EXPECT_EQ(CFakeConnector::Instance().LoginAttempts("127.0.0.11"), 1);
}

TEST_F(LoginDeviceMdlTest, ResultsThatAreRetriedAndThoseThatAreNot)
{
  // Each row scripts the result the connector gives at that address, and says whether the module
  // is expected to try again.
  const struct {
    const char* address;
    int32_t result;
    bool retried;
  } cases[] = {
      {"127.0.0.21", -7, false},   // wrong password
      {"127.0.0.22", -8, false},   // no such user
      {"127.0.0.23", -10, true},   // device library error: unreachable for now
      {"127.0.0.24", -4, true},    // time-out
  };
  // The ids are kept by address because all four devices are queued before the first wait, and the
  // later loops look them up again.
  QMap<QByteArray, int32_t> ids;
  for (const auto& c : cases) {
    CFakeConnector::Instance().ScriptLogin(c.address, c.result);
    ids.insert(c.address, AddDevice(c.address));
  }
  for (const auto& c : cases)
    ASSERT_TRUE(WaitLoginResult(ids.value(c.address), c.result, kLoginWaitMs)) << c.address;
  // The retried devices come first on purpose. By the time each has reached three attempts, the
  // other two have had time for a wrong retry. Checked earlier, their count of 1 would prove
  // little.
  for (const auto& c : cases) {
    if (c.retried) {
      // The test is for at least 3, since retries go on and the count may have moved past it
      // between two looks.
      EXPECT_TRUE(WaitUntil([&] { return CFakeConnector::Instance().LoginAttempts(c.address) >= 3; }, kLoginWaitMs))
          << c.address;
    }
  }
  for (const auto& c : cases) {
    if (!c.retried) {
      EXPECT_EQ(CFakeConnector::Instance().LoginAttempts(c.address), 1) << c.address;
    }
  }
  // A failed login, retried or not, must not leave a login open at the connector.
  EXPECT_EQ(CFakeConnector::Instance().OpenLogins(), 0);
}

TEST_F(LoginDeviceMdlTest, ALoginAskedForALoggedInDeviceOpensNoSecondLogin)
{
  const int32_t id = AddDevice("127.0.0.31");
  ASSERT_TRUE(WaitLoggedIn(id, kLoginWaitMs));
  CMonitorHandle::GetInstance()->LoginDevice(id);
  CMonitorHandle::GetInstance()->LoginDevice(id);
  // The log is not cleared after the first login, so its event counts too: one for that login and
  // one for each of the two requests make three. A request for a logged-in device is therefore
  // answered, though no attempt reaches the connector.
  ASSERT_TRUE(m_log.WaitForCount(1, 3, 3, kLoginWaitMs));
  EXPECT_EQ(CFakeConnector::Instance().LoginAttempts("127.0.0.31"), 1);
  EXPECT_EQ(CFakeConnector::Instance().OpenLogins(), 1);
}

TEST_F(LoginDeviceMdlTest, ALostConnectionIsLoggedOutAndLoggedInAgain)
{
  const int32_t id = AddDevice("127.0.0.41");
  ASSERT_TRUE(WaitLoggedIn(id, kLoginWaitMs));
  // The old login is kept to drop it below and to tell it from the one that replaces it.
  const int32_t login = CFakeConnector::Instance().LoginOf("127.0.0.41");
  ASSERT_GT(login, 0);
  // Clearing comes before the drop. Otherwise the first login's success event could satisfy the
  // wait for the second, and clearing after the drop could lose the disconnect event.
  m_log.Clear();
  CFakeConnector::Instance().DropConnection(login);
  ASSERT_TRUE(m_log.WaitForCount(1, 4, 1, kLoginWaitMs));  // disconnected
  ASSERT_TRUE(WaitLoginResult(id, 1, kLoginWaitMs));       // and in again
  EXPECT_TRUE(WaitLoggedIn(id, kLoginWaitMs));
  EXPECT_EQ(CFakeConnector::Instance().OpenLogins(), 1);
  // The count runs from the start of the test: the first login and one reconnection make 2.
  EXPECT_EQ(CFakeConnector::Instance().LoginAttempts("127.0.0.41"), 2);
  EXPECT_NE(CFakeConnector::Instance().LoginOf("127.0.0.41"), login);
}

// A login attempt runs when another user logs in: the user's login waits for
// it and then closes the login it opened, so that nothing stays open and the
// device id, which the new user's list counts from afresh, is not logged in.
TEST_F(LoginDeviceMdlTest, AnotherUsersLoginWaitsForARunningAttemptAndClosesItsLogin)
{
  ASSERT_GE(Tarsk_Client_AddUser("watcher", "pw", 0x7), 1);
  // Logins are held before the device is added, so that the queued attempt cannot finish before
  // the other user comes in.
  CFakeConnector::Instance().HoldLogins(true);
  const int32_t id = AddDevice("127.0.0.61");
  ASSERT_GT(id, 0);
  // An attempt counted while logins are held is one that is still running, which is the state this
  // test needs.
  ASSERT_TRUE(
      WaitUntil([] { return CFakeConnector::Instance().LoginAttempts("127.0.0.61") == 1; }, kLoginWaitMs));
  // Written by the other thread and read by this one while both run, hence atomic.
  std::atomic<bool> switched{false};
  // The user's login blocks until the held attempt ends. Made on this thread it would never
  // return, because the release further down could not be reached.
  std::thread other([&switched] {
    EXPECT_EQ(Tarsk_Client_UserLogin("watcher", "pw", 0, nullptr), 1);
    switched = true;
  });
  QThread::msleep(300);  // a pause for the other thread to reach its wait, not a bound
  EXPECT_FALSE(switched.load());
  // The release has to come before the join, or each thread would wait for the other.
  CFakeConnector::Instance().HoldLogins(false);
  other.join();
  // No wait is needed: the user's login returns only after the attempt's login has been closed.
  EXPECT_EQ(CFakeConnector::Instance().OpenLogins(), 0);
  EXPECT_EQ(CDataHub::GetInstance()->GetDeviceLoginState(id), 0);
  ASSERT_TRUE(m_log.WaitForCount(3, 21, 1, kLoginWaitMs));
  EXPECT_EQ(CFakeConnector::Instance().LoginAttempts("127.0.0.61"), 1);
}

TEST_F(LoginDeviceMdlTest, ThreeDeviceAlarmsArriveAsThreeClassEightEventsInOrder)
{
  const int32_t id = AddDevice("127.0.0.51");
  ASSERT_TRUE(WaitLoggedIn(id, kLoginWaitMs));
  const int32_t login = CFakeConnector::Instance().LoginOf("127.0.0.51");
  // The kinds are not in ascending order, so alarms that arrived sorted by kind would fail the
  // comparison below.
  const int32_t kinds[] = {2, 1, 4};
  for (int i = 0; i < 3; ++i)
    CFakeConnector::Instance().RaiseAlarm(login, kinds[i], i, 100 + i);
  CFakeConnector::Instance().RaiseAlarm(login + 1000, 0, 0, 0);  // unknown login: dropped
  // A fourth alarm, of another channel, marks the end: the alarms arrive in
  // order, so whatever came before it has arrived once it has.
  CFakeConnector::Instance().RaiseAlarm(login, 2, 3, 103);
  ASSERT_TRUE(m_log.WaitFor([](const SeenEvent& e) { return e.eventClass == 8 && e.v[1] == 3; }, kLoginWaitMs));
  // The fixed time the alarms are expected to carry. tm_year counts from 1900 and tm_mon from 0,
  // so 11 is December; tm_isdst of -1 lets mktime work out daylight saving.
  struct tm when {};
  when.tm_year = 2026 - 1900;
  when.tm_mon = 11;
  when.tm_mday = 17;
  when.tm_hour = 10;
  when.tm_min = 20;
  when.tm_sec = 30;
  when.tm_isdst = -1;
  // mktime reads the fields as local time, so the expected value follows the time zone of the
  // machine.
  const time_t expected = std::mktime(&when);
  std::vector<SeenEvent> alarms;
  for (const SeenEvent& e : m_log.Snapshot())
    if (e.eventClass == 8)
      alarms.push_back(e);
  // Three alarms and the end marker. A fifth would mean that the alarm of the unknown login had
  // got through.
  ASSERT_EQ(alarms.size(), 4u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(alarms[i].code, kinds[i]);
    EXPECT_EQ(alarms[i].v[0], id);
    EXPECT_EQ(alarms[i].v[1], i);
    EXPECT_EQ(alarms[i].v[2], expected);
    EXPECT_EQ(alarms[i].v[3], 100 + i);
  }
}

// The computer's address as the automatic address change sees it.
class CLoopbackInterface : public ILocalInterfaces {
public:
  bool FirstUpIPv4(LocalInterfaceAddress& out) override
  {
    out.address = QStringLiteral("127.0.0.5");
    out.mask = QStringLiteral("255.0.0.0");
    return true;
  }
};

// Builds a search answer with the given texts; the braces zero the fields that are not set here.
Tarsk_LanDeviceInfo SearchAnswer(const char* ip, const char* mac, const char* serial)
{
  Tarsk_LanDeviceInfo answer{};
  setFixedText(answer.IP, QString::fromLatin1(ip));
  setFixedText(answer.MAC, QString::fromLatin1(mac));
  setFixedText(answer.SerialNo, QString::fromLatin1(serial));
  answer.Port = 34567;
  return answer;
}

class AutoAddressChangeTest : public LoginDeviceMdlTest {
protected:
  void SetUp() override
  {
    LoginDeviceMdlTest::SetUp();
    InstallLocalInterfaces(&m_interface);
  }
  void TearDown() override
  {
    // The installed pointer refers to a member of this fixture, so it is taken back before the
    // fixture is destroyed.
    InstallLocalInterfaces(nullptr);
    // The cache is released so that one test's search answers are not met by the next.
    CSearchedDeviceCache::Release();
    LoginDeviceMdlTest::TearDown();
  }
  // Adds a device that nothing logs in, then writes its MAC and serial straight into the stored
  // record, where the serial goes into CloudID. These are the values the tests' search answers
  // repeat.
  int32_t AddListedDevice(const char* address, const char* mac, const char* serial)
  {
    const int32_t id = AddDeviceQuietly(address);
    Tarsk_DeviceInfo* record = CDeviceInfoManager::GetInstance()->GetDevice(id);
    setFixedText(record->MAC, QString::fromLatin1(mac));
    setFixedText(record->CloudID, QString::fromLatin1(serial));
    return id;
  }
  CLoopbackInterface m_interface;
};

TEST_F(AutoAddressChangeTest, AnUnreachableDeviceMovesToTheFirstFreeAddressOfThisNetwork)
{
  ASSERT_EQ(Tarsk_Client_EnableAutoModDeviceIP(1), 1);
  m_reachability.SetReachable("127.0.0.11", true);  // taken by someone who answers
  CSearchedDeviceCache* cache = CSearchedDeviceCache::GetInstance();
  cache->UpdateSearchedDevice("OTHER_02:00:00:00:00:12", SearchAnswer("127.0.0.12", "02:00:00:00:00:12", "OTHER"));
  const int32_t id = AddListedDevice("127.0.0.40", "02:00:00:00:00:40", "SN40");
  // The search answer puts the silent device in the retry queue.
  cache->UpdateSearchedDevice("SN40_02:00:00:00:00:40", SearchAnswer("127.0.0.40", "02:00:00:00:00:40", "SN40"));
  ASSERT_TRUE(WaitUntil([] { return !CFakeConnector::Instance().AddressChanges().isEmpty(); }, kLoginWaitMs));
  const IpChangeRecord change = CFakeConnector::Instance().AddressChanges().first();
  EXPECT_STREQ(change.Device.IP, "127.0.0.13");
  EXPECT_STREQ(change.Device.Mask, "255.0.0.0");
  EXPECT_STREQ(change.Device.Gateway, "127.0.0.1");
  EXPECT_STREQ(change.Device.MAC, "02:00:00:00:00:40");
  // No login is configured here, so these are the defaults that the settings test below checks.
  EXPECT_STREQ(change.UserName, "admin");
  EXPECT_STREQ(change.Password, "");
  EXPECT_EQ(change.Flag, 1);
  // The accepted change moves the listed device to its new address.
  EXPECT_TRUE(WaitUntil([id] {
    Tarsk_DeviceInfo record{};
    return CDeviceInfoManager::GetInstance()->CopyDevice(id, record) && fixedText(record.Address) == "127.0.0.13";
  }, kLoginWaitMs));
}

TEST_F(AutoAddressChangeTest, ADeviceThatAnswersAtItsOwnAddressIsLoggedInUnchanged)
{
  ASSERT_EQ(Tarsk_Client_EnableAutoModDeviceIP(1), 1);
  m_reachability.SetReachable("127.0.0.45", true);
  // Added quietly, so the login awaited below is set off by the search answer and not by the hub.
  const int32_t id = AddListedDevice("127.0.0.45", "02:00:00:00:00:45", "SN45");
  CSearchedDeviceCache::GetInstance()->UpdateSearchedDevice(
      "SN45_02:00:00:00:00:45", SearchAnswer("127.0.0.45", "02:00:00:00:00:45", "SN45"));
  ASSERT_TRUE(WaitLoggedIn(id, kLoginWaitMs));
  // Read after the login, when the module has already dealt with the search answer.
  EXPECT_TRUE(CFakeConnector::Instance().AddressChanges().isEmpty());
}

// Needs no fixture: the settings are read from a file named by the caller, without the library
// being brought up.
TEST(AutoAddressSettingsTest, TheLoginSentWithANewAddressIsASettingWithItsDefaults)
{
  QTemporaryDir dir;
  const QString ini = dir.filePath(QStringLiteral("config.ini"));
  const struct {
    const char* text;
    const char* user;
    const char* password;
  } cases[] = {
      {nullptr, "admin", ""},                                          // no file
      {"[Other]\nUserName=x\n", "admin", ""},                          // no group
      {"[automodifyip]\nusername=ops\n", "ops", ""},                   // names of any case
      {"[AutoModifyIP]\nUserName=ops\nPassword=s3cret\n", "ops", "s3cret"},
  };
  for (const auto& c : cases) {
    // Removing the previous case's file lets the case without text find no file wherever it stands
    // in the table.
    QFile::remove(ini);
    if (c.text) {
      // The file closes at the end of this block, which writes out its buffer before ReadFile
      // opens the same path.
      QFile file(ini);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(c.text);
    }
    const AutoAddressLogin login = CAutoAddressSettings::ReadFile(ini);
    EXPECT_EQ(login.user, QString::fromLatin1(c.user)) << (c.text ? c.text : "no file");
    EXPECT_EQ(login.password, QString::fromLatin1(c.password)) << (c.text ? c.text : "no file");
  }
}

}  // namespace
