/*
 * Splits an Annex-B file at its start codes, gathers the units into access units at the delimiters
 * and appends RTP packets for them to one byte buffer. A Unit is a pointer into the file's bytes,
 * so that vector has to outlive the packetising. The sequence number and timestamp run on from one
 * access unit to the next, so these must be handed over in stream order. A closing offset after
 * the last packet lets neighbouring offsets give each packet's length.
 */
#include "RtpStream.h"

#include <fstream>
#include <iterator>

namespace {

using Unit = std::pair<const uint8_t *, size_t>;

// Four-byte start codes need no case of their own: their first zero is trimmed off the unit
// before. 00 00 00 01 67 42 00 00 00 01 68 gives the units 67 42 and 68.
std::vector<Unit> units_of(const std::vector<uint8_t> &s)
{
    std::vector<Unit> units;
    auto start_at = [&](size_t k) { return k + 3 <= s.size() && s[k] == 0 && s[k + 1] == 0 && s[k + 2] == 1; };
    size_t i = 0;
    while (i < s.size() && !start_at(i))
        ++i;
    while (i < s.size()) {
        i += 3;
        size_t end = i;
        while (end < s.size() && !start_at(end))
            ++end;
        size_t unit_end = end;
        // Zeros are trimmed only ahead of another start code; at the end of the file they stay in
        // the last unit.
        while (unit_end > i && end < s.size() && s[unit_end - 1] == 0)
            --unit_end;
        // Empty units are dropped here, because type_of reads the first byte unchecked.
        if (unit_end > i)
            units.emplace_back(s.data() + i, unit_end - i);
        i = end;
    }
    return units;
}

int type_of(VideoCodec codec, const Unit &u)
{
    // H.264 keeps the type in the low five bits (0x67 is 7), H.265 in the six bits above the
    // lowest (0x40 is 32).
    return codec == VideoCodec::H264 ? u.first[0] & 0x1F : (u.first[0] >> 1) & 0x3F;
}

bool is_delimiter(VideoCodec codec, int type)
{
    return codec == VideoCodec::H264 ? type == 9 : type == 35;
}

bool is_picture(VideoCodec codec, int type)
{
    return codec == VideoCodec::H264 ? type >= 1 && type <= 5 : type <= 31;
}

class Packetiser {
public:
    Packetiser(RtpStream &out, VideoCodec codec, size_t mtu) : out_(out), codec_(codec), mtu_(mtu) {}

    void access_unit(const std::vector<Unit> &units)
    {
        std::vector<Unit> small;
        for (size_t i = 0; i < units.size(); ++i) {
            const bool last = i + 1 == units.size();
            const Unit &u = units[i];
            out_.payload_bytes += u.second;
            // The last unit is never held back, since an aggregate goes out without the marker
            // bit. The 2 is the length field a unit gets in an aggregate: with an mtu of 1388 the
            // limit is 347, so units of up to 344 bytes are gathered.
            if (!is_picture(codec_, type_of(codec_, u)) && u.second + 2 < mtu_ / 4 && !last) {
                small.push_back(u);
                continue;
            }
            // Held units go first, which keeps the stream order.
            flush_aggregate(small);
            if (u.second <= mtu_)
                packet(u.first, u.second, last);
            else
                fragments(u, last);
        }
        flush_aggregate(small);
        ++out_.access_units;
        // 3600 ticks of the 90 kHz clock are 40 ms, a frame at 25 fps. Advancing only here gives
        // all packets of an access unit the same timestamp.
        timestamp_ += 3600;
    }

private:
    void flush_aggregate(std::vector<Unit> &small)
    {
        // A lone unit travels as it is, without an aggregation header.
        if (small.size() == 1) {
            packet(small[0].first, small[0].second, false);
        } else if (!small.empty()) {
            std::vector<uint8_t> p;
            if (codec_ == VideoCodec::H264)
                p.push_back(24);
            else
                p.insert(p.end(), {48 << 1, 1});
            for (const Unit &u : small) {
                p.push_back(static_cast<uint8_t>(u.second >> 8));
                p.push_back(static_cast<uint8_t>(u.second));
                p.insert(p.end(), u.first, u.first + u.second);
            }
            packet(p.data(), p.size(), false);
        }
        small.clear();
    }

