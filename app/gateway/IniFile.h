// The one INI wrapper of the GUI's files (config.ini, the per-user config.ini,
// version.txt): groups and keys are found in any case and written in one
// spelling, the text is UTF-8, and a file that holds a secret is kept
// readable by its owner only.
#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

class CIniFile {
public:
  // secretKeys: keys whose non-empty value makes the file owner-only
  // ("Login/password").
  explicit CIniFile(const QString& path, const QStringList& secretKeys = QStringList());

  // "Group/key": the value from the group in any spelling (the canonical one
  // first) and the key in any case; defaultValue when missing.
  QVariant value(const QString& key, const QVariant& defaultValue = QVariant()) const;
  bool contains(const QString& key) const;
  // Writes "Group/key" into the group's canonical spelling, folding the
  // group's other spellings and the key's other cases into it.
  void setValue(const QString& key, const QVariant& newValue);
  // Writes the file; false when it could not be written.
  bool sync();

  // The one spelling a group is written in ("GUI" for "Gui", "gui", ...).
  static QString canonicalGroup(const QString& group);

private:
  static void splitKey(const QString& key, QString& group, QString& name);
  QStringList groupSpellings(const QString& group) const;
  void foldGroup(const QString& canonical);
  void foldKey(const QString& canonical, const QString& name);
  bool holdsSecret() const;
  void restrictToOwner();

  QString m_path;            // the file
  mutable QSettings m_file;  // QSettings in INI format on m_path
  QStringList m_secretKeys;  // keys that make the file owner-only
};
