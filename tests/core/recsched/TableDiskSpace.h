// Disks as the test says they are: free megabytes per disk folder, set and
// changed while the scheduler runs; a folder not in the table cannot be read.
#pragma once

#include <QMap>
#include <QMutex>
#include <QString>

#include "util/DiskSpace.h"

class CTableDiskSpace : public IDiskSpace {
public:
  static constexpr int64_t kTotalBytes = int64_t(500) * 1024 * 1024 * 1024;

  bool Space(const QString& folder, int64_t& freeBytes, int64_t& totalBytes) override;
  void SetFreeMegabytes(const QString& folder, int64_t megabytes);
  void Forget(const QString& folder);
  // How often a folder's space was asked for.
  int Queries(const QString& folder);

private:
  QMutex m_mutex;
  QMap<QString, int64_t> m_freeMegabytes;
  QMap<QString, int> m_queries;
};
