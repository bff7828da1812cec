/* The maker's device-configuration library (stand-in): reads and writes a
 * maker's device's settings as whole fixed-size records (network, services,
 * encoding, alarms, users, disks, channels ...). It never opens a connection
 * of its own: each session, made once per device id by Tunebox_init, reaches
 * the device only through the session's two callbacks, which hand raw device
 * blocks by command and channel.
 *
 * Every call takes the device id as its last argument and answers 1 on
 * success, the set callback's result of a failed or reboot-bound write
 * unchanged, the get callback's result of a failed read, or a negative
 * TUNEBOX_ERR_* code of its own. A read fills the caller's record only when
 * the device's whole block arrived; its texts are cut at their width and
 * always terminated. The callbacks run on the thread of the calling
 * Tunebox_* function. */
#pragma once

#include "TuneboxExport.h"

#include <stdint.h>

/* ---- Result codes of the library's own ------------------------------------ */

enum TuneboxError {
  TUNEBOX_OK = 1,
  TUNEBOX_ERR_BAD_ARGUMENT = -1,     /* null record, unknown service, no session for the device id */
  TUNEBOX_ERR_WRONG_LENGTH = -1,     /* the device answered a block of another size than its record */
  TUNEBOX_ERR_FULL = -1,             /* the device's user or group list is full */
  TUNEBOX_ERR_USER_EXISTS = -1006,   /* a user of that name is already on the device */
  TUNEBOX_ERR_GROUP_EXISTS = -1007,  /* a group of that name is already on the device */
  TUNEBOX_ERR_NO_SUCH_USER = -1008,  /* the user named is not on the device */
  TUNEBOX_ERR_WRONG_PASSWORD = -1009, /* the old password given is not the user's */
  TUNEBOX_ERR_NO_SUCH_GROUP = -1010, /* the group named is not on the device */
  TUNEBOX_ERR_RESERVED_USER = -1011, /* the device's reserved account cannot be deleted or renamed */
  TUNEBOX_ERR_GROUP_IN_USE = -1013   /* users belong to the group that was to be deleted */
};

/* ---- Callbacks -------------------------------------------------------------- */

/* Reads the device's block of that command and channel (-1: the whole device)
 * into buffer (size bytes); *returned gets the block's length. 1 on success. */
typedef int32_t (*TuneboxGetCallback)(int32_t command, int32_t channel, void *buffer, int32_t size,
                                      intptr_t user, int32_t *returned);
/* Writes the block. 1 on success; other results are handed back unchanged. */
typedef int32_t (*TuneboxSetCallback)(int32_t command, int32_t channel, void *buffer, int32_t size,
                                      intptr_t user, int32_t reserved);

/* ---- Record sizes ------------------------------------------------------------ */

#define TUNEBOX_SYSTEM_FUNCTION_SIZE 139
#define TUNEBOX_SYSTEM_VERSION_SIZE 632
#define TUNEBOX_NET_COMMON_SIZE 2980
#define TUNEBOX_NET_RTSP_OFFSET 2568
#define TUNEBOX_WIFI_DEVICES_SIZE 4484
#define TUNEBOX_DISK_SIZE 4968
#define TUNEBOX_RECORD_SIZE 1372
#define TUNEBOX_SNAPSHOT_SIZE 1356
#define TUNEBOX_GENERAL_SIZE 8812
#define TUNEBOX_DEFAULT_SET_SIZE 13
#define TUNEBOX_ENCODE_SIZE 1294324
#define TUNEBOX_DISPLAY_SIZE 702544
#define TUNEBOX_PTZ_SIZE 11796
#define TUNEBOX_CAMERA_PARAM_SIZE 10464
#define TUNEBOX_ABNORMAL_ALARM_SIZE 7828
#define TUNEBOX_MOTION_ALARM_SIZE 1720
#define TUNEBOX_SHELTER_ALARM_SIZE 1580
#define TUNEBOX_VIDEO_LOSS_ALARM_SIZE 1576
#define TUNEBOX_ALARM_IN_SIZE 51508
#define TUNEBOX_ALARM_OUT_SIZE 272
#define TUNEBOX_USER_MANAGE_SIZE 466228
#define TUNEBOX_USER_INFO_SIZE 4232
#define TUNEBOX_GROUP_INFO_SIZE 4164
#define TUNEBOX_MODIFY_USER_SIZE 4264
#define TUNEBOX_MODIFY_GROUP_SIZE 4196
#define TUNEBOX_MODIFY_PASSWORD_SIZE 96
#define TUNEBOX_DIGITAL_CHANNEL_SIZE 619688
#define TUNEBOX_DIGITAL_REMOTE_CHANNEL_SIZE 216
#define TUNEBOX_DEVICE_LIST_SIZE 102404
#define TUNEBOX_IP_SET_SIZE 220
#define TUNEBOX_UART_SIZE 3256
#define TUNEBOX_AUTO_MAINTAIN_SIZE 100
#define TUNEBOX_UPGRADE_CONFIG_SIZE 2988
#define TUNEBOX_IMPORT_EXPORT_SIZE 65604
#define TUNEBOX_DECODER_STATUS_SIZE 6848
#define TUNEBOX_CHANNEL_MODE_SIZE 2064
#define TUNEBOX_CHANNEL_NAMES_SIZE 2048
#define TUNEBOX_BIT_RATE_VALUES 32

