// The backup periods per week number, kept in backupPeriod.xml in the user's
// base folder.
#pragma once

#include "store/XmlBackupWeek.h"
#include "store/XmlDocumentFile.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CXmlBackupPeriodTimeManager
{
public:
  CXmlBackupPeriodTimeManager() = default;
  virtual ~CXmlBackupPeriodTimeManager() = default;

  // Loads path (UTF-8) and keeps it for Save; the weeks are emptied first.
  int Load(const char* path);
  // Writes back to the path of the last load; kXmlNoPath before any load and
  // after a load that found a file it could not take in.
  int Save() const;
  int BuildDocument(tinyxml2::XMLDocument& doc) const;
  int ParseDocument(const tinyxml2::XMLDocument& doc);

  void ClearWeeks();
  CXmlBackupWeek* AddWeek(int32_t weekNo);
  CXmlBackupWeek* FindWeek(int32_t weekNo) const;
  CXmlBackupWeek* FirstWeek();
  CXmlBackupWeek* NextWeek();
  int WeekCount() const { return static_cast<int>(m_weeks.size()); }
  const char* Path() const { return m_path.Path(); }

private:
  CXmlStoredPath m_path;                                 // where Save writes
  std::vector<std::unique_ptr<CXmlBackupWeek>> m_weeks;  // in file order
  size_t m_cursor = 0;                                   // week the walk stands on
};
