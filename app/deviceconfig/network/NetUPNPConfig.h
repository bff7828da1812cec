// The UPnP page (type 18): whether the device maps its ports by UPnP, and
// the HTTP, TCP and mobile ports it reports as mapped. Only the switch is
// saved. No container of the program shows it.
#pragma once

#include "deviceconfig/framework/ConfigPageBase.h"

class QCheckBox;
class QLineEdit;

class CNetUPNPConfig : public CConfigPageBase {
  Q_OBJECT

public:
  static constexpr int kRecordSize = 16;

  explicit CNetUPNPConfig(QWidget* parent = nullptr);

public slots:
  void onUpdateConfig(int type, long device, int channel, char* data) override;

private:
  QCheckBox* m_enable;
  QLineEdit* m_ports[3];
};
