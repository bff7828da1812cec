// The backup periods of one week number, in file order.
#pragma once

#include "store/XmlBackupRecords.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CXmlBackupWeek
{
public:
  explicit CXmlBackupWeek(int32_t number) : weekNo(number) {}
  virtual ~CXmlBackupWeek() = default;

  CXmlBackupPeriod* AddPeriod(int32_t index, int32_t status, int32_t startTime, int32_t endTime);
  CXmlBackupPeriod* FindPeriod(int32_t index) const;
  CXmlBackupPeriod* FirstPeriod();
  CXmlBackupPeriod* NextPeriod();
  void ClearPeriods();
  const std::vector<std::unique_ptr<CXmlBackupPeriod>>& Periods() const { return m_periods; }

  int32_t weekNo;  // WeekNo

private:
  std::vector<std::unique_ptr<CXmlBackupPeriod>> m_periods;  // in file order
  size_t m_cursor = 0;                                       // period the walk stands on
};
