// ambrel-restore BACKUP_FOLDER USER_FOLDER: started by Ambrel's backup page
// while Ambrel ends. It waits until Ambrel has exited (Ambrel's shutdown
// writes preview.xml, config.ini and logs.db, which would land over the
// restore), holds Ambrel's single-instance lock while it works, restores the
// user's files from the backup and starts Ambrel again. Errors go to stderr
// and to ErrorLog/ambrel-restore.log.
#include "DataRestore.h"
#include "SingleInstance.h"

#include "common/ProgramDir.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <cstdio>

namespace {

const char kProgramName[] = "Ambrel";
const int kLongestWaitMs = 60000;

void logError(const QString& message)
{
  std::fprintf(stderr, "ambrel-restore: %s\n", message.toLocal8Bit().constData());
  const QString folder = CProgramDir::FilePath(QStringLiteral("ErrorLog"));
  QDir().mkpath(folder);
  QFile log(folder + QStringLiteral("/ambrel-restore.log"));
  if (log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
    log.write((QDateTime::currentDateTime().toString(Qt::ISODate) + QLatin1Char(' ') + message + QLatin1Char('\n'))
                  .toUtf8());
}

// Tests wait less than a minute for a lock that stays held.
int waitMs()
{
  bool ok = false;
  const int wanted = qEnvironmentVariableIntValue("AMBREL_RESTORE_WAIT_MS", &ok);
  return ok && wanted >= 0 && wanted < kLongestWaitMs ? wanted : kLongestWaitMs;
}

// Ambrel beside this program, and nothing else: no setting of the caller's
// chooses another program (tests put a stand-in beside a copy of this one).
QString programToStart()
{
  return CProgramDir::ExecutableDir() + QLatin1Char('/') + QLatin1String(kProgramName);
}

int restore(const QString& backup, const QString& user)
{
  CDataRestore work(backup, user);
  if (!work.checkFolders()) {
    for (const QString& error : work.errors())
      logError(error);
    return CDataRestore::Refused;
  }
  int result = CDataRestore::Restored;
  if (!work.stage())
    result = CDataRestore::InvalidBackup;
  else if (!work.install())
    result = CDataRestore::Failed;
  work.removeStaging();
  for (const QString& error : work.errors())
    logError(error);
  if (result != CDataRestore::Restored)
    logError(QStringLiteral("nothing was restored from %1").arg(backup));
  return result;
}

}  // namespace

int main(int argc, char** argv)
{
  if (argc != 3) {
    std::fprintf(stderr, "usage: ambrel-restore BACKUP_FOLDER USER_FOLDER\n");
    return CDataRestore::Usage;
  }
  // The arguments are paths: Qt sees only the program's name.
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  QCoreApplication app(qtArgc, qtArgv);
  const QString backup = QFile::decodeName(argv[1]);
  const QString user = QFile::decodeName(argv[2]);

  // Ambrel's own guard: while it is held, Ambrel can neither be running nor start.
  CSingleInstance lock{QLatin1String(kProgramName)};
  if (!lock.acquire(waitMs())) {
    logError(QStringLiteral("%1 is still running; nothing was restored").arg(QLatin1String(kProgramName)));
    return CDataRestore::StillRunning;
  }
  const int result = restore(backup, user);
  lock.release();
  if (!QProcess::startDetached(programToStart(), {}))
    logError(QStringLiteral("%1 could not be started again").arg(programToStart()));
  return result;
}
