// version.txt, the update check through the real core and the cloud
// stand-in's offer, the check thread, and the updater it starts.
#include "CoreSession.h"
#include "gateway/AppVersionInfo.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>

namespace {

// Tests CAppVersionInfo from its text file up to the process it starts. The fixture writes a
// version.txt into a temporary folder, the object reads it, and a check turns the numbers into a
// request whose answer becomes the update record. startUpdater() refuses until a check has found
// something newer; the thread runs that check by itself and reports through appUpdated. The last
// test runs the updater binary alone and looks at its exit code and output.
class AppVersionInfoTest : public ::testing::Test {
protected:
  QString writeVersionFile(const QByteArray& version, bool updatable)
  {
    const QString path = m_folder.filePath(QStringLiteral("version.txt"));
    // The file is flushed and closed when this local object goes away at the return, so the caller
    // can read it at once. Truncating makes a second call in the same test replace the first text.
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[info]\nappname=Ambrel\nversion=" + version + "\nreleasedate=20261217\nemail=ops@example.test\n");
    if (updatable)
      file.write("updatable=true\n");
    return path;
  }
  QTemporaryDir m_folder;
};

TEST_F(AppVersionInfoTest, VersionNumbersAndTheTextACheckSends)
{
  struct Case {
    const char* version;
    unsigned numbers[5];
    const char* request;
  };
  const Case cases[] = {
      {"V2.0.20.5.1", {2, 0, 20, 5, 1}, "1.20.20.5"},
      {"2.0.20.5", {0, 0, 0, 0, 0}, "-1.20.0.0"},
      {"3.1.4.1.5", {3, 1, 4, 1, 5}, "2.20.4.1"},
      {"v2.0.20.5.1", {0, 0, 20, 5, 1}, "-1.20.20.5"},  // only an upper-case V is dropped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    const CAppVersionInfo info(writeVersionFile(c.version, false));
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(info.versionNumber(i + 1), c.numbers[i]);
    EXPECT_EQ(info.requestText(), QLatin1String(c.request));
  }
  const CAppVersionInfo info(writeVersionFile("V2.0.20.5.1", false));
  EXPECT_TRUE(info.versionFileExists());
  EXPECT_EQ(info.appName(), QStringLiteral("Ambrel"));
  EXPECT_EQ(info.releaseDate(), QDate(2026, 12, 17));
  EXPECT_EQ(info.email(), QStringLiteral("ops@example.test"));
  EXPECT_FALSE(info.updatable());
}

TEST(AppVersionFile, TheBuildWritesANonUpdatableVersionFile)
{
  const CAppVersionInfo info(QStringLiteral(AMBREL_BIN_DIR "/version.txt"));
  ASSERT_TRUE(info.versionFileExists());
  EXPECT_EQ(info.appName(), QStringLiteral("Ambrel"));
  EXPECT_EQ(info.versionText().split(QLatin1Char('.')).size(), 5);
  EXPECT_TRUE(info.versionText().startsWith(QLatin1Char('V')));
  EXPECT_TRUE(info.releaseDate().isValid());
  EXPECT_FALSE(info.updatable());
}

TEST_F(AppVersionInfoTest, NoVersionFile)
{
  const CAppVersionInfo info(m_folder.filePath(QStringLiteral("missing.txt")));
  EXPECT_FALSE(info.versionFileExists());
  EXPECT_TRUE(info.versionText().isEmpty());
  EXPECT_EQ(info.versionNumber(1), 0u);
  EXPECT_FALSE(info.updatable());
}

// The stand-in offers 1.20.20.6: newer than the 1.20.20.5 that V2.0.20.5.1
// sends, not newer than 1.20.20.7, which the service hands back as it came.
TEST_F(AppVersionInfoTest, ACheckThroughTheCore)
{
  CAppVersionInfo newer(writeVersionFile("V2.0.20.5.1", true));
  EXPECT_TRUE(newer.checkUpdate());
  EXPECT_TRUE(newer.updateAvailable());
  AppUpdateRecord update = newer.update();
  EXPECT_EQ(update.versionText, QStringLiteral("V2.20.20.6"));
  EXPECT_EQ(update.reference, QLatin1String(CCoreSession::kOfferedReference));
  EXPECT_EQ(update.notes, QLatin1String(CCoreSession::kOfferedNotes));

  CAppVersionInfo same(writeVersionFile("V2.0.20.7.1", true));
  EXPECT_FALSE(same.checkUpdate());
  EXPECT_FALSE(same.updateAvailable());
  // The record is filled even when nothing newer is offered; only the available flag and the
  // result stay false.
  EXPECT_EQ(same.update().versionText, QStringLiteral("V2.20.20.7"));
  EXPECT_FALSE(same.startUpdater());
}

// The first check comes about a second after start (the turn counter is
// one for the process, so this test starts the first thread of it); the operator's accept
// starts the updater, announces false and ends the thread.
TEST_F(AppVersionInfoTest, TheCheckThreadAnnouncesAndTheUpdaterEndsIt)
{
  CAppVersionInfo info(writeVersionFile("V2.0.20.5.1", true));
  EXPECT_FALSE(info.startUpdater()) << "no update yet";
  std::atomic<int> available{0};
  std::atomic<int> gone{0};
  // The signal comes from the check thread while this one sleeps without an event loop, so a
  // queued call would not arrive in time. The direct connection runs the lambda on the emitting
  // thread, hence the atomic counters.
  QObject::connect(&info, &CAppVersionInfo::appUpdated, &info,
                   [&](bool on) { ++(on ? available : gone); }, Qt::DirectConnection);
  info.start();
  QDeadlineTimer deadline(10000);
  while (available.load() == 0 && !deadline.hasExpired())
    QThread::msleep(20);
  ASSERT_EQ(available.load(), 1);
  EXPECT_TRUE(info.checking());

  // The updater started here only prints the reference.
  qputenv("AMBREL_UPDATER_PRINT", "1");
  EXPECT_TRUE(info.startUpdater());
  qunsetenv("AMBREL_UPDATER_PRINT");
  EXPECT_EQ(gone.load(), 1);
  EXPECT_FALSE(info.updateAvailable());
  EXPECT_TRUE(QFileInfo(CCoreSession::home() + QStringLiteral("/updates")).isDir());
  EXPECT_TRUE(info.wait(2000));
  EXPECT_FALSE(info.checking());
}

TEST_F(AppVersionInfoTest, NotUpdatableSendsNothingAndAnnouncesNothing)
{
  // An earlier test in the same process may have left the folder, and the last check here is that
  // nothing creates it.
  QDir(CCoreSession::home() + QStringLiteral("/updates")).removeRecursively();
  CAppVersionInfo info(writeVersionFile("V2.0.20.5.1", false));
  std::atomic<int> announced{0};
  QObject::connect(&info, &CAppVersionInfo::appUpdated, &info, [&announced](bool) { ++announced; },
                   Qt::DirectConnection);
  info.start();
  // Longer than the second before a first check, so a thread that ignored the missing key would
  // have announced by now.
  QThread::msleep(2000);
  EXPECT_FALSE(info.checkUpdate());
  info.stopChecking();
  EXPECT_EQ(announced.load(), 0);
  EXPECT_TRUE(info.update().versionText.isEmpty()) << "no answer came, so nothing was asked";
  EXPECT_FALSE(info.startUpdater());
  EXPECT_FALSE(QFileInfo::exists(CCoreSession::home() + QStringLiteral("/updates")));
}

// Covers other schemes, control characters inside an https reference, a missing host and an
// argument shaped like a program option. Each must end with code 2, and only the complete https
// reference with 0.
TEST(AmbrelUpdater, OpensOnlyAnHttpsReference)
{
  struct Case {
    QString reference;
    int exitCode;
  };
  const Case cases[] = {
      {QStringLiteral("http://x"), 2},
      {QStringLiteral("file:///etc/passwd"), 2},
      {QStringLiteral("https://updates.example.test/a\nrm -rf /"), 2},
      {QStringLiteral("https://updates.example.test/a\tb"), 2},
      {QStringLiteral("https://"), 2},
      {QStringLiteral("-platform"), 2},
      {QStringLiteral("https://updates.example.test/ambrel?v=2"), 0},
  };
  QTemporaryDir updates;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reference.toStdString());
    QProcess updater;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("AMBREL_UPDATER_PRINT"), QStringLiteral("1"));
    updater.setProcessEnvironment(env);
    updater.start(QStringLiteral(AMBREL_BIN_DIR "/ambrel-updater"),
                  {c.reference, updates.path() + QLatin1Char('/'), QStringLiteral("Ambrel"), updates.path()});
    ASSERT_TRUE(updater.waitForFinished(20000));
    EXPECT_EQ(updater.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(updater.exitCode(), c.exitCode);
    const QByteArray printed = updater.readAllStandardOutput().trimmed();
    // A refused reference leaves standard output empty; an accepted one comes back byte for byte
    // after the line end is trimmed.
    EXPECT_EQ(printed, c.exitCode == 0 ? c.reference.toUtf8() : QByteArray());
  }
  EXPECT_TRUE(QDir(updates.path()).isEmpty()) << "the updater downloads nothing";
}

}  // namespace
