/*
 * Copies a user's data files and map pictures into a target folder. backup() checks the user
 * folder, the target and both maps folders before it writes anything, then sends databases through
 * snapshotDatabase and the other files through copyFile. Both write under a temporary name and let
 * commit() rename the finished file into place, so an earlier backup of a file stays until its
 * replacement is complete. A failed file is counted and the run goes on.
 */
#include "UserDataBackup.h"

#include "common/ProgramDir.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <cstdio>

namespace {

// devices.db holds device passwords under a public default key: the backup
// is for the operator's eyes alone.
const QFileDevice::Permissions kFileMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// A folder also needs the execute bit, without which its owner could not reach the files inside.
const QFileDevice::Permissions kFolderMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

QAtomicInt s_temporaryCounter;

QString suffixOf(const QString& name)
{
  // Takes what follows the last dot, in lower case, so "Plan.PNG" counts as "png".
  return QFileInfo(name).suffix().toLower();
}

// Regular files only: a link could point anywhere.
QStringList plainFiles(const QString& folder, bool (*accept)(const QString&))
{
  QStringList names;
  const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name);
  for (const QFileInfo& entry : entries) {
    if (!entry.isSymLink() && entry.isFile() && accept(entry.fileName()))
      names << entry.fileName();
  }
  return names;
}

bool isInside(const QString& path, const QString& folder)
{
  // The added slash keeps siblings apart: "/p/database" starts with "/p/data" but is not inside
  // it.
  return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

}  // namespace

bool CUserDataBackup::isDataFileName(const QString& name)
{
  const QString suffix = suffixOf(name);
  return suffix == QLatin1String("db") || suffix == QLatin1String("ini") || suffix == QLatin1String("xml");
}

bool CUserDataBackup::isPictureName(const QString& name)
{
  // The add-map dialog takes XPM pictures too: without them a restored map
  // loses its picture.
  const QString suffix = suffixOf(name);
  return suffix == QLatin1String("jpg") || suffix == QLatin1String("png") || suffix == QLatin1String("bmp") ||
         suffix == QLatin1String("xpm");
}

bool CUserDataBackup::isRefusedTarget(const QString& target)
{
  // Canonical paths have links resolved, so a link leading into the program's folder is compared
  // by where it ends. The result is empty for a path that does not exist, so a missing target is
  // refused.
  const QString canonical = QFileInfo(target).canonicalFilePath();
  if (canonical.isEmpty())
    return true;
  const QString root = QFileInfo(CProgramDir::Root()).canonicalFilePath();
  if (root.isEmpty())
    return false;
  // The program's own config.ini would be replaced; inside data/ a user's
  // folder would be copied onto itself or over another user's files.
  if (canonical == root)
    return true;
  const QString data = QFileInfo(root + QStringLiteral("/data")).canonicalFilePath();
  return !data.isEmpty() && isInside(canonical, data);
}

QString CUserDataBackup::temporaryName(const QString& targetFolder, const QString& name)
{
  // For "config.ini", process 812 and counter 0 this gives ".config.ini.part-812-0". Lying in the
  // target folder, it is on the same file system as the final file, which the rename in commit()
  // requires.
  return QStringLiteral("%1/.%2.part-%3-%4")
      .arg(targetFolder, name)
      .arg(QCoreApplication::applicationPid())
      .arg(s_temporaryCounter.fetchAndAddRelaxed(1));
}

bool CUserDataBackup::commit(const QString& temporary, const QString& final)
{
  // rename(2) replaces the old file in one step; QFile::rename would not.
  if (!QFile::setPermissions(temporary, kFileMode) ||
      std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(final).constData()) != 0) {
    QFile::remove(temporary);
    return false;
  }
  return true;
}

