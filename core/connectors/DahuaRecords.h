// Conversions between Dahua's SDK records and the connector's: calendar
// times (local time), the record-file name that carries a found file from
// the search to its download, search result entries and LAN search answers.
#pragma once

#include "connectors/DahuaNetApi.h"

#include <ctime>

class CDahuaRecords {
public:
  static DahuaTime ToDahuaTime(time_t time);
  static time_t FromDahuaTime(const DahuaTime& time);

  // "/idea0/<date>/<channel>/<begin>-<end>[drive cluster][flags][flag].h264"; at most size - 1 bytes.
  static void BuildFileName(const DahuaRecordFile& file, char* name, size_t size);
  // Reads the channel, times, drive, cluster and flags back from a name (read
  // up to bound bytes); the fields after the first part that does not match
  // the format are zero.
  static void ReadFileName(const char* name, size_t bound, DahuaRecordFile* file);
  static void FillSearchEntry(const DahuaRecordFile& file, RecordSearchEntry* entry);
  // False for an answer whose address is too short to be one.
  static bool FillLanDevice(const DahuaLanDevice& answer, Tarsk_LanDeviceInfo* device);
};
