// The data hub and the group and device exports over a real devices.db: the
// add/edit results, the device limit, and removals that wait for a logout
// ended by a scripted device side on a thread of its own.
#include "store/DataHub.h"

#include <QDir>
#include <QMutex>
#include <QThread>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "HubTestSupport.h"
#include "TarskClient.h"
#include "store/DeviceInfoManager.h"

namespace {

// The device side as the login module would be: a stop ends in a logout on
// another thread, with the result scripted per device.
struct ScriptedDeviceSide {
  // Guards the members below, since the hub may call Stop and Relogin from several threads at
  // once, as in the test with concurrent removals.
  QMutex mutex;
  QMap<int32_t, int32_t> logoutResults;  // device id -> result of its logout
  QList<int32_t> relogins;
  // The thread objects are kept here until they have been waited for, because destroying a QThread
  // that still runs is a fatal error in Qt.
  std::vector<std::unique_ptr<QThread>> logouts;

  // Returns without waiting for the logout. The result is looked up by device id, with 0 for a
  // device that has no script, and a new thread reports it through LogoutEnded, which is what a
  // waiting removal needs to go on.
  static void Stop(int32_t id, intptr_t user)
  {
    auto* side = reinterpret_cast<ScriptedDeviceSide*>(user);
    QMutexLocker lock(&side->mutex);
    const int32_t result = side->logoutResults.value(id, 0);
    // Captures id and result by value, as both are gone from this stack by the time the thread
    // runs.
    side->logouts.emplace_back(QThread::create([id, result] { CDataHub::GetInstance()->LogoutEnded(id, result); }));
    side->logouts.back()->start();
  }
  static void Relogin(int32_t id, intptr_t user)
  {
    auto* side = reinterpret_cast<ScriptedDeviceSide*>(user);
    QMutexLocker lock(&side->mutex);
    side->relogins.append(id);
  }
  // Keeps the mutex for the whole loop, so that no Stop can add to the list while it is being
  // walked.
  void JoinAll()
  {
    QMutexLocker lock(&mutex);
    for (auto& thread : logouts)
      thread->wait();
  }
};

class DataHubTest : public HubHomeTest {
protected:
  void SetUp() override
  {
    HubHomeTest::SetUp();
    LogIn();
    // The hub gets plain functions, with the address of m_side as the user value that leads them
    // back to the script.
    CDataHub::GetInstance()->SetDeviceLinks({nullptr, nullptr, &ScriptedDeviceSide::Relogin,
                                             &ScriptedDeviceSide::Stop, reinterpret_cast<intptr_t>(&m_side)});
  }
  void TearDown() override
  {
    // The logout threads call into the hub, so they must have ended before it is released; a late
    // LogoutEnded would otherwise reach it during or after the release.
    m_side.JoinAll();
    CDataHub::Release();
    CDeviceInfoManager::Release();
    HubHomeTest::TearDown();
  }
  // Does by hand what a login would: names the user and folder, then loads groups and devices.
  // SetLoginUser has to come first because it says where the data lies. The restart test calls
  // this again on a new hub.
  void LogIn()
  {
    const QString folder = Home() + QStringLiteral("/data/users/admin");
    QDir().mkpath(folder);
    Tarsk_UserInfo admin{};
    std::strncpy(admin.Name, "admin", sizeof(admin.Name) - 1);
    CDataHub::GetInstance()->SetLoginUser(admin, folder);
    ASSERT_TRUE(CDataHub::GetInstance()->LoadGroups());
    ASSERT_TRUE(CDataHub::GetInstance()->LoadDevices());
  }
  // Marks a device logged in, as the login module would.
  static void SetLoggedIn(int32_t id)
  {
    // This is the hub's own record and not a copy, so setting the handle takes effect at once.
    // From then on a removal has to go through Stop and wait for the logout.
    Tarsk_DeviceInfo* record = CDataHub::GetInstance()->GetDevice(id);
    ASSERT_NE(record, nullptr);
    record->LoginHandle = 100 + id;
  }
  int32_t AddNamed(const char* name, int32_t group = 0)
  {
    return Tarsk_Client_AddDeviceByIP("127.0.0.1", 34567, "admin", "pw", 0, name, group);
  }
  ScriptedDeviceSide m_side;
};

TEST_F(DataHubTest, GroupAndDeviceScenarioSurvivesARestart)
{
  const int32_t group = Tarsk_Client_AddGroup("G1");
  ASSERT_GT(group, 0);
  EXPECT_EQ(Tarsk_Client_AddGroup("G1"), -1);
  // The apostrophe would end a text literal if the password were pasted into an SQL statement as
  // it is. Reading it back after the restart shows that it was stored whole.
  const char* password = "o'clock";
  const int32_t id = Tarsk_Client_AddDeviceByIP("127.0.0.1", 34567, "admin", password, 0, "cam1", group);
  ASSERT_GT(id, 0);
  // Each refused call has one thing wrong: a name already taken gives -12, an unknown group -6 and
  // a missing address -1.
  EXPECT_EQ(Tarsk_Client_AddDeviceByIP("127.0.0.1", 34567, "admin", "x", 0, "cam1", group), -12);
  EXPECT_EQ(Tarsk_Client_AddDeviceByIP("127.0.0.1", 34567, "admin", "x", 0, "cam2", 99), -6);
  EXPECT_EQ(Tarsk_Client_AddDeviceByIP(nullptr, 34567, "admin", "x", 0, "cam3", group), -1);

  // Both singletons are released, so what the new login finds can come only from the database on
  // disk.
  CDataHub::Release();
  CDeviceInfoManager::Release();
  LogIn();
  Tarsk_DeviceInfo back;
  ASSERT_EQ(Tarsk_Client_GetDeviceInfo(id, &back), 1);
  EXPECT_STREQ(back.Name, "cam1");
  EXPECT_STREQ(back.Password, password);
  EXPECT_EQ(back.GroupID, group);
  Tarsk_DeviceGroupInfo groups[4];
  // Carries the size of the array into the call. It is passed by pointer, so it is set to 4 again
  // before the second list is fetched.
  int32_t count = 4;
  EXPECT_EQ(Tarsk_Client_GetGroupList(groups, &count), 2);
  EXPECT_STREQ(groups[1].Name, "G1");
  Tarsk_DeviceInfo list[4];
  count = 4;
  EXPECT_EQ(Tarsk_Client_GetLocalDeviceList(group, list, &count), 1);
  EXPECT_EQ(Tarsk_Client_GetDeviceInfo(id + 1, &back), -2);
}

TEST_F(DataHubTest, ThousandDevicesThenOneMoreIsRefused)
{
  // The names run from "0" to "999" and never repeat, so the addition after them can be refused
  // only for the limit: -100, with the count still at 1000.
  for (int i = 0; i < 1000; ++i)
    ASSERT_GT(AddNamed(QByteArray::number(i).constData()), 0) << i;
  EXPECT_EQ(AddNamed("one more"), -100);
  EXPECT_EQ(CDataHub::GetInstance()->GetDeviceCount(), 1000);
}

TEST_F(DataHubTest, EditReportsTheHubsRefusalAndReloginFollowsLoginValues)
{
  const int32_t first = AddNamed("first");
  const int32_t second = AddNamed("second");
  Tarsk_DeviceInfo edit;
  ASSERT_EQ(Tarsk_Client_GetDeviceInfo(second, &edit), 1);
  std::strcpy(edit.Name, "first");
  EXPECT_EQ(Tarsk_Client_EditDevice(second, &edit), -12);
  EXPECT_EQ(Tarsk_Client_EditDevice(second, nullptr), -1);
  // An unknown id gives 0 and not a negative code, so a caller that looks only for negative
  // results would miss it.
  EXPECT_EQ(Tarsk_Client_EditDevice(999, &edit), 0);

  std::strcpy(edit.Name, "renamed");
  EXPECT_EQ(Tarsk_Client_EditDevice(second, &edit), 1);
  // A new name does not touch the connection, so no new login follows. The port is a login value,
  // and changing it below asks for exactly one.
  EXPECT_TRUE(m_side.relogins.isEmpty());
  edit.Port = 80;
  EXPECT_EQ(Tarsk_Client_EditDevice(second, &edit), 1);
  EXPECT_EQ(m_side.relogins, QList<int32_t>{second});
  int changedEvents = 0;
  for (const SeenEvent& event : Events())
    changedEvents += event.eventClass == 1 && event.code == 1 && event.values[0] == second && event.values[2] == 1;
  EXPECT_EQ(changedEvents, 2);
  EXPECT_STREQ(CDataHub::GetInstance()->GetDevice(first)->Name, "first");
}

TEST_F(DataHubTest, EditedTextsThatFillTheirFieldsComeBackEndingWithinThem)
{
  const int32_t id = AddNamed("short");
  Tarsk_DeviceInfo edit;
  ASSERT_EQ(Tarsk_Client_GetDeviceInfo(id, &edit), 1);
  // Fills the fields to their last byte and leaves no terminator. They must come back one
  // character shorter, with the terminator in that last byte; otherwise reading them as text would
  // run on into the next field.
  std::memset(edit.Name, 'n', sizeof edit.Name);
  std::memset(edit.UserName, 'u', sizeof edit.UserName);
  std::memset(edit.CloudID, 'c', sizeof edit.CloudID);
  ASSERT_EQ(Tarsk_Client_EditDevice(id, &edit), 1);
  Tarsk_DeviceInfo back;
  ASSERT_EQ(Tarsk_Client_GetDeviceInfo(id, &back), 1);
  EXPECT_EQ(std::string(back.Name), std::string(sizeof back.Name - 1, 'n'));
  EXPECT_EQ(std::string(back.UserName), std::string(sizeof back.UserName - 1, 'u'));
  EXPECT_EQ(std::string(back.CloudID), std::string(sizeof back.CloudID - 1, 'c'));
}

TEST_F(DataHubTest, ConcurrentRemovalsEachGetTheirOwnLogoutResult)
{
  EXPECT_EQ(Tarsk_Client_RemoveDevice(42), -1);
  const int32_t kept = AddNamed("refuses logout");
  const int32_t gone = AddNamed("logs out");
  const int32_t idle = AddNamed("never logged in");
  SetLoggedIn(kept);
  SetLoggedIn(gone);
  // A negative result means the logout failed and the device stays; 3 counts as success, and the
  // device goes. The two values differ, so a result handed to the wrong removal would show.
  m_side.logoutResults = {{kept, -5}, {gone, 3}};
  int32_t results[2] = {};
  // RemoveDevice blocks until its logout is reported, so each call gets its own thread and both
  // can be pending together. Each thread writes only its own element of results, which is read
  // after both have ended.
  std::unique_ptr<QThread> a(QThread::create([&] { results[0] = Tarsk_Client_RemoveDevice(kept); }));
  std::unique_ptr<QThread> b(QThread::create([&] { results[1] = Tarsk_Client_RemoveDevice(gone); }));
  a->start();
  b->start();
  a->wait();
  b->wait();
  EXPECT_EQ(results[0], -5);
  EXPECT_EQ(results[1], 3);
  // This device has no login to end, so the removal succeeds without a logout.
  EXPECT_EQ(Tarsk_Client_RemoveDevice(idle), 0);
  EXPECT_NE(CDataHub::GetInstance()->GetDevice(kept), nullptr);
  EXPECT_EQ(CDataHub::GetInstance()->GetDevice(gone), nullptr);
  EXPECT_EQ(CDataHub::GetInstance()->GetDevice(idle), nullptr);
}

TEST_F(DataHubTest, RemoveAllKeepsOnlyDevicesWhoseLogoutFailed)
{
  std::vector<int32_t> ids;
  for (const char* name : {"a", "b", "c", "d"})
    ids.push_back(AddNamed(name));
  SetLoggedIn(ids[1]);
  SetLoggedIn(ids[2]);
  // The first and last device were never logged in and go directly. The second fails its logout
  // and stays; the third logs out with 0 and goes, which leaves one of four.
  m_side.logoutResults = {{ids[1], -1}, {ids[2], 0}};
  CDataHub::GetInstance()->SetChannelPlayState(QByteArray::number(ids[0]) + ":0", 1, 1);
  // The second key only ends like the first: for id 5 they are "15:0" and "5:0". Removing device 5
  // must clear "5:0" and leave "15:0", so the states have to be matched on the whole id.
  CDataHub::GetInstance()->SetChannelPlayState("1" + QByteArray::number(ids[0]) + ":0", 1, 1);
  // The call gives 1 even though one device could not be removed, so the count has to be checked
  // to learn what is left.
  EXPECT_EQ(Tarsk_Client_RemoveAllDevice(), 1);
  EXPECT_EQ(CDataHub::GetInstance()->GetDeviceCount(), 1);
  EXPECT_NE(CDataHub::GetInstance()->GetDevice(ids[1]), nullptr);
  QPair<int32_t, int32_t> state;
  EXPECT_FALSE(CDataHub::GetInstance()->GetChannelPlayState(QByteArray::number(ids[0]) + ":0", state));
  EXPECT_TRUE(CDataHub::GetInstance()->GetChannelPlayState("1" + QByteArray::number(ids[0]) + ":0", state));
}

}  // namespace
