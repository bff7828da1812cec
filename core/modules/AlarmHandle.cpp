/*
 * Runs a thread that turns queued device alarms into alarm events. PushMessage queues a message
 * and wakes run, which calls ProcessOne until the queue is empty and then sleeps. A type 2 message
 * goes to the client context as a new type 5 one; other types are dropped. m_stop is never
 * cleared, so a stopped instance does not resume.
 */
#include "modules/AlarmHandle.h"

#include <QDeadlineTimer>

#include <cstring>

#include "frame/ClientContext.h"

CAlarmHandle* CAlarmHandle::s_instance = nullptr;

namespace {
// Guards the first use against a second one at the same time.
QMutex g_alarmHandleMutex;
}  // namespace

CAlarmHandle* CAlarmHandle::GetInstance()
{
  QMutexLocker lock(&g_alarmHandleMutex);
  if (!s_instance) {
    s_instance = new CAlarmHandle;
    s_instance->start(QThread::InheritPriority);
  }
  return s_instance;
}

void CAlarmHandle::Release()
{
  QMutexLocker lock(&g_alarmHandleMutex);
  delete s_instance;
  s_instance = nullptr;
}

CAlarmHandle::CAlarmHandle()
{
  setObjectName(QStringLiteral("CAlarmHandle"));
}

CAlarmHandle::~CAlarmHandle()
{
  // The thread must have ended before the queue, mutex and condition it uses are destroyed.
  Stop(-1);
  ClearQueue();
}

void CAlarmHandle::PushMessage(const AppMessage& message)
{
  QMutexLocker lock(&m_queueMutex);
  m_queue.enqueue(message);
  m_queueWake.wakeOne();
}

int CAlarmHandle::ProcessOne()
{
  AppMessage message;
  {
    // The lock ends with this block, so pushes are not held up while the alarm is forwarded.
    QMutexLocker lock(&m_queueMutex);
    if (m_queue.isEmpty())
      return -1;
    message = m_queue.dequeue();
  }
  if (message.Type == kTypeDeviceAlarm)
    ForwardAlarm(message);
  return 0;
}

void CAlarmHandle::ForwardAlarm(const AppMessage& message)
{
  AppMessage note;
  std::memset(&note, 0, sizeof note);
  note.Type = kTypeAlarmEvent;
  note.Kind = MessageKind_Notification;
  note.DeviceId = message.DeviceId;
  note.Param0 = message.Param0;
  note.Param1 = message.Param1;
  note.Param6 = message.Param6;
  note.Param7 = message.Param2;
  CClientContext::GetInstance()->PushAppMessage(note);
}

bool CAlarmHandle::Stop(int ms)
{
  ClearQueue();
  {
    QMutexLocker lock(&m_queueMutex);
    // Set under the mutex so that it cannot fall between run's check and its wait, which would
    // lose the wake-up.
    m_stop.store(true);
    m_queueWake.wakeAll();
  }
  return wait(ms < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(ms));
}

void CAlarmHandle::ClearQueue()
{
  QMutexLocker lock(&m_queueMutex);
  m_queue.clear();
}

void CAlarmHandle::run()
{
  while (!m_stop.load()) {
    if (ProcessOne() == 0)
      continue;
    // A push and the stop both wake the loop, so it waits for one of them
    // instead of looking every 10 ms.
    QMutexLocker lock(&m_queueMutex);
    while (m_queue.isEmpty() && !m_stop.load())
      m_queueWake.wait(&m_queueMutex);
  }
}
