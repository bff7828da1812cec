/*
 * Lets the user move and resize a widget with the mouse inside fixed limits. While no drag is on,
 * hitTest picks an edge and a cursor shape from the pointer's place. A press stores the geometry
 * and the pointer, and each later move is worked out from that stored start, not from the last
 * step, so rounding and clamping do not add up. The stored cursor shape also decides whether
 * dragTo moves or resizes.
 */
#include "FramelessWidget.h"

#include "widgets/Skin.h"

#include <QMouseEvent>
#include <QToolButton>

namespace {
const int kMargin = 3;     // how close to an edge the pointer grabs it
const int kMinimum = 25;   // the smallest width and height a drag leaves

enum Edge { EdgeNone = 0, EdgeLeft = 1, EdgeRight = 2, EdgeTop = 3, EdgeBottom = 4,
            EdgeBottomLeft = 6, EdgeBottomRight = 7, EdgeTopRight = 8 };
}  // namespace

CFramelessWidget::CFramelessWidget(int left, int top, int right, int bottom, QWidget* parent, bool withCloseButton)
    : QWidget(parent), m_limits(QPoint(left, top), QPoint(right, bottom))
{
  // Without tracking, move events come only with a button down, and the cursor could not change on
  // hover.
  setMouseTracking(true);
  if (withCloseButton) {
    m_closeButton = new QToolButton(this);
    m_closeButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_closeButton->setFixedSize(20, 20);
    m_closeButton->setStyleSheet(
        QStringLiteral("QToolButton{border:0px;border-image:url(%1/buttons/sys_cls.png)}").arg(skinPath()));
    m_closeButton->setToolTip(tr("Close"));
    m_closeButton->setAccessibleName(tr("Close"));
    connect(m_closeButton, &QToolButton::clicked, this, &CFramelessWidget::onClose);
  }
  setGeometry(left, top, 100, 100);
}

CFramelessWidget::~CFramelessWidget()
{
  delete m_closeButton;
}

void CFramelessWidget::onClose()
{
  close();
}

void CFramelessWidget::mousePressEvent(QMouseEvent* event)
{
  if (!(event->buttons() & Qt::LeftButton))
    return;
  m_pressed = true;
  m_posAtPress = pos();
  // Taken in global coordinates, because the widget moves under the pointer during a drag and
  // local ones would shift with it.
  m_pressPoint = event->globalPosition().toPoint();
  m_geometryAtPress = geometry();
  QWidget::mousePressEvent(event);
}

void CFramelessWidget::mouseMoveEvent(QMouseEvent* event)
{
  // hitTest is not run during a drag, so the edge stays the one chosen before the press even when
  // the pointer leaves the margin.
  if (m_pressed)
    dragTo(event->globalPosition().toPoint());
  else
    hitTest(event->position().toPoint());
  QWidget::mouseMoveEvent(event);
}

void CFramelessWidget::mouseReleaseEvent(QMouseEvent* event)
{
  m_pressed = false;
  setCursor(Qt::ArrowCursor);
  m_hoverShape = Qt::ArrowCursor;
  m_geometryAtPress = geometry();
  QWidget::mouseReleaseEvent(event);
}

void CFramelessWidget::leaveEvent(QEvent* event)
{
  setCursor(Qt::ArrowCursor);
  QWidget::leaveEvent(event);
}

void CFramelessWidget::resizeEvent(QResizeEvent* event)
{
  QWidget::resizeEvent(event);
  if (m_closeButton)
    m_closeButton->move(0, 0);
}

// The first rule that applies wins; the top-left corner is left to the move.
void CFramelessWidget::hitTest(const QPoint& pos)
{
  const int x = pos.x();
  const int y = pos.y();
  const int w = width();
  const int h = height();
  const bool nearLeft = x <= kMargin;
  const bool nearRight = x >= w - kMargin;
  const bool nearTop = y <= kMargin;
  const bool nearBottom = y >= h - kMargin;
  // Moving is the case left over when no edge rule below applies.
  Qt::CursorShape shape = Qt::SizeAllCursor;
  m_edge = EdgeNone;
  // The side rules leave out the corners. In a widget of 200 by 100, the point 198, 50 is the
  // right edge, while 198, 98 fails both side rules and becomes the bottom-right corner.
  if ((nearLeft || nearRight) && y >= kMargin && y <= h - kMargin) {
    m_edge = nearLeft ? EdgeLeft : EdgeRight;
    shape = Qt::SizeHorCursor;
  } else if ((nearTop || nearBottom) && x >= kMargin && x <= w - kMargin) {
    m_edge = nearTop ? EdgeTop : EdgeBottom;
    shape = Qt::SizeVerCursor;
  } else if (nearRight && nearBottom) {
    m_edge = EdgeBottomRight;
    shape = Qt::SizeFDiagCursor;
  } else if (nearLeft && nearBottom) {
    m_edge = EdgeBottomLeft;
    shape = Qt::SizeBDiagCursor;
  } else if (nearRight && nearTop) {
    m_edge = EdgeTopRight;
    shape = Qt::SizeBDiagCursor;
  }
  m_hoverShape = shape;
  setCursor(shape);
}

