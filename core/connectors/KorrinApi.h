// The maker's network SDK as the core sees it: its records and a table of
// function pointers filled by name from libKorrin.so ("Korrin_<member>"), so
// that tests can put a recording table in its place. The layouts are the
// SDK's; each size is checked.
#pragma once

#include <cstddef>
#include <cstdint>

#define KORRIN_CALL

// Bytes that a special configuration read fills.
constexpr int32_t kKorrinSpecialConfigSize = 256;

// SDK calendar time, local time.
struct KorrinTime {
  // The full year, and months from 1, unlike struct tm: tm_year 116 with tm_mon 0 becomes 2016 and
  // 1. WeekDay counts as tm_wday does.
  int32_t Year;      // e.g. 2016
  int32_t Month;     // 1 to 12
  int32_t Day;
  int32_t WeekDay;   // 0 Sunday
  int32_t Hour;
  int32_t Minute;
  int32_t Second;
  int32_t IsDst;     // daylight-saving flag
};
// Alarms and file records embed this record, so another size would move the fields behind it: in
// KorrinFileRecord, End lies at 116 + 32 = 148.
static_assert(sizeof(KorrinTime) == 32, "KorrinTime is 32 bytes");

// Calendar time in conditions, local time.
struct KorrinDateTime {
  // There is no week day, so Hour lies at byte 12 and not at 16 as in KorrinTime. Convert between
  // the two field by field, not by copying bytes.
  int32_t Year, Month, Day, Hour, Minute, Second;
};
static_assert(sizeof(KorrinDateTime) == 24, "KorrinDateTime is 24 bytes");

// What a login learns of the device.
struct KorrinDeviceInfo {
  // The declaration promises no terminator when a text fills its field, so a reader should stop at
  // the field's size.
  char DeviceName[64];
  char SoftwareVersion[64];
  char HardwareVersion[64];
  char MacAddress[32];
  char SerialNumber[64];      // 224: the cloud serial number, empty when none
  // The five texts take 64 + 64 + 64 + 32 + 64 = 288 bytes, a multiple of 4, so the twelve ints
  // follow without padding and end at 336.
  int32_t AnalogChannels;     // 288
  int32_t FirstChannel;
  int32_t AlarmInputs;        // 296
  int32_t AlarmOutputs;       // 300
  int32_t DiskCount;
  int32_t TalkChannels;
  int32_t AudioInputs;
  int32_t VideoOutputs;
  int32_t FirstDigitalChannel;
  int32_t DigitalChannels;    // 324
  int32_t ZeroChannels;
  int32_t DeviceType;         // 332
  // Brings the record from 336 to 816 bytes; a field added before it must take its bytes from
  // here.
  uint8_t Reserved[480];
};
// Login and LoginEx get a pointer to this record but no size, so a record that is too short could
// be written past its end.
static_assert(sizeof(KorrinDeviceInfo) == 816, "KorrinDeviceInfo is 816 bytes");

// Which live stream to open; the fields after the first two are zero.
struct KorrinClientInfo {
  // HikClientInfo counts its channels from 1, so a channel number cannot pass between the two SDKs
  // unchanged.
  int32_t Channel;            // 0-based
  int32_t StreamKind;         // 0 main, 1 sub
  int32_t LinkMode;
  // Value-initialise the record, as in KorrinClientInfo client{}, so that LinkMode and these ints
  // are zero without being set one by one.
  int32_t Reserved[5];
};
static_assert(sizeof(KorrinClientInfo) == 32, "KorrinClientInfo is 32 bytes");

// An alarm as the message callback delivers it.
struct KorrinAlarmInfo {
  // The message callback delivers an untyped pointer with a length, so a receiver should compare
  // the length with this record's size before reading it.
  int32_t Channel;
  int32_t Event;              // the SDK's event number
  int32_t Status;
  // Address follows at 12 + 32 = 44 and SerialNumber at 44 + 64 = 108.
  KorrinTime Time;
  char Address[64];
  char SerialNumber[64];
};
// The size alone would not notice two ints changing places, since the sum stays 172; the offset
// check below does.
static_assert(sizeof(KorrinAlarmInfo) == 172, "KorrinAlarmInfo is 172 bytes");
// The login module reads the channel, the event and the further number as the
// record's ints at bytes 0, 4 and 8, and the time from byte 12.
static_assert(offsetof(KorrinAlarmInfo, Channel) == 0 && offsetof(KorrinAlarmInfo, Event) == 4 &&
                  offsetof(KorrinAlarmInfo, Status) == 8 && offsetof(KorrinAlarmInfo, Time) == 12,
              "KorrinAlarmInfo keeps the layout the login module reads");

