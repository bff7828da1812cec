// Starts a short local recording of a device channel on its motion or alarm
// input alarms when alarm recording is switched on; one record per channel.
#pragma once

#include "TarskMetaTypes.h"

#include <QHash>
#include <QObject>
#include <QString>

class CAlarmRecord;

class CAlarmRecordHandle : public QObject {
  Q_OBJECT
public:
  static CAlarmRecordHandle* instance();
  // Deletes the handle and its records; the program never calls it.
  static void release();

  // The channel's record, or null before its first qualifying alarm.
  CAlarmRecord* record(int device, int channel) const;

public slots:
  void onAlarmInfo(Tarsk_LogInfo record);

private:
  CAlarmRecordHandle() = default;
  static QString keyOf(int device, int channel);

  QHash<QString, CAlarmRecord*> m_records;  // "%1:%2" of device and channel; children
  static CAlarmRecordHandle* s_instance;
};
