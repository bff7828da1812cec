#include "protocol_support.h"

#include "sdp_parse.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Parameter sets of the recorded 320x240 test streams in fixtures/.
const char k_sps264[] = "Z0LAC9oFB+wEQAAAAwBAAAAFA8UKqA==";
const char k_pps264[] = "aM4PyA==";
const std::vector<uint8_t> k_sps264_bytes = {0x67, 0x42, 0xc0, 0x0b, 0xda, 0x05, 0x07, 0xec,
                                             0x04, 0x40, 0x00, 0x00, 0x03, 0x00, 0x40, 0x00,
                                             0x00, 0x05, 0x03, 0xc5, 0x0a, 0xa8};
const std::vector<uint8_t> k_pps264_bytes = {0x68, 0xce, 0x0f, 0xc8};
const char k_vps265[] = "QAEMAf//AWAAAAMAkAAAAwAAAwA8ugJA";
const char k_sps265[] = "QgEBAWAAAAMAkAAAAwAAAwA8oAoIDxZbpKTC8BaAgAAAAwCAAAAFBA==";
const char k_pps265[] = "RAHAc8GJ";

const char k_low[] = "RTP/AVP/TCP;unicast;interleaved=0-1";
const char k_high[] = "RTP/AVP/TCP;unicast;interleaved=2-3";

const std::string k_head = "RTSP/1.0 200 OK\r\nCSeq: 3\r\nContent-Type: application/sdp\r\n"
                           "Content-Base: rtsp://127.0.0.1:554/Streaming/Channels/101/\r\n\r\n";

// Shaped like the descriptions of common cameras: session-level control,
// absolute track controls, H.264 video followed by G.711 audio.
const std::string k_camera_h264_pcmu =
    "v=0\r\no=- 1109162014219182 1109162014219182 IN IP4 192.168.1.64\r\n"
    "s=Media Presentation\r\ne=NONE\r\nb=AS:5050\r\nt=0 0\r\n"
    "a=control:rtsp://192.168.1.64:554/Streaming/Channels/101/\r\n"
    "m=video 0 RTP/AVP 96\r\nc=IN IP4 0.0.0.0\r\nb=AS:5000\r\na=recvonly\r\n"
    "a=x-dimensions:320,240\r\n"
    "a=control:rtsp://192.168.1.64:554/Streaming/Channels/101/trackID=1\r\n"
    "a=rtpmap:96 H264/90000\r\n"
    "a=fmtp:96 profile-level-id=420029; packetization-mode=1; sprop-parameter-sets=" +
    std::string(k_sps264) + "," + k_pps264 + "\r\n"
    "m=audio 0 RTP/AVP 0\r\nc=IN IP4 0.0.0.0\r\nb=AS:50\r\na=recvonly\r\n"
    "a=control:rtsp://192.168.1.64:554/Streaming/Channels/101/trackID=2\r\n"
    "a=rtpmap:0 PCMU/8000\r\n";

// Audio section first, relative controls after the format lines, H.265.
const std::string k_server_pcma_h265 =
    "v=0\r\no=- 1188340656180883 1 IN IP4 127.0.0.1\r\ns=Session streamed by GStreamer\r\n"
    "t=0 0\r\na=range:npt=now-\r\n"
    "m=audio 0 RTP/AVP 8\r\nc=IN IP4 0.0.0.0\r\na=rtpmap:8 PCMA/8000\r\na=control:stream=1\r\n"
    "m=video 0 RTP/AVP 96\r\nc=IN IP4 0.0.0.0\r\na=rtpmap:96 H265/90000\r\n"
    "a=fmtp:96 sprop-max-don-diff=0;sprop-vps=" + std::string(k_vps265) + ";sprop-sps=" +
    k_sps265 + ";sprop-pps=" + k_pps265 + "\r\na=control:stream=0\r\n";

struct DescriptionCase {
    const char *name;
    std::string head;
    std::string body;
    int result;
    bool audio_follows;
    int video_channel;
    int audio_channel;
    const char *transport_first;
    const char *transport_second;
    const char *video_control;
    const char *audio_control;
    const char *encoding;
    const char *content_base;
};

// Rows print as their names in test listings.
void PrintTo(const DescriptionCase &c, std::ostream *os)
{
    *os << c.name;
}

