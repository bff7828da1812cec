/*
 * Pages through a device's record files by time. Run asks QueryPage for a page, hands it to the
 * callback through ReportPage, and lets AdvancePast move the begin in the shared m_find condition
 * before the next query, while the end stays fixed. A failure, an empty or short page, or a begin
 * that no longer moves ends the search.
 */
#include "connectors/ZentRecordSearch.h"

#include "connectors/ZentRecords.h"

#include <algorithm>

CZentRecordSearch::CZentRecordSearch(const KorrinApi& api, const RecordSearchCondition& condition,
                                     RecordSearchCallback callback, void* user)
    : m_api(api), m_condition(condition), m_callback(callback), m_user(user), m_find{},
      m_begin(static_cast<time_t>(condition.BeginTime))
{
  m_find.Channel = condition.Channel;
  m_find.RecordType = condition.RecordType;
  m_find.Begin = KorrinDateTimeFromTime(m_begin);
  m_find.End = KorrinDateTimeFromTime(static_cast<time_t>(condition.EndTime));
}

void CZentRecordSearch::Run()
{
  const int32_t capacity = m_condition.PageCapacity;
  if (capacity < 1) {
    ReportEmpty(-1);
    return;
  }
  std::vector<KorrinFileRecord> page(static_cast<size_t>(capacity));
  for (;;) {
    const int32_t found = QueryPage(page);
    if (found < 0) {
      ReportEmpty(-1);
      return;
    }
    if (found == 0) {
      ReportEmpty(0);
      return;
    }
    ReportPage(page, found);
    // With a capacity of 10, a page of 7 ends the search without a further callback; a full 10
    // leads to another query, which may close with a count of 0.
    if (found < capacity || !AdvancePast(page[static_cast<size_t>(found - 1)]))
      return;
  }
}

int32_t CZentRecordSearch::QueryPage(std::vector<KorrinFileRecord>& page)
{
  std::fill(page.begin(), page.end(), KorrinFileRecord{});
  const int32_t capacity = static_cast<int32_t>(page.size());
  int32_t found = 0;
  if (m_api.FindFile == nullptr)
    return -1;
  const int32_t answer =
      m_api.FindFile(m_condition.LoginHandle, &m_find, page.data(),
                     capacity * static_cast<int32_t>(sizeof(KorrinFileRecord)), &found, kQueryTimeoutMs);
  if (answer < 1)
    return -1;
  // Run uses the count to index the page, so it must stay within 0 and capacity.
  return std::clamp(found, 0, capacity);
}

void CZentRecordSearch::ReportPage(const std::vector<KorrinFileRecord>& page, int32_t found)
{
  std::vector<RecordSearchEntry> entries;
  entries.reserve(static_cast<size_t>(found));
  for (int32_t i = 0; i < found; ++i)
    entries.push_back(SearchEntryFromFile(page[static_cast<size_t>(i)]));
  // The entries die when this function returns, so the callback must copy what it keeps.
  if (m_callback)
    m_callback(m_condition.LoginHandle, entries.data(), found, m_user);
}

void CZentRecordSearch::ReportEmpty(int32_t count)
{
  // The callback gets a valid entry pointer even with a count of 0 or -1.
  RecordSearchEntry entry{};
  entry.Channel = m_condition.Channel;
  if (m_callback)
    m_callback(m_condition.LoginHandle, &entry, count, m_user);
}

bool CZentRecordSearch::AdvancePast(const KorrinFileRecord& last)
{
  const time_t next = TimeFromKorrinTime(last.End);
  // An impossible end time converts to -1, which also stops the search for a begin of 0 or later.
  if (next <= m_begin)
    return false;
  m_begin = next;
  m_find.Begin = KorrinDateTimeFromTime(m_begin);
  return true;
}
