// The ONVIF connector over a recording Quillon table: what reaches the
// library for each operation, the counts a login takes from the device
// information, the search's room and records, and the data kind of frames.
// The same paths against the real library and peers are in
// OnvifConnectEmulatorTest.cpp.
#include "RecordingQuillon.h"

#include "TarskRecords.h"
#include "connectors/OnvifConnect.h"
#include "util/MacSerial.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

// A test presets answers in RecordingQuillon, calls the connector built over its table, and reads
// back the calls it recorded. The recorder is one shared instance, so SetUp resets it before each
// connector is made. Frames and disconnects are played by calling the callbacks the connector left
// in the recorder, together with the user value stored beside them. A successful login answers 3
// here, the handle many tests use without logging in. The device record built first has counts of
// 9, so that a count the login leaves alone can be told from one it writes.
Tarsk_DeviceInfo onvifDevice(const char* address, int32_t loginType = 0)
{
  Tarsk_DeviceInfo record{};
  std::strncpy(record.Address, address, sizeof record.Address - 1);
  std::strncpy(record.UserName, "admin", sizeof record.UserName - 1);
  std::strncpy(record.Password, "onvif-pass", sizeof record.Password - 1);
  record.Port = 8899;
  record.LoginType = loginType;
  record.DeviceType = 2;
  record.Vendor = DeviceVendorOnvif;
  record.AnalogChan = 9;
  record.DigitalChan = 9;
  return record;
}

// Writes an int32 at a byte offset in the machine's own byte order, growing the buffer with zeros
// if it is too short. The copy makes any offset usable, aligned or not.
void putInt(std::vector<uint8_t>& buffer, size_t offset, int32_t value)
{
  if (buffer.size() < offset + sizeof value)
    buffer.resize(offset + sizeof value, 0);
  std::memcpy(buffer.data() + offset, &value, sizeof value);
}

struct Delivered {
  int32_t handle;
  int32_t kind;
  int32_t length;
};

// The user value must be the vector itself. There is no lock, so a test whose frames come from
// another thread has to join it before it reads the vector.
void collect(int32_t handle, int32_t kind, const unsigned char*, int32_t length, void* user)
{
  static_cast<std::vector<Delivered>*>(user)->push_back({handle, kind, length});
}

class OnvifConnectTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // The reset comes first because the connector's constructor already registers its disconnect
    // dispatcher; resetting afterwards could wipe that out of the recorder.
    quillon.Reset();
    connector = std::make_unique<COnvifConnect>(quillon.Table());
  }

  RecordingQuillon& quillon = RecordingQuillon::Instance();
  std::unique_ptr<COnvifConnect> connector;
};

// ---- start and end ----

TEST_F(OnvifConnectTest, RegistersTheDispatcherAtOnceAndStartsTheLibraryAtTheFirstCallOnly)
{
  // Construction alone must register the dispatcher but leave the library unstarted. Two
  // operations follow, and Init must still have been called once in total.
  EXPECT_EQ(quillon.CallCount("Init"), 0);
  EXPECT_EQ(quillon.CallCount("SetDisconnectCB"), 1);
  EXPECT_TRUE(COnvifConnect::DisconnectRegistered());
  Tarsk_DeviceInfo device = onvifDevice("127.0.0.1");
  connector->Login(device, &device);
  connector->Logout(3);
  EXPECT_EQ(quillon.CallCount("Init"), 1);
  // Destroying the connector is what cleans the library up.
  connector.reset();
  EXPECT_EQ(quillon.CallCount("CleanUp"), 1);
}

