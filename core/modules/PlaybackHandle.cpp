/*
 * Drives playback per window through two back ends: device recordings by messages posted to the
 * dispatcher, local files by direct calls on the window's decode channel. The request and its list
 * of files sit in the record store under an id, and the window record holds what plays and in
 * which state. Session notes and the player's file-end callback lead back in, to start the next
 * file or to stop, while a separate thread reports progress. m_operationMutex is taken again by
 * nested calls, so it must be recursive; the mutexes of the small collections are taken inside it,
 * never around it.
 */
#include "modules/PlaybackHandle.h"

#include <QDateTime>
#include <QDebug>
#include <QMutexLocker>

#include <algorithm>
#include <cstring>

#include "TarskEvents.h"
#include "frame/AppThread.h"
#include "frame/ClientContext.h"
#include "frame/ClientLibrary.h"
#include "frame/MyThread.h"
#include "frame/PlayWndInfo.h"
#include "frame/TaskLoopThread.h"
#include "media/DecodeChannel.h"
#include "media/DecodeChannelManager.h"
#include "modules/PlaybackRecordStore.h"
#include "modules/PlaybackRequests.h"
#include "store/StorageManager.h"
#include "util/SyncHelpers.h"

namespace {

// Named one by one: in a unit of several files a using-directive would open
// the whole namespace to the files compiled after this one.
using PlaybackRequests::kRecordQuery, PlaybackRequests::kStart, PlaybackRequests::kStop, PlaybackRequests::kPause,
      PlaybackRequests::kSeek, PlaybackRequests::kFaster, PlaybackRequests::kSlower, PlaybackRequests::kNextFrame,
      PlaybackRequests::kPrevFrame, PlaybackRequests::kDisplayRegion, PlaybackRequests::kSoundOn,
      PlaybackRequests::kSoundOff, PlaybackRequests::kReplyOnly, PlaybackRequests::kNoteSession;

// Report kinds of notification 7 that the handle acts on.
enum : int32_t {
  kReportPosition = 3,
  kReportDownload = 4,
};

// Digits in a yyyyMMddhhmmss stamp; ParseFileNameTime cuts the file name to this length.
constexpr int kFileNameTimeLength = 14;
// A message's Data is used as two text fields of this size, the second starting at byte 256, so
// Data must hold at least 512 bytes.
constexpr int kDataHalf = 256;

CClientContext* context()
{
  return CClientContext::GetInstance();
}

CPlaybackRecordStore* store()
{
  return CPlaybackRecordStore::GetInstance();
}

void Raise(int32_t code, intptr_t v1, intptr_t v2, intptr_t v3, intptr_t v4, intptr_t v5, intptr_t v6)
{
  context()->CallCallback(TARSK_EVENT_CLASS_WINDOW, code, v1, v2, v3, v4, v5, v6);
}

// Steps that lead from normal speed to speed, with their direction.
int StepsFromNormal(int32_t speed, bool& faster)
{
  // Speeds differ by factors of two, so halving or doubling until normal is reached counts the
  // steps. Four times normal gives 2 with faster true; normal itself gives 0 with faster false.
  // The s > 0 test keeps a zero speed from looping forever.
  faster = speed > CPlayWndInfo::kNormalSpeed;
  int steps = 0;
  for (int32_t s = speed; s > CPlayWndInfo::kNormalSpeed; s /= 2)
    ++steps;
  for (int32_t s = speed; s > 0 && s < CPlayWndInfo::kNormalSpeed; s *= 2)
    ++steps;
  return steps;
}

// Copies at most size - 1 bytes and ends the text with a zero: 300 bytes into a field of 256
// become 255 bytes and the terminator. The cut counts bytes, not characters, and size must be at
// least 1.
void PutText(char* field, int size, const QByteArray& text)
{
  const int n = std::min(static_cast<int>(text.size()), size - 1);
  std::memcpy(field, text.constData(), static_cast<size_t>(n));
  field[n] = '\0';
}

}  // namespace

CPlaybackHandle* CPlaybackHandle::s_instance = nullptr;

namespace {
// The exports and the dispatcher may ask for the handle first at the same time.
QMutex g_playbackHandleMutex;
}  // namespace

CPlaybackHandle* CPlaybackHandle::GetInstance()
{
  QMutexLocker lock(&g_playbackHandleMutex);
  if (!s_instance)
    s_instance = new CPlaybackHandle;
  return s_instance;
}

// Destroys the handle under the same mutex that creates it, so GetInstance cannot return a
// half-destroyed one; a later GetInstance makes a new handle.
void CPlaybackHandle::Release()
{
  QMutexLocker lock(&g_playbackHandleMutex);
  delete s_instance;
  s_instance = nullptr;
}

// Does nothing when no handle exists, rather than making one just to empty it. The global mutex is
// dropped before ForgetWindows takes the operation lock, so the two are not nested here.
void CPlaybackHandle::ForgetPlaybacks()
{
  CPlaybackHandle* handle;
  {
    QMutexLocker lock(&g_playbackHandleMutex);
    handle = s_instance;
  }
  if (handle)
    handle->ForgetWindows();
}

