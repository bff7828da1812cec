/*
 * Tests playback at a set pace, from a file or list of units and from a stream whose sender waits
 * for room. The port shows pictures on its own thread, so each test gives an order and then waits
 * for the index, marker or counter that proves it was carried out. Where single pictures matter,
 * the port is paused before play, so that nothing moves except by a step or seek. Picture times
 * are derived from one start time, 40 ms apart, which makes the played time predictable.
 */
#include "PlayerTestStreams.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

constexpr int64_t kStartMs = 1700000000000;   // absolute time of the first picture

// A paced file of 30 pictures, GOP 10, 40 ms apart, opened as framed units.
class PacedFile : public ::testing::Test {
protected:
    void SetUp() override {
        units_ = CachedStream(SmallStream(EVideoCodec::H264, 77, 5, 0));
        std::vector<std::vector<uint8_t>> parts;
        std::vector<int64_t> times;
        for (size_t i = 0; i < units_.size(); ++i) {
            parts.push_back(units_[i].bytes);
            // Picture 0 is at kStartMs and picture 29 at kStartMs + 1160.
            times.push_back(kStartMs + int64_t(i) * 40);
        }
        ASSERT_TRUE(port_.OpenUnits("loop", parts, times, 25));
    }
    void TearDown() override {
        port_.Stop();
        port_.CloseFile();
    }
    // Both must agree: the index is what the port believes it shows, the marker is read from the
    // decoded picture itself. A seek that moved only the index would not pass.
    bool Shows(int index) {
        return WaitFor([&] {
            return port_.CurrentFrameIndex() == index &&
                   port_.Counters().lastMarker.frame == uint32_t(index);
        });
    }
    std::vector<SAccessUnit> units_;
    CPlayerPort port_{10};
};

TEST_F(PacedFile, SpeedLevelsStopAtFourEachWay) {
    struct Step { const char* what; bool faster; bool accepted; int level; };
    const Step steps[] = {
        {"faster 1", true, true, 1},   {"faster 2", true, true, 2},   {"faster 3", true, true, 3},
        {"faster 4", true, true, 4},   {"fifth faster refused", true, false, 4},
        {"back to 3", false, true, 3},
    };
    for (const Step& s : steps) {
        // A refused step returns false and leaves the level alone, as the fifth faster shows: it
        // stays 4, and one slower then gives 3.
        EXPECT_EQ(s.faster ? port_.Faster() : port_.Slower(), s.accepted) << s.what;
        EXPECT_EQ(port_.SpeedLevel(), s.level) << s.what;
    }
    ASSERT_TRUE(port_.SetSpeedLevel(-4));
    EXPECT_FALSE(port_.Slower());
    EXPECT_EQ(port_.SpeedLevel(), -4);
    // Setting a level directly has the same limits as stepping to it.
    EXPECT_FALSE(port_.SetSpeedLevel(5));
}

TEST_F(PacedFile, PlaysEveryPictureInOrderToTheEnd) {
    std::atomic<int> ends{0};
    port_.SetFileEndCallback([&] { ++ends; });
    // The highest speed only shortens the test; even so, no picture may be dropped.
    ASSERT_TRUE(port_.SetSpeedLevel(4));
    ASSERT_TRUE(port_.Play(0));
    ASSERT_TRUE(WaitFor([&] { return ends.load() == 1; }));
    const SPortCounters c = port_.Counters();
    EXPECT_EQ(c.picturesShown, units_.size());
    EXPECT_EQ(c.picturesDropped, 0u);
    EXPECT_EQ(port_.CurrentFrameIndex(), int(units_.size()) - 1);
    EXPECT_FLOAT_EQ(port_.Position(), 1.0f);
    // 29 intervals of 40 ms lie between the first and the last of 30 pictures.
    EXPECT_EQ(port_.PlayedTimeMs(), kStartMs + 29 * 40);
}

// Stop waits for a callback in flight; a callback may stop its own port.
TEST_F(PacedFile, StopWaitsForTheFileEndCallbackAndACallbackMayStopItsPort) {
    std::atomic<bool> entered{false}, finished{false};
    port_.SetFileEndCallback([&] {
        entered = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        finished = true;
    });
    ASSERT_TRUE(port_.SetSpeedLevel(4));
    ASSERT_TRUE(port_.Play(0));
    // Makes sure that the callback is running when Stop is called. The 50 ms sleep keeps it there,
    // and finished is true afterwards only if Stop waited.
    ASSERT_TRUE(WaitFor([&] { return entered.load(); }));
    EXPECT_TRUE(port_.Stop());
    EXPECT_TRUE(finished.load());

    std::atomic<int> ends{0};
    port_.SetFileEndCallback([&] {
        // Runs inside the port's own callback, where a Stop that waited for the callback in flight
        // would wait for itself forever.
        port_.Stop();
        ++ends;
    });
    ASSERT_TRUE(port_.Play(0));
    // The counter goes up after the Stop in the callback, and IsPlaying is checked too, so the
    // next Play meets a port that has really stopped.
    ASSERT_TRUE(WaitFor([&] { return ends.load() == 1 && !port_.IsPlaying(); }));
    // Playing again after a stop starts from the first picture.
    ASSERT_TRUE(port_.Play(0));
    // A second end can come only if play ran through the file again. Raising the counter is the
    // callback's last use of the local, so the test may return after it.
    ASSERT_TRUE(WaitFor([&] { return ends.load() == 2; }));
}

