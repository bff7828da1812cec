// FFmpeg's yadif or bwdif on one thread, one progressive frame out per
// interlaced frame in (top field first; the top field's lines are kept).
#pragma once

#include "FilterGraph.h"

enum class FfmpegFilter { Yadif, Bwdif };

class CFfmpegDeinterlacer {
public:
    // Returns 0 or a negative AVERROR code.
    int Open(FfmpegFilter filter, int width, int height);

    // Null flushes: the frames still held come out, then AVERROR_EOF.
    int Push(AVFrame *interlaced) { return m_graph.Push(interlaced); }
    int Pull(AvFramePtr &progressive) { return m_graph.Pull(progressive); }

    static const char *Name(FfmpegFilter filter);

private:
    CFilterGraph m_graph;
};
