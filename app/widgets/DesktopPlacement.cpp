/*
 * Centres a widget on the primary screen's virtual geometry and leaves it where it is when that
 * geometry is empty.
 */
#include "DesktopPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

QRect CDesktopPlacement::desktop()
{
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->virtualGeometry() : QRect();
}

QPoint CDesktopPlacement::centredOrigin(const QSize& size, const QRect& desktop)
{
  // A 400-wide window on a desktop 3840 wide starting at -1920 gets x = -1920 + 1720 = -200.
  return QPoint(desktop.x() + (desktop.width() - size.width()) / 2,
                desktop.y() + (desktop.height() - size.height()) / 2);
}

void CDesktopPlacement::centre(QWidget* widget)
{
  const QRect whole = desktop();
  if (!whole.isEmpty())
    widget->move(centredOrigin(widget->size(), whole));
}
