/*
 * Keeps simulated time under one mutex. Sleep records its start under the thread's object name,
 * then waits until Advance or SetNow brings the time to its target. A test should see that record
 * through WaitForSleep before moving the clock, because the target is counted from the time at
 * which the sleep began.
 */
#include "ManualClock.h"

#include <QDeadlineTimer>
#include <QThread>

namespace {
constexpr int kStopPollMs = 10;
}

CManualClock::CManualClock(const QDateTime& start) : m_now(start)
{
}

QDateTime CManualClock::Now()
{
  QMutexLocker lock(&m_mutex);
  return m_now;
}

void CManualClock::Sleep(int ms, const std::function<bool()>& stopped)
{
  const QString name = QThread::currentThread()->objectName();
  QMutexLocker lock(&m_mutex);
  const QDateTime until = m_now.addMSecs(ms);
  ++m_sleeps[name];
  m_lastSleepMs[name] = ms;
  m_changed.wakeAll();
  // The timed wait rechecks stopped(), whose answer can change without a wake-up. It runs with the
  // mutex held, so it must not call this clock.
  while (m_now < until && !(stopped && stopped()))
    m_changed.wait(&m_mutex, kStopPollMs);
}

void CManualClock::Advance(int ms)
{
  QMutexLocker lock(&m_mutex);
  m_now = m_now.addMSecs(ms);
  m_changed.wakeAll();
}

void CManualClock::SetNow(const QDateTime& now)
{
  QMutexLocker lock(&m_mutex);
  m_now = now;
  m_changed.wakeAll();
}

bool CManualClock::WaitForSleep(const QString& thread, int count, int ms)
{
  QDeadlineTimer deadline(ms);
  QMutexLocker lock(&m_mutex);
  while (m_sleeps.value(thread) < count) {
    if (deadline.hasExpired())
      return false;
    m_changed.wait(&m_mutex, kStopPollMs);
  }
  return true;
}

int CManualClock::Sleeps(const QString& thread)
{
  QMutexLocker lock(&m_mutex);
  return m_sleeps.value(thread);
}

int CManualClock::LastSleepMs(const QString& thread)
{
  QMutexLocker lock(&m_mutex);
  return m_lastSleepMs.value(thread);
}
