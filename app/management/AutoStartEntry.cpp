#include "AutoStartEntry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

QString CAutoStartEntry::path()
{
  // GenericConfigLocation follows XDG_CONFIG_HOME and falls back to ~/.config.
  const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return config + QStringLiteral("/autostart/") + QCoreApplication::applicationName() + QStringLiteral(".desktop");
}

QString CAutoStartEntry::execLine(const QString& program)
{
  // Inside double quotes the desktop entry format escapes these four with a
  // backslash; the file's string syntax then doubles every backslash, and a
  // field code sign is written twice.
  QString quoted;
  for (QChar c : program) {
    if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
      quoted += QLatin1Char('\\');
    quoted += c;
  }
  quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
  return QStringLiteral("Exec=\"") + quoted + QLatin1Char('"');
}

bool CAutoStartEntry::startsProgram(const QString& program)
{
  QFile file(path());
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    return false;
  const QString expected = execLine(program);
  const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
  for (const QString& line : lines)
    if (line.startsWith(QLatin1String("Exec=")))
      return line == expected;
  return false;
}

bool CAutoStartEntry::install(const QString& program)
{
  // A path with a line break cannot be one Exec line.
  if (program.contains(QLatin1Char('\n')) || program.contains(QLatin1Char('\r')))
    return false;
  const QString file = path();
  if (!QDir().mkpath(QFileInfo(file).absolutePath()))
    return false;
  QSaveFile entry(file);
  if (!entry.open(QIODevice::WriteOnly | QIODevice::Text))
    return false;
  const QString text = QStringLiteral("[Desktop Entry]\nType=Application\nName=") +
                       QCoreApplication::applicationName() + QLatin1Char('\n') + execLine(program) +
                       QStringLiteral("\nX-GNOME-Autostart-enabled=true\n");
  entry.write(text.toUtf8());
  return entry.commit();
}

bool CAutoStartEntry::remove()
{
  const QString file = path();
  return !QFileInfo::exists(file) || QFile::remove(file);
}
