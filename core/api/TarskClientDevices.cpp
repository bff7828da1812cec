/*
 * Device and group calls work on two stores: the hub, which changes the lists, and
 * CDeviceInfoManager, which hands out copies of records and in one case updates one. For a cloud
 * account, adding by key, editing by id and removing by id go to the cloud first and touch the
 * local list only if that worked. Record pointers from the hub are not kept: they serve to learn
 * an id or are copied at once. The group and device lists wait until start-up loading is done.
 */
#include "TarskClient.h"

#include <QMutexLocker>
#include <QSettings>

#include <cstring>

#include "ExportHelpers.h"
#include "TarskRecords.h"
#include "common/ProgramDir.h"
#include "frame/ClientLibrary.h"
#include "store/DataHub.h"
#include "store/DeviceInfoManager.h"
#include "store/SearchedDeviceCache.h"
#include "util/CloudResult.h"
#include "util/TextHelpers.h"
#include "util/WriteLogThread.h"
#include "util/ZentCloudApi.h"

namespace {

// Compared with the count before an add: at 999 one more device is accepted, at 1000 the next is
// refused.
const int kDeviceLimit = 1000;
const int32_t kCloudAccountSource = 1;
// What a missing cloud function reports: the service cannot be reached.
const int32_t kCloudUnreachable = -2;
// Each part of a cloud key fits a 32-byte field.
const int kKeyPartLimit = 31;
const char kCloudAddressKey[] = "Cloud/DeviceAddress";
const char kDefaultCloudAddress[] = "192.168.1.10";

using TarskExports::hub;

using TarskExports::copyField;

// The logged-in user when it is a cloud account.
bool cloudAccount(Tarsk_UserInfo& account)
{
  // The account is overwritten even when the answer is false, so callers may use it only after a
  // true result.
  account = hub()->LoginUser();
  return account.Source == kCloudAccountSource;
}

// The address the cloud service keeps for a device added by its key.
QByteArray cloudDeviceAddress()
{
  QSettings settings(CProgramDir::FilePath(QStringLiteral("config.ini")), QSettings::IniFormat);
  // A missing entry and an empty one both arrive as an empty string, so either falls back to the
  // default address.
  const QString address = settings.value(QLatin1String(kCloudAddressKey)).toString();
  return address.isEmpty() ? QByteArray(kDefaultCloudAddress) : address.toLatin1();
}

// Serial number and MAC text of "serial_mac"; false unless both are there and fit.
bool splitCloudKey(const QByteArray& key, QByteArray& serial, QByteArray& mac)
{
  // The first underscore splits the key: "AB12_0011_22" gives "AB12" and "0011_22". A key without
  // one yields -1 and a leading one yields 0, both refused, as is an underscore in last place.
  const int underscore = key.indexOf('_');
  if (underscore <= 0 || underscore == key.size() - 1)
    return false;
  serial = key.left(underscore);
  mac = key.mid(underscore + 1);
  // A limit of 31 leaves one byte for the terminator. Both outputs are already written when this
  // is false, so they count only after a true result.
  return serial.size() <= kKeyPartLimit && mac.size() <= kKeyPartLimit;
}

int32_t cloudAddDevice(const Tarsk_UserInfo& account, const Tarsk_DeviceInfo& record, const QByteArray& serial)
{
  ZentCloudAddRecord device;
  // Cleared first, so that any byte not filled below goes out as zero and not as leftover stack
  // contents.
  std::memset(&device, 0, sizeof(device));
  copyField(device.SerialNumber, serial.constData());
  copyField(device.DeviceName, record.Name);
  copyField(device.Address, cloudDeviceAddress().constData());
  // The cloud record carries the port as text, so the number 8000 is sent as "8000".
  copyField(device.Port, QByteArray::number(record.Port).constData());
  copyField(device.User, record.UserName);
  copyField(device.Password, record.Password);
  // An entry in this table can be null. That gives -2, which the caller treats like any other
  // refusal from the cloud.
  const ZentCloudApi cloud = CZentCloudApi::GetInstance()->Table();
  return cloud.AddDevice ? cloud.AddDevice(device, account.Name, account.Password) : kCloudUnreachable;
}

int32_t cloudChangeDevice(const Tarsk_UserInfo& account, const Tarsk_DeviceInfo& stored,
                          const Tarsk_DeviceInfo& changed)
{
  ZentCloudChangeRecord device;
  std::memset(&device, 0, sizeof(device));
  // The cloud must find the device under the serial number stored before the edit, since changed
  // may already carry a different CloudID.
  copyField(device.SerialNumber, stored.CloudID);
  copyField(device.DeviceName, changed.Name);
  copyField(device.User, changed.UserName);
  copyField(device.Password, changed.Password);
  const ZentCloudApi cloud = CZentCloudApi::GetInstance()->Table();
  return cloud.ChangeDevInfo ? cloud.ChangeDevInfo(&device, account.Name, account.Password) : kCloudUnreachable;
}

int32_t cloudDeleteDevice(const Tarsk_UserInfo& account, const Tarsk_DeviceInfo& stored)
{
  // The array takes its size from the field, so the two cannot drift apart if the record's layout
  // changes.
  char cloudId[sizeof(stored.CloudID)];
  copyField(cloudId, stored.CloudID);
  const ZentCloudApi cloud = CZentCloudApi::GetInstance()->Table();
  return cloud.DeleteDevice ? cloud.DeleteDevice(cloudId, account.Name, account.Password) : kCloudUnreachable;
}

}  // namespace

