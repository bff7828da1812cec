#include "protocol_support.h"

#include "rtsp_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

const char k_url[] = "rtsp://127.0.0.1:554/Streaming/Channels/101";

struct HeadCase {
    const char *name;
    std::string head;
    int64_t status, cseq, content_length;   /* -1: absent */
    std::string session;
};

// Rows print as their names in test listings.
void PrintTo(const HeadCase &c, std::ostream *os)
{
    *os << c.name;
}

const std::string k_long_id(100, '7');

const HeadCase k_heads[] = {
    {"plain", "RTSP/1.0 200 OK\r\nCSeq: 2\r\nContent-Length: 460\r\nSession: 1A2B3C4D\r\n\r\n",
     200, 2, 460, "1A2B3C4D"},
    {"session_with_timeout", "RTSP/1.0 200 OK\r\nCSeq: 4\r\nSession: 12345678;timeout=60\r\n\r\n",
     200, 4, -1, "12345678"},
    {"lower_case_names", "rtsp/1.0 454 Session Not Found\r\ncseq: 9\r\ncontent-length: 0\r\n"
                         "session: abc\r\n\r\n",
     454, 9, 0, "abc"},
    {"odd_blanks_around_colon", "RTSP/1.0  401 Unauthorized\r\nCSeq :\t17 \r\nContent-Length:12\r\n"
                                "Session:   s1 ; timeout=30\r\n\r\n",
     401, 17, 12, "s1"},
    {"folded_session_line", "RTSP/1.0 200 OK\r\nCSeq: 5\r\nSession:\r\n  F00D;timeout=60\r\n\r\n",
     200, 5, -1, "F00D"},
    {"status_line_after_packet_line_end", "\r\nRTSP/1.0 200 OK\r\nCSeq: 12\r\n\r\n", 200, 12, -1,
     ""},
    {"cseq_word_inside_another_value_is_not_the_cseq",
     "RTSP/1.0 200 OK\r\nContent-Base: rtsp://127.0.0.1/cseq 5/\r\n\r\n", 200, -1, -1, ""},
    {"over_long_session_kept_whole", "RTSP/1.0 200 OK\r\nCSeq: 3\r\nSession: " + k_long_id +
                                         ";timeout=65\r\n\r\n",
     200, 3, -1, k_long_id},
    {"no_status_line", "HTTP/1.1 200 OK\r\nCSeq: 3\r\n\r\n", -1, 3, -1, ""},
    {"status_without_number", "RTSP/1.0 OK\r\nCSeq: x\r\n\r\n", -1, -1, -1, ""},
};

class HeadTest : public ::testing::TestWithParam<HeadCase> {};

int64_t field(const std::string &head, int what)
{
    uint64_t v = 0;
    return rtsp_parse_response_head(head, &v, what) == 0 ? static_cast<int64_t>(v) : -1;
}

TEST_P(HeadTest, ReadsStatusCSeqLengthAndSession)
{
    const HeadCase &c = GetParam();
    const std::string head = rtsp_unfold_head(c.head);
    EXPECT_EQ(field(head, RTSP_HEAD_STATUS), c.status);
    EXPECT_EQ(field(head, RTSP_HEAD_CSEQ), c.cseq);
    EXPECT_EQ(field(head, RTSP_HEAD_CONTENT_LENGTH), c.content_length);
    EXPECT_EQ(rtsp_parse_session_id(head), c.session);
}

INSTANTIATE_TEST_SUITE_P(Table, HeadTest, ::testing::ValuesIn(k_heads),
                         [](const auto &info) { return std::string(info.param.name); });

// How much of the held text one reply takes, for a session that plays.
struct FramingCase {
    const char *name;
    std::string reply;   /* what the reply takes when it is handled */
    std::string rest;    /* held behind it */
    int result;
};

// Rows print as their names in test listings.
void PrintTo(const FramingCase &c, std::ostream *os)
{
    *os << c.name;
}

const std::string k_packet_start("$\0\0\x10", 4);

