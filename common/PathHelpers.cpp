#include "common/PathHelpers.h"

#include <QDir>
#include <QFileInfo>

#include "common/ProgramDir.h"

namespace {

bool isSeparator(QChar c)
{
  return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

// An empty prefix stands for the root of an absolute path, which exists.
bool ensureFolder(const QString& prefix)
{
  if (prefix.isEmpty())
    return true;
  const QFileInfo info(prefix);
  if (info.exists())
    return info.isDir();
  return QDir().mkdir(prefix) || QFileInfo(prefix).isDir();
}

}  // namespace

bool makePath(const QString& path)
{
  QString buffer = path;
  if (buffer.isEmpty() || !isSeparator(buffer.back()))
    buffer.append(QLatin1Char('/'));
  for (qsizetype i = 0; i < buffer.size(); ++i) {
    if (!isSeparator(buffer[i]))
      continue;
    if (!ensureFolder(buffer.left(i)))
      return false;
    // Later prefixes are tested with forward slashes only.
    buffer[i] = QLatin1Char('/');
  }
  return true;
}

void splitPath(const QString& path, QString& folder, QString& name)
{
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  folder = path.left(slash + 1);
  name = path.mid(slash + 1);
}

QString relativeToAppParent(const QString& path)
{
  QDir parent(CProgramDir::Root());
  parent.cdUp();
  QString parentPath = parent.absolutePath();
  // The file system root: its "/" is part of every path and stays in place.
  if (parentPath.endsWith(QLatin1Char('/')))
    parentPath.chop(1);
  QString relative = path;
  if (!parentPath.isEmpty())
    relative.remove(parentPath, Qt::CaseSensitive);
  return QStringLiteral("..") + relative;
}

bool isSafeFolderName(const QString& name)
{
  if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
    return false;
  for (const QChar c : name) {
    if (isSeparator(c) || c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Control)
      return false;
  }
  return true;
}
