#pragma once
// A disk operation a client sends in the operation block of a saved disk
// record (set a partition's type, recover, partition a disk, format), done
// on the disks the device holds as a device would do it.

#include <QByteArray>

class CDevEmuDiskOperation {
public:
    static constexpr int kCommand = 0x2004;

    // False, leaving the disks as they were, for an unknown action, a disk
    // or partition the device does not have, or sizes that do not fit.
    static bool Apply(const QByteArray& written, QByteArray& disks);
};
