/*
 * Creates play windows and reports whether they play or sound and which channel they show, by
 * forwarding to CClientLibrary.
 */
#include "TarskClient.h"

#include "TarskRecords.h"
#include "frame/ClientLibrary.h"

int32_t TARSK_CALL Tarsk_Client_CreatePlayWindow(int32_t window, uintptr_t handle, int32_t kind)
{
  return CClientLibrary::CreatePlayWindow(window, handle, kind);
}

int32_t TARSK_CALL Tarsk_Client_IsWindowPlaying(int32_t window)
{
  return CClientLibrary::IsWindowPlaying(window);
}

int32_t TARSK_CALL Tarsk_Client_GetWndChannelInfo(int32_t window, int32_t* deviceId, int32_t* channel)
{
  // Both pointers are dereferenced in the call below, so a null one has to stop here.
  if (!deviceId || !channel)
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  return CClientLibrary::GetWndChannelInfo(window, *deviceId, *channel);
}

int32_t TARSK_CALL Tarsk_Client_isSounding(int32_t window)
{
  return CClientLibrary::IsSounding(window);
}
