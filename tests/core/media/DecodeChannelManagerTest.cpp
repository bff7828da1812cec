// The manager's channels, the talk port's calls and the decode-status report.
#include "RecordingPlayers.h"

#include "frame/AppMessage.h"
#include "frame/ClientContext.h"
#include "media/DecodeChannel.h"
#include "media/DecodeChannelManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// Gives each test a newly made manager, newly installed recording players and an empty message
// queue. The manager is a singleton, so without the Release calls its channels and remembered
// statuses would carry over from one test to the next.
class DecodeChannelManagerTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    RecordingPlayers::Instance().Install();
    CDecodeChannelManager::Release();
    manager = CDecodeChannelManager::GetInstance();
    DrainMessages();
  }
  void TearDown() override { CDecodeChannelManager::Release(); }

  // Pops messages until the queue answers something other than 0 and returns them in the order
  // they came out. SetUp calls it just to empty the queue.
  static std::vector<AppMessage> DrainMessages()
  {
    std::vector<AppMessage> messages;
    AppMessage message;
    while (CClientContext::GetInstance()->PopAppMessage(message) == 0)
      messages.push_back(message);
    return messages;
  }

  CDecodeChannelManager* manager = nullptr;
};

// Init takes 320 channels and refuses 321, and until it succeeds no index gives a channel, not
// even 490. Afterwards 319 is the last ordinary index, 320 and -1 give null, and 490 is a channel
// outside that range. Asking again after ReleaseChannel returns the same object, and none of this
// calls a player.
TEST_F(DecodeChannelManagerTest, ChannelsByIndex)
{
  EXPECT_FALSE(manager->Init(321));
  EXPECT_EQ(manager->GetChannel(490), nullptr);
  EXPECT_EQ(manager->GetChannel(0), nullptr);

  ASSERT_TRUE(manager->Init(320));
  CDecodeChannel* hidden = manager->GetChannel(490);
  ASSERT_NE(hidden, nullptr);
  EXPECT_EQ(hidden->GetPort(), 490);
  EXPECT_EQ(manager->GetChannel(320), nullptr);
  EXPECT_EQ(manager->GetChannel(-1), nullptr);
  CDecodeChannel* last = manager->GetChannel(319);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->GetPort(), 319);
  EXPECT_EQ(manager->GetChannel(319), last);
  manager->ReleaseChannel(319);
  EXPECT_EQ(manager->GetChannel(319), last);
  EXPECT_TRUE(RecordingPlayers::Instance().Calls().empty());
}

// Opening with kind 4 fails and leaves the channel closed. After a successful open the close is
// made twice, and the second one, on a channel already closed, still answers true.
TEST_F(DecodeChannelManagerTest, FreshChannelIsClosedAndClosingItIsFine)
{
  manager->Init(320);
  CDecodeChannel* channel = manager->GetChannel(3);
  EXPECT_FALSE(channel->IsOpen());
  EXPECT_EQ(channel->OpenKind(), 0);
  EXPECT_EQ(channel->Window(), 0u);
  EXPECT_FALSE(channel->open(0, 4, true));
  EXPECT_FALSE(channel->IsOpen());
  channel->open(0, 0, true);
  RecordingPlayers::Instance().Clear();
  EXPECT_TRUE(channel->CloseStream(0));
  EXPECT_TRUE(channel->CloseStream(0));
  EXPECT_FALSE(channel->IsOpen());
}

struct TalkCase {
  const char* name;
  const char* failing;  // function answering 0, or null
  bool opened;
  Calls calls;
};

// A failure is undone according to how far the opening got. If the open itself fails there is
// nothing to close; from the mode call on, the stream is closed; and once Play has succeeded, a
// failing PlaySound leads to Stop before CloseStream.
TEST_F(DecodeChannelManagerTest, TalkPortOpensStepByStepAndUndoesOnFailure)
{
  const Calls all = {"Velmora_OpenStream(499,null,0,1024000)", "Velmora_SetStreamOpenMode(499,0)",
                     "Velmora_SetBufferCount(499,6)", "Velmora_Play(499,0)", "Velmora_PlaySound(499)"};
  const std::vector<TalkCase> cases = {
      {"all_succeed", nullptr, true, all},
      {"open_fails", "Velmora_OpenStream", false, {all[0]}},
      {"mode_fails", "Velmora_SetStreamOpenMode", false, {all[0], all[1], "Velmora_CloseStream(499)"}},
      {"count_fails", "Velmora_SetBufferCount", false, {all[0], all[1], all[2], "Velmora_CloseStream(499)"}},
      {"play_fails", "Velmora_Play", false, {all[0], all[1], all[2], all[3], "Velmora_CloseStream(499)"}},
      {"sound_fails", "Velmora_PlaySound", false,
       {all[0], all[1], all[2], all[3], all[4], "Velmora_Stop(499)", "Velmora_CloseStream(499)"}},
  };
  for (const TalkCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Installing again for each case drops the log and the failing result set by the case before;
    // otherwise the forced 0 for OpenStream would also stop the cases after it.
    RecordingPlayers::Instance().Install();
    if (c.failing)
      RecordingPlayers::Instance().SetResult(c.failing, 0);
    EXPECT_EQ(manager->OpenTalkPort(499, 0), c.opened);
    EXPECT_EQ(RecordingPlayers::Instance().Calls(), c.calls);
  }
}

