/*
 * Reports the room on a folder's disk from the installed source or from QStorageInfo, and converts
 * it to the unit that a mode asks for.
 */
#include "util/DiskSpace.h"

#include <QStorageInfo>

#include <atomic>

namespace {

std::atomic<IDiskSpace*> g_installedDiskSpace{nullptr};

bool systemSpace(const QString& folder, int64_t& freeBytes, int64_t& totalBytes)
{
  const QStorageInfo storage(folder);
  if (folder.isEmpty() || !storage.isValid() || !storage.isReady())
    return false;
  freeBytes = storage.bytesAvailable();
  totalBytes = storage.bytesTotal();
  // A negative size means that Qt could not tell it, which counts as a failure too.
  return freeBytes >= 0 && totalBytes >= 0;
}

}  // namespace

bool diskSpaceOf(const QString& folder, int64_t& freeBytes, int64_t& totalBytes)
{
  freeBytes = 0;
  totalBytes = 0;
  IDiskSpace* source = g_installedDiskSpace.load();
  const bool ok = source ? source->Space(folder, freeBytes, totalBytes) : systemSpace(folder, freeBytes, totalBytes);
  // A source may have set a value before it failed, so both are cleared again.
  if (!ok) {
    freeBytes = 0;
    totalBytes = 0;
  }
  return ok;
}

bool getDiskFreeSpace(int64_t& value, const QString& folder, int mode)
{
  int64_t freeBytes = 0;
  int64_t totalBytes = 0;
  value = 0;
  if (!diskSpaceOf(folder, freeBytes, totalBytes))
    return false;
  // Integer division rounds down; a mode other than 1 gives the size.
  value = mode == 1 ? freeBytes / (1024 * 1024) : totalBytes / (1024 * 1024 * 1024);
  return true;
}

void InstallDiskSpace(IDiskSpace* source)
{
  g_installedDiskSpace.store(source);
}
