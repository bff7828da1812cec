// Plain records of the user XML files: a device assigned to a user, and one
// entry of the user-id list.
#pragma once

#include <cstdint>

struct XmlUserDevice {
  char deviceName[256] = {};  // DeviceName, zero-terminated 8-bit text
  char deviceIp[256] = {};    // DeviceIP: the device address, which keys the list
  int32_t devicePort = 0;     // DevicePort
  int32_t deviceType = 0;     // DeviceType
};

struct XmlUserIdEntry {
  char userName[256] = {};  // UserName, zero-terminated 8-bit text
  int32_t userId = 0;       // UserID
};
