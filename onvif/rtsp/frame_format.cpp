/*
 * Builds and parses the headers in front of I, P and audio payloads, with multi-byte numbers
 * stored low byte first. Each header opens with 0, 0, 1 and a kind byte, from which
 * frame_read_header picks the layout of the rest. Writers and reader share byte offsets and bit
 * positions, so a layout change must be made on both sides.
 */
#include "frame_format.h"

namespace {

void put_le32(uint8_t *out, uint32_t v)
{
    out[0] = static_cast<uint8_t>(v);
    out[1] = static_cast<uint8_t>(v >> 8);
    out[2] = static_cast<uint8_t>(v >> 16);
    out[3] = static_cast<uint8_t>(v >> 24);
}

uint32_t get_le32(const uint8_t *in)
{
    return static_cast<uint32_t>(in[0]) | static_cast<uint32_t>(in[1]) << 8 |
           static_cast<uint32_t>(in[2]) << 16 | static_cast<uint32_t>(in[3]) << 24;
}

void put_start(uint8_t *out, uint8_t kind)
{
    out[0] = 0;
    out[1] = 0;
    out[2] = 1;
    out[3] = kind;
}

} // namespace

uint32_t frame_pack_time(const FrameTime *t)
{
    // The fields fill all 32 bits, year on top: 6 + 4 + 5 + 5 + 6 + 6. Larger values are masked,
    // so year 64 is stored as 0.
    return (t->year & 0x3Fu) << 26 | (t->month & 0xFu) << 22 | (t->day & 0x1Fu) << 17 |
           (t->hour & 0x1Fu) << 12 | (t->minute & 0x3Fu) << 6 | (t->second & 0x3Fu);
}

FrameTime frame_unpack_time(uint32_t p)
{
    FrameTime t;
    t.year = p >> 26;
    t.month = (p >> 22) & 0xFu;
    t.day = (p >> 17) & 0x1Fu;
    t.hour = (p >> 12) & 0x1Fu;
    t.minute = (p >> 6) & 0x3Fu;
    t.second = p & 0x3Fu;
    return t;
}

void frame_write_i_header(uint8_t *out, int codec, uint32_t width, uint32_t height,
                          uint32_t rate, const FrameTime *time, uint32_t payload_len)
{
    // Division drops the remainder: width 1922 becomes 240 and reads back as 1920.
    const uint32_t w8 = (width / 8) & 0x3FFu;
    const uint32_t h8 = (height / 8) & 0x3FFu;
    put_start(out, FRAME_KIND_I);
    // Codec takes bits 0-3, the top two bits of w8 bits 4-5, those of h8 bits 6-7. Width 2560
    // gives w8 = 320, stored as 1 here and 64 in out[6].
    out[4] = static_cast<uint8_t>((codec & 0xF) | (w8 >> 8) << 4 | (h8 >> 8) << 6);
    out[5] = static_cast<uint8_t>(rate);
    out[6] = static_cast<uint8_t>(w8);
    out[7] = static_cast<uint8_t>(h8);
    put_le32(out + 8, frame_pack_time(time));
    put_le32(out + 12, payload_len);
}

void frame_write_p_header(uint8_t *out, uint32_t payload_len)
{
    put_start(out, FRAME_KIND_P);
    put_le32(out + 4, payload_len);
}

void frame_write_audio_header(uint8_t *out, int audio_type, uint16_t payload_len)
{
    put_start(out, FRAME_KIND_AUDIO);
    out[4] = static_cast<uint8_t>(audio_type);
    out[5] = 2;
    out[6] = static_cast<uint8_t>(payload_len);
    out[7] = static_cast<uint8_t>(payload_len >> 8);
}

int frame_read_header(const uint8_t *d, size_t len, FrameHeader *out)
{
    if (len < 8 || d[0] != 0 || d[1] != 0 || d[2] != 1)
        return -1;
    *out = FrameHeader{};
    out->kind = d[3];
    switch (d[3]) {
    case FRAME_KIND_I:
        if (len < FRAME_HEADER_I_LEN)
            return -1;
        out->header_len = FRAME_HEADER_I_LEN;
        out->codec = d[4] & 0xF;
        out->width = ((static_cast<uint32_t>(d[4] >> 4) & 3u) << 8 | d[6]) * 8;
        out->height = ((static_cast<uint32_t>(d[4] >> 6) & 3u) << 8 | d[7]) * 8;
        out->rate = d[5];
        out->time = frame_unpack_time(get_le32(d + 8));
        out->payload_len = get_le32(d + 12);
        return 0;
    case FRAME_KIND_P:
        out->header_len = FRAME_HEADER_P_LEN;
        out->payload_len = get_le32(d + 4);
        return 0;
    case FRAME_KIND_AUDIO:
        out->header_len = FRAME_HEADER_AUDIO_LEN;
        out->audio_type = d[4];
        out->payload_len = static_cast<uint32_t>(d[6]) | static_cast<uint32_t>(d[7]) << 8;
        return 0;
    default:
        return -1;
    }
}
