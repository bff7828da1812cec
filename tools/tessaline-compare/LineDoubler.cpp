/*
 * Fills a caller-supplied 4:2:0 frame by plain copying, with no blending between lines or fields.
 */
#include "LineDoubler.h"

#include <cstring>

void CLineDoubler::Frame(const AVFrame *firstField, AVFrame *output)
{
    for (int plane = 0; plane < 3; ++plane) {
        const int width = plane == 0 ? firstField->width : firstField->width / 2;
        const int lines = plane == 0 ? firstField->height : firstField->height / 2;
        for (int y = 0; y < lines; ++y) {
            const uint8_t *src = firstField->data[plane] + static_cast<ptrdiff_t>(y) * firstField->linesize[plane];
            for (int copy = 0; copy < 2; ++copy)
                std::memcpy(output->data[plane] + static_cast<ptrdiff_t>(2 * y + copy) * output->linesize[plane],
                            src, width);
        }
    }
}
