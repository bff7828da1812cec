#include "DevEmuConfigSeeds.h"

#include <QHostAddress>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

enum class EScope { Device, Channel, AlarmInput };

struct SBlock {
    int command;
    EScope scope;
    int size;
    void (*seed)(const SDevEmuDeviceConfig&, int channel, QByteArray&);
};

// --- field writers ---------------------------------------------------------

void PutInt(QByteArray& r, int offset, int32_t value) { std::memcpy(r.data() + offset, &value, sizeof value); }
void PutByte(QByteArray& r, int offset, uint8_t value) { r[offset] = static_cast<char>(value); }

// Cut at the width so the last byte stays NUL.
void PutText(QByteArray& r, int offset, int width, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit().left(width - 1);
    std::memcpy(r.data() + offset, bytes.constData(), static_cast<size_t>(bytes.size()));
}

// IPv4 in network byte order.
void PutAddress(QByteArray& r, int offset, const QString& address) {
    const uint32_t host = QHostAddress(address).toIPv4Address();
    const uint8_t bytes[4] = {static_cast<uint8_t>(host >> 24), static_cast<uint8_t>(host >> 16),
                              static_cast<uint8_t>(host >> 8), static_cast<uint8_t>(host)};
    std::memcpy(r.data() + offset, bytes, 4);
}

int ChannelCount(const SDevEmuDeviceConfig& d) { return static_cast<int>(d.channels.size()); }

// --- channel names: 32 slots of 64 bytes, slot i naming channel i ---------

constexpr int kChannelNameSlots = 32;
constexpr int kChannelNameWidth = 64;

void SeedChannelNames(const SDevEmuDeviceConfig& d, int, QByteArray& r) {
    for (int c = 0; c < std::min(ChannelCount(d), kChannelNameSlots); ++c)
        PutText(r, c * kChannelNameWidth, kChannelNameWidth,
                QStringLiteral("%1 %2").arg(d.name.isEmpty() ? QStringLiteral("CAM") : d.name).arg(c + 1));
}

// --- network -----------------------------------------------------------------

void SeedNetCommon(const SDevEmuDeviceConfig& d, int, QByteArray& r) {
    PutByte(r, 0, 1);                       // DHCP offered
    PutByte(r, 2, 1);                       // ONVIF port offered
    PutAddress(r, 68, d.address);
    PutAddress(r, 72, d.mask);
    PutAddress(r, 76, d.gateway);
    PutInt(r, 80, 80);                      // HTTP port
    PutInt(r, 84, d.port);                  // TCP port
    PutInt(r, 108, 0);                      // transmission policy: adaptive
    PutText(r, 113, 35, d.mac);
    PutAddress(r, 280, QStringLiteral("127.0.0.53"));
    PutAddress(r, 284, QStringLiteral("127.0.0.54"));
    PutInt(r, 512, 8899);                   // ONVIF port
}

void SeedRtsp(const SDevEmuDeviceConfig&, int, QByteArray& r) {
    PutByte(r, 0, 1);
    PutInt(r, 72, 554);
}

void SeedEnabled(const SDevEmuDeviceConfig&, int, QByteArray& r) { PutByte(r, 0, 1); }

// --- what the device says of itself ------------------------------------------

void SeedVersion(const SDevEmuDeviceConfig& d, int, QByteArray& r) {
    PutText(r, 0, 64, d.version);
    PutInt(r, 64, d.analogChannels);
    PutInt(r, 68, d.digitalChannels);
    PutInt(r, 72, d.alarmInputs);
    PutInt(r, 76, d.alarmOutputs);
    PutInt(r, 80, 36 * 3600);               // run time in seconds
    const int32_t built[8] = {2026, 1, 15, 4, 10, 30, 0, 0};
    std::memcpy(r.data() + 84, built, sizeof built);
    PutInt(r, 116, d.serial.isEmpty() ? 0 : 2);  // cloud link state
    PutText(r, 120, 64, QStringLiteral("NAT"));
    PutText(r, 184, 128, d.serial);
    PutText(r, 312, 128, d.serial);
}

