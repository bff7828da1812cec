/*
 * Keeps one window's recording plan, copied in and out whole under the entry's lock, and has Check
 * compare the weekday and the second of the day with it under that same lock, so a check judges
 * one complete plan.
 */
#include "store/RecordPlanEntry.h"

CRecordPlanEntry::CRecordPlanEntry(int32_t window)
{
  initRecordPlan(&m_plan);
  m_plan.WindowNumber = window;
}

Tarsk_RecordPlan CRecordPlanEntry::Plan() const
{
  QMutexLocker lock(&m_mutex);
  return m_plan;
}

void CRecordPlanEntry::SetPlan(const Tarsk_RecordPlan& plan)
{
  QMutexLocker lock(&m_mutex);
  SetPlanLocked(plan);
}

void CRecordPlanEntry::SetPlanLocked(const Tarsk_RecordPlan& plan)
{
  const int32_t window = m_plan.WindowNumber;
  m_plan = plan;
  m_plan.WindowNumber = window;
}

bool CRecordPlanEntry::InsideTimes(const Tarsk_RecordPlan& plan, int second)
{
  if (plan.Begin == 0 && plan.End == 0)
    return true;
  // Both ends count: 23:59:59 is second 86399, so an End of 86399 still covers it.
  return plan.Begin <= second && second <= plan.End;
}

bool CRecordPlanEntry::DayFlagged(const Tarsk_RecordPlan& plan, int dayOfWeek)
{
  // QDate numbers Monday 1 to Sunday 7, so Sunday reads flags[6]; an invalid date gives 0, which
  // matches no flag.
  const uint8_t flags[7] = {plan.bMon, plan.bTue, plan.bWedn, plan.bThur, plan.bFri, plan.bSat, plan.bSun};
  return dayOfWeek >= 1 && dayOfWeek <= 7 && flags[dayOfWeek - 1] != 0;
}

CRecordPlanEntry::Action CRecordPlanEntry::Check(const QDateTime& now)
{
  QMutexLocker lock(&m_mutex);
  if (!m_plan.Enable)
    return Action::Stop;
  const QTime time = now.time();
  const int second = time.hour() * 3600 + time.minute() * 60 + time.second();
  const bool today = m_plan.bDaysWeek || DayFlagged(m_plan, now.date().dayOfWeek());
  return today && InsideTimes(m_plan, second) ? Action::Start : Action::Stop;
}
