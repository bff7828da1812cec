#include "IniFile.h"

#include "common/IniGroupReader.h"

#include <QFile>
#include <QFileInfo>

CIniFile::CIniFile(const QString& path, const QStringList& secretKeys)
  : m_path(path), m_file(path, QSettings::IniFormat), m_secretKeys(secretKeys)
{
}

QString CIniFile::canonicalGroup(const QString& group)
{
  // The GUI's own section has been spelt Gui and GUI by different pages.
  if (group.compare(QLatin1String("gui"), Qt::CaseInsensitive) == 0)
    return QStringLiteral("GUI");
  return group;
}

void CIniFile::splitKey(const QString& key, QString& group, QString& name)
{
  const int slash = key.indexOf(QLatin1Char('/'));
  group = slash < 0 ? QStringLiteral("General") : key.left(slash);
  name = slash < 0 ? key : key.mid(slash + 1);
}

// Every spelling of group in the file, the canonical one first.
QStringList CIniFile::groupSpellings(const QString& group) const
{
  const QString canonical = canonicalGroup(group);
  QStringList found;
  for (const QString& name : m_file.childGroups()) {
    if (name.compare(canonical, Qt::CaseInsensitive) != 0)
      continue;
    if (name == canonical)
      found.prepend(name);
    else
      found.append(name);
  }
  return found;
}

QVariant CIniFile::value(const QString& key, const QVariant& defaultValue) const
{
  QString group, name;
  splitKey(key, group, name);
  for (const QString& spelling : groupSpellings(group)) {
    m_file.beginGroup(spelling);
    const QString stored = CIniGroupReader::FindName(m_file.childKeys(), name);
    const QVariant result = stored.isEmpty() ? QVariant() : m_file.value(stored);
    m_file.endGroup();
    if (!stored.isEmpty())
      return result;
  }
  return defaultValue;
}

bool CIniFile::contains(const QString& key) const
{
  return value(key).isValid();
}

// Moves the keys of the group's other spellings into the canonical one; a key
// the canonical group already has keeps its value there.
void CIniFile::foldGroup(const QString& canonical)
{
  const QStringList spellings = groupSpellings(canonical);
  for (const QString& spelling : spellings) {
    if (spelling == canonical)
      continue;
    m_file.beginGroup(spelling);
    const QStringList keys = m_file.childKeys();
    QList<QPair<QString, QVariant>> moved;
    for (const QString& key : keys)
      moved.append({key, m_file.value(key)});
    m_file.endGroup();
    m_file.remove(spelling);
    for (const auto& entry : moved) {
      if (!value(canonical + QLatin1Char('/') + entry.first).isValid())
        m_file.setValue(canonical + QLatin1Char('/') + entry.first, entry.second);
    }
  }
}

// Removes the key's spellings in another case from the canonical group.
void CIniFile::foldKey(const QString& canonical, const QString& name)
{
  m_file.beginGroup(canonical);
  const QStringList keys = m_file.childKeys();
  for (const QString& key : keys) {
    if (key != name && key.compare(name, Qt::CaseInsensitive) == 0)
      m_file.remove(key);
  }
  m_file.endGroup();
}

void CIniFile::setValue(const QString& key, const QVariant& newValue)
{
  QString group, name;
  splitKey(key, group, name);
  const QString canonical = canonicalGroup(group);
  foldGroup(canonical);
  foldKey(canonical, name);
  const QString full = canonical + QLatin1Char('/') + name;
  // The file becomes owner-only before the secret reaches it.
  if (m_secretKeys.contains(full, Qt::CaseInsensitive) && !newValue.toString().isEmpty())
    restrictToOwner();
  m_file.setValue(full, newValue);
}

bool CIniFile::holdsSecret() const
{
  for (const QString& key : m_secretKeys) {
    if (!value(key).toString().isEmpty())
      return true;
  }
  return false;
}

// QSettings writes through QSaveFile, which keeps the permissions of the file
// it replaces; a missing file is made first so that it has them from the start.
void CIniFile::restrictToOwner()
{
  QFile file(m_path);
  if (!file.exists() && file.open(QIODevice::WriteOnly))
    file.close();
  file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

bool CIniFile::sync()
{
  m_file.sync();
  const bool written = m_file.status() == QSettings::NoError;
  if (QFileInfo::exists(m_path) && holdsSecret())
    restrictToOwner();
  return written;
}
