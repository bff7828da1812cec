// The core settings file: defaults and made folders without a file, group
// and key names in any case, one spelling written back, the user's file
// apart from the program directory's, the record settings round trip, and
// the program-wide keys of the program directory's file.
#include "store/CoreSettings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "HubTestSupport.h"
#include "store/CorePaths.h"
#include "store/RecordPlanStore.h"

namespace {

// Gives each test a temporary home folder of its own through AMBREL_HOME, where the settings and
// path classes look for their files, and puts the environment back afterwards.
class CoreSettingsTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(m_home.isValid());
    // Whether the variable existed is kept apart from its value, because an unset variable and an
    // empty one both read as empty. TearDown needs the difference to choose between restoring and
    // unsetting.
    m_hadHome = qEnvironmentVariableIsSet("AMBREL_HOME");
    m_savedHome = qgetenv("AMBREL_HOME");
    qputenv("AMBREL_HOME", m_home.path().toLocal8Bit());
  }
  void TearDown() override
  {
    if (m_hadHome)
      qputenv("AMBREL_HOME", m_savedHome);
    else
      qunsetenv("AMBREL_HOME");
  }

  QString Home() const { return m_home.path(); }
  // Makes bob's folder on the way, so a test can write a file into it straight away. Further calls
  // find it there and return the same path.
  QString UserFolder() const
  {
    const QString folder = Home() + QStringLiteral("/data/users/bob");
    QDir().mkpath(folder);
    return folder;
  }
  // Replaces the whole file, as opening with WriteOnly truncates it. A failed ASSERT leaves only
  // this helper; the calling test goes on.
  static void Write(const QString& path, const QByteArray& text)
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }
  // A file that cannot be opened reads as empty, so the checks on its text fail in the calling
  // test.
  static QByteArray Read(const QString& path)
  {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

private:
  QTemporaryDir m_home;
  QByteArray m_savedHome;
  bool m_hadHome = false;
};

TEST_F(CoreSettingsTest, WithoutAFileTheFoldersLieInTheBaseFolderAndAreMade)
{
  const CCoreSettings settings(UserFolder());
  EXPECT_EQ(settings.FilePath(), UserFolder() + QStringLiteral("/config.ini"));
  const CoreFolders folders = settings.LoadFolders();
  EXPECT_EQ(folders.capture, UserFolder() + QStringLiteral("/pictures"));
  EXPECT_EQ(folders.download, UserFolder() + QStringLiteral("/downloads"));
  // Capture and download fall back to folders below the base folder, which the load also creates.
  // The record folder has no such default and stays empty.
  EXPECT_TRUE(folders.record.isEmpty());
  EXPECT_TRUE(QFileInfo(folders.capture).isDir());
  EXPECT_TRUE(QFileInfo(folders.download).isDir());

  const CoreRecordSettings record = settings.LoadRecordSettings();
  EXPECT_FALSE(record.isCover);
  EXPECT_EQ(record.leaveSpace, 0);
  EXPECT_EQ(record.packageTime, 30);
  EXPECT_TRUE(record.disks.isEmpty());
}

TEST_F(CoreSettingsTest, GroupAndKeyNamesAreReadInAnyCase)
{
  // Lies inside the temporary home, so if the folder exists afterwards, it was the load that made
  // it.
  const QString missing = Home() + QStringLiteral("/not/there");
  Write(UserFolder() + QStringLiteral("/config.ini"),
        "[path]\ncapturepath=" + missing.toUtf8() +
          "\nDOWNLOADPATH=/dl\n[RECORD]\niscover=true\nLeavespace=12\npackageTIME=45\n"
          "disks=/d1, /d2, /d3\n");
  const CCoreSettings settings(UserFolder());
  const CoreFolders folders = settings.LoadFolders();
  EXPECT_EQ(folders.capture, missing);
  EXPECT_FALSE(QFileInfo::exists(missing)) << "a folder named by the file is not made";
  EXPECT_EQ(folders.download, QStringLiteral("/dl"));
  const CoreRecordSettings record = settings.LoadRecordSettings();
  EXPECT_TRUE(record.isCover);
  EXPECT_EQ(record.leaveSpace, 12);
  EXPECT_EQ(record.packageTime, 45);
  // The comma-separated value comes back as three entries in file order, without the blanks that
  // follow the commas.
  EXPECT_EQ(record.disks, (QStringList{QStringLiteral("/d1"), QStringLiteral("/d2"), QStringLiteral("/d3")}));
}

