// The one object through which the exports and the worker modules reach the
// client's data: forwards device and group operations to the device store,
// adds the client's checks and side effects, and keeps the runtime state no
// store persists (login state, play state, per-device blocks).
#pragma once

#include <QByteArray>
#include <QMap>
#include <QMutex>
#include <QPair>
#include <QString>
#include <QWaitCondition>

#include <atomic>
#include <memory>

#include "TarskRecords.h"
#include "store/AlarmLinkModel.h"
#include "store/XmlBackUpManager.h"
#include "store/XmlBackupPeriodTimeManager.h"

class CDataHubStartup;

// What the hub asks of the device side. The frame installs the real ones
// once its modules exist; an empty entry does nothing.
struct DataHubDeviceLinks {
  void (*queueLogin)(int32_t deviceId, intptr_t user);
  void (*queueLogout)(int32_t deviceId, intptr_t user);
  void (*relogin)(int32_t deviceId, intptr_t user);
  // Stops everything of the device; the login module's logout then ends in
  // CDataHub::LogoutEnded.
  void (*stopDevice)(int32_t deviceId, intptr_t user);
  intptr_t user;
  // Queues every listed device for a login (the start-up's device scan).
  void (*startLoginWorker)(intptr_t user) = nullptr;
  // Ends every live view quietly and leaves the live windows idle; returns
  // once no stream calls into the live-view module any more.
  void (*endLiveViews)(intptr_t liveUser) = nullptr;
  intptr_t liveUser = 0;
  // Closes every login the device list holds without telling the app side,
  // forgets the device side's per-device state and holds further login
  // attempts back; returns once no other attempt runs any more.
  void (*endDeviceLogins)(intptr_t user) = nullptr;
  // Lets login attempts run again.
  void (*resumeDeviceLogins)(intptr_t user) = nullptr;
  // Ends quietly every playback, download, talk and configuration session
  // that the worker modules hold, on their own threads, and forgets the
  // playback windows; returns once they have ended.
  void (*endUserSessions)(intptr_t sessionsUser) = nullptr;
  intptr_t sessionsUser = 0;
};

class CDataHub {
public:
  static constexpr int kDeviceBlockSize = 1092;
  static constexpr int kChannelNameBlockSize = 2304;
  static constexpr int kRemoveByKeyWaitMs = 5000;

  static CDataHub* GetInstance();
  static void Release();

  void SetDeviceLinks(const DataHubDeviceLinks& links);
  DataHubDeviceLinks DeviceLinks() const;

  // The user of the last successful login and its per-user folder; the
  // device store follows them (local or cloud by the user's account source).
  // A start-up still loading the previous user's lists ends its load first.
  // Another folder then ends everything the previous user had open and
  // forgets what was kept of it (EndPreviousUser): device ids count per
  // user, so nothing of the previous user's device 1 may reach the new
  // user's device 1.
  void SetLoginUser(const Tarsk_UserInfo& user, const QString& baseFolder);
  Tarsk_UserInfo LoginUser() const;
  QString BaseFolder() const;
  int32_t GetUserPower(int32_t bit) const;

  // Loads the logged-in user's data on the start-up thread and raises event
  // 3/21; asked while a start-up runs, it runs once more afterwards.
  void RestartStartUp();
  // True when no start-up runs after waiting up to waitMs (negative: forever).
  bool WaitStartUp(int waitMs);
  // Waits until the start-up that the last login asked for has loaded the
  // user's lists (forever when waitMs is negative; not at all on the start-up
  // thread); true when no load is due any more.
  bool WaitStartUpLoaded(int waitMs);

  // The user's alarm links, read only under AlarmLinkMutex(); the start-up
  // reloads them from alarmlink.xml of the base folder.
  CAlarmLinkModel& AlarmLinks() { return m_alarmLinks; }
  QMutex* AlarmLinkMutex() { return &m_alarmLinkMutex; }
  // The user's backup settings and periods (backup.xml, backupPeriod.xml).
  CXmlBackUpManager& BackupSettings() { return m_backupSettings; }
  CXmlBackupPeriodTimeManager& BackupPeriods() { return m_backupPeriods; }
  // Start-up steps: a file that does not load leaves its model empty.
  int LoadAlarmLinks();
  int LoadBackupFiles();

