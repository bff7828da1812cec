// The channel model and live start and stop against the ONVIF device
// emulator, whose stream URIs lead to GStreamer's RTSP server on loopback:
// which profile plays as which channel and stream, what a start refuses, the
// frames that reach the callback, and the model's lock and per-login sizes.
#include "gst_frames.h"
#include "gst_peer.h"
#include "onvif_channels.h"
#include "onvif_emulator.h"
#include "onvif_login.h"
#include "onvif_scenarios.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace {

// Guards against a peer that stalls, not measurements.
const int k_guard_ms = 30000;

// The struct is zeroed first, so members other than these two reach ONVIF_SDK_StartRealPlay as
// zero and not as leftover stack bytes.
ONVIF_SDK_RealPlayParam play_param(int32_t channel, int32_t stream)
{
    ONVIF_SDK_RealPlayParam p = {};
    p.channel = channel;
    p.stream = stream;
    return p;
}

class RealPlay : public ::testing::Test {
protected:
    // The parameterised fixtures derived from this one inherit it, and GoogleTest runs it once for
    // each suite. ONVIF_SDK_Init therefore has to answer 1 on repeated calls within one process as
    // well.
    static void SetUpTestSuite() { ASSERT_EQ(ONVIF_SDK_Init(), 1); }
    // Destroys the server while the program is still running instead of leaving it to static
    // destruction at exit. A later suite that plays finds the pointer empty, and start_device
    // creates a new server for it.
    static void TearDownTestSuite() { rtsp_server().reset(); }

    // One RTSP server for the whole run, started by the first test that plays.
    static std::unique_ptr<GstPeer> &rtsp_server()
    {
        static std::unique_ptr<GstPeer> server;
        return server;
    }

    // The emulator of a scenario; with play, its streams lead to the RTSP
    // server, else to a port where nothing listens.
    bool start_device(const std::string &scenario, const std::string &more = "",
                      bool play = false)
    {
        int rtsp_port = 1;
        if (play) {
            // A reference to the shared pointer, so a server created here is found by the tests
            // that follow.
            std::unique_ptr<GstPeer> &server = rtsp_server();
            if (!server) {
                GstPeerOptions options;
                options.width = 320;
                options.height = 240;
                server.reset(new GstPeer(options));
                if (!server->start()) {
                    // The reason has to be read before the reset destroys the server. The emptied
                    // pointer makes the next test that plays try a fresh start, and the flag tells
                    // START_DEVICE_OR_SKIP to skip where it would otherwise fail.
                    rtsp_unavailable_ = server->unavailable();
                    server.reset();
                    return false;
                }
            }
            rtsp_port = server->port();
        }
        // The text in more is pasted behind the port as raw JSON members, so it has to be empty or
        // begin with a comma.
        emulator_.reset(new OnvifEmulator(onvif_devices_json(
            scenario, ", \"rtsp_port\": " + std::to_string(rtsp_port) + more)));
        return emulator_->start();
    }

    // Device type 2 logs in as a camera and 0 as a recorder, which changes how the profiles are
    // grouped into channels. The emulator must have been started before, since its port is asked
    // for here.
    int32_t login(int32_t devType = 2)
    {
        return onvifc_login("127.0.0.1", emulator_->port(), kOnvifUser, kOnvifPassword, 0,
                            devType, 0);
    }

    // The profile tokens that GetStreamUri was asked for, in order.
    std::vector<std::string> stream_uri_requests() const
    {
        std::vector<std::string> tokens;
        for (const std::string &r : emulator_->requests()) {
            if (r.find("\"operation\": \"GetStreamUri\"") == std::string::npos)
                continue;
            // The search leaves out the XML prefix, so whichever prefix the request uses will
            // match. The text "ProfileToken>" has 13 characters: from "ProfileToken>main</" the
            // part after them up to the next "<" is "main".
            const size_t at = r.find("ProfileToken>");
            const size_t end = at == std::string::npos ? at : r.find('<', at);
            // A request without a token still adds an empty string, so the list keeps one entry
            // per GetStreamUri request and a comparison with the expected list fails visibly.
            tokens.push_back(at == std::string::npos ? "" : r.substr(at + 13, end - at - 13));
        }
        return tokens;
    }

