/*
 * Each call passes one window's alarm settings by reference to the single shared store and returns
 * the store's result unchanged; a null pointer is turned away first because it would be
 * dereferenced.
 */
#include "TarskClient.h"

#include "TarskRecords.h"
#include "store/AlarmSettingsStore.h"

int32_t TARSK_CALL Tarsk_Client_SetAlarmSettings(int32_t window, Tarsk_AlarmSettings* settings)
{
  if (!settings)
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  return CAlarmSettingsStore::GetInstance()->SetForWindow(window, *settings);
}

int32_t TARSK_CALL Tarsk_Client_GetAlarmSettings(int32_t window, Tarsk_AlarmSettings* settings)
{
  if (!settings)
    return TARSK_CLIENT_ERROR_DEVICE_NOTEXIST;
  return CAlarmSettingsStore::GetInstance()->GetForWindow(window, *settings);
}
