#pragma once
// A playback or a download of records on the device. A playback paces the
// channel's pictures like the record's own time (faster, slower, paused,
// seeked); a download sends pictures until the record's file size has gone
// out, spread over the device's download time. Both report the position in
// per mille and stop advancing at the device's stall knob.

#include "DevEmuStreamCache.h"
#include "DevEmuThread.h"

#include <atomic>

struct SDevEmuPlaybackSetup {
    std::shared_ptr<const SDevEmuVideoLoop> loop;
    int fps = 25;
    int64_t durationSec = 0;    // media time of the played range
    int64_t totalBytes = 0;     // download: what the record's files hold
    int downloadMs = 0;         // download: the whole transfer
    int stallPerMille = -1;     // -1: never
    bool download = false;
};

class CDevEmuPlayback : public CDevEmuThread {
public:
    CDevEmuPlayback(const SDevEmuPlaybackSetup& setup, DevEmuFrameCallback frames,
                    DevEmuProgressCallback progress);

    void Control(EDevEmuPlaybackAction action, int value);
    int PerMille() const { return m_perMille.load(); }
    bool Paused() const { return m_paused.load(); }

private:
    void Run() override;
    void RunPlayback();
    void RunDownload();
    // Stops at the stall point until the playback is stopped; false then.
    bool HoldIfStalled(int perMille);
    void Report(int perMille, EDevEmuUpgradeState state);
    size_t DeliverPicture(uint32_t sequence, int64_t ptsMs);

    SDevEmuPlaybackSetup m_setup;
    DevEmuFrameCallback m_frames;
    DevEmuProgressCallback m_progress;
    std::atomic<int> m_perMille{0};
    std::atomic<bool> m_paused{false};
    std::atomic<int> m_speedLevel{0};     // 2^level times real time
    std::atomic<int64_t> m_seekTo{-1};    // seconds from the begin; -1 none
    size_t m_position = 0;                // next unit of the loop; playback thread only
};
