#include "TuneboxBitRates.h"

#include "Tunebox.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kRates = 6;
constexpr int64_t kMainRates[kRates] = {1024, 1536, 2048, 3072, 4096, 6144};    // a D1 main stream
constexpr int64_t kExtraRates[kRates] = {128, 256, 384, 512, 768, 1024};        // a CIF extra stream
constexpr int64_t kD1Pixels = 405504;
constexpr int64_t kCifPixels = 101376;
constexpr int64_t kStandardFrameRate = 25;
constexpr int32_t kHighestFrameRate = 60;

// The encoding record: 32 channel blocks of three 132-byte stream blocks,
// each starting with the stream's seven-value video format.
constexpr size_t kChannelBlocks = 1275920;
constexpr size_t kChannelBlockSize = 396;
constexpr size_t kStreamBlockSize = 132;
constexpr int32_t kChannels = 32;
constexpr int32_t kStreams = 3;
constexpr int kResolutionValue = 1;
constexpr int kQualityValue = 3;
constexpr int kFrameRateValue = 4;

// Pixels (width x height) by resolution code; 0 for the codes whose size the
// library does not know, which are taken at the reference size.
constexpr int64_t kPixels[] = {405504,  202752,  202752,  101376,  25344,   307200,  76800,   230400,  20480,
                               46080,   534528,  921600,  1228800, 1920000, 2073600, 2304000, 2635776, 3145728,
                               5271552, 1036800, 3939840, 6291456, 7990272, 12000000, 8847360, 460800};

int64_t PixelsOf(int32_t resolution, int64_t reference) {
    constexpr int32_t known = static_cast<int32_t>(sizeof kPixels / sizeof kPixels[0]);
    if (resolution < 0 || resolution >= known) return reference;
    return kPixels[resolution];
}

int64_t FrameRateOf(int32_t fps) {
    return fps > 0 && fps <= kHighestFrameRate ? fps : kStandardFrameRate;
}

}  // namespace

int32_t CTuneboxBitRates::Fill(const uint8_t* encode, int32_t channel, int32_t stream, int32_t* table) {
    if (!encode || !table || channel < 0 || channel >= kChannels || stream < 0 || stream >= kStreams)
        return TUNEBOX_ERR_BAD_ARGUMENT;
    int32_t format[7];
    std::memcpy(format, encode + kChannelBlocks + kChannelBlockSize * static_cast<size_t>(channel) +
                            kStreamBlockSize * static_cast<size_t>(stream),
                sizeof format);
    const bool main = stream == 0;
    const int64_t* rates = main ? kMainRates : kExtraRates;
    const int64_t reference = main ? kD1Pixels : kCifPixels;
    const int64_t scale = PixelsOf(format[kResolutionValue], reference) * FrameRateOf(format[kFrameRateValue]);
    const int64_t referenceScale = reference * kStandardFrameRate;
    for (int i = 0; i < kRates; ++i) {
        const int64_t rate = rates[i] * scale / referenceScale;
        table[i] = static_cast<int32_t>(std::clamp<int64_t>(rate, 1, INT32_MAX));
    }
    return table[std::clamp(format[kQualityValue], 1, kRates) - 1];
}
