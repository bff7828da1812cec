// One closed local record file as the record-file store takes and returns it:
// the device channel and window that recorded it, its time span, type, size,
// path and the vendor whose player plays it back. Laid out like the entry the
// live-view side hands over when it closes a file, so one copies into the other.
#pragma once

#include <QString>

#include <cstdint>

#include "TarskRecords.h"

struct LocalRecordEntry {
  int32_t DeviceId;           // device store id
  uint8_t Local;              // left 0 by the store; playback's business
  uint8_t Picture;            // left 0 by the store
  uint8_t Type;               // 4 live window, 2 motion alarm, 1 input alarm, 0 other alarm
  uint8_t Channel;
  uint8_t Window;             // 0 for alarm recordings
  int32_t StartTime;          // seconds since 1970-01-01 UTC
  int32_t EndTime;
  char Path[256];             // UTF-8, zero-terminated
  int32_t FileSize;           // KiB
  char DeviceAddress[64];     // the writers' device address; not stored
  int32_t Provider;           // DeviceVendor: chooses the player
};
static_assert(sizeof(LocalRecordEntry) == 348, "LocalRecordEntry is 348 bytes");

// The longest path the store keeps, in UTF-8 bytes: what an entry of the
// local record search holds with its zero, so every stored file can be found.
constexpr int kLocalRecordPathLimit = 107;

// A zeroed entry.
LocalRecordEntry emptyLocalRecordEntry();
// Writes path as UTF-8 into the entry. A path longer than
// kLocalRecordPathLimit bytes is refused (false, path left empty) rather
// than cut, so an entry never names a different file than the writer's.
bool setLocalRecordPath(LocalRecordEntry& entry, const QString& path);
// The entry's path; empty when it is longer than kLocalRecordPathLimit or
// not terminated.
QString localRecordPath(const LocalRecordEntry& entry);
// The entry in the form the local record search hands out (a local file).
// DeviceValue keeps the caller's value.
void toLocalRecordInfo(const LocalRecordEntry& entry, Tarsk_RecordInfo& info);
