// The configuration types end to end: the type table over the Tunebox
// stand-in, whose sessions reach the device through the configuration
// callbacks, the maker's connector, the Korrin stand-in and the device
// emulator's seeded records.
#include "../../standins/devemu/DevEmuConfigFields.h"
#include "DevEmuTimescale.h"
#include "DevEmuWorld.h"
#include "DevEmuWorldFile.h"
#include "connectors/ConnectorFactory.h"
#include "connectors/SocketInterFace.h"
#include "modules/ConfigTypeTable.h"
#include "modules/TuneboxLibrary.h"
#include "modules/TuneboxSessionMap.h"
#include "store/DataHub.h"
#include "store/DeviceInfoManager.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kRecorder = 2;                     // demo recorder: 4 channels, 4 alarm inputs, admin/admin
constexpr int kNetworkRecorder = 3;              // demo network recorder: 4 digital channels
// Comes to 0x3013: the 19 is the number in the "service 19" that the type table names for saving
// the RTSP part.
constexpr int32_t kRtspCommand = 0x3000 + 19;    // the library's RTSP service block
constexpr int32_t kNetCommonCommand = 0x2002;

// Copies the bytes instead of casting the pointer, so the offset needs no alignment. The four
// bytes must lie inside the record; nothing checks that here.
int32_t readInt(const std::vector<uint8_t>& record, size_t offset)
{
  int32_t value = 0;
  std::memcpy(&value, record.data() + offset, sizeof value);
  return value;
}

// Overwrites four bytes in place and never grows the record, so it must have its full size
// already.
void writeInt(std::vector<uint8_t>& record, size_t offset, int32_t value)
{
  std::memcpy(record.data() + offset, &value, sizeof value);
}

// Stops at the first zero byte or at the width, so a field filled to the end without a terminator
// still gives exactly width characters.
std::string textAt(const std::vector<uint8_t>& record, size_t offset, size_t width = 32)
{
  const char* begin = reinterpret_cast<const char*>(record.data() + offset);
  return std::string(begin, strnlen(begin, width));
}

// Runs each test against a freshly loaded demo world with its own home folder, user and device
// list. Bind chooses the device, and Read and Save then go through m_session to it. The world,
// hub, device manager, connector and library are singletons shared with other tests, so TearDown
// has to put back what SetUp changed.
class ConfigTypesDevEmuTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(m_home.isValid());
    // Set before the hub is used, so that the home is this test's temporary folder.
    qputenv("AMBREL_HOME", m_home.path().toLocal8Bit());
    CDevEmuTimescale::SetFactor(0.01);
    World().Load(CDevEmuWorldFile::Demo());
    const QString folder = m_home.path() + QStringLiteral("/data/users/admin");
    QDir().mkpath(folder);
    Tarsk_UserInfo admin{};
    // The struct starts zeroed and the last byte is never written, so the name stays terminated.
    std::strncpy(admin.Name, "admin", sizeof(admin.Name) - 1);
    CDataHub::GetInstance()->SetLoginUser(admin, folder);
    ASSERT_TRUE(CDataHub::GetInstance()->LoadDevices());
    CTuneboxLibrary::GetInstance()->Load();
    m_api = CTuneboxLibrary::GetInstance()->Table();
    ASSERT_TRUE(CTuneboxLibrary::IsComplete(m_api)) << "libTunebox.so beside the tests";
    // Comes last because looking up a session runs the library's init, which needs the loaded
    // library and the device list.
    Bind(kRecorder);
  }
  void TearDown() override
  {
    // Sessions go first, since their callbacks look up the device and its login, which the next
    // steps take away.
    m_sessions.Clear();
    for (int32_t id : m_loggedIn) {
      Tarsk_DeviceInfo device{};
      // Asks the device list for the login handle as it is now, because a test may have changed
      // it; a device without a login is skipped.
      if (CDeviceInfoManager::GetInstance()->CopyDevice(id, device) && device.LoginHandle > 0)
        GetConnector(0, 0)->Logout(device.LoginHandle);
    }
    CDataHub::Release();
    CDeviceInfoManager::Release();
    ReleaseConnector(0);
    // Replaces the demo world with an empty one, so records and faults left by this test do not
    // reach the next.
    World().Load(SDevEmuWorldSettings());
    CDevEmuTimescale::SetFactor(0);
    qunsetenv("AMBREL_HOME");
  }
  static CDevEmuWorld& World() { return CDevEmuWorld::Instance(); }

  // The demo world's device in the device list, logged in.
  int32_t AddAndLogIn(int demoDevice)
  {
    Tarsk_DeviceInfo record{};
    std::snprintf(record.Name, sizeof record.Name, "device %d", demoDevice);
    // Demo device n lives at 127.0.0.(20 + n), so the recorder, device 2, is 127.0.0.22.
    std::snprintf(record.Address, sizeof record.Address, "127.0.0.%d", 20 + demoDevice);
    std::strcpy(record.UserName, "admin");
    std::strcpy(record.Password, "admin");
    record.Port = 9000;
    record.DeviceType = 2;
    record.RefCount = 1;
    // The record goes in without an ID, and the ID read from it further down is the one the
    // manager wrote back into it.
    if (CDeviceInfoManager::GetInstance()->AddDevice(record) != 1)
      return -1;
    // Starts as a copy of the record with its new ID, so UpdateDevice changes the entry just
    // added.
    Tarsk_DeviceInfo logged = record;
    const int32_t login = GetConnector(0, 0)->Login(record, &logged);
    if (login <= 0)
      return -1;
    // The configuration callbacks take the login from the device list, so the handle has to be
    // stored there and not just kept here.
    logged.LoginHandle = login;
    if (CDeviceInfoManager::GetInstance()->UpdateDevice(logged) != 1)
      return -1;
    // Reached only when every step worked, so TearDown sees just the devices that were logged in.
    m_loggedIn.push_back(record.ID);
    return record.ID;
  }

  // Reads and saves go to this demo device from here on.
  void Bind(int demoDevice)
  {
    // A device bound earlier in the test is reused, so switching back and forth adds and logs in
    // each demo device once.
    const auto bound = m_bound.find(demoDevice);
    m_deviceId = bound != m_bound.end() ? bound->second : AddAndLogIn(demoDevice);
    // AddAndLogIn answers -1 on failure. This assertion leaves only Bind, not the calling test.
    ASSERT_GT(m_deviceId, 0);
    m_bound[demoDevice] = m_deviceId;
    m_session = m_sessions.Lookup(QString(), m_deviceId);
    ASSERT_NE(m_session, nullptr);
  }

  int32_t Read(int32_t type, std::vector<uint8_t>& record, int32_t channel = -1, int32_t flag = 0)
  {
    const CConfigTypeTable::SRow* row = CConfigTypeTable::Find(type);
    // The buffer has the size the table gives, or 4096 bytes for a type without a row or size. The
    // 0xEE filling lets a test tell a buffer that was left alone from one that was written.
    record.assign(row && row->size > 0 ? static_cast<size_t>(row->size) : 4096u, 0xEE);
    SConfigRequest request;
    request.deviceId = m_deviceId;
    request.channel = channel;
    request.type = type;
    request.length = static_cast<int32_t>(record.size());
    request.flag = flag;
    request.buffer = record.data();
    return CConfigTypeTable::Read(m_session->Api(), m_session->LibraryId(), request);
  }

  int32_t Save(int32_t type, std::vector<uint8_t>& record, int32_t channel = -1)
  {
    SConfigRequest request;
    request.deviceId = m_deviceId;
    request.channel = channel;
    request.type = type;
    // The length sent is that of the caller's vector, so the vector must have the full size of the
    // type's record. Most tests get that by saving what Read filled.
    request.length = static_cast<int32_t>(record.size());
    request.buffer = record.data();
    return CConfigTypeTable::Save(m_session->Api(), m_session->LibraryId(), request);
  }

  void SetSaveResult(EDevEmuError result, int wrongLength = 0)
  {
    // Reads the device's settings and changes two of the faults, so its other faults stay as they
    // are. It acts on the recorder even when another device is bound.
    SDevEmuDeviceConfig device;
    ASSERT_TRUE(World().Device(kRecorder, device));
    device.faults.configSaveResult = result;
    // The length defaults to 0, so a call that sets only the result also ends an earlier
    // wrong-length fault.
    device.faults.configAnswerLengthDelta = wrongLength;
    ASSERT_TRUE(World().SetFaults(kRecorder, device.faults));
  }

  TuneboxApi m_api;
  CTuneboxSessionMap m_sessions;
  // Borrowed from m_sessions, so it must be looked up again after m_sessions is cleared.
  TuneboxSession* m_session = nullptr;
  int32_t m_deviceId = 0;
  std::vector<int32_t> m_loggedIn;
  std::map<int, int32_t> m_bound;   // demo device -> device list id

