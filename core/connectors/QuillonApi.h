// The ONVIF library Quillon as the core sees it: the records it exchanges and
// a table of the functions the ONVIF connector calls, filled by name from
// libQuillon.so ("ONVIF_SDK_<member>"), so that tests can put a recording
// table in its place. Each record's size is checked; the ordinals of a
// Windows build are kept in Quillon.ordinals beside this file.
#pragma once

#include <cstdint>

#define QUILLON_CORE_CALL

// Channel and stream of a live start, passed by value.
struct QuillonRealPlayParam {
  int32_t Channel;       // from 0
  int32_t Stream;        // 0 main, 1 sub
  uint8_t Reserved[128]; // zero
};
static_assert(sizeof(QuillonRealPlayParam) == 136, "QuillonRealPlayParam is 136 bytes");

enum QuillonFrameType : int32_t {
  QuillonFrameI = 1,
  QuillonFrameP = 3,
  QuillonFrameAudio = 5,
};

// The description the library hands with every frame; the connector reads
// the type and, for video, the picture size.
struct QuillonFrameInfo {
  int32_t Type;           // QuillonFrameType
  uint8_t Reserved4[44];
  int32_t Width;          // 48, video only
  int32_t Height;         // 52, video only
};
static_assert(sizeof(QuillonFrameInfo) == 56, "QuillonFrameInfo is 56 bytes");

// One device found by a search, zeroed by the caller. The library writes the
// address, MAC, port, the address again and a zero at 716; the other fields
// keep the caller's zeros.
struct QuillonSearchRecord {
  char Serial[128];         //   0
  int32_t VendorValue;      // 128
  uint8_t Reserved132[64];
  char Name[128];           // 196
  char Address[32];         // 324
  char Mask[32];            // 356
  char Gateway[32];         // 388
  char Mac[32];             // 420: 12 hex digits, not always terminated
  uint8_t Reserved452[128];
  int32_t Port;             // 580
  int32_t Value584;
  int32_t Value588;
  char AddressAgain[124];   // 592
  int32_t Reserved716;
};
static_assert(sizeof(QuillonSearchRecord) == 720, "QuillonSearchRecord is 720 bytes");

// A clock to set, all in UTC.
struct QuillonTimeParam {
  int32_t Year;           // full year
  int32_t Month;          // 1 to 12
  int32_t Day;
  int32_t Unused;
  int32_t Hour;
  int32_t Minute;
  int32_t Second;
  int32_t ZoneMinutes;    // UTC minus local time
  int32_t Reserved[7];
};
static_assert(sizeof(QuillonTimeParam) == 60, "QuillonTimeParam is 60 bytes");

using QuillonRealDataCallback = int(QUILLON_CORE_CALL*)(int32_t playHandle, QuillonFrameInfo* frame,
                                                        unsigned char* buffer, int32_t length, intptr_t user);
using QuillonDisconnectCallback = int(QUILLON_CORE_CALL*)(int32_t login, intptr_t reserved1, intptr_t reserved2,
                                                          intptr_t user);

// Operations of ONVIF_SDK_DevProc.
enum QuillonDevProc : int32_t {
  QuillonDevProcReboot = 0,
  QuillonDevProcClockAndZone = 5,
};

// X(result, member, parameters)
#define QUILLON_FUNCTIONS(X)                                                                                  \
  X(int, Init, ())                                                                                            \
  X(int, CleanUp, ())                                                                                         \
  X(int, SetConnectParam, (int32_t timeoutMs, int32_t tries))                                                 \
  X(int, SetDisconnectCB, (QuillonDisconnectCallback callback, intptr_t user))                                \
  X(int, Login, (const char* address, int32_t port, const char* user, const char* password, int32_t reserved, \
                 int32_t deviceType, int32_t transport, int32_t* error))                                      \
  X(int, Logout, (int32_t login))                                                                             \
  X(int, AttachAlarm, (int32_t login))                                                                        \
  X(int, DetachAlarm, (int32_t login))                                                                        \
  X(int, GetDevAbility, (int32_t login, int32_t command, int32_t channel, void* buffer, int32_t size,         \
                         intptr_t returned))                                                                  \
  X(int, GetDevConfig, (int32_t login, int32_t command, int32_t channel, void* buffer, int32_t size,          \
                        intptr_t returned))                                                                   \
  X(int, QueryDevInfo, (int32_t login, int32_t command, int32_t channel, void* buffer, int32_t size,          \
                        intptr_t returned))                                                                   \
  X(int, DevProc, (int32_t login, int32_t operation, void* buffer, int32_t size))                             \
  X(int, ForceIFrame, (int32_t login, int32_t channel, int32_t stream))                                       \
  X(int, PTZ_Control, (int32_t login, int32_t channel, int32_t command, int32_t speed, int32_t parameter,     \
                       intptr_t reserved1, intptr_t reserved2, int32_t stop))                                 \
  X(int, StartRealPlay, (int32_t login, QuillonRealPlayParam param, QuillonRealDataCallback callback,         \
                         intptr_t user))                                                                      \
  X(int, StopRealPlay, (int32_t playHandle))                                                                  \
  X(int, SearchDevice, (QuillonSearchRecord* records, int32_t capacity, int32_t* found, intptr_t timeoutMs))

struct QuillonApi {
#define QUILLON_API_MEMBER(result, member, params) result(QUILLON_CORE_CALL* member) params = nullptr;
  QUILLON_FUNCTIONS(QUILLON_API_MEMBER)
#undef QUILLON_API_MEMBER
};
