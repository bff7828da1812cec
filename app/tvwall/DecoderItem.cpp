/*
 * Draws one decoder's box on the wall and lets the mouse move or resize it. A left press in edit
 * status creates an outline and settles whether the drag moves or resizes, the moves that follow
 * change only that outline, and the release turns it into the box's size and place and writes the
 * window record. The box is drawn in its own coordinates from (0, 0), its place is its item
 * position, and the fill lies a handle's width inside the edges.
 */
#include "DecoderItem.h"

#include "PreProgramWnd.h"
#include "ResizeFocus.h"

#include <QCursor>
#include <QFont>
#include <QFontMetricsF>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPen>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <climits>
#include <cmath>

// The cast comes after the clamp because converting a double outside the integer's range is
// undefined. So -3.7 becomes -3 and 3000000000.0 becomes 2147483647.
qint32 CDecoderItem::recordValue(qreal value)
{
  return static_cast<qint32>(std::clamp<qreal>(std::trunc(value), INT_MIN, INT_MAX));
}

CDecoderItem::CDecoderItem(QGraphicsItem* parent) : QGraphicsWidget(parent)
{
  setFlag(QGraphicsItem::ItemIsSelectable);
  setFlag(QGraphicsItem::ItemIsFocusable);
  setAcceptDrops(true);
  setAcceptHoverEvents(true);
  // A handle reads the box's bounding rectangle as it is made; the member initialisers have
  // already given the box its default size by then.
  createHandles();
}

CDecoderItem::CDecoderItem(const QString& name, QGraphicsItem* parent) : CDecoderItem(parent)
{
  m_name = name;
}

CDecoderItem::~CDecoderItem() = default;

void CDecoderItem::createHandles()
{
  for (int position : {EResizeFocus::Top, EResizeFocus::TopRight, EResizeFocus::TopLeft, EResizeFocus::Bottom,
                       EResizeFocus::BottomRight, EResizeFocus::BottomLeft, EResizeFocus::Right, EResizeFocus::Left})
    m_handles.append(new EResizeFocus(m_handleSize, position, this));
}

// A null record leaves the box as it is. The pointer is kept and written through at each release,
// so the record has to outlive its use here.
void CDecoderItem::setPreProgramWnd(PreProgramWnd* wnd)
{
  if (!wnd)
    return;
  // The scene has to be told before the bounding rectangle changes, or its index would keep the
  // old one.
  prepareGeometryChange();
  m_wnd = wnd;
  m_name = wnd->name;
  m_fillColor = kOnlineColor;
  // The record comes from the file: a size outside what a box can be is held
  // to it, the record itself is rewritten only when the box is moved.
  m_width = static_cast<qreal>(std::clamp<qint64>(wnd->width(), qint64(kMinSize), qint64(kMaxWidth)));
  // A null record's height of 0 gives a box 32 high, one of 5000 gives 1000.
  m_height = static_cast<qreal>(std::clamp<qint64>(wnd->height(), qint64(kMinSize), qint64(kMaxHeight)));
  setPos(wnd->left, wnd->top);
  updateHandles();
  update();
}

void CDecoderItem::setEditable(bool editable)
{
  m_editable = editable;
  updateHandles();
}

void CDecoderItem::setFillColor(QRgb color)
{
  m_fillColor = color;
  update();
}

QRectF CDecoderItem::boundingRect() const
{
  return QRectF(0, 0, m_width, m_height);
}

// The whole rectangle counts, margin included, both for a mouse press and when another box's
// outline is tested against this one.
QPainterPath CDecoderItem::shape() const
{
  QPainterPath path;
  path.addRect(boundingRect());
  return path;
}

// For the default box of 100 × 80 with a margin of 6 this is 88 × 68 at (6, 6).
QRectF CDecoderItem::innerRect() const
{
  return QRectF(m_handleSize, m_handleSize, m_width - 2 * m_handleSize, m_height - 2 * m_handleSize);
}

void CDecoderItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
  const int s = static_cast<int>(m_handleSize);
  const int w = static_cast<int>(m_width - 2 * m_handleSize);
  const int h = static_cast<int>(m_height - 2 * m_handleSize);
  painter->save();
  // The wall is shown scaled to its view: lines and the name keep their
  // size on the screen.
  QPen pen(Qt::white);
  pen.setCosmetic(true);
  painter->setPen(pen);
  const QRect fill(s, s, w, h);
  painter->fillRect(fill, QColor::fromRgb(m_fillColor | 0xff000000u));
  painter->drawRect(fill);
  drawName(painter, QRectF(fill));
  painter->restore();
}

