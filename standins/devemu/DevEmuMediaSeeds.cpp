/*
 * Fills the picture-related records of an emulated device, writing values at fixed byte offsets
 * into a record the caller supplies. Encoding, overlay, PTZ and name records loop over the
 * device's channels, up to the 32 that their tables hold, while the camera record depends on the
 * device's place in the world. Offsets and entry sizes belong together: changing one shifts a
 * field into its neighbour. Each method stands alone and needs no other to run first.
 */
#include "DevEmuMediaSeeds.h"

#include "DevEmuRecordBytes.h"

#include <algorithm>
#include <array>

namespace {
namespace MediaSeeds {

constexpr int kMaxChannels = 32;

// Bounds every per-channel loop; a 33rd channel would write into the table that follows.
int RecordChannels(const SDevEmuSeedContext& context) { return std::min(context.Channels(), kMaxChannels); }

QString Title(int channel) { return QStringLiteral("CAM %1").arg(channel + 1); }

// --- encoding ---

struct SResolution {
    int code, width, height, pixels;
};
// The codes are not consecutive, and they serve as positions in the tables that Encoding fills, so
// they must stay apart from the order of this list.
constexpr SResolution kResolutions[] = {
    {0, 704, 576, 405504}, {3, 352, 288, 101376}, {4, 176, 144, 25344},     {5, 640, 480, 307200},
    {6, 320, 240, 76800},  {11, 1280, 720, 921600}, {14, 1920, 1080, 2073600},
};
constexpr int kCompressionH264 = 7;
constexpr int kCompressionH265 = 8;
constexpr int kChannelBlocks = 1275920;
constexpr int kChannelBlockSize = 396;
// Three stream blocks make up one channel block (3 * 132 = 396); Encoding fills the first two,
// main and sub.
constexpr int kStreamBlockSize = 132;
constexpr int kProfiles = 1293204;
constexpr int kHighProfilePosition = 3;   // baseline, main, high
constexpr int kHighProfileValue = 40;
constexpr uint32_t kSnapshotSizes = 0x7F; // resolution codes 0 to 6

// Needs an exact match of width and height; any other size is reported as the first entry, 704 x
// 576.
const SResolution& ResolutionOf(const SDevEmuStreamSpec& s) {
    for (const SResolution& r : kResolutions)
        if (r.width == s.width && r.height == s.height) return r;
    return kResolutions[0];
}

void PutStream(CDevEmuRecordBytes& r, int offset, const SDevEmuStreamSpec& s, bool audio, int bitRate) {
    // The last value is the key frame interval in seconds, held between 2 and 12: a gop of 100 at
    // 25 fps gives 4, a gop of 25 gives 1 and is raised to 2. A frame rate of 0 divides by 1
    // instead.
    const int32_t format[7] = {s.codec == EDevEmuCodec::H265 ? kCompressionH265 : kCompressionH264,
                               ResolutionOf(s).code, 1, 4, s.fps, bitRate, std::clamp(s.gop / std::max(s.fps, 1), 2, 12)};
    for (int i = 0; i < 7; ++i) r.Int(offset + 4 * i, format[i]);
    r.Byte(offset + 40, 1);
    r.Byte(offset + 41, audio ? 1 : 0);
}

// --- overlay ---

constexpr int kOsdBlocks = 16, kOsdBlockSize = 360, kTitleSlots = 11536, kTitleWidth = 64;
// Title and time are 28-byte entries at 224 and 252, followed by the text at 280; its 80 bytes end
// the 360-byte block. The 32 blocks end at 16 + 32 * 360 = 11536, where the title slots start.
constexpr int kTitleEntry = 224, kTimeEntry = 252, kOverlayText = 280, kOverlayTextWidth = 80;
constexpr int kOsdEntrySize = 28;

// Edges in 1/8192 of the picture; only masks use the right and bottom edges.
void PutOsdEntry(CDevEmuRecordBytes& r, int entry, int left, int top, int right, int bottom, bool shown) {
    r.Int(entry + 8, left);
    r.Int(entry + 12, top);
    r.Int(entry + 16, right);
    r.Int(entry + 20, bottom);
    r.Byte(entry + 25, shown ? 1 : 0);
}

// --- PTZ ---

const char* const kPtzProtocols[] = {"NONE", "PELCOD", "PELCOP"};
constexpr int kPtzEntries = 1548, kPtzEntrySize = 60, kPtzProtocolCount = 3468, kPtzProtocolNames = 3472;

// --- camera ---

constexpr int kShutterCount = 9864, kShutterTable = 9868;

// Only the first match in world order counts, so reordering the world moves the special camera.
// With no such camera in the world, no device gets the extras.
bool IsFirstMakerCamera(const SDevEmuSeedContext& context) {
    for (const SDevEmuDeviceConfig* d : context.world)
        if (d->deviceType == 2 && d->vendor == QLatin1String("maker")) return d->id == context.device.id;
    return false;
}

}  // namespace MediaSeeds
}  // namespace

