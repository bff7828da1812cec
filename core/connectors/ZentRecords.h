// Conversions between the core's records and the maker's SDK records.
#pragma once

#include "connectors/ConnectorRecords.h"
#include "connectors/KorrinApi.h"

#include <ctime>

// Local time of t. The weekday and daylight flag are the C library's when
// withCalendarFlags is set, else 0.
KorrinTime KorrinTimeFromTime(time_t t, bool withCalendarFlags);
// Seconds since 1970 of an SDK time, read as local time; -1 when impossible.
time_t TimeFromKorrinTime(const KorrinTime& time);
// Year, month (1-12), day, hour, minute, second of t in local time.
KorrinDateTime KorrinDateTimeFromTime(time_t t);

// Record kind from the markers in a file name: "[R]" 3, "[M]" 2, "[H]" 4,
// "[A]" 1, in this order; 3 without any.
int32_t RecordKindFromFileName(const char* name, size_t bound);
// A found file as the record-search callback delivers it.
RecordSearchEntry SearchEntryFromFile(const KorrinFileRecord& file);
// A record file to play or download as the SDK takes it.
KorrinFileRecord FileFromRecordEntry(const RecordFileEntry& entry);
// The SDK's time condition for playback and download of a channel's range.
KorrinTimeCondition TimeConditionFor(int32_t channel, time_t begin, time_t end);

// Fills the named fields of device from one LAN-search answer; the others
// keep their values. A missing serial is derived from the MAC.
void LanDeviceFromEntry(const KorrinLanDevice& entry, Tarsk_LanDeviceInfo* device);
// The network record that carries an address change.
KorrinNetworkConfig NetworkConfigFromChange(const IpChangeRecord& change);
