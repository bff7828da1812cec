#include "protocol_support.h"

#include "rtsp_auth.h"
#include "rtsp_request.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

const std::string k_agent = "User-Agent: ONVIF Filter (LIVE555 Streaming Media v2009.11.27)\r\n";

struct RequestCase {
    const char *name;
    const char *method;
    const char *content_base;  /* "" while unknown */
    const char *control;
    RtspRequest request;
    std::string text;
};

// Rows print as their names in test listings.
void PrintTo(const RequestCase &c, std::ostream *os)
{
    *os << c.name;
}

RtspRequest with_accept(const char *v)
{
    RtspRequest r;
    r.accept = v;
    return r;
}

RtspRequest with_transport(const char *v, const char *session = nullptr)
{
    RtspRequest r;
    r.transport = v;
    r.session = session;
    return r;
}

RtspRequest every_header()
{
    RtspRequest r;
    r.session = "S1";
    r.scale = 2;
    r.speed = -1;
    r.accept = "application/sdp";
    r.authorization = "Basic YWRtaW46MTIzNDU=";
    r.range = "npt=0.000-";
    r.transport = "RTP/AVP/TCP;unicast;interleaved=0-1";
    return r;
}

const RequestCase k_requests[] = {
    {"options_names_the_url", "OPTIONS", "", nullptr, {},
     "OPTIONS rtsp://127.0.0.1:554/live RTSP/1.0\r\nCSeq: 7\r\n" + k_agent + "\r\n"},
    {"describe_with_accept", "DESCRIBE", "", nullptr, with_accept("application/sdp"),
     "DESCRIBE rtsp://127.0.0.1:554/live RTSP/1.0\r\nCSeq: 7\r\nAccept: application/sdp\r\n" +
         k_agent + "\r\n"},
    {"play_names_the_content_base", "PLAY", "rtsp://127.0.0.1:554/live/base", nullptr, {},
     "PLAY rtsp://127.0.0.1:554/live/base RTSP/1.0\r\nCSeq: 7\r\n" + k_agent + "\r\n"},
    {"setup_relative_control_joins_base", "SETUP", "rtsp://127.0.0.1:554/live", "TtrackID=1",
     with_transport("RTP/AVP/TCP;unicast;interleaved=0-1"),
     "SETUP rtsp://127.0.0.1:554/live/trackID=1 RTSP/1.0\r\nCSeq: 7\r\n"
     "Transport: RTP/AVP/TCP;unicast;interleaved=0-1\r\n" + k_agent + "\r\n"},
    {"setup_relative_control_before_content_base", "SETUP", "", "Tstream=0",
     with_transport("RTP/AVP/TCP;unicast;interleaved=0-1"),
     "SETUP rtsp://127.0.0.1:554/live/stream=0 RTSP/1.0\r\nCSeq: 7\r\n"
     "Transport: RTP/AVP/TCP;unicast;interleaved=0-1\r\n" + k_agent + "\r\n"},
    {"setup_absolute_control_as_it_stands", "SETUP", "rtsp://127.0.0.1:554/live",
     "Rrtsp://192.168.1.64:554/live/trackID=2",
     with_transport("RTP/AVP/TCP;unicast;interleaved=2-3", "S1"),
     "SETUP rtsp://192.168.1.64:554/live/trackID=2 RTSP/1.0\r\nCSeq: 7\r\nSession: S1\r\n"
     "Transport: RTP/AVP/TCP;unicast;interleaved=2-3\r\n" + k_agent + "\r\n"},
    {"setup_track_without_control_is_the_base", "SETUP", "rtsp://127.0.0.1:554/live", "T",
     with_transport("RTP/AVP/TCP;unicast;interleaved=0-1"),
     "SETUP rtsp://127.0.0.1:554/live RTSP/1.0\r\nCSeq: 7\r\n"
     "Transport: RTP/AVP/TCP;unicast;interleaved=0-1\r\n" + k_agent + "\r\n"},
    {"headers_in_fixed_order", "PLAY", "", nullptr, every_header(),
     "PLAY rtsp://127.0.0.1:554/live RTSP/1.0\r\nCSeq: 7\r\nAccept: application/sdp\r\n"
     "Authorization: Basic YWRtaW46MTIzNDU=\r\nSession: S1\r\nRange: npt=0.000-\r\n"
     "Scale: 2\r\nSpeed: -1\r\nTransport: RTP/AVP/TCP;unicast;interleaved=0-1\r\n" +
         k_agent + "\r\n"},
};

class RequestTest : public ::testing::TestWithParam<RequestCase> {};

TEST_P(RequestTest, SendsExactText)
{
    const RequestCase &c = GetParam();
    Wire wire;
    SessionPtr s = make_session("rtsp://127.0.0.1:554/live", &wire);
    ASSERT_TRUE(s);
    s->cseq = 7;
    s->content_base = c.content_base;
    ASSERT_EQ(rtsp_send_request(c.method, s.get(), &c.request, c.control), 1);
    ASSERT_EQ(wire.sent.size(), 1u);
    EXPECT_EQ(wire.sent[0], c.text);
    EXPECT_EQ(s->cseq, 7u);
}

