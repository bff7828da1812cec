// The channel tab container of recorders: "Digital Channel" (only for a
// network recorder, type 3, with digital channels), "Channel Status" and
// "Channel Mode", rebuilt on every visit, with the relays of the remote
// channel dialog's answers (types 60, 61, 62) from the hub to the digital page.
#pragma once

#include "deviceconfig/framework/ConfigTabContainer.h"

class CChannelModeConfig;
class CDigitalChannelConfig;
class CDigitalChannelStatusConfig;

class CChannelManagerConfig : public CConfigTabContainer {
  Q_OBJECT

public:
  // The device type whose digital channels the first tab configures.
  static constexpr int kNetworkRecorderType = 3;

  explicit CChannelManagerConfig(QWidget* parent = nullptr);

  CDigitalChannelConfig* digitalChannelPage() const { return m_digital; }
  CDigitalChannelStatusConfig* channelStatusPage() const { return m_status; }
  CChannelModeConfig* channelModePage() const { return m_mode; }
  // Whether the bound device gets the "Digital Channel" tab.
  static bool offersDigitalChannels();

  void setVisible(bool visible) override;

signals:
  // Relays from the hub to the tabs.
  void updateDigRemoteChannelConfig(long device, int channel, int type, char* data, int result);
  void updateDigRemoteChannelSearchDevice(long device, int channel, int type, char* data, int result, int length);
  void updateDigitalChannelModifyDeviceIP(long device, int channel, int type, int result);

private:
  void rebuildTabs();

  CDigitalChannelConfig* m_digital;
  CDigitalChannelStatusConfig* m_status;
  CChannelModeConfig* m_mode;
};