private:
  // Removes its folder when the fixture is destroyed, which is after TearDown has released what
  // used it.
  QTemporaryDir m_home;
};

// --- the table ---------------------------------------------------------------

struct ExpectedRow {
  int32_t type;
  int32_t size;
  const char* readCall;  // null: no read
  const char* saveCall;  // null: no save
};

TEST(ConfigTypeTableTest, EveryTypeHasItsRecordSizeAndLibraryCalls)
{
  // These rows are picked samples; the count at the end of the test covers the rest of the table.
  const ExpectedRow expected[] = {
      {0, 139, "Tunebox_GetSystemFunction", nullptr},
      {1, 440, "Tunebox_GetSystemVirsionInfo", nullptr},
      {2, 2980, "Tunebox_GetNetCommonConfigInfo", "Tunebox_SaveNetCommonConfigInfo"},
      {3, 264, "service 22", "service 22"},
      {6, 716, nullptr, "service 1006"},
      {8, 2004, "service 1001, service 2", "service 2"},
      {10, 2980, "Tunebox_GetNetCommonConfigInfo", "service 19"},
      {20, 4484, "Tunebox_SearchWifiDevices", nullptr},
      {23, 4, nullptr, "service 1005"},
      {28, 2104, "service -1004", "service -1004"},
      {32, 4968, "Tunebox_GetDiskInfo", "Tunebox_SetDiskCtlInfo"},
      {37, 1294324, "Tunebox_GetEncodeConfigInfo", "Tunebox_SaveEncodeConfigInfo"},
      {38, 711360, "Tunebox_GetDisplayConfigInfo, Tunebox_GetGeneralConfigInfo", "Tunebox_SaveDisplayConfigInfo"},
      {46, 51508, "Tunebox_GetAlarmInConfigInfo", "Tunebox_SaveAlarmInConfigInfo"},
      {50, 466228, "Tunebox_GetUserManagerConfigInfo", nullptr},
      {51, 4232, nullptr, "Tunebox_AddUserInfo"},
      {53, 4264, nullptr, "Tunebox_ModifyUserInfo"},
      {55, 96, nullptr, "Tunebox_ModifyPassword"},
      {57, 4164, nullptr, "Tunebox_DeleteGroupInfo"},
      {59, 619688, "Tunebox_GetDigChannelInfo", "Tunebox_SaveDigChannelInfo"},
      {61, 102404, "Tunebox_SearchDeviceList, Tunebox_SearchLocalDeviceList", nullptr},
      {62, 220, nullptr, "Tunebox_ModifyDeviceCommNetInfo"},
      {64, 3088, "Tunebox_GetAutoMaintainConfigInfo, Tunebox_GetUpgradeConfigInfo",
       "Tunebox_SaveAutoMaintainConfigInfo"},
      {65, 65604, "Tunebox_GetExportConfigInfo", "Tunebox_SaveImportConfigInfo"},
      {67, 2064, "Tunebox_GetChannelModeConfigInfo", "Tunebox_SaveChannelModeConfigInfo"},
  };
  for (const ExpectedRow& row : expected) {
    SCOPED_TRACE(row.type);
    const CConfigTypeTable::SRow* found = CConfigTypeTable::Find(row.type);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->size, row.size);
    // A null name here asks for no access at all, and the table's own call text is then not
    // compared.
    if (row.readCall) {
      EXPECT_NE(found->read, CConfigTypeTable::EAccess::None);
      EXPECT_STREQ(found->readCall, row.readCall);
    } else {
      EXPECT_EQ(found->read, CConfigTypeTable::EAccess::None);
    }
    if (row.saveCall) {
      EXPECT_NE(found->save, CConfigTypeTable::EAccess::None);
      EXPECT_STREQ(found->saveCall, row.saveCall);
    } else {
      EXPECT_EQ(found->save, CConfigTypeTable::EAccess::None);
    }
  }
  // Exactly 0..67 without 12 and 13, and 93.
  int count = 0;
  const CConfigTypeTable::SRow* rows = CConfigTypeTable::Rows(count);
  std::set<int32_t> types;
  for (int i = 0; i < count; ++i)
    types.insert(rows[i].type);
  // As many distinct numbers as rows means that no type is listed twice.
  EXPECT_EQ(static_cast<int>(types.size()), count);
  // 0 to 67 are 68 numbers; less 12 and 13 that leaves 66, and 93 makes 67.
  EXPECT_EQ(count, 67);
  // Besides the two gaps these are the neighbours just outside the listed numbers, where a range
  // slip would show.
  for (int32_t absent : {12, 13, 68, 92, 94, -1})
    EXPECT_EQ(CConfigTypeTable::Find(absent), nullptr) << absent;
}

