// A Hikvision and a Dahua emulated camera show live video through the core
// like the maker's own: added by address with their vendor, logged in by the
// login module through their connectors and SDK stand-ins, previewed by the
// live-view module into the vendors' player stand-ins (no windows: decode
// only), and the Dahua picture captured back to the device's marker. Drops
// and alarms reach the device of the connector that reported them.
#include <QDir>
#include <QImage>

#include <cstring>

#include "DevEmuModuleTest.h"
#include "PictureMarker.h"
#include "media/DecodeChannelManager.h"
#include "modules/MonitorHandle.h"
#include "store/DataHub.h"
#include "store/DeviceInfoManager.h"
#include "util/Reachability.h"

namespace {

constexpr int kHikCamera = 61;    // 127.0.0.61:8000
constexpr int kDahuaCamera = 71;  // 127.0.0.71:37777
constexpr int kMakerCamera = 81;  // 127.0.0.81:9000

class CVendorReachability : public IReachability {
public:
  bool PingHost(const char* host, int, uint16_t) override
  {
    const QByteArray address(host ? host : "");
    return address == "127.0.0.61" || address == "127.0.0.71" || address == "127.0.0.81";
  }
};

SDevEmuDeviceConfig camera(int id, const char* vendor, int port)
{
  SDevEmuDeviceConfig d;
  d.id = id;
  d.vendor = QString::fromLatin1(vendor);
  d.name = QString::fromLatin1(vendor);
  d.address = QStringLiteral("127.0.0.%1").arg(id);
  d.port = port;
  d.deviceType = 1;
  d.alarmInputs = 1;
  d.users = {{QStringLiteral("admin"), QStringLiteral("admin")}};
  SDevEmuChannel channel;
  channel.main = {352, 288, 25, 25, EDevEmuCodec::H264};
  channel.sub = {176, 144, 25, 25, EDevEmuCodec::H264};
  d.channels.assign(1, channel);
  return d;
}

class VendorLiveViewDevEmuTest : public DevEmuModuleTest {
protected:
  void SetUp() override
  {
    SDevEmuWorldSettings world;
    world.devices.push_back(camera(kHikCamera, "hikvision", 8000));
    world.devices.push_back(camera(kDahuaCamera, "dahua", 37777));
    world.devices.push_back(camera(kMakerCamera, "maker", 9000));
    ASSERT_NO_FATAL_FAILURE(SetUpWorld(1.0, world, &m_reachability));
    InitLibrary();
    for (int n = 0; n < 4; ++n)
      Tarsk_Client_CreatePlayWindow(n, 0, 0);
  }

  int32_t AddCamera(int emulated, int32_t vendor, int port)
  {
    const QByteArray address = "127.0.0." + QByteArray::number(emulated);
    return Tarsk_Client_AddDeviceByIP(address.constData(), port, "admin", "admin", vendor,
                                      ("cam" + QByteArray::number(emulated)).constData(), 0);
  }
  // Into the device list only: nothing logs it in by itself.
  static int32_t AddCameraQuietly(int emulated, int32_t vendor, int port)
  {
    Tarsk_DeviceInfo record{};
    const QByteArray address = "127.0.0." + QByteArray::number(emulated);
    std::strncpy(record.Name, address.constData(), sizeof(record.Name) - 1);
    std::strncpy(record.Address, address.constData(), sizeof(record.Address) - 1);
    std::strncpy(record.UserName, "admin", sizeof(record.UserName) - 1);
    std::strncpy(record.Password, "admin", sizeof(record.Password) - 1);
    record.Port = port;
    record.Vendor = vendor;
    record.DeviceType = 1;
    record.RefCount = 1;
    return CDeviceInfoManager::GetInstance()->AddDevice(record) == 1 ? record.ID : -1;
  }
  static int32_t LoginHandleOf(int32_t id)
  {
    const Tarsk_DeviceInfo* record = CDataHub::GetInstance()->GetDevice(id);
    return record ? record->LoginHandle : 0;
  }
  bool WaitDisconnected(int32_t id)
  {
    return m_log.WaitFor([id](const SeenEvent& e) { return e.eventClass == 1 && e.code == 4 && e.v[0] == id; },
                         kEmulatorWaitMs);
  }
  std::vector<intptr_t> DisconnectedDevices()
  {
    std::vector<intptr_t> ids;
    for (const SeenEvent& e : m_log.Snapshot())
      if (e.eventClass == 1 && e.code == 4)
        ids.push_back(e.v[0]);
    return ids;
  }
  bool WaitLoggedIn(int32_t id)
  {
    return WaitUntil([id] { return CDataHub::GetInstance()->GetDeviceLoginState(id) == 2; }, kEmulatorWaitMs);
  }
  bool WaitShown(int32_t id, int window)
  {
    return m_log.WaitFor(
        [=](const SeenEvent& e) {
          return e.eventClass == 3 && e.code == 0 && e.v[0] == id && e.v[2] == window && e.v[5] == 0;
        },
        kEmulatorWaitMs);
  }
  static uint32_t DeliveredTo(int emulated)
  {
    uint32_t delivered = 0;
    for (const auto& stream : World().OpenStreams())
      if (stream.deviceId == emulated)
        delivered += stream.delivered;
    return delivered;
  }
  static int StreamsOf(int emulated)
  {
    int n = 0;
    for (const auto& stream : World().OpenStreams())
      n += stream.deviceId == emulated;
    return n;
  }

