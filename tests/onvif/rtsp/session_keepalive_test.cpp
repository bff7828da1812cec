// The keep-alive of a playing session: an OPTIONS after 30 seconds of play,
// also when the camera has sent nothing for most of them. Labelled slow; run
// by hand with ctest -L slow.
#include "session_support.h"

#include "rtsp_client.h"

#include <gtest/gtest.h>

namespace session_keepalive_test {

using namespace session_test;

TEST(SessionKeepAliveTest, APlayingSessionSendsOptionsAfterThirtySeconds)
{
    ASSERT_EQ(rtsp_client_start(), 1);
    PeerProcess peer(RTSP_SCRIPT_SERVER, {"fps=5"});
    ASSERT_GT(peer.port(), 0) << peer.first_line();
    FrameSink sink;
    const std::string url = "rtsp://127.0.0.1:" + std::to_string(peer.port()) + "/script";
    const int32_t h =
        rtsp_client_open(url.c_str(), nullptr, nullptr, &FrameSink::callback, sink.user(), nullptr);
    ASSERT_EQ(h, 10000);
    ASSERT_TRUE(peer.wait_for_line("request PLAY"));
    // The period is 30 s and the wait at most 3 s; the guard leaves room.
    EXPECT_TRUE(peer.wait_for_line("request OPTIONS", 45000));
    EXPECT_TRUE(rtsp_client_is_playing(h)) << "the keep-alive reply keeps the stream playing";
    EXPECT_EQ(rtsp_client_stop(h), 1);
}

/* No data wakes the receive thread here: only the keep-alive's own time
 * can. */
TEST(SessionKeepAliveTest, AStreamThatFellSilentStillSendsOptionsAfterThirtySeconds)
{
    ASSERT_EQ(rtsp_client_start(), 1);
    PeerProcess peer(RTSP_SCRIPT_SERVER, {"frames=3"});
    ASSERT_GT(peer.port(), 0) << peer.first_line();
    FrameSink sink;
    const std::string url = "rtsp://127.0.0.1:" + std::to_string(peer.port()) + "/script";
    const int32_t h =
        rtsp_client_open(url.c_str(), nullptr, nullptr, &FrameSink::callback, sink.user(), nullptr);
    ASSERT_GE(h, 10000);
    ASSERT_TRUE(peer.wait_for_line("request PLAY"));
    ASSERT_TRUE(sink.wait_for(3));
    EXPECT_TRUE(peer.wait_for_line("request OPTIONS", 45000));
    EXPECT_TRUE(rtsp_client_is_playing(h));
    EXPECT_EQ(rtsp_client_stop(h), 1);
}

} // namespace session_keepalive_test
