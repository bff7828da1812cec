/*
 * Carries out playback, download and record search requests for device channels. A start request
 * names an entry in the record store; the handler copies it, finds or makes the session for that
 * device, channel and kind, and starts it, and later controls and stops find the same session
 * through the same key. Searches go to the device's connector, whose answers come back through a
 * static callback, are kept as pages in the store and are posted to the app side one record at a
 * time. The session map has a mutex of its own, while the search tickets and the pointer to the
 * live module share a global one, because answers can come from other threads.
 */
#include "modules/PlayBackMdl.h"

#include <cstring>
#include <deque>
#include <vector>

#include "TarskEvents.h"
#include "TarskRecords.h"
#include "connectors/ConnectorFactory.h"
#include "frame/ClientContext.h"
#include "frame/ModuleCall.h"
#include "media/DecodeChannel.h"
#include "media/DecodeChannelManager.h"
#include "modules/PlaybackRecordStore.h"
#include "modules/PlaybackRequests.h"
#include "modules/PlaybackSession.h"
#include "store/DataHub.h"
#include "util/TextHelpers.h"
#include "util/TimeHelpers.h"
#include "modules/RequestFields.h"
#include "store/DataHubAccess.h"

namespace {

// Named one by one: in a unit of several files a using-directive would open
// the whole namespace to the files compiled after this one.
using PlaybackRequests::kRecordQuery, PlaybackRequests::kStart, PlaybackRequests::kStop,
      PlaybackRequests::kStopLocalWindow, PlaybackRequests::kPause, PlaybackRequests::kSeek,
      PlaybackRequests::kFaster, PlaybackRequests::kSlower, PlaybackRequests::kNextFrame,
      PlaybackRequests::kPrevFrame, PlaybackRequests::kDisplayRegion, PlaybackRequests::kReplyOnly,
      PlaybackRequests::kNoteSession;

// Carries either one found record in Data or, with a negative Result, the failure of a search.
constexpr int32_t kNoteRecord = 402;
// The two download states are set by OnSessionEvent; HandleStartFile reads them to tell a download
// in progress from one that may start again.
constexpr int32_t kDownloadRunning = 4;
constexpr int32_t kDownloadFinished = 5;
// Reasons given in the refusal events: -1 when a download already occupies the channel, -2 when a
// stop request ended the file download.
constexpr int32_t kRefusedBusy = -1;
constexpr int32_t kRefusedStopped = -2;
constexpr int32_t kResultBusy = 2;
constexpr int32_t kResultNoDevice = 5;
// Width of one text slot in a message's Data: a download's folder starts at byte 0 and its file
// name at byte 256.
constexpr int kTextField = 256;

// A search callback may arrive after the module that started it is gone (the
// connector's workers outlive it), and it names the device only by its login
// handle, which another vendor's SDK may hand out too. So the user value is a
// ticket of the live module that names the searched device; the callback
// looks it up under this lock. Tickets are never reused; the oldest are let
// go, long after their searches have answered.
struct SSearchTicket {
  intptr_t ticket;
  int32_t deviceId;
};
constexpr size_t kTicketsKept = 1024;
QMutex g_searchMutex;                    // guards the three below
CPlayBackMdl* g_searchModule = nullptr;  // the live module
// Not reset with a new module, so a late answer to an earlier module's search cannot match a newer
// ticket.
intptr_t g_lastTicket = 0;               // counts tickets over every module
std::deque<SSearchTicket> g_tickets;     // of g_searchModule, oldest first

// Counting up before use makes the first ticket 1. The lock is released on return, which lets a
// connector that answers inside QueryRecord take it again in the callback.
intptr_t NewSearchTicket(int32_t deviceId)
{
  QMutexLocker lock(&g_searchMutex);
  g_tickets.push_back({++g_lastTicket, deviceId});
  // The 1025th ticket pushes out the oldest; an answer to that one is then dropped as unknown.
  if (g_tickets.size() > kTicketsKept)
    g_tickets.pop_front();
  return g_lastTicket;
}

// The caller must hold g_searchMutex, since the list is walked here without locking. deviceId is
// left untouched when the ticket is not found.
bool TicketDevice(intptr_t ticket, int32_t& deviceId)
{
  for (const SSearchTicket& kept : g_tickets) {
    if (kept.ticket == ticket) {
      deviceId = kept.deviceId;
      return true;
    }
  }
  return false;
}

using TarskHubAccess::hub;

CPlaybackRecordStore* store()
{
  return CPlaybackRecordStore::GetInstance();
}

using TarskRequestFields::IntAt;

QString TextField(const char* field)
{
  // The length is bounded because a full field may have no terminating zero.
  return QString::fromLocal8Bit(field, static_cast<int>(qstrnlen(field, kTextField)));
}

// The target must have room for kTextField bytes. At most 255 bytes are copied and a zero is
// always added, so a null text gives an empty string and a 300-byte name is cut to 255.
void PutField(char* field, const char* text, size_t bound)
{
  const size_t n = text ? qMin(qstrnlen(text, bound), size_t(kTextField - 1)) : 0;
  if (n)
    std::memcpy(field, text, n);
  field[n] = '\0';
}

int64_t LocalTimeOf(const DeviceDateTime& t)
{
  const int fields[7] = {t.Year, t.Month, t.Day, 0, t.Hour, t.Minute, t.Second};
  const int64_t time = fieldsToTime(fields);
  // A failed conversion becomes 0; a -1 would turn into 4294967295 in the unsigned cast of
  // ToRecordInfo.
  return time < 0 ? 0 : time;
}

}  // namespace

