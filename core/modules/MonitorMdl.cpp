/*
 * Runs the live video sessions, one per device and channel, and does the work asked of them:
 * opening, recording, capture, sound, colour and zoom. Requests enter through OnRequest and are
 * answered with Reply; notifications enter through OnNotify, and their outcome, where there is
 * one, goes to the app as a note. Opening or capturing on a device that is not logged in is put
 * aside by AskForLogin and taken up again in OnResponse. A worker thread closes recordings that
 * have reached their length. That thread, the handlers and the queries share the session map under
 * m_sessionMutex, which must be held while a session pointer is followed.
 */
#include "modules/MonitorMdl.h"

#include <QDebug>
#include <QThread>

#include <cstring>

#include "TarskEvents.h"
#include "TarskRecords.h"
#include "frame/ClientContext.h"
#include "frame/ClientLibrary.h"
#include "frame/LogicMdl.h"
#include "frame/PlayWndInfo.h"
#include "media/DecodeChannel.h"
#include "media/RealSession.h"
#include "modules/LiveViewRequests.h"
#include "modules/MonitorHandle.h"
#include "modules/RecordFileRegistry.h"
#include "store/DataHub.h"
#include "store/DeviceInfoManager.h"
#include "store/RecordPlanStore.h"
#include "util/Clock.h"
#include "util/DiskSpace.h"
#include "modules/RequestFields.h"
#include "store/DataHubAccess.h"

namespace {

// Named one by one: in a unit of several files a using-directive would open
// the whole namespace to the files compiled after this one.
using LiveViewRequests::kStopWindow, LiveViewRequests::kStopChannel, LiveViewRequests::kCloseDevice,
      LiveViewRequests::kStartManualRecord, LiveViewRequests::kStopManualRecord, LiveViewRequests::kStartPlanRecord,
      LiveViewRequests::kStopPlanRecord, LiveViewRequests::kStopAllPlanRecords, LiveViewRequests::kMarkAlarmRecord,
      LiveViewRequests::kStub163, LiveViewRequests::kOpenVideo, LiveViewRequests::kCapture,
      LiveViewRequests::kSoundOn, LiveViewRequests::kSoundOff, LiveViewRequests::kColour,
      LiveViewRequests::kSetVolume, LiveViewRequests::kReadVolume, LiveViewRequests::kReserved173,
      LiveViewRequests::kDigitalZoom, LiveViewRequests::kDeviceRemoved;

// Type of the login request that AskForLogin sends; OnResponse ignores answers to anything else.
enum : int32_t {
  kMonitorLogin = 202,
};

enum : int32_t {
  kNoteLoggedIn = 1,
  kMonitorNoteOpenResult = 3,
  kMonitorNoteRecordClosed = 10,
  kNoteVolume = 13,
  kNoteSound = 26,
  kNoteColour = 27,
};

using TarskHubAccess::hub;

bool DeviceKnown(int32_t id)
{
  return hub()->GetDevice(id) != nullptr;
}

void RaiseMonitorEvent(int32_t cls, int32_t code, intptr_t v1, intptr_t v2, intptr_t v3)
{
  CClientContext::GetInstance()->CallCallback(cls, code, v1, v2, v3, 0, 0, 0);
}

using TarskRequestFields::IntAt;

// Reading stops at the first zero byte or after kAppMessageDataSize bytes, so text that fills the
// field without a terminator is not read past its end. Incoming text is taken as local 8-bit,
// while PutUtf8 writes the outgoing notes as UTF-8.
QString TextOf(const char* data)
{
  return QString::fromLocal8Bit(data, static_cast<int>(qstrnlen(data, kAppMessageDataSize)));
}

// size counts the terminator and must be at least 1: a field of 256 takes at most 255 bytes of
// text. The cut is made by bytes, not by characters.
void PutUtf8(char* field, int size, const QString& text)
{
  const QByteArray bytes = text.toUtf8();
  const int n = qMin(static_cast<int>(bytes.size()), size - 1);
  std::memcpy(field, bytes.constData(), static_cast<size_t>(n));
  field[n] = '\0';
}

}  // namespace

// The worker only gets its routine here; StartHousekeeping starts the thread when the first
// recording begins.
CMonitorMdl::CMonitorMdl(CProcessBase* owner) : CProcessBase(owner, false), m_sessionMutex(new QMutex)
{
  setObjectName(QStringLiteral("CMonitorMdl"));
  m_housekeeping.SetRoutine(&CMonitorMdl::HousekeepingRoutine, this);
}

