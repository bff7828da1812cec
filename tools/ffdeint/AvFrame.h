// Owning handle for FFmpeg frames and the planar 4:2:0 frames every tool here uses.
#pragma once

#include <memory>

extern "C" {
#include <libavutil/frame.h>
}

struct AvFrameDeleter {
    void operator()(AVFrame *frame) const { av_frame_free(&frame); }
};

using AvFramePtr = std::unique_ptr<AVFrame, AvFrameDeleter>;

// A YUV 4:2:0 frame with 64-byte aligned lines, or null when out of memory.
AvFramePtr AllocateYuv420Frame(int width, int height);