TEST(ConfigTypeTableTest, NumbersWithoutReadOrSaveLeaveTheBufferAndAnswer0OrMinus25)
{
  // Nothing is loaded into this table, so the answers below have to come without a library call.
  TuneboxApi none;
  std::vector<uint8_t> buffer(64, 0xAB);
  // The first five numbers have no row. 51 and 62 have one that can be saved but not read, so they
  // are used for the read check only.
  for (int32_t type : {12, 13, 70, 94, -3, 51, 62}) {
    SConfigRequest request;
    request.type = type;
    request.length = static_cast<int32_t>(buffer.size());
    request.buffer = buffer.data();
    EXPECT_EQ(CConfigTypeTable::Read(none, 1, request), 0) << type;
    if (type != 51 && type != 62) {
      EXPECT_EQ(CConfigTypeTable::Save(none, 1, request), -25) << type;
    }
  }
  // Compared once after all the calls, so a single byte written by any of them fails the test.
  EXPECT_EQ(std::vector<uint8_t>(64, 0xAB), buffer);
  // Type 2 can be read and saved, but the request names no buffer, which answers -1 and not the
  // codes above.
  SConfigRequest nothing;
  nothing.type = 2;
  EXPECT_EQ(CConfigTypeTable::Read(none, 1, nothing), -1);
  EXPECT_EQ(CConfigTypeTable::Save(none, 1, nothing), -1);
}

// --- sessions ------------------------------------------------------------------

std::atomic<int> g_inits{0};
// The wrapper has to be a plain function and cannot carry the real table along, so it finds it
// here.
TuneboxApi g_realApi;

// Stands in for the library's init entry: it counts and then passes everything on, so sessions
// made through it work as usual.
int32_t countingInit(void* get, void* set, intptr_t user, uint32_t deviceId)
{
  ++g_inits;
  return g_realApi.init(get, set, user, deviceId);
}

TEST_F(ConfigTypesDevEmuTest, TheLibrarysInitRunsOncePerDevice)
{
  // Drops the session made by SetUp; otherwise the lookup would return it and no init would be
  // counted. m_session must not be used until it is set again below.
  m_sessions.Clear();
  g_realApi = m_api;
  g_inits = 0;
  TuneboxApi counting = m_api;
  counting.init = &countingInit;
  // Has to come before the lookups, because a session runs init when it is created.
  CTuneboxLibrary::GetInstance()->Use(counting);
  TuneboxSession* first = m_sessions.Lookup(QString(), m_deviceId);
  TuneboxSession* second = m_sessions.Lookup(QString(), m_deviceId);
  // This id was never logged in, which shows that creating a session needs no login.
  TuneboxSession* other = m_sessions.Lookup(QString(), m_deviceId + 1);
  // Brings the real table back, so later tests do not count through the wrapper.
  CTuneboxLibrary::GetInstance()->Load();
  EXPECT_EQ(first, second);
  EXPECT_NE(first, other);
  // Three lookups but two devices: the second lookup found the first session.
  EXPECT_EQ(g_inits.load(), 2);
  EXPECT_EQ(m_sessions.Count(), 2);
  // With an empty first argument the key is the device id alone.
  EXPECT_EQ(first->Key(), QString::number(m_deviceId));
  m_session = first;
  std::vector<uint8_t> record;
  EXPECT_EQ(Read(CFG_TYPE_NET_COMMON, record), 1);
  EXPECT_EQ(Read(CFG_TYPE_NET_COMMON, record), 1);
  // Reading twice did not start the library again.
  EXPECT_EQ(g_inits.load(), 2);
}

// --- seeded records read back ---------------------------------------------------

TEST_F(ConfigTypesDevEmuTest, EveryReadableTypeReadsTheDevicesWholeRecord)
{
  int count = 0;
  const CConfigTypeTable::SRow* rows = CConfigTypeTable::Rows(count);
  for (int i = 0; i < count; ++i) {
    const CConfigTypeTable::SRow& row = rows[i];
    // Passes over types that can only be saved, such as 51, which adds a user.
    if (row.read == CConfigTypeTable::EAccess::None)
      continue;
    SCOPED_TRACE(row.name);
    std::vector<uint8_t> record;
    EXPECT_EQ(Read(row.type, record, 0, 0), 1);
  }
}

TEST_F(ConfigTypesDevEmuTest, SeededRecordsShowTheDevicesOwnSettings)
{
  std::vector<uint8_t> net;
  ASSERT_EQ(Read(CFG_TYPE_NET_COMMON, net), 1);
  const uint8_t address[4] = {127, 0, 0, 20 + kRecorder};
  EXPECT_EQ(std::memcmp(net.data() + 68, address, 4), 0);
  // The same port that AddAndLogIn used to reach the device.
  EXPECT_EQ(readInt(net, 84), 9000);
  EXPECT_EQ(net[2568], 1);
  // 554 is the standard RTSP port. It lies 72 bytes into the RTSP block, which starts at 2568.
  EXPECT_EQ(readInt(net, 2640), 554);

  std::vector<uint8_t> encode;
  ASSERT_EQ(Read(CFG_TYPE_ENCODE, encode, 0), 1);
  EXPECT_EQ(readInt(encode, 12), 4);
  // Compared as unsigned, so a value with its top bit set does not count as negative.
  EXPECT_GT(static_cast<uint32_t>(readInt(encode, 626276)), 0u);
  for (int c = 0; c < 4; ++c) {
    // Each channel takes 396 bytes, so channel 1 starts at 1276316; the main stream comes first in
    // the block.
    const size_t block = 1275920 + 396 * c;
    EXPECT_GT(readInt(encode, block + 16), 0) << "main frame rate of channel " << c;
    EXPECT_EQ(encode[block + 40], 1) << "main video on";
  }

  std::vector<uint8_t> users;
  ASSERT_EQ(Read(CFG_TYPE_USER_MANAGE, users), 1);
  EXPECT_GE(readInt(users, 4100), 1);
  // The user count, followed at 212308 by entries of 4232 bytes with the user's name 4164 bytes
  // into each.
  EXPECT_GE(readInt(users, 212304), 1);
  EXPECT_EQ(textAt(users, 212308 + 4164), "admin");
  EXPECT_EQ(textAt(users, 212308 + 4100), "admin");

  std::vector<uint8_t> version;
  ASSERT_EQ(Read(CFG_TYPE_SYSTEM_VERSION, version), 1);
  EXPECT_FALSE(textAt(version, 0, 64).empty());
  // Only the sum of the two counts is checked, so the test does not depend on how the four
  // channels are split between them.
  EXPECT_EQ(readInt(version, 64) + readInt(version, 68), 4);
  EXPECT_EQ(readInt(version, 72), 4);

  std::vector<uint8_t> disks;
  ASSERT_EQ(Read(CFG_TYPE_STORAGE, disks), 1);
  EXPECT_EQ(readInt(disks, 4), 1);
  EXPECT_GT(readInt(disks, 8 + 8 + 8), readInt(disks, 8 + 8 + 12)) << "total above free";

  std::vector<uint8_t> motion;
  ASSERT_EQ(Read(CFG_TYPE_MOTION_ALARM, motion, 3), 1);
  EXPECT_EQ(motion[28], 1);
  EXPECT_EQ(readInt(motion, 8) + readInt(motion, 12), 4);

  std::vector<uint8_t> names(2048, 0);
  // Calls the library directly, not through the type table. The 2048 bytes are 32 slots of 64, one
  // for each channel.
  ASSERT_EQ(m_session->Api().GetChannelName(names.data(), m_session->LibraryId()), 1);
  EXPECT_FALSE(textAt(names, 0, 64).empty());
  EXPECT_NE(textAt(names, 0, 64), textAt(names, 64, 64)) << "slot 1 names channel 1";
}

