/*
 * Keeps the folders of the current base folder in memory and moves them to and from its settings
 * file. Loads and the saved changes hold m_fileMutex over both the file access and the change in
 * memory, while m_mutex covers only the short copies, so a getter does not wait for a file being
 * written. A getter that finds an empty folder asks the settings file for a default and leaves the
 * member empty.
 */
#include "store/CorePaths.h"

CCorePaths* CCorePaths::GetInstance()
{
  static CCorePaths* instance = new CCorePaths;
  return instance;
}

void CCorePaths::Load(const QString& baseFolder)
{
  QMutexLocker file(&m_fileMutex);
  LoadLocked(baseFolder, false);
}

void CCorePaths::FollowFolder(const QString& baseFolder)
{
  QMutexLocker file(&m_fileMutex);
  LoadLocked(baseFolder, true);
}

void CCorePaths::LoadLocked(const QString& baseFolder, bool forgetRecordFolder)
{
  // The file is read before m_mutex is taken, so getters answer with the old folders meanwhile;
  // the base folder and its folders then change under one lock.
  const CoreFolders loaded = CCoreSettings(baseFolder).LoadFolders();
  QMutexLocker lock(&m_mutex);
  m_baseFolder = baseFolder;
  m_loaded = true;
  m_folders.capture = loaded.capture;
  m_folders.download = loaded.download;
  if (forgetRecordFolder)
    m_folders.record.clear();
}

QString CCorePaths::CaptureFolder()
{
  return FolderOrDefault(&CoreFolders::capture);
}

QString CCorePaths::DownloadFolder()
{
  return FolderOrDefault(&CoreFolders::download);
}

// The default is read anew at each use and never kept, so that the next load
// replaces it and SaveLoaded writes nothing before the first one.
QString CCorePaths::FolderOrDefault(QString CoreFolders::*folder)
{
  QString base;
  {
    // This lock ends before the settings file is read below, which may also create the default
    // folder on disk.
    QMutexLocker lock(&m_mutex);
    if (!(m_folders.*folder).isEmpty())
      return m_folders.*folder;
    base = m_baseFolder;
  }
  return CCoreSettings(base).LoadFolders().*folder;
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
  // Save locks m_mutex itself, and a QMutex is not recursive, so the block above must have
  // released it.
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
  // Works on a copy so that m_mutex is free during the write; the caller holds m_fileMutex, which
  // keeps two writes from overlapping.
  QString baseFolder;
  CoreFolders folders;
  {
    QMutexLocker lock(&m_mutex);
    baseFolder = m_baseFolder;
    folders = m_folders;
  }
  CCoreSettings(baseFolder).SaveFolders(folders);
}
