/*
 * Draws a button as a bare icon whose opacity is a property that an animation drives, with a
 * repaint at each step.
 */
#include "IconButton.h"

#include <QPainter>
#include <QPropertyAnimation>

IconButton::IconButton(QWidget* parent) : QToolButton(parent)
{
  setCursor(Qt::ArrowCursor);
}

void IconButton::setFader(float value)
{
  m_fader = value;
  update();
}

void IconButton::fade(bool visible)
{
  auto* animation = new QPropertyAnimation(this, "fader", this);
  animation->setDuration(kFadeMs);
  // No start value is set, so a fade begins at the current opacity and a reversal does not jump.
  animation->setEndValue(visible ? 1.0f : 0.0f);
  animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void IconButton::paintEvent(QPaintEvent*)
{
  QIcon::Mode mode = QIcon::Normal;
  if (!isEnabled())
    mode = QIcon::Disabled;
  else if (isDown())
    mode = QIcon::Selected;
  const QPixmap pixmap = icon().pixmap(QSize(16, 16), devicePixelRatioF(), mode, QIcon::Off);
  QPainter painter(this);
  painter.setOpacity(m_fader);
  // At a pixel ratio of 2, a 32-pixel pixmap measures 16 here and is centred by that size.
  const QSizeF logical = pixmap.deviceIndependentSize();
  const QRectF target(QPointF((width() - logical.width()) / 2.0, (height() - logical.height()) / 2.0),
                      logical);
  painter.drawPixmap(target, pixmap, QRectF(pixmap.rect()));
}
