// Restores a user's data folder from a backup folder: checks every file of
// the backup before anything changes, stages the files beside the user's
// folder, keeps the files they replace in <name>.before-restore/ and renames
// the new ones in. users.db lies outside the user folder, so a restore never
// changes anybody's rights.
#pragma once

#include <QString>
#include <QStringList>

class CDataRestore {
public:
  enum Result { Restored = 0, Usage = 1, Refused = 2, StillRunning = 3, InvalidBackup = 4, Failed = 5 };

  CDataRestore(const QString& backupFolder, const QString& userFolder);

  // The user folder must be <program dir>/data/users/<name>, the backup a
  // folder other than it.
  bool checkFolders();
  // Copies and checks the backup into the staging folder; false when any file
  // of an allowed name is no regular file or fails its check.
  bool stage();
  // Moves the staged files in, the replaced ones aside; undoes what it did
  // when a step fails.
  bool install();
  void removeStaging();

  QStringList errors() const { return m_errors; }
  QString keptFolder() const { return m_keptFolder; }

  static bool isDataFileName(const QString& name);
  static bool isPictureName(const QString& name);

private:
  struct Move {
    QString final;
    QString kept;  // empty when nothing stood there
  };

  bool stageFolder(const QString& from, const QString& to, bool (*accept)(const QString&));
  bool checkStagedFile(const QString& path);
  bool moveIn(const QString& stagedFolder, const QString& finalFolder, const QString& keptFolder);
  void undo();
  void fail(const QString& message);

  QString m_backup;
  QString m_user;
  QString m_staging;
  QString m_keptFolder;
  QList<Move> m_moves;
  QStringList m_errors;
};
