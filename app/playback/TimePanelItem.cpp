/*
 * Keeps a row's time segments and play cursor and paints them at the x positions the ruler gives.
 * addTime stores a segment twice, as given and as milliseconds, and paintEvent reads both lists by
 * one index, so the two must grow and empty together. Changes to the data just ask for a repaint;
 * the positions are reckoned at paint time, so they follow the ruler's scale.
 */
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
  const QDateTime drawnTo = drawnEnd(end);
  Span span;
  span.fixed = begin.isValid() && drawnTo.isValid();
  if (span.fixed) {
    span.begin = begin.toMSecsSinceEpoch();
    span.end = drawnTo.toMSecsSinceEpoch();
  }
  m_spans.append(span);
  update();
}

void CTimePanelItem::clear()
{
  m_segments.clear();
  m_spans.clear();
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
  for (int i = 0; i < m_segments.size(); ++i) {
    const Segment& segment = m_segments[i];
    const Span& span = m_spans[i];
    const int left = span.fixed ? m_axle->msecsToX(span.begin) : m_axle->timeToX(segment.begin);
    const int right = span.fixed ? m_axle->msecsToX(span.end) : m_axle->timeToX(drawnEnd(segment.end));
    // A rectangle made from two corner points includes both, so a segment whose ends fall on one x
    // is still one pixel wide. At height 24 it fills rows 0 to 20.
    painter.fillRect(QRect(QPoint(left, 0), QPoint(right, h - 4)), segment.color);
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
