// Talk, reboot and clock synchronisation through the exports, over the
// maker's connector, the Korrin stand-in, the Velmora stand-in's capture
// (its tone generator stands in for the microphone) and the device emulator.
#include <QMutex>
#include <QMutexLocker>

#include <atomic>
#include <cstring>
#include <vector>

#include "DevEmuExportsTest.h"
#include "TarskClient.h"
#include "frame/ClientContext.h"
#include "frame/LogicMdl.h"
#include "media/PlayerLibrary.h"
#include "modules/DevControlMdl.h"

namespace {

constexpr int32_t kTalkPort = 499;

// Counts what the core feeds the real player's talk port.
std::atomic<int64_t> g_talkPortBytes{0};
VelmoraApi g_realVelmora;

int32_t PLAYER_CALL CountingInputData(int32_t port, const uint8_t* data, uint32_t length)
{
  if (port == kTalkPort)
    g_talkPortBytes += length;
  return g_realVelmora.InputData(port, data, length);
}

struct Answer {
  int32_t type;
  int32_t device;
  int32_t result;
};

QMutex g_answersMutex;
std::vector<Answer> g_answers;

void TapAnswers(const AppMessage& message, const AppMessage* request, intptr_t)
{
  if (!request || message.Kind != MessageKind_Response)
    return;
  QMutexLocker lock(&g_answersMutex);
  g_answers.push_back({request->Type, request->DeviceId, message.Result});
}

class DevControlDevEmuTest : public DevEmuExportsTest {
protected:
  void SetUp() override
  {
    DevEmuExportsTest::SetUp();
    {
      QMutexLocker lock(&g_answersMutex);
      g_answers.clear();
    }
    CClientContext::GetInstance()->SetDispatchTap(&TapAnswers, 0);
    CPlayerLibrary* players = CPlayerLibrary::GetInstance();
    g_realVelmora = players->Velmora();
    VelmoraApi tapped = g_realVelmora;
    tapped.InputData = &CountingInputData;
    players->Use(tapped, players->PlayM4(), players->DahuaPlay());
    g_talkPortBytes = 0;
  }
  void TearDown() override
  {
    DevEmuExportsTest::TearDown();
    CPlayerLibrary::GetInstance()->Load();
  }
  void ChangeWorld(SDevEmuWorldSettings& world) override
  {
    for (SDevEmuDeviceConfig& device : world.devices)
      device.upgrade.rebootMs = 1500;
  }
  // Waits for the answer to the device's request of that type.
  bool WaitAnswer(int32_t type, int32_t device, int32_t* result)
  {
    return WaitUntil(
        [=] {
          QMutexLocker lock(&g_answersMutex);
          for (const Answer& a : g_answers)
            if (a.type == type && a.device == device) {
              *result = a.result;
              return true;
            }
          return false;
        },
        kWaitMs);
  }
  static CDevControlMdl* Module()
  {
    return static_cast<CDevControlMdl*>(CClientContext::GetInstance()->GetLogicMdl()->Module(ModuleId_DevControl));
  }
};

TEST_F(DevControlDevEmuTest, TalkSendsALawFramesToTheDeviceAndPlaysItsAudioOnTheTalkPort)
{
  const int32_t id = AddDevice(kCamera);
  ASSERT_TRUE(WaitLoggedIn(id));
  ASSERT_EQ(Tarsk_Client_StartTalk(id), 1);
  ASSERT_TRUE(m_log.WaitFor([=](const SeenEvent& e) { return e.eventClass == 1 && e.code == 5 && e.v[0] == id; },
                            kWaitMs));
  int32_t result = 99;
  ASSERT_TRUE(WaitAnswer(352, id, &result));
  EXPECT_EQ(result, 0);
  EXPECT_EQ(World().OpenTalks(), 1);
  ASSERT_TRUE(WaitUntil([] { return World().TalkFramesReceived(kCamera) >= 3; }, kWaitMs));
  const SDevEmuTalkBlock block = World().LastTalkBlock(kCamera);
  // 640 captured bytes are 320 samples: one A-law byte each.
  const std::vector<uint8_t> header = {0x00, 0x00, 0x01, 0xFA, 0x0E, 0x02, 0x40, 0x01};
  EXPECT_EQ(block.header, header);
  EXPECT_EQ(block.payload.size(), 320u);
  // The device's own audio reaches the talk port of the player.
  ASSERT_TRUE(WaitUntil([] { return g_talkPortBytes.load() > 0; }, kWaitMs));

  ASSERT_EQ(Tarsk_Client_StopTalk(id), 1);
  ASSERT_TRUE(WaitEvent(1, 6, id, 1));
  EXPECT_EQ(World().OpenTalks(), 0);

  // A second talk uses the device's session again.
  m_log.Clear();
  ASSERT_EQ(Tarsk_Client_StartTalk(id), 1);
  ASSERT_TRUE(m_log.WaitFor([=](const SeenEvent& e) { return e.eventClass == 1 && e.code == 5 && e.v[0] == id; },
                            kWaitMs));
  EXPECT_EQ(Module()->SessionCount(), 1);
  ASSERT_EQ(Tarsk_Client_StopTalk(id), 1);
  ASSERT_TRUE(WaitEvent(1, 6, id, 1));
  EXPECT_EQ(World().OpenTalks(), 0);
}

TEST_F(DevControlDevEmuTest, ARunningTalkEndsWithTheLibrary)
{
  const int32_t id = AddDevice(kCamera);
  ASSERT_TRUE(WaitLoggedIn(id));
  ASSERT_EQ(Tarsk_Client_StartTalk(id), 1);
  ASSERT_TRUE(m_log.WaitFor([=](const SeenEvent& e) { return e.eventClass == 1 && e.code == 5; }, kWaitMs));
  Tarsk_Client_UnInit();
  EXPECT_EQ(World().OpenTalks(), 0);
}

TEST_F(DevControlDevEmuTest, RebootReportsOneAndTheDeviceDropsAndLogsInAgain)
{
  const int32_t id = AddDevice(kCamera);
  ASSERT_TRUE(WaitLoggedIn(id));
  ASSERT_TRUE(WaitEvent(1, 3, id, 1));
  m_log.Clear();
  ASSERT_EQ(Tarsk_Client_RebootDevice(id), 1);
  ASSERT_TRUE(WaitEvent(1, 7, id, 1));
  ASSERT_EQ(World().Reboots().size(), 1u);
  EXPECT_EQ(World().Reboots()[0].deviceId, kCamera);
  ASSERT_TRUE(m_log.WaitFor([=](const SeenEvent& e) { return e.eventClass == 1 && e.code == 4 && e.v[0] == id; },
                            kWaitMs));
  ASSERT_TRUE(WaitEvent(1, 3, id, 1));
  EXPECT_TRUE(WaitLoggedIn(id));
  EXPECT_EQ(LoginsOf(kCamera), 1);
}

TEST_F(DevControlDevEmuTest, ClockSyncSetsTheDeviceClockAndReportsOne)
{
  const int32_t id = AddDevice(kRecorder);
  ASSERT_TRUE(WaitLoggedIn(id));
  ASSERT_TRUE(WaitEvent(1, 3, id, 1));
  // The login sets the clock once by itself.
  const size_t before = World().ClockSets().size();
  ASSERT_EQ(Tarsk_Client_SycDeviceTime(id), 1);
  ASSERT_TRUE(WaitEvent(1, 9, id, 1));
  int32_t result = 0;
  ASSERT_TRUE(WaitAnswer(356, id, &result));
  EXPECT_EQ(result, 1);
  ASSERT_EQ(World().ClockSets().size(), before + 1);
  EXPECT_EQ(World().ClockSets().back().deviceId, kRecorder);
}

// What each request answers for a device the list does not hold and for one
// that is held but not logged in.
struct RefusedCase {
  const char* name;
  bool known;                // in the device list (never logged in) or not
  int32_t (*call)(int32_t);  // the export
  int32_t request;           // its request type
  int32_t answer;            // the module's reply
  int32_t eventCode;         // event of class 1 that carries the result, 0 none
  int32_t eventResult;
};

const RefusedCase kRefused[] = {
    {"talk, unknown", false, &Tarsk_Client_StartTalk, 352, -1, 0, 0},
    {"talk, logged out", true, &Tarsk_Client_StartTalk, 352, -3, 0, 0},
    {"talk stop, logged out", true, &Tarsk_Client_StopTalk, 353, 0, 0, 0},
    {"reboot, unknown", false, &Tarsk_Client_RebootDevice, 355, 1, 7, 1},
    {"reboot, logged out", true, &Tarsk_Client_RebootDevice, 355, 0, 7, 0},
    {"clock, unknown", false, &Tarsk_Client_SycDeviceTime, 356, 0, 9, 0},
    {"clock, logged out", true, &Tarsk_Client_SycDeviceTime, 356, 0, 9, 0},
};

TEST_F(DevControlDevEmuTest, UnknownAndLoggedOutDevicesGetTheirAnswers)
{
  const int32_t known = AddDeviceQuietly(kCamera);
  ASSERT_GT(known, 0);
  const int32_t unknown = known + 100;
  for (const RefusedCase& c : kRefused) {
    SCOPED_TRACE(c.name);
    const int32_t device = c.known ? known : unknown;
    {
      QMutexLocker lock(&g_answersMutex);
      g_answers.clear();
    }
    m_log.Clear();
    ASSERT_EQ(c.call(device), 1);
    int32_t result = 99;
    ASSERT_TRUE(WaitAnswer(c.request, device, &result));
    EXPECT_EQ(result, c.answer);
    if (c.eventCode != 0) {
      EXPECT_TRUE(WaitEvent(1, c.eventCode, device, c.eventResult));
    }
    // The answer follows the event of the same request on the dispatcher,
    // so no talk event can still be on its way.
    EXPECT_EQ(m_log.Count(1, 5), 0);
    EXPECT_EQ(m_log.Count(1, 6), 0);
  }
  EXPECT_EQ(World().OpenTalks(), 0);
  EXPECT_TRUE(World().Reboots().empty());
  EXPECT_TRUE(World().ClockSets().empty());
  EXPECT_EQ(LoginsOf(kCamera), 0);
}

}  // namespace
