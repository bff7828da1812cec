// Scene "alarm-list": the alarm information list of the item models, with
// processed and unprocessed rows, for a camera and a recorder of the demo
// world logged in over the real core.
#include "SceneColors.h"
#include "ShotCore.h"
#include "ShotSceneRegistry.h"
#include "widgets/ModelManager.h"
#include "widgets/Skin.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

// Named, not anonymous: the scenes share compilation units, and each has
// its own tr() with its own context.
namespace alarm_list_scene {

QString tr(const char* text)
{
  return QCoreApplication::translate("AlarmListScene", text);
}

Tarsk_LogInfo alarm(int kind, int status, int device, int channel, int minute, int second)
{
  return CShotCore::demoAlarm(kind, status, device, channel, QTime(8, minute, second));
}

void raiseAlarms(CShotCore& core)
{
  CModelManager* models = CModelManager::instance();
  const int camera = core.addDemoDevice(1, 0, tr("Entrance camera"));
  const int recorder = core.addDemoDevice(2, 0, tr("Shop recorder"));
  const Tarsk_LogInfo alarms[] = {
      alarm(2, 0, camera, 0, 2, 11),  alarm(2, 1, camera, 0, 2, 19),    alarm(1, 1, recorder, 1, 5, 40),
      alarm(0, 0, recorder, 3, 7, 3), alarm(4, 0, recorder, 2, 9, 58),  alarm(1, 0, recorder, 1, 10, 12),
      alarm(5, 0, 0, -1, 12, 30),     alarm(2, 0, recorder, 0, 14, 45),
  };
  for (const Tarsk_LogInfo& record : alarms)
    models->onAlarmInfo(record);
  for (int row : {0, 1, 2, 3})
    models->onProcessSatusChanged(row, true);
}

QWidget* alarmList(const ShotContext&)
{
  auto* sheet = new QWidget;
  sheet->setObjectName(QStringLiteral("AlarmListSheet"));
  QPalette pal = sheet->palette();
  pal.setColor(QPalette::Window, sceneEntryColor("#WindowBack", QColor(0x12, 0x16, 0x1C)));
  sheet->setPalette(pal);
  sheet->setAutoFillBackground(true);
  auto* core = new CShotCore(sheet);
  auto* page = new QVBoxLayout(sheet);
  page->setContentsMargins(24, 20, 24, 24);
  page->setSpacing(8);
  auto* count = new QLabel(sheet);
  count->setStyleSheet(QStringLiteral("font-weight: bold; color: %1;").arg(skinEntry(QStringLiteral("#MutedText"))));
  CModelManager* models = CModelManager::instance();
  QObject::connect(models, &CModelManager::updateUnprocessedAlarmNum, count, [count](int total, int unprocessed) {
    count->setText(tr("Alarm information  %1/%2").arg(unprocessed).arg(total));
  });
  if (core->loggedIn())
    raiseAlarms(*core);
  page->addWidget(count);
  auto* table = new QTableView(sheet);
  table->setModel(models->getModel(AlarmListModel));
  table->verticalHeader()->hide();
  table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table->resizeColumnsToContents();
  for (int c = 0; c < table->model()->columnCount(); ++c)
    table->setColumnWidth(c, table->columnWidth(c) + 28);
  table->horizontalHeader()->setStretchLastSection(true);
  table->setFixedSize(860, 300);
  // The pointer of the X server rests over the sheet: no hover look in the picture.
  table->viewport()->setAttribute(Qt::WA_Hover, false);
  page->addWidget(table);
  sheet->adjustSize();
  return sheet;
}

}  // namespace alarm_list_scene

AMBREL_SHOT_SCENE(QStringLiteral("alarm-list"), alarm_list_scene::alarmList);
