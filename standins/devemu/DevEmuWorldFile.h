#pragma once
// Reads the devices of a world file (its "devices" section, JSON) and holds
// the built-in demo world of three of the maker's devices.

#include "DevEmuTypes.h"

struct SDevEmuWorldSettings {
    std::vector<SDevEmuDeviceConfig> devices;
    bool lanSearchFailure = false;
};

class CDevEmuWorldFile {
public:
    // False with a reason when the text is no JSON object, a device has no
    // loopback address, or two devices share an address and port or an id.
    static bool Parse(const QByteArray& json, SDevEmuWorldSettings& world, QString* error);
    static bool Load(const QString& path, SDevEmuWorldSettings& world, QString* error);
    // An IP camera, a 4-channel recorder and a recorder with digital channels.
    static SDevEmuWorldSettings Demo();
    static bool IsLoopback(const QString& address);
};
