/*
 * Translates between the emulator's values and the SDK's fixed-size records, in both directions
 * for times, texts and IPv4 addresses. All of it is stateless. Each Fill method first zeroes its
 * whole record, then sets fields directly or through CopyText, ToTime and NetworkAddress, so
 * whatever a helper leaves alone reads as zero. Seconds since 1970 become calendar fields in the
 * process's local time zone, and the way back uses the same zone. The last methods map numeric
 * alarm, record and log codes to the values the other side uses.
 */
#include "KorrinRecords.h"

#include <QStringList>

#include <arpa/inet.h>

#include <cstring>
#include <ctime>

namespace {
constexpr int kSingleChannelCamera = 2;   // the device type of a camera; it has no video output
}  // namespace

KorrinTime CKorrinRecords::ToTime(int64_t secondsSince1970) {
    // localtime_r fills the caller's own struct, so conversions on several threads do not share a
    // buffer.
    const time_t t = static_cast<time_t>(secondsSince1970);
    struct tm local {};
    localtime_r(&t, &local);
    KorrinTime out;
    // The C library counts years from 1900 and months from 0: tm_year 124 with tm_mon 0 becomes
    // year 2024, month 1.
    out.Year = local.tm_year + 1900;
    out.Month = local.tm_mon + 1;
    out.Day = local.tm_mday;
    out.WeekDay = local.tm_wday;
    out.Hour = local.tm_hour;
    out.Minute = local.tm_min;
    out.Second = local.tm_sec;
    // A negative tm_isdst means the library does not know; that is reported as 0 as well.
    out.IsDst = local.tm_isdst > 0 ? 1 : 0;
    return out;
}

// The weekday and the daylight-saving flag are dropped here.
KorrinDateTime CKorrinRecords::ToDateTime(int64_t secondsSince1970) {
    const KorrinTime t = ToTime(secondsSince1970);
    return {t.Year, t.Month, t.Day, t.Hour, t.Minute, t.Second};
}

int64_t CKorrinRecords::FromDateTime(const KorrinDateTime& time) {
    struct tm local {};
    local.tm_year = time.Year - 1900;
    local.tm_mon = time.Month - 1;
    local.tm_mday = time.Day;
    local.tm_hour = time.Hour;
    local.tm_min = time.Minute;
    local.tm_sec = time.Second;
    // With -1 mktime works out itself whether daylight saving applies on that date. The zero from
    // the initialiser would declare every time to be standard time and shift summer times.
    local.tm_isdst = -1;
    // mktime normalises fields that are out of range, so 31 April becomes 1 May. It returns -1 for
    // a time it cannot represent, and the caller receives that -1 unchanged.
    return static_cast<int64_t>(mktime(&local));
}

// WeekDay and IsDst are ignored, so the result rests on the date and clock fields alone.
int64_t CKorrinRecords::FromTime(const KorrinTime& time) {
    return FromDateTime({time.Year, time.Month, time.Day, time.Hour, time.Minute, time.Second});
}

void CKorrinRecords::CopyText(char* field, size_t size, const QString& text) {
    if (!field || size == 0) return;
    // Clearing the whole field supplies the terminator and leaves no old bytes behind a shorter
    // text.
    std::memset(field, 0, size);
    QByteArray bytes = text.toLocal8Bit();
    // The comparison includes equality because one byte is kept for the terminator: a field of 8
    // takes 7 bytes of text.
    if (static_cast<size_t>(bytes.size()) >= size) {
        int cut = static_cast<int>(size) - 1;
        // Step back over UTF-8 continuation bytes so no character is cut in half.
        while (cut > 0 && (static_cast<unsigned char>(bytes.at(cut)) & 0xC0) == 0x80) --cut;
        // Example with size 8: six ASCII letters and a two-byte character make 8 bytes. The cut
        // starts at 7, on a continuation byte, and moves to 6, so only the six letters stay.
        bytes.truncate(cut);
    }
    std::memcpy(field, bytes.constData(), static_cast<size_t>(bytes.size()));
}

