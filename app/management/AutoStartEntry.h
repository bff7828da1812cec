#pragma once

#include <QString>

// The desktop's autostart entry that starts this program at login:
// $XDG_CONFIG_HOME/autostart/<application name>.desktop.
class CAutoStartEntry {
public:
  // The entry file's path.
  static QString path();
  // The Exec line that starts program: its path quoted, as written and as
  // compared.
  static QString execLine(const QString& program);
  // Whether the entry exists and starts program.
  static bool startsProgram(const QString& program);
  // Writes or removes the entry; false when the file system refused.
  static bool install(const QString& program);
  static bool remove();
};