  // Device store forwarders.
  Tarsk_DeviceInfo* GetDevice(int32_t id);
  Tarsk_DeviceInfo* GetDeviceByName(const QString& name);
  Tarsk_DeviceInfo* GetDeviceByKey(const QString& key);
  Tarsk_DeviceInfo* GetDeviceByLoginHandle(int32_t vendor, int32_t handle);
  Tarsk_DeviceInfo* GetDeviceByUpgradeHandle(int32_t handle);
  Tarsk_DeviceInfo* FindDevice(int position);
  Tarsk_DeviceInfo* GetFirstDevice();
  Tarsk_DeviceInfo* GetNextDevice();
  int GetDeviceCount();
  Tarsk_DeviceGroupInfo* GetGroup(int32_t id);
  Tarsk_DeviceGroupInfo* GetFirstGroup();
  Tarsk_DeviceGroupInfo* GetNextGroup();
  // The new id; -1 (id set to -1) when the name is taken, -1 when the store refused.
  int32_t AddGroup(Tarsk_DeviceGroupInfo& group);
  bool RemoveGroup(int32_t id);
  void SaveDevice(int32_t id);
  bool LoadDevices();
  bool LoadGroups();
  // devices.backup in folder, written and read back (the device store's results).
  int ExportDevices(const QString& folder);
  int ImportDevices(const QString& folder);

  // Tour and view store forwarders. Projects are copied out, so that what a
  // caller reads outlives a reload; false when there is none.
  bool GetTourProject(int32_t index, Tarsk_ProjectInfo& out);
  bool GetFirstTourProject(Tarsk_ProjectInfo& out);
  bool GetNextTourProject(Tarsk_ProjectInfo& out);
  bool AppendTourProject(Tarsk_ProjectInfo& project);
  bool EditTourProject(int32_t index, const Tarsk_ProjectInfo& project);
  bool RemoveTourProject(int32_t index);
  int GetTourProjectCount();
  bool ReloadTourProjects();
  bool GetViewProject(int32_t id, Tarsk_ProjectInfo& out);
  bool FindViewProjectByName(const char* name, Tarsk_ProjectInfo& out);
  bool GetFirstViewProject(Tarsk_ProjectInfo& out);
  bool GetNextViewProject(Tarsk_ProjectInfo& out);
  // The new id, or -1.
  int32_t AppendViewProject(Tarsk_ProjectInfo& project);
  bool EditViewProject(int32_t id, const Tarsk_ProjectInfo& project);
  bool RemoveViewProject(int32_t id);
  int GetViewProjectCount();
  bool ReloadViewProjects();
  // Saves what the open ones of count live windows from first show as a view
  // of that name (window mode count). The new id; -1 a null name, a negative
  // first or count, first + count above 499, more windows than a view holds
  // or a store that refused it; -33 the name is taken; -23 none of the
  // windows is open (also for count 0).
  int32_t CreateViewProject(const char* name, int32_t first, int32_t count);

  // The new id; -12 name taken (id -1), -6 no such group, 0 store refused.
  int32_t AddDevice(Tarsk_DeviceInfo& record, int32_t ignored = 0);
  // 0 done; -1 name taken by another device, -2 not held, -3 not written.
  int32_t EditDevice(int32_t id, const Tarsk_DeviceInfo& record);
  // 0 purged without a logout, else the logout's result (purged when 0 or
  // more); -1 for a device not held or a call from a library thread.
  int32_t RemoveDevice(int32_t id);
  bool RemoveDeviceById(const QString& key);
  // False only for a call from a library thread.
  bool RemoveAllDevices();
  void PurgeDevice(int32_t id);
  // The login module's end of a removal's logout.
  void LogoutEnded(int32_t id, int32_t result);

  // Whether the device login may change a device's address by itself; the
  // login module reads it.
  void SetAutoModifyIP(bool on) { m_autoModifyIP.store(on); }
  bool AutoModifyIP() const { return m_autoModifyIP.load(); }

