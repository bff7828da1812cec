/*
 * Stores a device channel's alarm settings in SQLite as one row per alarm type and reads them
 * back. EntryValues and TakeRow convert between a settings entry and the values of a row.
 * FollowFolder has to name a folder before statements can run; each operation on the table then
 * fetches the store anew and holds it by shared pointer until it ends. CAlarmSettingsStore calls
 * InsertSettings and UpdateSettings when settings change, and LoadAll hands it the whole table in
 * return.
 */
#include "store/AlarmManager.h"

#include "store/AlarmSettingsStore.h"
#include "store/SqliteStore.h"
#include "util/TextHelpers.h"

namespace {

// No unique constraint covers DevID, Channel and Type, so inserting a channel twice would give it
// two sets of rows; SetForWindow inserts only for a key that has no record in memory.
const char* const kCreateAlarm =
    "CREATE TABLE Alarm (ID INTEGER PRIMARY KEY AUTOINCREMENT,DevID INTEGER NOT NULL,Channel INTEGER NOT "
    "NULL,Type INTEGER NOT NULL,Enable INTEGER NOT NULL,Sound INTEGER NOT NULL,SoundFile VARCHAR(256) NOT "
    "NULL,MaxWnd INTEGER NOT NULL)";

// Column positions of Alarm.
enum AlarmColumn { kColDevID = 1, kColChannel = 2, kColType = 3, kColEnable = 4, kColSound = 5, kColSoundFile = 6,
                   kColMaxWnd = 7, kAlarmColumns = 8 };

uint8_t flagOf(const QVariant& value)
{
  // Comparing with zero maps every other number to 1; a plain cast to uint8_t would turn 256 into
  // 0.
  return value.toLongLong() != 0 ? 1 : 0;
}

}  // namespace

CAlarmManager* CAlarmManager::s_instance = nullptr;

CAlarmManager* CAlarmManager::GetInstance()
{
  if (!s_instance)
    s_instance = new CAlarmManager;
  return s_instance;
}

void CAlarmManager::Release()
{
  delete s_instance;
  s_instance = nullptr;
}

CAlarmManager::~CAlarmManager() = default;

CAlarmManager::CAlarmManager()
    : m_database(QStringLiteral("alarmSetting.db"), QStringLiteral("alarmSetting"),
                 QStringList{QString::fromLatin1(kCreateAlarm)})
{
}

void CAlarmManager::FollowFolder(const QString& baseFolder)
{
  m_database.Follow(baseFolder);
}

QString CAlarmManager::DatabasePath() const
{
  return m_database.FilePath();
}

std::shared_ptr<CSqliteStore> CAlarmManager::Store() const
{
  return m_database.Store();
}

QVariantList CAlarmManager::EntryValues(const Tarsk_AlarmTypeSettings& entry)
{
  // Both statements bind these values by position, so the order must stay Enable, Sound,
  // SoundFile, MaxWnd as in the INSERT and the UPDATE.
  return {entry.Enable ? 1 : 0, entry.Sound ? 1 : 0, fixedText(entry.SoundFile), entry.MaxWnd ? 1 : 0};
}

bool CAlarmManager::InsertSettings(const Tarsk_AlarmSettings& settings)
{
  auto store = Store();
  // BEGIN IMMEDIATE takes SQLite's write lock at once, so a locked database fails here, before any
  // row is written.
  if (!store || !store->Run(QStringLiteral("BEGIN IMMEDIATE")).ok)
    return false;
  bool inserted = true;
  for (int k = 0; k < TARSK_ALARM_TYPES && inserted; ++k) {
    QVariantList values{settings.DeviceId, settings.Channel, k};
    values.append(EntryValues(settings.Types[k]));
    inserted = store
                   ->Run(QStringLiteral("INSERT INTO Alarm (DevID,Channel,Type,Enable,Sound,SoundFile,MaxWnd) "
                                        "VALUES (?,?,?,?,?,?,?)"),
                         values)
                   .ok;
  }
  if (inserted)
    inserted = store->Run(QStringLiteral("COMMIT")).ok;
  // This covers a failed INSERT and a failed COMMIT alike; a transaction left open would make the
  // next BEGIN fail.
  if (!inserted)
    store->Run(QStringLiteral("ROLLBACK"));
  return inserted;
}

