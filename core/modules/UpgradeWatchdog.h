// Wakes the firmware upgrade when the earliest time it was armed for has
// passed, so that an upgrade whose device went silent is noticed although no
// report of the SDK arrives.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class CUpgradeWatchdog {
public:
  using TimePoint = std::chrono::steady_clock::time_point;

  // expired runs on the watchdog's own thread, once per passed arming.
  explicit CUpgradeWatchdog(std::function<void()> expired);
  // Stops the thread; an expired call that runs is waited for.
  ~CUpgradeWatchdog();

  // Keeps the earlier of the time armed so far and when; the thread starts
  // at the first call.
  void ArmAt(TimePoint when);

private:
  void Run();

  std::function<void()> m_expired;
  std::mutex m_mutex;              // guards the fields below; never held while m_expired runs
  std::condition_variable m_wake;  // signalled on an earlier arming and on stop
  bool m_armed = false;
  TimePoint m_when;
  bool m_stop = false;
  std::thread m_thread;            // started by the first ArmAt
};
