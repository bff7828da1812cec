/* Quillon: ONVIF client library, exported interface.
 *
 * Plain C functions and caller-owned records. Every ONVIF_SDK_* function
 * uses QUILLON_CALL (stdcall on 32-bit Windows, the platform's own elsewhere)
 * and returns an integer result: 1 on success unless it says otherwise,
 * ONVIF_SDK_ERR_FAILED for a general failure. The digest functions at the end
 * use the C calling convention. Ordinals for a Windows build are kept in
 * Quillon.def; here the functions are exported by name.
 *
 * Integers are signed 32-bit; a value that carries a pointer or a user value
 * is pointer-sized (intptr_t). Texts are zero-terminated 8-bit strings owned
 * by the caller.
 */
#pragma once

#include <stdint.h>

#include "QuillonExport.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Result codes ------------------------------------------------------ */

#define ONVIF_SDK_OK 1
/* General failure: unknown login id, channel or stream out of range, wrong
 * buffer size, a device without the needed channel model, a SOAP error that
 * has no code of its own, a failed allocation. */
#define ONVIF_SDK_ERR_FAILED (-10009)
/* The device could not be reached at login. */
#define ONVIF_SDK_ERR_NETWORK (-10012)
/* No authentication mode was accepted at login. */
#define ONVIF_SDK_ERR_AUTH (-11301)

/* ---- Records ----------------------------------------------------------- */

/* Channel and stream of a live start, passed by value (136 bytes). */
typedef struct ONVIF_SDK_RealPlayParam {
    int32_t channel;        /* from 0 */
    int32_t stream;         /* 0 main, 1 sub */
    uint8_t reserved[128];  /* zero */
} ONVIF_SDK_RealPlayParam;

/* Frame types of ONVIF_SDK_FrameInfo.type. */
#define ONVIF_SDK_FRAME_I 1
#define ONVIF_SDK_FRAME_P 3
#define ONVIF_SDK_FRAME_AUDIO 5

/* Description handed with every frame to the data callback (56 bytes). */
typedef struct ONVIF_SDK_FrameInfo {
    int32_t type;           /* ONVIF_SDK_FRAME_* */
    int32_t year;           /* local time of emission, years from 2000 */
    int32_t month;          /* 1 to 12 */
    int32_t day;            /* day of the month */
    int32_t unused;         /* not set */
    int32_t hour;
    int32_t minute;
    int32_t second;
    uint64_t timestamp;     /* the packet's 32-bit RTP timestamp, high half 0 */
    int32_t frame_counter;  /* video only */
    int32_t frame_rate;     /* video only */
    int32_t width;          /* video only, picture width in pixels */
    int32_t height;         /* video only, picture height in pixels */
} ONVIF_SDK_FrameInfo;

/* One device found by a search (720 bytes, zeroed by the caller). The
 * library writes address, mac, port, address_again and reserved716; the
 * other fields stay as the caller left them. */
typedef struct ONVIF_SDK_SearchRecord {
    char serial[128];         /*   0 */
    int32_t vendor_value;     /* 128 */
    uint8_t reserved132[64];  /* 132 */
    char name[128];           /* 196 */
    char address[32];         /* 324: dotted IPv4 of the answer's sender */
    char mask[32];            /* 356 */
    char gateway[32];         /* 388 */
    char mac[32];             /* 420: 12 hex digits, no terminator written */
    uint8_t reserved452[128]; /* 452 */
    int32_t port;             /* 580 */
    int32_t value584;         /* 584 */
    int32_t value588;         /* 588 */
    char address_again[124];  /* 592: the address once more */
    int32_t reserved716;      /* 716: written as 0 */
} ONVIF_SDK_SearchRecord;

/* Clock of a device procedure (60 bytes), all in UTC. */
typedef struct ONVIF_SDK_TimeParam {
    int32_t year;           /* full year, such as 2016 */
    int32_t month;          /* 1 to 12 */
    int32_t day;
    int32_t unused;
    int32_t hour;
    int32_t minute;
    int32_t second;
    int32_t zone_minutes;   /* UTC minus local time, so -480 for UTC+8 */
    int32_t reserved[7];
} ONVIF_SDK_TimeParam;