TEST_F(OnvifConnectTest, DisconnectDispatcherCallsTheStoredCallbackOnly)
{
  // The fields start at -1, since 0 is a value the callback really delivers for reserved.
  struct Seen {
    int32_t reserved = -1, login = -1;
  } seen;
  // The lambda captures nothing, so the unary plus below can turn it into a plain function
  // pointer, which the cast to the connector's callback type needs.
  auto onDisconnect = [](int32_t reserved, int32_t login, void* user) {
    auto* s = static_cast<Seen*>(user);
    s->reserved = reserved;
    s->login = login;
  };
  ASSERT_NE(quillon.disconnectCallback, nullptr);
  // With no callback stored, the dispatcher must cope and still answer 1.
  EXPECT_EQ(quillon.disconnectCallback(5, 0, 0, quillon.disconnectUser), 1);
  // A callback stored for alarms must not receive disconnects, so seen stays at -1 after the next
  // call.
  connector->SetCallback(ConnectorCallbackAlarm, reinterpret_cast<ConnectorCallback>(+onDisconnect), &seen);
  quillon.disconnectCallback(5, 0, 0, quillon.disconnectUser);
  EXPECT_EQ(seen.login, -1);
  connector->SetCallback(ConnectorCallbackDisconnect, reinterpret_cast<ConnectorCallback>(+onDisconnect), &seen);
  EXPECT_EQ(quillon.disconnectCallback(5, 0, 0, quillon.disconnectUser), 1);
  // The order of the arguments changes on the way: the library passes the login first, while the
  // stored callback gets it second, after a 0.
  EXPECT_EQ(seen.reserved, 0);
  EXPECT_EQ(seen.login, 5);
}

// ---- login ----

TEST_F(OnvifConnectTest, LoginAsksForARecorderAtTheDottedAddressAfterTheConnectParameters)
{
  Tarsk_DeviceInfo device = onvifDevice("localhost");
  EXPECT_EQ(connector->Login(device, &device), 3);
  ASSERT_EQ(quillon.logins.size(), 1u);
  EXPECT_EQ(quillon.logins[0].address, "127.0.0.1");
  EXPECT_EQ(quillon.logins[0].port, 8899);
  EXPECT_EQ(quillon.logins[0].user, "admin");
  EXPECT_EQ(quillon.logins[0].password, "onvif-pass");
  // The library is asked for type 0 although the record's own DeviceType is 2: the record's value
  // is not passed on.
  EXPECT_EQ(quillon.logins[0].deviceType, 0);
  const QStringList calls = quillon.Calls();
  EXPECT_LT(calls.indexOf("SetConnectParam 5000 1"), calls.indexOf("Login"));
  EXPECT_EQ(device.status, 1);
}

TEST_F(OnvifConnectTest, AnAddressThatDoesNotResolveGivesZeroWithoutAskingTheLibrary)
{
  // An empty name resolves to nothing without a question to a name server.
  Tarsk_DeviceInfo device = onvifDevice("");
  // Set to 1 beforehand, so that the 0 expected below proves the failed login cleared it.
  device.status = 1;
  EXPECT_EQ(connector->Login(device, &device), 0);
  EXPECT_EQ(device.status, 0);
  EXPECT_TRUE(quillon.logins.empty());
}

TEST_F(OnvifConnectTest, ACloudLoginHandsTheAddressOnUnresolved)
{
  // Login type 2 skips the name lookup that type 0 goes through in the tests above, so the library
  // gets the name as it was written.
  Tarsk_DeviceInfo device = onvifDevice("camera.example", 2);
  EXPECT_EQ(connector->Login(device, &device), 3);
  ASSERT_EQ(quillon.logins.size(), 1u);
  EXPECT_EQ(quillon.logins[0].address, "camera.example");
}

TEST_F(OnvifConnectTest, TheLibrarysLoginErrorsComeBackUnchanged)
{
  // Each error must come back as it is and clear a status that was 1. After the loop, no failed
  // login may have gone on to ask for the device information.
  for (int error : {-10012, -11301, -10009}) {
    quillon.loginAnswer = error;
    Tarsk_DeviceInfo device = onvifDevice("127.0.0.1");
    device.status = 1;
    EXPECT_EQ(connector->Login(device, &device), error);
    EXPECT_EQ(device.status, 0) << error;
  }
  EXPECT_EQ(quillon.CallCount("QueryDevInfo"), 0);
}

// One login's device information and the counts expected from it. kind selects the rule, and
// entryIndex selects the entry of the channel table, which matters only for kind 3.
struct CountsCase {
  const char* name;
  int32_t kind;
  int32_t entryIndex;
  int32_t analog, digital; // expected
};