// The worker is stopped and waited for first, because its passes walk the same session map that is
// emptied below.
CMonitorMdl::~CMonitorMdl()
{
  m_housekeepingStop.Set(true);
  m_housekeeping.wait();
  // Recordings still running are closed and kept like any other closed
  // file: the dispatcher that would have taken notification 10 is gone.
  QMutexLocker lock(m_sessionMutex);
  for (CRealSession* session : m_sessions) {
    KeepRecordings(*session);
    delete session;
  }
  m_sessions.clear();
  // Unlocked by hand, since the locker would otherwise release the mutex in its own destructor,
  // after the mutex has been deleted.
  lock.unlock();
  delete m_sessionMutex;
}

// Registers the files directly instead of posting a note, for the two callers that cannot leave
// this to the dispatcher. Both hold m_sessionMutex. Each recording is stopped before its times are
// read, so that the stop time belongs to the file just closed, and a plan file is kept only when
// StopPlanRecord answers true.
void CMonitorMdl::KeepRecordings(CRealSession& session)
{
  if (session.IsManualRecording()) {
    session.StopManualRecord();
    CMonitorHandle::RegisterRecordFile(session.DeviceId(), session.Channel(), session.WindowIndex(),
                                       session.ManualStartTime(), session.ManualStopTime(),
                                       session.ManualDirectory(), session.ManualFileName());
  }
  if (session.IsPlanRecording() && session.StopPlanRecord())
    CMonitorHandle::RegisterRecordFile(session.DeviceId(), session.Channel(), session.WindowIndex(),
                                       session.PlanStartTime(), session.PlanStopTime(), session.PlanDirectory(),
                                       session.PlanFileName());
}

// The files are kept now, while the record store is still the previous
// user's; a notification would reach the dispatcher after the switch.
void CMonitorMdl::CloseAllSessions()
{
  QMutexLocker lock(m_sessionMutex);
  for (auto it = m_sessions.cbegin(); it != m_sessions.cend(); ++it) {
    CRealSession* session = it.value();
    KeepRecordings(*session);
    session->Close();
    // The hub keeps its channel states under the same key as the session map. The key stays valid
    // here because the map is cleared only after the loop.
    hub()->SetChannelPlayState(it.key(), 0, 0);
    hub()->SetChannelRecordState(it.key(), 0);
    delete session;
  }
  m_sessions.clear();
}

// Device 12 with channel 3 gives "12:3". The colon keeps pairs apart whose digits would otherwise
// run together, such as 1 with 23 and 12 with 3.
QByteArray CMonitorMdl::SessionKey(int32_t deviceId, int32_t channel)
{
  return QByteArray::number(deviceId) + ':' + QByteArray::number(channel);
}

// The caller holds m_sessionMutex and may follow the pointer only while it does, since another
// thread can delete the session afterwards. Null means that the channel has no session.
CRealSession* CMonitorMdl::FindSession(const QByteArray& key)
{
  return m_sessions.value(key, nullptr);
}

// Takes the mutex itself, which is not recursive, so it must not be called with the lock already
// held.
int CMonitorMdl::SessionCount()
{
  QMutexLocker lock(m_sessionMutex);
  return static_cast<int>(m_sessions.size());
}

void CMonitorMdl::Reply(const ModuleMessage& request, int32_t result)
{
  ModuleMessage reply;
  std::memset(&reply, 0, sizeof reply);
  MakeReply(request, reply, result);
  if (Owner())
    Owner()->Post(reply);
}

// Fills in kind, source and destination, so callers set only the type and the parameters. Without
// an owner the note is dropped.
void CMonitorMdl::PostToApp(ModuleMessage& note)
{
  note.App.Kind = MessageKind_Notification;
  note.Source = ModuleId_Monitor;
  note.Destination = ModuleId_App;
  if (Owner())
    Owner()->Post(note);
}

// result is 0 for an opened video, otherwise -1 or the code of the failed login. The device
// travels in Param8 here, not in the DeviceId field that the other notes use.
void CMonitorMdl::NotifyOpenResult(int32_t result, int32_t stream, int32_t window, int32_t channel, int32_t device)
{
  ModuleMessage note;
  std::memset(&note, 0, sizeof note);
  note.App.Type = kMonitorNoteOpenResult;
  note.App.Param0 = result;
  note.App.Param1 = stream;
  note.App.Param2 = window;
  note.App.Param3 = channel;
  note.App.Param8 = device;
  PostToApp(note);
}

