// The "Cloud" tab of the network settings (type 4): whether the device keeps
// its connection to the maker's cloud service, and the MTU it uses there.
#pragma once

#include "deviceconfig/framework/ConfigPageBase.h"

class QCheckBox;
class QLineEdit;

class CNetZentCloudConfig : public CConfigPageBase {
  Q_OBJECT

public:
  static constexpr int kRecordSize = 84;

  explicit CNetZentCloudConfig(QWidget* parent = nullptr);

public slots:
  void onUpdateConfig(int type, long device, int channel, char* data) override;
  void onCheckEnabledChanged(int state);

private:
  void buildForm();
  void describeRecord();

  QCheckBox* m_enable;
  QLineEdit* m_mtu;
};