// Record-file search: channel, type, begin and end; the rest zero.
struct KorrinFindCondition {
  int32_t Channel;
  int32_t RecordType;
  // Begin lies at byte 8 and End at 32, as in KorrinTimeCondition, but the int at byte 4 is a
  // record type here and reserved there.
  KorrinDateTime Begin;
  KorrinDateTime End;
  // Bytes 56 to 95. KorrinTimeCondition has its file name here, so the equal size of 96 does not
  // make the two conditions interchangeable.
  uint8_t Reserved[40];
};
static_assert(sizeof(KorrinFindCondition) == 96, "KorrinFindCondition is 96 bytes");

// One record file on the device.
struct KorrinFileRecord {
  int32_t Channel;
  int32_t FileSize;
  char FileName[108];
  // A 32-byte KorrinTime, while KorrinTimeCondition takes the 24-byte form: to play a file's range
  // by time, copy the six shared fields and leave out WeekDay and IsDst.
  KorrinTime Begin;           // 116
  KorrinTime End;             // 148
  int32_t StartCluster;       // 180
  int32_t Reserved;
};
// FindFile takes the size of its buffer in bytes, not in records: an array of 10 records is 1880.
static_assert(sizeof(KorrinFileRecord) == 188, "KorrinFileRecord is 188 bytes");

// Playback and download by time.
struct KorrinTimeCondition {
  int32_t Channel;
  int32_t Reserved;
  KorrinDateTime Begin;       // 8
  KorrinDateTime End;         // 32
  // Room for 39 characters and a terminator. DownloadByTime takes the condition as non-const, so
  // the caller must pass a record that may be changed; PlayBackByTime takes it as const.
  char FileName[40];          // 56: the file a download by time writes
};
static_assert(sizeof(KorrinTimeCondition) == 96, "KorrinTimeCondition is 96 bytes");

// One device's answer to a LAN search.
struct KorrinLanDevice {
  char DeviceName[64];
  // The first octet comes first in memory: octets 1, 2, 3, 4 read as 0x04030201 on a little-endian
  // machine. Use ntohl before comparing ranges; inet_ntop takes the bytes as they are.
  uint32_t Address;           // 64, network byte order
  uint32_t SubnetMask;        // 68
  uint32_t Gateway;           // 72
  // Starts at byte 76, where KorrinNetworkConfig has its HTTP port. Only the first 76 bytes of the
  // two records agree, so carry a found device's settings over field by field.
  char SoftwareVersion[64];
  char BuildDate[32];
  // The number in the name is the byte offset: 64 + 3 x 4 + 64 + 32 = 172.
  uint8_t Reserved172[64];
  int32_t HttpPort;           // 236
  int32_t TcpPort;            // 240
  int32_t SslPort;            // 244
  int32_t UdpPort;            // 248
  int32_t ChannelCount;       // 252
  int32_t DeviceType;         // 256
  int32_t MaxBitrate;         // 260
  int32_t TransferPlan;       // 264
  // A single byte, so the texts behind it start at odd offsets, which char arrays allow. An int
  // placed among them would bring padding and move the rest.
  uint8_t UseHsDownload;      // 268
  char MacAddress[32];        // 269
  // Half the length of the serial number in KorrinDeviceInfo, so bound each copy by the field it
  // reads or writes.
  char SerialNumber[32];      // 301, empty when the device gives none
  // 333 + 67 = 400, a multiple of 4, so no padding follows at the end.
  uint8_t Reserved333[67];
};
static_assert(sizeof(KorrinLanDevice) == 400, "KorrinLanDevice is 400 bytes");