TEST_F(CoreSettingsTest, WritingLeavesOneGroupInTheCanonicalSpellingAndKeepsOtherKeys)
{
  const QString file = UserFolder() + QStringLiteral("/config.ini");
  // The seed has the group in lower case with an old capture path, another key in that group, and
  // a foreign group, so replacing and keeping are both put to the test.
  Write(file, "[path]\ncapturepath=/old\nLanguage=de\n[Window]\nwidth=3\n");
  const CCoreSettings settings(UserFolder());
  settings.SaveFolders({QStringLiteral("/cap"), QStringLiteral("/rec"), QStringLiteral("/down")});
  CoreRecordSettings record;
  record.isCover = true;
  record.packageTime = 15;
  // The disks are out of alphabetical order, so a list that came back sorted would fail the
  // comparison at the end.
  record.disks = QStringList{QStringLiteral("/z"), QStringLiteral("/a"), QStringLiteral("/m")};
  settings.SaveRecordSettings(record);

  // The raw text is checked because reading ignores case: LoadFolders could not show whether
  // [path] still stands beside [Path]. The old capture entry is searched for in lowered text, so
  // that it is found in whatever spelling it might have survived.
  const QByteArray text = Read(file);
  EXPECT_TRUE(text.contains("[Path]")) << text.constData();
  EXPECT_FALSE(text.contains("[path]")) << text.constData();
  EXPECT_FALSE(text.toLower().contains("capturepath=/old")) << text.constData();
  EXPECT_TRUE(text.contains("CapturePath=/cap")) << text.constData();
  EXPECT_TRUE(text.contains("RecordPath=/rec")) << text.constData();
  EXPECT_TRUE(text.contains("Language=de")) << "another key of the group stays";
  EXPECT_TRUE(text.contains("[Window]")) << "another group stays";
  EXPECT_TRUE(text.contains("[Record]")) << text.constData();

  const CoreFolders folders = settings.LoadFolders();
  EXPECT_EQ(folders.capture, QStringLiteral("/cap"));
  EXPECT_EQ(folders.download, QStringLiteral("/down"));
  const CoreRecordSettings back = settings.LoadRecordSettings();
  EXPECT_TRUE(back.isCover);
  EXPECT_EQ(back.packageTime, 15);
  EXPECT_EQ(back.disks, record.disks) << "three disks in the order written";
}

TEST_F(CoreSettingsTest, TheUsersFileAndTheProgramDirectorysFileAreApart)
{
  // An empty folder selects the config.ini of the program directory, which AMBREL_HOME stands for
  // here. The braces matter: with parentheses around QString() the line would declare a function
  // instead of an object.
  const CCoreSettings beforeLogin{QString()};
  const CCoreSettings bob(UserFolder());
  EXPECT_EQ(beforeLogin.FilePath(), QDir(Home()).absolutePath() + QStringLiteral("/config.ini"));
  // Both objects save before either loads. If they shared a file, bob's later save would show up
  // in both reads.
  beforeLogin.SaveFolders({QStringLiteral("/app-cap"), QString(), QStringLiteral("/app-down")});
  bob.SaveFolders({QStringLiteral("/bob-cap"), QString(), QStringLiteral("/bob-down")});
  EXPECT_EQ(beforeLogin.LoadFolders().capture, QStringLiteral("/app-cap"));
  EXPECT_EQ(bob.LoadFolders().capture, QStringLiteral("/bob-cap"));
  EXPECT_TRUE(QFileInfo(UserFolder() + QStringLiteral("/config.ini")).isFile());
}

