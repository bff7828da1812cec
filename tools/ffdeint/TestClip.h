// Progressive YUV 4:2:0 clips rendered by FFmpeg's test sources, in three kinds
// of content: a still picture, a still picture with a moving window, and a
// picture that pans and changes everywhere.
#pragma once

#include <vector>

#include "AvFrame.h"

enum class ContentKind { Static, Mixed, Moving };

class CTestClip {
public:
    // Every frame carries a black surround of this many pixels, as broadcast
    // pictures have blanking; each deinterlacer treats its outer lines and
    // columns by its own rule, and the surround keeps that out of the measure.
    static constexpr int kBorder = 4;

    // Width even, height a multiple of 4, both above twice the border.
    // Returns 0 or a negative AVERROR code.
    static int Render(ContentKind kind, int width, int height, int frames, std::vector<AvFramePtr> &out);

    static const char *Name(ContentKind kind);
    static bool Parse(const char *name, ContentKind &kind);
};
