/*
 * Keeps a text and a rectangle and paints them in the sub window's coordinates; each setter stores
 * its value and schedules a repaint.
 */
#include "VideoOverlay.h"

#include "VideoFrame.h"

#include <QPainter>

CVideoOverlay::CVideoOverlay(QWidget* parent) : QWidget(parent)
{
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setAttribute(Qt::WA_TranslucentBackground);
}

void CVideoOverlay::setArea(const QPoint& origin, const QSize& areaSize)
{
  m_origin = origin;
  m_areaSize = areaSize;
  update();
}

void CVideoOverlay::setText(const QString& text)
{
  m_text = text;
  update();
}

void CVideoOverlay::setZoomRectangle(const QRect& rectangle)
{
  m_zoom = rectangle;
  update();
}

void CVideoOverlay::paintEvent(QPaintEvent*)
{
  if (m_text.isEmpty() && m_zoom.isEmpty())
    return;
  QPainter painter(this);
  // With the picture area at (2, 24) in the sub window, the origin is (-2, -24), so the sub
  // window's point (2, 24) falls on this widget's top left pixel.
  painter.translate(m_origin);
  if (!m_text.isEmpty()) {
    painter.setFont(CVideoFrame::overlayFont(painter.font(), m_areaSize.width(), m_text));
    painter.setPen(QColor(255, 255, 255, 255));
    painter.drawText(QRect(QPoint(0, 0), m_areaSize), Qt::AlignCenter, m_text);
  }
  if (!m_zoom.isEmpty()) {
    painter.setPen(QPen(QColor(255, 0, 0), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(m_zoom);
  }
}
