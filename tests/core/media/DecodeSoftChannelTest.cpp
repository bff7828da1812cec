// The calls each player library receives from a decode channel, per open
// kind, through recording function tables; and the channel's record file.
#include "RecordingPlayers.h"

#include "media/DecodeChannelManager.h"
#include "media/DecodeSoftChannel.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;
// The port number shows up as the first argument of the expected calls below, so a change here
// means changing those strings too.
constexpr int kPort = 7;

// Holds one closed channel for each test, since the test framework builds a new fixture object
// every time. The channel is constructed before SetUp installs the recording tables.
class DecodeSoftChannelTest : public ::testing::Test {
protected:
  void SetUp() override { RecordingPlayers::Instance().Install(); }

  // A channel opened (or tried) with the kind, the log cleared after.
  CDecodeSoftChannel& Opened(int kind)
  {
    // On a channel that is already open this changes just the kind, which lets a test call Opened
    // again to go on with another player. Clearing the log keeps the calls of the open out of what
    // the test compares.
    channel.open(0, kind, true);
    RecordingPlayers::Instance().Clear();
    return channel;
  }
  Calls Log() const { return RecordingPlayers::Instance().Calls(); }

  CDecodeSoftChannel channel{kPort};
};

// The 40 bytes expected as the header in the PlayM4 open call, written as the log prints them; the
// 40 in that call is their count.
const char kHikHeader[] =
    "34 48 4B 48 FE B3 D0 D6 08 03 04 20 00 00 00 00 03 10 01 10 01 10 10 00 80 3E 00 00 60 01 20 01 "
    "11 10 00 00 04 00 00 00";

struct OpenCase {
  const char* name;
  int kind;
  bool realTime;
  bool opened;
  Calls calls;
};

// Kinds 0, 1 and 5 open a Velmora stream, 2 a PlayM4 stream and 3 a DahuaPlay stream. Kinds 4 and
// 6 open nothing, but the channel still remembers the kind it was given. In the Velmora cases real
// time sets mode 0 and paced sets mode 1. DahuaPlay differs in order and arguments: its mode is
// set before the open, and it gets a null header of length 0.
TEST_F(DecodeSoftChannelTest, OpenCallsThePlayerOfTheKind)
{
  const std::vector<OpenCase> cases = {
      {"maker_real_time", 0, true, true,
       {"Velmora_OpenStream(7,p,1,4096000)", "Velmora_SetStreamOpenMode(7,0)"}},
      {"onvif_paced", 1, false, true,
       {"Velmora_OpenStream(7,p,1,4096000)", "Velmora_SetStreamOpenMode(7,1)"}},
      {"raw_dump_through_maker", 5, true, true,
       {"Velmora_OpenStream(7,p,1,4096000)", "Velmora_SetStreamOpenMode(7,0)"}},
      {"hikvision_with_its_header", 2, true, true,
       {std::string("PlayM4_OpenStream(7,p,40,4096000) [") + kHikHeader + "]", "PlayM4_SetStreamOpenMode(7,0)"}},
      {"dahua_mode_first", 3, false, true,
       {"DahuaPlay_SetStreamOpenMode(7,1)", "DahuaPlay_OpenStream(7,null,0,4096000)"}},
      {"none", 4, true, false, {}},
      {"maker_file_kind_has_no_stream", 6, true, false, {}},
  };
  for (const OpenCase& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingPlayers::Instance().Install();
    // A new channel for each case, because an open one would just take over the next kind without
    // calling a player.
    CDecodeSoftChannel fresh(kPort);
    EXPECT_EQ(fresh.open(0, c.kind, c.realTime), c.opened);
    EXPECT_EQ(fresh.IsOpen(), c.opened);
    EXPECT_EQ(fresh.OpenKind(), c.kind);
    EXPECT_EQ(RecordingPlayers::Instance().Calls(), c.calls);
  }
}