TEST_F(CoreSettingsTest, InitialAdministratorPassword)
{
  // An empty file text stands for no file at all. The last two rows mark the limit: 63 bytes are
  // taken as they are, while 64 bytes give the default "admin". The longer password is not cut,
  // since that would yield one that differs from the file's.
  struct Case {
    const char* name;
    QByteArray file;
    QByteArray expected;
  } cases[] = {
      {"no file", QByteArray(), "admin"},
      {"set", "[Security]\nAdminInitialPassword=Pa55\n", "Pa55"},
      {"names in another case", "[SECURITY]\nadmininitialpassword=lower\n", "lower"},
      {"beside the key settings", "[Security]\nUserKey=0011223344556677\nAdminInitialPassword=k\n", "k"},
      {"longer than a record holds", "[Security]\nAdminInitialPassword=" + QByteArray(64, 'x') + "\n", "admin"},
      {"63 bytes fit", "[Security]\nAdminInitialPassword=" + QByteArray(63, 'y') + "\n", QByteArray(63, 'y')},
  };
  for (const Case& c : cases) {
    // The cases take turns at one path, so the previous file has to go first or "no file" could
    // not be tested. Files that follow each other differ in length, for example 37 bytes with Pa55
    // and 38 with lower, so the settings cache described in the next test notices the change. A
    // new row needs a length unlike its neighbour's.
    QFile::remove(Home() + QStringLiteral("/config.ini"));
    if (!c.file.isEmpty())
      Write(Home() + QStringLiteral("/config.ini"), c.file);
    EXPECT_EQ(CCoreSettings(QString()).InitialAdminPassword(), c.expected) << c.name;
  }
}

TEST_F(CoreSettingsTest, UpgradeTimeoutIsWholeSecondsAboveZeroOrTheDefault)
{
  // Whatever is not a whole number above zero gives 600. That includes 1.5, which is not cut down
  // to 1.
  struct Case {
    const char* name;
    QByteArray file;
    int expected;
  } cases[] = {
      {"no file", QByteArray(), 600},
      {"no key", "[Upgrade]\nOther=1\n", 600},
      {"set", "[Upgrade]\nProgressTimeoutSeconds=90\n", 90},
      {"names in another case", "[upgrade]\nprogresstimeoutseconds=2\n", 2},
      {"zero", "[Upgrade]\nProgressTimeoutSeconds=0\n", 600},
      {"below zero", "[Upgrade]\nProgressTimeoutSeconds=-5\n", 600},
      {"not a number", "[Upgrade]\nProgressTimeoutSeconds=soon\n", 600},
      {"a fraction", "[Upgrade]\nProgressTimeoutSeconds=1.5\n", 600},
  };
  // A folder per case: files of one size written within a second look
  // unchanged to the settings cache of the process.
  int n = 0;
  for (const Case& c : cases) {
    const QString folder = Home() + QStringLiteral("/case%1").arg(++n);
    QDir().mkpath(folder);
    if (!c.file.isEmpty())
      Write(folder + QStringLiteral("/config.ini"), c.file);
    EXPECT_EQ(CCoreSettings(folder).UpgradeTimeoutSeconds(), c.expected) << c.name;
  }
}

// A capture or download before the first start-up, or after a caller emptied
// a folder, goes to the folder the settings file would give, never to the
// root of the file system. (The folders are the process's: each case has a
// process of its own, so the first read here comes before any load.)
TEST_F(CoreSettingsTest, AnEmptyFolderReadsAsTheDefaultOfTheSettingsFileInUse)
{
  CCorePaths* paths = CCorePaths::GetInstance();
  // Compared as std::string, so that a mismatch prints the two paths as readable text.
  EXPECT_EQ(paths->CaptureFolder().toStdString(), (Home() + QStringLiteral("/pictures")).toStdString());
  EXPECT_EQ(paths->DownloadFolder().toStdString(), (Home() + QStringLiteral("/downloads")).toStdString());
  // Nothing but the CaptureFolder call has made this folder: asking for it is enough.
  EXPECT_TRUE(QFileInfo(Home() + QStringLiteral("/pictures")).isDir());

  const QString folder = UserFolder();
  paths->Load(folder);
  // The Load before this makes bob's folder the base, so the emptied capture folder reads as its
  // pictures folder and no longer as the one below the home folder.
  paths->SetCaptureFolder(QString());
  EXPECT_EQ(paths->CaptureFolder().toStdString(), (folder + QStringLiteral("/pictures")).toStdString());
  const QString elsewhere = folder + QStringLiteral("/elsewhere");
  paths->SetDownloadFolder(elsewhere);
  EXPECT_EQ(paths->DownloadFolder().toStdString(), elsewhere.toStdString());
}

