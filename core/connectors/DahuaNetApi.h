// Dahua's network SDK as the core sees it: its records and a table of
// function pointers filled by name from libDahuaNet.so ("DahuaNet_<member>"),
// so that tests can put a recording table in its place. The layouts are the
// SDK's; each size is checked. Error codes carry the top bit.
#pragma once

#include "connectors/SocketInterFace.h"

#include <cstdint>

#define DAHUANET_CALL

// What a login learns of the device.
struct DahuaDeviceInfo {
  // The SDK writes into this record by offset, so a field may not be moved, resized or inserted,
  // even where the core does not read it.
  char SerialNumber[48];
  uint8_t AlarmInPortNum;     // 48
  uint8_t AlarmOutPortNum;
  uint8_t DiskNum;
  uint8_t DVRType;
  // The last byte of the record, at offset 52. As a uint8_t it can report at most 255 channels.
  uint8_t ChanNum;            // 52
};
// Every member is made of single bytes, so the compiler adds no padding: 48 for the serial number
// and 5 for the counts and type make 53, an odd size that a wider field would break.
static_assert(sizeof(DahuaDeviceInfo) == 53, "DahuaDeviceInfo is 53 bytes");

// Calendar time, local time.
struct DahuaTime {
  // CDahuaRecords::ToDahuaTime fills these six by position, so reordering them would still compile
  // and silently mix up the values.
  int32_t Year, Month, Day, Hour, Minute, Second;  // full year; month 1 to 12
};
// Six fields of 4 bytes. DahuaRecordFile embeds this record twice, so a change of size here would
// also move its fields from End onwards.
static_assert(sizeof(DahuaTime) == 24, "DahuaTime is 24 bytes");

// Network settings; the fields after the first four are zero.
struct DahuaNetworkParam {
  int32_t WaitTimeMs;
  int32_t ConnectTimeMs;
  int32_t ConnectTries;
  int32_t SubConnectSpaceMs;
  // Eight int32_t, 32 bytes, that bring the 16 bytes of named fields up to the 48 the SDK expects.
  // Value-initialise the record so that they are zero.
  int32_t Reserved[8];
};
static_assert(sizeof(DahuaNetworkParam) == 48, "DahuaNetworkParam is 48 bytes");

// One record file on the device.
struct DahuaRecordFile {
  int32_t Channel;            // 0
  // The device's own name for the file. CDahuaRecords::BuildFileName does not read it; it composes
  // a new name from the other fields.
  char FileName[128];         // 4
  // Unsigned here, but the search entry holds the size as int32_t. The size is not part of the
  // composed file name, so it cannot be read back from one.
  uint32_t FileSize;          // 132
  DahuaTime Begin;            // 136
  DahuaTime End;              // 160
  // Drive and cluster tell where the recording lies on the device. They travel in hexadecimal
  // inside the composed file name.
  uint32_t DriveNo;           // 184
  uint32_t StartCluster;      // 188
  uint8_t Flags[3];           // 192: file type, record kind, partition
  // Fills the record up to a multiple of 4, which the int32_t members require; without it the
  // compiler would pad the same byte unseen.
  uint8_t Reserved195;
};
// 4 + 128 + 4 reaches 136, the two times of 24 bytes reach 184, drive and cluster reach 192, and
// three flags with the reserved byte end at 196.
static_assert(sizeof(DahuaRecordFile) == 196, "DahuaRecordFile is 196 bytes");

// One device that answered a LAN search.
struct DahuaLanDevice {
  // Text in a fixed field, read with a bound of 16 bytes in CDahuaRecords::FillLanDevice, so a
  // missing terminator does not carry the length check into Mask.
  char Address[16];           // 0
  char Mask[16];              // 16
  char Gateway[16];           // 32
  char Mac[40];               // 48
  int32_t Port;               // 88
  char DeviceKind[32];        // 92
  char SerialNumber[32];      // 124
};
// Three texts of 16 make 48, the MAC field reaches 88, the port 92, and two texts of 32 end at
// 156. The port falls on a multiple of 4, so no padding is added.
static_assert(sizeof(DahuaLanDevice) == 156, "DahuaLanDevice is 156 bytes");