    void fragments(const Unit &u, bool last_unit)
    {
        const size_t header = codec_ == VideoCodec::H264 ? 1 : 2;
        // The unit's own header is not repeated in the fragments, hence the start at header. For
        // H.264 and an mtu of 1388 room is 1386, so a unit of 3000 bytes is sent as 1386, 1386 and
        // 227. The mtu must exceed header + 1, or at would not advance.
        const size_t room = mtu_ - header - 1;
        const uint8_t type = static_cast<uint8_t>(type_of(codec_, u));
        std::vector<uint8_t> p;
        for (size_t at = header; at < u.second; at += room) {
            const size_t n = std::min(room, u.second - at);
            const bool first = at == header;
            const bool end = at + n == u.second;
            p.clear();
            if (codec_ == VideoCodec::H264)
                p.push_back(static_cast<uint8_t>((u.first[0] & 0xE0) | 28));
            else
                p.insert(p.end(), {static_cast<uint8_t>((u.first[0] & 0x81) | 49 << 1), u.first[1]});
            // Start bit, end bit and the unit's real type, from which the receiver rebuilds the
            // header left out above.
            p.push_back(static_cast<uint8_t>((first ? 0x80 : 0) | (end ? 0x40 : 0) | type));
            p.insert(p.end(), u.first + at, u.first + at + n);
            packet(p.data(), p.size(), end && last_unit);
        }
    }

    void packet(const uint8_t *payload, size_t len, bool marker)
    {
        // Taken before anything is appended, so that the offset points at the RTP header.
        out_.offsets.push_back(out_.bytes.size());
        const uint8_t header[12] = {0x80,
                                    static_cast<uint8_t>((marker ? 0x80 : 0) | 96),
                                    static_cast<uint8_t>(seq_ >> 8),
                                    static_cast<uint8_t>(seq_),
                                    static_cast<uint8_t>(timestamp_ >> 24),
                                    static_cast<uint8_t>(timestamp_ >> 16),
                                    static_cast<uint8_t>(timestamp_ >> 8),
                                    static_cast<uint8_t>(timestamp_),
                                    0x0B, 0xAD, 0xCA, 0xFE};
        ++seq_;
        out_.bytes.insert(out_.bytes.end(), header, header + sizeof header);
        out_.bytes.insert(out_.bytes.end(), payload, payload + len);
    }

    RtpStream &out_;
    VideoCodec codec_;
    size_t mtu_;
    uint16_t seq_ = 0;
    uint32_t timestamp_ = 0;
};

} // namespace

RtpStream packetise_annex_b_file(const std::string &path, VideoCodec codec, size_t mtu)
{
    RtpStream out;
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::vector<Unit> units = units_of(file);
    Packetiser packetiser(out, codec, mtu);
    std::vector<Unit> access_unit;
    for (const Unit &u : units) {
        // A delimiter opens the next access unit and belongs to it. A stream without delimiters
        // becomes one single access unit.
        if (is_delimiter(codec, type_of(codec, u)) && !access_unit.empty()) {
            packetiser.access_unit(access_unit);
            access_unit.clear();
        }
        access_unit.push_back(u);
    }
    if (!access_unit.empty())
        packetiser.access_unit(access_unit);
    // The closing offset is added only when there are packets, so an unreadable file leaves
    // offsets empty.
    if (!out.bytes.empty())
        out.offsets.push_back(out.bytes.size());
    return out;
}

std::vector<uint8_t> interleaved(const RtpStream &s)
{
    std::vector<uint8_t> out;
    out.reserve(s.bytes.size() + 4 * s.packets());
    for (size_t i = 0; i < s.packets(); ++i) {
        const size_t len = s.offsets[i + 1] - s.offsets[i];
        out.insert(out.end(), {'$', 0, static_cast<uint8_t>(len >> 8), static_cast<uint8_t>(len)});
        out.insert(out.end(), s.bytes.begin() + static_cast<long>(s.offsets[i]),
                   s.bytes.begin() + static_cast<long>(s.offsets[i + 1]));
    }
    return out;
}
