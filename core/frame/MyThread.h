// A worker thread that runs one routine with one context pointer, so that
// parts of the core need no thread class of their own.
#pragma once

#include <QThread>

#include <atomic>

using MyThreadRoutine = void (*)(void* context);

class CMyThread : public QThread {
public:
  explicit CMyThread(QObject* parent = nullptr);
  // Owners end the routine and wait first; a routine still running here is
  // waited for, with an error-log line, rather than freed under its feet.
  ~CMyThread() override;

  // Stores the routine and its context; does not start the thread.
  void SetRoutine(MyThreadRoutine routine, void* context);

protected:
  void run() override;

private:
  std::atomic<MyThreadRoutine> m_routine{nullptr};  // run once per start
  std::atomic<void*> m_context{nullptr};            // handed to the routine
};
