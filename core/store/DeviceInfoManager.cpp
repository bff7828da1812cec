/*
 * Keeps two id-ordered maps of heap records, devices and groups, in step with an SQLite file for a
 * local account, or on their own for a cloud account. FollowUser comes first and picks the mode
 * and the file; LoadDevices and LoadGroups then fill the maps, and adds, edits and removals go to
 * both table and map under that table's mutex. Store() gives null for a cloud account, which is
 * how shared code paths skip or refuse the database step. Device records are reference counted,
 * with the map owning one count itself, while group records are deleted as soon as they leave the
 * map.
 */
#include "store/DeviceInfoManager.h"

#include <QHash>
#include <QPair>
#include <QRegularExpression>

#include <cstring>

#include "common/PasswordCodec.h"
#include "store/DeviceBackupFile.h"
#include "store/SqliteStore.h"
#include "util/TextHelpers.h"
#include "util/WriteLogThread.h"

namespace {

// The column order is relied on: "SELECT *" rows are read by position in FillFromRow, with ID at 0
// and AlarmInputChan at 15. A column added or moved here has to be matched there, in
// kDeviceColumns, in ColumnValues and in the UPDATE statement.
const char* const kCreateDevices =
    "CREATE TABLE Devices (ID INTEGER PRIMARY KEY AUTOINCREMENT,GroupID INTEGER NOT NULL,Name "
    "VARCHAR(64) NOT NULL,Address VARCHAR(32),Port INTEGER NOT NULL,CloudID VARCHAR(64),MAC "
    "VARCHAR(32),UserName VARCHAR(64) NOT NULL,Password VARCHAR(64),AnalogChan INTEGER,DigitalChan "
    "INTEGER,AlarmChan INTEGER,DeviceType INTEGER,LoginType INTEGER NOT NULL,Vendor "
    "INTEGER,AlarmInputChan INTEGER)";
const char* const kCreateGroups =
    "CREATE TABLE Groups (ID INTEGER PRIMARY KEY AUTOINCREMENT,Name VARCHAR(64) NOT NULL)";
// The 15 columns besides ID, in the order ColumnValues lists its values; the INSERT binds one to
// the other by position only.
const char* const kDeviceColumns =
    "GroupID,Name,Address,Port,CloudID,MAC,UserName,Password,AnalogChan,DigitalChan,AlarmChan,"
    "DeviceType,LoginType,Vendor,AlarmInputChan";
// Passed to both the encoder and the decoder of stored passwords, so the two directions have to
// keep using the same value.
const int kDevicePasswordKey = 1;
const int kCloudKeyLimit = 36;

void logLine(const QString& line)
{
  CWriteLogThread::GetInstance()->Enqueue(line);
}

// The zeroed record leaves ID at 0, the key under which PutDefaultGroup stores it.
Tarsk_DeviceGroupInfo defaultGroup()
{
  Tarsk_DeviceGroupInfo group;
  std::memset(&group, 0, sizeof(group));
  setFixedText(group.Name, QStringLiteral("Default Group"));
  return group;
}

// The two parts of a cloud key: the cloud id before the first "_" and the
// MAC text after it, up to the first white space.
bool splitCloudKey(const QString& key, QByteArray& cloudId, QByteArray& mac)
{
  // The limit is exclusive and counts characters, so a key of 35 is accepted and one of 36 is
  // refused.
  if (key.size() >= kCloudKeyLimit)
    return false;
  const QByteArray bytes = key.toLocal8Bit();
  const int underscore = bytes.indexOf('_');
  // Refuses a key without an underscore (-1) and one that starts with it (0), since the cloud id
  // would be empty.
  if (underscore <= 0)
    return false;
  cloudId = bytes.left(underscore);
  QByteArray rest = bytes.mid(underscore + 1);
  // "abc_0011 x" gives "abc" and "0011"; "a_b_c" gives "a" and "b_c". A key such as "abc_" or
  // "abc_ 12" leaves an empty MAC and is refused below.
  int end = 0;
  while (end < rest.size() && !QChar::isSpace(static_cast<uchar>(rest[end])))
    ++end;
  mac = rest.left(end);
  return !mac.isEmpty();
}

// A fixed field may be filled to its last byte without a terminator, so its length is bounded by
// size. The lengths are compared first, which keeps memcmp inside the field and stops a mere
// prefix from matching.
bool sameField(const char* field, size_t size, const QByteArray& text)
{
  return qstrnlen(field, size) == static_cast<size_t>(text.size()) &&
         std::memcmp(field, text.constData(), text.size()) == 0;
}

// The backup names ID as well, ahead of the 15 insert columns, so that an exported row carries its
// id with it.
CDeviceBackupFile backupFile()
{
  const QStringList columns = QStringList{QStringLiteral("ID")} + QString::fromLatin1(kDeviceColumns).split(QLatin1Char(','));
  return CDeviceBackupFile(QStringLiteral("Devices"), columns);
}

}  // namespace

