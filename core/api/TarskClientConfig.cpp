/*
 * Configuration reaches a device by two routes here. The raw block calls go straight to a
 * connector: rawTarget copies the device record, picks the connector and demands a login before a
 * block is moved. The other exports pass their arguments to the one CConfigureHandle instance.
 * Some of those return its result, while the rest drop it and report success, which then means
 * only that the request was handed on.
 */
#include "TarskClient.h"

#include "TarskRecords.h"
#include "connectors/ConnectorFactory.h"
#include "connectors/SocketInterFace.h"
#include "modules/ConfigureHandle.h"
#include "store/DeviceInfoManager.h"

namespace {

CConfigureHandle* configureHandle()
{
  return CConfigureHandle::GetInstance();
}

// The raw block commands name the whole device, not one of its channels.
constexpr int32_t kWholeDevice = -1;

// The connector and login of a device for a raw block: 1 when both are
// there, else the export's result.
int32_t rawTarget(int32_t deviceId, ISocketInterFace*& connector, Tarsk_DeviceInfo& device)
{
  // This is a copy, so a login or logout that happens after this point does not show in device.
  if (!CDeviceInfoManager::GetInstance()->CopyDevice(deviceId, device))
    return TARSK_CLIENT_ERROR_DEVICE_NOTEXIST;
  // Type and vendor together choose the connector. A pair without one gives 0, which the exports
  // return as it stands.
  connector = GetConnector(device.DeviceType, device.Vendor);
  if (connector == nullptr)
    return 0;
  // A handle of 0 or below counts as not logged in. The connector is already set by now, so
  // callers must go by the result and not by the pointer.
  if (device.LoginHandle <= 0)
    return TARSK_CLIENT_ERROR_DEVICE_OFFLINE;
  return TARSK_CLIENT_SUCCESS;
}

}  // namespace

int32_t TARSK_CALL Tarsk_Client_DevGetConfig(int32_t deviceId, int32_t command, void* buffer, int32_t size)
{
  if (buffer == nullptr)
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  ISocketInterFace* connector = nullptr;
  Tarsk_DeviceInfo device{};
  // Every failure is returned unchanged, so the caller can tell an unknown device from one that is
  // offline.
  const int32_t target = rawTarget(deviceId, connector, device);
  if (target != TARSK_CLIENT_SUCCESS)
    return target;
  // The connector needs somewhere to write this value; it is not passed on, and the caller learns
  // only the result.
  int32_t returned = 0;
  return connector->GetDevConfig(device.LoginHandle, deviceId, command, kWholeDevice, buffer, size, &returned);
}

int32_t TARSK_CALL Tarsk_Client_DevSetConfig(int32_t deviceId, int32_t command, const void* buffer, int32_t size)
{
  // A vendor SDK would read through a null block.
  if (buffer == nullptr)
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  ISocketInterFace* connector = nullptr;
  Tarsk_DeviceInfo device{};
  const int32_t target = rawTarget(deviceId, connector, device);
  if (target != TARSK_CLIENT_SUCCESS)
    return target;
  // The login handle reaches the device, and the id goes along with it so that the connector knows
  // which device is meant.
  return connector->SetDevConfig(device.LoginHandle, deviceId, command, kWholeDevice, buffer, size);
}

int32_t TARSK_CALL Tarsk_Client_GetDeviceConfig(int32_t deviceId, int32_t channel, int32_t type, void* buffer,
                                                int32_t length, int32_t flag)
{
  // The handler's outcome is dropped here, whereas the V2 call below returns what its handler
  // reports.
  configureHandle()->GetDeviceConfig(deviceId, channel, type, buffer, length, flag);
  return TARSK_CLIENT_SUCCESS;
}

int32_t TARSK_CALL Tarsk_Client_SetDeviceConfig(int32_t deviceId, int32_t channel, int32_t type, void* buffer,
                                                int32_t length)
{
  configureHandle()->SetDeviceConfig(deviceId, channel, type, buffer, length);
  return TARSK_CLIENT_SUCCESS;
}

int32_t TARSK_CALL Tarsk_Client_GetDeviceConfig_V2(int32_t deviceId, int32_t channel, int32_t type, void* record,
                                                   int32_t length, int32_t flag)
{
  return configureHandle()->GetDeviceConfigV2(deviceId, channel, type, record, length, flag);
}

int32_t TARSK_CALL Tarsk_Client_SetDeviceConfig_V2(int32_t deviceId, int32_t channel, int32_t type, void* record,
                                                   int32_t length)
{
  return configureHandle()->SetDeviceConfigV2(deviceId, channel, type, record, length);
}

int32_t TARSK_CALL Tarsk_Client_GetDeviceEncodeConfigBitRateValue(int32_t deviceId, int32_t, void* record,
                                                                  int32_t channel, int32_t stream, int32_t* table)
{
  // The unnamed second argument is not read; the device, channel and stream alone say which entry
  // is meant.
  configureHandle()->GetEncodeBitRateValue(deviceId, record, channel, stream, table);
  return TARSK_CLIENT_SUCCESS;
}

int32_t TARSK_CALL Tarsk_Client_GetDeviceEncodeConfigBitRateValueByFrameChanged(int32_t deviceId, int32_t,
                                                                                void* record, int32_t channel,
                                                                                void* format, int32_t stream,
                                                                                int32_t reserved)
{
  configureHandle()->GetEncodeBitRateValueByFrameChanged(deviceId, record, channel, format, stream, reserved);
  return TARSK_CLIENT_SUCCESS;
}

int32_t TARSK_CALL Tarsk_Client_SearchWifiDevices(int32_t deviceId, int32_t channel, void* buffer)
{
  configureHandle()->SearchWifiDevices(deviceId, channel, buffer);
  return TARSK_CLIENT_SUCCESS;
}

int32_t TARSK_CALL Tarsk_Client_GetChannelName(int32_t deviceId, void* buffer)
{
  configureHandle()->GetChannelName(deviceId, buffer);
  return TARSK_CLIENT_SUCCESS;
}

int32_t TARSK_CALL Tarsk_Client_SetFishEyeMode(int32_t deviceId, int32_t channel, int32_t mode)
{
  // The handler's own result comes back here, unlike in the calls just above.
  return configureHandle()->SetFishEyeMode(deviceId, channel, mode);
}
