/*
 * Keeps the alarm settings of device channels in memory, addressed through the live window that
 * shows the channel, and passes changes on to CAlarmManager's table. Two mutexes share the work:
 * m_tableMutex covers memory and file together, m_mutex the record map alone. Where both are
 * needed, m_tableMutex is taken first; the reverse order could deadlock.
 */
#include "store/AlarmSettingsStore.h"

#include <cstring>

#include "frame/ClientContext.h"
#include "frame/PlayWndInfo.h"
#include "store/AlarmManager.h"
#include "store/SqliteStore.h"

namespace {

bool windowChannel(int32_t window, int32_t& deviceId, int32_t& channel)
{
  const CPlayWndInfo* live = CClientContext::GetInstance()->GetLiveWindow(window);
  if (!live)
    return false;
  deviceId = live->GetDeviceId();
  channel = live->GetChannel();
  return true;
}

}  // namespace

CAlarmSettingsStore* CAlarmSettingsStore::GetInstance()
{
  static CAlarmSettingsStore* instance = new CAlarmSettingsStore;
  return instance;
}

void CAlarmSettingsStore::TakeEntries(Tarsk_AlarmSettings& stored, const Tarsk_AlarmSettings& given)
{
  for (int k = 0; k < TARSK_ALARM_TYPES; ++k) {
    Tarsk_AlarmTypeSettings& to = stored.Types[k];
    const Tarsk_AlarmTypeSettings& from = given.Types[k];
    // DeviceId and Channel are left alone, so the stored record keeps the identity its rows are
    // written under.
    to.Type = from.Type;
    to.Enable = from.Enable;
    to.Sound = from.Sound;
    to.MaxWnd = from.MaxWnd;
    std::memcpy(to.SoundFile, from.SoundFile, sizeof(to.SoundFile));
    // A caller's text that fills the field is cut, never read past it.
    to.SoundFile[sizeof(to.SoundFile) - 1] = '\0';
  }
}

int32_t CAlarmSettingsStore::SetForWindow(int32_t window, Tarsk_AlarmSettings& settings)
{
  int32_t deviceId = 0;
  int32_t channel = 0;
  if (!windowChannel(window, deviceId, channel))
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  settings.DeviceId = deviceId;
  settings.Channel = channel;
  const int32_t key = KeyOf(deviceId, channel);
  CAlarmManager* database = CAlarmManager::GetInstance();
  // Declared before the locks, so that alarmSetting.db's open failure is
  // raised once they are released: its handler may ask this store again.
  // Memory and file change under m_tableMutex, so that two saves of one
  // channel leave both in the same order.
  CSqliteStore::DeferredReports reports;
  QMutexLocker table(&m_tableMutex);
  Tarsk_AlarmSettings stored;
  {
    QMutexLocker lock(&m_mutex);
    if (!m_records.contains(key)) {
      Tarsk_AlarmSettings made;
      initAlarmSettings(&made, deviceId, channel);
      // UpdateSettings changes only existing rows, so a channel's first save has to insert them
      // with defaults. If that fails, no record enters memory and the next call tries the insert
      // again.
      if (!database->InsertSettings(made))
        return TARSK_CLIENT_ERROR_INVALID_PARAM;
      m_records.insert(key, made);
    }
    Tarsk_AlarmSettings& record = m_records[key];
    TakeEntries(record, settings);
    // The copy lets the file be updated below without m_mutex, so readers such as Copy need not
    // wait for those statements.
    stored = record;
  }
  database->UpdateSettings(stored);
  return TARSK_CLIENT_SUCCESS;
}

int32_t CAlarmSettingsStore::GetForWindow(int32_t window, Tarsk_AlarmSettings& settings) const
{
  int32_t deviceId = 0;
  int32_t channel = 0;
  if (!windowChannel(window, deviceId, channel))
    return TARSK_CLIENT_ERROR_DEVICE_NOTEXIST;
  // The identifiers are filled even when no record is found, so the caller gets them along with
  // the error.
  settings.DeviceId = deviceId;
  settings.Channel = channel;
  Tarsk_AlarmSettings stored;
  if (!Copy(KeyOf(deviceId, channel), stored))
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  std::memcpy(settings.Types, stored.Types, sizeof(settings.Types));
  settings.Channel = stored.Channel;
  return TARSK_CLIENT_SUCCESS;
}

bool CAlarmSettingsStore::Copy(int32_t key, Tarsk_AlarmSettings& settings) const
{
  QMutexLocker lock(&m_mutex);
  const auto found = m_records.constFind(key);
  if (found == m_records.constEnd())
    return false;
  settings = found.value();
  return true;
}

int CAlarmSettingsStore::Count() const
{
  QMutexLocker lock(&m_mutex);
  return m_records.size();
}

void CAlarmSettingsStore::ForgetAll()
{
  QMutexLocker table(&m_tableMutex);
  QMutexLocker lock(&m_mutex);
  m_records.clear();
}

void CAlarmSettingsStore::ReplaceAll(const QMap<int32_t, Tarsk_AlarmSettings>& records)
{
  // Only m_mutex is taken, because LoadAll already holds the table mutex from before its select.
  QMutexLocker lock(&m_mutex);
  m_records = records;
}