CDeviceInfoManager* CDeviceInfoManager::s_instance = nullptr;

CDeviceInfoManager* CDeviceInfoManager::GetInstance()
{
  if (!s_instance)
    s_instance = new CDeviceInfoManager;
  return s_instance;
}

// Clearing the pointer lets a later GetInstance build a new manager, which has no store until
// FollowUser is called on it.
void CDeviceInfoManager::Release()
{
  delete s_instance;
  s_instance = nullptr;
}

CDeviceInfoManager::CDeviceInfoManager() = default;

CDeviceInfoManager::~CDeviceInfoManager()
{
  DropDevices();
  DropGroups();
}

void CDeviceInfoManager::FollowUser(const QString& baseFolder, int accountSource)
{
  // A load of the previous user's file must not finish into the new lists.
  QMutexLocker devicesTable(&m_deviceTableMutex);
  QMutexLocker groupsTable(&m_groupTableMutex);
  // Declared outside the inner block so that the old store, if this is its last owner, is
  // destroyed after m_storeMutex is free but while both table mutexes are still held. An operation
  // that already took a copy from Store() keeps it alive until it is done.
  std::shared_ptr<CSqliteStore> dropped;
  {
    QMutexLocker lock(&m_storeMutex);
    // An unchanged user keeps lists and connection. A local account without a store goes on even
    // when nothing changed, because only a cloud account is complete without one.
    if (baseFolder == m_folder && accountSource == m_accountSource.load() && (m_store || accountSource == 1))
      return;
    m_folder = baseFolder;
    m_accountSource = accountSource;
    // The move leaves m_store null, which is how it stays for a cloud account or an empty folder.
    dropped = std::move(m_store);
    if (accountSource != 1 && !baseFolder.isEmpty())
      m_store = std::make_shared<CSqliteStore>(
          baseFolder + QStringLiteral("/devices.db"), QStringLiteral("devices"),
          QStringList{QString::fromLatin1(kCreateDevices), QString::fromLatin1(kCreateGroups)});
  }
  DropDevices();
  DropGroups();
  // A cloud account has no table to load, so its default group is put in here; a local account
  // gets it from LoadGroups.
  if (accountSource == 1)
    PutDefaultGroup();
  else if (auto store = Store())
    store->Open();
}

QString CDeviceInfoManager::DatabasePath() const
{
  // The mutex is not mutable, so this const method casts constness away just to lock it.
  auto* self = const_cast<CDeviceInfoManager*>(this);
  QMutexLocker lock(&self->m_storeMutex);
  return m_store ? m_store->FilePath() : QString();
}

// Hands out a shared copy, so the caller can run its statement after m_storeMutex is released and
// the store survives a FollowUser in the meantime.
std::shared_ptr<CSqliteStore> CDeviceInfoManager::Store()
{
  QMutexLocker lock(&m_storeMutex);
  return IsCloud() ? nullptr : m_store;
}

// Gives up the map's own count; the caller holds m_deviceMutex and takes the record out of the
// map. With one holder the count goes from 2 to 1 and the record lives on, marked Removed, until
// ReleaseDevice brings it to 0 and deletes it.
void CDeviceInfoManager::UnholdLocked(Tarsk_DeviceInfo* record)
{
  record->Removed = 1;
  if (--record->RefCount <= 0)
    delete record;
}