// Call it after the recording has stopped and before the session is deleted or records again,
// because times, name and directory are read from the session. rotated is 1 when housekeeping
// closed the file for its length and 0 when the recording was stopped. The file name takes the
// first 256 bytes of Data and the directory the next 256.
void CMonitorMdl::NotifyRecordClosed(const CRealSession& session, bool manual, int32_t rotated)
{
  ModuleMessage note;
  std::memset(&note, 0, sizeof note);
  note.App.Type = kMonitorNoteRecordClosed;
  note.App.Param0 = session.Channel();
  note.App.Param1 = rotated;
  note.App.Param2 = session.WindowIndex();
  note.App.DeviceId = session.DeviceId();
  note.App.Param6 = manual ? session.ManualStartTime() : session.PlanStartTime();
  note.App.Param7 = manual ? session.ManualStopTime() : session.PlanStopTime();
  PutUtf8(note.App.Data, 256, manual ? session.ManualFileName() : session.PlanFileName());
  PutUtf8(note.App.Data + 256, 256, manual ? session.ManualDirectory() : session.PlanDirectory());
  PostToApp(note);
}

// OnResponse posts this for each login answer that it can match to a waiting message, before it
// looks at the device's login state.
void CMonitorMdl::NotifyDeviceLoggedIn(int32_t device)
{
  ModuleMessage note;
  std::memset(&note, 0, sizeof note);
  note.App.Type = kNoteLoggedIn;
  note.App.Param0 = device;
  PostToApp(note);
}

// NextRequestId keeps the waiting message under a new id, and the login request carries that id in
// LinkId. When the answer comes, OnResponse uses it to get the original back with its own type and
// parameters; the login is a changed copy and could not be resumed itself.
void CMonitorMdl::AskForLogin(const ModuleMessage& message)
{
  const int id = NextRequestId(message);
  ModuleMessage login = message;
  login.App.Type = kMonitorLogin;
  login.App.Kind = MessageKind_Request;
  login.App.LinkId = id;
  login.Source = ModuleId_Monitor;
  login.Destination = ModuleId_LoginDevice;
  PostWithId(login, Owner());
}

// ---- Requests ------------------------------------------------------------

int CMonitorMdl::OnRequest(const ModuleMessage& message)
{
  // A branch that leaves the switch with a result is answered once at the end. Those that return
  // early see to their own answer: the two stop handlers send it ahead of their record-closed
  // note, and a capture may have to wait for a login first. A new branch must do one or the other,
  // not both.
  int result;
  switch (message.App.Type) {
  case kStopWindow:
  case kStopChannel:
    result = HandleStopSession(message);
    break;
  case kCloseDevice:
    CloseDeviceSessions(message.App.DeviceId, true);
    result = 0;
    break;
  case kStartManualRecord:
    result = HandleStartManualRecord(message);
    break;
  case kStopManualRecord:
    return HandleStopManualRecord(message);
  case kStartPlanRecord:
    result = HandleStartPlanRecord(message);
    break;
  case kStopPlanRecord:
    return HandleStopPlanRecord(message);
  case kStopAllPlanRecords:
    result = HandleStopAllPlanRecords(message);
    break;
  case kMarkAlarmRecord:
    // Answered although nobody waits for the result: the app side keeps a
    // copy of every request until its answer, one more with every alarm.
    result = HandleMarkAlarmRecord(message) ? 0 : -1;
    break;
  case kCapture:
    HandleCapture(message);
    return 0;
  case kStub163:
  default:
    result = -1;
    break;
  }
  Reply(message, result);
  return 0;
}

