/*
 * Ends a test's session by waiting for the hub's start-up, releasing the hub and the singletons
 * behind it, and then overwriting the plan and alarm-settings stores, which are emptied in place.
 */
#include "RecordStoreTestSupport.h"

#include "store/AlarmManager.h"
#include "store/AlarmSettingsStore.h"
#include "store/DataHub.h"
#include "store/DeviceInfoManager.h"
#include "store/RecordPlanStore.h"
#include "store/StorageManager.h"

void ReleaseUserStores()
{
  // The start-up has to be over first, or it could still be filling the stores released below.
  CDataHub::GetInstance()->WaitStartUp(-1);
  CDataHub::Release();
  CDeviceInfoManager::Release();
  CStorageManager::Release();
  CAlarmManager::Release();
  CRecordPlanStore::GetInstance()->ReplacePlans({});
  CRecordPlanStore::GetInstance()->SetRecordSettings(CoreRecordSettings());
  CAlarmSettingsStore::GetInstance()->ReplaceAll({});
}