int32_t TARSK_CALL Tarsk_Client_GetGroupList(Tarsk_DeviceGroupInfo* groups, int32_t* count)
{
  if (!groups || !count || *count < 1)
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  // Right after a login the lists are the new user's only once its start-up
  // has loaded them.
  hub()->WaitStartUpLoaded(-1);
  *count = CDeviceInfoManager::GetInstance()->CopyGroups(groups, *count);
  // The count goes in as the room in groups and comes out as the number filled, which is also the
  // result.
  return *count;
}

int32_t TARSK_CALL Tarsk_Client_AddGroup(const char* name)
{
  if (!name)
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  Tarsk_DeviceGroupInfo group;
  // The hub receives zeros in everything but the name.
  std::memset(&group, 0, sizeof(group));
  copyField(group.Name, name);
  return hub()->AddGroup(group);
}

int32_t TARSK_CALL Tarsk_Client_EditGroup(int32_t, const char*)
{
  return 0;
}

int32_t TARSK_CALL Tarsk_Client_RemoveGroup(int32_t id)
{
  return hub()->RemoveGroup(id) ? 1 : 0;
}

int32_t TARSK_CALL Tarsk_Client_RemoveGroupByName(const char*)
{
  return 0;
}

int32_t TARSK_CALL Tarsk_Client_GetGroupInfo(int32_t id, Tarsk_DeviceGroupInfo* group)
{
  if (!group)
    return 0;
  // The hub keeps this record, so it is copied to the caller at once and the pointer goes no
  // further.
  const Tarsk_DeviceGroupInfo* held = hub()->GetGroup(id);
  if (!held)
    return 0;
  *group = *held;
  return 1;
}

int32_t TARSK_CALL Tarsk_Client_GetLocalDeviceList(int32_t groupId, Tarsk_DeviceInfo* devices, int32_t* count)
{
  if (!devices || !count || *count <= 0) {
    CWriteLogThread::GetInstance()->Enqueue(QStringLiteral("Tarsk_Client_GetLocalDeviceList failed, invalid param"));
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  }
  // The same wait as in GetGroupList: read earlier, the list could still lack devices that
  // start-up is loading.
  hub()->WaitStartUpLoaded(-1);
  CDeviceInfoManager* store = CDeviceInfoManager::GetInstance();
  int copied = 0;
  // The ids are fetched first and each record is copied on its own, so a device removed in between
  // fails to copy and is skipped. With room for 2 and three devices in the group, the loop ends
  // after the second and the third is not reported.
  for (int32_t id : store->DeviceIds()) {
    if (copied >= *count)
      break;
    Tarsk_DeviceInfo record;
    if (store->CopyDevice(id, record) && record.GroupID == groupId)
      devices[copied++] = record;
  }
  *count = copied;
  return copied;
}

int32_t TARSK_CALL Tarsk_Client_GetCloudDeviceList(intptr_t, intptr_t)
{
  return TARSK_CLIENT_ERROR_NOT_SUPPORTED;
}

int32_t TARSK_CALL Tarsk_Client_GetDeviceInfo(int32_t id, Tarsk_DeviceInfo* device)
{
  if (!device)
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  return CDeviceInfoManager::GetInstance()->CopyDevice(id, *device) ? 1 : TARSK_CLIENT_ERROR_DEVICE_NOTEXIST;
}

