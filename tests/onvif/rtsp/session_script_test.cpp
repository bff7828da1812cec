// Sessions on the receive thread against our scripted RTSP server on
// 127.0.0.1: play handles, duplicate opens, stops, a peer that closes, and
// the replies a camera can get wrong.
#include "session_support.h"

#include "rtsp_client.h"
#include "rtsp_receive_thread.h"
#include "rtsp_session_list.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <stdio.h>
#include <string.h>
#include <sys/socket.h>

namespace session_script_test {

using namespace session_test;

const int k_failure = -10009;
const uint8_t k_sps[] = {0x67, 0x42, 0x00, 0x1E, 0xAB, 0xCD};
const uint8_t k_pps[] = {0x68, 0xCE, 0x38, 0x80};
const uint32_t k_script_gop = 10;

std::vector<std::string> with(std::vector<std::string> args)
{
    return args;
}

std::string url_of(const PeerProcess &peer)
{
    return "rtsp://127.0.0.1:" + std::to_string(peer.port()) + "/script";
}

/* The frame number the server writes at the end of every picture. */
uint32_t frame_index(const Frame &f)
{
    const std::vector<uint8_t> &b = f.bytes;
    const size_t n = b.size();
    return n < 4 ? UINT32_MAX
                 : static_cast<uint32_t>(b[n - 4]) << 24 | b[n - 3] << 16 | b[n - 2] << 8 |
                       b[n - 1];
}

std::vector<uint8_t> annex_b(std::initializer_list<std::vector<uint8_t>> units)
{
    std::vector<uint8_t> out;
    for (const auto &u : units) {
        out.insert(out.end(), {0, 0, 0, 1});
        out.insert(out.end(), u.begin(), u.end());
    }
    return out;
}

class ScriptServerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(rtsp_client_start(), 1); }

    /* Waits until the session has left the list: closed and freed. */
    static bool freed(int32_t handle)
    {
        return eventually([&] { return !rtsp_client_is_open(handle); }) &&
               eventually([] { return rtsp_client_session_count() == 0; });
    }
};

TEST_F(ScriptServerTest, DeliversIFramesWithTheDescriptionsSetsThenPFramesByTheGop)
{
    PeerProcess peer(RTSP_SCRIPT_SERVER, with({"auth=digest"}));
    ASSERT_GT(peer.port(), 0) << peer.first_line();
    FrameSink sink;
    RtspClientOptions options;
    options.width = 1920;
    options.height = 1088;
    const int32_t h = rtsp_client_open(url_of(peer).c_str(), "admin", "12345",
                                       &FrameSink::callback, sink.user(), &options);
    ASSERT_GE(h, 10000);
    ASSERT_TRUE(sink.wait_for(2 * k_script_gop + 1));
    EXPECT_TRUE(rtsp_client_is_playing(h));
    EXPECT_EQ(rtsp_client_stop(h), 1);
    EXPECT_EQ(rtsp_client_stop(h), -1) << "a stopped handle is unknown";

    const std::vector<Frame> frames = sink.frames();
    for (size_t i = 0; i < frames.size(); ++i) {
        const Frame &f = frames[i];
        SCOPED_TRACE("frame " + std::to_string(i));
        EXPECT_EQ(f.play_handle, h);
        EXPECT_EQ(frame_index(f), i) << "frames arrive whole and in order";
        FrameHeader head{};
        ASSERT_EQ(frame_read_header(f.bytes.data(), f.bytes.size(), &head), 0);
        ASSERT_EQ(head.header_len + head.payload_len, f.bytes.size());
        const bool key = i % k_script_gop == 0;
        EXPECT_EQ(head.kind, key ? FRAME_KIND_I : FRAME_KIND_P);
        EXPECT_EQ(f.info.type, key ? ONVIF_SDK_FRAME_I : ONVIF_SDK_FRAME_P);
        if (!key)
            continue;
        EXPECT_EQ(head.codec, FRAME_CODEC_H264);
        EXPECT_EQ(head.width, 1920u);
        EXPECT_EQ(head.height, 1080u);
        const std::vector<uint8_t> sets = annex_b({{std::begin(k_sps), std::end(k_sps)},
                                                   {std::begin(k_pps), std::end(k_pps)}});
        const uint8_t *payload = f.bytes.data() + head.header_len;
        ASSERT_GT(head.payload_len, sets.size() + 5);
        EXPECT_EQ(memcmp(payload, sets.data(), sets.size()), 0);
        const uint8_t picture[] = {0, 0, 0, 1, 0x65};
        EXPECT_EQ(memcmp(payload + sets.size(), picture, sizeof picture), 0);
    }
}

