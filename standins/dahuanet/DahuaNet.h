/* Dahua's network SDK (stand-in): logins, live streams, I-frame requests,
 * PTZ, record search, playback by time, download of record files, LAN
 * search, clock, alarm listening and reboot of Dahua devices, answered by the
 * in-process device emulator.
 *
 * Handles (login, stream, playback, download) are positive; 0 means failure
 * and DahuaNet_GetLastError then tells why on the calling thread. Calls that
 * answer "nonzero on success" answer 1 or 0. Error codes are a number n with
 * the top bit set (DAHUANET_ERROR(n)). Channels are numbered from 0.
 *
 * Live data reaches the data callback as raw Annex-B access units (data type
 * DAHUANET_DATA_RAW), starting at an I-frame; playback data the same way.
 * Callbacks run on threads of the library, never on the caller's; a stop
 * (stream, playback, download, logout, cleanup) returns only after the
 * callback in flight has finished, and none follows. */
#pragma once

#include "DahuaNetExport.h"

#include <stdint.h>

#ifdef __cplusplus
#  define DAHUANET_ASSERT_SIZE(type, size) static_assert(sizeof(type) == size, #type " size")
#else
#  define DAHUANET_ASSERT_SIZE(type, size) _Static_assert(sizeof(type) == size, #type " size")
#endif

/* ---- Error codes (DahuaNet_GetLastError, the login's error) ------------- */

#define DAHUANET_ERROR(n) ((int32_t)(0x80000000u | (uint32_t)(n)))

enum DahuaNetError {
  DAHUANET_NOERROR = 0,
  DAHUANET_ERR_FAILED = DAHUANET_ERROR(2),          /* failed without a reason of its own */
  DAHUANET_ERR_NOT_SUPPORTED = DAHUANET_ERROR(3),
  DAHUANET_ERR_BAD_ARGUMENT = DAHUANET_ERROR(4),    /* null pointer, size too small, unknown handle */
  DAHUANET_ERR_NOT_INITIALISED = DAHUANET_ERROR(5), /* a call before DahuaNet_Init */
  DAHUANET_ERR_NO_SUCH_CHANNEL = DAHUANET_ERROR(7),
  DAHUANET_ERR_NOT_LOGGED_IN = DAHUANET_ERROR(10),
  DAHUANET_ERR_BUSY = DAHUANET_ERROR(12),
  DAHUANET_ERR_FILE = DAHUANET_ERROR(13),           /* the local file cannot be made (it exists) */
  DAHUANET_ERR_NO_RIGHT = DAHUANET_ERROR(25),
  DAHUANET_ERR_START_FAILED = DAHUANET_ERROR(29),
  DAHUANET_ERR_WRONG_PASSWORD = DAHUANET_ERROR(100),
  DAHUANET_ERR_NO_SUCH_USER = DAHUANET_ERROR(101),
  DAHUANET_ERR_USER_LOCKED = DAHUANET_ERROR(104),
  DAHUANET_ERR_BLOCKED = DAHUANET_ERROR(105),
  DAHUANET_ERR_OFFLINE = DAHUANET_ERROR(107)        /* nothing answered at the address in time */
};

/* Live stream kinds of DahuaNet_RealPlayEx. */
enum DahuaNetStreamKind {
  DAHUANET_STREAM_DEFAULT = 0,                      /* the main stream */
  DAHUANET_STREAM_MAIN = 2,
  DAHUANET_STREAM_SUB = 3
};

/* Record types of DahuaNet_QueryRecordFile, and the kind flag of a found file. */
enum DahuaNetRecordType {
  DAHUANET_RECORD_ALL = 0,
  DAHUANET_RECORD_ALARM = 1,
  DAHUANET_RECORD_MOTION = 2,
  DAHUANET_RECORD_REGULAR = 3,
  DAHUANET_RECORD_MANUAL = 4
};

enum DahuaNetDataType {
  DAHUANET_DATA_RAW = 0                             /* raw Annex-B */
};

/* ---- Records -------------------------------------------------------------- */

