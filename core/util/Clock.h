// The time the recording side works by: the local date and time that names
// record files and drives schedules, and the waits between its passes.
// Callers go through clockNow, clockSeconds and clockSleep; tests install a
// clock of their own to run schedules and file rotation without waiting.
#pragma once

#include <QDateTime>

#include <cstdint>
#include <functional>

class CStopSignal;

class IClock {
public:
  virtual ~IClock() = default;
  virtual QDateTime Now() = 0;
  // Returns after ms of this clock's time, or earlier once stopped answers true.
  virtual void Sleep(int ms, const std::function<bool()>& stopped) = 0;
};

// The installed clock's local date and time, by default the system's.
QDateTime clockNow();
// The same as seconds since 1970.
int32_t clockSeconds();
// The installed clock's wait of ms, ended early once stop is set; the
// system's wakes only for one of the two.
void clockSleep(int ms, CStopSignal& stop);

// Puts clock in place of the system's until it is called again with null;
// the caller keeps ownership and must uninstall only once no thread waits on it.
void InstallClock(IClock* clock);
