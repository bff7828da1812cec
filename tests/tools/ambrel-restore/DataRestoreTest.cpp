// ambrel-restore as the backup page starts it: a process over a program
// directory of the test's own, with real databases, XML and pictures.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QPair>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <functional>

namespace DataRestoreTest {

// Exit codes expected from the restore process. The enum is unscoped so that its values compare
// directly with the int from QProcess.
enum ExitCode { Restored = 0, Refused = 2, StillRunning = 3, InvalidBackup = 4 };

class CDataRestoreTest : public ::testing::Test {
public:
  // Gives every file different contents in the user folder and the backup, so a file left over or
  // wrongly replaced shows in userState. The picture b.XPM exists only in the backup, and
  // notes.txt is a file the restore must leave behind. One test calls this again for each of its
  // cases, so it must work on a home folder that has just been emptied.
  void SetUp() override
  {
    ASSERT_TRUE(m_home.isValid());
    m_user = path(QStringLiteral("data/users/admin"));
    m_backup = path(QStringLiteral("backup"));
    // The user's folder as it is now.
    writeDatabase(m_user + QStringLiteral("/devices.db"), QStringLiteral("now"));
    write(m_user + QStringLiteral("/config.ini"), "[Monitor]\nResumePreview=false\n");
    write(m_user + QStringLiteral("/preview.xml"), "<Previews now=\"1\"/>");
    write(m_user + QStringLiteral("/maps/a.png"), "now a");
    // The backup.
    writeDatabase(m_backup + QStringLiteral("/devices.db"), QStringLiteral("backup"));
    write(m_backup + QStringLiteral("/config.ini"), "[Monitor]\nResumePreview=true\n");
    write(m_backup + QStringLiteral("/preview.xml"), "<Previews backup=\"1\"/>");
    write(m_backup + QStringLiteral("/maps/a.png"), "backup a");
    write(m_backup + QStringLiteral("/maps/b.XPM"), "backup b");
    write(m_backup + QStringLiteral("/notes.txt"), "not taken");
  }

  QString path(const QString& relative) const { return m_home.path() + QLatin1Char('/') + relative; }

  // Creates missing parent folders and replaces any earlier contents. The file is closed when out
  // goes out of scope, so the bytes are written before a restore process starts.
  static void write(const QString& file, const QByteArray& bytes)
  {
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(bytes);
  }

  // A file that cannot be opened gives a marker instead of empty bytes, so a missing file and an
  // empty one stay distinguishable in userState.
  static QByteArray read(const QString& file)
  {
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<missing>");
  }

  // Adds a row rather than replacing the table: writing twice to the same file leaves the first
  // row in front, and databaseValue reads only one. Callers therefore need a fresh file to change
  // the value.
  static void writeDatabase(const QString& file, const QString& value)
  {
    QDir().mkpath(QFileInfo(file).absolutePath());
    {
      // The connection and the query live in an inner scope because Qt wants every object using a
      // connection gone before removeDatabase is called on its name.
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("write"));
      db.setDatabaseName(file);
      ASSERT_TRUE(db.open());
      QSqlQuery query(db);
      query.exec(QStringLiteral("CREATE TABLE Devices (Name TEXT)"));
      query.prepare(QStringLiteral("INSERT INTO Devices VALUES (?)"));
      query.addBindValue(value);
      ASSERT_TRUE(query.exec());
      db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("write"));
  }