TEST_F(PacedFile, PauseHoldsThePicture) {
    ASSERT_TRUE(port_.Play(0));
    ASSERT_TRUE(WaitFor([&] { return port_.CurrentFrameIndex() >= 1; }));
    ASSERT_TRUE(port_.Pause(true));
    const int held = port_.CurrentFrameIndex();
    const uint64_t shown = port_.Counters().picturesShown;
    // At normal speed 200 ms would bring five more pictures, so a pause that did not hold would
    // show.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(port_.CurrentFrameIndex(), held);
    EXPECT_EQ(port_.Counters().picturesShown, shown);
    ASSERT_TRUE(port_.Pause(false));
    EXPECT_TRUE(WaitFor([&] { return port_.CurrentFrameIndex() > held; }));
}

TEST_F(PacedFile, SingleStepsForwardAndBackAcrossAnIFrame) {
    // Pausing before play keeps the port from showing pictures on its own, so the first step
    // forward shows picture 0.
    ASSERT_TRUE(port_.Pause(true));
    ASSERT_TRUE(port_.Play(0));
    // Steps run on the port's thread; each is checked before the next.
    struct Step { bool forward; int index; };
    const Step steps[] = {{true, 0}, {true, 1}, {true, 2}, {false, 1}, {false, 0}};
    for (const Step& s : steps) {
        ASSERT_TRUE(s.forward ? port_.StepForward() : port_.StepBack());
        ASSERT_TRUE(Shows(s.index)) << "step to " << s.index;
    }
    // Picture 0 has nothing before it, so the step is refused at once.
    EXPECT_FALSE(port_.StepBack());
    // Back over an I-frame decodes the previous GOP again from its start.
    ASSERT_TRUE(port_.SeekKeyFrame(1));
    // I-frames count from 0 and come every 10 pictures, so I-frame 1 is picture 10.
    ASSERT_TRUE(Shows(10));
    ASSERT_TRUE(port_.StepBack());
    ASSERT_TRUE(Shows(9));
    EXPECT_EQ(port_.PlayedTimeMs(), kStartMs + 9 * 40);
    EXPECT_TRUE(port_.IsPaused());
}

TEST_F(PacedFile, SeeksByIFrameIndexAndPosition) {
    ASSERT_TRUE(port_.Pause(true));
    ASSERT_TRUE(port_.Play(0));
    // 30 pictures in groups of 10 have their I-frames at 0, 10 and 20, so 3 is the first index
    // that is refused below.
    EXPECT_EQ(port_.KeyFrameCount(), 3);
    ASSERT_TRUE(port_.SeekKeyFrame(2));
    ASSERT_TRUE(Shows(20));
    EXPECT_FALSE(port_.SeekKeyFrame(3));
    // A position lands on the I-frame at or before it.
    ASSERT_TRUE(port_.SetPosition(0.6f));
    // 0.6 of 30 pictures falls near picture 18, and the I-frame before that is picture 10.
    ASSERT_TRUE(Shows(10));
    EXPECT_FALSE(port_.SetPosition(1.5f));
}

TEST(PacedRawFile, OpensAnAnnexBFileAndKnowsItsIFrames) {
    const auto& units = CachedStream(SmallStream(EVideoCodec::H265));
    const std::vector<uint8_t> bytes = CStreamGenerator::Concatenate(units);
    const std::string path = TestFolder() + "/loop.h265";
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    CPlayerPort port(11);
    ASSERT_TRUE(port.OpenFile(path));
    EXPECT_EQ(port.FrameCount(), int(units.size()));
    EXPECT_EQ(port.KeyFrameCount(), 3);
    // A port that already has a file open refuses another, even the same one; it has to be closed
    // first.
    EXPECT_FALSE(port.OpenFile(path));
    EXPECT_TRUE(port.CloseFile());
    // The port is closed by now, so the refusal comes from the missing file and not from an open
    // one.
    EXPECT_FALSE(port.OpenFile(path + ".missing"));
}

