// The LAN search over every vendor and the address change without a login,
// through the exports: the maker's devices and Dahua devices of the device
// emulator behind the Korrin and DahuaNet stand-ins, and ONVIF cameras of the
// ONVIF device emulator answering libQuillon's WS-Discovery probe. The merge
// rules also on their own, over records as the connectors fill them.
#include <QDir>

#include <ifaddrs.h>
#include <net/if.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "DevEmuTimescale.h"
#include "DevEmuWorld.h"
#include "DevEmuWorldFile.h"
#include "ModuleTestSupport.h"
#include "TarskRecords.h"
#include "modules/LanDeviceSearch.h"
#include "onvif_emulator.h"
#include "store/DataHub.h"
#include "store/DeviceInfoManager.h"
#include "store/SearchedDeviceCache.h"
#include "util/Reachability.h"

namespace {

// Passed as the whole search's timeout; by SharesOf the maker's search gets 1500 ms of it and the
// other two 500 ms each.
constexpr int32_t kTimeoutMs = 3000;

// Builds a record as a connector would fill it, with only the fields the merge tests look at.
// strncpy stops one byte short of each field and pads with zeros, and the texts used here are far
// shorter than their fields.
Tarsk_LanDeviceInfo answer(int32_t vendor, const char* address, const char* mac, const char* serial)
{
  Tarsk_LanDeviceInfo record;
  initLanDeviceInfo(&record);
  record.Vendor = vendor;
  std::strncpy(record.IP, address, sizeof record.IP - 1);
  std::strncpy(record.MAC, mac, sizeof record.MAC - 1);
  std::strncpy(record.SerialNo, serial, sizeof record.SerialNo - 1);
  return record;
}

// Keeps the map's own iteration order and does not sort, so that a comparison with the expected
// list also checks the order the merge produces.
std::vector<std::string> addressesOf(const CLanDeviceSearch::RecordMap& records)
{
  std::vector<std::string> out;
  for (const Tarsk_LanDeviceInfo& r : records)
    out.push_back(std::string(r.IP) + "/" + std::to_string(r.Vendor));
  return out;
}

// "address/vendor address/vendor ...", for a failure to say what was found.
std::string listed(const std::map<std::string, Tarsk_LanDeviceInfo>& found)
{
  std::string text;
  for (const auto& entry : found)
    text += entry.first + "/" + std::to_string(entry.second.Vendor) + " ";
  return text;
}

// ---- the merge rules on their own ----

TEST(LanDeviceSearchMerge, TheSharesAreHalfAndTwoSixthsOfRoomAndTime)
{
  // Half of 1024 is 512, and a sixth is 170 after the division drops the remainder. The same
  // fractions of 6000 ms are 3000 and 1000.
  const CLanDeviceSearch::SShares s = CLanDeviceSearch::SharesOf(1024, 6000);
  EXPECT_EQ(s.makerRoom, 512);
  EXPECT_EQ(s.onvifRoom, 170);
  EXPECT_EQ(s.dahuaRoom, 170);
  EXPECT_EQ(s.makerMs, 3000);
  EXPECT_EQ(s.onvifMs, 1000);
  EXPECT_EQ(s.dahuaMs, 1000);
  // Small values show the rounding down: 5 / 2 is 2 and 5 / 6 is 0, so a vendor can be left with
  // no room at all, while 11 ms split into 5 and 1.
  const CLanDeviceSearch::SShares small = CLanDeviceSearch::SharesOf(5, 11);
  EXPECT_EQ(small.makerRoom, 2);
  EXPECT_EQ(small.onvifRoom, 0);
  EXPECT_EQ(small.makerMs, 5);
  EXPECT_EQ(small.dahuaMs, 1);
}

TEST(LanDeviceSearchMerge, IdentityAndAddressDecideWhichRecordStays)
{
  const struct {
    const char* what;
    std::vector<Tarsk_LanDeviceInfo> records;
    std::vector<std::string> expected;  // address/vendor in address order
  } cases[] = {
      {"the maker's record stays against Dahua's with the same MAC",
       {answer(0, "127.0.0.31", "02:5a:45:00:01:01", "ZM1"), answer(3, "127.0.0.51", "02:5a:45:00:01:01", "")},
       {"127.0.0.31/0"}},
      {"a later maker's record replaces an earlier one with the same MAC",
       {answer(0, "127.0.0.31", "02:5a:45:00:01:01", "ZM1"), answer(0, "127.0.0.32", "02:5a:45:00:01:01", "ZM1")},
       {"127.0.0.32/0"}},
      {"a Dahua record stays against a later maker's one",
       {answer(3, "127.0.0.51", "02:5a:45:00:01:01", ""), answer(0, "127.0.0.31", "02:5a:45:00:01:01", "ZM1")},
       {"127.0.0.31/0"}},
      {"the same address keeps the record whose key sorts last",
       {answer(3, "127.0.0.32", "0c:00:00:00:00:03", ""), answer(0, "127.0.0.32", "02:5a:45:00:01:02", "ZM2")},
       {"127.0.0.32/3"}},
      {"a MAC that is not 17 characters gives way to the serial",
       {answer(1, "127.0.41.1", "00408c0000a1", "s1"), answer(1, "127.0.41.2", "00408c0000a2", "s1")},
       {"127.0.41.2/1"}},
      {"records with neither MAC nor serial are dropped",
       {answer(1, "127.0.0.33", "", ""), answer(0, "127.0.0.31", "02:5a:45:00:01:01", "ZM1")},
       {"127.0.0.31/0"}},
      {"the output follows the address text",
       {answer(0, "127.0.0.9", "02:00:00:00:00:09", "A"), answer(0, "127.0.0.10", "02:00:00:00:00:10", "B")},
       {"127.0.0.10/0", "127.0.0.9/0"}},
  };
  for (const auto& c : cases) {
    // Both stages run in the order they depend on: identity first reduces the answers to one per
    // MAC or serial, then the address stage settles which of the remaining records holds an
    // address.
    const auto merged = CLanDeviceSearch::MergeByAddress(
        CLanDeviceSearch::MergeByIdentity(c.records.data(), static_cast<int32_t>(c.records.size())));
    EXPECT_EQ(addressesOf(merged), c.expected) << c.what;
  }
}

TEST(LanDeviceSearchMerge, TheCloudKeyFollowsTheVendor)
{
  // Vendor 0 joins serial and MAC, vendors 1 and 5 use the serial twice, vendor 3 uses the MAC
  // twice, and vendor 2 gets an empty key. The later tests look devices up in the cache by these
  // same texts.
  EXPECT_EQ(CLanDeviceSearch::CloudKey(answer(0, "a", "02:00:00:00:00:01", "ZM1")), "ZM1_02:00:00:00:00:01");
  EXPECT_EQ(CLanDeviceSearch::CloudKey(answer(1, "a", "00408c0000a1", "s1")), "s1_s1");
  EXPECT_EQ(CLanDeviceSearch::CloudKey(answer(5, "a", "m", "s5")), "s5_s5");
  EXPECT_EQ(CLanDeviceSearch::CloudKey(answer(3, "a", "0c:00:00:00:00:03", "x")),
            "0c:00:00:00:00:03_0c:00:00:00:00:03");
  EXPECT_EQ(CLanDeviceSearch::CloudKey(answer(2, "a", "m", "s")), "");
}

TEST(LanDeviceSearchMerge, UnterminatedTextsAreEndedWithinTheirFields)
{
  Tarsk_LanDeviceInfo record;
  // Filling every byte leaves no terminator anywhere, so a text that TerminateTexts missed would
  // be read on into the field behind it.
  std::memset(&record, 'x', sizeof record);
  CLanDeviceSearch::TerminateTexts(record);
  EXPECT_EQ(strnlen(record.Name, sizeof record.Name), sizeof record.Name - 1);
  EXPECT_EQ(strnlen(record.IP, sizeof record.IP), sizeof record.IP - 1);
  EXPECT_EQ(strnlen(record.MAC, sizeof record.MAC), sizeof record.MAC - 1);
  EXPECT_EQ(CLanDeviceSearch::CloudKey(record).size(), 0u) << "vendor 'xxxx' has no key";
  record.Vendor = 0;
  // With vendor 0 the key is the serial cut to 63 characters, the underscore and the MAC cut to
  // 31, 95 in all.
  EXPECT_EQ(CLanDeviceSearch::CloudKey(record).size(), 63u + 1u + 31u);
}

// ---- end to end ----

bool onlyLoopbackIsUp()
{
  // A failure to list the interfaces counts as "not isolated", so the tests are skipped rather
  // than run on a network that may hold real devices.
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0)
    return false;
  bool onlyLo = true;
  for (ifaddrs* i = list; i; i = i->ifa_next)
    if ((i->ifa_flags & IFF_UP) && !(i->ifa_flags & IFF_LOOPBACK))
      onlyLo = false;
  freeifaddrs(list);
  return onlyLo;
}