// Every seeded type through the type table, the library and the device's
// connector: the fields each configuration page shows, at the offsets of the
// record as the module hands it over.
struct SeededType {
  const char* name;
  // The test binds this device before it reads, so the entries may mix devices in any order.
  int demoDevice;
  int32_t type;
  int32_t channel;
  int32_t flag;
  std::vector<SField> fields;
};

const std::vector<SeededType>& seededTypes()
{
  // Sums in the offsets show how records nest. 702544 + 220 is field 220 of the general settings
  // carried behind the overlay ones, which is why it holds the same -480 as "General" at 220. 168
  // + 19356 * 3 + 20 + 276 lies in the fourth of the 19356-byte channel entries.
  static const std::vector<SeededType> types = {
      {"Abilities", kRecorder, CFG_TYPE_SYSTEM_FUNCTION, -1, 0, {ByteAt(69, 1), ByteAt(9, 1), ByteAt(41, 1)}},
      {"General", kRecorder, CFG_TYPE_GENERAL, -1, 0, {IntAt(220, -480), IntAt(228, 6), TextAt(8428, "PAL")}},
      {"Ptz", kRecorder, CFG_TYPE_PTZ, -1, 0, {IntAt(3468, 3), TextAt(1548, "PELCOD"), IntAt(1604, 9600)}},
      {"OverlayWithTheGeneralSettings", kRecorder, CFG_TYPE_OUTPUT_MODE, -1, 0,
       {IntAt(8, 4), TextAt(11536, "CAM 1"), IntAt(13584, 175), IntAt(702544 + 220, -480),
        IntAt(702544 + 8748, 1)}},
      {"Camera", kRecorder, CFG_TYPE_CAMERA_PARAM, 1, 0, {IntAt(9864, 3), IntAt(9868, 40000)}},
      {"SerialPort", kRecorder, CFG_TYPE_UART, -1, 0, {TextAt(0, "General"), IntAt(48, 115200)}},
      {"Das", kRecorder, CFG_TYPE_NET_DAS, -1, 0, {TextAt(1, "127.0.0.63"), TextAt(200, "ZDEMO0000002")}},
      {"Email", kRecorder, CFG_TYPE_NET_EMAIL, -1, 0, {TextAt(4, "127.0.0.61"), IntAt(72, 25)}},
      {"Ftp", kRecorder, CFG_TYPE_NET_FTP, -1, 0, {TextAt(4, "127.0.0.62"), IntAt(72, 21)}},
      {"DdnsNamesAndEntries", kRecorder, CFG_TYPE_NET_DDNS, -1, 0,
       {IntAt(0, 2), TextAt(4, "DynDNS"), ByteAt(324, 1), TextAt(324 + 66, "zdemo0000002.dyndns.example")}},
      {"IpFilter", kRecorder, CFG_TYPE_NET_IP_FILTER, -1, 0, {ByteAt(0, 1), AddressAt(8, "127.0.0.202")}},
      {"Ntp", kRecorder, CFG_TYPE_NET_NTP, -1, 0, {TextAt(4, "127.0.0.64"), IntAt(212, 13)}},
      {"Arsp", kRecorder, CFG_TYPE_NET_ARSP, -1, 0, {TextAt(1, "NanRui")}},
      {"Wireless3G", kRecorder, CFG_TYPE_NET_3G, -1, 0, {IntAt(4, 2)}},
      {"Mobile", kRecorder, CFG_TYPE_NET_MOBILE, -1, 0, {IntAt(72, 34599)}},
      {"AccessPoints", kRecorder, CFG_TYPE_WIFI_SEARCH, -1, 0, {IntAt(0, 3), TextAt(4 + 76, "WEP")}},
      {"AlarmCentre", kRecorder, CFG_TYPE_NET_ALARM_CENTER, -1, 0, {IntAt(136, 8090)}},
      {"DomainServer", kRecorder, CFG_TYPE_NET_DOMAIN_SERVER, -1, 0, {IntAt(72, 8000)}},
      {"Morlith", kRecorder, CFG_TYPE_NET_MORLITH, -1, 0, {IntAt(68, 7000)}},
      {"Keyboard", kRecorder, CFG_TYPE_NET_KEYBOARD, -1, 0, {IntAt(48, 2), IntAt(1076, 3)}},
      {"LocalSdk", kRecorder, CFG_TYPE_NET_LOCAL_SDK_PLATFORM, -1, 0, {IntAt(140, 9600)}},
      {"Defaults", kRecorder, CFG_TYPE_RESUME_DEFAULT, -1, 0, {ByteAt(0, 1), ByteAt(2, 1)}},
      {"Encoding", kRecorder, CFG_TYPE_ENCODE, 0, 0, {IntAt(626412, 0x7F), IntAt(1293208, 40)}},
      {"Exceptions", kRecorder, CFG_TYPE_ABNORMAL_ALARM, -1, 0, {ByteAt(9, 1), IntAt(3144, 20)}},
      {"Motion", kRecorder, CFG_TYPE_MOTION_ALARM, 1, 0, {ByteAt(1716, 1)}},
      {"LocalAlarmInput", kRecorder, CFG_TYPE_ALARM_IN, 2, 0, {IntAt(12, 4), ByteAt(49948, 1), IntAt(49956, 4)}},
      {"AlarmOutputs", kRecorder, CFG_TYPE_ALARM_OUT, -1, 0, {IntAt(12, 1)}},
      {"MaintenanceAndUpgrade", kRecorder, CFG_TYPE_AUTO_MAINTAIN, -1, 0,
       {IntAt(4, 2), ByteAt(200, 1), IntAt(204, 1), TextAt(208, "DVR-4CH_V2.0.0"), TextAt(336, "2026-03-01")}},
      {"ConfigurationFile", kRecorder, CFG_TYPE_IMPORT_EXPORT, -1, 0,
       {IntAt(0, 119), TextAt(4, "Demo 4-channel recorder"),
        TextAt(68, "[Device]\nName=Demo 4-channel recorder\nModel=DVR-4CH\nVersion=V1.0.0\nSerial=ZDEMO0000002\n"
                   "Channels=4\nAlarmIn=4\nAlarmOut=1\n")}},
      {"DigitalChannels", kNetworkRecorder, CFG_TYPE_DIGITAL_CHANNEL, -1, 0,
       {IntAt(4, 4), TextAt(168 + 20 + 129, "127.0.0.21"), TextAt(168 + 19356 * 3 + 20 + 276, "Tour Configured")}},
      {"RemoteChannel", kNetworkRecorder, CFG_TYPE_DIGITAL_REMOTE_CHANNEL, -1, 0,
       {TextAt(0, "NVR-4CH"), ByteAt(65, 1), AddressAt(140, "255.0.0.0")}},
      {"DeviceListSearch", kNetworkRecorder, CFG_TYPE_DEVICE_SEARCH, -1, 129,
       {IntAt(0, 6), TextAt(4, "Demo IP camera"), IntAt(4 + 400 * 5 + 256, 128)}},
      {"LocalSearch", kNetworkRecorder, CFG_TYPE_DEVICE_SEARCH, -1, -1,
       {TextAt(0, "Demo IP camera"), AddressAt(64, "127.0.0.21")}},
      {"CameraAlarmInput", kNetworkRecorder, CFG_TYPE_ALARM_IN, 3, 1, {IntAt(16, 4), ByteAt(28 + 1560 * 3, 1)}},
      {"ChannelStates", kNetworkRecorder, CFG_TYPE_DECODER_CHANNEL_STATUS, -1, 0,
       {TextAt(164, "Connected"), TextAt(428 + 164, "NoConfig")}},
      {"ChannelModes", kNetworkRecorder, CFG_TYPE_CHANNEL_MODE, -1, 0, {IntAt(8, 3), ByteAt(12 + 3, 4)}},
  };
  return types;
}

