/*
 * Makes interlaced frames out of pairs of progressive ones. Interlace walks the pairs, has
 * CutField take the even lines of the first frame and the odd lines of the second, and has Weave
 * lay the two fields back on alternate lines. Both copy through CopyLines and differ only in start
 * line and step. No state is kept between calls; the clip receives ownership of the finished
 * frames.
 */
#include "FieldInterlacer.h"

#include <cstring>

extern "C" {
#include <libavutil/error.h>
}

namespace {

int PlaneWidth(const AVFrame *frame, int plane)
{
    return plane == 0 ? frame->width : frame->width / 2;
}

int PlaneHeight(const AVFrame *frame, int plane)
{
    return plane == 0 ? frame->height : frame->height / 2;
}

// Copies lines first, first + step, ... of a plane of src to consecutive lines
// of dst starting at dstFirst with dstStep.
void CopyLines(const AVFrame *src, int plane, int first, int step, AVFrame *dst, int dstFirst, int dstStep)
{
    // Samples are 8 bits, so the width is also the byte count. Lines are copied one at a time
    // because the strides of the two frames may differ.
    const int width = PlaneWidth(dst, plane);
    for (int y = first, out = dstFirst; y < PlaneHeight(src, plane) && out < PlaneHeight(dst, plane);
         y += step, out += dstStep)
        std::memcpy(dst->data[plane] + static_cast<ptrdiff_t>(out) * dst->linesize[plane],
                    src->data[plane] + static_cast<ptrdiff_t>(y) * src->linesize[plane], width);
}

} // namespace

AvFramePtr CFieldInterlacer::CutField(const AVFrame *frame, int parity)
{
    AvFramePtr field = AllocateYuv420Frame(frame->width, frame->height / 2);
    if (!field)
        return nullptr;
    for (int plane = 0; plane < 3; ++plane)
        CopyLines(frame, plane, parity, 2, field.get(), 0, 1);
    field->pts = frame->pts;
    return field;
}

AvFramePtr CFieldInterlacer::Weave(const AVFrame *top, const AVFrame *bottom)
{
    // The size comes from the top field alone, so the bottom field must match it. The timestamp is
    // left for the caller to set.
    AvFramePtr frame = AllocateYuv420Frame(top->width, top->height * 2);
    if (!frame)
        return nullptr;
    for (int plane = 0; plane < 3; ++plane) {
        CopyLines(top, plane, 0, 1, frame.get(), 0, 2);
        CopyLines(bottom, plane, 0, 1, frame.get(), 1, 2);
    }
    return frame;
}

int CFieldInterlacer::Interlace(const std::vector<AvFramePtr> &progressive, InterlacedClip &clip)
{
    clip.fields.clear();
    clip.interlaced.clear();
    // Five frames give two pairs; none or one gives an empty clip and still returns 0.
    const size_t pairs = progressive.size() / 2;
    for (size_t k = 0; k < pairs; ++k) {
        const AVFrame *even = progressive[2 * k].get();
        const AVFrame *odd = progressive[2 * k + 1].get();
        // A field has half the height and its chroma half of that, so the height must divide by 4:
        // 576 gives 288 luma and 144 chroma lines. On an error the clip keeps the pairs finished
        // before it.
        if (even->width != odd->width || even->height != odd->height || even->height % 4 != 0)
            return AVERROR(EINVAL);
        AvFramePtr top = CutField(even, 0);
        AvFramePtr bottom = CutField(odd, 1);
        if (!top || !bottom)
            return AVERROR(ENOMEM);
        AvFramePtr woven = Weave(top.get(), bottom.get());
        if (!woven)
            return AVERROR(ENOMEM);
        // Counts interlaced frames, while the fields keep the timestamps of their progressive
        // frames.
        woven->pts = static_cast<int64_t>(k);
        clip.fields.push_back(std::move(top));
        clip.fields.push_back(std::move(bottom));
        clip.interlaced.push_back(std::move(woven));
    }
    return 0;
}
