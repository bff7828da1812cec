/*
 * Converts between the record's units and page pixels for one preview rectangle. Both axes share
 * scaled and unitsOf, which work on a bare length, while the callers add or take away the
 * preview's origin. Both ways drop the fraction, so a value may not survive the round trip: 100
 * units on a 704-pixel width give pixel 8, which reads back as 93.
 */
#include "OverlayCoordinates.h"

#include <cmath>
#include <limits>

int COverlayCoordinates::scaled(int units, int length)
{
  const double pixels = std::trunc(double(units) * length / kUnits);
  // A record may hold any 32-bit value: keep the result an int.
  if (pixels > std::numeric_limits<int>::max() / 2)
    return std::numeric_limits<int>::max() / 2;
  if (pixels < std::numeric_limits<int>::min() / 2)
    return std::numeric_limits<int>::min() / 2;
  return int(pixels);
}

int COverlayCoordinates::unitsOf(int offset, int length)
{
  // An empty preview has no scale, and dividing by its length would fail.
  if (length <= 0)
    return 0;
  return int((qint64(offset) * kUnits) / length);
}

int COverlayCoordinates::toPixelX(int units) const
{
  return m_preview.x() + scaled(units, m_preview.width());
}

int COverlayCoordinates::toPixelY(int units) const
{
  return m_preview.y() + scaled(units, m_preview.height());
}

int COverlayCoordinates::fromPixelX(int pixel) const
{
  return unitsOf(pixel - m_preview.x(), m_preview.width());
}

int COverlayCoordinates::fromPixelY(int pixel) const
{
  return unitsOf(pixel - m_preview.y(), m_preview.height());
}

QRect COverlayCoordinates::toPixels(int left, int top, int right, int bottom) const
{
  // QRect's two-point form takes inclusive corners, hence one pixel off each exclusive edge.
  return QRect(QPoint(toPixelX(left), toPixelY(top)), QPoint(toPixelX(right) - 1, toPixelY(bottom) - 1));
}

void COverlayCoordinates::fromPixels(const QRect& pixels, int* left, int* top, int* right, int* bottom) const
{
  *left = fromPixelX(pixels.left());
  *top = fromPixelY(pixels.top());
  *right = fromPixelX(pixels.right() + 1);
  *bottom = fromPixelY(pixels.bottom() + 1);
}
