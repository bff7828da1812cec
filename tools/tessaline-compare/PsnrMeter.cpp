/*
 * Pools squared error and sample counts per plane over all Add calls and converts to decibels only
 * in Psnr, so the result is not an average of per-frame ratios.
 */
#include "PsnrMeter.h"

#include <cmath>
#include <limits>

void CPsnrMeter::Add(const AVFrame *truth, const AVFrame *measured)
{
    for (int plane = 0; plane < 3; ++plane) {
        const int width = plane == 0 ? truth->width : truth->width / 2;
        const int height = plane == 0 ? truth->height : truth->height / 2;
        uint64_t sum = 0;
        for (int y = 0; y < height; ++y) {
            const uint8_t *a = truth->data[plane] + static_cast<ptrdiff_t>(y) * truth->linesize[plane];
            const uint8_t *b = measured->data[plane] + static_cast<ptrdiff_t>(y) * measured->linesize[plane];
            for (int x = 0; x < width; ++x) {
                // Both bytes promote to int, so the difference can go negative and its square is
                // at most 65025.
                const int d = a[x] - b[x];
                sum += static_cast<uint64_t>(d * d);
            }
        }
        m_squaredError[plane] += sum;
        m_samples[plane] += static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
    }
}

double CPsnrMeter::Psnr(int plane) const
{
    // Avoids dividing by zero below; a meter with no frames added also ends here.
    if (m_squaredError[plane] == 0)
        return std::numeric_limits<double>::infinity();
    // A mean squared error of 25 gives 10 * log10(65025 / 25), about 34.15 dB.
    const double mse = static_cast<double>(m_squaredError[plane]) / static_cast<double>(m_samples[plane]);
    return 10.0 * std::log10(255.0 * 255.0 / mse);
}
