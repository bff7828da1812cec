// The receive thread's keep-alive against GStreamer's RTSP server: after the
// keep-alive period an OPTIONS with the session's identifier reaches the
// server, and the stream goes on playing behind it.
#include "gst_frames.h"
#include "gst_peer.h"

#include "rtsp_client.h"

#include <gtest/gtest.h>

namespace {

TEST(GstKeepAliveTest, OptionsWithTheSessionFollowPlayAndFramesGoOn)
{
    GstPeerOptions o;
    o.log_requests = true;
    GstPeer peer(o);
    if (!peer.start()) {
        if (peer.unavailable())
            GTEST_SKIP() << "GStreamer's RTSP server is not available: " << peer.why_not();
        FAIL() << peer.why_not();
    }
    FrameCollector frames;
    RtspClientOptions options;
    options.width = 320;
    options.height = 240;
    const int32_t handle = rtsp_client_open(peer.url("/h264").c_str(), nullptr, nullptr,
                                            &FrameCollector::deliver, frames.user(), &options);
    ASSERT_GE(handle, 10000);
    const std::string play = peer.wait_for_line("REQUEST PLAY ", 30000);
    ASSERT_FALSE(play.empty());
    const std::string session = play.substr(std::string("REQUEST PLAY ").size());
    ASSERT_NE(session, "-");

    // The first OPTIONS went out before the session existed; the next one is
    // the keep-alive, due 30 to 33 seconds after PLAY. The guard leaves room.
    const std::string keep_alive = peer.wait_for_line("REQUEST OPTIONS", 60000);
    EXPECT_EQ(keep_alive, "REQUEST OPTIONS " + session);

    const size_t before = frames.video().size();
    EXPECT_TRUE(frames.wait_for(before + 10, 0, 30000));
    EXPECT_EQ(rtsp_client_is_playing(handle), 1);
    EXPECT_EQ(rtsp_client_stop(handle), 1);
}

} // namespace
