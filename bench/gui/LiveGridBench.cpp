// The live grid on an X server: the first monitor page in 64 windows, each
// showing one sub stream of 16 emulated recorders with four channels, over
// the real core, the gateway and the device emulator. While they play it
// counts the pictures painted into every cell's picture area (a filter on
// every frame's paint events), takes the player stand-in's decoded count of
// the same interval, and measures how late a 10 ms timer of the GUI thread
// fires, which is how long the event loop is kept from its other work.
// Without a display it starts itself again under xvfb-run.
#include "AppSettings.h"
#include "GlobalLogic.h"
#include "liveview/DisplayWidget.h"
#include "liveview/RealPlayWidget.h"
#include "liveview/SubWidget.h"
#include "liveview/VideoFrame.h"
#include "liveview/VideoWidget.h"
#include "liveview/VideoWnd.h"
#include "widgets/ModelManager.h"
#include "widgets/Skin.h"

#include "DevEmuStreamCache.h"
#include "DevEmuWorld.h"
#include "Velmora.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace {

constexpr int kDevices = 16;
constexpr int kChannels = 4;
constexpr int kCells = kDevices * kChannels;
constexpr int kSubStream = 1;
constexpr int kWarmUpMs = 3000;
constexpr int kMeasureMs = 10000;
constexpr int kTimerMs = 10;
constexpr int kPlayerPorts = 512;  // every port number the player answers for
const char kUnderXvfb[] = "AMBREL_BENCH_UNDER_XVFB";

// Without an X server the program runs itself again under a private one.
void runUnderXvfbIfNeeded(char** argv)
{
  if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
      !qEnvironmentVariableIsEmpty(kUnderXvfb))
    return;
  qputenv(kUnderXvfb, "1");
  std::vector<char*> arguments = {const_cast<char*>("xvfb-run"), const_cast<char*>("-a"),
                                  const_cast<char*>("-s"), const_cast<char*>("-screen 0 1920x1200x24")};
  for (char** argument = argv; *argument; ++argument)
    arguments.push_back(*argument);
  arguments.push_back(nullptr);
  execvp("xvfb-run", arguments.data());
  std::perror("bench_livegrid: xvfb-run");
}

QByteArray worldJson()
{
  QByteArray devices;
  for (int d = 1; d <= kDevices; ++d) {
    if (d > 1)
      devices += ',';
    devices += QByteArray(R"({"id": )") + QByteArray::number(d) + R"(, "vendor": "maker", "name": "Bench)" +
               QByteArray::number(d) + R"(", "address": "127.0.0.)" + QByteArray::number(100 + d) +
               R"(", "port": 9000, "analogChannels": 4, "users": [{"name": "admin", "password": "admin"}],)"
               R"( "streams": {"sub": {"width": 352, "height": 288, "fps": 25, "gop": 25}}})";
  }
  return "{\"devices\": [" + devices + "]}";
}

// A program directory of its own, with the build's skins beside it.
bool makeHome(const QTemporaryDir& home)
{
  const QString bin = QCoreApplication::applicationDirPath();
  for (const char* folder : {"skin", "sound", "translations"}) {
    const QString from = bin + QLatin1Char('/') + QLatin1String(folder);
    if (QFileInfo::exists(from) && !QFile::link(from, home.filePath(QLatin1String(folder))))
      return false;
  }
  QFile world(home.filePath(QStringLiteral("world.json")));
  if (!world.open(QIODevice::WriteOnly) || world.write(worldJson()) < 0)
    return false;
  world.close();
  qputenv("DEVEMU_WORLD", QFile::encodeName(world.fileName()));
  return qputenv("AMBREL_HOME", QFile::encodeName(home.path()));
}

// The emulator encodes each loop once; made before the clock, the streams
// start at once.
void warmStreamCache()
{
  QString error;
  if (!CDevEmuWorld::Instance().LoadJson(worldJson(), &error)) {
    std::fprintf(stderr, "world: %s\n", qPrintable(error));
    return;
  }
  for (const SDevEmuDeviceConfig& device : CDevEmuWorld::Instance().Devices())
    for (size_t channel = 0; channel < device.channels.size(); ++channel)
      CDevEmuStreamCache::Instance().Video(device.channels[channel].sub, device.id, int(channel), kSubStream);
}

bool runEventsUntil(const std::function<bool()>& condition, int ms)
{
  QDeadlineTimer deadline(ms);
  while (!condition()) {
    if (deadline.hasExpired())
      return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(2);
  }
  return true;
}

