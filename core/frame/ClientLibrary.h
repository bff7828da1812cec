// The library's entry: brings the dispatcher up and down, and answers the
// exports that only read the client context.
#pragma once

#include <cstdint>

#include "TarskClient.h"

class CAppThread;

class CClientLibrary {
public:
  static int32_t Init(Tarsk_Client_Callback callback, intptr_t user);
  static int32_t UnInit();
  static int32_t VendorCap();
  static int32_t PlatformCap();
  // The dispatcher thread; null outside Init..UnInit.
  static CAppThread* AppThread();
  // True on the dispatcher, the router and the module threads.
  static bool OnLibraryThread();

  static int32_t CreatePlayWindow(int32_t window, uintptr_t handle, int32_t kind);
  static int32_t IsWindowPlaying(int32_t window);
  static int32_t GetWndChannelInfo(int32_t window, int32_t& deviceId, int32_t& channel);
  static int32_t IsSounding(int32_t window);
};
