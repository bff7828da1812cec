// Every request that a page waits on, or that lends the core a buffer, gets
// its answer through the exports, whether the device can serve it or not:
// channel names, captures into the capture folder, device record searches
// and device log queries, over the device login module, the configuration,
// live-view and playback modules, the maker's and Hikvision's connectors,
// their stand-ins and the device emulator's demo world. After each answer
// nothing of the request is left pending on the app side.
#include <QDateTime>
#include <QDir>

#include <cstring>
#include <string>
#include <vector>

#include "DevEmuModuleTest.h"
#include "DevEmuWorldFile.h"
#include "EmulatorReachability.h"
#include "TarskEvents.h"
#include "TarskRecords.h"
#include "frame/ClientContext.h"
#include "store/DataHub.h"

namespace {

constexpr int kDemoRecorder = 2;   // the maker's 4-channel recorder, 127.0.0.22:9000
constexpr int kDemoHikvision = 6;  // Hikvision camera, 127.0.0.26:8000
constexpr int32_t kUnknownDevice = 999;
constexpr int kNamesBytes = 2048;
constexpr char kUntouched = '\x7f';
// A minute: a bound on a loaded machine, not a pause; each wait ends as soon
// as its answer is there.
constexpr int kAnswerWaitMs = 60000;

class RequestAnswersDevEmuTest : public DevEmuModuleTest {
protected:
  void SetUp() override
  {
    ASSERT_NO_FATAL_FAILURE(SetUpWorld(0.02, CDevEmuWorldFile::Demo(), &m_reachability));
    InitLibrary();
  }

  int32_t AddLoggedIn(const char* address, int port, int vendor, const char* name)
  {
    const int32_t id = Tarsk_Client_AddDeviceByIP(address, port, "admin", "admin", vendor, name, 0);
    EXPECT_GT(id, 0) << name;
    EXPECT_TRUE(WaitUntil([id] { return CDataHub::GetInstance()->GetDeviceLoginState(id) == 2; }, kAnswerWaitMs))
        << name;
    return id;
  }
  int32_t AddRecorder() { return AddLoggedIn("127.0.0.22", 9000, 0, "recorder"); }
  // Listed, but nothing answers at its address: it is never logged in.
  int32_t AddSilentDevice()
  {
    const int32_t id = Tarsk_Client_AddDeviceByIP("127.0.0.29", 9000, "admin", "admin", 0, "silent", 0);
    EXPECT_GT(id, 0);
    return id;
  }
  static bool NothingPending()
  {
    return WaitUntil([] { return CClientContext::GetInstance()->PendingRequestCount() == 0; }, kAnswerWaitMs);
  }
  bool WaitEvent(int32_t cls, int32_t code, int32_t device, SeenEvent* seen)
  {
    return m_log.WaitFor(
        [&](const SeenEvent& e) {
          if (e.eventClass != cls || e.code != code || e.v[0] != device)
            return false;
          *seen = e;
          return true;
        },
        kAnswerWaitMs);
  }
  int Events(int32_t cls, int32_t code)
  {
    return m_log.Count(cls, code);
  }

  CEmulatorReachability m_reachability;
};

// The caller keeps its buffer until the answer, so a device that cannot be
// read answers too, with a failure and the buffer as the caller left it.
TEST_F(RequestAnswersDevEmuTest, ChannelNamesAreAnsweredForEveryDeviceAndAnUnreadBufferIsLeftAlone)
{
  const int32_t recorder = AddRecorder();
  const int32_t silent = AddSilentDevice();
  const struct {
    const char* name;
    int32_t device;
    intptr_t result;
    bool read;
  } cases[] = {
      {"logged in", recorder, 1, true},
      {"never logged in", silent, TARSK_CLIENT_ERROR_DEVICE_OFFLINE, false},
      {"not in the list", kUnknownDevice, TARSK_CLIENT_ERROR_DEVICE_NOTEXIST, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<char> names(kNamesBytes, kUntouched);
    ASSERT_EQ(Tarsk_Client_GetChannelName(c.device, names.data()), 1);
    SeenEvent answer{};
    ASSERT_TRUE(WaitEvent(TARSK_EVENT_CLASS_CONFIG, TARSK_EVENT_CONFIG_CHANNEL_NAMES, c.device, &answer));
    EXPECT_EQ(answer.v[2], c.result);
    EXPECT_EQ(answer.v[3], reinterpret_cast<intptr_t>(names.data()));
    EXPECT_EQ(std::string(names.begin(), names.end()) == std::string(kNamesBytes, kUntouched), !c.read);
    EXPECT_TRUE(NothingPending());
  }
}

// A capture into the capture folder is announced when it succeeds; one that
// fails is answered too, so that the app side lets go of the request, and
// leaves neither an event nor a file.
TEST_F(RequestAnswersDevEmuTest, ACaptureIntoTheCaptureFolderThatFailsIsAnsweredWithoutAnEvent)
{
  const int32_t recorder = AddRecorder();
  const int32_t silent = AddSilentDevice();
  SDevEmuFaults stalled;
  stalled.streamStall = true;
  ASSERT_TRUE(World().SetFaults(kDemoRecorder, stalled));
  const struct {
    const char* name;
    int32_t device;
  } cases[] = {
      {"its stream sends no picture", recorder},
      {"its login fails", silent},
      {"it is not in the list", kUnknownDevice},
  };
  char path[512] = {};
  ASSERT_GT(Tarsk_Client_GetCapturePath(path, sizeof path), 0);
  const QString folder = QString::fromLocal8Bit(path);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Tarsk_Client_CaptureByChannel(c.device, 0, 0, nullptr), 1);
    EXPECT_TRUE(NothingPending());
  }
  EXPECT_EQ(Events(TARSK_EVENT_CLASS_WINDOW, TARSK_EVENT_WINDOW_CAPTURED), 0);
  EXPECT_EQ(QDir(folder).entryList(QDir::Files).join(QLatin1Char(' ')).toStdString(), std::string()) << folder.toStdString();