// Drops playbacks without the stop messages and state events that StopPlayback would send. Local
// files still have to be closed here, since they belong to the decode channel and no session ends
// them. Each collection is cleared under its own mutex.
void CPlaybackHandle::ForgetWindows()
{
  QMutexLocker lock(&m_operationMutex);
  for (WindowNumber number : context()->PlaybackWindowNumbers()) {
    CPlayWndInfo* w = Window(number);
    if (!w)
      continue;
    if (w->GetPlayState() == PlayKind_Local)
      CloseLocalFile(number);
    // A session's answer on its way then finds no playback to move on.
    w->Reset();
  }
  {
    QMutexLocker reported(&m_reportedMutex);
    m_reported.clear();
  }
  {
    QMutexLocker local(&m_localMutex);
    m_localWindows.clear();
  }
  QMutexLocker names(&m_namesMutex);
  m_timeDownloadNames.clear();
}

void CPlaybackHandle::CloseLocalFile(WindowNumber window)
{
  if (CDecodeChannel* c = Channel(window)) {
    c->CloseSound(0);
    c->Stop(0, 1);
    c->CloseFile(0);
  }
}

CPlaybackHandle::CPlaybackHandle()
    : m_progressThread(new CMyThread), m_loop(new CTaskLoopThread(QStringLiteral("CPlaybackHandle")))
{
  m_progressThread->setObjectName(QStringLiteral("PlaybackProgress"));
  m_progressThread->SetRoutine(&CPlaybackHandle::ProgressRoutine, this);
  // The flag must be set before the thread starts, because ProgressLoop tests it first.
  m_progressStop = false;
  m_progressThread->start(QThread::InheritPriority);
}

// The order matters: the progress thread ends first, then the task loop, then the local windows
// are stopped, and only then are the two objects deleted. The player's file-end callback posts to
// m_loop, so that object has to outlive the closing of the files.
CPlaybackHandle::~CPlaybackHandle()
{
  {
    // The flag changes under the mutex that WaitForReportedWindow holds while testing it;
    // otherwise the wake could fall between its test and its wait and be lost. The semaphore
    // release below cuts short the timed sleep instead.
    QMutexLocker lock(&m_reportedMutex);
    m_progressStop = true;
    m_reportedAdded.wakeAll();
  }
  m_progressWake.release();
  m_progressThread->wait();
  // No file end may start a next file once the windows below are stopped.
  m_loop->StopAndWait();
  QList<WindowNumber> windows;
  {
    QMutexLocker lock(&m_localMutex);
    // A copy is walked because StopPlayback removes the window from m_localWindows, under this
    // same mutex, on its way.
    windows = m_localWindows;
  }
  for (WindowNumber window : windows)
    StopPlayback(window);
  delete m_loop;
  delete m_progressThread;
}

// Gives null for a negative number, so callers need only the one null test.
CPlayWndInfo* CPlaybackHandle::Window(WindowNumber window)
{
  return window < 0 ? nullptr : context()->GetPlaybackWindow(window);
}

CDecodeChannel* CPlaybackHandle::Channel(WindowNumber window)
{
  return CDecodeChannelManager::GetInstance()->GetChannel(window);
}

// Starts from zeroed fields, which callers rely on: parameters they leave unset go out as 0. The
// meaning of a field depends on the message type, and DeviceId often carries a flag or a request
// id instead of a device.
AppMessage CPlaybackHandle::NewMessage(int32_t type, int32_t kind)
{
  AppMessage m;
  std::memset(&m, 0, sizeof m);
  m.Type = type;
  m.Kind = kind;
  return m;
}

void CPlaybackHandle::Post(AppMessage& message)
{
  if (CAppThread* dispatcher = CClientLibrary::AppThread())
    dispatcher->PostMessage(message);
}

void CPlaybackHandle::RaiseStateEvent(const CPlayWndInfo& w, int32_t stopped, int32_t device)
{
  Raise(TARSK_EVENT_WINDOW_PLAYBACK_STATE, w.GetDeviceId(), w.GetChannel(), stopped, 0, w.GetWndIndex(), device);
}

// Scales the played time to 0..kFinished over the entry's time span. With begin 1000, end 1200 and
// played 1050, the result is a quarter of kFinished. Multiplying before dividing keeps the integer
// fraction, the clamp absorbs times outside the entry, and an empty or reversed span gives 0
// instead of a division by zero.
int32_t CPlaybackHandle::DevicePosition(int64_t played, const RecordFileEntry& entry)
{
  const int64_t begin = entry.BeginTime;
  const int64_t end = entry.EndTime;
  if (end <= begin)
    return 0;
  const int64_t permille = (played - begin) * kFinished / (end - begin);
  return static_cast<int32_t>(std::clamp<int64_t>(permille, 0, kFinished));
}

// Reads the first 14 characters after the last slash, of either kind, as a local time and returns
// it in seconds since the epoch. A path without a slash is taken whole, and a name that does not
// begin with a valid time gives -1.
int64_t CPlaybackHandle::ParseFileNameTime(const QString& path)
{
  QString name = path;
  name.replace(QLatin1Char('\\'), QLatin1Char('/'));
  name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1).left(kFileNameTimeLength);
  const QDateTime at = QDateTime::fromString(name, QStringLiteral("yyyyMMddhhmmss"));
  qDebug() << "playback file time" << at;
  return at.isValid() ? at.toSecsSinceEpoch() : -1;
}

// ---- reported windows and local windows ---------------------------------

void CPlaybackHandle::AddReported(WindowNumber window, int32_t requestId)
{
  QMutexLocker lock(&m_reportedMutex);
  m_reported.insert(window, requestId);
  m_reportedAdded.wakeAll();
}