  // Gives the first device name, or a marker when the file cannot be opened or has no such row. It
  // uses a connection name of its own and the same inner scope as writeDatabase.
  static QString databaseValue(const QString& file)
  {
    QString value = QStringLiteral("<none>");
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("read"));
      db.setDatabaseName(file);
      // SQLite normally creates a missing file on opening; read-only mode prevents that, so
      // looking at a state does not change it. The option has to be set before open.
      db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
      if (db.open()) {
        QSqlQuery query(db);
        if (query.exec(QStringLiteral("SELECT Name FROM Devices")) && query.next())
          value = query.value(0).toString();
      }
      db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("read"));
    return value;
  }

  // The user folder's state as one text.
  QString userState() const
  {
    return databaseValue(m_user + QStringLiteral("/devices.db")) + QLatin1Char('|') +
           QString::fromUtf8(read(m_user + QStringLiteral("/config.ini")) + '|' +
                             read(m_user + QStringLiteral("/preview.xml")) + '|' +
                             read(m_user + QStringLiteral("/maps/a.png")) + '|' +
                             read(m_user + QStringLiteral("/maps/b.XPM")));
  }

  int runRestore(const QString& backup, const QString& user, int waitMs = 0)
  {
    QProcess process;
    startRestore(process, backup, user, waitMs);
    return finishRestore(process);
  }

  // The program as it is delivered, copied into a folder of its own with an
  // Ambrel beside it that only leaves a mark; extra names an environment
  // entry the copy is started with.
  void startRestore(QProcess& process, const QString& backup, const QString& user, int waitMs,
                    const QPair<QString, QString>& extra = {})
  {
    const QString program = path(QStringLiteral("program"));
    ASSERT_TRUE(QDir().mkpath(program));
    const QString restore = program + QStringLiteral("/ambrel-restore");
    // QFile::copy does not overwrite, so a copy left by an earlier start in the same home folder
    // is used again.
    if (!QFile::exists(restore)) {
      ASSERT_TRUE(QFile::copy(QStringLiteral(AMBREL_RESTORE_EXE), restore));
    }
    writeMarkingScript(program + QStringLiteral("/Ambrel"), path(QStringLiteral("started")));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Points the process at the test's temporary folder, where the tests also place Ambrel.lock
    // and the user folders.
    env.insert(QStringLiteral("AMBREL_HOME"), m_home.path());
    env.insert(QStringLiteral("AMBREL_RESTORE_WAIT_MS"), QString::number(waitMs));
    // Inserted last, so an extra entry wins over one of the same name set above.
    if (!extra.first.isEmpty())
      env.insert(extra.first, extra.second);
    process.setProcessEnvironment(env);
    process.start(restore, {backup, user});
  }

  // A program that touches mark.
  static void writeMarkingScript(const QString& script, const QString& mark)
  {
    write(script, "#!/bin/sh\ntouch \"" + QFile::encodeName(mark) + "\"\n");
    // A newly written file is not executable, and the restore could not start the script without
    // this.
    QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }

  // Waits up to 30 seconds and keeps the error output for the failure messages. The caller must
  // have started the process already.
  int finishRestore(QProcess& process)
  {
    EXPECT_TRUE(process.waitForFinished(30000));
    m_stderr = process.readAllStandardError();
    return process.exitCode();
  }

  // Whether the process's main thread sleeps between two tries of the lock:
  // the only pause the restore makes before it holds the lock. The kernel's
  // record of the call a thread is blocked in names the sleep.
  static bool sleepsBetweenTries(qint64 pid)
  {
    QFile syscall(QStringLiteral("/proc/%1/syscall").arg(pid));
    if (!syscall.open(QIODevice::ReadOnly))
      return false;
    const QByteArray number = syscall.readAll().split(' ').value(0);
    constexpr const char* kNanosleep = "35";
    constexpr const char* kClockNanosleep = "230";
    return number == kNanosleep || number == kClockNanosleep;
  }

  // The detached stand-in leaves its mark within a minute.
  bool standInStarted() const
  {
    QDeadlineTimer deadline(60000);
    while (!QFile::exists(path(QStringLiteral("started"))) && !deadline.hasExpired())
      QThread::msleep(10);
    return QFile::exists(path(QStringLiteral("started")));
  }

  QTemporaryDir m_home;
  QString m_user;
  QString m_backup;
  // Error output of the run that finished last.
  QByteArray m_stderr;
};

// The expected userState before a restore. The last part is the marker from read, because b.XPM is
// not in the user folder yet.
const char kNow[] = "now|[Monitor]\nResumePreview=false\n|<Previews now=\"1\"/>|now a|<missing>";
const char kBackup[] = "backup|[Monitor]\nResumePreview=true\n|<Previews backup=\"1\"/>|backup a|backup b";

