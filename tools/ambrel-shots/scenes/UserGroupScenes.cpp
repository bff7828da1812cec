// Scenes "addgroup" and "usermanager": the add-group dialog with a name typed
// in, and the user manager page over the real core with the administrator and
// two operators, one card in edit mode and the rights dialog drawn over it.
#include "SceneColors.h"
#include "ScenePicture.h"
#include "ShotCore.h"
#include "ShotSceneRegistry.h"
#include "TarskClient.h"
#include "management/AddGroupDlg.h"
#include "management/UserAuthorityWidget.h"
#include "management/UserInfoWidget.h"
#include "management/UserListWidget.h"
#include "management/UserManageWidget.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace user_group_scenes {

QWidget* addGroupScene(const ShotContext&)
{
  auto* dialog = new CAddGroupDlg(nullptr);
  dialog->findChild<QLineEdit*>()->setText(QStringLiteral("Warehouse"));
  return dialog;
}

// The page's picture with the dialog's picture laid over its right part.
QWidget* userManagerScene(const ShotContext&)
{
  auto* core = new CShotCore(nullptr);
  Tarsk_Client_AddUser("operator", "night-shift", 65535);
  Tarsk_Client_AddUser("operator2", "day-shift", 1 | 2 | 4 | 512);
  auto* page = new CUserManageWidget(nullptr);
  core->setParent(page);
  fillWithWindowBack(page);
  page->resize(1240, 520);
  page->show();
  CShotCore::settle(100);
  const QList<CUserInfoWidget*> cards = page->findChild<CUserListWidget*>()->cards();
  if (cards.size() < 3)
    return page;
  cards.at(1)->findChild<QToolButton*>(QStringLiteral("EditDeviceButton"))->click();
  CUserAuthorityWidget* rights = cards.at(2)->authorityDialog();
  rights->onShowUserAuthority(cards.at(2)->user());
  rights->show();
  CShotCore::settle(100);

  QPixmap picture = page->grab();
  {
    QPainter painter(&picture);
    const QPixmap dialog = rights->grab();
    QPainterPath rounded;
    const QPoint at(page->width() - rights->width() - 40, (page->height() - rights->height()) / 2);
    rounded.addRoundedRect(QRectF(at, rights->size()), 15, 15);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipPath(rounded);
    painter.drawPixmap(at, dialog);
  }
  rights->hide();
  return composedPictureScene(page, picture);
}

}  // namespace user_group_scenes

AMBREL_SHOT_SCENE(QStringLiteral("addgroup"), user_group_scenes::addGroupScene);
AMBREL_SHOT_SCENE(QStringLiteral("usermanager"), user_group_scenes::userManagerScene);
