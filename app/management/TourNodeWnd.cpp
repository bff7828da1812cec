/*
 * Paints a tool button as a gray field cut into equal cells by white lines. A new count only
 * schedules a repaint; the paint handler derives the lines.
 */
#include "TourNodeWnd.h"

#include <QPainter>

CTourNodeWnd::CTourNodeWnd(QWidget* parent) : QToolButton(parent)
{
  setObjectName(QStringLiteral("TourNodeWnd"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // A raised button panel would cover the drawing; hover and press still show.
  setAutoRaise(true);
}

void CTourNodeWnd::setWindowCount(int count)
{
  m_windowCount = count;
  update();
}

int CTourNodeWnd::squareSide(int count)
{
  switch (count) {
  case 4: return 2;
  case 9: return 3;
  case 16: return 4;
  case 25: return 5;
  case 36: return 6;
  case 64: return 8;
  default: return 0;
  }
}

void CTourNodeWnd::paintEvent(QPaintEvent* event)
{
  {
    // The inner scope ends this painter before the base class paints, since a widget takes one
    // active painter at a time.
    QPainter painter(this);
    painter.fillRect(rect(), Qt::gray);
    const int side = squareSide(m_windowCount);
    if (side > 0) {
      painter.setPen(Qt::white);
      const int w = width();
      const int h = height();
      // At side 2 and width 150, lines fall at 75 and 150.
      for (int k = 1; k <= side; ++k) {
        painter.drawLine(0, k * h / side, w, k * h / side);
        painter.drawLine(k * w / side, 0, k * w / side, h);
      }
    }
  }
  QToolButton::paintEvent(event);
}