// The test itself holds the lock, standing in for a running Ambrel. The restore may wait 300 ms,
// must then give up with its own exit code, and must not start a second Ambrel.
TEST_F(CDataRestoreTest, WhileAmbrelHoldsItsLockNothingIsRestored)
{
  QLockFile lock(path(QStringLiteral("Ambrel.lock")));
  ASSERT_TRUE(lock.tryLock(0));
  EXPECT_EQ(runRestore(m_backup, m_user, 300), StillRunning);
  EXPECT_EQ(userState(), QString::fromUtf8(kNow));
  EXPECT_FALSE(QFile::exists(path(QStringLiteral("started"))));
  EXPECT_TRUE(m_stderr.contains("still running")) << m_stderr.constData();
}

// Ambrel ends while the restore waits for it: the restore goes on then.
TEST_F(CDataRestoreTest, AnAmbrelThatEndsWhileTheRestoreWaitsLetsItRestore)
{
  QLockFile lock(path(QStringLiteral("Ambrel.lock")));
  ASSERT_TRUE(lock.tryLock(0));
  QProcess process;
  // The wait is long enough for the lock to be released while the restore is still trying; with a
  // short one it would end as StillRunning.
  startRestore(process, m_backup, m_user, 20000);
  ASSERT_TRUE(process.waitForStarted());
  // The restore has found Ambrel's lock held and waits for it.
  QDeadlineTimer deadline(60000);
  while (!sleepsBetweenTries(process.processId()) && !deadline.hasExpired())
    QThread::msleep(10);
  // The loop also ends at its deadline, so this tells a sleeping restore from one that never got
  // there. Only after it does the unchanged state below prove anything about waiting.
  ASSERT_TRUE(sleepsBetweenTries(process.processId()));
  EXPECT_EQ(userState(), QString::fromUtf8(kNow)) << "nothing changes while Ambrel runs";
  lock.unlock();
  EXPECT_EQ(finishRestore(process), Restored) << m_stderr.constData();
  EXPECT_EQ(userState(), QString::fromUtf8(kBackup));
  EXPECT_TRUE(standInStarted());
}

// Beyond the new contents, this checks that the replaced files end up in a sibling folder named
// admin.before-restore and that the staging folder is gone afterwards.
TEST_F(CDataRestoreTest, RestoresTheBackupKeepsTheReplacedFilesAndStartsAmbrel)
{
  EXPECT_EQ(runRestore(m_backup, m_user), Restored) << m_stderr.constData();
  EXPECT_EQ(userState(), QString::fromUtf8(kBackup));
  EXPECT_FALSE(QFile::exists(m_user + QStringLiteral("/notes.txt")));
  const QString kept = path(QStringLiteral("data/users/admin.before-restore"));
  EXPECT_EQ(databaseValue(kept + QStringLiteral("/devices.db")), QStringLiteral("now"));
  EXPECT_EQ(read(kept + QStringLiteral("/preview.xml")), QByteArray("<Previews now=\"1\"/>"));
  EXPECT_EQ(read(kept + QStringLiteral("/maps/a.png")), QByteArray("now a"));
  EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("data/users/admin.restore-staging"))));
  EXPECT_TRUE(standInStarted());
}

// What the caller's environment says does not choose the program that starts
// after the restore: it is the Ambrel beside the restore program.
TEST_F(CDataRestoreTest, StartsTheAmbrelBesideItWhateverTheEnvironmentNames)
{
  const QString other = path(QStringLiteral("other-program.sh"));
  writeMarkingScript(other, path(QStringLiteral("other-started")));
  QProcess process;
  startRestore(process, m_backup, m_user, 0, {QStringLiteral("AMBREL_RESTORE_START"), other});
  EXPECT_EQ(finishRestore(process), Restored) << m_stderr.constData();
  // Waiting for the expected mark first matters: checked straight after the exit, the other mark
  // could be absent merely because no script had run yet.
  ASSERT_TRUE(standInStarted());
  // The restore starts one program only, and it was the one beside it.
  EXPECT_FALSE(QFile::exists(path(QStringLiteral("other-started"))));
}

