// The emulator's demo world as the core lists it: every device added by
// address in its world's group logs in through its vendor's connector and
// stand-in and reports the device type and channels the client shows it by.
#include <map>
#include <string>
#include <vector>

#include "DevEmuModuleTest.h"
#include "DevEmuWorldFile.h"
#include "EmulatorReachability.h"
#include "store/DataHub.h"

namespace {

// Limit for one device's login, not for the whole world: the test waits for the devices one after
// another.
constexpr int kDemoWorldWaitMs = 60000;

struct ExpectedDevice {
  int32_t type;  // 0 "DVR", 2 "IPC" (single channel), 3 "NVR" with digital channels
  int32_t analog;
  int32_t digital;
};

// Keyed by the device name in the demo world. The test compares sizes and looks up each name, so
// adding or renaming a demo device needs the same change here.
const std::map<std::string, ExpectedDevice> kExpected = {
    {"Demo IP camera", {2, 1, 0}},        {"Demo 4-channel recorder", {0, 4, 0}},
    {"Demo network recorder", {3, 0, 4}}, {"Demo door camera", {2, 1, 0}},
    {"Demo yard camera", {2, 1, 0}},      {"Demo Hikvision camera", {2, 1, 0}},
    {"Demo Dahua camera", {2, 1, 0}},
};

// Any vendor string other than these two, an empty one included, yields 0.
int32_t vendorValue(const QString& vendor)
{
  if (vendor == QLatin1String("hikvision"))
    return 2;
  if (vendor == QLatin1String("dahua"))
    return 3;
  return 0;
}

class DemoWorldDevEmuTest : public DevEmuModuleTest {
protected:
  void SetUp() override
  {
    // A fatal failure here returns from SetUp, so the library is not initialised without its
    // world.
    ASSERT_NO_FATAL_FAILURE(SetUpWorld(0.01, CDevEmuWorldFile::Demo(), &m_reachability));
    InitLibrary();
  }

  // Creates a group on first use and returns the remembered id afterwards, so devices sharing a
  // group name land in one group. A failed id is remembered too; the caller checks that it is
  // above 0.
  int32_t GroupNamed(const QString& name)
  {
    auto it = m_groups.find(name);
    if (it != m_groups.end())
      return it->second;
    const int32_t id = Tarsk_Client_AddGroup(name.toLocal8Bit().constData());
    m_groups[name] = id;
    return id;
  }

  CEmulatorReachability m_reachability;
  std::map<QString, int32_t> m_groups;
};

TEST_F(DemoWorldDevEmuTest, EveryDemoDeviceLogsInWithTheTypeAndChannelsOfWhatItIs)
{
  std::map<int32_t, std::string> added;
  std::map<QString, int> inGroup;
  for (const SDevEmuDeviceConfig& d : World().Devices()) {
    ++inGroup[d.group];
    const int32_t group = GroupNamed(d.group);
    ASSERT_GT(group, 0) << d.group.toStdString();
    const int32_t id = Tarsk_Client_AddDeviceByIP(d.address.toLatin1().constData(), d.port, "admin", "admin",
                                                  vendorValue(d.vendor), d.name.toLocal8Bit().constData(), group);
    ASSERT_GT(id, 0) << d.name.toStdString();
    added[id] = d.name.toStdString();
  }
  // Ids are the keys, so two devices given the same id would leave fewer than seven entries and
  // fail here.
  EXPECT_EQ(added.size(), kExpected.size());
  EXPECT_EQ(m_groups.size(), 2u);
  for (const auto& [id, name] : added) {
    // A lambda cannot portably capture a structured binding in C++17, hence the plain copy.
    const int32_t device = id;
    EXPECT_TRUE(WaitUntil([device] { return CDataHub::GetInstance()->GetDeviceLoginState(device) == 2; }, kDemoWorldWaitMs))
        << name;
    Tarsk_DeviceInfo info{};
    ASSERT_EQ(Tarsk_Client_GetDeviceInfo(id, &info), 1);
    // Stops before at(), which would throw for a name without a row.
    ASSERT_EQ(kExpected.count(name), 1u) << name;
    const ExpectedDevice& expected = kExpected.at(name);
    EXPECT_EQ(info.DeviceType, expected.type) << name;
    EXPECT_EQ(info.AnalogChan, expected.analog) << name;
    EXPECT_EQ(info.DigitalChan, expected.digital) << name;
  }
  for (const auto& [name, group] : m_groups) {
    std::vector<Tarsk_DeviceInfo> listed(16);
    // Goes in as the room in the array, 16, and is compared afterwards with the number of devices
    // added to that group.
    int32_t count = static_cast<int32_t>(listed.size());
    ASSERT_GE(Tarsk_Client_GetLocalDeviceList(group, listed.data(), &count), 0);
    EXPECT_EQ(count, inGroup[name]) << name.toStdString();
  }
}

}  // namespace
