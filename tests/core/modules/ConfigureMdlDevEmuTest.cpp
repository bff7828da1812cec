// The configuration module through the frame: requests posted to a running
// router as the app side posts them, answered over the real login module,
// the maker's connector, the Korrin and Tunebox stand-ins and the device
// emulator's demo world; what the module sends to the app side is collected
// from the router's app receiver.
#include <QDeadlineTimer>
#include <QDir>
#include <QMutex>
#include <QTemporaryDir>
#include <QWaitCondition>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DevEmuTimescale.h"
#include "DevEmuWorld.h"
#include "DevEmuWorldFile.h"
#include "EmulatorReachability.h"
#include "connectors/ConnectorFactory.h"
#include "connectors/SocketInterFace.h"
#include "frame/LogicMdl.h"
#include "modules/ConfigTypeTable.h"
#include "modules/ConfigureMdl.h"
#include "modules/ConfigureRequests.h"
#include "modules/TuneboxLibrary.h"
#include "store/DataHub.h"
#include "store/DeviceInfoManager.h"
#include "store/PtzCache.h"
#include "store/SearchedDeviceCache.h"
#include "util/Reachability.h"

namespace {

// Named one by one: in a unit of several files a using-directive would open
// the whole namespace to the files compiled after this one.
using ConfigureRequests::kSetPreset, ConfigureRequests::kDeletePreset, ConfigureRequests::kGotoPreset,
      ConfigureRequests::kAddTourPoint, ConfigureRequests::kRemoveTourPoint, ConfigureRequests::kClearTour,
      ConfigureRequests::kPanTilt, ConfigureRequests::kRunTour, ConfigureRequests::kReadConfig,
      ConfigureRequests::kSaveConfig, ConfigureRequests::kCodeStreamRates, ConfigureRequests::kFrameChangeRates,
      ConfigureRequests::kChannelNames, ConfigureRequests::kFishEyeMode, ConfigureRequests::kLanSearch,
      ConfigureRequests::kDeviceLog, ConfigureRequests::kDecoderChannelNames, ConfigureRequests::kDecoderReserved274,
      ConfigureRequests::kReadChannelTours, ConfigureRequests::kSaveChannelTours,
      ConfigureRequests::kDecoderReserved277, ConfigureRequests::kDecoderSetting,
      ConfigureRequests::kDecoderChannelState, ConfigureRequests::kNoteLanSearchDone,
      ConfigureRequests::kNoteConfigRead, ConfigureRequests::kNoteConfigSaved, ConfigureRequests::kNoteStreamRates,
      ConfigureRequests::kNoteChannelNames, ConfigureRequests::kNoteQueryRates,
      ConfigureRequests::kNotePanTiltStarted;

// Upper bound for one awaited message. WaitSeen returns as soon as a match arrives, so only a
// message that never comes costs the full minute.
constexpr int kConfigureMdlWaitMs = 60000;
constexpr int kConfigureMdlRecorder = 2;            // demo recorder, 127.0.0.22: 4 channels
constexpr int32_t kMissingChannel = 9;  // the recorder has no such channel
constexpr int32_t kLogin = 202;
constexpr int32_t kConfigureMdlRtspCommand = 0x3000 + 19;
constexpr int32_t kChannelNamesCommand = 0x201F;
constexpr int32_t kFishEyeCommand = 224;

// Counts the library's init calls on the way to the stand-in's.
std::atomic<int> g_configureMdlInits{0};
// The library's own table, copied before its init entry is replaced. configureMdlCountingInit
// forwards through it, so it has to be filled before the counting table is put in use.
TuneboxApi g_library;
// Stands in for the init entry of the library's table: it counts the call, then passes the four
// arguments on unchanged and returns the library's own result, so sessions behave as without it.
int32_t TUNEBOX_CALL configureMdlCountingInit(void* get, void* set, intptr_t user, uint32_t deviceId)
{
  ++g_configureMdlInits;
  return g_library.init(get, set, user, deviceId);
}

// Copies the bytes instead of casting the pointer, so the offset need not be aligned. The caller
// makes sure that offset + 4 lies within the buffer; nothing is checked here.
int32_t intAt(const uint8_t* bytes, size_t offset)
{
  int32_t value;
  std::memcpy(&value, bytes + offset, sizeof value);
  return value;
}

// The writing counterpart of intAt, in the machine's own byte order. The same rule holds for the
// offset: four bytes must be there.
void putInt(uint8_t* bytes, size_t offset, int32_t value)
{
  std::memcpy(bytes + offset, &value, sizeof value);
}

// Builds a complete running system for each test and takes it down again. A test fills a message
// from Request, posts it through Ask, Result or NotesUntilAnswered, and the router hands whatever
// it sends to the app side to Collect, which stores it under a mutex and wakes the waiting test.
// The hub, the caches, the connector, the library and the demo world are shared by the whole
// process, so TearDown has to reset each of them for the next test.
class ConfigureMdlDevEmuTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // The temporary directory holds the user folder of this test, so nothing a test stores reaches
    // the next one. AMBREL_HOME is set before the data hub is first used.
    ASSERT_TRUE(m_home.isValid());
    qputenv("AMBREL_HOME", m_home.path().toLocal8Bit());
    CDevEmuTimescale::SetFactor(0.01);
    World().Load(CDevEmuWorldFile::Demo());
    InstallReachability(&m_reachability);
    const QString folder = m_home.path() + QStringLiteral("/data/users/admin");
    QDir().mkpath(folder);
    // The record starts zeroed and at most size - 1 bytes are copied, so the last byte stays zero
    // and the name is terminated.
    Tarsk_UserInfo admin{};
    std::strncpy(admin.Name, "admin", sizeof(admin.Name) - 1);
    // The hub gets the user and the folder before groups and devices are loaded; the folder must
    // exist by then.
    CDataHub::GetInstance()->SetLoginUser(admin, folder);
    ASSERT_TRUE(CDataHub::GetInstance()->LoadGroups());
    ASSERT_TRUE(CDataHub::GetInstance()->LoadDevices());
    CTuneboxLibrary::GetInstance()->Load();
    g_library = CTuneboxLibrary::GetInstance()->Table();
    ASSERT_TRUE(CTuneboxLibrary::IsComplete(g_library)) << "libTunebox.so beside the tests";
    // A copy in which only init differs. Changing g_library itself would make the counting
    // function call itself without end.
    TuneboxApi counting = g_library;
    counting.init = &configureMdlCountingInit;
    g_configureMdlInits = 0;
    CTuneboxLibrary::GetInstance()->Use(counting);
    // Created after the counting table is in use, so that every library session opened by its
    // modules is counted. The callback is set before the modules start, so no early message is
    // lost.
    m_router = std::make_unique<CLogicMdl>();
    m_router->SetAppCallback(&ConfigureMdlDevEmuTest::Collect, reinterpret_cast<intptr_t>(this));
    m_router->StartModules();
  }
  void TearDown() override
  {
    // The router goes first: its callback holds a pointer to this fixture, and its modules work on
    // the singletons released below.
    m_router.reset();
    // Logs out the devices that still hold a login. This needs both the device manager and the
    // connector, so it comes before their release. A device that was never logged in has no
    // positive handle and is passed over.
    for (int32_t id : m_devices) {
      Tarsk_DeviceInfo device{};
      if (CDeviceInfoManager::GetInstance()->CopyDevice(id, device) && device.LoginHandle > 0)
        GetConnector(0, 0)->Logout(device.LoginHandle);
    }
    CPtzCache::Release();
    CSearchedDeviceCache::Release();
    CDataHub::Release();
    CDeviceInfoManager::Release();
    ReleaseConnector(0);
    // The library singleton outlives the fixture, so it is loaded again after the counting table
    // was put into it.
    CTuneboxLibrary::GetInstance()->Load();
    // The installed reachability object is a member of this fixture; the pointer has to be cleared
    // before the member is destroyed.
    InstallReachability(nullptr);
    World().Load(SDevEmuWorldSettings());
    CDevEmuTimescale::SetFactor(0);
    qunsetenv("AMBREL_HOME");
  }
  static CDevEmuWorld& World() { return CDevEmuWorld::Instance(); }

  // Static because the router takes a plain function; the user value carries the fixture. Only the
  // App part of the message is kept, as a copy, and the mutex is needed because a test may be
  // scanning the list at that moment.
  static int Collect(const ModuleMessage& message, intptr_t user)
  {
    auto* self = reinterpret_cast<ConfigureMdlDevEmuTest*>(user);
    QMutexLocker lock(&self->m_seenMutex);
    self->m_seen.push_back(message.App);
    self->m_seenAdded.wakeAll();
    return 0;
  }

  // The first message to the app side that matches, waiting up to kConfigureMdlWaitMs.
  bool WaitSeen(const std::function<bool(const AppMessage&)>& match, AppMessage* out = nullptr)
  {
    // One deadline covers the whole wait, so wake-ups by messages that do not match cannot prolong
    // it. The list is scanned from its start each time, so a message that arrived before the call
    // is found too; a test that wants a new one clears the list first. The match runs with the
    // mutex held and must not call Seen or ClearSeen, which would lock it again.
    QDeadlineTimer deadline(kConfigureMdlWaitMs);
    QMutexLocker lock(&m_seenMutex);
    for (;;) {
      for (const AppMessage& m : m_seen) {
        if (match(m)) {
          if (out)
            *out = m;
          return true;
        }
      }
      // The wait gives the mutex up while it sleeps, so Collect can add to the list, and holds it
      // again when the scan is repeated.
      if (!m_seenAdded.wait(&m_seenMutex, deadline))
        return false;
    }
  }
  // Returns a copy, so the caller can walk through it without the mutex while further messages
  // arrive.
  std::vector<AppMessage> Seen()
  {
    QMutexLocker lock(&m_seenMutex);
    return m_seen;
  }

  // All fields start at zero, so a test sets only what its request uses and an unset buffer
  // pointer is null. Ids count up from 1001 and are not repeated within a test, which lets an
  // answer be matched to its request.
  AppMessage Request(int32_t type, int32_t deviceId)
  {
    AppMessage m;
    std::memset(&m, 0, sizeof m);
    m.Type = type;
    m.Kind = MessageKind_Request;
    m.Id = ++m_lastId;
    m.DeviceId = deviceId;
    return m;
  }
  // Posts the request and waits for its first answer; false when none came.
  bool Ask(const AppMessage& request, AppMessage* reply)
  {
    // Posting before waiting loses nothing: an answer that comes at once is already in the list
    // when WaitSeen scans it. When no answer comes, reply is left as it was.
    m_router->PostFromApp(request);
    return WaitSeen(
        [&](const AppMessage& m) {
          return m.Kind == MessageKind_Response && m.Id == request.Id && m.Type == request.Type;
        },
        reply);
  }
  // The answer's result, or a text that no result equals.
  int32_t Result(const AppMessage& request)
  {
    // INT32_MIN means no answer within the wait, so a timeout cannot pass for a refusal, which is
    // answered with -1.
    AppMessage reply;
    return Ask(request, &reply) ? reply.Result : INT32_MIN;
  }
  // The module's notifications of the device, in arrival order, up to the
  // answer of the request (everything travels through the router in order).
  std::vector<int32_t> NotesUntilAnswered(const AppMessage& request, std::vector<AppMessage>* notes = nullptr,
                                          AppMessage* answer = nullptr)
  {
    // Notifications of earlier requests would otherwise be counted as belonging to this one.
    ClearSeen();
    std::vector<int32_t> types;
    AppMessage reply;
    if (!Ask(request, &reply))
      return {-1};
    if (answer)
      *answer = reply;
    for (const AppMessage& m : Seen()) {
      // The walk ends at the answer, so a notification sent after it is not part of the result.
      if (m.Kind == MessageKind_Response && m.Id == request.Id)
        break;
      // Only the device of the request counts, and notifications of type 8 are left out, so the
      // expected lists of the tests need not name them.
      if (m.Kind == MessageKind_Notification && m.DeviceId == request.DeviceId && m.Type != 8) {
        types.push_back(m.Type);
        if (notes)
          notes->push_back(m);
      }
    }
    return types;
  }
  void ClearSeen()
  {
    QMutexLocker lock(&m_seenMutex);
    m_seen.clear();
  }

  // Into the device list only; not logged in.
  int32_t AddRecorder(const char* password = "admin", int emulated = kConfigureMdlRecorder)
  {
    // The password is part of the name, so records of the same emulated device with different
    // passwords differ: device-2-admin and device-2-wrong. The address follows from the number, 20
    // + 2 giving 127.0.0.22.
    Tarsk_DeviceInfo record{};
    std::snprintf(record.Name, sizeof record.Name, "device-%d-%s", emulated, password);
    std::snprintf(record.Address, sizeof record.Address, "127.0.0.%d", 20 + emulated);
    std::strncpy(record.UserName, "admin", sizeof(record.UserName) - 1);
    std::strncpy(record.Password, password, sizeof(record.Password) - 1);
    record.Port = 9000;
    record.DeviceType = 2;
    record.RefCount = 1;
    // 1 means that the device was added; the record then carries its new ID. The ID is remembered
    // for the logout in TearDown.
    if (CDeviceInfoManager::GetInstance()->AddDevice(record) != 1)
      return -1;
    m_devices.push_back(record.ID);
    return record.ID;
  }
  // Logged in by the login module, as a first request would have it.
  int32_t LoggedInRecorder(int emulated = kConfigureMdlRecorder)
  {
    const int32_t id = AddRecorder("admin", emulated);
    // 100: logged in by this request.
    if (id <= 0 || Result(Request(kLogin, id)) != 100)
      return -1;
    return id;
  }
  ISocketInterFace* Connector() { return GetConnector(0, 0); }
  // The current login handle, or 0 for a device the manager does not know. A positive value means
  // logged in.
  int32_t LoginOf(int32_t id)
  {
    Tarsk_DeviceInfo device{};
    return CDeviceInfoManager::GetInstance()->CopyDevice(id, device) ? device.LoginHandle : 0;
  }
  // The cast is not checked at run time; it relies on the router keeping the configuration module
  // under this id.
  CConfigureMdl* Module() { return static_cast<CConfigureMdl*>(m_router->Module(ModuleId_Configure)); }

  // Declared before the mutex and the list that Collect uses, so by default it would be destroyed
  // after them. The reset in TearDown ends it while they still exist.
  std::unique_ptr<CLogicMdl> m_router;
  std::vector<int32_t> m_devices;