int32_t TARSK_CALL Tarsk_Client_GetDeviceByID(const char* key, Tarsk_DeviceInfo* device)
{
  if (!key || !device)
    return 0;
  // The hub's record is used only for its ID. The caller gets the manager's copy, and 0 if the
  // device is gone by then.
  const Tarsk_DeviceInfo* found = hub()->GetDeviceByKey(QString::fromLocal8Bit(key));
  return found && CDeviceInfoManager::GetInstance()->CopyDevice(found->ID, *device) ? 1 : 0;
}

int32_t TARSK_CALL Tarsk_Client_GetFirstDevice(Tarsk_DeviceInfo* device, int32_t)
{
  if (!device)
    return 0;
  // The place in the walk is kept by the hub, since GetNextDevice is given none. Nested walks
  // therefore share it.
  const Tarsk_DeviceInfo* first = hub()->GetFirstDevice();
  return first && CDeviceInfoManager::GetInstance()->CopyDevice(first->ID, *device) ? 1 : 0;
}

int32_t TARSK_CALL Tarsk_Client_GetNextDevice(Tarsk_DeviceInfo* device, int32_t)
{
  if (!device)
    return 0;
  const Tarsk_DeviceInfo* next = hub()->GetNextDevice();
  return next && CDeviceInfoManager::GetInstance()->CopyDevice(next->ID, *device) ? 1 : 0;
}

int32_t TARSK_CALL Tarsk_Client_AddDeviceByIP(const char* address, int32_t port, const char* user,
                                              const char* password, int32_t vendor, const char* name,
                                              int32_t groupId)
{
  if (!address)
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  if (hub()->GetDeviceCount() >= kDeviceLimit)
    return TARSK_CLIENT_ERROR_DEVICE_FULL_OR_REBOOT;
  Tarsk_DeviceInfo record;
  // The defaults come first, and what is not set below keeps them; a null password leaves the one
  // placed here.
  initDeviceInfo(&record);
  copyField(record.Name, name ? name : address);
  copyField(record.Address, address);
  record.Port = port;
  copyField(record.UserName, user ? user : "admin");
  if (password)
    copyField(record.Password, password);
  record.Vendor = vendor;
  record.GroupID = groupId;
  // An add by address gets 0, while an add by key gets 2, or -1 once the search cache has supplied
  // the address.
  record.LoginType = 0;
  return hub()->AddDevice(record);
}

int32_t TARSK_CALL Tarsk_Client_AddDeviceByID(const char* key, const char* user, const char* password,
                                              int32_t vendor, const char* name, int32_t groupId)
{
  if (hub()->GetDeviceCount() >= kDeviceLimit)
    return TARSK_CLIENT_ERROR_DEVICE_FULL_OR_REBOOT;
  if (!key)
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  const QByteArray keyText(key);
  QByteArray serial;
  QByteArray mac;
  if (!splitCloudKey(keyText, serial, mac))
    return TARSK_CLIENT_ERROR_INVALID_PARAM;

  Tarsk_DeviceInfo record;
  initDeviceInfo(&record);
  copyField(record.Name, name ? name : serial.constData());
  copyField(record.CloudID, serial.constData());
  copyField(record.UserName, user ? user : "admin");
  if (password)
    copyField(record.Password, password);
  record.LoginType = 2;

  Tarsk_UserInfo account;
  // The cloud goes first, so its refusal leaves no local record behind. Anything below 1 is a
  // refusal, which includes 0.
  if (cloudAccount(account)) {
    const int32_t added = cloudAddDevice(account, record, serial);
    if (added < 1)
      return mapCloudResult(added);
  }
  Tarsk_LanDeviceInfo searched;
  // The lookup takes the whole key, not just the serial number. On a hit the address and port come
  // from the search, the MAC from the key, and LoginType turns from 2 to -1. On a miss searched is
  // not read, and the record rests on its serial number.
  if (CSearchedDeviceCache::GetInstance()->FindSearchedDevice(keyText, &searched) == 1) {
    copyField(record.Address, searched.IP);
    record.Port = searched.Port;
    record.Vendor = vendor;
    copyField(record.MAC, mac.constData());
    record.LoginType = -1;
  }
  record.GroupID = groupId;
  return hub()->AddDevice(record);
}

