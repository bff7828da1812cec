// The program's start-up and shutdown over the real core: the guard against
// a second start (held by a probe process or by the real program), the login
// that decides whether a main window is built, the main window's frame,
// state and place, the pages of the previous run, and the restart code.
#include "AppTestSupport.h"

#include "AmbrelMainWidget.h"
#include "AmbrelStartup.h"
#include "DesktopInfoTipWidget.h"
#include "FuncWidgetManager.h"
#include "LoginDlg.h"
#include "SingleInstance.h"
#include "WizardDlg.h"
#include "gateway/AppSettings.h"
#include "gateway/GlobalData.h"
#include "liveview/RealPlayWidget.h"
#include "widgets/DesktopPlacement.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QSystemTrayIcon>
#include <QThread>
#include <QTimer>

#include <csignal>
#include <functional>

namespace ambrel_startup_core_test {

// The probe serves in two roles: it holds the guard when started with "hold", and it stands in for
// the program that a restart launches.
const QString kProbe = QStringLiteral(AMBREL_BIN_DIR "/ambrel_instance_probe");
const QString kProgram = QStringLiteral(AMBREL_BIN_DIR "/Ambrel");
// An upper limit for waits that normally end much sooner; only a failing test uses it up.
const int kWaitMs = 60000;

// The name the program under test goes by: the test executable's.
QString runningName()
{
  // Runs inside the test process take their guard, window title and message text from this name.
  // The real executable, started as a child, goes by "Ambrel" instead.
  return CAmbrelStartup::applicationNameOf(QCoreApplication::applicationFilePath());
}

// The process id a lock file records, 0 without one.
qint64 lockOwner(const QString& lockPath)
{
  // An empty or non-numeric first line also gives 0, so a caller can poll for a child's id while
  // the file is still being made.
  QFile file(lockPath);
  if (!file.open(QIODevice::ReadOnly))
    return 0;
  return file.readLine().trimmed().toLongLong();
}

class AmbrelStartupCoreTest : public CAppTest {
protected:
  // What one run of the program met.
  struct RunOutcome {
    // Stays -1 until run() has returned.
    int result = -1;
    bool sawMainWindow = false;
    bool sawLoginDialog = false;
    QString boxText;  // the text of an information box that was answered
  };
  // Called once the main window is up; returns the exit code to end with, or
  // -1 when it ends the run itself (by closing the window).
  using OnMainWindow = std::function<int(CAmbrelStartup&)>;

  void SetUp() override
  {
    CAppTest::SetUp();
    linkBuildSkins();
    // The restarted probe gets no arguments, so the name of the guard and the file to report to
    // reach it through the inherited environment.
    qputenv("AMBREL_PROBE_NAME", runningName().toLocal8Bit());
    qputenv("AMBREL_PROBE_OUT", QFile::encodeName(homePath(QStringLiteral("probe.out"))));
  }
  void TearDown() override
  {
    // Children that a test has already killed come through here too. Each is waited for before its
    // QProcess is deleted, and before the base class takes the fixture down.
    for (QProcess* process : m_children) {
      process->kill();
      process->waitForFinished(kWaitMs);
      delete process;
    }
    CAppTest::TearDown();
  }

  // The administrator (or another account) logs in at start without the dialog.
  void saveAutoLogin(const QString& password, const QByteArray& moreSettings = QByteArray(),
                     const QByteArray& user = "admin", int type = 0)
  {
    // The password is passed in plain form and enciphered here. moreSettings follows the [Login]
    // keys directly, so it must open with a section header of its own, or its keys would count as
    // login settings.
    writeHomeFile(QStringLiteral("config.ini"),
                  "[Login]\nusername=" + user + "\npassword=" + encipherLoginPassword(password).toLatin1() +
                      "\nsavepassword=true\nautologin=true\ntype=" + QByteArray::number(type) + "\n" + moreSettings);
    resetSettingsForTest();
  }

