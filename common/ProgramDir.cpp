#include "common/ProgramDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

QString CProgramDir::Root()
{
  const QString home = qEnvironmentVariable("AMBREL_HOME");
  if (!home.isEmpty())
    return QDir::cleanPath(QDir(home).absolutePath());
  return ExecutableDir();
}

QString CProgramDir::FilePath(const QString& relative)
{
  return Root() + QLatin1Char('/') + relative;
}

QString CProgramDir::ExecutableDir()
{
  // /proc/self/exe works before (and without) a QCoreApplication, which the
  // core library cannot count on: its caller may be a plain console program.
  const QString exe = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
  if (!exe.isEmpty())
    return QFileInfo(exe).absolutePath();
  if (QCoreApplication::instance())
    return QCoreApplication::applicationDirPath();
  return QDir::currentPath();
}