const DescriptionCase k_descriptions[] = {
    {"camera_h264_with_pcmu", k_head, k_camera_h264_pcmu, 0, true, 0, 2, k_low, k_high,
     "Rrtsp://192.168.1.64:554/Streaming/Channels/101/trackID=1",
     "Rrtsp://192.168.1.64:554/Streaming/Channels/101/trackID=2", "H264",
     "rtsp://127.0.0.1:554/Streaming/Channels/101"},
    {"audio_first_takes_low_channels", "RTSP/1.0 200 OK\r\nCSeq: 3\r\n\r\n", k_server_pcma_h265,
     0, true, 2, 0, k_high, k_low, "Tstream=0", "Tstream=1", "H265", ""},
    {"video_only_has_no_audio_channel", k_head,
     "v=0\r\nm=video 0 RTP/AVP 96\r\na=rtpmap:96 H264/90000\r\na=control:trackID=0\r\n", 0,
     false, 0, -1, k_low, "", "TtrackID=0", "", "H264",
     "rtsp://127.0.0.1:554/Streaming/Channels/101"},
    {"control_text_from_track_on", k_head,
     "m=video 0 RTP/AVP 96\r\na=rtpmap:96 h264/90000\r\na=control:video/track1\r\n", 0, false,
     0, -1, k_low, "", "Ttrack1", "", "h264", "rtsp://127.0.0.1:554/Streaming/Channels/101"},
    {"missing_control_is_the_base", k_head, "m=video 0 RTP/AVP 96\na=rtpmap:96 H264/90000\n", 0,
     false, 0, -1, k_low, "", "T", "", "H264", "rtsp://127.0.0.1:554/Streaming/Channels/101"},
    {"rtpmap_of_the_video_section_even_when_audio_has_two", k_head,
     "m=audio 0 RTP/AVP 0 101\r\na=rtpmap:0 PCMU/8000\r\na=rtpmap:101 telephone-event/8000\r\n"
     "m=video 0 RTP/AVP 97\r\na=rtpmap:97 H265/90000\r\n", 0, true, 2, 0, k_high, k_low, "T",
     "T", "H265", "rtsp://127.0.0.1:554/Streaming/Channels/101"},
    {"long_encoding_name_cut_to_seven", k_head,
     "m=video 0 RTP/AVP 96\r\na=rtpmap:96 MP4V-ES-LONGER/90000\r\n", 0, false, 0, -1, k_low,
     "", "T", "", "MP4V-ES", "rtsp://127.0.0.1:554/Streaming/Channels/101"},
    {"rtpmap_with_blanks", k_head, "m=video 0 RTP/AVP 96\r\na=rtpmap: 96  H264/90000\r\n", 0,
     false, 0, -1, k_low, "", "T", "", "H264", "rtsp://127.0.0.1:554/Streaming/Channels/101"},
    {"media_word_inside_an_attribute_is_no_track", k_head,
     "v=0\r\na=x-note:m=audio\r\nm=video 0 RTP/AVP 96\r\na=rtpmap:96 H264/90000\r\n"
     "a=control: stream=0 \r\n",
     0, false, 0, -1, k_low, "", "Tstream=0", "", "H264",
     "rtsp://127.0.0.1:554/Streaming/Channels/101"},
    {"audio_only_is_refused", k_head, "v=0\r\nm=audio 0 RTP/AVP 0\r\na=rtpmap:0 PCMU/8000\r\n",
     -1, false, 0, -1, "", "", "", "", "", "rtsp://127.0.0.1:554/Streaming/Channels/101"},
    {"empty_body_is_refused", k_head, "", -1, false, 0, -1, "", "", "", "", "",
     "rtsp://127.0.0.1:554/Streaming/Channels/101"},
};

class DescriptionTest : public ::testing::TestWithParam<DescriptionCase> {};

TEST_P(DescriptionTest, FillsTracksControlsAndEncoding)
{
    const DescriptionCase &c = GetParam();
    Wire wire;
    SessionPtr s = make_session("rtsp://127.0.0.1:554/Streaming/Channels/101", &wire);
    ASSERT_EQ(rtsp_read_description(s.get(), c.head, c.body), c.result);
    EXPECT_EQ(s->content_base, c.content_base);
    if (c.result != 0)
        return;
    EXPECT_EQ(s->audio_follows, c.audio_follows);
    EXPECT_EQ(s->video_channel, c.video_channel);
    EXPECT_EQ(s->audio_channel, c.audio_channel);
    EXPECT_EQ(s->transport_first, c.transport_first);
    EXPECT_EQ(s->transport_second, c.transport_second);
    EXPECT_EQ(s->video_control, c.video_control);
    EXPECT_EQ(s->audio_control, c.audio_control);
    EXPECT_STREQ(s->ctx->encoding, c.encoding);
}

INSTANTIATE_TEST_SUITE_P(Table, DescriptionTest, ::testing::ValuesIn(k_descriptions),
                         [](const auto &info) { return std::string(info.param.name); });

