/*
 * Turns a decoded frame into a picture for the window or for a .bmp. ToRgb32 first moves the plane
 * pointers to the display region, then rotates the hue on copies of the chroma, and last lets
 * swscale apply the other colour settings while it scales and converts. Its scaler context is kept
 * in the object between calls, so one converter must not be used by two threads at once. ToBgr24
 * shares none of this state.
 */
#include "FrameConverter.h"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>

namespace {

// Crops by moving the plane pointers; the region is kept on even
// coordinates so the chroma planes of 4:2:0 stay aligned with the luma.
void CropPlanes(const AVFrame* frame, const SDisplayRegion& region, const uint8_t* planes[4],
                int& x, int& y, int& w, int& h) {
    x = 0;
    y = 0;
    w = frame->width;
    h = frame->height;
    if (region.enabled) {
        // The limits need a frame of at least 2 by 2, which ToRgb32 checks. Left 101 and right 500
        // in a 1920-wide frame become 100 and 500, a width of 400; a right edge at or before the
        // left one still leaves 2 pixels.
        const int left = std::clamp(region.left, 0, frame->width - 2) & ~1;
        const int top = std::clamp(region.top, 0, frame->height - 2) & ~1;
        const int right = std::clamp(region.right, left + 2, frame->width);
        const int bottom = std::clamp(region.bottom, top + 2, frame->height);
        x = left;
        y = top;
        w = (right - left) & ~1;
        h = (bottom - top) & ~1;
    }
    const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(AVPixelFormat(frame->format));
    for (int p = 0; p < 4; ++p) {
        planes[p] = frame->data[p];
        if (!planes[p] || !desc) continue;
        const bool chroma = p == 1 || p == 2;
        // Chroma planes are smaller, so their offsets shrink too: in three-plane 4:2:0, a crop at
        // 100,50 starts at 50,25 in U and V.
        const int px = chroma ? x >> desc->log2_chroma_w : x;
        const int py = chroma ? y >> desc->log2_chroma_h : y;
        const int bytes = desc->comp[0].step > 0 ? desc->comp[0].step : 1;
        planes[p] += py * frame->linesize[p] + px * bytes;
    }
}

// A window far larger than any screen is drawn at the picture's own size.
constexpr int kMaxOutputSide = 8192;

// A default QSize is invalid, with sides of -1, and so also ends up as the picture's own size.
// 9000 by 600 does too, because one side is beyond the limit.
QSize OutputSize(QSize wanted, int w, int h) {
    if (wanted.width() < 2 || wanted.height() < 2 || wanted.width() > kMaxOutputSide ||
        wanted.height() > kMaxOutputSide)
        return QSize(w, h);
    return wanted;
}

// Maps a 0 to 255 setting to 16.16 fixed point with 128 as 1.0: 128 gives 65536, 64 gives 32768.
int Fixed16(int value) { return int((int64_t(value) << 16) / 128); }

// Turns the colours around the grey axis: hue 0 and 255 are half a turn
// either way, 128 leaves them. Works on copies of the chroma planes of
// 8-bit planar YUV; other formats keep their hue.
bool RotateHue(const AVFrame* frame, int hue, const uint8_t* planes[4], std::vector<uint8_t>& u,
               std::vector<uint8_t>& v) {
    const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(AVPixelFormat(frame->format));
    if (!desc || !(desc->flags & AV_PIX_FMT_FLAG_PLANAR) || (desc->flags & AV_PIX_FMT_FLAG_RGB) ||
        desc->nb_components < 3 || desc->comp[1].depth != 8 || !planes[1] || !planes[2])
        return false;
    const double angle = double(hue - 128) / 128.0 * M_PI;
    const double c = std::cos(angle), sn = std::sin(angle);
    // Negating around the shift rounds up, so an odd width keeps its last chroma column: 5 pixels
    // at half width give 3.
    const int cw = -((-frame->width) >> desc->log2_chroma_w);
    const int ch = -((-frame->height) >> desc->log2_chroma_h);
    // The copies keep the frame's line sizes, because the scaler later reads them with the same
    // linesize array.
    u.resize(size_t(frame->linesize[1]) * ch);
    v.resize(size_t(frame->linesize[2]) * ch);
    for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x) {
            const double cu = planes[1][y * frame->linesize[1] + x] - 128.0;
            const double cv = planes[2][y * frame->linesize[2] + x] - 128.0;
            // Grey has both differences at 0 and stays at 128. The clamp is needed because a turn
            // can leave the byte range: differences of 127 and 127 turned by 45 degrees give a V
            // of about 307.
            u[size_t(y) * frame->linesize[1] + x] = uint8_t(std::clamp(128.0 + cu * c - cv * sn, 0.0, 255.0));
            v[size_t(y) * frame->linesize[2] + x] = uint8_t(std::clamp(128.0 + cu * sn + cv * c, 0.0, 255.0));
        }
    planes[1] = u.data();
    planes[2] = v.data();
    return true;
}

}  // namespace

