/*
 * Holds the periods of one week in the order they were added and walks them with a single cursor.
 */
#include "store/XmlBackupWeek.h"

#include "store/ListCursor.h"

CXmlBackupPeriod* CXmlBackupWeek::AddPeriod(int32_t index, int32_t status, int32_t startTime, int32_t endTime)
{
  m_periods.push_back(std::make_unique<CXmlBackupPeriod>(index, status, startTime, endTime));
  return m_periods.back().get();
}

CXmlBackupPeriod* CXmlBackupWeek::FindPeriod(int32_t index) const
{
  // Compares the stored index, not the position in the vector; AddPeriod does not check for
  // duplicates, so the earliest added match wins.
  for (const auto& period : m_periods)
    if (period->index == index)
      return period.get();
  return nullptr;
}

CXmlBackupPeriod* CXmlBackupWeek::FirstPeriod()
{
  return walkFirst(m_periods, m_cursor);
}

CXmlBackupPeriod* CXmlBackupWeek::NextPeriod()
{
  return walkNext(m_periods, m_cursor);
}

void CXmlBackupWeek::ClearPeriods()
{
  m_periods.clear();
  m_cursor = 0;
}
