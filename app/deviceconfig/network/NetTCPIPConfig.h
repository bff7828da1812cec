// The "TCP/IP" tab of the network settings (type 2, the network record):
// DHCP, the device's IPv4 address, mask, gateway and two DNS servers, its
// TCP, HTTP and ONVIF ports, the MAC address it reports, high-speed download
// and the transmission policy. A save checks every address and the ports
// (CNetPortRules) before it writes anything into the record.
#pragma once

#include "NetPortRules.h"
#include "deviceconfig/framework/ConfigPageBase.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

class CNetTCPIPConfig : public CConfigPageBase {
  Q_OBJECT

public:
  static constexpr int kRecordSize = 2980;

  explicit CNetTCPIPConfig(QWidget* parent = nullptr);

  // The port check over the page's record, in this page's texts; toasts
  // the conflict and says false.
  bool checkPortConflict();

public slots:
  void onUpdateConfig(int type, long device, int channel, char* data) override;
  void onSaveConfig() override;
  // DHCP on: the device takes address, mask and gateway from the network.
  void onEnableDHCP(int state);
  void onTCPPortChanged(const QString& text);
  void onHttpPortChanged(const QString& text);
  void onOnvifPortChanged(const QString& text);

private:
  void buildForm();
  void describeRecord();
  void fillPolicies();
  // The first address field that holds no whole dotted quad toasts its
  // error; false then.
  bool checkAddresses();
  CNetPortRules::STexts portTexts() const;

  QComboBox* m_interfaces;
  QCheckBox* m_dhcp;
  QLineEdit* m_ip;
  QLineEdit* m_mask;
  QLineEdit* m_gateway;
  QLineEdit* m_primaryDns;
  QLineEdit* m_secondaryDns;
  QLineEdit* m_tcpPort;
  QLineEdit* m_httpPort;
  QLabel* m_onvifLabel;
  QLineEdit* m_onvifPort;
  QLineEdit* m_mac;
  QCheckBox* m_highSpeedDownload;
  QComboBox* m_policy;
};
