// The recording schedule of one window with its own lock, which serialises
// the record scheduler's checks against a caller changing the plan.
#pragma once

#include <QDateTime>
#include <QMutex>

#include "TarskRecords.h"

class CRecordPlanEntry {
public:
  enum class Action { Start, Stop };

  // A new entry: Enable 0, DaysOfWeek 1, Begin 0, End 86399, no day flags.
  explicit CRecordPlanEntry(int32_t window);

  // The plan, copied under the entry's lock.
  Tarsk_RecordPlan Plan() const;
  // Takes every value of plan but the window number.
  void SetPlan(const Tarsk_RecordPlan& plan);
  // Held by a caller that changes the plan and writes it to storage.db while
  // no check may see it half done.
  QMutex* Mutex() { return &m_mutex; }
  // SetPlan for a caller that holds Mutex().
  void SetPlanLocked(const Tarsk_RecordPlan& plan);

  // Whether the window should record at now (its local date and time):
  // enabled and inside Begin..End (or all day when both are 0), on every day
  // or on the days flagged. Asked on every check.
  Action Check(const QDateTime& now);

private:
  static bool InsideTimes(const Tarsk_RecordPlan& plan, int second);
  static bool DayFlagged(const Tarsk_RecordPlan& plan, int dayOfWeek);

  mutable QMutex m_mutex;     // guards m_plan; taken before the store's statements
  Tarsk_RecordPlan m_plan;    // WindowNumber fixed at construction
};
