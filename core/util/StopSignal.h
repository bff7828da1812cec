// A stop flag that a worker's waits end on at once, so that a worker sleeps
// between its steps without looking at the flag every few milliseconds; and
// a wake-up for a worker that waits for new work.
#pragma once

#include <QMutex>
#include <QWaitCondition>

#include <atomic>

class CStopSignal {
public:
  explicit CStopSignal(bool set = false) : m_set(set) {}

  // Setting it wakes every wait at once; clearing it wakes none.
  void Set(bool on);
  bool IsSet() const { return m_set.load(); }
  // Waits ms, or until the flag is set; true when it is set.
  bool SleepFor(int ms);
  // Waits until the flag is set.
  void WaitUntilSet();
  // Ends the next (or the current) WaitForWake; wake-ups do not add up.
  void Wake();
  // Waits for a Wake or the flag; true when the flag is set.
  bool WaitForWake();

private:
  std::atomic<bool> m_set;
  bool m_woken = false;    // a Wake not yet taken by WaitForWake; guarded by m_mutex
  QMutex m_mutex;          // taken alone, only around the waits and the set
  QWaitCondition m_wake;   // woken when the flag is set
};