const FramingCase k_framing[] = {
    {"head_not_ended_needs_more", "RTSP/1.0 200 OK\r\nCSeq: 9\r\n", "", RTSP_REPLY_MORE},
    {"no_length_ends_at_empty_line", "RTSP/1.0 200 OK\r\nCSeq: 9\r\n\r\n", k_packet_start,
     RTSP_REPLY_HANDLED},
    {"zero_length_ends_at_empty_line", "RTSP/1.0 200 OK\r\nCSeq: 9\r\nContent-Length: 0\r\n\r\n",
     "RTSP", RTSP_REPLY_HANDLED},
    {"body_not_all_there_needs_more",
     "RTSP/1.0 200 OK\r\nCSeq: 9\r\nContent-Length: 10\r\n\r\n12345", "", RTSP_REPLY_MORE},
    {"body_taken_whole", "RTSP/1.0 200 OK\r\nCSeq: 9\r\nContent-length: 10\r\n\r\n1234567890",
     k_packet_start, RTSP_REPLY_HANDLED},
    {"body_beyond_the_buffer_ends", "RTSP/1.0 200 OK\r\nCSeq: 9\r\nContent-Length: 70000\r\n\r\n",
     "", RTSP_REPLY_END},
    {"unreadable_length_ends", "RTSP/1.0 200 OK\r\nCSeq: 9\r\nContent-Length: lots\r\n\r\n", "",
     RTSP_REPLY_END},
    {"head_that_fills_the_buffer_ends",
     "RTSP/1.0 200 OK\r\nX: " + std::string(RTSP_RECV_CAPACITY, 'x'), "", RTSP_REPLY_END},
    {"missing_cseq_ends", "RTSP/1.0 200 OK\r\nServer: x\r\n\r\n", "", RTSP_REPLY_END},
    {"error_while_playing_is_ignored", "RTSP/1.0 454 Session Not Found\r\nCSeq: 9\r\n\r\n", "",
     RTSP_REPLY_HANDLED},
};

class FramingTest : public ::testing::TestWithParam<FramingCase> {};

