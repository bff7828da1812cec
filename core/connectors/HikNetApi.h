// Hikvision's network SDK as the core sees it: its records and a table of
// function pointers filled by name from libHikNet.so ("NET_DVR_<member>"),
// so that tests can put a recording table in its place. The layouts are the
// SDK's; each size is checked.
#pragma once

#include <cstdint>

#define HIKNET_CALL

// What a login learns of the device.
struct HikDeviceInfo {
  char SerialNumber[48];
  uint8_t AlarmInPortNum;     // 48
  uint8_t AlarmOutPortNum;
  uint8_t DiskNum;
  uint8_t DVRType;
  uint8_t ChanNum;            // 52
  uint8_t StartChan;
  uint8_t AudioChanNum;
  uint8_t IPChanNum;
  uint8_t Reserved[24];
};
static_assert(sizeof(HikDeviceInfo) == 80, "HikDeviceInfo is 80 bytes");

// Which live stream to open; the fields after the first two are zero.
struct HikClientInfo {
  int32_t Channel;            // from 1
  int32_t LinkMode;           // 0 main, 1 sub
  int32_t Protocol;
  int32_t MultiCast;
  intptr_t PlayWindow;
};
static_assert(sizeof(HikClientInfo) == 16 + sizeof(intptr_t), "HikClientInfo layout");

using HikRealDataCallback = void(HIKNET_CALL*)(int32_t realHandle, uint32_t dataType, const uint8_t* buffer,
                                               uint32_t size, void* user);

// X(result, member, parameters)
#define HIKNET_FUNCTIONS(X)                                                                                   \
  X(int32_t, Init, ())                                                                                        \
  X(int32_t, Cleanup, ())                                                                                     \
  X(uint32_t, GetLastError, ())                                                                               \
  X(int32_t, Login_V30, (const char* address, uint16_t port, const char* userName, const char* password,      \
                         HikDeviceInfo* info))                                                                \
  X(int32_t, Logout, (int32_t userId))                                                                        \
  X(int32_t, RealPlay_V30, (int32_t userId, const HikClientInfo* client, HikRealDataCallback callback,        \
                            void* user, int32_t blocked))                                                     \
  X(int32_t, StopRealPlay, (int32_t realHandle))                                                              \
  X(int32_t, MakeKeyFrame, (int32_t userId, int32_t channel))                                                 \
  X(int32_t, MakeKeyFrameSub, (int32_t userId, int32_t channel))                                              \
  X(int32_t, RebootDVR, (int32_t userId))

struct HikNetApi {
#define HIKNET_API_MEMBER(result, member, params) result(HIKNET_CALL* member) params = nullptr;
  HIKNET_FUNCTIONS(HIKNET_API_MEMBER)
#undef HIKNET_API_MEMBER
};
