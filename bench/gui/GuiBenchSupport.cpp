/*
 * Supplies what a GUI benchmark needs from start to report: a display, an emulated device world, a
 * logged-in gateway with its devices, and timed measurements. One SEmulatedDevices value drives
 * worldJson, warmStreamCache and addDevices, which keeps the emulated addresses and the added ones
 * in step. Waiting for a condition goes through runEventsUntil, which keeps Qt events flowing on
 * the calling thread. measurePlayingInterval brackets one run of the event loop with picture
 * counts and CPU clocks, and the print functions turn its result into rates.
 */
#include "GuiBenchSupport.h"

#include "PaintCounter.h"

#include "gateway/GlobalLogic.h"
#include "liveview/SubWidget.h"
#include "liveview/VideoFrame.h"
#include "liveview/VideoWidget.h"
#include "liveview/VideoWnd.h"
#include "widgets/Skin.h"

#include "DevEmuStreamCache.h"
#include "DevEmuWorld.h"
#include "Velmora.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>

namespace GuiBench {

namespace {

const char kUnderXvfb[] = "AMBREL_BENCH_UNDER_XVFB";
constexpr int kPlayerPorts = 512;  // every port number the player answers for

using PlayerSnapshot = std::array<VelmoraTestPictureCounts, kPlayerPorts>;

PlayerSnapshot playerSnapshot()
{
  PlayerSnapshot ports{};
  for (int port = 0; port < kPlayerPorts; ++port)
    Velmora_TestHook_GetPictureCounts(port, &ports[size_t(port)]);
  return ports;
}

// The player's counts keep running, so an interval is the difference of two snapshots: 100 decoded
// before and 350 after gives 250.
SPlayerCounts playerCounts(const PlayerSnapshot& before, const PlayerSnapshot& after)
{
  SPlayerCounts counts;
  for (size_t port = 0; port < before.size(); ++port) {
    const quint64 decoded = after[port].decoded - before[port].decoded;
    counts.decoded += decoded;
    counts.dropped += after[port].dropped - before[port].dropped;
    // A port counts as decoding only if it produced a picture within the interval, so idle ports
    // do not lower the rate per stream.
    counts.ports += decoded > 0 ? 1 : 0;
  }
  return counts;
}

// The program directory: links to the build's folders and the world file.
bool makeHomeIn(const QTemporaryDir& home, const QByteArray& world)
{
  const QString bin = QCoreApplication::applicationDirPath();
  for (const char* folder : {"skin", "sound", "translations"}) {
    const QString from = bin + QLatin1Char('/') + QLatin1String(folder);
    // A folder the build lacks is skipped, but one that exists and cannot be linked fails the
    // whole setup.
    if (QFileInfo::exists(from) && !QFile::link(from, home.filePath(QLatin1String(folder))))
      return false;
  }
  QFile file(home.filePath(QStringLiteral("world.json")));
  if (!file.open(QIODevice::WriteOnly) || file.write(world) < 0)
    return false;
  // Closing flushes the buffered JSON, so that whoever opens the path next finds all of it.
  file.close();
  qputenv("DEVEMU_WORLD", QFile::encodeName(file.fileName()));
  return qputenv("AMBREL_HOME", QFile::encodeName(home.path()));
}

// Without an X server the program runs itself again under a private one.
void runUnderXvfbIfNeeded(char** argv, const char* program)
{
  // A display or a chosen Qt platform makes the restart needless. The marker variable is inherited
  // by the restarted program and keeps it from restarting itself again.
  if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
      !qEnvironmentVariableIsEmpty(kUnderXvfb))
    return;
  qputenv(kUnderXvfb, "1");
  std::vector<char*> arguments = {const_cast<char*>("xvfb-run"), const_cast<char*>("-a"),
                                  const_cast<char*>("-s"), const_cast<char*>("-screen 0 1920x1200x24")};
  for (char** argument = argv; *argument; ++argument)
    arguments.push_back(*argument);
  // execvp reads the list up to this null pointer. The program's own path and arguments stand
  // before it, so xvfb-run starts the same command.
  arguments.push_back(nullptr);
  // Returns only on failure, as success replaces the process. The error is then printed and the
  // caller carries on without a private server.
  execvp("xvfb-run", arguments.data());
  std::perror((QByteArray(program) + ": xvfb-run").constData());
}

}  // namespace

int runBenchApplication(int argc, char** argv, const char* program, const std::function<int()>& run)
{
  // Must precede QApplication, whose constructor already needs the display.
  runUnderXvfbIfNeeded(argv, program);
  QApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
  QApplication app(argc, argv);
  return run();
}