private:
  QTemporaryDir m_home;
  CEmulatorReachability m_reachability;
  QMutex m_seenMutex;
  QWaitCondition m_seenAdded;
  std::vector<AppMessage> m_seen;
  int32_t m_lastId = 1000;
};

// The key of the PTZ cache for one channel: device 7, channel 2 gives "7:2".
QByteArray keyOf(int32_t id, int32_t channel)
{
  return QByteArray::number(id) + ':' + QByteArray::number(channel);
}

// "5,7"; "-" for a channel the cache has no list of.
std::string presetsOf(const QByteArray& key)
{
  // An empty text is not the same as "-": it means that the cache has a list for the channel and
  // the list is empty, as after the last preset is deleted.
  if (!CPtzCache::GetInstance()->HasPresets(key))
    return "-";
  auto block = std::make_unique<PtzPresetBlock>();
  CPtzCache::GetInstance()->GetPresets(key, *block);
  std::string text;
  for (int i = 0; i < block->Count; ++i)
    text += (i ? "," : "") + std::to_string(block->Records[i].PresetNumber());
  return text;
}

// The presets of a tour in the order of its points, "5,5,9" for three of them. "-" means that the
// cache has no such tour, an empty text that the tour is there without points. The cast keeps
// numbers above 127 from coming out negative.
std::string tourOf(const QByteArray& key, int32_t tour)
{
  QByteArray presets;
  if (!CPtzCache::GetInstance()->GetTourPresets(key, tour, presets))
    return "-";
  std::string text;
  for (int i = 0; i < presets.size(); ++i)
    text += (i ? "," : "") + std::to_string(static_cast<uint8_t>(presets[i]));
  return text;
}

