// The application data's small record per device: its vendor and whether a
// two-way talk with it runs.
#pragma once

#include <cstdint>

struct DeviceState {
  int32_t vendor = 0;    // DeviceVendor, copied when the device is added
  long deviceId = 0;     // the device's id
  int32_t talking = 0;   // 1 while a two-way talk with the device runs
};