// Runs under one lock from lookup to delete, so neither the worker nor a query can meet a
// half-closed session. The record-closed notes are built from the session and therefore come
// before the delete.
int CMonitorMdl::HandleStopSession(const ModuleMessage& message)
{
  const int32_t device = message.App.DeviceId;
  const int32_t channel = message.App.Param0;
  if (!DeviceKnown(device))
    return -1;
  const QByteArray key = SessionKey(device, channel);
  QMutexLocker lock(m_sessionMutex);
  CRealSession* session = FindSession(key);
  if (!session)
    return -1;
  const bool byWindow = message.App.Type == kStopWindow;
  // A stop by window always closes the session, while a stop by channel closes it only when it has
  // a decode index. In both cases the session leaves the map. A manual recording is ended here by
  // a channel stop, or by a window stop whose Param2 is not 0.
  if (byWindow || session->DecodeIndex() >= 0) {
    if (session->IsManualRecording() && (!byWindow || message.App.Param2 != 0)) {
      session->StopManualRecord();
      NotifyRecordClosed(*session, true, 0);
    }
    if (session->IsPlanFlagSet() && session->StopPlanRecord())
      NotifyRecordClosed(*session, false, 0);
    session->Close();
    hub()->SetChannelPlayState(key, 0, 0);
  }
  m_sessions.remove(key);
  delete session;
  return 0;
}

// The caller holds m_sessionMutex. notify stands last in the plan condition on purpose: tested
// earlier, a false value would skip StopPlanRecord and leave the recording running.
void CMonitorMdl::StopRecordings(CRealSession& session, bool notify)
{
  if (session.IsManualRecording()) {
    session.StopManualRecord();
    if (notify)
      NotifyRecordClosed(session, true, 0);
  }
  if (session.IsPlanFlagSet() && session.StopPlanRecord() && notify)
    NotifyRecordClosed(session, false, 0);
}

// Closes the device's sessions that have a play handle; those without one stay in the map.
// Record-closed notes are sent either way, but the play state is reset and the closed events are
// raised only with raiseEvents, which the close request sets and the removal of a device does not.
void CMonitorMdl::CloseDeviceSessions(int32_t deviceId, bool raiseEvents)
{
  QMutexLocker lock(m_sessionMutex);
  for (auto it = m_sessions.begin(); it != m_sessions.end();) {
    CRealSession* session = it.value();
    if (session->DeviceId() != deviceId || session->PlayHandle() == 0) {
      ++it;
      continue;
    }
    StopRecordings(*session, true);
    if (raiseEvents)
      qDebug() << "close channel " << ++m_closedCount;
    session->Close();
    // Channel, window and key are copied out first, because the erase and the delete below end the
    // life of both the map entry and the session, while the events still need the values.
    const int32_t channel = session->Channel();
    const int32_t window = session->WindowIndex();
    const QByteArray key = it.key();
    it = m_sessions.erase(it);
    delete session;
    if (raiseEvents) {
      hub()->SetChannelPlayState(key, 0, 0);
      RaiseMonitorEvent(TARSK_EVENT_CLASS_REALPLAY, TARSK_EVENT_REALPLAY_CLOSED, deviceId, channel, window);
      RaiseMonitorEvent(TARSK_EVENT_CLASS_WINDOW, TARSK_EVENT_WINDOW_LIVE_CLOSED, deviceId, channel, window);
    }
  }
}

int CMonitorMdl::HandleStartManualRecord(const ModuleMessage& message)
{
  const QByteArray key = SessionKey(message.App.DeviceId, message.App.Param0);
  QMutexLocker lock(m_sessionMutex);
  CRealSession* session = FindSession(key);
  if (!session || session->IsManualRecording())
    return -1;
  if (!session->StartManualRecord(0, TextOf(message.App.Data)))
    return -1;
  // The window's recording byte follows this state when the answer arrives.
  hub()->SetChannelRecordState(key, 1);
  // The lock is still held, so a pass of the woken worker waits for this handler to finish and
  // then finds the new recording.
  StartHousekeeping();
  return 0;
}

int CMonitorMdl::HandleStopManualRecord(const ModuleMessage& message)
{
  const QByteArray key = SessionKey(message.App.DeviceId, message.App.Param0);
  QMutexLocker lock(m_sessionMutex);
  CRealSession* session = FindSession(key);
  if (!session || !session->IsManualRecording()) {
    Reply(message, -1);
    return 0;
  }
  session->StopManualRecord();
  // Set before the answer is posted, because the app side takes the window's recording byte from
  // this state when the answer arrives. The note about the closed file follows the answer.
  hub()->SetChannelRecordState(key, 0);
  Reply(message, 0);
  NotifyRecordClosed(*session, true, 0);
  return 0;
}

