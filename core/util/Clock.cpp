/*
 * Answers time and wait requests from the installed clock if there is one, else from the system;
 * the pointer is loaded anew at each call, so a swap takes effect from the next call.
 */
#include "util/Clock.h"

#include <atomic>

#include "util/StopSignal.h"

namespace {

std::atomic<IClock*> g_installedClock{nullptr};

}  // namespace

QDateTime clockNow()
{
  IClock* clock = g_installedClock.load();
  return clock ? clock->Now() : QDateTime::currentDateTime();
}

int32_t clockSeconds()
{
  return static_cast<int32_t>(clockNow().toSecsSinceEpoch());
}

void clockSleep(int ms, CStopSignal& stop)
{
  if (IClock* clock = g_installedClock.load()) {
    clock->Sleep(ms, [&stop] { return stop.IsSet(); });
    return;
  }
  stop.SleepFor(ms);
}

void InstallClock(IClock* clock)
{
  g_installedClock.store(clock);
}