  int32_t GetDeviceLoginState(int32_t id);
  void SetDeviceLoginState(int32_t id, int32_t state);
  void RemoveDeviceLoginState(int32_t id);
  bool GetChannelPlayState(const QByteArray& key, QPair<int32_t, int32_t>& out);
  void SetChannelPlayState(const QByteArray& key, int32_t state, int32_t value);
  void SetDeviceChannelStates(int32_t id, int32_t state, int32_t value);
  int32_t GetChannelRecordState(const QByteArray& key);
  int32_t SetChannelRecordState(const QByteArray& key, uint8_t flag);
  int32_t SetChannelNames(int32_t id, const QByteArray& block);
  int32_t GetChannelNames(int32_t id, QByteArray& out);
  int32_t SetDeviceBlock(int32_t id, const QByteArray& block);
  int32_t GetDeviceBlock(int32_t id, QByteArray& out);
  // The decoder's screen division that a configuration answer reported; the
  // getter answers 0 unless the device is logged in and has one.
  void SetScreenDivision(int32_t id, int32_t division);
  int32_t GetScreenDivision(int32_t id);

private:
  struct Removal {
    bool done = false;    // the logout ended
    int32_t result = -1;  // its result
    int waiters = 0;      // removals waiting for it
  };

  CDataHub();
  ~CDataHub();
  // Stops the device and waits for its logout; false when the wait timed out.
  bool AwaitLogout(int32_t id, int waitMs, int32_t& result);
  void ReserveLiveWindow(int32_t id);
  // The previous user's sessions end, its device logins close, and nothing
  // kept in memory for its devices or (hadUser: there was a login before)
  // its folder stays behind.
  void EndPreviousUser(const DataHubDeviceLinks& links, bool hadUser);
  // Empties the runtime maps kept by device id and by channel key.
  void ForgetDeviceStates();
  // Empties the caches and the in-memory stores that the start-up fills for
  // a user (PTZ, LAN search results, record plans and settings, alarm
  // settings), so that the time until the new user's load shows none of the
  // previous user's entries.
  static void ForgetUserStores();
  void RaiseEvent(int32_t eventClass, int32_t code, intptr_t v1, intptr_t v2, intptr_t v3);
  static bool KeyBelongsTo(const QByteArray& key, int32_t id);
  CDataHub(const CDataHub&) = delete;
  CDataHub& operator=(const CDataHub&) = delete;

  static CDataHub* s_instance;

  // Every mutex is taken alone.
  QMap<int32_t, QByteArray> m_deviceBlocks;    // 1092-byte blocks by device
  QMutex m_deviceBlockMutex;
  QMap<int32_t, QByteArray> m_channelNames;    // 2304-byte blocks by device
  QMutex m_channelNameMutex;
  QMap<int32_t, int32_t> m_screenDivisions;   // by device, from configuration answers
  QMutex m_screenDivisionMutex;
  QMap<int32_t, int32_t> m_loginStates;        // 0 none, 1 under way, 2 in, 3 lost
  QMutex m_loginStateMutex;
  QMap<QByteArray, QPair<int32_t, int32_t>> m_playStates;  // by "device:channel"
  QMutex m_playStateMutex;
  QMap<QByteArray, uint8_t> m_recordStates;    // by "device:channel"
  QMutex m_recordStateMutex;
  QMap<int32_t, std::shared_ptr<Removal>> m_removals;  // logouts awaited, by device
  QMutex m_removalMutex;                        // guards m_removals and m_logoutResult
  QWaitCondition m_logoutEnded;                 // woken by LogoutEnded
  int32_t m_logoutResult = -1;                  // result of the last removal's logout
  mutable QMutex m_userMutex;                   // guards the login user, folder and links
  Tarsk_UserInfo m_loginUser{};                 // user of the last successful login
  QString m_baseFolder;                         // per-user folder; empty before a login
  DataHubDeviceLinks m_links{};                 // the device side
  std::atomic<bool> m_autoModifyIP{false};      // the automatic address change switch
  QMutex m_alarmLinkMutex;                      // guards m_alarmLinks
  CAlarmLinkModel m_alarmLinks;
  CXmlBackUpManager m_backupSettings;
  CXmlBackupPeriodTimeManager m_backupPeriods;
  std::unique_ptr<CDataHubStartup> m_startUp;   // made with the hub, never replaced
};