TEST_P(FramingTest, TakesHeadAndAnnouncedBody)
{
    const FramingCase &c = GetParam();
    Wire wire;
    SessionPtr s = make_session(k_url, &wire);
    s->state = RTSP_STATE_PLAYING;
    const std::string held = c.reply + c.rest;
    size_t consumed = 0;
    EXPECT_EQ(rtsp_handle_response(s.get(), held.data(), held.size(), &consumed), c.result);
    EXPECT_TRUE(wire.sent.empty());
    if (c.result == RTSP_REPLY_HANDLED) {
        EXPECT_EQ(consumed, c.reply.size());
        EXPECT_EQ(s->cseq, 10u);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FramingTest, ::testing::ValuesIn(k_framing),
                         [](const auto &info) { return std::string(info.param.name); });

std::string with_body(const std::string &head_lines, const std::string &body)
{
    return head_lines + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

const std::string k_sdp =
    "v=0\r\no=- 1 1 IN IP4 192.168.1.64\r\ns=Media Presentation\r\nt=0 0\r\n"
    "m=video 0 RTP/AVP 96\r\na=control:trackID=1\r\na=rtpmap:96 H264/90000\r\n"
    "a=fmtp:96 packetization-mode=1;sprop-parameter-sets=Z0LAC9oFB+wEQAAAAwBAAAAFA8UKqA==,"
    "aM4PyA==\r\n"
    "m=audio 0 RTP/AVP 0\r\na=control:trackID=2\r\na=rtpmap:0 PCMU/8000\r\n";

const std::string k_challenge =
    "RTSP/1.0 401 Unauthorized\r\nCSeq: 2\r\n"
    "WWW-Authenticate: Digest realm=\"IP Camera(C1234)\", nonce=\"4f2a8c1d9e7b6a50\"\r\n"
    "WWW-Authenticate: Basic realm=\"IP Camera(C1234)\"\r\n\r\n";

// Replies of a camera that wants Digest, one per request of the dialogue.
const std::string k_dialogue =
    "RTSP/1.0 200 OK\r\nCSeq: 1\r\nPublic: OPTIONS, DESCRIBE, SETUP, PLAY, TEARDOWN\r\n\r\n" +
    k_challenge +
    with_body("RTSP/1.0 200 OK\r\nCSeq: 3\r\nContent-Type: application/sdp\r\n"
              "Content-Base: rtsp://127.0.0.1:554/Streaming/Channels/101/\r\n",
              k_sdp) +
    "RTSP/1.0 200 OK\r\nCSeq: 4\r\nSession: 1A2B3C4D;timeout=60\r\n"
    "Transport: RTP/AVP/TCP;unicast;interleaved=0-1;ssrc=6B8B4567\r\n\r\n"
    "RTSP/1.0 200 OK\r\nCSeq: 5\r\nSession: 1A2B3C4D;timeout=60\r\n"
    "Transport: RTP/AVP/TCP;unicast;interleaved=2-3;ssrc=327B23C6\r\n\r\n"
    "RTSP/1.0 200 OK\r\nCSeq: 6\r\nSession: 1A2B3C4D\r\nRTP-Info: url=trackID=1;seq=1\r\n\r\n";

struct Outcome {
    std::vector<std::string> sent;
    std::vector<int> results;
    int state;
    int video_channel, audio_channel;
    std::string session_id;
    bool operator==(const Outcome &o) const
    {
        return sent == o.sent && results == o.results && state == o.state &&
               video_channel == o.video_channel && audio_channel == o.audio_channel &&
               session_id == o.session_id;
    }
};

Outcome play_in_pieces(const std::string &replies, const std::vector<size_t> &cuts)
{
    Wire wire;
    SessionPtr s = make_session(k_url, &wire);
    ReplyReader reader;
    size_t from = 0;
    for (size_t cut : cuts) {
        reader.arrive(s.get(), replies.substr(from, cut - from));
        from = cut;
    }
    reader.arrive(s.get(), replies.substr(from));
    return {wire.sent, reader.results, s->state, s->video_channel, s->audio_channel,
            s->session_id};
}

TEST(Dialogue, WalksToPlayingWithDigestAnswers)
{
    const Outcome o = play_in_pieces(k_dialogue, {});
    ASSERT_EQ(o.results, std::vector<int>(6, RTSP_REPLY_HANDLED));
    EXPECT_EQ(o.state, RTSP_STATE_PLAYING);
    EXPECT_EQ(o.video_channel, 0);
    EXPECT_EQ(o.audio_channel, 2);
    EXPECT_EQ(o.session_id, "1A2B3C4D");
    ASSERT_EQ(o.sent.size(), 5u);

    Wire lines;
    lines.sent = o.sent;
    EXPECT_EQ(lines.line(0), std::string("DESCRIBE ") + k_url + " RTSP/1.0");
    EXPECT_EQ(lines.line(1), std::string("DESCRIBE ") + k_url + " RTSP/1.0");
    EXPECT_EQ(lines.line(2), std::string("SETUP ") + k_url + "/trackID=1 RTSP/1.0");
    EXPECT_EQ(lines.line(3), std::string("SETUP ") + k_url + "/trackID=2 RTSP/1.0");
    EXPECT_EQ(lines.line(4), std::string("PLAY ") + k_url + " RTSP/1.0");

    // Each request carries the CSeq of the reply before it plus one.
    const char *cseqs[] = {"2", "3", "4", "5", "6"};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(header_of(o.sent[i], "CSeq"), cseqs[i]) << i;
    EXPECT_EQ(header_of(o.sent[0], "Authorization"), "");
    EXPECT_EQ(header_of(o.sent[0], "Accept"), "application/sdp");
    EXPECT_EQ(header_of(o.sent[2], "Transport"), "RTP/AVP/TCP;unicast;interleaved=0-1");
    EXPECT_EQ(header_of(o.sent[3], "Transport"), "RTP/AVP/TCP;unicast;interleaved=2-3");
    EXPECT_EQ(header_of(o.sent[2], "Session"), "");
    EXPECT_EQ(header_of(o.sent[3], "Session"), "1A2B3C4D");
    EXPECT_EQ(header_of(o.sent[4], "Session"), "1A2B3C4D");
    EXPECT_EQ(header_of(o.sent[4], "Range"), "npt=0.000-");

    // Digest answers (hashlib values) share the URL as uri, whatever the request line says.
    const std::string common = "Digest username=\"admin\", realm=\"IP Camera(C1234)\", "
                               "nonce=\"4f2a8c1d9e7b6a50\", uri=\"" + std::string(k_url) +
                               "\", response=\"";
    EXPECT_EQ(header_of(o.sent[1], "Authorization"), common + "13eb9b80c67a71d8ee9adefd8fbfab24\"");
    EXPECT_EQ(header_of(o.sent[2], "Authorization"), common + "b3ef79161f3f72e02434a3e868b1268b\"");
    EXPECT_EQ(header_of(o.sent[3], "Authorization"), common + "b3ef79161f3f72e02434a3e868b1268b\"");
    EXPECT_EQ(header_of(o.sent[4], "Authorization"), common + "d023cc26c20d6088ea3932dc72248a76\"");
}

TEST(Dialogue, SameOutcomeWhateverBytePositionTheInputIsSplitAt)
{
    const Outcome whole = play_in_pieces(k_dialogue, {});
    for (size_t cut = 1; cut < k_dialogue.size(); ++cut)
        ASSERT_EQ(play_in_pieces(k_dialogue, {cut}), whole) << "split at " << cut;
    std::vector<size_t> every_byte;
    for (size_t cut = 1; cut < k_dialogue.size(); ++cut)
        every_byte.push_back(cut);
    EXPECT_EQ(play_in_pieces(k_dialogue, every_byte), whole);
}

TEST(Dialogue, BasicOnlyChallengeAnsweredWithBasic)
{
    const Outcome o = play_in_pieces(
        "RTSP/1.0 401 Unauthorized\r\nCSeq: 1\r\nWWW-Authenticate: Basic realm=\"cam\"\r\n\r\n", {});
    ASSERT_EQ(o.sent.size(), 1u);
    EXPECT_EQ(header_of(o.sent[0], "Authorization"), "Basic YWRtaW46MTIzNDU=");
    EXPECT_EQ(o.state, RTSP_STATE_DESCRIBE_SENT);
}

TEST(Dialogue, RefusedCredentialsEndTheSessionInsteadOfLooping)
{
    const Outcome o = play_in_pieces(k_challenge + k_challenge + k_challenge, {});
    EXPECT_EQ(o.results,
              (std::vector<int>{RTSP_REPLY_HANDLED, RTSP_REPLY_HANDLED, RTSP_REPLY_END}));
    EXPECT_EQ(o.sent.size(), 2u);
}

TEST(Dialogue, SetupReplyWithoutSessionUsesTheStandInIdentifier)
{
    Wire wire;
    SessionPtr s = make_session(k_url, &wire);
    s->state = RTSP_STATE_DESCRIBE_SENT;
    ReplyReader reader;
    reader.arrive(s.get(), with_body("RTSP/1.0 200 OK\r\nCSeq: 2\r\n",
                                     "m=video 0 RTP/AVP 96\r\na=rtpmap:96 H264/90000\r\n"));
    reader.arrive(s.get(), "RTSP/1.0 200 OK\r\nCSeq: 3\r\n"
                           "Transport: RTP/AVP/TCP;unicast;interleaved=0-1\r\n\r\n");
    ASSERT_EQ(reader.results, std::vector<int>(2, RTSP_REPLY_HANDLED));
    ASSERT_EQ(wire.sent.size(), 2u);
    EXPECT_EQ(wire.line(1), std::string("PLAY ") + k_url + " RTSP/1.0");
    EXPECT_EQ(header_of(wire.sent[1], "Session"), "453243332");
    EXPECT_EQ(s->state, RTSP_STATE_PLAY_SENT);
}

struct SetupCase {
    const char *name;
    std::string transport_line;
    int result;
    int video_channel;
    std::string next_session;
};

// Rows print as their names in test listings.
void PrintTo(const SetupCase &c, std::ostream *os)
{
    *os << c.name;
}

const SetupCase k_setups[] = {
    {"channel_from_interleaved", "Transport: RTP/AVP/TCP;unicast;interleaved=4-5\r\n",
     RTSP_REPLY_HANDLED, 4, "S9"},
    {"interleaved_without_dash", "Transport: RTP/AVP/TCP;unicast;interleaved=6\r\n",
     RTSP_REPLY_HANDLED, 6, "S9"},
    {"no_interleaved_keeps_asked_channel", "Transport: RTP/AVP/TCP;unicast\r\n",
     RTSP_REPLY_HANDLED, 0, "S9"},
    {"channel_no_byte_can_carry_ends", "Transport: RTP/AVP/TCP;interleaved=99999999999-0\r\n",
     RTSP_REPLY_END, 0, ""},
};

class SetupReplyTest : public ::testing::TestWithParam<SetupCase> {};

TEST_P(SetupReplyTest, ReadsTheInterleavedChannel)
{
    const SetupCase &c = GetParam();
    Wire wire;
    SessionPtr s = make_session(k_url, &wire);
    s->state = RTSP_STATE_SETUP_LAST_SENT;
    const std::string reply =
        "RTSP/1.0 200 OK\r\nCSeq: 4\r\nSession: S9;timeout=60\r\n" + c.transport_line + "\r\n";
    size_t consumed = 0;
    ASSERT_EQ(rtsp_handle_response(s.get(), reply.data(), reply.size(), &consumed), c.result);
    EXPECT_EQ(s->video_channel, c.video_channel);
    if (c.result == RTSP_REPLY_HANDLED) {
        ASSERT_EQ(wire.sent.size(), 1u);
        EXPECT_EQ(header_of(wire.sent[0], "Session"), c.next_session);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SetupReplyTest, ::testing::ValuesIn(k_setups),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Dialogue, OverLongSessionIdentifierIsSentWhole)
{
    Wire wire;
    SessionPtr s = make_session(k_url, &wire);
    s->state = RTSP_STATE_SETUP_LAST_SENT;
    const std::string id(200, 'Q');
    const std::string reply = "RTSP/1.0 200 OK\r\nCSeq: 4\r\nSession: " + id +
                              "\r\nTransport: RTP/AVP/TCP;interleaved=0-1\r\n\r\n";
    size_t consumed = 0;
    ASSERT_EQ(rtsp_handle_response(s.get(), reply.data(), reply.size(), &consumed),
              RTSP_REPLY_HANDLED);
    EXPECT_EQ(header_of(wire.sent.at(0), "Session"), id);
}

TEST(Dialogue, KeepAliveAnsweredWith401WalksTheDialogueAgain)
{
    Wire wire;
    SessionPtr s = make_session(k_url, &wire);
    s->state = RTSP_STATE_PLAYING;
    ReplyReader reader;
    reader.arrive(s.get(), "RTSP/1.0 401 Unauthorized\r\nCSeq: 20\r\n"
                           "WWW-Authenticate: Digest realm=\"r\", nonce=\"fresh\"\r\n\r\n");
    ASSERT_EQ(reader.results, std::vector<int>{RTSP_REPLY_HANDLED});
    ASSERT_EQ(wire.sent.size(), 1u);
    EXPECT_EQ(wire.line(0), std::string("DESCRIBE ") + k_url + " RTSP/1.0");
    EXPECT_EQ(header_of(wire.sent[0], "CSeq"), "21");
    EXPECT_NE(header_of(wire.sent[0], "Authorization").find("nonce=\"fresh\""), std::string::npos);
    EXPECT_EQ(s->state, RTSP_STATE_DESCRIBE_SENT);
}

struct EndCase {
    const char *name;
    int state;
    std::string reply;
    bool send_fails;
};

// Rows print as their names in test listings.
void PrintTo(const EndCase &c, std::ostream *os)
{
    *os << c.name;
}

const EndCase k_ends[] = {
    {"error_status_before_playing", RTSP_STATE_DESCRIBE_SENT,
     "RTSP/1.0 404 Not Found\r\nCSeq: 2\r\n\r\n", false},
    {"description_without_video", RTSP_STATE_DESCRIBE_SENT,
     with_body("RTSP/1.0 200 OK\r\nCSeq: 2\r\n", "m=audio 0 RTP/AVP 0\r\n"), false},
    {"describe_cannot_be_sent", RTSP_STATE_OPTIONS_SENT, "RTSP/1.0 200 OK\r\nCSeq: 1\r\n\r\n",
     true},
    {"play_cannot_be_sent", RTSP_STATE_SETUP_LAST_SENT,
     "RTSP/1.0 200 OK\r\nCSeq: 1\r\nSession: 1\r\n\r\n", true},
    {"challenge_without_scheme", RTSP_STATE_DESCRIBE_SENT,
     "RTSP/1.0 401 Unauthorized\r\nCSeq: 2\r\n\r\n", false},
};

class EndTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(EndTest, EndsTheSession)
{
    const EndCase &c = GetParam();
    Wire wire;
    wire.fail = c.send_fails;
    SessionPtr s = make_session(k_url, &wire);
    s->state = c.state;
    size_t consumed = 0;
    EXPECT_EQ(rtsp_handle_response(s.get(), c.reply.data(), c.reply.size(), &consumed),
              RTSP_REPLY_END);
}

INSTANTIATE_TEST_SUITE_P(Table, EndTest, ::testing::ValuesIn(k_ends),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
