#include "ResizeFocus.h"

#include <QBrush>
#include <QCursor>

EResizeFocus::EResizeFocus(qreal size, int position, QGraphicsItem* parent)
    : QGraphicsRectItem(-size / 2, -size / 2, size, size, parent), m_position(position), m_size(size)
{
  setBrush(QBrush(Qt::black));
  setAcceptHoverEvents(true);
  // The wall is shown scaled to its view: a handle keeps its size on the
  // screen, so that it can be seen and caught, and its centre where the
  // square's centre is on the box.
  setFlag(QGraphicsItem::ItemIgnoresTransformations);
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
  // The square's top-left corner on the box, then its centre, where the
  // handle's own origin lies.
  const qreal middleX = w / 2 - s / 2 - 1 + s / 2;
  const qreal middleY = h / 2 - s / 2 - 1 + s / 2;
  const qreal near = s + 1 + s / 2;
  const qreal farX = w - 2 * s - 1 + s / 2;
  const qreal farY = h - 2 * s - 1 + s / 2;
  switch (m_position) {
  case Top: setPos(middleX, near); break;
  case TopRight: setPos(farX, near); break;
  case Right: setPos(farX, middleY); break;
  case BottomRight: setPos(farX, farY); break;
  case Bottom: setPos(middleX, farY); break;
  case BottomLeft: setPos(near, farY); break;
  case Left: setPos(near, middleY); break;
  case TopLeft: setPos(near, near); break;
  default: setPos(s / 2, s / 2); break;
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
