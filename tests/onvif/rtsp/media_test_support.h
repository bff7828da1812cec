// Shared pieces of the media-side tests: RTP packets built byte by byte, a
// collector that keeps every frame the data callback receives, and a clock
// that the test turns.
#pragma once

#include "rtsp_session.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace media_test {

using Bytes = std::vector<uint8_t>;

Bytes cat(std::initializer_list<Bytes> parts);

// 00 00 00 01 in front of each unit.
Bytes annex_b(std::initializer_list<Bytes> units);

// A unit behind its 16-bit length, as aggregation packets carry it.
Bytes size16(const Bytes &unit);

// A packet of a depacketiser case, and a frame the case expects.
struct Packet {
    uint16_t seq;
    bool marker;
    Bytes payload;
};

struct Expected {
    uint8_t kind;
    Bytes payload;
};

struct RtpOptions {
    uint8_t payload_type = 96;
    uint32_t timestamp = 9000;
    uint8_t csrc_count = 0;
    uint16_t extension_words = 0xFFFF; // none
    uint8_t padding = 0;               // bytes of padding, the last one its count
};

Bytes rtp(uint16_t seq, bool marker, const Bytes &payload, const RtpOptions &options = {});

// "$", channel, 16-bit length, packet.
Bytes interleave(uint8_t channel, const Bytes &packet);
Bytes text(const std::string &s);

// One frame as the data callback saw it.
struct Frame {
    int32_t handle = 0;
    ONVIF_SDK_FrameInfo info{};
    Bytes bytes; // header and payload

    uint8_t kind() const { return bytes.size() > 3 ? bytes[3] : 0; }
    size_t header_len() const;
    Bytes payload() const { return Bytes(bytes.begin() + static_cast<long>(header_len()), bytes.end()); }
};

struct Collector {
    std::vector<Frame> frames;
    static int QUILLON_CALL on_frame(int32_t handle, ONVIF_SDK_FrameInfo *info, unsigned char *buffer,
                                     int32_t length, intptr_t user);
    intptr_t user() { return reinterpret_cast<intptr_t>(this); }
};

// A clock that stands still until the test moves it.
struct FixedClock {
    int64_t ms = 1000000;
    std::tm local{};
    FixedClock();
    RtspClock clock();
};

// A stream context ready for the depacketisers, delivering into collector.
struct StreamUnderTest {
    RtspSession *session;
    Collector collector;
    FixedClock time;

    explicit StreamUnderTest(const char *encoding);
    ~StreamUnderTest();
    StreamUnderTest(const StreamUnderTest &) = delete;
    StreamUnderTest &operator=(const StreamUnderTest &) = delete;

    RtspStreamContext *ctx() { return session->ctx; }
};

void set_h264_sets(RtspH264Sets *sets, const Bytes &sps, const Bytes &pps);
void set_h265_sets(RtspH265Sets *sets, const Bytes &vps, const Bytes &sps, const Bytes &pps,
                   const Bytes &sei);

std::string hex(const Bytes &b);

// The NAL units of an Annex-B stream (3- or 4-byte start codes), without them.
std::vector<Bytes> split_annex_b(const Bytes &stream);
Bytes read_file(const std::string &path);

} // namespace media_test
