/*
 * Advances two edits from a loaded clock reading: start notes the reading and the moment it came,
 * and each timer tick runs catchUp, which shows the reading plus the time elapsed. Changes made by
 * show and by the operator arrive through the same signal, and m_showing tells them apart.
 */
#include "RunningClock.h"

#include "ConfigClock.h"

#include <QDateTimeEdit>
#include <QTimer>

CRunningClock::CRunningClock(QDateTimeEdit* date, QDateTimeEdit* time, QObject* parent)
    : QObject(parent), m_date(date), m_time(time), m_timer(new QTimer(this))
{
  m_timer->setInterval(kTickMs);
  connect(m_timer, &QTimer::timeout, this, &CRunningClock::catchUp);
  for (QDateTimeEdit* edit : {date, time}) {
    if (edit)
      connect(edit, &QDateTimeEdit::dateTimeChanged, this, &CRunningClock::onOperatorEdit);
  }
}

void CRunningClock::start(const QDateTime& loaded)
{
  m_loaded = loaded;
  m_loadedAtMs = CConfigClock::nowMs();
  m_running = loaded.isValid();
  if (m_running)
    m_timer->start();
  else
    m_timer->stop();
}

void CRunningClock::catchUp()
{
  // Computed from the load each time, so late ticks add no drift: 10:00:00 loaded 90 seconds ago
  // shows 10:01:30.
  if (m_running)
    show(m_loaded.addMSecs(CConfigClock::nowMs() - m_loadedAtMs));
}

void CRunningClock::show(const QDateTime& moment)
{
  m_showing = true;
  if (m_date)
    m_date->setDate(moment.date());
  // Rebuilt from whole seconds to leave the milliseconds out.
  if (m_time)
    m_time->setTime(QTime(moment.time().hour(), moment.time().minute(), moment.time().second()));
  m_showing = false;
}

void CRunningClock::onOperatorEdit()
{
  if (m_showing || !m_running)
    return;
  m_running = false;
  m_timer->stop();
}
