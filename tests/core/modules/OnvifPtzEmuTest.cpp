// PTZ of an ONVIF camera end to end through the exports: the camera (the
// ONVIF device emulator at 127.0.0.83 with GStreamer's RTSP server) plays in
// a window, and the window's PTZ commands reach the emulator as ONVIF moves
// with the velocities the library makes of the speeds. Run inside a private
// network namespace (scripts/test.sh does).
#include <QDir>
#include <QThread>

#include <cstring>
#include <memory>
#include <string>

#include "ModuleTestSupport.h"
#include "emulator_log.h"
#include "gst_peer.h"
#include "media/DecodeChannelManager.h"
#include "onvif_emulator.h"
#include "store/DataHub.h"
#include "store/DeviceInfoManager.h"
#include "store/PtzCache.h"
#include "util/Reachability.h"

namespace {

// Plays one emulated camera in a window and drives its PTZ through the client exports, then checks
// what arrived by reading the emulator's request log. SetUp starts the RTSP server, the ONVIF
// emulator and the library in that order, because each needs the one before it. Each test calls
// PlayingCamera first, since the PTZ commands name the window and not the device. Requests reach
// the emulator asynchronously, so the tests poll its log with a deadline before they read an
// entry.
constexpr int kOnvifPtzWaitMs = 60000;
constexpr int kPtzWindow = 1;
const char kPtzCameraAddress[] = "127.0.0.83";
const char kPtzCameraUser[] = "admin";
const char kPtzCameraPassword[] = "Onvif-Ptz-3";

// Answers the ping check without network traffic: the camera's address counts as reachable, any
// other host or a null one does not.
class CPtzCameraReachability : public IReachability {
public:
  bool PingHost(const char* host, int, uint16_t) override { return host && std::strcmp(host, kPtzCameraAddress) == 0; }
};

// Describes one camera whose two profiles share a mount and differ in token and PTZ: just "main"
// has it, which is why the moves are expected under that profile. The port is given as 0, so
// callers take the real one from the started emulator.
std::string ptzCameraJson(int rtspPort)
{
  const std::string profile =
      "\"width\": 320, \"height\": 240, \"fps\": 10, \"bitrate\": 512, \"gov\": 10, \"quality\": 3, "
      "\"mount\": \"/h264\"";
  return std::string("[{\"address\": \"") + kPtzCameraAddress + "\", \"port\": 0, \"auth\": \"wsse\", \"user\": \"" + kPtzCameraUser +
         "\", \"password\": \"" + kPtzCameraPassword + "\", \"rtsp_port\": " + std::to_string(rtspPort) +
         ", \"profiles\": [{\"token\": \"main\", " + profile + ", \"ptz\": true}, {\"token\": \"sub\", " + profile +
         "}]}]";
}

class OnvifPtzEmuTest : public ModuleTest {
protected:
  void SetUp() override
  {
    ModuleTest::SetUp();
    GstPeerOptions options;
    options.address = kPtzCameraAddress;
    options.width = 320;
    options.height = 240;
    // The RTSP server starts before the emulator, because its port is written into the emulator's
    // JSON.
    m_rtsp = std::make_unique<GstPeer>(options);
    if (!m_rtsp->start()) {
      // A machine without the RTSP server skips the test; a server that is there but does not
      // start fails it.
      if (m_rtsp->unavailable())
        GTEST_SKIP() << "GStreamer's RTSP server is not available";
      FAIL() << "the RTSP server did not start: " << m_rtsp->why_not();
    }
    m_emulator = std::make_unique<OnvifEmulator>(ptzCameraJson(m_rtsp->port()));
    ASSERT_TRUE(m_emulator->start());
    InstallReachability(&m_reachability);
    ASSERT_NO_FATAL_FAILURE(SignInAdmin());
    InitLibrary();
    for (int n = 0; n < 2; ++n)
      Tarsk_Client_CreatePlayWindow(n, 0, 0);
    m_initialised = true;
  }
  void TearDown() override
  {
    // GoogleTest runs TearDown after a skipped or failed SetUp too, so the flag keeps the library
    // from being shut down when it was never started.
    if (m_initialised) {
      Tarsk_Client_UnInit();
      CPtzCache::Release();
      CDataHub::Release();
      CDeviceInfoManager::Release();
      CDecodeChannelManager::Release();
      InstallReachability(nullptr);
    }
    ModuleTest::TearDown();
    // The camera's two servers go after the library's shutdown, so the client is not still using
    // them when they vanish.
    m_emulator.reset();
    m_rtsp.reset();
  }