void CPlaybackHandle::RemoveReported(WindowNumber window)
{
  QMutexLocker lock(&m_reportedMutex);
  m_reported.remove(window);
}

// True only when the thread really slept and was woken by a window, which tells ProgressLoop to
// let one period pass before the first report. False means that a window was there already or that
// the thread is to stop. The loop around the wait also covers spurious wake-ups.
bool CPlaybackHandle::WaitForReportedWindow()
{
  QMutexLocker lock(&m_reportedMutex);
  bool waited = false;
  while (m_reported.isEmpty() && !m_progressStop) {
    m_reportedAdded.wait(&m_reportedMutex);
    waited = true;
  }
  return waited && !m_progressStop;
}

// Returns a copy, so the progress thread can call back into the application without holding
// m_reportedMutex.
QMap<WindowNumber, int32_t> CPlaybackHandle::ReportedWindows()
{
  QMutexLocker lock(&m_reportedMutex);
  return m_reported;
}

void CPlaybackHandle::AddLocalWindow(WindowNumber window)
{
  QMutexLocker lock(&m_localMutex);
  if (!m_localWindows.contains(window))
    m_localWindows.append(window);
}

void CPlaybackHandle::RemoveLocalWindow(WindowNumber window)
{
  QMutexLocker lock(&m_localMutex);
  m_localWindows.removeAll(window);
}

// ---- starting and stopping ----------------------------------------------

bool CPlaybackHandle::PlayDeviceFile(CPlaybackRequest& request)
{
  QMutexLocker lock(&m_operationMutex);
  StopPlayback(request.Window);
  const RecordFileEntry* entry = request.CurrentEntry();
  CPlayWndInfo* w = Window(request.Window);
  if (!entry || !w)
    return false;
  // The new request may only be stored after StopPlayback: playback requests are kept under their
  // window's number, and the stop still looks up the old one. It must also be stored before the
  // start is posted, as that message carries just the id and the kind.
  store()->SetRequest(request);
  w->SetDeviceId(request.DeviceId);
  w->SetChannel(request.Channel);
  w->SetPlayHandle(request.RequestId);
  w->SetPlayStart(static_cast<int32_t>(entry->BeginTime));
  w->SetPlayEnd(static_cast<int32_t>(entry->EndTime));
  w->SetPlayState(PlayKind_Device);
  w->SetOpen(PlayStatus_Playing);
  AddReported(request.Window, request.RequestId);
  AppMessage m = NewMessage(kStart, MessageKind_Request);
  m.Param0 = request.RequestId;
  m.Param1 = PlaybackKind_File;
  m.DeviceId = 0;
  Post(m);
  RaiseStateEvent(*w, 0, 1);
  return true;
}

// With wait the call is a fresh start: it stores the request and may seek to the start time.
// Without it, OnLocalFileEnd is moving on to a following file, whose request is already stored and
// which plays from its beginning.
bool CPlaybackHandle::PlayLocalFile(CPlaybackRequest request, bool wait)
{
  QMutexLocker lock(&m_operationMutex);
  CPlayWndInfo* w = Window(request.Window);
  if (request.Entries.isEmpty() || !w)
    return false;
  if (wait) {
    // Replies to earlier messages may have left permits behind, so they are drained first.
    // StopPlayback releases one even when the window played nothing, so the acquire after it has a
    // permit to take.
    drainSemaphore(m_replies);
    StopPlayback(request.Window);
    m_replies.acquire();
    store()->SetRequest(request);
  } else {
    StopPlayback(request.Window);
  }
  if (!StartLocalEntry(request, wait, *w))
    return false;
  AddReported(request.Window, request.RequestId);
  RaiseStateEvent(*w, 0, 0);
  return true;
}

// Opens, positions and starts the file before touching the window record, so a failure leaves the
// window as the preceding stop left it. Only after the preview runs are the end callback set and
// the window marked as playing.
bool CPlaybackHandle::StartLocalEntry(const CPlaybackRequest& request, bool wait, CPlayWndInfo& w)
{
  const RecordFileEntry* entry = request.CurrentEntry();
  CDecodeChannel* channel = Channel(request.Window);
  if (!entry || !channel)
    return false;
  if (!channel->OpenFile(0, request.PlayerKind, entry->FileName))
    return false;
  if (wait)
    SetLocalStartPosition(request, *channel);
  channel->SetWindow(request.WindowHandle);
  if (!channel->StartPreview(0)) {
    // A file left open would keep the window from opening any other.
    channel->CloseFile(0);
    return false;
  }
  channel->SetEndCallback(0, &CPlaybackHandle::OnFileEndCallback, this);
  w.SetDeviceId(request.DeviceId);
  w.SetChannel(request.Channel);
  w.SetSound(1);
  w.SetPlayState(PlayKind_Local);
  w.SetPlayHandle(request.RequestId);
  w.SetOpen(PlayStatus_Playing);
  AddLocalWindow(request.Window);
  return true;
}