// CTest runs every test in a process of its own; there this test's first
// session is the first of its process.
TEST_F(ScriptServerTest, HandlesCountFrom10000AndADuplicateOpenFailsUntilStopped)
{
    PeerProcess peer(RTSP_SCRIPT_SERVER, {});
    ASSERT_GT(peer.port(), 0) << peer.first_line();
    const std::string url = url_of(peer);
    FrameSink main_sink;
    FrameSink sub_sink;
    RtspClientOptions main;
    RtspClientOptions sub;
    sub.stream = 1;
    const int32_t first = rtsp_client_open(url.c_str(), nullptr, nullptr, &FrameSink::callback,
                                           main_sink.user(), &main);
    if (::testing::UnitTest::GetInstance()->test_to_run_count() == 1) {
        EXPECT_EQ(first, 10000) << "the first handle of the process";
    }
    ASSERT_GE(first, 10000);
    EXPECT_EQ(rtsp_client_open(url.c_str(), nullptr, nullptr, &FrameSink::callback,
                               sub_sink.user(), &sub),
              first + 1);
    EXPECT_EQ(rtsp_client_open(url.c_str(), nullptr, nullptr, &FrameSink::callback,
                               main_sink.user(), &main),
              k_failure)
        << "same login, channel and stream";

    EXPECT_EQ(rtsp_client_stop(first), 1);
    FrameSink again;
    EXPECT_EQ(rtsp_client_open(url.c_str(), nullptr, nullptr, &FrameSink::callback,
                               again.user(), &main),
              first + 2)
        << "reopened at once, before the old session is freed; handles are not reused";
    EXPECT_TRUE(again.wait_for(3));
    EXPECT_TRUE(sub_sink.wait_for(3));
    for (const Frame &f : again.frames())
        EXPECT_EQ(f.play_handle, first + 2);
    EXPECT_EQ(rtsp_client_stop(first + 1), 1);
    EXPECT_EQ(rtsp_client_stop(first + 2), 1);
    EXPECT_TRUE(eventually([] { return rtsp_client_session_count() == 0; }));
}

/* A callback that takes its time with the first frame. */
class SlowSink : public FrameSink {
public:
    std::atomic<bool> inside{false};
    std::atomic<int> calls{0};

protected:
    void take(int32_t handle, const ONVIF_SDK_FrameInfo *info, const unsigned char *buffer,
              int32_t length) override
    {
        inside = true;
        if (calls++ == 0)
            usleep(400 * 1000);
        FrameSink::take(handle, info, buffer, length);
        inside = false;
    }
};

TEST_F(ScriptServerTest, StopWaitsForTheCallbackInProgressAndNoCallbackFollows)
{
    PeerProcess peer(RTSP_SCRIPT_SERVER, {});
    ASSERT_GT(peer.port(), 0) << peer.first_line();
    SlowSink sink;
    const int32_t h = rtsp_client_open(url_of(peer).c_str(), nullptr, nullptr,
                                       &FrameSink::callback, sink.user(), nullptr);
    ASSERT_GE(h, 10000);
    ASSERT_TRUE(eventually([&] { return sink.inside.load(); }));
    EXPECT_EQ(rtsp_client_stop(h), 1);
    EXPECT_FALSE(sink.inside.load()) << "the stop returned while the callback ran";
    const int calls_at_stop = sink.calls.load();
    // The server goes on sending; the freed session must take none of it.
    EXPECT_TRUE(eventually([] { return rtsp_client_session_count() == 0; }));
    EXPECT_TRUE(peer.wait_for_line("closed")) << "the connection is closed after the stop";
    EXPECT_EQ(sink.calls.load(), calls_at_stop);
}

