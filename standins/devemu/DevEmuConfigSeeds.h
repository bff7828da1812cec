#pragma once
// The configuration records a maker's device holds for its configuration
// library, by the library's block commands: each of the device's size,
// filled from the device's own description (channel names, encoder
// capacities and stream formats, network settings, alarm settings, users and
// groups, disks) before anything was written.

#include "DevEmuTypes.h"

#include <QByteArray>

class CDevEmuConfigSeeds {
public:
    // False for a command that is not a library block, or a channel the
    // block does not have (-1 for the whole device).
    static bool Seed(int command, int channel, const SDevEmuDeviceConfig& device, QByteArray& record);
};
