/*
 * Turns a request for a configuration block into one call of the device's get or set callback.
 * Read and Write look the session up by device id, hand the callback a buffer of their own with
 * the size asked for, and translate its answer: 0 becomes -3 and a negative code passes through.
 * Service gives the command and size that Read and Write take for a network service.
 */
#include "TuneboxBlocks.h"

#include "TuneboxSessions.h"

#include <cstring>

namespace {

struct SServiceRecord {
    int32_t service;
    int32_t size;
};

// Record sizes of the device's network services by number.
constexpr SServiceRecord kServices[] = {
    {0, 516},    {2, 1680},   {3, 716},    {5, 216},   {6, 212},   {8, 1720},    {9, 268},
    {10, 208},   {11, 16},    {12, 472},   {13, 420},  {14, 1380}, {19, 412},    {20, 56},
    {21, 140},   {22, 264},   {23, 144},   {24, 140},  {25, 84},   {26, 212},    {28, 4712},
    {29, 232},   {32, 228},   {1001, 324}, {1005, 4},  {1006, 716}, {-1004, 2104},
};

// The answer of a get callback that found no logged-in device.
constexpr int32_t kNoDevice = -3;

}  // namespace

bool CTuneboxBlocks::Service(int32_t service, int32_t& command, int32_t& size) {
    for (const SServiceRecord& entry : kServices) {
        if (entry.service != service) continue;
        // The mask keeps the low 12 bits, so a negative number gets a command too: -1004 gives
        // 0xC14 and the command 0x3C14.
        command = TuneboxNetServiceBase + (service & 0xFFF);
        size = entry.size;
        return true;
    }
    return false;
}

int32_t CTuneboxBlocks::Read(uint32_t deviceId, int32_t command, int32_t channel, std::vector<uint8_t>& block,
                             int32_t size) {
    CTuneboxSessions::SSession session;
    if (!CTuneboxSessions::Find(deviceId, session) || !session.get) return TUNEBOX_ERR_BAD_ARGUMENT;
    // The block is resized and zeroed before the device answers, so its contents count only when
    // the result is TUNEBOX_OK.
    block.assign(static_cast<size_t>(size), 0);
    int32_t returned = 0;
    const int32_t result = session.get(command, channel, block.data(), size, session.user, &returned);
    if (result == 0) return kNoDevice;
    if (result < 0) return result;
    // A callback that leaves returned at 0 fails here, whatever it wrote, unless the size asked
    // for is 0 too.
    return returned == size ? TUNEBOX_OK : TUNEBOX_ERR_WRONG_LENGTH;
}

int32_t CTuneboxBlocks::Read(uint32_t deviceId, int32_t command, int32_t channel, void* record, int32_t size) {
    if (!record) return TUNEBOX_ERR_BAD_ARGUMENT;
    std::vector<uint8_t> block;
    const int32_t result = Read(deviceId, command, channel, block, size);
    if (result == TUNEBOX_OK) std::memcpy(record, block.data(), block.size());
    return result;
}

int32_t CTuneboxBlocks::Write(uint32_t deviceId, int32_t command, int32_t channel, const void* record,
                              int32_t size) {
    if (!record) return TUNEBOX_ERR_BAD_ARGUMENT;
    CTuneboxSessions::SSession session;
    if (!CTuneboxSessions::Find(deviceId, session) || !session.set) return TUNEBOX_ERR_BAD_ARGUMENT;
    // The callback takes a writable block; the caller's record stays as it is.
    std::vector<uint8_t> block(static_cast<const uint8_t*>(record), static_cast<const uint8_t*>(record) + size);
    const int32_t result = session.set(command, channel, block.data(), size, session.user, 0);
    return result == 0 ? kNoDevice : result;
}
