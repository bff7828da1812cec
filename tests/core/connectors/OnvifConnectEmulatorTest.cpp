// The ONVIF connector over the real libQuillon, loaded by name as the core
// loads it, against the ONVIF device emulator and GStreamer's RTSP server on
// loopback: login results, live frames with the aspect ratio on I-frames,
// PTZ commands as the device receives them, reboot and clock in the device's
// request log, and WS-Discovery answers within the search's room. The test
// process takes a network namespace of its own where it may, so that its
// Probes and the library's notification port meet no other test.
#include "emulator_log.h"
#include "gst_peer.h"
#include "onvif_emulator.h"

#include "TarskRecords.h"
#include "connectors/ConnectorFactory.h"
#include "connectors/OnvifConnect.h"
#include "connectors/QuillonLibrary.h"
#include "util/MacSerial.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sched.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The tests drive one COnvifConnect per suite and check it from both ends: the values it returns,
// and the requests an emulator made for the test has logged. The network environment is set up
// before the suites, so LanSearch can ask whether Probes may be sent. A test starts its emulator,
// logs in through LogIn, which keeps the handle in m_login for TearDown, and then acts on that
// handle. Streaming tests also need the RTSP server, started at first need and kept for the suite.
// Frames arrive on another thread and are gathered under a mutex in Frames.
extern char** environ;

namespace {

// Guards against a peer that stalls, not measurements.
constexpr auto kGuard = std::chrono::seconds(30);
const char kUser[] = "admin";
const char kPassword[] = "Onvif-Connect-7";

// ---- a network of the process's own ----

bool runProgram(std::vector<std::string> args)
{
  // The pointers lead into the strings of args, which is taken by value so that they are writable
  // and outlive the spawn.
  std::vector<char*> argv;
  for (std::string& a : args)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  // PATH is not consulted. The first directory with an executable of that name decides: if its
  // spawn fails, the later directories are not tried.
  for (const char* dir : {"/usr/sbin/", "/sbin/", "/usr/bin/", "/bin/"}) {
    const std::string program = dir + args[0];
    if (access(program.c_str(), X_OK) != 0)
      continue;
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
      return false;
    int status = 0;
    // Only a normal exit with status 0 counts; a child ended by a signal is a failure.
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  return false;
}

// False as soon as one interface that is up is not loopback, and also when the list cannot be
// read, so an unknown network is not taken for a private one.
bool onlyLoopbackIsUp()
{
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0)
    return false;
  bool onlyLo = true;
  for (ifaddrs* i = list; i; i = i->ifa_next) {
    if ((i->ifa_flags & IFF_UP) && !(i->ifa_flags & IFF_LOOPBACK))
      onlyLo = false;
  }
  freeifaddrs(list);
  return onlyLo;
}

// Entered before the library starts its threads and binds its port.
class OwnNetwork : public ::testing::Environment {
public:
  void SetUp() override
  {
    // The order matters: unshare moves only the calling thread, and threads created later inherit
    // its namespace. A new namespace has its loopback down and no routes, so lo is brought up
    // first and then given the multicast range that WS-Discovery Probes need. Without the right to
    // unshare, a process that already sees nothing but loopback will do.
    usable = (unshare(CLONE_NEWNET) == 0 && runProgram({"ip", "link", "set", "lo", "up"}) &&
              runProgram({"ip", "route", "add", "224.0.0.0/4", "dev", "lo"})) ||
             onlyLoopbackIsUp();
  }
  static bool usable;
};
bool OwnNetwork::usable = false;
::testing::Environment* const g_ownNetwork = ::testing::AddGlobalTestEnvironment(new OwnNetwork);

// ---- peers ----

std::string profiles()
{
  // The picture sizes are tied to kStreams, which expects the 16:9 shape for stream 0 and the 4:3
  // shape for stream 1. Only the main profile is marked for PTZ.
  return "[{\"token\": \"main\", \"width\": 1920, \"height\": 1080, \"fps\": 25, \"bitrate\": 4096, "
         "\"gov\": 50, \"quality\": 4, \"ptz\": true, \"mount\": \"/h264\"}, "
         "{\"token\": \"sub\", \"width\": 640, \"height\": 480, \"fps\": 15, \"bitrate\": 512, "
         "\"gov\": 30, \"quality\": 3, \"mount\": \"/h264\"}]";
}

std::string camera(int rtspPort, const std::string& extra = "")
{
  // Port 0 leaves the choice to the emulator, so tests read it back with port(). The text in extra
  // lands inside the camera's object after the profiles, so it has to begin with a comma.
  return "[{\"address\": \"127.0.0.1\", \"port\": 0, \"auth\": \"wsse\", \"user\": \"" + std::string(kUser) +
         "\", \"password\": \"" + kPassword + "\", \"rtsp_port\": " + std::to_string(rtspPort) +
         ", \"profiles\": " + profiles() + extra + "}]";
}

Tarsk_DeviceInfo deviceAt(const char* address, int port, const char* password = kPassword)
{
  // The record starts zeroed and each copy stops one byte short of its field, so the strings stay
  // terminated. The counts of 9 are markers: a login that fails to write them shows at once.
  Tarsk_DeviceInfo record{};
  std::strncpy(record.Address, address, sizeof record.Address - 1);
  std::strncpy(record.UserName, kUser, sizeof record.UserName - 1);
  std::strncpy(record.Password, password, sizeof record.Password - 1);
  record.Port = port;
  record.DeviceType = 2;
  record.Vendor = DeviceVendorOnvif;
  record.AnalogChan = 9;
  record.DigitalChan = 9;
  record.AlarmChan = 9;
  return record;
}

// A loopback port where nothing listens (taken and given back).
int silentPort()
{
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof a;
  int port = 1;
  // The zero port in the address lets the kernel choose, and getsockname reads the choice; if
  // either call fails, port 1 is returned. There is no listen call, so a connection to the port is
  // refused as long as nobody else takes it.
  if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size) == 0)
    port = ntohs(a.sin_port);
  close(fd);
  return port;
}