QByteArray worldJson(const SEmulatedDevices& devices)
{
  const QByteArray stream = devices.stream == 0 ? "main" : "sub";
  QByteArray list;
  for (int d = 1; d <= devices.count; ++d) {
    if (d > 1)
      list += ',';
    list += QByteArray(R"({"id": )") + QByteArray::number(d) + R"(, "vendor": "maker", "name": ")" +
            devices.namePrefix + QByteArray::number(d) + R"(", "address": "127.0.0.)" +
            QByteArray::number(devices.firstHost + d) + R"(", "port": 9000, "analogChannels": )" +
            QByteArray::number(devices.channels) + R"(, "users": [{"name": "admin", "password": "admin"}],)"
            R"( "streams": {")" + stream + R"(": {"width": )" + QByteArray::number(devices.width) +
            R"(, "height": )" + QByteArray::number(devices.height) + R"(, "fps": 25, "gop": 25}}})";
  }
  return "{\"devices\": [" + list + "]}";
}

bool makeHome(const QTemporaryDir& home, const SEmulatedDevices& devices, const char* program)
{
  if (!home.isValid() || !makeHomeIn(home, worldJson(devices))) {
    std::fprintf(stderr, "%s: cannot make a program directory\n", program);
    return false;
  }
  return true;
}

void warmStreamCache(const SEmulatedDevices& devices)
{
  const int stream = devices.stream;
  QString error;
  if (!CDevEmuWorld::Instance().LoadJson(worldJson(devices), &error)) {
    std::fprintf(stderr, "world: %s\n", qPrintable(error));
    return;
  }
  for (const SDevEmuDeviceConfig& device : CDevEmuWorld::Instance().Devices())
    for (size_t channel = 0; channel < device.channels.size(); ++channel) {
      const SDevEmuChannel& streams = device.channels[channel];
      // The returned video is dropped; the call is made for its effect on the shared cache, with
      // the same device values that the loaded world holds.
      CDevEmuStreamCache::Instance().Video(stream == 0 ? streams.main : streams.sub, device.id, int(channel),
                                           stream, device.picture, device.name);
    }
}

// Needs a living QApplication, since the style sheet is set through qApp after the skin has been
// loaded.
void applySkin()
{
  initSkinResources();
  loadSkin();
  qApp->setStyleSheet(skinStyleSheet());
}

bool logIn(CGlobalLogic* gateway, const char* program)
{
  if (gateway->userLogin(QStringLiteral("admin"), QStringLiteral("admin"), 0, QString()) != 1) {
    std::fprintf(stderr, "%s: the login failed\n", program);
    return false;
  }
  // Events must run while group 0 is awaited, for at most 20 s. The outcome does not alter the
  // result: true means that the login was accepted.
  runEventsUntil([gateway] {
    Tarsk_DeviceGroupInfo group{};
    return gateway->getGroupInfo(0, &group) == 1;
  }, 20000);
  gateway->loadDevices();
  return true;
}

std::vector<int> addDevices(CGlobalLogic* gateway, const SEmulatedDevices& devices, const char* program)
{
  const int count = devices.count;
  // A set, so that a device reporting status 1 twice is counted once.
  QSet<long> connected;
  // Ends the connection on return. Declared after the set, it is destroyed first, so the lambda
  // cannot touch a dead set.
  QObject context;
  // Connected before the first addDevice, so that no early status report is missed.
  QObject::connect(gateway, &CGlobalLogic::updateDeviceDisconnectStatus, &context,
                   [&connected](long device, int status) {
                     if (status == 1)
                       connected.insert(device);
                   });
  std::vector<int> ids;
  for (int d = 1; d <= count; ++d)
    ids.push_back(gateway->addDevice(0, 0, QStringLiteral("127.0.0.%1").arg(devices.firstHost + d), 9000,
                                     QString(), QStringLiteral("admin"), QStringLiteral("admin"),
                                     QLatin1String(devices.namePrefix) + QString::number(d), 0));
  if (std::count_if(ids.begin(), ids.end(), [](int id) { return id > 0; }) != count) {
    std::fprintf(stderr, "%s: the core refused a device\n", program);
    return {};
  }
  if (!runEventsUntil([&] { return int(connected.size()) >= count; }, 60000)) {
    std::fprintf(stderr, "%s: %d of %d devices logged in\n", program, int(connected.size()), count);
    return {};
  }
  return ids;
}

bool runEventsUntil(const std::function<bool()>& condition, int ms)
{
  QDeadlineTimer deadline(ms);
  // The condition is tested before the deadline, so one that already holds succeeds even with ms =
  // 0. The short sleep below keeps the loop from spinning on a core.
  while (!condition()) {
    if (deadline.hasExpired())
      return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(2);
  }
  return true;
}

void runEventsFor(int ms)
{
  runEventsUntil([] { return false; }, ms);
}

// Gives up silently after 10 s, so returning does not prove that the cells have stopped.
void waitUntilNoCellPlays(CVideoWnd* grid, int cells)
{
  runEventsUntil([&] {
    for (int cell = 0; cell < cells; ++cell)
      if (cellOf(grid, cell)->isPlaying())
        return false;
    return true;
  }, 10000);
}

CVideoWidget* cellOf(CVideoWnd* grid, int index)
{
  return grid->wndWidget(grid->wndHandle(index));
}

