/*
 * Hands the record settings and the plans per window from the threads that change them to those
 * that act on them, as copies or shared entries taken under a lock. A plan change goes through
 * storage.db and the window's entry and then wakes the waiting checker; a load swaps in a whole
 * new map and wakes it as well. Settings reach memory before config.ini is written. Forgetting
 * everything touches memory only.
 */
#include "store/RecordPlanStore.h"

#include "store/SqliteStore.h"
#include "store/StorageManager.h"
#include "util/StopSignal.h"

const CoreRecordSettings CRecordPlanStore::kInitialSettings{false, 5000, 0, {}};

CRecordPlanStore* CRecordPlanStore::GetInstance()
{
  static CRecordPlanStore* instance = new CRecordPlanStore;
  return instance;
}

CoreRecordSettings CRecordPlanStore::RecordSettings() const
{
  QMutexLocker lock(&m_mutex);
  return m_settings;
}

QStringList CRecordPlanStore::Disks() const
{
  QMutexLocker lock(&m_mutex);
  return m_settings.disks;
}

void CRecordPlanStore::SetRecordSettings(const CoreRecordSettings& settings)
{
  QMutexLocker lock(&m_mutex);
  m_settings = settings;
}

void CRecordPlanStore::LoadRecordSettings(const QString& baseFolder)
{
  QMutexLocker file(&m_settingsFileMutex);
  SetRecordSettings(CCoreSettings(baseFolder).LoadRecordSettings());
}

void CRecordPlanStore::StoreRecordSettings(const CoreRecordSettings& settings, const QString& baseFolder)
{
  QMutexLocker file(&m_settingsFileMutex);
  SetRecordSettings(settings);
  CCoreSettings(baseFolder).SaveRecordSettings(settings);
}

QString CRecordPlanStore::CurrentDisk() const
{
  QMutexLocker lock(&m_mutex);
  return m_currentDisk;
}

void CRecordPlanStore::SetCurrentDisk(const QString& disk)
{
  QMutexLocker lock(&m_mutex);
  m_currentDisk = disk;
}

bool CRecordPlanStore::RecordingActive() const
{
  QMutexLocker lock(&m_mutex);
  return m_recordingActive;
}

void CRecordPlanStore::SetRecordingActive(bool on)
{
  {
    QMutexLocker lock(&m_mutex);
    m_recordingActive = on;
  }
  if (on)
    WakePlanChecks();
}

int32_t CRecordPlanStore::SetPlan(const Tarsk_RecordPlan& plan)
{
  // Declared first, so that storage.db's open failure is raised once the
  // locks below are released: its handler may ask this store again.
  CSqliteStore::DeferredReports reports;
  QMutexLocker table(&m_planTableMutex);
  CStorageManager* storage = CStorageManager::GetInstance();
  std::shared_ptr<CRecordPlanEntry> entry;
  {
    QMutexLocker lock(&m_mutex);
    entry = m_plans.value(plan.WindowNumber);
    if (!entry) {
      auto made = std::make_shared<CRecordPlanEntry>(plan.WindowNumber);
      made->SetPlan(plan);
      // The row is inserted while m_mutex is held and before the map knows the entry, so Entry and
      // Entries cannot hand out a window whose insert then fails.
      if (!storage->InsertPlan(made->Plan()))
        return TARSK_CLIENT_ERROR_INVALID_PARAM;
      entry = made;
      m_plans.insert(plan.WindowNumber, entry);
    }
  }
  // m_mutex is free again by now, so lookups of other windows go on during the update; this
  // window's checks wait until the statement is done.
  QMutexLocker entryLock(entry->Mutex());
  entry->SetPlanLocked(plan);
  const bool updated = storage->UpdatePlan(plan);
  WakePlanChecks();
  return updated ? TARSK_CLIENT_SUCCESS : TARSK_CLIENT_ERROR_INVALID_PARAM;
}

int32_t CRecordPlanStore::GetPlan(int32_t window, Tarsk_RecordPlan& plan) const
{
  // The shared pointer keeps the entry alive after m_mutex is released, even if ReplacePlans or
  // ForgetAll drops it before the copy.
  const std::shared_ptr<CRecordPlanEntry> entry = Entry(window);
  if (!entry)
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  plan = entry->Plan();
  return TARSK_CLIENT_SUCCESS;
}

std::shared_ptr<CRecordPlanEntry> CRecordPlanStore::Entry(int32_t window) const
{
  QMutexLocker lock(&m_mutex);
  return m_plans.value(window);
}

QList<std::shared_ptr<CRecordPlanEntry>> CRecordPlanStore::Entries() const
{
  QMutexLocker lock(&m_mutex);
  return m_plans.values();
}

void CRecordPlanStore::ForgetAll()
{
  {
    QMutexLocker file(&m_settingsFileMutex);
    QMutexLocker lock(&m_mutex);
    m_settings = kInitialSettings;
    m_currentDisk.clear();
    m_recordingActive = false;
  }
  QMutexLocker table(&m_planTableMutex);
  QMutexLocker lock(&m_mutex);
  m_plans.clear();
}

void CRecordPlanStore::ReplacePlans(const QList<Tarsk_RecordPlan>& plans)
{
  QMutexLocker lock(&m_mutex);
  QMap<int32_t, std::shared_ptr<CRecordPlanEntry>> loaded;
  for (const Tarsk_RecordPlan& plan : plans) {
    // With windows 1 and 3 held and rows for 1 and 2, window 1 keeps its object with new values, 2
    // gets a new one and 3 is missing from the new map.
    std::shared_ptr<CRecordPlanEntry> entry = m_plans.value(plan.WindowNumber);
    if (!entry)
      entry = std::make_shared<CRecordPlanEntry>(plan.WindowNumber);
    entry->SetPlan(plan);
    loaded.insert(plan.WindowNumber, entry);
  }
  m_plans.swap(loaded);
  // The old map now sits in loaded and is destroyed at return, after m_mutex has been released.
  lock.unlock();
  WakePlanChecks();
}

void CRecordPlanStore::SetPlanCheckWake(CStopSignal* wake)
{
  QMutexLocker lock(&m_wakeMutex);
  m_planCheckWake = wake;
}

void CRecordPlanStore::ForgetPlanCheckWake(CStopSignal* wake)
{
  QMutexLocker lock(&m_wakeMutex);
  if (m_planCheckWake == wake)
    m_planCheckWake = nullptr;
}

void CRecordPlanStore::WakePlanChecks()
{
  QMutexLocker lock(&m_wakeMutex);
  // Waking under m_wakeMutex means ForgetPlanCheckWake cannot return while the signal is still in
  // use here, so its owner may destroy it afterwards.
  if (m_planCheckWake)
    m_planCheckWake->Wake();
}
