/*
 * Translates times, record kinds, record files and LAN search answers between the emulator's form
 * and the SDK's fixed-size structures. The fill functions clear the whole target first and then
 * build on the smaller conversions, so a field they do not set reads as zero.
 */
#include "DahuaNetRecords.h"

#include <algorithm>
#include <cstring>
#include <ctime>

namespace {

// Cuts the text to N - 1 bytes and zeroes the rest, so the result is always terminated: a room of
// 8 keeps at most 7 characters.
template <size_t N>
void CopyText(char (&to)[N], const QString& text) {
    const QByteArray bytes = text.toLatin1().left(static_cast<int>(N) - 1);
    std::memset(to, 0, N);
    std::memcpy(to, bytes.constData(), static_cast<size_t>(bytes.size()));
}

}  // namespace

int64_t CDahuaNetRecords::ToTime(const DahuaNetTime& time) {
    struct tm local {};
    local.tm_year = time.Year - 1900;
    local.tm_mon = time.Month - 1;
    local.tm_mday = time.Day;
    local.tm_hour = time.Hour;
    local.tm_min = time.Minute;
    local.tm_sec = time.Second;
    // Lets mktime work out whether daylight saving time applies on that date.
    local.tm_isdst = -1;
    return static_cast<int64_t>(mktime(&local));
}

DahuaNetTime CDahuaNetRecords::FromTime(int64_t time) {
    const time_t t = static_cast<time_t>(time);
    struct tm local {};
    localtime_r(&t, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

int CDahuaNetRecords::KindOf(int32_t recordType) {
    switch (recordType) {
    case DAHUANET_RECORD_ALL: return 0;
    case DAHUANET_RECORD_ALARM: return 'A';
    case DAHUANET_RECORD_MOTION: return 'M';
    case DAHUANET_RECORD_REGULAR: return 'R';
    case DAHUANET_RECORD_MANUAL: return 'H';
    default: return -1;
    }
}

// An unknown letter counts as a regular record, while KindOf answers -1 for an unknown type.
uint8_t CDahuaNetRecords::RecordTypeOf(char kind) {
    switch (kind) {
    case 'A': return DAHUANET_RECORD_ALARM;
    case 'M': return DAHUANET_RECORD_MOTION;
    case 'H': return DAHUANET_RECORD_MANUAL;
    default: return DAHUANET_RECORD_REGULAR;
    }
}

void CDahuaNetRecords::FillRecordFile(const SDevEmuRecord& record, DahuaNetRecordFile& file) {
    std::memset(&file, 0, sizeof file);
    file.Channel = record.channel;
    CopyText(file.FileName, record.fileName);
    // Bytes become whole kilobytes, rounded down: 1535 gives 1. A negative size gives 0 rather
    // than a huge unsigned number.
    file.FileSize = static_cast<uint32_t>(std::max<int64_t>(0, record.fileSize / 1024));
    file.Begin = FromTime(record.begin);
    file.End = FromTime(record.end);
    // Where the device keeps the file: one drive per channel, clusters by minute of the day.
    file.DriveNo = 0x10u + static_cast<uint32_t>(record.channel);
    const DahuaNetTime& begin = file.Begin;
    // A record that begins at 01:30 is at minute 90, which gives cluster 90 * 16 + 1 = 1441.
    file.StartCluster = static_cast<uint32_t>(begin.Hour * 60 + begin.Minute) * 16u + 1u;
    file.RecordFileType = 0;
    file.RecordKind = RecordTypeOf(record.kind);
    file.Partition = 1;
}

void CDahuaNetRecords::FillLanDevice(const SDevEmuLanAnswer& answer, DahuaNetLanDevice& device) {
    std::memset(&device, 0, sizeof device);
    CopyText(device.Address, answer.address);
    CopyText(device.Mask, answer.mask);
    CopyText(device.Gateway, answer.gateway);
    CopyText(device.Mac, answer.mac);
    device.Port = answer.port;
    // The kind is derived from the channel count alone: one channel or fewer makes a camera, more
    // make a recorder.
    CopyText(device.DeviceKind, answer.channels > 1 ? QStringLiteral("NVR") : QStringLiteral("IPC"));
    CopyText(device.SerialNumber, answer.serial);
}