// One disk of two partitions (records, pictures), partly used.
void SeedDisks(const SDevEmuDeviceConfig&, int, QByteArray& r) {
    PutByte(r, 0, 1);                       // snapshot disk offered
    PutByte(r, 1, 1);                       // disk operations enabled
    PutInt(r, 4, 1);
    PutInt(r, 8, 0);                        // physical number
    PutInt(r, 12, 2);
    const int32_t partitions[2][3] = {{0, 900000, 412345}, {0, 53869, 50000}};
    for (int p = 0; p < 2; ++p) {
        const int entry = 16 + 152 * p;
        PutInt(r, entry, partitions[p][0]);
        PutInt(r, entry + 8, partitions[p][1]);
        PutInt(r, entry + 12, partitions[p][2]);
        PutInt(r, entry + 16, 0);           // normal
    }
}

// --- encoding ------------------------------------------------------------------

struct SResolution {
    int code, width, height, pixels;
};
constexpr SResolution kResolutions[] = {
    {0, 704, 576, 405504}, {3, 352, 288, 101376}, {4, 176, 144, 25344},     {5, 640, 480, 307200},
    {6, 320, 240, 76800},  {11, 1280, 720, 921600}, {14, 1920, 1080, 2073600},
};
constexpr int kCompressionH264 = 7;
constexpr int kCompressionH265 = 8;
constexpr int kChannelBlocks = 1275920;
constexpr int kChannelBlockSize = 396;
constexpr int kStreamBlockSize = 132;

const SResolution& ResolutionOf(const SDevEmuStreamSpec& s) {
    for (const SResolution& r : kResolutions)
        if (r.width == s.width && r.height == s.height) return r;
    return kResolutions[0];
}

void PutStream(QByteArray& r, int offset, const SDevEmuStreamSpec& s, bool audio, int bitRate) {
    const int32_t format[7] = {s.codec == EDevEmuCodec::H265 ? kCompressionH265 : kCompressionH264,
                               ResolutionOf(s).code, 1, 4, s.fps, bitRate, std::clamp(s.gop / std::max(s.fps, 1), 2, 12)};
    std::memcpy(r.data() + offset, format, sizeof format);
    PutByte(r, offset + 40, 1);
    PutByte(r, offset + 41, audio ? 1 : 0);
}

void SeedEncode(const SDevEmuDeviceConfig& d, int, QByteArray& r) {
    const int channels = std::min(ChannelCount(d), 32);
    PutByte(r, 6, 1);                       // one profile per channel from the fixed list
    PutInt(r, 12, channels);
    PutInt(r, 24, 25);
    PutInt(r, 28, 25);
    uint32_t capacity = 0;
    for (int c = 0; c < channels; ++c) {
        const SDevEmuChannel& ch = d.channels[static_cast<size_t>(c)];
        capacity += static_cast<uint32_t>(ResolutionOf(ch.main).pixels * ch.main.fps + ResolutionOf(ch.sub).pixels * ch.sub.fps);
        const bool audio = ch.audio != EDevEmuAudio::None;
        const int block = kChannelBlocks + kChannelBlockSize * c;
        PutStream(r, block, ch.main, audio, 2048);
        PutStream(r, block + kStreamBlockSize, ch.sub, audio, 512);
        for (int main = 0; main < 32; ++main) PutInt(r, 626832 + 128 * c + 4 * main, 0x1B);  // D1, HD1, CIF, QCIF
        PutInt(r, 1293204 + 24 * c, 3);     // high profile
        PutInt(r, 1293204 + 24 * c + 4, 3);
    }
    PutInt(r, 626276, static_cast<int32_t>(capacity));
    for (const SResolution& res : kResolutions) {
        PutInt(r, 1293996 + 4 * res.code, 1);
        if (res.pixels <= 405504) PutInt(r, 1294124 + 4 * res.code, 1);
    }
    for (int code : {kCompressionH264, kCompressionH265}) {
        PutInt(r, 1294252 + 4 * code, 1);
        PutInt(r, 1294288 + 4 * code, 1);
    }
    PutInt(r, 1293972, 7);                  // baseline, main and high
}

// --- alarms and recording -------------------------------------------------------

// The linkage header of the video-detection records: every row offered,
// the device's channel and alarm-output counts.
void PutLinkageCaps(const SDevEmuDeviceConfig& d, QByteArray& r) {
    for (int row = 0; row < 6; ++row) PutByte(r, row, 1);
    PutInt(r, 8, d.analogChannels);
    PutInt(r, 12, d.digitalChannels);
    PutInt(r, 16, d.alarmOutputs);
}