TEST_F(DecodeSoftChannelTest, OpenFailuresLeaveTheChannelClosed)
{
  // The stream open succeeds here and the mode call after it fails, which has to count as a failed
  // open. The channel stays closed, so the next open starts from the beginning with another kind.
  RecordingPlayers::Instance().SetResult("Velmora_SetStreamOpenMode", 0);
  EXPECT_FALSE(channel.open(0, 0, true));
  EXPECT_FALSE(channel.IsOpen());
  // Hikvision: the mode call's answer does not count, the open's does.
  RecordingPlayers::Instance().SetResult("PlayM4_SetStreamOpenMode", 0);
  EXPECT_TRUE(channel.open(0, 2, true));
  // Already open: only the kind changes.
  RecordingPlayers::Instance().Clear();
  EXPECT_TRUE(channel.open(0, 3, true));
  EXPECT_EQ(channel.OpenKind(), 3);
  EXPECT_TRUE(Log().empty());
  // The close goes to the player of the current kind, 3, although the stream was opened while the
  // kind was 2.
  EXPECT_TRUE(channel.CloseStream(0));
  EXPECT_EQ(Log(), Calls({"DahuaPlay_CloseStream(7)"}));
  EXPECT_FALSE(channel.IsOpen());
}

// One operation on a channel of the given kind, with its answer and the exact calls it should
// cause. The result is a double so that bool, integer and void operations fit one table; a void
// one returns a fixed 1.0.
struct OperationCase {
  const char* name;
  int kind;
  std::function<double(CDecodeSoftChannel&)> run;
  double result;
  Calls calls;
};

