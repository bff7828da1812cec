/*
 * Draws the overview from a copy of the map picture stretched to m_width by m_height, and converts
 * between picture points and overview points with the two ratios taken from that copy. Zoom sets
 * the size of the green outline and the view's centre its position, so scaled() has to come before
 * translate(). A click takes the opposite way: it is divided by the ratios and leaves as
 * translateto().
 */
#include "emap/Thumbnail.h"

#include <QAbstractScrollArea>
#include <QGraphicsWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <limits>

CThumbnail::CThumbnail(QWidget* parent) : QWidget(parent)
{
  reset();
}

int CThumbnail::truncated(double value)
{
  // std::clamp hands a NaN through, and converting that to int is undefined, so it counts as 0;
  // infinities end at the int limits.
  if (std::isnan(value))
    return 0;
  const double held = std::clamp(value, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max()));
  return int(std::trunc(held));
}

void CThumbnail::reset()
{
  setFixedSize(kFoldedSize, kFoldedSize);
  m_scale = 1.0;
  m_ratioX = 1.0;
  m_ratioY = 1.0;
  m_width = kWidth;
  m_height = kDefaultHeight;
  setOutline(m_width, m_height);
  m_rectanglePosition = QPoint();
  m_markers.clear();
  // reset() runs again for a null picture, so the toggle is made and connected only once.
  if (!m_toggle) {
    m_toggle = new QToolButton(this);
    m_toggle->setObjectName(QStringLiteral("ThumbnailToggle"));
    m_toggle->setCheckable(true);
    m_toggle->setFixedSize(kFoldedSize, kFoldedSize);
    m_toggle->setFocusPolicy(Qt::NoFocus);
    // A dark ground under the white corner mark: it shows over light maps too.
    m_toggle->setStyleSheet(QStringLiteral("QToolButton{border:0px;background:rgba(18, 22, 28, 200);background-image:url(:/images/topleft.png)}"
                                           "QToolButton:checked{background-image:url(:/images/bottomright.png)}"));
    m_toggle->setWindowOpacity(0.8);
    m_toggle->setToolTip(tr("Show or hide the overview"));
    m_toggle->setAccessibleName(tr("Overview"));
    connect(m_toggle, &QToolButton::clicked, this, &CThumbnail::showHide);
  }
  // setChecked() does not emit clicked(), so showHide() does not run; the fixed size set at the
  // top does the folding.
  m_toggle->setChecked(false);
}

void CThumbnail::setOutline(int width, int height)
{
  m_outline = {QPoint(0, 0), QPoint(width, 0), QPoint(width, height), QPoint(0, height)};
}

void CThumbnail::setPixmap(const QPixmap& picture)
{
  m_source = picture;
  if (picture.isNull()) {
    m_picture = QPixmap();
    reset();
    update();
    return;
  }
  shrinkPicture();
  update();
}

void CThumbnail::shrinkPicture()
{
  m_picture = m_source.scaled(m_width, m_height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  m_ratioX = double(m_width) / m_source.width();
  m_ratioY = double(m_height) / m_source.height();
}

// The picture follows the new height, so that picture, outline and dots
// keep to one scale; an open overview takes the new size.
void CThumbnail::setAspect(double r)
{
  // Written as !(r > 0) so that a NaN is refused along with zero and negative values.
  if (!(r > 0) || std::isinf(r))
    return;
  // r of 0.75 gives 150. At least 1, since a height of 0 would make m_ratioY 0, by which
  // emitPointAt() divides.
  m_height = std::max(1, truncated(m_width * r));
  if (!m_source.isNull())
    shrinkPicture();
  if (m_toggle->isChecked())
    showHide(true);
  update();
}

void CThumbnail::setItems(const QMap<QString, QGraphicsWidget*>& items)
{
  m_markers.clear();
  for (const QGraphicsWidget* item : items) {
    if (!item)
      continue;
    const QPointF at = item->pos();
    // Dots are kept in overview pixels at the ratios of this moment, so the picture comes first: a
    // 1000 wide one gives 0.2, and an item at x 250 a dot at 50.
    m_markers.append(QPoint(truncated(std::round(at.x()) * m_ratioX), truncated(std::round(at.y()) * m_ratioY)));
  }
}

void CThumbnail::updateItems(const QMap<QString, QGraphicsWidget*>& items)
{
  setItems(items);
  update();
}

void CThumbnail::scaled(double s)
{
  if (m_picture.isNull())
    return;
  m_scale = s;
  // Below 1 the whole picture fits the view's width, so the outline takes in everything; at 2 it
  // is 100 wide.
  if (s < 1)
    setOutline(m_width, m_height);
  else
    setOutline(truncated(m_width / s), truncated(m_height / s));
  update();
}

void CThumbnail::translate(int x, int y)
{
  if (m_scale < 1 || m_picture.isNull()) {
    m_rectanglePosition = QPoint();
  } else {
    const int outlineWidth = m_outline[1].x();
    const int outlineHeight = m_outline[2].y();
    // Half the outline is taken off to centre it: x 500 at ratio 0.2, with an outline 100 wide,
    // gives 100 - 50 = 50.
    m_rectanglePosition = QPoint(truncated(x * m_ratioX - outlineWidth / 2), truncated(y * m_ratioY - outlineHeight / 2));
  }
  update();
}

void CThumbnail::translate(const QPoint& centre)
{
  translate(centre.x(), centre.y());
}

void CThumbnail::showHide(bool open)
{
  if (open) {
    // The outline's right and bottom lines lie at m_width and m_height, one pixel past the
    // picture.
    setFixedSize(m_width + 1, m_height + 1);
  } else {
    setFixedSize(kFoldedSize, kFoldedSize);
    hide();
    show();
  }
}

void CThumbnail::placeInCorner()
{
  QWidget* view = parentWidget();
  if (!view)
    return;
  auto* area = qobject_cast<QAbstractScrollArea*>(view);
  // The viewport leaves out the scroll bars, so the overview does not cover them.
  const QRect corner = area ? area->viewport()->geometry() : view->rect();
  move(corner.x() + corner.width() - width(), corner.y() + corner.height() - height());
}

void CThumbnail::resizeEvent(QResizeEvent* event)
{
  QWidget::resizeEvent(event);
  placeInCorner();
}

void CThumbnail::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  if (!m_picture.isNull())
    painter.drawPixmap(QRect(0, 0, m_width, m_height), m_picture);
  painter.translate(m_rectanglePosition);
  painter.setPen(QPen(Qt::green));
  painter.setBrush(Qt::NoBrush);
  painter.drawPolygon(m_outline.data(), int(m_outline.size()));
  // Dots are relative to the widget, not to the outline, so the shift must go first.
  painter.resetTransform();
  painter.setPen(QPen(Qt::red, 3));
  for (const QPoint& marker : std::as_const(m_markers))
    painter.drawEllipse(marker, 3, 3);
}

void CThumbnail::emitPointAt(const QPoint& position)
{
  emit translateto(QPoint(truncated(position.x() / m_ratioX), truncated(position.y() / m_ratioY)));
}

void CThumbnail::mousePressEvent(QMouseEvent* event)
{
  if (event->button() == Qt::LeftButton)
    emitPointAt(event->position().toPoint());
}

void CThumbnail::mouseMoveEvent(QMouseEvent* event)
{
  // In a move event button() is always NoButton; the held buttons are in buttons().
  if (event->buttons() & Qt::LeftButton)
    emitPointAt(event->position().toPoint());
}
