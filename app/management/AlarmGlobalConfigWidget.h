#pragma once

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QShowEvent;
class QSoundEffect;
class QToolButton;

// The "Global Config" tab of the alarm configuration page: how the client
// itself reacts to the four alarm kinds devices report. It keeps no values of
// its own: every show loads them from the settings store, Apply writes them.
class CAlarmGlobalConfigWidget : public QWidget {
  Q_OBJECT

public:
  explicit CAlarmGlobalConfigWidget(QWidget* parent = nullptr);

public slots:
  void onApply();
  void onPlaySoundMD();
  void onPlaySoundVL();
  void onPlaySoundBD();
  void onPlaySoundIOAlarm();
  void onBrowseSoundMD();
  void onBrowseSoundVL();
  void onBrowseSoundBD();
  void onBrowseSoundIOAlarm();
  void onAlarmRecordStateChanged(int state);

protected:
  void showEvent(QShowEvent* event) override;

private:
  // One alarm kind's row.
  struct SKindRow {
    QCheckBox* enable = nullptr;
    QCheckBox* sound = nullptr;
    QLineEdit* file = nullptr;
    QToolButton* play = nullptr;
    // Kept: a sound effect stops the moment it is destroyed.
    QSoundEffect* player = nullptr;
  };
  enum Kind { MotionDetect, BlindDetect, VideoLoss, IOAlarm, KindCount };

  void buildForm();
  void loadSettings();
  void play(Kind kind);
  void browse(Kind kind);

  SKindRow m_rows[KindCount];
  QCheckBox* m_alarmRecord = nullptr;
  QLineEdit* m_preRecord = nullptr;
  QToolButton* m_apply = nullptr;
};
