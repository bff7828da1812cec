/*
 * Keeps a translucent black child stretched over its parent window by watching that window's
 * resize events.
 */
#include "DimOverlay.h"

#include <QEvent>
#include <QPainter>

CDimOverlay::CDimOverlay(QWidget* window) : QWidget(window)
{
  setObjectName("MessageBoxDimOverlay");
  setAttribute(Qt::WA_NoSystemBackground);
  setGeometry(window->rect());
  window->installEventFilter(this);
  raise();
}

bool CDimOverlay::eventFilter(QObject* watched, QEvent* event)
{
  if (watched == parentWidget() && event->type() == QEvent::Resize)
    setGeometry(parentWidget()->rect());
  return QWidget::eventFilter(watched, event);
}

void CDimOverlay::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  // Alpha 128 of 255 leaves about half of the colour below: 200 becomes roughly 100.
  painter.fillRect(rect(), QColor(0, 0, 0, 128));
}
