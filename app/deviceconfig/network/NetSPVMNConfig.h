// The SPVMN page (type 30): the device's platform access as a form of its
// fields over a record the page hands back as it came; none of the fields
// is bound to it, so all of them are shown read-only. No container of the
// program shows it.
#pragma once

#include "deviceconfig/framework/ConfigPageBase.h"

class CNetSPVMNConfig : public CConfigPageBase {
  Q_OBJECT

public:
  static constexpr int kRecordSize = 4712;

  explicit CNetSPVMNConfig(QWidget* parent = nullptr);
};
