// Device configuration end to end through the exports: the configuration
// handle and module, the Tunebox stand-in's sessions, the maker's connector,
// the Korrin stand-in and the device emulator's seeded records.
#include <QDir>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DevEmuModuleTest.h"
#include "DevEmuWorldFile.h"
#include "EmulatorReachability.h"
#include "TarskEvents.h"
#include "TarskRecords.h"
#include "modules/ConfigRecordCopies.h"
#include "frame/ClientContext.h"
#include "frame/LogicMdl.h"
#include "modules/ConfigureHandle.h"
#include "modules/TuneboxLibrary.h"
#include "store/DataHub.h"
#include "store/DeviceInfoManager.h"
#include "util/Reachability.h"

namespace {

constexpr int kRecorder = 2;  // demo recorder, 127.0.0.22, 4 channels
// The record sizes go to the exports as the length of the caller's buffer, so a buffer must be at
// least this long. They also have to fit the record type: a save of type 35 with 100 bytes instead
// of 8812 is refused.
constexpr int32_t kEncodeBytes = 1294324;
constexpr int32_t kNetBytes = 2980;
constexpr int32_t kGeneralType = 35;
constexpr int32_t kGeneralBytes = 8812;
constexpr int32_t kDigitalChannelBytes = 619688;
constexpr int32_t kRtspCommand = 0x3000 + 19;  // the library's RTSP service block
// A bit-rate table is 32 values of four bytes. The tests read entries 0 to 5 as the rising rates,
// entry 6 as a value expected to be 1, and entry 7 as the mark taken from the query's own table.
constexpr int kTableBytes = 128;
constexpr int32_t kChannelNamesCommand = 0x201F;  // the device's channel-name block
// 32 slots of 64 bytes make up the 2048, so the caller's buffer for channel names must have room
// for the whole block, whatever number of channels the device has.
constexpr int32_t kChannelNameBlockBytes = 2048;

// The event log of the fixture, with the bit-rate tables copied while the
// callback runs (they are valid only then).
CEventLog* g_log = nullptr;
// Run for each configuration event while it is delivered, as a page reacts
// on the library's thread; set before the request, cleared after the library ended.
std::function<void(int32_t code, const intptr_t* values)> g_react;

// Registered with Tarsk_Client_Init, so it runs on the library's side while the test waits on its
// own thread. The values v1 to v6 become v[0] to v[5] of the logged event; the last parameter is
// dropped.
int32_t TARSK_CALL recordEvent(int32_t cls, int32_t code, intptr_t v1, intptr_t v2, intptr_t v3, intptr_t v4,
                               intptr_t v5, intptr_t v6, intptr_t)
{
  SeenEvent e{cls, code, {v1, v2, v3, v4, v5, v6}, {}};
  const bool table = cls == TARSK_EVENT_CLASS_CONFIG &&
                     (code == TARSK_EVENT_CONFIG_STREAM_BITRATES || code == TARSK_EVENT_CONFIG_ENCODE_BITRATES);
  // The table arrives as an address in v4. A null address leaves the text empty, which tableValue
  // later reads as zeros instead of following the pointer.
  if (table && v4)
    e.text.assign(reinterpret_cast<const char*>(v4), kTableBytes);
  // The reaction runs before the event is logged. A test that has waited for the event in the log
  // therefore knows that its reaction has finished and may look at what it changed.
  if (cls == TARSK_EVENT_CLASS_CONFIG && g_react)
    g_react(code, e.v);
  if (g_log)
    g_log->Add(e);
  return 0;
}

// Reads one entry out of the copied table; index 7, for example, is bytes 28 to 31. An event
// without a complete table gives 0, so a 0 alone does not prove that a table came. The index must
// stay within 0 to 31, as it is not checked here.
int32_t tableValue(const SeenEvent& e, int index)
{
  int32_t value = 0;
  if (e.text.size() == static_cast<size_t>(kTableBytes))
    std::memcpy(&value, e.text.data() + index * 4, sizeof value);
  return value;
}

// Channel c's stream s block of the encoding record: its video format
// (compression, resolution, control, quality, frame rate, bit rate, interval).
void setStream(std::vector<uint8_t>& encode, int channel, int stream, int32_t resolution, int32_t fps,
               int32_t quality)
{
  // Example: channel 0, stream 1 starts at 1275920 + 0 + 132 = 1276052, so its resolution lies at
  // 1276056, its quality at 1276064 and its frame rate at 1276068. In the record the quality comes
  // before the frame rate, the reverse of this function's parameters. The other fields of the
  // format keep their values.
  const size_t block = 1275920 + 396 * static_cast<size_t>(channel) + 132 * static_cast<size_t>(stream);
  std::memcpy(encode.data() + block + 4, &resolution, 4);
  std::memcpy(encode.data() + block + 12, &quality, 4);
  std::memcpy(encode.data() + block + 16, &fps, 4);
}

// Takes the first six of the 32 entries, the part that holds rates. An event without a table
// yields six zeros, the same as a table of zeros.
std::vector<int32_t> ratesOf(const SeenEvent& e)
{
  std::vector<int32_t> rates;
  for (int k = 0; k < 6; ++k)
    rates.push_back(tableValue(e, k));
  return rates;
}

constexpr int32_t kD1 = 0, kCif = 3, kQcif = 4;

// A device of the list that no login reached.
int32_t addOfflineDevice()
{
  // The structure starts zeroed, so what is not set below is 0. The ID handed back is the one
  // found in the structure after AddDevice has answered 1; -1 means that the device was not added,
  // which the tests catch by asking for an ID above 0.
  Tarsk_DeviceInfo offline{};
  std::strcpy(offline.Name, "offline");
  std::strcpy(offline.Address, "127.0.0.99");
  offline.Port = 9000;
  offline.DeviceType = 2;
  offline.RefCount = 1;
  return CDeviceInfoManager::GetInstance()->AddDevice(offline) == 1 ? offline.ID : -1;
}

// Each test starts with an initialised library and a recorder that is already logged in. The
// helpers pair a request with its answer by counting logged events before the request and waiting
// for the count to grow, since the exports answer through the callback and not by their return
// value.
class ConfigureHandleDevEmuTest : public DevEmuModuleTest {
protected:
  void SetUp() override
  {
    // The world must stand before the device is added below, or there is nothing to log in to. The
    // macro is needed because a failed ASSERT inside SetUpWorld leaves just that function; without
    // it the set-up would carry on.
    ASSERT_NO_FATAL_FAILURE(SetUpWorld(0.01, CDevEmuWorldFile::Demo(), &m_reachability));
    // Set before Tarsk_Client_Init, which registers the callback: an event delivered while the
    // pointer is still null would be lost.
    g_log = &m_log;
    ASSERT_EQ(Tarsk_Client_Init(0, &recordEvent, 1), 0);
    m_device = Tarsk_Client_AddDeviceByIP("127.0.0.22", 9000, "admin", "admin", 0, "recorder", 0);
    ASSERT_GT(m_device, 0);
    // Adding the device returns before its login is through. The tests need the logged-in state 2,
    // and a fatal failure here makes GoogleTest skip the test body instead of letting it fail on
    // later requests.
    ASSERT_TRUE(WaitUntil([this] { return CDataHub::GetInstance()->GetDeviceLoginState(m_device) == 2; },
                          kEmulatorWaitMs));
  }
  void TearDown() override
  {
    // The base goes first so that events delivered while it tears down still find the log. The
    // pointer is cleared afterwards, because the fixture and its log are about to be destroyed and
    // the global would outlive them.
    DevEmuModuleTest::TearDown();
    g_log = nullptr;
    g_react = nullptr;
  }

