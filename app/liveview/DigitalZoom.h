// Digital zoom: the part of a cell's picture that the operator's selection
// shows, in a space of 0 to kZoomSpace on both axes. A selection inside a
// region already shown nests in it; on a live cell the points count from
// above its title bar.
#pragma once

#include <QPoint>
#include <QRect>

#include <optional>

namespace DigitalZoom {

constexpr int kZoomSpace = 8192;
constexpr int kLiveTitleHeight = 20;  // the live cell's title bar

struct Region {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const Region& other) const
  {
    return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
  }
};

// The region of the selection from start to end (either corner first) in a
// cell of the given rectangle. shown is the region the cell shows now as the
// cell keeps it (a rectangle of no width or height: the whole picture). An
// empty result is the whole picture; none for a cell with no picture area
// (of no width, or no higher than its title bar).
std::optional<Region> regionOfSelection(const QRect& cell, bool live, QPoint start, QPoint end, const QRect& shown);

}  // namespace DigitalZoom
