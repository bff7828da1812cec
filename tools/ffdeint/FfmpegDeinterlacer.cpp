#include "FfmpegDeinterlacer.h"

#include <string>

const char *CFfmpegDeinterlacer::Name(FfmpegFilter filter)
{
    return filter == FfmpegFilter::Yadif ? "yadif" : "bwdif";
}

int CFfmpegDeinterlacer::Open(FfmpegFilter filter, int width, int height)
{
    // send_frame gives one output per input, as Tessaline gives one frame per field
    // pair; deint=all because our frames carry no interlacing flags.
    const std::string description = std::string(Name(filter)) + "=mode=send_frame:parity=tff:deint=all";
    return m_graph.OpenFilter(description, width, height, 1);
}
