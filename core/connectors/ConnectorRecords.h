// Fixed records that the connectors exchange with the worker modules: the
// record-search condition and its result entries, a record file to play or
// download, PTZ parameters and the address change of a searched device.
#pragma once

#include "TarskRecords.h"

#include <cstdint>

// Vendor field of a device record: which connector serves the device.
enum DeviceVendor : int32_t {
  DeviceVendorZent = 0,     // the maker's own devices
  DeviceVendorOnvif = 1,
  DeviceVendorHikvision = 2,
  DeviceVendorDahua = 3,
};

// Calendar time as the devices keep it (local time).
struct DeviceDateTime {
  int32_t Year;     // full year, e.g. 2016
  int32_t Month;    // 1 to 12
  int32_t Day;
  int32_t Weekday;
  int32_t Hour;
  int32_t Minute;
  int32_t Second;
  int32_t Daylight; // daylight-saving flag
};
static_assert(sizeof(DeviceDateTime) == 32, "DeviceDateTime is 32 bytes");

// What to search for; all bytes not named are zero.
struct RecordSearchCondition {
  int32_t Reserved0;
  int32_t Reserved4;
  int32_t LoginHandle;     // the device's open login
  int32_t DeviceId;
  int32_t Channel;         // 0-based
  uint32_t BeginTime;      // time_t, low 32 bits
  uint32_t EndTime;        // time_t, low 32 bits
  int32_t RecordType;      // passed through to the device
  int32_t PageCapacity;    // records per device query (512)
  uint8_t Template[260];   // zero, or the device's template
};
static_assert(sizeof(RecordSearchCondition) == 296, "RecordSearchCondition is 296 bytes");

// One record file found on a device, as the search callback delivers it.
struct RecordSearchEntry {
  int32_t Channel;
  int32_t FileSize;
  int32_t RecordKind;      // 1 alarm, 2 motion, 3 regular, 4 manual
  char FileName[108];      // zero-terminated
  DeviceDateTime Begin;
  DeviceDateTime End;
  int32_t DeviceValue;     // passed through from the device
  int32_t Reserved188;
};
static_assert(sizeof(RecordSearchEntry) == 192, "RecordSearchEntry is 192 bytes");

// One record file to play or download.
struct RecordFileEntry {
  int32_t DeviceId;
  uint8_t IsLocal;         // 1 local record file, 0 device record
  uint8_t IsPicture;
  uint8_t RecordType;
  uint8_t Channel;
  uint8_t Window;
  uint8_t Reserved9[3];
  uint32_t BeginTime;      // time_t, low 32 bits
  uint32_t EndTime;        // time_t, low 32 bits
  char FileName[108];      // zero-terminated
  int32_t FileSize;
  char DeviceAddress[256]; // local record files only
  int32_t Provider;        // DeviceVendor of the recorded stream
  uint8_t Reserved392[16];
};
static_assert(sizeof(RecordFileEntry) == 408, "RecordFileEntry is 408 bytes");

// The four values of a PTZ command.
struct PtzParameters {
  int32_t P1;              // speed for the plain commands
  int32_t P2;
  int32_t P3;
  uint8_t Stop;            // 1 stops the movement
  uint8_t Reserved13[3];
};
static_assert(sizeof(PtzParameters) == 16, "PtzParameters is 16 bytes");

// A new address for a device found by a LAN search, sent without login.
struct IpChangeRecord {
  Tarsk_LanDeviceInfo Device; // the search answer with the new address, mask and gateway
  char UserName[64];          // device user
  char Password[64];          // device password
  char Extra[32];             // left empty by the automatic change
  int32_t Flag;               // 1 from the automatic change
};
static_assert(sizeof(IpChangeRecord) == 428, "IpChangeRecord is 428 bytes");