// New network settings for a device found by search, sent without login.
struct KorrinNetworkConfig {
  char DeviceName[64];
  uint32_t Address;           // 64, network byte order
  uint32_t SubnetMask;
  uint32_t Gateway;
  int32_t HttpPort;           // 76
  int32_t TcpPort;            // 80
  int32_t SslPort;
  int32_t UdpPort;
  int32_t ChannelCount;
  int32_t DeviceType;
  int32_t MaxBitrate;         // 100
  int32_t Reserved104;
  uint8_t UseHsDownload;      // 108
  char MacAddress[32];        // 109
  // SetConfigWithoutLogin has no login parameter, so the account travels in the record itself.
  char UserName[64];          // 141
  char Password[64];          // 205
  char Extra[32];             // 269
  // Takes 301 up to 304, where an int can lie. As a named field it is zeroed by
  // value-initialisation and stays visible in the layout.
  uint8_t Reserved301[3];
  int32_t ChangeFlag;         // 304
  uint8_t Reserved308[92];
};
// The same size as KorrinLanDevice, so where a record is passed as a void pointer, as to
// SetConfigWithoutLogin, neither the compiler nor the size tells the two apart.
static_assert(sizeof(KorrinNetworkConfig) == 400, "KorrinNetworkConfig is 400 bytes");

using KorrinDisconnectCallback = void(KORRIN_CALL*)(int32_t login, const char* address, int32_t port, void* user);
using KorrinMessageCallback = int32_t(KORRIN_CALL*)(int32_t login, const void* record, int32_t length, void* user);
using KorrinConnectionStateCallback = void(KORRIN_CALL*)(int32_t login, int32_t state, void* user);
using KorrinRealDataCallback = void(KORRIN_CALL*)(int32_t stream, int32_t dataType, const unsigned char* buffer,
                                                  int32_t length, void* user);
using KorrinPlayDataCallback = int32_t(KORRIN_CALL*)(int32_t playback, int32_t dataType, const unsigned char* buffer,
                                                     int32_t length, void* user);
using KorrinPositionCallback = void(KORRIN_CALL*)(int32_t handle, int32_t total, int32_t done, void* user);
using KorrinTalkDataCallback = void(KORRIN_CALL*)(int32_t talk, const char* buffer, int32_t length, int32_t dataType,
                                                  void* user);
using KorrinLanDeviceCallback = void(KORRIN_CALL*)(const KorrinLanDevice* device, void* user);
using KorrinUpgradeCallback = void(KORRIN_CALL*)(int32_t login, int32_t upgrade, int32_t totalSize, int32_t sentSize,
                                                 void* user);

