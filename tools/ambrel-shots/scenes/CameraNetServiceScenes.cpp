// Scenes of the camera parameter and version pages and of the DAS, DDNS,
// e-mail and FTP tabs, over the real core and the demo world: the camera
// page of a recorder channel (also in German) and of the demo camera with
// its fish-eye and clear-fog rows; the recorder's version report; each
// network tab in a tab widget over the page area, as the network container
// will hold it, the e-mail tab after a successful test.
#include "DeviceConfigSceneSupport.h"
#include "SceneColors.h"
#include "ShotCore.h"
#include "ShotSceneRegistry.h"
#include "deviceconfig/DeviceConfigWidget.h"
#include "deviceconfig/framework/ConfigFunctionId.h"
#include "deviceconfig/network/NetDASConfig.h"
#include "deviceconfig/network/NetDDNSConfig.h"
#include "deviceconfig/network/NetEmailConfig.h"
#include "deviceconfig/network/NetFTPConfig.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QStackedLayout>
#include <QTabWidget>

#include <functional>

namespace camera_net_scenes {

using namespace device_config_scenes;

QWidget* cameraScene(bool demoCamera)
{
  const SHubScene scene = makeHub();
  if (demoCamera)
    pickDevice(scene, scene.camera);
  else
    pick(scene, 1);
  open(scene, ConfigFuncCameraParam, pageOf(scene, ConfigFuncCameraParam));
  return scene.hub;
}

QWidget* versionScene(const ShotContext&)
{
  const SHubScene scene = makeHub();
  pick(scene, -1);
  open(scene, ConfigFuncVersion, pageOf(scene, ConfigFuncVersion));
  return scene.hub;
}

// The tab in a tab widget where the hub shows its pages; then, once its
// record is shown, what the scene does on it.
QWidget* networkTabScene(const std::function<CConfigPageBase*(QWidget*)>& make, const char* title,
                         const std::function<void(CConfigPageBase*)>& act = {})
{
  const SHubScene scene = makeHub();
  pick(scene, -1);
  auto* tabs = new QTabWidget;
  CConfigPageBase* page = make(tabs);
  const int loads = page->loadCount();
  tabs->addTab(page, QCoreApplication::translate("CConfigRecordTypes", title));
  // In the hub's stack, where its pages show: the stack makes the hub its parent.
  scene.hub->pageStack()->addWidget(tabs);
  scene.hub->pageStack()->setCurrentWidget(tabs);
  CShotCore::waitFor([page, loads] { return page->loadCount() > loads && page->isEnabled(); });
  if (act)
    act(page);
  CShotCore::settle(150);
  return scene.hub;
}

void runEmailTest(CConfigPageBase* page)
{
  auto* email = qobject_cast<CNetEmailConfig*>(page);
  if (!email)
    return;
  CDeviceConfigWidget* hub = nullptr;
  for (QWidget* up = page->parentWidget(); up && !hub; up = up->parentWidget())
    hub = qobject_cast<CDeviceConfigWidget*>(up);
  if (!hub)
    return;
  // As the network container will connect it.
  QObject::connect(hub, &CDeviceConfigWidget::updateNetEmailTestResult, email,
                   &CNetEmailConfig::onUpdateNetEmailTestResult);
  if (auto* test = email->findChild<QPushButton*>(QStringLiteral("pushButtonTest")))
    test->click();
  CShotCore::waitFor([email] { return !email->isChecking(); });
}

}  // namespace camera_net_scenes

AMBREL_SHOT_SCENE(QStringLiteral("deviceconfig-camera"),
                  [](const ShotContext&) { return camera_net_scenes::cameraScene(false); });
AMBREL_SHOT_SCENE(QStringLiteral("deviceconfig-camera-fisheye"),
                  [](const ShotContext&) { return camera_net_scenes::cameraScene(true); });
AMBREL_SHOT_SCENE(
    QStringLiteral("deviceconfig-camera-de"), [](const ShotContext&) { return camera_net_scenes::cameraScene(false); },
    QString(), QStringLiteral("de_DE"));
AMBREL_SHOT_SCENE(QStringLiteral("deviceconfig-version"), camera_net_scenes::versionScene);
AMBREL_SHOT_SCENE(QStringLiteral("net-das"), [](const ShotContext&) {
  return camera_net_scenes::networkTabScene([](QWidget* parent) { return new CNetDASConfig(parent); }, "DAS");
});
AMBREL_SHOT_SCENE(QStringLiteral("net-ddns"), [](const ShotContext&) {
  return camera_net_scenes::networkTabScene([](QWidget* parent) { return new CNetDDNSConfig(parent); }, "DDNS");
});
AMBREL_SHOT_SCENE(QStringLiteral("net-email"), [](const ShotContext&) {
  return camera_net_scenes::networkTabScene([](QWidget* parent) { return new CNetEmailConfig(parent); }, "Email",
                                            camera_net_scenes::runEmailTest);
});
AMBREL_SHOT_SCENE(QStringLiteral("net-ftp"), [](const ShotContext&) {
  return camera_net_scenes::networkTabScene([](QWidget* parent) { return new CNetFTPConfig(parent); }, "FTP");
});