using DahuaDisconnectCallback = void(DAHUANET_CALL*)(int32_t login, const char* address, int32_t port, void* user);
using DahuaReconnectCallback = void(DAHUANET_CALL*)(int32_t login, const char* address, int32_t port, void* user);
// The SDK calls the stream's own callback directly, in the connector's shape.
using DahuaRealDataCallback = StreamDataCallback;
using DahuaPlayDataCallback = PlaybackDataCallback;
using DahuaPositionCallback = PlaybackPositionCallback;

// Stream kinds of RealPlayEx.
enum DahuaStreamKind : int32_t { DahuaStreamDefault = 0, DahuaStreamMain = 2, DahuaStreamSub = 3 };

// X(result, member, parameters)
#define DAHUANET_FUNCTIONS(X)                                                                                       \
  X(int32_t, Init, (DahuaDisconnectCallback callback, void* user))                                                 \
  X(void, Cleanup, ())                                                                                              \
  X(int32_t, GetLastError, ())                                                                                      \
  X(void, SetConnectTime, (int32_t waitMs, int32_t tries))                                                          \
  X(void, SetNetworkParam, (const DahuaNetworkParam* param))                                                        \
  X(void, SetAutoReconnect, (DahuaReconnectCallback callback, void* user))                                          \
  X(int32_t, Login, (const char* address, int32_t port, const char* userName, const char* password,                \
                     DahuaDeviceInfo* info, int32_t* error))                                                        \
  X(int32_t, Logout, (int32_t login))                                                                               \
  X(int32_t, RealPlayEx, (int32_t login, int32_t channel, intptr_t window, int32_t kind))                           \
  X(int32_t, SetRealDataCallback, (int32_t handle, DahuaRealDataCallback callback, void* user))                     \
  X(int32_t, StopRealPlay, (int32_t handle))                                                                        \
  X(int32_t, MakeKeyFrame, (int32_t login, int32_t channel, int32_t stream))                                        \
  X(int32_t, PTZControl, (int32_t login, int32_t channel, int32_t command, int32_t speed, int32_t stop))            \
  X(int32_t, QueryRecordFile, (int32_t login, int32_t channel, int32_t recordType, const DahuaTime* begin,          \
                               const DahuaTime* end, const char* cardId, DahuaRecordFile* room, int32_t roomBytes,  \
                               int32_t* found, int32_t waitMs, int32_t byTime))                                     \
  X(int32_t, PlayBackByTimeEx, (int32_t login, int32_t channel, const DahuaTime* begin, const DahuaTime* end,       \
                                intptr_t window, DahuaPositionCallback position, void* positionUser,                \
                                DahuaPlayDataCallback data, void* dataUser))                                        \
  X(int32_t, DownloadByRecordFile, (int32_t login, const DahuaRecordFile* file, const char* path,                   \
                                    DahuaPositionCallback position, void* user))                                    \
  X(int32_t, PausePlayBack, (int32_t handle, int32_t pause))                                                        \
  X(int32_t, SeekPlayBack, (int32_t handle, uint32_t seconds, uint32_t bytes))                                      \
  X(int32_t, StopPlayBack, (int32_t handle))                                                                        \
  X(int32_t, StopDownload, (int32_t handle))                                                                        \
  X(int32_t, SearchDevices, (char* buffer, int32_t size, int32_t* returned, int32_t waitMs, const char* reserved))  \
  X(int32_t, SetupDeviceTime, (int32_t login, const DahuaTime* time))                                               \
  X(int32_t, StartListen, (int32_t login))                                                                          \
  X(int32_t, StopListen, (int32_t login))                                                                           \
  X(int32_t, RebootDev, (int32_t login))

// One function list generates the members here and, in CDahuaNetLibrary, both the lookups by name
// and the completeness check, so a function is added in a single place. A table made by default
// has null in every member, so test a pointer, or the whole table with IsComplete, before calling
// through it.
struct DahuaNetApi {
// Turns a row of the list into a function pointer member. The Logout row becomes a pointer named
// Logout that takes an int32_t, returns an int32_t and starts as null.
#define DAHUANET_API_MEMBER(result, member, params) result(DAHUANET_CALL* member) params = nullptr;
  DAHUANET_FUNCTIONS(DAHUANET_API_MEMBER)
#undef DAHUANET_API_MEMBER
};