// Seeks to the requested start as a fraction of the file: begin 1000, end 1600 and start 1150 give
// 150 / 600 = 0.25. The entry's own times serve when it is the first and the start lies strictly
// inside it. Otherwise a type 2 entry gets its span from the storage manager, looked up by the
// time in its file name. In the remaining cases the position is left alone.
void CPlaybackHandle::SetLocalStartPosition(const CPlaybackRequest& request, CDecodeChannel& channel)
{
  const RecordFileEntry& entry = *request.CurrentEntry();
  const int64_t start = request.StartTime;
  int64_t begin = entry.BeginTime;
  int64_t end = entry.EndTime;
  if (request.CurrentIndex != 0 || start <= begin || start >= end) {
    if (entry.RecordType != 2)
      return;
    const int64_t second = ParseFileNameTime(QString::fromUtf8(entry.FileName));
    if (second < 0 || !CStorageManager::GetInstance()->QueryRecordFiles(
                          request.DeviceId, request.Channel, static_cast<int32_t>(second), begin, end))
      return;
    // Keeps the divisor below positive and leaves a start at or before the file's beginning
    // unseeked. A start past the end is not caught here but clamped to 1.0.
    if (start <= begin || end <= begin)
      return;
  }
  const double position = double(start - begin) / double(end - begin);
  channel.SetPlayPos(0, static_cast<float>(std::clamp(position, 0.0, 1.0)));
}

void CPlaybackHandle::StopPlayback(WindowNumber window)
{
  QMutexLocker lock(&m_operationMutex);
  if (CPlayWndInfo* w = Window(window)) {
    if (w->GetPlayState() == PlayKind_Device)
      StopDevicePlayback(*w);
    else if (w->GetPlayState() == PlayKind_Local)
      StopLocalPlayback(*w);
  }
  // Released even when nothing was playing or the window is unknown; PlayLocalFile acquires right
  // after this call and would otherwise block.
  m_replies.release();
}

void CPlaybackHandle::StopDevicePlayback(CPlayWndInfo& w)
{
  // Device, channel and window are read first because ContinueFilePlayback resets the window
  // record, and the event afterwards still has to name them.
  const int32_t device = w.GetDeviceId();
  const int32_t channel = w.GetChannel();
  const WindowNumber window = w.GetWndIndex();
  RemoveReported(window);
  ContinueFilePlayback(static_cast<int32_t>(w.GetPlayHandle()), true, -1, 0, 0);
  Raise(TARSK_EVENT_WINDOW_PLAYBACK_STATE, device, channel, 1, 0, window, 1);
}

void CPlaybackHandle::StopLocalPlayback(CPlayWndInfo& w)
{
  // As with a device stop, these values are read before Reset so that the event can carry them.
  // The last event argument is 0 for a local file and 1 for a device playback.
  const int32_t device = w.GetDeviceId();
  const int32_t channel = w.GetChannel();
  const WindowNumber window = w.GetWndIndex();
  CloseLocalFile(window);
  RemoveReported(window);
  RemoveLocalWindow(window);
  w.Reset();
  Raise(TARSK_EVENT_WINDOW_PLAYBACK_STATE, device, channel, 1, 0, window, 0);
}

// Posts a stop for the current device file, then either resets the window (endsHere) or stores a
// new index and posts a start under the same id. A nextIndex of -1 means the following entry:
// index 0 of three becomes 1, with the speed back to normal and the window's times taken from that
// entry. Other values are stored as given, with speed and times unchanged. False means that the
// request is gone or the window now belongs to another one.
bool CPlaybackHandle::ContinueFilePlayback(int32_t requestId, bool endsHere, int32_t nextIndex, int32_t value,
                                           uint8_t flag)
{
  QMutexLocker lock(&m_operationMutex);
  CPlaybackRequest request;
  if (!store()->CopyRequest(requestId, request))
    return false;
  CPlayWndInfo* w = Window(request.Window);
  if (!w || w->GetPlayHandle() != requestId)
    return false;
  AppMessage stop = NewMessage(kStop, MessageKind_Request);
  stop.Param0 = requestId;
  stop.Param1 = PlaybackKind_File;
  stop.Param2 = flag;
  // Here DeviceId is a flag, 1 when playback ends and 0 when another file follows; the real device
  // number travels in Param8.
  stop.DeviceId = endsHere ? 1 : 0;
  stop.Param6 = value;
  stop.Param7 = request.Window;
  stop.Param3 = request.Channel;
  stop.Param8 = request.DeviceId;
  Post(stop);
  if (endsHere) {
    w->Reset();
    return true;
  }
  if (nextIndex == -1) {
    request.CurrentIndex += 1;
    w->SetSpeed(CPlayWndInfo::kNormalSpeed);
    if (const RecordFileEntry* entry = request.CurrentEntry()) {
      w->SetPlayStart(static_cast<int32_t>(entry->BeginTime));
      w->SetPlayEnd(static_cast<int32_t>(entry->EndTime));
    }
  } else {
    request.CurrentIndex = nextIndex;
  }
  // The raised index must be in the store before the start is posted, since the message does not
  // carry it.
  store()->SetRequest(request);
  AppMessage start = NewMessage(kStart, MessageKind_Request);
  start.Param0 = requestId;
  start.Param1 = PlaybackKind_File;
  start.DeviceId = 0;
  Post(start);
  return true;
}

// ---- pause, seek, speed, frames ------------------------------------------

bool CPlaybackHandle::PausePlayback(WindowNumber window)
{
  QMutexLocker lock(&m_operationMutex);
  CPlayWndInfo* w = Window(window);
  if (!w)
    return true;
  if (w->GetPlayState() == PlayKind_Device)
    PauseDevice(*w);
  else if (w->GetPlayState() == PlayKind_Local)
    PauseLocal(*w);
  return true;
}

