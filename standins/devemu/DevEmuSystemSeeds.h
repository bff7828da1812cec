#pragma once
// Seeds of what a device says of itself and of its system settings: its
// abilities, version, general settings, factory-default groups, automatic
// maintenance and upgrade, configuration file, serial port and disks.

#include "DevEmuSeedContext.h"

#include <QByteArray>

class CDevEmuSystemSeeds {
public:
    static void Abilities(const SDevEmuSeedContext& context, int channel, QByteArray& record);
    static void Version(const SDevEmuSeedContext& context, int channel, QByteArray& record);
    static void General(const SDevEmuSeedContext& context, int channel, QByteArray& record);
    static void Defaults(const SDevEmuSeedContext& context, int channel, QByteArray& record);
    static void Maintenance(const SDevEmuSeedContext& context, int channel, QByteArray& record);
    static void Upgrade(const SDevEmuSeedContext& context, int channel, QByteArray& record);
    static void ConfigFile(const SDevEmuSeedContext& context, int channel, QByteArray& record);
    static void SerialPorts(const SDevEmuSeedContext& context, int channel, QByteArray& record);
    static void Disks(const SDevEmuSeedContext& context, int channel, QByteArray& record);
};
