#pragma once
// One open live stream: a pacing thread that hands the cached loop's pictures
// (and G.711 blocks when the channel has sound) to the callback at the
// stream's rate, scaled by the time scale, starting with an I-frame.

#include "DevEmuStreamCache.h"
#include "DevEmuThread.h"

#include <atomic>

class CDevEmuStream : public CDevEmuThread {
public:
    using Audio = std::shared_ptr<const std::vector<std::vector<uint8_t>>>;

    // stall is shared with the device so its knob acts on running streams.
    CDevEmuStream(std::shared_ptr<const SDevEmuVideoLoop> loop, Audio audio, EDevEmuAudio law,
                  const SDevEmuStreamSpec& spec, std::shared_ptr<std::atomic<bool>> stall,
                  DevEmuFrameCallback callback);

    void RequestKeyFrame() { m_keyFrameWanted = true; }
    uint32_t Delivered() const { return m_delivered.load(); }

private:
    void Run() override;
    void DeliverPicture(uint32_t sequence);
    void DeliverAudio(uint32_t sequence);

    std::shared_ptr<const SDevEmuVideoLoop> m_loop;
    Audio m_audio;
    EDevEmuAudio m_law;
    SDevEmuStreamSpec m_spec;
    std::shared_ptr<std::atomic<bool>> m_stall;
    DevEmuFrameCallback m_callback;
    std::atomic<bool> m_keyFrameWanted{false};
    std::atomic<uint32_t> m_delivered{0};
    size_t m_position = 0;               // next unit of the loop; pacing thread only
};
