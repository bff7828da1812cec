// The camera parameter page: exposure, day and night, white balance and
// the other picture settings of the bound channel (type 41). Its form comes
// later; until then it shows its title and returns.
#pragma once

#include "deviceconfig/framework/ConfigPageBase.h"

class CCameraParamConfig : public CConfigPageBase {
  Q_OBJECT

public:
  static constexpr int kRecordSize = 10464;

  explicit CCameraParamConfig(QWidget* parent = nullptr);
};
