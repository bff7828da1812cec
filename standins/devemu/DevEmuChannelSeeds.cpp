#include "DevEmuChannelSeeds.h"

#include "DevEmuRecordBytes.h"
#include "DevEmuWorldFile.h"

#include <algorithm>
#include <initializer_list>

namespace {
namespace ChannelSeeds {

constexpr int kMaxChannels = 32;
constexpr int kLinkedChannels = 2;

bool IsMaker(const SDevEmuDeviceConfig& d) { return d.vendor == QLatin1String("maker"); }

// The devices a network recorder's first channels show: the maker's cameras
// first, then its other devices but network recorders, then the rest.
std::vector<const SDevEmuDeviceConfig*> LinkedSources(const SDevEmuSeedContext& context) {
    std::vector<const SDevEmuDeviceConfig*> ordered;
    const auto others = context.Others();
    for (int pass = 0; pass < 3; ++pass)
        for (const SDevEmuDeviceConfig* d : others) {
            const bool makerCamera = IsMaker(*d) && d->deviceType == 2;
            const bool makerOther = IsMaker(*d) && !makerCamera && d->deviceType != 3;
            if ((pass == 0 && makerCamera) || (pass == 1 && makerOther) || (pass == 2 && !makerCamera && !makerOther))
                ordered.push_back(d);
        }
    if (ordered.size() > kLinkedChannels) ordered.resize(kLinkedChannels);
    return ordered;
}

int LinkedCount(const SDevEmuSeedContext& context) {
    if (context.device.deviceType != 3) return 0;
    return std::min({static_cast<int>(LinkedSources(context).size()), context.device.digitalChannels, kMaxChannels});
}

// --- digital channel record ---

constexpr int kDecodePolicies = 12, kChannelDecode = 40, kChannelBlocks = 168, kChannelBlockSize = 19356;
constexpr int kSources = 20, kSourceSize = 604, kTimeSyncModes = 619560;
constexpr int kSingleLink = 0, kMulLink = 1;
constexpr int kLocalTime = 2;

// The source table's kinds: 0 IPC, 1 DVR, 4 NVR.
int SourceType(const SDevEmuDeviceConfig& d) { return d.deviceType == 2 ? 0 : d.deviceType == 3 ? 4 : 1; }

struct SSource {
    QString name, address, user, password;
    int port = 34567;
    int type = 0;
};

SSource SourceOf(const SDevEmuDeviceConfig& d) {
    SSource s;
    s.name = d.name;
    s.address = d.address;
    s.port = d.port;
    s.type = SourceType(d);
    if (!d.users.empty()) {
        s.user = d.users.front().name;
        s.password = d.users.front().password;
    }
    return s;
}

SSource Unlisted(const char* name, const char* address) {
    SSource s;
    s.name = QString::fromLatin1(name);
    s.address = QString::fromLatin1(address);
    s.user = QStringLiteral("admin");
    return s;
}

void PutSource(CDevEmuRecordBytes& r, int entry, const SSource& s, bool enabled) {
    r.Byte(entry, enabled ? 1 : 0);
    r.Text(entry + 1, 64, s.user);
    r.Text(entry + 65, 64, s.password);
    r.Text(entry + 129, 131, s.address);
    r.Int(entry + 260, 0);                  // the maker's own protocol
    r.Int(entry + 264, s.port);
    r.Int(entry + 268, 0);
    r.Text(entry + 276, 64, s.name);
    r.Int(entry + 340, s.type);
    r.Int(entry + 344, 0);                  // main stream
}

void PutChannel(CDevEmuRecordBytes& r, int block, bool enabled, int mode, int currentSource,
                std::initializer_list<SSource> sources) {
    r.Byte(block, enabled ? 1 : 0);
    r.Int(block + 4, mode);
    r.Int(block + 8, mode == kMulLink ? 30 : 10);
    r.Int(block + 12, currentSource);
    r.Byte(block + 16, 1);
    int entry = block + kSources;
    for (const SSource& s : sources) {
        PutSource(r, entry, s, mode == kMulLink);
        entry += kSourceSize;
    }
}

// --- found devices ---

constexpr int kFoundEntries = 4, kFoundEntrySize = 400, kMaxFound = 256;
constexpr int kLocalRecordSize = 144;
constexpr int kLocalRecords = 102404 / kLocalRecordSize;

// How a recorder reaches what it found: 0 the maker's protocol, 1 ONVIF,
// 2 by hardware address, 128 a device that only answers ONVIF discovery.
int FoundKind(const SDevEmuDeviceConfig& d) {
    if (IsMaker(d)) return d.deviceType == 2 ? 0 : 2;
    return d.vendor == QLatin1String("dahua") ? 128 : 1;
}

// A device's network record, as the recorder found it.
void PutNetworkRecord(CDevEmuRecordBytes& r, int at, const SDevEmuDeviceConfig& d) {
    r.Text(at, 64, d.name);
    r.Address(at + 64, d.address);
    r.Address(at + 68, d.mask);
    r.Address(at + 72, d.gateway);
    int offset = at + 76;
    for (int value : {80, d.port, 8443, 34562, 10}) {
        r.Int(offset, value);
        offset += 4;
    }
    r.Text(at + 109, 35, d.mac);
}

// --- channel modes ---

struct SMode {
    int virtualByte, virtualCount, networkByte, networkCount, playback, playbackDefault;
};

}  // namespace ChannelSeeds
}  // namespace

