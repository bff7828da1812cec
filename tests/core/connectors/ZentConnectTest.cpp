/*
 * Checks how CZentConnect turns connector calls into SDK calls and SDK answers into result codes.
 * Each test sets the answer fields of korrin, calls a connector built on korrin's table, and
 * compares the result and the call text that korrin logged. The opposite direction is driven by
 * hand: the tests invoke the stream, message and disconnect callbacks that the connector
 * registered in korrin, and small record functions note what reaches the caller. Case tables cover
 * time-outs, special reads, PTZ commands and alarm kinds. One test uses two extra threads to pin
 * down that stopping a stream waits for a delivery still in progress.
 */
#include "ConnectorTestSupport.h"

#include "connectors/ZentConnect.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Gives each test a new connector on korrin's function table, so registered callbacks and open
// streams don't carry over from one test to the next.
class ZentConnectTest : public ConnectorTest {
protected:
  void SetUp() override
  {
    ConnectorTest::SetUp();
    connector = std::make_unique<CZentConnect>(korrin.Table());
  }
  void TearDown() override
  {
    // The connector has to go before the base fixture is torn down, because destroying it still
    // calls Cleanup through korrin.
    connector.reset();
    ConnectorTest::TearDown();
  }

  std::unique_ptr<CZentConnect> connector;
};

// ---- Configuration time-outs -------------------------------------------------

struct TimeoutCase {
  // Becomes the last part of the generated test name, so it must be unique within its table and
  // hold only letters, digits or underscores, as GoogleTest requires.
  const char* name;
  int32_t command;
  // Expected as the last argument of the logged SDK call, in milliseconds.
  int32_t timeoutMs;
};

// Reads and writes have a fixture class each because GoogleTest ties a case table to the fixture's
// name; with a shared class, each table would run against both tests.
class ZentConnectReadTimeoutTest : public ZentConnectTest, public ::testing::WithParamInterface<TimeoutCase> {};

TEST_P(ZentConnectReadTimeoutTest, AReadWaitsAsLongAsItsCommandNeeds)
{
  char buffer[64] = {};
  int32_t returned = -1;
  // The byte count the SDK reports. It differs from the buffer size of 64, so the check on
  // returned can't pass by echoing the size.
  korrin.getConfigReturned = 40;
  EXPECT_EQ(connector->GetDevConfig(9, 77, GetParam().command, 2, buffer, sizeof buffer, &returned), 1);
  EXPECT_EQ(returned, 40);
  // For Command134 the text is "GetConfig(9,134,2,64,15000)": login, command, channel, buffer
  // size, time-out. The second argument of GetDevConfig, 77, does not appear in it.
  EXPECT_EQ(korrin.Calls().last(),
            QStringLiteral("GetConfig(9,%1,2,64,%2)").arg(GetParam().command).arg(GetParam().timeoutMs));
}

// Two commands wait 10 seconds and two wait 15; 52 and 0 show the 3 second wait.
const TimeoutCase kReads[] = {
    {"Command51", 51, 10000},  {"Command129", 129, 10000}, {"Command134", 134, 15000},
    {"Command192", 192, 15000}, {"Command52", 52, 3000},   {"Command0", 0, 3000},
};
INSTANTIATE_TEST_SUITE_P(Table, ZentConnectReadTimeoutTest, ::testing::ValuesIn(kReads),
                         [](const ::testing::TestParamInfo<TimeoutCase>& info) { return std::string(info.param.name); });

class ZentConnectWriteTimeoutTest : public ZentConnectTest, public ::testing::WithParamInterface<TimeoutCase> {};

TEST_P(ZentConnectWriteTimeoutTest, AWriteWaitsAsLongAsItsCommandNeeds)
{
  const char buffer[32] = {};
  EXPECT_EQ(connector->SetDevConfig(9, 77, GetParam().command, 1, buffer, sizeof buffer), 1);
  // For Command52 this is "SetConfig(9,52,1,32,15000)"; as with a read, 77 is not passed on.
  EXPECT_EQ(korrin.Calls().last(),
            QStringLiteral("SetConfig(9,%1,1,32,%2)").arg(GetParam().command).arg(GetParam().timeoutMs));
}