    // Belongs to the fixture and so outlives the test body: a logout at the end of a test still
    // finds the device running.
    std::unique_ptr<OnvifEmulator> emulator_;
    // Set only when the RTSP server reports itself unavailable; an emulator that fails to start
    // leaves it false and makes the test fail.
    bool rtsp_unavailable_ = false;
};

// This has to be a macro: GTEST_SKIP and FAIL return from the function they stand in, and from a
// helper they would let the test body carry on without a device.
#define START_DEVICE_OR_SKIP(...)                                                      \
    do {                                                                               \
        if (!start_device(__VA_ARGS__)) {                                              \
            if (rtsp_unavailable_)                                                     \
                GTEST_SKIP() << "GStreamer's RTSP server is not available";            \
            FAIL() << "a peer did not start";                                          \
        }                                                                              \
    } while (0)

// The record of a login, held while the test looks at it.
struct Record {
    st_devNode *node;
    // The node obtained here is given back in the destructor, also when a failed ASSERT leaves the
    // test early. A copy of a Record would release the same node twice, so build it in place.
    explicit Record(int32_t id) : node(onvifc_GetDevbyID(onvifc_global()->dev_list, id, "test")) {}
    ~Record() { onvifc_release_node(node); }
};

// Frames can arrive here only if the foreign host was replaced, because the RTSP server listens on
// loopback. The size is checked in the private frame headers, and the requested token shows that
// the 1088-line profile was the one played.
TEST_F(RealPlay, DeliversPrivateFramesAnnouncing1088LinesAs1080)
{
    // The device names another host in its stream URI: the login's takes its place.
    START_DEVICE_OR_SKIP("Camera1088Lines", ", \"stream_host\": \"192.168.77.9\"", true);
    const int32_t id = login();
    ASSERT_GT(id, 0);
    FrameCollector frames;
    const int32_t handle = ONVIF_SDK_StartRealPlay(id, play_param(0, 0), &FrameCollector::deliver,
                                                   frames.user());
    // Handles start at 10000, so they can't be mistaken for an error code or a small number.
    ASSERT_GE(handle, 10000);
    // The first argument is a total of video frames, not a number of further ones. The time limit
    // only ends a wait that would otherwise hang.
    ASSERT_TRUE(frames.wait_for(12, 0, k_guard_ms)) << "frames: " << frames.video().size();
    EXPECT_EQ(ONVIF_SDK_StopRealPlay(handle), 1);

    EXPECT_EQ(frames.handle(), handle);
    EXPECT_EQ(frames.unreadable(), 0u);
    const auto video = frames.video();
    // Counted because the checks in the loop would pass unnoticed if no key frame had come at all.
    int key_frames = 0;
    for (const ReceivedFrame &f : video) {
        if (f.header.kind != FRAME_KIND_I)
            continue;
        ++key_frames;
        EXPECT_EQ(f.info_type, ONVIF_SDK_FRAME_I);
        EXPECT_EQ(f.header.codec, FRAME_CODEC_H264);
        EXPECT_EQ(f.header.width, 1920u);
        EXPECT_EQ(f.header.height, 1080u);
    }
    EXPECT_GE(key_frames, 1);
    EXPECT_EQ(stream_uri_requests(), std::vector<std::string>{"tall1088"});
    // The temporary Record lives until the end of this statement, so the node is released again
    // before the logout.
    EXPECT_EQ(Record(id).node->last_stream, 1);
    // A stopped handle is forgotten, so a second stop is refused.
    EXPECT_EQ(ONVIF_SDK_StopRealPlay(handle), -1);
    onvifc_logout(id);
}

