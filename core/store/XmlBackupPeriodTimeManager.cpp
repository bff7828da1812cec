/*
 * Turns the weekly backup periods into XML and back, holding them as CXmlBackupWeek objects that
 * own their periods. Load empties the list, stores the path and parses through CXmlStoredPath,
 * whose record of the outcome decides whether Save may write there later. ParseDocument only
 * appends, so calling it directly adds to the weeks already held. FirstWeek and NextWeek share one
 * cursor, so two walks cannot run at once.
 */
#include "store/XmlBackupPeriodTimeManager.h"

#include "store/ListCursor.h"

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;
using Xml = CXmlDocumentFile;

int CXmlBackupPeriodTimeManager::Load(const char* path)
{
  // A null or empty path returns before anything changes, while a path too long for Store fails
  // only after the weeks are gone.
  if (Xml::IsNoPath(path))
    return kXmlNoPath;
  ClearWeeks();
  if (!m_path.Store(path))
    return kXmlNoPath;
  return m_path.LoadDocument([this](const XMLDocument& doc) { return ParseDocument(doc); },
                             [](int) {});
}

int CXmlBackupPeriodTimeManager::Save() const
{
  XMLDocument doc;
  BuildDocument(doc);
  return m_path.SaveDocument(doc);
}

int CXmlBackupPeriodTimeManager::ParseDocument(const XMLDocument& doc)
{
  const XMLElement* root = doc.FirstChildElement("BackupManager");
  if (!root)
    return kXmlNoRoot;
  const XMLElement* weeks = root->FirstChildElement("Weeks");
  // A root without Weeks counts as a valid empty list, which is also what BuildDocument writes
  // when there are no weeks.
  if (!weeks)
    return kXmlOk;
  for (const XMLElement* w = weeks->FirstChildElement("Week"); w; w = w->NextSiblingElement("Week")) {
    int32_t weekNo = 0;
    Xml::ReadNumber(w, "WeekNo", weekNo);
    // Repeated week numbers become separate entries, of which FindWeek returns the first.
    CXmlBackupWeek* week = AddWeek(weekNo);
    int32_t index = 0;
    for (const XMLElement* p = w->FirstChildElement("Period"); p; p = p->NextSiblingElement("Period")) {
      int32_t status = 0, startTime = 0, endTime = 0;
      Xml::ReadNumber(p, "Status", status);
      Xml::ReadNumber(p, "StartTime", startTime);
      Xml::ReadNumber(p, "EndTime", endTime);
      // The index restarts in each week and follows element order, so the third Period gets 2
      // whatever its times are.
      week->AddPeriod(index++, status, startTime, endTime);
    }
  }
  return kXmlOk;
}

int CXmlBackupPeriodTimeManager::BuildDocument(XMLDocument& doc) const
{
  Xml::AppendDeclaration(doc);
  XMLElement* root = doc.NewElement("BackupManager");
  doc.InsertEndChild(root);
  if (m_weeks.empty())
    return kXmlOk;
  XMLElement* weeks = root->InsertNewChildElement("Weeks");
  for (const auto& week : m_weeks) {
    XMLElement* w = weeks->InsertNewChildElement("Week");
    Xml::WriteSigned(w, "WeekNo", week->weekNo);
    for (const auto& period : week->Periods()) {
      XMLElement* p = w->InsertNewChildElement("Period");
      Xml::WriteSigned(p, "Status", period->status);
      Xml::WriteSigned(p, "StartTime", period->startTime);
      Xml::WriteSigned(p, "EndTime", period->endTime);
    }
  }
  return kXmlOk;
}

void CXmlBackupPeriodTimeManager::ClearWeeks()
{
  m_weeks.clear();
  m_cursor = 0;
}

CXmlBackupWeek* CXmlBackupPeriodTimeManager::AddWeek(int32_t weekNo)
{
  m_weeks.push_back(std::make_unique<CXmlBackupWeek>(weekNo));
  return m_weeks.back().get();
}

CXmlBackupWeek* CXmlBackupPeriodTimeManager::FindWeek(int32_t weekNo) const
{
  for (const auto& week : m_weeks)
    if (week->weekNo == weekNo)
      return week.get();
  return nullptr;
}

CXmlBackupWeek* CXmlBackupPeriodTimeManager::FirstWeek()
{
  return walkFirst(m_weeks, m_cursor);
}

CXmlBackupWeek* CXmlBackupPeriodTimeManager::NextWeek()
{
  return walkNext(m_weeks, m_cursor);
}