// The wait depends on the direction as well as on the command: 52 gets 3000 when read but 15000
// when written, and 51 gets 10000 when read but 5000 when written.
const TimeoutCase kWrites[] = {
    {"Command52", 52, 15000}, {"Command134", 134, 15000}, {"Command161", 161, 15000},
    {"Command51", 51, 5000},  {"Command129", 129, 5000},
};
INSTANTIATE_TEST_SUITE_P(Table, ZentConnectWriteTimeoutTest, ::testing::ValuesIn(kWrites),
                         [](const ::testing::TestParamInfo<TimeoutCase>& info) { return std::string(info.param.name); });

struct SpecialCase {
  const char* name;
  int32_t command;
  // The number that replaces the command in the GetSpecialConfig call.
  int32_t kind;
  int32_t timeoutMs;
};

class ZentConnectSpecialReadTest : public ZentConnectTest, public ::testing::WithParamInterface<SpecialCase> {};

TEST_P(ZentConnectSpecialReadTest, TheThreeSpecialCommandsGoToTheSpecialRead)
{
  // The buffer must have this full size; the connector refuses a special read into a smaller one,
  // as a later test shows.
  char buffer[kKorrinSpecialConfigSize] = {};
  // Starts at -1 so that the 0 expected below proves the connector wrote it, although a special
  // read reports no byte count.
  int32_t returned = -1;
  EXPECT_EQ(connector->GetDevConfig(9, 0, GetParam().command, 0, buffer, sizeof buffer, &returned), 1);
  EXPECT_EQ(returned, 0);
  EXPECT_EQ(korrin.Calls().last(),
            QStringLiteral("GetSpecialConfig(9,%1,%2)").arg(GetParam().kind).arg(GetParam().timeoutMs));
  EXPECT_FALSE(korrin.Called("GetConfig"));
}

// The kinds 1, 7 and 2 don't follow the order of the commands, so they can't be computed from
// them. 0x10000 needs more than 16 bits: cut to 16 it would turn into command 0, an ordinary read.
const SpecialCase kSpecials[] = {
    {"Ability", 0xFFFE, 1, 10000}, {"SystemInfo", 0xFFFF, 7, 30000}, {"Disks", 0x10000, 2, 30000}};
INSTANTIATE_TEST_SUITE_P(Table, ZentConnectSpecialReadTest, ::testing::ValuesIn(kSpecials),
                         [](const ::testing::TestParamInfo<SpecialCase>& info) { return std::string(info.param.name); });

TEST_F(ZentConnectTest, ARefusedSpecialReadIsAFailureNotASuccess)
{
  // A special read signals failure with 0 and leaves the reason in the SDK's last error, which the
  // connector then maps: -11300 becomes -15.
  korrin.specialAnswer = 0;
  korrin.lastError = -11300;
  char buffer[kKorrinSpecialConfigSize] = {};
  EXPECT_EQ(connector->GetDevConfig(9, 0, 0xFFFF, 0, buffer, sizeof buffer, nullptr), -15);
  // Even when the SDK names no error the call must not look successful, so the result falls back
  // to -1.
  korrin.lastError = 0;
  EXPECT_EQ(connector->GetDevConfig(9, 0, 0xFFFF, 0, buffer, sizeof buffer, nullptr), -1);
}

TEST_F(ZentConnectTest, ASpecialReadIntoTooSmallABufferIsRefused)
{
  char buffer[16] = {};
  EXPECT_EQ(connector->GetDevConfig(9, 0, 0xFFFE, 0, buffer, sizeof buffer, nullptr), -1);
  // The size check has to come before the SDK call, since the logged arguments of GetSpecialConfig
  // include no buffer size.
  EXPECT_FALSE(korrin.Called("GetSpecialConfig"));
}

TEST_F(ZentConnectTest, ConfigurationAnswersAreMappedToResultCodes)
{
  char buffer[8] = {};
  // Ordinary configuration calls carry the error in their own answer, so lastError isn't set here:
  // -11301 becomes -7 and, for the write below, -11400 becomes -100.
  korrin.getConfigAnswer = -11301;
  EXPECT_EQ(connector->GetDevConfig(9, 0, 3, 0, buffer, sizeof buffer, nullptr), -7);
  korrin.setConfigAnswer = -11400;
  EXPECT_EQ(connector->SetDevConfig(9, 0, 3, 0, buffer, sizeof buffer), -100);
}

