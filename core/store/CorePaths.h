// The folders of the logged-in user that the exports hand out and change:
// captures, downloads and recordings, read from the user's settings file at
// each start-up and written back when a caller changes one.
#pragma once

#include <QMutex>
#include <QString>

#include "store/CoreSettings.h"

class CCorePaths {
public:
  static CCorePaths* GetInstance();

  // Reads the capture and download folders of baseFolder's settings file
  // (the program directory's when empty). The record folder is not in the
  // file's read set; it keeps what a caller gave it.
  void Load(const QString& baseFolder);
  // Another user's login: the folders of baseFolder's settings file at once,
  // so that a folder set before the start-up's load is written to that
  // user's file, and no record folder, which was the previous user's.
  void FollowFolder(const QString& baseFolder);

  // An empty folder (before the first start-up, or one a caller emptied)
  // reads as the settings file's folder gives it, the program directory's
  // before any load: so nothing is written to the root of the file system
  // for want of a folder.
  QString CaptureFolder();
  QString DownloadFolder();
  QString RecordFolder();
  // Each saves the settings file of the folder last loaded.
  void SetCaptureFolder(const QString& folder);
  void SetDownloadFolder(const QString& folder);
  // Not written to the file.
  void SetRecordFolder(const QString& folder);
  // Writes the three folders back to the settings file last loaded, as the
  // hub does when it goes; nothing before the first load, so a library that
  // never started up for a user leaves the program directory's file alone.
  void SaveLoaded();

private:
  CCorePaths() = default;
  // Load's work; the caller holds m_fileMutex.
  void LoadLocked(const QString& baseFolder, bool forgetRecordFolder);
  void Save();
  // The folder, or the default its settings file gives when it is empty.
  QString FolderOrDefault(QString CoreFolders::*folder);

  // A load (the start-up's) that read the file before a caller set a folder
  // and took what it read after would undo the change in memory, and the
  // file would then get the old folder back; so a load and a change with its
  // write happen one at a time. Lock order: m_fileMutex before m_mutex.
  QMutex m_fileMutex;      // one load, or change and its write, at a time
  QMutex m_mutex;          // guards both below
  QString m_baseFolder;    // of the last Load
  bool m_loaded = false;   // a Load has run
  CoreFolders m_folders;   // empty until the first start-up
};