void CDeviceInfoManager::DropDevices()
{
  QMutexLocker lock(&m_deviceMutex);
  for (Tarsk_DeviceInfo* record : std::as_const(m_devices))
    UnholdLocked(record);
  m_devices.clear();
  // A walk in progress ends here, so GetNextDevice returns null until GetFirstDevice starts a new
  // one.
  m_deviceWalkEnded = true;
}

// Groups have no reference count: a pointer from GetGroup or FindGroupByName is dead after this.
void CDeviceInfoManager::DropGroups()
{
  QMutexLocker lock(&m_groupMutex);
  qDeleteAll(m_groups);
  m_groups.clear();
  m_groupWalkEnded = true;
}

void CDeviceInfoManager::PutDefaultGroup()
{
  QMutexLocker lock(&m_groupMutex);
  if (!m_groups.contains(0))
    m_groups.insert(0, new Tarsk_DeviceGroupInfo(defaultGroup()));
}

void CDeviceInfoManager::FillFromRow(Tarsk_DeviceInfo& record, const QVariantList& row)
{
  // Initialised before the size check, so a row with fewer than ID plus 15 columns still leaves a
  // defined record.
  initDeviceInfo(&record);
  if (row.size() < 16)
    return;
  record.ID = row[0].toInt();
  record.GroupID = row[1].toInt();
  setFixedText(record.Name, row[2].toString());
  setFixedText(record.Address, row[3].toString());
  record.Port = row[4].toInt();
  setFixedText(record.CloudID, row[5].toString());
  setFixedText(record.MAC, row[6].toString());
  setFixedText(record.UserName, row[7].toString());
  QByteArray plain;
  if (DecodeDevicePassword(row[8].toString().toLatin1(), plain, kDevicePasswordKey)) {
    setFixedText(record.Password, QString::fromLocal8Bit(plain));
  } else {
    // A damaged value is never taken for a password; the field stays empty.
    std::memset(record.Password, 0, sizeof(record.Password));
    logLine(QStringLiteral("device %1: stored password undecodable").arg(record.ID));
  }
  record.AnalogChan = row[9].toInt();
  record.DigitalChan = row[10].toInt();
  record.AlarmChan = row[11].toInt();
  record.DeviceType = row[12].toInt();
  record.LoginType = row[13].toInt();
  record.Vendor = row[14].toInt();
  record.AlarmInputChan = row[15].toInt();
}

// Yields the 15 values without the ID, matching kDeviceColumns and the SET list of the UPDATE,
// where UpdateDevice appends the ID as the sixteenth.
QVariantList CDeviceInfoManager::ColumnValues(const Tarsk_DeviceInfo& record)
{
  QByteArray cipher;
  // The password field need not be terminated, so its length is bounded by the field size.
  const QByteArray plain(record.Password, static_cast<int>(qstrnlen(record.Password, sizeof(record.Password))));
  // When encoding fails, the column gets an empty string instead of whatever the encoder left in
  // cipher.
  if (!EncodeDevicePassword(plain, cipher, kDevicePasswordKey))
    cipher.clear();
  return {record.GroupID, fixedText(record.Name), fixedText(record.Address), record.Port,
          fixedText(record.CloudID), fixedText(record.MAC), fixedText(record.UserName),
          QString::fromLatin1(cipher), record.AnalogChan, record.DigitalChan, record.AlarmChan,
          record.DeviceType, record.LoginType, record.Vendor, record.AlarmInputChan};
}

