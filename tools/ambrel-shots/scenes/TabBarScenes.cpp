// Scenes "tabbar" and "tabbar-overflow": the main window's tab bar as a strip.
// "tabbar" shows Home, Monitor(1) and Playback twice: with Home current, and
// with Playback current and the mouse over it, so its close button shows.
// "tabbar-overflow" is a bar too narrow for its six functions, with the menu
// of the hidden ones open under its button.
#include "MainTab.h"
#include "MainTabBar.h"
#include "SceneColors.h"
#include "ShotSceneRegistry.h"
#include "widgets/Skin.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

// Named, not anonymous: the scenes share compilation units, and each has
// its own tr() with its own context.
namespace tabbar_scene {

QString tr(const char* text)
{
  return QCoreApplication::translate("TabBarScene", text);
}

const int kBarHeight = 70;

struct SceneTab {
  int id;
  const char* name;
  const char* icon;
};

const SceneTab kHome{0, "Home", "/buttons/Home.png"};
const SceneTab kOpened[] = {
    {2, "Monitor(1)", "/buttons/Monitor.png"},      {7, "Playback", "/buttons/PlayBack.png"},
    {9, "Log", "/buttons/Log.png"},                 {6, "Device Manager", "/buttons/DeviceManager.png"},
    {12, "Alarm Info", "/buttons/AlarmInfo.png"},
};

void openTab(CMainTabBar* bar, const SceneTab& tab)
{
  bar->addTab(tr(tab.name), skinIcon(QLatin1String(tab.icon)), tab.id != 0, nullptr, tab.id);
}

CMainTabBar* addBar(QWidget* scene, QVBoxLayout* column, int width, int opened)
{
  auto* bar = new CMainTabBar(scene);
  bar->setFixedSize(width, kBarHeight);
  column->addWidget(bar);
  openTab(bar, kHome);
  for (int i = opened - 1; i >= 0; --i)
    openTab(bar, kOpened[i]);
  return bar;
}

QWidget* makeScene(int width)
{
  auto* scene = new QWidget;
  scene->setObjectName(QStringLiteral("MainWindow"));
  fillWithWindowBack(scene);
  auto* column = new QVBoxLayout(scene);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  column->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  scene->setFixedWidth(width);
  return scene;
}

// The bars count their room once they are on the screen.
void showNow(QWidget* scene)
{
  scene->show();
  for (int i = 0; i < 5; ++i)
    QCoreApplication::processEvents();
}

QWidget* tabBarStrip(const ShotContext&)
{
  const int width = 1000;
  QWidget* scene = makeScene(width);
  auto* column = static_cast<QVBoxLayout*>(scene->layout());
  CMainTabBar* homeCurrent = addBar(scene, column, width, 2);
  homeCurrent->setCurrentIndex(0);
  CMainTabBar* playbackCurrent = addBar(scene, column, width, 2);
  playbackCurrent->setCurrentIndex(7);
  scene->setFixedHeight(2 * kBarHeight + 16);
  showNow(scene);
  CMainTab* hovered = playbackCurrent->tab(7);
  QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
  QCoreApplication::sendEvent(hovered, &enter);
  return scene;
}

QWidget* tabBarOverflow(const ShotContext&)
{
  const int width = 900;
  QWidget* scene = makeScene(width);
  auto* column = static_cast<QVBoxLayout*>(scene->layout());
  CMainTabBar* bar = addBar(scene, column, width, 5);
  bar->setCurrentIndex(0);
  showNow(scene);

  // The menu is a window of its own: the picture puts it where it opens,
  // under the button and moved left as the bar opens it.
  QMenu* menu = bar->buildOverflowMenu();
  menu->ensurePolished();
  menu->adjustSize();
  const QPixmap picture = menu->grab();
  auto* shown = new QLabel(scene);
  shown->setPixmap(picture);
  shown->setFixedSize(menu->size());
  const QToolButton* button = bar->overflowButton();
  shown->move(button->mapTo(scene, button->rect().bottomLeft()) - QPoint(40, 0));
  shown->show();
  delete menu;
  scene->setFixedHeight(kBarHeight + shown->height() + 24);
  return scene;
}

}  // namespace tabbar_scene

AMBREL_SHOT_SCENE(QStringLiteral("tabbar"), tabbar_scene::tabBarStrip);
AMBREL_SHOT_SCENE(QStringLiteral("tabbar-overflow"), tabbar_scene::tabBarOverflow);
