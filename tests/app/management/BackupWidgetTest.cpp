// The backup page over the real core and real files: the user folder the
// core made, backed up into folders of the test's own, read back byte for
// byte and row for row; refused targets; the recovery hand-over.
#include "management/BackupWidget.h"

#include "GatewayTestSupport.h"
#include "gateway/AppSettings.h"
#include "management/UserDataBackup.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/MessageBox.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>
#include <QToolButton>

#include <unistd.h>

namespace BackupWidgetTest {

constexpr QFileDevice::Permissions kOwnerReadWrite = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Every row of every table of a database, as text.
QStringList databaseRows(const QString& path)
{
  // Each entry is the table name and the column values joined by bars, such as t|1. A database
  // that does not open gives an empty list, not an error.
  QStringList rows;
  const QString connection = QStringLiteral("backup-test-rows");
  {
    // The connection object and its queries live in this inner block because they must be gone
    // before removeDatabase is called below.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(path);
    // With this option SQLite does not create a missing file, and reading leaves the database as
    // it is.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (db.open()) {
      QStringList tables = db.tables();
      // Sorted names make two databases comparable even if their tables are listed in a different
      // order.
      tables.sort();
      for (const QString& table : tables) {
        QSqlQuery query(db);
        query.exec(QStringLiteral("SELECT * FROM \"%1\"").arg(table));
        while (query.next()) {
          QStringList values{table};
          for (int column = 0; column < query.record().count(); ++column)
            values << query.value(column).toString();
          rows << values.join(QLatin1Char('|'));
        }
      }
    }
    db.close();
  }
  QSqlDatabase::removeDatabase(connection);
  return rows;
}

QByteArray fileBytes(const QString& path)
{
  QFile file(path);
  // The placeholder tells a file that cannot be opened from an empty one.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Relative paths of every file under folder.
QSet<QString> filesUnder(const QString& folder)
{
  QSet<QString> files;
  const QDir root(folder);
  const QFileInfoList entries = root.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::System);
  for (const QFileInfo& entry : entries) {
    // A link to a folder is listed as an entry and not followed, so the walk stays inside the
    // folder. Empty folders leave no trace in the result.
    if (entry.isDir() && !entry.isSymLink()) {
      for (const QString& inner : filesUnder(entry.filePath()))
        files << entry.fileName() + QLatin1Char('/') + inner;
    } else {
      files << entry.fileName();
    }
  }
  return files;
}

class CBackupWidgetTest : public CGatewayTest {
protected:
  // The restore program is static and would carry over into later tests, so it is set back to
  // empty.
  void TearDown() override
  {
    CBackupWidget::setRestoreProgram(QString());
    CGatewayTest::TearDown();
  }

  static QString userFolder() { return CBackupWidget::userDataFolder(); }
  // The message box is one shared object that keeps its last text. Tests clear it before an
  // action, so that an old message cannot pass for a new one.
  static QString toast() { return FancyMessageBox::instance()->text(); }

  // Creates the folder in the test's home under outside, apart from the data folder that the
  // backup refuses as a target.
  QString folder(const QString& name)
  {
    const QString path = homePath(QStringLiteral("outside/") + name);
    QDir().mkpath(path);
    return path;
  }

  static QToolButton* button(QWidget& page, const QString& text, int nth = 0)
  {
    // The count goes down only on buttons whose text matches, so nth 1 skips one match and returns
    // the second. With too few matches the result is null.
    for (QToolButton* candidate : page.findChildren<QToolButton*>())
      if (candidate->text() == text && nth-- == 0)
        return candidate;
    return nullptr;
  }