// The lock is per channel and stream of a login. The refused start must leave the running one
// untouched, which the successful stop of the first handle shows; after that stop the same stream
// can be started again.
TEST_F(RealPlay, SameStreamTwiceIsRefusedUntilStopped)
{
    START_DEVICE_OR_SKIP("Camera1088Lines", "", true);
    const int32_t id = login();
    ASSERT_GT(id, 0);
    FrameCollector frames;
    const int32_t first = ONVIF_SDK_StartRealPlay(id, play_param(0, 0), &FrameCollector::deliver,
                                                  frames.user());
    ASSERT_GE(first, 10000);
    EXPECT_EQ(ONVIF_SDK_StartRealPlay(id, play_param(0, 0), &FrameCollector::deliver,
                                      frames.user()),
              ONVIF_SDK_ERR_FAILED);
    EXPECT_EQ(ONVIF_SDK_StopRealPlay(first), 1);
    const int32_t again = ONVIF_SDK_StartRealPlay(id, play_param(0, 0), &FrameCollector::deliver,
                                                  frames.user());
    // Handle numbers rise and are not reused, so an old handle can't reach the stream that was
    // started later.
    EXPECT_GT(again, first);
    EXPECT_EQ(ONVIF_SDK_StopRealPlay(again), 1);
    onvifc_logout(id);
}

TEST_F(RealPlay, LogoutStopsTheFirstOfTwoStreamsOnly)
{
    // This first emulator serves only to get the RTSP server running: its port is needed for the
    // URIs below, and the emulator is replaced right after.
    START_DEVICE_OR_SKIP("CameraMainAndSub", "", true);
    // Both profiles lead to one mount of the RTSP server.
    const std::string port = std::to_string(rtsp_server()->port());
    const std::string url = "rtsp://127.0.0.1:" + port + "/h264";
    emulator_.reset(new OnvifEmulator(onvif_devices_json(
        "CameraMainAndSub", ", \"stream_uris\": {\"main\": \"" + url + "\", \"sub\": \"" +
                                url + "\"}")));
    ASSERT_TRUE(emulator_->start());
    const int32_t id = login();
    ASSERT_GT(id, 0);
    FrameCollector main_frames, sub_frames;
    // Each stream has a collector of its own, so the frames can be told apart although both come
    // from the same mount.
    const int32_t main = ONVIF_SDK_StartRealPlay(id, play_param(0, 0), &FrameCollector::deliver,
                                                 main_frames.user());
    const int32_t sub = ONVIF_SDK_StartRealPlay(id, play_param(0, 1), &FrameCollector::deliver,
                                                sub_frames.user());
    ASSERT_GE(main, 10000);
    ASSERT_GT(sub, main);
    ASSERT_TRUE(main_frames.wait_for(3, 0, k_guard_ms));
    ASSERT_TRUE(sub_frames.wait_for(3, 0, k_guard_ms));

    EXPECT_EQ(onvifc_logout(id), 1);
    // The counts are taken once the logout has returned. While five more sub frames arrive, a main
    // stream that was still running would add frames too, so an unchanged main count shows that it
    // has stopped.
    const size_t main_after = main_frames.video().size();
    const size_t sub_after = sub_frames.video().size();
    // The sub stream goes on after the logout; the main one has stopped.
    EXPECT_TRUE(sub_frames.wait_for(sub_after + 5, 0, k_guard_ms));
    EXPECT_EQ(main_frames.video().size(), main_after);
    EXPECT_EQ(ONVIF_SDK_StopRealPlay(main), -1);
    // The sub handle outlives its login and still needs its own stop. It has to come before the
    // test returns, because the callback delivers into a collector on this stack.
    EXPECT_EQ(ONVIF_SDK_StopRealPlay(sub), 1);
}

struct RefusalCase {
    // Becomes part of the GoogleTest name, so it may hold only letters, digits and underscores and
    // must be unique within its table.
    const char *name;
    const char *scenario;
    int32_t devType;
    int32_t channel;
    int32_t stream;
};

// GoogleTest finds this overload through the namespace of the type; without it a failure would
// print the raw bytes of the struct.
void PrintTo(const RefusalCase &c, std::ostream *os) { *os << c.name; }

class RealPlayRefusal : public RealPlay, public ::testing::WithParamInterface<RefusalCase> {};

// ONVIF_SDK_ERR_FAILED alone would prove little, since the streams lead to a dead port and a start
// would fail there as well. The empty list of GetStreamUri requests shows that the refusal came
// earlier, from the channel model.
TEST_P(RealPlayRefusal, StartFailsAndOpensNothing)
{
    const RefusalCase &c = GetParam();
    START_DEVICE_OR_SKIP(c.scenario);
    const int32_t id = login(c.devType);
    ASSERT_GT(id, 0);
    FrameCollector frames;
    EXPECT_EQ(ONVIF_SDK_StartRealPlay(id, play_param(c.channel, c.stream),
                                      &FrameCollector::deliver, frames.user()),
              ONVIF_SDK_ERR_FAILED);
    EXPECT_TRUE(stream_uri_requests().empty());
    onvifc_logout(id);
}

