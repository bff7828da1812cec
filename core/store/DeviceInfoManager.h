// The client's device list and group list: records in memory, kept in
// devices.db in the logged-in user's folder for a local account and in memory
// only for a cloud account. Records are handed out by pointer; a holder that
// uses one beyond a call raises its reference count (HoldDevice/ReleaseDevice).
#pragma once

#include <QMap>
#include <QMutex>
#include <QObject>
#include <QRecursiveMutex>
#include <QString>

#include <atomic>
#include <memory>

#include "TarskRecords.h"

class CSqliteStore;

class CDeviceInfoManager : public QObject {
public:
  static CDeviceInfoManager* GetInstance();
  static void Release();

  // Follows the logged-in user: the base folder and its account source
  // (0 local, 1 cloud). A change of either drops the lists and the connection,
  // so that the next operation works on the new user's file. Before the
  // first call, or with an empty folder, a local account has no file and
  // every operation that needs one fails.
  void FollowUser(const QString& baseFolder, int accountSource);
  bool IsCloud() const { return m_accountSource.load() == 1; }
  QString DatabasePath() const;

  bool LoadDevices();
  bool LoadGroups();
  // 1 stored (the id written into record), 0 not.
  int AddDevice(Tarsk_DeviceInfo& record);
  // 1 done; 0 when the id is not held or the row could not be written.
  int UpdateDevice(Tarsk_DeviceInfo& record);
  bool RemoveDevice(int32_t id);

  Tarsk_DeviceInfo* GetDevice(int32_t id);
  Tarsk_DeviceInfo* GetDeviceAt(int index);
  Tarsk_DeviceInfo* FindDeviceByName(const QString& name);
  Tarsk_DeviceInfo* FindDeviceByCloudKey(const QString& key);
  Tarsk_DeviceInfo* FindDeviceByCloudID(const QString& cloudId);
  // The device that the vendor's connector knows by the login handle: each
  // vendor's SDK numbers its logins on its own (the first is 1 for several).
  Tarsk_DeviceInfo* FindDeviceByLoginHandle(int32_t vendor, int32_t handle);
  Tarsk_DeviceInfo* FindDeviceByUpgradeHandle(int32_t handle);
  Tarsk_DeviceInfo* GetFirstDevice();
  Tarsk_DeviceInfo* GetNextDevice();
  int IndexOfDevice(int32_t id);
  int DeviceCount();
  // Every held device id in ascending order, taken under the lock.
  QList<int32_t> DeviceIds();
  // Copies the record under the device lock; false when the id is not held.
  bool CopyDevice(int32_t id, Tarsk_DeviceInfo& out);

  // A holder keeps the record valid while it uses it outside the lock.
  Tarsk_DeviceInfo* HoldDevice(int32_t id);
  void ReleaseDevice(Tarsk_DeviceInfo* record);

  int AddGroup(Tarsk_DeviceGroupInfo& record);
  bool RemoveGroup(int32_t id);
  int EditGroup(int32_t id, const Tarsk_DeviceGroupInfo& record);
  Tarsk_DeviceGroupInfo* GetGroup(int32_t id);
  Tarsk_DeviceGroupInfo* FindGroupByName(const QString& name);
  Tarsk_DeviceGroupInfo* GetFirstGroup();
  Tarsk_DeviceGroupInfo* GetNextGroup();
  // Copies up to count groups in list order; returns how many.
  int CopyGroups(Tarsk_DeviceGroupInfo* out, int count);

  // devices.backup in folder: the Devices table written out (0; -1 when the
  // file cannot be written), and read back into devices.db (0; -1 for a file
  // that is missing, unreadable or holds a line that is not such an insert).
  // The import leaves the lists in memory as they are.
  int ExportDevices(const QString& folder);
  int ImportDevices(const QString& folder);

  // -1 for a null record, 0 for a cloud account or no row, else 1.
  int QueryDevice(int32_t id, Tarsk_DeviceInfo* out);
  int QueryGroup(int32_t id, Tarsk_DeviceGroupInfo* out);

private:
  CDeviceInfoManager();
  ~CDeviceInfoManager() override;
  std::shared_ptr<CSqliteStore> Store();
  void DropDevices();
  void DropGroups();
  void PutDefaultGroup();
  static void FillFromRow(Tarsk_DeviceInfo& record, const QVariantList& row);
  // A load keeps a held record whose row names the same login (address,
  // port, user, password, vendor, login type), with the row's name and group.
  static bool SameLogin(const Tarsk_DeviceInfo& held, const Tarsk_DeviceInfo& row);
  static void TakeEdits(const Tarsk_DeviceInfo& row, Tarsk_DeviceInfo& held);
  static QVariantList ColumnValues(const Tarsk_DeviceInfo& record);
  static void UnholdLocked(Tarsk_DeviceInfo* record);
  int32_t FreeCloudDeviceId() const;
  int32_t FreeCloudGroupId() const;

  static CDeviceInfoManager* s_instance;

  // A change of a table and of its list in memory happen under that table's
  // mutex, so that a load (the startup thread's) cannot interleave with an
  // add, edit or removal: it would drop the change or hold a record twice.
  // Only FollowUser takes both, the device table's first. The device and
  // group mutexes are never held together; m_storeMutex is taken alone, and
  // never while a statement runs.
  QMutex m_deviceTableMutex;                        // one statement and its list change at a time
  QMutex m_groupTableMutex;                         // the same for the groups
  QMap<int32_t, Tarsk_DeviceInfo*> m_devices;       // held devices by id
  QRecursiveMutex m_deviceMutex;                    // guards m_devices and the device walk
  QMap<int32_t, Tarsk_DeviceGroupInfo*> m_groups;   // held groups by id
  QRecursiveMutex m_groupMutex;                     // guards m_groups and the group walk
  int32_t m_nextDevice = 0;                         // id the device walk gives next (or above)
  bool m_deviceWalkEnded = true;                    // the device walk is at its end
  int32_t m_nextGroup = 0;                          // id the group walk gives next (or above)
  bool m_groupWalkEnded = true;                     // the group walk is at its end
  QMutex m_storeMutex;                              // guards m_folder and m_store
  QString m_folder;                                 // base folder of the user followed
  std::shared_ptr<CSqliteStore> m_store;            // devices.db of a local account
  std::atomic<int> m_accountSource{0};              // 0 local, 1 cloud
};