/* ---- Callbacks --------------------------------------------------------- */

/* Called on the library's RTSP receive thread once per video access unit or
 * audio packet; buffer holds the private frame header and its payload and is
 * valid only during the call. The result is ignored. */
typedef int (QUILLON_CALL *ONVIF_SDK_RealDataCallback)(int32_t play_handle,
                                                       ONVIF_SDK_FrameInfo *info,
                                                       unsigned char *buffer,
                                                       int32_t length, intptr_t user);

/* Disconnect notice (login id, two reserved values, user value). The
 * library never calls it. */
typedef int (QUILLON_CALL *ONVIF_SDK_DisconnectCallback)(int32_t login_id, intptr_t reserved1,
                                                         intptr_t reserved2, intptr_t user);

/* Alarm notice (event kind 4, login id, value 1, user value), called on the
 * library's alarm thread once per login at the address of a device whose
 * event notification arrived. Set by ONVIF_SDK_SetAlarmCB. */
typedef int (QUILLON_CALL *ONVIF_SDK_AlarmCallback)(int32_t event_kind, int32_t login_id,
                                                    int32_t value, intptr_t user);

/* ---- Start and end ----------------------------------------------------- */

/* Creates the device list, its lock and the two job queues and starts the
 * library's threads. Returns 1, or -1 when the device list cannot be created.
 * A second call does nothing and returns 1. */
QUILLON_API int QUILLON_CALL ONVIF_SDK_Init(void);

/* Returns 1; stops no thread and releases nothing. */
QUILLON_API int QUILLON_CALL ONVIF_SDK_CleanUp(void);

/* Accepts a connect time-out (ms) and a try count and ignores both: device
 * requests keep their own fixed time-outs. Returns 1. */
QUILLON_API int QUILLON_CALL ONVIF_SDK_SetConnectParam(int32_t timeout_ms, int32_t tries);

/* Accepts a disconnect callback and its user value; neither is kept.
 * Returns 1. */
QUILLON_API int QUILLON_CALL ONVIF_SDK_SetDisconnectCB(ONVIF_SDK_DisconnectCallback callback,
                                                       intptr_t user);

/* ---- Login ------------------------------------------------------------- */

/* Logs in to the device at address and port: finds its service addresses,
 * probes which authentication it accepts (user name token, none, HTTP digest)
 * and reads its device information. devType 2 is a camera, other values a
 * recorder; transport goes to the login's RTSP sessions. Returns the login id
 * (1 or more), -10012 when the device does not answer, -11301 when no
 * authentication works, -10009 otherwise (also for a user name, password or
 * address of 32 characters or more). error is never written. */
QUILLON_API int QUILLON_CALL ONVIF_SDK_Login(const char *address, int32_t port, const char *user,
                                            const char *password, int32_t reserved,
                                            int32_t devType, int32_t transport, int32_t *error);

/* Stops the login's first live session and removes its record; a call still
 * running on the login keeps the record until it returns. Returns 1, also for
 * an unknown id. */
QUILLON_API int QUILLON_CALL ONVIF_SDK_Logout(int32_t login_id);

/* ---- Alarms ------------------------------------------------------------ */

/* Returns 0 and sends nothing: live starts subscribe to the device's events. */
QUILLON_API int QUILLON_CALL ONVIF_SDK_AttachAlarm(int32_t login_id);

/* Stores the alarm callback and its user value. Returns 1, or -1 for a null
 * callback (nothing is stored then). */
QUILLON_API int QUILLON_CALL ONVIF_SDK_SetAlarmCB(ONVIF_SDK_AlarmCallback callback, intptr_t user);

/* Ends the event subscription that a live start made on the login, at the
 * subscription the device named. Returns 1, -1 when the device refused or
 * the login has no subscription, -10009 for an unknown login or one without
 * a live start yet. */
QUILLON_API int QUILLON_CALL ONVIF_SDK_DetachAlarm(int32_t login_id);

/* ---- PTZ, abilities and configuration ---------------------------------- */

