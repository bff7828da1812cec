/*
 * Runs the message loop shared by the router and the workers. Post puts a message into m_queue; on
 * the object's own thread run calls RunTurn, which takes the oldest one and hands it to OnForward
 * in a router, or by its Kind to OnRequest, OnResponse or OnNotify. A request sent with PostWithId
 * is remembered under its Id, and the response carrying that Id is paired with it again before
 * OnResponse sees both. Stop lets the current turn finish before the loop ends.
 */
#include "frame/ProcessBase.h"

#include <QDeadlineTimer>
#include <QString>

#include <cstring>

#include "frame/FrameLog.h"
#include "frame/ModuleCall.h"

namespace {
std::atomic<bool> g_sleepPolling{false};
}

CProcessBase::CProcessBase(CProcessBase* owner, bool router)
    : m_owner(owner), m_router(router), m_sentCounter(0), m_keptCounter(0)
{
}

CProcessBase::~CProcessBase()
{
  // Owners wait for the thread before they delete; this only keeps a mistake
  // from freeing memory under a running turn.
  if (isRunning()) {
    FrameLogError(QStringLiteral("%1 destroyed while its thread runs; waiting for it")
                      .arg(objectName()));
    SetStopFlag();
    wait();
  }
  {
    QMutexLocker lock(&m_queueMutex);
    m_queue.clear();
    m_taken.clear();
  }
  {
    QMutexLocker lock(&m_sentMutex);
    m_sent.clear();
  }
  QMutexLocker lock(&m_keptMutex);
  m_kept.clear();
}

void CProcessBase::Start(int priority)
{
  start(static_cast<QThread::Priority>(priority));
}

int CProcessBase::Stop(int ms)
{
  const int limit = ms == -1 ? kStopWaitMs : ms;
  SetStopFlag();
  if (wait(QDeadlineTimer(limit)))
    return 0;
  quit();
  FrameLogError(QStringLiteral("%1 still inside a turn %2 ms after stop; it is waited for before it is freed")
                    .arg(objectName())
                    .arg(limit));
  return -1;
}

void CProcessBase::WaitUntilEnded()
{
  if (!isRunning())
    return;
  FrameLogError(QStringLiteral("waiting for %1 to end its turn").arg(objectName()));
  wait();
}

int CProcessBase::OnForward(const ModuleMessage&)
{
  return 0;
}

int CProcessBase::OnRequest(const ModuleMessage&)
{
  return 0;
}

int CProcessBase::OnNotify(const ModuleMessage&)
{
  return 0;
}

int CProcessBase::OnResponse(const ModuleMessage&, const ModuleMessage&)
{
  return 0;
}

int CProcessBase::Post(const ModuleMessage& message)
{
  QMutexLocker lock(&m_queueMutex);
  m_queue.enqueue(message);
  // A busy loop takes the message on its next turn; waking it would only cost a call.
  if (m_idle)
    m_queueWake.wakeOne();
  return 0;
}

int CProcessBase::PostWithId(ModuleMessage& message, CProcessBase* target)
{
  if (!target)
    target = m_owner;
  if (!target)
    return -1;
  if (message.App.Kind == MessageKind_Request) {
    // The request is stored before it is posted, since the answer may arrive on another thread
    // before Post returns. Messages of other kinds keep the Id they came with.
    message.App.Id = m_sentCounter.fetchAndAddOrdered(1) + 1;
    QMutexLocker lock(&m_sentMutex);
    m_sent.insert(message.App.Id, message);
  }
  return target->Post(message);
}

void CProcessBase::MakeReply(const ModuleMessage& request, ModuleMessage& reply, int32_t result)
{
  // The whole message is copied, so the Id survives and the asker can find its request by it. Only
  // the direction turns: a request from 6 to 7 is answered from 7 to 6.
  reply.App = request.App;
  reply.Source = request.Destination;
  reply.Destination = request.Source;
  reply.App.Kind = MessageKind_Response;
  reply.App.Result = result;
}

int CProcessBase::FindSentRequest(int32_t id, ModuleMessage& out)
{
  QMutexLocker lock(&m_sentMutex);
  auto it = m_sent.find(id);
  if (it == m_sent.end())
    return -1;
  out = it.value();
  // Each request is handed out once; a second response with the same Id finds nothing and
  // HandleMessage drops it.
  m_sent.erase(it);
  return 0;
}