QVector<QWidget*> cellFrames(CVideoWnd* grid, int cells)
{
  QVector<QWidget*> frames;
  for (int cell = 0; cell < cells; ++cell)
    frames.append(cellOf(grid, cell)->subWidget()->videoFrame());
  return frames;
}

double percentile(std::vector<double> values, double fraction)
{
  if (values.empty())
    return 0;
  std::sort(values.begin(), values.end());
  // Rounds to the nearest rank: for 100 values and fraction 0.99, 0.99 * 99 + 0.5 = 98.51 picks
  // index 98. The min keeps the index inside the list.
  const size_t index = std::min(values.size() - 1, size_t(fraction * double(values.size() - 1) + 0.5));
  return values[index];
}

double maximum(const std::vector<double>& values)
{
  return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

std::vector<double> timerLateness(int ms, int timerMs)
{
  std::vector<double> lateness;
  // Room for the expected ticks and a few more, to avoid reallocating inside the measurement.
  // timerMs must not be zero.
  lateness.reserve(size_t(ms / timerMs + 16));
  QElapsedTimer sinceTick;
  QTimer tick;
  tick.setTimerType(Qt::PreciseTimer);
  tick.setInterval(timerMs);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    // Measured from the previous tick, not from a fixed schedule: with a 10 ms timer a gap of 13.5
    // ms gives 3.5, and a gap of 9 ms gives 0. One long stall is therefore not charged again to
    // later ticks.
    lateness.push_back(std::max(0.0, sinceTick.nsecsElapsed() / 1e6 - timerMs));
    sinceTick.restart();
  });
  sinceTick.start();
  tick.start();
  QEventLoop loop;
  QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  // Painting and other events of this thread run in here, and they are what makes the ticks late.
  loop.exec();
  tick.stop();
  return lateness;
}

double cpuSeconds(clockid_t clock)
{
  timespec now{};
  clock_gettime(clock, &now);
  return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

QByteArray loadAverage()
{
  QFile file(QStringLiteral("/proc/loadavg"));
  if (!file.open(QIODevice::ReadOnly))
    return "unknown";
  // Keeps the three averages and drops the rest: "0.52 0.58 0.59 1/467 1234" becomes "0.52 0.58
  // 0.59".
  return file.readAll().split(' ').mid(0, 3).join(' ');
}

SPlayingInterval measurePlayingInterval(CPaintCounter& frames, int ms, int timerMs)
{
  SPlayingInterval interval;
  frames.reset();
  const PlayerSnapshot before = playerSnapshot();
  QElapsedTimer clock;
  clock.start();
  // The thread clock covers the calling thread only, so this has to be called on the GUI thread
  // for guiCpu to mean what it says.
  const double guiCpuBefore = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
  const double processCpuBefore = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
  interval.lateness = timerLateness(ms, timerMs);
  // The real elapsed time, since the loop can overrun ms; rates divided by ms would then come out
  // too high.
  interval.seconds = clock.nsecsElapsed() / 1e9;
  interval.guiCpu = cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - guiCpuBefore;
  interval.processCpu = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processCpuBefore;
  interval.decoded = playerCounts(before, playerSnapshot());
  return interval;
}

void printPictureRates(const CPaintCounter& frames, const SPlayingInterval& interval)
{
  const double seconds = interval.seconds;
  const int cells = int(frames.paints().size());
  const quint64 painted = frames.total();
  double minRate = 1e9, maxRate = 0;
  for (quint64 paints : frames.paints()) {
    minRate = std::min(minRate, paints / seconds);
    maxRate = std::max(maxRate, paints / seconds);
  }
  const SPlayerCounts& decoded = interval.decoded;
  std::printf("painted pictures: %.1f per second per cell (min %.1f, max %.1f; %llu in %.2f s over %d cells)\n",
              painted / seconds / cells, minRate, maxRate, static_cast<unsigned long long>(painted), seconds, cells);
  // Divides by the ports that decoded: 500 pictures in 2 s over 10 ports print as 25.0. With no
  // such port the rate is printed as 0.
  std::printf("decoded pictures: %.1f per second per stream (%llu in %.2f s, %d streams decoding; %llu dropped)\n",
              decoded.ports ? decoded.decoded / seconds / decoded.ports : 0.0,
              static_cast<unsigned long long>(decoded.decoded), seconds, decoded.ports,
              static_cast<unsigned long long>(decoded.dropped));
  std::printf("painted/decoded: %.3f\n", decoded.decoded ? double(painted) / double(decoded.decoded) : 0.0);
}

void printTimerLateness(const SPlayingInterval& interval, int timerMs)
{
  const std::vector<double>& lateness = interval.lateness;
  std::printf("GUI event loop, lateness of a %d ms timer: p50 %.2f ms, p99 %.2f ms, max %.2f ms (%zu ticks)\n",
              timerMs, percentile(lateness, 0.5), percentile(lateness, 0.99), maximum(lateness), lateness.size());
}

}  // namespace GuiBench