TEST_F(DecodeChannelManagerTest, TalkOperationsOnlyForTheMakersPlayer)
{
  // The kind is the second argument here, or the last one for the capture calls. Kinds 2 and 3 are
  // refused before a player is called, and so is kind 1 for the audio capture.
  EXPECT_FALSE(manager->OpenTalkPort(499, 2));
  EXPECT_FALSE(manager->CloseTalkPort(499, 3));
  EXPECT_FALSE(manager->InputTalkData(499, 2, (const uint8_t*)"x", 1));
  EXPECT_FALSE(manager->StartAudioCapture(nullptr, 16, 8000, 640, 0, nullptr, 1));
  EXPECT_FALSE(manager->StopAudioCapture(1));
  EXPECT_TRUE(RecordingPlayers::Instance().Calls().empty());

  // A failing Stop makes CloseTalkPort answer false, yet the log below shows that CloseStream
  // still follows it, so the stream is not left open.
  RecordingPlayers::Instance().SetResult("Velmora_Stop", 0);
  EXPECT_FALSE(manager->CloseTalkPort(499, 1));
  EXPECT_TRUE(manager->InputTalkData(499, 1, (const uint8_t*)"xy", 2));
  EXPECT_TRUE(manager->StartAudioCapture(nullptr, 16, 8000, 640, 77, this, 0));
  EXPECT_TRUE(manager->StopAudioCapture(0));
  EXPECT_EQ(RecordingPlayers::Instance().Calls(),
            Calls({"Velmora_StopSoundShare(499)", "Velmora_Stop(499)", "Velmora_CloseStream(499)",
                   "Velmora_InputData(499,p,2)", "Velmora_OpenAudioRecord(null,16,8000,640,p)",
                   "Velmora_CloseAudioRecord()"}));
}

// A status is posted when it differs from the last one or when more than ten seconds have passed
// since the last post. Status 7 again at +10 is exactly ten seconds and stays quiet; 8 at +10 is a
// change; 8 at +21 is eleven seconds after that post and goes out; 8 at +22 is one second later
// and does not.
TEST_F(DecodeChannelManagerTest, DecodeStatusIsPostedOnChangeOrAfterTenSeconds)
{
  struct Report {
    int status;
    time_t at;
    bool posted;
  };
  const time_t t0 = 1700000000;
  const std::vector<Report> reports = {
      {7, t0, true}, {7, t0 + 10, false}, {8, t0 + 10, true}, {8, t0 + 21, true}, {8, t0 + 22, false},
  };
  for (const Report& r : reports) {
    manager->ReportDecodeStatusAt(3, r.status, r.at);
    const std::vector<AppMessage> posted = DrainMessages();
    ASSERT_EQ(posted.size(), r.posted ? 1u : 0u) << r.status << " at +" << (r.at - t0);
    if (r.posted) {
      EXPECT_EQ(posted[0].Type, 14);
      EXPECT_EQ(posted[0].Kind, MessageKind_Notification);
      EXPECT_EQ(posted[0].Param0, 3);
      // The status travels in DeviceId and the channel index in Param0.
      EXPECT_EQ(posted[0].DeviceId, r.status);
      EXPECT_EQ(posted[0].Param1, 0);
    }
  }
  // The static callback gets the manager as its last argument and reaches the same queue.
  CDecodeChannelManager::OnDecodeStatus(4, 7, manager);
  EXPECT_EQ(DrainMessages().size(), 1u);
}

TEST_F(DecodeChannelManagerTest, SwappedWindowsFeedEachOther)
{
  manager->Init(320);
  CDecodeChannel* one = manager->GetChannel(1);
  CDecodeChannel* two = manager->GetChannel(2);
  one->open(0, 0, true);
  two->open(0, 0, true);
  RecordingPlayers::Instance().Clear();
  // After the swap each index hands out the other channel. Both ports are stopped before either is
  // played again, and each gets its buffer count before its Play.
  EXPECT_TRUE(manager->SwapChannels(1, 2));
  EXPECT_EQ(manager->GetChannel(1), two);
  EXPECT_EQ(manager->GetChannel(2), one);
  EXPECT_EQ(RecordingPlayers::Instance().Calls(),
            Calls({"Velmora_Stop(1)", "Velmora_Stop(2)", "Velmora_SetBufferCount(1,8)", "Velmora_Play(1,0)",
                   "Velmora_SetBufferCount(2,8)", "Velmora_Play(2,0)"}));
  int index = -1;
  EXPECT_EQ(manager->AcquireFreeIndex(&index), 0);
  EXPECT_EQ(index, 0);
  // With the flags of indexes 0 to 63 cleared there is nothing left to hand out, and the answer
  // turns from 0 to -1.
  for (int i = 0; i < 64; ++i)
    manager->SetFreeFlag(i, false);
  EXPECT_EQ(manager->AcquireFreeIndex(&index), -1);
}

}  // namespace