void PrintTo(const CountsCase& c, std::ostream* os) { *os << c.name; }

class LoginCounts : public OnvifConnectTest, public ::testing::WithParamInterface<CountsCase> {};

TEST_P(LoginCounts, FollowTheDeviceKindAndABoundedEntryIndex)
{
  const CountsCase& c = GetParam();
  // The serial text lies at the start of the device information and the kind at byte 260. The
  // zeros around the eleven copied characters end the text.
  std::vector<uint8_t> info(456, 0);
  std::memcpy(info.data(), "SERIAL-0001", 11);
  putInt(info, 260, c.kind);
  quillon.deviceInfo = info;
  quillon.entryIndex = c.entryIndex;
  // Entry i holds digital counts i+1 (six of them) and analog counts 10*(i+1).
  std::vector<uint8_t> counts(9860, 0);
  for (int entry = 0; entry < 32; ++entry) {
    for (int i = 0; i < 6; ++i) {
      // Entries are 304 bytes apart after a leading 4 bytes, with the analog counts 152 bytes into
      // an entry. For entry 2 the digital counts start at 4 + 608 = 612 and the analog ones at
      // 764.
      putInt(counts, 4 + entry * 304 + i * 4, entry + 1);
      putInt(counts, 4 + entry * 304 + 152 + i * 4, 10 * (entry + 1));
    }
  }
  quillon.channelCounts = counts;
  Tarsk_DeviceInfo device = onvifDevice("127.0.0.1");
  ASSERT_EQ(connector->Login(device, &device), 3);
  EXPECT_EQ(device.AnalogChan, c.analog);
  EXPECT_EQ(device.DigitalChan, c.digital);
  EXPECT_STREQ(device.CloudID, "SERIAL-0001");
  EXPECT_EQ(device.AlarmChan, 0);
}

// Kind 3 adds up the six counts of the chosen entry: entry 2 gives 6 * 30 = 180 analog and 6 * 3 =
// 18 digital, entry 31 gives 6 * 320 = 1920 and 6 * 32 = 192. Indexes 32 and -1 lie just outside
// the 32 entries, so the 9s from onvifDevice must remain.
const CountsCase kCounts[] = {
    {"KindZeroIsOneCamera", 0, 0, 1, 0},
    {"KindTwoIsOneCamera", 2, 0, 1, 0},
    {"KindThreeSumsTheIndexedEntry", 3, 2, 180, 18},
    {"KindThreeLastEntry", 3, 31, 1920, 192},
    {"KindThreeIndexBeyondTheEntriesKeepsTheCounts", 3, 32, 9, 9},
    {"KindThreeNegativeIndexKeepsTheCounts", 3, -1, 9, 9},
    {"OtherKindsKeepTheCounts", 5, 0, 9, 9},
};

INSTANTIATE_TEST_SUITE_P(Kinds, LoginCounts, ::testing::ValuesIn(kCounts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OnvifConnectTest, TheCloudIdTakesAtMost63CharactersOfTheDeviceInformation)
{
  // No byte of the information is a terminator, so the copy has to stop by its own limit and add
  // the ending zero itself.
  quillon.deviceInfo.assign(456, 'A');
  Tarsk_DeviceInfo device = onvifDevice("127.0.0.1");
  ASSERT_EQ(connector->Login(device, &device), 3);
  EXPECT_EQ(std::string(device.CloudID), std::string(63, 'A'));
}

// ---- live streams ----

struct KindCase {
  const char* name;
  int32_t type, width, height;
  int32_t kind;
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class FrameKind : public OnvifConnectTest, public ::testing::WithParamInterface<KindCase> {};

// The start must pass channel and stream on to the library. The frame is then handed in through
// the callback and user value the connector gave with that start, as the library would do it.
TEST_P(FrameKind, IsTheAspectRatioOnIFramesAndZeroOtherwise)
{
  const KindCase& c = GetParam();
  std::vector<Delivered> delivered;
  const int32_t handle = connector->ConnectChanel(3, 1, 1, 0, &collect, &delivered);
  ASSERT_EQ(handle, 10001);
  EXPECT_EQ(quillon.playParam.Channel, 1);
  EXPECT_EQ(quillon.playParam.Stream, 1);
  QuillonFrameInfo frame{};
  frame.Type = c.type;
  frame.Width = c.width;
  frame.Height = c.height;
  unsigned char bytes[64] = {};
  EXPECT_EQ(quillon.dataCallback(handle, &frame, bytes, sizeof bytes, quillon.dataUser), 1);
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0].handle, handle);
  EXPECT_EQ(delivered[0].kind, c.kind);
  EXPECT_EQ(delivered[0].length, 64);
}

