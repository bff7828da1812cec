/*
 * Collects progress callbacks under a mutex and lets a test thread copy, count or wait for them;
 * Record wakes the waiters after each added call.
 */
#include "PlaybackTestSupport.h"

#include <QDeadlineTimer>

void TARSK_CALL CProgressLog::Record(int32_t window, int32_t position, int32_t timeLow, int32_t timeHigh,
                                     intptr_t user)
{
  auto* log = reinterpret_cast<CProgressLog*>(user);
  // Both halves go through uint32_t first, or a low half with its top bit set would be
  // sign-extended over the high one: low -1 with high 0 must give 4294967295.
  const int64_t played =
      static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(timeHigh)) << 32) |
                           static_cast<uint32_t>(timeLow));
  QMutexLocker lock(&log->m_mutex);
  log->m_calls.push_back({window, position, played});
  log->m_added.wakeAll();
}

std::vector<ProgressCall> CProgressLog::Snapshot()
{
  QMutexLocker lock(&m_mutex);
  return m_calls;
}

bool CProgressLog::WaitForCount(const std::function<bool(const ProgressCall&)>& match, int count, int ms)
{
  QDeadlineTimer deadline(ms);
  QMutexLocker lock(&m_mutex);
  for (;;) {
    int seen = 0;
    for (const ProgressCall& c : m_calls)
      seen += match(c) ? 1 : 0;
    if (seen >= count)
      return true;
    // The wait releases the mutex so Record can add calls, and one deadline covers all wake-ups,
    // so calls that don't match can't prolong it.
    if (!m_added.wait(&m_mutex, deadline))
      return false;
  }
}

int CProgressLog::Count(const std::function<bool(const ProgressCall&)>& match)
{
  QMutexLocker lock(&m_mutex);
  int seen = 0;
  for (const ProgressCall& c : m_calls)
    seen += match(c) ? 1 : 0;
  return seen;
}

bool IsStateEvent(const SeenEvent& e, int32_t window, int32_t stopped, int32_t device)
{
  return e.eventClass == 3 && e.code == 15 && e.v[2] == stopped && e.v[4] == window && e.v[5] == device;
}
