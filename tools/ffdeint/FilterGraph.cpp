/*
 * Runs a libavfilter graph made from a text description, with frames read from a sink by Pull.
 * OpenFilter puts a buffer source in front, which Push feeds; OpenSource has none, so the
 * description must produce its own frames and Push returns EINVAL. Both go through Build, which
 * first closes any earlier graph. A failed Build leaves its partial graph for the next Close to
 * free.
 */
#include "FilterGraph.h"

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/pixfmt.h>
}

namespace {

// Frees a parsed in/out list whatever happened to the parse.
struct InOutList {
    AVFilterInOut *head = nullptr;
    // The parse updates head to the ends still open, so this frees what is left, and a null head
    // is fine.
    ~InOutList() { avfilter_inout_free(&head); }
};

AVFilterInOut *LinkEnd(AVFilterContext *filter, const char *name)
{
    AVFilterInOut *end = avfilter_inout_alloc();
    if (!end)
        return nullptr;
    // avfilter_inout_free also frees the name, so it has to be a heap copy and not the literal.
    end->name = av_strdup(name);
    end->filter_ctx = filter;
    end->pad_idx = 0;
    end->next = nullptr;
    return end;
}

} // namespace

CFilterGraph::~CFilterGraph()
{
    Close();
}

void CFilterGraph::Close()
{
    // Frees the filters too and nulls m_graph. Source and sink point into the graph, so they are
    // cleared with it, and a second Close does no harm.
    avfilter_graph_free(&m_graph);
    m_source = nullptr;
    m_sink = nullptr;
}

int CFilterGraph::OpenSource(const std::string &description, int threads)
{
    return Build(description, nullptr, threads);
}

int CFilterGraph::OpenFilter(const std::string &description, int width, int height, int threads)
{
    // For 720 x 576 this starts "video_size=720x576:pix_fmt=0". The time base makes one timestamp
    // step 1/25 second, so frame 25 stands at one second.
    const std::string args = "video_size=" + std::to_string(width) + "x" + std::to_string(height) +
                             ":pix_fmt=" + std::to_string(AV_PIX_FMT_YUV420P) +
                             ":time_base=1/25:pixel_aspect=1/1";
    return Build(description, &args, threads);
}

int CFilterGraph::Build(const std::string &description, const std::string *sourceArgs, int threads)
{
    Close();
    m_graph = avfilter_graph_alloc();
    if (!m_graph)
        return AVERROR(ENOMEM);
    // Set before any filter exists: filters take their thread count from the graph.
    m_graph->nb_threads = threads;

    int rc = avfilter_graph_create_filter(&m_sink, avfilter_get_by_name("buffersink"), "out",
                                          nullptr, nullptr, m_graph);
    if (rc < 0)
        return rc;
    InOutList inputs; // the open input of the description's last filter, fed to the sink
    inputs.head = LinkEnd(m_sink, "out");
    InOutList outputs; // the open output of the buffer source, when there is one
    if (sourceArgs) {
        rc = avfilter_graph_create_filter(&m_source, avfilter_get_by_name("buffer"), "in",
                                          sourceArgs->c_str(), nullptr, m_graph);
        if (rc < 0)
            return rc;
        outputs.head = LinkEnd(m_source, "in");
    }
    if (!inputs.head || (sourceArgs && !outputs.head))
        return AVERROR(ENOMEM);

    // With a buffer source the parser's default labels, "in" and "out", match the two link ends.
    // Without one the output is labelled here: "testsrc" becomes "testsrc[out]".
    const std::string chain = sourceArgs ? description : description + "[out]";
    rc = sourceArgs ? avfilter_graph_parse_ptr(m_graph, chain.c_str(), &inputs.head, &outputs.head, nullptr)
                    : avfilter_graph_parse_ptr(m_graph, chain.c_str(), &inputs.head, nullptr, nullptr);
    if (rc < 0)
        return rc;
    for (unsigned i = 0; i < m_graph->nb_filters; ++i)
        m_graph->filters[i]->nb_threads = threads;
    // Comes last, as it checks the links and settles the formats of the complete graph.
    return avfilter_graph_config(m_graph, nullptr);
}

int CFilterGraph::Push(AVFrame *frame)
{
    if (!m_source)
        return AVERROR(EINVAL);
    // KEEP_REF leaves the caller's reference intact, so the same frame can be pushed again
    // elsewhere. A null frame marks the end of the stream.
    return av_buffersrc_add_frame_flags(m_source, frame, frame ? AV_BUFFERSRC_FLAG_KEEP_REF : 0);
}

int CFilterGraph::Pull(AvFramePtr &frame)
{
    if (!m_sink)
        return AVERROR(EINVAL);
    // Received into a new frame, so the caller's stays untouched on an error, including EAGAIN,
    // when the graph needs more input, and AVERROR_EOF.
    AvFramePtr next(av_frame_alloc());
    if (!next)
        return AVERROR(ENOMEM);
    const int rc = av_buffersink_get_frame(m_sink, next.get());
    if (rc < 0)
        return rc;
    frame = std::move(next);
    return 0;
}