/* What DahuaNet_Login reports about the device. */
typedef struct DahuaNetDeviceInfo {
  char SerialNumber[48];
  uint8_t AlarmInPortNum;            /* 48 */
  uint8_t AlarmOutPortNum;           /* 49 */
  uint8_t DiskNum;
  uint8_t DVRType;
  uint8_t ChanNum;                   /* 52 */
} DahuaNetDeviceInfo;
DAHUANET_ASSERT_SIZE(DahuaNetDeviceInfo, 53);

/* Calendar time, local time. */
typedef struct DahuaNetTime {
  int32_t Year, Month, Day, Hour, Minute, Second;   /* full year; month 1 to 12 */
} DahuaNetTime;
DAHUANET_ASSERT_SIZE(DahuaNetTime, 24);

/* Network settings of the SDK; the fields after the first four are zero. */
typedef struct DahuaNetNetworkParam {
  int32_t WaitTimeMs;                /* answer wait */
  int32_t ConnectTimeMs;
  int32_t ConnectTries;
  int32_t SubConnectSpaceMs;
  int32_t Reserved[8];
} DahuaNetNetworkParam;
DAHUANET_ASSERT_SIZE(DahuaNetNetworkParam, 48);

/* One record file on the device. */
typedef struct DahuaNetRecordFile {
  int32_t Channel;                   /* 0 */
  char FileName[128];                /* 4 */
  uint32_t FileSize;                 /* 132, kilobytes */
  DahuaNetTime Begin;                /* 136 */
  DahuaNetTime End;                  /* 160 */
  uint32_t DriveNo;                  /* 184 */
  uint32_t StartCluster;             /* 188 */
  uint8_t RecordFileType;            /* 192: 0 video */
  uint8_t RecordKind;                /* 193: DahuaNetRecordType */
  uint8_t Partition;                 /* 194 */
  uint8_t Reserved195;
} DahuaNetRecordFile;
DAHUANET_ASSERT_SIZE(DahuaNetRecordFile, 196);

/* One device that answered a LAN search. */
typedef struct DahuaNetLanDevice {
  char Address[16];                  /* 0 */
  char Mask[16];                     /* 16 */
  char Gateway[16];                  /* 32 */
  char Mac[40];                      /* 48 */
  int32_t Port;                      /* 88 */
  char DeviceKind[32];               /* 92 */
  char SerialNumber[32];             /* 124 */
} DahuaNetLanDevice;
DAHUANET_ASSERT_SIZE(DahuaNetLanDevice, 156);

/* An alarm as the message callback delivers it. */
typedef struct DahuaNetAlarm {
  int32_t Event;                     /* the device's event number */
  int32_t Channel;
  int32_t On;                        /* 1 started, 0 ended */
} DahuaNetAlarm;
DAHUANET_ASSERT_SIZE(DahuaNetAlarm, 12);

typedef void (DAHUANET_CALL *DahuaNetDisconnectCallback)(int32_t login, const char *address, int32_t port, void *user);
typedef void (DAHUANET_CALL *DahuaNetReconnectCallback)(int32_t login, const char *address, int32_t port, void *user);
typedef void (DAHUANET_CALL *DahuaNetRealDataCallback)(int32_t handle, int32_t dataType, const unsigned char *buffer,
                                                       int32_t size, void *user);
typedef int32_t (DAHUANET_CALL *DahuaNetPlayDataCallback)(int32_t handle, int32_t dataType,
                                                          const unsigned char *buffer, int32_t size, void *user);
/* total and done in kilobytes; done -1 when the transfer has finished. */
typedef void (DAHUANET_CALL *DahuaNetPositionCallback)(int32_t handle, int32_t total, int32_t done, void *user);
typedef int32_t (DAHUANET_CALL *DahuaNetMessageCallback)(int32_t command, int32_t login, const char *buffer,
                                                         int32_t length, void *user);

/* ---- Calls ------------------------------------------------------------------ */