int32_t TARSK_CALL Tarsk_Client_EditDeviceByID(const char* key, const char* user, const char* password,
                                               const char* name, int32_t)
{
  if (!key || !user || !password || !name)
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  // The hub only resolves the key to an ID. The three texts are changed in a copy, so the stored
  // record changes in one step when UpdateDevice accepts it.
  const Tarsk_DeviceInfo* found = hub()->GetDeviceByKey(QString::fromLocal8Bit(key));
  Tarsk_DeviceInfo record;
  if (!found || !CDeviceInfoManager::GetInstance()->CopyDevice(found->ID, record))
    return 0;
  copyField(record.UserName, user);
  copyField(record.Password, password);
  copyField(record.Name, name);
  return CDeviceInfoManager::GetInstance()->UpdateDevice(record) == 1 ? 1 : TARSK_CLIENT_ERROR_INVALID_PARAM;
}

int32_t TARSK_CALL Tarsk_Client_EditDevice(int32_t id, const Tarsk_DeviceInfo* device)
{
  if (!device)
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  // Starting from the stored record keeps the fields that are not taken over below, such as the
  // vendor and the MAC.
  Tarsk_DeviceInfo record;
  if (!CDeviceInfoManager::GetInstance()->CopyDevice(id, record))
    return 0;
  // Each field ends within its width, or every later copy of the record
  // would hand out a text that runs into the next field.
  copyField(record.Name, device->Name);
  copyField(record.Address, device->Address);
  copyField(record.UserName, device->UserName);
  copyField(record.Password, device->Password);
  copyField(record.CloudID, device->CloudID);
  record.LoginType = device->LoginType;
  record.GroupID = device->GroupID;
  record.Port = device->Port;
  Tarsk_UserInfo account;
  if (cloudAccount(account)) {
    // A second copy is needed because record already holds the edit, and the cloud call needs the
    // CloudID from before it.
    Tarsk_DeviceInfo stored;
    if (!CDeviceInfoManager::GetInstance()->CopyDevice(id, stored))
      return 0;
    // Refused before the cloud renames a device the hub would then refuse.
    const Tarsk_DeviceInfo* named = hub()->GetDeviceByName(
        QString::fromLocal8Bit(record.Name, static_cast<int>(qstrnlen(record.Name, sizeof(record.Name)))));
    // A match with the same id is the device itself keeping its name, which is allowed.
    if (named && named->ID != id)
      return TARSK_CLIENT_ERROR_DEVICE_NAMEHASEXIST;
    const int32_t changed = cloudChangeDevice(account, stored, record);
    if (changed <= 0)
      return mapCloudResult(changed);
    // Under a cloud account the caller's group is not kept; the device is stored with group 0.
    record.GroupID = 0;
  }
  // The hub's codes differ from the export's: its 0 means done and becomes 1, -1 is a name already
  // taken, and -2 becomes 0, the same answer as for an unknown id above.
  switch (hub()->EditDevice(id, record)) {
  case 0:
    return 1;
  case -1:
    return TARSK_CLIENT_ERROR_DEVICE_NAMEHASEXIST;
  case -2:
    return 0;
  default:
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  }
}

int32_t TARSK_CALL Tarsk_Client_RemoveDevice(int32_t id)
{
  // Refused before the cloud forgets a device the hub would then keep.
  if (CClientLibrary::OnLibraryThread())
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  Tarsk_UserInfo account;
  if (cloudAccount(account)) {
    // Copied before the cloud call, which needs the CloudID from it.
    Tarsk_DeviceInfo stored;
    if (!CDeviceInfoManager::GetInstance()->CopyDevice(id, stored))
      return TARSK_CLIENT_ERROR_DEVICE_NOTEXIST;
    // If the cloud does not delete the device, the function leaves here and the local one stays
    // listed.
    const int32_t deleted = cloudDeleteDevice(account, stored);
    if (deleted <= 0)
      return mapCloudResult(deleted);
  }
  return hub()->RemoveDevice(id);
}

int32_t TARSK_CALL Tarsk_Client_RemoveDeviceByID(const char* key)
{
  if (!key)
    return 0;
  return hub()->RemoveDeviceById(QString::fromLocal8Bit(key)) ? 1 : 0;
}

int32_t TARSK_CALL Tarsk_Client_RemoveAllDevice(void)
{
  return hub()->RemoveAllDevices() ? 1 : TARSK_CLIENT_ERROR_INVALID_PARAM;
}

int32_t TARSK_CALL Tarsk_Client_EnableAutoModDeviceIP(int32_t flag)
{
  // Any nonzero flag turns this on, negative values included.
  hub()->SetAutoModifyIP(flag != 0);
  return 1;
}