// Takes over as the receiver of search answers. Clearing the tickets makes answers to an earlier
// module's searches fall through.
CPlayBackMdl::CPlayBackMdl(CProcessBase* owner) : CProcessBase(owner, false)
{
  setObjectName(QStringLiteral("CPlayBackMdl"));
  QMutexLocker lock(&g_searchMutex);
  g_searchModule = this;
  g_tickets.clear();
}

CPlayBackMdl::~CPlayBackMdl()
{
  {
    QMutexLocker lock(&g_searchMutex);
    // A newer module may have registered already, and its pointer must survive this one's end.
    // Taking the lock also waits for a callback that is still delivering into this module, so it
    // has to come before the sessions and members go.
    if (g_searchModule == this)
      g_searchModule = nullptr;
  }
  QMutexLocker lock(&m_sessionMutex);
  for (auto& entry : m_sessions) {
    EndQuietly(*entry.second);
    delete entry.second;
  }
  m_sessions.clear();
}

// Both stops are called whatever the session's kind, so callers need not tell playback from
// download. A session without a handle has nothing to end.
void CPlayBackMdl::EndQuietly(CPlaybackSession& session)
{
  if (session.Handle()) {
    session.Stop(false);
    session.StopTimeDownload();
  }
}

// Clears what belongs to the current user, in this order: tickets first, so that late answers add
// no pages, then the sessions, then the stored requests and pages.
void CPlayBackMdl::EndUserSessions()
{
  CModuleCall::Run(this, ModuleId_PlayBack, [this] {
    {
      // Results of a search still under way name the previous user's devices.
      QMutexLocker lock(&g_searchMutex);
      if (g_searchModule == this)
        g_tickets.clear();
    }
    SessionMap ended;
    {
      QMutexLocker lock(&m_sessionMutex);
      // Swapping the map out means no lookup can reach a session about to be deleted, and the
      // mutex is not held while the sessions stop.
      ended.swap(m_sessions);
    }
    for (auto& entry : ended) {
      EndQuietly(*entry.second);
      delete entry.second;
    }
    store()->ForgetAll();
    // Makes the next query count as a new search unless its id is itself -1.
    m_lastSearchId = -1;
  });
}

// Device 7, channel 2, kind 1 gives "7:2:1". The kind is part of the key, so one channel can hold
// a playback and a download session side by side; the colons keep 1,23 apart from 12,3.
QByteArray CPlayBackMdl::SessionKey(int32_t deviceId, int32_t channel, int32_t kind)
{
  return QByteArray::number(deviceId) + ':' + QByteArray::number(channel) + ':' + QByteArray::number(kind);
}

int CPlayBackMdl::SessionCount()
{
  QMutexLocker lock(&m_sessionMutex);
  return static_cast<int>(m_sessions.size());
}

// The mutex covers the map lookup alone. The returned pointer stays valid only until DeleteSession
// or EndUserSessions removes the session, so it must not be kept beyond the request.
CPlaybackSession* CPlayBackMdl::FindSession(const QByteArray& key)
{
  QMutexLocker lock(&m_sessionMutex);
  auto it = m_sessions.find(key);
  return it == m_sessions.end() ? nullptr : it->second;
}

