// Scene "alarmglobal": the global alarm settings tab as the alarm
// configuration page shows it, with motion detection and IO alarm switched
// on, the motion sound on, and the sound files of the scene's language.
#include "SceneColors.h"
#include "ShotSceneRegistry.h"
#include "AppSettings.h"
#include "GlobalData.h"
#include "common/ProgramDir.h"
#include "management/AlarmGlobalConfigWidget.h"

#include <QSizePolicy>

namespace alarm_global_scene {

QWidget* alarmGlobalScene(const ShotContext& context)
{
  setSettingAlarmMotionDetect(true);
  setSettingSoundMotionDetect(true);
  setSettingAlarmIOAlarm(true);
  setSettingSoundIOAlarm(false);
  CGlobalData::instance()->setSoundDir(CProgramDir::FilePath(QStringLiteral("sound/") + context.language) +
                                       QLatin1Char('/'));
  auto* tab = new CAlarmGlobalConfigWidget(nullptr);
  tab->setObjectName(QStringLiteral("AlarmGlobal"));
  tab->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  fillWithWindowBack(tab);
  tab->resize(909, 360);
  return tab;
}

}  // namespace alarm_global_scene

AMBREL_SHOT_SCENE(QStringLiteral("alarmglobal"), alarm_global_scene::alarmGlobalScene);
