#include "modules/RecordFileRegistry.h"

#include <QMutex>
#include <QString>

#include "frame/FrameLog.h"

namespace {
QMutex g_sinkMutex;  // guards the pair below; taken alone
RecordFileSink g_sink = nullptr;
intptr_t g_user = 0;
}  // namespace

void CRecordFileRegistry::Install(RecordFileSink sink, intptr_t user)
{
  QMutexLocker lock(&g_sinkMutex);
  g_sink = sink;
  g_user = user;
}

bool CRecordFileRegistry::AddRecordFile(const ClosedRecordFile& entry)
{
  RecordFileSink sink;
  intptr_t user;
  {
    QMutexLocker lock(&g_sinkMutex);
    sink = g_sink;
    user = g_user;
  }
  if (sink)
    return sink(entry, user);
  FrameLogError(QStringLiteral("record file closed, no record-file store to keep it: %1")
                    .arg(QString::fromUtf8(entry.Path)));
  return false;
}
