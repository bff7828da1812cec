// Record scheduler: records windows by plan on worker threads of its own; never started as a message module.
#pragma once

#include "frame/ProcessBase.h"

class CRecordMdl : public CProcessBase {
public:
  explicit CRecordMdl(CProcessBase* owner);
};