CFrameConverter::~CFrameConverter() { sws_freeContext(sws_); }

QImage CFrameConverter::ToRgb32(const AVFrame* frame, const SColour& colour,
                                const SDisplayRegion& region, QSize size) {
    if (!frame || frame->width < 2 || frame->height < 2) return {};
    const uint8_t* planes[4];
    int x, y, w, h;
    CropPlanes(frame, region, planes, x, y, w, h);
    // Must live until sws_scale is done, as the plane pointers may point into them.
    std::vector<uint8_t> rotatedU, rotatedV;
    if (colour.hue != 128) {
        // Rotate the cropped chroma only: a frame-sized view starting at the crop.
        AVFrame view = *frame;
        view.width = w;
        view.height = h;
        RotateHue(&view, colour.hue, planes, rotatedU, rotatedV);
    }
    const QSize out = OutputSize(size, w, h);
    // Point sampling only where nothing is scaled; a smaller cell averages.
    const int flags = out == QSize(w, h) ? SWS_POINT : SWS_FAST_BILINEAR;
    // Returns the same context while sizes, format and flags match, otherwise frees it and makes a
    // new one, so the result has to replace the member.
    sws_ = sws_getCachedContext(sws_, w, h, AVPixelFormat(frame->format), out.width(), out.height(),
                                AV_PIX_FMT_BGRA, flags, nullptr, nullptr, nullptr);
    if (!sws_) return {};
    const bool neutral = colour.brightness == 128 && colour.contrast == 128 && colour.saturation == 128;
    if (!neutral) {
        int* invTable;
        int* table;
        int srcRange, dstRange, b, c, s;
        // When the scaler has no such settings for the format, the picture is still converted,
        // just without the adjustment. Brightness is an offset around 0: 192 gives 32768, half of
        // the 16.16 range.
        if (sws_getColorspaceDetails(sws_, &invTable, &srcRange, &table, &dstRange, &b, &c, &s) >= 0)
            sws_setColorspaceDetails(sws_, invTable, srcRange, table, dstRange,
                                     (colour.brightness - 128) * 512, Fixed16(colour.contrast),
                                     Fixed16(colour.saturation));
    }
    QImage image(out, QImage::Format_RGB32);
    uint8_t* dst[4] = {image.bits(), nullptr, nullptr, nullptr};
    int dstStride[4] = {int(image.bytesPerLine()), 0, 0, 0};
    // The planes already start at the crop, while the line sizes are still those of the full
    // frame, so each step lands on the next cropped row.
    sws_scale(sws_, planes, frame->linesize, 0, h, dst, dstStride);
    if (!neutral) {
        // The cached context is shared by later calls with neutral colour.
        int* invTable;
        int* table;
        int srcRange, dstRange, b, c, s;
        if (sws_getColorspaceDetails(sws_, &invTable, &srcRange, &table, &dstRange, &b, &c, &s) >= 0)
            sws_setColorspaceDetails(sws_, invTable, srcRange, table, dstRange, 0, 1 << 16, 1 << 16);
    }
    return image;
}

bool CFrameConverter::ToBgr24(const AVFrame* frame, std::vector<uint8_t>& bgr, int& stride) {
    if (!frame || frame->width <= 0 || frame->height <= 0) return false;
    // A context of its own, freed below, keeps this static method independent of any converter
    // object.
    SwsContext* sws = sws_getContext(frame->width, frame->height, AVPixelFormat(frame->format),
                                     frame->width, frame->height, AV_PIX_FMT_BGR24, SWS_POINT,
                                     nullptr, nullptr, nullptr);
    if (!sws) return false;
    // Rows are packed without padding: 5 pixels take 15 bytes.
    stride = frame->width * 3;
    bgr.assign(size_t(stride) * frame->height, 0);
    uint8_t* dst[4] = {bgr.data(), nullptr, nullptr, nullptr};
    int dstStride[4] = {stride, 0, 0, 0};
    sws_scale(sws, frame->data, frame->linesize, 0, frame->height, dst, dstStride);
    sws_freeContext(sws);
    return true;
}
