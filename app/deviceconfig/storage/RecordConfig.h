// The record schedule page of the bound channel (type 33). Its form comes
// later; until then it shows its title and returns.
#pragma once

#include "deviceconfig/framework/ConfigPageBase.h"

class CRecordConfig : public CConfigPageBase {
  Q_OBJECT

public:
  static constexpr int kRecordSize = 1372;

  explicit CRecordConfig(QWidget* parent = nullptr);
};
