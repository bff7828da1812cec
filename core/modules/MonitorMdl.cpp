#include "modules/MonitorMdl.h"

CMonitorMdl::CMonitorMdl(CProcessBase* owner) : CProcessBase(owner, false)
{
  setObjectName(QStringLiteral("CMonitorMdl"));
}