TEST_F(ConfigTypesDevEmuTest, EverySeededTypeReadsBackThroughTheCore)
{
  for (const SeededType& seeded : seededTypes()) {
    SCOPED_TRACE(seeded.name);
    // Logs the network recorder in when its first entry comes up; the later entries find it bound.
    Bind(seeded.demoDevice);
    std::vector<uint8_t> record;
    // A failed read ends the whole test here, so the entries after it are not tried.
    ASSERT_EQ(Read(seeded.type, record, seeded.channel, seeded.flag), 1);
    ExpectFields(record.data(), static_cast<int>(record.size()), seeded.fields);
  }
}

// A saved date and time move the device clock; the record read back runs on from them.
TEST_F(ConfigTypesDevEmuTest, SavingTheGeneralSettingsSetsTheDeviceClock)
{
  std::vector<uint8_t> general;
  ASSERT_EQ(Read(CFG_TYPE_GENERAL, general), 1);
  const int32_t date[6] = {2031, 2, 3, 4, 5, 6};
  // Year, month and day go to 8620, 8624 and 8628, and hour, minute and second to 8636, 8640 and
  // 8644. The four bytes at 8632 between them keep what was read.
  for (int i = 0; i < 3; ++i) {
    writeInt(general, 8620 + 4 * i, date[i]);
    writeInt(general, 8636 + 4 * i, date[3 + i]);
  }
  // Differs from the seeded -480, so finding it again proves that the save reached the device.
  writeInt(general, 220, -345);
  const size_t clockSetsBefore = World().ClockSets().size();
  ASSERT_EQ(Save(CFG_TYPE_GENERAL, general), 1);
  const auto clockSets = World().ClockSets();
  // One save sets the clock once; comparing with the count from before leaves out earlier
  // settings.
  ASSERT_EQ(clockSets.size(), clockSetsBefore + 1);
  EXPECT_EQ(clockSets.back().deviceId, kRecorder);
  EXPECT_EQ(clockSets.back().what, QStringLiteral("2031-02-03T04:05:06"));
  std::vector<uint8_t> back;
  ASSERT_EQ(Read(CFG_TYPE_GENERAL, back), 1);
  EXPECT_EQ(readInt(back, 220), -345);
  // Only year and month are compared, because the clock has moved on since the save.
  EXPECT_EQ(readInt(back, 8620), 2031);
  EXPECT_EQ(readInt(back, 8624), 2);
}

// Writes that act on the device: a disk operation changes the disks it
// holds, and a network recorder moves a device it found to a new address.
TEST_F(ConfigTypesDevEmuTest, ADiskOperationChangesTheDevicesDisks)
{
  std::vector<uint8_t> disks;
  ASSERT_EQ(Read(CFG_TYPE_STORAGE, disks), 1);
  // The six values go to 4936 and up, so the 3 lands at 4948. After the save it shows at offset
  // 16, in the partition's own entry.
  const int32_t operation[6] = {0, 0, 0, 3, 0, 0};  // the first partition of disk 0 becomes redundant
  for (int i = 0; i < 6; ++i)
    writeInt(disks, 4936 + 4 * i, operation[i]);
  ASSERT_EQ(Save(CFG_TYPE_STORAGE, disks), 1);
  std::vector<uint8_t> back;
  ASSERT_EQ(Read(CFG_TYPE_STORAGE, back), 1);
  EXPECT_EQ(readInt(back, 16), 3);
  // The next partition's entry is 152 bytes further on and must not change with the first.
  EXPECT_EQ(readInt(back, 16 + 152), 4) << "the picture partition stays a snapshot one";
}