// Reports every host as unreachable, so no result here can rest on a successful ping. The unnamed
// namespace keeps this class apart from the one of the same name in EmulatorReachability.h.
class CEmulatorReachability : public IReachability {
public:
  bool PingHost(const char*, int, uint16_t) override { return false; }
};

// Copies the base device and replaces only what tells devices apart in a search; all other
// settings stay those of the demo device.
SDevEmuDeviceConfig emulated(const SDevEmuDeviceConfig& base, int id, const char* vendor, const QString& address,
                             const QString& mac, const QString& serial)
{
  SDevEmuDeviceConfig device = base;
  device.id = id;
  device.vendor = QString::fromLatin1(vendor);
  device.name = QStringLiteral("dev%1").arg(id);
  device.address = address;
  device.mac = mac;
  device.serial = serial;
  return device;
}

// One entry of the JSON list the ONVIF emulator is started with. The port is given as 0, so a test
// asks the emulator for the real one. The MAC has no colons and so only 12 characters, too short
// to serve as the identity in the merge.
std::string onvifCamera(const char* address, const char* mac)
{
  return std::string("{\"address\": \"") + address + "\", \"port\": 0, \"discovery\": {\"mac\": \"" + mac + "\"}}";
}

// Runs the exported search against two emulators at once, the device emulator's world and an ONVIF
// emulator. Both have to be ready before InitLibrary, and both stay up until the library has been
// shut down.
class LanDeviceSearchTest : public ModuleTest {
protected:
  void SetUp() override
  {
    ModuleTest::SetUp();
    // The skip leaves SetUp here, but googletest still calls TearDown, which then runs with
    // m_onvif null and the library never started.
    if (!onlyLoopbackIsUp())
      GTEST_SKIP() << "needs a private network namespace with only loopback up";
    CDevEmuTimescale::SetFactor(0.01);
    World().Load(TestWorld());
    InstallReachability(&m_reachability);
    ASSERT_NO_FATAL_FAILURE(SignInAdmin());
    m_onvif = std::make_unique<OnvifEmulator>(
        "[" + onvifCamera("127.0.0.33", "00408c0000b3") + ", " + onvifCamera("127.0.41.1", "00408c0000a1") + "]",
        2);
    ASSERT_TRUE(m_onvif->start());
    InitLibrary();
  }
  void TearDown() override
  {
    // The library stops first, while the emulators it may be talking to still exist. The stores
    // are released next, so that no listed or found device reaches the following test.
    Tarsk_Client_UnInit();
    m_onvif.reset();
    CDataHub::Release();
    CDeviceInfoManager::Release();
    CSearchedDeviceCache::Release();
    // The installed check is a member of this fixture, so the pointer to it must be withdrawn
    // before the fixture is destroyed.
    InstallReachability(nullptr);
    ModuleTest::TearDown();
    World().Load(SDevEmuWorldSettings());
    CDevEmuTimescale::SetFactor(0);
  }
  static CDevEmuWorld& World() { return CDevEmuWorld::Instance(); }

