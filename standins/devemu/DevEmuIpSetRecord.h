#pragma once
// The record with which a client has a recorder change the network settings
// of a device it found: the device's network record as found (its hardware
// address identifies it) with the new address, mask and gateway, and the
// login for that device.

#include "DevEmuTypes.h"

class CDevEmuIpSetRecord {
public:
    static constexpr int kCommand = 0x2018;

    // False for a record too short or without a hardware address.
    static bool Parse(const QByteArray& record, SDevEmuAddressChange& change);
};
