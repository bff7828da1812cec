#include "modules/RecordMdl.h"

CRecordMdl::CRecordMdl(CProcessBase* owner) : CProcessBase(owner, false)
{
  setObjectName(QStringLiteral("CRecordMdl"));
}
