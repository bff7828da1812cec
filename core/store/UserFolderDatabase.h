// A database file in the logged-in user's base folder that follows the folder
// from login to login: a new folder closes the old file and opens its own,
// no folder means no file at all. Callers take the store as shared ownership,
// so a login that switches folders never frees it under a running statement.
#pragma once

#include "store/SqliteStore.h"

#include <QMutex>
#include <QString>
#include <QStringList>

#include <memory>

class CUserFolderDatabase {
public:
  CUserFolderDatabase(const QString& fileName, const QString& logName, const QStringList& createStatements);

  // Follows baseFolder; the file is made at once, so a failure is reported
  // by the start-up that follows the login.
  void Follow(const QString& baseFolder);
  // The followed file's path; empty without a folder.
  QString FilePath() const;
  // The followed store; null without a folder.
  std::shared_ptr<CSqliteStore> Store() const;

private:
  const QString m_fileName;                // e.g. "storage.db"
  const QString m_logName;                 // the name the error log uses
  const QStringList m_createStatements;    // run at every open
  mutable QMutex m_mutex;                  // guards both below; taken alone, never while a statement runs
  QString m_folder;                        // base folder followed
  std::shared_ptr<CSqliteStore> m_store;   // null without a folder
};
