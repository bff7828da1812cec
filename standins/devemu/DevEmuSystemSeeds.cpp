#include "DevEmuSystemSeeds.h"

#include "DevEmuRecordBytes.h"
#include "DevEmuWorldFile.h"

#include <QDateTime>

#include <initializer_list>

namespace {
namespace SystemSeeds {

// The firmware the emulated devices run was built on this day; an upgrade
// offered online is dated later.
constexpr int kBuiltYear = 2026, kBuiltMonth = 1, kBuiltDay = 15;
const char kOfferedDate[] = "2026-03-01";

bool IsCamera(const SDevEmuDeviceConfig& d) { return d.deviceType == 2; }
bool IsNetworkRecorder(const SDevEmuDeviceConfig& d) { return d.deviceType == 3; }

// Ability bytes: snapshots, motion, masking and video loss; DDNS, e-mail,
// FTP, RTSP and cloud tabs.
constexpr int kCommonAbilities[] = {2, 6, 7, 8, 21, 22, 31, 38, 44};
constexpr int kAlarmInOut = 9, kAlarmIn = 10;
constexpr int kCameraAbilities[] = {16, 69};        // a further detection, PTZ
constexpr int kRecorderAbilities[] = {25, 41};      // PPPoE and DAS tabs
constexpr int kAnalogRecorderPtz = 69;
constexpr int kDigitalChannelEncoding = 112;

const char* const kLanguages[] = {"English", "SimpChinese", "German", "French", "Russian", "Spanish"};
constexpr int kLanguageWidth = 64;
const char* const kVideoStandards[] = {"PAL", "NTSC"};

// A daylight-saving rule: the n-th weekday of a month at an hour.
void PutDaylightRule(CDevEmuRecordBytes& r, int offset, int year, int month, int week, int weekday, int hour) {
    for (int value : {year, month, week, weekday, hour, 0}) {
        r.Int(offset, value);
        offset += 4;
    }
}

// "V2.0.0" and "2.0.0" both give "<model>_V2.0.0".
QString OfferedName(const SDevEmuDeviceConfig& d) {
    QString version = d.upgrade.newVersion;
    if (version.startsWith(QLatin1Char('V'), Qt::CaseInsensitive)) version.remove(0, 1);
    return CDevEmuWorldFile::ModelOf(d) + QStringLiteral("_V") + version;
}

}  // namespace SystemSeeds
}  // namespace

void CDevEmuSystemSeeds::Abilities(const SDevEmuSeedContext& context, int, QByteArray& record) {
    using namespace SystemSeeds;
    const SDevEmuDeviceConfig& d = context.device;
    CDevEmuRecordBytes r(record);
    for (int byte : kCommonAbilities) r.Byte(byte, 1);
    if (IsCamera(d)) {
        for (int byte : kCameraAbilities) r.Byte(byte, 1);
    } else {
        for (int byte : kRecorderAbilities) r.Byte(byte, 1);
        r.Byte(IsNetworkRecorder(d) ? kDigitalChannelEncoding : kAnalogRecorderPtz, 1);
    }
    if (d.alarmInputs > 0 || d.alarmOutputs > 0) r.Byte(kAlarmInOut, 1);
    if (d.alarmInputs > 0) r.Byte(kAlarmIn, 1);
}

void CDevEmuSystemSeeds::Version(const SDevEmuSeedContext& context, int, QByteArray& record) {
    using namespace SystemSeeds;
    const SDevEmuDeviceConfig& d = context.device;
    CDevEmuRecordBytes r(record);
    r.Text(0, 64, d.version);
    r.Int(64, d.analogChannels);
    r.Int(68, d.digitalChannels);
    r.Int(72, d.alarmInputs);
    r.Int(76, d.alarmOutputs);
    r.Int(80, 36 * 3600);                   // run time in seconds
    int offset = 84;
    for (int value : {kBuiltYear, kBuiltMonth, kBuiltDay, 4, 10, 30, 0, 0}) {
        r.Int(offset, value);
        offset += 4;
    }
    r.Int(116, d.serial.isEmpty() ? 0 : 2);  // cloud link state
    r.Text(120, 64, QStringLiteral("NAT"));
    r.Text(184, 128, d.serial);
    r.Text(312, 128, d.serial);
}