// What the connector hands to a stream's callback, on the library's thread.
class Frames {
public:
  // Static, because the connector takes a plain function pointer; user must be the Frames object,
  // which has to live until the stream is stopped. The bytes are not kept, only their length.
  static void OnData(int32_t handle, int32_t kind, const unsigned char*, int32_t length, void* user)
  {
    auto* self = static_cast<Frames*>(user);
    std::lock_guard<std::mutex> lock(self->m_mutex);
    self->m_frames.push_back({handle, kind, length});
    self->m_changed.notify_all();
  }

  // Waits until at least the given numbers of frames with a nonzero and with a zero kind have
  // come, or returns false after kGuard. Frames that came before the call count too.
  bool WaitForKinds(size_t nonzero, size_t zero)
  {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, kGuard, [&] { return Count(true) >= nonzero && Count(false) >= zero; });
  }

  struct Frame {
    int32_t handle, kind, length;
  };
  // Returns a copy, so a caller can walk it while the callback goes on appending.
  std::vector<Frame> All() const
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_frames;
  }

private:
  // Takes no lock: the caller must hold m_mutex, as the wait's predicate does. The comparison adds
  // 1 for a frame on the wanted side and 0 for others.
  size_t Count(bool nonzero) const
  {
    size_t n = 0;
    for (const Frame& f : m_frames)
      n += (f.kind != 0) == nonzero;
    return n;
  }

  mutable std::mutex m_mutex;
  std::condition_variable m_changed;
  std::vector<Frame> m_frames;
};

class OnvifConnectLive : public ::testing::Test {
protected:
  // The table is filled by Load, so it comes before the connector is built. Whether the table is
  // complete is left to SetUp, where a failure is reported for the test itself.
  static void SetUpTestSuite()
  {
    CQuillonLibrary::GetInstance()->Load();
    s_connector = new COnvifConnect(CQuillonLibrary::GetInstance()->Table());
  }
  static void TearDownTestSuite()
  {
    delete s_connector;
    s_connector = nullptr;
    s_rtsp.reset();
  }

