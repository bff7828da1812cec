// Window registration and the exports that read the window records.
#include <gtest/gtest.h>

#include <thread>

#include "FrameTestSupport.h"
#include "TarskClient.h"
#include "frame/ClientContext.h"

namespace {

using PlayWindowTest = FrameTest;

// Runs the same double registration on window 5, which exists from the start, and on window 300,
// which the first call creates. In both cases the record must be found under the newer handle
// only. For window 5 the pointer must stay the same as well, so code that holds a record isn't
// left with an old one.
TEST_F(PlayWindowTest, LiveWindowRegisteredTwiceKeepsOneRecordWithTheNewerHandle)
{
  CClientContext* context = CClientContext::GetInstance();
  CPlayWndInfo* before = context->GetLiveWindow(5);
  ASSERT_NE(before, nullptr) << "live windows 0..255 exist from the start";
  EXPECT_EQ(Tarsk_Client_CreatePlayWindow(5, 0x1111, 0), 0);
  EXPECT_EQ(Tarsk_Client_CreatePlayWindow(5, 0x2222, 0), 0);
  EXPECT_EQ(context->GetLiveWindow(5), before);
  EXPECT_EQ(before->GetWindowHandle(), 0x2222u);
  // The index by handle follows: the old handle names nothing any more.
  EXPECT_EQ(context->GetLiveWindowByHandle(0x2222), before);
  EXPECT_EQ(context->GetLiveWindowByHandle(0x1111), nullptr);
  EXPECT_EQ(context->GetLiveWindowByHandle(0), nullptr);

  EXPECT_EQ(Tarsk_Client_CreatePlayWindow(300, 0x3333, 0), 0);
  EXPECT_EQ(Tarsk_Client_CreatePlayWindow(300, 0x4444, 0), 0);
  ASSERT_NE(context->GetLiveWindow(300), nullptr);
  EXPECT_EQ(context->GetLiveWindow(300)->GetWindowHandle(), 0x4444u);
  EXPECT_EQ(context->GetLiveWindowByHandle(0x4444), context->GetLiveWindow(300));
  EXPECT_EQ(context->GetLiveWindowByHandle(0x3333), nullptr);
}

// The last two fields say in which table a record must be found after the call.
struct RegisterCase {
  const char* name;
  int32_t window;
  int32_t kind;
  bool live;
  bool playback;
};

// The valid numbers are all above 255, where no live window exists until it is registered, so a
// record found there can only come from this call.
const RegisterCase kRegistrations[] = {
    {"kind_0_adds_a_live_window_above_255", 400, 0, true, false},
    {"kind_1_adds_a_playback_window", 256, 1, false, true},
    {"other_kinds_register_nothing", 401, 2, false, false},
    {"negative_numbers_register_nothing_live", -5, 0, false, false},
    {"negative_numbers_register_nothing_playback", -5, 1, false, false},
};

class RegisterTest : public FrameTest, public ::testing::WithParamInterface<RegisterCase> {};

TEST_P(RegisterTest, KindChoosesTheTable)
{
  const RegisterCase& c = GetParam();
  CClientContext* context = CClientContext::GetInstance();
  // The export returns 0 even when it registers nothing, so the result doesn't tell a caller
  // whether a record exists; only the lookups below do.
  EXPECT_EQ(Tarsk_Client_CreatePlayWindow(c.window, 0xABCD, c.kind), 0);
  CPlayWndInfo* live = context->GetLiveWindow(c.window);
  CPlayWndInfo* playback = context->GetPlaybackWindow(c.window);
  EXPECT_EQ(live != nullptr, c.live);
  EXPECT_EQ(playback != nullptr, c.playback);
  for (CPlayWndInfo* w : {live, playback}) {
    if (w) {
      EXPECT_EQ(w->GetWindowHandle(), 0xABCDu);
      EXPECT_EQ(w->GetWndIndex(), c.window);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, RegisterTest, ::testing::ValuesIn(kRegistrations),
                         [](const auto& info) { return std::string(info.param.name); });

// The result says whether the window is open, but device and channel are filled in either way.
// With window 7 not yet open the call returns 0 and still replaces both -9 values with 12 and 3.
// An unknown window gives -37 and a null output pointer -1.
TEST_F(PlayWindowTest, ChannelInfoOfAWindow)
{
  CPlayWndInfo* w = CClientContext::GetInstance()->GetLiveWindow(7);
  w->SetDeviceId(12);
  w->SetChannel(3);
  int32_t device = -9;
  int32_t channel = -9;
  EXPECT_EQ(Tarsk_Client_GetWndChannelInfo(7, &device, &channel), 0) << "not open";
  EXPECT_EQ(device, 12);
  EXPECT_EQ(channel, 3);
  w->SetOpen(1);
  EXPECT_EQ(Tarsk_Client_GetWndChannelInfo(7, &device, &channel), 1);

  struct Bad {
    const char* name;
    int32_t window;
    int32_t* device;
    int32_t* channel;
    int32_t result;
  };
  const Bad bad[] = {
      {"unregistered_above_255", 300, &device, &channel, -37},
      {"negative", -1, &device, &channel, -37},
      {"null_device", 7, nullptr, &channel, -1},
      {"null_channel", 7, &device, nullptr, -1},
  };
  for (const Bad& b : bad)
    EXPECT_EQ(Tarsk_Client_GetWndChannelInfo(b.window, b.device, b.channel), b.result) << b.name;
  EXPECT_EQ(CClientContext::GetInstance()->GetLiveWindow(300), nullptr) << "asking leaves no record";
}

// A window counts as playing when its play state is not 0 or an open is pending, so the second row
// gives 1 with play state 0. Sound is reported independently of that. An unregistered window gives
// 0 for both.
TEST_F(PlayWindowTest, PlayingAndSoundingReadTheRecord)
{
  CPlayWndInfo* w = CClientContext::GetInstance()->GetLiveWindow(9);
  struct Row {
    const char* name;
    int32_t playState;
    int32_t pending;
    int32_t sound;
    int32_t playing;
  };
  const Row rows[] = {
      {"idle", 0, 0, 0, 0},
      {"pending_open", 0, 1, 0, 1},
      {"live", 1, 0, 1, 1},
      {"device_playback", 2, 0, 0, 1},
  };
  for (const Row& r : rows) {
    w->SetPlayState(r.playState);
    w->SetPending(r.pending);
    w->SetSound(r.sound);
    EXPECT_EQ(Tarsk_Client_IsWindowPlaying(9), r.playing) << r.name;
    EXPECT_EQ(Tarsk_Client_isSounding(9), r.sound) << r.name;
  }
  EXPECT_EQ(Tarsk_Client_IsWindowPlaying(1000), 0);
  EXPECT_EQ(Tarsk_Client_isSounding(1000), 0);
}

// The values that describe the stream fall back to their defaults, with the speed going from 4096
// to 1024 and not to 0. Handle and number identify the window and must survive, or it would have
// to be registered again.
TEST_F(PlayWindowTest, ResetKeepsHandleAndNumber)
{
  CClientContext::GetInstance()->CreateLiveWindow(0x77, 3);
  CPlayWndInfo* w = CClientContext::GetInstance()->GetLiveWindow(3);
  w->SetSpeed(4096);
  w->SetPlayState(3);
  w->SetDeviceId(5);
  w->SetSound(1);
  w->Reset();
  EXPECT_EQ(w->GetSpeed(), 1024);
  EXPECT_EQ(w->GetPlayState(), 0);
  EXPECT_EQ(w->GetDeviceId(), 0);
  EXPECT_EQ(w->GetSound(), 0);
  EXPECT_EQ(w->GetWindowHandle(), 0x77u);
  EXPECT_EQ(w->GetWndIndex(), 3);
}

TEST_F(PlayWindowTest, LiveWalkAndLookUpByChannelGoInNumberOrder)
{
  CClientContext* context = CClientContext::GetInstance();
  context->CreateLiveWindow(0x1, 600);
  int walked = 0;
  // Starts below every valid number, so that window 0 passes the first comparison.
  WindowNumber last = -1;
  // GetNextLiveWindow takes no argument, so the context itself keeps the position of the walk.
  for (CPlayWndInfo* w = context->GetFirstLiveWindow(); w; w = context->GetNextLiveWindow()) {
    EXPECT_GT(w->GetWndIndex(), last);
    last = w->GetWndIndex();
    ++walked;
  }
  // The 256 windows that exist from the start plus window 600; the unused numbers in between are
  // skipped.
  EXPECT_EQ(walked, 257);
  EXPECT_EQ(last, 600);

  // Window 40 is set up before 20, so finding 20 shows that the lowest number wins and not the
  // window that was set first.
  for (WindowNumber n : {40, 20}) {
    CPlayWndInfo* w = context->GetLiveWindow(n);
    w->SetPlayState(1);
    w->SetDeviceId(8);
    w->SetChannel(2);
  }
  context->GetLiveWindow(10)->SetDeviceId(8);  // same channel but not live
  context->GetLiveWindow(10)->SetChannel(2);
  ASSERT_NE(context->FindWindowByChannel(8, 2), nullptr);
  EXPECT_EQ(context->FindWindowByChannel(8, 2)->GetWndIndex(), 20);
  EXPECT_EQ(context->FindWindowByChannel(8, 3), nullptr);
}

// The reader asks for numbers that the writer is adding at that moment, so how many it finds
// depends on timing and any count up to 2000 is accepted. What must hold is that the lookups
// survive the growing table and that, after the join, every window from 256 to 2255 is there.
TEST_F(PlayWindowTest, RegistrationWhileOtherThreadsReadIsSafe)
{
  CClientContext* context = CClientContext::GetInstance();
  std::thread writer([context] {
    for (int n = 256; n < 2256; ++n)
      context->CreateLiveWindow(static_cast<uintptr_t>(n), n);
  });
  int found = 0;
  for (int i = 0; i < 2000; ++i)
    found += context->GetLiveWindow(256 + i % 2000) != nullptr;
  writer.join();
  EXPECT_LE(found, 2000);
  for (int n = 256; n < 2256; ++n)
    ASSERT_NE(context->GetLiveWindow(n), nullptr) << n;
}

struct KeyCase {
  int32_t device;
  int32_t channel;
  ChannelKey key;
};

// The key is the channel shifted left by 24 bits plus the device: device 7 on channel 3 gives
// 0x03000000 + 7 = 0x03000007. Each row is also taken apart again. Channel 255 sets the top bit,
// and it must come back as 255 and not as a negative number.
TEST(ChannelKeyTest, DeviceInLow24BitsChannelInHigh8)
{
  const KeyCase cases[] = {
      {1, 0, 0x00000001},
      {7, 3, 0x03000007},
      {0xFFFFFF, 0, 0x00FFFFFF},
      {5, 255, static_cast<ChannelKey>(0xFF000005u)},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(MakeChannelKey(c.device, c.channel), c.key);
    EXPECT_EQ(ChannelKeyDevice(c.key), c.device);
    EXPECT_EQ(ChannelKeyChannel(c.key), c.channel);
  }
}

}  // namespace
