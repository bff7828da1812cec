// Live-view worker module: opens, records and closes the real-play streams of device channels.
#pragma once

#include "frame/ProcessBase.h"

class CMonitorMdl : public CProcessBase {
public:
  explicit CMonitorMdl(CProcessBase* owner);
};
