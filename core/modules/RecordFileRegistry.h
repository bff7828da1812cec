// Where the live-view side registers the local record files it closed: the
// record-file store (storage.db), or a sink that a test installs instead.
#pragma once

#include <cstdint>

// One closed record file as the record-file store keeps it.
struct ClosedRecordFile {
  int32_t DeviceId;
  uint8_t Local;         // left 0 by the writers
  uint8_t Picture;       // left 0 by the writers
  uint8_t Type;          // 4 a live window's recording; 2, 1, 0 alarm recordings
  uint8_t Channel;
  uint8_t Window;
  int32_t StartTime;     // seconds since 1970
  int32_t EndTime;
  char Path[256];        // UTF-8, terminated
  int32_t FileSize;      // KiB
  char DeviceAddress[64];
  int32_t Provider;      // DeviceVendor
};

using RecordFileSink = bool (*)(const ClosedRecordFile& entry, intptr_t user);

class CRecordFileRegistry {
public:
  // Installs sink (null: none); the caller keeps user alive until it uninstalls.
  static void Install(RecordFileSink sink, intptr_t user);
  static bool AddRecordFile(const ClosedRecordFile& entry);
};
