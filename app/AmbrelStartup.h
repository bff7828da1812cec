// The whole life of the GUI program between the application object and the
// end of main: crash handler, translations, the single-instance guard, the
// skin, the core (through the item models), the login, the main window with
// its tray icon and desktop alarm tip, the pages of the previous run, the
// event loop, then the shutdown in a fixed order and, on the restart code, a
// new process. Nothing else in the program starts or stops these singletons.
#pragma once

#include "AppTranslators.h"
#include "ProgramRestart.h"
#include "SingleInstance.h"

#include <QPointer>
#include <QString>

#include <memory>

class CAmbrelMainWidget;
class CDesktopInfoTipWidget;
class CLoginDlg;
class QApplication;
class QMenu;
class QMessageBox;
class QSystemTrayIcon;

class CAmbrelStartup {
public:
  static constexpr int kRestartExitCode = CProgramRestart::kExitCode;
  static constexpr int kTipRightGap = 40;  // the alarm tip's gap to the desktop's right edge
  static constexpr int kTipTop = 70;

  // What a test changes; the program uses the defaults.
  struct Options {
    bool installCrashHandler = true;  // tests keep the sanitizer's own handlers
    QString restartProgram;           // empty: the running executable
  };

  explicit CAmbrelStartup(QApplication& app);
  CAmbrelStartup(QApplication& app, const Options& options);
  ~CAmbrelStartup();
  CAmbrelStartup(const CAmbrelStartup&) = delete;
  CAmbrelStartup& operator=(const CAmbrelStartup&) = delete;

  // Runs the program to its end; 0 in every case (the event loop's result
  // only decides the restart).
  int run();

  // The name the program goes by: the executable's file name without folder
  // and without a trailing ".exe".
  static QString applicationNameOf(const QString& executablePath);
  // The sound folder of language, en_US's when the language has none.
  static QString soundFolderOf(const QString& programDir, const QString& language);
  // The text of the box a second start shows.
  static QString isRunningText(const QString& applicationName);
  // The box a second start shows, in the skin's look; the caller owns it.
  static QMessageBox* createIsRunningBox(const QString& applicationName);

  // For tests, while the event loop runs; null before and after.
  CAmbrelMainWidget* mainWindow() const;
  QSystemTrayIcon* trayIcon() const { return m_tray.get(); }

private:
  void prepareApplication();
  void installTranslators();
  bool passSingleInstanceGuard();
  void showIsRunning();
  void applySkinAndStyle();
  bool login();
  void buildTray();
  void buildMainWindow();
  void placeMainWindow();
  void showDesktopAlarmTip();
  void resumeLastRun();
  void showWizardWhenAsked();
  int runEventLoop();
  void shutdown(bool loggedIn, int exitCode);
  void destroyWindows();
  void recordPreviews();
  void restart();

  QApplication& m_app;
  Options m_options;
  QString m_programDir;
  QString m_applicationName;
  CAppTranslators m_translators;
  std::unique_ptr<CSingleInstance> m_instance;
  std::unique_ptr<CLoginDlg> m_login;
  std::unique_ptr<QSystemTrayIcon> m_tray;
  std::unique_ptr<QMenu> m_trayMenu;
  QPointer<CAmbrelMainWidget> m_mainWindow;
  QPointer<CDesktopInfoTipWidget> m_tip;
  QString m_userName;  // the logged-in user's, empty before the login
};

// At start-up with Gui/AutoStartTour: opens the first monitor page in the
// main window and starts its tour, when the user may open the page.
void startTourOnMonitor(CAmbrelMainWidget* mainWindow);