  static void writeFile(const QString& path, const QByteArray& bytes)
  {
    // Missing parent folders are made first, and an existing file is truncated. The file closes on
    // return, so a following read sees all the bytes.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  // The user folder as the core and the program leave it, with map pictures
  // of every kind and things a backup must leave out.
  void fillUserFolder()
  {
    // The core writes a device's channel counts after its login: the rows
    // compared below are those of logged-in devices.
    const int camera = addEmulatedDevice(kCamera);
    const int recorder = addEmulatedDevice(kRecorder);
    ASSERT_TRUE(waitLoggedIn(camera));
    ASSERT_TRUE(waitLoggedIn(recorder));
    // Leaves the core time to finish its writes after the logins, so the rows do not change
    // between the backup and the comparison.
    settle(200);
    // Storing one setting makes sure that the user's config.ini exists, which the first test
    // expects among the copied files.
    ASSERT_TRUE(setUserSettingValue(QStringLiteral("admin"), QStringLiteral("Monitor/ResumePreview"), true));
    const QString user = userFolder();
    writeFile(user + QStringLiteral("/preview.xml"), "<?xml version=\"1.0\"?><Previews/>\n");
    // Of the entries from here on, only a.PNG and b.xpm belong in a backup. The upper-case suffix
    // counts as a picture; the gif, both nested files and both links do not belong.
    writeFile(user + QStringLiteral("/maps/a.PNG"), "png bytes");
    writeFile(user + QStringLiteral("/maps/b.xpm"), "/* XPM */");
    writeFile(user + QStringLiteral("/maps/c.gif"), "gif");
    writeFile(user + QStringLiteral("/maps/sub/d.png"), "nested");
    writeFile(user + QStringLiteral("/other/e.db"), "nested");
    writeFile(homePath(QStringLiteral("secret.png")), "outside");
    QFile::link(homePath(QStringLiteral("secret.png")), user + QStringLiteral("/maps/link.png"));
    QFile::link(homePath(QStringLiteral("secret.png")), user + QStringLiteral("/link.ini"));
  }

  // What a backup of the user folder must hold.
  static QSet<QString> allowedFiles()
  {
    // The two pictures are named by hand, while the top-level files are read from the folder,
    // because the core decides which databases it makes. Links are skipped, so link.ini is not
    // expected.
    QSet<QString> expected{QStringLiteral("maps/a.PNG"), QStringLiteral("maps/b.xpm")};
    for (const QFileInfo& entry : QDir(userFolder()).entryInfoList(QDir::Files | QDir::NoSymLinks)) {
      const QString suffix = entry.suffix();
      if (suffix == QLatin1String("db") || suffix == QLatin1String("ini") || suffix == QLatin1String("xml"))
        expected << entry.fileName();
    }
    return expected;
  }

  QString backUp(const QString& target)
  {
    // Each backup runs on a fresh page with the path set directly, without the folder dialog. The
    // message is read right after the click, so the backup has to be finished by then.
    CBackupWidget page;
    page.backupPathField()->setText(target);
    FancyMessageBox::instance()->setText(QString());
    button(page, QStringLiteral("Backup"))->click();
    return toast();
  }
};

TEST_F(CBackupWidgetTest, BacksUpExactlyTheAllowedFilesAsTheyAre)
{
  fillUserFolder();
  const QString target = folder(QStringLiteral("backup"));
  EXPECT_EQ(backUp(target), QStringLiteral("Backup data succeed"));

  const QSet<QString> expected = allowedFiles();
  // The expected set is computed, so these names guard against it being short of the files that
  // matter.
  for (const char* name : {"devices.db", "storage.db", "config.ini", "preview.xml"})
    EXPECT_TRUE(expected.contains(QLatin1String(name))) << name;
  // Comparing the whole sets catches a missing file as well as one that should have been left out.
  EXPECT_EQ(filesUnder(target), expected);
  const QString user = userFolder();
  for (const QString& name : expected) {
    const QString copy = target + QLatin1Char('/') + name;
    // The mask keeps the owner, group and other bits of Qt's permissions and drops the bits for
    // the current user. Equality then means that group and others have no access.
    EXPECT_EQ(QFileInfo(copy).permissions() & 0x7077, kOwnerReadWrite) << name.toStdString();
    if (name.endsWith(QLatin1String(".db"))) {
      // Databases are compared by rows, because a copy with the same content need not have the
      // same bytes.
      EXPECT_EQ(databaseRows(copy).join('\n').toStdString(),
                databaseRows(user + QLatin1Char('/') + name).join('\n').toStdString())
          << name.toStdString();
    } else {
      EXPECT_EQ(fileBytes(copy), fileBytes(user + QLatin1Char('/') + name)) << name.toStdString();
    }
  }
  // Two empty databases would also compare equal, so the rows of both devices must really be
  // there.
  EXPECT_GE(databaseRows(target + QStringLiteral("/devices.db")).filter(QStringLiteral("dev")).size(), 2);
  EXPECT_EQ(QFileInfo(target + QStringLiteral("/maps")).permissions() & 0x7077,
            kOwnerReadWrite | QFileDevice::ExeOwner);
}

TEST_F(CBackupWidgetTest, ASecondBackupReplacesTheFirstAndKeepsOthers)
{
  fillUserFolder();
  const QString target = folder(QStringLiteral("backup"));
  ASSERT_EQ(backUp(target), QStringLiteral("Backup data succeed"));
  // This file exists only in the target, so a second backup that cleared the folder first would
  // lose it.
  writeFile(target + QStringLiteral("/only-here.xml"), "<kept/>");
  writeFile(userFolder() + QStringLiteral("/preview.xml"), "<?xml version=\"1.0\"?><Previews changed=\"1\"/>\n");
  // A third device changes the database between the backups, so an outdated copy would show two
  // devices and not three.
  const int third = addEmulatedDevice(kCamera + 2);
  ASSERT_GT(third, 0);
  ASSERT_EQ(backUp(target), QStringLiteral("Backup data succeed"));
  EXPECT_EQ(fileBytes(target + QStringLiteral("/preview.xml")), fileBytes(userFolder() + QStringLiteral("/preview.xml")));
  // Each row text begins with its table name and a bar, so the anchored pattern counts the rows of
  // the Devices table alone.
  EXPECT_EQ(databaseRows(target + QStringLiteral("/devices.db")).filter(QRegularExpression(QStringLiteral("^Devices\\|"))).size(), 3);
  EXPECT_EQ(fileBytes(target + QStringLiteral("/only-here.xml")), QByteArray("<kept/>"));
  // No temporary file is left behind.
  for (const QString& name : filesUnder(target))
    EXPECT_FALSE(name.contains(QLatin1String(".part-"))) << name.toStdString();
}

TEST_F(CBackupWidgetTest, ADatabaseInTheMiddleOfAWriteIsCopiedAsCommitted)
{
  // Any .db file at the top of the user folder belongs in the backup, so the test can add a
  // database it controls itself.
  const QString path = userFolder() + QStringLiteral("/extra.db");
  const QString connection = QStringLiteral("writer");
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(path);
    ASSERT_TRUE(db.open());
    QSqlQuery query(db);
    ASSERT_TRUE(query.exec(QStringLiteral("CREATE TABLE t (v INTEGER)")));
    ASSERT_TRUE(query.exec(QStringLiteral("INSERT INTO t VALUES (1), (2), (3)")));
    // The transaction stays open until the COMMIT after the checks. The backup therefore meets a
    // database with 1 to 3 committed and 4 and 5 pending, and may copy only the first three.
    ASSERT_TRUE(query.exec(QStringLiteral("BEGIN")));
    ASSERT_TRUE(query.exec(QStringLiteral("INSERT INTO t VALUES (4), (5)")));
    const QString target = folder(QStringLiteral("backup"));
    EXPECT_EQ(backUp(target), QStringLiteral("Backup data succeed"));
    EXPECT_EQ(databaseRows(target + QStringLiteral("/extra.db")),
              (QStringList{QStringLiteral("t|1"), QStringLiteral("t|2"), QStringLiteral("t|3")}));
    query.exec(QStringLiteral("COMMIT"));
    db.close();
  }
  QSqlDatabase::removeDatabase(connection);
}

