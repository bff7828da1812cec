// Scene "addgroup": the add-group dialog with a name typed in.
#include "ShotSceneRegistry.h"
#include "management/AddGroupDlg.h"

#include <QLineEdit>

namespace user_group_scenes {

QWidget* addGroupScene(const ShotContext&)
{
  auto* dialog = new CAddGroupDlg(nullptr);
  dialog->findChild<QLineEdit*>()->setText(QStringLiteral("Warehouse"));
  return dialog;
}

}  // namespace user_group_scenes

AMBREL_SHOT_SCENE(QStringLiteral("addgroup"), user_group_scenes::addGroupScene);
