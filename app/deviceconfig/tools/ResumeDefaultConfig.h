// The restore-defaults tab: which groups of settings the bound device is
// to set back to its factory defaults (type 36). Its form comes later; until
// then it shows its title.
#pragma once

#include "deviceconfig/framework/ConfigPageBase.h"

class CResumeDefaultConfig : public CConfigPageBase {
  Q_OBJECT

public:
  static constexpr int kRecordSize = 13;

  explicit CResumeDefaultConfig(QWidget* parent = nullptr);
};