TEST_F(ConfigTypesDevEmuTest, ARecorderMovesAFoundDeviceToANewAddress)
{
  Bind(kNetworkRecorder);
  std::vector<uint8_t> found;
  // Flag 129 asks for the device list search, whose record begins with a count, so the first
  // device found starts at offset 4.
  ASSERT_EQ(Read(CFG_TYPE_DEVICE_SEARCH, found, -1, 129), 1);
  ASSERT_EQ(textAt(found, 4, 64), "Demo IP camera");
  // The request adds up to 220 bytes: 8 in front, 144 for the found device, 32 each for user name
  // and password, and a last integer at 216.
  std::vector<uint8_t> ipSet(220, 0);
  std::memcpy(ipSet.data() + 8, found.data() + 4, 144);
  const uint8_t address[4] = {127, 0, 0, 41};
  // Overwrites the address inside the copied device, 64 bytes into it, so the rest still names the
  // camera that was found.
  std::memcpy(ipSet.data() + 8 + 64, address, 4);
  // Copies five letters without a terminator; the zeroed buffer supplies it.
  std::memcpy(ipSet.data() + 152, "admin", 5);
  std::memcpy(ipSet.data() + 184, "admin", 5);
  writeInt(ipSet, 216, 1);
  ASSERT_EQ(Save(CFG_TYPE_MODIFY_DEVICE_IP, ipSet), 1);
  SDevEmuDeviceConfig camera;
  // Asks the world for demo device 1, the camera, because the request went to the recorder and the
  // change must show on the other device.
  ASSERT_TRUE(World().Device(1, camera));
  EXPECT_EQ(camera.address, QStringLiteral("127.0.0.41"));
  ASSERT_FALSE(World().AddressChanges().empty());
  EXPECT_EQ(World().AddressChanges().back().deviceId, 1);
}

// --- saves ---------------------------------------------------------------------------

TEST_F(ConfigTypesDevEmuTest, SavingTheRtspPartSendsOnlyItsBytesAndTheNetworkRecordShowsThem)
{
  std::vector<uint8_t> net;
  ASSERT_EQ(Read(CFG_TYPE_NET_RTSP, net), 1);
  // Lies inside the RTSP block, 2640 - 2568 = 72 bytes from its start.
  writeInt(net, 2640, 8554);
  net[100] = 0x5A;  // outside the RTSP block: must not reach the device
  const size_t writesBefore = World().ConfigWrites().size();
  ASSERT_EQ(Save(CFG_TYPE_NET_RTSP, net), 1);
  const auto writes = World().ConfigWrites();
  ASSERT_EQ(writes.size(), writesBefore + 1);
  EXPECT_EQ(writes.back().command, kRtspCommand);
  // The block runs from 2568 to the end of the 2980-byte record, which makes 412 bytes.
  ASSERT_EQ(writes.back().data.size(), 412);
  EXPECT_EQ(std::memcmp(writes.back().data.constData(), net.data() + 2568, 412), 0);

  std::vector<uint8_t> again;
  // Reads under the other type number: both show the same network record, so the new port has to
  // appear here too.
  ASSERT_EQ(Read(CFG_TYPE_NET_COMMON, again), 1);
  EXPECT_EQ(readInt(again, 2640), 8554);
  // The stray byte stayed in the caller's buffer, and the device still answers its own value.
  EXPECT_NE(again[100], 0x5A);
}

TEST_F(ConfigTypesDevEmuTest, SavesPersistPerChannelInTheEmulator)
{
  std::vector<uint8_t> motion;
  ASSERT_EQ(Read(CFG_TYPE_MOTION_ALARM, motion, 2), 1);
  // Both changed bytes differ from what the device is seeded with, 1 here and 0 at 1719, as
  // channel 1 still shows below.
  motion[0] = 0;
  motion[1719] = 0x42;
  ASSERT_EQ(Save(CFG_TYPE_MOTION_ALARM, motion, 2), 1);
  std::vector<uint8_t> back, other;
  ASSERT_EQ(Read(CFG_TYPE_MOTION_ALARM, back, 2), 1);
  ASSERT_EQ(Read(CFG_TYPE_MOTION_ALARM, other, 1), 1);
  // Compares the whole record, so a save that lost or moved any other byte fails as well.
  EXPECT_EQ(back, motion);
  EXPECT_EQ(other[1719], 0);
  EXPECT_EQ(other[0], 1);
}

TEST_F(ConfigTypesDevEmuTest, AnImportedConfigurationFileGoesStraightToTheDeviceAndExportsBack)
{
  std::vector<uint8_t> file;
  ASSERT_EQ(Read(CFG_TYPE_IMPORT_EXPORT, file), 1);
  // Marks the first and the last byte of the 65604, so a file cut short at either end would not
  // come back equal.
  file[0] = 'C';
  file[65603] = 'F';
  ASSERT_EQ(Save(CFG_TYPE_IMPORT_EXPORT, file), 1);
  const auto writes = World().ConfigWrites();
  ASSERT_FALSE(writes.empty());
  // The file goes out as a single command with its full length, not split into parts.
  EXPECT_EQ(writes.back().command, 29);
  EXPECT_EQ(writes.back().data.size(), 65604);
  std::vector<uint8_t> back;
  ASSERT_EQ(Read(CFG_TYPE_IMPORT_EXPORT, back), 1);
  EXPECT_EQ(back, file);
}

TEST_F(ConfigTypesDevEmuTest, SavingTypeZeroIsRefusedWithMinus25AndSendsNothing)
{
  // 139 is the size of the type 0 record, so its length cannot be the reason for the refusal.
  std::vector<uint8_t> record(139, 1);
  const size_t writesBefore = World().ConfigWrites().size();
  EXPECT_EQ(Save(CFG_TYPE_SYSTEM_FUNCTION, record), -25);
  EXPECT_EQ(Save(CFG_TYPE_SYSTEM_VERSION, record), -25);
  // The refusal comes before anything is sent: the device has seen no new write.
  EXPECT_EQ(World().ConfigWrites().size(), writesBefore);
}

TEST_F(ConfigTypesDevEmuTest, UsersAddedAndDeletedChangeTheDevicesUserRecord)
{
  // The zeroed buffer terminates the three texts copied into it.
  std::vector<uint8_t> user(4232, 0);
  std::memcpy(user.data() + 4100, "user", 4);
  std::memcpy(user.data() + 4164, "guard", 5);
  std::memcpy(user.data() + 4196, "secret", 6);
  ASSERT_EQ(Save(CFG_TYPE_USER_ADD, user), 1);
  // The same record again is refused by name, with a code of its own.
  EXPECT_EQ(Save(CFG_TYPE_USER_ADD, user), -1006) << "the user exists";
  std::vector<uint8_t> users;
  ASSERT_EQ(Read(CFG_TYPE_USER_MANAGE_REFRESH, users), 1);
  const int32_t count = readInt(users, 212304);
  // A new user is appended, so it is the last entry. With two users that is 212308 + 4232 + 4164 =
  // 220704.
  EXPECT_EQ(textAt(users, 212308 + 4232 * (count - 1) + 4164), "guard");

  // A delete whose name fills its field without a terminator names only its 32 bytes.
  std::vector<uint8_t> unterminated(4232, 'x');
  EXPECT_EQ(Save(CFG_TYPE_USER_DELETE, unterminated), -1008) << "no such user";
  // The record that added the user also deletes it.
  ASSERT_EQ(Save(CFG_TYPE_USER_DELETE, user), 1);
  ASSERT_EQ(Read(CFG_TYPE_USER_MANAGE, users), 1);
  // Exactly one user is gone, so the refused delete before it removed nobody.
  EXPECT_EQ(readInt(users, 212304), count - 1);
}

