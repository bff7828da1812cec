/*
 * SetRoutine stores a routine with its context, and run calls it once per start on the new thread.
 */
#include "frame/MyThread.h"

#include <QString>

#include "frame/FrameLog.h"

CMyThread::CMyThread(QObject* parent) : QThread(parent)
{
}

CMyThread::~CMyThread()
{
  m_routine = nullptr;
  if (isRunning()) {
    quit();
    FrameLogError(QStringLiteral("worker thread %1 destroyed while its routine runs; waiting for it")
                      .arg(objectName()));
    wait();
  }
}

void CMyThread::SetRoutine(MyThreadRoutine routine, void* context)
{
  // The context goes in first, so run, which loads the routine first, finds its context ready.
  m_context = context;
  m_routine = routine;
}

void CMyThread::run()
{
  const MyThreadRoutine routine = m_routine.load();
  if (routine)
    routine(m_context.load());
}