// ---- Live streams and the play-handle map --------------------------------------

struct ZentDelivered {
  // The three lists grow together, so the same index in each describes one delivery.
  std::vector<int32_t> handles;
  std::vector<int32_t> kinds;
  std::vector<int32_t> lengths;
};

// Expects user to point to a ZentDelivered. It takes no lock, which is enough because these tests
// invoke the data callback on their own thread.
void recordData(int32_t handle, int32_t kind, const unsigned char*, int32_t length, void* user)
{
  auto* delivered = static_cast<ZentDelivered*>(user);
  delivered->handles.push_back(handle);
  delivered->kinds.push_back(kind);
  delivered->lengths.push_back(length);
}

TEST_F(ZentConnectTest, AStreamIsOpenedWithItsChannelAndKindAndFedThroughTheMap)
{
  ZentDelivered delivered;
  korrin.startRealPlayAnswer = 21;
  EXPECT_EQ(connector->ConnectChanel(9, 2, 1, 0xABC, &recordData, &delivered), 21);
  // The text ends in 0 although ConnectChanel was given 0xABC as its fourth argument.
  EXPECT_TRUE(korrin.Called("StartRealPlay(9,2,1,0)"));
  ASSERT_NE(korrin.dataCallback, nullptr);
  ISocketInterFace::PlayCallback stored;
  // FindPlayCallback answers 0 when the handle is in the map and -1 when it is not; the second
  // member of the stored pair is the user value.
  EXPECT_EQ(connector->FindPlayCallback(21, &stored), 0);
  EXPECT_EQ(stored.second, &delivered);

  const unsigned char frame[100] = {};
  korrin.dataCallback(21, 1, frame, sizeof frame, korrin.dataUser);
  korrin.dataCallback(99, 1, frame, sizeof frame, korrin.dataUser);  // never opened
  // One entry after two deliveries shows that the handle is looked up for each delivery: 21 is
  // found and passed on, 99 has no entry and is dropped.
  EXPECT_EQ(delivered.handles, std::vector<int32_t>{21});
  EXPECT_EQ(delivered.kinds, std::vector<int32_t>{1});
  EXPECT_EQ(delivered.lengths, std::vector<int32_t>{100});

  EXPECT_EQ(connector->StopRealPlay(21, 9, 2), 1);
  // Stopping also forgets the handle, so data that still arrives for 21 finds no receiver.
  EXPECT_EQ(connector->FindPlayCallback(21, &stored), -1);
  EXPECT_TRUE(korrin.Called("SetRealDataCallback(21,0)"));
  EXPECT_TRUE(korrin.Called("StopRealPlay(21,0)"));
}

// A vendor thread inside the callback while another thread stops the stream:
// the stop's caller frees the session the callback works on once the stop
// returns, so the stop must not return before the callback has.
struct ZentHeldDelivery {
  // Guards the three flags below, which the vendor thread, the stopping thread and the test thread
  // share.
  std::mutex mutex;
  std::condition_variable changed;
  bool entered = false;
  // Set by the test to let the blocked callback go on.
  bool released = false;
  // Set as the callback's last step; the stopping thread reads it to learn whether the stop came
  // back too early.
  bool ended = false;
};

// Blocks the delivering thread inside the callback until released is set. The wait gives up the
// mutex meanwhile, so the other threads can read and set the flags.
void holdData(int32_t, int32_t, const unsigned char*, int32_t, void* user)
{
  auto* held = static_cast<ZentHeldDelivery*>(user);
  std::unique_lock<std::mutex> lock(held->mutex);
  held->entered = true;
  held->changed.notify_all();
  held->changed.wait(lock, [held] { return held->released; });
  held->ended = true;
}