/* Records passed by value. */
typedef struct TuneboxUserInfo { uint8_t Bytes[TUNEBOX_USER_INFO_SIZE]; } TuneboxUserInfo;
typedef struct TuneboxGroupInfo { uint8_t Bytes[TUNEBOX_GROUP_INFO_SIZE]; } TuneboxGroupInfo;
typedef struct TuneboxModifyUser { uint8_t Bytes[TUNEBOX_MODIFY_USER_SIZE]; } TuneboxModifyUser;
typedef struct TuneboxModifyGroup { uint8_t Bytes[TUNEBOX_MODIFY_GROUP_SIZE]; } TuneboxModifyGroup;
typedef struct TuneboxModifyPassword { uint8_t Bytes[TUNEBOX_MODIFY_PASSWORD_SIZE]; } TuneboxModifyPassword;
/* A stream's video format: compression, resolution, bit-rate control,
 * quality, frame rate, bit rate, I-frame interval. */
typedef struct TuneboxVideoFormat { int32_t Values[7]; } TuneboxVideoFormat;

#ifdef __cplusplus
static_assert(sizeof(TuneboxUserInfo) == 4232, "TuneboxUserInfo size");
static_assert(sizeof(TuneboxModifyPassword) == 96, "TuneboxModifyPassword size");
static_assert(sizeof(TuneboxVideoFormat) == 28, "TuneboxVideoFormat size");
#endif

/* ---- Sessions ------------------------------------------------------------------ */

/* Makes the device's session (or replaces its callbacks). True. */
TUNEBOX_API int32_t TUNEBOX_CALL Tunebox_init(void *getCallback, void *setCallback, intptr_t user, uint32_t deviceId);
/* Ends the device's session; later calls for it fail. True when there was one. */
TUNEBOX_API int32_t TUNEBOX_CALL Tunebox_UnInit(uint32_t deviceId);

/* ---- Whole-device records -------------------------------------------------------- */

#define TUNEBOX_RECORD_CALLS(X)                    \
  X(SystemFunction, Get)                           \
  X(SystemVirsionInfo, Get)                        \
  X(NetCommonConfigInfo, Get)                      \
  X(NetCommonConfigInfo, Save)                     \
  X(DiskInfo, Get)                                 \
  X(DiskCtlInfo, Set)                              \
  X(GeneralConfigInfo, Get)                        \
  X(GeneralConfigInfo, Save)                       \
  X(DefaultSetInfo, Get)                           \
  X(EncodeConfigInfo, Save)                        \
  X(DisplayConfigInfo, Get)                        \
  X(DisplayConfigInfo, Save)                       \
  X(PTZConfigInfo, Get)                            \
  X(PTZConfigInfo, Save)                           \
  X(AbnormalAlarmConfigInfo, Get)                  \
  X(AbnormalAlarmConfigInfo, Save)                 \
  X(AlarmOutConfigInfo, Get)                       \
  X(AlarmOutConfigInfo, Save)                      \
  X(UserManagerConfigInfo, Get)                    \
  X(DigChannelInfo, Get)                           \
  X(DigChannelInfo, Save)                          \
  X(DigRemoteChannelInfo, Get)                     \
  X(UartConfigInfo, Get)                           \
  X(UartConfigInfo, Save)                          \
  X(AutoMaintainConfigInfo, Get)                   \
  X(AutoMaintainConfigInfo, Save)                  \
  X(UpgradeConfigInfo, Get)                        \
  X(ExportConfigInfo, Get)                         \
  X(ImportConfigInfo, Save)                        \
  X(DecorderChannelState, Get)                     \
  X(ChannelModeConfigInfo, Get)                    \
  X(ChannelModeConfigInfo, Save)                   \
  X(ChannelName, Get)

/* Per-channel records. */
#define TUNEBOX_CHANNEL_CALLS(X)                   \
  X(RecordConfigInfo, Get)                         \
  X(RecordConfigInfo, Save)                        \
  X(SnapshotConfigInfo, Get)                       \
  X(SnapshotConfigInfo, Save)                      \
  X(EncodeConfigInfo, Get)                         \
  X(CameraParamInfo, Get)                          \
  X(CameraParamInfo, Save)                         \
  X(MotionAlarmConfigInfo, Get)                    \
  X(MotionAlarmConfigInfo, Save)                   \
  X(ShelterAlarmConfigInfo, Get)                   \
  X(ShelterAlarmConfigInfo, Save)                  \
  X(VideoLossAlarmConfigInfo, Get)                 \
  X(VideoLossAlarmConfigInfo, Save)

