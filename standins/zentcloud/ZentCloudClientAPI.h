/* The maker's cloud client (stand-in): an account's devices and the check for
 * a newer program build, answered from a world of accounts held in memory.
 * Nothing leaves the process. Every call answers 1 or more on success and a
 * negative ZENTCLOUD_ERROR_* code on failure, except where said otherwise. */
#pragma once

#include "ZentCloudExport.h"

#include <stdint.h>

#ifdef __cplusplus
#  define ZENTCLOUD_ASSERT_SIZE(type, size) static_assert(sizeof(type) == size, #type " size")
#else
#  define ZENTCLOUD_ASSERT_SIZE(type, size) _Static_assert(sizeof(type) == size, #type " size")
#endif

enum ZentCloudError {
  ZENTCLOUD_ERROR_FAILED = -1,          /* bad argument, unknown or duplicate device */
  ZENTCLOUD_ERROR_NO_SERVER = -2,       /* no server text was given to Init */
  ZENTCLOUD_ERROR_NOT_CONNECTED = -3,   /* a call before a successful Init */
  ZENTCLOUD_ERROR_TIMEOUT = -12,        /* the server did not answer in time */
  ZENTCLOUD_ERROR_NO_SUCH_USER = -21,
  ZENTCLOUD_ERROR_WRONG_PASSWORD = -22,
  ZENTCLOUD_ERROR_UNREACHABLE = -30     /* the server cannot be reached */
};

/* One device of an account, as the device list fills it. */
typedef struct ZentCloudDevice {
  char SerialNumber[20];
  char DeviceName[64];
  uint8_t Reserved[64];
  char User[16];
  char Password[16];
} ZentCloudDevice;
ZENTCLOUD_ASSERT_SIZE(ZentCloudDevice, 180);

/* Room for this many devices in the 18000-byte list buffer. */
#define ZENTCLOUD_LIST_CAPACITY 100

/* A device to add to an account. */
typedef struct ZentCloudNewDevice {
  char SerialNumber[32];
  char DeviceName[64];
  uint8_t Reserved[64];
  char Address[32];
  char Port[32];          /* decimal text */
  char User[16];
  char Password[16];
} ZentCloudNewDevice;
ZENTCLOUD_ASSERT_SIZE(ZentCloudNewDevice, 256);

/* The answer of the update check; Version holds the caller's version on the
 * way in and the newest version on the way out. */
typedef struct ZentCloudUpdate {
  int32_t Result;         /* 1 a newer build exists, 0 the caller is up to date */
  char Version[32];
  char Address[128];      /* where the newer build is offered */
  char Notes[1024];
} ZentCloudUpdate;
ZENTCLOUD_ASSERT_SIZE(ZentCloudUpdate, 1188);

/* What the update check asks about. */
typedef struct ZentCloudUpdateQuery {
  int32_t Reserved0;
  char Product[64];
  char BuildStamp[32];
  uint8_t Reserved[71836];
} ZentCloudUpdateQuery;
ZENTCLOUD_ASSERT_SIZE(ZentCloudUpdateQuery, 71936);

/* Chooses the server for the calls that follow. */
ZENTCLOUD_API int32_t ZENTCLOUD_CALL ZentCloudClient_Init(const char *server, int32_t port, int32_t timeoutMs);
/* Fills buffer (room for ZENTCLOUD_LIST_CAPACITY records) with the account's
 * devices; answers their number (0 or more), or a negative code. */
ZENTCLOUD_API int32_t ZENTCLOUD_CALL ZentCloudClient_GetDeviceByUserName(void *buffer, const char *user, const char *password);
ZENTCLOUD_API int32_t ZENTCLOUD_CALL ZentCloudClient_AddDevice(ZentCloudNewDevice device, const char *user, const char *password);
/* Gives the device with the record's serial number the record's name, user and password. */
ZENTCLOUD_API int32_t ZENTCLOUD_CALL ZentCloudClient_ChangeDevInfo(const ZentCloudDevice *device, const char *user, const char *password);
ZENTCLOUD_API int32_t ZENTCLOUD_CALL ZentCloudClient_DeleteDevice(const char *serialNumber, const char *user, const char *password);
/* Fills update from the server's newest build; answers 1, or a negative code. */
ZENTCLOUD_API int32_t ZENTCLOUD_CALL ZentCloudClient_TestUpdate(ZentCloudUpdate *update, const ZentCloudUpdateQuery *query, int32_t flag);

/* Test control: forgets the server and every change and loads the world file
 * at path, or $DEVEMU_WORLD for a null path; without a file, or without a
 * "cloud" section in it, the demo account "demo" (password "demo") with
 * three devices. Answers 1, or ZENTCLOUD_ERROR_FAILED for a file that is not
 * a JSON object (the world is then empty). The section reads:
 *   "cloud": {"offline": false, "timeout": false,
 *             "update": {"version": "2.1.0", "address": "...", "notes": "..."},
 *             "accounts": [{"name": "...", "password": "...", "devices": [
 *               {"serial": "...", "name": "...", "user": "...", "password": "..."}]}]}
 * "offline" and "timeout" make every Init fail as unreachable or timed out. */
ZENTCLOUD_API int32_t ZENTCLOUD_CALL ZentCloudStandin_LoadWorld(const char *path);
