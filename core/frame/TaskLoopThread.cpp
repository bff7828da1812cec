/*
 * Post appends tasks under the mutex; run, started by the constructor, takes them one by one and
 * executes them with the mutex released, so a task may itself call Post.
 */
#include "frame/TaskLoopThread.h"

#include <utility>

CTaskLoopThread::CTaskLoopThread(const QString& name)
{
  setObjectName(name);
  start(QThread::InheritPriority);
}

CTaskLoopThread::~CTaskLoopThread()
{
  StopAndWait();
}

bool CTaskLoopThread::Post(Task task)
{
  QMutexLocker lock(&m_mutex);
  if (m_stopping)
    return false;
  m_tasks.push_back(std::move(task));
  m_posted.wakeOne();
  return true;
}

void CTaskLoopThread::StopAndWait()
{
  {
    QMutexLocker lock(&m_mutex);
    m_stopping = true;
    m_tasks.clear();
    m_posted.wakeAll();
  }
  // The mutex must be free here, because the loop needs it to see m_stopping.
  wait();
}

bool CTaskLoopThread::IsLoopThread() const
{
  return QThread::currentThread() == this;
}

bool CTaskLoopThread::TakeTask(Task& task)
{
  QMutexLocker lock(&m_mutex);
  while (!m_stopping && m_tasks.empty())
    m_posted.wait(&m_mutex);
  if (m_stopping)
    return false;
  task = std::move(m_tasks.front());
  m_tasks.pop_front();
  return true;
}

void CTaskLoopThread::run()
{
  Task task;
  while (TakeTask(task)) {
    task();
    // Frees what the task captured now rather than when the next one arrives.
    task = nullptr;
  }
}
