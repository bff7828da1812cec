/*
 * The capture calls report that they are not supported and the alarm arming calls return 0; none
 * of them reads its arguments or touches any state.
 */
#include "TarskClient.h"

#include "TarskRecords.h"

int32_t TARSK_CALL Tarsk_Client_SaveCaptureInfo(intptr_t)
{
  return TARSK_CLIENT_ERROR_NOT_SUPPORTED;
}

int32_t TARSK_CALL Tarsk_Client_QueryCaptureInfo(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t)
{
  return TARSK_CLIENT_ERROR_NOT_SUPPORTED;
}

int32_t TARSK_CALL Tarsk_Client_GetAlarmArmConfig(intptr_t, intptr_t, intptr_t, intptr_t)
{
  return 0;
}

int32_t TARSK_CALL Tarsk_Client_SetAlarmArmConfig(intptr_t, intptr_t, intptr_t, intptr_t)
{
  return 0;
}
