// The channel tab container of recorders: digital channels, their sources
// and the channel mode (types 59, 66, 67). Its tabs come later; until then
// it shows its title and returns.
#pragma once

#include "deviceconfig/framework/ConfigTabContainer.h"

class CChannelManagerConfig : public CConfigTabContainer {
  Q_OBJECT

public:
  explicit CChannelManagerConfig(QWidget* parent = nullptr);

signals:
  // Relays from the hub to the tabs.
  void updateDigRemoteChannelConfig(long device, int channel, int type, char* data, int result);
  void updateDigRemoteChannelSearchDevice(long device, int channel, int type, char* data, int result, int length);
  void updateDigitalChannelModifyDeviceIP(long device, int channel, int type, int result);
};
