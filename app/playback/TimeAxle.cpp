/*
 * Converts between times and pixels on a ruler and draws that ruler. The scale follows from the
 * widget's width and the span, so resizing and zooming both rework it, while scrolling changes a
 * pixel offset from the anchor at noon. Times are placed relative to the view centre, but pixels
 * are read back relative to the anchor and the offset, so scrolling has to renew the view centre
 * along with the offset.
 */
#include "playback/TimeAxle.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The date and the tick labels stand on two lines whose baselines are only
// ten pixels apart: digits taller than that would run into each other.
constexpr int kLabelPixelSize = 11;

}  // namespace

CTimeAxle::CTimeAxle(QWidget* parent)
    : QFrame(parent), m_anchor(QDate::currentDate(), QTime(12, 0, 0)), m_viewCentre(m_anchor)
{
  setObjectName(QStringLiteral("TimeAxle"));
  setMouseTracking(true);
  setViewCentre(m_viewCentre);
  recomputeScale();
}

void CTimeAxle::setViewCentre(const QDateTime& centre)
{
  m_viewCentre = centre;
  m_viewCentreMs = centre.toMSecsSinceEpoch();
}

QFont CTimeAxle::labelFont() const
{
  QFont labels = font();
  labels.setPixelSize(std::min(kLabelPixelSize, QFontInfo(font()).pixelSize()));
  return labels;
}

// With a width of 1234 and a half label of 17, 1200 pixels are usable: the centre is 600, a tick
// interval is 100 pixels and, at a span of 86400, one pixel is 72 seconds.
void CTimeAxle::recomputeScale()
{
  m_halfLabel = QFontMetrics(labelFont()).horizontalAdvance(QStringLiteral("00:00")) / 2;
  m_usable = width() - 2 * m_halfLabel;
  m_centre = std::floor(m_usable * 0.5 + 0.5);
  m_tickPixels = static_cast<int>(m_usable / kTickIntervals + 0.5);
  m_secsPerPixel = hasScale() ? m_span / m_usable : 0;
}

// Tick intervals are whole pixels, so their share of the span can be slightly off: 1250 usable
// pixels give 104 per tick at 69.12 seconds each, or 7188.48 seconds where the labels step by
// 7200. Each whole interval in d adds the missing 11.52.
double CTimeAxle::tickCorrection(double d) const
{
  if (d == 0 || m_tickPixels <= 0)
    return 0;
  return std::floor(d / m_tickPixels) * (m_tickSecs - m_secsPerPixel * m_tickPixels);
}

int CTimeAxle::timeToX(const QDateTime& t) const
{
  if (!hasScale())
    return 0;
  const QDateTime when = t.isValid() ? t : QDateTime(m_viewCentre.date(), t.time());
  // A time that is still no date-time lies, as QDateTime::secsTo has it, at the centre.
  return msecsToX(when.isValid() ? when.toMSecsSinceEpoch() : m_viewCentreMs);
}

int CTimeAxle::msecsToX(qint64 msecs) const
{
  if (!hasScale())
    return 0;
  // Whole seconds from the view centre, as QDateTime::secsTo counts them.
  const qint64 seconds = (msecs - m_viewCentreMs) / 1000;
  return static_cast<int>(seconds / m_secsPerPixel + m_centre + m_halfLabel - 3);
}

QDateTime CTimeAxle::xToTime(int x) const
{
  if (!hasScale())
    return QDateTime();
  const double d = x - m_centre - m_offset - m_halfLabel + 1;
  return m_anchor.addSecs(static_cast<qint64>(m_secsPerPixel * d + tickCorrection(d)));
}

void CTimeAxle::scrollBy(double dx)
{
  m_offset = static_cast<int>(m_offset + dx);
  m_remainder = tickCorrection(m_offset);
  // Reckoned from the anchor by the whole offset, not from the last centre, so rounded seconds do
  // not add up. At 72 seconds per pixel an offset of 100 turns 12:00 into 10:00.
  setViewCentre(m_anchor.addSecs(static_cast<qint64>(-(m_offset * m_secsPerPixel) - m_remainder)));
  update();
}

void CTimeAxle::zoomOut()
{
  if (m_span >= kMaxSpan)
    return;
  m_span *= 2;
  m_tickSecs = m_span / kTickIntervals;
  recomputeScale();
  // A pixel now stands for twice the seconds, so half the offset keeps the time in the middle.
  m_offset /= 2;
  update();
}

void CTimeAxle::zoomIn()
{
  if (m_span <= kMinSpan)
    return;
  m_span /= 2;
  m_tickSecs = m_span / kTickIntervals;
  recomputeScale();
  m_offset *= 2;
  update();
}

void CTimeAxle::setDate(const QDate& date)
{
  m_anchor.setDate(date);
  QDateTime centre = m_viewCentre;
  centre.setDate(date);
  setViewCentre(centre);
  update();
}

void CTimeAxle::resizeEvent(QResizeEvent* event)
{
  QFrame::resizeEvent(event);
  recomputeScale();
}

void CTimeAxle::drawTick(QPainter& painter, const QTime& t, int x) const
{
  painter.drawText(x, 0, t.toString(QStringLiteral("hh:mm")));
  const int lineX = static_cast<int>(m_halfLabel + x - 1);
  painter.drawLine(lineX, 1, lineX, 10);
}

void CTimeAxle::paintEvent(QPaintEvent* event)
{
  QFrame::paintEvent(event);
  QPainter painter(this);
  painter.setPen(Qt::gray);
  painter.setFont(labelFont());
  painter.translate(0, 10);
  painter.drawText(static_cast<int>(m_centre - 30), 0, m_anchor.date().toString(QStringLiteral("yyyy-MM-dd")));
  painter.translate(0, 10);
  // A ruler too narrow for twelve tick intervals would never step past its
  // ends: it shows the anchor's tick alone.
  const int step = m_tickPixels;
  const int tickSecs = static_cast<int>(m_tickSecs);
  const int anchorX = static_cast<int>(m_offset + m_centre);
  int lastLineX = 0;
  if (width() > 0) {
    QTime t = m_anchor.time();
    // QTime wraps at midnight, so six two-hour steps from 12:00 read 00:00. With the anchor beyond
    // the right edge this pass ends after one tick, and the pass below walks left into view.
    for (int x = anchorX;; x += step) {
      drawTick(painter, t, x);
      lastLineX = static_cast<int>(m_halfLabel + x - 1);
      if (lastLineX >= width() || step <= 0)
        break;
      t = t.addSecs(tickSecs);
    }
  }
  if (lastLineX < 0)
    return;
  QTime t = m_anchor.time();
  for (int x = anchorX;; x -= step) {
    drawTick(painter, t, x);
    if (static_cast<int>(m_halfLabel + x - 1) < 0 || step <= 0)
      break;
    t = t.addSecs(-tickSecs);
  }
}
