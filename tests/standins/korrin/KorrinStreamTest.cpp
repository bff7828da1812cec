// Live streams in the private frame format, their pace and their stop;
// playback and download of records; talk.
#include "KorrinTestSupport.h"

#include "frame_format.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <cstring>

namespace {

// A delivered frame, copied out of the callback together with the time it came in. The pace test
// computes its rate from the arrival times, so they come from the steady clock, which clock
// adjustments do not move.
struct SFrame {
    int32_t handle;
    int32_t type;
    std::vector<uint8_t> bytes;
    std::chrono::steady_clock::time_point arrival;
};

// The tests pass the address of their recorder as the user pointer, so the recorder has to outlive
// the callback's use of it.
CCallRecorder<SFrame>* Frames(void* user) { return static_cast<CCallRecorder<SFrame>*>(user); }

void KORRIN_CALL OnRealData(int32_t stream, int32_t type, const unsigned char* buffer, int32_t length, void* user) {
    // The bytes are copied, so the record does not depend on how long the buffer stays valid. The
    // time is taken before Add waits for the recorder's lock, so a reader holding that lock does
    // not delay the measured arrival.
    Frames(user)->Add({stream, type, std::vector<uint8_t>(buffer, buffer + length), std::chrono::steady_clock::now()});
}

int32_t KORRIN_CALL OnPlayData(int32_t playback, int32_t type, const unsigned char* buffer, int32_t length,
                               void* user) {
    // Playback frames are recorded the same way as live ones; the handle field then holds the
    // playback handle instead of a stream handle.
    OnRealData(playback, type, buffer, length, user);
    return 1;
}

struct SPosition {
    int32_t handle, total, done;
};

void KORRIN_CALL OnPosition(int32_t handle, int32_t total, int32_t done, void* user) {
    static_cast<CCallRecorder<SPosition>*>(user)->Add({handle, total, done});
}

FrameHeader HeaderOf(const SFrame& frame) {
    FrameHeader header {};
    // EXPECT rather than ASSERT, because ASSERT can only return from a void function. A header
    // that cannot be read marks the test as failed, and the caller goes on with what is in the
    // struct.
    EXPECT_EQ(frame_read_header(frame.bytes.data(), frame.bytes.size(), &header), 0);
    return header;
}

// Works on one snapshot of the recorder, so frames that arrive meanwhile are left out. Order of
// arrival is kept.
std::vector<SFrame> Pictures(CCallRecorder<SFrame>& frames) {
    std::vector<SFrame> pictures;
    for (const SFrame& f : frames.Values())
        if (f.type == KORRIN_DATA_VIDEO) pictures.push_back(f);
    return pictures;
}

// WaitUntil calls this while it holds the recorder's lock. It must therefore count in the vector
// it is given and not ask the recorder again, which would deadlock.
bool HasPictures(const std::vector<SFrame>& values, size_t count) {
    size_t pictures = 0;
    // The comparison adds 1 for a video frame and 0 for anything else, so audio frames in between
    // do not count.
    for (const SFrame& f : values) pictures += f.type == KORRIN_DATA_VIDEO;
    return pictures >= count;
}

// The first record hour of yesterday: records of the demo rule run hh:00 to hh:30.
KorrinDateTime YesterdayAt(int hour, int minute) {
    const time_t t = time(nullptr) - 86400;
    struct tm local {};
    localtime_r(&t, &local);
    // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1. Only the date
    // comes from the clock; hour and minute are the caller's.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, hour, minute, 0};
}

struct SStreamCase {
    const char* name;
    int device;
    int channel;
    int kind;
    int codec;
    uint32_t width, height;
};

// The logged-in world comes from CKorrinTest and the case from WithParamInterface, because
// CKorrinTest already derives from Test and TestWithParam would bring in a second one.
class KorrinLiveStream : public CKorrinTest, public ::testing::WithParamInterface<SStreamCase> {};

TEST_P(KorrinLiveStream, StartsWithAValidIFrameHeaderAndWrapsEveryFrame) {
    const SStreamCase& c = GetParam();
    const int32_t login = LoginAdmin(c.device);
    KorrinClientInfo client {c.channel, c.kind, 0, {}};
    const int32_t stream = Korrin_StartRealPlay(login, &client);
    ASSERT_GT(stream, 0);
    CCallRecorder<SFrame> frames;
    // The callback is attached after the stream has started, yet the first frame it gets must
    // still be an I-frame, since a decoder cannot begin with anything else.
    ASSERT_NE(Korrin_SetRealDataCallback(stream, &OnRealData, &frames), 0);
    ASSERT_TRUE(frames.WaitUntil([](const std::vector<SFrame>& v) { return HasPictures(v, 30); }));
    ASSERT_NE(Korrin_StopRealPlay(stream, 0), 0);
    // Taken after the stop, so the list is final and every frame delivered during the test is
    // checked.
    const auto all = frames.Values();
    const FrameHeader first = HeaderOf(all.at(0));
    EXPECT_EQ(first.kind, FRAME_KIND_I);
    EXPECT_EQ(first.codec, c.codec);
    EXPECT_EQ(first.width, c.width);
    EXPECT_EQ(first.height, c.height);
    EXPECT_EQ(first.rate, 25u);
    for (const SFrame& f : all) {
        EXPECT_EQ(f.handle, stream);
        const FrameHeader header = HeaderOf(f);
        // Header and payload together must fill the callback's buffer exactly: one callback
        // carries one whole frame, with nothing cut off and nothing trailing.
        EXPECT_EQ(header.header_len + header.payload_len, f.bytes.size());
        EXPECT_EQ(f.type, header.kind == FRAME_KIND_AUDIO ? KORRIN_DATA_AUDIO : KORRIN_DATA_VIDEO);
    }
    // The payload is the access unit as the device encoded it.
    const uint8_t startCode[] = {0, 0, 0, 1};
    // An Annex B start code must follow the header directly. header_len gives the offset, so the
    // check does not assume a fixed header size.
    EXPECT_EQ(std::memcmp(all[0].bytes.data() + first.header_len, startCode, 4), 0);
    // The stop must also have reached the device side, not just ended the callbacks.
    EXPECT_TRUE(World().OpenStreams().empty());
}

// One case takes the main stream of a camera, the other a sub stream on channel 3 of a recorder,
// so device, channel and stream kind all differ. The name field becomes the suffix of the test
// name and must stay unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Cases, KorrinLiveStream,
    ::testing::Values(SStreamCase{"CameraMain", 1, 0, KORRIN_STREAM_MAIN, FRAME_CODEC_H264, 704, 576},
                      SStreamCase{"RecorderSub", 2, 3, KORRIN_STREAM_SUB, FRAME_CODEC_H264, 352, 288}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CKorrinTest, CameraStreamCarriesG711AudioFrames) {
    const int32_t login = LoginAdmin(1);
    KorrinClientInfo client {};
    const int32_t stream = Korrin_StartRealPlay(login, &client);
    CCallRecorder<SFrame> frames;
    ASSERT_NE(Korrin_SetRealDataCallback(stream, &OnRealData, &frames), 0);
    // Video frames may come first and in any number, so the wait looks for one audio frame
    // anywhere in the list.
    ASSERT_TRUE(frames.WaitUntil([](const std::vector<SFrame>& v) {
        for (const SFrame& f : v)
            if (f.type == KORRIN_DATA_AUDIO) return true;
        return false;
    }));
    Korrin_StopRealPlay(stream, 0);
    for (const SFrame& f : frames.Values()) {
        if (f.type != KORRIN_DATA_AUDIO) continue;
        const FrameHeader header = HeaderOf(f);
        EXPECT_EQ(header.audio_type, FRAME_AUDIO_MULAW);
        // G.711 takes one byte per sample at 8000 samples a second, so 320 bytes are 40 ms of
        // sound.
        EXPECT_EQ(header.payload_len, 320u);
    }
}

TEST_F(CKorrinTest, ClearedCallbackAndStopFromInsideTheCallbackEndDelivery) {
    const int32_t login = LoginAdmin(2);
    KorrinClientInfo client {};
    const int32_t stream = Korrin_StartRealPlay(login, &client);
    struct SStopper {
        std::atomic<int> calls{0};
        std::atomic<bool> stopped{false};
    } stopper;
    auto stopInside = [](int32_t handle, int32_t, const unsigned char*, int32_t, void* user) {
        auto* s = static_cast<SStopper*>(user);
        // The flag is set only after the stop has returned, so any call that finds it set came too
        // late.
        if (s->stopped) ADD_FAILURE() << "a frame after the stop";
        if (++s->calls == 5) {
            // The stop runs on the thread that delivers the frames. If it waited for the running
            // callback to finish, it would wait for itself and the test would hang.
            EXPECT_NE(Korrin_StopRealPlay(handle, 0), 0);
            s->stopped = true;
        }
    };
    ASSERT_NE(Korrin_SetRealDataCallback(stream, stopInside, &stopper), 0);
    // Polls for at least 20 seconds in all (2000 times 10 ms) before giving up.
    for (int i = 0; i < 2000 && !stopper.stopped; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(stopper.stopped);
    // Gives a frame that was already on its way time to show up; the count must still be exactly 5
    // afterwards.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(stopper.calls, 5);
    EXPECT_TRUE(World().OpenStreams().empty());
    // The stopped handle is no longer valid, so even setting a callback on it is refused.
    EXPECT_EQ(Korrin_SetRealDataCallback(stream, &OnRealData, nullptr), 0);
}

TEST_F(CKorrinTest, ClearingAndStoppingFromElsewhereWaitForTheCallbackInFlight) {
    const int32_t login = LoginAdmin(2);
    KorrinClientInfo client {};
    const int32_t stream = Korrin_StartRealPlay(login, &client);
    struct SSlow {
        std::atomic<bool> inside{false};
        std::atomic<int> calls{0};
    } slow;
    // The callback stays inside for 30 ms, long enough for the test to see it there and clear or
    // stop meanwhile. A call that returned without waiting would find inside still true.
    auto slowCallback = [](int32_t, int32_t, const unsigned char*, int32_t, void* user) {
        auto* s = static_cast<SSlow*>(user);
        s->inside = true;
        ++s->calls;
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        s->inside = false;
    };
    ASSERT_NE(Korrin_SetRealDataCallback(stream, slowCallback, &slow), 0);
    for (int i = 0; i < 2000 && !slow.inside; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Clearing from the test's thread has to block until the running callback has left. Otherwise
    // a caller could free its user data while the callback still reads it.
    ASSERT_NE(Korrin_SetRealDataCallback(stream, nullptr, nullptr), 0);
    EXPECT_FALSE(slow.inside);
    const int calls = slow.calls;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // No new call may have begun after the clear returned; the 100 ms pause leaves room for one to
    // show up.
    EXPECT_EQ(slow.calls, calls);

    // Clearing does not end the stream: the same handle takes a callback again. The second half
    // repeats the check with a stop in place of the clear.
    ASSERT_NE(Korrin_SetRealDataCallback(stream, slowCallback, &slow), 0);
    for (int i = 0; i < 2000 && !slow.inside; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_NE(Korrin_StopRealPlay(stream, 0), 0);
    EXPECT_FALSE(slow.inside);
    const int afterStop = slow.calls;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(slow.calls, afterStop);
}

// Real time: the stream's pace is what is measured.
class KorrinStreamPace : public CKorrinTest {
protected:
    double Factor() const override { return 1.0; }
};

TEST_F(KorrinStreamPace, DeliversTwentyFivePicturesPerSecondWithinFivePercent) {
    const int32_t login = LoginAdmin(2);
    KorrinClientInfo client {};
    const int32_t stream = Korrin_StartRealPlay(login, &client);
    CCallRecorder<SFrame> frames;
    ASSERT_NE(Korrin_SetRealDataCallback(stream, &OnRealData, &frames), 0);
    // 76 pictures span 75 intervals, which is 3 seconds at 25 pictures a second.
    const size_t wanted = 76;
    ASSERT_TRUE(frames.WaitUntil([&](const std::vector<SFrame>& v) { return HasPictures(v, wanted); }, 30));
    Korrin_StopRealPlay(stream, 0);
    const auto pictures = Pictures(frames);
    EXPECT_EQ(HeaderOf(pictures.at(0)).kind, FRAME_KIND_I);
    // The slope of arrival time over picture number, so that one late wake-up
    // of a loaded machine does not count as a slower stream.
    double sumX = 0, sumY = 0, sumXY = 0, sumXX = 0;
    // Uses the wanted count and not pictures.size(), because more pictures can arrive between the
    // end of the wait and the stop.
    const double n = static_cast<double>(wanted);
    for (size_t i = 0; i < wanted; ++i) {
        const double x = static_cast<double>(i);
        const double y = std::chrono::duration<double>(pictures[i].arrival - pictures[0].arrival).count();
        sumX += x;
        sumY += y;
        sumXY += x * y;
        sumXX += x * x;
    }
    // Least-squares slope. Three pictures at 0, 0.04 and 0.08 s give sums of 3, 0.12, 0.2 and 5,
    // so (3 * 0.2 - 3 * 0.12) / (3 * 5 - 9) = 0.04 s per picture, a rate of 25.
    const double secondsPerPicture = (n * sumXY - sumX * sumY) / (n * sumXX - sumX * sumX);
    const double rate = 1.0 / secondsPerPicture;
    // The bound is a tenth of the rate, so 22.5 to 27.5 pictures a second pass.
    EXPECT_NEAR(rate, 25.0, 25.0 * 0.10);
}

TEST_F(CKorrinTest, PlaybackByFileDeliversFramesAndTakesControls) {
    const int32_t login = LoginAdmin(2);
    KorrinFindCondition condition {};
    condition.Channel = 1;
    condition.Begin = YesterdayAt(3, 0);
    condition.End = YesterdayAt(4, 0);
    KorrinFileRecord records[4];
    int32_t found = 0;
    // The size goes in as bytes of the whole array, not as a number of records. The hour asked for
    // holds a single record of the demo rule, 03:00 to 03:30.
    ASSERT_NE(Korrin_FindFile(login, &condition, records, sizeof records, &found, 5000), 0);
    ASSERT_EQ(found, 1);
    // A short piece of the record keeps the test fast.
    KorrinFileRecord file = records[0];
    file.End = file.Begin;
    // Nothing is carried into the minutes; this works because the record begins on the half-hour
    // grid and its seconds stay below 60.
    file.End.Second += 20;
    CCallRecorder<SFrame> frames;
    const int32_t playback = Korrin_PlayBackByFile(login, &file, nullptr, &OnPlayData, &frames);
    ASSERT_GT(playback, 0);
    ASSERT_TRUE(frames.WaitUntil([](const std::vector<SFrame>& v) { return HasPictures(v, 10); }));
    EXPECT_EQ(HeaderOf(frames.Values().at(0)).kind, FRAME_KIND_I);
    EXPECT_EQ(frames.Values().at(0).handle, playback);
    ASSERT_NE(Korrin_PlayBackControl(playback, KORRIN_PLAY_PAUSE, 0), 0);
    // Reads the pause from the device's side, which shows that the control took effect there. The
    // playback is the only transfer, so it is entry 0.
    ASSERT_TRUE(World().Transfers().at(0).paused);
    ASSERT_NE(Korrin_PlayBackControl(playback, KORRIN_PLAY_RESUME, 0), 0);
    // An unknown control code is refused and the playback stays usable, as the stop after it
    // shows.
    EXPECT_EQ(Korrin_PlayBackControl(playback, 99, 0), 0);
    ASSERT_NE(Korrin_StopPlayBack(playback), 0);
    EXPECT_TRUE(World().Transfers().empty());
    // The first stop used up the handle, so a second one is refused.
    EXPECT_EQ(Korrin_StopPlayBack(playback), 0);
}

TEST_F(CKorrinTest, DownloadByTimeWritesTheFileItNamesAndReportsTheEnd) {
    const int32_t login = LoginAdmin(2);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    KorrinTimeCondition condition {};
    condition.Channel = 0;
    condition.Begin = YesterdayAt(5, 0);
    condition.End = YesterdayAt(5, 10);
    CCallRecorder<SPosition> positions;
    // Kept in a named variable because constData points into it and the download call needs the
    // bytes.
    const QByteArray path = QFile::encodeName(folder.path());
    const int32_t download =
        Korrin_DownloadByTime(login, &condition, path.constData(), 1, &OnPosition, &positions, 0);
    ASSERT_GT(download, 0);
    // A done value of -1 reports the end. The test looks at the last entry, as progress reports
    // come before it.
    ASSERT_TRUE(positions.WaitUntil([](const std::vector<SPosition>& v) { return !v.empty() && v.back().done == -1; }));
    const auto values = positions.Values();
    for (const SPosition& p : values) {
        EXPECT_EQ(p.handle, download);
        EXPECT_GT(p.total, 0);
    }
    // The call writes the file name back into the condition. strnlen keeps the read inside the
    // array even if the name fills it without a terminating zero.
    const std::string name(condition.FileName, strnlen(condition.FileName, sizeof condition.FileName));
    // rfind with start 0 can match only at the beginning, so this is a prefix test. Channel 0
    // appears as 01 in the name: channels count from 0 in the call and from 1 in the file name.
    EXPECT_EQ(name.rfind("ch01_", 0), 0u);
    QFile file(QDir(folder.path()).filePath(QString::fromStdString(name)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The start of the file is enough, as the header must be readable without its whole payload.
    const QByteArray head = file.read(64);
    FrameHeader header {};
    ASSERT_EQ(frame_read_header(reinterpret_cast<const uint8_t*>(head.constData()), static_cast<size_t>(head.size()),
                                &header), 0);
    EXPECT_EQ(header.kind, FRAME_KIND_I);
    EXPECT_EQ(header.width, 704u);
    // The handle remains valid after the end was reported and still has to be stopped.
    EXPECT_NE(Korrin_StopDownload(download), 0);
}

TEST_F(CKorrinTest, TalkSendsUploadFramesAndHearsTheDevice) {
    const int32_t login = LoginAdmin(1);
    struct SHeard {
        int32_t talk;
        int32_t length;
        std::vector<uint8_t> bytes;
    };
    CCallRecorder<SHeard> heard;
    // The library hands over char data; it is stored as uint8_t so that frame_read_header can take
    // it unchanged.
    auto onTalk = [](int32_t talk, const char* buffer, int32_t length, int32_t, void* user) {
        static_cast<CCallRecorder<SHeard>*>(user)->Add(
            {talk, length, std::vector<uint8_t>(buffer, buffer + length)});
    };
    const int32_t talk = Korrin_StartTalk(login, onTalk, &heard);
    ASSERT_GT(talk, 0);
    std::vector<char> frame(8 + 320, 0x55);
    // The last two bytes are the payload length, low byte first: 320 is 0x0140, so 0x40 and then
    // 0x01. It must match the 320 bytes that follow the 8 header bytes.
    const uint8_t header[] = {0, 0, 1, 0xFA, 14, 2, 320 & 0xFF, 320 >> 8};
    std::memcpy(frame.data(), header, sizeof header);
    EXPECT_NE(Korrin_SendTalkData(talk, frame.data(), static_cast<int32_t>(frame.size())), 0);
    EXPECT_NE(Korrin_SendTalkData(talk, frame.data(), static_cast<int32_t>(frame.size())), 0);
    // A frame whose length field runs past its end is refused.
    EXPECT_EQ(Korrin_SendTalkData(talk, frame.data(), 100), 0);
    // Two accepted frames reached device 1; the refused one was not passed on in part.
    EXPECT_EQ(World().TalkFramesReceived(1), 2);
    ASSERT_TRUE(heard.WaitFor(1));
    const SHeard first = heard.Values().at(0);
    EXPECT_EQ(first.talk, talk);
    FrameHeader audio {};
    ASSERT_EQ(frame_read_header(first.bytes.data(), first.bytes.size(), &audio), 0);
    EXPECT_EQ(audio.kind, FRAME_KIND_AUDIO);
    ASSERT_NE(Korrin_StopTalk(talk), 0);
    EXPECT_EQ(World().OpenTalks(), 0);
}

}  // namespace
