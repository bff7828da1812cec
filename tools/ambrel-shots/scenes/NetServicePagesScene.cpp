// The PMS page over the real core and the demo recorder, hosted in the hub's
// page area as a container would host it: the server, the box ID and the
// three phones registered, with Clear.
#include "DeviceConfigSceneSupport.h"
#include "ShotCore.h"
#include "ShotSceneRegistry.h"
#include "deviceconfig/DeviceConfigWidget.h"
#include "deviceconfig/network/NetPMSConfig.h"

#include <QStackedLayout>

namespace net_service_pages_scene {

using namespace device_config_scenes;

QWidget* servicesScene(const ShotContext&)
{
  const SHubScene scene = makeHub();
  pick(scene, -1);
  auto* page = new CNetPMSConfig;
  QObject::connect(page, &CNetPMSConfig::emitclearPhoneInfoNum, scene.hub, &CDeviceConfigWidget::onClearPboneInfoNum);
  QObject::connect(scene.hub, &CDeviceConfigWidget::updateNetPMSClearPhoneInfoNum, page,
                   &CNetPMSConfig::onUpdateNetPMSClearPhoneInfoNum);
  const int loads = page->loadCount();
  // In the hub's stack, where its pages show: the stack makes the hub its parent.
  scene.hub->pageStack()->addWidget(page);
  scene.hub->pageStack()->setCurrentWidget(page);
  CShotCore::waitFor([page, loads] { return page->loadCount() > loads && page->isEnabled(); });
  CShotCore::settle(150);
  return scene.hub;
}

}  // namespace net_service_pages_scene

AMBREL_SHOT_SCENE(QStringLiteral("deviceconfig-services"), net_service_pages_scene::servicesScene);
AMBREL_SHOT_SCENE(QStringLiteral("deviceconfig-services-de"), net_service_pages_scene::servicesScene, QString(),
                  QStringLiteral("de_DE"));