TEST_F(ScriptServerTest, APeerThatClosesFreesItsSessionAfterItsLastFrame)
{
    PeerProcess peer(RTSP_SCRIPT_SERVER, with({"close_at=frames", "frames=5"}));
    ASSERT_GT(peer.port(), 0) << peer.first_line();
    FrameSink sink;
    const int32_t h = rtsp_client_open(url_of(peer).c_str(), nullptr, nullptr,
                                       &FrameSink::callback, sink.user(), nullptr);
    ASSERT_GE(h, 10000);
    EXPECT_TRUE(freed(h));
    EXPECT_EQ(sink.count(), 5u);
    EXPECT_EQ(rtsp_client_stop(h), -1);
}

struct FaultCase {
    const char *name;
    std::vector<std::string> args;
    const char *password;
    bool plays;              /* frames arrive; else the session ends without one */
    bool open_may_fail;      /* the close can come before the first request is sent */
};

void PrintTo(const FaultCase &c, std::ostream *os)
{
    *os << c.name;
}

const FaultCase k_faults[] = {
    {"close_on_accept", {"close_at=accept"}, "", false, true},
    {"close_on_options", {"close_at=OPTIONS"}, "", false, false},
    {"close_on_describe", {"close_at=DESCRIBE"}, "", false, false},
    {"close_on_setup", {"close_at=SETUP"}, "", false, false},
    {"close_on_play", {"close_at=PLAY"}, "", false, false},
    {"garbage_reply", {"reply=garbage"}, "", false, false},
    {"http_status_line", {"reply=http"}, "", false, false},
    {"reply_without_cseq", {"reply=no_cseq"}, "", false, false},
    {"reply_head_longer_than_the_buffer", {"reply=endless_head"}, "", false, false},
    {"endless_401", {"auth=endless"}, "12345", false, false},
    {"wrong_basic_password", {"auth=basic"}, "54321", false, false},
    {"content_length_beyond_what_can_be_held", {"content_length=huge"}, "", false, false},
    {"basic", {"auth=basic"}, "12345", true, false},
    {"digest", {"auth=digest"}, "12345", true, false},
    {"long_session_id_kept_whole", {"session_id=long"}, "", true, false},
    {"interleaved_without_dash", {"interleaved=nodash"}, "", true, false},
    {"reply_text_between_rtp_packets", {"text_between=2"}, "", true, false},
};

class ScriptFaultTest : public ::testing::TestWithParam<FaultCase> {
protected:
    void SetUp() override { ASSERT_EQ(rtsp_client_start(), 1); }
};

TEST_P(ScriptFaultTest, EndsTheSessionOrPlaysInOrder)
{
    const FaultCase &c = GetParam();
    PeerProcess peer(RTSP_SCRIPT_SERVER, c.args);
    ASSERT_GT(peer.port(), 0) << peer.first_line();
    FrameSink sink;
    const int32_t h = rtsp_client_open(url_of(peer).c_str(), "admin", c.password,
                                       &FrameSink::callback, sink.user(), nullptr);
    if (h == k_failure && c.open_may_fail)
        return;
    ASSERT_GE(h, 10000);
    if (c.plays) {
        ASSERT_TRUE(sink.wait_for(8));
        const std::vector<Frame> frames = sink.frames();
        for (size_t i = 0; i < frames.size(); ++i)
            EXPECT_EQ(frame_index(frames[i]), i);
        EXPECT_EQ(rtsp_client_stop(h), 1);
        return;
    }
    std::vector<std::string> seen;
    EXPECT_TRUE(eventually([&] { return !rtsp_client_is_open(h); }));
    EXPECT_TRUE(eventually([] { return rtsp_client_session_count() == 0; }));
    EXPECT_EQ(sink.count(), 0u);
    EXPECT_EQ(rtsp_client_stop(h), -1);
    ASSERT_TRUE(peer.wait_for_line("closed", k_guard_ms, &seen));
    size_t requests = 0;
    for (const std::string &line : seen)
        requests += line.rfind("request ", 0) == 0;
    EXPECT_LE(requests, 12u) << "a refused client gives up";
}

