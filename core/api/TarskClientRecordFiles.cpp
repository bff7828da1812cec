/*
 * Looks up local recordings by device, channel, time span and type in the storage manager.
 */
#include "TarskClient.h"

#include "TarskRecords.h"
#include "store/StorageManager.h"

int32_t TARSK_CALL Tarsk_Client_QureyLocalRecordByChannel(int32_t deviceId, int32_t channel, int64_t begin,
                                                          int64_t end, int32_t type, Tarsk_RecordInfo* records,
                                                          int32_t* count)
{
  // The count is dereferenced for the call below, so null must stop here.
  if (!records || !count)
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  return CStorageManager::GetInstance()->QueryLocalRecords(deviceId, channel, begin, end, type, records, *count);
}
