// Reads one group of an INI file without regard to the case of group and key
// names: QSettings on Linux tells "Path" from "path", a hand-edited file must
// not. The canonical spelling wins when both are present.
#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

class CIniGroupReader {
public:
  CIniGroupReader(const QString& file, const char* group);

  // The key's value; invalid when the group or the key is missing.
  QVariant Value(const char* key) const;

  // The name in names that matches wanted: itself, else its first spelling
  // in another case; empty when none does.
  static QString FindName(const QStringList& names, const QString& wanted);

private:
  QSettings m_settings;    // the file, positioned in the group when present
  QStringList m_keys;      // the group's keys as the file spells them
  bool m_present = false;  // the file has the group
};
