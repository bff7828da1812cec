// Scenes "deviceconfig-period", "deviceconfig-masking" and
// "deviceconfig-exception", each also in German: the alarm period dialog
// with the working week's periods; the camera-masking page of the demo
// recorder's first channel with its linkage rows and a PTZ preset; the
// exception handling page on "Storage Space Lack Alarm".
#include "SceneColors.h"
#include "ShotCore.h"
#include "ShotSceneRegistry.h"
#include "deviceconfig/DeviceConfigWidget.h"
#include "deviceconfig/alarm/AlarmLinkageBlock.h"
#include "deviceconfig/alarm/AlarmPeriod.h"
#include "deviceconfig/alarm/ExceptionHandling.h"
#include "deviceconfig/alarm/VDBlindDetect.h"
#include "deviceconfig/framework/ConfigFunctionId.h"
#include "deviceconfig/framework/DeviceConfigPanel.h"
#include "widgets/DeviceTreeView.h"
#include "widgets/ModelManager.h"
#include "widgets/ModelRoles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStackedLayout>
#include <QStandardItem>
#include <QtEndian>

namespace alarm_config_scenes {

constexpr int kRecorderDemo = 2;  // the demo world's 4-channel recorder

// The hub with the demo recorder picked in the tree, the whole device or
// one channel.
CDeviceConfigWidget* recorderHub(int channel)
{
  auto* core = new CShotCore(nullptr);
  CShotCore::waitForDefaultGroup();
  const int site = core->addGroup(QStringLiteral("Site A"));
  const int recorder = core->addDemoDevice(kRecorderDemo, site, QStringLiteral("DVR-01"));
  auto* hub = new CDeviceConfigWidget;
  core->setParent(hub);
  fillWithWindowBack(hub);
  hub->resize(1180, 720);
  hub->show();
  QStandardItem* device = nullptr;
  CShotCore::waitFor([&device, recorder] {
    device = CModelManager::instance()->findItem(LiveTreeModel, recorder);
    return device && device->data(ItemRole::Connected).toInt() == 1;
  });
  if (!device)
    return hub;
  QStandardItem* node = device;
  for (int row = 0; channel >= 0 && row < device->rowCount(); ++row) {
    if (device->child(row)->data(ItemRole::Id).toInt() == channel)
      node = device->child(row);
  }
  CDeviceConfigPanel* panel = hub->panel();
  const int loads = panel->loadCount();
  hub->deviceTree()->selectIndex(node->index());
  CShotCore::waitFor([panel, loads] { return panel->loadCount() > loads; });
  return hub;
}

void waitLoaded(CConfigPageBase* page, int loads)
{
  CShotCore::waitFor([page, loads] { return page->loadCount() > loads && page->isEnabled(); });
  CShotCore::settle(150);
}

QWidget* periodScene(const ShotContext&)
{
  // Opened on a Monday, over a working week of two periods a day.
  CAlarmPeriod::setTodaySource([] { return QDate(2026, 12, 21); });
  QByteArray week(CAlarmPeriod::kWeekBytes, '\0');
  const auto put = [&week](int day, int section, CAlarmPeriod::Field field, qint32 value) {
    qToLittleEndian(value, week.data() + CAlarmPeriod::kDayBytes * day + CAlarmPeriod::kSectionBytes * section + field);
  };
  for (int day = 1; day <= 5; ++day) {
    const qint32 sections[2][4] = {{8, 0, 12, 0}, {13, 30, 18, 0}};
    for (int s = 0; s < 2; ++s) {
      put(day, s, CAlarmPeriod::Enable, 1);
      put(day, s, CAlarmPeriod::StartHour, sections[s][0]);
      put(day, s, CAlarmPeriod::StartMinute, sections[s][1]);
      put(day, s, CAlarmPeriod::EndHour, sections[s][2]);
      put(day, s, CAlarmPeriod::EndMinute, sections[s][3]);
    }
  }
  auto* dialog = new CAlarmPeriod;
  dialog->setTimePreiod(week.constData());
  dialog->show();
  CShotCore::settle(150);
  return dialog;
}

QWidget* maskingScene(const ShotContext&)
{
  CDeviceConfigWidget* hub = recorderHub(0);
  // In the hub's stack, where its video-detection tab will hold it.
  auto* page = new CVDBlindDetect(hub);
  const int loads = page->loadCount();
  hub->pageStack()->addWidget(page);
  hub->pageStack()->setCurrentWidget(page);
  waitLoaded(page, loads);
  // The operator arms the alarm, records channels 1 and 2 and has
  // channel 1's PTZ go to preset 3.
  page->enableBox()->setChecked(true);
  CAlarmLinkageBlock* block = page->linkage();
  for (int item : {1, 0}) {
    block->recordList()->setCurrentIndex(item);
    page->findChild<QCheckBox*>(QStringLiteral("checkBoxEnableRecord"))->setChecked(true);
  }
  block->ptzList()->setCurrentIndex(0);
  block->ptzOperation()->setCurrentIndex(1);
  block->ptzNumber()->setText(QStringLiteral("3"));
  block->onPTZActivitionParamEdit(QStringLiteral("3"));
  CShotCore::settle(100);
  return hub;
}

QWidget* exceptionScene(const ShotContext&)
{
  CDeviceConfigWidget* hub = recorderHub(-1);
  auto* page = qobject_cast<CExceptionHandling*>(hub->functionPage(ConfigFuncException));
  if (!page)
    return hub;
  const int loads = page->loadCount();
  hub->onFunctionSelected(ConfigFuncException);
  waitLoaded(page, loads);
  auto* events = page->findChild<QComboBox*>(QStringLiteral("comboBoxExceptionHandlingEvent"));
  const int lowSpace = events ? events->findData(int(CExceptionHandling::DiskFull)) : -1;
  if (lowSpace >= 0)
    events->setCurrentIndex(lowSpace);
  CShotCore::settle(100);
  return hub;
}

}  // namespace alarm_config_scenes

AMBREL_SHOT_SCENE(QStringLiteral("deviceconfig-period"), alarm_config_scenes::periodScene);
AMBREL_SHOT_SCENE(QStringLiteral("deviceconfig-period-de"), alarm_config_scenes::periodScene, QString(),
                  QStringLiteral("de_DE"));
AMBREL_SHOT_SCENE(QStringLiteral("deviceconfig-masking"), alarm_config_scenes::maskingScene);
AMBREL_SHOT_SCENE(QStringLiteral("deviceconfig-masking-de"), alarm_config_scenes::maskingScene, QString(),
                  QStringLiteral("de_DE"));
AMBREL_SHOT_SCENE(QStringLiteral("deviceconfig-exception"), alarm_config_scenes::exceptionScene);
AMBREL_SHOT_SCENE(QStringLiteral("deviceconfig-exception-de"), alarm_config_scenes::exceptionScene, QString(),
                  QStringLiteral("de_DE"));
