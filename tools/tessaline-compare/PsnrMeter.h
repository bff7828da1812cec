// Peak signal-to-noise ratio per plane of 8-bit YUV 4:2:0 frames, over the
// squared error summed across every frame added.
#pragma once

#include <cstdint>

extern "C" {
#include <libavutil/frame.h>
}

class CPsnrMeter {
public:
    void Add(const AVFrame *truth, const AVFrame *measured);

    // In dB; infinity when every sample matched. Plane 0 Y, 1 U, 2 V.
    double Psnr(int plane) const;

private:
    uint64_t m_squaredError[3] = {}; // per plane, over all frames added
    uint64_t m_samples[3] = {};      // per plane, over all frames added
};