QString CKorrinRecords::ReadText(const char* field, size_t size) {
    if (!field) return QString();
    // qstrnlen stops at the first zero byte or at size, so a field filled to its last byte is not
    // read past its end.
    return QString::fromLocal8Bit(field, static_cast<qsizetype>(qstrnlen(field, size)));
}

QString CKorrinRecords::DottedAddress(uint32_t networkOrder) {
    char text[INET_ADDRSTRLEN] = {};
    in_addr address {};
    // s_addr holds network byte order too, so neither direction swaps bytes.
    address.s_addr = networkOrder;
    inet_ntop(AF_INET, &address, text, sizeof text);
    return QString::fromLatin1(text);
}

bool CKorrinRecords::NetworkAddress(const QString& dotted, uint32_t& networkOrder) {
    in_addr address {};
    // On failure networkOrder keeps its old value. FillLanDevice ignores the result and relies on
    // this: an unreadable address stays 0 from the memset.
    if (inet_pton(AF_INET, dotted.toLatin1().constData(), &address) != 1) return false;
    networkOrder = address.s_addr;
    return true;
}

void CKorrinRecords::FillDeviceInfo(const SDevEmuLoginInfo& login, KorrinDeviceInfo& info) {
    std::memset(&info, 0, sizeof info);
    CopyText(info.DeviceName, sizeof info.DeviceName, login.name);
    CopyText(info.SoftwareVersion, sizeof info.SoftwareVersion, login.version);
    CopyText(info.HardwareVersion, sizeof info.HardwareVersion, QStringLiteral("ZE-HW1"));
    CopyText(info.MacAddress, sizeof info.MacAddress, login.mac);
    CopyText(info.SerialNumber, sizeof info.SerialNumber, login.serial);
    info.AnalogChannels = login.analogChannels;
    info.FirstChannel = 1;
    info.AlarmInputs = login.alarmInputs;
    info.AlarmOutputs = login.alarmOutputs;
    info.DiskCount = 1;
    info.TalkChannels = 1;
    info.AudioInputs = login.analogChannels;
    info.VideoOutputs = login.deviceType == kSingleChannelCamera ? 0 : 1;
    // Digital channels are numbered after the analogue ones, which start at 1: with 4 analogue
    // channels the first digital one is 5, with none it is 1.
    info.FirstDigitalChannel = login.analogChannels + 1;
    info.DigitalChannels = login.digitalChannels;
    info.DeviceType = login.deviceType;
}

void CKorrinRecords::FillFileRecord(const SDevEmuRecord& record, KorrinFileRecord& file) {
    std::memset(&file, 0, sizeof file);
    file.Channel = record.channel;
    // The size is given in whole units of 1024 bytes, rounded down, so 1023 bytes give 0. The cap
    // is applied in 64 bits, before the narrowing cast.
    file.FileSize = static_cast<int32_t>(std::min<int64_t>(record.fileSize / 1024, INT32_MAX));
    CopyText(file.FileName, sizeof file.FileName, record.fileName);
    file.Begin = ToTime(record.begin);
    file.End = ToTime(record.end);
    // The begin time in whole minutes, masked to 31 bits so that it is never negative. Recordings
    // that begin within the same minute get the same number.
    file.StartCluster = static_cast<int32_t>((record.begin / 60) & 0x7FFFFFFF);
}

void CKorrinRecords::FillLanDevice(const SDevEmuLanAnswer& answer, KorrinLanDevice& device) {
    std::memset(&device, 0, sizeof device);
    CopyText(device.DeviceName, sizeof device.DeviceName, answer.name);
    NetworkAddress(answer.address, device.Address);
    NetworkAddress(answer.mask, device.SubnetMask);
    NetworkAddress(answer.gateway, device.Gateway);
    CopyText(device.SoftwareVersion, sizeof device.SoftwareVersion, answer.version);
    device.HttpPort = 80;
    device.TcpPort = answer.port;
    device.SslPort = 8443;
    // The UDP port follows the TCP port directly: 9000 gives 9001.
    device.UdpPort = answer.port + 1;
    device.ChannelCount = answer.channels;
    device.DeviceType = answer.deviceType;
    device.MaxBitrate = 4096;
    device.TransferPlan = 0;
    device.UseHsDownload = 1;
    CopyText(device.MacAddress, sizeof device.MacAddress, answer.mac);
    CopyText(device.SerialNumber, sizeof device.SerialNumber, answer.serial);
}