// True as soon as one disk has more free megabytes than the reserve; an equal amount is not
// enough. With leaveSpace at 1024, a disk with 1024 MB free is passed over and one with 1025 MB is
// taken. A disk whose free space cannot be read is skipped, and an empty list is asked for once
// more after a wait.
bool CMonitorMdl::HasRecordDisk()
{
  CRecordPlanStore* plans = CRecordPlanStore::GetInstance();
  QStringList disks = plans->Disks();
  // A start-up may still be loading the settings.
  if (disks.isEmpty()) {
    QThread::msleep(kNoDiskWaitMs);
    disks = plans->Disks();
  }
  const int64_t leaveMegabytes = plans->RecordSettings().leaveSpace;
  for (const QString& disk : disks) {
    int64_t freeMegabytes = 0;
    if (getDiskFreeSpace(freeMegabytes, disk, 1) && freeMegabytes > leaveMegabytes)
      return true;
  }
  return false;
}

int CMonitorMdl::HandleStartPlanRecord(const ModuleMessage& message)
{
  // Checked before the lock is taken, since it may sleep and would hold up the worker and the
  // queries.
  if (!HasRecordDisk())
    return -1;
  const int32_t device = message.App.DeviceId;
  const int32_t channel = message.App.Param0;
  const int32_t window = message.App.Param1;
  QMutexLocker lock(m_sessionMutex);
  CRealSession* session = FindSession(SessionKey(device, channel));
  if (!session)
    return -1;
  // A plan recording already set for this window is refused. One set for another window is
  // stopped, and the session moves to the new window before it starts again below.
  if (session->IsPlanFlagSet()) {
    if (session->WindowIndex() == window)
      return -1;
    session->StopPlanRecord();
    session->SetWindowIndex(window);
  }
  RaiseMonitorEvent(TARSK_EVENT_CLASS_DEVICE, TARSK_EVENT_DEVICE_SCHEDULE_RECORD_STARTED, device, channel, window);
  if (!session->StartPlanRecord(TextOf(message.App.Data)))
    return -1;
  StartHousekeeping();
  return 0;
}

int CMonitorMdl::HandleStopPlanRecord(const ModuleMessage& message)
{
  const int32_t device = message.App.DeviceId;
  const int32_t channel = message.App.Param0;
  QMutexLocker lock(m_sessionMutex);
  CRealSession* session = FindSession(SessionKey(device, channel));
  if (!session || !session->IsPlanFlagSet()) {
    Reply(message, -1);
    return 0;
  }
  session->StopPlanRecord();
  RaiseMonitorEvent(TARSK_EVENT_CLASS_DEVICE, TARSK_EVENT_DEVICE_SCHEDULE_RECORD_STOPPED, device, channel, -1);
  Reply(message, 0);
  NotifyRecordClosed(*session, false, 0);
  return 0;
}

// Ends the plan recordings only: the sessions stay open and manual recordings go on. The request
// is answered with 1, not with 0 as the other handlers do on success.
int CMonitorMdl::HandleStopAllPlanRecords(const ModuleMessage&)
{
  QMutexLocker lock(m_sessionMutex);
  for (CRealSession* session : m_sessions)
    if (session->IsPlanFlagSet() && session->StopPlanRecord())
      NotifyRecordClosed(*session, false, 0);
  return 1;
}

// Adds an entry for the alarm that points at the plan file being written, and leaves the recording
// itself running. Without a running plan recording, or when the device's record cannot be copied,
// nothing is registered.
bool CMonitorMdl::HandleMarkAlarmRecord(const ModuleMessage& message)
{
  const int32_t device = message.App.DeviceId;
  const int32_t channel = message.App.Param0;
  QMutexLocker lock(m_sessionMutex);
  CRealSession* session = FindSession(SessionKey(device, channel));
  if (!session || !session->IsPlanRecording())
    return false;
  Tarsk_DeviceInfo record;
  if (!CDeviceInfoManager::GetInstance()->CopyDevice(device, record))
    return false;
  const int32_t kind = message.App.Param1;
  // Kinds 1 and 2 are kept and any other becomes 0, so kind 5 is registered as type 0. The
  // session's path is read while the lock still protects the session.
  CMonitorHandle::RegisterAlarmRecord(device, channel, kind == 2 ? 2 : (kind == 1 ? 1 : 0),
                                      static_cast<int32_t>(message.App.Param6),
                                      static_cast<int32_t>(message.App.Param7), session->GetRecordPath(), record);
  return true;
}

