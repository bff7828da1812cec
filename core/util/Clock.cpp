#include "util/Clock.h"

#include <QThread>

#include <algorithm>
#include <atomic>

namespace {

constexpr int kSleepStepMs = 20;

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

void clockSleep(int ms, const std::function<bool()>& stopped)
{
  if (IClock* clock = g_installedClock.load()) {
    clock->Sleep(ms, stopped);
    return;
  }
  for (int slept = 0; slept < ms && !(stopped && stopped()); slept += kSleepStepMs)
    QThread::msleep(static_cast<unsigned long>(std::min(kSleepStepMs, ms - slept)));
}

void InstallClock(IClock* clock)
{
  g_installedClock.store(clock);
}
