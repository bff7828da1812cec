/*
 * Passes a closed record file to the installed sink and returns its answer, or, with none
 * installed, turns it into a row for the record-file store.
 */
#include "modules/RecordFileRegistry.h"

#include <QMutex>
#include <QString>

#include <cstring>

#include "frame/FrameLog.h"
#include "store/LocalRecordEntry.h"
#include "store/StorageManager.h"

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
    // Copied together so sink and user match; the sink then runs unlocked and may itself call
    // Install without deadlock.
    QMutexLocker lock(&g_sinkMutex);
    sink = g_sink;
    user = g_user;
  }
  if (sink)
    return sink(entry, user);
  LocalRecordEntry row = emptyLocalRecordEntry();
  row.DeviceId = entry.DeviceId;
  row.Type = entry.Type;
  row.Channel = entry.Channel;
  row.Window = entry.Window;
  row.StartTime = entry.StartTime;
  row.EndTime = entry.EndTime;
  row.FileSize = entry.FileSize;
  row.Provider = entry.Provider;
  // The row's field sets the length, so it must not exceed the entry's 64 bytes.
  std::memcpy(row.DeviceAddress, entry.DeviceAddress, sizeof row.DeviceAddress);
  // The bound keeps a path filling all 256 bytes without a terminator from being read past its
  // end.
  const QString path = QString::fromUtf8(entry.Path, static_cast<int>(qstrnlen(entry.Path, sizeof entry.Path)));
  // The store keeps only paths that its search can hand out whole.
  if (!setLocalRecordPath(row, path) || !CStorageManager::GetInstance()->AddRecordFile(row)) {
    FrameLogError(QStringLiteral("record file closed but not kept in the record-file list: %1").arg(path));
    return false;
  }
  return true;
}
