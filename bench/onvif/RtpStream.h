// An Annex-B stream cut into RTP packets the way a camera sends them: small
// units before a picture aggregated (STAP-A, AP), large ones fragmented
// (FU-A, FU), the marker bit on the last packet of each access unit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class VideoCodec { H264, H265 };

struct RtpStream {
    std::vector<uint8_t> bytes;    // packets back to back
    std::vector<size_t> offsets;   // start of each packet, and the end
    size_t access_units = 0;
    size_t payload_bytes = 0;      // Annex-B units without start codes

    size_t packets() const { return offsets.empty() ? 0 : offsets.size() - 1; }
};

// Reads the Annex-B file and packetises it with at most mtu bytes of payload
// per packet. Empty when the file cannot be read.
RtpStream packetise_annex_b_file(const std::string &path, VideoCodec codec, size_t mtu);

// The same packets, each behind "$", channel 0 and its 16-bit length.
std::vector<uint8_t> interleaved(const RtpStream &stream);