  void SetUp() override
  {
    ASSERT_TRUE(CQuillonLibrary::IsComplete(CQuillonLibrary::GetInstance()->Table()))
        << "libQuillon.so is not beside the test";
  }
  // Runs while m_emulator still exists, so the logout has a device to talk to. Zero and negative
  // values of m_login are no login and are passed over.
  void TearDown() override
  {
    if (m_login > 0)
      connector().Logout(m_login);
  }

  static COnvifConnect& connector() { return *s_connector; }

  // The RTSP server's port, starting it at the first call; 0 when it cannot run.
  int RtspPort()
  {
    // A server that did not start is not stored, so the next call tries again. m_rtspUnavailable
    // tells a machine without GStreamer's server, which is a skip, from a start that went wrong,
    // which is a failure.
    if (!s_rtsp) {
      auto server = std::make_unique<GstPeer>();
      if (!server->start()) {
        m_rtspUnavailable = server->unavailable();
        return 0;
      }
      s_rtsp = std::move(server);
    }
    return s_rtsp->port();
  }

  bool StartCamera(int rtspPort, const std::string& extra = "")
  {
    m_emulator = std::make_unique<OnvifEmulator>(camera(rtspPort, extra));
    return m_emulator->start();
  }

  // The same record serves as input and output, so the caller sees the status and counts the login
  // wrote. A failed login's code is stored too, which TearDown ignores.
  int32_t LogIn(Tarsk_DeviceInfo* device)
  {
    m_login = connector().Login(*device, device);
    return m_login;
  }

  static COnvifConnect* s_connector;
  static std::unique_ptr<GstPeer> s_rtsp;
  std::unique_ptr<OnvifEmulator> m_emulator;
  int32_t m_login = 0;
  bool m_rtspUnavailable = false;
};

COnvifConnect* OnvifConnectLive::s_connector = nullptr;
std::unique_ptr<GstPeer> OnvifConnectLive::s_rtsp;

// A macro and not a function, because GTEST_SKIP and ASSERT return from the function they stand
// in: in a helper they would end only the helper and the test would run on without a camera.
#define START_STREAMING_CAMERA_OR_SKIP()                                                 \
  do {                                                                                   \
    const int rtspPort = RtspPort();                                                     \
    if (rtspPort == 0 && m_rtspUnavailable)                                              \
      GTEST_SKIP() << "GStreamer's RTSP server is not available";                        \
    ASSERT_GT(rtspPort, 0) << "the RTSP server did not start";                           \
    ASSERT_TRUE(StartCamera(rtspPort));                                                  \
  } while (0)

// ---- login ----

TEST_F(OnvifConnectLive, LoginGivesTheLibrarysIdAndTheCountsOfOneCamera)
{
  // No stream is opened here, so the RTSP port is only a filler and GStreamer is not needed.
  ASSERT_TRUE(StartCamera(1));
  Tarsk_DeviceInfo device = deviceAt("127.0.0.1", m_emulator->port());
  ASSERT_GT(LogIn(&device), 0);
  EXPECT_EQ(device.status, 1);
  // The 9s set by deviceAt must be gone: one analog channel and nothing else.
  EXPECT_EQ(device.AnalogChan, 1);
  EXPECT_EQ(device.DigitalChan, 0);
  EXPECT_EQ(device.AlarmChan, 0);
  EXPECT_STREQ(device.CloudID, "");
  EXPECT_GE(count_requests(*m_emulator, "GetDeviceInformation"), 1u);
  EXPECT_EQ(connector().Logout(m_login), 1);
  // The test has logged out itself; clearing the handle keeps TearDown from doing it a second
  // time.
  m_login = 0;
}

TEST_F(OnvifConnectLive, AHostNameIsLoggedInAtItsDottedAddress)
{
  ASSERT_TRUE(StartCamera(1));
  Tarsk_DeviceInfo device = deviceAt("localhost", m_emulator->port());
  EXPECT_GT(LogIn(&device), 0);
  EXPECT_EQ(device.status, 1);
}

