#include "DevEmuConfigDefaults.h"

#include <cstdint>

namespace {

struct SDefaultRecord {
    int command;
    bool perChannel;
    int size;
};

// Command numbers and sizes as the maker's devices hold them.
constexpr SDefaultRecord kDefaults[] = {
    {0, false, 2304},                               // channel names
    {97, true, 214660},                             // channel tour
    {98, false, 2624},                              // decoder settings
    {224, false, 40},                               // fish-eye mode
    {static_cast<int>(0x8000019Bu), true, 52},      // channel state
};

}  // namespace

bool CDevEmuConfigDefaults::Default(int command, int channel, int channelCount, QByteArray& record) {
    for (const SDefaultRecord& entry : kDefaults) {
        if (entry.command != command) continue;
        const bool channelFits = entry.perChannel ? channel >= 0 && channel < channelCount : channel == -1;
        if (!channelFits) return false;
        record = QByteArray(entry.size, '\0');
        return true;
    }
    return false;
}