// ---- PTZ --------------------------------------------------------------------

struct PtzStep {
  const char* name;
  int32_t type;
  // Sent in Param1 and expected unchanged as the command in the device's PTZ log.
  int32_t command;
  int32_t channel;
  int32_t tour;     // Param2
  int32_t preset;   // Param3 of the tour points
  intptr_t value;   // Param6: the preset of 253..255, the dwell time of 257
  // The expected answer. With 0 the step must also add exactly one entry to the PTZ log.
  int32_t result;
  const char* presets;  // channel 2 afterwards
  const char* tour1;    // tour 1 of channel 2 afterwards
};

// The steps build on each other and must stay in this order. Tour 1 grows to "5,5,9"; deleting
// preset 5 takes both of its points out and leaves "9"; removing the point of 9 leaves an empty
// tour, and only the clear command makes the tour itself disappear. A preset that the cache does
// not know is still accepted as a point.
const PtzStep kPtzSteps[] = {
    {"set_preset_5", kSetPreset, 17, 2, 0, 0, 5, 0, "5", "-"},
    {"set_preset_5_again_keeps_one", kSetPreset, 17, 2, 0, 0, 5, 0, "5", "-"},
    {"preset_of_another_channel", kSetPreset, 17, 1, 0, 0, 7, 0, "5", "-"},
    {"add_point_of_preset_5", kAddTourPoint, 26, 2, 1, 5, 3, 0, "5", "5"},
    {"add_the_same_point_again", kAddTourPoint, 26, 2, 1, 5, 3, 0, "5", "5,5"},
    {"add_point_of_unknown_preset_9", kAddTourPoint, 26, 2, 1, 9, 3, 0, "5", "5,5,9"},
    {"go_to_preset_changes_nothing", kGotoPreset, 19, 2, 0, 0, 5, 0, "5", "5,5,9"},
    {"delete_preset_5_leaves_its_tours", kDeletePreset, 18, 2, 0, 0, 5, 0, "", "9"},
    {"remove_point_of_preset_9_keeps_the_tour", kRemoveTourPoint, 27, 2, 1, 9, 0, 0, "", ""},
    {"clear_tour_1", kClearTour, 30, 2, 1, 0, 0, 0, "", "-"},
    {"failed_set_on_a_missing_channel", kSetPreset, 17, kMissingChannel, 0, 0, 5, -1, "", "-"},
};