// Motion detection on, middle sensitivity, every cell of an 18 x 22 grid watched.
void SeedMotion(const SDevEmuDeviceConfig& d, int, QByteArray& r) {
    PutLinkageCaps(d, r);
    PutInt(r, 20, 18);
    PutInt(r, 24, 22);
    PutByte(r, 28, 1);
    PutInt(r, 32, 3);
    for (int row = 0; row < 18; ++row) PutInt(r, 36 + 4 * row, (1 << 22) - 1);
}

void SeedMasking(const SDevEmuDeviceConfig& d, int, QByteArray& r) { PutLinkageCaps(d, r); }

void SeedVideoLoss(const SDevEmuDeviceConfig& d, int, QByteArray& r) {
    PutLinkageCaps(d, r);
    PutByte(r, 20, 1);
}

// Alarm column and SD box shown, five seconds before an event, hour-long files.
void SeedRecordPlan(const SDevEmuDeviceConfig&, int, QByteArray& r) {
    PutByte(r, 0, 1);
    PutByte(r, 1, 1);
    PutInt(r, 8, 5);
    PutInt(r, 16, 60);
}

// --- users and groups --------------------------------------------------------------

constexpr const char* kRights[] = {"Account", "AlarmConfig", "EncodeConfig", "GeneralConfig", "Monitor_01",
                                   "NetConfig", "PTZControl", "QueryLog", "Record", "Replay_01",
                                   "ShutDown", "StorageManager", "SysInfo", "SysUpgrade", "Talk_01"};
constexpr int kRightCount = sizeof kRights / sizeof kRights[0];
constexpr int kGroups = 4104, kGroupSize = 4164, kUsers = 212308, kUserSize = 4232;

void PutRights(QByteArray& r, int offset, int count) {
    PutInt(r, offset, count);
    for (int i = 0; i < count; ++i) PutText(r, offset + 4 + 32 * i, 32, QString::fromLatin1(kRights[i]));
}

void PutGroup(QByteArray& r, int index, const QString& name, const QString& memo, int rights) {
    const int g = kGroups + kGroupSize * index;
    PutInt(r, g, rights);
    PutText(r, g + 4, 32, memo);
    PutText(r, g + 36, 32, name);
    for (int i = 0; i < rights; ++i) PutText(r, g + 68 + 32 * i, 32, QString::fromLatin1(kRights[i]));
}

void SeedUsers(const SDevEmuDeviceConfig& d, int, QByteArray& r) {
    PutRights(r, 0, kRightCount);
    PutInt(r, 4100, 2);
    PutGroup(r, 0, QStringLiteral("admin"), QStringLiteral("administrator group"), kRightCount);
    PutGroup(r, 1, QStringLiteral("user"), QStringLiteral("user group"), 5);
    const int users = std::min(static_cast<int>(d.users.size()), 60);
    PutInt(r, 212304, users);
    for (int i = 0; i < users; ++i) {
        const SDevEmuUser& user = d.users[static_cast<size_t>(i)];
        const int u = kUsers + kUserSize * i;
        const bool admin = i == 0;
        PutRights(r, u, admin ? kRightCount : 5);
        PutText(r, u + 4100, 32, admin ? QStringLiteral("admin") : QStringLiteral("user"));
        PutText(r, u + 4132, 32, admin ? QStringLiteral("administrator") : QString());
        PutText(r, u + 4164, 32, user.name);
        PutText(r, u + 4196, 32, user.password);
        PutByte(r, u + 4228, admin ? 1 : 0);
        PutByte(r, u + 4229, 1);
    }
}

// --- the library's blocks ---------------------------------------------------------