  // Runs the program in this process; modal boxes and the login dialog are
  // answered by closing them.
  RunOutcome runProgram(const OnMainWindow& onMainWindow = OnMainWindow())
  {
    RunOutcome outcome;
    CAmbrelStartup::Options options;
    options.installCrashHandler = false;
    // A restart launches the probe and not a second copy of the tests, and its report shows what
    // was started.
    options.restartProgram = kProbe;
    CAmbrelStartup startup(*qApp, options);
    // run() blocks until the program ends, so the answers come from a timer. It also fires inside
    // the nested event loops of modal dialogs, which is where the boxes and the login wait.
    QTimer poll;
    bool ended = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      // Boxes are looked for before the main window, so one that opens over it is answered first.
      // A later box overwrites the text of an earlier one.
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        outcome.boxText = box->text();
        box->accept();
      } else if (auto* login = qobject_cast<CLoginDlg*>(QApplication::activeModalWidget())) {
        outcome.sawLoginDialog = true;
        login->onCancel();
      } else if (!ended && startup.mainWindow() && startup.mainWindow()->isVisible()) {
        // Set before the callback runs, because the timer keeps ticking and the callback must be
        // called just once even if it handles events itself.
        ended = true;
        outcome.sawMainWindow = true;
        const int code = onMainWindow ? onMainWindow(startup) : 0;
        // With -1 the loop keeps running, and run() returns only when the callback has set the
        // closing in motion. Without a callback the code is 0, which ends the run at once.
        if (code >= 0)
          QCoreApplication::exit(code);
      }
    });
    poll.start(20);
    outcome.result = startup.run();
    return outcome;
  }

  QProcess* startChild(const QString& program, const QStringList& arguments)
  {
    auto* process = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child needs no display, and its leak check is off, so neither affects what the test sees
    // of it.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    process->setProcessEnvironment(env);
    process->start(program, arguments);
    // From here the list owns the process: TearDown kills and deletes it, and callers must not
    // delete it themselves.
    m_children.append(process);
    return process;
  }

  // A probe holding the guard of this program.
  QProcess* holdGuard(const QString& name)
  {
    // Returns only after the probe has reported, so the guard is taken before the test goes on. A
    // start right after this can't slip in ahead of it.
    QProcess* holder = startChild(kProbe, {QStringLiteral("hold"), name});
    EXPECT_TRUE(holder->waitForReadyRead(kWaitMs));
    EXPECT_EQ(holder->readLine().trimmed(), QByteArray("held"));
    return holder;
  }

  // Collects paths, with folders and hidden files. Comparing two sets shows entries that were
  // added or removed, but not a change inside a file.
  QSet<QString> homeFiles() const
  {
    QSet<QString> files;
    QDirIterator it(m_home.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
      files.insert(it.next());
    return files;
  }

  QList<QProcess*> m_children;
};

TEST_F(AmbrelStartupCoreTest, SecondStartShowsIsRunningAndStartsNothingUntilTheFirstDies)
{
  QProcess* holder = holdGuard(runningName());
  // Taken after the probe holds the guard, so its lock file is in both sets and does not count as
  // a difference.
  const QSet<QString> before = homeFiles();

  const RunOutcome refused = runProgram();
  EXPECT_EQ(refused.result, 0);
  EXPECT_EQ(refused.boxText, runningName() + QStringLiteral(" is running"));
  EXPECT_FALSE(refused.sawLoginDialog);
  // No core, no log database, no settings written.
  EXPECT_EQ(homeFiles(), before);

  // A killed process can't release anything, so the next run has to take the guard over from a
  // dead owner.
  holder->kill();
  ASSERT_TRUE(holder->waitForFinished(kWaitMs));
  const RunOutcome started = runProgram();
  EXPECT_EQ(started.result, 0);
  EXPECT_TRUE(started.boxText.isEmpty());
  // Cancelled at the login: the core ran and was shut down, the settings
  // were saved, and the guard is free again.
  EXPECT_TRUE(started.sawLoginDialog);
  EXPECT_FALSE(started.sawMainWindow);
  EXPECT_TRUE(QFileInfo::exists(homePath(QStringLiteral("ErrorLog"))));
  EXPECT_TRUE(QFileInfo::exists(homePath(QStringLiteral("config.ini"))));
  // An orderly end removes the lock file, unlike the kill above.
  EXPECT_FALSE(QFileInfo::exists(CSingleInstance::lockPath(runningName())));
}

