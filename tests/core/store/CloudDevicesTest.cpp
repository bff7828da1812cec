// Devices added by cloud key, and a cloud account's device changes mirrored
// at the cloud client stand-in (its demo account) or a scripted table.
#include <QSemaphore>
#include <QStringList>

#include <atomic>
#include <cstring>
#include <ostream>
#include <string>

#include "HubTestSupport.h"
#include "TarskClient.h"
#include "TarskRecords.h"
#include "frame/AppMessage.h"
#include "frame/ClientContext.h"
#include "frame/LogicMdl.h"
#include "frame/ModuleId.h"
#include "frame/ModuleMessage.h"
#include "store/CoreSettings.h"
#include "store/DataHub.h"
#include "store/SearchedDeviceCache.h"
#include "util/ZentCloudApi.h"

namespace {

// Upper limit for the wait on the event callback. The semaphore ends the wait as soon as the
// callback has run, so the full time passes only when it never comes.
const int kCallbackWaitMs = 30000;
const char kCloudServer[] = "127.0.0.1";

class CloudDevicesTest : public HubHomeTest {
protected:
  void TearDown() override
  {
    // The API object is shared by the whole process, so a table that a test installed with Use
    // would outlive that test. Load runs here before the base class clears up.
    CZentCloudApi::GetInstance()->Load();
    HubHomeTest::TearDown();
  }

  // Logs in and then waits for the start-up that follows, because the device list is only settled
  // after it. The wait is checked with EXPECT since an ASSERT cannot be used in a function that
  // returns a value; the login's own result goes back to the caller.
  int32_t LoginAndSettle(const char* user, const char* password, int32_t type, const char* server = nullptr)
  {
    const int32_t result = Tarsk_Client_UserLogin(user, password, type, server);
    EXPECT_TRUE(CDataHub::GetInstance()->WaitStartUp(kStartUpWaitMs));
    return result;
  }
  int32_t LoginAdmin() { return LoginAndSettle("admin", CCoreSettings::kDefaultAdminPassword, 0); }
  int32_t LoginDemo() { return LoginAndSettle("demo", "demo", 1, kCloudServer); }

  // What the cloud lists for the demo account, seen through a fresh login.
  QStringList DemoListedAfresh()
  {
    // The admin login in between replaces the demo user, so the names come from a new listing and
    // not from what earlier edits left in the hub.
    EXPECT_EQ(LoginAdmin(), 1);
    EXPECT_EQ(LoginDemo(), 1);
    return DeviceNames();
  }

  static QStringList DeviceNames()
  {
    QStringList names;
    Tarsk_DeviceInfo device;
    for (int32_t more = Tarsk_Client_GetFirstDevice(&device, 0); more == 1;
         more = Tarsk_Client_GetNextDevice(&device, 0))
      names.append(QString::fromLocal8Bit(device.Name));
    // Sorting lets the tests compare against a fixed list without depending on the order in which
    // the hub hands out its devices.
    names.sort();
    return names;
  }