DAHUANET_API int32_t DAHUANET_CALL DahuaNet_Init(DahuaNetDisconnectCallback callback, void *user);
/* Closes every login, stream and transfer the library holds. */
DAHUANET_API void DAHUANET_CALL DahuaNet_Cleanup(void);
DAHUANET_API int32_t DAHUANET_CALL DahuaNet_GetLastError(void);
DAHUANET_API void DAHUANET_CALL DahuaNet_SetConnectTime(int32_t waitMs, int32_t tries);
DAHUANET_API void DAHUANET_CALL DahuaNet_SetNetworkParam(const DahuaNetNetworkParam *param);
/* Reconnection is never attempted; the callback is kept. */
DAHUANET_API void DAHUANET_CALL DahuaNet_SetAutoReconnect(DahuaNetReconnectCallback callback, void *user);
DAHUANET_API void DAHUANET_CALL DahuaNet_SetMessageCallback(DahuaNetMessageCallback callback, void *user);

/* Login handle, or 0 with *error set. info and error may be null. */
DAHUANET_API int32_t DAHUANET_CALL DahuaNet_Login(const char *address, int32_t port, const char *userName,
                                                  const char *password, DahuaNetDeviceInfo *info, int32_t *error);
DAHUANET_API int32_t DAHUANET_CALL DahuaNet_Logout(int32_t login);

DAHUANET_API int32_t DAHUANET_CALL DahuaNet_RealPlayEx(int32_t login, int32_t channel, intptr_t window, int32_t kind);
/* Data is dropped until a callback is set. */
DAHUANET_API int32_t DAHUANET_CALL DahuaNet_SetRealDataCallback(int32_t handle, DahuaNetRealDataCallback callback,
                                                                void *user);
DAHUANET_API int32_t DAHUANET_CALL DahuaNet_StopRealPlay(int32_t handle);
DAHUANET_API int32_t DAHUANET_CALL DahuaNet_MakeKeyFrame(int32_t login, int32_t channel, int32_t stream);
DAHUANET_API int32_t DAHUANET_CALL DahuaNet_PTZControl(int32_t login, int32_t channel, int32_t command,
                                                       int32_t speed, int32_t stop);

/* Fills up to roomBytes / 196 records; 1 with *found set (0 when nothing
 * matched), or 0 on failure. */
DAHUANET_API int32_t DAHUANET_CALL DahuaNet_QueryRecordFile(int32_t login, int32_t channel, int32_t recordType,
                                                            const DahuaNetTime *begin, const DahuaNetTime *end,
                                                            const char *cardId, DahuaNetRecordFile *room,
                                                            int32_t roomBytes, int32_t *found, int32_t waitMs,
                                                            int32_t byTime);
DAHUANET_API int32_t DAHUANET_CALL DahuaNet_PlayBackByTimeEx(int32_t login, int32_t channel,
                                                             const DahuaNetTime *begin, const DahuaNetTime *end,
                                                             intptr_t window, DahuaNetPositionCallback position,
                                                             void *positionUser, DahuaNetPlayDataCallback data,
                                                             void *dataUser);
/* Writes the record's raw Annex-B to path, which must not exist yet. */
DAHUANET_API int32_t DAHUANET_CALL DahuaNet_DownloadByRecordFile(int32_t login, const DahuaNetRecordFile *file,
                                                                 const char *path, DahuaNetPositionCallback position,
                                                                 void *user);
DAHUANET_API int32_t DAHUANET_CALL DahuaNet_PausePlayBack(int32_t handle, int32_t pause);
DAHUANET_API int32_t DAHUANET_CALL DahuaNet_SeekPlayBack(int32_t handle, uint32_t seconds, uint32_t bytes);
DAHUANET_API int32_t DAHUANET_CALL DahuaNet_StopPlayBack(int32_t handle);
DAHUANET_API int32_t DAHUANET_CALL DahuaNet_StopDownload(int32_t handle);

/* Fills buffer with DahuaNetLanDevice entries; *returned is the byte count. */
DAHUANET_API int32_t DAHUANET_CALL DahuaNet_SearchDevices(char *buffer, int32_t size, int32_t *returned,
                                                          int32_t waitMs, const char *reserved);
DAHUANET_API int32_t DAHUANET_CALL DahuaNet_SetupDeviceTime(int32_t login, const DahuaNetTime *time);
DAHUANET_API int32_t DAHUANET_CALL DahuaNet_StartListen(int32_t login);
DAHUANET_API int32_t DAHUANET_CALL DahuaNet_StopListen(int32_t login);
DAHUANET_API int32_t DAHUANET_CALL DahuaNet_RebootDev(int32_t login);
