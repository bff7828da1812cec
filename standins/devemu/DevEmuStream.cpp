/*
 * Paces one live stream on its own thread, merging pictures and audio blocks by due time. Run
 * picks whichever is due next, waits for it and hands it to the callback on this thread. Frames
 * point into the shared cached buffers, which the stream's shared pointers keep alive.
 */
#include "DevEmuStream.h"

#include "DevEmuTimescale.h"

namespace {
constexpr int kAudioBlockMs = 40;
}

CDevEmuStream::CDevEmuStream(std::shared_ptr<const SDevEmuVideoLoop> loop, Audio audio,
                             EDevEmuAudio law, const SDevEmuStreamSpec& spec,
                             std::shared_ptr<std::atomic<bool>> stall, DevEmuFrameCallback callback)
    : m_loop(std::move(loop)), m_audio(std::move(audio)), m_law(law), m_spec(spec),
      m_stall(std::move(stall)), m_callback(std::move(callback)) {}

void CDevEmuStream::Run() {
    using Clock = std::chrono::steady_clock;
    const auto pictureStep = CDevEmuTimescale::ScaledMicros(1e6 / m_spec.fps);
    const auto audioStep = CDevEmuTimescale::Scaled(kAudioBlockMs);
    auto start = Clock::now();
    uint32_t pictures = 0;
    uint32_t blocks = 0;
    for (;;) {
        // Due times come from start and the count, not from the last delivery, so small delays do
        // not add up. At 25 fps picture 10 is due 400 ms after start, before the time scale.
        const auto nextPicture = start + pictureStep * pictures;
        const auto nextAudio = start + audioStep * blocks;
        // On a tie the picture goes first, so the stream opens with one.
        const bool audioFirst = m_audio && nextAudio < nextPicture;
        if (!WaitUntil(audioFirst ? nextAudio : nextPicture)) return;
        if (m_stall && m_stall->load()) {
            // A stalled device sends nothing; afterwards it goes on from now.
            if (!WaitFor(CDevEmuTimescale::Scaled(20))) return;
            // Moves start so that the next picture is due now: numbering goes on without a gap and
            // no missed pictures burst out. Audio is realigned to it: 30 pictures at 20 fps are
            // 1500 ms, so blocks becomes 37.
            start = Clock::now() - pictureStep * pictures;
            blocks = static_cast<uint32_t>((Clock::now() - start) / audioStep);
            continue;
        }
        if (audioFirst) {
            DeliverAudio(blocks++);
        } else {
            DeliverPicture(pictures++);
        }
        if (Stopping()) return;
    }
}

void CDevEmuStream::DeliverPicture(uint32_t sequence) {
    // The exchange takes a request once; unit 0 restarts the loop while the sequence number runs
    // on.
    if (m_keyFrameWanted.exchange(false)) m_position = 0;
    const SAccessUnit& unit = m_loop->units[m_position];
    m_position = (m_position + 1) % m_loop->units.size();
    SDevEmuFrame frame;
    frame.kind = unit.keyFrame ? EDevEmuFrameKind::VideoI : EDevEmuFrameKind::VideoP;
    frame.data = unit.bytes.data();
    frame.size = unit.bytes.size();
    frame.sequence = sequence;
    // Media time ignores the time scale: picture 50 at 25 fps is 2000 ms.
    frame.ptsMs = static_cast<int64_t>(sequence) * 1000 / m_spec.fps;
    frame.codec = m_loop->codec;
    frame.width = m_spec.width;
    frame.height = m_spec.height;
    frame.fps = m_spec.fps;
    m_callback(frame);
    ++m_delivered;
}

void CDevEmuStream::DeliverAudio(uint32_t sequence) {
    // The tone's blocks repeat endlessly while the sequence keeps counting.
    const std::vector<uint8_t>& block = (*m_audio)[sequence % m_audio->size()];
    SDevEmuFrame frame;
    frame.kind = EDevEmuFrameKind::Audio;
    frame.data = block.data();
    frame.size = block.size();
    frame.sequence = sequence;
    frame.ptsMs = static_cast<int64_t>(sequence) * kAudioBlockMs;
    frame.audio = m_law;
    m_callback(frame);
}
