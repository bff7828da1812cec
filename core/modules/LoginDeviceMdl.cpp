#include "modules/LoginDeviceMdl.h"

CLoginDeviceMdl::CLoginDeviceMdl(CProcessBase* owner) : CProcessBase(owner, false)
{
  setObjectName(QStringLiteral("CLoginDeviceMdl"));
}
