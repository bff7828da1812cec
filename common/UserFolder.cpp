/*
 * Composes per-user paths as text and creates nothing on disk; SettingsFile goes through Path, so
 * the name check there covers both.
 */
#include "common/UserFolder.h"

#include "common/PathHelpers.h"
#include "common/ProgramDir.h"

QString CUserFolder::Parent(Kind kind)
{
  return CProgramDir::FilePath(kind == CloudAccount ? QStringLiteral("data/cloudusers")
                                                    : QStringLiteral("data/users"));
}

QString CUserFolder::Path(const QString& name, Kind kind)
{
  if (!isSafeFolderName(name))
    return QString();
  return Parent(kind) + QLatin1Char('/') + name;
}

QString CUserFolder::SettingsFile(const QString& name)
{
  const QString folder = Path(name, LocalAccount);
  // Passes the empty result on, as appending to it would give "/config.ini" in the file system
  // root.
  return folder.isEmpty() ? QString() : folder + QStringLiteral("/config.ini");
}
