// A thread that runs queued tasks one after another, in the order they were
// posted, until it is stopped. Unlike a Qt event loop it needs no
// application object, so a task posted from a player or SDK thread is run
// in every process that loads the library.
#pragma once

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <deque>
#include <functional>

class CTaskLoopThread : public QThread {
public:
  using Task = std::function<void()>;

  explicit CTaskLoopThread(const QString& name);
  // Stops the loop (tasks not yet begun are dropped) and waits for it.
  ~CTaskLoopThread() override;

  // Queues task; never waits for a running one. False once the loop stops.
  bool Post(Task task);
  // Runs the queued tasks to the end of the one running, drops the rest and
  // ends the thread; returns after it ended. Not to be called from a task.
  void StopAndWait();
  // True on the loop's own thread.
  bool IsLoopThread() const;

protected:
  void run() override;

private:
  bool TakeTask(Task& task);

  QMutex m_mutex;            // guards m_tasks and m_stopping; taken alone
  QWaitCondition m_posted;   // woken by Post and StopAndWait
  std::deque<Task> m_tasks;  // posted, not yet begun
  bool m_stopping = false;   // set by StopAndWait
};
