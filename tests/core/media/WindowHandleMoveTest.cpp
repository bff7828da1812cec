// Registering a new native handle for a window that shows something has the
// window's decode channel call its player, through the function tables, to
// draw there; a paused playback is paused again, an idle window calls nothing.
#include "RecordingPlayers.h"

#include "frame/ClientContext.h"
#include "frame/ClientLibrary.h"
#include "frame/PlayWndInfo.h"
#include "media/DecodeChannel.h"
#include "media/DecodeChannelManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;
constexpr uintptr_t kOldHandle = 0x66;
constexpr uintptr_t kNewHandle = 0x77;  // 119

struct MoveCase {
  const char* name;
  int32_t window;
  int32_t windowKind;  // 0 live, 1 playback
  int32_t playState;   // 1 live view, 2 device playback, 3 local file
  int32_t open;        // playback: 1 playing, 2 paused, 4 stepping
  int openKind;        // the channel's player; -1: the channel is not open
  uintptr_t newHandle;
  Calls calls;
};

class WindowHandleMoveTest : public ::testing::TestWithParam<MoveCase> {
protected:
  void SetUp() override
  {
    RecordingPlayers::Instance().Install();
    CDecodeChannelManager::Release();
    ASSERT_TRUE(CDecodeChannelManager::GetInstance()->Init(320));
  }
  void TearDown() override { CDecodeChannelManager::Release(); }
};

TEST_P(WindowHandleMoveTest, AShowingWindowsPlayerDrawsInTheNewHandle)
{
  const MoveCase& c = GetParam();
  CClientContext* context = CClientContext::GetInstance();
  CClientLibrary::CreatePlayWindow(c.window, kOldHandle, c.windowKind);
  CPlayWndInfo* w = c.windowKind == 0 ? context->GetLiveWindow(c.window) : context->GetPlaybackWindow(c.window);
  ASSERT_NE(w, nullptr);
  w->SetPlayState(c.playState);
  w->SetOpen(c.open);
  CDecodeChannel* channel = CDecodeChannelManager::GetInstance()->GetChannel(c.window);
  ASSERT_NE(channel, nullptr);
  channel->SetWindow(kOldHandle);
  if (c.openKind >= 0) {
    ASSERT_TRUE(channel->open(0, c.openKind, c.windowKind == 0));
  }
  RecordingPlayers::Instance().Clear();

  CClientLibrary::CreatePlayWindow(c.window, c.newHandle, c.windowKind);
  EXPECT_EQ(RecordingPlayers::Instance().Calls(), c.calls);
  EXPECT_EQ(w->GetWindowHandle(), c.newHandle);
  EXPECT_EQ(channel->Window(), c.calls.empty() && c.openKind >= 0 ? kOldHandle : c.newHandle);
  w->Reset();
}

const MoveCase kMoves[] = {
    {"live_maker", 5, 0, 1, 1, 0, kNewHandle, {"Velmora_Play(5,119)"}},
    {"live_hikvision", 6, 0, 1, 1, 2, kNewHandle, {"PlayM4_Play(6,119)"}},
    {"live_idle_window", 7, 0, 0, 0, 0, kNewHandle, {}},
    {"live_same_handle_again", 8, 0, 1, 1, 0, kOldHandle, {}},
    {"live_not_open_yet", 9, 0, 1, 1, -1, kNewHandle, {}},
    {"playback_local_playing", 260, 1, 3, 1, 0, kNewHandle, {"Velmora_Play(260,119)"}},
    {"playback_local_paused", 261, 1, 3, 2, 0, kNewHandle, {"Velmora_Play(261,119)", "Velmora_Pause(261,1)"}},
    {"playback_device_stepping_dahua", 262, 1, 2, 4, 3, kNewHandle,
     {"DahuaPlay_Play(262,119)", "DahuaPlay_Pause(262,1)"}},
    {"playback_stopped", 263, 1, 0, 0, 0, kNewHandle, {}},
};

INSTANTIATE_TEST_SUITE_P(Windows, WindowHandleMoveTest, ::testing::ValuesIn(kMoves),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