TEST_F(OnvifConnectLive, LoginFailuresAreTheLibrarysOwnCodes)
{
  ASSERT_TRUE(StartCamera(1));
  Tarsk_DeviceInfo wrong = deviceAt("127.0.0.1", m_emulator->port(), "not-the-password");
  // Login is called directly and not through LogIn, so m_login stays 0 and TearDown has nothing to
  // end.
  EXPECT_EQ(connector().Login(wrong, &wrong), -11301);
  EXPECT_EQ(wrong.status, 0);
  Tarsk_DeviceInfo absent = deviceAt("127.0.0.1", silentPort());
  EXPECT_EQ(connector().Login(absent, &absent), -10012);
  // An empty name resolves to nothing without a question to a name server.
  Tarsk_DeviceInfo unnamed = deviceAt("", m_emulator->port());
  EXPECT_EQ(connector().Login(unnamed, &unnamed), 0);
}

// ---- live streams ----

struct StreamCase {
  const char* name;
  int32_t stream;
  int32_t kind; // of the profile's picture size
};

// GoogleTest finds this by its argument type and prints the case's name in place of its raw bytes.
void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.name; }

class LiveStream : public OnvifConnectLive, public ::testing::WithParamInterface<StreamCase> {};

TEST_P(LiveStream, IFramesCarryTheAspectRatioAndOtherFramesZero)
{
  const StreamCase& c = GetParam();
  START_STREAMING_CAMERA_OR_SKIP();
  Tarsk_DeviceInfo device = deviceAt("127.0.0.1", m_emulator->port());
  ASSERT_GT(LogIn(&device), 0);
  Frames frames;
  const int32_t handle = connector().ConnectChanel(m_login, 0, c.stream, 0, &Frames::OnData, &frames);
  // Play handles start at 10000, so this also rules out the library's negative error codes.
  ASSERT_GE(handle, 10000);
  // Two key frames and the pictures between them.
  ASSERT_TRUE(frames.WaitForKinds(2, 5));
  EXPECT_EQ(connector().StopRealPlay(handle, m_login, 0), 1);
  ISocketInterFace::PlayCallback pair;
  EXPECT_EQ(connector().FindPlayCallback(handle, &pair), -1);
  // Counted after the stop has returned and compared again after the loop, which leaves a late
  // callback some time to show itself.
  const size_t afterStop = frames.All().size();
  for (const Frames::Frame& f : frames.All()) {
    EXPECT_EQ(f.handle, handle);
    EXPECT_TRUE(f.kind == 0 || f.kind == c.kind) << f.kind;
    EXPECT_GT(f.length, 0);
  }
  // The library drops the callback before the stop returns.
  EXPECT_EQ(frames.All().size(), afterStop);
}

// The kinds are width * 10000 / height with the fraction dropped: 1920 * 10000 / 1080 gives 17777
// and 640 * 10000 / 480 gives 13333.
const StreamCase kStreams[] = {
    {"MainFullHd", 0, 17777},
    {"SubVga", 1, 13333},
};

