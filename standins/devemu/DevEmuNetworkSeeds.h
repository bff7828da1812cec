#pragma once
// Seeds of the device's network settings and services: its common network
// settings and RTSP port, the access points it sees, and one plausible set of
// settings per network service, whose servers lie on loopback addresses no
// device of the demo world takes (127.0.0.60 and on).

#include "DevEmuSeedContext.h"

#include <QByteArray>

class CDevEmuNetworkSeeds {
public:
    static void Common(const SDevEmuSeedContext& context, int channel, QByteArray& record);
    static void AccessPoints(const SDevEmuSeedContext& context, int channel, QByteArray& record);
    static void Enabled(const SDevEmuSeedContext& context, int channel, QByteArray& record);
    static void Rtsp(const SDevEmuSeedContext& context, int channel, QByteArray& record);
    static void IpFilter(const SDevEmuSeedContext& context, int channel, QByteArray& record);
    static void DdnsProviders(const SDevEmuSeedContext& context, int channel, QByteArray& record);
    static void Ddns(const SDevEmuSeedContext& context, int channel, QByteArray& record);
    static void Email(const SDevEmuSeedContext& context, int channel, QByteArray& record);
    static void Ntp(const SDevEmuSeedContext& context, int channel, QByteArray& record);
    static void Arsp(const SDevEmuSeedContext& context, int channel, QByteArray& record);
    static void Wireless3G(const SDevEmuSeedContext& context, int channel, QByteArray& record);
    static void Mobile(const SDevEmuSeedContext& context, int channel, QByteArray& record);
    static void Ftp(const SDevEmuSeedContext& context, int channel, QByteArray& record);
    static void AlarmCentre(const SDevEmuSeedContext& context, int channel, QByteArray& record);
    static void Das(const SDevEmuSeedContext& context, int channel, QByteArray& record);
    static void LocalSdk(const SDevEmuSeedContext& context, int channel, QByteArray& record);
    static void Morlith(const SDevEmuSeedContext& context, int channel, QByteArray& record);
    static void DomainServer(const SDevEmuSeedContext& context, int channel, QByteArray& record);
    static void Keyboard(const SDevEmuSeedContext& context, int channel, QByteArray& record);
    static void Pms(const SDevEmuSeedContext& context, int channel, QByteArray& record);
};
