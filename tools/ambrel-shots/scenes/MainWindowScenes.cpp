// Scenes "main-home", "main-home-light", "main-de" and "main-overflow": the
// main window over the real core with the administrator logged in, on its
// home page with the tabs Home, Monitor(1) and Playback (dark, light and in
// German); a narrow window with more tabs than fit and their menu open.
#include "AmbrelMainWidget.h"
#include "FuncWidgetManager.h"
#include "HomeWidget.h"
#include "MainTabBar.h"
#include "ShotCore.h"
#include "ShotSceneRegistry.h"
#include "gateway/AppVersionInfo.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QToolButton>

namespace MainWindowScenesFile {

// Deleted with the scene: the page factory and the version check that the
// window's parts bring up, after the pages and before the core.
class CSceneSingletons : public QObject {
public:
  ~CSceneSingletons() override
  {
    CFuncWidgetManager::release();
    CAppVersionInfo::release();
  }
};

// The window reads the logged-in user when it is made, so the core comes
// first; both go with the window, the core last.
CAmbrelMainWidget* loggedInWindow(const QSize& size)
{
  auto* core = new CShotCore(nullptr);
  auto* window = new CAmbrelMainWidget(nullptr, CAmbrelMainWidget::mainWindowFlags());
  (new CSceneSingletons)->setParent(window);
  core->setParent(window);
  window->setWindowTitle(QCoreApplication::applicationName());
  window->resize(size);
  return window;
}

QWidget* homeScene(const ShotContext&)
{
  CAmbrelMainWidget* window = loggedInWindow(QSize(1280, 800));
  window->onSelectedFuction(FuncPlayback);
  window->homeWidget()->onFuctionSelected(FuncMonitor);
  window->onSelectedFuction(FuncHome);
  return window;
}

// The menu is a window of its own: the picture puts it where it opens,
// under the overflow button.
QWidget* overflowScene(const ShotContext&)
{
  CAmbrelMainWidget* window = loggedInWindow(QSize(1000, 640));
  window->show();
  CShotCore::settle(200);
  for (int id : {FuncPlayback, FuncLog, FuncDeviceManager, FuncRecordSettings, FuncAlarmInfo})
    window->onSelectedFuction(id);
  window->homeWidget()->onFuctionSelected(FuncMonitor);
  CShotCore::settle(200);
  QPixmap picture = window->grab();

  CMainTabBar* bar = window->tabBar();
  QMenu* menu = bar->buildOverflowMenu();
  menu->ensurePolished();
  menu->adjustSize();
  const QPixmap menuPicture = menu->grab();
  const QToolButton* button = bar->overflowButton();
  const QPoint at = button->mapTo(window, button->rect().bottomLeft()) - QPoint(40, 0);
  {
    QPainter painter(&picture);
    painter.drawPixmap(at, menuPicture);
  }
  auto* label = new QLabel;
  label->setPixmap(picture);
  label->setFixedSize(picture.size() / picture.devicePixelRatio());
  // The window and its core go with the picture.
  window->hide();
  QObject::connect(label, &QObject::destroyed, [window] { delete window; });
  return label;
}

}  // namespace MainWindowScenesFile

AMBREL_SHOT_SCENE(QStringLiteral("main-home"), MainWindowScenesFile::homeScene, QStringLiteral("default"));
AMBREL_SHOT_SCENE(QStringLiteral("main-home-light"), MainWindowScenesFile::homeScene, QStringLiteral("light"));
AMBREL_SHOT_SCENE(QStringLiteral("main-de"), MainWindowScenesFile::homeScene, QStringLiteral("default"),
                  QStringLiteral("de_DE"));
AMBREL_SHOT_SCENE(QStringLiteral("main-overflow"), MainWindowScenesFile::overflowScene);
