// Scenes of the network tab container over the real core and the demo
// recorder: its eight tabs with TCP/IP in front (also in German), and the
// RTSP tab refusing a port that the device's HTTP service takes.
#include "DeviceConfigSceneSupport.h"
#include "ScenePicture.h"
#include "ShotCore.h"
#include "ShotSceneRegistry.h"
#include "deviceconfig/DeviceConfigWidget.h"
#include "deviceconfig/framework/ConfigFunctionId.h"
#include "deviceconfig/framework/ConfigPageBase.h"
#include "deviceconfig/network/NetworkConfig.h"
#include "widgets/FancyMessageBox.h"

#include <QPainter>
#include <QPropertyAnimation>

#include <QLineEdit>
#include <QTabWidget>

namespace network_config_scenes {

using namespace device_config_scenes;

// The page with the program's toast over it, as it stands between fading in
// and out: the toast is a window of its own, the picture puts them together.
QWidget* withToast(QWidget* page)
{
  FancyMessageBox* toast = FancyMessageBox::existingInstance();
  if (!toast || toast->text().isEmpty())
    return page;
  if (auto* animation = toast->findChild<QPropertyAnimation*>()) {
    animation->pause();
    animation->setCurrentTime(2000);
  }
  QPixmap picture = page->grab();
  const QPixmap message = toast->grab();
  toast->hide();
  {
    QPainter painter(&picture);
    const QSize free = page->size() - message.size() / message.devicePixelRatio();
    painter.drawPixmap(QPoint(free.width() / 2, free.height() * 2 / 3), message);
  }
  return composedPictureScene(page, picture);
}

CNetworkConfig* openNetwork(const SHubScene& scene)
{
  pick(scene, -1);
  auto* network = qobject_cast<CNetworkConfig*>(scene.hub->functionPage(ConfigFuncNetwork));
  CConfigPageBase* first = network ? network->servicePage(0) : nullptr;
  open(scene, ConfigFuncNetwork, first);
  return network;
}

QWidget* networkScene(const ShotContext&)
{
  const SHubScene scene = makeHub();
  openNetwork(scene);
  return scene.hub;
}

QWidget* conflictScene(const ShotContext&)
{
  const SHubScene scene = makeHub();
  CNetworkConfig* network = openNetwork(scene);
  if (!network)
    return scene.hub;
  QTabWidget* tabs = network->tabWidget();
  auto* rtsp = qobject_cast<CConfigPageBase*>(tabs->widget(tabs->count() - 1));
  if (!rtsp)
    return scene.hub;
  const int loads = rtsp->loadCount();
  tabs->setCurrentWidget(rtsp);
  CShotCore::waitFor([rtsp, loads] { return rtsp->loadCount() > loads && rtsp->isEnabled(); });
  // The HTTP port of the demo recorder's network record.
  if (auto* port = rtsp->findChild<QLineEdit*>(QStringLiteral("lineEditPort")))
    port->setText(QStringLiteral("80"));
  network->onApply();
  CShotCore::settle(300);
  return withToast(scene.hub);
}

}  // namespace network_config_scenes

AMBREL_SHOT_SCENE(QStringLiteral("deviceconfig-network"), network_config_scenes::networkScene);
AMBREL_SHOT_SCENE(QStringLiteral("deviceconfig-network-de"), network_config_scenes::networkScene, QString(),
                  QStringLiteral("de_DE"));
AMBREL_SHOT_SCENE(QStringLiteral("deviceconfig-network-conflict"), network_config_scenes::conflictScene);
