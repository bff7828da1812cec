// Not compiled: the include-boundary check's own test reads this file and must
// refuse each of its includes.
#include "../../../core/store/DataHub.h"
#include "store/DataHub.h"
#include <standins/devemu/DevEmu.h>

#include "gateway/GlobalLogic.h"
#include "TarskClient.h"
#include "common/PathHelpers.h"
#include <QString>
