// Where windows land on the whole desktop: the virtual desktop of the
// primary screen, across every screen beside it, not only the available area.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

class CDesktopPlacement {
public:
  // The whole desktop; empty without a screen.
  static QRect desktop();
  // Where a window of size lands centred on desktop (integer division
  // toward zero, as for a window larger than the desktop).
  static QPoint centredOrigin(const QSize& size, const QRect& desktop);
  // Moves widget to the middle of the whole desktop.
  static void centre(QWidget* widget);
};
