#pragma once

// What the GUI benchmarks share: starting under a private X server, a
// program directory of their own, bringing up the core over the emulator,
// running the event loop, and measuring and printing an interval of playing
// cells (painted against decoded pictures, the GUI thread's timer lateness
// and CPU).
#include <QByteArray>
#include <QString>

#include <time.h>

#include <functional>
#include <vector>

class CGlobalLogic;
class CPaintCounter;
class CVideoWidget;
class CVideoWnd;
class QTemporaryDir;

namespace GuiBench {

// Without an X server the program runs itself again under a private one;
// program names it in the error should xvfb-run not start.
void runUnderXvfbIfNeeded(char** argv, const char* program);

// A program directory of its own, with the build's skins beside it and the
// emulator's world in it.
bool makeHome(const QTemporaryDir& home, const QByteArray& world);

// The emulator encodes each loop once; made before the clock, the streams
// (0 main, 1 sub) start at once.
void warmStreamCache(const QByteArray& world, int stream);

void applySkin();

// Logs in to the core, waits for the default group it makes in its start-up
// after the login and loads the devices into the models.
bool logIn(CGlobalLogic* gateway, const char* program);

// Adds count emulated devices at 127.0.0.(firstHost + 1...) named prefix1...
// and waits for their logins; their ids, empty on failure.
std::vector<int> addDevices(CGlobalLogic* gateway, int count, int firstHost, const QString& namePrefix,
                            const char* program);

bool runEventsUntil(const std::function<bool()>& condition, int ms);
void runEventsFor(int ms);
// Waits until none of the first cells of the grid plays any more.
void waitUntilNoCellPlays(CVideoWnd* grid, int cells);

CVideoWidget* cellOf(CVideoWnd* grid, int index);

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
