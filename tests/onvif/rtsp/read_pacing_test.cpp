#include "rtsp_read_pacing.h"

#include <gtest/gtest.h>

#include <stdint.h>

#include <vector>

namespace read_pacing_test {

const uint32_t k_step = 3600;             // 25 frames a second on the 90 kHz clock
const int64_t k_frame_us = 40000;

/* A camera as the receive thread sees it: frame k has the RTP timestamp
 * first + k * step, its first packet arrives start_us after k frame
 * intervals of the monotonic clock and its last a lag after them. Each frame is taken in two
 * reads, one inside it and one right after its last packet, unless it
 * comes whole in one. */
struct Camera {
    uint32_t first_timestamp = 1000;
    int64_t start_us = 2000;
    bool spread = true;
    long frame_bytes = 20000;    // on the wire; a spread frame's first read takes 5000
    uint32_t frame = 0;          // frames delivered so far

    uint32_t timestamp_of(uint32_t k) const { return first_timestamp + k * k_step; }

    /* The read after frame k's last packet, which arrived lag_us after its
     * RTP time (counted from the first frame's). */
    RtspReadOutcome end_of_frame(RtspReadPacing *p, int64_t lag_us)
    {
        const uint32_t timestamp = timestamp_of(frame);
        const int64_t frame_time = static_cast<int64_t>(frame) * k_frame_us;
        if (spread) {
            RtspReadOutcome inside;
            inside.now_us = frame_time + start_us;
            inside.arrival_us = inside.now_us;
            inside.bytes = 5000;
            inside.frame_number = frame;
            inside.inside = true;
            inside.open_known = true;
            inside.open_timestamp = timestamp;
            rtsp_pacing_learn(p, inside);
        }
        RtspReadOutcome end;
        end.arrival_us = frame_time + lag_us;
        end.now_us = end.arrival_us + 100;
        end.bytes = spread ? frame_bytes - 5000 : frame_bytes;
        end.frame_number = ++frame;
        end.delivered = 1;
        end.last_timestamp = timestamp;
        rtsp_pacing_learn(p, end);
        return end;
    }
};

TEST(ReadPacingTest, ASteadyCameraIsReadOnceAFrameJustAfterItsLastPacket)
{
    RtspReadPacing p;
    Camera camera;
    RtspReadOutcome last;
    for (int k = 0; k < RTSP_PACING_FRAMES - 1; ++k) {
        last = camera.end_of_frame(&p, 36000);
        EXPECT_FALSE(rtsp_pacing_steady(&p)) << "frame " << k;
        EXPECT_EQ(rtsp_pacing_expected_end(&p, last), 0) << "frame " << k;
    }
    last = camera.end_of_frame(&p, 36000);
    EXPECT_TRUE(rtsp_pacing_spread(&p));
    ASSERT_TRUE(rtsp_pacing_steady(&p));
    EXPECT_EQ(rtsp_pacing_frame_step(&p), k_step);
    // No frame open: the next one, due one frame interval on.
    const int64_t next_end = RTSP_PACING_FRAMES * k_frame_us + 36000 + RTSP_PACING_MARGIN_US;
    EXPECT_EQ(rtsp_pacing_expected_end(&p, last), next_end);
    // A read that took the next frame's first packets: that frame's end.
    RtspReadOutcome open = last;
    open.inside = true;
    open.open_known = true;
    open.open_timestamp = camera.timestamp_of(camera.frame);
    EXPECT_EQ(rtsp_pacing_expected_end(&p, open), next_end);
}

TEST(ReadPacingTest, ACameraThatSendsEachFrameInOneGoIsNeverPaced)
{
    RtspReadPacing p;
    Camera camera;
    camera.spread = false;
    for (int k = 0; k < 4 * RTSP_PACING_FRAMES; ++k) {
        const RtspReadOutcome o = camera.end_of_frame(&p, 1000);
        EXPECT_EQ(rtsp_pacing_expected_end(&p, o), 0) << "frame " << k;
    }
    // Nor are its reads asked when their bytes arrived.
    EXPECT_FALSE(rtsp_pacing_spread(&p));
}

/* The lags of the recent frames, and whether the pacing trusts them. */
struct LagCase {
    const char *name;
    std::vector<int64_t> lags_us;
    bool steady;
    int64_t latest_us;       // the lag the expected end is reckoned with
};

void PrintTo(const LagCase &c, std::ostream *os)
{
    *os << c.name;
}

const LagCase k_lags[] = {
    {"within_the_steady_spread", {36000, 37000, 35500, 38000, 36500, 36000, 39000, 36000}, true,
     39000},
    {"one_frame_late_beyond_it", {36000, 36000, 36000, 36000, 45000, 36000, 36000, 36000}, false,
     0},
    {"late_frame_left_behind", {45000, 36000, 36100, 36200, 36000, 36000, 36300, 36000, 36000},
     true, 36300},
    {"lags_that_drift_apart", {30000, 31000, 32000, 33000, 34000, 35000, 36000, 37000}, false, 0},
};

class ReadPacingLagTest : public ::testing::TestWithParam<LagCase> {};

TEST_P(ReadPacingLagTest, PacesOnlyWhileTheRecentLagsHold)
{
    RtspReadPacing p;
    Camera camera;
    RtspReadOutcome last;
    for (int64_t lag : GetParam().lags_us)
        last = camera.end_of_frame(&p, lag);
    EXPECT_EQ(rtsp_pacing_steady(&p), GetParam().steady);
    const int64_t expected = rtsp_pacing_expected_end(&p, last);
    if (!GetParam().steady) {
        EXPECT_EQ(expected, 0);
        return;
    }
    // The latest of the recent lags, so that a frame as late as any of
    // them is complete when it is read.
    const int64_t next_frame = static_cast<int64_t>(camera.frame) * k_frame_us;
    EXPECT_EQ(expected,
              next_frame + GetParam().latest_us + RTSP_PACING_MARGIN_US);
}

INSTANTIATE_TEST_SUITE_P(Table, ReadPacingLagTest, ::testing::ValuesIn(k_lags),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ReadPacingTest, TheRtpClockWrappingAroundKeepsThePace)
{
    RtspReadPacing p;
    Camera camera;
    // The wrap falls among the learned frames.
    camera.first_timestamp = UINT32_MAX - 3 * k_step;
    RtspReadOutcome last;
    for (int k = 0; k < RTSP_PACING_FRAMES; ++k)
        last = camera.end_of_frame(&p, 36000);
    ASSERT_TRUE(rtsp_pacing_steady(&p));
    EXPECT_EQ(rtsp_pacing_frame_step(&p), k_step);
    const int64_t expected = rtsp_pacing_expected_end(&p, last);
    EXPECT_EQ(expected,
              RTSP_PACING_FRAMES * k_frame_us + 36000 + RTSP_PACING_MARGIN_US);
}

TEST(ReadPacingTest, AStreamWhoseClockGoesBackIsLearnedAnew)
{
    RtspReadPacing p;
    Camera camera;
    camera.first_timestamp = 900000;
    for (int k = 0; k < RTSP_PACING_FRAMES; ++k)
        camera.end_of_frame(&p, 36000);
    ASSERT_TRUE(rtsp_pacing_steady(&p));
    // The camera restarted its stream with an earlier clock.
    camera.first_timestamp = 1000 - camera.frame * k_step;
    RtspReadOutcome last = camera.end_of_frame(&p, 36000);
    EXPECT_FALSE(rtsp_pacing_steady(&p));
    EXPECT_EQ(rtsp_pacing_expected_end(&p, last), 0);
}

TEST(ReadPacingTest, ReadsWhoseArrivalIsNotKnownTeachNothing)
{
    RtspReadPacing p;
    Camera camera;
    for (int k = 0; k < 2 * RTSP_PACING_FRAMES; ++k) {
        RtspReadOutcome inside;
        inside.bytes = 5000;
        inside.frame_number = camera.frame;
        inside.inside = true;
        rtsp_pacing_learn(&p, inside);
        RtspReadOutcome end;
        end.bytes = 15000;
        end.frame_number = ++camera.frame;
        end.delivered = 1;
        end.last_timestamp = camera.timestamp_of(camera.frame - 1);
        rtsp_pacing_learn(&p, end);
        EXPECT_FALSE(rtsp_pacing_steady(&p)) << "frame " << k;
    }
}

/* While a paced read waits, the socket is to wake the thread for a whole
 * frame: an eighth less than the smallest of the recent frames took, less
 * what was read of the frame in progress. */
TEST(ReadPacingTest, ThePacedWaitWakesForAWholeFrameOfTheRecentSizes)
{
    RtspReadPacing p;
    Camera camera;
    // The first frame's reads did not begin at a frame's end: it is not
    // counted.
    const long sizes[] = {20000, 26000, 18000, 30000, 22000, 24000, 21000, 25000, 23000};
    RtspReadOutcome last;
    for (size_t k = 0; k < sizeof sizes / sizeof sizes[0]; ++k) {
        camera.frame_bytes = sizes[k];
        last = camera.end_of_frame(&p, 36000);
        if (k < RTSP_PACING_FRAMES / 2) {
            EXPECT_EQ(rtsp_pacing_wake_bytes(&p, last), 0) << "frame " << k;
        }
    }
    EXPECT_EQ(rtsp_pacing_wake_bytes(&p, last), 18000 - 18000 / 8);

    // A step that went on into the next frame read some of it.
    RtspReadOutcome into_next;
    into_next.now_us = last.now_us + k_frame_us;
    into_next.bytes = 22000;
    into_next.frame_number = ++camera.frame;
    into_next.delivered = 1;
    into_next.last_timestamp = camera.timestamp_of(camera.frame - 1);
    into_next.inside = true;
    into_next.open_known = true;
    into_next.open_timestamp = camera.timestamp_of(camera.frame);
    into_next.open_bytes = 4000;
    rtsp_pacing_learn(&p, into_next);
    EXPECT_EQ(rtsp_pacing_wake_bytes(&p, into_next), 18000 - 18000 / 8 - 4000);
    EXPECT_FALSE(rtsp_pacing_half_read(&p, into_next));
    // More than half a frame read: it comes spread, and only the moment
    // ends the wait.
    RtspReadOutcome more = into_next;
    more.delivered = 0;
    more.bytes = 6000;
    more.last_timestamp = into_next.last_timestamp;
    rtsp_pacing_learn(&p, more);
    EXPECT_EQ(rtsp_pacing_wake_bytes(&p, more), 0);
    EXPECT_TRUE(rtsp_pacing_half_read(&p, more));
    // The frame the split step began is not learned: how its bytes split
    // is known only roughly.
    RtspReadOutcome end = more;
    end.bytes = 100;
    end.frame_number = ++camera.frame;
    end.delivered = 1;
    end.inside = false;
    end.open_known = false;
    end.last_timestamp = into_next.open_timestamp;
    rtsp_pacing_learn(&p, end);
    EXPECT_EQ(rtsp_pacing_wake_bytes(&p, end), 18000 - 18000 / 8);
    EXPECT_FALSE(rtsp_pacing_half_read(&p, end)) << "the step ended at a frame's end";
}

TEST(ReadPacingTest, AFrameBiggerThanTheWakeLimitWakesThePacedWaitAtTheLimit)
{
    RtspReadPacing p;
    Camera camera;
    camera.frame_bytes = 3L * RTSP_PACING_WAKE_BYTES_MAX;
    RtspReadOutcome last;
    for (int k = 0; k < RTSP_PACING_FRAMES; ++k)
        last = camera.end_of_frame(&p, 36000);
    EXPECT_EQ(rtsp_pacing_wake_bytes(&p, last), RTSP_PACING_WAKE_BYTES_MAX);
}

} // namespace read_pacing_test
