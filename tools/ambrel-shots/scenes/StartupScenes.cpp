// Scene "is-running": the box a second start of the program shows before it
// leaves, while the first one goes on.
#include "AmbrelStartup.h"
#include "ShotSceneRegistry.h"

#include <QMessageBox>

namespace startup_scenes {

QWidget* isRunningScene(const ShotContext&)
{
  QMessageBox* box = CAmbrelStartup::createIsRunningBox(QStringLiteral("Ambrel"));
  box->move(40, 40);
  return box;
}

}  // namespace startup_scenes

AMBREL_SHOT_SCENE(QStringLiteral("is-running"), startup_scenes::isRunningScene);
