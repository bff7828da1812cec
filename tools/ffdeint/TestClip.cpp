#include "TestClip.h"

#include <cstring>
#include <string>

extern "C" {
#include <libavutil/error.h>
}

#include "FilterGraph.h"

namespace {

std::string Size(int width, int height)
{
    return std::to_string(width) + "x" + std::to_string(height);
}

int EvenFloor(int value)
{
    return value & ~1;
}

// The clips run at 50 frames a second, twice the rate of the 25 interlaced frames cut from them.
std::string Description(ContentKind kind, int width, int height)
{
    const int b = CTestClip::kBorder;
    const int innerWidth = width - 2 * b;
    const int innerHeight = height - 2 * b;
    const std::string still = "testsrc2=size=" + Size(innerWidth, innerHeight) +
                              ":rate=50,trim=end_frame=1,loop=loop=-1:size=1";
    const std::string surround = ",pad=width=" + std::to_string(width) + ":height=" + std::to_string(height) +
                                 ":x=" + std::to_string(b) + ":y=" + std::to_string(b) +
                                 ":color=black,format=yuv420p";
    switch (kind) {
    case ContentKind::Static:
        return still + surround;
    case ContentKind::Mixed: {
        // A window of a ninth of the picture sweeps across a still background.
        const std::string window = "testsrc2=size=" + Size(EvenFloor(innerWidth / 3), EvenFloor(innerHeight / 3)) + ":rate=50";
        return still + "[bg];" + window + "[fg];[bg][fg]overlay=x='mod(n*6,W-w)':y='(H-h)/2'" + surround;
    }
    case ContentKind::Moving: {
        // The animated pattern, turning slowly and panned by a few pixels a frame
        // in both directions. Exact cropping and the turn put its edges on lines of
        // either parity and at every slant: the pattern alone draws its edges on
        // even lines, where plain line doubling would look better than it is.
        const int margin = 48;
        return "testsrc2=size=" + Size(innerWidth + 2 * margin, innerHeight + 2 * margin) +
               ":rate=50,rotate=a='0.004*n':bilinear=1,crop=exact=1:w=" + std::to_string(innerWidth) +
               ":h=" + std::to_string(innerHeight) + ":x='48+48*sin(n/9)':y='48+48*cos(n/13)'" + surround;
    }
    }
    return {};
}

} // namespace

int CTestClip::Render(ContentKind kind, int width, int height, int frames, std::vector<AvFramePtr> &out)
{
    out.clear();
    if (width % 2 != 0 || height % 4 != 0 || width <= 2 * kBorder + 8 || height <= 2 * kBorder + 8 || frames < 0)
        return AVERROR(EINVAL);
    CFilterGraph graph;
    int rc = graph.OpenSource(Description(kind, width, height), 0);
    if (rc < 0)
        return rc;
    while (static_cast<int>(out.size()) < frames) {
        AvFramePtr frame;
        rc = graph.Pull(frame);
        if (rc < 0)
            return rc;
        frame->pts = static_cast<int64_t>(out.size());
        out.push_back(std::move(frame));
    }
    return 0;
}

const char *CTestClip::Name(ContentKind kind)
{
    switch (kind) {
    case ContentKind::Static:
        return "static";
    case ContentKind::Mixed:
        return "mixed";
    case ContentKind::Moving:
        return "moving";
    }
    return "";
}

bool CTestClip::Parse(const char *name, ContentKind &kind)
{
    for (ContentKind candidate : {ContentKind::Static, ContentKind::Mixed, ContentKind::Moving}) {
        if (std::strcmp(name, Name(candidate)) == 0) {
            kind = candidate;
            return true;
        }
    }
    return false;
}
