/*
 * Collects stream bytes in one buffer, finds the start codes and cuts where a new picture begins.
 * Feed asks RoleOf what each NAL unit means and cuts only when the unit in progress already holds
 * a slice, so parameter sets ahead of a picture travel with it. Scan offset, unit start and flags
 * persist between calls, which lets a NAL arrive split over several of them.
 */
#include "AnnexBSplitter.h"

namespace {
constexpr size_t kNalHeaderBytes = 3;  // enough to read the first-slice flag of both codecs
}

void CAnnexBSplitter::Reset() {
    buffer_.clear();
    scanned_ = unitStart_ = 0;
    unitHasSlice_ = unitKey_ = false;
    unitTimeMs_ = pendingTimeMs_ = 0;
    codecKnown_ = false;
}

// Runs on the first NAL after construction or Reset, and the answer then holds until the next
// Reset. Bytes 40 01 give type 32, so H.265; a first byte of 67 has its lowest bit set, so H.264.
void CAnnexBSplitter::DetectCodec(const uint8_t* nal) {
    // An H.265 parameter set has a zero forbidden bit, a zero layer-id high bit
    // and temporal id 1; no H.264 NAL header byte pair looks like that.
    const int type = (nal[0] >> 1) & 0x3F;
    const bool hevc = (nal[0] & 0x81) == 0 && nal[1] == 0x01 && type >= 32 && type <= 34;
    codec_ = hevc ? EVideoCodec::H265 : EVideoCodec::H264;
    codecKnown_ = true;
}

CAnnexBSplitter::ENalRole CAnnexBSplitter::RoleOf(const uint8_t* nal, size_t available, bool& key) {
    if (!codecKnown_) DetectCodec(nal);
    key = false;
    if (codec_ == EVideoCodec::H264) {
        const int type = nal[0] & 0x1F;
        if (type == 1 || type == 5) {
            key = type == 5;
            // An H.264 slice header opens with its first macroblock number, and zero is coded as a
            // single 1 bit, so a set top bit marks the picture's first slice.
            return available > 1 && (nal[1] & 0x80) ? ENalRole::FirstSlice : ENalRole::Slice;
        }
        return (type >= 6 && type <= 9) || (type >= 14 && type <= 18) ? ENalRole::StartsUnit
                                                                       : ENalRole::Other;
    }
    const int type = (nal[0] >> 1) & 0x3F;
    if (type <= 31) {
        key = type >= 16 && type <= 23;
        return available > 2 && (nal[2] & 0x80) ? ENalRole::FirstSlice : ENalRole::Slice;
    }
    return (type >= 32 && type <= 35) || type == 39 || (type >= 41 && type <= 44) ? ENalRole::StartsUnit
                                                                                   : ENalRole::Other;
}

void CAnnexBSplitter::Feed(const uint8_t* data, size_t length, int64_t timeMs,
                           std::vector<SVideoUnit>& out) {
    if (!data || length == 0) return;
    if (timeMs != 0) pendingTimeMs_ = timeMs;
    buffer_.insert(buffer_.end(), data, data + length);
    size_t i = scanned_;
    // Stops while fewer than six bytes remain, a start code plus the header RoleOf reads; the next
    // Feed resumes at this offset.
    while (i + 3 + kNalHeaderBytes <= buffer_.size()) {
        if (!(buffer_[i] == 0 && buffer_[i + 1] == 0 && buffer_[i + 2] == 1)) {
            ++i;
            continue;
        }
        // A four-byte start code goes whole to the new unit: 00 00 00 01 at offset 0 matches at 1,
        // and the unit starts at 0.
        const size_t codeStart = (i > 0 && buffer_[i - 1] == 0) ? i - 1 : i;
        bool key = false;
        const ENalRole role = RoleOf(&buffer_[i + 3], kNalHeaderBytes, key);
        const bool newPicture = role == ENalRole::StartsUnit || role == ENalRole::FirstSlice;
        if (newPicture && unitHasSlice_ && codeStart > unitStart_) {
            SVideoUnit unit;
            unit.bytes.assign(buffer_.begin() + long(unitStart_), buffer_.begin() + long(codeStart));
            unit.keyFrame = unitKey_;
            unit.timeMs = unitTimeMs_;
            out.push_back(std::move(unit));
            unitStart_ = codeStart;
            unitHasSlice_ = unitKey_ = false;
        }
        if (role == ENalRole::FirstSlice || role == ENalRole::Slice) {
            // The unit takes the latest nonzero time given by the moment its first slice is found;
            // later slices don't change it.
            if (!unitHasSlice_) unitTimeMs_ = pendingTimeMs_;
            unitHasSlice_ = true;
            unitKey_ = unitKey_ || key;
        }
        i += 3;
    }
    scanned_ = i;
    // Keep the buffer from growing with the whole stream.
    if (unitStart_ > 0) {
        buffer_.erase(buffer_.begin(), buffer_.begin() + long(unitStart_));
        scanned_ -= unitStart_;
        unitStart_ = 0;
    }
}

void CAnnexBSplitter::Flush(std::vector<SVideoUnit>& out) {
    // Without a slice nothing is emitted, and buffered parameter sets wait for the next picture.
    if (unitHasSlice_ && buffer_.size() > unitStart_) {
        SVideoUnit unit;
        unit.bytes.assign(buffer_.begin() + long(unitStart_), buffer_.end());
        unit.keyFrame = unitKey_;
        unit.timeMs = unitTimeMs_;
        out.push_back(std::move(unit));
        buffer_.clear();
        scanned_ = unitStart_ = 0;
        unitHasSlice_ = unitKey_ = false;
    }
}
