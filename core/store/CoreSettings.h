// The core's settings file: the folders of captures, recordings and downloads
// (group Path) and the record settings (group Record) in config.ini of the
// logged-in user's base folder, or of the program directory before a login;
// the program directory's file also holds the program-wide settings.
// Group and key names are matched without regard to case and written in one
// spelling; the file is opened for each read or write and closed again.
#pragma once

#include <QString>
#include <QStringList>

struct CoreFolders {
  QString capture;   // Path/CapturePath
  QString record;    // Path/RecordPath: written, never read back
  QString download;  // Path/DownloadPath
};

struct CoreRecordSettings {
  bool isCover = false;  // Record/IsCover: overwrite when the disks are full
  int leaveSpace = 0;    // Record/LeaveSpace
  int packageTime = 30;  // Record/PackageTime: length of a record file
  QStringList disks;     // Record/Disks, in file order
};

class CCoreSettings {
public:
  static const char* const kFileName;  // "config.ini"
  // Security/AdminInitialPassword of the program directory's file: the
  // password the built-in administrator gets when users.db is made.
  static const char* const kAdminPasswordKey;
  static const char* const kDefaultAdminPassword;  // "admin"
  // The longest password a user record holds.
  static const int kPasswordLimit = 63;
  // Upgrade/ProgressTimeoutSeconds: how long a firmware upgrade may go
  // without a progress report before it counts as failed.
  static const char* const kUpgradeTimeoutKey;
  static const int kDefaultUpgradeTimeoutSeconds = 600;

  // The file of baseFolder; an empty base folder means the program directory.
  explicit CCoreSettings(const QString& baseFolder);

  // The folder the file lies in, and the file's path.
  const QString& Folder() const { return m_folder; }
  QString FilePath() const;

  // The capture and download folders of the file; an empty or missing one
  // becomes "pictures" or "downloads" inside Folder(), made when missing. A
  // folder named by the file is taken as it stands. The record folder is not
  // read: it stays empty.
  CoreFolders LoadFolders() const;
  // Writes the three folders. Write failures are not reported.
  void SaveFolders(const CoreFolders& folders) const;

  // The record settings; each value that is missing (or not a number) keeps
  // its default.
  CoreRecordSettings LoadRecordSettings() const;
  void SaveRecordSettings(const CoreRecordSettings& settings) const;

  // The administrator's initial password of this file; the default when the
  // key is missing or longer than kPasswordLimit bytes (the error log then
  // names the key, never its value).
  QByteArray InitialAdminPassword() const;

  // The upgrade time-out of this file in seconds; the default when the key is
  // missing or not a whole number above 0 (the error log then names the key).
  int UpgradeTimeoutSeconds() const;

private:
  QString m_folder;  // absolute folder of the file
};
