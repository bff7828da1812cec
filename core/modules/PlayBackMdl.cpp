#include "modules/PlayBackMdl.h"

CPlayBackMdl::CPlayBackMdl(CProcessBase* owner) : CProcessBase(owner, false)
{
  setObjectName(QStringLiteral("CPlayBackMdl"));
}