// Toggles by the window's status: DeviceId 1 asks for a pause and 0 for resuming, and leaving
// frame stepping resumes with Param6 set to 1. The status changes at once, without waiting for the
// reply, and the speed returns to normal in either direction.
void CPlaybackHandle::PauseDevice(CPlayWndInfo& w)
{
  AppMessage m = NewMessage(kPause, MessageKind_Request);
  m.Param0 = static_cast<int32_t>(w.GetPlayHandle());
  m.Param1 = PlaybackKind_File;
  m.Param7 = w.GetWndIndex();
  m.Param3 = -1;
  w.SetSpeed(CPlayWndInfo::kNormalSpeed);
  switch (w.GetOpen()) {
  case PlayStatus_Paused:
    m.DeviceId = 0;
    w.SetOpen(PlayStatus_Playing);
    break;
  case PlayStatus_Playing:
    m.DeviceId = 1;
    w.SetOpen(PlayStatus_Paused);
    break;
  case PlayStatus_Stepping:
    m.DeviceId = 0;
    m.Param6 = 1;
    w.SetOpen(PlayStatus_Playing);
    break;
  default:
    break;
  }
  Post(m);
}

void CPlaybackHandle::PauseLocal(CPlayWndInfo& w)
{
  CDecodeChannel* channel = Channel(w.GetWndIndex());
  if (!channel)
    return;
  // Kept before the reset, because StepLocalPlayerToNormal needs the old speed to know how many
  // steps the player has to go back.
  const int32_t speed = w.GetSpeed();
  w.SetSpeed(CPlayWndInfo::kNormalSpeed);
  bool paused = false;
  // Stepping is left by starting the preview again, not by Pause. In this branch paused stays
  // false, so the event reports a running playback.
  if (w.GetOpen() == PlayStatus_Stepping) {
    channel->StartPreview(0);
    w.SetOpen(PlayStatus_Playing);
  } else {
    paused = w.GetOpen() == PlayStatus_Playing;
    channel->Pause(0, paused);
    w.SetOpen(paused ? PlayStatus_Paused : PlayStatus_Playing);
  }
  StepLocalPlayerToNormal(channel, speed);
  Raise(TARSK_EVENT_WINDOW_PLAYBACK_PAUSED, w.GetDeviceId(), w.GetChannel(), paused ? 1 : 0, 0, 0, 0);
}

void CPlaybackHandle::StepLocalPlayerToNormal(CDecodeChannel* channel, int32_t speed)
{
  // The window's speed reads normal after a pause; the player is brought
  // there too, or later steps would start from a speed nobody sees.
  bool faster = false;
  const int steps = StepsFromNormal(speed, faster);
  for (int i = 0; i < steps; ++i) {
    if (faster)
      channel->Slow(0);
    else
      channel->Fast(0);
  }
}

// The position is in thousandths of the file: 250 becomes 0.25 for the local player, while a
// device session gets the number unchanged. An unknown or idle window counts as success and
// nothing is sent.
bool CPlaybackHandle::SeekPlayback(WindowNumber window, int32_t position)
{
  QMutexLocker lock(&m_operationMutex);
  CPlayWndInfo* w = Window(window);
  if (!w)
    return true;
  if (w->GetPlayState() == PlayKind_Device) {
    AppMessage m = NewMessage(kSeek, MessageKind_Request);
    m.Param0 = static_cast<int32_t>(w->GetPlayHandle());
    m.Param1 = PlaybackKind_File;
    m.DeviceId = 0;
    m.Param6 = position;
    m.Param7 = window;
    m.Param3 = -1;
    Post(m);
  } else if (w->GetPlayState() == PlayKind_Local) {
    if (CDecodeChannel* channel = Channel(window))
      channel->SetPlayPos(0, static_cast<float>(position) / 1000.0f);
  }
  return true;
}

bool CPlaybackHandle::FastPlayback(WindowNumber window)
{
  return ChangeSpeed(window, true);
}

bool CPlaybackHandle::SlowPlayback(WindowNumber window)
{
  return ChangeSpeed(window, false);
}

// Doubles or halves the speed within kSlowestSpeed..kFastestSpeed and refuses while paused or
// idle. The local decoder is stepped for a device playback too, so that it keeps pace with the
// faster or slower stream the session is asked for.
bool CPlaybackHandle::ChangeSpeed(WindowNumber window, bool faster)
{
  QMutexLocker lock(&m_operationMutex);
  CPlayWndInfo* w = Window(window);
  if (!w)
    return false;
  const int32_t kind = w->GetPlayState();
  const int32_t speed = w->GetSpeed();
  if ((kind != PlayKind_Device && kind != PlayKind_Local) || w->GetOpen() == PlayStatus_Paused)
    return false;
  if ((faster && speed >= kFastestSpeed) || (!faster && speed <= kSlowestSpeed))
    return false;
  CDecodeChannel* channel = Channel(window);
  if (!channel)
    return false;
  const int32_t next = faster ? speed * 2 : speed / 2;
  w->SetSpeed(next);
  if (kind == PlayKind_Device) {
    AppMessage m = NewMessage(faster ? kFaster : kSlower, MessageKind_Request);
    // Unlike in pause and seek, the play handle goes into DeviceId here, and Param0 holds the new
    // speed.
    m.DeviceId = static_cast<int32_t>(w->GetPlayHandle());
    m.Param1 = PlaybackKind_File;
    m.Param0 = next;
    m.Param6 = w->GetStreamId();
    m.Param7 = window;
    Post(m);
  }
  if (faster)
    channel->Fast(0);
  else
    channel->Slow(0);
  Raise(TARSK_EVENT_WINDOW_PLAYBACK_SPEED, w->GetDeviceId(), w->GetChannel(), next, 0, 0,
        kind == PlayKind_Device ? 1 : 0);
  return true;
}

