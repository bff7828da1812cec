/*
 * Holds the state shared by the app side and the core's threads: a message box, pending requests,
 * alarm records, window records and the event callback, each under its own lock. AddPendingRequest
 * stores a copy of a request before it goes to the router; the response returns through
 * PushAppMessage and TakeAppMessages, and TakePendingRequest pairs it with that copy. Window
 * records are freed only in the destructor, so pointers from the getters stay usable after the
 * lock is released.
 */
#include "frame/ClientContext.h"

#include <QDeadlineTimer>
#include <QThread>

#include "frame/LogicMdl.h"
#include "frame/ProcessBase.h"

namespace {
CClientContext* g_context = nullptr;
}

CClientContext* CClientContext::GetInstance()
{
  if (!g_context)
    g_context = new CClientContext;
  return g_context;
}

void CClientContext::Release()
{
  // The pointer is cleared only after the destructor has run, so a module that calls GetInstance
  // while the router is stopping still gets this context.
  delete g_context;
  g_context = nullptr;
}

CClientContext::CClientContext()
    : m_arrivalCounter(0), m_requestCounter(0), m_alarmCounter(0)
{
  for (WindowNumber n = 0; n < kLiveWindowCount; ++n)
    m_live.insert(n, new CPlayWndInfo(0, n));
  for (WindowNumber n = 0; n < kPlaybackWindowRecords; ++n)
    m_playback.insert(n, new CPlayWndInfo(0, n));
  for (int i = 0; i < kAuxWindowCount; ++i)
    m_aux[i] = new CPlayWndInfo(0, i);
}

CClientContext::~CClientContext()
{
  // The router goes first because its destructor ends the module threads, which could still use
  // the window records. m_liveByHandle points to the records of m_live, so it must not be deleted
  // as well.
  delete m_router;
  qDeleteAll(m_live);
  qDeleteAll(m_playback);
  qDeleteAll(m_aux);
}

CLogicMdl* CClientContext::GetLogicMdl()
{
  if (!m_router) {
    // m_router is set before the threads start, so a module asking for the router from its own
    // thread finds this one.
    m_router = new CLogicMdl;
    m_router->StartModules();
  }
  return m_router;
}

void CClientContext::SetCallback(Tarsk_Client_Callback callback, intptr_t user)
{
  QMutexLocker lock(&m_callbackMutex);
  m_callback = callback;
  m_user = user;
}

void CClientContext::CallCallback(int32_t eventClass, int32_t code, intptr_t v1, intptr_t v2,
                                  intptr_t v3, intptr_t v4, intptr_t v5, intptr_t v6)
{
  Tarsk_Client_Callback callback;
  intptr_t user;
  {
    // Function and user value are copied as a pair and called outside the lock, so a callback may
    // call SetCallback without a deadlock.
    QMutexLocker lock(&m_callbackMutex);
    callback = m_callback;
    user = m_user;
  }
  if (callback)
    callback(eventClass, code, v1, v2, v3, v4, v5, v6, user);
}

void CClientContext::SetDispatchTap(DispatchTap tap, intptr_t user)
{
  QMutexLocker lock(&m_callbackMutex);
  m_tap = tap;
  m_tapUser = user;
}

void CClientContext::CallDispatchTap(const AppMessage& message, const AppMessage* request)
{
  DispatchTap tap;
  intptr_t user;
  {
    QMutexLocker lock(&m_callbackMutex);
    tap = m_tap;
    user = m_tapUser;
  }
  if (tap)
    tap(message, request, user);
}

int CClientContext::PushAppMessage(const AppMessage& message)
{
  // The number fixes a message's place, not the order of getting the lock: if 8 is inserted before
  // 7, a sweep that finds both still yields 7 first.
  const int number = m_arrivalCounter.fetchAndAddOrdered(1) + 1;
  QMutexLocker lock(&m_boxMutex);
  m_box.insert(number, message);
  if (m_boxIdle)
    m_boxWake.wakeOne();
  return number;
}

int CClientContext::PopAppMessage(AppMessage& out)
{
  QMutexLocker lock(&m_boxMutex);
  if (m_box.isEmpty())
    return -1;
  auto first = m_box.begin();
  out = first.value();
  m_box.erase(first);
  return 0;
}

int CClientContext::TakeAppMessages(QList<AppMessage>& out, int ms)
{
  if (CProcessBase::SleepPolling()) {
    if (MoveBoxInto(out) > 0)
      return static_cast<int>(out.size());
    QThread::msleep(ms);
    return MoveBoxInto(out);
  }
  QMutexLocker lock(&m_boxMutex);
  if (m_box.isEmpty()) {
    // The flag changes only under m_boxMutex, which the wait releases while it sleeps. A push
    // therefore either comes before the isEmpty check or sees the flag and wakes the wait. A wait
    // that ends with an empty box returns 0.
    m_boxIdle = true;
    m_boxWake.wait(&m_boxMutex, ms < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(ms));
    m_boxIdle = false;
  }
  return MoveBoxIntoLocked(out);
}

int CClientContext::MoveBoxInto(QList<AppMessage>& out)
{
  QMutexLocker lock(&m_boxMutex);
  return MoveBoxIntoLocked(out);
}

// The map is ordered by arrival number, so its values come out oldest first.
int CClientContext::MoveBoxIntoLocked(QList<AppMessage>& out)
{
  const int count = static_cast<int>(m_box.size());
  for (auto it = m_box.cbegin(); it != m_box.cend(); ++it)
    out.append(it.value());
  m_box.clear();
  return count;
}

void CClientContext::WakeAppSide()
{
  QMutexLocker lock(&m_boxMutex);
  m_boxWake.wakeAll();
}

