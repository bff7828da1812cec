#include "store/CorePaths.h"

CCorePaths* CCorePaths::GetInstance()
{
  static CCorePaths* instance = new CCorePaths;
  return instance;
}

void CCorePaths::Load(const QString& baseFolder)
{
  QMutexLocker file(&m_fileMutex);
  const CoreFolders loaded = CCoreSettings(baseFolder).LoadFolders();
  QMutexLocker lock(&m_mutex);
  m_baseFolder = baseFolder;
  m_loaded = true;
  m_folders.capture = loaded.capture;
  m_folders.download = loaded.download;
}

QString CCorePaths::CaptureFolder()
{
  QString base;
  {
    QMutexLocker lock(&m_mutex);
    if (!m_folders.capture.isEmpty())
      return m_folders.capture;
    base = m_baseFolder;
  }
  return DefaultFolders(base).capture;
}

QString CCorePaths::DownloadFolder()
{
  QString base;
  {
    QMutexLocker lock(&m_mutex);
    if (!m_folders.download.isEmpty())
      return m_folders.download;
    base = m_baseFolder;
  }
  return DefaultFolders(base).download;
}

// Read anew at each use and never kept, so that the next load replaces them
// and SaveLoaded writes nothing before the first one.
CoreFolders CCorePaths::DefaultFolders(const QString& baseFolder)
{
  return CCoreSettings(baseFolder).LoadFolders();
}

QString CCorePaths::RecordFolder()
{
  QMutexLocker lock(&m_mutex);
  return m_folders.record;
}

void CCorePaths::SetCaptureFolder(const QString& folder)
{
  QMutexLocker file(&m_fileMutex);
  {
    QMutexLocker lock(&m_mutex);
    m_folders.capture = folder;
  }
  Save();
}

void CCorePaths::SetDownloadFolder(const QString& folder)
{
  QMutexLocker file(&m_fileMutex);
  {
    QMutexLocker lock(&m_mutex);
    m_folders.download = folder;
  }
  Save();
}

void CCorePaths::SetRecordFolder(const QString& folder)
{
  QMutexLocker lock(&m_mutex);
  m_folders.record = folder;
}

void CCorePaths::SaveLoaded()
{
  QMutexLocker file(&m_fileMutex);
  {
    QMutexLocker lock(&m_mutex);
    if (!m_loaded)
      return;
  }
  Save();
}

void CCorePaths::Save()
{
  QString baseFolder;
  CoreFolders folders;
  {
    QMutexLocker lock(&m_mutex);
    baseFolder = m_baseFolder;
    folders = m_folders;
  }
  CCoreSettings(baseFolder).SaveFolders(folders);
}