// The start-up loads the folders while the operator already sets them: each
// folder is in use the moment its call returns, and the next start-up reads
// the folder set last.
TEST_F(CoreSettingsTest, AFolderLoadOnAnotherThreadNeitherLosesNorUndoesAFolderSetMeanwhile)
{
  CCorePaths* paths = CCorePaths::GetInstance();
  const QString folder = UserFolder();
  // The folders follow the user's file from the first load on.
  paths->Load(folder);
  // Repeats the load on a thread of its own until Stop, so that loads fall before, between and
  // after the set calls below. The lambda refers to paths and folder, which are declared earlier
  // and therefore outlive the loader.
  CRepeatOnThread loader([&] { paths->Load(folder); });
  QString capture;
  QString download;
  // Each round uses a new name. If a load had read the file before a set call and applied its
  // values after it, the folder of an earlier round would come back and differ from the one
  // expected.
  for (int i = 0; i < 40; ++i) {
    capture = folder + QStringLiteral("/captures %1").arg(i);
    paths->SetCaptureFolder(capture);
    EXPECT_EQ(paths->CaptureFolder().toStdString(), capture.toStdString());
    download = folder + QStringLiteral("/downloads %1").arg(i);
    paths->SetDownloadFolder(download);
    EXPECT_EQ(paths->DownloadFolder().toStdString(), download.toStdString());
  }
  loader.Stop();

  // With the loader stopped, this load takes its values from the file, which shows that the last
  // folders set were also written and not only held in memory.
  paths->Load(folder);
  EXPECT_EQ(paths->CaptureFolder().toStdString(), capture.toStdString());
  EXPECT_EQ(paths->DownloadFolder().toStdString(), download.toStdString());
}

// The same for the record settings: what the operator stored is in force at
// once, and the next start-up reads it.
TEST_F(CoreSettingsTest, ARecordSettingsLoadOnAnotherThreadNeitherLosesNorUndoesSettingsStoredMeanwhile)
{
  CRecordPlanStore* plans = CRecordPlanStore::GetInstance();
  const QString folder = UserFolder();
  // Unlike the folder test, this one needs no load beforehand, because StoreRecordSettings is told
  // the folder with each call.
  CRepeatOnThread loader([&] { plans->LoadRecordSettings(folder); });
  CoreRecordSettings settings;
  for (int i = 0; i < 40; ++i) {
    settings.leaveSpace = 100 + i;
    settings.disks = QStringList{folder + QStringLiteral("/disk %1").arg(i)};
    plans->StoreRecordSettings(settings, folder);
    // One copy is taken and both fields are checked on it, so they come from the same moment. Two
    // separate reads could have a load in between.
    const CoreRecordSettings held = plans->RecordSettings();
    EXPECT_EQ(held.leaveSpace, settings.leaveSpace);
    EXPECT_EQ(held.disks, settings.disks);
  }
  loader.Stop();

  plans->LoadRecordSettings(folder);
  EXPECT_EQ(plans->RecordSettings().leaveSpace, settings.leaveSpace);
  EXPECT_EQ(plans->Disks(), settings.disks);
  // The store is one object for the process, so the default settings are put back and this test's
  // disks do not linger in it.
  plans->SetRecordSettings(CoreRecordSettings());
}

}  // namespace