TEST_F(ZentConnectTest, AStopReturnsOnlyOnceADeliveryInsideTheCallbackHasEnded)
{
  ZentHeldDelivery held;
  korrin.startRealPlayAnswer = 21;
  ASSERT_EQ(connector->ConnectChanel(9, 0, 0, 0, &holdData, &held), 21);
  const unsigned char frame[10] = {};
  // Plays the SDK's own thread: it enters holdData through the connector and stays there until the
  // test releases it.
  std::thread vendor([&] { korrin.dataCallback(21, 1, frame, sizeof frame, korrin.dataUser); });
  {
    std::unique_lock<std::mutex> lock(held.mutex);
    // The stop may only start once the delivery is inside the callback. Otherwise the handle could
    // leave the map first, the delivery would be dropped, and the stop would have nothing to wait
    // for.
    ASSERT_TRUE(held.changed.wait_for(lock, std::chrono::minutes(1), [&] { return held.entered; }));
  }
  std::atomic<bool> endedWhenStopReturned{false};
  std::thread stopper([&] {
    connector->StopRealPlay(21, 9, 0);
    std::lock_guard<std::mutex> lock(held.mutex);
    // Read directly after StopRealPlay returns; it is true only if the callback had got to its
    // last step by then.
    endedWhenStopReturned = held.ended;
  });
  // The stop has taken the handle out of the map; it now waits for the delivery.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  // Releasing the callback before the stop has begun would let it end early, and the final check
  // would hold even for a stop that doesn't wait. The missing map entry shows the stop is under
  // way. The deadline keeps the loop from spinning forever if the handle stays.
  while (connector->FindPlayCallback(21, nullptr) == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::yield();
  {
    std::lock_guard<std::mutex> lock(held.mutex);
    held.released = true;
  }
  held.changed.notify_all();
  // Joining has to follow the release: the stop waits for the callback, and the callback waits for
  // released, so joining earlier would block for good.
  stopper.join();
  vendor.join();
  EXPECT_TRUE(endedWhenStopReturned);
}

TEST_F(ZentConnectTest, AFailedStreamStartLeavesTheMapAlone)
{
  ZentDelivered delivered;
  // 0 is the SDK's answer for a stream that didn't start.
  korrin.startRealPlayAnswer = 0;
  EXPECT_EQ(connector->ConnectChanel(9, 0, 0, 0, &recordData, &delivered), 0);
  EXPECT_FALSE(korrin.Called("SetRealDataCallback"));
  // Handle 0 must not be entered in the map either, or each failed start would leave an entry
  // under it.
  EXPECT_EQ(connector->FindPlayCallback(0, nullptr), -1);
}

TEST_F(ZentConnectTest, StreamDataWithANullUserValueIsNotDelivered)
{
  ZentDelivered delivered;
  // The stream itself still opens; 21 is the handle korrin answers when a test sets no other. Only
  // the delivery is held back, because recordData would otherwise write through the null user
  // value.
  EXPECT_EQ(connector->ConnectChanel(9, 0, 0, 0, &recordData, nullptr), 21);
  const unsigned char frame[10] = {};
  korrin.dataCallback(21, 1, frame, sizeof frame, korrin.dataUser);
  EXPECT_TRUE(delivered.handles.empty());
}

TEST_F(ZentConnectTest, ThePlayHandleMapReplacesAndForgets)
{
  int first = 0;
  int second = 0;
  EXPECT_EQ(connector->AddPlayCallback(5, &recordData, &first), 0);
  // Adding a handle that is already present succeeds and overwrites the entry, so the later user
  // value is the one found.
  EXPECT_EQ(connector->AddPlayCallback(5, &recordData, &second), 0);
  ISocketInterFace::PlayCallback stored;
  ASSERT_EQ(connector->FindPlayCallback(5, &stored), 0);
  EXPECT_EQ(stored.second, &second);
  EXPECT_EQ(connector->RemovePlayCallback(5), 0);
  // The second removal finds nothing and answers -1, which tells a caller that the handle was
  // already gone.
  EXPECT_EQ(connector->RemovePlayCallback(5), -1);
  EXPECT_EQ(connector->FindPlayCallback(5, &stored), -1);
}

// ---- PTZ, playback, talk, device control ------------------------------------------

struct ZentPtzCase {
  const char* name;
  int32_t command;
  // The complete expected call text, which checks the chosen SDK function as well as its
  // arguments.
  const char* call;
};

class ZentConnectPtzTest : public ZentConnectTest, public ::testing::WithParamInterface<ZentPtzCase> {};

TEST_P(ZentConnectPtzTest, EachCommandGoesToItsSdkCall)
{
  // The values differ from one another in the first three places, so the call text shows which of
  // them were passed and in what order.
  const PtzParameters parameters{5, 6, 7, 1, {}};
  EXPECT_EQ(connector->PTZControl(9, GetParam().command, 2, &parameters, nullptr, 0, 0), 1);
  EXPECT_EQ(korrin.Calls().last(), QString::fromLatin1(GetParam().call));
}

// Three routes are covered. Commands 0 and 13 use PTZControl, which ends in the first parameter,
// 5. Command 31 uses PTZControlWithParams, which gets all four values but no command number.
// Commands 19 and 28 use PTZControlEx, which gets the command number and all four values.
const ZentPtzCase kZentPtz[] = {
    {"UpWithSpeed", 0, "PTZControl(9,2,0,1,5)"},
    {"IrisCloseWithSpeed", 13, "PTZControl(9,2,13,1,5)"},
    {"PositionWithRecord", 31, "PTZControlWithParams(9,2,5,6,7,1)"},
    {"PresetExtended", 19, "PTZControlEx(9,2,19,5,6,7,1)"},
    {"TourExtended", 28, "PTZControlEx(9,2,28,5,6,7,1)"},
};
INSTANTIATE_TEST_SUITE_P(Table, ZentConnectPtzTest, ::testing::ValuesIn(kZentPtz),
                         [](const ::testing::TestParamInfo<ZentPtzCase>& info) { return std::string(info.param.name); });

TEST_F(ZentConnectTest, PlaybackControlsAreSdkActions)
{
  // The last argument chooses the action: 1 pauses, which is SDK action 0, and 0 resumes, which is
  // action 1.
  EXPECT_EQ(connector->PlayBackPause(41, 0, 0, 1), 1);
  EXPECT_EQ(connector->PlayBackPause(41, 0, 0, 0), 1);
  // Only 120 reaches the SDK, as the value of action 2; the 5000 is left out.
  EXPECT_EQ(connector->PlayBackSeek(41, 120, 5000, 0, 0), 1);
  EXPECT_EQ(connector->PlayBackFast(41, 0, 2), 1);
  EXPECT_EQ(connector->PlayBackSlow(41, 0, 3), 1);
  const QStringList expected = {"PlayBackControl(41,0,0)", "PlayBackControl(41,1,0)", "PlayBackControl(41,2,120)",
                                "PlayBackControl(41,3,2)", "PlayBackControl(41,4,3)"};
  // Just the last five entries are compared, so calls logged before the first pause don't matter.
  EXPECT_EQ(korrin.Calls().mid(korrin.Calls().size() - 5), expected);
}

TEST_F(ZentConnectTest, StoppingHandleZeroCallsNothing)
{
  // Handle 0 means nothing was opened, so the connector answers 0 by itself; the calls with 41 and
  // 43 below do reach the SDK and return 1.
  EXPECT_EQ(connector->StopPlayBack(0, 0, 0), 0);
  EXPECT_EQ(connector->StopDownLoad(0, 0, 0), 0);
  EXPECT_FALSE(korrin.Called("StopPlayBack"));
  EXPECT_FALSE(korrin.Called("StopDownload"));
  EXPECT_EQ(connector->StopPlayBack(41, 0, 0), 1);
  EXPECT_EQ(connector->StopDownLoad(43, 0, 0), 1);
}

TEST_F(ZentConnectTest, PlaybackAndDownloadByFileTakeTheEntrysChannelNameAndSize)
{
  RecordFileEntry entry{};
  entry.Channel = 3;
  entry.FileSize = 2048;
  entry.BeginTime = 1760000000;
  entry.EndTime = 1760001800;
  // The marker at the end belongs to the name and has to reach the SDK unchanged.
  std::strcpy(entry.FileName, "/idea0/2025-10-09/001.h264[R]");
  // A missing entry is refused with 0, the same value as a failed start.
  EXPECT_EQ(connector->PlayBackByRecordFile(9, 0, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(connector->PlayBackByRecordFile(9, 0, &entry, nullptr, nullptr, nullptr), 41);
  EXPECT_TRUE(korrin.Called("PlayBackByFile(9,3,2048,/idea0/2025-10-09/001.h264[R])"));
  EXPECT_EQ(connector->DownLoadByRecordFile(9, 0, &entry, "/tmp/x.h264", nullptr, nullptr), 43);
  EXPECT_TRUE(korrin.Called("DownloadByFile(9,3,0,/tmp/x.h264)"));
}

TEST_F(ZentConnectTest, ADownloadByTimeReportsTheNameTheSdkChose)
{
  korrin.downloadByTimeName = "ch01_20251009.h264";
  char name[256];
  // Filling the array leaves no terminator in it, so the comparison below succeeds only if the
  // connector writes the name together with its ending zero.
  std::memset(name, 'x', sizeof name);
  EXPECT_EQ(connector->DownLoadByTime(9, 1, 1760000000, 1760003600, name, "/tmp/dl", nullptr, 0, nullptr), 31);
  EXPECT_STREQ(name, "ch01_20251009.h264");
  EXPECT_TRUE(korrin.Called("DownloadByTime(9,1,1,0,/tmp/dl)"));
}

TEST_F(ZentConnectTest, TalkAndDeviceControlPassThrough)
{
  EXPECT_EQ(connector->StartTalk(9, 0, nullptr, nullptr), 51);
  EXPECT_EQ(connector->SendTalkData(51, "abc", 3), 1);
  EXPECT_EQ(connector->StopTalk(51, 0), 1);
  EXPECT_EQ(connector->Reboot(9), 1);
  EXPECT_TRUE(korrin.Called("Reboot(9,0,4000)"));
  EXPECT_EQ(connector->SyncTime(9), 1);
  EXPECT_TRUE(korrin.Called("SetDeviceTime(9,0)"));
  EXPECT_EQ(connector->MakeKeyFrame(9, 1, 0), 1);
  // The second argument selects the call: 1 starts alarm reporting for the login and 0 stops it.
  EXPECT_EQ(connector->AlarmSubscribe(9, 1), 1);
  EXPECT_EQ(connector->AlarmSubscribe(9, 0), 1);
  EXPECT_TRUE(korrin.Called("StartAlarm(9)"));
  EXPECT_TRUE(korrin.Called("StopAlarm(9)"));
  EXPECT_EQ(connector->Reserved7(1, 2, 3, 4, 5, 6, 7), 0);
}

TEST_F(ZentConnectTest, TheDeviceLogQueryTakesTheWholeAnswerBufferOnly)
{
  // The buffer must have the full answer size; the call text below shows it arriving at the SDK as
  // 20484.
  std::vector<char> buffer(CZentConnect::kDeviceLogBufferSize);
  EXPECT_EQ(connector->QueryDeviceLog(9, nullptr, buffer.data(), static_cast<int32_t>(buffer.size()), 0), 1);
  EXPECT_TRUE(korrin.Called("QueryLog(9,20484,4000)"));
  // Like the special read, a refused log query answers 0 and leaves the reason in lastError:
  // -11307 becomes -3.
  korrin.queryLogAnswer = 0;
  korrin.lastError = -11307;
  EXPECT_EQ(connector->QueryDeviceLog(9, nullptr, buffer.data(), static_cast<int32_t>(buffer.size()), 0), -3);
  // A smaller buffer would be overrun by the answer.
  EXPECT_EQ(connector->QueryDeviceLog(9, nullptr, buffer.data(), 1000, 0), -1);
}

// ---- Alarms and disconnects ---------------------------------------------------

struct AlarmSeen {
  int32_t login = 0;
  // Starts at -1 because 0 is a real alarm kind, so an untouched value can't be taken for one.
  int32_t kind = -1;
  int32_t length = 0;
  int calls = 0;
};

// Expects user to point to an AlarmSeen; the contents of the alarm record are not looked at.
void recordAlarm(int32_t login, int32_t kind, const void*, int32_t length, void* user)
{
  auto* seen = static_cast<AlarmSeen*>(user);
  seen->login = login;
  seen->kind = kind;
  seen->length = length;
  ++seen->calls;
}

struct AlarmCase {
  const char* name;
  int32_t event;
  int32_t kind;
};

// Several events share a kind: 1, 2 and 3 all become 1. An event without a kind of its own, shown
// by 99, becomes 0, which is also the kind for video loss.
const AlarmCase kAlarms[] = {
    {"Local", 1, 1},     {"Net", 2, 1},        {"Manual", 3, 1},     {"Motion", 4, 2},
    {"VideoLoss", 5, 0}, {"Blind", 6, 4},      {"DiskError", 11, 6}, {"DiskFull", 12, 5},
    {"IpConflict", 25, 3}, {"Unknown", 99, 0},
};

TEST_F(ZentConnectTest, TheEventNumberBecomesTheAlarmKind)
{
  AlarmSeen seen;
  // SetCallback takes one general function type for all callbacks, so the kind given first must
  // match the function's real signature; the connector has to cast it back before calling it.
  connector->SetCallback(ConnectorCallbackAlarm, reinterpret_cast<ConnectorCallback>(&recordAlarm), &seen);
  ASSERT_NE(korrin.messageCallback, nullptr);
  int calls = 0;
  for (const AlarmCase& c : kAlarms) {
    SCOPED_TRACE(c.name);
    KorrinAlarmInfo alarm{};
    alarm.Event = c.event;
    alarm.Channel = 1;
    EXPECT_EQ(korrin.messageCallback(9, &alarm, sizeof alarm, korrin.messageUser), 1);
    // Counting up in step with the loop shows that each message causes exactly one callback, and
    // that the values checked next aren't left over from the case before.
    EXPECT_EQ(seen.calls, ++calls);
    EXPECT_EQ(seen.login, 9);
    EXPECT_EQ(seen.kind, c.kind);
    // Written as a number rather than a sizeof, so that a change in the size reported to receivers
    // fails here.
    EXPECT_EQ(seen.length, 172);
  }
}

TEST_F(ZentConnectTest, WithoutAnAlarmCallbackTheMessageIsStillAnsweredTrue)
{
  KorrinAlarmInfo alarm{};
  // No SetCallback was made in this test, so the connector must have registered its message
  // handler while it was constructed.
  ASSERT_NE(korrin.messageCallback, nullptr);
  EXPECT_EQ(korrin.messageCallback(9, &alarm, sizeof alarm, korrin.messageUser), 1);
}

struct DisconnectSeen {
  int32_t reserved = -1;
  int32_t login = 0;
};

// The login is the second argument here, not the first as in recordAlarm; the first is expected to
// be 0.
void recordDisconnect(int32_t reserved, int32_t login, void* user)
{
  auto* seen = static_cast<DisconnectSeen*>(user);
  seen->reserved = reserved;
  seen->login = login;
}

TEST_F(ZentConnectTest, ADisconnectReachesTheDisconnectCallback)
{
  ASSERT_NE(korrin.disconnectCallback, nullptr);
  korrin.disconnectCallback(9, "127.0.0.31", 34567, korrin.disconnectUser);  // none set yet: nothing
  // reserved starts at -1, so the 0 checked below must have come from the connector.
  DisconnectSeen seen;
  connector->SetCallback(ConnectorCallbackDisconnect, reinterpret_cast<ConnectorCallback>(&recordDisconnect), &seen);
  korrin.disconnectCallback(9, "127.0.0.31", 34567, korrin.disconnectUser);
  EXPECT_EQ(seen.reserved, 0);
  EXPECT_EQ(seen.login, 9);
}

TEST_F(ZentConnectTest, TheSdkIsCleanedUpWithTheConnector)
{
  EXPECT_TRUE(CZentConnect::SdkInitialised());
  connector.reset();
  // Cleanup has to be the final SDK call, with nothing following it. The reset in TearDown then
  // finds an empty pointer and does nothing.
  EXPECT_EQ(korrin.Calls().last(), QStringLiteral("Cleanup"));
}

}  // namespace
