#pragma once
// The configuration records a maker's device answers before anything was
// written: zero-filled records of the size each command has on the device.
// A world file's "configs" entries and every write replace them.

#include <QByteArray>

class CDevEmuConfigDefaults {
public:
    // False for a command the device does not know. Per-channel commands
    // need a channel of the device; device-wide ones take channel -1.
    static bool Default(int command, int channel, int channelCount, QByteArray& record);
};