INSTANTIATE_TEST_SUITE_P(Streams, LiveStream, ::testing::ValuesIn(kStreams),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- PTZ ----

TEST_F(OnvifConnectLive, PtzCommandsReachTheDeviceTranslated)
{
  START_STREAMING_CAMERA_OR_SKIP();
  Tarsk_DeviceInfo device = deviceAt("127.0.0.1", m_emulator->port());
  ASSERT_GT(LogIn(&device), 0);
  Frames frames;
  // The library knows a device's PTZ configuration once a stream has started.
  const int32_t handle = connector().ConnectChanel(m_login, 0, 0, 0, &Frames::OnData, &frames);
  ASSERT_GE(handle, 10000);
  PtzParameters p{};
  // A speed of 5 reaches the device as 0.5, with the sign taken from the direction: negative for
  // zoom out and for left.
  p.P1 = 5;
  // The connector's 8 is the library's 9, zoom out, and 9 its zoom in.
  ASSERT_EQ(connector().PTZControl(m_login, 8, 0, &p, nullptr, 0, 0), 1);
  EXPECT_FLOAT_EQ(logged_number(last_request(*m_emulator, "ContinuousMove"), "zoom"), -0.5);
  ASSERT_EQ(connector().PTZControl(m_login, 9, 0, &p, nullptr, 0, 0), 1);
  EXPECT_FLOAT_EQ(logged_number(last_request(*m_emulator, "ContinuousMove"), "zoom"), 0.5);
  // Left, then its stop.
  ASSERT_EQ(connector().PTZControl(m_login, 2, 0, &p, nullptr, 0, 0), 1);
  EXPECT_FLOAT_EQ(logged_number(last_request(*m_emulator, "ContinuousMove"), "pan"), -0.5);
  // A stop is the same command sent again with Stop set; the device then gets a Stop request and
  // no further move.
  p.Stop = 1;
  ASSERT_EQ(connector().PTZControl(m_login, 2, 0, &p, nullptr, 0, 0), 1);
  EXPECT_EQ(count_requests(*m_emulator, "Stop"), 1u);
  // Presets 17, 19 and 18 are the library's set, go-to and remove, numbered by p1.
  p = PtzParameters{};
  // A fresh record also clears the Stop left from the pan. The three preset calls depend on their
  // order: go-to and remove need the preset that the first one stores under token 3.
  p.P1 = 3;
  ASSERT_EQ(connector().PTZControl(m_login, 17, 0, &p, nullptr, 0, 0), 1);
  EXPECT_EQ(logged(last_request(*m_emulator, "SetPreset"), "token"), "3");
  ASSERT_EQ(connector().PTZControl(m_login, 19, 0, &p, nullptr, 0, 0), 1);
  EXPECT_EQ(logged(last_request(*m_emulator, "GotoPreset"), "known"), "true");
  ASSERT_EQ(connector().PTZControl(m_login, 18, 0, &p, nullptr, 0, 0), 1);
  EXPECT_EQ(logged(last_request(*m_emulator, "RemovePreset"), "known"), "true");
  // The device refuses the removed preset: the connector reports the failure.
  EXPECT_EQ(connector().PTZControl(m_login, 19, 0, &p, nullptr, 0, 0), 0);
  EXPECT_EQ(connector().StopRealPlay(handle, m_login, 0), 1);
}

// ---- reboot and clock ----

TEST_F(OnvifConnectLive, RebootAndClockReachTheDevice)
{
  ASSERT_TRUE(StartCamera(1));
  Tarsk_DeviceInfo device = deviceAt("127.0.0.1", m_emulator->port());
  ASSERT_GT(LogIn(&device), 0);
  EXPECT_EQ(connector().Reboot(m_login), 1);
  const std::string reboot = last_request(*m_emulator, "SystemReboot");
  EXPECT_NE(reboot.find("\"reboot\": true"), std::string::npos) << reboot;

  // A POSIX zone text counts west as positive, so XST-8 lies eight hours east of UTC. The old
  // value is put back before the first check, since an ASSERT that leaves early would hand the
  // changed zone to later tests. A null value means TZ was not set at all.
  const QByteArray savedTz = qgetenv("TZ");
  qputenv("TZ", "XST-8");
  tzset();
  const time_t now = time(nullptr);
  const int32_t synced = connector().SyncTime(m_login);
  if (savedTz.isNull())
    qunsetenv("TZ");
  else
    qputenv("TZ", savedTz);
  tzset();
  EXPECT_EQ(synced, 1);
  const std::string set = last_request(*m_emulator, "SetSystemDateAndTime");
  ASSERT_FALSE(set.empty());
  // UTC+8 is 480 minutes east: the general table's text for it.
  EXPECT_EQ(logged(set, "tz"), "AWST-8WDT");
  tm utc{};
  gmtime_r(&now, &utc);
  // A search from position 0 that must match at 0 is a test for a prefix. Only the year is
  // compared.
  EXPECT_EQ(logged(set, "utc").rfind(std::to_string(utc.tm_year + 1900) + "-", 0), 0u) << set;
}

// ---- LAN search ----

std::string discoverable(int n)
{
  // With a one-digit n the text is twelve hex digits, 00408c0000a1 for 1; the same n ends the
  // address.
  char mac[16];
  std::snprintf(mac, sizeof mac, "00408c0000a%d", n);
  return "{\"address\": \"127.0.41." + std::to_string(n) + "\", \"port\": 0, \"discovery\": {\"mac\": \"" + mac +
         "\"}}";
}

class LanSearch : public OnvifConnectLive {
protected:
  void SetUp() override
  {
    OnvifConnectLive::SetUp();
    if (!OwnNetwork::usable)
      GTEST_SKIP() << "needs a private network namespace with only loopback up";
    m_emulator = std::make_unique<OnvifEmulator>(
        "[" + discoverable(1) + ", " + discoverable(2) + ", " + discoverable(3) + "]", 3);
    ASSERT_TRUE(m_emulator->start());
  }
};

TEST_F(LanSearch, FindsEachDeviceAsAnOnvifRecord)
{
  // There is room for more than the three devices, so found has to come down from 8 to 3.
  std::vector<Tarsk_LanDeviceInfo> devices(8);
  int32_t found = 8;
  EXPECT_EQ(connector().SearchDevice(devices.data(), 8, &found, 1000), 1);
  ASSERT_EQ(found, 3);
  // Answers may come in any order, so they are looked up by address. Three distinct keys also
  // prove that no device is listed twice.
  std::map<std::string, const Tarsk_LanDeviceInfo*> byAddress;
  for (int i = 0; i < found; ++i)
    byAddress[devices[static_cast<size_t>(i)].IP] = &devices[static_cast<size_t>(i)];
  ASSERT_EQ(byAddress.size(), 3u);
  const Tarsk_LanDeviceInfo& first = *byAddress.at("127.0.41.1");
  EXPECT_EQ(first.Vendor, 1);
  EXPECT_STREQ(first.MAC, "00408c0000a1");
  EXPECT_EQ(first.Port, m_emulator->port(0));
  EXPECT_EQ(QByteArray(first.SerialNo), SerialFromMac("00408c0000a1"));
}

TEST_F(LanSearch, TheRoomIsTheSmallerOfTheArgumentAndTheCount)
{
  // A count left above the argument (another vendor's result, say) cannot
  // make the search write past the array.
  std::vector<Tarsk_LanDeviceInfo> devices(3);
  std::strcpy(devices[2].Name, "beyond");
  int32_t found = 170;
  EXPECT_EQ(connector().SearchDevice(devices.data(), 2, &found, 1000), 1);
  EXPECT_EQ(found, 2);
  EXPECT_STREQ(devices[2].Name, "beyond");
  // A count below the argument limits the room as well.
  found = 1;
  EXPECT_EQ(connector().SearchDevice(devices.data(), 2, &found, 1000), 1);
  EXPECT_EQ(found, 1);
  // A count of 0 asks for nothing: no Probe goes out.
  const size_t probes = count_requests(*m_emulator, "Probe");
  found = 0;
  EXPECT_EQ(connector().SearchDevice(devices.data(), 2, &found, 1000), 0);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(count_requests(*m_emulator, "Probe"), probes);
}

// ---- the factory ----

TEST_F(OnvifConnectLive, VendorOneIsTheOnvifConnectorUntilItIsReleased)
{
  // The first argument differs between the two calls, yet the same object must come back: the
  // connector is shared per vendor.
  ISocketInterFace* first = GetConnector(0, DeviceVendorOnvif);
  ASSERT_NE(dynamic_cast<COnvifConnect*>(first), nullptr);
  EXPECT_EQ(GetConnector(2, DeviceVendorOnvif), first);
  ReleaseConnector(DeviceVendorOnvif);
  ISocketInterFace* second = GetConnector(0, DeviceVendorOnvif);
  // The pointers are not compared, since a new object may be placed at the address of the released
  // one.
  EXPECT_NE(dynamic_cast<COnvifConnect*>(second), nullptr);
  ReleaseConnector(DeviceVendorOnvif);
}

}  // namespace

#undef START_STREAMING_CAMERA_OR_SKIP