#define TUNEBOX_DECLARE_RECORD_CALL(name, verb) \
  TUNEBOX_API int32_t TUNEBOX_CALL Tunebox_##verb##name(void *record, uint32_t deviceId);
#define TUNEBOX_DECLARE_CHANNEL_CALL(name, verb) \
  TUNEBOX_API int32_t TUNEBOX_CALL Tunebox_##verb##name(void *record, int32_t channel, uint32_t deviceId);
TUNEBOX_RECORD_CALLS(TUNEBOX_DECLARE_RECORD_CALL)
TUNEBOX_CHANNEL_CALLS(TUNEBOX_DECLARE_CHANNEL_CALL)

/* Restores the device's defaults for the parts the 13-byte record ticks. */
TUNEBOX_API int32_t TUNEBOX_CALL Tunebox_ResumeDefault(void *record, uint32_t deviceId);
/* A network service's record by its number (e.g. 3 e-mail, 19 RTSP, 1006 test mail). */
TUNEBOX_API int32_t TUNEBOX_CALL Tunebox_GetNetServiceConfigInfo(void *record, int32_t service, uint32_t deviceId);
TUNEBOX_API int32_t TUNEBOX_CALL Tunebox_SaveNetServiceConfigInfo(void *record, int32_t service, uint32_t deviceId);
/* The access points the device sees. */
TUNEBOX_API int32_t TUNEBOX_CALL Tunebox_SearchWifiDevices(void *record, uint32_t deviceId);
/* Alarm inputs of one channel; source: the alarm-source flag. */
TUNEBOX_API int32_t TUNEBOX_CALL Tunebox_GetAlarmInConfigInfo(void *record, int16_t source, int32_t channel,
                                                              uint32_t deviceId);
TUNEBOX_API int32_t TUNEBOX_CALL Tunebox_SaveAlarmInConfigInfo(void *record, int16_t source, int32_t channel,
                                                               uint32_t deviceId);
/* Bit rates offered for one stream (0 main, 1 extra) of a channel of an
 * encoding record, as it now stands: six rising rates in kbit/s in the first
 * six values of the 32-value table, the other values left as given. Answers
 * the rate at the stream's quality, or -1 for a channel or stream the record
 * does not hold. The frame change takes the format from before the change
 * and answers the same from the record, which holds the new frame rate. */
TUNEBOX_API int32_t TUNEBOX_CALL Tunebox_GetCodeStreamValue(void *encode, int32_t channel, int32_t stream,
                                                            int32_t *table, uint32_t deviceId);
TUNEBOX_API int32_t TUNEBOX_CALL Tunebox_FrameChange(void *encode, int32_t channel, TuneboxVideoFormat format,
                                                     int32_t stream, int32_t *table, uint32_t deviceId);
/* Users and groups, changed inside the device's user record. */
TUNEBOX_API int32_t TUNEBOX_CALL Tunebox_AddUserInfo(TuneboxUserInfo user, uint32_t deviceId);
TUNEBOX_API int32_t TUNEBOX_CALL Tunebox_AddGroupInfo(TuneboxGroupInfo group, uint32_t deviceId);
TUNEBOX_API int32_t TUNEBOX_CALL Tunebox_ModifyUserInfo(TuneboxModifyUser change, uint32_t deviceId);
TUNEBOX_API int32_t TUNEBOX_CALL Tunebox_ModifyGroupInfo(TuneboxModifyGroup change, uint32_t deviceId);
TUNEBOX_API int32_t TUNEBOX_CALL Tunebox_ModifyPassword(TuneboxModifyPassword change, uint32_t deviceId);
TUNEBOX_API int32_t TUNEBOX_CALL Tunebox_DeleteUserInfo(const char *userName, uint32_t deviceId);
TUNEBOX_API int32_t TUNEBOX_CALL Tunebox_DeleteGroupInfo(const char *groupName, uint32_t deviceId);
/* Devices a recorder finds on its network (protocol: the recorder's number). */
TUNEBOX_API int32_t TUNEBOX_CALL Tunebox_SearchDeviceList(void *record, int32_t protocol, uint32_t deviceId);
TUNEBOX_API int32_t TUNEBOX_CALL Tunebox_SearchLocalDeviceList(void *record, int32_t protocol, uint32_t deviceId);
/* Changes the address of a device a recorder found. */
TUNEBOX_API int32_t TUNEBOX_CALL Tunebox_ModifyDeviceCommNetInfo(void *record, uint32_t deviceId);