  // Eight maker's devices at 127.0.0.31..38; Dahua devices: one with the MAC
  // of the first, one of its own, one at the second's address.
  static SDevEmuWorldSettings TestWorld()
  {
    const SDevEmuDeviceConfig base = CDevEmuWorldFile::Demo().devices.at(0);
    SDevEmuWorldSettings world;
    for (int n = 1; n <= 8; ++n)
      world.devices.push_back(emulated(base, n, "maker", QStringLiteral("127.0.0.%1").arg(30 + n),
                                       QStringLiteral("02:5a:45:00:01:0%1").arg(n), QStringLiteral("ZM%1").arg(n)));
    world.devices.push_back(emulated(base, 11, "dahua", "127.0.0.51", "02:5a:45:00:01:01", "DH1"));
    world.devices.push_back(emulated(base, 12, "dahua", "127.0.0.52", "0c:00:00:00:00:02", "DH2"));
    world.devices.push_back(emulated(base, 13, "dahua", "127.0.0.32", "0c:00:00:00:00:03", "DH3"));
    return world;
  }

  // Lists the addresses of TestWorld, the separate ONVIF camera, and 95, which the address change
  // test moves a device to. A device added at another address has to be entered here or Search
  // drops it.
  static bool OwnAddress(const std::string& address)
  {
    for (int last : {31, 32, 33, 34, 35, 36, 37, 38, 51, 52, 95})
      if (address == "127.0.0." + std::to_string(last))
        return true;
    return address == "127.0.41.1";
  }