void CMonitorMdl::HandleCapture(const ModuleMessage& message)
{
  const int32_t device = message.App.DeviceId;
  const int32_t channel = message.App.Param0;
  // The saved request comes back here through OnResponse once the device is logged in, and it is
  // answered then.
  if (hub()->GetDeviceLoginState(device) != 2) {
    AskForLogin(message);
    return;
  }
  const QByteArray key = SessionKey(device, channel);
  const QString path = TextOf(message.App.Data);
  QMutexLocker lock(m_sessionMutex);
  CRealSession* session = FindSession(key);
  if (!session) {
    session = new CRealSession(device, channel, kCaptureWindow);
    m_sessions.insert(key, session);
  }
  // Tells a stream that was already playing from one opened for this picture. Only the latter is
  // closed and its session removed at the end, so a capture does not interrupt live view.
  const bool hadStream = session->PlayHandle() != 0;
  bool present = true;
  if (!hadStream && session->OpenVideo(0, kCaptureWindow)) {
    // The housekeeping worker and the exports are not held up by the wait.
    lock.unlock();
    WaitCapturePicture(key, session);
    lock.relock();
    // The session may have been closed and deleted while the lock was released. If it is no longer
    // the one under the key, it is neither captured from nor deleted a second time.
    present = FindSession(key) == session;
  }
  const bool captured = present && session->Capture(path);
  if (!hadStream && present) {
    session->Close();
    m_sessions.remove(key);
    delete session;
  }
  lock.unlock();
  // Every capture is answered, success or not, so that the app side lets go
  // of its copy; only a capture into the capture folder that succeeded is
  // announced.
  Reply(message, captured ? 0 : -1);
}

// Only this thread adds sessions, so a session found under its key is the one
// this capture made; another user's login may close it meanwhile.
void CMonitorMdl::WaitCapturePicture(const QByteArray& key, const CRealSession* session)
{
  for (int waited = 0; waited < kCaptureWaitMs; waited += 20) {
    {
      QMutexLocker lock(m_sessionMutex);
      // The pointer passed in is only compared, and HasPicture is asked of the session found in
      // the map, because the caller's session may be gone already. The lock covers this check
      // alone and is free during each 20 ms sleep.
      if (FindSession(key) != session || FindSession(key)->HasPicture())
        return;
    }
    QThread::msleep(20);
  }
}

// ---- Notifications -------------------------------------------------------

int CMonitorMdl::OnNotify(const ModuleMessage& message)
{
  switch (message.App.Type) {
  case kOpenVideo:
    HandleOpenVideo(message);
    break;
  case kDeviceRemoved:
    CloseDeviceSessions(message.App.DeviceId, false);
    break;
  default:
    HandleSessionNotification(message);
    break;
  }
  return 0;
}

void CMonitorMdl::HandleOpenVideo(const ModuleMessage& message)
{
  qDebug() << "CMonitorMdl::HandleOpenVideo()";
  const AppMessage& m = message.App;
  if (!DeviceKnown(m.DeviceId))
    return;
  // Not logged in, a login under way or a lost connection being restored:
  // the request waits for the login's end and is then opened or refused
  // (OnResponse), so that whoever asked for the video always hears how it
  // went; a window left marked as playing would never be opened again.
  if (hub()->GetDeviceLoginState(m.DeviceId) != 2) {
    AskForLogin(message);
    return;
  }
  // Param7 holds the window number and Param4 the handle to draw in. A channel has a single
  // session, so opening it for another window or stream reuses that session and does not add a
  // second one.
  const QByteArray key = SessionKey(m.DeviceId, m.Param0);
  const int32_t window = static_cast<int32_t>(m.Param7);
  const uintptr_t handle = static_cast<uintptr_t>(m.Param4);
  const QString capturePath = TextOf(m.Data);
  QMutexLocker lock(m_sessionMutex);
  CRealSession* session = FindSession(key);
  if (!session) {
    session = new CRealSession(m.DeviceId, m.Param0, window);
    m_sessions.insert(key, session);
  }
  // The same stream in the same window is already playing: only the handle is renewed and success
  // is reported, without opening the stream again.
  if (session->PlayHandle() && session->Stream() == m.Param1 && session->WindowIndex() == window) {
    session->SetWindow(handle);
    if (m.Param6 && !capturePath.isEmpty())
      session->Capture(capturePath);
    NotifyOpenResult(0, m.Param1, window, m.Param0, m.DeviceId);
    return;
  }
  // OpenVideo takes only the handle and the window, so stream and play option have to be set on
  // the session beforehand.
  session->SetStream(m.Param1);
  session->SetPlayOption(m.Param3 ? 1 : 0);
  qDebug() << "pRealsession->OpenVideo()";
  const bool opened = session->OpenVideo(handle, window);
  if (opened) {
    if (m.Param6 && !capturePath.isEmpty())
      session->Capture(capturePath);
    hub()->SetChannelPlayState(key, 1, m.Param1);
  }
  // Reported for both outcomes. After a failed open the session stays in the map, and the next
  // request for the channel finds it again.
  NotifyOpenResult(opened ? 0 : -1, m.Param1, window, m.Param0, m.DeviceId);
}

