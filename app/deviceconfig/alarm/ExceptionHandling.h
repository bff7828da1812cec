// The exception handling page: how the bound device reacts to its abnormal
// events (disk full, disk error, network loss, ...), its record of type 42.
// Its form comes later; until then it shows its title and returns.
#pragma once

#include "deviceconfig/framework/ConfigPageBase.h"

class CExceptionHandling : public CConfigPageBase {
  Q_OBJECT

public:
  static constexpr int kRecordSize = 7828;

  explicit CExceptionHandling(QWidget* parent = nullptr);
};
