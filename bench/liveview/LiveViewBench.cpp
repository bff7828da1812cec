// 64 live sub-streams of 16 emulated devices, headless (decode only): the
// time from the 64 previews to a first picture in every window, and, while
// they play, the process's CPU time per stream, the frames the devices sent
// and the pictures the player decoded and dropped. The devices are the
// emulator's, logged in over the maker's connector and the Korrin stand-in;
// the picture counts come from the player stand-in's test hook.
// The first-picture time is taken three times, each in a fresh process: with
// the emulator's stream cache cold, so that the emulator encodes its loops
// while the clock runs, once with the plain marker pictures and once with
// the drawn scenes the demo world shows (their ratio is the cost of drawing
// and coding a scene), and with the cache filled before the clock starts,
// which leaves the client's own time (stream start, first decoded picture).
// The figures while playing come from the warm run.
#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QMutex>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "DevEmuStreamCache.h"
#include "DevEmuTimescale.h"
#include "DevEmuWorld.h"
#include "TarskClient.h"
#include "TarskRecords.h"
#include "Velmora.h"
#include "store/DataHub.h"
#include "util/Reachability.h"

namespace {

constexpr int kDevices = 16;
constexpr int kChannels = 4;
constexpr int kWindows = kDevices * kChannels;
constexpr int kPlayMs = 5000;
constexpr int kWarmTargetMs = 3000;

QMutex g_mutex;
QSet<int> g_pictured;  // windows that reported a picture size

int32_t TARSK_CALL OnEvent(int32_t cls, int32_t code, intptr_t v1, intptr_t, intptr_t, intptr_t, intptr_t,
                           intptr_t, intptr_t)
{
  if (cls == 3 && code == 7) {
    QMutexLocker lock(&g_mutex);
    g_pictured.insert(static_cast<int>(v1));
  }
  return 0;
}

class CEmulated : public IReachability {
public:
  bool PingHost(const char* host, int, uint16_t) override { return host && !std::strncmp(host, "127.0.0.1", 9); }
};

enum class EPictures { Marker, Scene };

QByteArray WorldJson(EPictures pictures)
{
  const QByteArray picture = pictures == EPictures::Scene ? R"("picture": "scene", )" : "";
  QByteArray devices;
  for (int d = 1; d <= kDevices; ++d) {
    if (d > 1)
      devices += ',';
    devices += QByteArray(R"({"id": )") + QByteArray::number(d) + R"(, "vendor": "maker", )" + picture +
               R"("name": "Bench recorder )" + QByteArray::number(d) + R"(", "address": "127.0.0.)" +
               QByteArray::number(100 + d) +
               R"(", "port": 9000, "analogChannels": 4, "users": [{"name": "admin", "password": "admin"}],)"
               R"( "streams": {"sub": {"width": 352, "height": 288, "fps": 25, "gop": 25}}})";
  }
  return "{\"devices\": [" + devices + "]}";
}

// Video frames the emulated devices have handed to the library's streams so far.
uint64_t DeliveredFrames()
{
  uint64_t delivered = 0;
  for (const SDevEmuOpenStream& stream : CDevEmuWorld::Instance().OpenStreams())
    delivered += stream.delivered;
  return delivered;
}

constexpr int kPlayerPorts = 512;  // every port number the player answers for

// Each port's decoded and dropped counts; ports never used stay at zero.
struct SPictureSnapshot {
  std::array<VelmoraTestPictureCounts, kPlayerPorts> ports{};
};

SPictureSnapshot PictureCounts()
{
  SPictureSnapshot snapshot;
  for (int port = 0; port < kPlayerPorts; ++port)
    Velmora_TestHook_GetPictureCounts(port, &snapshot.ports[size_t(port)]);
  return snapshot;
}

// Pictures per second over the interval, summed and per port that decoded any.
struct SPictureRates {
  int streams = 0;
  uint64_t decoded = 0, dropped = 0;
  double minDecoded = 0, maxDecoded = 0;  // per stream, per second
  double maxDropped = 0;
};

