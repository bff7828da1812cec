/*
 * Runs one playback or one download on its own thread, chosen once in Run. Control, called from
 * other threads, only stores atomics and wakes the thread; the playback loop reads them before
 * each picture, while a download reads none of them. Both loops take pictures from the shared loop
 * through DeliverPicture, pass each position through HoldIfStalled first, and report Done only
 * when they reach their end.
 */
#include "DevEmuPlayback.h"

#include "DevEmuTimescale.h"

#include <cmath>

namespace {
constexpr int kDownloadSteps = 50;
}

CDevEmuPlayback::CDevEmuPlayback(const SDevEmuPlaybackSetup& setup, DevEmuFrameCallback frames,
                                 DevEmuProgressCallback progress)
    : m_setup(setup), m_frames(std::move(frames)), m_progress(std::move(progress)) {}

void CDevEmuPlayback::Control(EDevEmuPlaybackAction action, int value) {
    switch (action) {
    case EDevEmuPlaybackAction::Pause: m_paused = true; break;
    case EDevEmuPlaybackAction::Resume: m_paused = false; break;
    // Negative seconds become 0 because -1 in m_seekTo means that no seek is waiting. A second
    // seek before the thread takes the first replaces it.
    case EDevEmuPlaybackAction::Seek: m_seekTo = std::max(0, value); break;
    // The level is set, not added to: Faster with 2 gives level 2 whatever the speed was, and 0
    // returns to real time.
    case EDevEmuPlaybackAction::Faster: m_speedLevel = std::min(std::max(value, 0), 4); break;
    case EDevEmuPlaybackAction::Slower: m_speedLevel = -std::min(std::max(value, 0), 4); break;
    }
    Wake();
}

void CDevEmuPlayback::Run() {
    if (m_setup.download)
        RunDownload();
    else
        RunPlayback();
}

void CDevEmuPlayback::Report(int perMille, EDevEmuUpgradeState state) {
    // Stored before the callback runs, so PerMille() read inside it already gives the new
    // position.
    m_perMille = perMille;
    if (m_progress) m_progress(perMille, state);
}

bool CDevEmuPlayback::HoldIfStalled(int perMille) {
    if (m_setup.stallPerMille < 0 || perMille < m_setup.stallPerMille) return true;
    // Reports the stall point, not the position asked for: a seek to 700 with a stall at 500 shows
    // 500. The wait ends only when WaitFor returns false, and the caller then returns without
    // Done.
    Report(m_setup.stallPerMille, EDevEmuUpgradeState::Running);
    while (WaitFor(std::chrono::hours(1))) {
    }
    return false;
}

size_t CDevEmuPlayback::DeliverPicture(uint32_t sequence, int64_t ptsMs) {
    const SAccessUnit& unit = m_setup.loop->units[m_position];
    m_position = (m_position + 1) % m_setup.loop->units.size();
    SDevEmuFrame frame;
    frame.kind = unit.keyFrame ? EDevEmuFrameKind::VideoI : EDevEmuFrameKind::VideoP;
    // The frame points into the cached unit without a copy; m_setup.loop keeps those bytes alive.
    frame.data = unit.bytes.data();
    frame.size = unit.bytes.size();
    frame.sequence = sequence;
    frame.ptsMs = ptsMs;
    frame.codec = m_setup.loop->codec;
    frame.fps = m_setup.fps;
    if (m_frames) m_frames(frame);
    return unit.bytes.size();
}

void CDevEmuPlayback::RunPlayback() {
    const int64_t total = std::max<int64_t>(1, m_setup.durationSec * m_setup.fps);
    int64_t picture = 0;
    uint32_t sequence = 0;
    int reported = -1;
    while (picture < total) {
        const int64_t seek = m_seekTo.exchange(-1);
        if (seek >= 0) {
            // At 25 fps a seek to 4 s gives picture 100. The cap at total - 1 leaves one picture
            // to send before Done.
            picture = std::min(total - 1, seek * m_setup.fps);
            m_position = 0;     // a seek lands on an I-frame
        }
        const int perMille = static_cast<int>(picture * 1000 / total);
        if (!HoldIfStalled(perMille)) return;
        if (m_paused) {
            if (!WaitFor(std::chrono::hours(1))) return;
            // Back to the top, so that a seek made during the pause is taken before any picture
            // goes out.
            continue;
        }
        DeliverPicture(sequence++, picture * 1000 / m_setup.fps);
        ++picture;
        if (perMille != reported) {
            reported = perMille;
            Report(perMille, EDevEmuUpgradeState::Running);
        }
        const double speed = std::pow(2.0, m_speedLevel.load());
        // At 25 fps level 2 waits 10000 microseconds and level -1 waits 80000, before the time
        // scale.
        if (!WaitFor(CDevEmuTimescale::ScaledMicros(1e6 / m_setup.fps / speed))) return;
    }
    Report(1000, EDevEmuUpgradeState::Done);
}

void CDevEmuPlayback::RunDownload() {
    const int64_t total = std::max<int64_t>(1, m_setup.totalBytes);
    const auto step = CDevEmuTimescale::Scaled(m_setup.downloadMs / kDownloadSteps);
    int64_t sent = 0;
    uint32_t sequence = 0;
    for (int s = 1; s <= kDownloadSteps; ++s) {
        const int64_t target = total * s / kDownloadSteps;
        // With a total of 1000000 bytes each step adds 20000 to the target. Whole pictures
        // overshoot it, and the excess counts towards the next step.
        while (sent < target) {
            if (!HoldIfStalled(static_cast<int>(sent * 1000 / total))) return;
            sent += static_cast<int64_t>(DeliverPicture(sequence, int64_t(sequence) * 1000 / m_setup.fps));
            ++sequence;
        }
        Report(static_cast<int>(std::min<int64_t>(sent, total) * 1000 / total),
               s == kDownloadSteps ? EDevEmuUpgradeState::Done : EDevEmuUpgradeState::Running);
        if (s < kDownloadSteps && !WaitFor(step)) return;
    }
}