TEST_F(CBackupWidgetTest, RefusesTargetsThatWouldOverwriteTheProgramsOwnFiles)
{
  fillUserFolder();
  // Another user's settings and the program's own config.ini carry the same name as a file in the
  // backup, so a backup into those folders would overwrite them.
  writeFile(homePath(QStringLiteral("data/users/other/config.ini")), "[Other]\nkept=1\n");
  const QByteArray programConfig = "[Local]\nlanguage=en_US\n";
  writeFile(homePath(QStringLiteral("config.ini")), programConfig);
  // The link lies outside the data folder but leads into it, so the check has to go by the real
  // folder and not by the path as written.
  ASSERT_TRUE(QFile::link(homePath(QStringLiteral("data")), folder(QString()) + QStringLiteral("/data-link")));
  const QString refused = QStringLiteral("The backup cannot be kept in the program folder or its data folder");
  for (const QString& target : {homePath(QString()), homePath(QStringLiteral("data")), userFolder(),
                                homePath(QStringLiteral("data/users/other")), homePath(QStringLiteral("outside/data-link"))})
    EXPECT_EQ(backUp(target).toStdString(), refused.toStdString()) << target.toStdString();
  EXPECT_EQ(fileBytes(homePath(QStringLiteral("config.ini"))), programConfig);
  EXPECT_EQ(fileBytes(homePath(QStringLiteral("data/users/other/config.ini"))), QByteArray("[Other]\nkept=1\n"));
  // This folder was never created. A missing folder and an empty path get the request to choose
  // one, not the refusal.
  EXPECT_EQ(backUp(homePath(QStringLiteral("outside/missing"))), QStringLiteral("please select file path"));
  EXPECT_EQ(backUp(QString()), QStringLiteral("please select file path"));
}

