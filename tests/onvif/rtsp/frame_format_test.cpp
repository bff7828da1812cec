/*
 * Pins down the byte layout of the frame headers. The writers' output is compared with literal
 * bytes, the packed time with a literal number, and then the reader is run over headers from the
 * same writers and over input it has to refuse. The literal checks matter because a round trip
 * alone would still pass if writer and reader shared the same mistake.
 */
#include "frame_format.h"
#include "media_test_support.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using media_test::Bytes;
using media_test::hex;

// The year counts from 2000.
const FrameTime k_march_5th{24, 3, 5, 14, 7, 9}; // 2024-03-05 14:07:09

struct HeaderRow {
    const char *what;
    Bytes written;
    Bytes expected;
};

// The buffer starts out as 0xAA, so a header byte the writer leaves untouched shows up in the
// comparison instead of passing as zero. The other two helpers do the same.
Bytes i_header(int codec, uint32_t w, uint32_t h, uint32_t rate, uint32_t len)
{
    Bytes out(FRAME_HEADER_I_LEN, 0xAA);
    frame_write_i_header(out.data(), codec, w, h, rate, &k_march_5th, len);
    return out;
}

Bytes p_header(uint32_t len)
{
    Bytes out(FRAME_HEADER_P_LEN, 0xAA);
    frame_write_p_header(out.data(), len);
    return out;
}

Bytes audio_header(int type, uint16_t len)
{
    Bytes out(FRAME_HEADER_AUDIO_LEN, 0xAA);
    frame_write_audio_header(out.data(), type, len);
    return out;
}

TEST(FrameFormat, WritersGiveTheFormatsBytes)
{
    // Sizes are stored divided by 8: 1920 gives 240 = F0 and 1080 gives 135 = 87. 3840 gives
    // 0x1E0, whose low byte goes into byte 6 and whose upper bits go into byte 4. 8184 gives 1023,
    // which fills all ten bits. Lengths are little-endian, so 1000 = 0x3E8 becomes E8 03; audio
    // has 16 bits for it, the video kinds 32.
    const HeaderRow rows[] = {
        {"1920x1080 H.264 key frame at 25: sizes fit in 8 bits, byte 4 is the codec alone",
         i_header(FRAME_CODEC_H264, 1920, 1080, 25, 1000),
         {0, 0, 1, 0xFC, 0x02, 0x19, 0xF0, 0x87, 0xC9, 0xE1, 0xCA, 0x60, 0xE8, 0x03, 0, 0}},
        {"3840x2160 H.265 key frame: bit 8 of width/8 and height/8 go into byte 4",
         i_header(FRAME_CODEC_H265, 3840, 2160, 12, 70000),
         {0, 0, 1, 0xFC, 0x53, 0x0C, 0xE0, 0x0E, 0xC9, 0xE1, 0xCA, 0x60, 0x70, 0x11, 0x01, 0}},
        {"8184x8184, the largest size the header can describe",
         i_header(FRAME_CODEC_H264, 8184, 8184, 1, 0),
         {0, 0, 1, 0xFC, 0xF2, 0x01, 0xFF, 0xFF, 0xC9, 0xE1, 0xCA, 0x60, 0, 0, 0, 0}},
        {"P-frame with a 5,000-byte payload", p_header(5000), {0, 0, 1, 0xFD, 0x88, 0x13, 0, 0}},
        {"160-byte A-law packet", audio_header(FRAME_AUDIO_ALAW, 160), {0, 0, 1, 0xFA, 0x0E, 0x02, 0xA0, 0}},
        {"320-byte mu-law packet", audio_header(FRAME_AUDIO_MULAW, 320), {0, 0, 1, 0xFA, 0x0A, 0x02, 0x40, 0x01}},
    };
    for (const HeaderRow &row : rows)
        EXPECT_EQ(hex(row.written), hex(row.expected)) << row.what;
}

TEST(FrameFormat, LocalTimePacksIntoItsBitFields)
{
    // From the top: year 24 << 26, month 3 << 22, day 5 << 17, hour 14 << 12, minute 7 << 6,
    // second 9. Together that is 0x60CAE1C9.
    EXPECT_EQ(frame_pack_time(&k_march_5th), 0x60CAE1C9u);
    // The last second the format can hold. Year 63 and day 31 fill their fields with ones, so a
    // field that is too narrow or overlaps its neighbour changes a value on the way back.
    const FrameTime last{63, 12, 31, 23, 59, 59};
    const FrameTime back = frame_unpack_time(frame_pack_time(&last));
    EXPECT_EQ(back.year, 63u);
    EXPECT_EQ(back.month, 12u);
    EXPECT_EQ(back.day, 31u);
    EXPECT_EQ(back.hour, 23u);
    EXPECT_EQ(back.minute, 59u);
    EXPECT_EQ(back.second, 59u);
}

TEST(FrameFormat, ReaderGivesBackWhatTheWritersPut)
{
    // The same struct is used for all three reads, so after each one only fields that this kind of
    // header carries are checked.
    FrameHeader h{};
    const Bytes i = i_header(FRAME_CODEC_H265, 3840, 2160, 12, 70000);
    ASSERT_EQ(frame_read_header(i.data(), i.size(), &h), 0);
    EXPECT_EQ(h.kind, FRAME_KIND_I);
    EXPECT_EQ(h.header_len, 16);
    EXPECT_EQ(h.codec, FRAME_CODEC_H265);
    EXPECT_EQ(h.width, 3840u);
    EXPECT_EQ(h.height, 2160u);
    EXPECT_EQ(h.rate, 12u);
    EXPECT_EQ(h.time.month, 3u);
    EXPECT_EQ(h.time.second, 9u);
    EXPECT_EQ(h.payload_len, 70000u);

    const Bytes p = p_header(5000);
    ASSERT_EQ(frame_read_header(p.data(), p.size(), &h), 0);
    EXPECT_EQ(h.kind, FRAME_KIND_P);
    EXPECT_EQ(h.header_len, 8);
    EXPECT_EQ(h.payload_len, 5000u);

    const Bytes a = audio_header(FRAME_AUDIO_ALAW, 160);
    ASSERT_EQ(frame_read_header(a.data(), a.size(), &h), 0);
    EXPECT_EQ(h.kind, FRAME_KIND_AUDIO);
    EXPECT_EQ(h.audio_type, FRAME_AUDIO_ALAW);
    EXPECT_EQ(h.payload_len, 160u);
}

TEST(FrameFormat, ReaderRefusesWhatIsNotAWholeKnownHeader)
{
    // Valid headers, cut one byte short in the rows below, so that the length is the only reason
    // to refuse them.
    const Bytes i = i_header(FRAME_CODEC_H264, 1920, 1080, 25, 10);
    const Bytes p = p_header(1);
    struct Row { const char *what; Bytes data; };
    // The unknown type comes with 16 bytes, enough for the longest header, so it is refused for
    // its type and not for its length.
    const Row rows[] = {
        {"empty", {}},
        {"I-frame header cut at 15 bytes", Bytes(i.begin(), i.begin() + 15)},
        {"P-frame header cut at 7 bytes", Bytes(p.begin(), p.begin() + 7)},
        {"three-byte start code missing its 01", {0, 0, 0, 0xFC, 1, 2, 3, 4}},
        {"talk-back type F0 is not read", {0, 0, 1, 0xF0, 0x0E, 2, 0xA0, 0}},
        {"unknown type", {0, 0, 1, 0xFE, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Row &row : rows) {
        FrameHeader h{};
        EXPECT_EQ(frame_read_header(row.data.data(), row.data.size(), &h), -1) << row.what;
    }
}

} // namespace