std::vector<uint8_t> behind_start_codes(std::initializer_list<std::vector<uint8_t>> sets)
{
    std::vector<uint8_t> out;
    for (const auto &set : sets) {
        out.insert(out.end(), {0, 0, 0, 1});
        out.insert(out.end(), set.begin(), set.end());
    }
    return out;
}

struct H264SetsCase {
    const char *name;
    std::string fmtp;   /* the a=fmtp line's parameters */
    bool present;
};

// Rows print as their names in test listings.
void PrintTo(const H264SetsCase &c, std::ostream *os)
{
    *os << c.name;
}

const H264SetsCase k_h264_sets[] = {
    {"sets_end_at_line_end", std::string("sprop-parameter-sets=") + k_sps264 + "," + k_pps264,
     true},
    {"second_set_ends_at_semicolon",
     std::string("sprop-parameter-sets=") + k_sps264 + "," + k_pps264 + ";profile-level-id=42c00b",
     true},
    {"sets_before_other_parameters",
     std::string("packetization-mode=1;sprop-parameter-sets=") + k_sps264 + "," + k_pps264 +
         "; profile-level-id=42c00b",
     true},
    {"third_set_is_not_part_of_the_second",
     std::string("sprop-parameter-sets=") + k_sps264 + "," + k_pps264 + "," + k_pps264, true},
    {"no_comma_takes_nothing", std::string("sprop-parameter-sets=") + k_sps264, false},
    {"damaged_base64_takes_nothing", std::string("sprop-parameter-sets=Z0L*AC9o,") + k_pps264,
     false},
    {"over_long_first_set_takes_nothing",
     "sprop-parameter-sets=" + std::string(516, 'A') + "," + k_pps264, false},
    {"sets_larger_than_the_block_take_nothing",
     "sprop-parameter-sets=" + std::string(508, 'A') + "," + std::string(260, 'A'), false},
};

TEST(H264Sets, SecondSetIsNotCutAtTwentyEightCharacters)
{
    Wire wire;
    SessionPtr s = make_session("rtsp://127.0.0.1/live", &wire);
    const std::string pps = "aM4PyA" + std::string(34, 'A');  // 40 characters, 30 bytes
    const std::string body = "m=video 0 RTP/AVP 96\r\na=rtpmap:96 H264/90000\r\n"
                             "a=fmtp:96 sprop-parameter-sets=" + std::string(k_sps264) + "," +
                             pps + "\r\n";
    ASSERT_EQ(rtsp_read_description(s.get(), k_head, body), 0);
    ASSERT_TRUE(s->h264.present);
    EXPECT_EQ(s->h264.pps_len, 4u + 30u);
}

class H264SetsTest : public ::testing::TestWithParam<H264SetsCase> {};

TEST_P(H264SetsTest, StoresSpsAndPpsBehindStartCodes)
{
    const H264SetsCase &c = GetParam();
    Wire wire;
    SessionPtr s = make_session("rtsp://127.0.0.1/live", &wire);
    const std::string body = "m=video 0 RTP/AVP 96\r\na=rtpmap:96 H264/90000\r\na=fmtp:96 " +
                             c.fmtp + "\r\na=control:trackID=1\r\n";
    ASSERT_EQ(rtsp_read_description(s.get(), k_head, body), 0);
    ASSERT_EQ(s->h264.present, c.present);
    EXPECT_FALSE(s->h265.present);
    if (!c.present) {
        EXPECT_EQ(s->h264.sps_len + s->h264.pps_len, 0u);
        return;
    }
    const std::vector<uint8_t> expected = behind_start_codes({k_sps264_bytes, k_pps264_bytes});
    EXPECT_EQ(s->h264.sps_len, 4 + k_sps264_bytes.size());
    EXPECT_EQ(s->h264.pps_len, 4 + k_pps264_bytes.size());
    EXPECT_EQ(std::vector<uint8_t>(s->h264.data, s->h264.data + expected.size()), expected);
}

INSTANTIATE_TEST_SUITE_P(Table, H264SetsTest, ::testing::ValuesIn(k_h264_sets),
                         [](const auto &info) { return std::string(info.param.name); });

struct H265Case {
    const char *name;
    std::string fmtp;
    bool present;
    uint32_t vps, sps, pps, sei;   /* stored lengths with start codes */
    bool decoding_order;
};

// Rows print as their names in test listings.
void PrintTo(const H265Case &c, std::ostream *os)
{
    *os << c.name;
}

const std::string k_h265_sets = std::string("sprop-vps=") + k_vps265 + ";sprop-sps=" + k_sps265 +
                                ";sprop-pps=" + k_pps265;

