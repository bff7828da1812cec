// 64 live sub-streams of 16 emulated devices, headless (decode only): the
// time from the 64 previews to a first picture in every window, and the
// process's CPU time per stream while they play. The devices are the
// emulator's, logged in over the maker's connector and the Korrin stand-in.
#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QMutex>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <sys/resource.h>

#include <cstdio>
#include <cstring>

#include "DevEmuTimescale.h"
#include "DevEmuWorld.h"
#include "TarskClient.h"
#include "TarskRecords.h"
#include "store/DataHub.h"
#include "util/Reachability.h"

namespace {

constexpr int kDevices = 16;
constexpr int kChannels = 4;
constexpr int kWindows = kDevices * kChannels;
constexpr int kPlayMs = 5000;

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

QByteArray WorldJson()
{
  QByteArray devices;
  for (int d = 1; d <= kDevices; ++d) {
    if (d > 1)
      devices += ',';
    devices += QByteArray(R"({"id": )") + QByteArray::number(d) + R"(, "vendor": "maker", "address": "127.0.0.)" +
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

double CpuSeconds()
{
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main()
{
  QTemporaryDir home;
  qputenv("AMBREL_HOME", home.path().toLocal8Bit());
  CDevEmuTimescale::SetFactor(1.0);
  QString error;
  if (!CDevEmuWorld::Instance().LoadJson(WorldJson(), &error)) {
    std::fprintf(stderr, "world: %s\n", qPrintable(error));
    return 1;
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
  const qint64 firstMs = firstPictures.elapsed();

  const double cpuBefore = CpuSeconds();
  const uint64_t deliveredBefore = DeliveredFrames();
  QElapsedTimer play;
  play.start();
  QThread::msleep(kPlayMs);
  const double cpu = CpuSeconds() - cpuBefore;
  const uint64_t delivered = DeliveredFrames() - deliveredBefore;
  const double seconds = play.elapsed() / 1000.0;

  std::printf("windows with a first picture: %d of %d\n", pictured, kWindows);
  std::printf("time to first picture in all windows: %lld ms\n", static_cast<long long>(firstMs));
  std::printf("CPU while playing: %.1f %% of one core per stream (%.2f s CPU in %.2f s, %d streams)\n",
              100.0 * cpu / seconds / kWindows, cpu, seconds, kWindows);
  // The player stand-in keeps its decoded and dropped counts to itself (the
  // player's interface has no statistics call), so what is counted here is
  // what the devices sent into the library.
  std::printf("frames received while playing: %.1f per second per stream (%llu in %.2f s)\n",
              delivered / seconds / kWindows, static_cast<unsigned long long>(delivered), seconds);
  Tarsk_Client_UnInit();
  CDataHub::Release();
  InstallReachability(nullptr);
  return pictured >= kWindows ? 0 : 2;
}
