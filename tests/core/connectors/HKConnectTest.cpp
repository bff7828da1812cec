// The Hikvision connector over the SDK stand-in and the device emulator:
// handles are the SDK's ids plus 1, channels go to the SDK plus 1, streams
// arrive in the SDK's framing, and what the connector does not serve.
#include "VendorConnectorTestSupport.h"

#include "connectors/ConnectorFactory.h"
#include "connectors/HKConnect.h"
#include "connectors/HikNetLibrary.h"

#include <cstring>
#include <memory>

namespace {

// A stream's first delivery has the header kind, and those after it have the data kind.
constexpr int32_t kStreamHeaderKind = 1;
constexpr int32_t kStreamDataKind = 2;

class HKConnectTest : public VendorConnectorTest {
protected:
  void SetUp() override
  {
    VendorConnectorTest::SetUp();
    CHikNetLibrary::GetInstance()->Load();
    ASSERT_TRUE(CHikNetLibrary::IsComplete(CHikNetLibrary::GetInstance()->Table()));
    connector = std::make_unique<CHKConnect>(CHikNetLibrary::GetInstance()->Table());
  }
  void TearDown() override
  {
    connector.reset();
    VendorConnectorTest::TearDown();
  }
  // The result is a handle and not the SDK's own id. Since the ids start at 0, the added 1 leaves
  // 0 free to mean a failed login.
  int32_t LoginTo(int deviceId, Tarsk_DeviceInfo* device = nullptr)
  {
    Tarsk_DeviceInfo local{};
    return connector->Login(vendorRecord(deviceId, DeviceVendorHikvision), device ? device : &local);
  }