  // The devices found at this test's own addresses: cameras of other tests'
  // emulators may answer the probe too.
  std::map<std::string, Tarsk_LanDeviceInfo> Search(int32_t capacity, int32_t includeListed, int32_t* written)
  {
    // Exactly the capacity, so that a record beyond it is an overflow.
    std::vector<Tarsk_LanDeviceInfo> devices(static_cast<size_t>(capacity));
    // Goes in as the room in the array and comes back as the number of records written.
    int32_t count = capacity;
    EXPECT_EQ(Tarsk_Client_SearchDevice(devices.data(), &count, includeListed, kTimeoutMs), 0);
    *written = count;
    std::map<std::string, Tarsk_LanDeviceInfo> byAddress;
    // The second bound keeps this loop inside the array even if the count comes back too large;
    // the callers check the count itself. Keying by address would also fold duplicates together.
    for (int32_t i = 0; i < count && i < capacity; ++i) {
      const std::string address = devices[static_cast<size_t>(i)].IP;
      if (OwnAddress(address))
        byAddress[address] = devices[static_cast<size_t>(i)];
    }
    return byAddress;
  }

  CEmulatorReachability m_reachability;
  std::unique_ptr<OnvifEmulator> m_onvif;
};

TEST_F(LanDeviceSearchTest, EveryVendorsAnswersAreMergedIntoOneListInAddressOrder)
{
  int32_t written = 0;
  const auto found = Search(60, 1, &written);
  // Eight maker's devices, of which the second's address went to Dahua's
  // third (its MAC key sorts last); Dahua's own; one ONVIF camera of its own.
  ASSERT_EQ(found.size(), 10u) << listed(found);
  // Not an exact count, because cameras that Search filters out are still included in it.
  EXPECT_GE(written, 10);
  for (int n : {1, 3, 4, 5, 6, 7, 8})
    EXPECT_EQ(found.at("127.0.0." + std::to_string(30 + n)).Vendor, 0) << n;
  EXPECT_EQ(found.at("127.0.0.32").Vendor, 3);
  // The MAC shows that the whole record is Dahua's, not the maker's with only the vendor changed.
  EXPECT_STREQ(found.at("127.0.0.32").MAC, "0c:00:00:00:00:03");
  EXPECT_EQ(found.at("127.0.0.52").Vendor, 3);
  EXPECT_EQ(found.count("127.0.0.51"), 0u) << "Dahua's answer with the maker's MAC gave way";
  // The camera that answers the maker's and the ONVIF search is the maker's.
  EXPECT_STREQ(found.at("127.0.0.33").SerialNo, "ZM3");
  EXPECT_EQ(found.at("127.0.41.1").Vendor, 1);
  // Index 1 is the second camera in the list given to the emulator in SetUp.
  EXPECT_EQ(found.at("127.0.41.1").Port, m_onvif->port(1));

  Tarsk_LanDeviceInfo kept;
  // A search also files what it found in the cache under the cloud key, here serial and MAC of the
  // maker's fourth device. The address change looks devices up there.
  EXPECT_EQ(CSearchedDeviceCache::GetInstance()->FindSearchedDevice("ZM4_02:5a:45:00:01:04", &kept), 1);
  EXPECT_STREQ(kept.IP, "127.0.0.34");
  EXPECT_EQ(CSearchedDeviceCache::GetInstance()->FindSearchedDevice(
                "0c:00:00:00:00:02_0c:00:00:00:00:02", &kept), 1);
}

