// The device user tab: the user accounts and groups of the bound device
// (type 50), read and never saved; every change goes as a record of its own
// type. Its form comes later; until then it shows its title.
#pragma once

#include "deviceconfig/framework/ConfigPageBase.h"

class CUserManagerConfig : public CConfigPageBase {
  Q_OBJECT

public:
  static constexpr int kRecordSize = 466228;

  explicit CUserManagerConfig(QWidget* parent = nullptr);

public slots:
  // The result of a user or group operation (types 51 to 57).
  void onUpdateUserManagerResult(long device, int channel, int type, int result);
  // The user record read again (type 58).
  void onUpdateUserManagerInfo(long device, int channel, int type, char* data, int result);
};
