// The Wi-Fi page over the real core and the demo recorder, hosted in the
// hub's page area as a container would host it: the access points of a
// search, the WEP one taken from the table.
#include "DeviceConfigSceneSupport.h"
#include "ShotCore.h"
#include "ShotSceneRegistry.h"
#include "deviceconfig/DeviceConfigWidget.h"
#include "deviceconfig/network/NetWifiConfig.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QStackedLayout>
#include <QStandardItemModel>
#include <QTableView>

namespace net_wifi_scene {

using namespace device_config_scenes;

QWidget* wifiScene(const ShotContext&)
{
  const SHubScene scene = makeHub();
  pick(scene, -1);
  auto* page = new CNetWifiConfig;
  QObject::connect(page, &CNetWifiConfig::emitSearchWifiDevices, scene.hub, &CDeviceConfigWidget::onSearchWifiDevices);
  QObject::connect(scene.hub, &CDeviceConfigWidget::getSeviceWifiDevices, page,
                   &CNetWifiConfig::ongetSeviceWifiDevices);
  const int loads = page->loadCount();
  // In the hub's stack, where its pages show: the stack makes the hub its parent.
  scene.hub->pageStack()->addWidget(page);
  scene.hub->pageStack()->setCurrentWidget(page);
  CShotCore::waitFor([page, loads] { return page->loadCount() > loads && page->isEnabled(); });
  // As the operator sets the interface up: on, with its addresses.
  if (auto* enable = page->findChild<QCheckBox*>(QStringLiteral("checkBoxEnableWifi")))
    enable->setChecked(true);
  const std::pair<const char*, const char*> addresses[] = {
      {"lineEditIPAddress", "192.168.8.20"}, {"lineEditNetMask", "255.255.255.0"}, {"lineEditDefaultGateWay", "192.168.8.1"}};
  for (const auto& [name, text] : addresses) {
    if (auto* edit = page->findChild<QLineEdit*>(QLatin1String(name)))
      edit->setText(QLatin1String(text));
  }
  page->onbtnSearch();
  CShotCore::waitFor([page] { return !page->isSearching(); });
  if (auto* table = page->findChild<QTableView*>(QStringLiteral("tableViewAPList"))) {
    table->selectRow(0);
    page->onClickedRow(table->model()->index(0, 0));
  }
  CShotCore::settle(150);
  return scene.hub;
}

}  // namespace net_wifi_scene

AMBREL_SHOT_SCENE(QStringLiteral("deviceconfig-wifi"), net_wifi_scene::wifiScene);
AMBREL_SHOT_SCENE(QStringLiteral("deviceconfig-wifi-de"), net_wifi_scene::wifiScene, QString(), QStringLiteral("de_DE"));