TEST(RealTimePort, RefusesPacedOperations) {
    CPlayerPort port(12);
    ASSERT_TRUE(port.OpenStream(1 << 20));
    EXPECT_FALSE(port.Pause(true));
    EXPECT_FALSE(port.Faster());
    EXPECT_FALSE(port.StepForward());
    // The mode may be changed with the stream already open, and the operations of paced play are
    // accepted from then on.
    ASSERT_TRUE(port.SetPlayMode(EPlayMode::Paced));
    EXPECT_TRUE(port.Faster());
}

}  // namespace

namespace {

// A playback stream: the sender retries while the queue is full, the port
// shows every picture in order with the times the framing gave, and keeps
// enough behind the shown picture to step back.
TEST(PacedStream, ShowsEveryPictureInOrderAndStepsBack) {
    const auto& units = CachedStream(SmallStream(EVideoCodec::H265, 3, 4, 1));
    CPlayerPort port(13);
    // A queue of 64 KiB, against 8 MiB in other tests, so that the sender can find it full.
    ASSERT_TRUE(port.OpenStream(64 << 10));
    ASSERT_TRUE(port.SetPlayMode(EPlayMode::Paced));
    ASSERT_TRUE(port.SetSpeedLevel(4));
    ASSERT_TRUE(port.Play(0));
    for (size_t i = 0; i < units.size(); ++i) {
        SInputInfo info;
        info.completeUnit = true;
        info.absoluteTimeMs = kStartMs + int64_t(i) * 40;
        info.frameRate = 25;
        // A refused unit is offered again until it is taken. The wait ends at the first success,
        // so no unit is queued twice.
        ASSERT_TRUE(WaitFor([&] { return port.InputData(units[i].bytes.data(), units[i].bytes.size(), info); }));
    }
    ASSERT_TRUE(WaitFor([&] { return port.Counters().picturesShown == units.size(); }));
    const SPortCounters c = port.Counters();
    EXPECT_EQ(c.picturesDropped, 0u);
    EXPECT_EQ(c.lastMarker.frame, uint32_t(units.size() - 1));
    EXPECT_EQ(port.PlayedTimeMs(), kStartMs + int64_t(units.size() - 1) * 40);
    // Back across the last I-frame (picture 20) into the GOP before it.
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(port.StepBack());
    // Ten steps back from picture 29 end at 19. Steps are carried out later on the port's thread,
    // so only the final picture is waited for.
    ASSERT_TRUE(WaitFor([&] { return port.Counters().lastMarker.frame == 19u; }));
    EXPECT_EQ(port.PlayedTimeMs(), kStartMs + 19 * 40);
    EXPECT_TRUE(port.Stop());
}

}  // namespace

namespace {

// The playback seek: queued input and pictures not yet shown are dropped,
// and the stream goes on from what the sender delivers next.
TEST(PacedStream, ResetBufferDropsWhatWasNotShownYet) {
    const auto& units = CachedStream(SmallStream(EVideoCodec::H264, 8, 9, 0));
    CPlayerPort port(14);
    ASSERT_TRUE(port.OpenStream(8 << 20));
    ASSERT_TRUE(port.SetPlayMode(EPlayMode::Paced));
    // Paused before play, so the pictures fed below are queued or decoded but not shown until a
    // step asks for one.
    ASSERT_TRUE(port.Pause(true));
    ASSERT_TRUE(port.Play(0));
    std::vector<SAccessUnit> firstGop(units.begin(), units.begin() + 10);
    ASSERT_TRUE(FeedUnits(port, firstGop));
    ASSERT_TRUE(WaitFor([&] { return port.FrameCount() > 0; }));
    ASSERT_TRUE(port.StepForward());
    ASSERT_TRUE(WaitFor([&] { return port.Counters().lastMarker.frame == 0u && port.CurrentFrameIndex() == 0; }));
    ASSERT_TRUE(port.ResetBuffer());
    // The picture on show survives the reset, which is why one frame remains while the queue is
    // empty.
    ASSERT_TRUE(WaitFor([&] { return port.FrameCount() == 1 && port.QueuedBytes() == 0; }));
    // Feeding goes on from picture 20, an I-frame, so it decodes without the pictures that were
    // dropped or left out.
    ASSERT_TRUE(FeedUnits(port, units, 20));
    ASSERT_TRUE(WaitFor([&] { return port.FrameCount() > 1; }));
    ASSERT_TRUE(port.StepForward());
    // The next step goes straight from picture 0 to 20. Any of pictures 1 to 9 here would mean
    // that the reset had kept old ones.
    ASSERT_TRUE(WaitFor([&] { return port.Counters().lastMarker.frame == 20u; }));
    EXPECT_TRUE(port.Stop());
}

}  // namespace