// A session that exists without a handle does not count as busy; it can be started again.
bool CPlayBackMdl::SessionBusy(int32_t deviceId, int32_t channel, int32_t kind)
{
  const CPlaybackSession* session = FindSession(SessionKey(deviceId, channel, kind));
  return session && session->Handle();
}

CPlaybackSession* CPlayBackMdl::FindOrMakeSession(const QByteArray& key)
{
  QMutexLocker lock(&m_sessionMutex);
  // The reference points into the map, so the empty slot is created and filled under one lock and
  // no other thread sees it null.
  CPlaybackSession*& slot = m_sessions[key];
  if (!slot)
    slot = new CPlaybackSession(this);
  return slot;
}

void CPlayBackMdl::DeleteSession(const QByteArray& key)
{
  CPlaybackSession* session = nullptr;
  {
    QMutexLocker lock(&m_sessionMutex);
    auto it = m_sessions.find(key);
    if (it == m_sessions.end())
      return;
    session = it->second;
    // The entry leaves the map under the lock, but the session is destroyed after it is released,
    // so its destructor does not run with the mutex held.
    m_sessions.erase(it);
  }
  delete session;
}

void CPlayBackMdl::Reply(const ModuleMessage& request, int32_t result)
{
  ModuleMessage reply;
  std::memset(&reply, 0, sizeof reply);
  MakeReply(request, reply, result);
  if (Owner())
    Owner()->Post(reply);
}

// Fills in the kind and the route; the caller sets the type and the payload and must have zeroed
// the rest. Without an owner the note is dropped.
void CPlayBackMdl::PostToApp(ModuleMessage& note)
{
  note.App.Kind = MessageKind_Notification;
  note.Source = ModuleId_PlayBack;
  note.Destination = ModuleId_App;
  if (Owner())
    Owner()->Post(note);
}

// The name is passed as the address of a local buffer, so a receiver has to copy it before the
// callback returns.
void CPlayBackMdl::RaiseRefused(int32_t code, int32_t deviceId, int32_t channel, int32_t reason, const char* name,
                                size_t bound)
{
  char text[kTextField];
  PutField(text, name, bound);
  CClientContext::GetInstance()->CallCallback(TARSK_EVENT_CLASS_WINDOW, code, deviceId, channel, reason,
                                              reinterpret_cast<intptr_t>(text), 0, 0);
}

// ---- Requests -----------------------------------------------------------------

int CPlayBackMdl::OnRequest(const ModuleMessage& message)
{
  switch (message.App.Type) {
  case kRecordQuery:
    return HandleRecordQuery(message);
  case kStart:
    // The two file kinds go to the file handlers; any other value of Param1 is treated as a time
    // range.
    return message.App.Param1 == PlaybackKind_File || message.App.Param1 == PlaybackKind_DownloadFile
               ? HandleStartFile(message)
               : HandleStartTime(message);
  case kStop:
    return message.App.Param1 == PlaybackKind_File || message.App.Param1 == PlaybackKind_DownloadFile
               ? HandleStopFile(message)
               : HandleStopTime(message);
  case kStopLocalWindow:
    HandleStopLocalWindow(message);
    return 0;
  case kPause:
  case kSeek:
  case kFaster:
  case kSlower:
  case kNextFrame:
  case kPrevFrame:
    return HandleControl(message);
  case kReplyOnly:
    Reply(message, 0);
    return 0;
  default:
    return -1;
  }
}

int CPlayBackMdl::OnResponse(const ModuleMessage&, const ModuleMessage&)
{
  return -1;
}

// ---- Record search ----------------------------------------------------------

