/*
 * Sends error lines to the log writer's queue when TARSK_HAVE_UTIL is set, otherwise to Qt's
 * warning output.
 */
#include "frame/FrameLog.h"

#include <QString>

#if TARSK_HAVE_UTIL
#include "util/WriteLogThread.h"
#else
#include <QDebug>
#endif

void FrameLogError(const QString& line)
{
#if TARSK_HAVE_UTIL
  CWriteLogThread::GetInstance()->Enqueue(line);
#else
  qWarning().noquote() << line;
#endif
}

void FrameLogFlush()
{
#if TARSK_HAVE_UTIL
  CWriteLogThread::FlushInstance();
#endif
}
