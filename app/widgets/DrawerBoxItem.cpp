/*
 * Paints a drawer header by hand and turns a left press into a signal that carries the header
 * itself. The base class never sees the press, so opening and the checked state are left to
 * whoever receives the signal. The bar's colours derive from the palette's button brush.
 */
#include "DrawerBoxItem.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionToolButton>

CDrawerBoxItem::CDrawerBoxItem(const QString& title, QWidget* page) : CMyToolButton(title, nullptr)
{
  setPage(page);
  setAttribute(Qt::WA_Hover);
  setCheckable(true);
  setFixedHeight(kHeight);
  setObjectName("DrawerBoxItem");
  setStyleSheet("border-radius:0px;");
  setAccessibleName(title);
}

void CDrawerBoxItem::setTextAlignment(Qt::Alignment alignment)
{
  m_textAlignment = alignment;
  // The alignment is read only while painting, so a repaint is enough to show it.
  update();
}

// The box decides what a press opens, so the button never shows itself held down.
void CDrawerBoxItem::mousePressEvent(QMouseEvent* event)
{
  if (event->button() == Qt::LeftButton)
    emit pressed(this);
}

void CDrawerBoxItem::paintEvent(QPaintEvent*)
{
  QStyleOptionToolButton option;
  initStyleOption(&option);
  option.state &= ~QStyle::State_HasFocus;

  const QBrush buttonBrush = palette().brush(QPalette::Button);
  // A gradient or texture brush has no single colour to shade from, so such a skin falls back to
  // grey 230.
  const bool plain = buttonBrush.gradient() == nullptr && buttonBrush.texture().isNull();
  const QColor base = plain ? buttonBrush.color() : QColor(230, 230, 230);

  QPainter painter(this);
  const QRect r = option.rect;
  QLinearGradient gradient(r.topLeft(), r.bottomLeft());
  // For grey 230 the bar runs from about 235 at the top to about 217 at the bottom.
  gradient.setColorAt(0, base.lighter(102));
  gradient.setColorAt(1, base.darker(106));
  painter.fillRect(r, gradient);
  painter.setPen(base.lighter(130));
  painter.drawLine(r.topLeft(), r.topRight());
  painter.setPen(base.darker(150));
  painter.drawLine(r.bottomLeft(), r.bottomRight());

  // The item-text drawing takes the painter's pen: the skin's button text, not the edge line's colour.
  painter.setPen(option.palette.color(QPalette::ButtonText));
  style()->drawItemText(&painter, r.adjusted(18, 0, -4, 0), int(m_textAlignment), option.palette, isEnabled(),
                        text(), QPalette::NoRole);
}