TEST_F(DecodeSoftChannelTest, EachOperationReachesThePlayerWithItsArguments)
{
  int a = 0, b = 0, c = 0, d = 0;
  // Window 0x5a is 90 in decimal, which is how it appears in the Play calls. The null handle set
  // after it must not replace it, or the log would show 0.
  const auto playWindow = [](CDecodeSoftChannel& ch) {
    ch.SetWindow(0x5a);
    ch.SetWindow(0);  // a null handle keeps the window
    return double(ch.StartPreview(0));
  };
  // The kind decides both the player and whether the operation exists at all. Pausing is refused
  // for kind 2, and the display region is ignored for kinds 1 and 5. Resuming kind 1 sends Pause
  // with 0 and then Play, while kind 3 needs just the Pause. A move to window 0x5b, 91 in the log,
  // plays there and then pauses again if the flag asks for it. SetPlayOption and PlayerOp38 go to
  // Velmora even when the kind is 2 or 4.
  const std::vector<OperationCase> cases = {
      {"maker_preview_with_buffer_count", 0, playWindow, 1,
       {"Velmora_SetBufferCount(7,8)", "Velmora_Play(7,90)"}},
      {"maker_file_kind_preview", 6, playWindow, 1, {"Velmora_SetBufferCount(7,8)", "Velmora_Play(7,90)"}},
      {"hik_preview", 2, playWindow, 1, {"PlayM4_Play(7,90)"}},
      {"dahua_preview", 3, playWindow, 1, {"DahuaPlay_Play(7,90)"}},
      {"none_preview", 4, playWindow, 0, {}},
      {"option_whatever_the_kind", 2, [](auto& ch) { return double(ch.SetPlayOption(1)); }, 1,
       {"Velmora_SetPlayOption(7,1)"}},
      {"maker_input", 0, [](auto& ch) { return double(ch.InputData(0, (const uint8_t*)"ab", 2, 9)); }, 1,
       {"Velmora_InputData(7,p,2)"}},
      {"hik_input", 2, [](auto& ch) { return double(ch.InputData(0, (const uint8_t*)"ab", 2, 9)); }, 1,
       {"PlayM4_InputData(7,p,2)"}},
      {"raw_dump_feeds_nothing", 5, [](auto& ch) { return double(ch.InputData(0, (const uint8_t*)"ab", 2, 9)); },
       0, {}},
      {"region_on_maker", 0, [](auto& ch) { ch.DisplayRegion(0, 1, 2, 30, 40, 5, 6, true); return 1.0; }, 1,
       {"Velmora_SetDisplayRegion(7,0,p,0,1)"}},
      {"region_off_maker", 0, [](auto& ch) { ch.DisplayRegion(0, 0, 0, 0, 0, 0, 0, false); return 1.0; }, 1,
       {"Velmora_SetDisplayRegion(7,0,null,0,0)"}},
      {"region_ignored_on_onvif", 1, [](auto& ch) { ch.DisplayRegion(0, 1, 2, 3, 4, 0, 0, true); return 1.0; }, 1,
       {}},
      {"region_ignored_on_raw_dump", 5, [](auto& ch) { ch.DisplayRegion(0, 1, 2, 3, 4, 0, 0, true); return 1.0; },
       1, {}},
      {"resume_plays_again", 1, [](auto& ch) { return double(ch.Pause(0, false)); }, 1,
       {"Velmora_Pause(7,0)", "Velmora_Play(7,0)"}},
      {"pause_alone", 0, [](auto& ch) { return double(ch.Pause(0, true)); }, 1, {"Velmora_Pause(7,1)"}},
      {"dahua_resume", 3, [](auto& ch) { return double(ch.Pause(0, false)); }, 1, {"DahuaPlay_Pause(7,0)"}},
      {"hik_pause_unsupported", 2, [](auto& ch) { return double(ch.Pause(0, true)); }, 0, {}},
      {"maker_capture", 5, [](auto& ch) { return double(ch.CatchPicture(0, "/x.bmp")); }, 1,
       {"Velmora_CatchPicture(7,\"/x.bmp\",0)"}},
      {"dahua_capture", 3, [](auto& ch) { return double(ch.CatchPicture(0, "/x.bmp")); }, 1,
       {"DahuaPlay_CatchPicture(7,\"/x.bmp\")"}},
      {"colour_region_zero", 0, [](auto& ch) { return double(ch.SetColor(0, 1, 2, 3, 4)); }, 1,
       {"Velmora_SetColor(7,0,1,2,3,4)"}},
      {"get_colour", 3, [&](auto& ch) { return double(ch.GetColor(0, &a, &b, &c, &d)); }, 1,
       {"DahuaPlay_GetColor(7,0,p,p,p,p)"}},
      {"reset_two_buffers", 1, [](auto& ch) { return double(ch.ResetBuffers(0)); }, 1,
       {"Velmora_ResetBuffer(7,3)", "Velmora_ResetBuffer(7,1)"}},
      {"volume", 3, [](auto& ch) { return double(ch.SetVolume(0, 45874)); }, 1, {"DahuaPlay_SetVolume(7,45874)"}},
      {"seek_position", 0, [](auto& ch) { return double(ch.SetPlayPos(0, 0.25f)); }, 1,
       {"Velmora_SetPlayPos(7,0.25)"}},
      {"step_back", 3, [](auto& ch) { return double(ch.PrevFrame(0)); }, 1, {"DahuaPlay_OneByOneBack(7)"}},
      {"played_time_not_on_dahua", 3, [](auto& ch) { return double(ch.GetPlayedTime(0)); }, 0, {}},
      {"op38_with_last_error_any_kind", 4, [](auto& ch) { return double(ch.PlayerOp38(0, 3)); }, 1,
       {"Velmora_SeekKeyFrame(7,3)", "Velmora_GetLastError(7)"}},
      {"end_callback", 1, [](auto& ch) { return double(ch.SetEndCallback(0, nullptr, &ch)); }, 1,
       {"Velmora_SetFileEndCallback(7,null,p)"}},
      {"stop_file_kind", 6, [](auto& ch) { return double(ch.Stop(0, 1)); }, 1, {"Velmora_Stop(7)"}},
      {"close_file_hik", 2, [](auto& ch) { return double(ch.CloseFile(0)); }, 1, {"PlayM4_CloseFile(7)"}},
      {"maker_moves_to_a_new_window", 0, [](auto& ch) { return double(ch.ChangeWindow(0, 0x5b, false)); }, 1,
       {"Velmora_Play(7,91)"}},
      {"maker_move_stays_paused", 1, [](auto& ch) { return double(ch.ChangeWindow(0, 0x5b, true)); }, 1,
       {"Velmora_Play(7,91)", "Velmora_Pause(7,1)"}},
      {"hik_moves_to_a_new_window", 2, [](auto& ch) { return double(ch.ChangeWindow(0, 0x5b, false)); }, 1,
       {"PlayM4_Play(7,91)"}},
      {"dahua_move_stays_paused", 3, [](auto& ch) { return double(ch.ChangeWindow(0, 0x5b, true)); }, 1,
       {"DahuaPlay_Play(7,91)", "DahuaPlay_Pause(7,1)"}},
      {"move_to_no_window_refused", 0, [](auto& ch) { return double(ch.ChangeWindow(0, 0, false)); }, 0, {}},
      {"closed_channel_only_keeps_the_window", 4,
       [](auto& ch) { return double(ch.ChangeWindow(0, 0x5b, false) && ch.Window() == 0x5b); }, 1, {}},
      {"reserved_keep_nothing", 0,
       [](auto& ch) { return double(ch.Reserved41(0, nullptr, nullptr) && !ch.Reserved39(0, 1, 2)); }, 1, {}},
  };
  for (const OperationCase& oc : cases) {
    SCOPED_TRACE(oc.name);
    RecordingPlayers::Instance().Install();
    CDecodeSoftChannel fresh(kPort);
    // The answer is not checked, because kinds 4 and 6 open no stream. The kind is kept all the
    // same, and that is enough for the kind 6 rows to reach the Velmora player.
    fresh.open(0, oc.kind, true);
    RecordingPlayers::Instance().Clear();
    // Comparing doubles exactly is fine here, since the expected results are 0 and 1.
    EXPECT_EQ(oc.run(fresh), oc.result);
    EXPECT_EQ(RecordingPlayers::Instance().Calls(), oc.calls);
  }
}