void CDevEmuMediaSeeds::Encoding(const SDevEmuSeedContext& context, int, QByteArray& record) {
    using namespace MediaSeeds;
    const SDevEmuDeviceConfig& d = context.device;
    const int channels = RecordChannels(context);
    CDevEmuRecordBytes r(record);
    r.Byte(6, 1);                           // one profile per channel from the fixed list
    r.Int(12, channels);
    r.Int(24, 25);
    r.Int(28, 25);
    uint32_t capacity = 0;
    for (int c = 0; c < channels; ++c) {
        // The device must describe at least as many channels as the loop covers.
        const SDevEmuChannel& ch = d.channels[static_cast<size_t>(c)];
        // Adds up pixels per second of both streams, so the capacity reported is just what the
        // present settings use. One channel with 1920 x 1080 and 352 x 288, both at 25 fps, adds
        // 51840000 + 2534400 = 54374400.
        capacity += static_cast<uint32_t>(ResolutionOf(ch.main).pixels * ch.main.fps + ResolutionOf(ch.sub).pixels * ch.sub.fps);
        const bool audio = ch.audio != EDevEmuAudio::None;
        const int block = kChannelBlocks + kChannelBlockSize * c;
        PutStream(r, block, ch.main, audio, 2048);
        PutStream(r, block + kStreamBlockSize, ch.sub, audio, 512);
        // Every one of the 32 main-stream positions gets the same mask, with bits 0, 1, 3 and 4
        // set.
        for (int main = 0; main < 32; ++main) r.Int(626832 + 128 * c + 4 * main, 0x1B);  // D1, HD1, CIF, QCIF
        r.Int(kProfiles + 24 * c, kHighProfilePosition);
        r.Int(kProfiles + 24 * c + 4, kHighProfileValue);
    }
    r.Int(626276, static_cast<int32_t>(capacity));
    r.Int(626412, static_cast<int32_t>(kSnapshotSizes));
    for (const SResolution& res : kResolutions) {
        // Indexed by resolution code: code 11 goes to 1293996 + 44 = 1294040.
        r.Int(1293996 + 4 * res.code, 1);
        // The second table leaves out the two sizes above 704 x 576.
        if (res.pixels <= 405504) r.Int(1294124 + 4 * res.code, 1);
    }
    // Each table has nine integers, codes 0 to 8, so H265 takes the last one; a code 9 in the
    // first table would land in the second.
    for (int code : {kCompressionH264, kCompressionH265}) {
        r.Int(1294252 + 4 * code, 1);
        r.Int(1294288 + 4 * code, 1);
    }
    r.Int(1293972, 7);                      // baseline, main and high
}

// Per channel its title "CAM n" at the lower left and the time at the
// upper right, both shown, and two masks of which the first is shown.
void CDevEmuMediaSeeds::Display(const SDevEmuSeedContext& context, int, QByteArray& record) {
    using namespace MediaSeeds;
    const SDevEmuDeviceConfig& d = context.device;
    CDevEmuRecordBytes r(record);
    r.Int(8, d.analogChannels);
    r.Int(12, d.digitalChannels);
    // The title is written twice, into the channel's block and into the separate title slots, and
    // both must agree.
    for (int n = 0; n < RecordChannels(context); ++n) {
        const int block = kOsdBlocks + kOsdBlockSize * n;
        PutOsdEntry(r, block, 1024, 1024, 2048, 2048, true);
        PutOsdEntry(r, block + kOsdEntrySize, 6144, 6144, 8192, 7168, false);
        // 256 / 8192 is 1/32 from the left and 7168 / 8192 is 7/8 down; right and bottom stay 0
        // because a text has no use for them.
        PutOsdEntry(r, block + kTitleEntry, 256, 7168, 0, 0, true);
        PutOsdEntry(r, block + kTimeEntry, 5120, 256, 0, 0, true);
        r.Text(block + kOverlayText, kOverlayTextWidth, Title(n));
        r.Text(kTitleSlots + kTitleWidth * n, kTitleWidth, Title(n));
    }
    r.Int(13584, 175);                      // transparency
    r.Byte(13590, 1);                       // alarm status shown
    r.Byte(13591, 1);                       // record status shown
}

