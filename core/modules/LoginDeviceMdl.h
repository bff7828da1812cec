// Device-login worker module: logs devices in, keeps them connected and reports their state.
#pragma once

#include "frame/ProcessBase.h"

class CLoginDeviceMdl : public CProcessBase {
public:
  explicit CLoginDeviceMdl(CProcessBase* owner);
};
