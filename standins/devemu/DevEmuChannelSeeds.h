#pragma once
// Seeds of a recorder's channels and of what it finds on its network: the
// digital channels and their sources (other devices of the world), its
// remote-channel capabilities, the devices it finds by its device list and
// by a local search, the state of its digital channels and its channel modes.

#include "DevEmuSeedContext.h"

#include <QByteArray>

class CDevEmuChannelSeeds {
public:
    // Network recorders only (device type 3); the others hold a zero record.
    static void DigitalChannels(const SDevEmuSeedContext& context, int channel, QByteArray& record);
    static void RemoteChannel(const SDevEmuSeedContext& context, int channel, QByteArray& record);
    static void FoundDevices(const SDevEmuSeedContext& context, int channel, QByteArray& record);
    static void LocalDevices(const SDevEmuSeedContext& context, int channel, QByteArray& record);
    static void ChannelStates(const SDevEmuSeedContext& context, int channel, QByteArray& record);
    static void ChannelModes(const SDevEmuSeedContext& context, int channel, QByteArray& record);
};
