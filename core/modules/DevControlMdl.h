// Device-control worker module: talk-back, reboot and clock synchronisation.
#pragma once

#include "frame/ProcessBase.h"

class CDevControlMdl : public CProcessBase {
public:
  explicit CDevControlMdl(CProcessBase* owner);
};
