// What the record module's tests share: the reserve they keep free on every
// disk, and the name under which the module's disk manager sleeps on the clock.
#pragma once

#include <QString>

constexpr int kReserve = 100;  // LeaveSpace, megabytes
inline const QString kDiskManager = QStringLiteral("CRecordMdl disk manager");
