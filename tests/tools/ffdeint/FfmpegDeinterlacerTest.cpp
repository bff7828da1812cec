/*
 * Runs CFfmpegDeinterlacer with the Yadif and Bwdif filters over a small moving clip and checks
 * the luma line by line. Eight progressive frames become four interlaced ones, which are pushed
 * through the filter; the outputs are then compared with the interlaced input, not with the
 * progressive frames. Even lines must come back byte for byte, while some odd line of each frame
 * must differ.
 */
#include <cstring>

#include <gtest/gtest.h>

extern "C" {
#include <libavutil/error.h>
}

#include "FfmpegDeinterlacer.h"
#include "FieldInterlacer.h"
#include "TestClip.h"

namespace {

class FfmpegDeinterlacerTest : public ::testing::TestWithParam<FfmpegFilter> {};

// The measures compare output frame k with progressive frame 2k, which holds
// only if the filter keeps the top field's lines and gives one frame per frame.
TEST_P(FfmpegDeinterlacerTest, KeepsTheTopFieldAndGivesOneFramePerFrame)
{
    const int width = 160, height = 120, frames = 4;
    std::vector<AvFramePtr> progressive;
    ASSERT_EQ(CTestClip::Render(ContentKind::Moving, width, height, 2 * frames, progressive), 0);
    InterlacedClip clip;
    ASSERT_EQ(CFieldInterlacer::Interlace(progressive, clip), 0);

    CFfmpegDeinterlacer deinterlacer;
    ASSERT_EQ(deinterlacer.Open(GetParam(), width, height), 0);
    std::vector<AvFramePtr> outputs;
    // The extra turn, k == 4, pushes null after the last frame, and the pulls after it collect
    // what is still held back.
    for (int k = 0; k <= frames; ++k) {
        ASSERT_GE(deinterlacer.Push(k < frames ? clip.interlaced[k].get() : nullptr), 0);
        AvFramePtr out;
        int rc;
        while ((rc = deinterlacer.Pull(out)) == 0)
            outputs.push_back(std::move(out));
        ASSERT_TRUE(rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) << rc;
    }
    // Fatal on purpose, because the loop below indexes outputs[k] up to frames - 1.
    ASSERT_EQ(outputs.size(), static_cast<size_t>(frames));

    for (int k = 0; k < frames; ++k) {
        const AVFrame *in = clip.interlaced[k].get();
        const AVFrame *out = outputs[k].get();
        ASSERT_EQ(out->width, width);
        ASSERT_EQ(out->height, height);
        bool oddLinesAllKept = true;
        for (int y = 0; y < height; ++y) {
            // Each row is found through its own frame's linesize and compared over width bytes
            // only, since padding may differ.
            const bool same = std::memcmp(in->data[0] + y * in->linesize[0], out->data[0] + y * out->linesize[0],
                                          width) == 0;
            if (y % 2 == 0)
                EXPECT_TRUE(same) << "frame " << k << " even line " << y;
            else
                oddLinesAllKept = oddLinesAllKept && same;
        }
        // On moving content the odd lines are rebuilt, not passed through.
        EXPECT_FALSE(oddLinesAllKept) << "frame " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Filters, FfmpegDeinterlacerTest, ::testing::Values(FfmpegFilter::Yadif, FfmpegFilter::Bwdif),
                         [](const ::testing::TestParamInfo<FfmpegFilter> &info) {
                             return std::string(CFfmpegDeinterlacer::Name(info.param));
                         });

} // namespace
