/*
 * Starts firmware upgrades and asks a device for its log, all through the configuration singleton.
 * The upgrade calls pass their arguments and the result straight through, while the log query
 * first has the data hub turn a device name into the id that the singleton works with.
 */
#include "TarskClient.h"

#include "modules/ConfigureHandle.h"
#include "store/DataHub.h"

int32_t TARSK_CALL Tarsk_Client_StartDeviceUpgrade(int32_t deviceId, const char* firmwarePath, int32_t pathLength,
                                                   int32_t mode)
{
  return CConfigureHandle::GetInstance()->StartDeviceUpgrade(deviceId, firmwarePath, pathLength, mode);
}

int32_t TARSK_CALL Tarsk_Client_StartDeviceBatchUpgrade(const char* firmwarePath, int32_t pathLength,
                                                        const int32_t* deviceIds, int32_t count)
{
  return CConfigureHandle::GetInstance()->StartDeviceBatchUpgrade(firmwarePath, pathLength, deviceIds, count);
}

int32_t TARSK_CALL Tarsk_Client_QueryDeviceLogInfo(QString deviceName, int32_t unused, int32_t logType,
                                                   int32_t beginTime, int32_t beginHigh, int32_t endTime,
                                                   int32_t endHigh, int32_t pageOperation)
{
  const Tarsk_DeviceInfo* device = CDataHub::GetInstance()->GetDeviceByName(deviceName);
  // The function returns 0 both for an unknown name and for a query that was sent, so the result
  // does not tell the two apart.
  if (device != nullptr)
    CConfigureHandle::GetInstance()->QueryDeviceLogInfo(device->ID, unused, logType, beginTime, beginHigh, endTime,
                                                        endHigh, pageOperation);
  return 0;
}