// Kinds 6 and 3 register their index callback before the file is opened, kind 2 opens the file
// directly, and kind 7 is refused without a call.
TEST_F(DecodeSoftChannelTest, OpenFileRegistersThenOpensAndRefusesLongPaths)
{
  struct FileCase {
    int kind;
    Calls calls;
  };
  const std::vector<FileCase> cases = {
      {6, {"Velmora_SetIndexCallback(7,null,p)", "Velmora_OpenFile(7,\"/r/a.h264\")"}},
      {2, {"PlayM4_OpenFile(7,\"/r/a.h264\")"}},
      {3, {"DahuaPlay_SetIndexCallback(7,p,p)", "DahuaPlay_OpenFile(7,\"/r/a.h264\")"}},
      {7, {}},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.kind);
    RecordingPlayers::Instance().Install();
    CDecodeSoftChannel fresh(kPort);
    // An empty call list also stands for the expected refusal, so the table needs no field of its
    // own for the answer.
    EXPECT_EQ(fresh.OpenFile(0, c.kind, "/r/a.h264"), !c.calls.empty());
    EXPECT_EQ(RecordingPlayers::Instance().Calls(), c.calls);
  }
  // 255 characters fit; 256 would be cut to another file's name and are refused.
  const std::string fits = "/" + std::string(254, 'f');
  const std::string tooLong = fits + "g";
  RecordingPlayers::Instance().Clear();
  // The length is checked first: the refused path does not even cause a callback registration, as
  // the empty log shows.
  EXPECT_FALSE(channel.OpenFile(0, 0, tooLong.c_str()));
  EXPECT_TRUE(Log().empty());
  EXPECT_TRUE(channel.OpenFile(0, 0, fits.c_str()));
  EXPECT_EQ(Log().back(), "Velmora_OpenFile(7,\"" + fits + "\")");
}

