// Playback and download of the records on a device: pictures from an
// I-frame, positions that rise to the end, pause, seek, the stall knobs, and
// no callback after a stop.
#include "DevEmuTestSupport.h"

#include <QDateTime>

namespace {

// Keeps each progress report in arrival order. The transfer calls Callback() on its own schedule
// while the test waits or reads, so the mutex guards the log. The callback holds a pointer to this
// object: stop the transfer before the log goes out of scope.
class CProgressLog {
public:
    DevEmuProgressCallback Callback() {
        return [this](int perMille, EDevEmuUpgradeState state) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_log.push_back({perMille, state});
            m_changed.notify_all();
        };
    }
    // Looks only at the newest report: the position may be higher than asked, the state must match
    // exactly. WaitFor(500, Running) accepts 730 Running but not 1000 Done. Returns false after 30
    // seconds.
    bool WaitFor(int perMille, EDevEmuUpgradeState state) {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(30), [&] {
            return !m_log.empty() && m_log.back().first >= perMille && m_log.back().second == state;
        });
    }
    // Hands out a copy made under the lock, so a test can walk it while reports still come in.
    std::vector<std::pair<int, EDevEmuUpgradeState>> Log() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_log;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::pair<int, EDevEmuUpgradeState>> m_log;
};

class DevEmuPlaybackTest : public CDevEmuTest {
protected:
    // The base SetUp must run first, as it makes the world that LoginAdmin uses. A failed ASSERT
    // here keeps the test body from running, so the tests can rely on record being filled.
    void SetUp() override {
        CDevEmuTest::SetUp();
        session = LoginAdmin(2);
        std::vector<SDevEmuRecord> records;
        const int64_t now = QDateTime::currentSecsSinceEpoch();
        // Searches channel 1 over the last 86400 seconds, one day, and expects exactly one record
        // back.
        ASSERT_EQ(world->FindRecords(session, 1, 0, now - 86400, now, 1, records), EDevEmuError::Ok);
        ASSERT_EQ(records.size(), 1u);
        record = records[0];
    }
    int session = 0;
    SDevEmuRecord record;
};

TEST_F(DevEmuPlaybackTest, PlaysTheRangeToItsEndWithRisingPositions) {
    CFrameCollector frames;
    CProgressLog progress;
    int playback = 0;
    ASSERT_EQ(world->StartPlayback(session, 1, record.begin, record.begin + 20, frames.Callback(),
                                   progress.Callback(), playback), EDevEmuError::Ok);
    ASSERT_TRUE(progress.WaitFor(1000, EDevEmuUpgradeState::Done));
    const auto pictures = frames.Pictures();
    // The range is 20 seconds at 25 pictures a second, so exactly 500 pictures: one missing or one
    // past the end fails.
    ASSERT_EQ(pictures.size(), 20u * 25u);
    EXPECT_EQ(pictures[0].kind, EDevEmuFrameKind::VideoI);
    const auto log = progress.Log();
    // Equal neighbours are allowed, since a position may be reported twice; only a step backwards
    // fails.
    for (size_t i = 1; i < log.size(); ++i) EXPECT_GE(log[i].first, log[i - 1].first);
    // A playback that reached its end stays listed at 1000 until StopTransfer releases it.
    ASSERT_EQ(world->Transfers().size(), 1u);
    EXPECT_EQ(world->Transfers()[0].perMille, 1000);
    EXPECT_EQ(world->StopTransfer(playback), EDevEmuError::Ok);
    EXPECT_TRUE(world->Transfers().empty());
}

TEST_F(DevEmuPlaybackTest, PauseHoldsSeekJumpsAndStopEndsEverything) {
    CFrameCollector frames;
    CProgressLog progress;
    int playback = 0;
    ASSERT_EQ(world->StartPlayback(session, 1, record.begin, record.end, frames.Callback(),
                                   progress.Callback(), playback), EDevEmuError::Ok);
    // Makes sure the playback is really running, so that the pause has something to hold.
    ASSERT_TRUE(frames.WaitForPictures(5));
    ASSERT_EQ(world->ControlPlayback(playback, EDevEmuPlaybackAction::Pause, 0), EDevEmuError::Ok);
    // Leaves time for a picture already on its way when Pause returned; the count taken after it
    // must then stand still.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const size_t paused = frames.Pictures().size();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(frames.Pictures().size(), paused);
    EXPECT_TRUE(world->Transfers()[0].paused);

    // Seek takes seconds from the start of the range. For a record of 600 seconds half is 300, and
    // the pictures from there on carry ptsMs of 300000 or more.
    const int64_t half = (record.end - record.begin) / 2;
    ASSERT_EQ(world->ControlPlayback(playback, EDevEmuPlaybackAction::Seek, static_cast<int>(half)),
              EDevEmuError::Ok);
    ASSERT_EQ(world->ControlPlayback(playback, EDevEmuPlaybackAction::Resume, 0), EDevEmuError::Ok);
    // The middle of the range is 500 per mille. Running shows that the playback went on from there
    // and has not ended.
    ASSERT_TRUE(progress.WaitFor(500, EDevEmuUpgradeState::Running));
    const auto pictures = frames.Pictures();
    // The collector still holds the pictures from before the pause, so the time stamp is what
    // finds the first one after the jump.
    const auto firstAfterSeek = std::find_if(pictures.begin(), pictures.end(), [&](const SCollectedFrame& f) {
        return f.ptsMs >= half * 1000;
    });
    ASSERT_NE(firstAfterSeek, pictures.end());
    // A decoder can't start in the middle of a group of pictures, so a seek has to land on an
    // I-frame.
    EXPECT_EQ(firstAfterSeek->kind, EDevEmuFrameKind::VideoI);

    ASSERT_EQ(world->StopTransfer(playback), EDevEmuError::Ok);
    // Count() takes in audio too, so a late callback of either kind would show.
    const size_t stopped = frames.Count();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(frames.Count(), stopped);
    // Once stopped, the id is no longer valid for control calls.
    EXPECT_EQ(world->ControlPlayback(playback, EDevEmuPlaybackAction::Pause, 0), EDevEmuError::BadArgument);
}

