// The dialogue against GStreamer's RTSP server on 127.0.0.1: the parser and
// the request writer drive a real TCP connection from OPTIONS to PLAY with
// each kind of authentication the server asks for.
#include "gst_peer.h"
#include "protocol_support.h"

#include "rtsp_auth.h"
#include "rtsp_demux.h"
#include "rtsp_request.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <ostream>
#include <string>

namespace {

int send_all(void *ctx, const char *data, size_t len)
{
    const int fd = *static_cast<int *>(ctx);
    while (len > 0) {
        const ssize_t n = send(fd, data, len, MSG_NOSIGNAL);
        if (n <= 0)
            return -1;
        data += n;
        len -= static_cast<size_t>(n);
    }
    return 0;
}

int connect_loopback(uint16_t port)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A guard against a silent server, not a measurement.
    timeval guard{20, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &guard, sizeof guard);
    if (connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

long recv_some(void *ctx, uint8_t *data, size_t room)
{
    const ssize_t n = recv(*static_cast<int *>(ctx), data, room, 0);
    return n > 0 ? static_cast<long>(n) : -1;
}

struct FrameCount {
    int i_frames = 0;
    int p_frames = 0;
    int audio = 0;
    static int QUILLON_CALL on_frame(int32_t, ONVIF_SDK_FrameInfo *info, unsigned char *buffer,
                                     int32_t length, intptr_t user)
    {
        FrameCount *c = reinterpret_cast<FrameCount *>(user);
        if (length < 8 || buffer[0] != 0 || buffer[1] != 0 || buffer[2] != 1)
            return 0;
        if (info->type == ONVIF_SDK_FRAME_I)
            ++c->i_frames;
        else if (info->type == ONVIF_SDK_FRAME_P)
            ++c->p_frames;
        else if (info->type == ONVIF_SDK_FRAME_AUDIO)
            ++c->audio;
        return 0;
    }
};

struct LiveCase {
    const char *name;
    const char *mode;      /* what the server asks for */
    const char *password;  /* what the client offers */
    bool plays;
    int scheme;
};

// Rows print as their names in test listings.
void PrintTo(const LiveCase &c, std::ostream *os)
{
    *os << c.name;
}

const LiveCase k_live[] = {
    {"no_authentication", "none", "12345", true, RTSP_AUTH_NONE},
    {"basic", "basic", "12345", true, RTSP_AUTH_BASIC},
    {"digest", "digest", "12345", true, RTSP_AUTH_DIGEST},
    {"both_offered_answers_digest", "both", "12345", true, RTSP_AUTH_DIGEST},
    {"wrong_password_ends_the_session", "digest", "54321", false, RTSP_AUTH_DIGEST},
};

class LiveServerTest : public ::testing::TestWithParam<LiveCase> {};

TEST_P(LiveServerTest, WalksTheDialogueOverTcp)
{
    const LiveCase &c = GetParam();
    GstPeerOptions options;
    options.auth = c.mode;
    GstPeer server(options);
    const bool started = server.start();
    if (server.unavailable())
        GTEST_SKIP() << "GStreamer's RTSP server is not available: " << server.why_not();
    ASSERT_TRUE(started) << "the server script did not start: " << server.why_not();
    const int port = server.port();
    int fd = connect_loopback(static_cast<uint16_t>(port));
    ASSERT_GE(fd, 0);

    const std::string url = "rtsp://127.0.0.1:" + std::to_string(port) + "/pcmu";
    Wire unused;
    SessionPtr s = make_session(url.c_str(), &unused, "admin", c.password);
    s->io.send = &send_all;
    s->io.ctx = &fd;
    s->state = RTSP_STATE_NEW;
    s->cseq = 0;
    ASSERT_EQ(rtsp_send_request("OPTIONS", s.get(), nullptr, nullptr), 1);
    s->state = RTSP_STATE_OPTIONS_SENT;
    s->cseq = 1;

    std::string held;
    int result = RTSP_REPLY_MORE;
    while (s->state != RTSP_STATE_PLAYING && result != RTSP_REPLY_END) {
        char chunk[4096];
        const ssize_t n = recv(fd, chunk, sizeof chunk, 0);
        ASSERT_GT(n, 0) << "connection ended in state " << s->state;
        held.append(chunk, static_cast<size_t>(n));
        while (s->state != RTSP_STATE_PLAYING) {
            size_t consumed = 0;
            result = rtsp_handle_response(s.get(), held.data(), held.size(), &consumed);
            if (result != RTSP_REPLY_HANDLED)
                break;
            held.erase(0, consumed);
        }
    }
    EXPECT_EQ(s->auth->scheme, c.scheme);
    if (!c.plays) {
        EXPECT_EQ(result, RTSP_REPLY_END);
        close(fd);
        return;
    }
    ASSERT_EQ(s->state, RTSP_STATE_PLAYING);
    EXPECT_STREQ(s->ctx->encoding, "H264");
    EXPECT_TRUE(s->h264.present);
    EXPECT_EQ(s->video_channel, 0);
    EXPECT_EQ(s->audio_channel, 2);
    EXPECT_NE(s->session_id, "453243332");

    // The media now comes interleaved on the same connection.
    while (held.size() < 4) {
        char chunk[4096];
        const ssize_t n = recv(fd, chunk, sizeof chunk, 0);
        ASSERT_GT(n, 0);
        held.append(chunk, static_cast<size_t>(n));
    }
    EXPECT_EQ(held[0], '$');
    EXPECT_LE(static_cast<unsigned char>(held[1]), 3u);

    // A keep-alive is answered like any reply while playing.
    ASSERT_EQ(rtsp_send_options(s.get()), 1);
    close(fd);
}

TEST(LiveServer, DigestStreamDeliversFramesThroughTheReceiveStep)
{
    GstPeerOptions options;
    options.auth = "digest";
    GstPeer server(options);
    const bool started = server.start();
    if (server.unavailable())
        GTEST_SKIP() << "GStreamer's RTSP server is not available: " << server.why_not();
    ASSERT_TRUE(started) << "the server script did not start: " << server.why_not();
    const int port = server.port();
    int fd = connect_loopback(static_cast<uint16_t>(port));
    ASSERT_GE(fd, 0);

    const std::string url = "rtsp://127.0.0.1:" + std::to_string(port) + "/pcmu";
    Wire unused;
    SessionPtr s = make_session(url.c_str(), &unused);
    FrameCount count;
    s->io.send = &send_all;
    s->io.recv = &recv_some;
    s->io.ctx = &fd;
    s->ctx->callback = &FrameCount::on_frame;
    s->ctx->user = reinterpret_cast<intptr_t>(&count);
    s->cseq = 0;
    ASSERT_EQ(rtsp_send_request("OPTIONS", s.get(), nullptr, nullptr), 1);
    s->state = RTSP_STATE_OPTIONS_SENT;
    s->cseq = 1;

    // Replies and media share the connection; the keep-alive goes out once
    // the stream plays and its reply arrives between the packets.
    uint32_t cseq_at_keep_alive = 0;
    while (!s->deleted && (count.i_frames < 2 || count.audio < 5 || cseq_at_keep_alive == 0 ||
                           s->cseq == cseq_at_keep_alive)) {
        rtspc_frame_unpack(s.get());
        if (s->state == RTSP_STATE_PLAYING && cseq_at_keep_alive == 0 && count.i_frames > 0) {
            ASSERT_EQ(rtsp_send_options(s.get()), 1);
            cseq_at_keep_alive = s->cseq;
        }
    }
    EXPECT_FALSE(s->deleted);
    EXPECT_EQ(s->state, RTSP_STATE_PLAYING);
    EXPECT_EQ(s->auth->scheme, RTSP_AUTH_DIGEST);
    EXPECT_GE(count.i_frames, 2);
    EXPECT_GT(count.p_frames, 0);
    EXPECT_GE(count.audio, 5);
    EXPECT_EQ(s->cseq, cseq_at_keep_alive + 1);
    close(fd);
}

INSTANTIATE_TEST_SUITE_P(Table, LiveServerTest, ::testing::ValuesIn(k_live),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
