/*
 * Reads a device's log page by page through its connector, posts the entries to the app one by one
 * and tells it which paging directions are open. A new query discards the kept pages; a step
 * forward asks the device only when the current page is the newest one kept, and otherwise replays
 * a stored page, as a step back does. m_pages is keyed from 0, m_pageCount is the key of the next
 * page read, m_currentPage is the page last shown, and m_condition carries the reading position
 * from one read to the next.
 */
#include "modules/DeviceLogQuery.h"

#include <cstring>

#include "connectors/ConnectorFactory.h"
#include "frame/ProcessBase.h"
#include "modules/DeviceLogEntryText.h"
#include "store/DataHub.h"
#include "util/TextHelpers.h"
#include "util/TimeHelpers.h"

namespace {

// The condition's time layout: year, month, day, 0, hour, minute, second, 0.
void ConditionTime(int64_t seconds, int32_t (&out)[8])
{
  // Cleared first, so a time that cannot be converted leaves eight zeros. Otherwise 2024-05-06
  // 07:08:09 becomes 2024, 5, 6, 0, 7, 8, 9, 0.
  std::memset(out, 0, sizeof out);
  int fields[7] = {};
  if (!timeToFields(seconds, fields))
    return;
  for (int i = 0; i < 7; ++i)
    out[i] = i == 3 ? 0 : fields[i];
}

void SetRecordTime(const int fields[7], Tarsk_LogInfo& record)
{
  record.Year = fields[0];
  record.Month = fields[1];
  record.Day = fields[2];
  // Index 3 is skipped: the hour stands at 4 in the field layout.
  record.Hour = fields[4];
  record.Minute = fields[5];
  record.Second = fields[6];
}

// A record's text field holds 63 characters and the terminating zero; a
// kept page's fields are larger, so the cut is made where the record is built.
template <size_t N>
void PutText(char (&field)[N], const QString& text)
{
  setFixedText(field, text);
}

}  // namespace

CDeviceLogQuery::CDeviceLogQuery(CProcessBase* module)
    : m_module(module), m_answer(std::make_unique<DeviceLogAnswer>())
{
}

CDeviceLogQuery::~CDeviceLogQuery() = default;

void CDeviceLogQuery::Forget()
{
  // With both the count and the current page at -1, a following step forward takes the kept-page
  // branch, finds nothing and fails without asking the device.
  m_currentPage = -1;
  m_lastPage = -1;
  m_pageCount = -1;
  std::memset(&m_condition, 0, sizeof m_condition);
  m_pages.clear();
}

int CDeviceLogQuery::HandleRequest(const ModuleMessage& request)
{
  int result;
  switch (request.App.Param2) {
  case PageNew:
    result = NewQuery(request);
    break;
  case PagePrevious:
    // Only a kept page is replayed: nothing to wait for when there is none.
    return PreviousPage(request);
  case PageNext:
    result = NextPage(request);
    break;
  default:
    return -1;
  }
  // The page keeps its paging buttons off until it hears how the query left
  // the pages; a read that failed (the device is gone, offline or did not
  // answer) brought nothing new, so only a kept earlier page remains.
  if (result != 1)
    SendPaging(request.App.DeviceId, m_currentPage > 0 ? 1 : 0, 0);
  return result;
}

bool CDeviceLogQuery::FindDevice(int32_t deviceId, SDevice& out) const
{
  const Tarsk_DeviceInfo* record = CDataHub::GetInstance()->GetDevice(deviceId);
  // A handle of 0 or less counts as not logged in. The output is complete only when the result is
  // true, since the login is written before the connector is known to exist.
  if (record == nullptr || record->LoginHandle <= 0)
    return false;
  out.login = record->LoginHandle;
  out.connector = GetConnector(record->DeviceType, record->Vendor);
  return out.connector != nullptr;
}