// X(result, member, parameters)
#define KORRIN_FUNCTIONS(X)                                                                                      \
  X(int32_t, Init, (KorrinDisconnectCallback callback, void* user))                                             \
  X(int32_t, Cleanup, ())                                                                                        \
  X(int32_t, GetLastError, ())                                                                                   \
  X(int32_t, SetConnectTime, (int32_t waitMs, int32_t tries))                                                    \
  X(int32_t, SetMessageCallback, (KorrinMessageCallback callback, void* user))                                   \
  X(int32_t, SetConnectionStateCallback, (KorrinConnectionStateCallback callback, void* user))                   \
  X(int32_t, Login, (const char* address, int32_t port, const char* userName, const char* password,              \
                     KorrinDeviceInfo* info, int32_t* error, int32_t connectKind))                               \
  X(int32_t, LoginEx, (const char* address, int32_t port, const char* userName, const char* password,            \
                       KorrinDeviceInfo* info, int32_t connectKind, int32_t* error))                             \
  X(int32_t, Logout, (int32_t login))                                                                            \
  X(int32_t, StartAlarm, (int32_t login))                                                                        \
  X(int32_t, StopAlarm, (int32_t login))                                                                         \
  X(int32_t, GetConfig, (int32_t login, int32_t command, int32_t channel, void* buffer, int32_t size,            \
                         int32_t* returned, int32_t waitMs))                                                     \
  X(int32_t, SetConfig, (int32_t login, int32_t command, int32_t channel, const void* buffer, int32_t size,       \
                         int32_t waitMs))                                                                        \
  X(int32_t, SetConfigWithoutLogin, (int32_t command, int32_t channel, const void* buffer, int32_t size,         \
                                     int32_t waitMs))                                                            \
  X(int32_t, GetSpecialConfig, (int32_t login, void* buffer, int32_t kind, int32_t waitMs))                      \
  X(int32_t, QueryLog, (int32_t login, const void* condition, void* buffer, int32_t size, int32_t waitMs))       \
  X(int32_t, StartRealPlay, (int32_t login, const KorrinClientInfo* client))                                     \
  X(int32_t, StopRealPlay, (int32_t stream, int32_t reserved))                                                   \
  X(int32_t, SetRealDataCallback, (int32_t stream, KorrinRealDataCallback callback, void* user))                 \
  X(int32_t, MakeKeyFrame, (int32_t login, int32_t channel, int32_t streamKind))                                 \
  X(int32_t, FindFile, (int32_t login, const KorrinFindCondition* condition, KorrinFileRecord* buffer,           \
                        int32_t bufferBytes, int32_t* found, int32_t waitMs))                                    \
  X(int32_t, PlayBackByFile, (int32_t login, const KorrinFileRecord* file, KorrinPositionCallback position,      \
                              KorrinPlayDataCallback data, void* user))                                          \
  X(int32_t, PlayBackByTime, (int32_t login, const KorrinTimeCondition* condition, KorrinPlayDataCallback data,  \
                              void* dataUser, KorrinPositionCallback position, void* positionUser))              \
  X(int32_t, StopPlayBack, (int32_t playback))                                                                   \
  X(int32_t, PlayBackControl, (int32_t playback, int32_t action, int32_t value))                                 \
  X(int32_t, DownloadByFile, (int32_t login, const KorrinFileRecord* file, const char* localPath,                \
                              KorrinPositionCallback position, void* user, int32_t reserved))                    \
  X(int32_t, DownloadByTime, (int32_t login, KorrinTimeCondition* condition, const char* folder,                 \
                              int32_t nameFile, KorrinPositionCallback position, void* user, int32_t reserved))  \
  X(int32_t, StopDownload, (int32_t download))                                                                   \
  X(int32_t, PTZControl, (int32_t login, int32_t channel, int32_t command, int32_t stop, int32_t speed))         \
  X(int32_t, PTZControlEx, (int32_t login, int32_t channel, int32_t command, int32_t p1, int32_t p2, int32_t p3, \
                            int32_t stop))                                                                       \
  X(int32_t, PTZControlWithParams, (int32_t login, int32_t channel, const int32_t* params))                      \
  X(int32_t, Reboot, (int32_t login, int32_t reserved, int32_t waitMs))                                          \
  X(int32_t, SetDeviceTime, (int32_t login, const KorrinTime* time))                                             \
  X(int32_t, SearchDevice, (char* buffer, int32_t size, int32_t* returned, int32_t waitMs))                      \
  X(int32_t, SearchDeviceEach, (KorrinLanDeviceCallback callback, void* user, int32_t waitMs))                   \
  X(int32_t, StartTalk, (int32_t login, KorrinTalkDataCallback callback, void* user))                            \
  X(int32_t, SendTalkData, (int32_t talk, const char* buffer, int32_t length))                                   \
  X(int32_t, StopTalk, (int32_t talk))                                                                           \
  X(int32_t, StartUpgrade, (int32_t login, const char* firmwarePath, int32_t reserved,                           \
                            KorrinUpgradeCallback callback, void* user))                                         \
  X(int32_t, StartOnlineUpgrade, (int32_t login, const char* firmwarePath, int32_t reserved,                     \
                                  KorrinUpgradeCallback callback, void* user))                                   \
  X(int32_t, GetUpgradeState, (int32_t upgrade))                                                                 \
  X(int32_t, CloseUpgrade, (int32_t upgrade))

// Expands the function list into one pointer member per entry: X(int32_t, Logout, (int32_t login))
// becomes int32_t (*Logout)(int32_t login), starting as nullptr. A table that is unfilled, or
// filled only in part, therefore holds null pointers, and a caller must test a pointer before
// calling through it. A new function needs just one new entry in the list.
struct KorrinApi {
#define KORRIN_API_MEMBER(result, member, params) result(KORRIN_CALL* member) params = nullptr;
  // Near twins differ in argument order: Login ends with error, connectKind and LoginEx with
  // connectKind, error. PlayBackByFile takes position before data and one user pointer;
  // PlayBackByTime takes data before position, each with its own.
  KORRIN_FUNCTIONS(KORRIN_API_MEMBER)
#undef KORRIN_API_MEMBER
};
