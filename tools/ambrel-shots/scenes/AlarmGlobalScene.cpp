// Scene "alarmglobal": the global alarm settings tab as the alarm
// configuration page shows it, with motion detection and IO alarm switched
// on, the motion sound on, and the sound files of the scene's language.
#include "SceneColors.h"
#include "ShotSceneRegistry.h"
#include "common/ProgramDir.h"
#include "gateway/AppSettings.h"
#include "gateway/GlobalData.h"
#include "management/AlarmConfigWidget.h"

#include <QVBoxLayout>

namespace alarm_global_scene {

QWidget* alarmGlobalScene(const ShotContext& context)
{
  setSettingAlarmMotionDetect(true);
  setSettingSoundMotionDetect(true);
  setSettingAlarmIOAlarm(true);
  setSettingSoundIOAlarm(false);
  CGlobalData::instance()->setSoundDir(CProgramDir::FilePath(QStringLiteral("sound/") + context.language) +
                                       QLatin1Char('/'));
  // The page is transparent: the main window's background shows through.
  auto* window = new QWidget;
  fillWithWindowBack(window);
  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new CAlarmConfigWidget(window));
  window->resize(1000, 460);
  return window;
}

}  // namespace alarm_global_scene

AMBREL_SHOT_SCENE(QStringLiteral("alarmglobal"), alarm_global_scene::alarmGlobalScene);
