#pragma once
// Cuts an Annex-B byte stream, arriving in pieces of any size, into access
// units (one picture each) and tells H.264 from H.265 by its first NAL unit.

#include "StreamGenerator.h"

#include <cstdint>
#include <vector>

struct SVideoUnit {
    std::vector<uint8_t> bytes;   // Annex-B, start codes included
    bool keyFrame = false;        // IDR/IRAP picture
    int64_t timeMs = 0;           // absolute picture time, 0 = unknown
};

class CAnnexBSplitter {
public:
    // Appends complete units to out; a unit is complete once the first NAL
    // of the next one has arrived.
    void Feed(const uint8_t* data, size_t length, int64_t timeMs, std::vector<SVideoUnit>& out);
    // Ends the unit in progress (end of a block that holds whole pictures, or end of file).
    void Flush(std::vector<SVideoUnit>& out);
    void Reset();
    bool CodecKnown() const { return codecKnown_; }
    EVideoCodec Codec() const { return codec_; }

private:
    enum class ENalRole { Other, StartsUnit, FirstSlice, Slice };
    ENalRole RoleOf(const uint8_t* nal, size_t available, bool& key);
    void DetectCodec(const uint8_t* nal);

    std::vector<uint8_t> buffer_;   // bytes not yet handed out
    size_t scanned_ = 0;            // buffer_ offset up to which start codes were examined
    size_t unitStart_ = 0;          // buffer_ offset of the unit in progress
    bool unitHasSlice_ = false;     // the unit in progress holds a picture's slice
    bool unitKey_ = false;          // ... of a key picture
    int64_t unitTimeMs_ = 0;        // its time
    int64_t pendingTimeMs_ = 0;     // time given with data not yet assigned to a unit
    bool codecKnown_ = false;
    EVideoCodec codec_ = EVideoCodec::H264;
};
