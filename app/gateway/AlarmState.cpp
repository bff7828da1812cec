/*
 * Folds kind and state into one index, so one comparison serves all kinds.
 */
#include "gateway/AlarmState.h"

#include "TarskEvents.h"

int alarmStateIndex(int kind, int status)
{
  return status + (kind == TARSK_EVENT_ALARM_INPUT ? 2 : 0);
}

bool isAlarmStart(int kind, int status)
{
  const int index = alarmStateIndex(kind, status);
  return index == 0 || index == 3;
}
