#pragma once
// Reads a file of the system's private frames (00 00 01 FC/FD/FA headers)
// into its video payloads with their picture times.

#include <cstdint>
#include <string>
#include <vector>

struct SPrivateVideo {
    std::vector<std::vector<uint8_t>> payloads;   // one Annex-B picture each
    std::vector<int64_t> timesMs;                 // local time of each, ms since 1970
    int frameRate = 0;                            // from the last I-frame header
    int width = 0, height = 0;
};

class CPrivateFrameReader {
public:
    // True when the bytes begin like a private-format file.
    static bool LooksPrivate(const std::vector<uint8_t>& bytes);
    // Stops at the first damaged or cut frame and keeps what came before it.
    static SPrivateVideo Read(const std::vector<uint8_t>& bytes);
};
