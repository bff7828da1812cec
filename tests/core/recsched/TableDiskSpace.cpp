/*
 * Answers disk space queries from a mutex-guarded table, so a test can change a folder's free
 * space while another thread asks.
 */
#include "TableDiskSpace.h"

bool CTableDiskSpace::Space(const QString& folder, int64_t& freeBytes, int64_t& totalBytes)
{
  QMutexLocker lock(&m_mutex);
  // Counted before the lookup, so a query for a missing folder counts too.
  ++m_queries[folder];
  if (!m_freeMegabytes.contains(folder))
    return false;
  freeBytes = m_freeMegabytes.value(folder) * 1024 * 1024;
  totalBytes = kTotalBytes;
  return true;
}

void CTableDiskSpace::SetFreeMegabytes(const QString& folder, int64_t megabytes)
{
  QMutexLocker lock(&m_mutex);
  m_freeMegabytes.insert(folder, megabytes);
}

void CTableDiskSpace::Forget(const QString& folder)
{
  QMutexLocker lock(&m_mutex);
  m_freeMegabytes.remove(folder);
}

int CTableDiskSpace::Queries(const QString& folder)
{
  QMutexLocker lock(&m_mutex);
  return m_queries.value(folder);
}
