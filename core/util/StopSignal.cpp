/*
 * Pairs a flag with a wait condition; waiters re-test their state after each wake-up.
 */
#include "util/StopSignal.h"

#include <QDeadlineTimer>

void CStopSignal::Set(bool on)
{
  // Holding the mutex keeps the change from falling between a waiter's test and its wait, which
  // would lose the wake-up.
  QMutexLocker lock(&m_mutex);
  m_set.store(on);
  if (on)
    m_wake.wakeAll();
}

bool CStopSignal::SleepFor(int ms)
{
  // Fixed before the loop, so early wake-ups don't lengthen the sleep.
  QDeadlineTimer deadline(ms);
  QMutexLocker lock(&m_mutex);
  while (!m_set.load() && !deadline.hasExpired())
    m_wake.wait(&m_mutex, deadline);
  return m_set.load();
}

void CStopSignal::Wake()
{
  QMutexLocker lock(&m_mutex);
  m_woken = true;
  m_wake.wakeAll();
}

bool CStopSignal::WaitForWake()
{
  QMutexLocker lock(&m_mutex);
  while (!m_set.load() && !m_woken)
    m_wake.wait(&m_mutex);
  m_woken = false;
  return m_set.load();
}

void CStopSignal::WaitUntilSet()
{
  QMutexLocker lock(&m_mutex);
  while (!m_set.load())
    m_wake.wait(&m_mutex);
}
