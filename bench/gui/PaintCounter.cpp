/*
 * Maps each widget to its place in the list, so that a paint seen by the application-wide filter
 * raises the tally at that same index.
 */
#include "PaintCounter.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <numeric>

CPaintCounter::CPaintCounter(const QVector<QWidget*>& widgets)
{
  for (int index = 0; index < widgets.size(); ++index)
    m_indexOf.insert(widgets[index], index);
  m_paints.fill(0, widgets.size());
  qApp->installEventFilter(this);
}

CPaintCounter::~CPaintCounter()
{
  qApp->removeEventFilter(this);
}

quint64 CPaintCounter::total() const
{
  return std::accumulate(m_paints.cbegin(), m_paints.cend(), quint64(0));
}

void CPaintCounter::reset()
{
  m_paints.fill(0);
}

bool CPaintCounter::eventFilter(QObject* watched, QEvent* event)
{
  if (event->type() == QEvent::Paint) {
    const auto found = m_indexOf.constFind(watched);
    if (found != m_indexOf.constEnd())
      ++m_paints[found.value()];
  }
  // False lets the event go on to its widget, so counting swallows no paint.
  return false;
}