int CProcessBase::NextRequestId(const ModuleMessage& message)
{
  // This count is separate from m_sentCounter, so the id is good only for TakeSentRequest.
  const int id = m_keptCounter.fetchAndAddOrdered(1) + 1;
  QMutexLocker lock(&m_keptMutex);
  m_kept.insert(id, message);
  return id;
}

int CProcessBase::TakeSentRequest(int32_t id, ModuleMessage& out)
{
  QMutexLocker lock(&m_keptMutex);
  auto it = m_kept.find(id);
  if (it == m_kept.end())
    return -1;
  out = it.value();
  m_kept.erase(it);
  return 0;
}

int CProcessBase::QueueLength() const
{
  // The backlog that TakeNext moved to m_taken is not counted: after five posts and one turn this
  // gives 0, though four messages still wait.
  QMutexLocker lock(&m_queueMutex);
  return static_cast<int>(m_queue.size());
}

int CProcessBase::TakeQueued(ModuleMessage& out)
{
  QMutexLocker lock(&m_queueMutex);
  if (m_queue.isEmpty())
    return -1;
  out = m_queue.dequeue();
  return 0;
}

void CProcessBase::SetStopFlag()
{
  m_stop.store(true);
  // Without the mutex, a loop that has just read m_stop as false but does not wait yet would miss
  // this wake-up and sleep on.
  QMutexLocker lock(&m_queueMutex);
  m_queueWake.wakeAll();
}

// Under a flood the queue is taken whole, so that posters and the loop meet
// at the mutex once per backlog instead of once per message; the messages
// are still handled one per turn, oldest first.
bool CProcessBase::TakeNext(ModuleMessage& out)
{
  if (m_taken.isEmpty()) {
    QMutexLocker lock(&m_queueMutex);
    m_taken.swap(m_queue);
  }
  if (m_taken.isEmpty())
    return false;
  out = m_taken.dequeue();
  return true;
}

int CProcessBase::RunTurn()
{
  ModuleMessage message;
  if (!TakeNext(message))
    return 0;
  if (m_router)
    OnForward(message);
  else
    HandleMessage(message);
  return 1;
}

void CProcessBase::HandleMessage(const ModuleMessage& message)
{
  switch (message.App.Kind) {
  case MessageKind_Request: {
    const int result = OnRequest(message);
    // Zero sends no reply from here; a nonzero result goes to the owner's queue at once, addressed
    // to the request's source.
    if (result != 0 && m_owner) {
      ModuleMessage reply;
      std::memset(&reply, 0, sizeof reply);
      MakeReply(message, reply, result);
      m_owner->Post(reply);
    }
    break;
  }
  case MessageKind_Response: {
    ModuleMessage request;
    if (FindSentRequest(message.App.Id, request) == 0)
      OnResponse(message, request);
    break;
  }
  case MessageKind_Notification:
    if (!CModuleCall::Take(message))
      OnNotify(message);
    break;
  default:
    break;
  }
}

void CProcessBase::run()
{
  // The flag is read between turns, so messages still queued at a stop stay unhandled.
  while (!m_stop.load()) {
    if (RunTurn() == 0)
      WaitForWork();
  }
}

void CProcessBase::WaitForWork()
{
  if (g_sleepPolling.load()) {
    QThread::msleep(kIdleWaitMs);
    return;
  }
  // A post and a stop both wake the loop, so it waits for one of them
  // without a limit instead of looking every kIdleWaitMs.
  QMutexLocker lock(&m_queueMutex);
  // The check and the start of the wait share the mutex that Post takes, so no message slips in
  // between. A wait may also return without cause, hence the loop.
  while (m_queue.isEmpty() && !m_stop.load()) {
    m_idle = true;
    m_queueWake.wait(&m_queueMutex);
    m_idle = false;
  }
}

void CProcessBase::SetSleepPolling(bool on)
{
  g_sleepPolling.store(on);
}

bool CProcessBase::SleepPolling()
{
  return g_sleepPolling.load();
}
