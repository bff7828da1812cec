#pragma once
// Reads the devices of a world file (its "devices" section, JSON) and holds
// the built-in demo world: seven devices of three vendors in two groups.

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
    // The maker's two recorders (4 analog, 4 digital channels) and three
    // cameras, a Hikvision and a Dahua camera, each with its device type.
    static SDevEmuWorldSettings Demo();
    static bool IsLoopback(const QString& address);
    // The device's model text, or one made of its kind and channel count
    // ("DVR-4CH", "NVR-4CH", "IPC-1CH") when its description names none.
    static QString ModelOf(const SDevEmuDeviceConfig& device);
};