TEST_F(ConfigureMdlDevEmuTest, PresetAndTourCommandsReachTheDeviceAndAreMirroredIntoTheCache)
{
  const int32_t id = LoggedInRecorder();
  ASSERT_GT(id, 0);
  const QByteArray key = keyOf(id, 2);
  for (const PtzStep& step : kPtzSteps) {
    SCOPED_TRACE(step.name);
    AppMessage m = Request(step.type, id);
    m.Param0 = step.channel;
    m.Param1 = step.command;
    m.Param2 = step.tour;
    m.Param3 = step.preset;
    m.Param6 = step.value;
    // Taken before the request, so that the check below sees one new call and not one left by an
    // earlier step.
    const size_t calls = World().PtzLog().size();
    EXPECT_EQ(Result(m), step.result);
    EXPECT_EQ(presetsOf(key), step.presets);
    EXPECT_EQ(tourOf(key, 1), step.tour1);
    if (step.result == 0) {
      ASSERT_EQ(World().PtzLog().size(), calls + 1);
      EXPECT_EQ(World().PtzLog().back().command, step.command);
      EXPECT_EQ(World().PtzLog().back().channel, step.channel);
    }
    if (step.type == kSetPreset && step.result == 0) {
      // The cached record holds the channel in byte 0 and the preset number in byte 1, here 2 and
      // 5 for the first step. Comparing the whole record also proves that the other bytes are
      // zero.
      PtzPresetRecord record{};
      ASSERT_TRUE(CPtzCache::GetInstance()->FindPreset(keyOf(id, step.channel), static_cast<int32_t>(step.value),
                                                       record));
      PtzPresetRecord expected{};
      expected.Bytes[0] = static_cast<uint8_t>(step.channel);
      expected.Bytes[1] = static_cast<uint8_t>(step.value);
      EXPECT_EQ(std::memcmp(&record, &expected, sizeof record), 0);
    }
  }
  // Channel 1 keeps its preset although channel 2 was changed many times, and the failed set
  // leaves no list at all for the missing channel, not even an empty one.
  EXPECT_EQ(presetsOf(keyOf(id, 1)), "7");
  EXPECT_EQ(presetsOf(keyOf(id, kMissingChannel)), "-");
  // The device holds what the cache says of channel 2.
  EXPECT_TRUE(World().PtzState(kConfigureMdlRecorder, 2).presets.empty());
  EXPECT_EQ(World().PtzState(kConfigureMdlRecorder, 1).presets, std::vector<int>{7});
}

// Two ways of having no login: a device in the list that was never logged in, and an id that is
// not in the list. Both are answered with -1, leave the cache without a list and do not reach the
// device.
TEST_F(ConfigureMdlDevEmuTest, PtzOfAnUnknownOrLoggedOutDeviceIsRefusedWithoutACall)
{
  const int32_t away = AddRecorder();
  ASSERT_GT(away, 0);
  const size_t calls = World().PtzLog().size();
  for (int32_t id : {away, 4242}) {
    AppMessage m = Request(kSetPreset, id);
    m.Param1 = 17;
    // Param0 stays 0 from Request, so channel 0 is the one to look up in the cache.
    m.Param6 = 5;
    EXPECT_EQ(Result(m), -1) << id;
    EXPECT_EQ(presetsOf(keyOf(id, 0)), "-");
  }
  EXPECT_EQ(World().PtzLog().size(), calls);
}

struct PanTiltCase {
  const char* name;
  int32_t channel;
  // Goes into Param7; any value other than 0 asks for a stop.
  intptr_t stop;
  bool noted;
  // Looked at only when noted is true.
  int32_t notedResult;
  int32_t result;
};

// The stop comes last and on the channel of the first start, so that nothing is moving any more
// when the test ends. A failed start is reported too, with -1 in the notification as well as in
// the answer.
const PanTiltCase kPanTiltCases[] = {
    {"start_that_the_device_takes", 0, 0, true, 0, 0},
    {"start_on_a_missing_channel", kMissingChannel, 0, true, -1, -1},
    {"stop", 0, 1, false, 0, 0},
};