// UTC+08:00 with its time-zone row shown, six languages, PAL and NTSC, and a
// daylight-saving period from the last Sunday of March to that of October.
// The date and time are the device clock's, written at every read.
void CDevEmuSystemSeeds::General(const SDevEmuSeedContext& context, int, QByteArray& record) {
    using namespace SystemSeeds;
    CDevEmuRecordBytes r(record);
    r.Byte(0, 1);
    r.Byte(1, 0);
    r.Int(220, -480);
    r.Int(228, static_cast<int>(sizeof kLanguages / sizeof kLanguages[0]));
    int slot = 232;
    for (const char* language : kLanguages) {
        r.Text(slot, kLanguageWidth, QString::fromLatin1(language));
        slot += kLanguageWidth;
    }
    r.Int(8424, 2);
    r.Text(8428, 64, QString::fromLatin1(kVideoStandards[0]));
    r.Text(8492, 64, QString::fromLatin1(kVideoStandards[1]));
    r.Int(8656, 1);                         // overwrite when the disk is full
    r.Int(8732, 10);                        // standby minutes
    r.Int(8736, 0);                         // PAL
    r.Int(8740, 0);                         // English
    r.Int(8744, 0);                         // year, month, day
    r.Int(8748, 1);                         // "-"
    r.Int(8752, 0);                         // 24 hours
    r.Int(8756, 1);
    const int year = QDateTime::fromSecsSinceEpoch(context.clock).date().year();
    PutDaylightRule(r, 8764, year, 3, 5, 0, 2);
    PutDaylightRule(r, 8788, year, 10, 5, 0, 3);
}

// The device offers all three optional groups for a restore.
void CDevEmuSystemSeeds::Defaults(const SDevEmuSeedContext&, int, QByteArray& record) {
    CDevEmuRecordBytes r(record);
    for (int byte : {0, 1, 2}) r.Byte(byte, 1);
}

// A reboot every Sunday at 03:00, files deleted after 30 days, automatic
// upgrades on.
void CDevEmuSystemSeeds::Maintenance(const SDevEmuSeedContext&, int, QByteArray& record) {
    CDevEmuRecordBytes r(record);
    r.Byte(0, 1);
    r.Int(4, 2);
    r.Int(8, 3);
    r.Int(12, 30);
    r.Byte(16, 1);
    r.Byte(88, 1);
}

// The firmware the device runs and the one its upgrade script would bring,
// offered online when it is another.
void CDevEmuSystemSeeds::Upgrade(const SDevEmuSeedContext& context, int, QByteArray& record) {
    using namespace SystemSeeds;
    const SDevEmuDeviceConfig& d = context.device;
    CDevEmuRecordBytes r(record);
    r.Text(0, 64, d.version);
    r.Int(64, kBuiltYear);
    r.Int(68, kBuiltMonth);
    r.Int(72, kBuiltDay);
    r.Int(96, 1);                           // the online check answered
    r.Byte(100, 1);                         // online upgrade offered
    const bool newer = !d.upgrade.newVersion.isEmpty() && d.upgrade.newVersion != d.version;
    r.Int(104, newer ? 1 : 0);
    if (!newer) return;
    r.Text(108, 128, OfferedName(d));
    r.Text(236, 16, QString::fromLatin1(kOfferedDate));
}

// The length, the device's name and that many bytes of settings text.
void CDevEmuSystemSeeds::ConfigFile(const SDevEmuSeedContext& context, int, QByteArray& record) {
    const SDevEmuDeviceConfig& d = context.device;
    const QByteArray text = QStringLiteral("[Device]\nName=%1\nModel=%2\nVersion=%3\nSerial=%4\n"
                                           "Channels=%5\nAlarmIn=%6\nAlarmOut=%7\n")
                                .arg(d.name, CDevEmuWorldFile::ModelOf(d), d.version, d.serial)
                                .arg(d.analogChannels + d.digitalChannels)
                                .arg(d.alarmInputs)
                                .arg(d.alarmOutputs)
                                .toLocal8Bit()
                                .left(65536);
    CDevEmuRecordBytes r(record);
    r.Int(0, static_cast<int32_t>(text.size()));
    r.Text(4, 64, d.name);
    record.replace(68, text.size(), text);
}

// The port serves general use at 115200 bit/s, 8 data bits, 1 stop bit, no parity.
void CDevEmuSystemSeeds::SerialPorts(const SDevEmuSeedContext&, int, QByteArray& record) {
    CDevEmuRecordBytes r(record);
    r.Text(0, 32, QStringLiteral("General"));
    r.Int(36, 8);
    r.Int(40, 1);
    r.Int(44, 0);
    r.Int(48, 115200);
}

// One disk of two partitions, partly used: a read-write one for records
// and a snapshot one for pictures.
void CDevEmuSystemSeeds::Disks(const SDevEmuSeedContext&, int, QByteArray& record) {
    CDevEmuRecordBytes r(record);
    r.Byte(0, 1);                           // snapshot disk offered
    r.Byte(1, 1);                           // disk operations enabled
    r.Int(4, 1);
    r.Int(8, 0);                            // physical number
    r.Int(12, 2);
    const int32_t partitions[2][3] = {{0, 900000, 412345}, {4, 53869, 50000}};
    for (int p = 0; p < 2; ++p) {
        const int entry = 16 + 152 * p;
        r.Int(entry, partitions[p][0]);
        r.Int(entry + 8, partitions[p][1]);
        r.Int(entry + 12, partitions[p][2]);
        r.Int(entry + 16, 0);               // normal
    }
}