  // The same recorder with its stream flowing again: announced as before.
  ASSERT_TRUE(World().SetFaults(kDemoRecorder, SDevEmuFaults()));
  ASSERT_EQ(Tarsk_Client_CaptureByChannel(recorder, 0, 0, nullptr), 1);
  SeenEvent captured{};
  ASSERT_TRUE(WaitEvent(TARSK_EVENT_CLASS_WINDOW, TARSK_EVENT_WINDOW_CAPTURED, recorder, &captured));
  EXPECT_TRUE(NothingPending());
}

// Each search ends in events the record pages can tell apart: records, or
// one failure naming the channel; none waits on an answer that never comes.
// The maker's and Hikvision's SDKs both hand their first login the handle 1,
// so each answer must name the device that was searched, not the first
// device with the handle.
TEST_F(RequestAnswersDevEmuTest, EveryDeviceRecordSearchIsAnsweredAndLeavesNothingPending)
{
  const int32_t recorder = AddRecorder();
  const int32_t hikvision = AddLoggedIn("127.0.0.26", 8000, 2, "hikvision");
  const int32_t silent = AddSilentDevice();
  const int64_t now = QDateTime::currentSecsSinceEpoch();
  const struct {
    const char* name;
    int32_t device;
    intptr_t result;  // 0: records arrive
  } cases[] = {
      {"the maker's recorder finds records", recorder, 0},
      {"the Hikvision connector searches nothing", hikvision, TARSK_CLIENT_ERROR_NOT_SUPPORTED},
      {"a device never logged in", silent, -1},
      {"a device not in the list", kUnknownDevice, -1},
  };
  int search = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_log.Clear();
    ASSERT_EQ(Tarsk_Client_QueryDeviceRecord(c.device, 1, now - 86400, now, 0, ++search), 0);
    SeenEvent answer{};
    ASSERT_TRUE(WaitEvent(TARSK_EVENT_CLASS_DEVICE, TARSK_EVENT_DEVICE_RECORD_FOUND, c.device, &answer));
    EXPECT_EQ(answer.v[2], c.result);
    if (c.result == 0) {
      ASSERT_NE(answer.v[3], 0);
    } else {
      EXPECT_EQ(answer.v[3], 0);
    }
    if (c.result == -1) {
      EXPECT_EQ(answer.v[1], 1) << "the failure names the searched channel";
    }
    EXPECT_TRUE(NothingPending());
  }
}

// The log page keeps its paging buttons off until it hears the paging state,
// so a query that cannot be read answers with it too: no page to go to.
TEST_F(RequestAnswersDevEmuTest, ADeviceLogQueryThatCannotBeReadAnswersWithItsPagingState)
{
  const int32_t silent = AddSilentDevice();
  const int64_t now = QDateTime::currentSecsSinceEpoch();
  for (int32_t operation : {0, 2}) {
    SCOPED_TRACE(operation);
    m_log.Clear();
    EXPECT_EQ(Tarsk_Client_QueryDeviceLogInfo(QStringLiteral("silent"), 0, 0, static_cast<int32_t>(now - 3600), 0,
                                              static_cast<int32_t>(now), 0, operation),
              0);
    SeenEvent paging{};
    ASSERT_TRUE(WaitEvent(TARSK_EVENT_CLASS_DEVICE, TARSK_EVENT_DEVICE_LOG_PAGING, silent, &paging));
    EXPECT_EQ(paging.v[1], 0) << "no earlier page";
    EXPECT_EQ(paging.v[2], 0) << "no next page";
    EXPECT_EQ(Events(TARSK_EVENT_CLASS_DEVICE, TARSK_EVENT_DEVICE_LOG_RECORD), 0);
    EXPECT_TRUE(NothingPending());
  }
}

}  // namespace