// Counts the paint events of every cell's picture area. It watches the whole
// application because the player's render bridge, which paints the pictures,
// is itself a filter on each frame that takes the paint event and puts itself
// first again with every picture; the application's filters see each paint
// before any filter of the frame does.
class CPaintCounter : public QObject {
public:
  explicit CPaintCounter(const QVector<QWidget*>& frames)
  {
    for (int cell = 0; cell < frames.size(); ++cell)
      m_cellOf.insert(frames[cell], cell);
    m_paints.fill(0, frames.size());
    qApp->installEventFilter(this);
  }
  ~CPaintCounter() override { qApp->removeEventFilter(this); }

  const QVector<quint64>& paints() const { return m_paints; }
  void reset() { m_paints.fill(0); }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    if (event->type() == QEvent::Paint) {
      const auto found = m_cellOf.constFind(watched);
      if (found != m_cellOf.constEnd())
        ++m_paints[found.value()];
    }
    return false;
  }

private:
  QHash<QObject*, int> m_cellOf;
  QVector<quint64> m_paints;
};

struct SPlayerCounts {
  quint64 decoded = 0;
  quint64 dropped = 0;
  int ports = 0;  // ports that decoded anything in the interval
};

std::array<VelmoraTestPictureCounts, kPlayerPorts> playerSnapshot()
{
  std::array<VelmoraTestPictureCounts, kPlayerPorts> ports{};
  for (int port = 0; port < kPlayerPorts; ++port)
    Velmora_TestHook_GetPictureCounts(port, &ports[size_t(port)]);
  return ports;
}

SPlayerCounts playerCounts(const std::array<VelmoraTestPictureCounts, kPlayerPorts>& before,
                           const std::array<VelmoraTestPictureCounts, kPlayerPorts>& after)
{
  SPlayerCounts counts;
  for (size_t port = 0; port < before.size(); ++port) {
    const quint64 decoded = after[port].decoded - before[port].decoded;
    counts.decoded += decoded;
    counts.dropped += after[port].dropped - before[port].dropped;
    counts.ports += decoded > 0 ? 1 : 0;
  }
  return counts;
}

double percentile(std::vector<double> values, double fraction)
{
  if (values.empty())
    return 0;
  std::sort(values.begin(), values.end());
  const size_t index = std::min(values.size() - 1, size_t(fraction * double(values.size() - 1) + 0.5));
  return values[index];
}

CVideoWidget* cellOf(CVideoWnd* grid, int index)
{
  return grid->wndWidget(grid->wndHandle(index));
}

