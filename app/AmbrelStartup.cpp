/*
 * Takes the process from its first setup to its last teardown. run() sets names and paths, loads
 * the settings, passes the single-instance guard, applies the skin and asks for the login; an
 * accepted login builds the tray and main window, resumes the last run and enters the event loop.
 * shutdown() also follows a login that was not accepted, and then skips the steps for windows and
 * previews. The program folder and application name from prepareApplication() and the user name
 * from login() feed the later steps.
 */
#include "AmbrelStartup.h"

#include "AmbrelMainWidget.h"
#include "CrashHandler.h"
#include "DesktopInfoTipWidget.h"
#include "FuncWidgetManager.h"
#include "LoginDlg.h"
#include "WizardDlg.h"
#include "common/ProgramDir.h"
#include "common/UserFolder.h"
#include "gateway/AppSettings.h"
#include "gateway/AppVersionInfo.h"
#include "gateway/AutoCapture.h"
#include "gateway/GlobalData.h"
#include "gateway/GlobalLogic.h"
#include "gateway/IniFile.h"
#include "gateway/UserRights.h"
#include "liveview/RealPlayWidget.h"
#include "liveview/VToolBtnPanel.h"
#include "widgets/AccessibleFactory.h"
#include "widgets/DesktopPlacement.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/ModelManager.h"
#include "widgets/Skin.h"

#include "TarskClient.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSystemTrayIcon>

CAmbrelStartup::CAmbrelStartup(QApplication& app) : CAmbrelStartup(app, Options()) {}

CAmbrelStartup::CAmbrelStartup(QApplication& app, const Options& options) : m_app(app), m_options(options) {}

CAmbrelStartup::~CAmbrelStartup() = default;

// Without a slash lastIndexOf() gives -1, so mid(0) keeps the whole text. A path ending in
// "/Ambrel.EXE" gives "Ambrel"; an ending other than .exe stays in the name.
QString CAmbrelStartup::applicationNameOf(const QString& executablePath)
{
  QString name = executablePath.mid(executablePath.lastIndexOf(QLatin1Char('/')) + 1);
  if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
    name.chop(4);
  return name;
}

// Both results end in a slash, so a file name can be appended directly. The en_US folder is the
// fallback and is returned without a check that it exists.
QString CAmbrelStartup::soundFolderOf(const QString& programDir, const QString& language)
{
  const QString folder = programDir + QStringLiteral("/sound/") + language + QLatin1Char('/');
  if (QFileInfo(folder).isDir())
    return folder;
  return programDir + QStringLiteral("/sound/en_US/");
}

QString CAmbrelStartup::isRunningText(const QString& applicationName)
{
  return QStringLiteral("%1 %2").arg(applicationName, QCoreApplication::translate("main", "is running"));
}

CAmbrelMainWidget* CAmbrelStartup::mainWindow() const
{
  return m_mainWindow.data();
}

// The order matters: the settings supply the language for the translators and the sound folder,
// and the translators come before the guard so that the "is running" message is already
// translated.
int CAmbrelStartup::run()
{
  prepareApplication();
  loadSettings();
  installTranslators();
  CGlobalData::instance()->setSoundDir(soundFolderOf(m_programDir, settingLanguage()));
  if (!passSingleInstanceGuard()) {
    showIsRunning();
    return 0;
  }
  m_app.addLibraryPath(CProgramDir::ExecutableDir() + QStringLiteral("/plugins"));
  applySkinAndStyle();
  // The toast exists before the first core event can ask for it.
  FancyMessageBox::instance();
  CModelManager::instance();
  const bool loggedIn = login();
  int exitCode = 0;
  if (loggedIn) {
    buildMainWindow();
    resumeLastRun();
    exitCode = runEventLoop();
  }
  shutdown(loggedIn, exitCode);
  // The event loop's exit code is not passed on to the caller; shutdown() uses it to decide on a
  // restart.
  return 0;
}

void CAmbrelStartup::prepareApplication()
{
  if (m_options.installCrashHandler)
    CCrashHandler::install();
  // What screen readers get in place of some of Qt's interfaces.
  CAccessibleFactory::install();
  m_programDir = CProgramDir::Root();
  m_applicationName = applicationNameOf(QCoreApplication::applicationFilePath());
  QCoreApplication::setApplicationName(m_applicationName);
}

void CAmbrelStartup::installTranslators()
{
  m_translators.install(m_programDir + QStringLiteral("/translations/"), settingLanguage());
}

// The guard is a member, not a local, because restart() must release it before the new process
// starts and shutdown() destroys it near the end.
bool CAmbrelStartup::passSingleInstanceGuard()
{
  m_instance = std::make_unique<CSingleInstance>(m_applicationName);
  return m_instance->acquire();
}