  CVendorReachability m_reachability;
};

TEST_F(VendorLiveViewDevEmuTest, AHikvisionCameraIsLoggedInAndItsStreamPlaysInAWindow)
{
  const int32_t id = AddCamera(kHikCamera, 2, 8000);
  ASSERT_GT(id, 0);
  ASSERT_TRUE(WaitLoggedIn(id));
  ASSERT_EQ(Tarsk_Client_StartPreview(id, 1, 0, 0), 1);
  ASSERT_TRUE(WaitShown(id, 1));
  EXPECT_EQ(StreamsOf(kHikCamera), 1);
  // The pictures keep flowing to the window's player.
  const uint32_t first = DeliveredTo(kHikCamera);
  EXPECT_TRUE(WaitUntil([first] { return DeliveredTo(kHikCamera) > first + 10; }, kEmulatorWaitMs));
  EXPECT_EQ(Tarsk_Client_StopPreviewByWnd(1), 1);
  EXPECT_TRUE(WaitUntil([this] { return StreamsOf(kHikCamera) == 0; }, kEmulatorWaitMs));
}

TEST_F(VendorLiveViewDevEmuTest, ADahuaCameraIsLoggedInAndItsCaptureShowsTheDevicesMarker)
{
  const int32_t id = AddCamera(kDahuaCamera, 3, 37777);
  ASSERT_GT(id, 0);
  ASSERT_TRUE(WaitLoggedIn(id));
  // A capture of a channel no window shows opens a stream of its own until a picture is there.
  const QString path = Home() + QStringLiteral("/shots/dahua.bmp");
  ASSERT_EQ(Tarsk_Client_CaptureByChannel(id, 0, 0, path.toLocal8Bit().constData()), 1);
  ASSERT_TRUE(m_log.WaitFor([](const SeenEvent& e) { return e.eventClass == 3 && e.code == 2; }, kEmulatorWaitMs));
  QImage picture(path);
  ASSERT_FALSE(picture.isNull()) << path.toStdString();
  picture = picture.convertToFormat(QImage::Format_RGB32);
  SPictureMarker marker;
  ASSERT_TRUE(CPictureMarker::ReadRgb32(picture.constBits(), int(picture.bytesPerLine()), picture.width(),
                                        picture.height(), marker));
  EXPECT_EQ(marker.device, static_cast<uint32_t>(kDahuaCamera));
  EXPECT_EQ(marker.channel, 0u);
  EXPECT_EQ(marker.stream, 0u);
  EXPECT_TRUE(WaitUntil([this] { return StreamsOf(kDahuaCamera) == 0; }, kEmulatorWaitMs));

  ASSERT_EQ(Tarsk_Client_StartPreview(id, 2, 0, 0), 1);
  ASSERT_TRUE(WaitShown(id, 2));
  EXPECT_EQ(StreamsOf(kDahuaCamera), 1);
  const uint32_t first = DeliveredTo(kDahuaCamera);
  EXPECT_TRUE(WaitUntil([first] { return DeliveredTo(kDahuaCamera) > first + 10; }, kEmulatorWaitMs));
}

TEST_F(VendorLiveViewDevEmuTest, UnInitLogsBothCamerasOutAndClosesTheirStreams)
{
  const int32_t hik = AddCamera(kHikCamera, 2, 8000);
  const int32_t dahua = AddCamera(kDahuaCamera, 3, 37777);
  ASSERT_TRUE(WaitLoggedIn(hik));
  ASSERT_TRUE(WaitLoggedIn(dahua));
  ASSERT_EQ(Tarsk_Client_StartPreview(hik, 0, 0, 0), 1);
  ASSERT_EQ(Tarsk_Client_StartPreview(dahua, 1, 0, 0), 1);
  ASSERT_TRUE(WaitShown(hik, 0));
  ASSERT_TRUE(WaitShown(dahua, 1));
  ASSERT_EQ(World().OpenLogins().size(), 2u);
  ASSERT_EQ(World().OpenStreams().size(), 2u);
  ASSERT_EQ(Tarsk_Client_UnInit(), 0);
  // The Hikvision connector outlives the library's stop, its login does not.
  EXPECT_EQ(World().OpenLogins().size(), 0u);
  EXPECT_EQ(World().OpenStreams().size(), 0u);
}

// Each vendor's SDK numbers its logins on its own, and the connectors report
// a drop or an alarm with that number only: the Hikvision and the Dahua
// camera both hold login 1 here, and so does the maker's camera when its
// login is the first one of the process (as every case runs under CTest).
// The Hikvision camera comes first in the device list, where a look-up by
// the number alone finds it for every report.
TEST_F(VendorLiveViewDevEmuTest, DropsAndAlarmsReachTheDeviceOfTheConnectorThatReportedThem)
{
  const int32_t hik = AddCameraQuietly(kHikCamera, 2, 8000);
  const int32_t dahua = AddCameraQuietly(kDahuaCamera, 3, 37777);
  ASSERT_GT(hik, 0);
  ASSERT_GT(dahua, 0);
  const int32_t maker = AddCamera(kMakerCamera, 0, 9000);
  ASSERT_GT(maker, 0);
  ASSERT_TRUE(WaitLoggedIn(maker));
  CMonitorHandle::GetInstance()->LoginDevice(hik);
  CMonitorHandle::GetInstance()->LoginDevice(dahua);
  ASSERT_TRUE(WaitLoggedIn(hik));
  ASSERT_TRUE(WaitLoggedIn(dahua));
  ASSERT_EQ(LoginHandleOf(hik), LoginHandleOf(dahua)) << "the two SDKs number their first logins alike";
  const int32_t hikLogin = LoginHandleOf(hik);

  // An alarm of the maker's camera names the maker's camera.
  m_log.Clear();
  SDevEmuAlarm motion;
  motion.event = 4;
  ASSERT_TRUE(World().RaiseAlarm(kMakerCamera, motion));
  ASSERT_TRUE(m_log.WaitForClassCount(8, 1, kEmulatorWaitMs));
  for (const SeenEvent& e : m_log.Snapshot()) {
    if (e.eventClass == 8) {
      EXPECT_EQ(e.v[0], maker) << "alarm " << e.code;
    }
  }

  // A drop of the Dahua camera loses the Dahua camera, which logs in again;
  // the Hikvision camera keeps its login.
  ASSERT_TRUE(World().DropDevice(kDahuaCamera));
  ASSERT_TRUE(WaitDisconnected(dahua));
  ASSERT_TRUE(WaitLoggedIn(dahua));
  // A drop of the maker's camera loses the maker's camera alone as well.
  ASSERT_TRUE(World().DropDevice(kMakerCamera));
  ASSERT_TRUE(WaitDisconnected(maker));
  ASSERT_TRUE(WaitLoggedIn(maker));
  EXPECT_EQ(DisconnectedDevices(), (std::vector<intptr_t>{dahua, maker}));
  EXPECT_EQ(CDataHub::GetInstance()->GetDeviceLoginState(hik), 2);
  EXPECT_EQ(LoginHandleOf(hik), hikLogin);
  EXPECT_EQ(World().OpenLogins().size(), 3u);
}

}  // namespace
