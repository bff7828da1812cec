// The maintenance tab: automatic maintenance, firmware upgrade and the
// export and import of the device's configuration (types 64 and 65). Its
// form comes later; until then it shows its title.
#pragma once

#include "deviceconfig/framework/ConfigPageBase.h"

class COtherToolFunctionConfig : public CConfigPageBase {
  Q_OBJECT

public:
  static constexpr int kRecordSize = 3088;

  explicit COtherToolFunctionConfig(QWidget* parent = nullptr);

signals:
  // Asks the hub to upgrade the bound device from a firmware file.
  void startUpgrade(char* firmware, int length, int mode);

public slots:
  // The device's configuration file (type 65).
  void onUpdateExportDeviceConfig(long device, int channel, int type, char* data, int result);
  void onUpdateDeviceImportConfigResult(long device, int channel, int type, int result);
};