// Builds a new map from the table and swaps it in, reusing held records whose login is unchanged
// so that holders' pointers and login state stay valid. A failed read returns before the list is
// touched.
bool CDeviceInfoManager::LoadDevices()
{
  QMutexLocker table(&m_deviceTableMutex);
  auto store = Store();
  const SqlOutcome outcome = store ? store->Run(QStringLiteral("SELECT * FROM Devices")) : SqlOutcome{};
  if (!outcome.ok) {
    logLine(QStringLiteral("read all devices from db failed, select* from devices error"));
    return false;
  }
  logLine(QStringLiteral("real all devices from db, query size = %1").arg(outcome.rows.size()));
  // One hold over the swap: a reader sees the old list or the new one, never
  // the empty list between them.
  QMutexLocker lock(&m_deviceMutex);
  QMap<int32_t, Tarsk_DeviceInfo*> loaded;
  for (const QVariantList& row : outcome.rows) {
    auto* record = new Tarsk_DeviceInfo;
    FillFromRow(*record, row);
    // The first row with an id wins; a second one would overwrite the map entry and leak the
    // record already stored.
    if (loaded.contains(record->ID)) {
      delete record;
      continue;
    }
    Tarsk_DeviceInfo* held = m_devices.value(record->ID, nullptr);
    if (held && SameLogin(*held, *record)) {
      // The held record takes the row's group and name and goes into the new map itself, so the
      // freshly read one is no longer needed.
      TakeEdits(*record, *held);
      delete record;
      record = held;
    }
    loaded.insert(record->ID, record);
  }
  // Gives up the old records that are gone from the table or were replaced. One that was carried
  // over is the same pointer in both maps and keeps its count; releasing it here could free a
  // record the new map still points to.
  for (Tarsk_DeviceInfo* record : std::as_const(m_devices))
    if (loaded.value(record->ID, nullptr) != record)
      UnholdLocked(record);
  m_devices.swap(loaded);
  // The walk position belonged to the old list, so a walk has to start again.
  m_deviceWalkEnded = true;
  return true;
}

// A device added after the login may be logged in before the start-up's load
// reads it back, or while the load runs, on the record the login module
// holds. Every change of a stored field writes the table and the held record
// together, and the login wrote what the device reported (type, counts,
// serial, MAC) into the held record only: so the held record stays in the
// list, with its login, unless the row names another login for the device.
bool CDeviceInfoManager::SameLogin(const Tarsk_DeviceInfo& held, const Tarsk_DeviceInfo& row)
{
  // Both passwords are compared decoded. If the row's password could not be decoded its field is
  // empty, so a held record with a real password no longer matches and is replaced by the row.
  return fixedText(held.Address) == fixedText(row.Address) && held.Port == row.Port &&
         fixedText(held.UserName) == fixedText(row.UserName) && fixedText(held.Password) == fixedText(row.Password) &&
         held.Vendor == row.Vendor && held.LoginType == row.LoginType;
}

// What only the operator changes and no login reports: the row's, in case the
// table was written behind the store's back.
void CDeviceInfoManager::TakeEdits(const Tarsk_DeviceInfo& row, Tarsk_DeviceInfo& held)
{
  held.GroupID = row.GroupID;
  std::memcpy(held.Name, row.Name, sizeof held.Name);
}

// Unlike LoadDevices this replaces every record, so group pointers obtained earlier must not be
// used afterwards. The old list is dropped only once the read has succeeded.
bool CDeviceInfoManager::LoadGroups()
{
  QMutexLocker table(&m_groupTableMutex);
  auto store = Store();
  const SqlOutcome outcome = store ? store->Run(QStringLiteral("SELECT * FROM Groups")) : SqlOutcome{};
  if (!outcome.ok) {
    logLine(QStringLiteral("read all groups from db failed, select* from groups err"));
    return false;
  }
  // Taken again inside DropGroups and PutDefaultGroup, which works because the mutex is recursive.
  // The outer hold keeps readers from seeing the list empty or half filled.
  QMutexLocker lock(&m_groupMutex);
  DropGroups();
  PutDefaultGroup();
  for (const QVariantList& row : outcome.rows) {
    const int32_t id = row.value(0).toInt();
    // Keeps the default group if a row has id 0, and the first of any repeated ids.
    if (m_groups.contains(id))
      continue;
    auto* group = new Tarsk_DeviceGroupInfo;
    std::memset(group, 0, sizeof(*group));
    group->ID = id;
    setFixedText(group->Name, row.value(1).toString());
    m_groups.insert(id, group);
  }
  return true;
}

// Held ids 1 and 3 give a count of 2, so 3 is tried, found taken, and 4 is returned. Held ids 1
// and 2 give 3, even if a removed device had that id before. An empty list gives 1, so lastKey is
// never asked of an empty map. The caller holds m_deviceMutex.
int32_t CDeviceInfoManager::FreeCloudDeviceId() const
{
  // Count plus one, unless a removal left that id held: then above the largest.
  const int32_t byCount = static_cast<int32_t>(m_devices.size()) + 1;
  if (!m_devices.contains(byCount))
    return byCount;
  return m_devices.lastKey() + 1;
}