// The first two digital channels show other devices of the world; the
// others in turn one switched off ("UnEnable"), one touring two sources
// ("Tour Configured") and one linked to a single address.
void CDevEmuChannelSeeds::DigitalChannels(const SDevEmuSeedContext& context, int, QByteArray& record) {
    using namespace ChannelSeeds;
    const SDevEmuDeviceConfig& d = context.device;
    if (d.deviceType != 3) return;
    const int channels = std::min(d.digitalChannels, kMaxChannels);
    CDevEmuRecordBytes r(record);
    r.Byte(1, 1);                           // time-sync modes valid
    r.Byte(2, 1);                           // shown as a list
    r.Byte(3, 1);                           // decode policy offered
    r.Int(4, channels);
    r.Int(8, d.analogChannels);
    for (int j = 0; j < 7; ++j) r.Int(kDecodePolicies + 4 * j, j + 1);
    const auto linked = LinkedSources(context);
    for (int i = 0; i < channels; ++i) {
        r.Int(kChannelDecode + 4 * i, 3);   // "Middle"
        r.Int(kTimeSyncModes + 4 * i, kLocalTime);
        const int block = kChannelBlocks + kChannelBlockSize * i;
        if (i < static_cast<int>(linked.size())) {
            PutChannel(r, block, true, kSingleLink, 1, {SourceOf(*linked[static_cast<size_t>(i)])});
            continue;
        }
        switch ((i - static_cast<int>(linked.size())) % 3) {
        case 0: PutChannel(r, block, false, kSingleLink, 1, {Unlisted("UnEnable", "127.0.0.250")}); break;
        case 1:
            PutChannel(r, block, true, kMulLink, 0,
                       {Unlisted("Tour Configured", "127.0.0.251"), Unlisted("Tour Configured", "127.0.0.252")});
            break;
        default: PutChannel(r, block, true, kSingleLink, 1, {Unlisted("SingleLink", "127.0.0.253")}); break;
        }
    }
}

// Protocols, hardware addresses and cloud serials offered; the cameras'
// network is the loopback net.
void CDevEmuChannelSeeds::RemoteChannel(const SDevEmuSeedContext& context, int, QByteArray& record) {
    CDevEmuRecordBytes r(record);
    r.Text(0, 64, CDevEmuWorldFile::ModelOf(context.device));
    for (int byte : {64, 65, 66, 67, 68}) r.Byte(byte, 1);
    r.Address(136, QStringLiteral("127.0.0.1"));
    r.Address(140, QStringLiteral("255.0.0.0"));
    r.Address(144, context.device.gateway);
}

