#pragma once
// The device's side of a talk: G.711 blocks of 40 ms from the device's
// microphone (a tone), paced by the time scale, to the talk callback.

#include "DevEmuThread.h"
#include "DevEmuTypes.h"

class CDevEmuTalk : public CDevEmuThread {
public:
    using Blocks = std::shared_ptr<const std::vector<std::vector<uint8_t>>>;
    CDevEmuTalk(Blocks blocks, EDevEmuAudio law, DevEmuFrameCallback callback);

private:
    void Run() override;

    Blocks m_blocks;
    EDevEmuAudio m_law;
    DevEmuFrameCallback m_callback;
};
