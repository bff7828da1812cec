// Scenes "deviceconfig-*": the Device Config page over the real core and the
// demo world's 4-channel recorder: nothing bound; the function panel of the
// whole recorder and of one of its channels; the system page (also in
// German) and its daylight-saving dialog; the PTZ page of channel 2; the
// encoding container's Media tab of channel 2 (also in German); the tool
// tabs; and the question after a save that needs a restart.
#include "DeviceConfigSceneSupport.h"
#include "SceneColors.h"
#include "ScenePicture.h"
#include "ShotCore.h"
#include "ShotSceneRegistry.h"
#include "deviceconfig/DeviceConfigWidget.h"
#include "deviceconfig/encode/EncodeConfig.h"
#include "deviceconfig/encode/EncodeMediaConfig.h"
#include "deviceconfig/framework/ConfigFunctionId.h"
#include "deviceconfig/framework/ConfigMessages.h"
#include "deviceconfig/framework/DeviceConfigPanel.h"
#include "deviceconfig/general/ChannelNameSet.h"
#include "deviceconfig/general/DSTSettingDlg.h"
#include "deviceconfig/general/OutputModeConfig.h"
#include "deviceconfig/general/RegionalCoverageWidget.h"
#include "deviceconfig/tools/ResumeDefaultConfig.h"
#include "deviceconfig/tools/ToolManagerConfig.h"
#include "widgets/DeviceTreeView.h"
#include "widgets/MessageBox.h"
#include "widgets/ModelManager.h"
#include "widgets/ModelRoles.h"

#include <QLabel>
#include <QPainter>
#include <QStandardItem>
#include <QToolButton>
#include <QtEndian>

