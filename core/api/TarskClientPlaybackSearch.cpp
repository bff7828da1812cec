/*
 * Searches a device's recordings through the network singleton; the other three entry points do no
 * search of their own.
 */
#include "TarskClient.h"

#include "TarskRecords.h"

#include "modules/NetManager.h"

int32_t TARSK_CALL Tarsk_Client_QueryDeviceRecord(int32_t deviceId, int32_t channel, int64_t begin, int64_t end,
                                                  int32_t type, int32_t searchId)
{
  return CNetManager::GetInstance()->QueryDeviceRecord(deviceId, channel, begin, end, type, searchId);
}

// Takes eight pointer-sized values, uses none of them and returns 0.
int32_t TARSK_CALL Tarsk_Client_QureyDeviceRecordByWnd(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                                                       intptr_t, intptr_t)
{
  return 0;
}

int32_t TARSK_CALL Tarsk_Client_QureyLocalRecordByWnd(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                                                      intptr_t, intptr_t)
{
  return 0;
}

int32_t TARSK_CALL Tarsk_Client_QureyDeviceRecordByChannel(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                                                           intptr_t, intptr_t, void* records, void* count)
{
  // Just the null check runs here: on 0 neither the records nor the count has been written, so
  // both still hold what the caller put there.
  return records && count ? 0 : TARSK_CLIENT_ERROR_INVALID_PARAM;
}
