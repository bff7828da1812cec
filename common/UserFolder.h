// The per-user folders under the program directory: data/users/<name> for a
// local account, data/cloudusers/<name> for the core's stores after a cloud
// login. The GUI keeps every account's own settings under data/users/<name>.
// A name becomes a folder only when isSafeFolderName accepts it.
#pragma once

#include <QString>

class CUserFolder {
public:
  enum Kind { LocalAccount = 0, CloudAccount = 1 };

  // The folder that holds the users' folders of the kind, absolute.
  static QString Parent(Kind kind);
  // The user's folder; empty when name cannot be a folder name.
  static QString Path(const QString& name, Kind kind);
  // The user's settings file, <data/users/name>/config.ini for either kind of
  // account; empty when name cannot be a folder name.
  static QString SettingsFile(const QString& name);
};
