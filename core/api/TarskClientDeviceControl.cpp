#include "TarskClient.h"

#include "TarskRecords.h"

#include "modules/DevCtrlHandle.h"

namespace {
CDevCtrlHandle* handle()
{
  return CDevCtrlHandle::GetInstance();
}
}  // namespace

int32_t TARSK_CALL Tarsk_Client_StartTalk(int32_t deviceId)
{
  handle()->StartTalk(deviceId);
  return TARSK_CLIENT_SUCCESS;
}

int32_t TARSK_CALL Tarsk_Client_StopTalk(int32_t deviceId)
{
  handle()->StopTalk(deviceId);
  return TARSK_CLIENT_SUCCESS;
}

int32_t TARSK_CALL Tarsk_Client_RebootDevice(int32_t deviceId)
{
  handle()->RebootDevice(deviceId);
  return TARSK_CLIENT_SUCCESS;
}

int32_t TARSK_CALL Tarsk_Client_SycDeviceTime(int32_t deviceId)
{
  handle()->SycDeviceTime(deviceId);
  return TARSK_CLIENT_SUCCESS;
}