// The box has no parent, so the caller owns it; showIsRunning() holds it in a unique_ptr.
QMessageBox* CAmbrelStartup::createIsRunningBox(const QString& applicationName)
{
  auto* box = new QMessageBox(QMessageBox::Information, QString(), isRunningText(applicationName));
  box->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  // Only the box wears the skin: the application is not skinned yet, and
  // reading the skin's colours starts nothing.
  loadSkin();
  box->setWindowIcon(skinIcon(QStringLiteral("/icons/ambrel.png")));
  box->setStyleSheet(skinStyleSheet());
  // The skin's buttons carry text only.
  box->setStandardButtons(QMessageBox::Ok);
  // button() returns null until the standard buttons are set, so this has to follow that call.
  box->button(QMessageBox::Ok)->setIcon(QIcon());
  return box;
}

void CAmbrelStartup::showIsRunning()
{
  const std::unique_ptr<QMessageBox> box(createIsRunningBox(m_applicationName));
  box->exec();
}

void CAmbrelStartup::applySkinAndStyle()
{
  loadSkin();
  m_app.setWindowIcon(skinIcon(QStringLiteral("/icons/ambrel.png")));
  m_app.setStyleSheet(skinStyleSheet());
}

bool CAmbrelStartup::login()
{
  m_login = std::make_unique<CLoginDlg>();
  // onAccept() is tried only with automatic login switched on; if it fails, the dialog opens as
  // usual and the user can still log in by hand.
  bool accepted = settingAutoLogin() && m_login->onAccept();
  if (!accepted)
    accepted = m_login->exec() == QDialog::Accepted;
  if (accepted)
    m_userName = CUserRights::loggedInUserName();
  return accepted;
}

void CAmbrelStartup::buildMainWindow()
{
  // Closing the last window ends the event loop. The tray's Quit relies on this, as it only closes
  // windows.
  m_app.setQuitOnLastWindowClosed(true);
  buildTray();
  CFuncWidgetManager::instance();
  m_mainWindow = new CAmbrelMainWidget(nullptr, CAmbrelMainWidget::mainWindowFlags());
  m_tray->show();
  CGlobalLogic* gateway = CGlobalLogic::instance();
  gateway->loadDevices();
  gateway->loadViewProjects();
  placeMainWindow();
  QObject::connect(m_tray.get(), &QSystemTrayIcon::activated, m_mainWindow.data(),
                   &CAmbrelMainWidget::OnSystemTrayClicked);
  showDesktopAlarmTip();
}

void CAmbrelStartup::buildTray()
{
  m_trayMenu = std::make_unique<QMenu>();
  QAction* quit = m_trayMenu->addAction(QCoreApplication::translate("main", "Quit"));
  // Closing the windows instead of quitting outright lets the main window's closeEvent() record
  // its monitor pages and write the logout entry.
  QObject::connect(quit, &QAction::triggered, &m_app, &QApplication::closeAllWindows);
  m_tray = std::make_unique<QSystemTrayIcon>(m_app.windowIcon());
  m_tray->setToolTip(m_applicationName);
  // The tray icon does not take ownership of the menu, so m_trayMenu has to keep it alive.
  m_tray->setContextMenu(m_trayMenu.get());
}

void CAmbrelStartup::placeMainWindow()
{
  m_mainWindow->setWindowTitle(m_applicationName);
  m_mainWindow->setMinimumSize(settingMinimumSize());
  const QSize size = settingWindowSize();
  // Set before the window is shown, also for a maximised or minimised start, so that the window
  // has this size and place to return to when restored.
  m_mainWindow->setGeometry(QRect(CDesktopPlacement::centredOrigin(size, CDesktopPlacement::desktop()), size));
  switch (settingWindowStatus()) {
  case 2:
    m_mainWindow->showMaximized();
    break;
  case 1:
    m_mainWindow->showMinimized();
    break;
  default:
    m_mainWindow->show();
    break;
  }
}

void CAmbrelStartup::showDesktopAlarmTip()
{
  // The tip is optional: without a widget of this type, startup goes on and m_tip stays null.
  m_tip = qobject_cast<CDesktopInfoTipWidget*>(CFuncWidgetManager::instance()->getWidget(FuncDesktopTip));
  if (!m_tip)
    return;
  QObject::connect(m_tip.data(), &CDesktopInfoTipWidget::showFunction, m_mainWindow.data(),
                   &CAmbrelMainWidget::onSelectedFuction);
  QObject::connect(CModelManager::instance(), &CModelManager::updateUnprocessedAlarmNum, m_tip.data(),
                   &CDesktopInfoTipWidget::onUpdateUnprocessedInfoNum);
  const QRect desktop = CDesktopPlacement::desktop();
  // On a desktop that starts at x 0 and is 1920 wide, a tip 300 wide gets its left edge at 1620
  // less kTipRightGap. Adding the desktop's own x and y keeps this right when it does not start at
  // 0.
  m_tip->move(desktop.x() + desktop.width() - m_tip->width() - kTipRightGap, desktop.y() + kTipTop);
  m_tip->show();
}