void CAlarmManager::UpdateSettings(const Tarsk_AlarmSettings& settings)
{
  auto store = Store();
  if (!store)
    return;
  for (int k = 0; k < TARSK_ALARM_TYPES; ++k) {
    QVariantList values = EntryValues(settings.Types[k]);
    values.append({settings.DeviceId, settings.Channel, k});
    store->Run(QStringLiteral("UPDATE Alarm SET Enable=?,Sound=?,SoundFile=?,MaxWnd=? WHERE DevID=? AND "
                              "Channel=? AND Type=?"),
               values);
  }
}

void CAlarmManager::TakeRow(Tarsk_AlarmTypeSettings& entry, const QVariantList& row)
{
  // The caller has checked that the row has 8 values, from ID at 0 to MaxWnd at 7. Type is not set
  // here; QuerySettings sets it itself.
  entry.Enable = flagOf(row.at(kColEnable));
  entry.Sound = flagOf(row.at(kColSound));
  setFixedText(entry.SoundFile, row.at(kColSoundFile).toString());
  entry.MaxWnd = flagOf(row.at(kColMaxWnd));
}

bool CAlarmManager::LoadAll()
{
  auto store = Store();
  if (!store)
    return false;
  CAlarmSettingsStore* settings = CAlarmSettingsStore::GetInstance();
  // Settings stored between the select and the replacement would be lost.
  QMutexLocker table(settings->TableMutex());
  const SqlOutcome select = store->Run(QStringLiteral("SELECT * FROM Alarm"));
  if (!select.ok)
    return false;
  QMap<int32_t, Tarsk_AlarmSettings> records;
  for (const QVariantList& row : select.rows) {
    if (row.size() < kAlarmColumns)
      continue;
    const int32_t deviceId = row.at(kColDevID).toInt();
    const int32_t channel = row.at(kColChannel).toInt();
    const int32_t key = CAlarmSettingsStore::KeyOf(deviceId, channel);
    // A new record starts with what initAlarmSettings puts in it, so types without a row keep
    // those values.
    if (!records.contains(key)) {
      Tarsk_AlarmSettings made;
      initAlarmSettings(&made, deviceId, channel);
      records.insert(key, made);
    }
    // As an unsigned number -1 becomes 4294967295, so one comparison drops negative types as well
    // as those above 6.
    const uint32_t type = static_cast<uint32_t>(row.at(kColType).toInt());
    if (type >= TARSK_ALARM_TYPES)
      continue;
    TakeRow(records[key].Types[type], row);
  }
  settings->ReplaceAll(records);
  return true;
}

bool CAlarmManager::DeleteSettings(int32_t deviceId, int32_t channel)
{
  if (auto store = Store())
    store->Run(QStringLiteral("DELETE From Alarm WHERE DevID=? AND Channel=?"), {deviceId, channel});
  return true;
}

int CAlarmManager::QuerySettings(int32_t deviceId, int32_t channel, Tarsk_AlarmSettings& settings)
{
  auto store = Store();
  if (!store)
    return 1;
  // Entries without a row keep what the caller put in them, so the record should be initialised
  // before the call.
  for (int k = 0; k < TARSK_ALARM_TYPES; ++k) {
    const SqlOutcome select =
        store->Run(QStringLiteral("SELECT * FROM Alarm WHERE DevID=? AND Channel=? AND Type=?"), {deviceId, channel, k});
    if (!select.ok || select.rows.isEmpty() || select.rows.first().size() < kAlarmColumns)
      continue;
    settings.DeviceId = deviceId;
    settings.Channel = channel;
    settings.Types[k].Type = k;
    TakeRow(settings.Types[k], select.rows.first());
  }
  return 1;
}