// The default group counts too: with only id 0 held, the first group added gets id 2.
int32_t CDeviceInfoManager::FreeCloudGroupId() const
{
  const int32_t byCount = static_cast<int32_t>(m_groups.size()) + 1;
  if (!m_groups.contains(byCount))
    return byCount;
  return m_groups.lastKey() + 1;
}

// The id is written into the caller's record, while the list holds its own copy with one count,
// the list's. For a local account the row is inserted first, because the table assigns the id;
// when that fails the list stays unchanged.
int CDeviceInfoManager::AddDevice(Tarsk_DeviceInfo& record)
{
  QMutexLocker table(&m_deviceTableMutex);
  logLine(QStringLiteral("database insert device, type = %1").arg(m_accountSource.load()));
  if (IsCloud()) {
    QMutexLocker lock(&m_deviceMutex);
    record.ID = FreeCloudDeviceId();
    auto* copy = new Tarsk_DeviceInfo(record);
    copy->RefCount = 1;
    copy->Removed = 0;
    m_devices.insert(copy->ID, copy);
    return 1;
  }
  auto store = Store();
  if (!store)
    return 0;
  const SqlOutcome insert = store->Run(
      QStringLiteral("INSERT INTO Devices (%1) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)").arg(QLatin1String(kDeviceColumns)),
      ColumnValues(record));
  logLine(QStringLiteral("account local: database insert device, result = %1").arg(insert.ok ? 1 : 0));
  if (!insert.ok || !insert.lastInsertId.isValid())
    return 0;
  record.ID = insert.lastInsertId.toInt();
  auto* copy = new Tarsk_DeviceInfo(record);
  copy->RefCount = 1;
  copy->Removed = 0;
  // Locked only after the statement has run, so readers of the list do not wait for the database.
  QMutexLocker lock(&m_deviceMutex);
  m_devices.insert(copy->ID, copy);
  return 1;
}

int CDeviceInfoManager::UpdateDevice(Tarsk_DeviceInfo& record)
{
  QMutexLocker table(&m_deviceTableMutex);
  {
    QMutexLocker lock(&m_deviceMutex);
    Tarsk_DeviceInfo* held = m_devices.value(record.ID, nullptr);
    if (!held)
      return 0;
    // The assignment below overwrites the whole held record, so the current count is first copied
    // into the new value; otherwise the caller's number would replace it and later releases would
    // free the record too early or not at all. The record keeps its address, so holders see the
    // edit.
    record.RefCount = held->RefCount;
    *held = record;
  }
  if (IsCloud())
    return 1;
  auto store = Store();
  if (!store)
    return 0;
  QVariantList values = ColumnValues(record);
  values.append(record.ID);
  const SqlOutcome update = store->Run(
      QStringLiteral("UPDATE Devices SET GroupID=?,Name=?,Address=?,Port=?,CloudID=?,MAC=?,UserName=?,"
                     "Password=?,AnalogChan=?,DigitalChan=?,AlarmChan=?,DeviceType=?,LoginType=?,"
                     "Vendor=?,AlarmInputChan=? WHERE ID=?"),
      values);
  return update.ok ? 1 : 0;
}

bool CDeviceInfoManager::RemoveDevice(int32_t id)
{
  QMutexLocker table(&m_deviceTableMutex);
  {
    QMutexLocker lock(&m_deviceMutex);
    auto it = m_devices.find(id);
    if (it != m_devices.end()) {
      // Released before the erase, which invalidates the iterator. The record itself may outlive
      // its map entry if someone holds it.
      UnholdLocked(it.value());
      m_devices.erase(it);
    }
  }
  // Runs even if the id was not in memory, so a row that was never loaded is deleted too.
  if (auto store = Store())
    store->Run(QStringLiteral("DELETE From Devices WHERE ID=?"), {id});
  return true;
}