const H265Case k_h265[] = {
    {"three_sets", k_h265_sets, true, 28, 44, 10, 0, false},
    {"sei_set_follows", k_h265_sets + ";sprop-sei=TgEF", true, 28, 44, 10, 7, false},
    {"max_don_diff_above_zero", "sprop-max-don-diff=2;" + k_h265_sets, true, 28, 44, 10, 0, true},
    {"max_don_diff_zero_wins_over_depack_buf",
     "sprop-max-don-diff=0;sprop-depack-buf-nalus=3;" + k_h265_sets, true, 28, 44, 10, 0, false},
    {"depack_buf_nalus_alone", "sprop-depack-buf-nalus=1;" + k_h265_sets, true, 28, 44, 10, 0,
     true},
    {"damaged_set_keeps_none", std::string("sprop-vps=") + k_vps265 + ";sprop-sps=!!!!", false, 0,
     0, 0, 0, false},
    {"sets_larger_than_the_block_keep_none",
     "sprop-vps=" + std::string(400, 'A') + ";sprop-sps=" + std::string(400, 'A'), false, 0, 0, 0,
     0, false},
};

class H265SetsTest : public ::testing::TestWithParam<H265Case> {};

TEST_P(H265SetsTest, StoresSetsInOrderAndReadsDecodingOrder)
{
    const H265Case &c = GetParam();
    Wire wire;
    SessionPtr s = make_session("rtsp://127.0.0.1/live", &wire);
    const std::string body =
        "m=video 0 RTP/AVP 96\r\na=rtpmap:96 H265/90000\r\na=fmtp:96 " + c.fmtp + "\r\n";
    ASSERT_EQ(rtsp_read_description(s.get(), k_head, body), 0);
    EXPECT_EQ(s->h265.present, c.present);
    EXPECT_EQ(s->h265.vps_len, c.vps);
    EXPECT_EQ(s->h265.sps_len, c.sps);
    EXPECT_EQ(s->h265.pps_len, c.pps);
    EXPECT_EQ(s->h265.sei_len, c.sei);
    EXPECT_EQ(s->ctx->decoding_order, c.decoding_order);
    if (c.present) {
        // Each set sits behind its start code, one after the other.
        const uint8_t *d = s->h265.data;
        EXPECT_EQ(std::vector<uint8_t>(d, d + 5), (std::vector<uint8_t>{0, 0, 0, 1, 0x40}));
        d += c.vps;
        EXPECT_EQ(std::vector<uint8_t>(d, d + 5), (std::vector<uint8_t>{0, 0, 0, 1, 0x42}));
        d += c.sps;
        EXPECT_EQ(std::vector<uint8_t>(d, d + 10), (std::vector<uint8_t>{0, 0, 0, 1, 0x44, 0x01,
                                                                           0xc0, 0x73, 0xc1, 0x89}));
    }
    EXPECT_FALSE(s->h264.present);
}

INSTANTIATE_TEST_SUITE_P(Table, H265SetsTest, ::testing::ValuesIn(k_h265),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Description, ReadAgainKeepsNoSetsOfTheLastOne)
{
    Wire wire;
    SessionPtr s = make_session("rtsp://127.0.0.1/live", &wire);
    const std::string with_sets = "m=video 0 RTP/AVP 96\r\na=rtpmap:96 H264/90000\r\n"
                                  "a=fmtp:96 sprop-parameter-sets=" + std::string(k_sps264) + "," +
                                  k_pps264 + "\r\n";
    ASSERT_EQ(rtsp_read_description(s.get(), k_head, with_sets), 0);
    ASSERT_TRUE(s->h264.present);
    ASSERT_EQ(rtsp_read_description(s.get(), k_head,
                                    "m=video 0 RTP/AVP 96\r\na=rtpmap:96 H264 /90000\r\n"), 0);
    EXPECT_FALSE(s->h264.present);
    EXPECT_EQ(s->h264.sps_len, 0u);
    EXPECT_STREQ(s->ctx->encoding, "H264");
}

TEST(SdpParseControl, MarksAbsoluteAndRelativeControls)
{
    EXPECT_EQ(sdp_parse_control("m=video 0 RTP/AVP 96\r\na=control:rtsp://h/x/trackID=1\r\n"),
              "Rrtsp://h/x/trackID=1");
    EXPECT_EQ(sdp_parse_control("m=video 0 RTP/AVP 96\na=control:trackID=3\n"), "TtrackID=3");
    EXPECT_EQ(sdp_parse_control("m=video 0 RTP/AVP 96\r\na=control:stream=0\r\n"), "Tstream=0");
    EXPECT_EQ(sdp_parse_control("m=video 0 RTP/AVP 96\r\n"), "T");
}

} // namespace
