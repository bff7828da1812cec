// Scenes of the serial-port page and of the network service forms that no
// page offers yet, over the real core and the demo world: each form in a
// tab widget over the page area, as a network container would hold it (the
// serial-port page on its own, as a page of the hub); the IP filter with
// the recorder's black list of three, also in German.
#include "DeviceConfigSceneSupport.h"
#include "ShotCore.h"
#include "ShotSceneRegistry.h"
#include "deviceconfig/DeviceConfigWidget.h"
#include "deviceconfig/general/UartConfig.h"
#include "deviceconfig/network/Net3GConfig.h"
#include "deviceconfig/network/NetARSPConfig.h"
#include "deviceconfig/network/NetAlarmCenterConfig.h"
#include "deviceconfig/network/NetDomainServerSetConfig.h"
#include "deviceconfig/network/NetIPFiliter.h"
#include "deviceconfig/network/NetKeyBoardConfig.h"
#include "deviceconfig/network/NetLocalSDKPlatformConfig.h"
#include "deviceconfig/network/NetMobileConfig.h"
#include "deviceconfig/network/NetMorlithConfig.h"
#include "deviceconfig/network/NetNTPConfig.h"

#include <QStackedLayout>
#include <QTabWidget>

#include <functional>

namespace net_service_form_scenes {

using namespace device_config_scenes;

// The page in the hub's stack (in a tab widget titled by the form unless
// it is a page of its own), once its record is shown.
QWidget* formScene(const std::function<CConfigPageBase*(QWidget*)>& make, bool asTab = true)
{
  const SHubScene scene = makeHub();
  pick(scene, -1);
  CConfigPageBase* page = nullptr;
  QWidget* shown = nullptr;
  if (asTab) {
    auto* tabs = new QTabWidget;
    page = make(tabs);
    tabs->addTab(page, page->windowTitle());
    shown = tabs;
  } else {
    page = make(nullptr);
    shown = page;
  }
  const int loads = page->loadCount();
  // The stack makes the hub its parent.
  scene.hub->pageStack()->addWidget(shown);
  scene.hub->pageStack()->setCurrentWidget(shown);
  CShotCore::waitFor([page, loads] { return page->loadCount() > loads && page->isEnabled(); });
  CShotCore::settle(150);
  return scene.hub;
}

template <typename Page>
QWidget* tabScene(const ShotContext&)
{
  return formScene([](QWidget* parent) { return new Page(parent); });
}

}  // namespace net_service_form_scenes

AMBREL_SHOT_SCENE(QStringLiteral("form-uart"), [](const ShotContext&) {
  return net_service_form_scenes::formScene([](QWidget* parent) { return new cuartconfig(parent); }, false);
});
AMBREL_SHOT_SCENE(QStringLiteral("form-3g"), net_service_form_scenes::tabScene<CNet3GConfig>);
AMBREL_SHOT_SCENE(QStringLiteral("form-alarmcenter"), net_service_form_scenes::tabScene<CNetAlarmCenterConfig>);
AMBREL_SHOT_SCENE(QStringLiteral("form-arsp"), net_service_form_scenes::tabScene<CNetARSPConfig>);
AMBREL_SHOT_SCENE(QStringLiteral("form-domainserver"), net_service_form_scenes::tabScene<CNetDomainServerSetConfig>);
AMBREL_SHOT_SCENE(QStringLiteral("form-morlith"), net_service_form_scenes::tabScene<CNetMorlithConfig>);
AMBREL_SHOT_SCENE(QStringLiteral("form-ipfilter"), net_service_form_scenes::tabScene<CNetIPFiliter>);
AMBREL_SHOT_SCENE(QStringLiteral("form-ipfilter-de"), net_service_form_scenes::tabScene<CNetIPFiliter>, QString(),
                  QStringLiteral("de_DE"));
AMBREL_SHOT_SCENE(QStringLiteral("form-keyboard"), net_service_form_scenes::tabScene<CNetKeyBoardConfig>);
AMBREL_SHOT_SCENE(QStringLiteral("form-localsdk"), net_service_form_scenes::tabScene<CNetLocalSDKPlatformConfig>);
AMBREL_SHOT_SCENE(QStringLiteral("form-mobile"), net_service_form_scenes::tabScene<CNetMobileConfig>);
AMBREL_SHOT_SCENE(QStringLiteral("form-ntp"), net_service_form_scenes::tabScene<CNetNTPConfig>);