namespace device_config_scenes {

const QSize kSceneSize(1180, 720);
constexpr int kRecorderDemo = 2;   // the demo world's 4-channel recorder
constexpr int kCameraDemo = 1;

bool connectedInTree(int device)
{
  QStandardItem* item = CModelManager::instance()->findItem(LiveTreeModel, device);
  return item && item->data(ItemRole::Connected).toInt() == 1;
}

// The hub over a site of the demo recorder and camera, both logged in.
SHubScene makeHub()
{
  auto* core = new CShotCore(nullptr);
  CShotCore::waitForDefaultGroup();
  // Names as an installer gives them: the same in every language.
  const int site = core->addGroup(QStringLiteral("Site A"));
  const int recorder = core->addDemoDevice(kRecorderDemo, site, QStringLiteral("DVR-01"));
  const int camera = core->addDemoDevice(kCameraDemo, site, QStringLiteral("IPC-01"));
  auto* hub = new CDeviceConfigWidget;
  core->setParent(hub);
  fillWithWindowBack(hub);
  hub->resize(kSceneSize);
  hub->show();
  CShotCore::waitFor([recorder, camera] { return connectedInTree(recorder) && connectedInTree(camera); });
  return {hub, recorder, camera};
}

// Picks a device, or one of its channels, in the tree as the operator would.
void pickNode(const SHubScene& scene, int deviceId, int channel)
{
  CDeviceConfigPanel* panel = scene.hub->panel();
  const int loads = panel->loadCount();
  QStandardItem* device = CModelManager::instance()->findItem(LiveTreeModel, deviceId);
  if (!device)
    return;
  QStandardItem* node = device;
  for (int row = 0; channel >= 0 && row < device->rowCount(); ++row) {
    if (device->child(row)->data(ItemRole::Id).toInt() == channel)
      node = device->child(row);
  }
  scene.hub->deviceTree()->selectIndex(node->index());
  CShotCore::waitFor([panel, loads] { return panel->loadCount() > loads; });
}

void pick(const SHubScene& scene, int channel)
{
  pickNode(scene, scene.recorder, channel);
}

void pickDevice(const SHubScene& scene, int device)
{
  pickNode(scene, device, -1);
}

void open(const SHubScene& scene, int functionId, CConfigPageBase* page)
{
  const int loads = page ? page->loadCount() : 0;
  scene.hub->onFunctionSelected(functionId);
  if (page)
    CShotCore::waitFor([page, loads] { return page->loadCount() > loads && page->isEnabled(); });
  CShotCore::settle(150);
}

CConfigPageBase* pageOf(const SHubScene& scene, int functionId)
{
  return qobject_cast<CConfigPageBase*>(scene.hub->functionPage(functionId));
}

QWidget* unboundScene(const ShotContext&)
{
  const SHubScene scene = makeHub();
  CShotCore::settle(150);
  return scene.hub;
}

QWidget* panelScene(int channel)
{
  const SHubScene scene = makeHub();
  pick(scene, channel);
  CShotCore::settle(150);
  return scene.hub;
}

QWidget* pageScene(int channel, int functionId)
{
  const SHubScene scene = makeHub();
  pick(scene, channel);
  open(scene, functionId, pageOf(scene, functionId));
  return scene.hub;
}

QWidget* toolScene(const ShotContext&)
{
  const SHubScene scene = makeHub();
  pick(scene, -1);
  auto* tool = qobject_cast<CToolManagerConfig*>(scene.hub->functionPage(ConfigFuncTool));
  CConfigPageBase* first = tool ? tool->resumeDefaultPage() : nullptr;
  const int loads = first ? first->loadCount() : 0;
  scene.hub->onFunctionSelected(ConfigFuncTool);
  if (first)
    CShotCore::waitFor([first, loads] { return first->loadCount() > loads && first->isEnabled(); });
  CShotCore::settle(150);
  return scene.hub;
}

// The Media tab once its record and both streams' bit rates are in.
QWidget* encodeScene(const ShotContext&)
{
  const SHubScene scene = makeHub();
  pick(scene, 2);
  auto* container = qobject_cast<CEncodeConfig*>(scene.hub->functionPage(ConfigFuncEncode));
  CEncodeMediaConfig* media = container ? container->mediaPage() : nullptr;
  int rates = 0;
  QObject::connect(scene.hub, &CDeviceConfigWidget::updateQualifiedRate, scene.hub, [&rates] { ++rates; });
  open(scene, ConfigFuncEncode, media);
  CShotCore::waitFor([&rates] { return rates >= 2; });
  CShotCore::settle(150);
  return scene.hub;
}

// The page dimmed, as a modal box leaves it, with the window over it.
QWidget* withWindowOver(QWidget* page, QWidget* window)
{
  window->show();
  CShotCore::settle(200);
  QPixmap picture = page->grab();
  {
    QPainter painter(&picture);
    painter.fillRect(picture.rect(), QColor(0, 0, 0, 110));
    const QSize free = page->size() - window->size();
    painter.drawPixmap(QPoint(free.width() / 2, free.height() / 2), window->grab());
  }
  window->hide();
  window->deleteLater();
  return composedPictureScene(page, picture);
}

QWidget* dstScene(const ShotContext&)
{
  const SHubScene scene = makeHub();
  pick(scene, -1);
  CConfigPageBase* system = pageOf(scene, ConfigFuncSystem);
  open(scene, ConfigFuncSystem, system);
  // The dialog as the page's Setting button fills it: the loaded rules, in
  // the system year.
  const char* record = system->buffer();
  const int year = qFromLittleEndian<qint32>(record + 8620);
  SDstRule start = SDstRule::fromBytes(QByteArray(record + 8764, SDstRule::kBytes));
  SDstRule end = SDstRule::fromBytes(QByteArray(record + 8788, SDstRule::kBytes));
  start.year = end.year = year;
  auto* dialog = new CDSTSettingDlg;
  dialog->fill(start, end);
  return withWindowOver(scene.hub, dialog);
}

QWidget* restartScene(const ShotContext&)
{
  const SHubScene scene = makeHub();
  pick(scene, -1);
  open(scene, ConfigFuncSystem, pageOf(scene, ConfigFuncSystem));
  // The question the hub asks after the device answered -100, with its two buttons.
  auto* box = new CMessageBox(CMessageBox::Question, CConfigMessages::restartTitle(),
                              CConfigMessages::restartQuestion(QStringLiteral("DVR-01")), QDialogButtonBox::NoButton,
                              scene.hub, false);
  box->addButton(CConfigMessages::yes(), QDialogButtonBox::ActionRole);
  box->addButton(CConfigMessages::no(), QDialogButtonBox::ActionRole);
  box->show();
  CShotCore::settle(200);
  QPixmap picture = scene.hub->grab();
  {
    QPainter painter(&picture);
    const QPoint at = box->geometry().topLeft() - scene.hub->geometry().topLeft();
    painter.drawPixmap(at, box->grab());
  }
  box->hide();
  delete box;
  return composedPictureScene(scene.hub, picture);
}

// The overlay page of channel 1 with the channel's still picture, its
// title and time labels and, besides the mask the demo record shows, a
// second one the operator added with "+" and dragged over the picture.
QWidget* overlayScene(const ShotContext&)
{
  const SHubScene scene = makeHub();
  pick(scene, 1);
  auto* page = qobject_cast<COutputModeConfig*>(scene.hub->functionPage(ConfigFuncOverlay));
  open(scene, ConfigFuncOverlay, page);
  if (!page)
    return scene.hub;
  auto* video = page->findChild<QLabel*>(QStringLiteral("Video"));
  CShotCore::waitFor([video] { return video && !video->pixmap().isNull(); });
  if (auto* add = page->findChild<QToolButton*>(QStringLiteral("toolButtonAddReginMask")))
    add->click();
  if (CRegionalCoverageWidget* mask = page->regionMask(1)) {
    const QRect preview = page->previewRect();
    mask->setGeometry(preview.x() + 300, preview.y() + 200, 120, 80);
  }
  CShotCore::settle(150);
  return scene.hub;
}

// The channel-name dialog as the overlay page fills it from the record's
// title slots and channel counts.
QWidget* channelNamesScene(const ShotContext&)
{
  const SHubScene scene = makeHub();
  pick(scene, 0);
  CConfigPageBase* page = pageOf(scene, ConfigFuncOverlay);
  open(scene, ConfigFuncOverlay, page);
  if (!page)
    return scene.hub;
  auto* video = page->findChild<QLabel*>(QStringLiteral("Video"));
  CShotCore::waitFor([video] { return video && !video->pixmap().isNull(); });
  const char* record = page->buffer();
  const qint64 counted = qint64(qFromLittleEndian<qint32>(record + 8)) + qFromLittleEndian<qint32>(record + 12);
  const int total = int(qBound(qint64(0), counted, qint64(CChannelNameSet::kSlots)));
  auto* dialog = new CChannelNameSet;
  dialog->setChannelNames(record + COutputModeConfig::kTitleSlots, total);
  dialog->resize(COutputModeConfig::channelNameDialogSize(total));
  return withWindowOver(scene.hub, dialog);
}

}  // namespace device_config_scenes

