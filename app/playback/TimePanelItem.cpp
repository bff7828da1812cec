#include "playback/TimePanelItem.h"

#include "playback/TimeAxle.h"

#include <QPainter>

CTimePanelItem::CTimePanelItem(const QString& name, CTimeAxle* axle, int row, QWidget* parent)
    : QFrame(parent), m_axle(axle), m_row(row)
{
  setObjectName(name);
  setFixedHeight(kHeight);
  setMouseTracking(true);
}

void CTimePanelItem::addTime(const QDateTime& begin, const QDateTime& end, const QColor& color)
{
  m_segments.append({begin, end, color});
  update();
}

void CTimePanelItem::clear()
{
  m_segments.clear();
  m_cursor = QDateTime();
  update();
}

void CTimePanelItem::setCurrentTime(const QDateTime& time)
{
  m_cursor = time;
  update();
}

QDateTime CTimePanelItem::drawnEnd(const QDateTime& end)
{
  if (end.time() == QTime(0, 0, 0))
    return QDateTime(end.date(), QTime(23, 59, 59));
  return end;
}

void CTimePanelItem::paintEvent(QPaintEvent* event)
{
  QFrame::paintEvent(event);
  if (!m_axle->hasScale())
    return;
  QPainter painter(this);
  const int h = height();
  painter.setOpacity(0.5);
  for (const Segment& segment : m_segments) {
    const QPoint topLeft(m_axle->timeToX(segment.begin), 0);
    const QPoint bottomRight(m_axle->timeToX(drawnEnd(segment.end)), h - 4);
    painter.fillRect(QRect(topLeft, bottomRight), segment.color);
  }
  painter.setOpacity(1);
  // Without a cursor the line stands just after the start of the shown day,
  // and its text (of a time without a date) is empty.
  if (!m_cursor.isValid())
    m_cursor.setTime(QTime(0, 0, 1));
  const int x = m_axle->timeToX(m_cursor);
  painter.setPen(m_cursorColor);
  painter.drawText(x, h / 2, m_cursor.toString(QStringLiteral("hh:mm:ss")));
  painter.drawLine(x, 0, x, h);
}
