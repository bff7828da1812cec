/*
 * Checks the LAN device search, the address change without login, and the layout of the records
 * that pass between connector, SDK and callers. Compile-time assertions fix the member offsets
 * first. The search tests then fill korrin.lanDevices through lanAnswer and inspect the
 * Tarsk_LanDeviceInfo records the connector produces, including the serial it derives from the MAC
 * when a device sends none. The address change runs the other way: a filled record goes in, and
 * the bytes korrin received are compared offset by offset.
 */
#include "ConnectorTestSupport.h"

#include "connectors/ZentConnect.h"
#include "connectors/ZentRecords.h"
#include "util/Md5Hex.h"

#include <arpa/inet.h>

#include <cstddef>
#include <cstring>
#include <memory>

namespace {

// These records are exchanged as raw bytes, so an offset is part of the contract. Adding or
// resizing a member ahead of a checked one stops the build here instead of shifting data at run
// time.
static_assert(offsetof(KorrinLanDevice, Address) == 64, "LAN answer address");
static_assert(offsetof(KorrinLanDevice, HttpPort) == 236, "LAN answer int at 236");
static_assert(offsetof(KorrinLanDevice, TransferPlan) == 264, "LAN answer int at 264");
static_assert(offsetof(KorrinLanDevice, UseHsDownload) == 268, "LAN answer byte at 268");
// Text may start at an odd offset: the MAC follows the single byte at 268, and its 32 bytes lead
// to the serial at 301.
static_assert(offsetof(KorrinLanDevice, MacAddress) == 269, "LAN answer MAC");
static_assert(offsetof(KorrinLanDevice, SerialNumber) == 301, "LAN answer serial");
static_assert(offsetof(KorrinDeviceInfo, SerialNumber) == 224, "login serial");
static_assert(offsetof(KorrinDeviceInfo, AnalogChannels) == 288, "login analog channels");
static_assert(offsetof(KorrinDeviceInfo, AlarmInputs) == 296, "login alarm inputs");
static_assert(offsetof(KorrinDeviceInfo, AlarmOutputs) == 300, "login alarm outputs");
static_assert(offsetof(KorrinDeviceInfo, DigitalChannels) == 324, "login digital channels");
static_assert(offsetof(KorrinDeviceInfo, DeviceType) == 332, "login device type");
static_assert(offsetof(KorrinFileRecord, Begin) == 116 && offsetof(KorrinFileRecord, StartCluster) == 180,
              "file record");
static_assert(offsetof(KorrinTimeCondition, FileName) == 56, "time condition name");
static_assert(offsetof(RecordSearchCondition, LoginHandle) == 8 && offsetof(RecordSearchCondition, PageCapacity) == 32,
              "search condition");
// Both members lie four bytes later than their counterparts in KorrinFileRecord, 120 against 116
// and 184 against 180, so a file record can't be copied over an entry as one block.
static_assert(offsetof(RecordSearchEntry, Begin) == 120 && offsetof(RecordSearchEntry, DeviceValue) == 184,
              "search entry");
static_assert(offsetof(RecordFileEntry, FileName) == 20 && offsetof(RecordFileEntry, Provider) == 388,
              "record file entry");

// Builds one device's answer. The numeric fields all get different values, so a connector that
// mixed up two of them would be noticed. The texts are copied without a length check and must fit
// their arrays.
KorrinLanDevice lanAnswer(const char* name, const char* address, const char* mac, const char* serial)
{
  KorrinLanDevice device{};
  std::strcpy(device.DeviceName, name);
  // inet_addr yields the address in network byte order, the form in which the record holds it.
  device.Address = inet_addr(address);
  device.SubnetMask = inet_addr("255.0.0.0");
  device.Gateway = inet_addr("127.0.0.1");
  device.HttpPort = 80;
  device.TcpPort = 34567;
  device.SslPort = 8443;
  device.UdpPort = 34568;
  device.ChannelCount = 4;
  device.DeviceType = 7;
  device.MaxBitrate = 4096;
  device.TransferPlan = 2;
  device.UseHsDownload = 1;
  std::strcpy(device.MacAddress, mac);
  std::strcpy(device.SerialNumber, serial);
  return device;
}

class ZentLanSearchTest : public ConnectorTest {
protected:
  void SetUp() override
  {
    ConnectorTest::SetUp();
    connector = std::make_unique<CZentConnect>(korrin.Table());
  }
  void TearDown() override
  {
    connector.reset();
    ConnectorTest::TearDown();
  }

