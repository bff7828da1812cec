#pragma once
// Wraps the emulator's access units and audio blocks in the private frame
// format that the maker's devices send: a 16-byte header on I-frames (codec,
// size, rate, local time of the picture), 8 bytes on P-frames and audio.

#include "DevEmuTypes.h"

#include <cstdint>
#include <vector>

class CKorrinFrameWriter {
public:
    // The frame with its header in out; the KorrinDataType it goes with.
    // Pictures that do not carry their size take width and height given here;
    // an I-frame carries stamp (seconds since 1970) as the local time.
    static int32_t Wrap(const SDevEmuFrame& frame, int width, int height, int fps, int64_t stamp,
                        std::vector<uint8_t>& out);
};
