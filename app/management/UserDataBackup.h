// Copies a user's data folder into a backup folder: the databases as
// consistent snapshots, the settings and XML files, and the map pictures.
// Every file goes to a temporary name in the target first and is renamed
// over the old one, so a failed copy never loses the previous backup.
#pragma once

#include <QString>

class CUserDataBackup {
public:
  enum Status {
    Written,         // every file was written
    SomeFailed,      // failed files were not written; their old copies stay
    NoUserFolder,    // the user's data folder is missing
    TargetRefused,   // the program directory or a folder inside its data/
    MapsRefused,     // a maps folder that is a link or no folder
  };
  struct Result {
    Status status = Written;
    int written = 0;
    int failed = 0;
  };

  static Result backup(const QString& userFolder, const QString& target);

  // Names the backup takes, without regard to case: *.db, *.ini, *.xml in the
  // folder itself, pictures in its maps/.
  static bool isDataFileName(const QString& name);
  static bool isPictureName(const QString& name);
  // True when target is the program directory or lies in its data folder.
  static bool isRefusedTarget(const QString& target);

private:
  static bool copyFile(const QString& source, const QString& targetFolder);
  static bool snapshotDatabase(const QString& source, const QString& targetFolder);
  static QString temporaryName(const QString& targetFolder, const QString& name);
  static bool commit(const QString& temporary, const QString& final);
};