void CKorrinRecords::FillLogEntry(const SDevEmuLogEntry& entry, KorrinLogEntry& out) {
    std::memset(&out, 0, sizeof out);
    CopyText(out.Type, sizeof out.Type, entry.type);
    CopyText(out.Data, sizeof out.Data, entry.data);
    out.Time = ToTime(entry.time);
    out.Position = entry.position;
}

int32_t CKorrinRecords::AlarmStatus(const SDevEmuAlarm& alarm) {
    // The devices report an alarm input's state the other way round from
    // every other kind's.
    const bool input = alarm.event == KORRIN_ALARM_LOCAL || alarm.event == KORRIN_ALARM_NET ||
                       alarm.event == KORRIN_ALARM_MANUAL;
    // The comparison does the inversion: an input that is on gives true == true, so 1, while
    // another kind that is on gives true == false, so 0.
    return alarm.on == input ? 1 : 0;
}

void CKorrinRecords::FillAlarm(const SDevEmuAlarm& alarm, const QString& address,
                               const QString& serial, KorrinAlarmInfo& info) {
    std::memset(&info, 0, sizeof info);
    info.Event = alarm.event;
    info.Channel = alarm.channel;
    info.Status = AlarmStatus(alarm);
    // The record carries the moment of this conversion, read from the system clock, not a time out
    // of the alarm.
    info.Time = ToTime(static_cast<int64_t>(std::time(nullptr)));
    CopyText(info.Address, sizeof info.Address, address);
    CopyText(info.SerialNumber, sizeof info.SerialNumber, serial);
}

char CKorrinRecords::RecordKind(int32_t recordType) {
    switch (recordType) {
    case 1: return 'A';
    case 2: return 'M';
    case 3: return 'R';
    case 4: return 'H';
    // Any number outside 1 to 4 ends here, and the result is the zero byte, not the character '0'.
    default: return 0;
    }
}

// A number outside 1 to 7 is not rejected; it gives the same empty list that stands for no
// restriction.
QStringList CKorrinRecords::LogTypes(int32_t logType) {
    switch (logType) {
    case 1:
        return {QStringLiteral("ShutDown"), QStringLiteral("TimeChanged"), QStringLiteral("ModifyTime"),
                QStringLiteral("RecoverTime"), QStringLiteral("NTP"), QStringLiteral("ClearLog"),
                QStringLiteral("Reboot"), QStringLiteral("Upgrade"), QStringLiteral("Update"),
                QStringLiteral("SetTime"), QStringLiteral("NatServer"), QStringLiteral("SaveSystemState")};
    case 2: return {QStringLiteral("SaveConfig")};
    case 3:
        return {QStringLiteral("SetDriverType"), QStringLiteral("ClearDriver"), QStringLiteral("DiskOver"),
                QStringLiteral("DiskChanged"), QStringLiteral("StorageDeviceError")};
    case 4: return {QStringLiteral("EventStart"), QStringLiteral("EventStop"), QStringLiteral("EventLatch")};
    case 5: return {QStringLiteral("Record")};
    case 6:
        return {QStringLiteral("LogIn"), QStringLiteral("LogOut"), QStringLiteral("AccountRestore"),
                QStringLiteral("AddUser"), QStringLiteral("ModifyUser"), QStringLiteral("DeleteUser"),
                QStringLiteral("ModifyPassword"), QStringLiteral("AddGroup"), QStringLiteral("DeleteGroup"),
                QStringLiteral("ModifyGroup")};
    case 7: return {QStringLiteral("FileAccessError"), QStringLiteral("FileSearch"), QStringLiteral("FileAccess")};
    default: return {};
    }
}
