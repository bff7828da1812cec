#pragma once

// What the GUI benchmarks share: starting under a private X server, a
// program directory of their own, bringing up the core over the emulator,
// running the event loop, and measuring and printing an interval of playing
// cells (painted against decoded pictures, the GUI thread's timer lateness
// and CPU).
#include <QByteArray>
#include <QString>
#include <QVector>

#include <time.h>

#include <functional>
#include <vector>

class CGlobalLogic;
class CPaintCounter;
class CVideoWidget;
class CVideoWnd;
class QTemporaryDir;
class QWidget;

namespace GuiBench {

// Without an X server the program runs itself again under a private one;
// otherwise it calls run inside a QApplication. program names it in errors.
int runBenchApplication(int argc, char** argv, const char* program, const std::function<int()>& run);

// Emulated devices alike: at 127.0.0.(firstHost + 1...), named namePrefix1...,
// each with channels cameras whose one stream (0 main, 1 sub) has the size.
struct SEmulatedDevices {
  int count = 0;
  int firstHost = 0;
  const char* namePrefix = "";
  int channels = 1;
  int stream = 0;
  int width = 0;
  int height = 0;
};

// The emulator's world of the devices, at 25 fps with a key picture a second.
QByteArray worldJson(const SEmulatedDevices& devices);

// A program directory of its own, with the build's skins beside it and the
// emulator's world in it.
bool makeHome(const QTemporaryDir& home, const SEmulatedDevices& devices, const char* program);

// The emulator encodes each loop once; made before the clock, the streams
// start at once.
void warmStreamCache(const SEmulatedDevices& devices);

void applySkin();

// Logs in to the core, waits for the default group it makes in its start-up
// after the login and loads the devices into the models.
bool logIn(CGlobalLogic* gateway, const char* program);

// Adds the emulated devices to the core and waits for their logins; their
// ids, empty on failure.
std::vector<int> addDevices(CGlobalLogic* gateway, const SEmulatedDevices& devices, const char* program);

bool runEventsUntil(const std::function<bool()>& condition, int ms);
void runEventsFor(int ms);
// Waits until none of the first cells of the grid plays any more.
void waitUntilNoCellPlays(CVideoWnd* grid, int cells);

CVideoWidget* cellOf(CVideoWnd* grid, int index);
// The picture areas of the first cells, which the player paints into.
QVector<QWidget*> cellFrames(CVideoWnd* grid, int cells);

double percentile(std::vector<double> values, double fraction);
double maximum(const std::vector<double>& values);

// How late a timer of timerMs of the GUI thread fires while the loop runs for ms.
std::vector<double> timerLateness(int ms, int timerMs);

double cpuSeconds(clockid_t clock);
// The machine's load beside the numbers: on a shared machine they move with it.
QByteArray loadAverage();

struct SPlayerCounts {
  quint64 decoded = 0;
  quint64 dropped = 0;
  int ports = 0;  // ports that decoded anything in the interval
};

struct SPlayingInterval {
  double seconds = 0;
  std::vector<double> lateness;  // of the GUI thread's timer, per tick
  double guiCpu = 0;             // seconds of the GUI thread
  double processCpu = 0;         // seconds of the whole program
  SPlayerCounts decoded;         // by the player stand-in
};

// Lets the event loop run for ms with a timer of timerMs, counting from zero
// the paints of frames and the pictures the player decodes.
SPlayingInterval measurePlayingInterval(CPaintCounter& frames, int ms, int timerMs);

// The painted, decoded and painted/decoded lines of the interval.
void printPictureRates(const CPaintCounter& frames, const SPlayingInterval& interval);
void printTimerLateness(const SPlayingInterval& interval, int timerMs);

}  // namespace GuiBench
