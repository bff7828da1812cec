/*
 * Plays a shared loop of ready-made audio blocks to one callback from a thread of its own until it
 * is stopped.
 */
#include "DevEmuTalk.h"

#include "DevEmuTimescale.h"

CDevEmuTalk::CDevEmuTalk(Blocks blocks, EDevEmuAudio law, DevEmuFrameCallback callback)
    : m_blocks(std::move(blocks)), m_law(law), m_callback(std::move(callback)) {}

void CDevEmuTalk::Run() {
    const auto step = CDevEmuTimescale::Scaled(40);
    const auto start = std::chrono::steady_clock::now();
    for (uint32_t sequence = 0;; ++sequence) {
        // Each deadline counts from the common start, so time spent in a callback does not add up
        // as drift.
        if (!WaitUntil(start + step * (sequence + 1))) return;
        const std::vector<uint8_t>& block = (*m_blocks)[sequence % m_blocks->size()];
        SDevEmuFrame frame;
        frame.kind = EDevEmuFrameKind::Audio;
        frame.data = block.data();
        frame.size = block.size();
        frame.sequence = sequence;
        frame.ptsMs = int64_t(sequence) * 40;
        frame.audio = m_law;
        m_callback(frame);
    }
}
