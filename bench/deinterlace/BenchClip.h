// A short interlaced clip of one size and content, made once and kept while
// the benchmarks of that size and content run (clips of 2160p are large, so
// only the latest one is kept).
#pragma once

#include <string>

#include "FieldInterlacer.h"
#include "TestClip.h"

struct PictureSize {
    const char *label; // as the benchmark names show it, e.g. "1080p"
    int width;
    int height;
};

class CBenchClip {
public:
    static constexpr int kFrames = 8; // interlaced frames, played in a loop

    // The clip of that size and content, or null with a message in error.
    static const InterlacedClip *Get(const PictureSize &size, ContentKind kind, std::string &error);

private:
    static std::string Key(const PictureSize &size, ContentKind kind);
};
