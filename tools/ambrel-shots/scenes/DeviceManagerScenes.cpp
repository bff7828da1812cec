// Scenes "devicemanager", "deviceedit" and "modifyip": the device manager page
// with three found devices and two added ones (a connected recorder and an
// offline camera), the device dialog editing the demo HK camera, and the IP
// editor open over a found row. The devices come from the real core over the
// emulator; the found ones are search answers as the core reports them.
#include "SceneColors.h"
#include "ShotCore.h"
#include "ShotSceneRegistry.h"
#include "management/DeviceEditDlg.h"
#include "management/DeviceManagerWidget.h"
#include "widgets/ModelManager.h"

#include <QCoreApplication>
#include <QStandardItemModel>
#include <QTableView>


namespace device_manager_scenes {

QString tr(const char* text)
{
  return QCoreApplication::translate("DeviceManagerScenes", text);
}

void fillDevices(CShotCore& core)
{
  CModelManager* models = CModelManager::instance();
  // Devices go into the default group, which the core makes after the login.
  CShotCore::waitForDefaultGroup();
  const int recorder = core.addDemoDevice(2, 0, tr("Recorder"));
  core.addAbsentDevice(QStringLiteral("127.0.0.29"), 0, tr("Garage"));
  CShotCore::waitFor([&] {
    const QStandardItem* row = models->findItem(AddedDeviceModel, recorder);
    return row && row->data(ItemRole::Status).toInt() != 0;
  });
  models->onStartSearchDevice();
  models->onDeviceSearched(CShotCore::demoSearchAnswer(4, 0, 9000, "ZDEMO0000004"));
  models->onDeviceSearched(CShotCore::demoSearchAnswer(7, 3, 37777, "ZDEMO0000007"));
  models->onDeviceSearched(CShotCore::demoSearchAnswer(8, 1, 80, "ZONVIF000008"));
}

CDeviceManagerWidget* managerPage()
{
  // The core and its models first: the page reads them when it is built.
  auto* core = new CShotCore(nullptr);
  if (core->loggedIn())
    fillDevices(*core);
  auto* page = new CDeviceManagerWidget;
  core->setParent(page);
  // The main window's back, which the page shows through in the program.
  fillWithWindowBack(page);
  page->resize(1115, 578);
  return page;
}

QWidget* deviceManager(const ShotContext&)
{
  return managerPage();
}

QWidget* deviceEdit(const ShotContext&)
{
  auto* core = new CShotCore(nullptr);
  int camera = -1;
  if (core->loggedIn()) {
    CShotCore::waitForDefaultGroup();
    camera = core->addDemoDevice(6, 0, tr("Office camera"), 2, 8000);
  }
  auto* dialog = new CDeviceEditDlg;
  core->setParent(dialog);
  dialog->setDeviceId(camera);
  return dialog;
}

QWidget* modifyIp(const ShotContext&)
{
  CDeviceManagerWidget* page = managerPage();
  page->show();
  auto* table = page->findChild<QTableView*>(QStringLiteral("SearchedDeviceTable"));
  QStandardItemModel* found = CModelManager::instance()->getModel(LanSearchModel);
  if (table && found->rowCount() > 0)
    table->edit(found->index(0, 3));
  return page;
}

}  // namespace device_manager_scenes

AMBREL_SHOT_SCENE(QStringLiteral("devicemanager"), device_manager_scenes::deviceManager);
AMBREL_SHOT_SCENE(QStringLiteral("deviceedit"), device_manager_scenes::deviceEdit);
AMBREL_SHOT_SCENE(QStringLiteral("modifyip"), device_manager_scenes::modifyIp);