TEST_F(AmbrelStartupCoreTest, TheRealProgramHoldsTheGuardAndANewStartTakesItOverAfterSigkill)
{
  const QString lock = CSingleInstance::lockPath(QStringLiteral("Ambrel"));
  QProcess* first = startChild(kProgram, {});
  // Waits for the child's own process id, since the mere existence of the file would not show who
  // holds the guard.
  ASSERT_TRUE(runEventsUntil([&] { return lockOwner(lock) == first->processId(); }, kWaitMs));
  QProcess* probe = startChild(kProbe, {QStringLiteral("hold"), QStringLiteral("Ambrel")});
  ASSERT_TRUE(probe->waitForReadyRead(kWaitMs));
  EXPECT_EQ(probe->readLine().trimmed(), QByteArray("busy"));

  ::kill(static_cast<pid_t>(first->processId()), SIGKILL);
  // Waiting also reaps the killed process. Until then its id still exists in the system, and the
  // owner could pass for alive.
  ASSERT_TRUE(first->waitForFinished(kWaitMs));
  QProcess* second = startChild(kProgram, {});
  // The lock may still name the dead process at first, so the new id is the proof that it changed
  // hands.
  EXPECT_TRUE(runEventsUntil([&] { return lockOwner(lock) == second->processId(); }, kWaitMs));
  // It went on past the guard (to its login) instead of ending.
  EXPECT_FALSE(second->waitForFinished(1000));
}

TEST_F(AmbrelStartupCoreTest, RefusedAutoLoginShowsTheDialogAndEndsWithoutAWindow)
{
  // The automatic login fails on this password, so the dialog appears and runProgram cancels it.
  // That ends the run before a main window is built.
  saveAutoLogin(QStringLiteral("not-the-password"));
  const RunOutcome outcome = runProgram();
  EXPECT_EQ(outcome.result, 0);
  EXPECT_TRUE(outcome.sawLoginDialog);
  EXPECT_FALSE(outcome.sawMainWindow);
  // The application settings are saved all the same; no user folder was touched.
  EXPECT_TRUE(readHomeFile(QStringLiteral("config.ini")).contains("windowstatus"));
  EXPECT_FALSE(QFileInfo::exists(homePath(QStringLiteral("data/users/admin/preview.xml"))));
}

struct WindowCase {
  const char* name;
  // Kept as text because it goes into the settings file as it stands; "false" goes with a
  // frameless window.
  const char* hasFrame;
  int windowStatus;
  bool frameless;
  Qt::WindowState state;
};

class AmbrelStartupWindowTest : public AmbrelStartupCoreTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(AmbrelStartupWindowTest, MainWindowFollowsTheFrameAndStatusSettings)
{
  const WindowCase& c = GetParam();
  saveAutoLogin(QStringLiteral("admin"), QByteArray("[GUI]\nshowwizard=false\nhasframe=") + c.hasFrame +
                                             "\nwindowstatus=" + QByteArray::number(c.windowStatus) + "\n");
  const RunOutcome outcome = runProgram([&](CAmbrelStartup& startup) {
    CAmbrelMainWidget* window = startup.mainWindow();
    EXPECT_EQ(window->windowFlags().testFlag(Qt::FramelessWindowHint), c.frameless);
    // The normal state is the value 0 with no bit of its own, so for that case the whole state is
    // compared.
    EXPECT_TRUE(window->windowState().testFlag(c.state) || (c.state == Qt::WindowNoState && window->windowState() == Qt::WindowNoState));
    EXPECT_EQ(window->windowTitle(), runningName());
    // Spans all screens together, which is the area the window is centred on.
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    if (c.state == Qt::WindowNoState) {
      EXPECT_EQ(window->size(), QSize(1080, 720));
      // On a desktop of 1920 by 1080 this is (420, 180): half of 1920 - 1080 and half of 1080 -
      // 720.
      EXPECT_EQ(window->geometry().topLeft(), CDesktopPlacement::centredOrigin(QSize(1080, 720), desktop));
    }
    auto* tip = qobject_cast<CDesktopInfoTipWidget*>(CFuncWidgetManager::instance()->existingWidget(FuncDesktopTip));
    EXPECT_TRUE(tip && tip->isVisible());
    if (tip) {
      // Leaves 40 pixels to the right edge and 70 to the top. A tip 300 wide on a desktop 1920
      // wide starts at x 1580.
      EXPECT_EQ(tip->pos(), QPoint(desktop.width() - tip->width() - 40, 70));
    }
    QSystemTrayIcon* tray = startup.trayIcon();
    // The single entry is the one that the test of the last run's pages triggers to quit.
    EXPECT_TRUE(tray && tray->contextMenu() && tray->contextMenu()->actions().size() == 1);
    return 0;
  });
  EXPECT_EQ(outcome.result, 0);
  EXPECT_TRUE(outcome.sawMainWindow);
  EXPECT_FALSE(outcome.sawLoginDialog);
}