bool CPlaybackHandle::PlaybackNextFrame(WindowNumber window)
{
  return StepFrame(window, true);
}

bool CPlaybackHandle::PlaybackPreFrame(WindowNumber window)
{
  return StepFrame(window, false);
}

// A device window is marked as stepping at once, a local one only if the player really moved a
// frame. The mark matters to the next pause call, which then resumes play instead of pausing.
bool CPlaybackHandle::StepFrame(WindowNumber window, bool forward)
{
  QMutexLocker lock(&m_operationMutex);
  CPlayWndInfo* w = Window(window);
  if (!w)
    return true;
  if (w->GetPlayState() == PlayKind_Device) {
    w->SetOpen(PlayStatus_Stepping);
    AppMessage m = NewMessage(forward ? kNextFrame : kPrevFrame, MessageKind_Request);
    m.DeviceId = static_cast<int32_t>(w->GetPlayHandle());
    m.Param1 = PlaybackKind_File;
    m.Param7 = window;
    Post(m);
  } else if (w->GetPlayState() == PlayKind_Local) {
    CDecodeChannel* channel = Channel(window);
    if (channel && (forward ? channel->NextFrame(0) : channel->PrevFrame(0)))
      w->SetOpen(PlayStatus_Stepping);
  }
  return true;
}

int32_t CPlaybackHandle::GetPlaybackStatus(WindowNumber window)
{
  const CPlayWndInfo* w = Window(window);
  return w ? w->GetOpen() : 0;
}

// ---- downloads -------------------------------------------------------------

int32_t CPlaybackHandle::NewDownloadId()
{
  // Playback requests are kept under their window's number; a download id
  // that equals one would replace a window's request.
  int32_t id = context()->NewRequestId();
  while (context()->GetPlaybackWindow(id))
    id = context()->NewRequestId();
  return id;
}

// Stores the request under a fresh id, writes that id back into the caller's request and returns
// it as the download handle. The folder is cut to 255 bytes by the message field.
int32_t CPlaybackHandle::StartDownloadRecordFile(CPlaybackRequest& request, const QByteArray& folder)
{
  request.RequestId = NewDownloadId();
  store()->SetRequest(request);
  AppMessage m = NewMessage(kStart, MessageKind_Request);
  m.Param0 = request.RequestId;
  m.Param1 = PlaybackKind_DownloadFile;
  m.DeviceId = 0;
  PutText(m.Data, kDataHalf, folder);
  Post(m);
  return request.RequestId;
}

int32_t CPlaybackHandle::DownloadByTime(PlaybackTimeRequest& request, const QByteArray& folder,
                                        const QByteArray& fileName)
{
  request.RequestId = NewDownloadId();
  store()->SetTimeRequest(request);
  {
    QMutexLocker lock(&m_namesMutex);
    // The full name is kept here because progress events report it from this map, and the message
    // copy may be cut. It is inserted before the post so that the first progress note already
    // finds it.
    m_timeDownloadNames.insert(request.RequestId, fileName);
  }
  AppMessage m = NewMessage(kStart, MessageKind_Request);
  m.Param0 = request.RequestId;
  m.Param1 = PlaybackKind_DownloadTime;
  PutText(m.Data, kDataHalf, folder);
  PutText(m.Data + kDataHalf, kDataHalf, fileName);
  Post(m);
  return request.RequestId;
}

void CPlaybackHandle::StopDownload(int32_t downloadHandle)
{
  AppMessage m = NewMessage(kStop, MessageKind_Request);
  m.Param0 = downloadHandle;
  m.Param1 = PlaybackKind_DownloadFile;
  Post(m);
}

void CPlaybackHandle::StopTimeDownload(int32_t requestId)
{
  AppMessage m = NewMessage(kStop, MessageKind_Request);
  m.Param0 = requestId;
  m.Param1 = PlaybackKind_DownloadTime;
  Post(m);
}

// ---- sound, picture size, digital zoom -------------------------------------

bool CPlaybackHandle::OpenSound(WindowNumber window)
{
  QMutexLocker lock(&m_operationMutex);
  const CPlayWndInfo* w = Window(window);
  if (!w || w->GetOpen() != PlayStatus_Playing)
    return false;
  if (w->GetPlayState() == PlayKind_Local) {
    CDecodeChannel* channel = Channel(window);
    return channel && channel->OpenSound(0);
  }
  AppMessage m = NewMessage(kSoundOn, MessageKind_Notification);
  m.DeviceId = w->GetDeviceId();
  m.Param0 = w->GetChannel();
  m.Param1 = w->GetPlayState();
  Post(m);
  return true;
}

bool CPlaybackHandle::CloseSound(WindowNumber window)
{
  QMutexLocker lock(&m_operationMutex);
  const CPlayWndInfo* w = Window(window);
  if (!w || w->GetOpen() != PlayStatus_Playing)
    return false;
  if (w->GetPlayState() == PlayKind_Local) {
    CDecodeChannel* channel = Channel(window);
    return channel && channel->CloseSound(0);
  }
  AppMessage m = NewMessage(kSoundOff, MessageKind_Notification);
  m.DeviceId = w->GetDeviceId();
  m.Param0 = w->GetChannel();
  Post(m);
  return true;
}

