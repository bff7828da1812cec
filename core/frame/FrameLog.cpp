#include "frame/FrameLog.h"

#include <QDebug>
#include <QString>

void FrameLogError(const QString& line)
{
  qWarning().noquote() << line;
}

void FrameLogFlush()
{
}
