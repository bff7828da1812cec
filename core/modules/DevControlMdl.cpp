#include "modules/DevControlMdl.h"

CDevControlMdl::CDevControlMdl(CProcessBase* owner) : CProcessBase(owner, false)
{
  setObjectName(QStringLiteral("CDevControlMdl"));
}
