// Scene "alarminfo": the alarm information page over the real core, with
// processed and unprocessed alarms of a camera and a recorder of the demo
// world and the counter of unprocessed against all entries.
#include "SceneColors.h"
#include "ShotCore.h"
#include "ShotSceneRegistry.h"
#include "management/AlarmInfoWidget.h"
#include "widgets/ModelManager.h"

#include <QCoreApplication>
#include <QTableView>

namespace alarm_info_scene {

QString tr(const char* text)
{
  return QCoreApplication::translate("AlarmInfoScene", text);
}

Tarsk_LogInfo alarm(int kind, int status, int device, int channel, int minute)
{
  return CShotCore::demoAlarm(kind, status, device, channel, QTime(21, minute, (minute * 7) % 60));
}

void raiseAlarms(CShotCore& core)
{
  CShotCore::waitForDefaultGroup();
  const int camera = core.addDemoDevice(1, 0, tr("Entrance camera"));
  const int recorder = core.addDemoDevice(2, 0, tr("Shop recorder"));
  CModelManager* models = CModelManager::instance();
  const Tarsk_LogInfo alarms[] = {
      alarm(2, 0, camera, 0, 3),    alarm(2, 1, camera, 0, 4),   alarm(1, 1, recorder, 1, 9),
      alarm(0, 0, recorder, 3, 12), alarm(4, 0, recorder, 2, 17), alarm(1, 0, recorder, 1, 21),
      alarm(6, 0, 0, -1, 26),       alarm(2, 0, recorder, 0, 30), alarm(2, 0, camera, 0, 34),
  };
  for (const Tarsk_LogInfo& record : alarms)
    models->onAlarmInfo(record);
  for (int row : {0, 1, 2, 4})
    models->onProcessSatusChanged(row, true);
}

QWidget* alarmInfo(const ShotContext&)
{
  auto* core = new CShotCore(nullptr);
  auto* page = new CAlarmInfoWidget(nullptr);
  core->setParent(page);
  if (core->loggedIn())
    raiseAlarms(*core);
  fillWithWindowBack(page);
  // The pointer of the X server rests over the page: no hover look in the picture.
  page->alarmTable()->viewport()->setAttribute(Qt::WA_Hover, false);
  page->resize(1180, 460);
  return page;
}

}  // namespace alarm_info_scene

AMBREL_SHOT_SCENE(QStringLiteral("alarminfo"), alarm_info_scene::alarmInfo);