AMBREL_SHOT_SCENE(QStringLiteral("deviceconfig-unbound"), device_config_scenes::unboundScene);
AMBREL_SHOT_SCENE(QStringLiteral("deviceconfig-panel"),
                  [](const ShotContext&) { return device_config_scenes::panelScene(-1); });
AMBREL_SHOT_SCENE(QStringLiteral("deviceconfig-panel-channel"),
                  [](const ShotContext&) { return device_config_scenes::panelScene(1); });
AMBREL_SHOT_SCENE(QStringLiteral("deviceconfig-system"),
                  [](const ShotContext&) { return device_config_scenes::pageScene(-1, ConfigFuncSystem); });
AMBREL_SHOT_SCENE(
    QStringLiteral("deviceconfig-system-de"),
    [](const ShotContext&) { return device_config_scenes::pageScene(-1, ConfigFuncSystem); }, QString(),
    QStringLiteral("de_DE"));
AMBREL_SHOT_SCENE(QStringLiteral("deviceconfig-dst"), device_config_scenes::dstScene);
AMBREL_SHOT_SCENE(QStringLiteral("deviceconfig-ptz"),
                  [](const ShotContext&) { return device_config_scenes::pageScene(2, ConfigFuncPtz); });
AMBREL_SHOT_SCENE(QStringLiteral("deviceconfig-encode"), device_config_scenes::encodeScene);
AMBREL_SHOT_SCENE(QStringLiteral("deviceconfig-encode-de"), device_config_scenes::encodeScene, QString(),
                  QStringLiteral("de_DE"));
AMBREL_SHOT_SCENE(QStringLiteral("deviceconfig-tool"), device_config_scenes::toolScene);
AMBREL_SHOT_SCENE(QStringLiteral("deviceconfig-restart"), device_config_scenes::restartScene);
AMBREL_SHOT_SCENE(QStringLiteral("deviceconfig-overlay"), device_config_scenes::overlayScene);
AMBREL_SHOT_SCENE(QStringLiteral("deviceconfig-overlay-de"), device_config_scenes::overlayScene, QString(),
                  QStringLiteral("de_DE"));
AMBREL_SHOT_SCENE(QStringLiteral("deviceconfig-channelnames"), device_config_scenes::channelNamesScene);