TEST_F(ConfigureMdlDevEmuTest, APanTiltStartIsReportedWithItsResultAndAStopIsNot)
{
  const int32_t id = LoggedInRecorder();
  ASSERT_GT(id, 0);
  for (const PanTiltCase& c : kPanTiltCases) {
    SCOPED_TRACE(c.name);
    ClearSeen();
    AppMessage m = Request(kPanTilt, id);
    m.Param0 = c.channel;
    m.Param1 = 3;
    m.Param2 = 6;
    m.Param7 = c.stop;
    std::vector<AppMessage> notes;
    AppMessage reply;
    const std::vector<int32_t> types = NotesUntilAnswered(m, &notes, &reply);
    // Has to end the test on a mismatch, since notes[0] is read right below.
    ASSERT_EQ(types.size(), c.noted ? 1u : 0u);
    if (c.noted) {
      EXPECT_EQ(types[0], kNotePanTiltStarted);
      EXPECT_EQ(notes[0].Param0, c.channel);
      EXPECT_EQ(notes[0].Param1, 3);
      EXPECT_EQ(notes[0].Param2, c.notedResult);
    }
    EXPECT_EQ(reply.Result, c.result);
    // Only a case the device accepted is compared with the last log entry. The speed sent in
    // Param2 arrives as p1.
    if (c.result == 0) {
      const SDevEmuPtzCall last = World().PtzLog().back();
      EXPECT_EQ(last.command, 3);
      EXPECT_EQ(last.p1, 6);
      EXPECT_EQ(last.stop, c.stop != 0);
    }
  }
  // -1 means that no movement is running: the stop of the last case ended the one started by the
  // first.
  EXPECT_EQ(World().PtzState(kConfigureMdlRecorder, 0).moving, -1);
}

struct TourStartCase {
  const char* name;
  // Decides the outcome of the login, since the rest of the two records points to the same
  // emulated recorder.
  const char* password;
  int32_t result;
};

const TourStartCase kTourStartCases[] = {
    {"login_succeeds_then_the_tour_runs", "admin", 0},
    {"login_fails", "wrong", -1},
};

// The request itself sets off the login. With the right password the tour command follows and the
// answer is 0; with the wrong one the answer is -1, the device gets no PTZ command and the cache
// keeps no tour state.
TEST_F(ConfigureMdlDevEmuTest, ATourStartOfADeviceNotLoggedInAsksForTheLoginFirst)
{
  for (const TourStartCase& c : kTourStartCases) {
    SCOPED_TRACE(c.name);
    const int32_t id = AddRecorder(c.password);
    ASSERT_GT(id, 0);
    // The point of the test is lost if the device is already logged in, so this is made sure of
    // first.
    ASSERT_EQ(CDataHub::GetInstance()->GetDeviceLoginState(id), 0);
    AppMessage m = Request(kRunTour, id);
    m.Param0 = 1;
    m.Param1 = 28;
    m.Param2 = 4;
    const size_t calls = World().PtzLog().size();
    EXPECT_EQ(Result(m), c.result);
    PtzTourState state{};
    if (c.result == 0) {
      EXPECT_GT(LoginOf(id), 0);
      ASSERT_EQ(World().PtzLog().size(), calls + 1);
      EXPECT_EQ(World().PtzLog().back().command, 28);
      EXPECT_EQ(World().PtzLog().back().p1, 4);
      // GetTourState gives 0 when the channel has a state and -1 when it has none. The channel is
      // 1, from Param0, and the third value of the state is the device id.
      ASSERT_EQ(CPtzCache::GetInstance()->GetTourState(keyOf(id, 1), state), 0);
      EXPECT_EQ(state[2], id);
    } else {
      EXPECT_EQ(World().PtzLog().size(), calls);
      EXPECT_EQ(CPtzCache::GetInstance()->GetTourState(keyOf(id, 1), state), -1);
    }
  }
}

// ---- Configuration records --------------------------------------------------

struct ReadCase {
  const char* name;
  int32_t message;
  int32_t type;
  // Sent in Param3; the alarm input case uses -1 for having no source.
  int32_t flag;
  std::vector<int32_t> notes;
};

// The order within notes is part of what is tested. An encoding read sends the record before the
// two stream tables, while a frame change sends its table before the record.
const ReadCase kReadCases[] = {
    {"encoding_gives_the_record_then_both_streams", kReadConfig, CFG_TYPE_ENCODE, 0,
     {kNoteConfigRead, kNoteStreamRates, kNoteStreamRates}},
    {"encoding_for_snapshots_gives_the_record_only", kReadConfig, CFG_TYPE_ENCODE_SNAPSHOT, 0, {kNoteConfigRead}},
    {"code_stream_value_gives_its_table_only", kCodeStreamRates, CFG_TYPE_CODE_STREAM_VALUE, 0, {kNoteQueryRates}},
    {"frame_change_gives_its_table_then_the_read", kFrameChangeRates, CFG_TYPE_FRAME_CHANGE, 0,
     {kNoteQueryRates, kNoteConfigRead}},
    {"alarm_input_without_a_source_reads_nothing", kReadConfig, CFG_TYPE_ALARM_IN, -1, {kNoteConfigRead}},
};