int CPlayBackMdl::HandleRecordQuery(const ModuleMessage& message)
{
  const AppMessage& m = message.App;
  // Queries that share a search id belong to one search and keep the pages gathered so far; a
  // different id clears old pages before the new ones arrive.
  if (m.Param3 != m_lastSearchId.load()) {
    store()->RemoveLeadingPages();
    m_lastSearchId = m.Param3;
  }
  RecordSearchCondition condition;
  // A stored condition supplies the fields not set below; without one they are zero.
  if (store()->GetCondition(m.DeviceId, condition) != 0)
    std::memset(&condition, 0, sizeof condition);
  Tarsk_DeviceInfo* device = hub()->GetDevice(m.DeviceId);
  ISocketInterFace* connector =
      device && device->LoginHandle > 0 ? GetConnector(device->DeviceType, device->Vendor) : nullptr;
  // A page waits for the search's answer: one that cannot start answers as
  // a search that found nothing on the channel.
  if (!connector) {
    NotifySearchFailure(m.DeviceId, -1, m.Param0);
    return -1;
  }
  condition.LoginHandle = device->LoginHandle;
  condition.DeviceId = m.DeviceId;
  condition.Channel = m.Param0;
  // Goes through 32 unsigned bits to match how QueryDeviceRecord packed the times.
  condition.BeginTime = static_cast<uint32_t>(m.Param7);
  condition.EndTime = static_cast<uint32_t>(m.Param8);
  condition.RecordType = m.Param2;
  condition.PageCapacity = kRecordsPerQuery;
  // The ticket must exist before QueryRecord is called, because the answer may arrive during that
  // call.
  const intptr_t ticket = NewSearchTicket(m.DeviceId);
  // The connector answers through the callback, at once or from a thread of
  // its own; the request itself is done either way, so nothing of it stays
  // pending on the app side.
  const int32_t result =
      connector->QueryRecord(condition, &CPlayBackMdl::RecordSearchCallback, reinterpret_cast<void*>(ticket));
  // A search that could not start gets no reply here; its code goes back to the caller of the
  // handler.
  if (result == 0)
    Reply(message, 0);
  return result;
}

// The lock is held until the result is delivered, which keeps the module alive meanwhile. Nothing
// reached from here may start a search or take g_searchMutex again, or the thread would block on
// itself.
void CPlayBackMdl::RecordSearchCallback(int32_t, const void* records, int32_t count, void* user)
{
  QMutexLocker lock(&g_searchMutex);
  int32_t deviceId = 0;
  if (g_searchModule && TicketDevice(reinterpret_cast<intptr_t>(user), deviceId))
    g_searchModule->OnRecordSearchResult(deviceId, static_cast<const RecordSearchEntry*>(records), count);
}

void CPlayBackMdl::OnRecordSearchResult(int32_t deviceId, const RecordSearchEntry* records, int32_t count)
{
  // A device removed since its search is not reported.
  if (deviceId <= 0 || !hub()->GetDevice(deviceId))
    return;
  if (count <= 0 || !records) {
    NotifySearchFailure(deviceId, count, records ? records[0].Channel : 0);
    return;
  }
  RecordSearchPage page{};
  page.Count = count;
  page.CountAgain = count;
  page.DeviceId = deviceId;
  // The connector's buffer is copied because the page outlives the callback. The array is not
  // freed here; it goes to the store with the page.
  page.Records = new RecordSearchEntry[static_cast<size_t>(count)];
  std::memcpy(page.Records, records, sizeof(RecordSearchEntry) * static_cast<size_t>(count));
  // The page is stored before the first note is posted, so whoever handles a note can already find
  // the page.
  store()->AddSearchPage(page);
  for (int32_t i = 0; i < count; ++i)
    NotifyRecord(deviceId, records[i]);
}

void CPlayBackMdl::NotifySearchFailure(int32_t deviceId, int32_t count, int32_t channel)
{
  ModuleMessage note;
  std::memset(&note, 0, sizeof note);
  note.App.Type = kNoteRecord;
  note.App.DeviceId = deviceId;
  // A negative count is passed on as the error code, so -5 stays -5; a count of 0 becomes -1,
  // because Result 0 on this note type means a record.
  note.App.Result = count < 0 ? count : -1;
  note.App.Param6 = channel;
  PostToApp(note);
}

void CPlayBackMdl::NotifyRecord(int32_t deviceId, const RecordSearchEntry& entry)
{
  ModuleMessage note;
  std::memset(&note, 0, sizeof note);
  note.App.Type = kNoteRecord;
  note.App.DeviceId = deviceId;
  Tarsk_RecordInfo info;
  ToRecordInfo(deviceId, entry, info);
  // The record travels by value inside the message, so the receiver does not depend on the
  // connector's buffer.
  static_assert(sizeof info <= kAppMessageDataSize, "a record fits the message");
  std::memcpy(note.App.Data, &info, sizeof info);
  PostToApp(note);
}

