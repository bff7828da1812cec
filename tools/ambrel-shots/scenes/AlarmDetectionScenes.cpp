// Scenes "deviceconfig-region", "deviceconfig-motion",
// "deviceconfig-alarm-input" and "deviceconfig-alarm-output", each also in
// German: the region dialog with an 18 x 22 grid over a snapshot of the demo
// recorder's channel and a selected rectangle; the video detection
// container on its motion tab; the alarm input page on the recorder's own
// input with its linkage rows; the alarm output page with three outputs,
// all of them Manual.
#include "DeviceConfigSceneSupport.h"
#include "SceneColors.h"
#include "ShotCore.h"
#include "ShotSceneRegistry.h"
#include "TarskClient.h"
#include "deviceconfig/DeviceConfigWidget.h"
#include "deviceconfig/alarm/AlarmInputConfig.h"
#include "deviceconfig/alarm/AlarmOutputConfig.h"
#include "deviceconfig/alarm/AreaSelect.h"
#include "deviceconfig/alarm/VDMotionDetect.h"
#include "deviceconfig/alarm/VideoDetectConfig.h"
#include "deviceconfig/framework/BoundDevice.h"
#include "deviceconfig/framework/ConfigFunctionId.h"
#include "gateway/GlobalLogic.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QtEndian>

namespace alarm_detection_scenes {

using namespace device_config_scenes;

// A snapshot of the recorder's channel, as the motion page asks for one.
QString snapshotOf(int device, int channel)
{
  QString path;
  const QMetaObject::Connection reported =
      QObject::connect(CGlobalLogic::instance(), &CGlobalLogic::capturePictureByDeviceConfig,
                       [&](long from, int, int, const QString& picture) {
                         if (from == device)
                           path = picture;
                       });
  if (CGlobalLogic::instance()->captureByChannel(device, channel, 0) >= 0)
    CShotCore::waitFor([&] { return !path.isEmpty(); });
  QObject::disconnect(reported);
  return path;
}

QWidget* regionScene(const ShotContext&)
{
  const SHubScene scene = makeHub();
  pick(scene, 1);
  auto* dialog = new CAreaSelect;
  scene.hub->setParent(dialog);
  scene.hub->hide();
  // Rows 3 to 9 watched over columns 5 to 14.
  quint32 masks[CAreaSelect::kMasks] = {};
  for (int row = 3; row <= 9; ++row)
    masks[row] = ((1u << 15) - 1) & ~((1u << 5) - 1);
  dialog->setAreaMasks(18, 22, masks);
  dialog->setBackgroundPicture(snapshotOf(scene.recorder, 1));
  dialog->show();
  CShotCore::settle(150);
  return dialog;
}

QWidget* motionScene(const ShotContext&)
{
  const SHubScene scene = makeHub();
  pick(scene, 0);
  auto* container = qobject_cast<CVideoDetectConfig*>(scene.hub->functionPage(ConfigFuncVideoDetect));
  if (!container)
    return scene.hub;
  open(scene, ConfigFuncVideoDetect, container->motionPage());
  return scene.hub;
}

QWidget* alarmInputScene(const ShotContext&)
{
  const SHubScene scene = makeHub();
  pick(scene, 1);
  auto* page = qobject_cast<CAlarmInputConfig*>(pageOf(scene, ConfigFuncAlarmInput));
  open(scene, ConfigFuncAlarmInput, page);
  return scene.hub;
}

// Three outputs, in turn Auto, Manual and Closed, on the demo recorder.
bool writeThreeOutputs(int device)
{
  QByteArray record(CAlarmOutputConfig::kRecordSize, '\0');
  qToLittleEndian<qint32>(3, record.data() + CAlarmOutputConfig::kOutputCount);
  for (int i = 0; i < 3; ++i)
    qToLittleEndian<qint32>(i, record.data() + CAlarmOutputConfig::kFirstMode + CAlarmOutputConfig::kEntryBytes * i);
  bool saved = false;
  const QMetaObject::Connection answered = QObject::connect(
      CGlobalLogic::instance(), &CGlobalLogic::deviceConfigSaved,
      [&](long from, int, int type, int) { saved = saved || (from == device && type == CFG_TYPE_ALARM_OUT); });
  Tarsk_Client_SetDeviceConfig(device, -1, CFG_TYPE_ALARM_OUT, record.data(), int(record.size()));
  CShotCore::waitFor([&saved] { return saved; });
  QObject::disconnect(answered);
  return saved;
}

QWidget* alarmOutputScene(const ShotContext&)
{
  const SHubScene scene = makeHub();
  pick(scene, -1);
  auto* page = qobject_cast<CAlarmOutputConfig*>(pageOf(scene, ConfigFuncAlarmOutput));
  if (!page || !writeThreeOutputs(scene.recorder))
    return scene.hub;
  // A recorder that lists three outputs, as the device list would say.
  g_configAlarmOutputs = 3;
  open(scene, ConfigFuncAlarmOutput, page);
  page->allButton(CAlarmOutputConfig::Manual)->setChecked(true);
  CShotCore::settle(100);
  return scene.hub;
}

}  // namespace alarm_detection_scenes

AMBREL_SHOT_SCENE(QStringLiteral("deviceconfig-region"), alarm_detection_scenes::regionScene);
AMBREL_SHOT_SCENE(QStringLiteral("deviceconfig-region-de"), alarm_detection_scenes::regionScene, QString(),
                  QStringLiteral("de_DE"));
AMBREL_SHOT_SCENE(QStringLiteral("deviceconfig-motion"), alarm_detection_scenes::motionScene);
AMBREL_SHOT_SCENE(QStringLiteral("deviceconfig-motion-de"), alarm_detection_scenes::motionScene, QString(),
                  QStringLiteral("de_DE"));
AMBREL_SHOT_SCENE(QStringLiteral("deviceconfig-alarm-input"), alarm_detection_scenes::alarmInputScene);
AMBREL_SHOT_SCENE(QStringLiteral("deviceconfig-alarm-input-de"), alarm_detection_scenes::alarmInputScene, QString(),
                  QStringLiteral("de_DE"));
AMBREL_SHOT_SCENE(QStringLiteral("deviceconfig-alarm-output"), alarm_detection_scenes::alarmOutputScene);
AMBREL_SHOT_SCENE(QStringLiteral("deviceconfig-alarm-output-de"), alarm_detection_scenes::alarmOutputScene,
                  QString(), QStringLiteral("de_DE"));