void CDevEmuChannelSeeds::FoundDevices(const SDevEmuSeedContext& context, int, QByteArray& record) {
    using namespace ChannelSeeds;
    const auto others = context.Others();
    const int count = std::min(static_cast<int>(others.size()), kMaxFound);
    CDevEmuRecordBytes r(record);
    r.Int(0, count);
    for (int k = 0; k < count; ++k) {
        const SDevEmuDeviceConfig& d = *others[static_cast<size_t>(k)];
        const int entry = kFoundEntries + kFoundEntrySize * k;
        PutNetworkRecord(r, entry, d);
        r.Int(entry + 240, d.port);
        r.Int(entry + 256, FoundKind(d));
        r.Text(entry + 269, 64, d.mac);
    }
}

// The local search knows no ONVIF-only kind: such devices count as ONVIF.
void CDevEmuChannelSeeds::LocalDevices(const SDevEmuSeedContext& context, int, QByteArray& record) {
    using namespace ChannelSeeds;
    const auto others = context.Others();
    CDevEmuRecordBytes r(record);
    for (int k = 0; k < std::min(static_cast<int>(others.size()), kLocalRecords); ++k) {
        const SDevEmuDeviceConfig& d = *others[static_cast<size_t>(k)];
        const int at = kLocalRecordSize * k;
        PutNetworkRecord(r, at, d);
        const int kind = FoundKind(d);
        r.Int(at + 96, kind == 128 ? 1 : kind);
    }
}

// The channels linked to devices of the world are connected; the others
// have no working source.
void CDevEmuChannelSeeds::ChannelStates(const SDevEmuSeedContext& context, int, QByteArray& record) {
    using namespace ChannelSeeds;
    const SDevEmuDeviceConfig& d = context.device;
    const int linked = LinkedCount(context);
    const QString stem = d.name.isEmpty() ? QStringLiteral("CAM") : d.name;
    CDevEmuRecordBytes r(record);
    const int digital = std::min({d.digitalChannels, kMaxChannels, context.Channels() - d.analogChannels});
    for (int i = 0; i < digital; ++i) {
        const int entry = 214 * i;
        const int channel = d.analogChannels + i;
        const SDevEmuStreamSpec& main = d.channels[static_cast<size_t>(channel)].main;
        const QString size = QStringLiteral("%1x%2").arg(main.width).arg(main.height);
        r.Text(entry, 64, QStringLiteral("%1 %2").arg(stem).arg(channel + 1));
        r.Text(entry + 64, 50, size);
        r.Text(entry + 114, 50, i < linked ? size : QStringLiteral("0x0"));
        r.Text(entry + 164, 50, i < linked ? QStringLiteral("Connected") : QStringLiteral("NoConfig"));
    }
}

// Three ways to split the recorder's decoding between its analog and its
// network channels, the first one in use.
void CDevEmuChannelSeeds::ChannelModes(const SDevEmuSeedContext& context, int, QByteArray& record) {
    using namespace ChannelSeeds;
    const SDevEmuDeviceConfig& d = context.device;
    const int channels = std::min(context.Channels(), 255);
    const int analog = std::min(d.analogChannels, 255);
    const int digital = std::min(d.digitalChannels, 255);
    const SMode modes[] = {
        {35, analog, 3, digital, channels, channels},                         // AHDH and 1080P
        {34, analog, 2, std::min(2 * digital, 255), channels, std::max(1, channels / 2)},  // AHDM and 720P
        {35, 0, 10, std::max(1, digital / 2), 2, 1},                          // 5M network cameras only
    };
    CDevEmuRecordBytes r(record);
    r.Byte(0, 1);
    r.Int(8, 3);
    int entry = 12;
    for (const SMode& mode : modes) {
        r.Byte(entry + mode.virtualByte, static_cast<uint8_t>(mode.virtualCount));
        r.Byte(entry + mode.networkByte, static_cast<uint8_t>(mode.networkCount));
        r.Byte(entry + 6, static_cast<uint8_t>(mode.playback));
        r.Byte(entry + 38, static_cast<uint8_t>(mode.playbackDefault));
        entry += 64;
    }
    r.Int(2060, 0);
}
