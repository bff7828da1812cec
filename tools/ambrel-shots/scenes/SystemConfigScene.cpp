// Scene "systemconfig": the system configuration page's Basic Config tab over
// the real core, with the language list open (German and English).
#include "SceneColors.h"
#include "ScenePicture.h"
#include "ShotCore.h"
#include "ShotSceneRegistry.h"
#include "management/SystemConfigWidget.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace system_config_scene {

// The page's picture with the open list drawn where it drops down.
QWidget* systemConfigScene(const ShotContext&)
{
  auto* core = new CShotCore(nullptr);
  // The page is transparent: the main window's background shows through.
  auto* page = new QWidget;
  core->setParent(page);
  fillWithWindowBack(page);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new CSystemConfigWidget(page));
  page->resize(1000, 620);
  page->show();
  CShotCore::settle(100);
  auto* languages = page->findChild<QComboBox*>(QStringLiteral("comboBoxLanguage"));
  if (!languages)
    return page;
  languages->showPopup();
  CShotCore::settle(100);
  QWidget* list = languages->view();
  QPixmap picture = page->grab();
  {
    QPainter painter(&picture);
    const QPoint at = languages->mapTo(page, QPoint(0, languages->height()));
    painter.drawPixmap(at, list->grab());
  }
  languages->hidePopup();
  return composedPictureScene(page, picture);
}

}  // namespace system_config_scene

AMBREL_SHOT_SCENE(QStringLiteral("systemconfig"), system_config_scene::systemConfigScene);