void CPlayBackMdl::ToRecordInfo(int32_t deviceId, const RecordSearchEntry& entry, Tarsk_RecordInfo& out)
{
  std::memset(&out, 0, sizeof out);
  out.DeviceId = deviceId;
  out.Channel = entry.Channel;
  out.Source = 1;
  out.RecordType = entry.RecordKind;
  out.DeviceValue = entry.Reserved188;
  out.FileSize = entry.FileSize;
  // Leaves at least one byte of the zeroed target free, which ends the name even when the source
  // field is full.
  const size_t n = qMin(qstrnlen(entry.FileName, sizeof entry.FileName), sizeof out.FileName - 1);
  std::memcpy(out.FileName, entry.FileName, n);
  out.BeginTime = static_cast<uint32_t>(LocalTimeOf(entry.Begin));
  out.EndTime = static_cast<uint32_t>(LocalTimeOf(entry.End));
}

// ---- Sessions ---------------------------------------------------------------

int CPlayBackMdl::HandleStartFile(const ModuleMessage& message)
{
  const AppMessage& m = message.App;
  CPlaybackRequest request;
  // A request that is no longer in the store is answered as done, and nothing is started.
  if (!store()->CopyRequest(m.Param0, request)) {
    Reply(message, 0);
    return 0;
  }
  if (!hub()->GetDevice(request.DeviceId))
    return kResultNoDevice;
  const int32_t kind = m.Param1;
  const bool download = kind == PlaybackKind_DownloadFile;
  const RecordFileEntry* entry = request.CurrentEntry();
  const char* entryName = entry ? entry->FileName : nullptr;
  // A file download and a time download have different keys, so the lookup below would not notice
  // the other one; this check keeps them from running together on a channel.
  if (download && SessionBusy(request.DeviceId, request.Channel, PlaybackKind_DownloadTime)) {
    // entry may be null here: sizeof does not evaluate it, and a null name reaches the event as an
    // empty text.
    RaiseRefused(TARSK_EVENT_WINDOW_DOWNLOAD_FILE_REFUSED, request.DeviceId, request.Channel, kRefusedBusy,
                 entryName, sizeof entry->FileName);
    return kResultBusy;
  }
  const QByteArray key = SessionKey(request.DeviceId, request.Channel, kind);
  CPlaybackSession* session = FindSession(key);
  if (session && session->Handle()) {
    if (!download)
      return kResultBusy;
    // Needs both a running state and a current entry to refuse; otherwise the download is stopped
    // and started anew.
    if (session->DownloadState() == kDownloadRunning && entry) {
      RaiseRefused(TARSK_EVENT_WINDOW_DOWNLOAD_FILE_REFUSED, request.DeviceId, request.Channel, kRefusedBusy,
                   entryName, sizeof entry->FileName);
      return kResultBusy;
    }
    // A finished download still holding its handle starts again on the same session.
    session->Stop(false);
  }
  if (!session)
    session = FindOrMakeSession(key);
  const QString folder = download ? TextField(m.Data) : QString();
  // DeviceId carries a flag here, not a device; the device comes from the stored request. After a
  // failed start the session stays in the map, and the next start picks it up again.
  if (session->StartFile(download, request, m.DeviceId != 0, 0, folder) <= 0)
    return -1;
  Reply(message, 0);
  return 0;
}

int CPlayBackMdl::HandleStartTime(const ModuleMessage& message)
{
  const AppMessage& m = message.App;
  PlaybackTimeRequest request;
  if (!store()->CopyTimeRequest(m.Param0, request)) {
    Reply(message, 0);
    return 0;
  }
  if (!hub()->GetDevice(request.DeviceId))
    return kResultNoDevice;
  const int32_t kind = m.Param1;
  const bool download = kind == PlaybackKind_DownloadTime;
  const char* name = m.Data + kTextField;
  if (download && SessionBusy(request.DeviceId, request.Channel, PlaybackKind_DownloadFile)) {
    RaiseRefused(TARSK_EVENT_WINDOW_DOWNLOAD_TIME_REFUSED, request.DeviceId, request.Channel, kRefusedBusy, name,
                 kTextField);
    return kResultBusy;
  }
  const QByteArray key = SessionKey(request.DeviceId, request.Channel, kind);
  CPlaybackSession* session = FindSession(key);
  if (session && session->Handle()) {
    // Unlike a file download, a time download that still holds its handle is refused even when it
    // has finished. A busy playback gets the result code without an event.
    if (download)
      RaiseRefused(TARSK_EVENT_WINDOW_DOWNLOAD_TIME_REFUSED, request.DeviceId, request.Channel, kRefusedBusy, name,
                   kTextField);
    return kResultBusy;
  }
  if (!session)
    session = FindOrMakeSession(key);
  const QString folder = download ? TextField(m.Data) : QString();
  const QString fileName = download ? TextField(name) : QString();
  if (session->StartTime(download, request, 0, folder, fileName) <= 0)
    return -1;
  Reply(message, 0);
  return 0;
}