// Kinds 0 and 3 report the 704 by 576 that the recording tables give. Kinds 1 and 2 answer false
// and must leave the caller's values alone.
TEST_F(DecodeSoftChannelTest, PictureSizeOnlyFromMakerAndDahua)
{
  struct SizeCase {
    int kind;
    bool known;
    int width, height;
  };
  for (const SizeCase& c : {SizeCase{0, true, 704, 576}, SizeCase{3, true, 704, 576}, SizeCase{1, false, -1, -2},
                            SizeCase{2, false, -1, -2}}) {
    SCOPED_TRACE(c.kind);
    CDecodeSoftChannel fresh(kPort);
    fresh.open(0, c.kind, true);
    // Two different start values show that neither output was written and that they were not mixed
    // up.
    int width = -1, height = -2;
    EXPECT_EQ(fresh.GetPictureSize(0, &width, &height), c.known);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
  }
  // A refused query still hands out the zeroed values for the maker's player.
  RecordingPlayers::Instance().SetResult("Velmora_GetPictureSize", 0);
  int width = -1, height = -1;
  Opened(0);
  EXPECT_FALSE(channel.GetPictureSize(0, &width, &height));
  // The width still comes out as 704 although the query answered false, so a caller has to look at
  // the answer and not at the values.
  EXPECT_EQ(width, 704);
  // A null pointer for an output makes the query fail.
  EXPECT_FALSE(channel.GetPictureSize(0, nullptr, &height));
}

// The played time of the player is a time_t, and the channel breaks it down into six 32-bit fields
// in local time: year, month, day, hour, minute and second.
TEST_F(DecodeSoftChannelTest, PictureTimeFillsExactlyTheSixFieldsItsReadersTake)
{
  struct tm local {};
  // struct tm counts years from 1900 and months from 0, so 124 and 2 go in here and the answer
  // must read 2024 and 3.
  local.tm_year = 2024 - 1900;
  local.tm_mon = 2;
  local.tm_mday = 5;
  local.tm_hour = 14;
  local.tm_min = 7;
  local.tm_sec = 9;
  // With -1 the library works out daylight saving itself. Because the test builds the time from
  // local fields, turning it back gives the same fields in whatever time zone the test runs.
  local.tm_isdst = -1;
  const time_t when = mktime(&local);
  RecordingPlayers::Instance().SetResult("Velmora_GetPlayedTime", double(when));
  Opened(1);

  // 24 bytes for the answer and guard bytes behind it that must stay as they are.
  char buffer[32];
  // A fill value that is not zero makes a stray write of zeros behind the answer visible as well.
  std::memset(buffer, 0x5C, sizeof buffer);
  int returned = 0;
  // Six fields of 4 bytes make the 24 bytes that are offered and reported back.
  ASSERT_TRUE(channel.PlayerOp29(0, 1, buffer, 24, &returned));
  EXPECT_EQ(returned, 24);
  int32_t fields[6];
  std::memcpy(fields, buffer, sizeof fields);
  EXPECT_EQ(std::vector<int32_t>(fields, fields + 6), (std::vector<int32_t>{2024, 3, 5, 14, 7, 9}));
  // Bytes 24 to 31 lie behind the answer and must still hold the fill value.
  for (size_t i = 24; i < sizeof buffer; ++i)
    EXPECT_EQ(buffer[i], 0x5C) << i;

  // One byte less than the six fields need is refused, and so is query 2 for this kind.
  EXPECT_FALSE(channel.PlayerOp29(0, 1, buffer, 23, &returned));
  EXPECT_FALSE(channel.PlayerOp29(0, 2, buffer, 24, &returned));
  // Kind 3 makes no conversion of its own in this call; the query, buffer and size are handed to
  // DahuaPlay as they are.
  Opened(3);
  EXPECT_TRUE(channel.PlayerOp29(0, 1, buffer, 24, &returned));
  EXPECT_EQ(Log(), Calls({"DahuaPlay_QueryInfo(7,1,p,24,p)"}));
}

TEST_F(DecodeSoftChannelTest, RecordStartNeedsTheOpenFlagAndDahuaGetsLocalText)
{
  // The channel has not been opened yet, so the start is refused before a player is called.
  EXPECT_FALSE(channel.StartRecord(0, "/r/a.h264", 0));
  EXPECT_TRUE(Log().empty());
  Opened(3);
  EXPECT_TRUE(channel.StartRecord(0, "/r/a.h264", 2));
  EXPECT_EQ(Log(), Calls({"DahuaPlay_StartRecord(7,\"/r/a.h264\",2)"}));
  // The channel is still open and has just changed its kind, so this refusal comes from kind 2 and
  // not from the open flag.
  Opened(2);
  EXPECT_FALSE(channel.StartRecord(0, "/r/a.h264", 0));
}

