/* Hikvision's network SDK (stand-in): logins, live streams, I-frame requests
 * and reboot of Hikvision devices, answered by the in-process device
 * emulator.
 *
 * Ids (login, live stream) are 0 or more; -1 means failure and
 * NET_DVR_GetLastError then tells why on the calling thread. Calls that
 * answer "nonzero on success" answer 1 or 0. Channels are numbered from 1.
 *
 * A live stream's data callback first receives the 40-byte stream header
 * (NET_DVR_SYSHEAD), then the pictures as raw Annex-B access units
 * (NET_DVR_STREAMDATA), starting at an I-frame. It runs on a thread of the
 * library; NET_DVR_StopRealPlay, NET_DVR_Logout and NET_DVR_Cleanup return
 * only after the callback in flight has finished, and none follows. */
#pragma once

#include "HikNetExport.h"

#include <stdint.h>

#ifdef __cplusplus
#  define HIKNET_ASSERT_SIZE(type, size) static_assert(sizeof(type) == size, #type " size")
#else
#  define HIKNET_ASSERT_SIZE(type, size) _Static_assert(sizeof(type) == size, #type " size")
#endif

/* ---- Error codes (NET_DVR_GetLastError) -------------------------------- */

enum HikNetError {
  NET_DVR_NOERROR = 0,
  NET_DVR_PASSWORD_ERROR = 1,        /* wrong user name or password */
  NET_DVR_NOENOUGHPRI = 2,           /* the user lacks the right */
  NET_DVR_NOINIT = 3,                /* a call before NET_DVR_Init */
  NET_DVR_CHANNEL_ERROR = 4,         /* no such channel */
  NET_DVR_OVER_MAXLINK = 5,          /* the device refuses more clients */
  NET_DVR_NETWORK_FAIL_CONNECT = 7,  /* nothing answered at the address in time */
  NET_DVR_NETWORK_SEND_ERROR = 8,    /* the device refused or failed the command */
  NET_DVR_PARAMETER_ERROR = 17,      /* null pointer, bad port, unknown id */
  NET_DVR_NOSUPPORT = 23,            /* the device does not offer it */
  NET_DVR_USERNOTEXIST = 47,         /* the login is not open */
  NET_DVR_USER_LOCKED = 153,         /* too many wrong passwords */
  NET_DVR_IPCHAN_NOTALIVE = 83,      /* the stream could not be started */
  NET_DVR_BLOCKED = 154              /* the client is on the device's block list */
};

/* Data types of the live data callback. */
enum HikNetDataType {
  NET_DVR_SYSHEAD = 1,               /* the 40-byte stream header, once */
  NET_DVR_STREAMDATA = 2             /* one picture, raw Annex-B */
};

/* ---- Records -------------------------------------------------------------- */

/* What NET_DVR_Login_V30 reports about the device. */
typedef struct NET_DVR_DEVICEINFO_V30 {
  char SerialNumber[48];
  uint8_t AlarmInPortNum;            /* 48 */
  uint8_t AlarmOutPortNum;           /* 49 */
  uint8_t DiskNum;
  uint8_t DVRType;
  uint8_t ChanNum;                   /* 52: analog channels */
  uint8_t StartChan;                 /* first channel number, 1 */
  uint8_t AudioChanNum;
  uint8_t IPChanNum;                 /* digital channels */
  uint8_t Reserved[24];
} NET_DVR_DEVICEINFO_V30;
HIKNET_ASSERT_SIZE(NET_DVR_DEVICEINFO_V30, 80);

/* Which live stream to open. */
typedef struct NET_DVR_CLIENTINFO {
  int32_t Channel;                   /* from 1 */
  int32_t LinkMode;                  /* 0 main stream, 1 sub stream */
  int32_t Protocol;                  /* 0 */
  int32_t MultiCast;                 /* 0 */
  intptr_t PlayWindow;               /* not read */
} NET_DVR_CLIENTINFO;
HIKNET_ASSERT_SIZE(NET_DVR_CLIENTINFO, 8 + 8 + sizeof(intptr_t));

typedef void (HIKNET_CALL *HikNetRealDataCallback)(int32_t realHandle, uint32_t dataType, const uint8_t *buffer,
                                                   uint32_t size, void *user);

/* ---- Calls ------------------------------------------------------------------ */

HIKNET_API int32_t HIKNET_CALL NET_DVR_Init(void);
/* Closes every login and stream the library holds. */
HIKNET_API int32_t HIKNET_CALL NET_DVR_Cleanup(void);
HIKNET_API uint32_t HIKNET_CALL NET_DVR_GetLastError(void);
/* Login id (0 or more), or -1. info may be null. */
HIKNET_API int32_t HIKNET_CALL NET_DVR_Login_V30(const char *address, uint16_t port, const char *userName,
                                                 const char *password, NET_DVR_DEVICEINFO_V30 *info);
HIKNET_API int32_t HIKNET_CALL NET_DVR_Logout(int32_t userId);
/* Stream id (0 or more), or -1. */
HIKNET_API int32_t HIKNET_CALL NET_DVR_RealPlay_V30(int32_t userId, const NET_DVR_CLIENTINFO *client,
                                                   HikNetRealDataCallback callback, void *user, int32_t blocked);
HIKNET_API int32_t HIKNET_CALL NET_DVR_StopRealPlay(int32_t realHandle);
/* I-frame on the main stream / the sub stream of the channel. */
HIKNET_API int32_t HIKNET_CALL NET_DVR_MakeKeyFrame(int32_t userId, int32_t channel);
HIKNET_API int32_t HIKNET_CALL NET_DVR_MakeKeyFrameSub(int32_t userId, int32_t channel);
HIKNET_API int32_t HIKNET_CALL NET_DVR_RebootDVR(int32_t userId);