  std::unique_ptr<CZentConnect> connector;
};

TEST(ZentSerialFromMacTest, TheSerialIsTheMiddleOfTheMd5OfTheMacPlusFive)
{
  // 02:00:00:00:00:01 + 5 = 020000000006; its MD5 digest's bytes 4 to 11.
  const QByteArray expected = md5Hex("020000000006", Md5HexMiddleLower);
  // The empty serial is what makes the connector derive one; a serial the device sends is kept, as
  // the search tests show.
  KorrinLanDevice entry = lanAnswer("Cam", "127.0.0.41", "02:00:00:00:00:01", "");
  Tarsk_LanDeviceInfo device{};
  LanDeviceFromEntry(entry, &device);
  EXPECT_EQ(QByteArray(device.SerialNo), expected);
  // Eight digest bytes written as two hexadecimal digits each give 16 characters.
  EXPECT_EQ(qstrlen(device.SerialNo), 16u);
}

TEST_F(ZentLanSearchTest, EachAnswerFillsTheNamedFieldsAndKeepsTheOthers)
{
  // The first device brings its own serial and the second has none, so one search covers both ways
  // of filling SerialNo.
  korrin.lanDevices = {lanAnswer("Gate", "127.0.0.41", "02:00:00:00:00:01", "SN-GATE"),
                       lanAnswer("Yard", "127.0.0.42", "02:00:00:00:00:02", "")};
  Tarsk_LanDeviceInfo devices[3]{};
  devices[0].Reserved252[0] = 77;  // a field the search does not name
  int32_t found = -1;

  EXPECT_EQ(connector->SearchDevice(devices, 3, &found, 3000), 1);
  EXPECT_TRUE(korrin.Called("SearchDevice(200000,3000)"));
  ASSERT_EQ(found, 2);
  const Tarsk_LanDeviceInfo& gate = devices[0];
  EXPECT_STREQ(gate.Name, "Gate");
  // The numeric addresses of the answer come out as dotted text.
  EXPECT_STREQ(gate.IP, "127.0.0.41");
  EXPECT_STREQ(gate.Mask, "255.0.0.0");
  EXPECT_STREQ(gate.Gateway, "127.0.0.1");
  EXPECT_STREQ(gate.MAC, "02:00:00:00:00:01");
  EXPECT_STREQ(gate.SerialNo, "SN-GATE");
  // The four ports change places: TCP goes to Port, UDP to SearchPort2, HTTP to SearchPort3 and
  // SSL to SearchValue220.
  EXPECT_EQ(gate.Port, 34567);
  EXPECT_EQ(gate.SearchPort2, 34568);
  EXPECT_EQ(gate.SearchPort3, 80);
  EXPECT_EQ(gate.SearchValue220, 8443);
  EXPECT_EQ(gate.SearchValue224, 4);
  EXPECT_EQ(gate.SearchValue232, 4096);
  EXPECT_EQ(gate.SearchValue236, 2);
  EXPECT_EQ(gate.SearchFlag240, 1);
  EXPECT_EQ(gate.Vendor, 0);
  // The answer's device type was 7, but the search does not carry it over to this field.
  EXPECT_EQ(gate.DeviceType, 0);
  EXPECT_EQ(gate.Reserved252[0], 77);
  // The MAC ends in 02, and adding 5 gives 020000000007 as the text to hash.
  EXPECT_EQ(QByteArray(devices[1].SerialNo), md5Hex("020000000007", Md5HexMiddleLower));
}

TEST_F(ZentLanSearchTest, TheFoundCountIsCutToTheCapacity)
{
  korrin.lanDevices = {lanAnswer("A", "127.0.0.41", "02:00:00:00:00:01", "1"),
                       lanAnswer("B", "127.0.0.42", "02:00:00:00:00:02", "2")};
  Tarsk_LanDeviceInfo devices[1]{};
  int32_t found = -1;
  EXPECT_EQ(connector->SearchDevice(devices, 1, &found, 1000), 1);
  // The count tells how many records were stored, not how many devices answered, so a caller can
  // use it as the loop limit for its array.
  EXPECT_EQ(found, 1);
  EXPECT_STREQ(devices[0].Name, "A");
}

TEST_F(ZentLanSearchTest, ASearchWithoutAnswersIsAFailure)
{
  Tarsk_LanDeviceInfo devices[1]{};
  int32_t found = -1;
  EXPECT_EQ(connector->SearchDevice(devices, 1, &found, 1000), 0);
  // On failure the count is left as it was, so a caller must check the result before using it.
  EXPECT_EQ(found, -1);
}

TEST_F(ZentLanSearchTest, TheSecondSearchFillsOneRecordPerCallbackUpToTheCapacity)
{
  // Three devices answer but only two records fit; the third must be dropped without writing past
  // the array, and the search still succeeds.
  korrin.lanDevices = {lanAnswer("A", "127.0.0.41", "02:00:00:00:00:01", ""),
                       lanAnswer("B", "127.0.0.42", "02:00:00:00:00:02", "SN-B"),
                       lanAnswer("C", "127.0.0.43", "02:00:00:00:00:03", "SN-C")};
  Tarsk_LanDeviceInfo devices[2]{};
  int32_t found = -1;
  EXPECT_EQ(connector->SearchDevice_V2(devices, 2, &found, 1500), 1);
  EXPECT_TRUE(korrin.Called("SearchDeviceEach(1500)"));
  EXPECT_EQ(found, 2);
  EXPECT_STREQ(devices[0].IP, "127.0.0.41");
  EXPECT_EQ(qstrlen(devices[0].SerialNo), 16u);
  EXPECT_STREQ(devices[1].SerialNo, "SN-B");
}

template <typename T>
T at(const QByteArray& bytes, int offset)
{
  // Copying the bytes allows any offset, whereas reading through a cast pointer would need proper
  // alignment. The caller must make sure that offset plus the size of T stays within the array.
  T value{};
  std::memcpy(&value, bytes.constData() + offset, sizeof value);
  return value;
}

TEST_F(ZentLanSearchTest, AnAddressChangeSendsTheNetworkRecordBytes)
{
  // Starting from all zeros matters, because the checks on byte 269 and on the tail expect zeros
  // where nothing was set.
  IpChangeRecord change{};
  Tarsk_LanDeviceInfo& device = change.Device;
  std::strcpy(device.Name, "Gate");
  std::strcpy(device.IP, "127.0.0.77");
  std::strcpy(device.Mask, "255.255.255.0");
  std::strcpy(device.Gateway, "127.0.0.1");
  std::strcpy(device.MAC, "02:00:00:00:00:01");
  device.Port = 34567;
  device.SearchPort2 = 34568;
  device.SearchPort3 = 80;
  device.SearchValue220 = 8443;
  device.SearchValue224 = 4;
  const int32_t value228 = 7;
  // The value has no named member, so it is placed in the reserved bytes directly; it should
  // arrive at offset 96 of the sent record.
  std::memcpy(device.Reserved228, &value228, sizeof value228);
  device.SearchValue232 = 4096;
  device.SearchValue236 = 2;  // has no place in the network record
  device.SearchFlag240 = 1;
  std::strcpy(change.UserName, "admin");
  std::strcpy(change.Password, "pw");
  change.Flag = 1;

  EXPECT_EQ(connector->ModifyIPWithoutLogin(&change), 1);
  EXPECT_TRUE(korrin.Called("SetConfigWithoutLogin(20,-1,400,7000)"));
  const QByteArray sent = korrin.lastConfigWithoutLogin;
  // Stops the test if the size is wrong, since the reads below use fixed offsets up to the end of
  // these 400 bytes.
  ASSERT_EQ(sent.size(), 400);
  // Building the QByteArray from a plain pointer stops at the first zero byte, which cuts the
  // fixed-size field down to its text.
  EXPECT_EQ(QByteArray(sent.constData()), QByteArray("Gate"));
  EXPECT_EQ(at<uint32_t>(sent, 64), inet_addr("127.0.0.77"));
  EXPECT_EQ(at<uint32_t>(sent, 68), inet_addr("255.255.255.0"));
  EXPECT_EQ(at<uint32_t>(sent, 72), inet_addr("127.0.0.1"));
  // The network record has its own port order: HTTP, TCP, SSL, then UDP.
  EXPECT_EQ(at<int32_t>(sent, 76), 80);
  EXPECT_EQ(at<int32_t>(sent, 80), 34567);
  EXPECT_EQ(at<int32_t>(sent, 84), 8443);
  EXPECT_EQ(at<int32_t>(sent, 88), 34568);
  EXPECT_EQ(at<int32_t>(sent, 92), 4);
  EXPECT_EQ(at<int32_t>(sent, 96), 7);
  EXPECT_EQ(at<int32_t>(sent, 100), 4096);
  EXPECT_EQ(at<int32_t>(sent, 104), 0);
  EXPECT_EQ(at<uint8_t>(sent, 108), 1);
  EXPECT_EQ(QByteArray(sent.constData() + 109), QByteArray("02:00:00:00:00:01"));
  EXPECT_EQ(QByteArray(sent.constData() + 141), QByteArray("admin"));
  EXPECT_EQ(QByteArray(sent.constData() + 205), QByteArray("pw"));
  EXPECT_EQ(at<uint8_t>(sent, 269), 0);
  EXPECT_EQ(at<int32_t>(sent, 304), 1);
  // 308 plus 92 makes 400, so this covers the whole rest of the record.
  EXPECT_EQ(sent.mid(308), QByteArray(92, '\0'));
}

TEST_F(ZentLanSearchTest, ARefusedAddressChangeReadsAsAWrongPassword)
{
  IpChangeRecord change{};
  // -11404 becomes -7, the code that -11301 gets in a configuration read. The second answer,
  // -10005, becomes -4, which shows that not every refusal is reported as a wrong password.
  korrin.setConfigWithoutLoginAnswer = -11404;
  EXPECT_EQ(connector->ModifyIPWithoutLogin(&change), -7);
  korrin.setConfigWithoutLoginAnswer = -10005;
  EXPECT_EQ(connector->ModifyIPWithoutLogin(&change), -4);
}

}  // namespace
