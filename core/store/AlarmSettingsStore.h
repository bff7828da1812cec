// The alarm settings of each device channel (per alarm type: enabled, sound,
// sound file, the MaxWnd flag) for the alarm handle, keyed by device id ·
// 100 + channel, each change also written to alarmSetting.db.
#pragma once

#include <QMap>
#include <QMutex>

#include "TarskRecords.h"

class CAlarmSettingsStore {
public:
  static CAlarmSettingsStore* GetInstance();

  static int32_t KeyOf(int32_t deviceId, int32_t channel) { return deviceId * 100 + channel; }

  // Stores settings for the device channel the live window shows: writes the
  // window's device id and channel into settings, gives a channel without
  // record a default one (its seven rows inserted), then takes the caller's
  // seven entries and updates the rows. 1; -1 for a window that is not
  // registered or when the new channel's rows could not be inserted (the
  // channel then stays without record).
  int32_t SetForWindow(int32_t window, Tarsk_AlarmSettings& settings);
  // Copies the settings of the window's device channel into settings. 1;
  // -2 for a window that is not registered, -1 for a channel without record
  // (settings then hold only the device id and channel).
  int32_t GetForWindow(int32_t window, Tarsk_AlarmSettings& settings) const;

  // Copies the record under key; false when there is none.
  bool Copy(int32_t key, Tarsk_AlarmSettings& settings) const;
  int Count() const;
  // The records become exactly these (alarmSetting.db's rows at a start-up).
  void ReplaceAll(const QMap<int32_t, Tarsk_AlarmSettings>& records);
  // Held by the load of alarmSetting.db from its select to ReplaceAll, as
  // SetForWindow holds it over its statements and its change of the records.
  QMutex* TableMutex() { return &m_tableMutex; }
  // No record at all: another user's login, whose device ids name other devices.
  void ForgetAll();

private:
  CAlarmSettingsStore() = default;
  // The caller's entries onto the stored record; its device id, channel and
  // types stay.
  static void TakeEntries(Tarsk_AlarmSettings& stored, const Tarsk_AlarmSettings& given);
  CAlarmSettingsStore(const CAlarmSettingsStore&) = delete;
  CAlarmSettingsStore& operator=(const CAlarmSettingsStore&) = delete;

  // A load (the start-up's) that selected the rows before a SetForWindow and
  // replaced the records after it would drop a new channel's settings or
  // bring back the old ones, so the two never interleave.
  // Lock order: m_tableMutex before m_mutex; alarmSetting.db's statements
  // run while either is held, the database's own mutex taken alone.
  QMutex m_tableMutex;                             // one change or load at a time
  mutable QMutex m_mutex;                          // guards m_records
  QMap<int32_t, Tarsk_AlarmSettings> m_records;    // by KeyOf
};