INSTANTIATE_TEST_SUITE_P(Table, ScriptFaultTest, ::testing::ValuesIn(k_faults),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ScriptServerTest, AnAnnouncedBodyThatNeverArrivesKeepsTheSessionWaitingUntilStopped)
{
    PeerProcess peer(RTSP_SCRIPT_SERVER, with({"content_length=beyond"}));
    ASSERT_GT(peer.port(), 0) << peer.first_line();
    FrameSink sink;
    const int32_t h = rtsp_client_open(url_of(peer).c_str(), nullptr, nullptr,
                                       &FrameSink::callback, sink.user(), nullptr);
    ASSERT_GE(h, 10000);
    ASSERT_TRUE(peer.wait_for_line("request DESCRIBE"));
    EXPECT_FALSE(rtsp_client_is_playing(h));
    EXPECT_EQ(rtsp_client_stop(h), 1);
    EXPECT_TRUE(peer.wait_for_line("closed"));
    EXPECT_EQ(sink.count(), 0u);
}

/* Stops its own session from inside the first callback. */
class StoppingSink : public FrameSink {
public:
    std::atomic<int> stop_result{0};

protected:
    void take(int32_t handle, const ONVIF_SDK_FrameInfo *info, const unsigned char *buffer,
              int32_t length) override
    {
        FrameSink::take(handle, info, buffer, length);
        if (stop_result == 0)
            stop_result = rtsp_client_stop(handle);
    }
};

TEST_F(ScriptServerTest, AStopFromInsideTheCallbackEndsTheSessionWithoutWaitingForItself)
{
    PeerProcess peer(RTSP_SCRIPT_SERVER, {});
    ASSERT_GT(peer.port(), 0) << peer.first_line();
    StoppingSink sink;
    const int32_t h = rtsp_client_open(url_of(peer).c_str(), nullptr, nullptr,
                                       &FrameSink::callback, sink.user(), nullptr);
    ASSERT_GE(h, 10000);
    EXPECT_TRUE(freed(h));
    EXPECT_EQ(sink.stop_result.load(), 1);
    EXPECT_EQ(sink.count(), 1u);
}

