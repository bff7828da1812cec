// The records of a device log query: the condition handed to the connector,
// the device's answer of at most 128 entries, and the pages the module keeps
// so that the user can page back and forth without asking the device again.
#pragma once

#include <cstddef>
#include <cstdint>

// Passed by address to the connector's QueryDeviceLog.
struct DeviceLogCondition {
  int32_t LogType;    // log type asked for
  int32_t Position;   // 0 for a new query; after a full page, the page's last position + 1
  int32_t Begin[8];   // year, month 1..12, day, 0, hour, minute, second, 0 (local time)
  int32_t End[8];     // same layout
};
static_assert(sizeof(DeviceLogCondition) == 72, "DeviceLogCondition is 72 bytes");

// One entry of the device's answer. Its texts are the device's and need not
// be terminated.
struct DeviceLogAnswerEntry {
  char Type[24];      // "ShutDown", "LogIn", ...
  char User[32];      // not used
  char Data[68];
  int32_t Time[8];    // year, month, day, weekday, hour, minute, second, (not read)
  uint32_t Position;  // place of the entry in the device's log
};
static_assert(sizeof(DeviceLogAnswerEntry) == 160, "DeviceLogAnswerEntry is 160 bytes");
static_assert(offsetof(DeviceLogAnswerEntry, Time) == 124, "DeviceLogAnswerEntry time at 124");

constexpr int kDeviceLogEntriesPerAnswer = 128;

struct DeviceLogAnswer {
  int32_t Count;
  DeviceLogAnswerEntry Entries[kDeviceLogEntriesPerAnswer];
};
static_assert(sizeof(DeviceLogAnswer) == 20484, "DeviceLogAnswer is 20484 bytes");

// One kept entry, already turned into the texts of a log record.
struct DeviceLogPageEntry {
  int32_t SubType;
  int32_t Status;
  char FirstText[256];
  int32_t Time;       // seconds since 1970 (local time)
  char Text[516];
};
static_assert(sizeof(DeviceLogPageEntry) == 784, "DeviceLogPageEntry is 784 bytes");

struct DeviceLogPage {
  int32_t Count;
  DeviceLogPageEntry Entries[kDeviceLogEntriesPerAnswer];
};