// Lookup and count happen under one lock, so a removal cannot free the record between them. Each
// non-null result needs one ReleaseDevice.
Tarsk_DeviceInfo* CDeviceInfoManager::HoldDevice(int32_t id)
{
  QMutexLocker lock(&m_deviceMutex);
  Tarsk_DeviceInfo* record = m_devices.value(id, nullptr);
  if (record)
    ++record->RefCount;
  return record;
}

void CDeviceInfoManager::ReleaseDevice(Tarsk_DeviceInfo* record)
{
  if (!record)
    return;
  QMutexLocker lock(&m_deviceMutex);
  // Deletes only a record that has left the list; while it is listed, UnholdLocked is what retires
  // it.
  if (--record->RefCount <= 0 && record->Removed)
    delete record;
}

// The pointer carries no count and may die with the next removal or reload; use HoldDevice or
// CopyDevice when it has to last.
Tarsk_DeviceInfo* CDeviceInfoManager::GetDevice(int32_t id)
{
  QMutexLocker lock(&m_deviceMutex);
  return m_devices.value(id, nullptr);
}

bool CDeviceInfoManager::CopyDevice(int32_t id, Tarsk_DeviceInfo& out)
{
  QMutexLocker lock(&m_deviceMutex);
  const Tarsk_DeviceInfo* record = m_devices.value(id, nullptr);
  if (record)
    out = *record;
  return record != nullptr;
}

// The index counts in ascending id order and is the inverse of IndexOfDevice: with ids 2, 5 and 9,
// index 1 is device 5. Adding or removing a device shifts the indexes after it.
Tarsk_DeviceInfo* CDeviceInfoManager::GetDeviceAt(int index)
{
  QMutexLocker lock(&m_deviceMutex);
  if (index < 0 || index >= m_devices.size())
    return nullptr;
  return std::next(m_devices.begin(), index).value();
}

template <typename Match>
static Tarsk_DeviceInfo* firstMatch(const QMap<int32_t, Tarsk_DeviceInfo*>& devices, Match match)
{
  // Goes up by id, so among several matches the lowest id wins. The caller holds m_deviceMutex.
  for (Tarsk_DeviceInfo* record : devices)
    if (match(*record))
      return record;
  return nullptr;
}

Tarsk_DeviceInfo* CDeviceInfoManager::FindDeviceByName(const QString& name)
{
  QMutexLocker lock(&m_deviceMutex);
  return firstMatch(m_devices, [&](const Tarsk_DeviceInfo& r) { return fixedText(r.Name) == name; });
}

Tarsk_DeviceInfo* CDeviceInfoManager::FindDeviceByCloudKey(const QString& key)
{
  QByteArray cloudId;
  QByteArray mac;
  if (!splitCloudKey(key, cloudId, mac))
    return nullptr;
  QMutexLocker lock(&m_deviceMutex);
  return firstMatch(m_devices, [&](const Tarsk_DeviceInfo& r) {
    // The key's parts are cut to 64 and 32 bytes before they are compared with the stored fields,
    // and both have to match.
    return sameField(r.CloudID, sizeof(r.CloudID), cloudId.left(64)) && sameField(r.MAC, sizeof(r.MAC), mac.left(32));
  });
}

Tarsk_DeviceInfo* CDeviceInfoManager::FindDeviceByCloudID(const QString& cloudId)
{
  QMutexLocker lock(&m_deviceMutex);
  return firstMatch(m_devices, [&](const Tarsk_DeviceInfo& r) { return fixedText(r.CloudID) == cloudId; });
}

Tarsk_DeviceInfo* CDeviceInfoManager::FindDeviceByLoginHandle(int32_t handle)
{
  QMutexLocker lock(&m_deviceMutex);
  return firstMatch(m_devices, [&](const Tarsk_DeviceInfo& r) { return r.LoginHandle == handle; });
}

Tarsk_DeviceInfo* CDeviceInfoManager::FindDeviceByUpgradeHandle(int32_t handle)
{
  QMutexLocker lock(&m_deviceMutex);
  return firstMatch(m_devices, [&](const Tarsk_DeviceInfo& r) { return r.UpgradeLoginHandle == handle; });
}

