// The overlay record keeps positions in 1/8192 of the picture's width and
// height; the page shows the picture in its preview rectangle. Both ways of
// the conversion live here, so that loading and saving agree.
#pragma once

#include <QPoint>
#include <QRect>

class COverlayCoordinates {
public:
  static constexpr int kUnits = 8192;  // a whole width or height

  explicit COverlayCoordinates(const QRect& preview) : m_preview(preview) {}

  // The pixel of a left or top edge (truncated in floating point).
  int toPixelX(int units) const;
  int toPixelY(int units) const;
  // The units of a left or top edge at that pixel.
  int fromPixelX(int pixel) const;
  int fromPixelY(int pixel) const;
  // A rectangle of units (right and bottom exclusive) as the pixels it
  // covers, and back: the right and bottom edges from the pixel just outside.
  QRect toPixels(int left, int top, int right, int bottom) const;
  void fromPixels(const QRect& pixels, int* left, int* top, int* right, int* bottom) const;

private:
  static int scaled(int units, int length);
  static int unitsOf(int offset, int length);

  QRect m_preview;
};