/* Moves, stops or positions the PTZ head of a channel (from 0) of a login
 * that has had a live start. lPTZCommand 0-7: up, down, left, right,
 * up-left, down-left, up-right, down-right; 8, 9: zoom in, out; 10-15: a move
 * without velocity; speed 1 to 10 in tenths of full speed, 0 for half. With
 * bStop 1, commands 0-15 stop pan, tilt and zoom instead. 16, 17, 18: set,
 * remove, go to the preset numbered speed; parameter is only traced. Commands
 * above 18 do nothing. Returns 1, or -10009 (unknown login, no live start
 * yet, channel out of range, no PTZ configuration, refused by the device). */
QUILLON_API int QUILLON_CALL ONVIF_SDK_PTZ_Control(int32_t login_id, int32_t channel,
                                                   int32_t lPTZCommand, int32_t speed,
                                                   int32_t parameter, intptr_t reserved1,
                                                   intptr_t reserved2, int32_t bStop);

/* Fills an ability block of a channel: command 0 with size 160 (channel and
 * audio source counts), command 3 with size 4500 (resolution codes of main
 * and sub stream, compression mask; channels 0 to 31). Other commands return
 * 1 untouched. Returns 1, or -10009 (unknown login, no live start yet,
 * channel out of range, null buffer, wrong size). */
QUILLON_API int QUILLON_CALL ONVIF_SDK_GetDevAbility(int32_t login_id, int32_t command,
                                                     int32_t channel, void *buffer, int32_t size,
                                                     intptr_t reserved);

/* Reads a configuration block: command 0 with size 368 (video standard),
 * 53 with 2816 (main and sub encoder blocks; cameras), 6 with 4608 (colour;
 * cameras). Other commands return 1 untouched. 1 or -10009. */
QUILLON_API int QUILLON_CALL ONVIF_SDK_GetDevConfig(int32_t login_id, int32_t command,
                                                    int32_t channel, void *buffer, int32_t size,
                                                    intptr_t reserved);

/* Writes a configuration block: 53 with 2816 (only the fields the last read
 * filled, and the encoding; 1 only when both streams were written), 6 with
 * 4608 (colour). Other commands return 1. 1 or -10009. */
QUILLON_API int QUILLON_CALL ONVIF_SDK_SetDevConfig(int32_t login_id, int32_t command,
                                                    int32_t channel, void *buffer, int32_t size,
                                                    intptr_t reserved);

/* The GOP range of the main and of the sub stream of a camera (16 bytes:
 * minimum and maximum of each); a stream without options keeps its pair.
 * 1 or -10009. */
QUILLON_API int QUILLON_CALL ONVIF_SDK_Get_IFrameRange(int32_t login_id, int32_t channel,
                                                       void *buffer, int32_t size);

/* ---- Live streams ------------------------------------------------------ */

/* Returns 1 and sends no request. */
QUILLON_API int QUILLON_CALL ONVIF_SDK_ForceIFrame(int32_t login_id, int32_t channel,
                                                   int32_t stream);

/* Opens the live stream of a channel (param.channel from 0) and stream
 * (param.stream 0 main, 1 sub): rebuilds the login's channel model from the
 * device, asks it for the stream's RTSP address (its host replaced by the
 * login address) and plays it; callback then gets every frame, with user, on
 * the library's RTSP receive thread and must return promptly. Returns the
 * play handle (10000 or more), or -10009 for an unknown login, a channel or
 * stream the device does not offer, a failed request or connection, or a
 * stream of the same login, channel and stream already playing. */
QUILLON_API int QUILLON_CALL ONVIF_SDK_StartRealPlay(int32_t login_id,
                                                     ONVIF_SDK_RealPlayParam param,
                                                     ONVIF_SDK_RealDataCallback callback,
                                                     intptr_t user);

/* Stops a live stream; after the return its callback is not called again.
 * Returns 1, or -1 when no live stream has that handle. */
QUILLON_API int QUILLON_CALL ONVIF_SDK_StopRealPlay(int32_t play_handle);

/* ---- Search, device procedures and snapshot ---------------------------- */

/* Called once per device found by ONVIF_SDK_SearchSingleDevice, on the
 * caller's thread, with a record valid only during the call, kind 1 and the
 * user value. The result is ignored. */
typedef int (QUILLON_CALL *ONVIF_SDK_SearchCallback)(ONVIF_SDK_SearchRecord *record,
                                                     int32_t kind, intptr_t user);

