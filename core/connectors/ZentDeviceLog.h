// The maker's connector's plain text log of login attempts,
// ZentConnectDeviceLog.txt in the program directory.
#pragma once

#include <QString>

class CZentDeviceLog {
public:
  // The file the entries go to.
  static QString FilePath();
  // Appends the text unchanged, in the local 8-bit encoding; the file is
  // opened and closed for each entry, and skipped when it cannot be opened.
  static void Append(const QString& text);
};
