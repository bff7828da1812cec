// Scenes "deviceconfig-maintenance" (also in German) and
// "deviceconfig-defaults": the Tool Manager of the demo recorder on its
// maintenance tab, with the newer firmware its device offers online and a
// reboot chosen for Tuesday at 03:00, and on its restore-defaults tab with
// three groups ticked.
#include "DeviceConfigSceneSupport.h"
#include "ShotCore.h"
#include "ShotSceneRegistry.h"
#include "deviceconfig/DeviceConfigWidget.h"
#include "deviceconfig/framework/ConfigFunctionId.h"
#include "deviceconfig/tools/OtherToolFunctionConfig.h"
#include "deviceconfig/tools/ResumeDefaultConfig.h"
#include "deviceconfig/tools/ToolManagerConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTabWidget>

namespace maintenance_scenes {

using namespace device_config_scenes;

constexpr int kTuesday = 4;  // the reboot list: Never, Everyday, Sunday ...

CToolManagerConfig* openTool(const SHubScene& scene)
{
  pick(scene, -1);
  auto* tool = qobject_cast<CToolManagerConfig*>(scene.hub->functionPage(ConfigFuncTool));
  open(scene, ConfigFuncTool, tool->resumeDefaultPage());
  return tool;
}

QWidget* maintenanceScene(const ShotContext&)
{
  const SHubScene scene = makeHub();
  CToolManagerConfig* tool = openTool(scene);
  COtherToolFunctionConfig* page = tool->otherFunctionPage();
  const int loads = page->loadCount();
  tool->tabWidget()->setCurrentIndex(2);
  CShotCore::waitFor([page, loads] { return page->loadCount() > loads && page->isEnabled(); });
  page->findChild<QComboBox*>(QStringLiteral("comboBoxAutoReboot"))->setCurrentIndex(kTuesday);
  CShotCore::settle(150);
  return scene.hub;
}

QWidget* defaultsScene(const ShotContext&)
{
  const SHubScene scene = makeHub();
  CResumeDefaultConfig* page = openTool(scene)->resumeDefaultPage();
  for (const char* name : {"checkBoxGeneralConfig", "checkBoxNetCommonConfig", "checkBoxAlarmConfig"})
    page->findChild<QCheckBox*>(QLatin1String(name))->setChecked(true);
  CShotCore::settle(150);
  return scene.hub;
}

}  // namespace maintenance_scenes

AMBREL_SHOT_SCENE(QStringLiteral("deviceconfig-maintenance"), maintenance_scenes::maintenanceScene);
AMBREL_SHOT_SCENE(QStringLiteral("deviceconfig-maintenance-de"), maintenance_scenes::maintenanceScene, QString(),
                  QStringLiteral("de_DE"));
AMBREL_SHOT_SCENE(QStringLiteral("deviceconfig-defaults"), maintenance_scenes::defaultsScene);