// The name in a readable size, smaller in a small box, and cut with an
// ellipsis where even the smallest size leaves it too long: never past the
// fill. A device's name is plain text.
void CDecoderItem::drawName(QPainter* painter, const QRectF& area) const
{
  const qreal scale = painter->worldTransform().m11();
  if (scale <= 0 || area.isEmpty())
    return;
  constexpr qreal kReadablePoints = 9;
  constexpr qreal kLeastPoints = 6;
  constexpr int kWrapped = Qt::AlignCenter | Qt::TextWordWrap;
  QFont font = painter->font();
  bool fits = false;
  // Tries 9, 8, 7 and 6 points and stops at the first that fits. Dividing by the view's scale
  // cancels it: at a scale of 0.5 the 9 points are set as 18. If none fits, the font stays at 6
  // points for the cut line below.
  for (qreal points = kReadablePoints; points >= kLeastPoints && !fits; points -= 1) {
    font.setPointSizeF(points / scale);
    const QRectF needed = QFontMetricsF(font).boundingRect(area, kWrapped, m_name);
    fits = needed.width() <= area.width() && needed.height() <= area.height();
  }
  painter->setFont(font);
  painter->setClipRect(area, Qt::IntersectClip);
  if (fits)
    painter->drawText(area, kWrapped, m_name);
  else
    painter->drawText(area, Qt::AlignCenter, QFontMetricsF(font).elidedText(m_name, Qt::ElideRight, area.width()));
}

QVariant CDecoderItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
  // This notice comes after the change, so isSelected() already gives the new state to
  // updateHandles.
  if (change == ItemSelectedHasChanged)
    updateHandles();
  return QGraphicsWidget::itemChange(change, value);
}

// The handles sit on the box's current size and show while it is selected
// in edit status.
void CDecoderItem::updateHandles()
{
  const bool shown = isSelected() && m_editable;
  for (EResizeFocus* handle : std::as_const(m_handles)) {
    handle->placeOnParent();
    handle->setVisible(shown);
  }
}

void CDecoderItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
  setCursor(m_editable ? Qt::SizeAllCursor : Qt::ArrowCursor);
  QGraphicsWidget::hoverEnterEvent(event);
}

void CDecoderItem::dragEnterEvent(QGraphicsSceneDragDropEvent* event)
{
  event->setAccepted(m_editable);
}

// Only marks the drop as taken; neither the box nor its record changes.
void CDecoderItem::dropEvent(QGraphicsSceneDragDropEvent* event)
{
  event->accept();
}

void CDecoderItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
  // Returning without the base call leaves the event accepted. The box thus becomes the mouse
  // grabber, and the release of a right press reaches mouseReleaseEvent, which reports it.
  if (!m_editable || event->button() != Qt::LeftButton)
    return;
  // The handles keep their size on the screen: they are found as the view shows them.
  const auto* view = event->widget() ? qobject_cast<const QGraphicsView*>(event->widget()->parentWidget()) : nullptr;
  QGraphicsItem* hit = scene() ? scene()->itemAt(event->scenePos(), view ? view->transform() : QTransform()) : nullptr;
  // Handles do not take presses themselves, so the press arrives here and the topmost item under
  // it is looked up. The parent check leaves out a handle of another box.
  m_activeHandle = hit && hit->type() == EResizeFocus::Type && hit->parentItem() == this
                       ? static_cast<EResizeFocus*>(hit)
                       : nullptr;
  m_dragMode = m_activeHandle ? 1 : 0;
  m_pressPos = event->scenePos();
  // Only one outline exists at a time: one still there from an earlier press goes first.
  delete m_band;
  m_band = new QGraphicsRectItem(innerRect(), this);
  QPen dotted(Qt::white, 0, Qt::DotLine);
  dotted.setCosmetic(true);
  m_band->setPen(dotted);
  // The base call selects the box. A press on a handle skips it, so the selection, and with it the
  // handles, stays as it is.
  if (m_dragMode == 0)
    QGraphicsWidget::mousePressEvent(event);
}

void CDecoderItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
  if (!m_editable || !(event->buttons() & Qt::LeftButton) || !m_band)
    return;
  if (m_dragMode == 1)
    resizeBand(event->scenePos());
  else
    moveBand(event->scenePos());
}

