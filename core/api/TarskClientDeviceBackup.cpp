/*
 * Both folder calls go straight to the shared data hub and return its result unchanged.
 */
#include "TarskClient.h"

#include "store/DataHub.h"

int32_t TARSK_CALL Tarsk_Client_ExportDevicesDB(QString folder)
{
  return CDataHub::GetInstance()->ExportDevices(folder);
}

int32_t TARSK_CALL Tarsk_Client_ImportDevicesDB(QString folder)
{
  return CDataHub::GetInstance()->ImportDevices(folder);
}
