#pragma once
// Conversions between the emulator's records and the SDK's: calendar times
// (local time), record files and LAN search answers.

#include "DahuaNet.h"
#include "DevEmuTypes.h"

class CDahuaNetRecords {
public:
    static int64_t ToTime(const DahuaNetTime& time);
    static DahuaNetTime FromTime(int64_t time);
    // The emulator's kind letter of a record type; 0 for every kind, -1 for an unknown type.
    static int KindOf(int32_t recordType);
    static uint8_t RecordTypeOf(char kind);
    static void FillRecordFile(const SDevEmuRecord& record, DahuaNetRecordFile& file);
    static void FillLanDevice(const SDevEmuLanAnswer& answer, DahuaNetLanDevice& device);
};