// A camera has channel 0 only, with streams 0 and 1 at most. The recorder has channels 0 to 2:
// channel 2 exists but holds no stream that can play, while channel 3 lies past the end, and both
// are refused alike.
const RefusalCase kRefusals[] = {
    {"MainOnlyCameraHasNoSubStream", "CameraMainOnly", 2, 0, 1},
    {"CameraHasOneChannel", "CameraMainAndSub", 2, 1, 0},
    {"NegativeChannel", "CameraMainAndSub", 2, -1, 0},
    {"StreamTwo", "CameraMainAndSub", 2, 0, 2},
    {"NoProfileWithAnH264OrH265Encoder", "CameraWithoutEncoder", 2, 0, 0},
    {"RecorderChannelWithOnlyH265", "Recorder", 0, 2, 0},
    {"RecorderHasThreeChannels", "Recorder", 0, 3, 0},
};

INSTANTIATE_TEST_SUITE_P(Devices, RealPlayRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto &info) { return std::string(info.param.name); });

struct UriCase {
    const char *name;
    std::string more;
};

void PrintTo(const UriCase &c, std::ostream *os) { *os << c.name; }

class RealPlayUri : public RealPlay, public ::testing::WithParamInterface<UriCase> {};

// Here the refusal comes after the device was asked. The single request for "main" also shows that
// a failed start neither asks again nor falls back to the sub profile.
TEST_P(RealPlayUri, StartFailsOnAStreamUriThatCannotBePlayed)
{
    START_DEVICE_OR_SKIP("CameraMainAndSub", GetParam().more);
    const int32_t id = login();
    ASSERT_GT(id, 0);
    FrameCollector frames;
    EXPECT_EQ(ONVIF_SDK_StartRealPlay(id, play_param(0, 0), &FrameCollector::deliver,
                                      frames.user()),
              ONVIF_SDK_ERR_FAILED);
    EXPECT_EQ(stream_uri_requests(), std::vector<std::string>{"main"});
    onvifc_logout(id);
}

// The domain "invalid" is reserved and never resolves, so the first case doesn't depend on the
// network the test runs in.
const UriCase kUris[] = {
    // Only a dotted IPv4 host can be replaced by the login address.
    {"HostIsAName", ", \"stream_host\": \"camera.invalid\""},
    // start_device points the streams at port 1 when nothing is to play.
    {"NothingListensOnItsPort", ""},
    {"NotRtsp", ", \"stream_uris\": {\"main\": \"http://127.0.0.1:8554/main\"}"},
};

INSTANTIATE_TEST_SUITE_P(Devices, RealPlayUri, ::testing::ValuesIn(kUris),
                         [](const auto &info) { return std::string(info.param.name); });

// No device is started, so these refusals must come from the tables of logins and handles alone.
// Both handle values lie below the first one ever given out.
TEST_F(RealPlay, UnknownLoginAndHandleAreRefused)
{
    FrameCollector frames;
    EXPECT_EQ(ONVIF_SDK_StartRealPlay(987654, play_param(0, 0), &FrameCollector::deliver,
                                      frames.user()),
              ONVIF_SDK_ERR_FAILED);
    EXPECT_EQ(ONVIF_SDK_StopRealPlay(1), -1);
    EXPECT_EQ(ONVIF_SDK_StopRealPlay(-5), -1);
}

struct ModelCase {
    const char *name;
    const char *scenario;
    int32_t devType;
    int32_t channels;
    // Per channel the tokens of stream 0 and 1 ("" for none), as one text
    // "main/sub|main/sub".
    const char *tokens;
};

void PrintTo(const ModelCase &c, std::ostream *os) { *os << c.name; }

class ChannelModel : public RealPlay, public ::testing::WithParamInterface<ModelCase> {};

