/*
 * The constructor finds the group's actual spelling and caches its keys; Value then maps each
 * requested name to the file's spelling before asking QSettings.
 */
#include "common/IniGroupReader.h"

CIniGroupReader::CIniGroupReader(const QString& file, const char* group)
  : m_settings(file, QSettings::IniFormat)
{
  const QString name = FindName(m_settings.childGroups(), QLatin1String(group));
  if (!name.isEmpty()) {
    m_settings.beginGroup(name);
    m_keys = m_settings.childKeys();
    m_present = true;
  }
}

QVariant CIniGroupReader::Value(const char* key) const
{
  if (!m_present)
    return QVariant();
  const QString name = FindName(m_keys, QLatin1String(key));
  return name.isEmpty() ? QVariant() : m_settings.value(name);
}

QString CIniGroupReader::FindName(const QStringList& names, const QString& wanted)
{
  QString found;
  for (const QString& name : names) {
    if (name == wanted)
      return name;
    // Keeps the first match in another case but lets the loop run on, because an exact match may
    // still follow.
    if (found.isEmpty() && name.compare(wanted, Qt::CaseInsensitive) == 0)
      found = name;
  }
  return found;
}