// Type 1 is an I-frame, and its kind is width * 10000 / height without the fraction: 704 * 10000 /
// 576 gives 12222. A height of 0 must give 0 and not a division by zero. A width of 1000000 over a
// height of 1 would give 10000000000, so the result is held at the largest int32.
const KindCase kKinds[] = {
    {"FullHdIFrame", 1, 1920, 1080, 17777},
    {"FullHdPFrame", 3, 1920, 1080, 0},
    {"FourCifIFrame", 1, 704, 576, 12222},
    {"IFrameOfUnknownHeight", 1, 1920, 0, 0},
    {"Audio", 5, 0, 0, 0},
    {"WidthTooLargeForThirtyTwoBits", 1, 1000000, 1, 2147483647},
};

INSTANTIATE_TEST_SUITE_P(Frames, FrameKind, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OnvifConnectTest, FramesWithoutDescriptionOrOfUnknownHandlesDeliverNothing)
{
  std::vector<Delivered> delivered;
  const int32_t handle = connector->ConnectChanel(3, 0, 0, 0, &collect, &delivered);
  QuillonFrameInfo frame{};
  frame.Type = 1;
  unsigned char bytes[8] = {};
  // A missing description and a missing user value are answered with 0. An unknown handle is
  // answered with 1, though its frame is dropped just the same.
  EXPECT_EQ(quillon.dataCallback(handle, nullptr, bytes, 8, quillon.dataUser), 0);
  EXPECT_EQ(quillon.dataCallback(handle, &frame, bytes, 8, 0), 0);
  EXPECT_EQ(quillon.dataCallback(handle + 1, &frame, bytes, 8, quillon.dataUser), 1);
  EXPECT_TRUE(delivered.empty());
  EXPECT_EQ(connector->StopRealPlay(handle, 3, 0), 1);
  // Once stopped, the handle is treated like one that was never known.
  EXPECT_EQ(quillon.dataCallback(handle, &frame, bytes, 8, quillon.dataUser), 1);
  EXPECT_TRUE(delivered.empty());
}

TEST_F(OnvifConnectTest, AFrameThatComesBeforeTheStartReturnsIsDeliveredOnce)
{
  // The recorder sends a frame while the start is still running, when the connector has not yet
  // been told the handle. The frame must be neither lost nor doubled, and must carry the handle
  // the start returns.
  quillon.frameDuringStart = true;
  std::vector<Delivered> delivered;
  const int32_t handle = connector->ConnectChanel(3, 0, 0, 0, &collect, &delivered);
  // The join makes reading the vector safe from a race, since collect takes no lock.
  quillon.earlyFrame.join();
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0].handle, handle);
  EXPECT_EQ(delivered[0].kind, 17777);
}

TEST_F(OnvifConnectTest, AFailedStartReturnsTheLibrarysErrorAndAddsNoHandle)
{
  // A negative answer is an error code and not a handle: it goes back to the caller, and looking
  // it up afterwards must find no callback.
  quillon.startRealPlayAnswer = -10009;
  std::vector<Delivered> delivered;
  EXPECT_EQ(connector->ConnectChanel(3, 0, 0, 0, &collect, &delivered), -10009);
  ISocketInterFace::PlayCallback pair;
  EXPECT_EQ(connector->FindPlayCallback(-10009, &pair), -1);
}

// ---- PTZ ----

struct PtzCase {
  const char* name;
  int32_t command;
  int32_t library;
};

void PrintTo(const PtzCase& c, std::ostream* os) { *os << c.name; }