constexpr int kService = 0x3000;
constexpr SBlock kBlocks[] = {
    {29, EScope::Device, 65604, nullptr},                 // configuration file
    {0x2000, EScope::Device, 139, nullptr},               // system functions
    {0x2001, EScope::Device, 632, SeedVersion},               // version
    {0x2002, EScope::Device, 2568, SeedNetCommon},        // common network settings
    {0x2003, EScope::Device, 4484, nullptr},              // access points seen
    {0x2004, EScope::Device, 4968, SeedDisks},              // disks
    {0x2005, EScope::Channel, 1372, SeedRecordPlan},    // record plan
    {0x2006, EScope::Channel, 1356, nullptr},             // snapshot plan
    {0x2007, EScope::Device, 8812, nullptr},              // general
    {0x2008, EScope::Device, 13, nullptr},                // defaults
    {0x2009, EScope::Device, 1294324, SeedEncode},        // encoding
    {0x200A, EScope::Device, 702544, nullptr},            // display
    {0x200B, EScope::Device, 11796, nullptr},             // PTZ
    {0x200C, EScope::Channel, 10464, nullptr},            // camera parameters
    {0x200D, EScope::Device, 7828, nullptr},     // exceptions
    {0x200E, EScope::Channel, 1720, SeedMotion},    // motion
    {0x200F, EScope::Channel, 1580, SeedMasking},             // masking
    {0x2010, EScope::Channel, 1576, SeedVideoLoss},    // video loss
    {0x2011, EScope::AlarmInput, 51508, nullptr},         // alarm inputs
    {0x2012, EScope::Device, 272, nullptr},               // alarm outputs
    {0x2013, EScope::Device, 466228, SeedUsers},          // users and groups
    {0x2014, EScope::Device, 619688, nullptr},            // digital channels
    {0x2015, EScope::Device, 216, nullptr},               // remote channel
    {0x2016, EScope::Device, 102404, nullptr},            // devices a recorder finds
    {0x2017, EScope::Device, 102404, nullptr},            // devices found on the local network
    {0x2019, EScope::Device, 3256, nullptr},              // serial ports
    {0x201A, EScope::Device, 100, nullptr},               // automatic maintenance
    {0x201B, EScope::Device, 2988, nullptr},              // upgrade settings
    {0x201D, EScope::Device, 6848, nullptr},              // decoder channel states
    {0x201E, EScope::Device, 2064, nullptr},              // channel mode
    {0x201F, EScope::Device, 2048, SeedChannelNames},     // channel names
    {kService + 0, EScope::Device, 516, nullptr},         // IP filter
    {kService + 2, EScope::Device, 1680, nullptr},        // DDNS
    {kService + 3, EScope::Device, 716, nullptr},         // e-mail
    {kService + 5, EScope::Device, 216, SeedEnabled},     // NTP
    {kService + 6, EScope::Device, 212, nullptr},         // PPPoE
    {kService + 8, EScope::Device, 1720, nullptr},        // ARSP
    {kService + 9, EScope::Device, 268, nullptr},         // 3G
    {kService + 10, EScope::Device, 208, nullptr},        // mobile
    {kService + 11, EScope::Device, 16, SeedEnabled},     // UPnP
    {kService + 12, EScope::Device, 472, nullptr},        // FTP
    {kService + 13, EScope::Device, 420, nullptr},        // Wi-Fi
    {kService + 14, EScope::Device, 1380, nullptr},       // alarm centre
    {kService + 19, EScope::Device, 412, SeedRtsp},       // RTSP
    {kService + 20, EScope::Device, 56, nullptr},         // phone
    {kService + 21, EScope::Device, 140, nullptr},        // MMS
    {kService + 22, EScope::Device, 264, nullptr},        // DAS
    {kService + 23, EScope::Device, 144, nullptr},        // local SDK platform
    {kService + 24, EScope::Device, 140, nullptr},        // god eye
    {kService + 25, EScope::Device, 84, SeedEnabled},     // cloud
    {kService + 26, EScope::Device, 212, nullptr},        // VPN
    {kService + 28, EScope::Device, 4712, nullptr},       // SPVMN
    {kService + 29, EScope::Device, 232, nullptr},        // PMS
    {kService + 32, EScope::Device, 228, nullptr},        // domain server
    {kService + 1001, EScope::Device, 324, nullptr},      // DDNS providers
    {kService + (-1004 & 0xFFF), EScope::Device, 2104, nullptr},  // keyboard
};

bool ChannelFits(EScope scope, int channel, const SDevEmuDeviceConfig& d) {
    switch (scope) {
    case EScope::Device: return channel == -1;
    case EScope::Channel: return channel >= 0 && channel < ChannelCount(d);
    case EScope::AlarmInput: return channel >= 0 && channel < std::max(d.alarmInputs, 1);
    }
    return false;
}

}  // namespace

bool CDevEmuConfigSeeds::Seed(int command, int channel, const SDevEmuDeviceConfig& device, QByteArray& record) {
    for (const SBlock& block : kBlocks) {
        if (block.command != command) continue;
        if (!ChannelFits(block.scope, channel, device)) return false;
        record = QByteArray(block.size, '\0');
        if (block.seed) block.seed(device, channel, record);
        return true;
    }
    return false;
}