int CPlayBackMdl::HandleStopFile(const ModuleMessage& message)
{
  const AppMessage& m = message.App;
  CPlaybackRequest request;
  if (!store()->CopyRequest(m.Param0, request))
    return -1;
  const int32_t kind = m.Param1;
  const bool download = kind == PlaybackKind_DownloadFile;
  // A download is found by its stored request, a playback by the device in Param8 and the channel
  // in Param3 of the message.
  const int32_t deviceId = download ? request.DeviceId : static_cast<int32_t>(m.Param8);
  const int32_t channel = download ? request.Channel : m.Param3;
  if (!hub()->GetDevice(deviceId))
    return -1;
  const QByteArray key = SessionKey(deviceId, channel, kind);
  CPlaybackSession* session = FindSession(key);
  if (!session)
    return -1;
  const bool stopped = session->Stop();
  if (download && stopped) {
    // The session's own request is asked first, with the stored one as a fallback. The event must
    // go out before DeleteSession, since the entry may point into the session.
    const RecordFileEntry* entry = session->FileRequest().CurrentEntry();
    if (!entry)
      entry = request.CurrentEntry();
    RaiseRefused(TARSK_EVENT_WINDOW_DOWNLOAD_FILE_REFUSED, deviceId, channel, kRefusedStopped,
                 entry ? entry->FileName : nullptr, sizeof entry->FileName);
  }
  DeleteSession(key);
  Reply(message, 0);
  return 0;
}

int CPlayBackMdl::HandleStopTime(const ModuleMessage& message)
{
  const AppMessage& m = message.App;
  PlaybackTimeRequest request;
  if (!store()->CopyTimeRequest(m.Param0, request))
    return -1;
  // The window decides the kind, not the message: window 0 means a download, window 3 a playback.
  const bool download = request.Window < 1;
  const QByteArray key = SessionKey(request.DeviceId, request.Channel,
                                    download ? PlaybackKind_DownloadTime : PlaybackKind_Time);
  // A download can still be stopped after its device has left the hub; a playback cannot.
  if (!download && !hub()->GetDevice(request.DeviceId))
    return -1;
  CPlaybackSession* session = FindSession(key);
  if (!session)
    return -1;
  if (download)
    session->StopTimeDownload();
  else
    session->Stop();
  DeleteSession(key);
  Reply(message, 0);
  return 0;
}

void CPlayBackMdl::HandleStopLocalWindow(const ModuleMessage& message)
{
  const int32_t window = message.App.Param0;
  // Works on the stored request itself, not on a copy, so the raised index below stays in the
  // store. No session is involved: the window's decode channel is stopped directly.
  CPlaybackRequest* request = store()->FindRequest(window);
  if (!request)
    return;
  if (request->Callback)
    request->Callback(window, -1, 0, 0, request->User);
  ++request->CurrentIndex;
  if (CDecodeChannel* channel = CDecodeChannelManager::GetInstance()->GetChannel(window)) {
    channel->CloseSound(0);
    channel->Stop(0, 1);
    channel->CloseFile(0);
  }
  if (CPlayWndInfo* record = CClientContext::GetInstance()->GetPlaybackWindow(window))
    record->Reset();
}

// The kind selects which of the two request lists the id belongs to. Null means that the request
// or its session is gone.
CPlaybackSession* CPlayBackMdl::ControlledSession(int32_t requestId, int32_t kind)
{
  int32_t deviceId;
  int32_t channel;
  if (kind == PlaybackKind_File || kind == PlaybackKind_DownloadFile) {
    CPlaybackRequest request;
    if (!store()->CopyRequest(requestId, request))
      return nullptr;
    deviceId = request.DeviceId;
    channel = request.Channel;
  } else {
    PlaybackTimeRequest request;
    if (!store()->CopyTimeRequest(requestId, request))
      return nullptr;
    deviceId = request.DeviceId;
    channel = request.Channel;
  }
  return FindSession(SessionKey(deviceId, channel, kind));
}