  std::unique_ptr<CHKConnect> connector;
};

TEST_F(HKConnectTest, TheFirstSdkLoginIdZeroIsHandleOneAndLogoutEndsIt)
{
  Tarsk_DeviceInfo camera{};
  // SDK ids 0 and 1 become handles 1 and 2. Passing the id on unchanged would make this first,
  // successful login look like a failure.
  ASSERT_EQ(LoginTo(HikCamera, &camera), 1);
  EXPECT_EQ(camera.status, 1);
  EXPECT_EQ(camera.AnalogChan, 1);
  EXPECT_EQ(camera.DigitalChan, 0);
  EXPECT_EQ(camera.DeviceType, 2);
  EXPECT_EQ(camera.AlarmChan, 2);

  Tarsk_DeviceInfo recorder{};
  ASSERT_EQ(LoginTo(HikRecorder, &recorder), 2);
  EXPECT_EQ(recorder.AnalogChan, 4);
  EXPECT_EQ(recorder.DeviceType, 0);
  EXPECT_EQ(recorder.AlarmChan, 4);

  EXPECT_EQ(connector->Logout(1), 1);
  EXPECT_EQ(OpenLoginsOf(HikCamera), 0);
  EXPECT_EQ(OpenLoginsOf(HikRecorder), 1);
  // The handle ended with the first logout. Ending it twice must not touch the recorder's login,
  // which is still open.
  EXPECT_EQ(connector->Logout(1), 0);
  // The freed SDK id 0 is given again.
  EXPECT_EQ(LoginTo(HikCamera), 1);
}

TEST_F(HKConnectTest, ARefusedOrUnreachableLoginGivesZeroAndLeavesTheCounts)
{
  struct Case {
    const char* name;
    Tarsk_DeviceInfo record;
  };
  Tarsk_DeviceInfo unknownHost = vendorRecord(HikCamera, DeviceVendorHikvision);
  unknownHost.Address[0] = '\0';  // no resolver is asked for an empty name
  Tarsk_DeviceInfo badPort = vendorRecord(HikCamera, DeviceVendorHikvision);
  // Above the 65535 a port can hold. Cut down to 16 bits it would become 4464, so it has to be
  // refused and not shortened.
  badPort.Port = 70000;
  const Case cases[] = {
      {"wrong password", vendorRecord(HikCamera, DeviceVendorHikvision, "wrong")},
      {"nobody at the address", vendorRecord(99, DeviceVendorHikvision)},
      {"empty host name", unknownHost},
      {"port out of range", badPort},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tarsk_DeviceInfo device{};
    // The record starts out looking like a successful login: the failure must bring the status
    // down to zero or below, yet leave the two channel counts of 7 and 3 alone.
    device.status = 1;
    device.AnalogChan = 7;
    device.AlarmChan = 3;
    EXPECT_EQ(connector->Login(c.record, &device), 0);
    EXPECT_LE(device.status, 0);
    EXPECT_EQ(device.AnalogChan, 7);
    EXPECT_EQ(device.AlarmChan, 3);
  }
  // The camera was addressed with a wrong password, an empty host and a bad port, and none of
  // these may leave a session on it.
  EXPECT_EQ(OpenLoginsOf(HikCamera), 0);
}

TEST_F(HKConnectTest, AStreamIsAskedForChannelPlusOneAndArrivesAsHeaderThenAnnexB)
{
  const int32_t login = LoginTo(HikRecorder);
  ASSERT_EQ(login, 1);
  CStreamCollector data;
  const int32_t handle = connector->ConnectChanel(login, 2, 1, 0, &collectStreamData, &data);
  ASSERT_EQ(handle, 1);  // the SDK's first stream id 0, plus 1
  ASSERT_TRUE(data.WaitFor(6));
  const auto streams = World().OpenStreams();
  ASSERT_EQ(streams.size(), 1u);
  // The SDK is asked for channel 3, and the emulator counts from 0 again, so the caller's own
  // channel 2 comes back here.
  EXPECT_EQ(streams[0].channel, 2);
  EXPECT_EQ(streams[0].stream, 1);

  EXPECT_EQ(connector->StopRealPlay(handle, login, 2), 1);
  // Only the return value matters: after the stop the handle must no longer lead to a callback.
  ISocketInterFace::PlayCallback unused;
  EXPECT_EQ(connector->FindPlayCallback(handle, &unused), -1);
  EXPECT_EQ(OpenStreamsOf(HikRecorder), 0);
  const size_t afterStop = data.Count();

  const auto values = data.Values();
  EXPECT_EQ(values.size(), afterStop);  // nothing follows the stop
  ASSERT_GE(values.size(), 2u);
  EXPECT_EQ(values[0].handle, handle);
  EXPECT_EQ(values[0].kind, kStreamHeaderKind);
  // The size is asserted before the comparison so that the four bytes are certain to be there. The
  // header carries no picture data and must come before any.
  ASSERT_EQ(values[0].bytes.size(), 40u);
  EXPECT_EQ(std::memcmp(values[0].bytes.data(), "4HKH", 4), 0);
  EXPECT_EQ(values[1].kind, kStreamDataKind);
  // The first picture has to be a key picture, since a decoder cannot start on one that refers to
  // earlier pictures.
  EXPECT_TRUE(isKeyPicture(values[1].bytes));
  // Starts at 1 to pass over the header. An Annex B start code begins with two zero bytes, so each
  // delivery must open with them.
  for (size_t i = 1; i < values.size(); ++i) {
    EXPECT_EQ(values[i].kind, kStreamDataKind);
    ASSERT_GE(values[i].bytes.size(), 4u);
    EXPECT_EQ(values[i].bytes[0], 0);
    EXPECT_EQ(values[i].bytes[1], 0);
  }
}

TEST_F(HKConnectTest, ChannelZeroIsChannelOneAtTheSdkForStreamsAndKeyFrames)
{
  const int32_t login = LoginTo(HikRecorder);
  CStreamCollector data;
  // Channel 3 is the recorder's last: as SDK channel 4 it exists, channel 4 does not.
  const int32_t last = connector->ConnectChanel(login, 3, 0, 0, &collectStreamData, &data);
  EXPECT_GT(last, 0);
  // Refused although the first stream is still running, and with the same collector: the failed
  // call must not disturb the open one, which is stopped normally at the end.
  EXPECT_LE(connector->ConnectChanel(login, 4, 0, 0, &collectStreamData, &data), 0);
  EXPECT_EQ(connector->MakeKeyFrame(login, 0, 0), 1);
  EXPECT_EQ(connector->MakeKeyFrame(login, 3, 1), 1);
  // The limit holds for both streams of a channel: SDK channel 5 does not exist, whichever stream
  // is named.
  EXPECT_EQ(connector->MakeKeyFrame(login, 4, 0), 0);
  EXPECT_EQ(connector->MakeKeyFrame(login, 4, 1), 0);
  EXPECT_EQ(connector->StopRealPlay(last, login, 3), 1);
}

TEST_F(HKConnectTest, AKeyFrameRequestOnTheSubStreamStartsANewGroupThere)
{
  const int32_t login = LoginTo(HikCamera);
  CStreamCollector data;
  // The sub stream's group is 250 pictures: a second I-frame well before that answers the request.
  const int32_t handle = connector->ConnectChanel(login, 0, 1, 0, &collectStreamData, &data);
  ASSERT_GT(handle, 0);
  ASSERT_TRUE(data.WaitFor(4));
  // Marks where the request was made. The stream opens with a key picture of its own, which must
  // not count as the answer, so the searches below start from this index.
  const size_t asked = data.Count();
  ASSERT_EQ(connector->MakeKeyFrame(login, 0, 1), 1);
  const auto keyAfterRequest = [asked](const std::vector<SStreamData>& values) {
    for (size_t i = asked; i < values.size(); ++i)
      if (isKeyPicture(values[i].bytes))
        return true;
    return false;
  };
  EXPECT_TRUE(data.WaitUntil(keyAfterRequest));
  // 0 means not found yet, which is unambiguous because index 0 is the header and the search
  // starts at 4 or later.
  size_t keyAt = 0;
  const auto values = data.Values();
  for (size_t i = asked; i < values.size() && keyAt == 0; ++i)
    keyAt = isKeyPicture(values[i].bytes) ? i : 0;
  // With the first key picture at index 1 and a group of 250, the next regular one would come at
  // about index 251. One below 200 can therefore only be the answer to the request.
  EXPECT_LT(keyAt, 200u);
  EXPECT_EQ(connector->StopRealPlay(handle, login, 0), 1);
}

TEST_F(HKConnectTest, RebootIsPassedOnAndTheDeviceGoesDown)
{
  const int32_t login = LoginTo(HikCamera);
  const size_t before = World().Reboots().size();  // the world's logs outlive a test
  EXPECT_EQ(connector->Reboot(login), 1);
  const auto reboots = World().Reboots();
  ASSERT_EQ(reboots.size(), before + 1);
  EXPECT_EQ(reboots.back().deviceId, HikCamera);
  EXPECT_EQ(connector->Reboot(login), 0);  // the login ended with the reboot
}

TEST_F(HKConnectTest, OperationsTheConnectorDoesNotServeAnswerNotSupportedOrFalse)
{
  const int32_t login = LoginTo(HikRecorder);
  // Both counts are read after the login, so they show only what the calls in the table below
  // cause.
  const size_t ptzBefore = World().PtzLog().size();
  const size_t clocksBefore = World().ClockSets().size();
  PtzParameters ptz{4, 0, 0, 0, {}};
  RecordSearchCondition condition{};
  RecordFileEntry entry{};
  Tarsk_LanDeviceInfo lan[2]{};
  int32_t found = 2;
  IpChangeRecord change{};
  char buffer[64] = {};
  int32_t returned = 0;
  struct Case {
    const char* name;
    int32_t result;
    int32_t expected;
  };
  // Valid arguments are given where the call needs a login or a record, so the answers come from
  // the missing support and not from bad input. The calls run in the order written while the table
  // is built.
  const Case cases[] = {
      {"GetDevConfig", connector->GetDevConfig(login, 0, 0, 0, buffer, sizeof buffer, &returned), -25},
      {"SetDevConfig", connector->SetDevConfig(login, 0, 0, 0, buffer, sizeof buffer), -25},
      {"Reserved7", connector->Reserved7(0, 0, 0, 0, 0, 0, 0), 0},
      {"PTZControl", connector->PTZControl(login, 0, 0, &ptz, nullptr, 0, 0), 0},
      {"StartTalk", connector->StartTalk(login, 0, nullptr, nullptr), -25},
      {"StopTalk", connector->StopTalk(1, 0), 0},
      {"SendTalkData", connector->SendTalkData(1, buffer, 8), -25},
      {"QueryRecord", connector->QueryRecord(condition, nullptr, nullptr), -25},
      {"PlayBackByRecordFile", connector->PlayBackByRecordFile(login, 0, &entry, nullptr, nullptr, nullptr), -25},
      {"DownLoadByRecordFile", connector->DownLoadByRecordFile(login, 0, &entry, "/tmp/x", nullptr, nullptr), -25},
      {"DownLoadByTime", connector->DownLoadByTime(login, 0, 0, 1, buffer, "/tmp", nullptr, 0, nullptr), -1},
      {"PlayBackByTime", connector->PlayBackByTime(login, 0, 0, 1, nullptr, nullptr, nullptr, 0), -25},
      {"PlayBackPause", connector->PlayBackPause(1, 0, 0, 1), 0},
      {"StopPlayBack", connector->StopPlayBack(1, 0, 0), 0},
      {"StopDownLoad", connector->StopDownLoad(1, 0, 0), 0},
      {"PlayBackSeek", connector->PlayBackSeek(1, 5, 0, 0, 0), 0},
      {"PlayBackFast", connector->PlayBackFast(1, 0, 1), 0},
      {"PlayBackSlow", connector->PlayBackSlow(1, 0, 1), 0},
      {"SearchDevice", connector->SearchDevice(lan, 2, &found, 100), 0},
      {"SearchDevice_V2", connector->SearchDevice_V2(lan, 2, &found, 100), 0},
      {"SyncTime", connector->SyncTime(login), 0},
      {"ModifyIPWithoutLogin", connector->ModifyIPWithoutLogin(&change), -25},
      {"AlarmSubscribe", connector->AlarmSubscribe(login, 1), 0},
      {"QueryDeviceLog", connector->QueryDeviceLog(login, buffer, buffer, sizeof buffer, 0), -25},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.result, c.expected) << c.name;
  // PTZControl and SyncTime do more than answer 0: they must not have reached the device at all,
  // which its logs show.
  EXPECT_EQ(World().PtzLog().size(), ptzBefore);
  EXPECT_EQ(World().ClockSets().size(), clocksBefore);
}

TEST_F(HKConnectTest, TheFactoryKeepsOneHikvisionConnectorThatIsNeverReleased)
{
  ISocketInterFace* first = GetConnector(0, DeviceVendorHikvision);
  ASSERT_NE(first, nullptr);
  EXPECT_NE(dynamic_cast<CHKConnect*>(first), nullptr);
  EXPECT_EQ(GetConnector(5, DeviceVendorHikvision), first);
  ReleaseConnector(DeviceVendorHikvision);
  // The same pointer comes back after the release, so callers that still hold it keep a working
  // connector. That also means its state carries over between tests, while the fixture's own
  // connector is new for each one.
  EXPECT_EQ(GetConnector(0, DeviceVendorHikvision), first);
}

}  // namespace