// Status 1 is minimised and 2 maximised, while 0 and the unlisted 7 both give a normal window. The
// names become part of the test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Settings, AmbrelStartupWindowTest,
                         ::testing::Values(WindowCase{"FramelessNormal", "false", 0, true, Qt::WindowNoState},
                                           WindowCase{"FramedMaximised", "true", 2, false, Qt::WindowMaximized},
                                           WindowCase{"Minimised", "false", 1, true, Qt::WindowMinimized},
                                           WindowCase{"OtherStatusIsNormal", "true", 7, false, Qt::WindowNoState}),
                         [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

TEST_F(AmbrelStartupCoreTest, ThePagesOfTheLastRunOpenAgainAndAreWrittenBackAtTheEnd)
{
  saveAutoLogin(QStringLiteral("admin"), "[GUI]\nshowwizard=false\n");
  writeHomeFile(QStringLiteral("data/users/admin/config.ini"), "[Monitor]\nResumePreview=true\n");
  // PageNo counts from 0, so 0 and 2 are the first and the third monitor page. The gap between
  // them shows that pages are opened by number and not in sequence.
  writeHomeFile(QStringLiteral("data/users/admin/preview.xml"),
                "<?xml version=\"1.0\"?>\n<preview>"
                "<page PageNo=\"0\" WndCount=\"9\" Detach=\"0\" Actived=\"0\">"
                "<Monitor WndNo=\"3\" DeviceID=\"7\" Channel=\"1\" Stream=\"1\" Record=\"0\" Audio=\"0\"/></page>"
                "<page PageNo=\"2\" WndCount=\"16\" Detach=\"0\" Actived=\"0\"/></preview>\n");
  // Filled while the program runs, because the data it counts belongs to the running core and is
  // looked at only before the shutdown.
  int resumed = 0;
  const RunOutcome outcome = runProgram([&](CAmbrelStartup& startup) {
    CFuncWidgetManager* pages = CFuncWidgetManager::instance();
    auto* first = qobject_cast<CRealPlayWidget*>(pages->existingWidget(FuncMonitorPage1));
    auto* third = qobject_cast<CRealPlayWidget*>(pages->existingWidget(FuncMonitorPage3));
    EXPECT_TRUE(first && first->getWindowMode() == 9);
    EXPECT_TRUE(third && third->getWindowMode() == 16);
    // Page number 1 is not in the file, so no widget may have been made for it.
    EXPECT_EQ(pages->existingWidget(FuncMonitorPage2), nullptr);
    resumed = CGlobalData::instance()->resumedPreviews().size();
    // The operator quits from the tray; the program ends with its windows.
    startup.trayIcon()->contextMenu()->actions().constFirst()->trigger();
    // No exit code is given: the quit entry closes the windows, and the run ends by that path.
    return -1;
  });
  EXPECT_TRUE(outcome.sawMainWindow);
  // The file lists one Monitor entry, on the first page; the third page has none to add.
  EXPECT_EQ(resumed, 1);
  const QByteArray written = readHomeFile(QStringLiteral("data/users/admin/preview.xml"));
  EXPECT_TRUE(written.contains("PageNo=\"0\" WndCount=\"9\"")) << written.constData();
  EXPECT_TRUE(written.contains("PageNo=\"2\" WndCount=\"16\"")) << written.constData();
}

TEST_F(AmbrelStartupCoreTest, AutoStartTourOpensTheFirstMonitorPage)
{
  for (const bool tour : {false, true}) {
    SCOPED_TRACE(tour);
    saveAutoLogin(QStringLiteral("admin"), QByteArray("[GUI]\nshowwizard=false\nAutoStartTour=") +
                                               (tour ? "true" : "false") + "\n");
    // Starts as the opposite of what is expected, so a run that never reaches the callback fails
    // the comparison below.
    bool pageOpen = !tour;
    const RunOutcome outcome = runProgram([&](CAmbrelStartup&) {
      pageOpen = CFuncWidgetManager::instance()->existingWidget(FuncMonitorPage1) != nullptr;
      return 0;
    });
    EXPECT_TRUE(outcome.sawMainWindow);
    EXPECT_EQ(pageOpen, tour);
  }
}

struct WizardCase {
  const char* name;
  int accountType;  // 0 local, 1 cloud
  // The setting as written to the file, while the next field is what should be seen. They differ
  // for the cloud account.
  bool showWizard;
  bool shown;
};

class AmbrelStartupWizardTest : public AmbrelStartupCoreTest, public ::testing::WithParamInterface<WizardCase> {};

TEST_P(AmbrelStartupWizardTest, TheWizardIsShownOnlyForALocalAccountThatAsksForIt)
{
  const WizardCase& c = GetParam();
  // The cloud stand-in's account, for the cloud case.
  writeHomeFile(QStringLiteral("world.json"),
                "{\"devices\": [], \"cloud\": {\"accounts\": [{\"name\": \"watcher\", \"password\": "
                "\"watch-pass\", \"devices\": []}]}}");
  // Set before the run that needs it and removed right after, so that later tests in this process
  // do not inherit it.
  qputenv("DEVEMU_WORLD", QFile::encodeName(homePath(QStringLiteral("world.json"))));
  const QByteArray settings = QByteArray("[GUI]\nshowwizard=") + (c.showWizard ? "true" : "false") +
                              "\n[Cloud]\nUrl=cloud.example.test\n";
  if (c.accountType == 1)
    saveAutoLogin(QStringLiteral("watch-pass"), settings, "watcher", 1);
  else
    saveAutoLogin(QStringLiteral("admin"), settings);
  bool shown = false;
  const RunOutcome outcome = runProgram([&](CAmbrelStartup& startup) {
    const auto* wizard = startup.mainWindow()->findChild<CWizardDlg*>();
    // A wizard that was never built and one that is built but hidden both count as not shown.
    shown = wizard && wizard->isVisible();
    return 0;
  });
  qunsetenv("DEVEMU_WORLD");
  // Two of the cases expect no wizard, which would also hold if no window had opened, so the
  // window is checked on its own.
  EXPECT_TRUE(outcome.sawMainWindow);
  EXPECT_EQ(shown, c.shown);
}

INSTANTIATE_TEST_SUITE_P(Accounts, AmbrelStartupWizardTest,
                         ::testing::Values(WizardCase{"LocalAsked", 0, true, true},
                                           WizardCase{"LocalSwitchedOff", 0, false, false},
                                           WizardCase{"CloudAsked", 1, true, false}),
                         [](const ::testing::TestParamInfo<WizardCase>& info) { return std::string(info.param.name); });

TEST_F(AmbrelStartupCoreTest, RestartCodeStartsOneNewProcessThatPassesTheGuard)
{
  // The plain exit code 0 runs first as the counterpart: it must start nothing.
  for (const int code : {0, CAmbrelStartup::kRestartExitCode}) {
    SCOPED_TRACE(code);
    // Removes the report of an earlier turn, which would otherwise pass for a new start.
    QFile::remove(homePath(QStringLiteral("probe.out")));
    saveAutoLogin(QStringLiteral("admin"), "[GUI]\nshowwizard=false\n");
    const RunOutcome outcome = runProgram([code](CAmbrelStartup&) { return code; });
    // The restart code is used up inside run(), which returns 0 for both codes.
    EXPECT_EQ(outcome.result, 0);
    EXPECT_TRUE(outcome.sawMainWindow);
    if (code == 0) {
      // That nothing starts can't be awaited as an event, so a wrongly started probe is given a
      // second to leave its file.
      QThread::msleep(1000);
      EXPECT_FALSE(QFileInfo::exists(homePath(QStringLiteral("probe.out"))));
      continue;
    }
    // The closing newline shows that the line is complete; the file alone might be caught half
    // written.
    EXPECT_TRUE(runEventsUntil([&] { return readHomeFile(QStringLiteral("probe.out")).endsWith('\n'); }, kWaitMs));
    // Gives a second process, had one been started, time to leave its mark before the exact
    // comparison.
    QThread::msleep(500);
    // Started once, with no arguments, and it took the guard the run released.
    EXPECT_EQ(readHomeFile(QStringLiteral("probe.out")), QByteArray("started 0 held\n"));
  }
}

}  // namespace ambrel_startup_core_test