  std::vector<SeenEvent> ConfigEvents()
  {
    // The filter keeps the order of the log. Tests depend on that when they index the result
    // directly, for instance the read at 0 and the two tables at 1 and 2.
    std::vector<SeenEvent> out;
    for (const SeenEvent& e : m_log.Snapshot())
      if (e.eventClass == TARSK_EVENT_CLASS_CONFIG)
        out.push_back(e);
    return out;
  }
  // Reads the record through the exports and waits for its event 4/0.
  bool ReadRecord(int32_t type, std::vector<uint8_t>& record, int32_t channel, SeenEvent* seen = nullptr)
  {
    // Counted before the request, since the answer may be logged before the export has returned;
    // counting afterwards could wait for an answer that has already come. The count covers reads
    // of any device and type, so no other read may be under way.
    const int before = m_log.Count(TARSK_EVENT_CLASS_CONFIG, TARSK_EVENT_CONFIG_READ);
    if (Tarsk_Client_GetDeviceConfig(m_device, channel, type, record.data(), static_cast<int32_t>(record.size()),
                                     0) != 1)
      return false;
    if (!m_log.WaitForCount(TARSK_EVENT_CLASS_CONFIG, TARSK_EVENT_CONFIG_READ, before + 1, kEmulatorWaitMs))
      return false;
    if (seen)
      *seen = LastOf(TARSK_EVENT_CONFIG_READ);
    // True means that an answer came, not that the read succeeded. The result is value v[5] of the
    // event, which a caller gets by passing seen.
    return true;
  }
  // Saves it and answers the result of its event 4/1. Only the answers for
  // this device, channel and type count: a save for another device may still
  // be answered while this one is on its way.
  intptr_t SaveRecord(int32_t type, std::vector<uint8_t>& record, int32_t channel)
  {
    // Builds the list anew at each call, so the wait below sees answers that arrive meanwhile. In
    // a save's event the values are the device, the channel, the type and, as v[3], the result.
    const auto answers = [&] {
      std::vector<SeenEvent> out;
      for (const SeenEvent& e : ConfigEvents())
        if (e.code == TARSK_EVENT_CONFIG_SAVED && e.v[0] == m_device && e.v[1] == channel && e.v[2] == type)
          out.push_back(e);
      return out;
    };
    const size_t before = answers().size();
    // This is an EXPECT because GoogleTest's ASSERT macros return without a value and so cannot be
    // used in a function that returns one. The 1 says merely that the save was taken on; refusals
    // come in the event as well.
    EXPECT_EQ(Tarsk_Client_SetDeviceConfig(m_device, channel, type, record.data(),
                                           static_cast<int32_t>(record.size())),
              1);
    // -9999 stands for no matching answer in time, so a save that times out cannot pass for the
    // expected 1 or -25.
    if (!WaitUntil([&] { return answers().size() > before; }, kEmulatorWaitMs))
      return -9999;
    return answers().back().v[3];
  }
  // Without a matching event the result is a zeroed one, which looks like an event with real
  // zeros. Callers therefore wait for the event first and read it afterwards.
  SeenEvent LastOf(int32_t code)
  {
    SeenEvent last{};
    for (const SeenEvent& e : ConfigEvents())
      if (e.code == code)
        last = e;
    return last;
  }

