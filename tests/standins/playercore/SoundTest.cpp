/*
 * Checks G.711 conversion, a player port's sound counter, the core's audio capture and its
 * numbered ports. The G.711 tests are pure arithmetic, and the port test feeds a port of its own.
 * The capture and port tests go through the one CPlayerCore instance, so what one leaves running
 * there is seen by the next. Input and capture work apart from the test's thread, which is why the
 * tests wait on a condition before they read a count.
 */
#include "G711.h"
#include "PlayerCore.h"
#include "PlayerTestStreams.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <cstdlib>
#include <vector>

namespace {

struct LawCase {
    const char* name;
    uint8_t (*encode)(int16_t);
    int16_t (*decode)(uint8_t);
};

class G711RoundTrip : public ::testing::TestWithParam<LawCase> {};

// The error of a G.711 round trip grows with the level, about 1/16 of it at most.
TEST_P(G711RoundTrip, StaysWithinTheSegmentStep) {
    const LawCase& c = GetParam();
    // v is an int because an int16_t could never pass 32767 and end the loop. Steps of 7 from
    // -32768 reach both even and odd levels, up to 32766.
    for (int v = -32768; v <= 32767; v += 7) {
        const int back = c.decode(c.encode(int16_t(v)));
        // The floor of 40 covers quiet levels, where a sixteenth is less than one step: it holds
        // up to 655, and at 32000 the limit is 2000.
        EXPECT_LE(std::abs(back - v), std::max(40, std::abs(v) / 16)) << v;
    }
}

INSTANTIATE_TEST_SUITE_P(Laws, G711RoundTrip,
                         ::testing::Values(LawCase{"Alaw", CG711::LinearToAlaw, CG711::AlawToLinear},
                                           LawCase{"Ulaw", CG711::LinearToUlaw, CG711::UlawToLinear}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(G711, KnownCodes) {
    EXPECT_EQ(CG711::LinearToAlaw(0), 0xD5);
    EXPECT_EQ(CG711::LinearToUlaw(0), 0xFF);
    // A-law has no code for silence: 0 encodes to 0xD5, which decodes to 8, the middle of the
    // smallest step. Mu-law gives 0 back exactly.
    EXPECT_EQ(CG711::AlawToLinear(0xD5), 8);
    EXPECT_EQ(CG711::UlawToLinear(0xFF), 0);
}

// Sound goes out only while it is on; without an output device the port counts it.
TEST(PortSound, PlaysG711OnlyWhileSoundIsOn) {
    CPlayerPort port(40);
    ASSERT_TRUE(port.OpenStream(1 << 20));
    ASSERT_TRUE(port.Play(0));
    // G.711 takes one byte a sample, so each block adds 320 to the counter if it is played.
    const std::vector<uint8_t> alaw(320, 0xD5);
    SInputInfo audio;
    audio.kind = EInputKind::AudioAlaw;
    ASSERT_TRUE(port.InputData(alaw.data(), alaw.size(), audio));
    // The block must have left the queue before sound goes on, or it could still be played and
    // bring the count to 640.
    ASSERT_TRUE(WaitFor([&] { return port.QueuedBytes() == 0; }));
    ASSERT_TRUE(port.SoundOn());
    audio.kind = EInputKind::AudioUlaw;
    ASSERT_TRUE(port.InputData(alaw.data(), alaw.size(), audio));
    ASSERT_TRUE(WaitFor([&] { return port.Counters().audioSamplesPlayed == 320; }));
    EXPECT_TRUE(port.SetVolume(1000));
    EXPECT_EQ(port.Volume(), 1000);
    EXPECT_FALSE(port.SetVolume(65536));
    ASSERT_TRUE(port.SoundOff());
    // This third block comes after SoundOff, so the final count must still be the 320 of the
    // second block.
    ASSERT_TRUE(port.InputData(alaw.data(), alaw.size(), audio));
    ASSERT_TRUE(WaitFor([&] { return port.QueuedBytes() == 0; }));
    port.Stop();
    EXPECT_EQ(port.Counters().audioSamplesPlayed, 320u);
}

// The tone capture delivers whole blocks on its own thread; after the stop
// returns no block follows.
TEST(TalkCapture, ToneBlocksUntilStopped) {
    CPlayerCore& core = CPlayerCore::Instance();
    std::atomic<int> blocks{0};
    std::atomic<int> wrongSize{0};
    std::atomic<int> silent{0};
    // The callback runs on the capture's thread and refers to these locals, so they are atomic and
    // must outlive the capture.
    ASSERT_TRUE(core.StartAudioCapture(
        [&](const uint8_t* data, int length) {
            if (length != 640) ++wrongSize;
            bool allZero = true;
            for (int i = 0; i < length; ++i) allZero = allZero && data[i] == 0;
            if (allZero) ++silent;
            ++blocks;
        },
        16, 8000, 640));
    // A second start is refused while the first capture runs, and the first one must go on
    // delivering blocks.
    EXPECT_FALSE(core.StartAudioCapture([](const uint8_t*, int) {}, 16, 8000, 640));
    ASSERT_TRUE(WaitFor([&] { return blocks.load() >= 3; }));
    ASSERT_TRUE(core.StopAudioCapture());
    const int atStop = blocks.load();
    EXPECT_FALSE(core.IsCapturing());
    EXPECT_FALSE(core.StopAudioCapture());
    EXPECT_EQ(wrongSize.load(), 0);
    EXPECT_EQ(silent.load(), 0);
    // A block that came late would raise the counter during this pause.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(blocks.load(), atStop);
}

TEST(TalkCapture, RefusesFormatsItCannotDeliver) {
    CPlayerCore& core = CPlayerCore::Instance();
    auto none = [](const uint8_t*, int) {};
    EXPECT_FALSE(core.StartAudioCapture(none, 12, 8000, 640));
    // 641 bytes cannot be split into whole 16-bit samples.
    EXPECT_FALSE(core.StartAudioCapture(none, 16, 8000, 641));
    EXPECT_FALSE(core.StartAudioCapture(nullptr, 16, 8000, 640));
    EXPECT_FALSE(core.IsCapturing());
}

}  // namespace

namespace {

TEST(PlayerCore, PortsByNumberAndAResetThatClosesThem) {
    CPlayerCore& core = CPlayerCore::Instance();
    EXPECT_EQ(core.Port(-1), nullptr);
    EXPECT_EQ(core.Port(CPlayerCore::kMaxPorts), nullptr);
    CPlayerPort* port = core.Port(499);
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port, core.Port(499));
    EXPECT_EQ(port->Number(), 499);
    ASSERT_TRUE(port->OpenStream(1 << 20));
    ASSERT_TRUE(port->Play(0));
    // The reset closes the port but must keep the object, since the pointer fetched before is used
    // again right after.
    core.Reset();
    EXPECT_FALSE(port->IsPlaying());
    EXPECT_FALSE(port->IsOpen());
}

}  // namespace