class PtzTranslation : public OnvifConnectTest, public ::testing::WithParamInterface<PtzCase> {};

TEST_P(PtzTranslation, ReachesTheLibraryWithItsCommandAndTheParameters)
{
  const PtzCase& c = GetParam();
  // The values differ from one another, so a mix-up shows: P1 must arrive as the speed and P2 as
  // the parameter. P3 holds 99, which must turn up in neither.
  PtzParameters p{};
  p.P1 = 6;
  p.P2 = 4;
  p.P3 = 99;
  p.Stop = 1;
  EXPECT_EQ(connector->PTZControl(3, c.command, 2, &p, nullptr, 0, 0), 1);
  ASSERT_EQ(quillon.ptz.size(), 1u);
  const RecordedPtz& sent = quillon.ptz[0];
  EXPECT_EQ(sent.login, 3);
  EXPECT_EQ(sent.channel, 2);
  EXPECT_EQ(sent.command, c.library);
  EXPECT_EQ(sent.speed, 6);
  EXPECT_EQ(sent.parameter, 4);
  EXPECT_EQ(sent.stop, 1);
}

// Zoom commands 8 and 9 change places, 15 to 19 move down by one, and the others listed stay. 14
// and 15 therefore both reach the library as 14.
const PtzCase kPtz[] = {
    {"UpStays", 0, 0},
    {"DownRightStays", 7, 7},
    {"ZoomEightBecomesNine", 8, 9},
    {"ZoomNineBecomesEight", 9, 8},
    {"FourteenStays", 14, 14},
    {"FifteenBecomesFourteen", 15, 14},
    {"SixteenBecomesFifteen", 16, 15},
    {"SetPresetSeventeenBecomesSixteen", 17, 16},
    {"RemovePresetEighteenBecomesSeventeen", 18, 17},
    {"GoToPresetNineteenBecomesEighteen", 19, 18},
    {"TwentyStays", 20, 20},
};

INSTANTIATE_TEST_SUITE_P(Commands, PtzTranslation, ::testing::ValuesIn(kPtz),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OnvifConnectTest, PtzIsTrueOnlyForAnAnswerAboveZero)
{
  PtzParameters p{};
  // Zero is a failure here as well as a negative answer, unlike reboot and clock, where zero is a
  // success.
  quillon.ptzAnswer = -10009;
  EXPECT_EQ(connector->PTZControl(3, 2, 0, &p, nullptr, 0, 0), 0);
  quillon.ptzAnswer = 0;
  EXPECT_EQ(connector->PTZControl(3, 2, 0, &p, nullptr, 0, 0), 0);
  // Without parameters the connector answers 0 by itself; the count of two below shows that the
  // library was not called a third time.
  EXPECT_EQ(connector->PTZControl(3, 2, 0, nullptr, nullptr, 0, 0), 0);
  EXPECT_EQ(quillon.ptz.size(), 2u);
}

// ---- LAN search ----

QuillonSearchRecord searchRecord(int n)
{
  // Everything not set here stays zero, so name, mask, gateway and serial are empty unless a test
  // fills them. For n = 1 the MAC is 00408c000001 and the port 8001.
  QuillonSearchRecord r{};
  std::snprintf(r.Address, sizeof r.Address, "127.0.40.%d", n);
  std::snprintf(r.AddressAgain, sizeof r.AddressAgain, "127.0.40.%d", n);
  std::snprintf(r.Mac, sizeof r.Mac, "00408c0000%02x", n);
  r.Port = 8000 + n;
  return r;
}

// One search: what the caller offers, what the recorder answers, and what must come of it. The
// room and the result are checked apart, because a search can fill records and still fail.
struct SearchCase {
  const char* name;
  int32_t capacity;     // the argument
  int32_t countIn;      // what found holds on entry
  int answers;          // records the library has
  int32_t count;        // the count it reports; -1: the records it filled
  int answer;           // its result
  int32_t room;         // expected capacity given to the library; 0: not called
  int32_t found;        // expected count written back
  int32_t result;
};

void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

