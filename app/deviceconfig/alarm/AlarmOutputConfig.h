// The alarm output page: how the bound device drives its alarm outputs
// (type 47). Its form comes later; until then it shows its title and
// returns.
#pragma once

#include "deviceconfig/framework/ConfigPageBase.h"

class CAlarmOutputConfig : public CConfigPageBase {
  Q_OBJECT

public:
  static constexpr int kRecordSize = 272;

  explicit CAlarmOutputConfig(QWidget* parent = nullptr);
};