TEST_F(ConfigureMdlDevEmuTest, EachReadSendsItsNotificationsInOrderWithTablesInThePayload)
{
  const int32_t id = LoggedInRecorder();
  ASSERT_GT(id, 0);
  for (const ReadCase& c : kReadCases) {
    SCOPED_TRACE(c.name);
    ClearSeen();
    const CConfigTypeTable::SRow* row = CConfigTypeTable::Find(c.type);
    ASSERT_NE(row, nullptr);
    // The two rate requests use the fields differently: Param2 names the stream instead of the
    // buffer's size, and Param4 holds a record of the encoding type's size.
    const bool query = c.message != kReadConfig;
    std::vector<uint8_t> record(static_cast<size_t>(query ? CConfigTypeTable::Find(CFG_TYPE_ENCODE)->size
                                                          : row->size),
                                0xEE);
    int32_t queryTable[kBitRateTableValues] = {};
    int32_t format[7] = {0, 0, 0, 0, 25, 0, 0};
    AppMessage m = Request(c.message, id);
    m.Param0 = 0;
    m.Param1 = c.type;
    m.Param2 = query ? 1 : static_cast<int32_t>(record.size());
    m.Param3 = c.flag;
    // The message carries bare addresses of buffers that live for one pass of the loop.
    // NotesUntilAnswered returns only after the answer or the timeout, which keeps them alive
    // while the module works on the request.
    m.Param4 = reinterpret_cast<intptr_t>(record.data());
    m.Param5 = c.type == CFG_TYPE_FRAME_CHANGE ? reinterpret_cast<intptr_t>(format)
                                                : reinterpret_cast<intptr_t>(queryTable);
    std::vector<AppMessage> notes;
    EXPECT_EQ(NotesUntilAnswered(m, &notes), c.notes);
    int stream = 0;
    for (const AppMessage& note : notes) {
      // This notification hands back the caller's own buffer in Param4. For the alarm input the
      // read count is 0 and the first byte is still the 0xEE of the fill, so nothing was written.
      if (note.Type == kNoteConfigRead) {
        EXPECT_EQ(note.Param1, c.type);
        EXPECT_EQ(note.Param4, m.Param4);
        if (c.type == CFG_TYPE_ALARM_IN) {
          EXPECT_EQ(note.Param3, 0);
          EXPECT_EQ(record[0], 0xEE);
        } else {
          EXPECT_GT(note.Param3, 0) << "the library's read";
        }
        continue;
      }
      // The table is the message's own, not a pointer into the module.
      EXPECT_EQ(note.Param4, 0);
      int32_t table[kBitRateTableValues];
      std::memcpy(table, note.Data, sizeof table);
      if (note.Type == kNoteStreamRates) {
        EXPECT_EQ(note.Param1, CFG_TYPE_ENCODE);
        // Two tables are expected for an encoding read, the first for stream 0 and the second for
        // stream 1.
        EXPECT_EQ(note.Param2, stream++);
      } else {
        EXPECT_EQ(note.Param1, 1) << "the stream";
        // The first six values are the rates to choose from, and Param2 must be one of them; the
        // value after them is 1.
        EXPECT_NE(std::find(table, table + 6, note.Param2), table + 6) << "the library's rate among the six";
        EXPECT_EQ(table[6], 1);
      }
      // Counts the values other than zero. As the seventh value of a query table is already 1,
      // more than one means that at least one rate is there as well.
      int filled = 0;
      for (int32_t value : table)
        filled += value != 0;
      EXPECT_GT(filled, 1);
    }
  }
}

// Follows one device through read, save, refused save and read again, and counts the init calls to
// show that the library session is opened once and kept. A second device then brings the count to
// two.
TEST_F(ConfigureMdlDevEmuTest, ARecordIsReadAndSavedThroughOneLibrarySessionOfTheDevice)
{
  const int32_t id = LoggedInRecorder();
  ASSERT_GT(id, 0);
  std::vector<uint8_t> record(2980, 0xEE);
  AppMessage read = Request(kReadConfig, id);
  read.Param1 = CFG_TYPE_NET_COMMON;
  read.Param0 = -1;
  read.Param2 = static_cast<int32_t>(record.size());
  read.Param4 = reinterpret_cast<intptr_t>(record.data());
  std::vector<AppMessage> notes;
  ASSERT_EQ(NotesUntilAnswered(read, &notes), std::vector<int32_t>{kNoteConfigRead});
  EXPECT_EQ(notes[0].Param3, 1);
  EXPECT_EQ(notes[0].Param2, 2980);
  const uint8_t address[4] = {127, 0, 0, 20 + kConfigureMdlRecorder};
  EXPECT_EQ(std::memcmp(record.data() + 68, address, 4), 0);

  // The RTSP part of the same record, written back as its own service block.
  for (size_t i = 2568; i < 2980; ++i)
    record[i] = static_cast<uint8_t>(i);
  AppMessage save = Request(kSaveConfig, id);
  save.Param0 = -1;
  save.Param1 = CFG_TYPE_NET_RTSP;
  // The size given is that of the whole record, although the save sends only its last part: 412
  // bytes from offset 2568, which end exactly at 2980.
  save.Param2 = static_cast<int32_t>(record.size());
  save.Param4 = reinterpret_cast<intptr_t>(record.data());
  notes.clear();
  ASSERT_EQ(NotesUntilAnswered(save, &notes), std::vector<int32_t>{kNoteConfigSaved});
  EXPECT_EQ(notes[0].Param1, CFG_TYPE_NET_RTSP);
  EXPECT_GE(notes[0].Param2, 0);
  // Kept for the refused save below, where the number of writes must not have grown.
  const auto writes = World().ConfigWrites();
  ASSERT_FALSE(writes.empty());
  EXPECT_EQ(writes.back().command, kConfigureMdlRtspCommand);
  EXPECT_EQ(writes.back().data, QByteArray(reinterpret_cast<const char*>(record.data()) + 2568, 412));

  // A type without a save sends nothing to the device.
  AppMessage refused = Request(kSaveConfig, id);
  refused.Param1 = CFG_TYPE_SYSTEM_FUNCTION;
  refused.Param2 = static_cast<int32_t>(record.size());
  refused.Param4 = reinterpret_cast<intptr_t>(record.data());
  notes.clear();
  ASSERT_EQ(NotesUntilAnswered(refused, &notes), std::vector<int32_t>{kNoteConfigSaved});
  EXPECT_EQ(notes[0].Param2, TARSK_CLIENT_ERROR_NOT_SUPPORTED);
  EXPECT_EQ(World().ConfigWrites().size(), writes.size());

  // The same message is posted again with its old id. That works because NotesUntilAnswered clears
  // the list first, so the earlier answer cannot be taken for the new one.
  EXPECT_EQ(NotesUntilAnswered(read), std::vector<int32_t>{kNoteConfigRead});
  EXPECT_EQ(g_configureMdlInits.load(), 1);
  EXPECT_EQ(Module()->SessionCount(), 1);

  // Another device has a session of its own.
  const int32_t camera = LoggedInRecorder(1);
  ASSERT_GT(camera, 0);
  read.DeviceId = camera;
  // A fresh id is drawn for the second device; the buffer and the other fields are used again as
  // they are.
  read.Id = Request(kReadConfig, camera).Id;
  EXPECT_EQ(NotesUntilAnswered(read), std::vector<int32_t>{kNoteConfigRead});
  EXPECT_EQ(g_configureMdlInits.load(), 2);
  EXPECT_EQ(Module()->SessionCount(), 2);
}