// Starts the one walk the manager has, so two callers walking at once disturb each other. The end
// is noted as soon as the last device is returned; one added after that is not visited.
Tarsk_DeviceInfo* CDeviceInfoManager::GetFirstDevice()
{
  QMutexLocker lock(&m_deviceMutex);
  logLine(QStringLiteral("Get first device info, device count = %1").arg(m_devices.size()));
  m_deviceWalkEnded = true;
  if (m_devices.isEmpty())
    return nullptr;
  auto first = m_devices.begin();
  auto after = std::next(first);
  m_deviceWalkEnded = after == m_devices.end();
  if (!m_deviceWalkEnded)
    m_nextDevice = after.key();
  return first.value();
}

Tarsk_DeviceInfo* CDeviceInfoManager::GetNextDevice()
{
  // The walk keeps the next id, not a map position, so that removing the
  // device at that position cannot leave it pointing at a freed entry.
  QMutexLocker lock(&m_deviceMutex);
  if (m_deviceWalkEnded)
    return nullptr;
  // With ids 1, 4 and 7 the first call returns 1 and notes 4. If 4 is removed meanwhile,
  // lowerBound finds 7 and the walk goes on there.
  auto it = m_devices.lowerBound(m_nextDevice);
  if (it == m_devices.end()) {
    m_deviceWalkEnded = true;
    return nullptr;
  }
  auto after = std::next(it);
  m_deviceWalkEnded = after == m_devices.end();
  if (!m_deviceWalkEnded)
    m_nextDevice = after.key();
  return it.value();
}

int CDeviceInfoManager::IndexOfDevice(int32_t id)
{
  QMutexLocker lock(&m_deviceMutex);
  auto it = m_devices.find(id);
  return it == m_devices.end() ? -1 : static_cast<int>(std::distance(m_devices.begin(), it));
}

int CDeviceInfoManager::DeviceCount()
{
  QMutexLocker lock(&m_deviceMutex);
  return static_cast<int>(m_devices.size());
}

QList<int32_t> CDeviceInfoManager::DeviceIds()
{
  QMutexLocker lock(&m_deviceMutex);
  return m_devices.keys();
}

int CDeviceInfoManager::AddGroup(Tarsk_DeviceGroupInfo& record)
{
  QMutexLocker table(&m_groupTableMutex);
  if (IsCloud()) {
    QMutexLocker lock(&m_groupMutex);
    record.ID = FreeCloudGroupId();
    m_groups.insert(record.ID, new Tarsk_DeviceGroupInfo(record));
    return 1;
  }
  auto store = Store();
  if (!store)
    return 0;
  const SqlOutcome insert =
      store->Run(QStringLiteral("INSERT INTO Groups (Name) VALUES (?)"), {fixedText(record.Name)});
  if (!insert.ok || !insert.lastInsertId.isValid())
    return 0;
  // The table assigns the id, so the group can enter the list only after the insert.
  record.ID = insert.lastInsertId.toInt();
  QMutexLocker lock(&m_groupMutex);
  m_groups.insert(record.ID, new Tarsk_DeviceGroupInfo(record));
  return 1;
}

// An id that is not in the list is refused before the table is touched, unlike RemoveDevice, which
// always tries the delete.
bool CDeviceInfoManager::RemoveGroup(int32_t id)
{
  QMutexLocker table(&m_groupTableMutex);
  {
    QMutexLocker lock(&m_groupMutex);
    auto it = m_groups.find(id);
    if (it == m_groups.end())
      return false;
    delete it.value();
    m_groups.erase(it);
  }
  if (auto store = Store())
    store->Run(QStringLiteral("DELETE From Groups WHERE ID=?"), {id});
  return true;
}

int CDeviceInfoManager::EditGroup(int32_t id, const Tarsk_DeviceGroupInfo& record)
{
  QMutexLocker table(&m_groupTableMutex);
  {
    QMutexLocker lock(&m_groupMutex);
    Tarsk_DeviceGroupInfo* held = m_groups.value(id, nullptr);
    if (!held)
      return 0;
    *held = record;
  }
  if (IsCloud())
    return 1;
  auto store = Store();
  if (!store)
    return 0;
  return store->Run(QStringLiteral("UPDATE Groups SET Name=? WHERE ID=?"), {fixedText(record.Name), id}).ok ? 1 : 0;
}