TEST_F(DevEmuPlaybackTest, DownloadSendsTheRecordsBytesAndEndsDone) {
    CFrameCollector frames;
    CProgressLog progress;
    int download = 0;
    ASSERT_EQ(world->StartDownload(session, 1, record.begin, record.end, frames.Callback(),
                                   progress.Callback(), download), EDevEmuError::Ok);
    ASSERT_TRUE(progress.WaitFor(1000, EDevEmuUpgradeState::Done));
    size_t bytes = 0;
    for (const SCollectedFrame& f : frames.Pictures()) bytes += f.bytes.size();
    // Adds up the video bytes only. They may exceed the size the record states but must not fall
    // short of it.
    EXPECT_GE(static_cast<int64_t>(bytes), record.fileSize);
    EXPECT_EQ(frames.Pictures()[0].kind, EDevEmuFrameKind::VideoI);
    ASSERT_EQ(world->Transfers().size(), 1u);
    EXPECT_TRUE(world->Transfers()[0].download);
    // The download is still listed, yet its id is refused for playback control.
    EXPECT_EQ(world->ControlPlayback(download, EDevEmuPlaybackAction::Pause, 0), EDevEmuError::BadArgument);
    // No StopTransfer here: ending the session must take its transfers with it.
    world->Logout(session);
    EXPECT_TRUE(world->Transfers().empty());
}

TEST_F(DevEmuPlaybackTest, StallKnobsHoldThePosition) {
    struct SCase {
        const char* name;
        bool download;
        int perMille;
    };
    // The position at which each kind of transfer has to stop moving, in thousandths of the range.
    const SCase cases[] = {{"Playback", false, 30}, {"Download", true, 500}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh faults in each round, so the download round does not keep the stall of the
        // playback round.
        SDevEmuFaults faults;
        (c.download ? faults.downloadStallPerMille : faults.playbackStallPerMille) = c.perMille;
        world->SetFaults(2, faults);
        CProgressLog progress;
        int id = 0;
        // Both start methods have the same signature, so one member pointer lets a single call
        // serve both cases.
        const auto start = c.download ? &CDevEmuWorld::StartDownload : &CDevEmuWorld::StartPlayback;
        ASSERT_EQ((world.get()->*start)(session, 1, record.begin, record.end, [](const SDevEmuFrame&) {},
                                        progress.Callback(), id), EDevEmuError::Ok);
        ASSERT_TRUE(progress.WaitFor(c.perMille, EDevEmuUpgradeState::Running));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // WaitFor accepts any position from the knob upwards; this check is exact, so an overshoot
        // from 30 to 31 fails.
        EXPECT_EQ(progress.Log().back().first, c.perMille);
        EXPECT_EQ(world->Transfers()[0].perMille, c.perMille);
        // Needed in each round: progress is about to go out of scope while the transfer holds its
        // callback, and the next round reads Transfers()[0].
        EXPECT_EQ(world->StopTransfer(id), EDevEmuError::Ok);
    }
}

TEST_F(DevEmuPlaybackTest, RefusesARangeWithoutRecords) {
    int id = 0;
    const int64_t future = QDateTime::currentSecsSinceEpoch() + 86400;
    // A valid range that holds no records answers Failed, while the reversed range below is
    // BadArgument and channel 9 is NoSuchChannel. The callbacks can be empty because each of these
    // calls has to be refused.
    EXPECT_EQ(world->StartPlayback(session, 1, future, future + 60, {}, {}, id), EDevEmuError::Failed);
    EXPECT_EQ(world->StartDownload(session, 1, record.end, record.begin, {}, {}, id), EDevEmuError::BadArgument);
    EXPECT_EQ(world->StartPlayback(session, 9, record.begin, record.end, {}, {}, id), EDevEmuError::NoSuchChannel);
    EXPECT_TRUE(world->Transfers().empty());
}

}  // namespace