// Runs each case on a rebuilt home folder. Faults in the backup must end as InvalidBackup and
// unsuitable user folders as Refused, and in both the user folder must stay as it was.
TEST_F(CDataRestoreTest, RefusesAHostileBackupOrUserFolderAndChangesNothing)
{
  QDir().mkpath(path(QStringLiteral("elsewhere/admin")));
  QDir().mkpath(path(QStringLiteral("data/cloudusers/admin")));
  const struct Case {
    const char* name;
    std::function<void(CDataRestoreTest&)> prepare;
    // Relative to the home folder; empty stands for the normal user folder, used where the backup
    // is what is wrong.
    QString user;
    int exitCode;
  } cases[] = {
      {"a link named config.ini",
       [](CDataRestoreTest& t) {
         QFile::remove(t.m_backup + QStringLiteral("/config.ini"));
         // The link may be made before its target exists. The target holds known bytes outside
         // both folders, so the check at the end of the loop can tell whether it was written
         // through the link.
         QFile::link(t.path(QStringLiteral("elsewhere/secret")), t.m_backup + QStringLiteral("/config.ini"));
         t.write(t.path(QStringLiteral("elsewhere/secret")), "secret");
       },
       QString(), InvalidBackup},
      {"a corrupt database",
       [](CDataRestoreTest& t) { t.write(t.m_backup + QStringLiteral("/storage.db"), "SQLite format 3 but not"); },
       QString(), InvalidBackup},
      {"bad XML", [](CDataRestoreTest& t) { t.write(t.m_backup + QStringLiteral("/tour.xml"), "<open>"); }, QString(),
       InvalidBackup},
      {"a folder under a database's name",
       [](CDataRestoreTest& t) { QDir().mkpath(t.m_backup + QStringLiteral("/logs.db/inner")); }, QString(),
       InvalidBackup},
      {"maps as a link",
       [](CDataRestoreTest& t) {
         // The real folder has to go first, as a link cannot be created over an existing name.
         QDir(t.m_backup + QStringLiteral("/maps")).removeRecursively();
         QFile::link(t.path(QStringLiteral("elsewhere")), t.m_backup + QStringLiteral("/maps"));
       },
       QString(), InvalidBackup},
      {"a user folder outside data/users", [](CDataRestoreTest&) {}, QStringLiteral("elsewhere/admin"), Refused},
      {"a cloud folder", [](CDataRestoreTest&) {}, QStringLiteral("data/cloudusers/admin"), Refused},
      {"a climbing name", [](CDataRestoreTest&) {}, QStringLiteral("data/users/../../elsewhere/admin"), Refused},
      {"the users' folder", [](CDataRestoreTest&) {}, QStringLiteral("data/users"), Refused},
      {"the backup as the user folder", [](CDataRestoreTest&) {}, QStringLiteral("backup"), Refused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptying the home folder matters because SetUp only writes its own files: a bad tour.xml
    // from one case would spoil the next, and the databases would gain a second row.
    QDir(m_home.path()).removeRecursively();
    QDir().mkpath(m_home.path());
    QDir().mkpath(path(QStringLiteral("elsewhere/admin")));
    QDir().mkpath(path(QStringLiteral("data/cloudusers/admin")));
    // Called directly, as the framework runs it only once per test; it has to come before prepare,
    // which changes the backup it writes.
    SetUp();
    c.prepare(*this);
    const QString user = c.user.isEmpty() ? m_user : path(c.user);
    EXPECT_EQ(runRestore(m_backup, user), c.exitCode) << m_stderr.constData();
    EXPECT_EQ(userState(), QString::fromUtf8(kNow));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("data/users/admin.restore-staging"))));
    // No folder of replaced files may appear either, so the refusal must come before anything is
    // moved aside.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("data/users/admin.before-restore"))));
    // Only the link case creates this file. There its bytes must be unchanged; in the other cases
    // both sides are the missing marker.
    EXPECT_EQ(read(path(QStringLiteral("elsewhere/secret"))),
              QFile::exists(path(QStringLiteral("elsewhere/secret"))) ? QByteArray("secret") : QByteArray("<missing>"));
  }
}

}  // namespace DataRestoreTest
