// PTZ end to end through the exports: a PTZ command of a playing live window
// travels from the live-view handle through the configuration module and
// the maker's connector over the Korrin stand-in to the emulated camera,
// and its presets and tours are mirrored into the hub's cache.
#include <QDir>

#include <cstring>
#include <vector>

#include "DevEmuTimescale.h"
#include "DevEmuWorld.h"
#include "DevEmuWorldFile.h"
#include "EmulatorReachability.h"
#include "ModuleTestSupport.h"
#include "media/DecodeChannelManager.h"
#include "store/DataHub.h"
#include "store/DeviceInfoManager.h"
#include "store/PtzCache.h"
#include "util/Reachability.h"

namespace {

constexpr int kCamera = 1;  // demo camera, 127.0.0.21, one channel
constexpr int kPtzWindow = 2;

class PtzDevEmuTest : public ModuleTest {
protected:
  void SetUp() override
  {
    ModuleTest::SetUp();
    World().Load(CDevEmuWorldFile::Demo());
    InstallReachability(&m_reachability);
    ASSERT_NO_FATAL_FAILURE(SignInAdmin());
    InitLibrary();
    for (int n = 0; n < 4; ++n)
      Tarsk_Client_CreatePlayWindow(n, 0, 0);
    m_callsBefore = World().PtzLog().size();
  }
  void TearDown() override
  {
    Tarsk_Client_UnInit();
    CPtzCache::Release();
    CDataHub::Release();
    CDeviceInfoManager::Release();
    CDecodeChannelManager::Release();
    InstallReachability(nullptr);
    ModuleTest::TearDown();
    World().Load(SDevEmuWorldSettings());
  }
  static CDevEmuWorld& World() { return CDevEmuWorld::Instance(); }

  // Logged in and playing in kPtzWindow.
  int32_t PlayingCamera()
  {
    const int32_t id = Tarsk_Client_AddDeviceByIP("127.0.0.21", 9000, "admin", "admin", 0, "camera", 0);
    if (id <= 0 || !WaitUntil([id] { return CDataHub::GetInstance()->GetDeviceLoginState(id) == 2; }, kEmulatorWaitMs))
      return -1;
    Tarsk_Client_StartPreview(id, kPtzWindow, 0, 0);
    const bool shown = m_log.WaitFor(
        [=](const SeenEvent& e) {
          return e.eventClass == 3 && e.code == 0 && e.v[0] == id && e.v[2] == kPtzWindow && e.v[5] == 0;
        },
        kEmulatorWaitMs);
    return shown ? id : -1;
  }
  // The camera's PTZ calls since the test began, once there are count of them.
  std::vector<SDevEmuPtzCall> WaitCalls(size_t count)
  {
    WaitUntil([&] { return World().PtzLog().size() >= m_callsBefore + count; }, kEmulatorWaitMs);
    const std::vector<SDevEmuPtzCall> log = World().PtzLog();
    return std::vector<SDevEmuPtzCall>(log.begin() + static_cast<std::ptrdiff_t>(m_callsBefore), log.end());
  }

  CEmulatorReachability m_reachability;
  size_t m_callsBefore = 0;   // the emulator's log outlives a world
};

TEST_F(PtzDevEmuTest, AMoveOfThePlayingWindowReachesTheCameraAndItsStopEndsIt)
{
  const int32_t id = PlayingCamera();
  ASSERT_GT(id, 0);
  ASSERT_EQ(Tarsk_Client_SendPTZCommand(kPtzWindow, 3, 6, 0), 1);
  std::vector<SDevEmuPtzCall> calls = WaitCalls(1);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].deviceId, kCamera);
  EXPECT_EQ(calls[0].channel, 0);
  EXPECT_EQ(calls[0].command, 3);
  EXPECT_EQ(calls[0].p1, 6);
  EXPECT_FALSE(calls[0].stop);
  EXPECT_EQ(World().PtzState(kCamera, 0).moving, 3);

  ASSERT_EQ(Tarsk_Client_SendPTZCommand(kPtzWindow, 3, 6, 1), 1);
  calls = WaitCalls(2);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_TRUE(calls[1].stop);
  EXPECT_EQ(World().PtzState(kCamera, 0).moving, -1);
}

TEST_F(PtzDevEmuTest, APresetAndATourPointSetThroughTheWindowAreOnTheCameraAndInTheCache)
{
  const int32_t id = PlayingCamera();
  ASSERT_GT(id, 0);
  const QByteArray key = QByteArray::number(id) + ":0";
  ASSERT_EQ(Tarsk_Client_SendPTZCommand(kPtzWindow, 17, 0, 5), 1);
  ASSERT_TRUE(WaitUntil([&] { return CPtzCache::GetInstance()->HasPresets(key); }, kEmulatorWaitMs));
  EXPECT_EQ(World().PtzState(kCamera, 0).presets, std::vector<int>{5});

  // Tour 1, preset 5, dwell 4 s, packed as the live-view handle takes them.
  ASSERT_EQ(Tarsk_Client_SendPTZCommand(kPtzWindow, 26, 0, 1 | (5 << 8) | (4 << 16)), 1);
  QByteArray points;
  ASSERT_TRUE(WaitUntil([&] { return CPtzCache::GetInstance()->GetTourPresets(key, 1, points); }, kEmulatorWaitMs));
  EXPECT_EQ(points, QByteArray(1, '\x05'));
  EXPECT_EQ(World().PtzState(kCamera, 0).tours[1], std::vector<int>{5});

  ASSERT_EQ(Tarsk_Client_SendPTZCommand(kPtzWindow, 18, 0, 5), 1);
  ASSERT_TRUE(WaitUntil(
      [&] {
        PtzPresetRecord record;
        return !CPtzCache::GetInstance()->FindPreset(key, 5, record);
      },
      kEmulatorWaitMs));
  ASSERT_TRUE(CPtzCache::GetInstance()->GetTourPresets(key, 1, points));
  EXPECT_TRUE(points.isEmpty());
  EXPECT_TRUE(World().PtzState(kCamera, 0).presets.empty());
}

}  // namespace