bool CPlaybackHandle::GetVideoSize(WindowNumber window, int32_t* width, int32_t* height)
{
  QMutexLocker lock(&m_operationMutex);
  const CPlayWndInfo* w = Window(window);
  if (!w || w->GetOpen() == PlayStatus_Idle || !width || !height)
    return false;
  CDecodeChannel* channel = Channel(window);
  return channel && channel->GetPictureSize(0, width, height);
}

bool CPlaybackHandle::DisplayRegion(WindowNumber window, int32_t left, int32_t top, int32_t right,
                                    int32_t bottom, int32_t value1, int32_t value2, int32_t enable)
{
  QMutexLocker lock(&m_operationMutex);
  const CPlayWndInfo* w = Window(window);
  if (!w)
    return false;
  if (w->GetPlayState() == PlayKind_Local) {
    CDecodeChannel* channel = Channel(window);
    if (!channel)
      return false;
    channel->DisplayRegion(0, left, top, right, bottom, value1, value2, enable != 0);
    return true;
  }
  AppMessage m = NewMessage(kDisplayRegion, MessageKind_Notification);
  m.DeviceId = w->GetDeviceId();
  m.Param0 = w->GetChannel();
  m.Param6 = PlaybackKind_File;
  m.Param4 = static_cast<intptr_t>(w->GetWindowHandle());
  m.Param1 = value1;
  m.Param2 = value2;
  m.Param3 = static_cast<uint8_t>(enable);
  // The edges travel as raw 4-byte integers: left at byte 0 of Data, top at 4, right at 256 and
  // bottom at 260. A reader has to use the same layout.
  std::memcpy(m.Data, &left, 4);
  std::memcpy(m.Data + 4, &top, 4);
  std::memcpy(m.Data + kDataHalf, &right, 4);
  std::memcpy(m.Data + kDataHalf + 4, &bottom, 4);
  Post(m);
  return true;
}

// ---- the dispatcher's side -------------------------------------------------

void CPlaybackHandle::OnResponse(const AppMessage& request, const AppMessage&)
{
  switch (request.Type) {
  case kRecordQuery: case kStart: case kStop: case kPause: case kSeek: case kReplyOnly:
    m_replies.release();
    break;
  default:
    break;
  }
}

void CPlaybackHandle::OnNotify(const AppMessage& note)
{
  if (note.Type == kNoteSession && (note.Param0 == kReportPosition || note.Param0 == kReportDownload))
    OnSessionNotify(note);
}

void CPlaybackHandle::OnSessionNotify(const AppMessage& note)
{
  switch (note.Param1) {
  case PlaybackKind_File:
    OnFilePlaybackNotify(note);
    break;
  case PlaybackKind_DownloadFile:
    OnFileDownloadNotify(note);
    break;
  case PlaybackKind_DownloadTime:
    OnTimeDownloadNotify(note);
    break;
  default:
    // Time playbacks are never started by an export.
    break;
  }
}

// Acts only on the finished position of a device file. In the note DeviceId holds the request id,
// not a device.
void CPlaybackHandle::OnFilePlaybackNotify(const AppMessage& note)
{
  if (note.Param6 != kFinished)
    return;
  QMutexLocker lock(&m_operationMutex);
  CPlaybackRequest request;
  if (!store()->CopyRequest(note.DeviceId, request))
    return;
  // The window's number is also the id of a local playback that may have
  // replaced the device file by now; only a device playback moves on.
  const CPlayWndInfo* w = Window(request.Window);
  if (!w || w->GetPlayHandle() != note.DeviceId || w->GetPlayState() != PlayKind_Device)
    return;
  // With three entries, index 2 is the last: playback then ends and the window is reset, while
  // index 0 or 1 moves on to the next file.
  const bool last = request.CurrentIndex >= request.Entries.size() - 1;
  ContinueFilePlayback(note.DeviceId, last, -1, 0, 0);
}

void CPlaybackHandle::OnFileDownloadNotify(const AppMessage& note)
{
  if (!store()->FindRequest(note.DeviceId))
    return;
  if (note.Param6 == kFinished)
    StopDownload(note.DeviceId);
  Raise(TARSK_EVENT_WINDOW_DOWNLOAD_FILE_PROGRESS, note.Param7, note.Param2, note.DeviceId,
        reinterpret_cast<intptr_t>(note.Data), reinterpret_cast<intptr_t>(note.Data + kDataHalf), note.Param6);
}

void CPlaybackHandle::OnTimeDownloadNotify(const AppMessage& note)
{
  if (!store()->FindTimeRequest(note.DeviceId))
    return;
  QByteArray name;
  {
    QMutexLocker lock(&m_namesMutex);
    // Copied out so that the event is raised without m_namesMutex held; the local copy keeps the
    // text alive during the call. An id without a stored name gives an empty one.
    name = m_timeDownloadNames.value(note.DeviceId);
  }
  Raise(TARSK_EVENT_WINDOW_DOWNLOAD_TIME_PROGRESS, note.Param7, note.Param2, note.DeviceId,
        reinterpret_cast<intptr_t>(name.constData()), reinterpret_cast<intptr_t>(note.Data + kDataHalf),
        note.Param6);
  if (note.Param6 == kFinished)
    StopTimeDownload(note.DeviceId);
}

// ---- the end of a local file -----------------------------------------------

