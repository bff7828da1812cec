// The Jovision connector over the SDK stand-in and the device emulator: the
// login is channel 1's connection, other channels get connections of their
// own, frames reach the play handles with their kinds, a lost link forgets
// the connection, and the LAN search fills the answers it got.
#include "VendorConnectorTestSupport.h"

#include "connectors/JCConnect.h"
#include "connectors/JovNetLibrary.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

class JCConnectTest : public VendorConnectorTest {
protected:
  void SetUp() override
  {
    VendorConnectorTest::SetUp();
    CJovNetLibrary::GetInstance()->Load();
    ASSERT_TRUE(CJovNetLibrary::IsComplete(CJovNetLibrary::GetInstance()->Table()));
    connector = std::make_unique<JCConnect>(CJovNetLibrary::GetInstance()->Table());
  }
  void TearDown() override
  {
    connector.reset();
    VendorConnectorTest::TearDown();
  }
  static Tarsk_DeviceInfo Record(const char* password = "admin")
  {
    Tarsk_DeviceInfo record = vendorRecord(JovCamera, 5, password);
    record.Port = 9101;
    return record;
  }

  std::unique_ptr<JCConnect> connector;
};

TEST_F(JCConnectTest, TheLoginIsChannelOnesConnectionAndItsStreamIsChannelZero)
{
  Tarsk_DeviceInfo device{};
  Tarsk_DeviceInfo wrong = Record("wrong");
  EXPECT_EQ(connector->Login(wrong, &device), 0);
  Tarsk_DeviceInfo other = Record();
  other.LoginType = 1;
  EXPECT_EQ(connector->Login(other, &device), 0);

  const int32_t login = connector->Login(Record(), &device);
  ASSERT_EQ(login, 1);
  CStreamCollector first, second;
  const int32_t zero = connector->ConnectChanel(login, 0, 0, 0, &collectStreamData, &first);
  EXPECT_EQ(zero, 100001);
  const int32_t one = connector->ConnectChanel(login, 1, 0, 0, &collectStreamData, &second);
  EXPECT_EQ(one, 100002);
  // Channel 0 is the login's connection, whose stream has run since the
  // login: the collector may start inside a group of pictures, so it waits
  // for the next key picture instead of taking the first frame for one.
  ASSERT_TRUE(first.WaitUntil([](const std::vector<SStreamData>& values) {
    return std::any_of(values.begin(), values.end(),
                       [](const SStreamData& value) { return isKeyPicture(value.bytes); });
  }));
  ASSERT_TRUE(second.WaitFor(3));
  for (const SStreamData& value : first.Values()) {
    EXPECT_EQ(value.handle, zero);
    EXPECT_EQ(value.kind, 1);
  }
  EXPECT_EQ(second.Values()[0].handle, one);
  std::vector<int> channels;
  for (const SDevEmuOpenStream& stream : World().OpenStreams())
    channels.push_back(stream.channel);
  std::sort(channels.begin(), channels.end());
  EXPECT_EQ(channels, (std::vector<int>{0, 1}));

  // A channel's connection ends with its stream; the login keeps channel 1's.
  EXPECT_EQ(connector->StopRealPlay(one, login, 1), 1);
  EXPECT_EQ(OpenStreamsOf(JovCamera), 1);
  EXPECT_EQ(connector->StopRealPlay(one, login, 1), 0);
  EXPECT_EQ(connector->StopRealPlay(zero, login, 0), 1);
  ISocketInterFace::PlayCallback known;
  EXPECT_EQ(connector->FindPlayCallback(zero, &known), -1);
  EXPECT_EQ(connector->Logout(login), 1);
  EXPECT_TRUE(World().OpenLogins().empty());
  EXPECT_EQ(connector->ConnectChanel(login, 0, 0, 0, &collectStreamData, &first), 0);
}

TEST_F(JCConnectTest, ALostLinkForgetsTheConnectionAndItsPlayHandle)
{
  const int32_t login = connector->Login(Record(), nullptr);
  ASSERT_EQ(login, 1);
  CStreamCollector data;
  const int32_t handle = connector->ConnectChanel(login, 1, 0, 0, &collectStreamData, &data);
  ASSERT_GT(handle, 0);
  ASSERT_TRUE(World().DropDevice(JovCamera));
  World().DrainCallbacks();
  ISocketInterFace::PlayCallback known;
  EXPECT_EQ(connector->FindPlayCallback(handle, &known), -1);
  EXPECT_EQ(connector->ConnectChanel(login, 1, 0, 0, &collectStreamData, &data), 0);
  EXPECT_EQ(OpenStreamsOf(JovCamera), 0);
}

TEST_F(JCConnectTest, ALanSearchFillsItsAnswersUpToTheCapacity)
{
  Tarsk_LanDeviceInfo devices[2]{};
  int32_t found = 0;
  ASSERT_EQ(connector->SearchDevice(devices, 2, &found, 5000), 1);
  ASSERT_EQ(found, 1);
  EXPECT_EQ(devices[0].Vendor, 5);
  EXPECT_STREQ(devices[0].MAC, "00:00:00:00:00:00");
  EXPECT_STREQ(devices[0].IP, "127.0.0.81");
  EXPECT_EQ(devices[0].Port, 9101);
  EXPECT_STREQ(devices[0].SerialNo, "VSN81");
  EXPECT_STREQ(devices[0].Name, "jovision 81");
  EXPECT_EQ(connector->SearchDevice(devices, 0, &found, 5000), 1);
  EXPECT_EQ(found, 0);
}

TEST_F(JCConnectTest, EverythingElseAnswersZero)
{
  const int32_t login = connector->Login(Record(), nullptr);
  RecordSearchCondition condition{};
  PtzParameters ptz{};
  EXPECT_EQ(connector->QueryRecord(condition, nullptr, nullptr), 0);
  EXPECT_EQ(connector->MakeKeyFrame(login, 0, 0), 0);
  EXPECT_EQ(connector->PTZControl(login, 0, 0, &ptz, nullptr, 0, 0), 0);
  EXPECT_EQ(connector->SyncTime(login), 0);
  EXPECT_EQ(connector->Reboot(login), 0);
  EXPECT_EQ(connector->AlarmSubscribe(login, 1), 0);
  EXPECT_EQ(connector->DownLoadByTime(login, 0, 0, 1, nullptr, nullptr, nullptr, 0, nullptr), -1);
}

}  // namespace
