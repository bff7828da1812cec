/*
 * Splits a buffer of private frames into video payloads and gives each a time. Read walks from
 * header to header, each header telling its own size and the length of what follows; an I-frame
 * header also sets the picture size, rate and clock that later frames rely on.
 */
#include "PrivateFrameReader.h"

#include <ctime>

namespace {

uint32_t Le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

// The year counts from 2000 in the top six bits: 24 there gives tm_year 124, which is 2024. The -1
// lets mktime decide on daylight saving, and a time it cannot convert becomes 0.
int64_t PackedLocalTimeMs(uint32_t packed) {
    std::tm t{};
    t.tm_year = int(packed >> 26) + 100;
    t.tm_mon = int((packed >> 22) & 0xF) - 1;
    t.tm_mday = int((packed >> 17) & 0x1F);
    t.tm_hour = int((packed >> 12) & 0x1F);
    t.tm_min = int((packed >> 6) & 0x3F);
    t.tm_sec = int(packed & 0x3F);
    t.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&t);
    return seconds < 0 ? 0 : int64_t(seconds) * 1000;
}

}  // namespace

bool CPrivateFrameReader::LooksPrivate(const std::vector<uint8_t>& bytes) {
    return bytes.size() >= 8 && bytes[0] == 0 && bytes[1] == 0 && bytes[2] == 1 &&
           (bytes[3] == 0xFC || bytes[3] == 0xFD || bytes[3] == 0xFA);
}

SPrivateVideo CPrivateFrameReader::Read(const std::vector<uint8_t>& bytes) {
    SPrivateVideo video;
    size_t at = 0;
    int64_t lastTimeMs = 0;
    int sinceKey = 0;
    while (at + 8 <= bytes.size()) {
        const uint8_t* h = &bytes[at];
        if (h[0] != 0 || h[1] != 0 || h[2] != 1) break;
        size_t header = 8;
        size_t length = 0;
        if (h[3] == 0xFC) {
            header = 16;
            if (at + header > bytes.size()) break;
            // Sizes are ten-bit counts of 8 pixels, the upper two bits coming from h[4]: 88 gives
            // 704.
            video.width = (int(h[6]) | int((h[4] >> 4) & 3) << 8) * 8;
            video.height = (int(h[7]) | int((h[4] >> 6) & 3) << 8) * 8;
            video.frameRate = h[5];
            lastTimeMs = PackedLocalTimeMs(Le32(h + 8));
            sinceKey = 0;
            length = Le32(h + 12);
        } else if (h[3] == 0xFD) {
            length = Le32(h + 4);
        } else if (h[3] == 0xFA) {
            length = Le16(h + 6);
        } else {
            break;
        }
        // The header is known to fit here, so the subtraction cannot wrap, whatever length the
        // file claims.
        if (length > bytes.size() - at - header) break;
        if (h[3] != 0xFA) {
            video.payloads.emplace_back(bytes.begin() + long(at + header), bytes.begin() + long(at + header + length));
            // P-frames carry no time: count on from the I-frame's second.
            const int rate = video.frameRate > 0 ? video.frameRate : 25;
            // At rate 25 the third picture after an I-frame gets 3 * 1000 / 25 = 120 ms more.
            video.timesMs.push_back(lastTimeMs + int64_t(sinceKey) * 1000 / rate);
            ++sinceKey;
        }
        at += header + length;
    }
    return video;
}