void PLAYER_CALL CPlaybackHandle::OnFileEndCallback(int32_t window, void* handle)
{
  if (handle)
    static_cast<CPlaybackHandle*>(handle)->Sig_FileEnd(window);
}

void CPlaybackHandle::Sig_FileEnd(int32_t window)
{
  m_loop->Post([this, window] { Slot_FileEnd(window); });
}

void CPlaybackHandle::Slot_FileEnd(int32_t window)
{
  OnLocalFileEnd(window);
}

// Works in two locked halves with the application's callback between them, so that the callback
// may itself stop or start playback. The position -1 tells it that the file has ended.
void CPlaybackHandle::OnLocalFileEnd(WindowNumber window)
{
  CPlaybackRequest request;
  {
    QMutexLocker lock(&m_operationMutex);
    const CPlayWndInfo* w = Window(window);
    if (!w || w->GetPlayState() != PlayKind_Local ||
        !store()->CopyRequest(static_cast<int32_t>(w->GetPlayHandle()), request))
      return;
  }
  if (request.Callback)
    request.Callback(window, -1, 0, 0, request.User);
  QMutexLocker lock(&m_operationMutex);
  // The window may have been stopped or given another file meanwhile.
  CPlayWndInfo* w = Window(window);
  CPlaybackRequest current;
  // The same handle is not proof enough, since a window keeps its id from file to file; the index
  // must also be the one seen before the callback, or this end belongs to a file already left.
  if (!w || w->GetPlayState() != PlayKind_Local || w->GetPlayHandle() != request.RequestId ||
      !store()->CopyRequest(request.RequestId, current) || current.CurrentIndex != request.CurrentIndex)
    return;
  current.CurrentIndex += 1;
  store()->SetRequest(current);
  if (current.CurrentIndex >= current.Entries.size()) {
    StopPlayback(window);
    return;
  }
  // Read before StopPlayback, which resets the window record, and applied again once the next file
  // runs.
  const int32_t speed = w->GetSpeed();
  StopPlayback(window);
  if (PlayLocalFile(current, false))
    RestoreSpeed(window, speed);
}

// Expects a window just started at normal speed and walks it back up or down through the public
// steps, so each step also raises its speed event. Twice-doubled speed takes two FastPlayback
// calls.
void CPlaybackHandle::RestoreSpeed(WindowNumber window, int32_t speed)
{
  bool faster = false;
  const int steps = StepsFromNormal(speed, faster);
  for (int i = 0; i < steps; ++i) {
    if (faster)
      FastPlayback(window);
    else
      SlowPlayback(window);
  }
}

// ---- progress --------------------------------------------------------------

void CPlaybackHandle::ProgressRoutine(void* handle)
{
  static_cast<CPlaybackHandle*>(handle)->ProgressLoop();
}

// Each second while a window is reported; with none the thread waits for the
// first instead of looking each second, and its first report follows one
// period after it, as one would with the passes going on.
void CPlaybackHandle::ProgressLoop()
{
  while (!m_progressStop) {
    if (WaitForReportedWindow())
      m_progressWake.tryAcquire(1, kProgressPeriodMs);
    const QMap<WindowNumber, int32_t> windows = ReportedWindows();
    // The callbacks below run without m_operationMutex, as ReportOf releases it on return, so the
    // application may call back into the handle from them.
    for (auto it = windows.cbegin(); it != windows.cend() && !m_progressStop; ++it) {
      ProgressReport report{};
      if (!ReportOf(it.key(), it.value(), report))
        continue;
      // The 64-bit time is passed as two 32-bit halves, low first: 4294967301 goes out as 5 and 1.
      // A receiver must treat the low half as unsigned when joining them.
      const uint64_t played = static_cast<uint64_t>(report.PlayedTime);
      report.Callback(report.Window, report.Position, static_cast<int32_t>(played & 0xFFFFFFFFu),
                      static_cast<int32_t>(played >> 32), report.User);
    }
    // A sleep of one period that the destructor can end early by releasing the semaphore.
    m_progressWake.tryAcquire(1, kProgressPeriodMs);
  }
}

// Fills one report under the operation lock, copying the callback and its user data so that they
// can be used after the lock is dropped. False means nothing to call: no channel, request,
// callback or window. An idle window still gets a report, with position -1 and time 0.
bool CPlaybackHandle::ReportOf(WindowNumber window, int32_t requestId, ProgressReport& report)
{
  QMutexLocker lock(&m_operationMutex);
  CDecodeChannel* channel = Channel(window);
  CPlaybackRequest request;
  if (!channel || !store()->CopyRequest(requestId, request) || !request.Callback)
    return false;
  const CPlayWndInfo* w = Window(request.Window);
  if (!w)
    return false;
  report = {window, -1, 0, request.Callback, request.User};
  if (w->GetOpen() == PlayStatus_Idle)
    return true;
  report.PlayedTime = channel->GetPlayedTime(0);
  const RecordFileEntry* entry = request.CurrentEntry();
  if (w->GetPlayState() == PlayKind_Local) {
    report.Position = static_cast<int32_t>(channel->GetPlayPos(0) * kFinished);
    // A lone type 2 entry is stopped by its end time, not by the end of the file. Position and
    // time were read before the stop, so this last report still carries them.
    if (request.Entries.size() == 1 && entry && entry->RecordType == 2 && report.PlayedTime >= entry->EndTime)
      StopPlayback(channel->GetPort());
  } else {
    report.Position = entry ? DevicePosition(report.PlayedTime, *entry) : 0;
  }
  return true;
}
