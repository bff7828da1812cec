// Configuration worker module: reads and writes device configuration, PTZ presets and tours.
#pragma once

#include "frame/ProcessBase.h"

class CConfigureMdl : public CProcessBase {
public:
  explicit CConfigureMdl(CProcessBase* owner);
};
