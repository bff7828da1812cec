// Live sessions against GStreamer's RTSP server on 127.0.0.1: every mount
// and every kind of authentication delivers frames through the receive
// thread, the video equals what FFmpeg copies from the same mount, and key
// frames come where the encoder's GOP puts them.
#include "gst_frames.h"
#include "gst_peer.h"

#include "rtsp_client.h"

#include <gtest/gtest.h>

#include <string>

#include <unistd.h>

namespace {

// Guards against a server or a session that stalls, not measurements.
const int k_gst_guard_ms = 30000;

int next_login_id()
{
    static int id = 100;
    return ++id;
}

/* A session of the client under test, stopped when the test ends. */
class LiveSession {
public:
    LiveSession(const std::string &url, const char *user, const char *password,
                FrameCollector *collector, int width = 320, int height = 240)
    {
        RtspClientOptions options;
        options.login_id = next_login_id();
        options.width = width;
        options.height = height;
        handle_ = rtsp_client_open(url.c_str(), user, password, &FrameCollector::deliver,
                                   collector->user(), &options);
    }
    ~LiveSession()
    {
        if (handle_ >= 10000)
            rtsp_client_stop(handle_);
    }
    int32_t handle() const { return handle_; }

private:
    int32_t handle_ = -1;
};

#define START_PEER_OR_SKIP(peer)                                                            \
    do {                                                                                    \
        if (!(peer).start()) {                                                              \
            if ((peer).unavailable())                                                       \
                GTEST_SKIP() << "GStreamer's RTSP server is not available: " << (peer).why_not(); \
            FAIL() << "the server script did not start: " << (peer).why_not();             \
        }                                                                                   \
    } while (0)

bool begins_with_parameter_sets(const std::vector<uint8_t> &payload, bool h265)
{
    const auto units = split_nal_units(payload);
    std::vector<int> leading;
    for (const auto &u : units) {
        if (!is_parameter_set(u, h265))
            break;
        leading.push_back(nal_type(u, h265));
    }
    const std::vector<int> wanted = h265 ? std::vector<int>{32, 33, 34} : std::vector<int>{7, 8};
    return leading.size() >= wanted.size() &&
           std::vector<int>(leading.begin(), leading.begin() + wanted.size()) == wanted;
}

struct DeliveryCase {
    const char *name;
    const char *mount;
    const char *auth;        /* what the server asks for */
    int codec;               /* FrameCodec */
    int audio_type;          /* FrameAudioType, 0 for a stream without audio */
};

const DeliveryCase k_delivery[] = {
    {"h264_sets_in_description_only", "/h264", "none", FRAME_CODEC_H264, 0},
    {"h264_sets_in_band", "/h264-inband", "none", FRAME_CODEC_H264, 0},
    {"h264_stap_a", "/h264-stap", "none", FRAME_CODEC_H264, 0},
    {"h264_many_fu_a_fragments", "/h264-fua", "none", FRAME_CODEC_H264, 0},
    {"h265", "/h265", "none", FRAME_CODEC_H265, 0},
    {"h264_with_pcmu", "/pcmu", "none", FRAME_CODEC_H264, FRAME_AUDIO_MULAW},
    {"h264_with_pcma", "/pcma", "none", FRAME_CODEC_H264, FRAME_AUDIO_ALAW},
    {"audio_first_in_description", "/audio-first", "none", FRAME_CODEC_H264, FRAME_AUDIO_MULAW},
    {"basic", "/pcmu", "basic", FRAME_CODEC_H264, FRAME_AUDIO_MULAW},
    {"digest", "/pcmu", "digest", FRAME_CODEC_H264, FRAME_AUDIO_MULAW},
    {"basic_and_digest_offered", "/h265", "both", FRAME_CODEC_H265, 0},
};

class DeliveryTest : public ::testing::TestWithParam<DeliveryCase> {};

TEST_P(DeliveryTest, MountDeliversFramesInThePrivateFormat)
{
    const DeliveryCase &c = GetParam();
    GstPeerOptions o;
    o.auth = c.auth;
    GstPeer peer(o);
    START_PEER_OR_SKIP(peer);

    FrameCollector frames;
    LiveSession session(peer.url(c.mount), "admin", "12345", &frames);
    ASSERT_GE(session.handle(), 10000);
    const size_t audio_wanted = c.audio_type ? 5 : 0;
    ASSERT_TRUE(frames.wait_for(12, audio_wanted, k_gst_guard_ms))
        << frames.video().size() << " video and " << frames.audio().size() << " audio frames";
    EXPECT_EQ(rtsp_client_is_playing(session.handle()), 1);
    EXPECT_EQ(frames.handle(), session.handle());
    EXPECT_EQ(frames.unreadable(), 0u);

    const bool h265 = c.codec == FRAME_CODEC_H265;
    const auto video = frames.video();
    // Each client has a pipeline of its own, which starts with a key frame.
    EXPECT_EQ(video.front().header.kind, FRAME_KIND_I);
    for (size_t i = 0; i < video.size(); ++i) {
        const ReceivedFrame &f = video[i];
        SCOPED_TRACE("video frame " + std::to_string(i));
        EXPECT_EQ(f.header.payload_len, f.payload.size());
        ASSERT_GE(f.payload.size(), 5u);
        EXPECT_EQ(std::vector<uint8_t>(f.payload.begin(), f.payload.begin() + 4),
                  (std::vector<uint8_t>{0, 0, 0, 1}));
        if (f.header.kind == FRAME_KIND_I) {
            EXPECT_EQ(f.info_type, ONVIF_SDK_FRAME_I);
            EXPECT_EQ(f.header.codec, c.codec);
            EXPECT_EQ(f.header.width, 320u);
            EXPECT_EQ(f.header.height, 240u);
            EXPECT_TRUE(begins_with_parameter_sets(f.payload, h265));
        } else {
            EXPECT_EQ(f.header.kind, FRAME_KIND_P);
            EXPECT_EQ(f.info_type, ONVIF_SDK_FRAME_P);
        }
    }
    for (const ReceivedFrame &f : frames.audio()) {
        EXPECT_EQ(f.info_type, ONVIF_SDK_FRAME_AUDIO);
        EXPECT_EQ(f.header.audio_type, c.audio_type);
        EXPECT_FALSE(f.payload.empty());
        EXPECT_EQ(f.header.payload_len, f.payload.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Mounts, DeliveryTest, ::testing::ValuesIn(k_delivery),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(GstAuthenticationTest, WrongPasswordEndsTheSessionWithoutFrames)
{
    GstPeerOptions o;
    o.auth = "digest";
    GstPeer peer(o);
    START_PEER_OR_SKIP(peer);
    FrameCollector frames;
    RtspClientOptions options;
    options.login_id = next_login_id();
    const int32_t handle = rtsp_client_open(peer.url("/h264").c_str(), "admin", "54321",
                                            &FrameCollector::deliver, frames.user(), &options);
    ASSERT_GE(handle, 10000);
    // The server answers every try with 401 and the session gives up.
    for (int i = 0; i < k_gst_guard_ms / 50 && rtsp_client_is_open(handle); ++i)
        usleep(50000);
    EXPECT_EQ(rtsp_client_is_open(handle), 0);
    EXPECT_EQ(rtsp_client_stop(handle), -1);
    EXPECT_TRUE(frames.video().empty());
}

TEST(GstDefaultPortTest, UrlWithoutPortReachesPort554)
{
    GstPeerOptions o;
    o.address = "127.0.2.54";
    o.port = 554;
    GstPeer peer(o);
    START_PEER_OR_SKIP(peer);
    FrameCollector frames;
    LiveSession session("rtsp://127.0.2.54/h264", nullptr, nullptr, &frames);
    ASSERT_GE(session.handle(), 10000);
    EXPECT_TRUE(frames.wait_for(3, 0, k_gst_guard_ms));
}

TEST(GstPeerGoneTest, ServerThatDiesEndsAndFreesTheSession)
{
    GstPeer peer;
    START_PEER_OR_SKIP(peer);
    const int held_before = rtsp_client_session_count();
    FrameCollector frames;
    RtspClientOptions options;
    options.login_id = next_login_id();
    const int32_t handle = rtsp_client_open(peer.url("/pcmu").c_str(), nullptr, nullptr,
                                            &FrameCollector::deliver, frames.user(), &options);
    ASSERT_GE(handle, 10000);
    ASSERT_TRUE(frames.wait_for(3, 1, k_gst_guard_ms));
    peer.kill_now();

    for (int i = 0; i < k_gst_guard_ms / 50 && rtsp_client_session_count() > held_before; ++i)
        usleep(50000);
    EXPECT_EQ(rtsp_client_is_open(handle), 0);
    EXPECT_EQ(rtsp_client_session_count(), held_before);
    EXPECT_EQ(rtsp_client_stop(handle), -1);
}

struct SequenceCase {
    const char *name;
    const char *mount;
    bool h265;
};

const SequenceCase k_sequence[] = {
    {"h264_sets_in_description_only", "/h264", false},
    {"h264_sets_in_band", "/h264-inband", false},
    {"h264_stap_a", "/h264-stap", false},
    {"h264_many_fu_a_fragments", "/h264-fua", false},
    {"h265", "/h265", true},
};

class NalSequenceTest : public ::testing::TestWithParam<SequenceCase> {};

/* Both receivers read the same bytes: the server's encoder is deterministic
 * and every client gets a pipeline of its own from its first key frame. */
TEST_P(NalSequenceTest, EqualsWhatFfmpegCopiesFromTheSameMount)
{
    const SequenceCase &c = GetParam();
    if (!ffmpeg_available())
        GTEST_SKIP() << "no /usr/bin/ffmpeg";
    GstPeer peer;
    START_PEER_OR_SKIP(peer);
    const int frames_wanted = 25;
    // dump_extra puts the description's parameter sets in front of every key
    // frame, as the client does for key frames that lack them.
    const std::vector<uint8_t> reference = ffmpeg_copy_video(
        peer.url(c.mount), frames_wanted, c.h265 ? "hevc" : "h264");
    ASSERT_FALSE(reference.empty()) << "ffmpeg read nothing";

    FrameCollector frames;
    {
        LiveSession session(peer.url(c.mount), nullptr, nullptr, &frames);
        ASSERT_GE(session.handle(), 10000);
        ASSERT_TRUE(frames.wait_for(frames_wanted, 0, k_gst_guard_ms));
    }
    std::vector<uint8_t> ours;
    const auto video = frames.video();
    for (int i = 0; i < frames_wanted; ++i)
        ours.insert(ours.end(), video[i].payload.begin(), video[i].payload.end());

    // Parameter sets may be repeated or left out in-band; the rest must be
    // the same units in the same order, byte for byte.
    auto pictures = [&](const std::vector<uint8_t> &data, std::vector<std::vector<uint8_t>> *sets) {
        std::vector<std::vector<uint8_t>> rest;
        for (auto &u : split_nal_units(data)) {
            if (is_parameter_set(u, c.h265))
                sets->push_back(u);
            else
                rest.push_back(u);
        }
        return rest;
    };
    std::vector<std::vector<uint8_t>> our_sets;
    std::vector<std::vector<uint8_t>> reference_sets;
    const auto our_units = pictures(ours, &our_sets);
    const auto reference_units = pictures(reference, &reference_sets);
    ASSERT_EQ(our_units.size(), reference_units.size());
    for (size_t i = 0; i < our_units.size(); ++i)
        EXPECT_EQ(our_units[i], reference_units[i]) << "unit " << i;
    ASSERT_FALSE(our_sets.empty());
    for (const auto &set : our_sets) {
        bool known = reference_sets.empty();
        for (const auto &r : reference_sets)
            known = known || r == set;
        EXPECT_TRUE(known) << "parameter set of type " << nal_type(set, c.h265)
                           << " that the stream does not carry";
    }
}

INSTANTIATE_TEST_SUITE_P(Mounts, NalSequenceTest, ::testing::ValuesIn(k_sequence),
                         [](const auto &info) { return std::string(info.param.name); });

struct GopCase {
    const char *name;
    const char *mount;
    int gop;
};

const GopCase k_gop[] = {
    {"h264_gop_10", "/h264", 10},
    {"h264_gop_4_fragmented", "/h264-fua", 4},
    {"h265_gop_6", "/h265", 6},
};

class GopTest : public ::testing::TestWithParam<GopCase> {};

TEST_P(GopTest, KeyFramesComeEveryGopFrames)
{
    const GopCase &c = GetParam();
    GstPeerOptions o;
    o.gop = c.gop;
    o.fps = 25;
    GstPeer peer(o);
    START_PEER_OR_SKIP(peer);
    FrameCollector frames;
    const size_t wanted = static_cast<size_t>(3 * c.gop + 1);
    {
        LiveSession session(peer.url(c.mount), nullptr, nullptr, &frames);
        ASSERT_GE(session.handle(), 10000);
        ASSERT_TRUE(frames.wait_for(wanted, 0, k_gst_guard_ms));
    }
    const auto video = frames.video();
    std::string pattern;
    std::string expected;
    for (size_t i = 0; i < wanted; ++i) {
        pattern += video[i].info_type == ONVIF_SDK_FRAME_I ? 'I' : 'P';
        expected += i % static_cast<size_t>(c.gop) == 0 ? 'I' : 'P';
    }
    EXPECT_EQ(pattern, expected);
}

INSTANTIATE_TEST_SUITE_P(Mounts, GopTest, ::testing::ValuesIn(k_gop),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

#undef START_PEER_OR_SKIP
