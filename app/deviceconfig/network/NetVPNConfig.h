// The VPN page (type 31): whether the device dials a VPN, the account, and
// the server, by name and port or by IPv4 address as the record says, and
// the address the device reports. No container of the program shows it.
#pragma once

#include "deviceconfig/framework/ConfigPageBase.h"

class QCheckBox;
class QLabel;
class QLineEdit;

class CNetVPNConfig : public CConfigPageBase {
  Q_OBJECT

public:
  static constexpr int kRecordSize = 212;

  explicit CNetVPNConfig(QWidget* parent = nullptr);

public slots:
  void onStateChanged(int state);

private:
  void buildForm();
  void describeRecord();

  QCheckBox* m_enable;
  QLineEdit* m_userName;
  QLineEdit* m_password;
  QLabel* m_serverNameLabel;
  QLineEdit* m_serverName;
  QLabel* m_hostIpLabel;
  QLineEdit* m_hostIp;
  QLineEdit* m_address;
  QLabel* m_portLabel;
  QLineEdit* m_port;
};