// Writes the model as one line that can be compared at a glance. A channel with one stream gives
// "main/", one without streams gives "/", and channels are joined by "|". The index check makes
// sure that a channel's position and its own number agree.
std::string model_tokens(st_devNode *node)
{
    std::string text;
    for (int32_t c = 0; c < onvifc_channel_count(node); c++) {
        onvifc_channel channel;
        EXPECT_EQ(onvifc_copy_channel(node, c, &channel), 1);
        EXPECT_EQ(channel.index, c);
        if (c > 0)
            text += "|";
        text += std::string(channel.stream_count > 0 ? channel.streams[0].token : "") + "/" +
                (channel.stream_count > 1 ? channel.streams[1].token : "");
    }
    return text;
}

TEST_P(ChannelModel, ProfilesPlayAsTheirChannelsAndStreams)
{
    const ModelCase &c = GetParam();
    START_DEVICE_OR_SKIP(c.scenario);
    const int32_t id = login(c.devType);
    ASSERT_GT(id, 0);
    // A login alone has no channel model, so it is loaded here directly, without a live start.
    ASSERT_EQ(onvifc_load_profiles(id, "test"), 1);
    {
        // The inner block releases the record before the logout below.
        Record record(id);
        EXPECT_EQ(onvifc_channel_count(record.node), c.channels);
        // The count kept in the login record has to follow the model, not only the function that
        // counts its channels.
        EXPECT_EQ(record.node->channelnum, c.channels);
        EXPECT_EQ(model_tokens(record.node), c.tokens);
    }
    onvifc_logout(id);
}

// A lone main profile leaves stream 1 empty ("main/"), while a lone small profile fills both
// streams ("only/only"). In the recorder the second source follows the same rule with
// "ch2_sub/ch2_sub", and the third stays in the list as "/" although nothing in it can play, so
// the count is 3.
const ModelCase kModels[] = {
    {"MainAndSub", "CameraMainAndSub", 2, 1, "main/sub"},
    {"MainOnly", "CameraMainOnly", 2, 1, "main/"},
    {"OneSmallProfilePlaysAsBoth", "CameraOneSmallProfile", 2, 1, "only/only"},
    // 1280 x 960 is neither main nor sub: the small profile plays as both.
    {"MainTooTallFallsBackToTheSmallOne", "CameraMainTooTall", 2, 1, "small/small"},
    // Only sub-sized profiles of three size classes: the widest plays as main,
    // the lightest other class as sub.
    {"SubClassesOnly", "CameraSubClassesOnly", 2, 1, "hd/qvga"},
    {"H265MainBesideProfilesThatCannotPlay", "CameraH265BesideUnplayable", 2, 1, "h265/"},
    // A camera profile list read as a recorder: one channel per source.
    {"RecorderChannels", "Recorder", 0, 3, "ch1_main/ch1_sub|ch2_sub/ch2_sub|/"},
};