// Every channel on PELCOD at its own address, 9600 bit/s, 8N1.
void CDevEmuMediaSeeds::Ptz(const SDevEmuSeedContext& context, int, QByteArray& record) {
    using namespace MediaSeeds;
    CDevEmuRecordBytes r(record);
    for (int c = 0; c < RecordChannels(context); ++c) {
        // 32 entries of 60 bytes end at 3468, exactly where the protocol count lies.
        const int entry = kPtzEntries + kPtzEntrySize * c;
        r.Text(entry, 32, QString::fromLatin1(kPtzProtocols[1]));
        r.Int(entry + 32, c + 1);
        r.Int(entry + 44, 8);
        r.Int(entry + 48, 1);
        r.Int(entry + 52, 0);
        r.Int(entry + 56, 9600);
    }
    r.Int(kPtzProtocolCount, 3);
    // The protocol named in every entry above must also be in this list.
    for (int p = 0; p < 3; ++p) r.Text(kPtzProtocolNames + 32 * p, 32, QString::fromLatin1(kPtzProtocols[p]));
}

void CDevEmuMediaSeeds::Camera(const SDevEmuSeedContext& context, int, QByteArray& record) {
    using namespace MediaSeeds;
    CDevEmuRecordBytes r(record);
    const bool rich = IsFirstMakerCamera(context);
    r.Int(8, 50);                           // wide-dynamic upper level
    r.Int(16, 0);                           // Style1
    r.Int(7312, 50);                        // AE reference
    r.Int(7324, 0);                         // automatic exposure ...
    r.Int(7328, 100);                       // ... from 0.1 ms
    r.Int(7332, 40000);                     // ... to 40 ms
    r.Int(7336, 50);                        // AGC upper level
    r.Int(7340, 1);                         // AGC on
    r.Int(7356, 2);                         // slow shutter low
    r.Int(7360, 1);                         // IR cut switches by itself
    r.Int(7364, 30);                        // day/night threshold
    r.Int(7368, 5);                         // AE sensitivity
    r.Int(7372, 3);                         // day NT level
    r.Int(7376, 3);                         // night NT level
    using ShutterTable = std::array<int, 3>;
    // Both tables hold the same three times, 10, 20 and 40 ms; only the order differs, so a reader
    // cannot rely on it.
    const ShutterTable shutter = rich ? ShutterTable{20000, 40000, 10000} : ShutterTable{40000, 20000, 10000};
    r.Int(kShutterCount, static_cast<int>(shutter.size()));
    int slot = kShutterTable;
    for (int microseconds : shutter) {
        r.Int(slot, microseconds);
        slot += 4;
    }
    // Other cameras leave the clear-fog and fish-eye fields as the caller gave them.
    if (!rich) return;
    r.Byte(2, 1);                           // clear fog offered
    r.Byte(4, 1);                           // fish-eye offered
    r.Int(10044, 50);                       // clear-fog level
    r.Int(10424, 0);                        // ceiling mounting
    r.Int(10428, 1);                        // scene "R"
}

// 32 slots of 64 bytes, slot i naming channel i.
void CDevEmuMediaSeeds::ChannelNames(const SDevEmuSeedContext& context, int, QByteArray& record) {
    using namespace MediaSeeds;
    const SDevEmuDeviceConfig& d = context.device;
    CDevEmuRecordBytes r(record);
    // A device named "Gate" yields "Gate 1", "Gate 2"; these names are separate from the "CAM n"
    // titles of the overlay.
    const QString stem = d.name.isEmpty() ? QStringLiteral("CAM") : d.name;
    for (int c = 0; c < RecordChannels(context); ++c)
        r.Text(c * 64, 64, QStringLiteral("%1 %2").arg(stem).arg(c + 1));
}
