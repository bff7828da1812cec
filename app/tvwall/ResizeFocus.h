// One of the eight square resize handles of a decoder box on the TV wall: a
// child item of the box, inside its fill one unit from the edges, shown while
// the box is selected in edit status. Its square keeps its size on the
// screen however the wall is scaled.
#pragma once

#include <QGraphicsRectItem>

class EResizeFocus : public QGraphicsRectItem {
public:
  enum { Type = QGraphicsItem::UserType + 1 };
  // Where on the box a handle sits, clockwise from the top middle.
  enum Position { Top = 0, TopRight = 1, Right = 2, BottomRight = 3, Bottom = 4, BottomLeft = 5, Left = 6, TopLeft = 7 };

  EResizeFocus(qreal size, int position, QGraphicsItem* parent);

  int type() const override { return Type; }
  int position() const { return m_position; }
  // Moves the handle to its place on the parent's bounding rectangle: the
  // square (its rect, around the handle's origin) at its corner there.
  void placeOnParent();
  // The cursor shown over a handle of that position.
  static Qt::CursorShape cursorFor(int position);

protected:
  void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;

private:
  int m_position;  // 0..7, Position
  qreal m_size;    // side of the square
};
