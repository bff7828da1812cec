#include "modules/ConfigureMdl.h"

CConfigureMdl::CConfigureMdl(CProcessBase* owner) : CProcessBase(owner, false)
{
  setObjectName(QStringLiteral("CConfigureMdl"));
}
