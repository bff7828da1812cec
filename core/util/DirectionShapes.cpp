/*
 * Computes the octagon from the radius alone and cuts each arrow out of its points, so arrows and
 * octagon share corners.
 */
#include "util/DirectionShapes.h"

#include <cmath>

void directionOctagon(int r, int out[16])
{
  // For r = 30, b is 20 and c is sqrt(500) = 22.36; the cast truncates towards zero, so the first
  // point is (-20, -22).
  const double b = r / 1.5;
  const double c = std::sqrt(static_cast<double>(r) * r - b * b);
  const double points[16] = {-b, -c, 0, -static_cast<double>(r), b, -c, static_cast<double>(r), 0,
                             b,  c,  0, static_cast<double>(r),  -b, c, -static_cast<double>(r), 0};
  for (int i = 0; i < 16; ++i)
    out[i] = static_cast<int>(points[i]);
}

void directionArrow(DirectionArrowKind kind, int r, int o, int out[8])
{
  int octagon[16];
  directionOctagon(r, octagon);
  const int firstPoint[] = {0, 2, 4, 6};
  const int first = firstPoint[kind];
  out[0] = o;
  out[1] = o;
  for (int k = 0; k < 3; ++k) {
    // The left arrow wraps from the last point to the first.
    const int point = (first + k) % 8;
    out[2 + 2 * k] = octagon[2 * point] + o;
    out[3 + 2 * k] = octagon[2 * point + 1] + o;
  }
}