// Param4 stays 0 while Param2 still promises 2980 bytes, so the size alone must not be enough. The
// answer is -1 and no notification goes out.
TEST_F(ConfigureMdlDevEmuTest, ReadsAndSavesWithoutABufferAreRefused)
{
  const int32_t id = LoggedInRecorder();
  ASSERT_GT(id, 0);
  for (int32_t type : std::vector<int32_t>{kReadConfig, kSaveConfig, kChannelNames}) {
    SCOPED_TRACE(type);
    ClearSeen();
    AppMessage m = Request(type, id);
    m.Param1 = CFG_TYPE_NET_COMMON;
    m.Param2 = 2980;
    AppMessage reply;
    EXPECT_EQ(NotesUntilAnswered(m, nullptr, &reply), std::vector<int32_t>{});
    EXPECT_EQ(reply.Result, -1);
  }
}

TEST_F(ConfigureMdlDevEmuTest, ChannelNamesFromTheDeviceEndWithinTheirWidth)
{
  const int32_t id = LoggedInRecorder();
  ASSERT_GT(id, 0);
  // Names that fill their whole fields, none of them terminated.
  const QByteArray unterminated(2048, 'A');
  ASSERT_GE(Connector()->SetDevConfig(LoginOf(id), id, kChannelNamesCommand, -1, unterminated.constData(), 2048),
            0);
  // 32 names of 64 bytes make the 2048 bytes; the 16 behind them are a guard that must keep its
  // 'x'.
  std::vector<char> names(2048 + 16, 'x');
  AppMessage m = Request(kChannelNames, id);
  m.Param4 = reinterpret_cast<intptr_t>(names.data());
  // Posted directly and not through Ask, because the names are complete when their notification
  // comes, and that is what the test waits for.
  m_router->PostFromApp(m);
  AppMessage note;
  ASSERT_TRUE(WaitSeen([&](const AppMessage& n) { return n.Type == kNoteChannelNames && n.DeviceId == id; }, &note));
  EXPECT_EQ(note.Param4, m.Param4);
  EXPECT_EQ(note.Param0, 1) << "the library's result";
  for (int i = 0; i < 32; ++i) {
    const char* name = names.data() + i * 64;
    // The device holds 64 letters in each field. 63 means that the last byte was given up for the
    // terminator; 64 would be a name running into the next one.
    EXPECT_EQ(strnlen(name, 64), 63u) << "name " << i;
  }
  // Nothing past the names' block is touched.
  EXPECT_EQ(names[2048], 'x');
}

// One mode request: mounting is seeded at offset 0 of the device's record, mode is sent in Param1,
// and view is the code expected at offset 4 afterwards.
struct FishEyeCase {
  const char* name;
  int32_t mounting;
  int32_t mode;
  int32_t view;
};

// Only mode 0 depends on the mounting: 2 gives view 2, while 0 gives view 9. Mode 7 is not known,
// so the view keeps the 5 that the test put there.
const FishEyeCase kFishEyeCases[] = {
    {"mode_0_on_a_wall", 2, 0, 2}, {"mode_0_elsewhere", 0, 0, 9}, {"mode_1", 0, 1, 10},
    {"mode_2", 0, 2, 6},           {"mode_3", 0, 3, 0},           {"mode_4", 0, 4, 3},
    {"unknown_mode_keeps_it", 0, 7, 5},
};

TEST_F(ConfigureMdlDevEmuTest, TheFishEyeModeRewritesOnlyTheViewCodeOfTheDevicesRecord)
{
  const int32_t id = LoggedInRecorder();
  ASSERT_GT(id, 0);
  for (const FishEyeCase& c : kFishEyeCases) {
    SCOPED_TRACE(c.name);
    // The record is seeded anew for each case. 5 is the view before the change, and 77 in the last
    // four bytes shows whether the rest of the record survives the rewrite.
    uint8_t record[40] = {};
    putInt(record, 0, c.mounting);
    putInt(record, 4, 5);
    putInt(record, 36, 77);
    ASSERT_GE(Connector()->SetDevConfig(LoginOf(id), id, kFishEyeCommand, -1, record, 40), 0);
    AppMessage m = Request(kFishEyeMode, id);
    m.Param0 = 0;
    m.Param1 = c.mode;
    EXPECT_EQ(Result(m), 0);
    // Held by value, because written points into its data.
    const SDevEmuConfigWrite last = World().ConfigWrites().back();
    EXPECT_EQ(last.command, kFishEyeCommand);
    ASSERT_EQ(last.data.size(), 40);
    const auto* written = reinterpret_cast<const uint8_t*>(last.data.constData());
    EXPECT_EQ(intAt(written, 0), c.mounting);
    EXPECT_EQ(intAt(written, 4), c.view);
    EXPECT_EQ(intAt(written, 36), 77);
  }
}

// The answer is 0 here as well, so it does not tell whether anything was done; the number of
// writes has to show it.
TEST_F(ConfigureMdlDevEmuTest, TheFishEyeModeOfADeviceNotLoggedInIsAnsweredWithoutAWrite)
{
  const int32_t id = AddRecorder();
  ASSERT_GT(id, 0);
  const size_t writes = World().ConfigWrites().size();
  AppMessage m = Request(kFishEyeMode, id);
  m.Param1 = 1;
  EXPECT_EQ(Result(m), 0);
  EXPECT_EQ(World().ConfigWrites().size(), writes);
}