int CDeviceLogQuery::NewQuery(const ModuleMessage& request)
{
  // The old pages go before the device is looked up, so a query that fails leaves nothing to page
  // through and HandleRequest reports both directions closed. The count must be 0 here because
  // ReadPage uses it as the key of the first page.
  m_currentPage = -1;
  m_lastPage = -1;
  m_pageCount = 0;
  m_pages.clear();
  SDevice device;
  if (!FindDevice(request.App.DeviceId, device))
    return -1;
  std::memset(&m_condition, 0, sizeof m_condition);
  m_condition.LogType = request.App.Param1;
  ConditionTime(static_cast<int64_t>(request.App.Param6), m_condition.Begin);
  ConditionTime(static_cast<int64_t>(request.App.Param7), m_condition.End);
  const int32_t result = ReadPage(request, device);
  if (result != 1)
    return result;
  m_currentPage = 0;
  // The reference outlives the temporary pointer because m_pages still owns the page.
  const DeviceLogPage& page = *m_pages.value(0);
  // A log without entries still sends one blank record with count 0, so the app hears that the
  // query ended.
  if (page.Count == 0) {
    const Tarsk_LogInfo empty{};
    SendRecord(request.App.DeviceId, 0, empty);
  }
  // Only a full page suggests that more entries follow.
  if (page.Count == kDeviceLogEntriesPerAnswer)
    SendPaging(request.App.DeviceId, 0, 1);
  return 1;
}

int CDeviceLogQuery::NextPage(const ModuleMessage& request)
{
  const int32_t deviceId = request.App.DeviceId;
  // The counts differ when newer pages are kept: after reading pages 0 and 1 and stepping back,
  // the count is 2 and the current page 0, so page 1 is replayed. Back on page 1, 2 equals 1 + 1
  // and the device is asked.
  if (m_pageCount != m_currentPage + 1) {
    // Before any query there is no page to step to.
    const std::shared_ptr<DeviceLogPage> kept = m_pages.value(m_currentPage + 1);
    if (!kept)
      return -1;
    ++m_currentPage;
    ReplayPage(deviceId, *kept);
    if (m_currentPage >= 0)
      SendPaging(deviceId, 1, 1);
    // m_lastPage holds the page count at the time the short page was read, one more than that
    // page's key. This message follows the one above and closes the forward direction again.
    if (m_lastPage == m_currentPage + 1)
      SendPaging(deviceId, 1, 0);
    return 1;
  }
  SDevice device;
  if (!FindDevice(deviceId, device))
    return -1;
  const int32_t result = ReadPage(request, device);
  if (result != 1)
    return result;
  ++m_currentPage;
  if (m_pages.value(m_currentPage)->Count == kDeviceLogEntriesPerAnswer) {
    SendPaging(deviceId, 1, 1);
  } else {
    m_lastPage = m_pageCount;
    SendPaging(deviceId, 1, 0);
  }
  return 1;
}

int CDeviceLogQuery::PreviousPage(const ModuleMessage& request)
{
  // Neither the first page (0) nor the state without a page (-1) has one before it.
  if (m_currentPage <= 0)
    return -1;
  const int32_t deviceId = request.App.DeviceId;
  ReplayPage(deviceId, *m_pages.value(m_currentPage - 1));
  --m_currentPage;
  SendPaging(deviceId, m_currentPage > 0 ? 1 : 0, 1);
  return 1;
}

int32_t CDeviceLogQuery::ReadPage(const ModuleMessage& request, const SDevice& device)
{
  // The answer buffer is reused for each read, so it is cleared lest entries or a count of the
  // previous page show through.
  std::memset(m_answer.get(), 0, sizeof *m_answer);
  const int32_t result =
      device.connector->QueryDeviceLog(device.login, &m_condition, m_answer.get(), sizeof *m_answer, 0);
  // Only a result of 0 is answered here; other failures go back to the caller as they are. In both
  // cases no page is added and the position is not moved.
  if (result == 0) {
    Reply(request, 0);
    return 0;
  }
  if (result != 1)
    return result;
  auto page = std::make_shared<DeviceLogPage>();
  std::memset(page.get(), 0, sizeof *page);
  m_pages.insert(m_pageCount, page);
  ++m_pageCount;
  SendPageFromAnswer(request.App.DeviceId, *m_answer, *page);
  // The position is taken from the last slot of the answer, which is filled only when the page is
  // full.
  if (page->Count == kDeviceLogEntriesPerAnswer)
    MoveConditionPast(*m_answer);
  return 1;
}

void CDeviceLogQuery::SendPageFromAnswer(int32_t deviceId, const DeviceLogAnswer& answer, DeviceLogPage& page)
{
  // A count outside the answer's room is the device's fault; only what fits is read.
  page.Count = qBound(0, answer.Count, kDeviceLogEntriesPerAnswer);
  for (int32_t i = 0; i < page.Count; ++i) {
    Tarsk_LogInfo record;
    FillFromAnswer(answer.Entries[i], deviceId, record, page.Entries[i]);
    SendRecord(deviceId, page.Count, record);
  }
}

