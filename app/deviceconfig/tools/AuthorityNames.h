// The authorities this program can name: the device calls each by a device
// name ("ShutDown"); the lists show the operator its translated text. A
// device name the program does not know is shown as the device sends it.
#pragma once

#include <QStringList>

constexpr int kAuthorityNameCount = 100;
extern const char* const kAuthorityNames[kAuthorityNameCount];

struct AuthorityNameLists {
  QStringList names;  // the device names, as the device spells them
  QStringList texts;  // entry k: the translation of names[k]

  // The lists of the user page, translated now.
  static AuthorityNameLists translated();
  // What an authority list shows for a device name.
  QString displayText(const QString& deviceName) const;
};
