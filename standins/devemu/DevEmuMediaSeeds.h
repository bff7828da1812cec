#pragma once
// Seeds of what the device does with its pictures: encoding capacity,
// stream formats and offered resolutions, the overlay of every channel,
// PTZ serial lines, camera parameters and channel names.

#include "DevEmuSeedContext.h"

#include <QByteArray>

class CDevEmuMediaSeeds {
public:
    static void Encoding(const SDevEmuSeedContext& context, int channel, QByteArray& record);
    static void Display(const SDevEmuSeedContext& context, int channel, QByteArray& record);
    static void Ptz(const SDevEmuSeedContext& context, int channel, QByteArray& record);
    // The world's first camera of the maker has clear fog and a fish-eye
    // lens and keeps its shutter table unsorted; every other channel has a
    // sorted table and neither.
    static void Camera(const SDevEmuSeedContext& context, int channel, QByteArray& record);
    static void ChannelNames(const SDevEmuSeedContext& context, int channel, QByteArray& record);
};
