// Where the program keeps its files (config.ini, data/, ErrorLog/, ...): the
// folder of the running executable, or $AMBREL_HOME when it is set. The GUI
// and the core both call this one helper so that they agree on the root.
#pragma once

#include <QString>

class CProgramDir {
public:
  // The root folder, absolute, without a trailing slash. $AMBREL_HOME is read
  // at every call so that a test can point each case at a folder of its own.
  static QString Root();
  // Root() joined with a relative path ("ErrorLog", "data/users").
  static QString FilePath(const QString& relative);
  // The folder that holds the running executable.
  static QString ExecutableDir();
};