struct DecoderCase {
  const char* name;
  int32_t type;
  // Whether Param4 gets the address of the tours block. Without it the tour request is refused.
  bool buffer;
  int32_t result;
};

const DecoderCase kDecoderCases[] = {
    {"channel_names_kept_by_the_hub", kDecoderChannelNames, false, 0},
    {"channel_tours_read", kReadChannelTours, true, 1},
    {"channel_tours_saved", kSaveChannelTours, true, 1},
    {"channel_tours_without_a_buffer", kReadChannelTours, false, -1},
    {"decoder_setting_answers_its_division", kDecoderSetting, false, 1},
    {"channel_state_is_read_and_refused", kDecoderChannelState, false, -1},
};

TEST_F(ConfigureMdlDevEmuTest, TheDecoderRequestsAnswerAsTheirBlocksAllow)
{
  const int32_t id = LoggedInRecorder();
  ASSERT_GT(id, 0);
  // The decoder's setting block, put on the device before the loop with 4 at offset 4. The setting
  // request must bring that 4 back in Param1. As this write happens before the counting starts, it
  // does not disturb the cases.
  std::vector<uint8_t> setting(2624, 0);
  putInt(setting.data(), 4, 4);
  ASSERT_GE(Connector()->SetDevConfig(LoginOf(id), 0, 98, -1, setting.data(), 2624), 0);
  // One block serves both tour cases: the read may fill it and the save sends it. Only the size
  // and the command of the write are checked, not its content.
  std::vector<uint8_t> tours(214660, 0x5A);
  for (const DecoderCase& c : kDecoderCases) {
    SCOPED_TRACE(c.name);
    const size_t writes = World().ConfigWrites().size();
    AppMessage m = Request(c.type, id);
    m.Param0 = 0;
    m.Param4 = c.buffer ? reinterpret_cast<intptr_t>(tours.data()) : 0;
    m.Param6 = 0;
    AppMessage reply;
    ASSERT_TRUE(Ask(m, &reply));
    EXPECT_EQ(reply.Result, c.result);
    if (c.type == kDecoderChannelNames) {
      QByteArray names;
      CDataHub::GetInstance()->GetChannelNames(id, names);
      EXPECT_EQ(names.size(), CDataHub::kChannelNameBlockSize);
    }
    if (c.type == kDecoderSetting) {
      EXPECT_EQ(reply.Param1, 4);
    }
    // Of all the cases only the save of the tours may write to the device.
    const size_t expectedWrites = c.type == kSaveChannelTours ? writes + 1 : writes;
    ASSERT_EQ(World().ConfigWrites().size(), expectedWrites);
    if (c.type == kSaveChannelTours) {
      EXPECT_EQ(World().ConfigWrites().back().command, 97);
      EXPECT_EQ(World().ConfigWrites().back().data.size(), 214660);
    }
  }
}

// An unhandled type still gets an answer, so the app side is not left waiting. Result would give
// INT32_MIN for silence, which the comparison with -1 tells apart.
TEST_F(ConfigureMdlDevEmuTest, UnhandledTypesAreAnsweredWithMinusOne)
{
  const int32_t id = LoggedInRecorder();
  ASSERT_GT(id, 0);
  for (int32_t type : std::vector<int32_t>{252, 256, 270, 272, 300, 349, kDecoderReserved274, kDecoderReserved277}) {
    AppMessage m = Request(type, id);
    EXPECT_EQ(Result(m), -1) << type;
  }
  // Kept out of the loop because this request also carries a value in Param2.
  AppMessage log = Request(kDeviceLog, id);
  log.Param2 = 3;
  EXPECT_EQ(Result(log), -1);
}

TEST_F(ConfigureMdlDevEmuTest, ALanSearchNotificationFillsTheHubsListAndReportsTheEnd)
{
  // Only the maker's SDK is built for this test; the search covers its devices.
  SDevEmuWorldSettings makers = CDevEmuWorldFile::Demo();
  // Loading the reduced settings replaces the demo world, so the devices counted at the end are
  // just those the search is expected to find.
  makers.devices.erase(std::remove_if(makers.devices.begin(), makers.devices.end(),
                                      [](const SDevEmuDeviceConfig& d) { return d.vendor != QLatin1String("maker"); }),
                       makers.devices.end());
  World().Load(makers);
  // Built by hand instead of with Request, since this is a notification: it has neither id nor
  // device, and the test waits for the report of the end, not for an answer.
  AppMessage m;
  std::memset(&m, 0, sizeof m);
  m.Type = kLanSearch;
  m.Kind = MessageKind_Notification;
  m_router->PostFromApp(m);
  AppMessage done;
  ASSERT_TRUE(WaitSeen([](const AppMessage& n) { return n.Type == kNoteLanSearchDone; }, &done));
  EXPECT_EQ(done.Kind, MessageKind_Notification);
  EXPECT_EQ(done.Result, 0);
  Tarsk_LanDeviceInfo found{};
  // 0 means that found was filled with an entry; any other value ends the walk. The list is read
  // only after the end was reported, when the search has filled it.
  int count = 0;
  for (int32_t at = CSearchedDeviceCache::GetInstance()->GetFirstLanSearchResult(&found); at == 0;
       at = CSearchedDeviceCache::GetInstance()->GetNextLanSearchResult(&found)) {
    // A length below the field's size means that the name is terminated within its field.
    EXPECT_LT(strnlen(found.Name, sizeof found.Name), sizeof found.Name);
    ++count;
  }
  EXPECT_EQ(count, static_cast<int>(World().Devices().size()));
}

}  // namespace
