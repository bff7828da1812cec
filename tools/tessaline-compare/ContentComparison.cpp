/*
 * Makes one test clip, runs four deinterlacing methods over it and stores the PSNR of each per
 * plane. Run renders the progressive pictures and interlaces them into m_clip, which must happen
 * before the four const runs that read both. Each run pairs output frame k with progressive
 * picture 2k and meters only the frames that Measured accepts, so that the methods are judged on
 * the same pictures. The first failure ends the comparison with its code and a message.
 */
#include "ContentComparison.h"

extern "C" {
#include <libavutil/error.h>
}

#include "FfmpegDeinterlacer.h"
#include "LineDoubler.h"
#include "PsnrMeter.h"
#include "TessalineDeinterlacer.h"

namespace {

std::string AvError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

void StorePsnr(const CPsnrMeter &meter, MethodResult &result)
{
    for (int plane = 0; plane < 3; ++plane)
        result.psnr[plane] = meter.Psnr(plane);
}

} // namespace

CContentComparison::CContentComparison(ContentKind kind, const CompareOptions &options)
    : m_kind(kind), m_options(options)
{
}

int CContentComparison::Run(std::vector<MethodResult> &results, std::string &error)
{
    results.clear();
    // One progressive picture is rendered per field, hence twice the frames: 40 interlaced frames
    // need 80 pictures, and frame 3 is measured against picture 6.
    int rc = CTestClip::Render(m_kind, m_options.width, m_options.height, 2 * m_options.frames, m_progressive);
    if (rc >= 0)
        rc = CFieldInterlacer::Interlace(m_progressive, m_clip);
    if (rc < 0) {
        error = std::string("cannot make the ") + CTestClip::Name(m_kind) + " clip: " + AvError(rc);
        return rc;
    }
    MethodResult tessaline, yadif, bwdif, doubling;
    tessaline.method = "tessaline";
    yadif.method = CFfmpegDeinterlacer::Name(FfmpegFilter::Yadif);
    bwdif.method = CFfmpegDeinterlacer::Name(FfmpegFilter::Bwdif);
    doubling.method = "line-doubling";
    // The runs go in order and a negative code skips the rest. As results was cleared above and is
    // filled only below, a failure leaves it empty rather than partly filled.
    if ((rc = RunTessaline(tessaline, error)) < 0 || (rc = RunFfmpeg(FfmpegFilter::Yadif, yadif, error)) < 0 ||
        (rc = RunFfmpeg(FfmpegFilter::Bwdif, bwdif, error)) < 0 || (rc = RunLineDoubling(doubling, error)) < 0)
        return rc;
    results = {tessaline, yadif, bwdif, doubling};
    return 0;
}

int CContentComparison::RunTessaline(MethodResult &result, std::string &error) const
{
    AvFramePtr output = AllocateYuv420Frame(m_options.width, m_options.height);
    if (!output) {
        error = "out of memory";
        return AVERROR(ENOMEM);
    }
    CTessalineDeinterlacer deinterlacer;
    int rc = deinterlacer.Open(m_clip.fields[0].get(), output.get());
    CPsnrMeter meter;
    // Frames that Measured turns down still go through the deinterlacer; only their metering is
    // skipped.
    for (size_t k = 0; rc == 0 && k < m_clip.interlaced.size(); ++k) {
        rc = deinterlacer.Frame(m_clip.fields[2 * k].get(), m_clip.fields[2 * k + 1].get(), output.get());
        if (rc == 0 && Measured(k))
            meter.Add(m_progressive[2 * k].get(), output.get());
    }
    if (rc != 0) {
        error = "tessaline failed with " + std::to_string(rc);
        return rc;
    }
    StorePsnr(meter, result);
    return 0;
}

int CContentComparison::RunFfmpeg(FfmpegFilter filter, MethodResult &result, std::string &error) const
{
    CFfmpegDeinterlacer deinterlacer;
    int rc = deinterlacer.Open(filter, m_options.width, m_options.height);
    CPsnrMeter meter;
    size_t produced = 0;
    // The filter holds a frame back to look ahead; the null push at the end lets it out.
    for (size_t k = 0; rc >= 0 && k <= m_clip.interlaced.size(); ++k) {
        rc = deinterlacer.Push(k < m_clip.interlaced.size() ? m_clip.interlaced[k].get() : nullptr);
        AvFramePtr output;
        while (rc >= 0 && (rc = deinterlacer.Pull(output)) == 0) {
            // Checked before the reference is looked up, since a surplus frame would index past
            // the end of m_progressive.
            if (produced >= m_clip.interlaced.size()) {
                error = std::string(CFfmpegDeinterlacer::Name(filter)) + " gave more frames than it was fed";
                return AVERROR_BUG;
            }
            if (Measured(produced))
                meter.Add(m_progressive[2 * produced].get(), output.get());
            // Output lags behind input, so the reference is chosen by the number of frames pulled
            // so far, not by k.
            ++produced;
        }
        // These two codes only end the pulling: the filter wants more input or is drained. Left in
        // rc, they would stop the outer loop as failures.
        if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF)
            rc = 0;
    }
    // A shortfall is an error even when no call failed, because the average would then cover fewer
    // frames than for the other methods. With rc at 0 there is no code to pass on, so AVERROR_BUG
    // is returned.
    if (rc < 0 || produced != m_clip.interlaced.size()) {
        error = std::string(CFfmpegDeinterlacer::Name(filter)) + " failed: " +
                (rc < 0 ? AvError(rc) : std::to_string(produced) + " frames out of " +
                                            std::to_string(m_clip.interlaced.size()));
        return rc < 0 ? rc : AVERROR_BUG;
    }
    StorePsnr(meter, result);
    return 0;
}

int CContentComparison::RunLineDoubling(MethodResult &result, std::string &error) const
{
    AvFramePtr output = AllocateYuv420Frame(m_options.width, m_options.height);
    if (!output) {
        error = "out of memory";
        return AVERROR(ENOMEM);
    }
    CPsnrMeter meter;
    for (size_t k = 0; k < m_clip.interlaced.size(); ++k) {
        // Only the first field of each pair is used, and nothing carries over from one frame to
        // the next.
        CLineDoubler::Frame(m_clip.fields[2 * k].get(), output.get());
        if (Measured(k))
            meter.Add(m_progressive[2 * k].get(), output.get());
    }
    StorePsnr(meter, result);
    return 0;
}
