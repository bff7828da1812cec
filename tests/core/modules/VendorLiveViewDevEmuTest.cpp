// A Hikvision and a Dahua emulated camera show live video through the core
// like the maker's own: added by address with their vendor, logged in by the
// login module through their connectors and SDK stand-ins, previewed by the
// live-view module into the vendors' player stand-ins (no windows: decode
// only), and the Dahua picture captured back to the device's marker.
#include <QDir>
#include <QImage>

#include <cstring>

#include "DevEmuModuleTest.h"
#include "PictureMarker.h"
#include "media/DecodeChannelManager.h"
#include "store/DataHub.h"
#include "store/DeviceInfoManager.h"
#include "util/Reachability.h"

namespace {

constexpr int kHikCamera = 61;    // 127.0.0.61:8000
constexpr int kDahuaCamera = 71;  // 127.0.0.71:37777

class CVendorReachability : public IReachability {
public:
  bool PingHost(const char* host, int, uint16_t) override
  {
    const QByteArray address(host ? host : "");
    return address == "127.0.0.61" || address == "127.0.0.71";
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

}  // namespace
