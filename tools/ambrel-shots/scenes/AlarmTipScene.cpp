// Scene "alarm-tip": the desktop alarm tip with three unprocessed alarms,
// where start-up puts it (40 pixels in from the desktop's right edge, 70
// below its top), beside a main window showing the alarm information page.
// As in the program, the page exists before the alarms come, and the page
// and the tip both count the alarms the item models report over the real
// core.
#include "DesktopInfoTipWidget.h"
#include "SceneColors.h"
#include "ShotCore.h"
#include "ShotSceneRegistry.h"
#include "management/AlarmInfoWidget.h"
#include "widgets/ModelManager.h"
#include "widgets/Skin.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace alarm_tip_scene {

QString tr(const char* text)
{
  return QCoreApplication::translate("AlarmTipScene", text);
}

constexpr int kDesktopWidth = 900;
constexpr int kDesktopHeight = 420;

// A main window at the desktop's left: a title strip over the alarm page.
QFrame* mainWindow(QWidget* desktop)
{
  auto* window = new QFrame(desktop);
  window->setObjectName(QStringLiteral("AlarmTipSceneWindow"));
  window->setStyleSheet(QStringLiteral("QFrame#AlarmTipSceneWindow { background-color: %1; border: 1px solid %2; }")
                            .arg(skinEntry(QStringLiteral("#WindowBack")), skinEntry(QStringLiteral("#Border"))));
  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(1, 1, 1, 1);
  layout->setSpacing(0);
  auto* title = new QLabel(tr("Ambrel"), window);
  title->setFixedHeight(32);
  title->setContentsMargins(12, 0, 0, 0);
  title->setStyleSheet(QStringLiteral("background-color: %1; font-weight: bold;")
                           .arg(skinEntry(QStringLiteral("#MainTitleBackBegin"))));
  layout->addWidget(title);
  layout->addWidget(new CAlarmInfoWidget(window), 1);
  window->setGeometry(24, 24, 620, kDesktopHeight - 48);
  return window;
}

void raiseAlarms(CShotCore& core)
{
  CShotCore::waitForDefaultGroup();
  const int camera = core.addDemoDevice(1, 0, tr("Entrance camera"));
  const int recorder = core.addDemoDevice(2, 0, tr("Shop recorder"));
  CModelManager* models = CModelManager::instance();
  for (const Tarsk_LogInfo& record : {CShotCore::demoAlarm(2, 0, camera, 0, QTime(21, 3, 21)),
                                      CShotCore::demoAlarm(1, 0, recorder, 1, QTime(21, 9, 3)),
                                      CShotCore::demoAlarm(0, 0, recorder, 3, QTime(21, 12, 24))})
    models->onAlarmInfo(record);
}

QWidget* alarmTip(const ShotContext&)
{
  auto* core = new CShotCore(nullptr);
  auto* desktop = new QWidget;
  core->setParent(desktop);
  desktop->setObjectName(QStringLiteral("AlarmTipSheet"));
  QPalette palette = desktop->palette();
  palette.setColor(QPalette::Window, sceneEntryColor("#VideoBack", QColor(0x0B, 0x0E, 0x12)));
  desktop->setPalette(palette);
  desktop->setAutoFillBackground(true);
  desktop->setFixedSize(kDesktopWidth, kDesktopHeight);
  mainWindow(desktop);
  // The tip floats as a window of its own; here it sits in the picture of the desktop.
  auto* tip = new CDesktopInfoTipWidget(desktop);
  tip->setWindowFlags(Qt::Widget);
  QObject::connect(CModelManager::instance(), &CModelManager::updateUnprocessedAlarmNum, tip,
                   &CDesktopInfoTipWidget::onUpdateUnprocessedInfoNum);
  if (core->loggedIn())
    raiseAlarms(*core);
  tip->move(kDesktopWidth - 40 - tip->width(), 70);
  tip->show();
  return desktop;
}

}  // namespace alarm_tip_scene

AMBREL_SHOT_SCENE(QStringLiteral("alarm-tip"), alarm_tip_scene::alarmTip);