Tarsk_DeviceGroupInfo* CDeviceInfoManager::GetGroup(int32_t id)
{
  QMutexLocker lock(&m_groupMutex);
  return m_groups.value(id, nullptr);
}

Tarsk_DeviceGroupInfo* CDeviceInfoManager::FindGroupByName(const QString& name)
{
  QMutexLocker lock(&m_groupMutex);
  Tarsk_DeviceGroupInfo* found = nullptr;
  // Does not stop at a match, so the highest id wins, the reverse of the device searches. A stored
  // group named like the default one is therefore found instead of id 0.
  for (Tarsk_DeviceGroupInfo* group : std::as_const(m_groups))
    if (fixedText(group->Name) == name)
      found = group;
  return found;
}

Tarsk_DeviceGroupInfo* CDeviceInfoManager::GetFirstGroup()
{
  QMutexLocker lock(&m_groupMutex);
  m_groupWalkEnded = true;
  if (m_groups.isEmpty())
    return nullptr;
  auto first = m_groups.begin();
  auto after = std::next(first);
  m_groupWalkEnded = after == m_groups.end();
  if (!m_groupWalkEnded)
    m_nextGroup = after.key();
  return first.value();
}

// Resumes from a noted id just as the device walk does, so a group removed between calls is
// stepped over.
Tarsk_DeviceGroupInfo* CDeviceInfoManager::GetNextGroup()
{
  QMutexLocker lock(&m_groupMutex);
  if (m_groupWalkEnded)
    return nullptr;
  auto it = m_groups.lowerBound(m_nextGroup);
  if (it == m_groups.end()) {
    m_groupWalkEnded = true;
    return nullptr;
  }
  auto after = std::next(it);
  m_groupWalkEnded = after == m_groups.end();
  if (!m_groupWalkEnded)
    m_nextGroup = after.key();
  return it.value();
}

// The caller provides room for count records; a count of zero or less copies nothing. The default
// group, when held, comes first because its id is 0.
int CDeviceInfoManager::CopyGroups(Tarsk_DeviceGroupInfo* out, int count)
{
  QMutexLocker lock(&m_groupMutex);
  int copied = 0;
  for (auto it = m_groups.cbegin(); it != m_groups.cend() && copied < count; ++it)
    out[copied++] = *it.value();
  return copied;
}

// Reads the table, not the list, so the result has the stored values and not what a login wrote
// into the held record only.
int CDeviceInfoManager::QueryDevice(int32_t id, Tarsk_DeviceInfo* out)
{
  if (!out)
    return -1;
  auto store = Store();
  if (!store)
    return 0;
  const SqlOutcome outcome = store->Run(QStringLiteral("SELECT * FROM Devices WHERE ID=?"), {id});
  if (!outcome.ok || outcome.rows.isEmpty())
    return 0;
  FillFromRow(*out, outcome.rows.first());
  // Set again because FillFromRow returns before reading the ID when a row is too short.
  out->ID = id;
  return 1;
}

int CDeviceInfoManager::QueryGroup(int32_t id, Tarsk_DeviceGroupInfo* out)
{
  if (!out)
    return -1;
  auto store = Store();
  if (!store)
    return 0;
  const SqlOutcome outcome = store->Run(QStringLiteral("SELECT * FROM Groups WHERE ID=?"), {id});
  if (!outcome.ok || outcome.rows.isEmpty())
    return 0;
  std::memset(out, 0, sizeof(*out));
  out->ID = id;
  setFixedText(out->Name, outcome.rows.first().value(1).toString());
  return 1;
}

int CDeviceInfoManager::ExportDevices(const QString& folder)
{
  auto store = Store();
  // The local shared pointer keeps the store alive while the backup works on the raw one, which is
  // null for a cloud account.
  return backupFile().Export(store.get(), folder);
}

// Writes to the table only; LoadDevices has to run afterwards for the imported rows to appear in
// the list.
int CDeviceInfoManager::ImportDevices(const QString& folder)
{
  auto store = Store();
  return backupFile().Import(store.get(), folder);
}