  // Gives -1 for a name the hub does not hold, so a lookup that misses does not dereference a null
  // record.
  static int32_t IdOf(const char* name)
  {
    const Tarsk_DeviceInfo* found = CDataHub::GetInstance()->GetDeviceByName(QString::fromLatin1(name));
    return found ? found->ID : -1;
  }
};

struct BadKey {
  const char* name;
  const char* key;
};

// A key is a serial and a MAC joined by an underscore, and each row breaks one part of that. In
// the last two rows one part is 32 characters long, which is already too much. The names become
// test name suffixes, so they may hold only letters, digits and underscores.
const BadKey kBadKeys[] = {
    {"null", nullptr},
    {"no_underscore", "ZC9001122334455"},
    {"empty_serial", "_001122334455"},
    {"empty_mac", "ZC9_"},
    {"serial_of_32", "ZC345678901234567890123456789012_00"},
    {"mac_of_32", "ZC9_00112233445566778899aabbccddeeff"},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadKey. Without it a failing case would be printed as raw bytes.
void PrintTo(const BadKey& c, std::ostream* out)
{
  *out << c.name;
}

class BadKeyTest : public CloudDevicesTest, public ::testing::WithParamInterface<BadKey> {};

TEST_P(BadKeyTest, IsRefusedAndAddsNothing)
{
  ASSERT_EQ(LoginAdmin(), 1);
  // User, name and group are acceptable here, which leaves the key as the reason for the refusal.
  EXPECT_EQ(Tarsk_Client_AddDeviceByID(GetParam().key, "admin", "pw", 0, "cam", 0), TARSK_CLIENT_ERROR_INVALID_PARAM);
  EXPECT_EQ(CDataHub::GetInstance()->GetDeviceCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadKeyTest, ::testing::ValuesIn(kBadKeys),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CloudDevicesTest, KeyAddsALocalDeviceByItsSerialNumber)
{
  ASSERT_EQ(LoginAdmin(), 1);
  ASSERT_GT(Tarsk_Client_AddGroup("G1"), 0);
  // The null user name turns into "admin" and the null device name into the serial, the part of
  // the key before the underscore: "ZC9". The last argument is the group, which exists only
  // because of the AddGroup call above.
  const int32_t id = Tarsk_Client_AddDeviceByID("ZC9_00:11:22:33:44:55", nullptr, "p'w", 0, nullptr, 1);
  ASSERT_GT(id, 0);
  Tarsk_DeviceInfo device;
  ASSERT_EQ(Tarsk_Client_GetDeviceInfo(id, &device), 1);
  EXPECT_STREQ(device.Name, "ZC9");
  EXPECT_STREQ(device.CloudID, "ZC9");
  EXPECT_STREQ(device.UserName, "admin");
  EXPECT_STREQ(device.Password, "p'w");
  EXPECT_EQ(device.LoginType, 2);
  EXPECT_EQ(device.GroupID, 1);

  // The name ZC9 was never given by a caller, only derived from the serial, but it blocks a second
  // device of that name all the same.
  EXPECT_EQ(Tarsk_Client_AddDeviceByID("ZC8_00", "admin", "", 0, "ZC9", 0), TARSK_CLIENT_ERROR_DEVICE_NAMEHASEXIST);
  EXPECT_EQ(Tarsk_Client_AddDeviceByID("ZC8_00", "admin", "", 0, "other", 99), TARSK_CLIENT_ERROR_GROUP_NOTEXIST);
}

TEST_F(CloudDevicesTest, KeyFoundByALanSearchTakesItsAddress)
{
  ASSERT_EQ(LoginAdmin(), 1);
  Tarsk_LanDeviceInfo searched;
  std::memset(&searched, 0, sizeof(searched));
  std::strcpy(searched.IP, "127.0.0.1");
  std::strcpy(searched.SerialNo, "ZC7");
  std::strcpy(searched.MAC, "00:11:22:33:44:77");
  searched.Port = 34999;
  CSearchedDeviceCache::GetInstance()->UpdateSearchedDevice("ZC7_00:11:22:33:44:77", searched);

  const int32_t id = Tarsk_Client_AddDeviceByID("ZC7_00:11:22:33:44:77", "admin", "pw", 1, "seen", 0);
  ASSERT_GT(id, 0);
  Tarsk_DeviceInfo device;
  ASSERT_EQ(Tarsk_Client_GetDeviceInfo(id, &device), 1);
  EXPECT_STREQ(device.Address, "127.0.0.1");
  EXPECT_EQ(device.Port, 34999);
  EXPECT_EQ(device.Vendor, 1);
  EXPECT_STREQ(device.MAC, "00:11:22:33:44:77");
  EXPECT_EQ(device.LoginType, -1);
}

TEST_F(CloudDevicesTest, CloudAccountAddsChangesAndDeletesAtTheCloud)
{
  ASSERT_EQ(LoginDemo(), 1);
  const int32_t added = Tarsk_Client_AddDeviceByID("ZC2000000009_00:11:22:33:44:99", "admin", "pw", 0, "Demo roof", 0);
  ASSERT_GT(added, 0);
  // A serial the account already has is the cloud's refusal; nothing is added.
  EXPECT_EQ(Tarsk_Client_AddDeviceByID("ZC1000000001_00", "admin", "pw", 0, "twin", 0), 0);
  EXPECT_EQ(DeviceNames(), (QStringList{"Demo gate", "Demo hall", "Demo roof", "Demo yard"}));

  const int32_t gate = IdOf("Demo gate");
  Tarsk_DeviceInfo device;
  ASSERT_EQ(Tarsk_Client_GetDeviceInfo(gate, &device), 1);
  // A name the hub refuses is not sent to the cloud either.
  std::strcpy(device.Name, "Demo hall");
  EXPECT_EQ(Tarsk_Client_EditDevice(gate, &device), TARSK_CLIENT_ERROR_DEVICE_NAMEHASEXIST);
  std::strcpy(device.Name, "Front gate");
  // The edit succeeds and the new name is taken, but this group is not: the device reads back with
  // group 0.
  device.GroupID = 3;
  ASSERT_EQ(Tarsk_Client_EditDevice(gate, &device), 1);
  ASSERT_EQ(Tarsk_Client_GetDeviceInfo(gate, &device), 1);
  EXPECT_STREQ(device.Name, "Front gate");
  EXPECT_EQ(device.GroupID, 0);

  // RemoveDevice reports success with 0, while EditDevice reports it with 1, so the two results
  // cannot be tested alike.
  EXPECT_EQ(Tarsk_Client_RemoveDevice(IdOf("Demo yard")), 0);
  EXPECT_EQ(Tarsk_Client_RemoveDevice(9999), TARSK_CLIENT_ERROR_DEVICE_NOTEXIST);
  // The new login shows that all three changes reached the cloud: the roof was added, the gate
  // renamed and the yard deleted.
  EXPECT_EQ(DemoListedAfresh(), (QStringList{"Demo hall", "Demo roof", "Front gate"}));
}

// This function and the two after it ignore their arguments and return one fixed cloud code each.
// The test expects -12 as the timeout error, -22 as the password error and -30 as the failed
// server connection. Their signatures and calling convention must match the entries of the API
// table.
int32_t ZENTCLOUD_API_CALL ChangeTimesOut(const ZentCloudChangeRecord*, const char*, const char*)
{
  return -12;
}

int32_t ZENTCLOUD_API_CALL DeleteWithWrongPassword(const char*, const char*, const char*)
{
  return -22;
}

int32_t ZENTCLOUD_API_CALL AddUnreachable(ZentCloudAddRecord, const char*, const char*)
{
  return -30;
}

// Each cloud refusal comes back mapped and leaves the local device as it was.
TEST_F(CloudDevicesTest, CloudRefusalChangesNothingLocally)
{
  ASSERT_EQ(LoginDemo(), 1);
  // A copy of the table in use keeps its other entries working; only the change, delete and add
  // calls are replaced.
  ZentCloudApi scripted = CZentCloudApi::GetInstance()->Table();
  scripted.ChangeDevInfo = &ChangeTimesOut;
  scripted.DeleteDevice = &DeleteWithWrongPassword;
  scripted.AddDevice = &AddUnreachable;
  CZentCloudApi::GetInstance()->Use(scripted);

  const int32_t gate = IdOf("Demo gate");
  Tarsk_DeviceInfo device;
  ASSERT_EQ(Tarsk_Client_GetDeviceInfo(gate, &device), 1);
  std::strcpy(device.Name, "Front gate");
  EXPECT_EQ(Tarsk_Client_EditDevice(gate, &device), TARSK_CLIENT_ERROR_TIMEOUT);
  EXPECT_EQ(Tarsk_Client_RemoveDevice(gate), TARSK_CLIENT_ERROR_PASSWORD);
  EXPECT_EQ(Tarsk_Client_AddDeviceByID("ZC2000000009_00", "admin", "pw", 0, "Demo roof", 0),
            TARSK_CLIENT_ERROR_CONNECT_SERVER);
  EXPECT_EQ(DeviceNames(), (QStringList{"Demo gate", "Demo hall", "Demo yard"}));
}

TEST_F(CloudDevicesTest, AutomaticAddressChangeSwitch)
{
  CDataHub* hub = CDataHub::GetInstance();
  // Any flag other than 0 switches the feature on. The 0 before the 7 matters: without it the
  // switch would still be on from the 1, and the 7 would prove nothing.
  const struct {
    int32_t flag;
    bool on;
  } cases[] = {{1, true}, {0, false}, {7, true}, {0, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(Tarsk_Client_EnableAutoModDeviceIP(c.flag), 1);
    EXPECT_EQ(hub->AutoModifyIP(), c.on) << "flag " << c.flag;
  }
}

// What the callback below saw.
std::atomic<int32_t> g_removeResult{1};
// Released only after g_removeResult is stored, so a test that has acquired it reads the
// callback's result and not the initial 1.
QSemaphore g_callbackDone;

// The id of the device to remove arrives as the user value that was handed to Tarsk_Client_Init.
int32_t TARSK_CALL RemoveInside(int32_t, int32_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                                intptr_t deviceId)
{
  g_removeResult = Tarsk_Client_RemoveDevice(static_cast<int32_t>(deviceId));
  g_callbackDone.release();
  return 0;
}

// Waiting there for a logout would block the thread that must deliver it.
TEST_F(CloudDevicesTest, RemovalFromInsideTheEventCallbackIsRefusedAtOnce)
{
  ASSERT_EQ(LoginAdmin(), 1);
  const int32_t id = Tarsk_Client_AddDeviceByIP("127.0.0.1", 34567, "admin", "pw", 0, "cam", 0);
  ASSERT_GT(id, 0);
  ASSERT_EQ(Tarsk_Client_Init(0, &RemoveInside, id), 0);

  ModuleMessage alarm;
  // Clears the whole message first, so that the fields not set below hold zero and not whatever
  // was on the stack.
  std::memset(&alarm, 0, sizeof(alarm));
  alarm.App.Type = 5;
  alarm.App.Kind = MessageKind_Notification;
  alarm.Source = ModuleId_Monitor;
  alarm.Destination = ModuleId_App;
  // Posting the notification makes the client deliver it to the callback, so the removal is tried
  // from inside the delivery and not from the test's own call.
  CClientContext::GetInstance()->GetLogicMdl()->Post(alarm);
  const bool called = g_callbackDone.tryAcquire(1, kCallbackWaitMs);
  // Comes before the ASSERT on purpose: a failed ASSERT leaves the test at once, and the callback
  // would then stay registered.
  EXPECT_EQ(Tarsk_Client_UnInit(), 0);
  ASSERT_TRUE(called);
  EXPECT_EQ(g_removeResult.load(), TARSK_CLIENT_ERROR_INVALID_PARAM);
  EXPECT_NE(CDataHub::GetInstance()->GetDevice(id), nullptr);
  // The same removal succeeds from the test's own thread, so the refusal came from the place of
  // the call and not from the device.
  EXPECT_EQ(Tarsk_Client_RemoveDevice(id), 0);
  EXPECT_EQ(CDataHub::GetInstance()->GetDevice(id), nullptr);
}

}  // namespace