class SearchRoom : public OnvifConnectTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(SearchRoom, IsTheSmallerOfArgumentAndCountAndBoundsTheRecords)
{
  const SearchCase& c = GetParam();
  for (int i = 1; i <= c.answers; ++i)
    quillon.searchAnswers.push_back(searchRecord(i));
  quillon.searchCount = c.count;
  quillon.searchAnswer = c.answer;
  // One record more than the argument allows, to see that it stays untouched.
  std::vector<Tarsk_LanDeviceInfo> devices(static_cast<size_t>(c.capacity) + 1);
  for (Tarsk_LanDeviceInfo& d : devices)
    std::strcpy(d.Name, "untouched");
  // found works both ways: it limits the room on entry and holds the number of records on return.
  int32_t found = c.countIn;
  EXPECT_EQ(connector->SearchDevice(devices.data(), c.capacity, &found, 3000), c.result);
  EXPECT_EQ(found, c.found);
  // With no room the library must not be called at all, so no capacity may have been recorded.
  if (c.room == 0) {
    EXPECT_TRUE(quillon.searchCapacities.empty());
  } else {
    ASSERT_EQ(quillon.searchCapacities.size(), 1u);
    EXPECT_EQ(quillon.searchCapacities[0], c.room);
  }
  // Records below the count must have been written and those from the count on left alone, the
  // extra one at the end included.
  for (size_t i = 0; i < devices.size(); ++i) {
    if (static_cast<int32_t>(i) < c.found)
      EXPECT_EQ(devices[i].Vendor, DeviceVendorOnvif) << i;
    else
      EXPECT_STREQ(devices[i].Name, "untouched") << i;
  }
}

