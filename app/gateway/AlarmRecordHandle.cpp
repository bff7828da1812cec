/*
 * Passes each qualifying alarm to the record of its channel, which decides for itself whether it
 * is idle enough to start.
 */
#include "AlarmRecordHandle.h"

#include "AlarmRecord.h"
#include "AppSettings.h"

CAlarmRecordHandle* CAlarmRecordHandle::s_instance = nullptr;

CAlarmRecordHandle* CAlarmRecordHandle::instance()
{
  if (!s_instance)
    s_instance = new CAlarmRecordHandle;
  return s_instance;
}

void CAlarmRecordHandle::release()
{
  delete s_instance;
  s_instance = nullptr;
}

QString CAlarmRecordHandle::keyOf(int device, int channel)
{
  // The colon keeps pairs apart: 1 and 12 give "1:12", 11 and 2 give "11:2".
  return QStringLiteral("%1:%2").arg(device).arg(channel);
}

CAlarmRecord* CAlarmRecordHandle::record(int device, int channel) const
{
  return m_records.value(keyOf(device, channel), nullptr);
}

void CAlarmRecordHandle::onAlarmInfo(Tarsk_LogInfo alarm)
{
  if (!settingAlarmRecord() || (alarm.SubType != 1 && alarm.SubType != 2))
    return;
  // A reference into the hash: a new key gets a null slot, which the assignment below fills.
  CAlarmRecord*& channelRecord = m_records[keyOf(alarm.DeviceId, alarm.Channel)];
  if (!channelRecord)
    channelRecord = new CAlarmRecord(alarm.DeviceId, alarm.Channel, alarm.SubType, this);
  channelRecord->start();
}
