// Live streams: real H.264/H.265 at the stream's rate, starting with an
// I-frame whose picture carries device, channel and stream; stop means stop.
#include "DevEmuStreamCache.h"
#include "DevEmuWorldFile.h"
#include "DevEmuTestSupport.h"
#include "VideoDecoder.h"

extern "C" {
#include <libavutil/frame.h>
}

// libx265 keeps some encoder tables until the process ends.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
    // LeakSanitizer calls this hook by name and then ignores leaks whose call stack passes through
    // a matching module. The default visibility keeps the symbol findable in a build that hides
    // its symbols.
    return "leak:libx265.so\n";
}

namespace {

// Decodes the pictures in order until one yields a marker from its brightness plane. False when
// there are no pictures, the decoder does not open or no marker can be read. The codec of the
// first picture is used for all of them.
bool ReadMarker(const std::vector<SCollectedFrame>& pictures, SPictureMarker& marker) {
    CVideoDecoder decoder;
    if (pictures.empty() ||
        !decoder.Open(pictures[0].codec == EDevEmuCodec::H265 ? EVideoCodec::H265 : EVideoCodec::H264))
        return false;
    bool read = false;
    // A decoder may take in several pictures before it gives out a frame, so one picture need not
    // be enough.
    for (const SCollectedFrame& picture : pictures) {
        decoder.Decode(picture.bytes.data(), picture.bytes.size(), [&](const AVFrame* frame) {
            // One Decode call may deliver more than one frame; the first marker that was read is
            // kept.
            if (!read)
                read = CPictureMarker::ReadLuma(frame->data[0], frame->linesize[0], frame->width,
                                                frame->height, marker);
        });
        if (read) return true;
    }
    return false;
}

// device is the id used to log in. Channels count from 0, so the third one is 2, and stream is 0
// for main and 1 for sub.
struct SStreamCase {
    const char* name;
    int device;
    int channel;
    int stream;
};

class DevEmuLiveStream : public CDevEmuTest, public ::testing::WithParamInterface<SStreamCase> {};

TEST_P(DevEmuLiveStream, StartsWithAMarkedIFrameAndCountsOnWithoutGaps) {
    const SStreamCase& c = GetParam();
    const int session = LoginAdmin(c.device);
    CFrameCollector frames;
    int stream = 0;
    ASSERT_EQ(world->OpenStream(session, c.channel, c.stream, frames.Callback(), stream), EDevEmuError::Ok);
    ASSERT_TRUE(frames.WaitForPictures(30));
    // Stopped before the pictures are copied. More than 30 may have come by then, and the loop
    // below checks them all.
    ASSERT_EQ(world->StopStream(stream), EDevEmuError::Ok);

    const auto pictures = frames.Pictures();
    EXPECT_EQ(pictures[0].kind, EDevEmuFrameKind::VideoI);
    // At 25 pictures a second they are 40 ms apart, so picture 3 has ptsMs 120. Audio has been
    // filtered out here, so video must have a numbering of its own that audio blocks do not use
    // up.
    for (size_t i = 0; i < pictures.size(); ++i) {
        EXPECT_EQ(pictures[i].sequence, i);
        EXPECT_EQ(pictures[i].ptsMs, static_cast<int64_t>(i) * 40);
    }
    // Shows that the picture itself belongs to the stream asked for, which the frame's fields
    // alone could not prove.
    SPictureMarker marker;
    ASSERT_TRUE(ReadMarker(pictures, marker));
    EXPECT_EQ(marker.device, static_cast<uint32_t>(c.device));
    EXPECT_EQ(marker.channel, static_cast<uint32_t>(c.channel));
    EXPECT_EQ(marker.stream, static_cast<uint32_t>(c.stream));
    world->Logout(session);
}

INSTANTIATE_TEST_SUITE_P(Cases, DevEmuLiveStream,
                         ::testing::Values(SStreamCase{"CameraMain", 1, 0, 0},
                                           SStreamCase{"RecorderThirdChannelSub", 2, 2, 1},
                                           SStreamCase{"DigitalChannelMain", 3, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CDevEmuTest, DigitalRecorderSendsH265WhenAnEncoderExists) {
    SDevEmuWorldSettings settings = CDevEmuWorldFile::Demo();
    // Changes the main stream only; the sub streams keep the codec of the demo.
    for (SDevEmuChannel& channel : settings.devices[2].channels) channel.main.codec = EDevEmuCodec::H265;
    // Replaces the world that SetUp loaded, so it has to come before the login.
    world->Load(settings);
    const int session = LoginAdmin(3);
    CFrameCollector frames;
    int stream = 0;
    ASSERT_EQ(world->OpenStream(session, 0, 0, frames.Callback(), stream), EDevEmuError::Ok);
    ASSERT_TRUE(frames.WaitForPictures(1));
    world->StopStream(stream);
    // H.265 depends on an encoder being present on the machine. Without one the stream must fall
    // back to H.264 and still run.
    const EDevEmuCodec expected = CDevEmuStreamCache::HasEncoder(EDevEmuCodec::H265)
                                      ? EDevEmuCodec::H265
                                      : EDevEmuCodec::H264;
    EXPECT_EQ(frames.Pictures()[0].codec, expected);
}

TEST_F(CDevEmuTest, PacesPicturesAtTheStreamRate) {
    // Real time here: 25 pictures a second, checked in a wide band.
    CDevEmuTimescale::SetFactor(1.0);
    const int session = LoginAdmin(2);
    CFrameCollector frames;
    int stream = 0;
    ASSERT_EQ(world->OpenStream(session, 0, 1, frames.Callback(), stream), EDevEmuError::Ok);
    // The first picture may need the video to be made first, so the measurement starts only after
    // it.
    ASSERT_TRUE(frames.WaitForPictures(1));
    const auto start = std::chrono::steady_clock::now();
    const size_t first = frames.Pictures().size();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const size_t counted = frames.Pictures().size() - first;
    // Uses the time that really passed, since a busy machine can sleep longer than two seconds.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    world->StopStream(stream);
    // For exactly 2 seconds 50 pictures are due, and the band runs from above 25 to below 77. The
    // extra 2 allows for pictures at the edges of the interval.
    EXPECT_GT(counted, 0.5 * 25 * seconds);
    EXPECT_LT(counted, 1.5 * 25 * seconds + 2);
}

// A scene shows the device's name, so its loop is made per name; plain
// markers show none, and devices that differ only in it share one loop.
TEST_F(CDevEmuTest, SceneLoopsAreMadePerNameAndMarkerLoopsAreShared) {
    // One cache serves the whole process, so the loops made here outlive this test's world.
    CDevEmuStreamCache& cache = CDevEmuStreamCache::Instance();
    const SDevEmuStreamSpec spec{96, 80, 25, 5, EDevEmuCodec::H264};
    const auto gate = cache.Video(spec, 61, 0, 1, EDevEmuPicture::Scene, QStringLiteral("Gate"));
    const auto yard = cache.Video(spec, 61, 0, 1, EDevEmuPicture::Scene, QStringLiteral("Yard"));
    // Both must exist before their units are read below.
    ASSERT_TRUE(gate && yard);
    EXPECT_NE(gate, yard);
    // Two separate loops are not enough: their bytes must differ too, which shows that the name
    // reached the picture.
    EXPECT_NE(gate->units[0].bytes, yard->units[0].bytes);
    // The same pointer comes back, so asking again with the same values makes no second loop.
    EXPECT_EQ(cache.Video(spec, 61, 0, 1, EDevEmuPicture::Scene, QStringLiteral("Gate")), gate);
    const auto marker = cache.Video(spec, 61, 0, 1, EDevEmuPicture::Marker, QStringLiteral("Gate"));
    EXPECT_NE(marker, gate);
    // The other name gives the same loop, because a marker does not depend on it. Leaving out the
    // picture kind and the name, as below, means the plain marker.
    EXPECT_EQ(cache.Video(spec, 61, 0, 1, EDevEmuPicture::Marker, QStringLiteral("Yard")), marker);
    EXPECT_EQ(cache.Video(spec, 61, 0, 1), marker);
}

TEST_F(CDevEmuTest, CameraSendsG711BlocksBesidePictures) {
    const int session = LoginAdmin(1);
    CFrameCollector frames;
    int stream = 0;
    ASSERT_EQ(world->OpenStream(session, 0, 0, frames.Callback(), stream), EDevEmuError::Ok);
    ASSERT_TRUE(frames.WaitForPictures(10));
    world->StopStream(stream);
    size_t blocks = 0;
    for (const SCollectedFrame& f : frames.All())
        if (f.kind == EDevEmuFrameKind::Audio) {
            // G.711 uses one byte a sample, so at 8000 samples a second 320 bytes last 40 ms, as
            // long as one picture.
            EXPECT_EQ(f.bytes.size(), 320u);
            ++blocks;
        }
    // Ten pictures span about as much time as ten blocks. Asking for more than three leaves room
    // for either to run ahead.
    EXPECT_GT(blocks, 3u);
}

TEST_F(CDevEmuTest, NoCallbackFollowsStopEvenFromInsideTheCallback) {
    const int session = LoginAdmin(2);
    CFrameCollector outside;
    int stream = 0;
    ASSERT_EQ(world->OpenStream(session, 1, 1, outside.Callback(), stream), EDevEmuError::Ok);
    ASSERT_TRUE(outside.WaitForPictures(3));
    ASSERT_EQ(world->StopStream(stream), EDevEmuError::Ok);
    const size_t stopped = outside.Count();
    // The first stop released the id, so a second one is refused and not quietly accepted.
    EXPECT_EQ(world->StopStream(stream), EDevEmuError::BadArgument);

    // Stopping from inside its own callback must neither deadlock nor crash.
    std::atomic<int> ownId{0};
    // Counts the callbacks of the second stream, whose frames are not collected.
    std::atomic<int> inside{0};
    std::atomic<bool> stoppedInside{false};
    ASSERT_EQ(world->OpenStream(session, 1, 1, [&](const SDevEmuFrame&) {
        ++inside;
        // The callback can run before OpenStream has returned, when the id is not known yet. It
        // then reads 0 and leaves the stop to a later frame.
        const int id = ownId.load();
        // exchange lets just one callback make the stop, however many frames come in.
        if (id && !stoppedInside.exchange(true)) {
            EXPECT_EQ(world->StopStream(id), EDevEmuError::Ok);
        }
    }, stream), EDevEmuError::Ok);
    ownId = stream;
    for (int i = 0; i < 2000 && !stoppedInside; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(stoppedInside);
    // The flag is set before StopStream is called, so the stop may still be under way when the
    // test sees it. This gives it time to finish before the count is taken.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const int countAtStop = inside.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(inside.load(), countAtStop);
    EXPECT_TRUE(world->OpenStreams().empty());
    // The second stream ran on the same channel, and the collector of the first must not have
    // received any of it.
    EXPECT_EQ(outside.Count(), stopped);
    world->Logout(session);
}

TEST_F(CDevEmuTest, StallKnobHoldsPicturesAndStartFailureRefuses) {
    const int session = LoginAdmin(2);
    CFrameCollector frames;
    int stream = 0;
    ASSERT_EQ(world->OpenStream(session, 0, 1, frames.Callback(), stream), EDevEmuError::Ok);
    ASSERT_TRUE(frames.WaitForPictures(2));
    SDevEmuFaults faults;
    faults.streamStall = true;
    world->SetFaults(2, faults);
    // Lets a picture already under way arrive before the count that has to stand still.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const size_t stalled = frames.Pictures().size();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(frames.Pictures().size(), stalled);
    faults.streamStall = false;
    world->SetFaults(2, faults);
    // The same stream goes on once the knob is off, without being opened again: three more
    // pictures must arrive.
    EXPECT_TRUE(frames.WaitForPictures(stalled + 3));

    // Refuses new streams only; the one already open stays open, as the count of 1 below shows.
    faults.startFailure = true;
    world->SetFaults(2, faults);
    int refused = 0;
    EXPECT_EQ(world->OpenStream(session, 0, 0, frames.Callback(), refused), EDevEmuError::StartFailed);
    // startFailure is still on, so the channel has to be checked before the fault is applied.
    EXPECT_EQ(world->OpenStream(session, 9, 0, frames.Callback(), refused), EDevEmuError::NoSuchChannel);
    EXPECT_EQ(world->OpenStreams().size(), 1u);
    // Ends the open stream while its collector still exists.
    world->Logout(session);
}

}  // namespace
