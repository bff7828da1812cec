// Scene "is-running": the box a second start of the program shows before it
// leaves, while the first one goes on, on a stretch of an empty desktop.
#include "AmbrelStartup.h"
#include "ShotSceneRegistry.h"

#include <QMessageBox>

namespace startup_scenes {

constexpr int kDesktopWidth = 440;
constexpr int kDesktopHeight = 220;

QWidget* isRunningScene(const ShotContext&)
{
  auto* desktop = new QWidget;
  desktop->setObjectName(QStringLiteral("IsRunningSceneDesktop"));
  desktop->setStyleSheet(QStringLiteral("QWidget#IsRunningSceneDesktop { background-color: #3a4250; }"));
  desktop->setFixedSize(kDesktopWidth, kDesktopHeight);
  desktop->move(40, 40);
  QMessageBox* box = CAmbrelStartup::createIsRunningBox(QStringLiteral("Ambrel"));
  // Held in the picture as a child; shown, the box is a window of its own.
  box->setParent(desktop, Qt::Widget);
  box->adjustSize();
  box->move((kDesktopWidth - box->width()) / 2, (kDesktopHeight - box->height()) / 2);
  return desktop;
}

}  // namespace startup_scenes

AMBREL_SHOT_SCENE(QStringLiteral("is-running"), startup_scenes::isRunningScene);
