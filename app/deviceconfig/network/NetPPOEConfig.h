// The "PPPOE" tab of the network settings (type 9): whether the device dials
// up by PPPoE, the account it dials with and the address it obtained.
#pragma once

#include "deviceconfig/framework/ConfigPageBase.h"

class QCheckBox;
class QLineEdit;

class CNetPPOEConfig : public CConfigPageBase {
  Q_OBJECT

public:
  static constexpr int kRecordSize = 212;

  explicit CNetPPOEConfig(QWidget* parent = nullptr);

public slots:
  void onUpdateConfig(int type, long device, int channel, char* data) override;
  // Enable switches the account fields; the obtained address is the
  // device's to fill, so the switch never makes it editable.
  void onCheckEnabledChanged(int state);

private:
  void buildForm();
  void describeRecord();

  QCheckBox* m_enable;
  QLineEdit* m_userName;
  QLineEdit* m_password;
  QLineEdit* m_ip;
};
