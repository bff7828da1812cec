// An ONVIF camera shows live video through the core's exports: the ONVIF
// device emulator answers the SOAP side at 127.0.0.81 and GStreamer's RTSP
// server sends its test pattern from the same address; the login module logs
// it in through the ONVIF connector over libQuillon, the live-view module
// previews it into the player stand-in (no windows: decode only). Run inside
// a private network namespace (scripts/test.sh does).
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QThread>

#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "ModuleTestSupport.h"
#include "common/ProgramDir.h"
#include "emulator_log.h"
#include "gst_peer.h"
#include "media/DecodeChannel.h"
#include "media/DecodeChannelManager.h"
#include "onvif_emulator.h"
#include "store/DataHub.h"
#include "store/DeviceInfoManager.h"
#include "util/Reachability.h"

namespace {

constexpr int kOnvifLiveViewWaitMs = 60000;
constexpr int kWindow = 1;
constexpr int kWidth = 320;   // the RTSP server's test pattern
constexpr int kHeight = 240;
const char kAddress[] = "127.0.0.81";
const char kUser[] = "admin";
const char kPassword[] = "Onvif-Live-5";

class CCameraReachability : public IReachability {
public:
  bool PingHost(const char* host, int, uint16_t) override { return host && std::strcmp(host, kAddress) == 0; }
};

std::string cameraJson(int rtspPort)
{
  const std::string profile = "\"width\": " + std::to_string(kWidth) + ", \"height\": " + std::to_string(kHeight) +
                              ", \"fps\": 10, \"bitrate\": 512, \"gov\": 10, \"quality\": 3, \"mount\": \"/h264\"";
  return std::string("[{\"address\": \"") + kAddress + "\", \"port\": 0, \"auth\": \"wsse\", \"user\": \"" + kUser +
         "\", \"password\": \"" + kPassword + "\", \"rtsp_port\": " + std::to_string(rtspPort) +
         ", \"profiles\": [{\"token\": \"main\", " + profile + ", \"ptz\": true}, {\"token\": \"sub\", " + profile +
         "}]}]";
}

// The ONVIF decode channel reports no picture size, so the player stand-in
// itself is asked: the size of the last picture it decoded on the port of
// the open ONVIF channel; false before the first. A port keeps that size
// from an earlier stream, so each case runs in a process of its own (as
// ctest runs them).
bool DecodedPictureSize(int* width, int* height)
{
  using PictureSizeCall = int32_t (*)(int32_t, int32_t*, int32_t*);
  static const auto pictureSize = [] {
    const QString path = CProgramDir::ExecutableDir() + QStringLiteral("/libVelmora.so");
    void* player = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_NOLOAD);
    if (!player)
      player = dlopen(path.toLocal8Bit().constData(), RTLD_NOW);
    return reinterpret_cast<PictureSizeCall>(player ? dlsym(player, "Velmora_GetPictureSize") : nullptr);
  }();
  if (!pictureSize)
    return false;
  CDecodeChannelManager* channels = CDecodeChannelManager::GetInstance();
  for (int i = 0;; ++i) {
    CDecodeChannel* channel = channels->GetChannel(i);
    if (!channel)
      return false;
    int32_t w = 0, h = 0;
    if (channel->IsOpen() && channel->OpenKind() == DecodeOpenKind_Onvif && pictureSize(channel->GetPort(), &w, &h) &&
        w > 0) {
      *width = w;
      *height = h;
      return true;
    }
  }
}

