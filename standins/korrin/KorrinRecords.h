#pragma once
// Conversions between the SDK's records and the emulator's values: times in
// local time, bounded texts, the device description, file records, LAN
// search entries, log entries and alarms.

#include "DevEmuTypes.h"
#include "Korrin.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

class CKorrinRecords {
public:
    static KorrinTime ToTime(int64_t secondsSince1970);
    static KorrinDateTime ToDateTime(int64_t secondsSince1970);
    static int64_t FromTime(const KorrinTime& time);
    static int64_t FromDateTime(const KorrinDateTime& time);

    // Copies text cut at a character boundary into a field of size bytes, terminated.
    static void CopyText(char* field, size_t size, const QString& text);
    // Reads a field that need not be terminated.
    static QString ReadText(const char* field, size_t size);
    static QString DottedAddress(uint32_t networkOrder);
    // False for a text that is no dotted IPv4 address.
    static bool NetworkAddress(const QString& dotted, uint32_t& networkOrder);

    static void FillDeviceInfo(const SDevEmuLoginInfo& login, KorrinDeviceInfo& info);
    static void FillFileRecord(const SDevEmuRecord& record, KorrinFileRecord& file);
    static void FillLanDevice(const SDevEmuLanAnswer& answer, KorrinLanDevice& device);
    static void FillLogEntry(const SDevEmuLogEntry& entry, KorrinLogEntry& out);
    static void FillAlarm(const SDevEmuAlarm& alarm, const QString& address, const QString& serial,
                          KorrinAlarmInfo& info);
    // The alarm record's state: 0 begins and 1 ends an alarm of every kind
    // but the alarm inputs (local, network, manual), where 1 begins and 0 ends.
    static int32_t AlarmStatus(const SDevEmuAlarm& alarm);
    // The record kind a search condition asks for; 0 for every kind.
    static char RecordKind(int32_t recordType);
    // The emulator's log types that a log-type number of the condition takes; empty: every type.
    static QStringList LogTypes(int32_t logType);
};
