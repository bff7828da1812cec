// The NTP form: whether the device sets its clock from a time server, the
// server's address and port, how often it asks and the device's time zone
// (type 14). No page offers it yet; it works as a tab of the network
// container.
#pragma once

#include "deviceconfig/framework/ConfigPageBase.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

class CNetNTPConfig : public CConfigPageBase {
  Q_OBJECT

public:
  static constexpr int kRecordSize = 216;
  static constexpr int kTimeZones = 33;

  explicit CNetNTPConfig(QWidget* parent = nullptr);

public slots:
  void onUpdateConfig(int type, long device, int channel, char* data) override;
  // 2 enables the four fields below the box, 0 disables them.
  void onstateChanged(int state);

private:
  void buildForm();
  void describeRecord();

  QCheckBox* m_enable;
  QLineEdit* m_address;
  QLineEdit* m_port;
  QLineEdit* m_interval;
  QComboBox* m_timeZone;
};
