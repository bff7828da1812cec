#pragma once
// What a configuration seed is made from: the device's own description and
// the world around it (the devices a recorder finds, links and names).

#include "DevEmuTypes.h"

#include <vector>

struct SDevEmuSeedContext {
    const SDevEmuDeviceConfig& device;
    std::vector<const SDevEmuDeviceConfig*> world;   // every device, this one included, in the world's order
    int64_t clock = 0;          // the device's clock now, seconds since 1970 read as local time

    // The world's other devices, in its order.
    std::vector<const SDevEmuDeviceConfig*> Others() const {
        std::vector<const SDevEmuDeviceConfig*> others;
        for (const SDevEmuDeviceConfig* d : world)
            if (d->id != device.id) others.push_back(d);
        return others;
    }
    int Channels() const { return static_cast<int>(device.channels.size()); }
};