void CAmbrelStartup::resumeLastRun()
{
  if (userResumePreview(m_userName)) {
    CGlobalData::instance()->setResumePreview(true);
    const PreviewLayout layout = CGlobalData::readPreviewXml(CUserFolder::Path(m_userName, CUserFolder::LocalAccount));
    CFuncWidgetManager* pages = CFuncWidgetManager::instance();
    for (const PreviewPage& page : layout.pages) {
      // Saved page numbers count from 0, so pageNo 0 opens FuncMonitorPage1 and pageNo 1 the id
      // after it.
      const int functionId = page.pageNo + FuncMonitorPage1;
      m_mainWindow->onSelectedFuction(functionId);
      // The window mode is set only where the page exists; onSelectedFuction() may have refused to
      // open it for lack of rights.
      if (auto* monitor = qobject_cast<CRealPlayWidget*>(pages->existingWidget(functionId)))
        monitor->setWindowMode(page.wndCount);
    }
  }
  if (CIniFile(appConfigPath()).value(QStringLiteral("Gui/AutoStartTour"), false).toBool())
    startTourOnMonitor(m_mainWindow);
  Tarsk_Client_EnableAutoModDeviceIP(userAutoModifyIp(m_userName) ? 1 : 0);
  showWizardWhenAsked();
  CAutoCapture::instance()->onAutoCapture(settingAutoCapture(), settingAutoCaptureTime());
}

void CAmbrelStartup::showWizardWhenAsked()
{
  // Cloud accounts bring their devices with them: no wizard.
  if (!settingShowWizard() || CUserRights::loggedInAccountKind() != 0)
    return;
  // The main window is the parent and deletes the wizard with itself. show() does not block, so
  // the rest of the startup continues while the wizard is open.
  auto* wizard = new CWizardDlg(m_mainWindow);
  QObject::connect(wizard, &CWizardDlg::sig_action, m_mainWindow.data(), &CAmbrelMainWidget::onSelectedFuction);
  wizard->show();
}

int CAmbrelStartup::runEventLoop()
{
  return m_app.exec();
}

void CAmbrelStartup::shutdown(bool loggedIn, int exitCode)
{
  if (loggedIn) {
    // The windows go first, while the function manager, gateway and models they use still exist.
    // The previews are written after that, but before the function manager is released.
    destroyWindows();
    recordPreviews();
  }
  CAutoCapture::release();
  // The version check reaches into the core: it ends before the core does.
  CAppVersionInfo::release();
  CGlobalLogic::release();
  saveSettings();
  CFuncWidgetManager::release();
  CModelManager::release();
  // This comes after saveSettings(), so the new process reads the saved values, and before
  // m_instance.reset(), because restart() still calls the guard.
  if (exitCode == kRestartExitCode)
    restart();
  m_login.reset();
  m_app.setStyleSheet(QString());
  m_instance.reset();
  m_translators.remove();
}

void CAmbrelStartup::destroyWindows()
{
  delete m_tip.data();
  // Deleting the main window also deletes the windows opened by dragging out tabs. A window that
  // is already gone reads as null here, and deleting null does nothing.
  delete m_mainWindow.data();
  m_trayMenu.reset();
  m_tray.reset();
}

void CAmbrelStartup::recordPreviews()
{
  CGlobalData::writeResumedPreviews(m_userName);
}

void CAmbrelStartup::restart()
{
  // The new process must pass its own guard.
  m_instance->release();
  const QString program =
      m_options.restartProgram.isEmpty() ? QCoreApplication::applicationFilePath() : m_options.restartProgram;
  // The process is detached, so it outlives this one, and it starts without arguments: those of
  // the current run are not handed on.
  QProcess::startDetached(program, QStringList());
}

void startTourOnMonitor(CAmbrelMainWidget* mainWindow)
{
  if (!mainWindow)
    return;
  // Opening the page the normal way applies the rights check, and the page may be refused; the
  // current function tells afterwards whether it was shown.
  mainWindow->onSelectedFuction(FuncMonitorPage1);
  // A refused page is not shown; its tour must not run unseen either.
  if (mainWindow->currentFunction() != FuncMonitorPage1)
    return;
  if (auto* page = qobject_cast<CRealPlayWidget*>(CFuncWidgetManager::instance()->existingWidget(FuncMonitorPage1)))
    page->onTriggerFunction(CVToolBtnPanel::FuncTour);
}