SPictureRates PictureRates(const SPictureSnapshot& before, const SPictureSnapshot& after, double seconds)
{
  SPictureRates rates;
  for (size_t port = 0; port < before.ports.size(); ++port) {
    const uint64_t decoded = after.ports[port].decoded - before.ports[port].decoded;
    const uint64_t dropped = after.ports[port].dropped - before.ports[port].dropped;
    if (decoded == 0)
      continue;
    const double perSecond = decoded / seconds;
    rates.minDecoded = rates.streams == 0 ? perSecond : std::min(rates.minDecoded, perSecond);
    rates.maxDecoded = std::max(rates.maxDecoded, perSecond);
    rates.maxDropped = std::max(rates.maxDropped, dropped / seconds);
    rates.decoded += decoded;
    rates.dropped += dropped;
    ++rates.streams;
  }
  return rates;
}

void PrintPictureRates(const SPictureRates& rates, double seconds)
{
  std::printf("pictures decoded while playing: %.1f per second in all, %.1f per second per stream"
              " (min %.1f, max %.1f; %llu in %.2f s, %d streams decoding)\n",
              rates.decoded / seconds, rates.streams ? rates.decoded / seconds / rates.streams : 0.0,
              rates.minDecoded, rates.maxDecoded, static_cast<unsigned long long>(rates.decoded), seconds,
              rates.streams);
  std::printf("pictures dropped while playing: %.1f per second in all, %.2f per second per stream"
              " (max %.1f; %llu in %.2f s)\n",
              rates.dropped / seconds, rates.streams ? rates.dropped / seconds / rates.streams : 0.0,
              rates.maxDropped, static_cast<unsigned long long>(rates.dropped), seconds);
}

// Encodes every loop the previews will ask for (the sub stream of every
// channel, its audio too), so that a stream start finds it made.
void WarmStreamCache()
{
  constexpr int kSubStream = 1;
  for (const SDevEmuDeviceConfig& device : CDevEmuWorld::Instance().Devices())
    for (size_t channel = 0; channel < device.channels.size(); ++channel) {
      const SDevEmuChannel& spec = device.channels[channel];
      CDevEmuStreamCache::Instance().Video(spec.sub, device.id, static_cast<int>(channel), kSubStream,
                                           device.picture, device.name);
      CDevEmuStreamCache::Instance().Audio(spec.audio);
    }
}