/* Multicasts one WS-Discovery Probe for ONVIF network video transmitters
 * and fills records (zeroed by the caller, capacity of them) with the
 * answers that arrive until none has come for 2 seconds; *found (preset to 0
 * by the caller) grows by one per record, at most to capacity. Returns the
 * SOAP code that ended the search: -1 normally, and -1 at once when an
 * argument is null or zero. reserved is ignored. */
QUILLON_API int QUILLON_CALL ONVIF_SDK_SearchDevice(ONVIF_SDK_SearchRecord *records,
                                                    int32_t capacity, int32_t *found,
                                                    intptr_t reserved);

/* The same search on a thread of its own, handing each device (up to 255) to
 * callback as it comes. Returns 1 when the search has ended. */
QUILLON_API int QUILLON_CALL ONVIF_SDK_SearchSingleDevice(ONVIF_SDK_SearchCallback callback,
                                                          intptr_t user, intptr_t reserved);

/* Operation 0 reboots the device (1 whether or not it answered). 3 and 4
 * set its clock to the UTC time of buffer, an ONVIF_SDK_TimeParam; 5 also
 * sets the time zone of zone_minutes, as the device's manufacturer writes
 * it, when the device reports a zone. 1, or -1 on failure. Other operations
 * do nothing and return 1. -10009 for an unknown login. size is not read. */
QUILLON_API int QUILLON_CALL ONVIF_SDK_DevProc(int32_t login_id, int32_t operation,
                                               void *buffer, int32_t size);

/* One still picture of a camera whose live stream has been started (the
 * first stream's profile), fetched over HTTP on port 80 of the login
 * address. Returns 1 with *picture (release it with free) and *length, or
 * -10009 with *picture null and *length 0. */
QUILLON_API int QUILLON_CALL ONVIF_SDK_GetSnap(int32_t login_id, int32_t channel,
                                               unsigned char **picture, int32_t *length);

/* ---- Functions without effect ------------------------------------------
 * Each ignores its arguments, touches no buffer and returns 1. Most are known
 * only by the size of their argument list; records of that size stand for
 * argument lists longer than four values. */

typedef struct ONVIF_SDK_Args108 { int32_t value[27]; } ONVIF_SDK_Args108;
typedef struct ONVIF_SDK_Args116 { int32_t value[29]; } ONVIF_SDK_Args116;
typedef struct ONVIF_SDK_Args124 { int32_t value[31]; } ONVIF_SDK_Args124;
typedef struct ONVIF_SDK_Args208 { int32_t value[52]; } ONVIF_SDK_Args208;
typedef struct ONVIF_SDK_Args332 { int32_t value[83]; } ONVIF_SDK_Args332;

QUILLON_API int QUILLON_CALL ONVIF_SDK_GetVersion(intptr_t a);
QUILLON_API int QUILLON_CALL ONVIF_SDK_GetLastError(intptr_t a, intptr_t b);
/* Leaves buffer untouched. */
QUILLON_API int QUILLON_CALL ONVIF_SDK_QueryDevInfo(int32_t login_id, int32_t command,
                                                    int32_t channel, void *buffer,
                                                    int32_t size, intptr_t reserved);