int run()
{
  QTemporaryDir home;
  if (!home.isValid() || !makeHome(home)) {
    std::fprintf(stderr, "bench_livegrid: cannot make a program directory\n");
    return 2;
  }
  std::printf("platform: %s, %d cells (%d devices x %d sub streams of 352x288 at 25 fps)\n",
              qPrintable(QGuiApplication::platformName()), kCells, kDevices, kChannels);
  warmStreamCache();
  initSkinResources();
  loadSkin();
  qApp->setStyleSheet(skinStyleSheet());

  CModelManager::instance();
  CGlobalLogic* gateway = CGlobalLogic::instance();
  if (gateway->userLogin(QStringLiteral("admin"), QStringLiteral("admin"), 0, QString()) != 1) {
    std::fprintf(stderr, "bench_livegrid: the login failed\n");
    return 2;
  }
  // The core makes the default group in its start-up after the login.
  runEventsUntil([gateway] {
    Tarsk_DeviceGroupInfo group{};
    return gateway->getGroupInfo(0, &group) == 1;
  }, 20000);
  gateway->loadDevices();
  QSet<long> connected;
  QObject::connect(gateway, &CGlobalLogic::updateDeviceDisconnectStatus, qApp, [&connected](long device, int status) {
    if (status == 1)
      connected.insert(device);
  });
  std::vector<int> ids;
  for (int d = 1; d <= kDevices; ++d)
    ids.push_back(gateway->addDevice(0, 0, QStringLiteral("127.0.0.%1").arg(100 + d), 9000, QString(),
                                     QStringLiteral("admin"), QStringLiteral("admin"),
                                     QStringLiteral("Bench%1").arg(d), 0));
  if (std::count_if(ids.begin(), ids.end(), [](int id) { return id > 0; }) != kDevices) {
    std::fprintf(stderr, "bench_livegrid: the core refused a device\n");
    return 2;
  }
  if (!runEventsUntil([&] { return int(connected.size()) >= kDevices; }, 60000)) {
    std::fprintf(stderr, "bench_livegrid: %d of %d devices logged in\n", int(connected.size()), kDevices);
    return 2;
  }

  int result = 0;
  {
    CRealPlayWidget page(nullptr, 0);
    page.resize(1900, 1150);
    page.show();
    page.setWindowMode(kCells);
    CVideoWnd* grid = page.displayArea()->grid();
    runEventsUntil([&] { return grid->isVisible() && page.displayArea()->registeredCount() == kCells; }, 5000);
    QVector<QWidget*> frames;
    for (int cell = 0; cell < kCells; ++cell)
      frames.append(cellOf(grid, cell)->subWidget()->videoFrame());
    CPaintCounter counter(frames);

    QElapsedTimer firstPictures;
    firstPictures.start();
    for (int window = 0; window < kCells; ++window)
      gateway->startPreview(ids[size_t(window / kChannels)], window % kChannels, window, kSubStream);
    // A cell counts as showing video once it plays and its frame has been
    // painted twice since: the first paint may still be its own look.
    QVector<qint64> paintsAtStart(kCells, -1);
    auto pictured = [&](int cell) {
      if (paintsAtStart[cell] < 0 && cellOf(grid, cell)->isPlaying())
        paintsAtStart[cell] = qint64(counter.paints()[cell]);
      return paintsAtStart[cell] >= 0 && qint64(counter.paints()[cell]) >= paintsAtStart[cell] + 2;
    };
    auto picturedCells = [&] {
      int count = 0;
      for (int cell = 0; cell < kCells; ++cell)
        count += pictured(cell) ? 1 : 0;
      return count;
    };
    const bool allShown = runEventsUntil([&] { return picturedCells() == kCells; }, 60000);
    std::printf("cells showing video: %d of %d, %lld ms after the 64 previews were asked for\n", picturedCells(),
                kCells, static_cast<long long>(firstPictures.elapsed()));
    if (!allShown)
      result = 3;
    runEventsUntil([] { return false; }, kWarmUpMs);

    // The interval: paints, pictures decoded, and the 10 ms timer's lateness.
    std::vector<double> lateness;
    lateness.reserve(kMeasureMs / kTimerMs + 16);
    QElapsedTimer sinceTick;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(kTimerMs);
    QObject::connect(&tick, &QTimer::timeout, [&] {
      lateness.push_back(std::max(0.0, sinceTick.nsecsElapsed() / 1e6 - kTimerMs));
      sinceTick.restart();
    });
    counter.reset();
    const auto before = playerSnapshot();
    QElapsedTimer interval;
    interval.start();
    sinceTick.start();
    tick.start();
    QEventLoop loop;
    QTimer::singleShot(kMeasureMs, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    tick.stop();
    const double seconds = interval.nsecsElapsed() / 1e9;
    const SPlayerCounts decoded = playerCounts(before, playerSnapshot());

    quint64 painted = 0;
    double minRate = 1e9, maxRate = 0;
    for (quint64 paints : counter.paints()) {
      painted += paints;
      minRate = std::min(minRate, paints / seconds);
      maxRate = std::max(maxRate, paints / seconds);
    }
    std::printf("painted pictures: %.1f per second per cell (min %.1f, max %.1f; %llu in %.2f s over %d cells)\n",
                painted / seconds / kCells, minRate, maxRate, static_cast<unsigned long long>(painted), seconds,
                kCells);
    std::printf("decoded pictures: %.1f per second per stream (%llu in %.2f s, %d streams decoding; %llu dropped)\n",
                decoded.ports ? decoded.decoded / seconds / decoded.ports : 0.0,
                static_cast<unsigned long long>(decoded.decoded), seconds, decoded.ports,
                static_cast<unsigned long long>(decoded.dropped));
    std::printf("painted/decoded: %.3f\n", decoded.decoded ? double(painted) / double(decoded.decoded) : 0.0);
    std::printf("GUI event loop, lateness of a %d ms timer: p50 %.2f ms, p99 %.2f ms, max %.2f ms (%zu ticks)\n",
                kTimerMs, percentile(lateness, 0.5), percentile(lateness, 0.99),
                lateness.empty() ? 0.0 : *std::max_element(lateness.begin(), lateness.end()), lateness.size());
    std::fflush(stdout);

    for (int window = 0; window < kCells; ++window)
      gateway->stopPreviewByWnd(window);
    runEventsUntil([&] {
      for (int cell = 0; cell < kCells; ++cell)
        if (cellOf(grid, cell)->isPlaying())
          return false;
      return true;
    }, 10000);
  }
  CGlobalLogic::release();
  CModelManager::release();
  return result;
}

}  // namespace

int main(int argc, char* argv[])
{
  runUnderXvfbIfNeeded(argv);
  QApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
  QApplication app(argc, argv);
  return run();
}
