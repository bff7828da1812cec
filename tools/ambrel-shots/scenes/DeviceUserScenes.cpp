// Scenes "deviceconfig-users*", "deviceconfig-user-modify" and
// "deviceconfig-group-delete": the User Manager tab of the demo recorder,
// which first gets a few more accounts and a group over the real core, with
// the modify-user and delete-group dialogs over the tab.
#include "DeviceConfigSceneSupport.h"
#include "ScenePicture.h"
#include "ShotCore.h"
#include "ShotSceneRegistry.h"
#include "TarskClient.h"
#include "deviceconfig/DeviceConfigWidget.h"
#include "deviceconfig/framework/ConfigFunctionId.h"
#include "deviceconfig/tools/AuthorityList.h"
#include "deviceconfig/tools/ResumeDefaultConfig.h"
#include "deviceconfig/tools/ToolManagerConfig.h"
#include "deviceconfig/tools/UserManagerConfig.h"
#include "deviceconfig/tools/UserManagerDeleteGroup.h"
#include "deviceconfig/tools/UserManagerModifyUser.h"
#include "gateway/GlobalLogic.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPainter>
#include <QTabWidget>
#include <QTableView>

#include <cstring>

namespace device_user_scenes {

using namespace device_config_scenes;

// Saves one user-management record on the device and waits for its result.
bool save(int device, int type, void* record, int size)
{
  bool answered = false;
  int result = 0;
  // The queued connection runs the lambda later from the event loop, not inside the emit. It is
  // made before the request goes out, so even a quick answer finds a receiver.
  const QMetaObject::Connection connection = QObject::connect(
      CGlobalLogic::instance(), &CGlobalLogic::deviceConfigSaved, CGlobalLogic::instance(),
      [&](long saved, int, int savedType, int answer) {
        // The signal reports saves in general, so an answer counts only if both device and type
        // match. Two saves of one type on one device look the same here, which is why each call
        // waits before the next may start.
        if (saved == device && savedType == type) {
          answered = true;
          result = answer;
        }
      },
      Qt::QueuedConnection);
  Tarsk_Client_SetDeviceConfig(device, -1, type, static_cast<char*>(record), size);
  CShotCore::waitFor([&answered] { return answered; });
  // The lambda writes to locals of this call, so the connection must not outlive it.
  QObject::disconnect(connection);
  // Without a matching answer the result stays 0, which counts as a failure too.
  return result > 0;
}

void addUser(int device, const char* name, const char* group, const char* memo, const QList<const char*>& rights)
{
  // Zeroed first: each copy stops one byte short of the width, so even a text that is cut keeps
  // its closing zero.
  _USER_INFO user{};
  std::strncpy(user.userName, name, kUserTextWidth - 1);
  std::strncpy(user.groupName, group, kUserTextWidth - 1);
  std::strncpy(user.memo, memo, kUserTextWidth - 1);
  std::strncpy(user.password, name, kUserTextWidth - 1);
  user.shareable = 1;
  // rightCount is both the next free row and the final count: the guard's single right goes into
  // row 0 and leaves 1. The list must not be longer than rightNames has rows.
  for (const char* right : rights)
    std::strncpy(user.rightNames[user.rightCount++], right, kUserTextWidth - 1);
  save(device, CFG_TYPE_USER_ADD, &user, int(sizeof user));
}

// Eight of the device's authorities.
const QList<const char*> kOperatorRights = {"Monitor_01", "Replay_01", "PTZControl", "Record",
                                            "QueryLog",   "SysInfo",   "Talk_01",    "Account"};

// The demo recorder with five accounts and an operators' group of eight
// authorities, its user tab shown.
struct SUserScene {
  SHubScene hub;
  // Looked up through the hub's tool page, not created by the scene.
  CUserManagerConfig* page;
};

// Saves the accounts first and opens the tab last, so that the list the tab loads already holds
// them. The group goes before the operator who names it.
SUserScene makeUserScene()
{
  const SHubScene scene = makeHub();
  _USER_GROUP_INFO operators{};
  std::strcpy(operators.groupName, "operators");
  std::strcpy(operators.memo, "control room");
  // Fills rows 0 to 7 and leaves rightCount at 8.
  for (const char* right : kOperatorRights)
    std::strcpy(operators.rightNames[operators.rightCount++], right);
  save(scene.recorder, CFG_TYPE_GROUP_ADD, &operators, int(sizeof operators));
  // Five of the group's eight: three rows of the modify dialog unticked.
  addUser(scene.recorder, "operator", "operators", "day shift",
          {"Monitor_01", "Replay_01", "PTZControl", "Record", "SysInfo"});
  // This group is not made here, so the device must already have it.
  addUser(scene.recorder, "guard", "user", "gate", {"Monitor_01"});
  addUser(scene.recorder, "service", "user", "maintenance", {"SysInfo"});
  pick(scene, -1);
  auto* tool = qobject_cast<CToolManagerConfig*>(scene.hub->functionPage(ConfigFuncTool));
  open(scene, ConfigFuncTool, tool->resumeDefaultPage());
  CUserManagerConfig* page = tool->userManagerPage();
  // Counted before the tab change, so that an earlier load cannot end the wait: with one load so
  // far, the wait needs a second one and an enabled page.
  const int loads = page->loadCount();
  tool->tabWidget()->setCurrentIndex(1);
  CShotCore::waitFor([page, loads] { return page->loadCount() > loads && page->isEnabled(); });
  CShotCore::settle(150);
  return {scene, page};
}

QWidget* usersScene(const ShotContext&)
{
  const SUserScene scene = makeUserScene();
  // Rows count from 0, so this marks the second account in the table.
  scene.page->userTable()->selectRow(1);
  CShotCore::settle(100);
  return scene.hub.hub;
}

// The hub dimmed, as the modal dialog leaves it, with the dialog over it.
QWidget* withDialogOver(const SUserScene& scene, QDialog* dialog, const char* title)
{
  QWidget* hub = scene.hub.hub;
  // The title is looked up in the context of CUserManagerConfig, so it must be spelled as the
  // source text there.
  dialog->setWindowTitle(QCoreApplication::translate("CUserManagerConfig", title));
  dialog->show();
  CShotCore::settle(200);
  QPixmap picture = hub->grab();
  {
    // The inner block ends the painter before the picture is passed on. The dark layer goes on
    // first, so the dialog drawn after it keeps its full brightness.
    QPainter painter(&picture);
    painter.fillRect(picture.rect(), QColor(0, 0, 0, 110));
    // Half of the free space on each side centres the dialog: a hub 1000 wide and a dialog 400
    // wide leave 600, so it starts at 300.
    const QSize free = hub->size() - dialog->size();
    painter.drawPixmap(QPoint(free.width() / 2, free.height() / 2), dialog->grab());
  }
  dialog->hide();
  return composedPictureScene(hub, picture);
}

QWidget* modifyScene(const ShotContext&)
{
  const SUserScene scene = makeUserScene();
  CUserManagerModifyUser* dialog = scene.page->modifyUserDialog();
  // The dialog works on the record and the authority names the page has loaded, so it can be set
  // up only after makeUserScene has waited for that load.
  dialog->initDialog(scene.page->deviceId(), scene.page->channel(), CFG_TYPE_USER_MODIFY, scene.page->record(),
                     scene.page->authorityNames());
  // findText gives -1 for a name that is not in the box, which would leave no user chosen.
  dialog->userBox()->setCurrentIndex(dialog->userBox()->findText(QStringLiteral("operator")));
  return withDialogOver(scene, dialog, "Modify User Dlg");
}

// The dialog is only pictured: nothing here accepts it, so the group stays on the device.
QWidget* deleteGroupScene(const ShotContext&)
{
  const SUserScene scene = makeUserScene();
  CUserManagerDeleteGroup* dialog = scene.page->deleteGroupDialog();
  dialog->initDialog(scene.page->deviceId(), scene.page->channel(), CFG_TYPE_GROUP_DELETE, scene.page->record());
  dialog->groupBox()->setCurrentIndex(dialog->groupBox()->findText(QStringLiteral("operators")));
  return withDialogOver(scene, dialog, "Delete Group Dlg");
}

}  // namespace device_user_scenes

AMBREL_SHOT_SCENE(QStringLiteral("deviceconfig-users"), device_user_scenes::usersScene);
// The same function under a second name, with the German locale.
AMBREL_SHOT_SCENE(QStringLiteral("deviceconfig-users-de"), device_user_scenes::usersScene, QString(),
                  QStringLiteral("de_DE"));
AMBREL_SHOT_SCENE(QStringLiteral("deviceconfig-user-modify"), device_user_scenes::modifyScene);
AMBREL_SHOT_SCENE(QStringLiteral("deviceconfig-group-delete"), device_user_scenes::deleteGroupScene);