// Returns the whole file, or an empty array when it cannot be opened, so a missing record file
// fails the comparison in the caller.
QByteArray readAll(const QString& path)
{
  QFile file(path);
  file.open(QIODevice::ReadOnly);
  return file.readAll();
}

// Records to two files one after the other and checks that each holds its own blocks and nothing
// else.
TEST_F(DecodeSoftChannelTest, RecordFileHoldsEveryBlockAndNoneOfTheNextFile)
{
  QTemporaryDir dir;
  // The folder 5 does not exist yet in the new temporary directory; starting the recording has to
  // create it.
  const QString first = dir.path() + "/5/first.h264";
  const QString second = dir.path() + "/5/second.h264";
  Opened(5);

  ASSERT_TRUE(channel.StartRecordToDir(0, first.toLocal8Bit().constData()));
  EXPECT_STREQ(channel.GetRecordPath(), first.toLocal8Bit().constData());
  EXPECT_TRUE(channel.IsRecording());
  // The raw-dump kind feeds no player, but the stream copy is still written.
  EXPECT_FALSE(channel.InputData(0, (const uint8_t*)"AAA", 3, 0));
  channel.InputData(0, (const uint8_t*)"BB", 2, 0);
  channel.InputData(0, (const uint8_t*)"C", 1, 0);
  // A null block adds nothing whatever its length says: the file ends up with 3 + 2 + 1 = 6 bytes.
  channel.InputData(0, nullptr, 5, 0);
  // The first close answers true and clears the record path; the second finds no open file and
  // answers false. The content is read after the close, when the written blocks have reached the
  // file.
  EXPECT_TRUE(channel.CloseRecordFile(0));
  EXPECT_FALSE(channel.CloseRecordFile(0));
  EXPECT_STREQ(channel.GetRecordPath(), "");
  EXPECT_EQ(readAll(first), QByteArray("AAABBC"));

  ASSERT_TRUE(channel.StartRecordToDir(0, second.toLocal8Bit().constData()));
  channel.InputData(0, (const uint8_t*)"DD", 2, 0);
  // A second start while recording closes the file and answers false.
  EXPECT_FALSE(channel.StartRecordToDir(0, second.toLocal8Bit().constData()));
  EXPECT_FALSE(channel.IsRecording());
  EXPECT_EQ(readAll(second), QByteArray("DD"));
  // Reading the first file again shows that the second recording did not write into it.
  EXPECT_EQ(readAll(first), QByteArray("AAABBC"));
}

// Both refusals must leave the disk as it was. A path whose parent folders a and b are both
// missing is not built halfway, and a path longer than 255 characters is turned away, so the
// temporary directory is still empty at the end.
TEST_F(DecodeSoftChannelTest, RecordFileRefusesLongPathsAndMissingFolders)
{
  QTemporaryDir dir;
  const QString deep = dir.path() + "/a/b/c.h264";  // only one level is created
  EXPECT_FALSE(channel.StartRecordToDir(0, deep.toLocal8Bit().constData()));
  const std::string tooLong = dir.path().toStdString() + "/" + std::string(256, 'x');
  EXPECT_FALSE(channel.StartRecordToDir(0, tooLong.c_str()));
  EXPECT_FALSE(channel.IsRecording());
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST_F(DecodeSoftChannelTest, RawDumpRecordingOpensAndClosesItsFile)
{
  QTemporaryDir dir;
  const QByteArray path = (dir.path() + "/dump.bin").toLocal8Bit();
  Opened(5);
  // Nothing is being recorded yet, so there is nothing to stop and the answer is false.
  EXPECT_FALSE(channel.StopRecord(0));
  EXPECT_TRUE(channel.StartRecord(0, path.constData(), 0));
  // The file is there as soon as the recording starts, before any stream data has come in. The
  // channel writes it itself for kind 5, so the player log stays empty through start and stop.
  EXPECT_TRUE(QFile::exists(path));
  EXPECT_TRUE(channel.StopRecord(0));
  EXPECT_TRUE(Log().empty());
}

}  // namespace
