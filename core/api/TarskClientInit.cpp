/*
 * Start, stop and capability queries go straight to static functions of CClientLibrary, whose
 * results are returned unchanged; the first argument of Init is not read.
 */
#include "TarskClient.h"

#include "frame/ClientLibrary.h"

int32_t TARSK_CALL Tarsk_Client_Init(int32_t, Tarsk_Client_Callback callback, intptr_t user)
{
  return CClientLibrary::Init(callback, user);
}

int32_t TARSK_CALL Tarsk_Client_UnInit(void)
{
  return CClientLibrary::UnInit();
}

int32_t TARSK_CALL Tarsk_Client_GetVendorCap(void)
{
  return CClientLibrary::VendorCap();
}

int32_t TARSK_CALL Tarsk_Client_GetPlatformCap(void)
{
  return CClientLibrary::PlatformCap();
}
