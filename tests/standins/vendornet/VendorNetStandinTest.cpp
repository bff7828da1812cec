// The Hikvision and Dahua SDK stand-ins on their own: calls before the SDK
// is started, a stop from inside a data callback, and the Dahua alarm
// messages that reach a registered message callback while listening.
#include "DahuaNet.h"
#include "DevEmuTimescale.h"
#include "DevEmuWorld.h"
#include "HikNet.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

SDevEmuDeviceConfig device(int id, const char* vendor, int port)
{
  SDevEmuDeviceConfig d;
  d.id = id;
  d.vendor = QString::fromLatin1(vendor);
  d.address = QStringLiteral("127.0.0.%1").arg(id);
  d.port = port;
  d.alarmInputs = 2;
  d.users = {{QStringLiteral("admin"), QStringLiteral("admin")}};
  SDevEmuChannel channel;
  channel.main = {176, 144, 25, 25, EDevEmuCodec::H264};
  channel.sub = channel.main;
  d.channels.assign(1, channel);
  return d;
}

class VendorNetStandinTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    CDevEmuTimescale::SetFactor(0.01);
    SDevEmuWorldSettings world;
    world.devices.push_back(device(91, "hikvision", 8000));
    world.devices.push_back(device(92, "dahua", 37777));
    CDevEmuWorld::Instance().Load(world);
  }
  // The SDK state and the world are shared by the whole process, so both SDKs are stopped
  // whichever one a test used, and the world goes back to empty settings. Otherwise the test that
  // expects a not-started SDK would depend on test order.
  void TearDown() override
  {
    NET_DVR_Cleanup();
    DahuaNet_Cleanup();
    CDevEmuWorld::Instance().Load(SDevEmuWorldSettings());
    CDevEmuTimescale::SetFactor(0);
  }
};

// The two interfaces signal a failed login differently: the Hikvision one returns -1, as 0 is a
// valid login there, while the Dahua one returns 0 and counts from 1.
TEST_F(VendorNetStandinTest, CallsBeforeTheSdkIsStartedFailWithItsNotStartedCode)
{
  EXPECT_EQ(NET_DVR_Login_V30("127.0.0.91", 8000, "admin", "admin", nullptr), -1);
  EXPECT_EQ(NET_DVR_GetLastError(), uint32_t(NET_DVR_NOINIT));
  int32_t error = 0;
  EXPECT_EQ(DahuaNet_Login("127.0.0.92", 37777, "admin", "admin", nullptr, &error), 0);
  EXPECT_EQ(error, DAHUANET_ERR_NOT_INITIALISED);
  EXPECT_EQ(DahuaNet_GetLastError(), DAHUANET_ERR_NOT_INITIALISED);
}

// Shared between the test's thread and the thread that runs the callback; mutex guards it, and
// changed is signalled once the stop has been tried.
struct SStopInside {
  std::mutex mutex;
  std::condition_variable changed;
  int32_t handle = -1;
  int calls = 0;
  bool stopped = false;
  std::thread::id thread;
};

// Only stops while no stop has succeeded, but counts every call, so a callback arriving after the
// stop shows up as calls being 2.
void HIKNET_CALL stopInside(int32_t realHandle, uint32_t, const uint8_t*, uint32_t, void* user)
{
  auto* state = static_cast<SStopInside*>(user);
  std::lock_guard<std::mutex> lock(state->mutex);
  ++state->calls;
  state->thread = std::this_thread::get_id();
  if (!state->stopped) {
    state->stopped = NET_DVR_StopRealPlay(realHandle) == 1;
    state->changed.notify_all();
  }
}

TEST_F(VendorNetStandinTest, AHikvisionStreamStoppedFromInsideItsCallbackSendsNothingMore)
{
  ASSERT_EQ(NET_DVR_Init(), 1);
  NET_DVR_DEVICEINFO_V30 info{};
  const int32_t login = NET_DVR_Login_V30("127.0.0.91", 8000, "admin", "admin", &info);
  ASSERT_EQ(login, 0);
  EXPECT_EQ(info.ChanNum, 1);
  EXPECT_EQ(info.AlarmInPortNum, 2);
  SStopInside state;
  NET_DVR_CLIENTINFO client{1, 0, 0, 0, 0};
  ASSERT_EQ(NET_DVR_RealPlay_V30(login, &client, &stopInside, &state, 0), 0);
  {
    std::unique_lock<std::mutex> lock(state.mutex);
    // The predicate covers a stop that came before the wait began, when the notification would
    // already be gone.
    ASSERT_TRUE(state.changed.wait_for(lock, std::chrono::seconds(30), [&] { return state.stopped; }));
  }
  EXPECT_NE(state.thread, std::this_thread::get_id());
  EXPECT_TRUE(CDevEmuWorld::Instance().OpenStreams().empty());
  // Leaves time for a late callback to arrive; without the pause the count could be read too early
  // to catch one.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::lock_guard<std::mutex> lock(state.mutex);
  EXPECT_EQ(state.calls, 1);
  // Handle 0 is the one the play call returned; a second stop of it has to report failure.
  EXPECT_EQ(NET_DVR_StopRealPlay(0), 0);
  EXPECT_EQ(NET_DVR_Logout(login), 1);
}

struct SMessage {
  int32_t command, login;
  DahuaNetAlarm alarm;
};

struct SMessages {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<SMessage> values;
};

// Records every message, even one whose buffer is null or of another length; its alarm then stays
// zeroed, which the check for event 9 would notice.
int32_t DAHUANET_CALL onMessage(int32_t command, int32_t login, const char* buffer, int32_t length, void* user)
{
  auto* messages = static_cast<SMessages*>(user);
  SMessage message{command, login, {}};
  if (buffer && length == int32_t(sizeof message.alarm))
    std::memcpy(&message.alarm, buffer, sizeof message.alarm);
  std::lock_guard<std::mutex> lock(messages->mutex);
  messages->values.push_back(message);
  messages->changed.notify_all();
  return 1;
}

// Raises one alarm before, one during and one after listening, with different codes 7, 9 and 11,
// so the single recorded message also tells which phase it came from.
TEST_F(VendorNetStandinTest, DahuaAlarmsReachTheMessageCallbackOnlyWhileListening)
{
  ASSERT_EQ(DahuaNet_Init(nullptr, nullptr), 1);
  SMessages messages;
  DahuaNet_SetMessageCallback(&onMessage, &messages);
  const int32_t login = DahuaNet_Login("127.0.0.92", 37777, "admin", "admin", nullptr, nullptr);
  ASSERT_EQ(login, 1);
  CDevEmuWorld& world = CDevEmuWorld::Instance();
  world.RaiseAlarm(92, {7, 0, true});
  world.DrainCallbacks();
  EXPECT_TRUE(messages.values.empty());

  ASSERT_EQ(DahuaNet_StartListen(login), 1);
  world.RaiseAlarm(92, {9, 0, true});
  // Draining before StopListen keeps the expected alarm from still being under way when listening
  // ends.
  world.DrainCallbacks();
  ASSERT_EQ(DahuaNet_StopListen(login), 1);
  world.RaiseAlarm(92, {11, 0, false});
  world.DrainCallbacks();
  std::lock_guard<std::mutex> lock(messages.mutex);
  ASSERT_EQ(messages.values.size(), 1u);
  EXPECT_EQ(messages.values[0].command, 9);
  EXPECT_EQ(messages.values[0].login, login);
  EXPECT_EQ(messages.values[0].alarm.Event, 9);
  EXPECT_EQ(messages.values[0].alarm.On, 1);
}

}  // namespace
