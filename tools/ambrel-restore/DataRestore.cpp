/*
 * Restores a user's files in steps that depend on each other: checkFolders validates both folders
 * and sets the staging and kept paths, stage copies and checks the backup, and install renames the
 * copies into place. Nothing in the user folder changes before install. Completed renames are
 * recorded in m_moves, from which undo walks back when a later one fails. Failures are reported by
 * a false result, with messages gathered in m_errors.
 */
#include "DataRestore.h"

#include "common/PathHelpers.h"
#include "common/UserFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QXmlStreamReader>

#include <cstdio>

namespace {

const QFileDevice::Permissions kFileMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QString suffixOf(const QString& name)
{
  return QFileInfo(name).suffix().toLower();
}

bool renameOver(const QString& from, const QString& to)
{
  // On POSIX, rename replaces an existing target in one step, whereas QFile::rename refuses to. It
  // works only within one file system, which is why the staging and kept folders stand beside the
  // user folder.
  return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool isPlainFolder(const QString& path)
{
  const QFileInfo info(path);
  // isDir follows links, so a link to a folder has to be ruled out separately.
  return info.isDir() && !info.isSymLink();
}

// Removes a folder of ours; a link in its place goes, never what it points to.
void removeTree(const QString& path)
{
  const QFileInfo info(path);
  if (info.isSymLink() || info.isFile())
    QFile::remove(path);
  else if (info.isDir())
    QDir(path).removeRecursively();
}

}  // namespace

// cleanPath drops a trailing slash; with it, fileName in checkFolders would be empty and the
// comparison with the cleaned expected path would fail.
CDataRestore::CDataRestore(const QString& backupFolder, const QString& userFolder)
    : m_backup(backupFolder), m_user(QDir::cleanPath(userFolder))
{
}

bool CDataRestore::isDataFileName(const QString& name)
{
  // Only the last suffix counts, in any case: "A.DB" is accepted, "config.ini.bak" is not.
  const QString suffix = suffixOf(name);
  return suffix == QLatin1String("db") || suffix == QLatin1String("ini") || suffix == QLatin1String("xml");
}

bool CDataRestore::isPictureName(const QString& name)
{
  const QString suffix = suffixOf(name);
  return suffix == QLatin1String("jpg") || suffix == QLatin1String("png") || suffix == QLatin1String("bmp") ||
         suffix == QLatin1String("xpm");
}

void CDataRestore::fail(const QString& message)
{
  m_errors << message;
}

bool CDataRestore::checkFolders()
{
  // Only a local account's own folder, named through the same helper the
  // program uses: an argument can never point the restore elsewhere.
  const QString name = QFileInfo(m_user).fileName();
  const QString expected = CUserFolder::Path(name, CUserFolder::LocalAccount);
  // The path must equal the one built from its own last name, and once links are resolved it must
  // still lie directly under the accounts' parent. Links above that parent do no harm to the
  // comparison, since both sides are resolved.
  if (expected.isEmpty() || QDir::cleanPath(expected) != m_user || !isPlainFolder(m_user) ||
      QFileInfo(m_user).canonicalFilePath() !=
          QFileInfo(CUserFolder::Parent(CUserFolder::LocalAccount)).canonicalFilePath() + QLatin1Char('/') + name) {
    fail(QStringLiteral("the user folder %1 is not a folder under data/users").arg(m_user));
    return false;
  }
  // Canonical paths are compared so that a second route to the user folder is not accepted as a
  // backup.
  if (!isPlainFolder(m_backup) || QFileInfo(m_backup).canonicalFilePath() == QFileInfo(m_user).canonicalFilePath()) {
    fail(QStringLiteral("the backup folder %1 is no folder of its own").arg(m_backup));
    return false;
  }
  // Set only after the checks pass; until then m_staging is empty and removeStaging does nothing.
  m_staging = m_user + QStringLiteral(".restore-staging");
  m_keptFolder = m_user + QStringLiteral(".before-restore");
  return true;
}

bool CDataRestore::checkStagedFile(const QString& path)
{
  // Databases and XML have their content checked; files with other suffixes pass once they are
  // copied.
  const QString suffix = suffixOf(path);
  if (suffix == QLatin1String("db")) {
    bool ok = false;
    const QString connection = QStringLiteral("restore-check");
    {
      // The inner block destroys the query and the database handle before removeDatabase, which Qt
      // requires. That also frees the connection name for the next file.
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
      db.setDatabaseName(path);
      db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
      if (db.open()) {
        QSqlQuery query(db);
        // SQLite answers a single row "ok" for a sound database and otherwise describes the
        // problems, so the first row decides.
        ok = query.exec(QStringLiteral("PRAGMA quick_check")) && query.next() &&
             query.value(0).toString() == QLatin1String("ok");
      }
      db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return ok;
  }
  if (suffix == QLatin1String("xml")) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
      return false;
    QXmlStreamReader xml(&file);
    bool sawElement = false;
    // Only a pass to the end shows that the document is well formed. A parse error also makes
    // atEnd true, so the loop ends on broken input.
    while (!xml.atEnd()) {
      if (xml.readNext() == QXmlStreamReader::StartElement)
        sawElement = true;
    }
    return !xml.hasError() && sawElement;
  }
  return true;
}

bool CDataRestore::stageFolder(const QString& from, const QString& to, bool (*accept)(const QString&))
{
  if (!QDir().mkpath(to))
    return false;
  const QFileInfoList entries =
      QDir(from).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  for (const QFileInfo& entry : entries) {
    // Skipping comes before the file type check, so the maps folder and unrelated entries are
    // passed over instead of failing the restore.
    if (!accept(entry.fileName()))
      continue;
    // A link or folder under an allowed name is a backup that was tampered with.
    if (entry.isSymLink() || !entry.isFile()) {
      fail(QStringLiteral("%1 is not a regular file").arg(entry.filePath()));
      return false;
    }
    const QString staged = to + QLatin1Char('/') + entry.fileName();
    // The copy is checked, not the original, so what is checked is what goes in.
    if (!QFile::copy(entry.filePath(), staged) || !QFile::setPermissions(staged, kFileMode)) {
      fail(QStringLiteral("%1 could not be copied").arg(entry.filePath()));
      return false;
    }
    if (!checkStagedFile(staged)) {
      fail(QStringLiteral("%1 is damaged").arg(entry.filePath()));
      return false;
    }
  }
  return true;
}

bool CDataRestore::stage()
{
  // QFile::copy does not overwrite, so leftovers of an interrupted run would make the new copies
  // fail.
  removeStaging();
  if (!stageFolder(m_backup, m_staging, &isDataFileName))
    return false;
  const QString maps = m_backup + QStringLiteral("/maps");
  const QFileInfo mapsInfo(maps);
  if (!mapsInfo.exists())
    return true;
  if (!isPlainFolder(maps)) {
    fail(QStringLiteral("%1 is a link or no folder").arg(maps));
    return false;
  }
  return stageFolder(maps, m_staging + QStringLiteral("/maps"), &isPictureName);
}

bool CDataRestore::moveIn(const QString& stagedFolder, const QString& finalFolder, const QString& keptFolder)
{
  if (!makePath(finalFolder) || !makePath(keptFolder))
    return false;
  // Lists files only, so the maps folder inside the staging folder is left to install's second
  // call.
  const QStringList names = QDir(stagedFolder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  for (const QString& name : names) {
    Move move{finalFolder + QLatin1Char('/') + name, QString()};
    // exists is false for a link whose target is gone, yet the link still occupies the name and
    // must be moved aside.
    if (QFileInfo(move.final).exists() || QFileInfo(move.final).isSymLink()) {
      move.kept = keptFolder + QLatin1Char('/') + name;
      if (!renameOver(move.final, move.kept)) {
        fail(QStringLiteral("%1 could not be kept aside").arg(move.final));
        return false;
      }
    }
    if (!renameOver(stagedFolder + QLatin1Char('/') + name, move.final)) {
      // This move is not yet in m_moves, so undo would not know of it; the old file is put back
      // here.
      if (!move.kept.isEmpty())
        renameOver(move.kept, move.final);
      fail(QStringLiteral("%1 could not be put in place").arg(move.final));
      return false;
    }
    m_moves << move;
  }
  return true;
}

bool CDataRestore::install()
{
  // An earlier restore's kept files give way to the files this one replaces.
  removeTree(m_keptFolder);
  const QString mapsFinal = m_user + QStringLiteral("/maps");
  // Checked before the first rename, so this return has nothing to undo. Renaming through a link
  // would put the files outside the user folder.
  if (QFileInfo(mapsFinal).isSymLink() || (QFileInfo(mapsFinal).exists() && !QFileInfo(mapsFinal).isDir())) {
    fail(QStringLiteral("%1 is a link or no folder").arg(mapsFinal));
    return false;
  }
  // Both calls append to the same m_moves, so a failure among the maps also takes back the data
  // files.
  if (!moveIn(m_staging, m_user, m_keptFolder) ||
      (QFileInfo(m_staging + QStringLiteral("/maps")).isDir() &&
       !moveIn(m_staging + QStringLiteral("/maps"), mapsFinal, m_keptFolder + QStringLiteral("/maps")))) {
    undo();
    return false;
  }
  return true;
}

void CDataRestore::undo()
{
  // Goes from the newest move to the oldest. If a.db was replaced and b.ini was new, b.ini is
  // removed first, then the kept a.db is renamed over the restored one.
  for (auto it = m_moves.crbegin(); it != m_moves.crend(); ++it) {
    if (it->kept.isEmpty())
      QFile::remove(it->final);
    else
      renameOver(it->kept, it->final);
  }
  m_moves.clear();
}

void CDataRestore::removeStaging()
{
  if (!m_staging.isEmpty())
    removeTree(m_staging);
}