class OnvifLiveViewEmuTest : public ModuleTest {
protected:
  void SetUp() override
  {
    ModuleTest::SetUp();
    GstPeerOptions options;
    options.address = kAddress;
    options.width = kWidth;
    options.height = kHeight;
    options.log_requests = LogRequests();
    m_rtsp = std::make_unique<GstPeer>(options);
    if (!m_rtsp->start()) {
      if (m_rtsp->unavailable())
        GTEST_SKIP() << "GStreamer's RTSP server is not available";
      FAIL() << "the RTSP server did not start: " << m_rtsp->why_not();
    }
    m_emulator = std::make_unique<OnvifEmulator>(cameraJson(m_rtsp->port()));
    ASSERT_TRUE(m_emulator->start());
    InstallReachability(&m_reachability);
    ASSERT_NO_FATAL_FAILURE(SignInAdmin());
    InitLibrary();
    for (int n = 0; n < 4; ++n)
      Tarsk_Client_CreatePlayWindow(n, 0, 0);
    m_initialised = true;
  }
  void TearDown() override
  {
    if (m_initialised) {
      ReleaseLibrary();
    }
    ModuleTest::TearDown();
    m_emulator.reset();
    m_rtsp.reset();
  }

  // Whether the RTSP server prints its requests and closed connections.
  virtual bool LogRequests() const { return false; }

  int32_t AddCamera()
  {
    return Tarsk_Client_AddDeviceByIP(kAddress, m_emulator->port(), kUser, kPassword, 1, "onvif-cam", 0);
  }
  bool WaitLoggedIn(int32_t id)
  {
    return WaitUntil([id] { return CDataHub::GetInstance()->GetDeviceLoginState(id) == 2; }, kOnvifLiveViewWaitMs);
  }
  bool WaitEvent(int32_t cls, int32_t code, int32_t id)
  {
    return m_log.WaitFor(
        [=](const SeenEvent& e) { return e.eventClass == cls && e.code == code && e.v[0] == id && e.v[5] == 0; },
        kOnvifLiveViewWaitMs);
  }
  // Logged in and previewed in kWindow, with the first decoded picture;
  // returns the milliseconds from the preview call to that picture, -1 on failure.
  qint64 ShowCamera(int32_t* id)
  {
    *id = AddCamera();
    if (*id <= 0 || !WaitLoggedIn(*id))
      return -1;
    QElapsedTimer sincePreview;
    sincePreview.start();
    if (Tarsk_Client_StartPreview(*id, kWindow, 0, 0) != 1)
      return -1;
    int width = 0, height = 0;
    while (!DecodedPictureSize(&width, &height)) {
      if (sincePreview.elapsed() > kOnvifLiveViewWaitMs)
        return -1;
      QThread::msleep(2);
    }
    return sincePreview.elapsed();
  }
  int OpenSubscriptions() const
  {
    int open = 0;
    for (const std::string& line : m_emulator->requests()) {
      open += line.find("\"op\": \"Subscribe\"") != std::string::npos;
      open -= line.find("\"op\": \"Unsubscribe\"") != std::string::npos;
    }
    return open;
  }

  CCameraReachability m_reachability;
  std::unique_ptr<GstPeer> m_rtsp;
  std::unique_ptr<OnvifEmulator> m_emulator;
  bool m_initialised = false;
};

TEST_F(OnvifLiveViewEmuTest, TheCameraPlaysInAWindowAndItsCaptureHasThePatternsSize)
{
  int32_t id = 0;
  const qint64 firstPictureMs = ShowCamera(&id);
  ASSERT_GE(firstPictureMs, 0) << "no decoded picture";
  std::printf("ONVIF time from StartPreview to the first decoded picture: %lld ms\n",
              static_cast<long long>(firstPictureMs));
  EXPECT_TRUE(WaitEvent(2, 0, id));
  EXPECT_TRUE(WaitEvent(3, 0, id));
  EXPECT_GE(count_requests(*m_emulator, "GetStreamUri"), 1u);
  int width = 0, height = 0;
  ASSERT_TRUE(DecodedPictureSize(&width, &height));
  EXPECT_EQ(width, kWidth);
  EXPECT_EQ(height, kHeight);

  const QString path = Home() + QStringLiteral("/shots/onvif.bmp");
  ASSERT_EQ(Tarsk_Client_CaptureByWnd(kWindow, 0, path.toLocal8Bit().constData()), 1);
  // A capture to a path of the caller's raises no event: the file is the answer.
  QImage picture;
  ASSERT_TRUE(WaitUntil([&] { return picture.load(path); }, kOnvifLiveViewWaitMs)) << path.toStdString();
  EXPECT_EQ(picture.width(), kWidth);
  EXPECT_EQ(picture.height(), kHeight);
  // An ONVIF window reports no picture size.
  EXPECT_EQ(m_log.Count(3, 7), 0);
}