TEST_F(ScriptServerTest, AStreamSizeChangeReachesTheNextKeyFrameOfThatStreamOnly)
{
    PeerProcess peer(RTSP_SCRIPT_SERVER, {"fps=50"});
    ASSERT_GT(peer.port(), 0) << peer.first_line();
    FrameSink main_sink;
    FrameSink sub_sink;
    RtspClientOptions main;
    main.width = 1920;
    main.height = 1080;
    RtspClientOptions sub = main;
    sub.stream = 1;
    sub.width = 640;
    sub.height = 360;
    const int32_t hm = rtsp_client_open(url_of(peer).c_str(), nullptr, nullptr,
                                        &FrameSink::callback, main_sink.user(), &main);
    const int32_t hs = rtsp_client_open(url_of(peer).c_str(), nullptr, nullptr,
                                        &FrameSink::callback, sub_sink.user(), &sub);
    ASSERT_GE(hm, 10000);
    ASSERT_EQ(hs, hm + 1);
    ASSERT_TRUE(main_sink.wait_for(1));
    {
        std::lock_guard<std::mutex> guard(rtsp_list_lock());
        EXPECT_EQ(rtsp_has_session(main.login_id), 1);
        EXPECT_EQ(rtsp_has_session(main.login_id + 1), 0);
        EXPECT_EQ(rtsp_session_has_audio(main.login_id), 0);
    }
    EXPECT_EQ(rtsp_set_stream_size(main.login_id, 0, 1088, 1280), 1);
    EXPECT_EQ(rtsp_set_stream_size(main.login_id + 1, 0, 720, 1280), -1);
    const size_t after = main_sink.count();
    ASSERT_TRUE(main_sink.wait_for(after + 2 * k_script_gop));
    ASSERT_TRUE(sub_sink.wait_for(2 * k_script_gop));
    auto last_key_size = [](const std::vector<Frame> &frames) {
        for (auto f = frames.rbegin(); f != frames.rend(); ++f) {
            FrameHeader head{};
            if (frame_read_header(f->bytes.data(), f->bytes.size(), &head) == 0 &&
                head.kind == FRAME_KIND_I)
                return std::make_pair(head.width, head.height);
        }
        return std::make_pair(0u, 0u);
    };
    EXPECT_EQ(last_key_size(main_sink.frames()), std::make_pair(1280u, 1080u));
    EXPECT_EQ(last_key_size(sub_sink.frames()), std::make_pair(640u, 360u));
    EXPECT_EQ(rtsp_stop_first_session_of_login(main.login_id), 1) << "the main stream, first in the list";
    EXPECT_EQ(rtsp_client_stop(hm), -1);
    EXPECT_EQ(rtsp_client_stop(hs), 1);
}

struct UnusableUrl {
    const char *name;
    std::string url;
};

/* A loopback port with nothing listening on it. */
int closed_port()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr);
    getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

TEST_F(ScriptServerTest, UnusableUrlsAndRefusedConnectionsFailTheOpen)
{
    const UnusableUrl cases[] = {
        {"refused", "rtsp://127.0.0.1:" + std::to_string(closed_port()) + "/x"},
        {"not_rtsp", "http://127.0.0.1/x"},
        {"host_name", "rtsp://camera.local/x"},
        {"port_out_of_range", "rtsp://127.0.0.1:70000/x"},
    };
    FrameSink sink;
    for (const UnusableUrl &c : cases)
        EXPECT_EQ(rtsp_client_open(c.url.c_str(), nullptr, nullptr, &FrameSink::callback,
                                   sink.user(), nullptr),
                  k_failure)
            << c.name;
    EXPECT_EQ(rtsp_client_session_count(), 0);
    EXPECT_EQ(rtsp_client_open(nullptr, nullptr, nullptr, nullptr, 0, nullptr), k_failure);
}

TEST_F(ScriptServerTest, AUrlWithoutPortIsConnectedOn554)
{
    PeerProcess peer(RTSP_SCRIPT_SERVER, with({"port=554"}));
    if (peer.port() != 554)
        GTEST_SKIP() << "port 554 cannot be bound here";
    FrameSink sink;
    const int32_t h = rtsp_client_open("rtsp://127.0.0.1/script", nullptr, nullptr,
                                       &FrameSink::callback, sink.user(), nullptr);
    ASSERT_GE(h, 10000);
    EXPECT_TRUE(sink.wait_for(2));
    EXPECT_EQ(rtsp_client_stop(h), 1);
}

TEST_F(ScriptServerTest, WithoutSessionsTheReceiveThreadSleepsUntilASessionIsOpened)
{
    // Counted from the moment it waits: on its way there it may block on
    // the session lock or be put off by a busy machine.
    ASSERT_TRUE(eventually(receive_thread_waits_without_limit));
    const long before = receive_thread_wakeups();
    usleep(300 * 1000);
    EXPECT_EQ(receive_thread_wakeups(), before) << "woken with nothing to do";

    // The idle thread waits without limit, so only the wake-up can bring a
    // new session into its wait.
    PeerProcess peer(RTSP_SCRIPT_SERVER, {});
    ASSERT_GT(peer.port(), 0) << peer.first_line();
    FrameSink sink;
    const int32_t h = rtsp_client_open(url_of(peer).c_str(), nullptr, nullptr,
                                       &FrameSink::callback, sink.user(), nullptr);
    ASSERT_GE(h, 10000);
    EXPECT_TRUE(sink.wait_for(1));
    EXPECT_EQ(rtsp_client_stop(h), 1);
    EXPECT_TRUE(eventually([] { return rtsp_client_session_count() == 0; }));
}

