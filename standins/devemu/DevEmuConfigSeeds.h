#pragma once
// The configuration records a maker's device holds for its configuration
// library, by the library's block commands: each of the device's size,
// filled from the device's own description and the world around it (its
// abilities, system, network and service settings, encoding, overlay, PTZ,
// camera parameters, alarms, users, disks, channels and what it finds on
// its network) before anything was written.

#include "DevEmuSeedContext.h"

#include <QByteArray>

class CDevEmuConfigSeeds {
public:
    // False for a command that is not a library block, or a channel the
    // block does not have (-1 for the whole device).
    static bool Seed(int command, int channel, const SDevEmuSeedContext& context, QByteArray& record);
    // True for the library's blocks that a device holds once per channel
    // (or per alarm input).
    static bool PerChannel(int command);
};
