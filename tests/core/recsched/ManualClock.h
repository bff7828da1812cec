// A clock that stands still until the test moves it: the record scheduler's
// and the live-view module's passes then run exactly when the test says.
#pragma once

#include <QDateTime>
#include <QMap>
#include <QMutex>
#include <QString>
#include <QWaitCondition>

#include "util/Clock.h"

class CManualClock : public IClock {
public:
  explicit CManualClock(const QDateTime& start);

  QDateTime Now() override;
  void Sleep(int ms, const std::function<bool()>& stopped) override;

  void Advance(int ms);
  void SetNow(const QDateTime& now);
  // Waits up to ms (real time) until the thread of that name has begun its
  // sleep number count (its first is 1); true when it has.
  bool WaitForSleep(const QString& thread, int count, int ms);
  // How many sleeps the thread of that name has begun.
  int Sleeps(const QString& thread);
  // The length of the thread's latest sleep.
  int LastSleepMs(const QString& thread);

private:
  QMutex m_mutex;
  QWaitCondition m_changed;           // time moved or a sleep began
  QDateTime m_now;
  QMap<QString, int> m_sleeps;        // by thread object name
  QMap<QString, int> m_lastSleepMs;   // by thread object name
};