// Two searches at once, as two windows or a window and the device page may
// start them: each hears every vendor and gets the whole merged list, and
// nothing of one reaches the other's array (the sanitisers watch both).
TEST_F(LanDeviceSearchTest, TwoSearchesAtOnceEachGetTheWholeList)
{
  constexpr int kRounds = 3;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    std::map<std::string, Tarsk_LanDeviceInfo> found[2];
    // Starting at -1 makes a search that never reports a count fail the lower bound below.
    int32_t written[2] = {-1, -1};
    std::thread other([&] { found[1] = Search(60, 1, &written[1]); });
    found[0] = Search(60, 1, &written[0]);
    // Both results are complete from here on. The join also has to come before the first ASSERT,
    // because leaving the test with a thread still joinable would terminate the process.
    other.join();
    for (int s = 0; s < 2; ++s) {
      SCOPED_TRACE(s);
      ASSERT_EQ(found[s].size(), 10u) << listed(found[s]) << "(the other: " << listed(found[1 - s]) << ")";
      EXPECT_GE(written[s], 10);
      EXPECT_LE(written[s], 60);
      EXPECT_EQ(found[s].at("127.0.0.32").Vendor, 3);
      EXPECT_STREQ(found[s].at("127.0.0.33").SerialNo, "ZM3");
      EXPECT_EQ(found[s].at("127.0.41.1").Vendor, 1);
      // Compares whole records byte by byte, so leftover bytes behind a text's terminator would
      // count as a difference too.
      for (const auto& entry : found[s])
        EXPECT_EQ(std::memcmp(&entry.second, &found[1 - s].at(entry.first), sizeof entry.second), 0)
            << entry.first;
    }
  }
}

TEST_F(LanDeviceSearchTest, EachVendorGetsItsShareOfASmallCapacityAndNothingMore)
{
  const struct {
    int32_t capacity;
    int maker, dahua;  // records of each that fit their share
  } cases[] = {
      // 12: six of the maker's, two ONVIF and two Dahua answers at most; the
      // first Dahua answer carries the first maker's device's MAC.
      {12, 6, 1},
      {3, 1, 0},
      {1, 0, 0},
  };
  for (const auto& c : cases) {
    int32_t written = -1;
    const auto found = Search(c.capacity, 1, &written);
    int maker = 0, dahua = 0;
    for (const auto& entry : found) {
      maker += entry.second.Vendor == 0;
      dahua += entry.second.Vendor == 3;
    }
    EXPECT_EQ(maker, c.maker) << c.capacity;
    EXPECT_EQ(dahua, c.dahua) << c.capacity;
    // At most the one ONVIF camera of its own beside them.
    EXPECT_LE(found.size(), static_cast<size_t>(maker + dahua + 1)) << c.capacity;
    // Only a lower bound, since an ONVIF answer may take up a place as well.
    EXPECT_GE(written, maker + dahua) << c.capacity;
    EXPECT_LE(written, c.capacity);
  }
  // No room and no count at all are both accepted with result 0, and a count of zero stays zero.
  int32_t zero = 0;
  Tarsk_LanDeviceInfo none;
  EXPECT_EQ(Tarsk_Client_SearchDevice(&none, &zero, 1, kTimeoutMs), 0);
  EXPECT_EQ(zero, 0);
  EXPECT_EQ(Tarsk_Client_SearchDevice(&none, nullptr, 1, kTimeoutMs), 0);
}

TEST_F(LanDeviceSearchTest, TheMakersAndDahuasSearchesGetTheirShareOfTheTime)
{
  // The odd timeout shows the rounding: 3001 / 2 is 1500 and 3001 / 6 is 500. Room for 60 leaves
  // Dahua 10.
  const struct {
    int32_t capacity, timeoutMs;
    int makerMs, dahuaMs, dahuaRoom;
  } cases[] = {{1024, 6000, 3000, 1000, 170}, {60, 3001, 1500, 500, 10}};
  for (const auto& c : cases) {
    // The world keeps its list of searches across the rounds, so each round looks only at the
    // entries added after this point.
    const size_t before = World().LanSearches().size();
    std::vector<Tarsk_LanDeviceInfo> devices(static_cast<size_t>(c.capacity));
    int32_t count = c.capacity;
    ASSERT_EQ(Tarsk_Client_SearchDevice(devices.data(), &count, 1, c.timeoutMs), 0);
    const auto calls = World().LanSearches();
    // Two entries, the maker's and then Dahua's; the ONVIF search goes to the other emulator and
    // does not show up here. The check must stop the test, as the lines below index both entries.
    ASSERT_EQ(calls.size(), before + 2) << c.capacity;
    EXPECT_EQ(calls[before].vendor, QStringLiteral("maker"));
    // The wait is recorded as requested, unscaled, although SetUp runs the emulator at a factor of
    // 0.01.
    EXPECT_EQ(calls[before].waitMs, c.makerMs);
    EXPECT_EQ(calls[before + 1].vendor, QStringLiteral("dahua"));
    EXPECT_EQ(calls[before + 1].waitMs, c.dahuaMs);
    EXPECT_EQ(calls[before + 1].room, c.dahuaRoom);
  }
}