INSTANTIATE_TEST_SUITE_P(Table, RequestTest, ::testing::ValuesIn(k_requests),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(SendRequest, StreamUrlEndingInSlashTakesControlWithoutSecondSlash)
{
    Wire wire;
    SessionPtr s = make_session("rtsp://127.0.0.1:554/live/", &wire);
    RtspRequest r;
    r.transport = "RTP/AVP/TCP;unicast;interleaved=0-1";
    ASSERT_EQ(rtsp_send_request("SETUP", s.get(), &r, "TtrackID=1"), 1);
    EXPECT_EQ(wire.line(0), "SETUP rtsp://127.0.0.1:554/live/trackID=1 RTSP/1.0");
}

TEST(SendRequest, FailsWithoutConnectionOrOnSendError)
{
    Wire wire;
    SessionPtr s = make_session("rtsp://127.0.0.1/live", &wire);
    wire.fail = true;
    EXPECT_EQ(rtsp_send_request("OPTIONS", s.get(), nullptr, nullptr), -1);
    s->io.send = nullptr;
    EXPECT_EQ(rtsp_send_request("OPTIONS", s.get(), nullptr, nullptr), -1);
}

TEST(SendRequest, ValueFromTheCameraCannotAddLines)
{
    const char *ids[] = {"abc\rInjected: 1", "abc\nInjected: 1", "abc\r\nInjected: 1",
                         "abc\r\n\r\nDESCRIBE rtsp://x RTSP/1.0"};
    for (const char *id : ids) {
        Wire wire;
        SessionPtr s = make_session("rtsp://127.0.0.1/live", &wire);
        s->session_id = id;
        EXPECT_EQ(rtsp_send_options(s.get()), -1) << id;
        EXPECT_TRUE(wire.sent.empty());
    }
    Wire wire;
    SessionPtr s = make_session("rtsp://127.0.0.1/live", &wire);
    s->auth->scheme = RTSP_AUTH_DIGEST;
    s->auth->realm = "r";
    s->auth->nonce = "n\rX-Injected: 1";
    EXPECT_EQ(rtsp_send_options(s.get()), -1);
    s->content_base = std::string("rtsp://127.0.0.1/a\0b", 20);
    s->auth->nonce = "n";
    EXPECT_EQ(rtsp_send_options(s.get()), -1);
    EXPECT_TRUE(wire.sent.empty());
}

TEST(SendRequest, TraceCarriesNoPassword)
{
    Wire wire;
    SessionPtr s = make_session("rtsp://admin:s3cr3tpw@127.0.0.1/live", &wire, "admin", "s3cr3tpw");
    s->auth->scheme = RTSP_AUTH_BASIC;
    ReplyReader reader;
    ::testing::internal::CaptureStdout();
    reader.arrive(s.get(), "RTSP/1.0 200 OK\r\nCSeq: 1\r\n\r\n");   // sends DESCRIBE
    wire.fail = true;
    rtsp_send_options(s.get());
    const std::string trace = ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(wire.sent.size(), 1u);
    EXPECT_EQ(header_of(wire.sent[0], "Authorization"), "Basic YWRtaW46czNjcjN0cHc=");
    EXPECT_NE(trace.find("rtsp://***@127.0.0.1/live"), std::string::npos) << trace;
    EXPECT_EQ(trace.find("s3cr3tpw"), std::string::npos) << trace;
    EXPECT_EQ(trace.find("YWRtaW46czNjcjN0cHc"), std::string::npos) << trace;
}

TEST(SendOptions, KeepAliveCarriesSessionAndCurrentCredentials)
{
    Wire wire;
    SessionPtr s = make_session("rtsp://127.0.0.1:554/Streaming/Channels/101", &wire);
    s->session_id = "1A2B3C4D";
    ASSERT_EQ(rtsp_send_options(s.get()), 1);
    EXPECT_EQ(header_of(wire.sent[0], "Session"), "1A2B3C4D");
    EXPECT_EQ(header_of(wire.sent[0], "Authorization"), "");

    s->auth->scheme = RTSP_AUTH_DIGEST;
    s->auth->realm = "IP Camera(C1234)";
    s->auth->nonce = "4f2a8c1d9e7b6a50";
    ASSERT_EQ(rtsp_send_options(s.get()), 1);
    const std::string auth = header_of(wire.sent[1], "Authorization");
    char expected[33];
    rtsp_digest_response("OPTIONS", "admin", "12345", "IP Camera(C1234)", "4f2a8c1d9e7b6a50",
                         "rtsp://127.0.0.1:554/Streaming/Channels/101", expected);
    EXPECT_NE(auth.find(std::string("response=\"") + expected + "\""), std::string::npos)
        << auth;
}

} // namespace
