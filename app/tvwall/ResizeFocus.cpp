#include "ResizeFocus.h"

#include <QBrush>
#include <QCursor>

EResizeFocus::EResizeFocus(qreal size, int position, QGraphicsItem* parent)
    : QGraphicsRectItem(0, 0, size, size, parent), m_position(position), m_size(size)
{
  setBrush(QBrush(Qt::black));
  setAcceptHoverEvents(true);
  setVisible(false);
  placeOnParent();
}

void EResizeFocus::placeOnParent()
{
  if (!parentItem())
    return;
  const QRectF box = parentItem()->boundingRect();
  const qreal w = box.width();
  const qreal h = box.height();
  const qreal s = m_size;
  const qreal middleX = w / 2 - s / 2 - 1;
  const qreal middleY = h / 2 - s / 2 - 1;
  const qreal near = s + 1;
  const qreal farX = w - 2 * s - 1;
  const qreal farY = h - 2 * s - 1;
  switch (m_position) {
  case Top: setPos(middleX, near); break;
  case TopRight: setPos(farX, near); break;
  case Right: setPos(farX, middleY); break;
  case BottomRight: setPos(farX, farY); break;
  case Bottom: setPos(middleX, farY); break;
  case BottomLeft: setPos(near, farY); break;
  case Left: setPos(near, middleY); break;
  case TopLeft: setPos(near, near); break;
  default: setPos(0, 0); break;
  }
}

Qt::CursorShape EResizeFocus::cursorFor(int position)
{
  switch (position) {
  case Top:
  case Bottom: return Qt::SizeVerCursor;
  case TopRight:
  case BottomLeft: return Qt::SizeBDiagCursor;
  case Right:
  case Left: return Qt::SizeHorCursor;
  case BottomRight:
  case TopLeft: return Qt::SizeFDiagCursor;
  default: return Qt::ArrowCursor;
  }
}

void EResizeFocus::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
  if (m_position >= Top && m_position <= TopLeft)
    setCursor(cursorFor(m_position));
  QGraphicsRectItem::hoverEnterEvent(event);
}