bool CUserDataBackup::copyFile(const QString& source, const QString& targetFolder)
{
  const QString name = QFileInfo(source).fileName();
  const QString temporary = temporaryName(targetFolder, name);
  QFile in(source);
  QFile out(temporary);
  if (!in.open(QIODevice::ReadOnly))
    return false;
  // NewOnly fails if the name is already taken, so an existing file is not overwritten; it is not
  // removed either, as this call did not create it.
  if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly, kFileMode))
    return false;
  bool ok = true;
  // Copies in pieces of up to 65536 bytes. An empty piece before the end means a read error, and a
  // short write also stops the loop. An empty source skips the loop and gives an empty copy.
  while (ok && !in.atEnd()) {
    const QByteArray chunk = in.read(1 << 16);
    ok = !chunk.isEmpty() && out.write(chunk) == chunk.size();
  }
  // Buffered data may fail to reach the disk only at the flush, so its result counts too.
  ok = ok && in.error() == QFileDevice::NoError && out.flush();
  out.close();
  if (!ok) {
    QFile::remove(temporary);
    return false;
  }
  return commit(temporary, targetFolder + QLatin1Char('/') + name);
}

bool CUserDataBackup::snapshotDatabase(const QString& source, const QString& targetFolder)
{
  // The core holds its databases open: a plain copy could catch half a
  // transaction. VACUUM INTO writes a consistent snapshot on a connection of
  // its own.
  const QString name = QFileInfo(source).fileName();
  const QString temporary = temporaryName(targetFolder, name);
  const QString connection = QStringLiteral("backup-") + QFileInfo(temporary).fileName();
  bool ok = false;
  {
    // The inner scope destroys the query and the database object before removeDatabase, which
    // needs the connection to be out of use. The connection name comes from the temporary name, so
    // each snapshot has its own.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(source);
    // Opens the source read-only and waits up to 5000 ms for a lock held by another connection.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
    if (db.open()) {
      QSqlQuery query(db);
      ok = query.prepare(QStringLiteral("VACUUM INTO ?"));
      if (ok) {
        query.addBindValue(temporary);
        ok = query.exec();
      }
    }
    db.close();
  }
  QSqlDatabase::removeDatabase(connection);
  if (!ok) {
    QFile::remove(temporary);
    return false;
  }
  return commit(temporary, targetFolder + QLatin1Char('/') + name);
}

CUserDataBackup::Result CUserDataBackup::backup(const QString& userFolder, const QString& target)
{
  Result result;
  const QFileInfo user(userFolder);
  if (userFolder.isEmpty() || !user.isDir()) {
    result.status = NoUserFolder;
    return result;
  }
  if (isRefusedTarget(target)) {
    result.status = TargetRefused;
    return result;
  }
  const QString targetFolder = QFileInfo(target).canonicalFilePath();
  const QString sourceMaps = userFolder + QStringLiteral("/maps");
  const QString targetMaps = targetFolder + QStringLiteral("/maps");
  const QFileInfo sourceMapsInfo(sourceMaps);
  const QFileInfo targetMapsInfo(targetMaps);
  // The link test stands apart because exists() follows links and is false for a dangling one. A
  // maps folder that does not exist yet is accepted on either side.
  const bool sourceMapsBad = sourceMapsInfo.isSymLink() || (sourceMapsInfo.exists() && !sourceMapsInfo.isDir());
  const bool targetMapsBad = targetMapsInfo.isSymLink() || (targetMapsInfo.exists() && !targetMapsInfo.isDir());
  if (sourceMapsBad || targetMapsBad) {
    result.status = MapsRefused;
    return result;
  }

  auto count = [&result](bool written) { ++(written ? result.written : result.failed); };
  for (const QString& name : plainFiles(userFolder, &isDataFileName)) {
    const QString source = userFolder + QLatin1Char('/') + name;
    count(suffixOf(name) == QLatin1String("db") ? snapshotDatabase(source, targetFolder)
                                                : copyFile(source, targetFolder));
  }
  // An empty maps folder is made too, so that a restore finds the layout.
  if (!targetMapsInfo.exists() && !QDir().mkdir(targetMaps)) {
    ++result.failed;
  } else {
    QFile::setPermissions(targetMaps, kFolderMode);
    for (const QString& name : plainFiles(sourceMaps, &isPictureName))
      count(copyFile(sourceMaps + QLatin1Char('/') + name, targetMaps));
  }
  // One failure is enough for this status; the files already written stay in the target.
  if (result.failed > 0)
    result.status = SomeFailed;
  return result;
}
