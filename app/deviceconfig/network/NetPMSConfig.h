// The PMS page (type 22): whether the device pushes its messages through a
// PMS server, the server's address and port, the device's box ID, and how
// many phones are registered there, which the operator may clear (type 23).
// No container of the program shows it; its host wires the clearing to the
// hub (emitclearPhoneInfoNum, onUpdateNetPMSClearPhoneInfoNum).
#pragma once

#include "deviceconfig/framework/ConfigPageBase.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;

class CNetPMSConfig : public CConfigPageBase {
  Q_OBJECT

public:
  static constexpr int kRecordSize = 232;

  explicit CNetPMSConfig(QWidget* parent = nullptr);

signals:
  // (type 23, a 32-bit 0, 4): the hub sends it during the emission.
  void emitclearPhoneInfoNum(int type, char* data, int length);

public slots:
  void onUpdateConfig(int type, long device, int channel, char* data) override;
  void onSaveConfig() override;
  void onstateChanged(int state);
  void onbtnClear();
  void onUpdateNetPMSClearPhoneInfoNum(int result);

private:
  void buildForm();
  void describeRecord();
  void showCount(qint32 count);

  QCheckBox* m_enable;
  QLineEdit* m_server;
  QLineEdit* m_port;
  QLabel* m_boxId;
  QLabel* m_maxSub;
  QToolButton* m_clear;
  bool m_clearing = false;   // a clearing went out and its result has not come
};