TEST_F(CBackupWidgetTest, AFileThatCannotBeWrittenFailsAndKeepsTheOldBackup)
{
  fillUserFolder();
  const QString target = folder(QStringLiteral("backup"));
  ASSERT_EQ(backUp(target), QStringLiteral("Backup data succeed"));
  const QByteArray oldPreview = fileBytes(target + QStringLiteral("/preview.xml"));
  writeFile(userFolder() + QStringLiteral("/preview.xml"), "<changed/>");
  // A folder in the place of one backup file: that one cannot be replaced.
  QFile::remove(target + QStringLiteral("/config.ini"));
  // The inner folder keeps config.ini from being an empty directory that could simply be removed
  // to make room for the file.
  QDir().mkpath(target + QStringLiteral("/config.ini/held"));
  EXPECT_EQ(backUp(target), QStringLiteral("Backup data failed: 1 file(s) could not be written"));
  // One failed file does not stop the rest: the new preview arrives, and the message counts only
  // config.ini.
  EXPECT_EQ(fileBytes(target + QStringLiteral("/preview.xml")), QByteArray("<changed/>"));
  EXPECT_NE(oldPreview, QByteArray("<changed/>"));
  EXPECT_TRUE(QDir(target + QStringLiteral("/config.ini/held")).exists());

  // A read-only backup folder (root writes through any mode).
  if (geteuid() != 0) {
    const QString readOnly = folder(QStringLiteral("read-only"));
    ASSERT_EQ(backUp(readOnly), QStringLiteral("Backup data succeed"));
    const QByteArray before = fileBytes(readOnly + QStringLiteral("/preview.xml"));
    // Without write permission on the folder no file can be created or renamed in it, so the
    // backup fails and the earlier preview stays as it was.
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(backUp(readOnly).startsWith(QLatin1String("Backup data failed: ")));
    EXPECT_EQ(fileBytes(readOnly + QStringLiteral("/preview.xml")), before);
    // Write permission is put back, since the files in the folder could not be removed without it.
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }

  // A maps folder that is a link is refused before anything is written.
  const QString linked = folder(QStringLiteral("linked"));
  QFile::link(folder(QStringLiteral("elsewhere")), linked + QStringLiteral("/maps"));
  EXPECT_EQ(backUp(linked), QStringLiteral("The maps folder is a link or not a folder"));
  // The link itself is the one entry: the other files were not written either, although they do
  // not go into maps.
  EXPECT_EQ(filesUnder(linked), (QSet<QString>{QStringLiteral("maps")}));
}