/* The receive thread keeps its wait set between turns. A freed session's
 * descriptor number comes back with the next connection, which must be
 * waited on afresh, and several sessions at once are all served by one
 * wait. */
TEST_F(ScriptServerTest, SessionsOpenedAfterOthersWereFreedAreServedAlongsideEachOther)
{
    PeerProcess peer(RTSP_SCRIPT_SERVER, {});
    ASSERT_GT(peer.port(), 0) << peer.first_line();
    const std::string url = url_of(peer);
    for (int round = 0; round < 3; ++round) {
        FrameSink sink;
        const int32_t h = rtsp_client_open(url.c_str(), nullptr, nullptr, &FrameSink::callback,
                                           sink.user(), nullptr);
        ASSERT_GE(h, 10000) << "round " << round;
        EXPECT_TRUE(sink.wait_for(2)) << "round " << round;
        EXPECT_EQ(rtsp_client_stop(h), 1);
        ASSERT_TRUE(freed(h)) << "round " << round;
    }
    FrameSink sinks[3];
    int32_t handles[3];
    for (int i = 0; i < 3; ++i) {
        RtspClientOptions options;
        options.login_id = 200 + i;
        handles[i] = rtsp_client_open(url.c_str(), nullptr, nullptr, &FrameSink::callback,
                                      sinks[i].user(), &options);
        ASSERT_GE(handles[i], 10000) << "session " << i;
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(sinks[i].wait_for(3)) << "session " << i;
    // The middle one leaves; the other two go on receiving.
    EXPECT_EQ(rtsp_client_stop(handles[1]), 1);
    EXPECT_TRUE(eventually([] { return rtsp_client_session_count() == 2; }));
    const size_t first = sinks[0].count();
    const size_t last = sinks[2].count();
    EXPECT_TRUE(sinks[0].wait_for(first + 2));
    EXPECT_TRUE(sinks[2].wait_for(last + 2));
    EXPECT_EQ(rtsp_client_stop(handles[0]), 1);
    EXPECT_EQ(rtsp_client_stop(handles[2]), 1);
    EXPECT_TRUE(eventually([] { return rtsp_client_session_count() == 0; }));
}

/* A camera that spreads each frame's packets over the frame time. While a
 * frame is open the receive thread puts its next read off; a put-off read
 * that finds nothing new must wait for the socket again, and the last
 * frame, after which the camera sends nothing more, must come out all the
 * same. */
struct SpreadCase {
    const char *name;
    const char *pause;     /* between the packets of a frame */
};

void PrintTo(const SpreadCase &c, std::ostream *os)
{
    *os << c.name;
}

const SpreadCase k_spreads[] = {
    {"packets_back_to_back", "fragment_pause_ms=0"},
    {"packets_a_few_ms_apart", "fragment_pause_ms=3"},
    {"packets_further_apart_than_a_put_off_read", "fragment_pause_ms=30"},
};

/* Plays the peer's stream until count frames have come, then stops it;
 * the frames. */
std::vector<Frame> play_until(const PeerProcess &peer, size_t count)
{
    FrameSink sink;
    const int32_t h = rtsp_client_open(url_of(peer).c_str(), nullptr, nullptr,
                                       &FrameSink::callback, sink.user(), nullptr);
    EXPECT_GE(h, 10000);
    if (h < 10000)
        return {};
    EXPECT_TRUE(sink.wait_for(count));
    EXPECT_EQ(rtsp_client_stop(h), 1);
    return sink.frames();
}

class SpreadFrameTest : public ::testing::TestWithParam<SpreadCase> {
protected:
    void SetUp() override { ASSERT_EQ(rtsp_client_start(), 1); }
};

TEST_P(SpreadFrameTest, FramesComeWholeInOrderAndTheLastIsNotHeldBack)
{
    const int k_frames = 12;
    PeerProcess peer(RTSP_SCRIPT_SERVER, {"fragments=4", GetParam().pause, "fps=10",
                                          "frames=" + std::to_string(k_frames)});
    ASSERT_GT(peer.port(), 0) << peer.first_line();
    // The server sends nothing after its last frame; only the read that
    // took that frame's last packet can deliver it.
    const std::vector<Frame> frames = play_until(peer, k_frames);
    ASSERT_EQ(frames.size(), static_cast<size_t>(k_frames));
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        const std::vector<uint8_t> &b = frames[i].bytes;
        EXPECT_EQ(frame_index(frames[i]), i);
        // The picture unit as the server built it: start code, unit header,
        // 20 filler bytes and the frame number.
        ASSERT_GE(b.size(), 29u);
        const uint8_t *unit = b.data() + b.size() - 29;
        EXPECT_EQ(memcmp(unit, "\0\0\0\1", 4), 0);
        EXPECT_EQ(unit[4], i % k_script_gop == 0 ? 0x65 : 0x41);
        for (int k = 0; k < 20; ++k)
            EXPECT_EQ(unit[5 + k], 0x80 | (i % 64)) << "byte " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SpreadFrameTest, ::testing::ValuesIn(k_spreads),
                         [](const auto &info) { return std::string(info.param.name); });

/* A camera that spreads its frames on a steady clock is read once a frame,
 * when each frame should be complete. When it sends one frame early and
 * whole, that frame must not wait for its paced moment: it is delivered
 * before its last packet was even due. Frames 250 ms apart, their four
 * packets over 120 ms, and the early one 40 ms after the last packet of the
 * one before: about 210 ms early, far more than a loaded machine delays a
 * wake-up. */
TEST_F(ScriptServerTest, AFrameSentEarlyAndWholeIsNotHeldUntilItsPacedMoment)
{
    // Enough frames before it for the pacing to learn the camera's lag and
    // frame size, and a few after it.
    const int k_early = 20;
    const int k_frames = k_early + 4;
    PeerProcess peer(RTSP_SCRIPT_SERVER,
                     {"fragments=4", "fragment_pause_ms=40", "fps=4", "timeline=steady",
                      "early_frame=" + std::to_string(k_early), "early_ms=40",
                      "frames=" + std::to_string(k_frames)});
    ASSERT_GT(peer.port(), 0) << peer.first_line();
    const std::vector<Frame> frames = play_until(peer, k_frames);
    ASSERT_EQ(frames.size(), static_cast<size_t>(k_frames));

    std::string line;
    do
        line = peer.next_line(k_guard_ms);
    while (!line.empty() && line.rfind("early ", 0) != 0);
    int index = -1;
    long long sent_ns = 0;
    long long due_ns = 0;
    ASSERT_EQ(sscanf(line.c_str(), "early %d %lld %lld", &index, &sent_ns, &due_ns), 3) << line;
    ASSERT_EQ(index, k_early);
    for (size_t i = 0; i < frames.size(); ++i)
        EXPECT_EQ(frame_index(frames[i]), i) << "frames arrive whole and in order";
    const Frame &early = frames[k_early];
    EXPECT_GT(early.delivered_ns, sent_ns);
    EXPECT_LT(early.delivered_ns, due_ns)
        << "the early frame came " << (early.delivered_ns - sent_ns) / 1000000
        << " ms after it was sent, " << (due_ns - sent_ns) / 1000000
        << " ms before its last packet was due";
}

} // namespace session_script_test
