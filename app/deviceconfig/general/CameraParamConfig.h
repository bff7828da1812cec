// The camera parameter page: exposure (automatic within a time window, or
// one of the camera's fixed shutter speeds), day/night and scene modes, the
// video profile, slow shutter, noise levels, gain, wide dynamic range, the
// day/night switch, IR cut, backlight, mirror, flip, anti-flashing, auto
// iris and, where the camera has them, clear fog and the fish-eye scene, all
// in the bound channel's camera record (type 41).
#pragma once

#include "deviceconfig/framework/ConfigPageBase.h"


class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;
class QToolButton;

class CCameraParamConfig : public CConfigPageBase {
  Q_OBJECT

public:
  static constexpr int kRecordSize = 10464;
  // Slots of the shutter-speed table between its start and the clear-fog byte.
  static constexpr int kMostShutterSpeeds = 43;

  explicit CCameraParamConfig(QWidget* parent = nullptr);

  // The exposure time the record holds (microseconds) as a field shows it,
  // and a field's text as the record takes it.
  static QString timeText(qint64 microseconds);
  static qint64 timeMicroseconds(const QString& text);
  // The item text of a shutter speed of the device's table.
  static QString shutterText(quint32 microseconds);

public slots:
  void onSaveConfig() override;
  void onUpdateConfig(int type, long device, int channel, char* data) override;
  void onSliderValueChangedDNCT(int value);
  void onSliderValueChangedAE(int value);
  // The exposure time row shows only for automatic exposure.
  void onCurrentIndexChangedScene(int index);
  void onCurrentIndexAGC(int index);
  void onCurrentIndexWideDynamic(int index);
  void onCurrentIndexClearFogChanged(int index);
  void onApply();
  void onOK();
  // The shortest time never exceeds the longest.
  void onLeExposureModeTimeChanged();

private:
  void buildForm();
  void fillFixedLists();
  void describeRecord();
  void connectControls();
  // The fixed speeds of the record's table, fastest last, each carrying its
  // position in the device's table as the exposure mode that names it.
  void listShutterSpeeds(const CRecordBytes& record);
  // The display scenes the mounting offers.
  void listFisheyeScenes(const CRecordBytes& record);
  QComboBox* combo(const char* name);
  QLineEdit* levelField(const char* name);

  QComboBox* m_exposureMode;
  QLabel* m_timeLabel;
  QLineEdit* m_timeLower;
  QLabel* m_timeDash;
  QLineEdit* m_timeUpper;
  QLabel* m_timeUnit;
  QComboBox* m_dayNightMode;
  QComboBox* m_sceneMode;
  QComboBox* m_videoProfile;
  QComboBox* m_slowShutter;
  QComboBox* m_dayNtLevel;
  QComboBox* m_nightNtLevel;
  QComboBox* m_agc;
  QLineEdit* m_agcUpper;
  QComboBox* m_wideDynamic;
  QLineEdit* m_wideDynamicUpper;
  QLineEdit* m_aeReference;
  QSlider* m_dncThreshold;
  QLabel* m_dncValue;
  QSlider* m_aeSensitivity;
  QLabel* m_aeValue;
  QComboBox* m_irCut;
  QLabel* m_clearFogLabel;
  QComboBox* m_clearFog;
  QLabel* m_clearFogLevelLabel;
  QLineEdit* m_clearFogLevel;
  QLabel* m_fisheyeSceneLabel;
  QComboBox* m_fisheyeScene;
  QLabel* m_fisheyeAppLabel;
  QComboBox* m_fisheyeApp;
  QComboBox* m_backlight;
  QComboBox* m_mirror;
  QComboBox* m_antiFlashing;
  QComboBox* m_autoIris;
  QComboBox* m_flip;
  QComboBox* m_irSwap;
  QToolButton* m_apply = nullptr;
  QToolButton* m_ok = nullptr;
  QToolButton* m_cancel = nullptr;
};