TEST_F(CBackupWidgetTest, CancellingTheFolderDialogEmptiesThePath)
{
  CBackupWidget page;
  page.backupPathField()->setText(QStringLiteral("/tmp"));
  QTimer cancel;
  // The click on Browse does not return while the dialog is open, so the timer has to be running
  // before it. It checks every 10 ms until the active modal window is a file dialog, and stops
  // before rejecting it so that it does not fire again.
  QObject::connect(&cancel, &QTimer::timeout, [&cancel] {
    if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      cancel.stop();
      dialog->reject();
    }
  });
  cancel.start(10);
  button(page, QStringLiteral("Browse"), 0)->click();
  EXPECT_TRUE(page.backupPathField()->text().isEmpty());
  // The field takes no typing, so after a cancelled dialog the path is empty and the backup asks
  // for one.
  EXPECT_FALSE(page.backupPathField()->isEnabled());
  FancyMessageBox::instance()->setText(QString());
  button(page, QStringLiteral("Backup"))->click();
  EXPECT_EQ(toast(), QStringLiteral("please select file path"));
}

// The recovery: the question, the restore program and the exit code.
TEST_F(CBackupWidgetTest, RecoveryHandsBothFoldersToTheRestoreProgram)
{
  fillUserFolder();
  const QString backup = folder(QStringLiteral("backup"));
  ASSERT_EQ(backUp(backup), QStringLiteral("Backup data succeed"));
  const QString seenArguments = homePath(QStringLiteral("outside/arguments"));
  const QString program = homePath(QStringLiteral("outside/restore.sh"));
  // The script writes its arguments one per line to a temporary file and then renames it. Once the
  // final file exists, it is complete.
  writeFile(program, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.out.tmp\" && mv \"$0.out.tmp\" \"" +
                         QFile::encodeName(seenArguments) + "\"\n");
  QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

  struct Case {
    const char* name;
    QString program;
    QString folder;
    int answer;
    // An empty question means that none may be asked: a folder without a backup is turned down
    // before the user is bothered.
    QString question;
    QString toast;
    int exitCode;  // kStillRunning: the program keeps running
  };
  // Any value other than 0 would do, since 0 is the exit code expected when the restore has
  // started.
  constexpr int kStillRunning = 77;
  const QString question =
      QStringLiteral("Prompt: Recovery data need reboot the application, do you reboot application now?");
  const Case cases[] = {
      {"no backup there", program, folder(QStringLiteral("empty")), 0, QString(),
       QStringLiteral("The folder holds no backup"), kStillRunning},
      {"the data folder itself", program, userFolder(), 0, QString(), QStringLiteral("The folder holds no backup"),
       kStillRunning},
      {"answered No", program, backup, 1, question, QString(), kStillRunning},
      {"missing program", homePath(QStringLiteral("outside/none")), backup, 0, question,
       QStringLiteral("The data-restore program could not be started"), kStillRunning},
      {"started", program, backup, 0, question, QString(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The program is set before each page is made, and the earlier cases must not leave theirs to
    // the next one.
    CBackupWidget::setRestoreProgram(c.program);
    CBackupWidget page;
    page.recoveryPathField()->setText(c.folder);
    FancyMessageBox::instance()->setText(QString());
    CMessageBoxAnswerer answer(c.answer);
    QEventLoop loop;
    // The click runs inside the loop, so that the page's quitting of the application ends the loop
    // with the application's exit code. If the page does not quit, the loop is still running after
    // the click and is ended with 77.
    QTimer::singleShot(0, &loop, [&] {
      button(page, QStringLiteral("Recovery"))->click();
      if (loop.isRunning())
        loop.exit(kStillRunning);
    });
    EXPECT_EQ(loop.exec(), c.exitCode);
    EXPECT_EQ(answer.question(), c.question);
    EXPECT_EQ(toast(), c.toast);
  }
  // The restore program is a process of its own that may still be working after the loop has
  // ended, so its output is awaited.
  ASSERT_TRUE(waitFor([&] { return QFile::exists(seenArguments); }, 10000));
  EXPECT_EQ(fileBytes(seenArguments),
            QFile::encodeName(QFileInfo(backup).canonicalFilePath() + QLatin1Char('\n') + userFolder() +
                              QLatin1Char('\n')));
}

}  // namespace BackupWidgetTest