void CDeviceLogQuery::ReplayPage(int32_t deviceId, const DeviceLogPage& page)
{
  for (int32_t i = 0; i < page.Count; ++i) {
    Tarsk_LogInfo record;
    FillFromPage(page.Entries[i], deviceId, page.Count, record);
    SendRecord(deviceId, page.Count, record);
  }
}

void CDeviceLogQuery::MoveConditionPast(const DeviceLogAnswer& answer)
{
  // Continues one past the last entry read: a last position of 99 sets 100.
  m_condition.Position = static_cast<int32_t>(answer.Entries[kDeviceLogEntriesPerAnswer - 1].Position + 1);
}

void CDeviceLogQuery::FillFromAnswer(const DeviceLogAnswerEntry& entry, int32_t deviceId, Tarsk_LogInfo& record,
                                     DeviceLogPageEntry& kept)
{
  std::memset(&record, 0, sizeof record);
  const SDeviceLogTexts texts = CDeviceLogEntryText::Read(fixedText(entry.Type), fixedText(entry.Data));
  record.SubType = texts.SubType;
  record.Status = texts.Status;
  PutText(record.FirstText, texts.FirstText);
  PutText(record.Text, texts.Text);
  int fields[7];
  for (int i = 0; i < 7; ++i)
    fields[i] = entry.Time[i];
  SetRecordTime(fields, record);
  record.DeviceId = deviceId;

  std::memset(&kept, 0, sizeof kept);
  kept.SubType = texts.SubType;
  kept.Status = texts.Status;
  // Copied from the finished record, not from the full text, so a replayed page shows the same
  // shortened text as the first time.
  PutText(kept.FirstText, fixedText(record.FirstText));
  PutText(kept.Text, fixedText(record.Text));
  // A kept entry holds its time as one number; FillFromPage splits it into fields again.
  kept.Time = static_cast<int32_t>(fieldsToTime(fields));
}

void CDeviceLogQuery::FillFromPage(const DeviceLogPageEntry& kept, int32_t deviceId, int32_t count,
                                   Tarsk_LogInfo& record)
{
  std::memset(&record, 0, sizeof record);
  record.LogType = 1;
  record.SubType = kept.SubType;
  record.Status = kept.Status;
  PutText(record.FirstText, fixedText(kept.FirstText));
  PutText(record.Text, fixedText(kept.Text));
  record.DeviceId = deviceId;
  record.RowId = count;
  int fields[7] = {};
  // A time that cannot be split leaves the record's date and time at zero.
  if (timeToFields(kept.Time, fields))
    SetRecordTime(fields, record);
}

void CDeviceLogQuery::SendRecord(int32_t deviceId, int32_t count, const Tarsk_LogInfo& record)
{
  // The record is copied as raw bytes into the message's fixed data area, so a record that
  // outgrows it must stop the build.
  static_assert(sizeof record <= kAppMessageDataSize, "a log record fits a message");
  ModuleMessage note;
  std::memset(&note, 0, sizeof note);
  note.App.Type = kTypeQuery;
  note.App.Kind = MessageKind_Notification;
  note.App.DeviceId = deviceId;
  note.App.Param0 = count;
  std::memcpy(note.App.Data, &record, sizeof record);
  note.Source = ModuleId_Logic;
  note.Destination = ModuleId_App;
  m_module->PostWithId(note);
}

void CDeviceLogQuery::SendPaging(int32_t deviceId, int32_t previous, int32_t next)
{
  ModuleMessage note;
  std::memset(&note, 0, sizeof note);
  note.App.Type = kTypePaging;
  note.App.Kind = MessageKind_Notification;
  note.App.DeviceId = deviceId;
  note.App.Param0 = previous;
  note.App.Param1 = next;
  note.Source = ModuleId_Logic;
  note.Destination = ModuleId_App;
  m_module->PostWithId(note);
}

void CDeviceLogQuery::Reply(const ModuleMessage& request, int32_t result)
{
  ModuleMessage reply;
  std::memset(&reply, 0, sizeof reply);
  CProcessBase::MakeReply(request, reply, result);
  m_module->PostWithId(reply);
}