INSTANTIATE_TEST_SUITE_P(Devices, ChannelModel, ::testing::ValuesIn(kModels),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(RealPlay, StreamEntriesCarryEncoderPtzAndAnalytics)
{
    START_DEVICE_OR_SKIP("CameraMainAndSub");
    const int32_t id = login();
    ASSERT_GT(id, 0);
    ASSERT_EQ(onvifc_load_profiles(id, "test"), 1);
    // Held until the test returns, so it is released only after the logout at the end.
    Record record(id);
    onvifc_stream_entry main, sub;
    ASSERT_EQ(onvifc_copy_stream(record.node, 0, 0, &main), 1);
    ASSERT_EQ(onvifc_copy_stream(record.node, 0, 1, &sub), 1);
    // Stream 2 and channel 1 are the first values out of range. Both refused copies are given sub
    // as their target, so the checks of sub further down see what is left in it after them.
    EXPECT_EQ(onvifc_copy_stream(record.node, 0, 2, &sub), ONVIF_SDK_ERR_FAILED);
    EXPECT_EQ(onvifc_copy_stream(record.node, 1, 0, &sub), ONVIF_SDK_ERR_FAILED);

    EXPECT_STREQ(main.encoder.token, "vec_main");
    EXPECT_EQ(main.encoder.encoding, ONVIFC_ENCODING_H264);
    EXPECT_EQ(main.encoder.width, 1920);
    EXPECT_EQ(main.encoder.height, 1080);
    EXPECT_TRUE(main.encoder.has_rate);
    EXPECT_EQ(main.encoder.frame_rate_limit, 25);
    EXPECT_EQ(main.encoder.bitrate_limit, 4096);
    EXPECT_TRUE(main.encoder.has_h264);
    EXPECT_EQ(main.encoder.gov_length, 50);
    EXPECT_EQ(main.encoder.h264_profile, ONVIFC_H264_MAIN);
    // An ASSERT, since the PTZ fields below mean something only when this flag is set.
    ASSERT_TRUE(main.has_ptz);
    EXPECT_STREQ(main.ptz.token, "ptz_main");
    EXPECT_STREQ(main.ptz.node_token, "ptz_node");
    EXPECT_TRUE(main.ptz.has_default_speed);
    EXPECT_FLOAT_EQ(main.ptz.pan_tilt_x, 0.5f);
    EXPECT_FLOAT_EQ(main.ptz.zoom_x, 0.75f);
    EXPECT_FALSE(sub.has_ptz);
    // The camera's analytics token sits on the first stream, taken from the
    // sub profile since the main one has none.
    EXPECT_STREQ(main.analytics_token, "vac_sub");
    EXPECT_STREQ(sub.analytics_token, "");
    onvifc_logout(id);
}

TEST_F(RealPlay, ReadersNeverSeeTheModelBeingReplaced)
{
    START_DEVICE_OR_SKIP("CameraMainAndSub");
    const int32_t id = login();
    ASSERT_GT(id, 0);
    ASSERT_EQ(onvifc_load_profiles(id, "test"), 1);
    Record record(id);
    // Both are atomic because two threads use them: the main thread ends the loop through done,
    // and the reader counts its misses in bad, which is checked after the join.
    std::atomic<bool> done{false};
    std::atomic<int> bad{0};
    std::thread reader([&] {
        onvifc_stream_entry entry;
        while (!done) {
            // AddressSanitizer catches a read of a freed model.
            if (onvifc_copy_stream(record.node, 0, 1, &entry) != 1 ||
                std::string(entry.token) != "sub")
                ++bad;
        }
    });
    // Each load replaces the model while the reader copies from it. These must stay EXPECTs: an
    // ASSERT would return with the thread still joinable, and its destructor would then end the
    // whole program.
    for (int i = 0; i < 20; i++)
        EXPECT_EQ(onvifc_load_profiles(id, "test"), 1);
    // Must come before the join, which would otherwise wait for a reader that never leaves its
    // loop.
    done = true;
    reader.join();
    EXPECT_EQ(bad, 0);
    onvifc_logout(id);
}

// Both logins go to the same device, so sizes kept per device or globally would let the second
// write of stream 1 overwrite the first.
TEST_F(RealPlay, CurrentStreamSizesBelongToEachLogin)
{
    START_DEVICE_OR_SKIP("CameraMainAndSub");
    const int32_t first = login(), second = login();
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    {
        Record a(first), b(second);
        EXPECT_EQ(onvifc_set_current_size(a.node, 1, 704, 576), 1);
        EXPECT_EQ(onvifc_set_current_size(b.node, 1, 352, 288), 1);
        // Only streams 0 and 1 have a size; the refused call must not disturb the 704 x 576 read
        // back below.
        EXPECT_EQ(onvifc_set_current_size(a.node, 2, 1, 1), ONVIF_SDK_ERR_FAILED);
        int32_t w = 0, h = 0;
        EXPECT_EQ(onvifc_get_current_size(a.node, 1, &w, &h), 1);
        EXPECT_EQ(w, 704);
        EXPECT_EQ(h, 576);
        EXPECT_EQ(onvifc_get_current_size(b.node, 1, &w, &h), 1);
        EXPECT_EQ(w, 352);
        EXPECT_EQ(h, 288);
        // A stream whose size was never set answers with success and zero. As w still held 352
        // from the read before, the zero must really have been written.
        EXPECT_EQ(onvifc_get_current_size(b.node, 0, &w, &h), 1);
        EXPECT_EQ(w, 0);
    }
    onvifc_logout(first);
    onvifc_logout(second);
}

} // namespace

#undef START_DEVICE_OR_SKIP
