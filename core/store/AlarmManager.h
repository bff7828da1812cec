// alarmSetting.db of the logged-in user's folder: seven rows (one per alarm
// type) of each device channel's alarm settings, written when settings are
// stored and read into the alarm-settings store at start-up.
#pragma once

#include "store/UserFolderDatabase.h"

#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>

#include <memory>

#include "TarskRecords.h"

class CSqliteStore;

class CAlarmManager : public QObject {
public:
  static CAlarmManager* GetInstance();
  static void Release();

  // Binds the manager to alarmSetting.db of baseFolder; a changed folder
  // drops the connection. An empty folder has no file: statements fail.
  void FollowFolder(const QString& baseFolder);
  QString DatabasePath() const;

  // Inserts the seven rows of the record's device channel in one
  // transaction: all of them or none. True when all were inserted.
  bool InsertSettings(const Tarsk_AlarmSettings& settings);
  // Updates the seven rows; a channel without rows stays without rows.
  void UpdateSettings(const Tarsk_AlarmSettings& settings);
  // Replaces the alarm-settings store's records by the rows of table Alarm
  // (rows with a type outside 0..6 skipped; colliding keys share the record
  // of the first row). False when the select failed; the store then stays.
  bool LoadAll();
  bool DeleteSettings(int32_t deviceId, int32_t channel);
  // Fills the entries that have rows. 1.
  int QuerySettings(int32_t deviceId, int32_t channel, Tarsk_AlarmSettings& settings);

private:
  CAlarmManager();
  ~CAlarmManager() override;
  std::shared_ptr<CSqliteStore> Store() const;
  static void TakeRow(Tarsk_AlarmTypeSettings& entry, const QVariantList& row);
  static QVariantList EntryValues(const Tarsk_AlarmTypeSettings& entry);
  CAlarmManager(const CAlarmManager&) = delete;
  CAlarmManager& operator=(const CAlarmManager&) = delete;

  static CAlarmManager* s_instance;

  CUserFolderDatabase m_database;          // alarmSetting.db of the logged-in user
};