double CpuSeconds()
{
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// While the previews play: the process's CPU per stream, the frames the
// devices sent and the pictures decoded and dropped.
void PrintPlayFigures()
{
  const double cpuBefore = CpuSeconds();
  const uint64_t deliveredBefore = DeliveredFrames();
  const SPictureSnapshot picturesBefore = PictureCounts();
  QElapsedTimer play;
  play.start();
  QThread::msleep(kPlayMs);
  const double cpu = CpuSeconds() - cpuBefore;
  const uint64_t delivered = DeliveredFrames() - deliveredBefore;
  const SPictureSnapshot picturesAfter = PictureCounts();
  const double seconds = play.elapsed() / 1000.0;

  std::printf("CPU while playing: %.1f %% of one core per stream (%.2f s CPU in %.2f s, %d streams)\n",
              100.0 * cpu / seconds / kWindows, cpu, seconds, kWindows);
  std::printf("frames received while playing: %.1f per second per stream (%llu in %.2f s)\n",
              delivered / seconds / kWindows, static_cast<unsigned long long>(delivered), seconds);
  PrintPictureRates(PictureRates(picturesBefore, picturesAfter, seconds), seconds);
}

// One run of the scenario: logins, the 64 previews, the first pictures and,
// when playFigures, the figures while playing. 0 when every window pictured;
// firstMs, when given, receives the time to the first pictures.
int RunScenario(EPictures pictures, bool warmCache, bool playFigures, qint64* firstMs = nullptr)
{
  QTemporaryDir home;
  qputenv("AMBREL_HOME", home.path().toLocal8Bit());
  CDevEmuTimescale::SetFactor(1.0);
  QString error;
  if (!CDevEmuWorld::Instance().LoadJson(WorldJson(pictures), &error)) {
    std::fprintf(stderr, "world: %s\n", qPrintable(error));
    return 1;
  }
  if (warmCache) {
    QElapsedTimer warming;
    warming.start();
    WarmStreamCache();
    std::printf("emulator's stream cache filled before the clock: %lld ms\n",
                static_cast<long long>(warming.elapsed()));
  }
  CEmulated reachability;
  InstallReachability(&reachability);
  const QString folder = home.path() + QStringLiteral("/data/users/admin");
  QDir().mkpath(folder);
  Tarsk_UserInfo admin{};
  std::strncpy(admin.Name, "admin", sizeof(admin.Name) - 1);
  CDataHub::GetInstance()->SetLoginUser(admin, folder);
  CDataHub::GetInstance()->LoadGroups();
  CDataHub::GetInstance()->LoadDevices();
  Tarsk_Client_Init(0, &OnEvent, 1);
  for (int w = 0; w < kWindows; ++w)
    Tarsk_Client_CreatePlayWindow(w, 0, 0);
  int32_t ids[kDevices];
  for (int d = 0; d < kDevices; ++d) {
    const QByteArray address = "127.0.0." + QByteArray::number(101 + d);
    ids[d] = Tarsk_Client_AddDeviceByIP(address.constData(), 9000, "admin", "admin", 0, address.constData(), 0);
  }
  QElapsedTimer wait;
  wait.start();
  for (int d = 0; d < kDevices; ++d)
    while (CDataHub::GetInstance()->GetDeviceLoginState(ids[d]) != 2 && wait.elapsed() < 60000)
      QThread::msleep(10);

  QElapsedTimer firstPictures;
  firstPictures.start();
  for (int w = 0; w < kWindows; ++w)
    Tarsk_Client_StartPreview(ids[w / kChannels], w, w % kChannels, 1);
  int pictured = 0;
  while (firstPictures.elapsed() < 60000) {
    {
      QMutexLocker lock(&g_mutex);
      pictured = g_pictured.size();
    }
    if (pictured >= kWindows)
      break;
    QThread::msleep(5);
  }
  const qint64 elapsedMs = firstPictures.elapsed();
  if (firstMs)
    *firstMs = elapsedMs;
  const char* look = pictures == EPictures::Scene ? "scenes" : "markers";
  if (warmCache)
    std::printf("windows with a first picture (stream cache warm, %s): %d of %d\n"
                "time to first picture in all windows, stream cache warm: %lld ms (target <= %d ms)\n",
                look, pictured, kWindows, static_cast<long long>(elapsedMs), kWarmTargetMs);
  else
    std::printf("windows with a first picture (stream cache cold, %s): %d of %d\n"
                "time to first picture in all windows, stream cache cold, %s: %lld ms"
                " (the emulator encodes its loops meanwhile)\n",
                look, pictured, kWindows, look, static_cast<long long>(elapsedMs));
  std::fflush(stdout);
  if (playFigures)
    PrintPlayFigures();
  Tarsk_Client_UnInit();
  CDataHub::Release();
  InstallReachability(nullptr);
  return pictured >= kWindows ? 0 : 2;
}

// The cold runs go first, each in a child forked before any thread exists,
// so that the warm run starts from a fresh process as well. The child hands
// its time to the first pictures back through a pipe.
int RunColdInChild(EPictures pictures, qint64& firstMs)
{
  std::fflush(stdout);
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0)
    return 1;
  const pid_t child = fork();
  if (child < 0)
    return 1;
  if (child == 0) {
    close(pipeEnds[0]);
    qint64 ms = -1;
    const int result = RunScenario(pictures, false, false, &ms);
    std::fflush(stdout);
    const ssize_t written = write(pipeEnds[1], &ms, sizeof ms);
    _exit(written == sizeof ms ? result : 1);
  }
  close(pipeEnds[1]);
  firstMs = -1;
  const ssize_t got = read(pipeEnds[0], &firstMs, sizeof firstMs);
  close(pipeEnds[0]);
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || got != sizeof firstMs)
    return 1;
  return WEXITSTATUS(status);
}

}  // namespace

int main()
{
  qint64 markersMs = -1, scenesMs = -1;
  const int coldMarkers = RunColdInChild(EPictures::Marker, markersMs);
  const int coldScenes = RunColdInChild(EPictures::Scene, scenesMs);
  if (markersMs > 0 && scenesMs > 0)
    std::printf("stream cache cold, scenes against markers: %.2f\n", double(scenesMs) / double(markersMs));
  const int warm = RunScenario(EPictures::Marker, true, true);
  if (warm != 0)
    return warm;
  return coldMarkers != 0 ? coldMarkers : coldScenes;
}
