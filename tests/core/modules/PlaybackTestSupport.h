// What the playback tests share: a recorder for the progress callback of a
// file playback, and the wait for the playback events.
#pragma once

#include <QMutex>
#include <QWaitCondition>

#include <cstdint>
#include <functional>
#include <vector>

#include "ModuleTestSupport.h"

struct ProgressCall {
  int32_t window;
  int32_t position;
  int64_t playedTime;  // both halves put together again
};

class CProgressLog {
public:
  static void TARSK_CALL Record(int32_t window, int32_t position, int32_t timeLow, int32_t timeHigh,
                                intptr_t user);
  intptr_t User() { return reinterpret_cast<intptr_t>(this); }
  std::vector<ProgressCall> Snapshot();
  // Waits up to ms until count calls match; true when they do.
  bool WaitForCount(const std::function<bool(const ProgressCall&)>& match, int count, int ms);
  int Count(const std::function<bool(const ProgressCall&)>& match);

private:
  QMutex m_mutex;
  QWaitCondition m_added;
  std::vector<ProgressCall> m_calls;
};

// Event 3/15 of a window: started (stopped 0) or stopped (1), from the device
// (device 1) or of a local file (0).
bool IsStateEvent(const SeenEvent& e, int32_t window, int32_t stopped, int32_t device);