  // Logged in and shown in kPtzWindow.
  int32_t PlayingCamera()
  {
    // Returns -1 if the login, the preview call or the first-picture event fails, so callers just
    // need to check for a positive id.
    const int32_t id = Tarsk_Client_AddDeviceByIP(kPtzCameraAddress, m_emulator->port(), kPtzCameraUser, kPtzCameraPassword, 1, "ptz-cam", 0);
    if (id <= 0 || !WaitUntil([id] { return CDataHub::GetInstance()->GetDeviceLoginState(id) == 2; }, kOnvifPtzWaitMs))
      return -1;
    if (Tarsk_Client_StartPreview(id, kPtzWindow, 0, 0) != 1)
      return -1;
    const bool shown = m_log.WaitFor(
        [=](const SeenEvent& e) { return e.eventClass == 3 && e.code == 0 && e.v[0] == id && e.v[5] == 0; },
        kOnvifPtzWaitMs);
    return shown ? id : -1;
  }
  // The emulator's log entry of the count-th request of the operation.
  std::string WaitRequest(const std::string& operation, size_t count)
  {
    // Reads the newest entry, which is the count-th one as long as the caller waits for each
    // request before it sends the next. A timeout gives an empty string.
    WaitUntil([&] { return count_requests(*m_emulator, operation) >= count; }, kOnvifPtzWaitMs);
    return count_requests(*m_emulator, operation) >= count ? last_request(*m_emulator, operation) : std::string();
  }

  CPtzCameraReachability m_reachability;
  std::unique_ptr<GstPeer> m_rtsp;
  std::unique_ptr<OnvifEmulator> m_emulator;
  bool m_initialised = false;
};

// One PTZ command with the velocities expected from it: positive pan is right, positive tilt is
// up. Command 5 at speed 2 goes down and left, so both values are -0.2.
struct MoveCase {
  const char* name;
  int32_t command;
  int32_t speed;
  double pan;
  double tilt;
};

// The library's velocities are the speed in tenths, signed by direction.
const MoveCase kMoves[] = {
    {"right_at_6", 3, 6, 0.6, 0.0},
    {"up_at_4", 0, 4, 0.0, 0.4},
    {"down_left_at_2", 5, 2, -0.2, -0.2},
};

TEST_F(OnvifPtzEmuTest, MovesOfThePlayingWindowReachTheCameraWithTheirVelocitiesAndStopsStopIt)
{
  const int32_t id = PlayingCamera();
  ASSERT_GT(id, 0);
  // Running totals, because the emulator's log keeps the earlier requests: the third case waits
  // for the third ContinuousMove, not for the first.
  size_t moves = 0;
  size_t stops = 0;
  for (const MoveCase& c : kMoves) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Tarsk_Client_SendPTZCommand(kPtzWindow, c.command, c.speed, 0), 1);
    const std::string move = WaitRequest("ContinuousMove", ++moves);
    ASSERT_FALSE(move.empty());
    EXPECT_EQ(logged(move, "profile"), "main");
    EXPECT_NEAR(logged_number(move, "pan"), c.pan, 1e-4);
    EXPECT_NEAR(logged_number(move, "tilt"), c.tilt, 1e-4);

    // The same command with 1 as the last argument ends the move that 0 began.
    ASSERT_EQ(Tarsk_Client_SendPTZCommand(kPtzWindow, c.command, c.speed, 1), 1);
    EXPECT_FALSE(WaitRequest("Stop", ++stops).empty());
  }
  // A stop starts no further move.
  EXPECT_EQ(count_requests(*m_emulator, "ContinuousMove"), moves);
}

TEST_F(OnvifPtzEmuTest, APresetSetThroughTheWindowIsOnTheCameraAndInTheCache)
{
  const int32_t id = PlayingCamera();
  ASSERT_GT(id, 0);
  // For the preset commands the last argument is the preset's number: 17 stores preset 5 and 19
  // below goes to it.
  ASSERT_EQ(Tarsk_Client_SendPTZCommand(kPtzWindow, 17, 0, 5), 1);
  const std::string set = WaitRequest("SetPreset", 1);
  ASSERT_FALSE(set.empty());
  const QByteArray key = QByteArray::number(id) + ":0";
  // The request in the emulator's log does not mean that the cache is filled yet, so this waits
  // separately. The key is the device id with ":0", such as "12:0" for id 12.
  ASSERT_TRUE(WaitUntil([&] { return CPtzCache::GetInstance()->HasPresets(key); }, kOnvifPtzWaitMs));
  PtzPresetRecord record;
  EXPECT_TRUE(CPtzCache::GetInstance()->FindPreset(key, 5, record));

  ASSERT_EQ(Tarsk_Client_SendPTZCommand(kPtzWindow, 19, 0, 5), 1);
  EXPECT_FALSE(WaitRequest("GotoPreset", 1).empty());
}

}  // namespace