QUILLON_API int QUILLON_CALL ONVIF_SDK_QueryLog(ONVIF_SDK_Args108 args);
QUILLON_API int QUILLON_CALL ONVIF_SDK_QueryRecordByFile(ONVIF_SDK_Args124 args);
QUILLON_API int QUILLON_CALL ONVIF_SDK_QueryRecordByTime(ONVIF_SDK_Args116 args);
QUILLON_API int QUILLON_CALL ONVIF_SDK_StorageManage(intptr_t a, intptr_t b);
QUILLON_API int QUILLON_CALL ONVIF_SDK_UserManage(intptr_t a, intptr_t b);
QUILLON_API int QUILLON_CALL ONVIF_SDK_StartPlayBackByFile(ONVIF_SDK_Args332 args);
QUILLON_API int QUILLON_CALL ONVIF_SDK_StartPlayBackByTime(ONVIF_SDK_Args208 args);
QUILLON_API int QUILLON_CALL ONVIF_SDK_StopPlayBack(intptr_t a);
QUILLON_API int QUILLON_CALL ONVIF_SDK_CtrlPlayBack(intptr_t a, intptr_t b, intptr_t c);
QUILLON_API int QUILLON_CALL ONVIF_SDK_StartDownloadByFile(ONVIF_SDK_Args332 args);
QUILLON_API int QUILLON_CALL ONVIF_SDK_StartDownloadByTime(ONVIF_SDK_Args208 args);
QUILLON_API int QUILLON_CALL ONVIF_SDK_StopDownload(intptr_t a);
QUILLON_API int QUILLON_CALL ONVIF_SDK_GetDownloadPos(intptr_t a);
QUILLON_API int QUILLON_CALL ONVIF_SDK_StartTalk(intptr_t a, intptr_t b, intptr_t c);
QUILLON_API int QUILLON_CALL ONVIF_SDK_StopTalk(intptr_t a);
QUILLON_API int QUILLON_CALL ONVIF_SDK_SendTalkData(intptr_t a, intptr_t b, intptr_t c);
QUILLON_API int QUILLON_CALL ONVIF_SDK_StartTransCom(intptr_t a, intptr_t b, intptr_t c,
                                                     intptr_t d);
QUILLON_API int QUILLON_CALL ONVIF_SDK_StopTransCom(intptr_t a, intptr_t b);
QUILLON_API int QUILLON_CALL ONVIF_SDK_SendTransComData(intptr_t a, intptr_t b, intptr_t c,
                                                        intptr_t d);

/* ---- Digests (C calling convention) ------------------------------------
 * A running MD5 (RFC 1321) or SHA-1 (FIPS 180) over a caller-owned context.
 * Init starts a digest, Update adds length bytes, Final writes the digest
 * (16 bytes for MD5, 20 for SHA-1) to hash and returns its length; Final
 * returns -1 and writes nothing for a null context or hash. Init and Update
 * do nothing with a null context; Update ignores a null data pointer. */

typedef struct matrixDigestContext_t {
    uint64_t opaque[32]; /* 256 bytes, aligned for any digest state */
} matrixDigestContext_t;

#define MATRIX_MD5_HASH_SIZE 16
#define MATRIX_SHA1_HASH_SIZE 20

QUILLON_API void matrixMd5Init(matrixDigestContext_t *ctx);
QUILLON_API void matrixMd5Update(matrixDigestContext_t *ctx, const unsigned char *data,
                                 uint32_t length);
QUILLON_API int32_t matrixMd5Final(matrixDigestContext_t *ctx, unsigned char *hash);

QUILLON_API void matrixSha1Init(matrixDigestContext_t *ctx);
QUILLON_API void matrixSha1Update(matrixDigestContext_t *ctx, const unsigned char *data,
                                  uint32_t length);
QUILLON_API int32_t matrixSha1Final(matrixDigestContext_t *ctx, unsigned char *hash);

#ifdef __cplusplus
}
#endif

/* Records that cross the interface keep their sizes on every platform. */
#if defined(__cplusplus)
#  define QUILLON_SIZE_CHECK(type, size) static_assert(sizeof(type) == (size), #type " size")
#else
#  define QUILLON_SIZE_CHECK(type, size) _Static_assert(sizeof(type) == (size), #type " size")
#endif
QUILLON_SIZE_CHECK(ONVIF_SDK_RealPlayParam, 136);
QUILLON_SIZE_CHECK(ONVIF_SDK_FrameInfo, 56);
QUILLON_SIZE_CHECK(ONVIF_SDK_SearchRecord, 720);
QUILLON_SIZE_CHECK(ONVIF_SDK_TimeParam, 60);
QUILLON_SIZE_CHECK(ONVIF_SDK_Args108, 108);
QUILLON_SIZE_CHECK(ONVIF_SDK_Args116, 116);
QUILLON_SIZE_CHECK(ONVIF_SDK_Args124, 124);
QUILLON_SIZE_CHECK(ONVIF_SDK_Args208, 208);
QUILLON_SIZE_CHECK(ONVIF_SDK_Args332, 332);
QUILLON_SIZE_CHECK(matrixDigestContext_t, 256);