void CDecoderItem::resizeBand(const QPointF& scenePos)
{
  if (!m_activeHandle)
    return;
  const qreal dx = scenePos.x() - m_pressPos.x();
  const qreal dy = scenePos.y() - m_pressPos.y();
  // Each step starts from the box's unchanged fill and the offset since the press, so steps do not
  // add up. Dragging a left or top side moves the origin and takes the same amount off the size,
  // which keeps the opposite side still: Left with dx 10 turns x 6, width 88 into x 16, width 78.
  QRectF next = innerRect();
  qreal x = next.x(), y = next.y(), w = next.width(), h = next.height();
  switch (m_activeHandle->position()) {
  case EResizeFocus::Top: y += dy; h -= dy; break;
  case EResizeFocus::TopRight: y += dy; w += dx; h -= dy; break;
  case EResizeFocus::Right: w += dx; break;
  case EResizeFocus::BottomRight: w += dx; h += dy; break;
  case EResizeFocus::Bottom: h += dy; break;
  case EResizeFocus::BottomLeft: x += dx; w -= dx; h += dy; break;
  case EResizeFocus::Left: x += dx; w -= dx; break;
  case EResizeFocus::TopLeft: x += dx; y += dy; w -= dx; h -= dy; break;
  default: break;
  }
  // A size outside the limits is not clamped; the outline keeps its last valid rectangle.
  if (w < kMinInner || h < kMinInner || w > kMaxWidth - 2 * m_handleSize || h > kMaxHeight - 2 * m_handleSize)
    return;
  const QRectF previous = m_band->rect();
  m_band->setRect(x, y, w, h);
  if (collidesWithDecoder(m_band))
    m_band->setRect(previous);
}

void CDecoderItem::moveBand(const QPointF& scenePos)
{
  const QRectF previous = m_band->rect();
  m_band->setRect(previous.translated(scenePos - m_pressPos));
  // The translation builds on the outline's last rectangle, so the start point has to advance with
  // the mouse or each offset would be added again.
  m_pressPos = scenePos;
  if (collidesWithDecoder(m_band))
    m_band->setRect(previous);
}

bool CDecoderItem::collidesWithDecoder(const QGraphicsRectItem* band) const
{
  if (!band)
    return false;
  const QList<QGraphicsItem*> touched = band->collidingItems(Qt::IntersectsItemShape);
  // The outline lies on its own box, so that one is left out; handles have another type and do not
  // count.
  return std::any_of(touched.begin(), touched.end(),
                     [this](const QGraphicsItem* item) { return item->type() == Type && item != this; });
}

void CDecoderItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
  if (m_editable && event->button() == Qt::LeftButton) {
    if (m_band)
      finishBand();
    return;
  }
  if (event->button() == Qt::RightButton && m_wnd)
    emit rightClicked(m_wnd->devID);
}

void CDecoderItem::finishBand()
{
  const bool resizing = m_dragMode == 1;
  // The old area is taken before size and position change, and rounded outward so that the repaint
  // covers partly touched units.
  const QRectF oldArea = mapRectToScene(boundingRect()).toAlignedRect();
  const QRectF outline = m_band->rect();
  prepareGeometryChange();
  m_width = outline.width() + 2 * m_handleSize;
  m_height = outline.height() + 2 * m_handleSize;
  // The outline is in the box's coordinates, so its corner less the margin is mapped through the
  // old position. A box at (200, 100) whose outline went from (6, 6) to (36, 16) lands at (230,
  // 110).
  setPos(mapToScene(QPointF(outline.x() - m_handleSize, outline.y() - m_handleSize)));
  delete m_band;
  m_band = nullptr;
  m_activeHandle = nullptr;
  if (resizing && scene())
    scene()->update(oldArea);
  updateHandles();
  // A press released without a move gets here too and rewrites the record from the box.
  writeRecord();
}

void CDecoderItem::writeRecord()
{
  if (!m_wnd)
    return;
  m_wnd->left = recordValue(pos().x());
  m_wnd->top = recordValue(pos().y());
  // The edge is inclusive: left 10 and width 100 give right 109. The sum is made in 64 bits, so a
  // left near the 32-bit limit is clamped instead of overflowing.
  m_wnd->right = static_cast<qint32>(std::clamp<qint64>(qint64(m_wnd->left) + qint64(m_width) - 1, INT_MIN, INT_MAX));
  m_wnd->bottom = static_cast<qint32>(std::clamp<qint64>(qint64(m_wnd->top) + qint64(m_height) - 1, INT_MIN, INT_MAX));
}

void CDecoderItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
  // The base implementation calls mousePressEvent, so in edit status a left double click starts an
  // outline as well, which the next release finishes.
  QGraphicsWidget::mouseDoubleClickEvent(event);
  if (m_wnd)
    emit doubleClicked(m_wnd->devID);
}
