// The live grid on an X server: the first monitor page in 64 windows, each
// showing one sub stream of 16 emulated recorders with four channels, over
// the real core, the gateway and the device emulator. While they play it
// counts the pictures painted into every cell's picture area (a filter on
// every frame's paint events), takes the player stand-in's decoded count of
// the same interval, and measures how late a 10 ms timer of the GUI thread
// fires, which is how long the event loop is kept from its other work.
// Without a display it starts itself again under xvfb-run.
#include "GuiBenchSupport.h"
#include "PaintCounter.h"
#include "ShownCells.h"

#include "gateway/GlobalLogic.h"
#include "liveview/DisplayWidget.h"
#include "liveview/RealPlayWidget.h"
#include "liveview/VideoWidget.h"
#include "liveview/VideoWnd.h"
#include "widgets/ModelManager.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

using namespace GuiBench;

const char kProgram[] = "bench_livegrid";
constexpr int kDevices = 16;
constexpr int kChannels = 4;
constexpr int kCells = kDevices * kChannels;
constexpr int kSubStream = 1;
constexpr int kWarmUpMs = 3000;
constexpr int kMeasureMs = 10000;
constexpr int kTimerMs = 10;

// Recorders of four channels whose sub stream is a CIF picture.
const SEmulatedDevices kRecorders{kDevices, 100, "Bench", kChannels, kSubStream, 352, 288};

int run()
{
  QTemporaryDir home;
  if (!makeHome(home, kRecorders, kProgram))
    return 2;
  std::printf("platform: %s, %d cells (%d devices x %d sub streams of 352x288 at 25 fps)\n",
              qPrintable(QGuiApplication::platformName()), kCells, kDevices, kChannels);
  warmStreamCache(kRecorders);
  applySkin();

  CModelManager::instance();
  CGlobalLogic* gateway = CGlobalLogic::instance();
  if (!logIn(gateway, kProgram))
    return 2;
  const std::vector<int> ids = addDevices(gateway, kRecorders, kProgram);
  if (ids.empty())
    return 2;

  int result = 0;
  {
    CRealPlayWidget page(nullptr, 0);
    page.resize(1900, 1150);
    page.show();
    page.setWindowMode(kCells);
    CVideoWnd* grid = page.displayArea()->grid();
    runEventsUntil([&] { return grid->isVisible() && page.displayArea()->registeredCount() == kCells; }, 5000);
    CPaintCounter counter(cellFrames(grid, kCells));

    QElapsedTimer firstPictures;
    firstPictures.start();
    for (int window = 0; window < kCells; ++window)
      gateway->startPreview(ids[size_t(window / kChannels)], window % kChannels, window, kSubStream);
    CShownCells shown(grid, counter, kCells);
    const bool allShown = runEventsUntil([&] { return shown.count() == kCells; }, 60000);
    std::printf("cells showing video: %d of %d, %lld ms after the 64 previews were asked for\n", shown.count(),
                kCells, static_cast<long long>(firstPictures.elapsed()));
    if (!allShown)
      result = 3;
    runEventsFor(kWarmUpMs);

    // The interval: paints, pictures decoded, and the 10 ms timer's lateness.
    const SPlayingInterval interval = measurePlayingInterval(counter, kMeasureMs, kTimerMs);
    printPictureRates(counter, interval);
    printTimerLateness(interval, kTimerMs);
    std::fflush(stdout);

    for (int window = 0; window < kCells; ++window)
      gateway->stopPreviewByWnd(window);
    waitUntilNoCellPlays(grid, kCells);
  }
  CGlobalLogic::release();
  CModelManager::release();
  return result;
}

}  // namespace

int main(int argc, char* argv[])
{
  return runBenchApplication(argc, argv, kProgram, run);
}
