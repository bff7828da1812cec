// Scenes "devicetree", "devicetree-views" and "devicetree-menu": the monitor
// page's device panel over the real core and emulated devices: the default
// group and "Hall", a recorder with four channels (channel 2 on its sub
// stream), a camera that plays and one that is offline; the View tab with two
// saved views; the context menu of the connected recorder.
#include "SceneColors.h"
#include "ShotCore.h"
#include "ShotSceneRegistry.h"
#include "gateway/GlobalLogic.h"
#include "widgets/DeviceTree.h"
#include "widgets/DeviceTreeView.h"
#include "widgets/DeviceTreeWidget.h"
#include "widgets/ModelManager.h"
#include "widgets/Skin.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QStandardItem>
#include <QToolButton>

namespace {

constexpr int kPanelWidth = 280;
constexpr int kPanelHeight = 460;

struct TreeWorld {
  int camera = 0;
  int recorder = 0;
};

constexpr int kDemoCamera = 1;
constexpr int kDemoRecorder = 2;  // four channels

bool playing(long device, int channel)
{
  const QStandardItem* item =
      CModelManager::instance()->findChannelItem(LiveTreeModel, device, channel, ChannelItemKind);
  return item && item->data(ItemRole::Playing).toInt() == 1;
}

// The devices of the scene, connected, with the two previews open.
TreeWorld startWorld(QWidget* owner)
{
  TreeWorld w;
  auto* core = new CShotCore(owner);
  if (!core->loggedIn())
    return w;
  CShotCore::waitForDefaultGroup();
  const int hall = core->addGroup(QStringLiteral("Hall"));
  w.camera = core->addDemoDevice(kDemoCamera, 0, QStringLiteral("Lobby Camera"));
  core->addAbsentDevice(QStringLiteral("127.0.0.39"), 0, QStringLiteral("Parking Camera"));
  w.recorder = core->addDemoDevice(kDemoRecorder, hall > 0 ? hall : 0, QStringLiteral("Hall Recorder"));
  CModelManager* models = CModelManager::instance();
  CShotCore::waitFor([&] {
    const QStandardItem* camera = models->findItem(LiveTreeModel, w.camera);
    return models->findChannelItem(LiveTreeModel, w.recorder, 3, ChannelItemKind) && camera &&
           camera->data(ItemRole::Connected).toInt() == 1;
  });
  for (int window = 0; window < 4; ++window)
    Tarsk_Client_CreatePlayWindow(window, 0, 0);
  CGlobalLogic::instance()->startPreview(w.camera, 0, 1, 0);
  CShotCore::waitFor([&] { return playing(w.camera, 0); });
  CGlobalLogic::instance()->startPreview(w.recorder, 2, 2, 1);
  CShotCore::waitFor([&] { return playing(w.recorder, 2); });
  return w;
}

QWidget* panelScene(bool viewTab)
{
  auto* scene = new QWidget;
  auto* row = new QHBoxLayout(scene);
  row->setContentsMargins(0, 0, 0, 0);
  const TreeWorld world = startWorld(scene);
  if (viewTab) {
    CGlobalLogic::instance()->createViewProject(QStringLiteral("Entrance overview"), 0, 4);
    CGlobalLogic::instance()->createViewProject(QStringLiteral("Hall cameras"), 0, 9);
  }
  auto* panel = new CDeviceTreeWidget(scene, TreeUsageLiveView);
  row->addWidget(panel);
  scene->resize(kPanelWidth, kPanelHeight);
  if (viewTab)
    panel->viewButton()->click();
  else
    panel->onSelectDeviceChannel(world.recorder, 2);
  return scene;
}

// The menu stands beside the recorder's row as it would at the cursor.
QWidget* menuScene()
{
  auto* scene = new QWidget;
  fillWithWindowBack(scene);
  const TreeWorld world = startWorld(scene);
  auto* panel = new CDeviceTreeWidget(scene, TreeUsageLiveView);
  panel->setGeometry(0, 0, kPanelWidth, kPanelHeight);
  scene->resize(kPanelWidth + 230, kPanelHeight);
  const QStandardItem* recorder = CModelManager::instance()->findItem(LiveTreeModel, world.recorder);
  if (!recorder)
    return scene;
  CDeviceTreeView* view = panel->deviceTree()->treeView();
  view->setCurrentIndex(recorder->index());
  auto* menu = new QMenu(scene);
  menu->setWindowFlags(Qt::Widget);
  panel->deviceTree()->fillMenu(menu, recorder->index());
  menu->adjustSize();
  const QRect row = view->visualRect(recorder->index());
  const QPoint at = view->viewport()->mapTo(scene, row.center());
  menu->move(at.x() + 20, at.y());
  menu->show();
  menu->raise();
  scene->resize(menu->geometry().right() + 12, kPanelHeight);
  return scene;
}

}  // namespace

AMBREL_SHOT_SCENE(QStringLiteral("devicetree"), [](const ShotContext&) -> QWidget* { return panelScene(false); });
AMBREL_SHOT_SCENE(QStringLiteral("devicetree-views"), [](const ShotContext&) -> QWidget* { return panelScene(true); });
AMBREL_SHOT_SCENE(QStringLiteral("devicetree-menu"), [](const ShotContext&) -> QWidget* { return menuScene(); });
