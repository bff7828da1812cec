// The process's one data hub under a short name, for the files that reach it
// at almost every step.
#pragma once

#include "store/DataHub.h"

namespace TarskHubAccess {

inline CDataHub* hub()
{
  return CDataHub::GetInstance();
}

}  // namespace TarskHubAccess