void CMonitorMdl::HandleSessionNotification(const ModuleMessage& message)
{
  const AppMessage& m = message.App;
  QMutexLocker lock(m_sessionMutex);
  CRealSession* session = FindSession(SessionKey(m.DeviceId, m.Param0));
  ModuleMessage note;
  std::memset(&note, 0, sizeof note);
  note.App.DeviceId = m.DeviceId;
  note.App.Param0 = m.Param0;
  // Reading the volume is the one case answered without a session, with level 0; the others are
  // dropped when the channel has none.
  if (m.Type == kReadVolume) {
    int level = 0;
    if (session)
      session->GetVolume(level);
    note.App.Type = kNoteVolume;
    note.App.Param1 = level;
    PostToApp(note);
    return;
  }
  if (!session)
    return;
  switch (m.Type) {
  case kSoundOn:
  case kSoundOff:
    if (m.Type == kSoundOn)
      session->OpenSound();
    else
      session->CloseSound();
    note.App.Type = kNoteSound;
    note.App.Param1 = m.Type == kSoundOn ? 1 : 0;
    note.App.Param2 = -1;
    PostToApp(note);
    break;
  case kColour:
    // The third and fourth colour values travel in LinkId and Id, so in this message those fields
    // are not request numbers.
    session->SetColor(m.Param1, m.Param2, m.LinkId, m.Id);
    note.App.Type = kNoteColour;
    note.App.Param1 = -1;
    PostToApp(note);
    break;
  case kSetVolume:
    session->SetVolume(m.Param1);
    break;
  case kReserved173:
    session->SetRegionReserved(static_cast<uintptr_t>(m.Param4), IntAt(m.Data, 0), IntAt(m.Data, 4),
                               IntAt(m.Data, 256), IntAt(m.Data, 260));
    break;
  case kDigitalZoom:
    // The four region values lie in two pairs, at bytes 0 and 4 of Data and at bytes 256 and 260,
    // that is, at the start of each 256-byte half.
    session->DisplayRegion(static_cast<uintptr_t>(m.Param4), IntAt(m.Data, 0), IntAt(m.Data, 4),
                           IntAt(m.Data, 256), IntAt(m.Data, 260), m.Param1, m.Param2, m.Param3 != 0);
    break;
  default:
    break;
  }
}

// ---- Answers -------------------------------------------------------------

int CMonitorMdl::OnResponse(const ModuleMessage& response, const ModuleMessage& request)
{
  if (request.App.Type != kMonitorLogin)
    return 0;
  ModuleMessage saved;
  // Takes the message that AskForLogin put aside under this id. Without one there is nothing to
  // resume.
  if (TakeSentRequest(request.App.LinkId, saved) != 0)
    return 0;
  NotifyDeviceLoggedIn(saved.App.DeviceId);
  // What waited for the login goes on now when the device is logged in, or
  // fails once: asking for the login again could go round for as long as
  // the device does not answer.
  const bool loggedIn = hub()->GetDeviceLoginState(saved.App.DeviceId) == 2;
  const int32_t result = response.App.Result;
  // A negative login result is passed on as it is. If the result is 0 or more but the device is
  // still not logged in, the offline code stands in, so the failure is not mistaken for the 0 that
  // means opened.
  const int32_t failure = result < 0 ? result : TARSK_CLIENT_ERROR_DEVICE_OFFLINE;
  if (saved.App.Type == kCapture) {
    if (loggedIn)
      HandleCapture(saved);
    else
      Reply(saved, -1);
  } else if (saved.App.Type == kOpenVideo) {
    ResumeOpenVideo(saved, loggedIn ? 0 : failure);
  }
  return 0;
}