int CPlayBackMdl::HandleControl(const ModuleMessage& message)
{
  const AppMessage& m = message.App;
  // Pause and seek name the request in Param0, the frame and speed commands in DeviceId. For a
  // seek DeviceId is a flag instead, passed on as its last argument.
  const bool byParam0 = m.Type == kPause || m.Type == kSeek;
  const int32_t requestId = byParam0 ? m.Param0 : m.DeviceId;
  const int32_t kind = m.Param1;
  CPlaybackSession* session = ControlledSession(requestId, kind);
  bool done = false;
  if (session) {
    switch (m.Type) {
    case kPause:
      done = session->Pause();
      break;
    case kSeek:
      if (kind == PlaybackKind_File || kind == PlaybackKind_DownloadFile) {
        CPlaybackRequest request;
        // The seek needs a fresh copy of the request; if it has been removed, the session is left
        // alone and the reply says -1.
        done = store()->CopyRequest(requestId, request) &&
               session->SeekFile(static_cast<int32_t>(m.Param6), request, m.DeviceId != 0);
      } else {
        PlaybackTimeRequest request;
        done = store()->CopyTimeRequest(requestId, request) &&
               session->SeekTime(static_cast<int32_t>(m.Param6), request, m.DeviceId != 0);
      }
      break;
    case kFaster:
      done = session->ChangeSpeed(2);
      break;
    case kSlower:
      done = session->ChangeSpeed(1);
      break;
    case kNextFrame:
      done = session->NextFrame();
      break;
    // OnRequest sends six types here and five are handled above, so this is kPrevFrame.
    default:
      done = session->PrevFrame();
      break;
    }
  }
  // Failure is told in the reply, including a missing session; the handler itself returns 0 either
  // way.
  Reply(message, done ? 0 : -1);
  return 0;
}

// ---- Notifications ----------------------------------------------------------

int CPlayBackMdl::OnNotify(const ModuleMessage& message)
{
  const AppMessage& m = message.App;
  if (m.Type != kDisplayRegion && m.Type != PlaybackRequests::kSoundOn && m.Type != PlaybackRequests::kSoundOff)
    return 0;
  // Here DeviceId is the real device, with the channel in Param0 and the kind in Param6, so the
  // session is found without the store.
  CPlaybackSession* session = FindSession(SessionKey(m.DeviceId, m.Param0, static_cast<int32_t>(m.Param6)));
  if (!session)
    return 0;
  switch (m.Type) {
  case kDisplayRegion:
    // The four numbers lie in two pairs, one at the start of each 256-byte slot of Data.
    session->DisplayRegion(m.Param4, IntAt(m.Data, 0), IntAt(m.Data, 4), IntAt(m.Data, 256), IntAt(m.Data, 260),
                           m.Param1, m.Param2, (m.Param3 & 0xff) != 0);
    break;
  case PlaybackRequests::kSoundOn:
    session->OpenSound();
    break;
  default:
    session->CloseSound();
    break;
  }
  return 0;
}

void CPlayBackMdl::OnSessionEvent(int32_t kind, CPlaybackSession* session, int32_t value)
{
  if (!session)
    return;
  ModuleMessage note;
  std::memset(&note, 0, sizeof note);
  note.App.Type = kNoteSession;
  note.App.Param0 = kind;
  note.App.Param1 = session->Kind();
  // DeviceId carries the request id in this note; the real device is added in Param7 for download
  // reports.
  note.App.DeviceId = session->RequestId();
  switch (kind) {
  case PlaybackReport_Position:
    note.App.Param6 = value;
    break;
  case PlaybackReport_Download:
    note.App.Param6 = value;
    note.App.Param2 = session->Channel();
    note.App.Param7 = session->DeviceId();
    PutField(note.App.Data, session->RemoteFileName(), CPlaybackSession::kNameBytes);
    PutField(note.App.Data + kTextField, session->LocalPath(), CPlaybackSession::kNameBytes);
    // 1000 marks the end of a download, so 999 keeps it running and 1000 lets HandleStartFile
    // start the session again.
    session->SetDownloadState(value == 1000 ? kDownloadFinished : kDownloadRunning);
    break;
  case PlaybackReport_Bytes:
    // Takes both counts from the session and ignores value.
    note.App.Param6 = session->Done();
    note.App.Param7 = session->Total();
    break;
  default:
    break;
  }
  PostToApp(note);
}
