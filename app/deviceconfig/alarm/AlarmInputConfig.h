// The alarm input page: the bound device's alarm inputs and what each
// starts (type 46). Its form comes later; until then it shows its title and
// returns.
#pragma once

#include "deviceconfig/framework/ConfigPageBase.h"

class CAlarmInputConfig : public CConfigPageBase {
  Q_OBJECT

public:
  static constexpr int kRecordSize = 51508;

  explicit CAlarmInputConfig(QWidget* parent = nullptr);
};