// The caller may have given the window to another channel, or stopped it,
// while the login ran: that later request is answered on its own.
void CMonitorMdl::ResumeOpenVideo(const ModuleMessage& saved, int32_t loginFailure)
{
  // Goes on only if the window is still marked as playing this device and channel. If it asked for
  // device 12 channel 0 and was given channel 1 during the login, the old request is dropped
  // without a note.
  const AppMessage& m = saved.App;
  const int32_t window = static_cast<int32_t>(m.Param7);
  const CPlayWndInfo* w = CClientContext::GetInstance()->GetLiveWindow(window);
  if (!w || w->GetPlayState() != 1 || w->GetDeviceId() != m.DeviceId || w->GetChannel() != m.Param0)
    return;
  if (loginFailure == 0)
    HandleOpenVideo(saved);
  else
    NotifyOpenResult(loginFailure, m.Param1, window, m.Param0, m.DeviceId);
}

// ---- Record housekeeping -------------------------------------------------

void CMonitorMdl::StartHousekeeping()
{
  // The wake comes first because a worker already started may be waiting for it. The exchange
  // gives back the earlier value, so only the first call starts the thread, even if two callers
  // arrive together.
  m_housekeepingStop.Wake();
  if (m_housekeepingStarted.exchange(true))
    return;
  m_housekeeping.start(QThread::InheritPriority);
}

// A pass each second while something records; with nothing recording there
// is nothing to close, and the worker waits for the next recording to start.
void CMonitorMdl::HousekeepingRoutine(void* module)
{
  auto* self = static_cast<CMonitorMdl*>(module);
  while (!self->m_housekeepingStop.IsSet()) {
    if (self->RunHousekeepingPass(clockSeconds()))
      self->m_housekeepingStop.SleepFor(kHousekeepingSleepMs);
    else
      self->m_housekeepingStop.WaitForWake();
  }
}

bool CMonitorMdl::RunHousekeepingPass(int32_t now)
{
  // Closes files that have reached their length and tells the worker whether to come back soon. A
  // package time of 10 makes 600 seconds: a plan file begun at second 1000 is closed by the first
  // pass at 1600 or later.
  const int32_t manualSeconds = kManualPackageMinutes * 60;
  // A package time of 0 (settings not loaded yet) would close every file at
  // once; such files run on until the settings say how long they are.
  const int32_t planSeconds = CRecordPlanStore::GetInstance()->RecordSettings().packageTime * 60;
  QMutexLocker lock(m_sessionMutex);
  bool recording = false;
  for (CRealSession* session : m_sessions) {
    if (session->IsManualRecording() && now - session->ManualStartTime() >= manualSeconds) {
      // The directory is copied before the stop and handed to the next file, so a manual recording
      // goes on in the same place. The note is sent before the restart, while the session still
      // describes the closed file. A plan recording is closed below but not started again here.
      const QString directory = session->ManualDirectory();
      session->StopManualRecord();
      NotifyRecordClosed(*session, true, 1);
      session->StartManualRecord(0, directory);
    }
    if (planSeconds > 0 && session->IsPlanFlagSet() && now - session->PlanStartTime() >= planSeconds &&
        session->StopPlanRecord())
      NotifyRecordClosed(*session, false, 1);
    // A plan file waits for its package time even while the settings still
    // say 0, so a plan flag keeps the passes going.
    recording = recording || session->IsManualRecording() || session->IsPlanFlagSet();
  }
  return recording;
}

// ---- Queries from other threads -------------------------------------------

bool CMonitorMdl::IsRecording(int32_t deviceId, int32_t channel)
{
  // Answers for the plan recording only: a channel with just a manual recording gives false.
  QMutexLocker lock(m_sessionMutex);
  CRealSession* session = FindSession(SessionKey(deviceId, channel));
  return session && session->IsPlanRecording();
}

// Goes from the window to its device and channel, and from there to the session, so the answer is
// about the channel shown in the window. An unknown window or an absent live-view module gives
// false.
bool CMonitorMdl::IsWindowRecording(WindowNumber window)
{
  // Before Init there is no router to ask, and none is made for the question.
  if (!CClientLibrary::AppThread())
    return false;
  CClientContext* context = CClientContext::GetInstance();
  const CPlayWndInfo* w = context->GetLiveWindow(window);
  if (!w)
    return false;
  auto* monitor = dynamic_cast<CMonitorMdl*>(context->GetLogicMdl()->Module(ModuleId_Monitor));
  return monitor && monitor->IsRecording(w->GetDeviceId(), w->GetChannel());
}
