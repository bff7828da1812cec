/*
 * Scales the two corners of a selection from cell pixels to zoom space in integer arithmetic,
 * either over the whole space or inside the region already shown.
 */
#include "DigitalZoom.h"

#include <utility>

namespace DigitalZoom {

std::optional<Region> regionOfSelection(const QRect& cell, bool live, QPoint start, QPoint end, const QRect& shown)
{
  QRect area = cell;
  int x1 = start.x(), y1 = start.y(), x2 = end.x(), y2 = end.y();
  if (live) {
    // setTop moves only the top edge, so the height shrinks by the title bar.
    area.setTop(area.top() + kLiveTitleHeight);
    y1 -= kLiveTitleHeight;
    y2 -= kLiveTitleHeight;
  }
  const int areaWidth = area.width();
  const int areaHeight = area.height();
  if (areaWidth <= 0 || areaHeight <= 0)
    return std::nullopt;
  if (x1 > x2)
    std::swap(x1, x2);
  if (y1 > y2)
    std::swap(y1, y2);

  Region region;
  // A rectangle from 0 to -1 gives 0 here and so selects the whole-picture branch.
  const int shownWidth = shown.right() - shown.left() + 1;
  const int shownHeight = shown.bottom() - shown.top() + 1;
  if (shownWidth != 0 && shownHeight != 0) {
    region.top = shownHeight * y1 / areaHeight + shown.top();
    region.left = x1 * shownWidth / areaWidth + shown.left();
    region.bottom = shownHeight * (y2 - y1 + 1) / areaHeight + region.top;
    region.right = shownWidth * (x2 - x1 + 1) / areaWidth + region.left;
  } else {
    // In a cell 800 wide, x from 200 to 600 becomes 2048 to 6144.
    region.left = x1 * kZoomSpace / areaWidth;
    region.top = y1 * kZoomSpace / areaHeight;
    region.right = x2 * kZoomSpace / areaWidth;
    region.bottom = y2 * kZoomSpace / areaHeight;
  }
  if (region.left >= region.right || region.top >= region.bottom)
    region = Region{0, 0, kZoomSpace, kZoomSpace};
  return region;
}

}  // namespace DigitalZoom