  // A member and not a local of SetUp, because SetUpWorld is given its address and the world goes
  // on after SetUp has returned.
  CEmulatorReachability m_reachability;
  int32_t m_device = 0;
};

TEST_F(ConfigureHandleDevEmuTest, ReadingTheEncodingRecordBringsItThenTheTablesOfBothStreams)
{
  std::vector<uint8_t> encode(kEncodeBytes, 0xEE);
  ASSERT_EQ(Tarsk_Client_GetDeviceConfig(m_device, 0, 37, encode.data(), kEncodeBytes, 0), 1);
  // The second table is the last event expected, so waiting for it brings in the read as well. The
  // exact count of three below then shows that nothing else was raised, and the indexes show the
  // order.
  ASSERT_TRUE(m_log.WaitForCount(TARSK_EVENT_CLASS_CONFIG, TARSK_EVENT_CONFIG_STREAM_BITRATES, 2, kEmulatorWaitMs));
  const std::vector<SeenEvent> events = ConfigEvents();
  ASSERT_EQ(events.size(), 3u);
  const SeenEvent& read = events[0];
  EXPECT_EQ(read.code, TARSK_EVENT_CONFIG_READ);
  EXPECT_EQ(read.v[0], m_device);
  EXPECT_EQ(read.v[1], 0);
  EXPECT_EQ(read.v[2], 37);
  EXPECT_EQ(read.v[3], reinterpret_cast<intptr_t>(encode.data()));
  EXPECT_EQ(read.v[4], kEncodeBytes);
  EXPECT_EQ(read.v[5], 1);
  // For these events v[5] holds the stream, where the read's event has its result. The main
  // stream's table must come first.
  for (int stream = 0; stream < 2; ++stream) {
    const SeenEvent& rates = events[static_cast<size_t>(1 + stream)];
    EXPECT_EQ(rates.code, TARSK_EVENT_CONFIG_STREAM_BITRATES);
    EXPECT_EQ(rates.v[0], m_device);
    EXPECT_EQ(rates.v[1], 0);
    EXPECT_EQ(rates.v[2], 37);
    EXPECT_EQ(rates.v[5], stream);
    EXPECT_GT(tableValue(rates, 0), 0) << "stream " << stream;
    EXPECT_GT(tableValue(rates, 5), tableValue(rates, 0)) << "rising rates";
  }
  EXPECT_GT(tableValue(events[1], 0), tableValue(events[2], 0)) << "the main stream's rates lead";
}

// A page fills and edits its record as soon as it hears of it: the tables
// that follow are those of the record as the device sent it.
TEST_F(ConfigureHandleDevEmuTest, TheEncodingRecordsTablesAreThoseOfTheRecordAsReadWhateverThePageEditsOnHearingIt)
{
  std::vector<uint8_t> encode(kEncodeBytes, 0);
  std::vector<uint8_t> asRead;
  g_react = [&](int32_t code, const intptr_t* v) {
    // The table events carry type 37 as well, so the code has to be checked too. Without it the
    // reaction would run again at the first table and replace asRead with the edited record.
    if (code != TARSK_EVENT_CONFIG_READ || v[2] != 37)
      return;
    // The copy must be taken before the two edits, as it is the record from which the expected
    // rates are computed.
    asRead.assign(encode.begin(), encode.end());
    setStream(encode, 0, 0, kQcif, 1, 1);
    setStream(encode, 0, 1, kQcif, 1, 1);
  };
  ASSERT_EQ(Tarsk_Client_GetDeviceConfig(m_device, 0, 37, encode.data(), kEncodeBytes, 0), 1);
  ASSERT_TRUE(m_log.WaitForCount(TARSK_EVENT_CLASS_CONFIG, TARSK_EVENT_CONFIG_STREAM_BITRATES, 2, kEmulatorWaitMs));
  const std::vector<SeenEvent> events = ConfigEvents();
  ASSERT_EQ(events.size(), 3u);
  ASSERT_EQ(asRead.size(), static_cast<size_t>(kEncodeBytes));
  // The expected rates come straight from the library's own function, once for the record as read
  // and once for the edited one, so the test does not depend on what the device's record holds.
  const TuneboxApi library = CTuneboxLibrary::GetInstance()->Table();
  for (int stream = 0; stream < 2; ++stream) {
    int32_t expected[32] = {};
    int32_t edited[32] = {};
    library.GetCodeStreamValue(asRead.data(), 0, stream, expected, static_cast<uint32_t>(m_device));
    library.GetCodeStreamValue(encode.data(), 0, stream, edited, static_cast<uint32_t>(m_device));
    // If both records gave the same first rate, the comparison below would pass whichever record
    // the module had used.
    ASSERT_NE(expected[0], edited[0]) << "the edit changes the stream's rates";
    EXPECT_EQ(ratesOf(events[static_cast<size_t>(1 + stream)]), std::vector<int32_t>(expected, expected + 6))
        << "stream " << stream;
  }
}

// A local search (flag -1) and a list search (the flag is its protocol)
// answer with the flag in place of the length, which tells the page which
// search a late answer belongs to.
TEST_F(ConfigureHandleDevEmuTest, TheDeviceSearchNamesItsSearchInTheLengthOfItsAnswer)
{
  for (int32_t flag : {-1, 3, 0}) {
    SCOPED_TRACE(flag);
    std::vector<uint8_t> found(102404, 0);
    // Earlier answers stay in the log, so the count is taken anew in each round; the third flag,
    // for instance, waits for the third answer.
    const int before = m_log.Count(TARSK_EVENT_CLASS_CONFIG, TARSK_EVENT_CONFIG_READ);
    ASSERT_EQ(Tarsk_Client_GetDeviceConfig(m_device, -1, 61, found.data(), 102404, flag), 1);
    ASSERT_TRUE(m_log.WaitForCount(TARSK_EVENT_CLASS_CONFIG, TARSK_EVENT_CONFIG_READ, before + 1, kEmulatorWaitMs));
    const SeenEvent answer = LastOf(TARSK_EVENT_CONFIG_READ);
    EXPECT_EQ(answer.v[2], 61);
    EXPECT_EQ(answer.v[3], reinterpret_cast<intptr_t>(found.data()));
    EXPECT_EQ(answer.v[4], flag);
    EXPECT_GT(answer.v[5], 0);
  }
}

TEST_F(ConfigureHandleDevEmuTest, TypesWithoutASaveAreRefusedWithoutReachingTheDevice)
{
  // The refusal arrives as -25 in the save's event, while the export itself still returns 1, which
  // SaveRecord checks. The number of writes seen by the emulated device must stay the same, which
  // shows that nothing was sent.
  const struct {
    int32_t type;
    int32_t bytes;
  } cases[] = {{0, 139}, {1, 440}, {50, 466228}};
  for (const auto& c : cases) {
    std::vector<uint8_t> record(static_cast<size_t>(c.bytes), 0);
    const size_t writes = World().ConfigWrites().size();
    EXPECT_EQ(SaveRecord(c.type, record, -1), -25) << "type " << c.type;
    EXPECT_EQ(World().ConfigWrites().size(), writes) << "type " << c.type;
  }
}

// The module saves on its own thread after the export has returned; a caller
// that reuses or frees its buffer at once must not change what is saved.
TEST_F(ConfigureHandleDevEmuTest, ASaveSendsTheRecordAsItWasAtTheCallWhateverTheCallerDoesNext)
{
  std::vector<uint8_t> wanted(kGeneralBytes, 0);
  ASSERT_TRUE(ReadRecord(kGeneralType, wanted, -1));
  // XOR with a non-zero value changes the byte whatever it was, so the saved record is sure to
  // differ from the stored one. The last byte is changed as well, so that a copy cut short would
  // show.
  wanted[10] = static_cast<uint8_t>(wanted[10] ^ 0x5A);
  wanted[kGeneralBytes - 1] = static_cast<uint8_t>(wanted[kGeneralBytes - 1] ^ 0x33);
  const size_t writes = World().ConfigWrites().size();
  const int saved = m_log.Count(TARSK_EVENT_CLASS_CONFIG, TARSK_EVENT_CONFIG_SAVED);
  {
    auto caller = std::make_unique<uint8_t[]>(kGeneralBytes);
    std::memcpy(caller.get(), wanted.data(), kGeneralBytes);
    ASSERT_EQ(Tarsk_Client_SetDeviceConfig(m_device, -1, kGeneralType, caller.get(), kGeneralBytes), 1);
    // The caller's buffer is overwritten at once and freed at the end of this block, before the
    // answer is waited for. A save that still read it would send 0xEE bytes or touch freed memory.
    std::memset(caller.get(), 0xEE, kGeneralBytes);
  }
  ASSERT_TRUE(m_log.WaitForCount(TARSK_EVENT_CLASS_CONFIG, TARSK_EVENT_CONFIG_SAVED, saved + 1, kEmulatorWaitMs));
  const auto all = World().ConfigWrites();
  ASSERT_EQ(all.size(), writes + 1);
  ASSERT_EQ(all.back().data.size(), kGeneralBytes);
  EXPECT_EQ(std::memcmp(all.back().data.constData(), wanted.data(), kGeneralBytes), 0);
  // Checked without a wait: the copy has to be gone by the time the answer is in the log.
  EXPECT_EQ(CConfigRecordCopies::Held(), 0);
}

TEST_F(ConfigureHandleDevEmuTest, ASavesCopyGoesWithItWhenTheSaveFailsOrTheLibraryEnds)
{
  std::vector<uint8_t> record(kGeneralBytes, 1);
  // A device the list does not hold: the save fails at the device library
  // (its answer may come at any time later); its copy goes all the same.
  ASSERT_EQ(Tarsk_Client_SetDeviceConfig(m_device + 100, -1, kGeneralType, record.data(), kGeneralBytes), 1);
  EXPECT_TRUE(WaitUntil([] { return CConfigRecordCopies::Held() == 0; }, kEmulatorWaitMs));
  // A record shorter than its type: refused for its length.
  std::vector<uint8_t> tooShort(100, 1);
  // The device filter of SaveRecord matters here. The answer for m_device + 100 may still arrive
  // during this save, and a plain count of saved events would take it for this one's.
  EXPECT_LT(SaveRecord(kGeneralType, tooShort, -1), 0);
  EXPECT_EQ(CConfigRecordCopies::Held(), 0);
  // Saves still on their way when the library ends.
  for (int i = 0; i < 20; ++i)
    Tarsk_Client_SetDeviceConfig(m_device, -1, kGeneralType, record.data(), kGeneralBytes);
  // The twenty saves were not waited for, so some may still be queued here. The count is checked
  // straight after the call, without polling, so the end of the library must have released their
  // copies before it returns.
  Tarsk_Client_UnInit();
  EXPECT_EQ(CConfigRecordCopies::Held(), 0);
  // Without a running library nothing is posted and nothing kept.
  Tarsk_Client_SetDeviceConfig(m_device, -1, kGeneralType, record.data(), kGeneralBytes);
  EXPECT_EQ(CConfigRecordCopies::Held(), 0);
}

TEST_F(ConfigureHandleDevEmuTest, SavingTheRtspPartOfTheNetworkRecordSendsOnlyItsBytes)
{
  std::vector<uint8_t> net(kNetBytes, 0);
  SeenEvent read{};
  ASSERT_TRUE(ReadRecord(10, net, -1, &read));
  EXPECT_EQ(read.v[5], 1);
  const int32_t port = 8554;
  // The RTSP part is the tail of the record: 2568 + 412 = 2980, the full length. The port at 2640
  // is 72 bytes into it and must be among the bytes sent, while the byte changed at 100 lies
  // before the part and must not be.
  std::memcpy(net.data() + 2640, &port, sizeof port);
  net[100] = 0x5A;  // outside the RTSP part
  const size_t before = World().ConfigWrites().size();
  EXPECT_EQ(SaveRecord(10, net, -1), 1);
  const auto writes = World().ConfigWrites();
  ASSERT_EQ(writes.size(), before + 1);
  EXPECT_EQ(writes.back().command, kRtspCommand);
  ASSERT_EQ(writes.back().data.size(), 412);
  EXPECT_EQ(std::memcmp(writes.back().data.constData(), net.data() + 2568, 412), 0);
}

// The answer carries the six rates of the stream as the record now stands
// and, as the computed rate, the one its quality picks (in kbit/s).
TEST_F(ConfigureHandleDevEmuTest, TheBitRateQueryHandsOutTheTableOfTheStream)
{
  std::vector<uint8_t> encode(kEncodeBytes, 0);
  ASSERT_TRUE(ReadRecord(37, encode, 0));
  // The quality counts from 1 and picks the rate at that place: quality 4 takes the fourth of the
  // D1 rates, 3072. CIF at 10 frames has 10/25 of the rates at 25, rounded down: 128 becomes 51
  // (51.2) and 1024 becomes 409 (409.6).
  struct Case {
    const char* shows;
    int32_t stream, resolution, fps, quality;
    bool frameChange;
    std::vector<int32_t> rates;
    int32_t rate;
  } cases[] = {
      {"main D1 at 25, quality 4", 0, kD1, 25, 4, false, {1024, 1536, 2048, 3072, 4096, 6144}, 3072},
      {"extra CIF at 10, quality 6", 1, kCif, 10, 6, false, {51, 102, 153, 204, 307, 409}, 409},
      {"extra QCIF after a change to 25 frames, quality 1", 1, kQcif, 25, 1, true, {32, 64, 96, 128, 192, 256}, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shows);
    // The record carries the new format in all the cases. In the last one the old frame rate of 12
    // is handed over separately, and the rates must follow the 25 in the record.
    setStream(encode, 0, c.stream, c.resolution, c.fps, c.quality);
    int32_t query[32] = {};
    // A mark in entry 7 to see whether the answer takes it over from the query's table. The query
    // after a frame-rate change is given no such table, so its answer has 0 there.
    query[7] = 1;
    const int32_t before[7] = {7, c.resolution, 0, c.quality, 12, 512, 4};  // the frame rate before the change
    const int answers = m_log.Count(TARSK_EVENT_CLASS_CONFIG, TARSK_EVENT_CONFIG_ENCODE_BITRATES);
    const int reads = m_log.Count(TARSK_EVENT_CLASS_CONFIG, TARSK_EVENT_CONFIG_READ);
    if (c.frameChange)
      ASSERT_EQ(Tarsk_Client_GetDeviceEncodeConfigBitRateValueByFrameChanged(
                    m_device, 0, encode.data(), 0, const_cast<int32_t*>(before), c.stream, 0),
                1);
    else
      ASSERT_EQ(Tarsk_Client_GetDeviceEncodeConfigBitRateValue(m_device, 0, encode.data(), 0, c.stream, query), 1);
    ASSERT_TRUE(m_log.WaitForCount(TARSK_EVENT_CLASS_CONFIG, TARSK_EVENT_CONFIG_ENCODE_BITRATES, answers + 1,
                                   kEmulatorWaitMs));
    const SeenEvent rates = LastOf(TARSK_EVENT_CONFIG_ENCODE_BITRATES);
    EXPECT_EQ(rates.v[0], m_device);
    EXPECT_EQ(rates.v[1], 0);
    EXPECT_EQ(rates.v[2], c.stream) << "the stream";
    EXPECT_EQ(rates.v[5], c.rate) << "the computed rate";
    EXPECT_EQ(ratesOf(rates), c.rates);
    EXPECT_EQ(tableValue(rates, 6), 1);
    EXPECT_EQ(tableValue(rates, 7), !c.frameChange && c.stream == 1 ? 1 : 0)
        << "the query's mark carries over for the extra stream";
    // A query after a frame change is answered twice: the table first, then a read event of type
    // 49. In that second event v[4] holds the stream in place of a length, and v[5] the computed
    // rate in place of a plain result.
    if (c.frameChange) {
      ASSERT_TRUE(
          m_log.WaitForCount(TARSK_EVENT_CLASS_CONFIG, TARSK_EVENT_CONFIG_READ, reads + 1, kEmulatorWaitMs));
      const SeenEvent read = LastOf(TARSK_EVENT_CONFIG_READ);
      EXPECT_EQ(read.v[2], 49);
      EXPECT_EQ(read.v[3], reinterpret_cast<intptr_t>(encode.data())) << "the caller's record";
      EXPECT_EQ(read.v[4], c.stream);
      EXPECT_EQ(read.v[5], c.rate);
    }
  }
}

// The module reads the query's inputs later on its own thread, while the
// page goes on writing its record at every change.
TEST_F(ConfigureHandleDevEmuTest, ABitRateQueryAnswersForTheRecordAsItWasAtTheCallWhateverTheCallerDoesNext)
{
  std::vector<uint8_t> read(kEncodeBytes, 0);
  ASSERT_TRUE(ReadRecord(37, read, 0));
  // CIF at 25 frames gives the rates 128 to 1024 expected below, and quality 3 picks the third of
  // them, 384.
  setStream(read, 0, 1, kCif, 25, 3);
  for (bool frameChange : {false, true}) {
    SCOPED_TRACE(frameChange ? "after a frame-rate change" : "a plain query");
    const int answers = m_log.Count(TARSK_EVENT_CLASS_CONFIG, TARSK_EVENT_CONFIG_ENCODE_BITRATES);
    const int reads = m_log.Count(TARSK_EVENT_CLASS_CONFIG, TARSK_EVENT_CONFIG_READ);
    intptr_t callersRecord = 0;
    {
      auto record = std::make_unique<uint8_t[]>(kEncodeBytes);
      std::memcpy(record.get(), read.data(), kEncodeBytes);
      auto table = std::make_unique<int32_t[]>(32);
      std::fill(table.get(), table.get() + 32, 0);
      // This 1 must come back in entry 7 of the plain query's answer. The table is overwritten
      // with -1 later in this block, so a late read would show as -1 or touch freed memory.
      table[7] = 1;
      auto format = std::make_unique<int32_t[]>(7);
      std::fill(format.get(), format.get() + 7, 25);
      // Kept as a number, since the buffer is freed before the answer is checked. The event must
      // still name this address although the memory behind it is gone.
      callersRecord = reinterpret_cast<intptr_t>(record.get());
      if (frameChange)
        ASSERT_EQ(Tarsk_Client_GetDeviceEncodeConfigBitRateValueByFrameChanged(m_device, 0, record.get(), 0,
                                                                               format.get(), 1, 0),
                  1);
      else
        ASSERT_EQ(Tarsk_Client_GetDeviceEncodeConfigBitRateValue(m_device, 0, record.get(), 0, 1, table.get()), 1);
      // The next change: another resolution, frame rate and quality, then
      // the buffers go (AddressSanitizer sees any later read).
      std::vector<uint8_t> changed(record.get(), record.get() + kEncodeBytes);
      // The later edit differs in resolution, frame rate and quality, so an answer worked out from
      // it would not match the CIF rates or the 384.
      setStream(changed, 0, 1, kD1, 5, 6);
      std::memcpy(record.get(), changed.data(), kEncodeBytes);
      std::fill(table.get(), table.get() + 32, -1);
      std::fill(format.get(), format.get() + 7, -1);
    }
    ASSERT_TRUE(m_log.WaitForCount(TARSK_EVENT_CLASS_CONFIG, TARSK_EVENT_CONFIG_ENCODE_BITRATES, answers + 1,
                                   kEmulatorWaitMs));
    const SeenEvent rates = LastOf(TARSK_EVENT_CONFIG_ENCODE_BITRATES);
    EXPECT_EQ(ratesOf(rates), (std::vector<int32_t>{128, 256, 384, 512, 768, 1024}));
    EXPECT_EQ(rates.v[5], 384);
    EXPECT_EQ(tableValue(rates, 7), frameChange ? 0 : 1) << "the query table as it was at the call";
    if (frameChange) {
      ASSERT_TRUE(
          m_log.WaitForCount(TARSK_EVENT_CLASS_CONFIG, TARSK_EVENT_CONFIG_READ, reads + 1, kEmulatorWaitMs));
      EXPECT_EQ(LastOf(TARSK_EVENT_CONFIG_READ).v[3], callersRecord) << "named, not read";
    }
    // Polled and not checked at once, because the event is logged from inside the callback, when
    // the module may not have finished with the request.
    EXPECT_TRUE(WaitUntil([] { return CConfigRecordCopies::Held() == 0; }, kEmulatorWaitMs));
    EXPECT_TRUE(WaitUntil([] { return CConfigureHandle::GetInstance()->WaitingAnswers() == 0; }, kEmulatorWaitMs))
        << "answered, so nothing is left for the library's end to answer again";
  }
}

TEST_F(ConfigureHandleDevEmuTest, ABitRateQuerysCopiesGoWhenNothingIsPostedAndWhenTheLibraryEnds)
{
  std::vector<uint8_t> encode(kEncodeBytes, 0);
  int32_t table[32] = {};
  int32_t format[7] = {};
  // Forty queries are sent with no wait between them, so that some can still be queued when the
  // library ends. Which of them get answered is left open; the number of copies must come down to
  // 0 either way.
  for (int i = 0; i < 20; ++i) {
    Tarsk_Client_GetDeviceEncodeConfigBitRateValue(m_device, 0, encode.data(), 0, 1, table);
    Tarsk_Client_GetDeviceEncodeConfigBitRateValueByFrameChanged(m_device, 0, encode.data(), 0, format, 0, 0);
  }
  Tarsk_Client_UnInit();
  EXPECT_EQ(CConfigRecordCopies::Held(), 0);
  // Without a running library nothing is posted and nothing kept.
  Tarsk_Client_GetDeviceEncodeConfigBitRateValue(m_device, 0, encode.data(), 0, 1, table);
  Tarsk_Client_GetDeviceEncodeConfigBitRateValueByFrameChanged(m_device, 0, encode.data(), 0, format, 0, 0);
  EXPECT_EQ(CConfigRecordCopies::Held(), 0);
}

TEST_F(ConfigureHandleDevEmuTest, TheDigitalChannelRecordIsReadAndSavedAtOnceOverTheDevicesSession)
{
  std::vector<uint8_t> record(kDigitalChannelBytes, 0);
  // Type 60, a missing buffer and a save of type 35 are each refused with -1. These exports work
  // during the call, so the refusal is the return value and there is no event to wait for.
  EXPECT_EQ(Tarsk_Client_GetDeviceConfig_V2(m_device, 0, 60, record.data(), kDigitalChannelBytes, 0), -1);
  EXPECT_EQ(Tarsk_Client_GetDeviceConfig_V2(m_device, 0, 59, nullptr, kDigitalChannelBytes, 0), -1);
  EXPECT_EQ(Tarsk_Client_SetDeviceConfig_V2(m_device, 0, 35, record.data(), kDigitalChannelBytes), -1);
  // No configuration request has opened the device's library session yet:
  // the call makes it, as the module's own requests do.
  ASSERT_GT(Tarsk_Client_GetDeviceConfig_V2(m_device, 0, 59, record.data(), kDigitalChannelBytes, 0), 0)
      << "the first read after the login";
  record[1000] = static_cast<uint8_t>(record[1000] ^ 0x5A);
  const size_t before = World().ConfigWrites().size();
  ASSERT_EQ(Tarsk_Client_SetDeviceConfig_V2(m_device, 0, 59, record.data(), kDigitalChannelBytes), 1);
  // Checked straight after the call with no wait, since this save must have reached the device by
  // the time the export returns.
  EXPECT_EQ(World().ConfigWrites().size(), before + 1);
  // Read into a fresh buffer, so that the changed byte comes from the device and not from the
  // record that was just sent.
  std::vector<uint8_t> again(kDigitalChannelBytes, 0);
  ASSERT_EQ(Tarsk_Client_GetDeviceConfig_V2(m_device, 0, 59, again.data(), kDigitalChannelBytes, 0), 1);
  EXPECT_EQ(again[1000], record[1000]);
}

TEST_F(ConfigureHandleDevEmuTest, RawBlocksNeedADeviceALoginAndABuffer)
{
  // The refusals are told apart by their value: -1 without a buffer, -2 for a device that is not
  // on the list, -3 for one that is listed but not logged in. The null buffers are tried on the
  // logged-in recorder, so the device cannot be the reason.
  uint8_t block[256] = {};
  EXPECT_EQ(Tarsk_Client_DevGetConfig(m_device, 0, nullptr, sizeof block), -1);
  EXPECT_EQ(Tarsk_Client_DevSetConfig(m_device, 0, nullptr, sizeof block), -1);
  EXPECT_EQ(Tarsk_Client_DevGetConfig(m_device + 100, 0, block, sizeof block), -2);
  EXPECT_EQ(Tarsk_Client_DevSetConfig(m_device + 100, 0, block, sizeof block), -2);
  const int32_t offline = addOfflineDevice();
  ASSERT_GT(offline, 0);
  EXPECT_EQ(Tarsk_Client_DevGetConfig(offline, 0, block, sizeof block), -3);
}

// The block holds 32 slots of 64 bytes, slot i the name of channel i; names
// longer than 31 bytes show whether a reader still cuts at the old width.
TEST_F(ConfigureHandleDevEmuTest, ChannelNamesArriveInTheCallersBufferOneSlotOf64BytesPerChannel)
{
  constexpr int kSlotBytes = 64;
  // The slots chosen are the first, its neighbour and the last, which starts at 31 * 64 = 1984. A
  // reader stepping by another width would miss the names in slots 1 and 31.
  const std::vector<std::pair<int, std::string>> stored = {
      {0, "Entrance hall, north side, camera one AB"},
      {1, "Loading bay behind the warehouse doors 2"},
      {31, "Last slot of the block: channel thirty-2"},
  };
  std::vector<char> block(kChannelNameBlockBytes, '\0');
  for (const auto& [slot, name] : stored) {
    // At least 40 characters are needed to go past the old width of 31. The names must also stay
    // below 64, so that the zero after each of them is still in its own slot.
    ASSERT_GE(name.size(), 40u);
    std::memcpy(block.data() + slot * kSlotBytes, name.data(), name.size());
  }
  ASSERT_GT(Tarsk_Client_DevSetConfig(m_device, kChannelNamesCommand, block.data(), kChannelNameBlockBytes), 0);

  // Filled with a non-zero byte, so that the empty slot checked at the end was really written as
  // empty and not just left alone. The buffer has to live until the event, because the names
  // arrive after the export has returned.
  std::vector<char> names(kChannelNameBlockBytes, '\x7f');
  ASSERT_EQ(Tarsk_Client_GetChannelName(m_device, names.data()), 1);
  ASSERT_TRUE(m_log.WaitForCount(TARSK_EVENT_CLASS_CONFIG, TARSK_EVENT_CONFIG_CHANNEL_NAMES, 1, kEmulatorWaitMs));
  const SeenEvent seen = LastOf(TARSK_EVENT_CONFIG_CHANNEL_NAMES);
  EXPECT_EQ(seen.v[0], m_device);
  EXPECT_EQ(seen.v[1], 0);
  EXPECT_EQ(seen.v[3], reinterpret_cast<intptr_t>(names.data()));
  for (const auto& [slot, name] : stored)
    EXPECT_EQ(std::string(names.data() + slot * kSlotBytes, strnlen(names.data() + slot * kSlotBytes, kSlotBytes)),
              name)
        << "slot " << slot;
  EXPECT_EQ(names[2 * kSlotBytes], '\0') << "a slot with no name is empty";
}

// The connection the save needs is not there: -3, the device is offline.
TEST_F(ConfigureHandleDevEmuTest, ASaveForAnOfflineDeviceAnswersOffline)
{
  const int32_t offline = addOfflineDevice();
  ASSERT_GT(offline, 0);
  std::vector<uint8_t> general(kGeneralBytes, 0);
  const size_t writes = World().ConfigWrites().size();
  // The export returns 1 even for an offline device; the failure comes later in the event. The
  // wait below looks for that device's ID, and the unchanged number of writes shows that nothing
  // was sent.
  ASSERT_EQ(Tarsk_Client_SetDeviceConfig(offline, -1, kGeneralType, general.data(), kGeneralBytes), 1);
  ASSERT_TRUE(m_log.WaitFor(
      [&](const SeenEvent& e) {
        return e.eventClass == TARSK_EVENT_CLASS_CONFIG && e.code == TARSK_EVENT_CONFIG_SAVED && e.v[0] == offline;
      },
      kEmulatorWaitMs));
  const SeenEvent saved = LastOf(TARSK_EVENT_CONFIG_SAVED);
  EXPECT_EQ(saved.v[2], kGeneralType);
  EXPECT_EQ(saved.v[3], -3);
  EXPECT_EQ(World().ConfigWrites().size(), writes);
}

// A read lends its buffer, and the caller waits for the answer before it
// uses the buffer again: a read that cannot be done answers with a failure.
// A failed read copies the library's zeroed work area, as every read does.
TEST_F(ConfigureHandleDevEmuTest, AReadThatCannotBeDoneAnswersWithAFailure)
{
  const int32_t offline = addOfflineDevice();
  ASSERT_GT(offline, 0);
  struct Case {
    const char* shows;
    int32_t device, type, bytes;
    int32_t result;
    bool untouched;  // else the buffer holds the zeroed work area
  } cases[] = {
      {"a device that is offline", offline, kGeneralType, kGeneralBytes, -3, false},
      {"a device the list does not hold", m_device + 100, kGeneralType, kGeneralBytes, -3, false},
      {"a type without a read", m_device, 12, 64, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shows);
    // The 0xA5 filling tells the two kinds of failure apart: the first two cases must leave the
    // buffer all zero, the type without a read must leave it as it was.
    std::vector<uint8_t> buffer(static_cast<size_t>(c.bytes), 0xA5);
    const int before = m_log.Count(TARSK_EVENT_CLASS_CONFIG, TARSK_EVENT_CONFIG_READ);
    ASSERT_EQ(Tarsk_Client_GetDeviceConfig(c.device, -1, c.type, buffer.data(), c.bytes, -1), 1);
    ASSERT_TRUE(m_log.WaitForCount(TARSK_EVENT_CLASS_CONFIG, TARSK_EVENT_CONFIG_READ, before + 1, kEmulatorWaitMs));
    const SeenEvent answer = LastOf(TARSK_EVENT_CONFIG_READ);
    EXPECT_EQ(answer.v[0], c.device);
    EXPECT_EQ(answer.v[2], c.type);
    EXPECT_EQ(answer.v[3], reinterpret_cast<intptr_t>(buffer.data()));
    // The length is reported here although the flag is -1. The flag takes its place for the device
    // search of type 61, not for these types.
    EXPECT_EQ(answer.v[4], c.bytes);
    EXPECT_EQ(answer.v[5], c.result);
    EXPECT_EQ(buffer, std::vector<uint8_t>(static_cast<size_t>(c.bytes), c.untouched ? 0xA5 : 0));
  }
  EXPECT_TRUE(WaitUntil([] { return CConfigureHandle::GetInstance()->WaitingAnswers() == 0; }, kEmulatorWaitMs));
}

TEST_F(ConfigureHandleDevEmuTest, ABitRateQueryThatCannotBeAskedAnswersWithAFailure)
{
  int32_t table[32] = {};
  std::vector<uint8_t> encode(kEncodeBytes, 0);
  // Without a record: the table answer fails.
  ASSERT_EQ(Tarsk_Client_GetDeviceEncodeConfigBitRateValue(m_device, 0, nullptr, 0, 1, table), 1);
  ASSERT_TRUE(m_log.WaitForCount(TARSK_EVENT_CLASS_CONFIG, TARSK_EVENT_CONFIG_ENCODE_BITRATES, 1, kEmulatorWaitMs));
  SeenEvent rates = LastOf(TARSK_EVENT_CONFIG_ENCODE_BITRATES);
  EXPECT_EQ(rates.v[5], -1);
  EXPECT_EQ(ratesOf(rates), std::vector<int32_t>(6, 0));
  // Without the format from before the change: the table answer and the
  // read's answer after it fail.
  ASSERT_EQ(Tarsk_Client_GetDeviceEncodeConfigBitRateValueByFrameChanged(m_device, 0, encode.data(), 0, nullptr, 0, 0),
            1);
  // The read's answer comes after the table answer, so waiting for it covers both. The table event
  // is then looked up again, because the one held in rates belongs to the first query.
  ASSERT_TRUE(m_log.WaitForCount(TARSK_EVENT_CLASS_CONFIG, TARSK_EVENT_CONFIG_READ, 1, kEmulatorWaitMs));
  rates = LastOf(TARSK_EVENT_CONFIG_ENCODE_BITRATES);
  EXPECT_EQ(m_log.Count(TARSK_EVENT_CLASS_CONFIG, TARSK_EVENT_CONFIG_ENCODE_BITRATES), 2);
  EXPECT_EQ(rates.v[5], -1);
  const SeenEvent read = LastOf(TARSK_EVENT_CONFIG_READ);
  EXPECT_EQ(read.v[2], 49);
  EXPECT_EQ(read.v[3], reinterpret_cast<intptr_t>(encode.data()));
  EXPECT_EQ(read.v[5], -1);
  EXPECT_TRUE(WaitUntil([] { return CConfigRecordCopies::Held() == 0; }, kEmulatorWaitMs));
}

// Requests the configuration module never got to: the library's end answers
// each of them, so that no caller waits for ever to use its buffer again.
TEST_F(ConfigureHandleDevEmuTest, ReadsAndQueriesLeftWhenTheLibraryEndsAreAnsweredWithAFailure)
{
  // The module stops first, so that none of the requests below is done.
  CProcessBase* module = CClientContext::GetInstance()->GetLogicMdl()->Module(ModuleId_Configure);
  ASSERT_NE(module, nullptr);
  // The library itself keeps running, so the requests below are still accepted and return 1. The
  // wait for the module's end matters: until then it could still carry one of them out.
  module->Stop(-1);
  module->WaitUntilEnded();
  std::vector<uint8_t> general(kGeneralBytes, 0x11);
  std::vector<uint8_t> networks(4484, 0x22);
  std::vector<uint8_t> encode(kEncodeBytes, 0);
  int32_t table[32] = {};
  int32_t format[7] = {};
  ASSERT_EQ(Tarsk_Client_GetDeviceConfig(m_device, -1, kGeneralType, general.data(), kGeneralBytes, -1), 1);
  ASSERT_EQ(Tarsk_Client_SearchWifiDevices(m_device, 0, networks.data()), 1);
  // The fourth argument, 2 here and 3 in the next query, comes back as v[1] of the answers. The
  // different numbers show which query an answer belongs to, and that this argument is the one
  // reported, not the 0 before the record.
  ASSERT_EQ(Tarsk_Client_GetDeviceEncodeConfigBitRateValue(m_device, 0, encode.data(), 2, 1, table), 1);
  ASSERT_EQ(Tarsk_Client_GetDeviceEncodeConfigBitRateValueByFrameChanged(m_device, 0, encode.data(), 3, format, 0, 0),
            1);
  // A read without a buffer lends nothing and is refused unanswered.
  ASSERT_EQ(Tarsk_Client_GetDeviceConfig(m_device, -1, kGeneralType, nullptr, kGeneralBytes, -1), 1);
  // Four requests wait: the read, the Wi-Fi search and the two queries. The read without a buffer
  // is not among them.
  EXPECT_EQ(CConfigureHandle::GetInstance()->WaitingAnswers(), 4);
  const size_t before = ConfigEvents().size();
  Tarsk_Client_UnInit();
  const std::vector<SeenEvent> all = ConfigEvents();
  const std::vector<SeenEvent> answers(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
  // Four waiting requests give five answers, because the query after a frame change owes both a
  // table and a read event. They are expected in the order of the requests.
  ASSERT_EQ(answers.size(), 5u);
  const struct {
    int32_t code;
    intptr_t values[6];
  } expected[] = {
      {TARSK_EVENT_CONFIG_READ,
       {m_device, -1, kGeneralType, reinterpret_cast<intptr_t>(general.data()), kGeneralBytes, -1}},
      {TARSK_EVENT_CONFIG_READ, {m_device, 0, 20, reinterpret_cast<intptr_t>(networks.data()), 4484, -1}},
      {TARSK_EVENT_CONFIG_ENCODE_BITRATES, {m_device, 2, 1, 0, 0, -1}},
      {TARSK_EVENT_CONFIG_ENCODE_BITRATES, {m_device, 3, 0, 0, 0, -1}},
      {TARSK_EVENT_CONFIG_READ, {m_device, 3, 49, reinterpret_cast<intptr_t>(encode.data()), 0, -1}},
  };
  for (size_t i = 0; i < answers.size(); ++i) {
    EXPECT_EQ(answers[i].code, expected[i].code) << "answer " << i;
    for (int k = 0; k < 6; ++k) {
      if (k == 3 && expected[i].code == TARSK_EVENT_CONFIG_ENCODE_BITRATES)
        continue;  // the table, valid only during the call
      // The value is named by its place in the callback's parameters, where class and code come
      // first: v[0] is the third.
      EXPECT_EQ(answers[i].v[k], expected[i].values[k]) << "answer " << i << ", value " << k + 3;
    }
  }
  EXPECT_EQ(ratesOf(answers[2]), std::vector<int32_t>(6, 0));
  // Entry 6 is what proves that a table was delivered, since the six zeros above would also be
  // read from an event without one.
  EXPECT_EQ(tableValue(answers[2], 6), 1);
  // The buffer still holds its 0x11 filling: a request dropped at the library's end does not touch
  // it, unlike a failed read, which copies zeros over it.
  EXPECT_EQ(general, std::vector<uint8_t>(kGeneralBytes, 0x11));
  EXPECT_EQ(CConfigRecordCopies::Held(), 0);
}

}  // namespace

namespace {

TEST_F(ConfigureHandleDevEmuTest, TheWifiSearchIsAReadOfItsOwnType)
{
  std::vector<uint8_t> networks(4484, 0);
  // The export takes no length, yet the answer reports 4484, so the caller has to bring a buffer
  // of that size. The answer is an ordinary read event, told apart by type 20.
  ASSERT_EQ(Tarsk_Client_SearchWifiDevices(m_device, 0, networks.data()), 1);
  ASSERT_TRUE(m_log.WaitForCount(TARSK_EVENT_CLASS_CONFIG, TARSK_EVENT_CONFIG_READ, 1, kEmulatorWaitMs));
  const SeenEvent read = LastOf(TARSK_EVENT_CONFIG_READ);
  EXPECT_EQ(read.v[0], m_device);
  EXPECT_EQ(read.v[2], 20);
  EXPECT_EQ(read.v[3], reinterpret_cast<intptr_t>(networks.data()));
  EXPECT_EQ(read.v[4], 4484);
}

TEST_F(ConfigureHandleDevEmuTest, TheFishEyeModeIsWrittenIntoTheCamerasRecord)
{
  const size_t before = World().ConfigWrites().size();
  EXPECT_EQ(Tarsk_Client_SetFishEyeMode(m_device, 0, 2), 1);
  // Polled, because the export's 1 does not show that the device already has the record.
  ASSERT_TRUE(WaitUntil([&] { return World().ConfigWrites().size() > before; }, kEmulatorWaitMs));
  const auto write = World().ConfigWrites().back();
  EXPECT_EQ(write.command, 224);
  ASSERT_EQ(write.data.size(), 40);
  int32_t view = -1;
  std::memcpy(&view, write.data.constData() + 4, sizeof view);
  // The mode is translated and not stored as given: mode 2 becomes the value 6 at byte 4 of the
  // 40-byte record. The -1 set before the copy could not pass for it.
  EXPECT_EQ(view, 6);
}

}  // namespace

namespace {

AppMessage answerOf(int32_t type, int32_t device, int32_t result, int32_t param1)
{
  AppMessage m;
  // Clears the whole message first, so that fields a test does not set are 0 and not leftovers
  // from the stack.
  std::memset(&m, 0, sizeof m);
  m.Type = type;
  m.Kind = MessageKind_Response;
  m.DeviceId = device;
  m.Result = result;
  m.Param1 = param1;
  return m;
}

TEST_F(ConfigureHandleDevEmuTest, DecoderAnswersBecomeSignalsAndTheScreenDivision)
{
  CConfigureHandle* handle = CConfigureHandle::GetInstance();
  std::vector<std::string> seen;
  // The handle is one shared object that outlives this test, while the lambdas hold a reference to
  // the local list. With no receiver object given, Qt calls them directly during OnConfigResponse,
  // so the list is complete without a wait.
  QObject::connect(handle, &CConfigureHandle::sig_RefreshChannelName,
                   [&](long device) { seen.push_back("names " + std::to_string(device)); });
  QObject::connect(handle, &CConfigureHandle::updateDigiChTourCfg,
                   [&](bool ok) { seen.push_back(std::string("tours read ") + (ok ? "1" : "0")); });
  QObject::connect(handle, &CConfigureHandle::digiChTourSeted,
                   [&](bool ok) { seen.push_back(std::string("tours set ") + (ok ? "1" : "0")); });
  QObject::connect(handle, &CConfigureHandle::refreshDecodeScreenDiv,
                   [&](ulong device) { seen.push_back("division " + std::to_string(device)); });
  const AppMessage none = answerOf(0, 0, 0, 0);
  handle->OnConfigResponse(answerOf(273, m_device, 0, 0), none);
  handle->OnConfigResponse(answerOf(273, m_device, -1, 0), none);
  handle->OnConfigResponse(answerOf(275, m_device, 1, 0), none);
  handle->OnConfigResponse(answerOf(276, m_device, 0, 0), none);
  handle->OnConfigResponse(answerOf(274, m_device, 0, 0), none);
  // The division is read back after each of the two answers: type 278 with 7 in Param1 leaves 4 in
  // the data hub, and type 277 then brings it to 1.
  handle->OnConfigResponse(answerOf(278, m_device, 1, 7), none);
  EXPECT_EQ(CDataHub::GetInstance()->GetScreenDivision(m_device), 4);
  handle->OnConfigResponse(answerOf(277, m_device, 1, 0), none);
  EXPECT_EQ(CDataHub::GetInstance()->GetScreenDivision(m_device), 1);
  const std::string id = std::to_string(m_device);
  const std::vector<std::string> expected = {"names " + id, "tours read 1", "tours set 0", "division " + id,
                                             "division " + id};
  // Seven answers went in and five signals are expected, in this order, so the comparison also
  // catches a signal too many.
  EXPECT_EQ(seen, expected);
  // Needed before the local list goes out of scope, or a later signal would write to it. The
  // checks above are EXPECTs, so a failure there still reaches this line. The call drops every
  // connection made from the handle's signals, not just the four of this test.
  QObject::disconnect(handle, nullptr, nullptr, nullptr);
}

TEST_F(ConfigureHandleDevEmuTest, NotificationTwentyIsRaisedWithItsValuesAndOthersAreNot)
{
  AppMessage note;
  std::memset(&note, 0, sizeof note);
  note.Kind = MessageKind_Notification;
  note.DeviceId = m_device;
  // Three different numbers, so that a swapped value shows. In the event Param2 comes out as v[1],
  // Param0 as v[2] and Param1 as v[5].
  note.Param0 = 11;
  note.Param1 = 22;
  note.Param2 = 33;
  note.Type = 20;
  EXPECT_EQ(CConfigureHandle::GetInstance()->OnConfigNotify(note), 0);
  note.Type = 22;
  // Type 22 returns 0 just as type 20 does, so the return value does not tell them apart; the
  // single event below does. The handler is called directly, and the log is read without a wait.
  EXPECT_EQ(CConfigureHandle::GetInstance()->OnConfigNotify(note), 0);
  const std::vector<SeenEvent> events = ConfigEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].code, TARSK_EVENT_CONFIG_OTHER_RESULT);
  const intptr_t expected[6] = {m_device, 33, 11, 0, 0, 22};
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(events[0].v[i], expected[i]) << "value " << i + 3;
}

}  // namespace