TEST_F(ConfigTypesDevEmuTest, TextsFromTheDeviceAreCutAtTheirWidthAndTerminated)
{
  Tarsk_DeviceInfo device{};
  ASSERT_TRUE(CDeviceInfoManager::GetInstance()->CopyDevice(m_deviceId, device));
  // Blocks of the device written with no terminator anywhere.
  std::vector<uint8_t> unterminated(2048, 'n');
  // Writes through the connector, past the library, so that the device holds texts the library
  // would not have produced itself.
  ASSERT_EQ(GetConnector(0, 0)->SetDevConfig(device.LoginHandle, device.ID, 0x201F, -1, unterminated.data(), 2048), 1);
  std::vector<uint8_t> full(632, 'v');
  ASSERT_EQ(GetConnector(0, 0)->SetDevConfig(device.LoginHandle, device.ID, 0x2001, -1, full.data(), 632), 1);

  std::vector<uint8_t> names(2048, 0);
  ASSERT_EQ(m_session->Api().GetChannelName(names.data(), m_session->LibraryId()), 1);
  // A 64-byte slot must hold 63 letters and a terminator. Without the terminator strlen would run
  // on into the next slot and give more.
  for (size_t c = 0; c < 32; ++c)
    EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(names.data() + 64 * c)), 63u) << c;
  std::vector<uint8_t> version;
  ASSERT_EQ(Read(CFG_TYPE_SYSTEM_VERSION, version), 1);
  EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(version.data())), 63u);
  // This field is 128 bytes wide, so 127 letters remain.
  EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(version.data() + 184)), 127u);
}

// The channel's stream block: its seven-value video format first.
size_t streamBlock(int channel, int stream)
{
  // For channel 1 and stream 1 this gives 1275920 + 396 + 132 = 1276448.
  return 1275920 + 396 * static_cast<size_t>(channel) + 132 * static_cast<size_t>(stream);
}

// The library answers the rate that the stream's quality (1 .. 6) picks.
int32_t rateAtQuality(const std::vector<uint8_t>& encode, int channel, int stream, const int32_t* table)
{
  // The quality lies 12 bytes into the block and is limited to 1 to 6 before it picks an entry: 0
  // reads table[0] and 9 reads table[5].
  const int32_t quality = std::clamp(readInt(encode, streamBlock(channel, stream) + 12), 1, 6);
  return table[quality - 1];
}

TEST_F(ConfigTypesDevEmuTest, BitRateTablesOfferSixRisingRatesPerStream)
{
  std::vector<uint8_t> encode;
  ASSERT_EQ(Read(CFG_TYPE_ENCODE, encode, 0), 1);
  int32_t main[kBitRateTableValues] = {};
  int32_t extra[kBitRateTableValues] = {};
  const int32_t mainRate = m_session->Api().GetCodeStreamValue(encode.data(), 0, 0, main, m_session->LibraryId());
  const int32_t extraRate = m_session->Api().GetCodeStreamValue(encode.data(), 0, 1, extra, m_session->LibraryId());
  EXPECT_EQ(mainRate, rateAtQuality(encode, 0, 0, main));
  EXPECT_EQ(extraRate, rateAtQuality(encode, 0, 1, extra));
  // Starts at 1 because each rate is compared with the one before it.
  for (int k = 1; k < 6; ++k) {
    EXPECT_GT(main[k], main[k - 1]);
    EXPECT_GT(extra[k], extra[k - 1]);
  }
  EXPECT_GT(main[0], extra[0]);
  // The page writes the new frame rate into the record before it asks; the
  // format it hands over is the one from before the change.
  const int32_t fps = readInt(encode, streamBlock(0, 0) + 16);
  // The rate must be above 5 to begin with, or writing 5 would not slow the stream and the last
  // comparison would mean nothing.
  ASSERT_GT(fps, 5);
  writeInt(encode, streamBlock(0, 0) + 16, 5);
  // The old frame rate is the fifth value; the record itself already holds 5.
  TuneboxVideoFormat before{{7, 0, 1, 4, fps, 2048, 2}};
  int32_t slowTable[kBitRateTableValues] = {};
  const int32_t slowRate = m_session->Api().FrameChange(encode.data(), 0, before, 0, slowTable, m_session->LibraryId());
  EXPECT_EQ(slowRate, rateAtQuality(encode, 0, 0, slowTable));
  // Entry 5 is the highest of the six rates, and at the lower frame rate it has to fall below the
  // one from before.
  EXPECT_LT(slowTable[5], main[5]);
}

TEST_F(ConfigTypesDevEmuTest, BitRateQueriesMarkTheirTablesAsTheModuleSendsThem)
{
  std::vector<uint8_t> encode;
  ASSERT_EQ(Read(CFG_TYPE_ENCODE, encode, 0), 1);
  const uint32_t id = m_session->LibraryId();
  const TuneboxApi& api = m_session->Api();
  int32_t table[kBitRateTableValues];
  for (int32_t stream : {0, 1}) {
    // Filled with a value that is no rate and no mark, so an entry the call leaves alone would
    // show.
    std::fill(table, table + kBitRateTableValues, -9);
    const int32_t rate = CConfigTypeTable::LoadedStreamRates(api, id, encode.data(), 0, stream, table);
    EXPECT_EQ(rate, rateAtQuality(encode, 0, stream, table));
    // Entry 7 lies behind the six rates and carries a mark, not a rate.
    EXPECT_EQ(table[7], 1);
    EXPECT_GT(table[0], 0);
    // The entry was -9 before the call, so a 0 shows that the unused part is cleared too.
    EXPECT_EQ(table[31], 0);
  }
  int32_t query[kBitRateTableValues] = {};
  // Sets the mark in the query to see whether it is passed on to the answer.
  query[7] = 1;
  int32_t rate = CConfigTypeTable::CodeStreamRates(api, id, encode.data(), 0, 1, query, table);
  EXPECT_EQ(rate, rateAtQuality(encode, 0, 1, table));
  EXPECT_EQ(table[7], 1);
  // Entry 6 is a second mark, set by these queries next to the one at 7.
  EXPECT_EQ(table[6], 1);
  rate = CConfigTypeTable::CodeStreamRates(api, id, encode.data(), 0, 0, query, table);
  EXPECT_EQ(rate, rateAtQuality(encode, 0, 0, table));
  EXPECT_EQ(table[7], 0) << "only the extra stream carries the query's mark";
  const TuneboxVideoFormat format{{7, 0, 1, 4, 25, 2048, 2}};
  rate = CConfigTypeTable::FrameChangeRates(api, id, encode.data(), 0, &format, 0, table);
  EXPECT_EQ(rate, rateAtQuality(encode, 0, 0, table));
  EXPECT_EQ(table[6], 1);
  // Without a format there is nothing to compare with, so the answer is -1 and no rate is picked.
  EXPECT_EQ(CConfigTypeTable::FrameChangeRates(api, id, encode.data(), 0, nullptr, 0, table), -1);
  EXPECT_EQ(table[6], 1);
  // The table came in with the rates of the call before; the failed call marks it and still clears
  // them.
  EXPECT_EQ(table[0], 0);
}

