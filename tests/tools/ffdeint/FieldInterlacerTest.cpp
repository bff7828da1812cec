/*
 * Checks how CFieldInterlacer splits progressive frames into fields and weaves them into
 * interlaced frames. CodedFrames fills each line with a value computed from its frame, plane and
 * line number, so the first test can tell from a single sample which source line arrived where.
 * The second test feeds frame pairs that must be refused.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "FieldInterlacer.h"

namespace {

// Every sample tells where it came from: frame, plane and line.
uint8_t Code(int frame, int plane, int line)
{
    return static_cast<uint8_t>(frame * 40 + plane * 13 + line);
}

std::vector<AvFramePtr> CodedFrames(int count, int width, int height)
{
    std::vector<AvFramePtr> frames;
    for (int f = 0; f < count; ++f) {
        AvFramePtr frame = AllocateYuv420Frame(width, height);
        for (int plane = 0; plane < 3; ++plane) {
            const int lines = plane == 0 ? height : height / 2;
            const int bytes = plane == 0 ? width : width / 2;
            for (int y = 0; y < lines; ++y)
                std::fill_n(frame->data[plane] + y * frame->linesize[plane], bytes, Code(f, plane, y));
        }
        frames.push_back(std::move(frame));
    }
    return frames;
}

int Lines(const AVFrame *frame, int plane)
{
    return plane == 0 ? frame->height : frame->height / 2;
}

uint8_t At(const AVFrame *frame, int plane, int line, int column)
{
    return frame->data[plane][line * frame->linesize[plane] + column];
}

TEST(FieldInterlacer, PairKTakesEvenLinesOfFrame2KAndOddLinesOfFrame2KPlus1)
{
    const int width = 32, height = 16;
    InterlacedClip clip;
    // The fifth frame has no partner and is left out.
    ASSERT_EQ(CFieldInterlacer::Interlace(CodedFrames(5, width, height), clip), 0);
    ASSERT_EQ(clip.interlaced.size(), 2u);
    ASSERT_EQ(clip.fields.size(), 4u);

    for (int k = 0; k < 2; ++k) {
        const AVFrame *top = clip.fields[2 * k].get();
        const AVFrame *bottom = clip.fields[2 * k + 1].get();
        const AVFrame *woven = clip.interlaced[k].get();
        ASSERT_EQ(top->height, height / 2);
        ASSERT_EQ(woven->height, height);
        for (int plane = 0; plane < 3; ++plane) {
            const int lastColumn = (plane == 0 ? width : width / 2) - 1;
            for (int j = 0; j < Lines(top, plane); ++j) {
                EXPECT_EQ(At(top, plane, j, 0), Code(2 * k, plane, 2 * j)) << "plane " << plane << " line " << j;
                EXPECT_EQ(At(bottom, plane, j, lastColumn), Code(2 * k + 1, plane, 2 * j + 1));
            }
            for (int y = 0; y < Lines(woven, plane); ++y)
                EXPECT_EQ(At(woven, plane, y, lastColumn), Code(2 * k + y % 2, plane, y)) << "plane " << plane;
        }
    }
}

TEST(FieldInterlacer, RefusesFramesOfDifferentSizesOrHeightsNotAMultipleOfFour)
{
    struct Case {
        const char *name;
        int firstHeight, secondHeight;
    };
    // Each case breaks one rule only: 16 and 20 are both multiples of four, and the two heights of
    // 18 agree.
    const Case cases[] = {{"sizes differ", 16, 20}, {"height 18", 18, 18}};
    for (const Case &c : cases) {
        std::vector<AvFramePtr> frames;
        frames.push_back(std::move(CodedFrames(1, 32, c.firstHeight)[0]));
        frames.push_back(std::move(CodedFrames(1, 32, c.secondHeight)[0]));
        InterlacedClip clip;
        EXPECT_LT(CFieldInterlacer::Interlace(frames, clip), 0) << c.name;
    }
}

} // namespace