int CClientContext::AddPendingRequest(AppMessage& message)
{
  QMutexLocker lock(&m_pendingMutex);
  // The Id is set before the copy is stored, so both carry it. Post the message only after this
  // returns, or a quick response would find no entry.
  message.Id = m_requestCounter.fetchAndAddOrdered(1) + 1;
  m_pending.insert(message.Id, message);
  return message.Id;
}

int32_t CClientContext::NewRequestId()
{
  return m_requestCounter.fetchAndAddOrdered(1) + 1;
}

int CClientContext::TakePendingRequest(int32_t id, AppMessage& out)
{
  QMutexLocker lock(&m_pendingMutex);
  auto it = m_pending.find(id);
  // Finding and erasing under one lock lets a request be taken once. A second response with the
  // same Id gets -1, and so does an Id from NewRequestId, which stores nothing.
  if (it == m_pending.end())
    return -1;
  out = it.value();
  m_pending.erase(it);
  return 0;
}

int CClientContext::PendingRequestCount() const
{
  QMutexLocker lock(&m_pendingMutex);
  return static_cast<int>(m_pending.size());
}

int CClientContext::AddAlarmRecord(AlarmLinkRecord& record)
{
  record.Id = m_alarmCounter.fetchAndAddOrdered(1) + 1;
  QMutexLocker lock(&m_alarmMutex);
  m_alarmLinks.insert(record.Id, record);
  return record.Id;
}

int CClientContext::TakeAlarmRecord(int32_t id, AlarmLinkRecord& out)
{
  QMutexLocker lock(&m_alarmMutex);
  auto it = m_alarmLinks.find(id);
  if (it == m_alarmLinks.end())
    return -1;
  out = it.value();
  m_alarmLinks.erase(it);
  return 0;
}

int CClientContext::CreateLiveWindow(uintptr_t handle, WindowNumber number)
{
  if (number < 0)
    return -1;
  QWriteLocker lock(&m_windowLock);
  CPlayWndInfo* record = m_live.value(number);
  if (!record) {
    record = new CPlayWndInfo(handle, number);
    m_live.insert(number, record);
  } else if (m_liveByHandle.value(record->GetWindowHandle()) == record) {
    // The index entry is dropped only if it still names this record. If windows 1 and 2 were both
    // given handle H, H names window 2, and moving window 1 elsewhere must leave that entry alone.
    m_liveByHandle.remove(record->GetWindowHandle());
  }
  record->SetWindowHandle(handle);
  if (handle != 0)
    m_liveByHandle.insert(handle, record);
  return 0;
}

CPlayWndInfo* CClientContext::GetLiveWindowByHandle(uintptr_t handle) const
{
  QReadLocker lock(&m_windowLock);
  return handle != 0 ? m_liveByHandle.value(handle) : nullptr;
}

int CClientContext::CreatePlaybackWindow(uintptr_t handle, WindowNumber number)
{
  if (number < 0)
    return -1;
  QWriteLocker lock(&m_windowLock);
  if (CPlayWndInfo* existing = m_playback.value(number)) {
    existing->SetWindowHandle(handle);
    return 0;
  }
  m_playback.insert(number, new CPlayWndInfo(handle, number));
  return 0;
}

CPlayWndInfo* CClientContext::GetLiveWindow(WindowNumber number) const
{
  QReadLocker lock(&m_windowLock);
  return m_live.value(number);
}

CPlayWndInfo* CClientContext::GetPlaybackWindow(WindowNumber number) const
{
  if (number < 0)
    return nullptr;
  QReadLocker lock(&m_windowLock);
  return m_playback.value(number);
}

QList<WindowNumber> CClientContext::PlaybackWindowNumbers() const
{
  QReadLocker lock(&m_windowLock);
  return m_playback.keys();
}

CPlayWndInfo* CClientContext::GetAuxWindow(int index) const
{
  if (index < 0 || index >= kAuxWindowCount)
    return nullptr;
  return m_aux[index];
}

CPlayWndInfo* CClientContext::GetFirstLiveWindow()
{
  QWriteLocker lock(&m_windowLock);
  auto it = m_live.begin();
  if (it == m_live.end())
    return nullptr;
  m_liveWalk = it.key();
  return it.value();
}

CPlayWndInfo* CClientContext::GetNextLiveWindow()
{
  QWriteLocker lock(&m_windowLock);
  // The walk remembers a number, not an iterator, so windows may be added between calls: after 3
  // it gives the next higher number present. There is one position for all callers, so two walks
  // at once would disturb each other.
  auto it = m_live.upperBound(m_liveWalk);
  if (it == m_live.end())
    return nullptr;
  m_liveWalk = it.key();
  return it.value();
}

CPlayWndInfo* CClientContext::FindWindowByChannel(int32_t deviceId, int32_t channel) const
{
  QReadLocker lock(&m_windowLock);
  for (CPlayWndInfo* w : m_live) {
    if (w->GetPlayState() == 1 && w->GetDeviceId() == deviceId && w->GetChannel() == channel)
      return w;
  }
  return nullptr;
}

CPlayWndInfo* CClientContext::FindPlaybackWindowByChannel(int32_t deviceId, int32_t channel) const
{
  QReadLocker lock(&m_windowLock);
  for (WindowNumber n = 0; n < kPlaybackWindowRecords; ++n) {
    CPlayWndInfo* w = m_playback.value(n);
    // States 0 and 1 do not count as a match here, while FindWindowByChannel accepts state 1
    // alone. Of several matches the lowest window number wins.
    if (w && w->GetPlayState() != 0 && w->GetPlayState() != 1 && w->GetDeviceId() == deviceId &&
        w->GetChannel() == channel)
      return w;
  }
  return nullptr;
}
