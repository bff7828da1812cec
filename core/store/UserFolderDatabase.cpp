/*
 * Holds the SQLite store of the followed folder and swaps it under a mutex, while callers work on
 * their own shared reference.
 */
#include "store/UserFolderDatabase.h"

CUserFolderDatabase::CUserFolderDatabase(const QString& fileName, const QString& logName,
                                         const QStringList& createStatements)
    : m_fileName(fileName), m_logName(logName), m_createStatements(createStatements)
{
}

void CUserFolderDatabase::Follow(const QString& baseFolder)
{
  std::shared_ptr<CSqliteStore> opened;
  {
    QMutexLocker lock(&m_mutex);
    // Following the same folder again keeps the store that is there.
    if (baseFolder == m_folder && (m_store || baseFolder.isEmpty()))
      return;
    m_folder = baseFolder;
    m_store.reset();
    if (!baseFolder.isEmpty())
      m_store = std::make_shared<CSqliteStore>(baseFolder + QLatin1Char('/') + m_fileName, m_logName,
                                               m_createStatements);
    // The copy lets Open run after the mutex is released, so FilePath and Store need not wait for
    // it.
    opened = m_store;
  }
  if (opened)
    opened->Open();
}

QString CUserFolderDatabase::FilePath() const
{
  QMutexLocker lock(&m_mutex);
  return m_store ? m_store->FilePath() : QString();
}

std::shared_ptr<CSqliteStore> CUserFolderDatabase::Store() const
{
  QMutexLocker lock(&m_mutex);
  return m_store;
}
