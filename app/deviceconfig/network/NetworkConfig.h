// The network tab container: TCP/IP and the network services the bound
// device offers, each a configuration page of its own. Its tabs come later;
// until then it shows its title and returns.
#pragma once

#include "deviceconfig/framework/ConfigTabContainer.h"

class CNetworkConfig : public CConfigTabContainer {
  Q_OBJECT

public:
  explicit CNetworkConfig(QWidget* parent = nullptr);

signals:
  void emitSearchWifiDevices(char* buffer);
  void emitclearPhoneInfoNum(int type, char* buffer, int length);
  // Relays from the hub to the tabs.
  void getSeviceWifiDevices(char* data);
  void updateNetPMSClearPhoneInfoNum(int result);
  void updateNetEmailTestResult(long device, int channel, int result);
};
