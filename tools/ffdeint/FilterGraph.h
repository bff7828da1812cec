// A libavfilter graph with an optional frame source and one sink: FFmpeg's
// source filters (test clips) or filters fed with our own frames (deinterlacers).
#pragma once

#include <string>

#include "AvFrame.h"

struct AVFilterGraph;
struct AVFilterContext;

class CFilterGraph {
public:
    CFilterGraph() = default;
    ~CFilterGraph();
    CFilterGraph(const CFilterGraph &) = delete;
    CFilterGraph &operator=(const CFilterGraph &) = delete;

    // "description -> buffersink"; the description starts with source filters.
    // Returns 0 or a negative AVERROR code.
    int OpenSource(const std::string &description, int threads);

    // "buffer (width x height YUV 4:2:0) -> description -> buffersink".
    int OpenFilter(const std::string &description, int width, int height, int threads);

    // Hands one frame to the graph (the graph takes its own reference);
    // null marks the end of the stream. Only for graphs opened with OpenFilter.
    int Push(AVFrame *frame);

    // 0 with a frame, AVERROR(EAGAIN) when the graph needs more input, AVERROR_EOF at the end.
    int Pull(AvFramePtr &frame);

private:
    int Build(const std::string &description, const std::string *sourceArgs, int threads);
    void Close();

    AVFilterGraph *m_graph = nullptr;   // owns every filter below
    AVFilterContext *m_source = nullptr; // buffer source, null for source graphs
    AVFilterContext *m_sink = nullptr;   // buffersink
};
