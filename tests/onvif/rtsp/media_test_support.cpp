#include "media_test_support.h"

#include "frame_format.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace media_test {

Bytes cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes &p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

Bytes annex_b(std::initializer_list<Bytes> units)
{
    Bytes out;
    for (const Bytes &u : units) {
        out.insert(out.end(), {0, 0, 0, 1});
        out.insert(out.end(), u.begin(), u.end());
    }
    return out;
}

Bytes size16(const Bytes &unit)
{
    return cat({{static_cast<uint8_t>(unit.size() >> 8), static_cast<uint8_t>(unit.size())}, unit});
}

Bytes rtp(uint16_t seq, bool marker, const Bytes &payload, const RtpOptions &o)
{
    Bytes p;
    const bool ext = o.extension_words != 0xFFFF;
    p.push_back(static_cast<uint8_t>(0x80 | (o.padding ? 0x20 : 0) | (ext ? 0x10 : 0) | (o.csrc_count & 15)));
    p.push_back(static_cast<uint8_t>((marker ? 0x80 : 0) | (o.payload_type & 0x7F)));
    p.push_back(static_cast<uint8_t>(seq >> 8));
    p.push_back(static_cast<uint8_t>(seq));
    for (int shift = 24; shift >= 0; shift -= 8)
        p.push_back(static_cast<uint8_t>(o.timestamp >> shift));
    p.insert(p.end(), {0x12, 0x34, 0x56, 0x78}); // SSRC
    for (int i = 0; i < o.csrc_count; ++i)
        p.insert(p.end(), {0xC0, 0xC1, 0xC2, static_cast<uint8_t>(i)});
    if (ext) {
        p.insert(p.end(), {0xBE, 0xDE, static_cast<uint8_t>(o.extension_words >> 8),
                           static_cast<uint8_t>(o.extension_words)});
        for (int i = 0; i < o.extension_words * 4; ++i)
            p.push_back(0xEE);
    }
    p.insert(p.end(), payload.begin(), payload.end());
    if (o.padding) {
        for (int i = 1; i < o.padding; ++i)
            p.push_back(0);
        p.push_back(o.padding);
    }
    return p;
}

Bytes interleave(uint8_t channel, const Bytes &packet)
{
    Bytes out = {'$', channel, static_cast<uint8_t>(packet.size() >> 8), static_cast<uint8_t>(packet.size())};
    out.insert(out.end(), packet.begin(), packet.end());
    return out;
}

Bytes text(const std::string &s)
{
    return Bytes(s.begin(), s.end());
}

size_t Frame::header_len() const
{
    return kind() == FRAME_KIND_I ? FRAME_HEADER_I_LEN : FRAME_HEADER_P_LEN;
}

int QUILLON_CALL Collector::on_frame(int32_t handle, ONVIF_SDK_FrameInfo *info, unsigned char *buffer,
                                     int32_t length, intptr_t user)
{
    Frame f;
    f.handle = handle;
    f.info = *info;
    f.bytes.assign(buffer, buffer + length);
    reinterpret_cast<Collector *>(user)->frames.push_back(std::move(f));
    return 0;
}

FixedClock::FixedClock()
{
    // 2024-03-05 14:07:09
    local.tm_year = 124;
    local.tm_mon = 2;
    local.tm_mday = 5;
    local.tm_hour = 14;
    local.tm_min = 7;
    local.tm_sec = 9;
}

RtspClock FixedClock::clock()
{
    RtspClock c;
    c.now_ms = [](void *self) { return static_cast<FixedClock *>(self)->ms; };
    c.local_time = [](void *self, std::tm *out) { *out = static_cast<FixedClock *>(self)->local; };
    c.ctx = this;
    return c;
}

StreamUnderTest::StreamUnderTest(const char *encoding)
    : session(rtsp_session_create("rtsp://admin:secret@127.0.0.1:8554/live"))
{
    session->play_handle = 10000;
    session->state = RTSP_STATE_PLAYING;
    session->video_channel = 0;
    session->audio_channel = 2;
    RtspStreamContext *c = session->ctx;
    std::strncpy(c->encoding, encoding, sizeof c->encoding - 1);
    c->callback = Collector::on_frame;
    c->user = collector.user();
    c->clock = time.clock();
    c->info.width = 320;
    c->info.height = 240;
}

StreamUnderTest::~StreamUnderTest()
{
    rtsp_session_destroy(session);
}

namespace {
uint32_t put_set(uint8_t *block, uint32_t at, const Bytes &set)
{
    if (set.empty())
        return 0;
    const uint8_t start[4] = {0, 0, 0, 1};
    std::memcpy(block + at, start, 4);
    std::memcpy(block + at + 4, set.data(), set.size());
    return static_cast<uint32_t>(set.size() + 4);
}
} // namespace

void set_h264_sets(RtspH264Sets *s, const Bytes &sps, const Bytes &pps)
{
    s->present = true;
    s->sps_len = put_set(s->data, 0, sps);
    s->pps_len = put_set(s->data, s->sps_len, pps);
}

void set_h265_sets(RtspH265Sets *s, const Bytes &vps, const Bytes &sps, const Bytes &pps, const Bytes &sei)
{
    s->present = true;
    uint32_t at = 0;
    at += s->vps_len = put_set(s->data, at, vps);
    at += s->sps_len = put_set(s->data, at, sps);
    at += s->pps_len = put_set(s->data, at, pps);
    s->sei_len = put_set(s->data, at, sei);
}

std::string hex(const Bytes &b)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < b.size(); ++i) {
        if (i)
            out += ' ';
        out += digits[b[i] >> 4];
        out += digits[b[i] & 15];
    }
    return out;
}

std::vector<Bytes> split_annex_b(const Bytes &s)
{
    std::vector<Bytes> units;
    size_t i = 0;
    auto start_at = [&](size_t k) { return k + 3 <= s.size() && s[k] == 0 && s[k + 1] == 0 && s[k + 2] == 1; };
    while (i < s.size() && !start_at(i))
        ++i;
    while (i < s.size()) {
        i += 3;
        size_t end = i;
        while (end < s.size() && !start_at(end))
            ++end;
        size_t unit_end = end;
        // A zero in front of 00 00 01 belongs to a 4-byte start code.
        if (end < s.size() && unit_end > i && s[unit_end - 1] == 0)
            --unit_end;
        units.emplace_back(s.begin() + static_cast<long>(i), s.begin() + static_cast<long>(unit_end));
        i = end;
    }
    return units;
}

Bytes read_file(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace media_test
