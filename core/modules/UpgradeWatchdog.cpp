/*
 * Runs one thread that sleeps until the earliest armed time and then calls the expiry function.
 * ArmAt and the destructor change the state under the mutex and wake the thread, which checks
 * everything again after each wake-up.
 */
#include "modules/UpgradeWatchdog.h"

#include <utility>

CUpgradeWatchdog::CUpgradeWatchdog(std::function<void()> expired) : m_expired(std::move(expired)) {}

CUpgradeWatchdog::~CUpgradeWatchdog()
{
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stop = true;
  }
  m_wake.notify_all();
  if (m_thread.joinable())
    m_thread.join();
}

void CUpgradeWatchdog::ArmAt(TimePoint when)
{
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_stop)
    return;
  if (!m_armed || when < m_when) {
    m_when = when;
    m_armed = true;
  }
  if (!m_thread.joinable())
    m_thread = std::thread(&CUpgradeWatchdog::Run, this);
  m_wake.notify_all();
}

void CUpgradeWatchdog::Run()
{
  std::unique_lock<std::mutex> lock(m_mutex);
  while (!m_stop) {
    if (!m_armed) {
      m_wake.wait(lock);
      continue;
    }
    if (std::chrono::steady_clock::now() < m_when) {
      m_wake.wait_until(lock, m_when);
      continue;
    }
    // Disarmed before the call, so that m_expired can itself arm the next time.
    m_armed = false;
    lock.unlock();
    m_expired();
    lock.lock();
  }
}
