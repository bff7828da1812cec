// The core's records that the GUI's signals carry by value, declared to Qt's
// meta-type system once here, so that queued connections can copy them.
#pragma once

#include "TarskRecords.h"

#include <QMetaType>

Q_DECLARE_METATYPE(Tarsk_LogInfo)
