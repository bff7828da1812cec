#include "AvFrame.h"

AvFramePtr AllocateYuv420Frame(int width, int height)
{
    AvFramePtr frame(av_frame_alloc());
    if (!frame)
        return nullptr;
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = width;
    frame->height = height;
    // 64-byte lines keep every stride equal across frames of one size, which a
    // Tessaline context needs because it fixes its strides when it is created.
    if (av_frame_get_buffer(frame.get(), 64) < 0)
        return nullptr;
    return frame;
}
