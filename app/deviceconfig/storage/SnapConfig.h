// The snapshot schedule page of the bound channel (type 34). Its form
// comes later; until then it shows its title and returns.
#pragma once

#include "deviceconfig/framework/ConfigPageBase.h"

class CSnapConfig : public CConfigPageBase {
  Q_OBJECT

public:
  static constexpr int kRecordSize = 1356;

  explicit CSnapConfig(QWidget* parent = nullptr);
};
