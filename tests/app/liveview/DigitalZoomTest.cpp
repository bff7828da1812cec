// The region a digital-zoom selection shows, in the picture's space of 0 to
// 8192, for live cells (which count from above their 20-pixel title bar) and
// playback cells.
#include "liveview/DigitalZoom.h"

#include <gtest/gtest.h>

namespace {

using DigitalZoom::Region;

// Checks how a rectangle drawn over a video cell is turned into picture coordinates, relative to
// the region the cell already shows. The empty rectangle here stands for "no zoom yet" and is
// taken as the full 0 to 8192. A cell with no picture area yields no region at all.
const QRect kWholePicture(QPoint(0, 0), QPoint(-1, -1));  // what a cell keeps without a zoom

}  // namespace

// In the live cell, 170 - 20 leaves a picture 150 high, so the point (100, 95) is (100, 75), half
// of each side, or 4096. In playback, 30 of 150 is 1638.4 and 120 of 150 is 6553.6, both cut to
// whole numbers. The nested row starts halfway into a region of 4096, at 2048, and the cell's last
// pixel reaches its far edge.
TEST(DigitalZoom, ASelectionBecomesTheRegionItShows)
{
  const struct {
    const char* name;
    QRect cell;
    bool live;
    QPoint start, end;
    QRect shown;
    Region region;
  } cases[] = {
      {"live: the upper left quarter below the title bar", QRect(0, 0, 200, 170), true, {0, 20}, {100, 95},
       kWholePicture, {0, 0, 4096, 4096}},
      {"live: the same with the corners reversed", QRect(0, 0, 200, 170), true, {100, 95}, {0, 20}, kWholePicture,
       {0, 0, 4096, 4096}},
      {"playback: no title bar", QRect(0, 0, 200, 150), false, {50, 30}, {150, 120}, kWholePicture,
       {2048, 1638, 6144, 6553}},
      {"live: nested in the region shown", QRect(0, 0, 200, 170), true, {100, 95}, {199, 169},
       QRect(QPoint(0, 0), QPoint(4096, 4096)), {2048, 2048, 4096, 4096}},
      {"a zero-size selection shows the whole picture", QRect(0, 0, 200, 170), true, {50, 70}, {50, 70},
       kWholePicture, {0, 0, 8192, 8192}},
      {"a flat selection shows the whole picture", QRect(0, 0, 200, 150), false, {10, 40}, {180, 40},
       kWholePicture, {0, 0, 8192, 8192}},
  };
  for (const auto& c : cases) {
    const std::optional<Region> region = DigitalZoom::regionOfSelection(c.cell, c.live, c.start, c.end, c.shown);
    // The fields are read through the optional below, so an empty one must end the test here.
    ASSERT_TRUE(region.has_value()) << c.name;
    EXPECT_EQ(region->left, c.region.left) << c.name;
    EXPECT_EQ(region->top, c.region.top) << c.name;
    EXPECT_EQ(region->right, c.region.right) << c.name;
    EXPECT_EQ(region->bottom, c.region.bottom) << c.name;
  }
}

TEST(DigitalZoom, ACellWithoutAPictureAreaHasNoRegion)
{
  EXPECT_FALSE(DigitalZoom::regionOfSelection(QRect(0, 0, 200, 20), true, {0, 0}, {10, 10}, kWholePicture))
      << "a live cell no higher than its title bar";
  EXPECT_FALSE(DigitalZoom::regionOfSelection(QRect(0, 0, 0, 150), false, {0, 0}, {10, 10}, kWholePicture))
      << "a cell of no width";
  EXPECT_TRUE(DigitalZoom::regionOfSelection(QRect(0, 0, 200, 20), false, {0, 0}, {10, 10}, kWholePicture))
      << "a playback cell has no title bar to take off";
}