void CFramelessWidget::dragTo(const QPoint& globalPos)
{
  const QPoint delta = globalPos - m_pressPoint;
  if (m_hoverShape == Qt::SizeAllCursor)
    moveBy(delta.x(), delta.y());
  else
    resizeBy(delta.x(), delta.y());
}

void CFramelessWidget::moveBy(int dx, int dy)
{
  int x = qMax(m_posAtPress.x() + dx, m_limits.left());
  int y = qMax(m_posAtPress.y() + dy, m_limits.top());
  const int maxX = m_limits.right();
  const int maxY = m_limits.bottom();
  // Applied after the left and top limits, so the right and bottom ones win for a widget too large
  // for the space. With a right limit of 500 and a width of 100, a drag to x 470 ends at 400.
  if (x + width() > maxX)
    x = maxX - width();
  if (y + height() > maxY)
    y = maxY - height();
  move(x, y);
}

// The left edge never passes the limit and stops short of the right edge.
int CFramelessWidget::leftEdgeX(int dx, int* width) const
{
  const QRect& g = m_geometryAtPress;
  // The width is counted back from the right edge at the press. A widget from 100 to 199 dragged
  // by 30 starts at 130 and is 70 wide.
  int x = g.left() + dx;
  *width = g.right() - x + 1;
  if (x < m_limits.left()) {
    x = m_limits.left();
    *width = g.right() - m_limits.left() + 1;
  }
  return qMin(x, g.right() - kMinimum);
}

int CFramelessWidget::topEdgeY(int dy, int* height) const
{
  const QRect& g = m_geometryAtPress;
  int y = g.top() + dy;
  *height = g.bottom() - y + 1;
  // At the limit the height is worked out again from the clamped top; otherwise the height of the
  // unclamped drag would push the bottom edge down.
  if (y < m_limits.top()) {
    y = m_limits.top();
    *height = g.bottom() - m_limits.top() + 1;
  }
  return qMin(y, g.bottom() - kMinimum);
}

int CFramelessWidget::rightEdgeWidth(int dx) const
{
  const QRect& g = m_geometryAtPress;
  const int w = g.right() - g.left() + dx + 1;
  // With the left edge at 100, a width of 100 and a limit of 250, a drag by 80 asks for 180 and
  // gets 150.
  return g.left() + w > m_limits.right() ? m_limits.right() - g.left() : w;
}

int CFramelessWidget::bottomEdgeHeight(int dy) const
{
  const QRect& g = m_geometryAtPress;
  const int h = g.bottom() - g.top() + dy + 1;
  return g.top() + h > m_limits.bottom() ? m_limits.bottom() - g.top() : h;
}

// Only the dimensions the edge drags get the floor; the others keep their size.
void CFramelessWidget::resizeBy(int dx, int dy)
{
  const QRect& g = m_geometryAtPress;
  // A corner sets one horizontal and one vertical flag, so both dimensions follow the pointer at
  // once.
  const bool dragsLeft = m_edge == EdgeLeft || m_edge == EdgeBottomLeft;
  const bool dragsRight = m_edge == EdgeRight || m_edge == EdgeBottomRight || m_edge == EdgeTopRight;
  const bool dragsTop = m_edge == EdgeTop || m_edge == EdgeTopRight;
  const bool dragsBottom = m_edge == EdgeBottom || m_edge == EdgeBottomLeft || m_edge == EdgeBottomRight;
  if (!(dragsLeft || dragsRight || dragsTop || dragsBottom))
    return;
  int x = g.left();
  int y = g.top();
  int w = g.width();
  int h = g.height();
  // A left or top edge changes the position and the size together, so the helper returns one and
  // writes the other through the pointer. Right and bottom edges leave the position alone.
  if (dragsLeft)
    x = leftEdgeX(dx, &w);
  if (dragsRight)
    w = rightEdgeWidth(dx);
  if (dragsTop)
    y = topEdgeY(dy, &h);
  if (dragsBottom)
    h = bottomEdgeHeight(dy);
  if (dragsLeft || dragsRight)
    w = qMax(w, kMinimum);
  if (dragsTop || dragsBottom)
    h = qMax(h, kMinimum);
  // Position and size are set in one call, so no state with only one of them changed is shown
  // between.
  setGeometry(x, y, w, h);
}
