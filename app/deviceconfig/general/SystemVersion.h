// The version page: what the bound device reports about itself (firmware,
// cloud ID, build and run time, channel and alarm counts, NAT state), read
// from its version record (type 1); it never saves. Its form comes later;
// until then it shows its title and returns.
#pragma once

#include "deviceconfig/framework/ConfigPageBase.h"

class CSystemVersion : public CConfigPageBase {
  Q_OBJECT

public:
  static constexpr int kRecordSize = 440;

  explicit CSystemVersion(QWidget* parent = nullptr);
};