// --- fault knobs --------------------------------------------------------------------

struct SaveFault {
  const char* name;
  // Given to SetSaveResult, which makes the recorder answer a save with it.
  EDevEmuError knob;
  int32_t result;
  // Kept apart from the result, because a save that answers -100 is an error code and has still
  // been stored.
  bool persists;
};

TEST_F(ConfigTypesDevEmuTest, SaveFaultKnobsReachTheCallerWithTheirCodes)
{
  const SaveFault faults[] = {
      {"saved, restart needed", EDevEmuError::SavedNeedsReboot, -100, true},
      {"refused", EDevEmuError::SaveFailed, -40, false},
      {"not supported", EDevEmuError::Unsupported, -25, false},
  };
  uint8_t mark = 1;
  for (const SaveFault& fault : faults) {
    SCOPED_TRACE(fault.name);
    SetSaveResult(fault.knob);
    std::vector<uint8_t> record(1372, 0);
    // The mark is 2, 3 and 4 in turn. When the second save is refused, the device still holds 2
    // from the first, so comparing with 3 tells the two apart.
    record[7] = ++mark;
    EXPECT_EQ(Save(CFG_TYPE_RECORD, record, 0), fault.result);
    // Takes the fault away before the read back, so that only the save is tested under it.
    SetSaveResult(EDevEmuError::Ok);
    std::vector<uint8_t> back;
    ASSERT_EQ(Read(CFG_TYPE_RECORD, back, 0), 1);
    EXPECT_EQ(back[7] == mark, fault.persists);
  }
}

TEST_F(ConfigTypesDevEmuTest, AnswersOfTheWrongLengthFailTheRead)
{
  // One answer is a byte too short and the other eight bytes too long; both have to fail.
  for (int delta : {-1, 8}) {
    SCOPED_TRACE(delta);
    SetSaveResult(EDevEmuError::Ok, delta);
    std::vector<uint8_t> record;
    EXPECT_EQ(Read(CFG_TYPE_ALARM_OUT, record), -1);
    EXPECT_EQ(Read(CFG_TYPE_DECODER_CHANNEL_STATUS, record), -1);
    // Checks the buffer of the second read only, which was refilled with 0xEE just before it.
    EXPECT_EQ(record, std::vector<uint8_t>(6848, 0xEE)) << "a direct read leaves the buffer as it was";
  }
  SetSaveResult(EDevEmuError::Ok, 0);
  std::vector<uint8_t> record;
  // The same read works once the fault is gone, so the failed answers left nothing behind.
  EXPECT_EQ(Read(CFG_TYPE_ALARM_OUT, record), 1);
}

TEST_F(ConfigTypesDevEmuTest, AnAlarmInputReadWithoutSourceReadsNothing)
{
  std::vector<uint8_t> record;
  // The flag selects the source: 0 the recorder's own inputs, 1 those of the cameras. With -1
  // neither is chosen, and the answer is 0, not an error.
  EXPECT_EQ(Read(CFG_TYPE_ALARM_IN, record, 0, -1), 0);
  EXPECT_EQ(record, std::vector<uint8_t>(51508, 0xEE));
  EXPECT_EQ(Read(CFG_TYPE_ALARM_IN, record, 3, 0), 1);
}

TEST_F(ConfigTypesDevEmuTest, CallbacksWithoutSessionDeviceOrLoginAnswerTheirCodes)
{
  uint8_t block[16] = {};
  int32_t returned = 7;
  // The user value 0 means no session. Reading then answers 0 and saving -1, so the two callbacks
  // report the same lack differently.
  EXPECT_EQ(configGetCallback(0x2012, -1, block, 16, 0, &returned), 0);
  EXPECT_EQ(configSetCallback(0x2012, -1, block, 16, 0, 0), -1);
  // A session for an id that is not in the device list: the save gets past the first check and
  // stops at the second with -2.
  TuneboxSession stranger(QString(), 999, -1, -1, TuneboxApi());
  EXPECT_EQ(configGetCallback(0x2012, -1, block, 16, reinterpret_cast<intptr_t>(&stranger), &returned), 0);
  EXPECT_EQ(configSetCallback(0x2012, -1, block, 16, reinterpret_cast<intptr_t>(&stranger), 0), -2);
  Tarsk_DeviceInfo device{};
  ASSERT_TRUE(CDeviceInfoManager::GetInstance()->CopyDevice(m_deviceId, device));
  const int32_t login = device.LoginHandle;
  // Only the entry in the device list changes; the connector's login stays open and its number is
  // kept in login.
  device.LoginHandle = 0;
  ASSERT_EQ(CDeviceInfoManager::GetInstance()->UpdateDevice(device), 1);
  EXPECT_EQ(configSetCallback(0x2012, -1, block, 16, reinterpret_cast<intptr_t>(m_session), 0), -3);
  std::vector<uint8_t> record;
  // The callback's -3 comes out of a read through the library unchanged.
  EXPECT_EQ(Read(CFG_TYPE_ALARM_OUT, record), -3);
  // Puts the handle back so that reading works again and TearDown, which skips devices without a
  // login, can log out.
  device.LoginHandle = login;
  ASSERT_EQ(CDeviceInfoManager::GetInstance()->UpdateDevice(device), 1);
  EXPECT_EQ(Read(CFG_TYPE_ALARM_OUT, record), 1);
}

}  // namespace