TEST_F(OnvifLiveViewEmuTest, AStoppedRtspServerEndsTheStreamWithoutAHangOrALeak)
{
  int32_t id = 0;
  ASSERT_GE(ShowCamera(&id), 0) << "no decoded picture";
  ASSERT_TRUE(WaitEvent(3, 0, id));
  m_log.Clear();
  m_rtsp->kill_now();
  // What the core raises once the camera's stream is gone.
  QThread::msleep(3000);
  for (const SeenEvent& e : m_log.Snapshot())
    std::printf("after the RTSP server stopped: event %d/%d (%lld, %lld, %lld)\n", e.eventClass, e.code,
                static_cast<long long>(e.v[0]), static_cast<long long>(e.v[1]), static_cast<long long>(e.v[2]));
  EXPECT_EQ(m_log.Count(2, 3), 0);
  // The login to the SOAP side stays; the window can still be closed.
  EXPECT_EQ(CDataHub::GetInstance()->GetDeviceLoginState(id), 2);
  EXPECT_EQ(Tarsk_Client_StopPreviewByWnd(kWindow), 1);
  EXPECT_TRUE(m_log.WaitFor([=](const SeenEvent& e) { return e.eventClass == 3 && e.code == 1 && e.v[0] == id; },
                            kOnvifLiveViewWaitMs));
  QElapsedTimer uninit;
  uninit.start();
  Tarsk_Client_UnInit();
  EXPECT_LT(uninit.elapsed(), kOnvifLiveViewWaitMs);
}

TEST_F(OnvifLiveViewEmuTest, RemovingThePlayingCameraLeavesNoSubscriptionOnIt)
{
  int32_t id = 0;
  ASSERT_GE(ShowCamera(&id), 0) << "no decoded picture";
  // The live start subscribes to the camera's events, maybe after the first picture.
  EXPECT_TRUE(WaitUntil([this] { return OpenSubscriptions() == 1; }, kOnvifLiveViewWaitMs));
  EXPECT_GE(Tarsk_Client_RemoveDevice(id), 0);
  EXPECT_TRUE(WaitUntil([this] { return OpenSubscriptions() == 0; }, kOnvifLiveViewWaitMs));
  EXPECT_GE(count_requests(*m_emulator, "Unsubscribe"), 1u);
}

class OnvifLiveViewShutdownTest : public OnvifLiveViewEmuTest {
protected:
  bool LogRequests() const override { return true; }
};

TEST_F(OnvifLiveViewShutdownTest, UnInitEndsTheSubscriptionAndTheRtspConnectionOfAPlayingCamera)
{
  int32_t id = 0;
  ASSERT_GE(ShowCamera(&id), 0) << "no decoded picture";
  ASSERT_TRUE(WaitUntil([this] { return OpenSubscriptions() == 1; }, kOnvifLiveViewWaitMs));
  ASSERT_FALSE(m_rtsp->wait_for_line("REQUEST PLAY", kOnvifLiveViewWaitMs).empty());
  ASSERT_EQ(Tarsk_Client_UnInit(), 0);
  // The logout answered before UnInit returned; the library closes the
  // stream's connection on its receive thread, without a TEARDOWN.
  EXPECT_TRUE(WaitUntil([this] { return OpenSubscriptions() == 0; }, kOnvifLiveViewWaitMs));
  EXPECT_FALSE(m_rtsp->wait_for_line("CLOSED", kOnvifLiveViewWaitMs).empty()) << "the camera's stream stayed connected";
  Tarsk_DeviceInfo record{};
  ASSERT_TRUE(CDeviceInfoManager::GetInstance()->CopyDevice(id, record));
  EXPECT_EQ(record.LoginHandle, 0);
}

}  // namespace
