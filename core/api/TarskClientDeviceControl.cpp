/*
 * Talk, reboot and time requests go to the one CDevCtrlHandle instance. Its outcome is not passed
 * on: the exports return success in every case, which says only that the request was made.
 */
#include "TarskClient.h"

#include "TarskRecords.h"

#include "modules/DevCtrlHandle.h"

namespace {
CDevCtrlHandle* devCtrlHandle()
{
  return CDevCtrlHandle::GetInstance();
}
}  // namespace

int32_t TARSK_CALL Tarsk_Client_StartTalk(int32_t deviceId)
{
  devCtrlHandle()->StartTalk(deviceId);
  return TARSK_CLIENT_SUCCESS;
}

int32_t TARSK_CALL Tarsk_Client_StopTalk(int32_t deviceId)
{
  devCtrlHandle()->StopTalk(deviceId);
  return TARSK_CLIENT_SUCCESS;
}

int32_t TARSK_CALL Tarsk_Client_RebootDevice(int32_t deviceId)
{
  devCtrlHandle()->RebootDevice(deviceId);
  return TARSK_CLIENT_SUCCESS;
}

int32_t TARSK_CALL Tarsk_Client_SycDeviceTime(int32_t deviceId)
{
  devCtrlHandle()->SycDeviceTime(deviceId);
  return TARSK_CLIENT_SUCCESS;
}