// The room is the smaller of the first two numbers: 8 and 3 give 3, 2 and 170 give 2. In the third
// case the library reports 5 for a room of 4, and 4 is written back. An answer of 0 makes the
// search fail although its 2 records are delivered, and a reported count of -3 becomes 0.
const SearchCase kSearches[] = {
    {"TheCountBelowTheArgumentIsTheRoom", 8, 3, 5, -1, -1, 3, 3, 1},
    {"TheArgumentBelowTheCountIsTheRoom", 2, 170, 4, -1, -1, 2, 2, 1},
    {"ACountOneAboveTheRoomIsCutToIt", 4, 4, 5, 5, -1, 4, 4, 1},
    {"AnAnswerOfZeroFailsButTheCountIsWritten", 8, 8, 2, -1, 0, 8, 2, 0},
    {"NobodyAnsweringFails", 8, 8, 0, -1, -1, 8, 0, 0},
    {"ACountOfZeroSearchesNothing", 8, 0, 3, -1, -1, 0, 0, 0},
    {"ACapacityOfZeroSearchesNothing", 0, 8, 3, -1, -1, 0, 0, 0},
    {"ANegativeCountFromTheLibraryIsNone", 8, 8, 0, -3, -1, 8, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, SearchRoom, ::testing::ValuesIn(kSearches),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OnvifConnectTest, SearchRecordsBecomeOnvifLanDevices)
{
  // The first record fills each text field and the second leaves the serial empty, so both ways to
  // a serial number are covered: the device's own, and one made from the MAC.
  QuillonSearchRecord named = searchRecord(1);
  std::strcpy(named.Name, "Lobby");
  std::strcpy(named.Mask, "255.255.255.0");
  std::strcpy(named.Gateway, "127.0.40.254");
  std::strcpy(named.Serial, "SN-42");
  // The library's vendor value ends up as DeviceType; Vendor is always 1 for the records checked
  // here. The next two values take their numbers from their field names and must arrive in
  // SearchPort2 and SearchPort3.
  named.VendorValue = 7;
  named.Value584 = 584;
  named.Value588 = 588;
  QuillonSearchRecord bare = searchRecord(2);
  // The library writes 12 digits and no terminator; a full field must not run on.
  std::memset(bare.Mac, 'f', sizeof bare.Mac);
  std::memset(bare.Name, 'N', sizeof bare.Name);
  quillon.searchAnswers = {named, bare};
  Tarsk_LanDeviceInfo devices[2] = {};
  int32_t found = 2;
  ASSERT_EQ(connector->SearchDevice(devices, 2, &found, 3000), 1);
  ASSERT_EQ(found, 2);
  EXPECT_STREQ(devices[0].Name, "Lobby");
  EXPECT_STREQ(devices[0].IP, "127.0.40.1");
  EXPECT_STREQ(devices[0].Mask, "255.255.255.0");
  EXPECT_STREQ(devices[0].Gateway, "127.0.40.254");
  EXPECT_STREQ(devices[0].MAC, "00408c000001");
  EXPECT_STREQ(devices[0].SerialNo, "SN-42");
  EXPECT_EQ(devices[0].Port, 8001);
  EXPECT_EQ(devices[0].SearchPort2, 584);
  EXPECT_EQ(devices[0].SearchPort3, 588);
  EXPECT_EQ(devices[0].Vendor, 1);
  EXPECT_EQ(devices[0].DeviceType, 7);
  EXPECT_EQ(std::string(devices[1].MAC), std::string(31, 'f'));
  EXPECT_EQ(std::string(devices[1].Name), std::string(63, 'N'));
  // The serial is made from all 32 characters of the library's field and not from the 31 that fit
  // into MAC.
  EXPECT_EQ(QByteArray(devices[1].SerialNo), SerialFromMac(QByteArray(32, 'f')));
  EXPECT_EQ(std::strlen(devices[1].SerialNo), 16u);
}

// ---- clock, reboot, alarms ----

TEST_F(OnvifConnectTest, ClockIsSetInUtcWithTheZoneAsUtcMinusLocalMinutes)
{
  // The zone is eight hours east of UTC, since POSIX texts count west as positive; UTC minus local
  // time is then -480 minutes. TZ is restored before the checks, because a failing ASSERT returns
  // at once and would leave it changed.
  const QByteArray savedTz = qgetenv("TZ");
  qputenv("TZ", "XST-8");
  tzset();
  const time_t before = time(nullptr);
  EXPECT_EQ(connector->SyncTime(3), 1);
  const time_t after = time(nullptr);
  if (savedTz.isNull())
    qunsetenv("TZ");
  else
    qputenv("TZ", savedTz);
  tzset();
  ASSERT_EQ(quillon.devProcs.size(), 1u);
  const RecordedDevProc& call = quillon.devProcs[0];
  EXPECT_EQ(call.login, 3);
  EXPECT_EQ(call.operation, 5);
  EXPECT_EQ(call.size, 60);
  EXPECT_EQ(call.clock.ZoneMinutes, -480);
  EXPECT_EQ(call.clock.Unused, 0);
  // tm counts years from 1900 and months from 0, so both are shifted back. timegm reads the fields
  // as UTC whatever TZ says; had local time been sent, the result would lie eight hours past the
  // bounds taken around the call.
  tm sent{};
  sent.tm_year = call.clock.Year - 1900;
  sent.tm_mon = call.clock.Month - 1;
  sent.tm_mday = call.clock.Day;
  sent.tm_hour = call.clock.Hour;
  sent.tm_min = call.clock.Minute;
  sent.tm_sec = call.clock.Second;
  const time_t asUtc = timegm(&sent);
  EXPECT_GE(asUtc, before);
  EXPECT_LE(asUtc, after);
}

TEST_F(OnvifConnectTest, RebootAndClockAreTrueForAnAnswerOfZeroOrAbove)
{
  // Zero is the boundary that matters: it counts as success for these two operations.
  for (int answer : {1, 0, -1, -10009}) {
    quillon.devProcAnswer = answer;
    EXPECT_EQ(connector->Reboot(3), answer >= 0 ? 1 : 0) << answer;
    EXPECT_EQ(connector->SyncTime(3), answer >= 0 ? 1 : 0) << answer;
  }
  ASSERT_FALSE(quillon.devProcs.empty());
  // The first recorded call is the reboot of the first round: operation 0, with no buffer and a
  // size of 0.
  EXPECT_EQ(quillon.devProcs[0].operation, 0);
  EXPECT_FALSE(quillon.devProcs[0].withBuffer);
  EXPECT_EQ(quillon.devProcs[0].size, 0);
}

TEST_F(OnvifConnectTest, AlarmSubscriptionAttachesAndDetaches)
{
  EXPECT_EQ(connector->AlarmSubscribe(3, 1), 0);  // the library's attach is a stub answering 0
  // Detaching succeeds even though the attach before it was answered with 0, and each of the two
  // reaches the library once.
  EXPECT_EQ(connector->AlarmSubscribe(3, 0), 1);
  EXPECT_EQ(quillon.CallCount("AttachAlarm"), 1);
  EXPECT_EQ(quillon.CallCount("DetachAlarm"), 1);
}

TEST_F(OnvifConnectTest, LogoutEndsTheLoginsEventSubscriptionBeforeTheLibrarysLogout)
{
  // The library's logout forgets a login whose live start subscribed to the
  // device's events without ending that subscription.
  EXPECT_EQ(connector->Logout(4), 1);
  // The filter keeps the two calls in the order they were made, so the comparison checks order,
  // number and login together.
  const QStringList calls = quillon.Calls().filter(QRegularExpression(QStringLiteral("^(DetachAlarm|Logout) ")));
  EXPECT_EQ(calls, QStringList({QStringLiteral("DetachAlarm 4"), QStringLiteral("Logout 4")}));
}

// ---- what ONVIF devices are not asked for ----

TEST_F(OnvifConnectTest, RecordSearchTalkConfigurationAndPlaybackAreNotSupported)
{
  // results starts as a pointer that is not null, so the null expected below can only have come
  // from the callback.
  struct Seen {
    int32_t login = 0, count = 0;
    const void* results = &count;
  } seen;
  auto onResults = [](int32_t login, const void* results, int32_t count, void* user) {
    auto* s = static_cast<Seen*>(user);
    s->login = login;
    s->results = results;
    s->count = count;
  };
  RecordSearchCondition condition{};
  condition.LoginHandle = 3;
  // The refusal is reported twice, as the return value and through the callback, which gets the
  // error in place of the count and no results. A missing callback is accepted as well.
  EXPECT_EQ(connector->QueryRecord(condition, onResults, &seen), -25);
  EXPECT_EQ(seen.login, 3);
  EXPECT_EQ(seen.results, nullptr);
  EXPECT_EQ(seen.count, -25);
  EXPECT_EQ(connector->QueryRecord(condition, nullptr, nullptr), -25);
  char buffer[16] = {};
  int32_t returned = 0;
  EXPECT_EQ(connector->GetDevConfig(3, 1, 0, 0, buffer, 16, &returned), -25);
  EXPECT_EQ(connector->SetDevConfig(3, 1, 0, 0, buffer, 16), -25);
  EXPECT_EQ(connector->StartTalk(3, 0, nullptr, nullptr), -25);
  EXPECT_EQ(connector->SendTalkData(1, buffer, 16), -25);
  // Not every refusal is -25: stopping, changing speed, changing the address and the second search
  // answer 0, and the download by time answers -1.
  EXPECT_EQ(connector->StopTalk(1, 0), 0);
  EXPECT_EQ(connector->PlayBackByTime(3, 0, 0, 1, nullptr, nullptr, nullptr, 0), -25);
  EXPECT_EQ(connector->PlayBackByRecordFile(3, 0, nullptr, nullptr, nullptr, nullptr), -25);
  EXPECT_EQ(connector->DownLoadByRecordFile(3, 0, nullptr, "x", nullptr, nullptr), -25);
  EXPECT_EQ(connector->QueryDeviceLog(3, nullptr, buffer, 16, 0), -25);
  EXPECT_EQ(connector->DownLoadByTime(3, 0, 0, 1, buffer, "x", nullptr, 0, nullptr), -1);
  EXPECT_EQ(connector->ModifyIPWithoutLogin(nullptr), 0);
  EXPECT_EQ(connector->SearchDevice_V2(nullptr, 1, nullptr, 1), 0);
  EXPECT_EQ(connector->PlayBackFast(1, 0, 1), 0);
  EXPECT_EQ(connector->StopPlayBack(1, 0, 0), 0);
}

}  // namespace
