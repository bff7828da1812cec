// Turns a progressive clip shot at twice the frame rate into interlaced video:
// field i holds the lines of parity i % 2 of progressive frame i, so field
// pair k (fields 2k and 2k + 1) shows progressive frame 2k on its kept lines.
#pragma once

#include <vector>

#include "AvFrame.h"

struct InterlacedClip {
    std::vector<AvFramePtr> fields;     // W x H/2 each, luma and chroma lines of one parity
    std::vector<AvFramePtr> interlaced; // W x H each, fields 2k (even lines) and 2k + 1 (odd lines)
};

class CFieldInterlacer {
public:
    // Uses an even number of frames of one size (a last odd frame is left out).
    // Returns 0 or AVERROR(ENOMEM) / AVERROR(EINVAL).
    static int Interlace(const std::vector<AvFramePtr> &progressive, InterlacedClip &clip);

    // The lines of one parity (0 top, 1 bottom) of a frame, chroma lines of the same parity.
    static AvFramePtr CutField(const AVFrame *frame, int parity);

    // A frame whose even lines are the top field's and odd lines the bottom field's.
    static AvFramePtr Weave(const AVFrame *top, const AVFrame *bottom);
};
