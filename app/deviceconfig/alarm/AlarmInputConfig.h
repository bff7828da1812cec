// The alarm input page: whether the bound channel's alarm input raises
// alarms, its sensor type, when it is armed, the interval and what the
// device does when it fires (the alarm linkage block), in its record of
// type 46. The record holds the device's own input ("Local Alarm") and one
// block for the camera on each digital channel ("IPC Alarm"); the kind
// selector picks the block the form shows and a save writes.
//
// Beyond the rows: the period dialog opens beside the page on the block in
// use and writes back into that block only; a kind switch or a load closes
// it. A record that offers neither kind sends nothing.
#pragma once

#include "AlarmLinkagePage.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

class CAlarmInputConfig : public CAlarmLinkagePage {
  Q_OBJECT

public:
  static constexpr int kRecordSize = 51508;
  // Header.
  static constexpr int kAlarmTypeShown = 2;
  static constexpr int kPtzShown = 8;
  static constexpr int kRecordShown = 9;
  static constexpr int kSnapshotShown = 10;
  static constexpr int kPhoneShown = 0;
  static constexpr int kFtpShown = 4;
  static constexpr int kWriteLogShown = 5;
  static constexpr int kLocalInputs = 12;
  static constexpr int kDigitalChannels = 16;
  static constexpr int kAnalogChannels = 20;
  static constexpr int kAlarmOutputs = 24;
  // Blocks.
  static constexpr int kCameraBlocks = 28;
  static constexpr int kCameraBlockCount = 32;
  static constexpr int kBlockBytes = 1560;
  static constexpr int kLocalBlock = 49948;
  // Fields of a block.
  static constexpr int kEnable = 0;
  static constexpr int kSensorType = 4;
  static constexpr int kLinkage = 8;
  static constexpr int kMobileMsg = 1556;
  static constexpr int kMultiMedia = 1557;

  explicit CAlarmInputConfig(QWidget* parent = nullptr);

  // The block the form shows and a save writes; -1 for none.
  int blockInUse() const;
  bool hasLocalAlarm() const { return _hasLocalAlarm; }
  bool hasIpcAlarm() const { return _hasIpcAlarm; }
  int ipcAlarmIndex() const { return _ipcAlarmIndex; }
  QComboBox* alarmTypeBox() const { return m_alarmType; }
  QCheckBox* inputEnableBox() const { return m_enableInput; }

  // The record's counts and row flags, for the linkage block.
  static SAlarmLinkageCaps capsOf(const CRecordBytes& record);

public slots:
  void onUpdateConfig(int type, long device, int channel, char* data) override;
  // This page's rule: every combo box and label, and the named fields,
  // follow the box; Enable and the kind selector stay usable.
  void onEnableCheckStatusChanged(int state);
  void onAlarmTypeSelected(int index);

private:
  QToolButton* buildForm();
  void rebuildKinds(const CRecordBytes& record, int channel);

  QComboBox* m_alarmType = nullptr;
  QLabel* m_alarmTypeLabel = nullptr;
  QCheckBox* m_enableInput = nullptr;
  QComboBox* m_sensorType = nullptr;
  QList<QWidget*> m_hiddenRows;
  QList<QWidget*> m_followingEnable;  // the named fields of the Enable rule
  bool _hasLocalAlarm = false;
  bool _hasIpcAlarm = false;
  int _ipcAlarmIndex = 0;
  bool m_rebuilding = false;
};