TEST_F(LanDeviceSearchTest, AListedDeviceIsLeftOutUnlessAskedForButStillFollowed)
{
  // Carries the identity of the maker's fourth device, ZM4 with its MAC, but an address where no
  // emulated device lives. Only the identity can link it to the answer from 127.0.0.34.
  Tarsk_DeviceInfo listed{};
  std::strcpy(listed.Name, "listed");
  std::strcpy(listed.Address, "127.0.0.200");
  std::strcpy(listed.CloudID, "ZM4");
  std::strcpy(listed.MAC, "02:5a:45:00:01:04");
  listed.Port = 9000;
  listed.DeviceType = 2;
  listed.RefCount = 1;
  ASSERT_EQ(CDeviceInfoManager::GetInstance()->AddDevice(listed), 1);
  int32_t written = 0;
  auto found = Search(60, 0, &written);
  // The usual ten without the listed device.
  EXPECT_EQ(found.size(), 9u);
  EXPECT_EQ(found.count("127.0.0.34"), 0u);
  // Read back from the store, because the search changes the stored record and not the local copy
  // in listed.
  Tarsk_DeviceInfo moved{};
  ASSERT_TRUE(CDeviceInfoManager::GetInstance()->CopyDevice(listed.ID, moved));
  EXPECT_STREQ(moved.Address, "127.0.0.34") << "the listed device follows the address found";
  found = Search(60, 1, &written);
  EXPECT_EQ(found.size(), 10u);
  EXPECT_EQ(found.count("127.0.0.34"), 1u);
}

TEST_F(LanDeviceSearchTest, TheAddressChangesOnlyForADeviceTheSearchFound)
{
  // Must stay ahead of the first Search in this test: the same key is accepted once a search has
  // put the device into the cache.
  EXPECT_EQ(Tarsk_Client_ModifyIPWithoutLogin("ZM5_02:5a:45:00:01:05", "127.0.0.95", 9000, "255.0.0.0",
                                              "127.0.0.1", "admin", "admin"),
            0)
      << "no search has found it yet";
  const size_t changes = World().AddressChanges().size();
  int32_t written = 0;
  Search(60, 1, &written);
  ASSERT_GT(written, 0);
  // A well-formed key that no search has found gives 0, while a null key gives -1. Neither reaches
  // a device, which the unchanged number of address changes confirms.
  EXPECT_EQ(Tarsk_Client_ModifyIPWithoutLogin("ZX9_02:5a:45:00:09:09", "127.0.0.95", 9000, "255.0.0.0",
                                              "127.0.0.1", "admin", "admin"),
            0);
  EXPECT_EQ(Tarsk_Client_ModifyIPWithoutLogin(nullptr, "127.0.0.95", 9000, nullptr, nullptr, nullptr, nullptr), -1);
  EXPECT_EQ(World().AddressChanges().size(), changes);

  EXPECT_GT(Tarsk_Client_ModifyIPWithoutLogin("ZM5_02:5a:45:00:01:05", "127.0.0.95", 9000, "255.0.0.0",
                                              "127.0.0.1", "admin", "admin"),
            0);
  // The change has to show in three places: the emulated device itself, exactly one more entry in
  // the world's list of changes, and the cached record.
  SDevEmuDeviceConfig device;
  ASSERT_TRUE(World().Device(5, device));
  EXPECT_EQ(device.address, QStringLiteral("127.0.0.95"));
  ASSERT_EQ(World().AddressChanges().size(), changes + 1);
  Tarsk_LanDeviceInfo kept;
  // The key is still the old one, since it is made of serial and MAC and not of the address; the
  // record behind it already holds the new address and mask without another search.
  ASSERT_EQ(CSearchedDeviceCache::GetInstance()->FindSearchedDevice("ZM5_02:5a:45:00:01:05", &kept), 1);
  EXPECT_STREQ(kept.IP, "127.0.0.95");
  EXPECT_STREQ(kept.Mask, "255.0.0.0");

  // The device refuses a wrong password and keeps its new address.
  EXPECT_LE(Tarsk_Client_ModifyIPWithoutLogin("ZM5_02:5a:45:00:01:05", "127.0.0.96", 9000, "255.0.0.0",
                                              "127.0.0.1", "admin", "wrong"),
            0);
  ASSERT_TRUE(World().Device(5, device));
  EXPECT_EQ(device.address, QStringLiteral("127.0.0.95"));
}

}  // namespace
