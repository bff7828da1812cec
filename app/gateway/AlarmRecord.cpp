/*
 * Starts a recording through CGlobalLogic and counts timer ticks until it stops it. m_timerId
 * doubles as the busy mark, so stop() must set it back to -1 before start() works again.
 */
#include "AlarmRecord.h"

#include "GlobalLogic.h"
#include "TarskClient.h"

#include <QTimerEvent>

int CAlarmRecord::s_tickMs = CAlarmRecord::kTickMs;

void CAlarmRecord::setTickMs(int ms)
{
  s_tickMs = ms;
}

int CAlarmRecord::tickMs()
{
  return s_tickMs;
}

CAlarmRecord::CAlarmRecord(int device, int channel, int kind, QObject* parent)
    : QObject(parent), m_device(device), m_channel(channel), m_kind(kind)
{
}

CAlarmRecord::~CAlarmRecord()
{
  if (m_timerId != -1)
    killTimer(m_timerId);
}

void CAlarmRecord::start()
{
  if (!isIdle())
    return;
  m_ticks = 0;
  CGlobalLogic::instance()->startAlarmRecord(m_device, m_channel, m_kind);
  m_timerId = startTimer(s_tickMs);
}

void CAlarmRecord::timerEvent(QTimerEvent* event)
{
  if (event->timerId() != m_timerId)
    return;
  // Tested before counting: the first tick sees 0, the sixteenth sees 15 and stops.
  const bool reachedLimit = m_ticks >= m_limit;
  ++m_ticks;
  if (reachedLimit)
    stop();
}

void CAlarmRecord::stop()
{
  Tarsk_Client_StopAlarmRecord(m_device, m_channel, m_kind);
  killTimer(m_timerId);
  m_timerId = -1;
}
