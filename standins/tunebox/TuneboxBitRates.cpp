#include "TuneboxBitRates.h"

namespace {

constexpr int32_t kMainRates[6] = {1024, 1536, 2048, 3072, 4096, 6144};
constexpr int32_t kExtraRates[6] = {128, 256, 384, 512, 768, 1024};
constexpr int32_t kStandardFrameRate = 25;

}  // namespace

void CTuneboxBitRates::Fill(int32_t stream, int32_t frameRate, int32_t* table) {
    const int32_t* rates = stream == 0 ? kMainRates : kExtraRates;
    const int32_t fps = frameRate > 0 && frameRate <= 60 ? frameRate : kStandardFrameRate;
    for (int i = 0; i < 6; ++i) table[i] = rates[i] * fps / kStandardFrameRate;
}
