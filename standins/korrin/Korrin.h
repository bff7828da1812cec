/* The maker's network SDK (stand-in): logins to the maker's recorders and
 * cameras, live streams in the private frame format, record search, playback
 * and download, configuration, PTZ, talk, LAN search, clock, reboot, log and
 * firmware upgrade, answered by the in-process device emulator.
 *
 * Handles (login, stream, playback, download, talk, upgrade) are positive
 * int32 values; 0 means failure, and Korrin_GetLastError then tells why on
 * the calling thread. Calls that answer "nonzero on success" answer 1 or 0.
 * Calls that answer a code answer 0 or more on success and a negative
 * KORRIN_ERR_* code on failure.
 *
 * Every callback runs on a thread of the library, never on the caller's, and
 * may call back into the library. A stop (stream, playback, download, talk,
 * upgrade close, logout, cleanup) returns only after the callback in flight
 * for that handle has finished; none follows it. */
#pragma once

#include "KorrinExport.h"

#include <stdint.h>

#ifdef __cplusplus
#  define KORRIN_ASSERT_SIZE(type, size) static_assert(sizeof(type) == size, #type " size")
#else
#  define KORRIN_ASSERT_SIZE(type, size) _Static_assert(sizeof(type) == size, #type " size")
#endif

/* ---- Error codes (Korrin_GetLastError, login error, code results) ------- */

enum KorrinError {
  KORRIN_NOERROR = 0,
  KORRIN_ERR_NOT_SUPPORTED = -10000,        /* the operation is not offered */
  KORRIN_ERR_NOT_INITIALISED = -10001,      /* a call before Korrin_Init */
  KORRIN_ERR_BAD_ARGUMENT = -10002,         /* null pointer, size too small, unknown handle */
  KORRIN_ERR_TIMEOUT = -10005,              /* nothing answered at the address in time */
  KORRIN_ERR_NOT_FOUND = -10007,            /* no such device, record or file */
  KORRIN_ERR_UNKNOWN_COMMAND = -11000,      /* configuration command the device does not know */
  KORRIN_ERR_COMMAND_NOT_SUPPORTED = -11001,/* configuration the device does not support */
  KORRIN_ERR_NO_SUCH_CHANNEL = -11200,
  KORRIN_ERR_DEVICE_BUSY = -11201,          /* e.g. talk refused, too many sessions */
  KORRIN_ERR_START_FAILED = -11202,         /* the device could not start the stream or transfer */
  KORRIN_ERR_NO_RIGHT = -11300,
  KORRIN_ERR_WRONG_PASSWORD = -11301,
  KORRIN_ERR_NO_SUCH_USER = -11302,
  KORRIN_ERR_USER_LOCKED = -11303,
  KORRIN_ERR_BLOCKED = -11304,              /* the client is on the device's block list */
  KORRIN_ERR_NOT_LOGGED_IN = -11307,        /* the login is gone (dropped, logged out) */
  KORRIN_ERR_PASSWORD_INVALID = -11314,
  KORRIN_ERR_CHANGE_REFUSED = -11315,
  KORRIN_ERR_SAVED_NEEDS_REBOOT = -11400,   /* saved; takes effect after the device reboots */
  KORRIN_ERR_SAVED_NEEDS_RESTART = -11401,
  KORRIN_ERR_REFUSED = -11404,              /* the device refused the write */
  KORRIN_ERR_SAVE_FAILED = -11405,
  KORRIN_ERR_ANSWER_TIMEOUT = -11613,       /* the device did not answer a request in time */
  KORRIN_ERR_UPGRADE_BUSY = -11700          /* an upgrade is already running */
};

/* ---- Constants ---------------------------------------------------------- */

enum KorrinConnectKind {
  KORRIN_CONNECT_ADDRESS = 0,      /* address text and port */
  KORRIN_CONNECT_ADDRESS_ALT = 1,  /* the same, as a second connection of one client */
  KORRIN_CONNECT_SERIAL = 2        /* the address text is the cloud serial number */
};

enum KorrinStreamKind { KORRIN_STREAM_MAIN = 0, KORRIN_STREAM_SUB = 1 };

/* Data type of the data callbacks; the buffer holds one frame with its
 * private frame header (16 bytes for I-frames, 8 for P-frames and audio). */
enum KorrinDataType { KORRIN_DATA_VIDEO = 1, KORRIN_DATA_AUDIO = 2 };

/* Alarm event numbers in KorrinAlarmInfo.Event. */
enum KorrinAlarmEvent {
  KORRIN_ALARM_LOCAL = 1, KORRIN_ALARM_NET = 2, KORRIN_ALARM_MANUAL = 3,
  KORRIN_ALARM_MOTION = 4, KORRIN_ALARM_VIDEO_LOSS = 5, KORRIN_ALARM_BLIND = 6,
  KORRIN_ALARM_DISK_ERROR = 11, KORRIN_ALARM_DISK_FULL = 12, KORRIN_ALARM_IP_CONFLICT = 25
};

/* Playback control actions of Korrin_PlayBackControl. */
enum KorrinPlaybackAction {
  KORRIN_PLAY_PAUSE = 0, KORRIN_PLAY_RESUME = 1, KORRIN_PLAY_SEEK = 2,   /* value: seconds from the begin */
  KORRIN_PLAY_FASTER = 3, KORRIN_PLAY_SLOWER = 4                           /* value: speed level */
};

/* PTZ commands. 0 to 13 go with a speed (Korrin_PTZControl), 31 with a
 * parameter record (Korrin_PTZControlWithParams), every other one with three
 * values (Korrin_PTZControlEx). */
enum KorrinPtzCommand {
  KORRIN_PTZ_UP = 0, KORRIN_PTZ_DOWN = 1, KORRIN_PTZ_LEFT = 2, KORRIN_PTZ_RIGHT = 3,
  KORRIN_PTZ_UP_LEFT = 4, KORRIN_PTZ_DOWN_LEFT = 5, KORRIN_PTZ_UP_RIGHT = 6, KORRIN_PTZ_DOWN_RIGHT = 7,
  KORRIN_PTZ_ZOOM_WIDE = 8, KORRIN_PTZ_ZOOM_TELE = 9, KORRIN_PTZ_FOCUS_NEAR = 10, KORRIN_PTZ_FOCUS_FAR = 11,
  KORRIN_PTZ_IRIS_OPEN = 12, KORRIN_PTZ_IRIS_CLOSE = 13,
  KORRIN_PTZ_LIGHT = 15, KORRIN_PTZ_WIPER = 16,
  KORRIN_PTZ_SET_PRESET = 17, KORRIN_PTZ_CLEAR_PRESET = 18, KORRIN_PTZ_GOTO_PRESET = 19,  /* p1 preset */
  KORRIN_PTZ_ADD_TOUR_POINT = 26,     /* p1 tour, p2 preset, p3 dwell seconds */
  KORRIN_PTZ_REMOVE_TOUR_POINT = 27,  /* p1 tour, p2 preset */
  KORRIN_PTZ_START_TOUR = 28, KORRIN_PTZ_STOP_TOUR = 29, KORRIN_PTZ_CLEAR_TOUR = 30,  /* p1 tour */
  KORRIN_PTZ_POSITION = 31            /* p1 pan, p2 tilt, p3 zoom (absolute) */
};

/* Kinds of Korrin_GetSpecialConfig, each filling KORRIN_SPECIAL_CONFIG_SIZE bytes. */
enum KorrinSpecialConfig {
  KORRIN_SPECIAL_ABILITY = 1,      /* what the device offers */
  KORRIN_SPECIAL_DISK_INFO = 2,    /* the device's disks */
  KORRIN_SPECIAL_SYSTEM_INFO = 7   /* the device's build and serial */
};
#define KORRIN_SPECIAL_CONFIG_SIZE 256

/* Upgrade states of Korrin_GetUpgradeState. */
enum KorrinUpgradeState { KORRIN_UPGRADE_DONE = 1, KORRIN_UPGRADE_RUNNING = 2, KORRIN_UPGRADE_FAILED = 3 };

/* The configuration write that changes a device's network settings without login. */
#define KORRIN_CONFIG_NETWORK 20

/* Buffer sizes the callers give. */
#define KORRIN_LAN_SEARCH_BUFFER 200000
#define KORRIN_LOG_ENTRIES 128

/* ---- Records ------------------------------------------------------------ */

/* A point in time as the SDK passes it; local time. */
typedef struct KorrinTime {
  int32_t Year;       /* e.g. 2016 */
  int32_t Month;      /* 1..12 */
  int32_t Day;
  int32_t WeekDay;    /* 0 Sunday; ignored on the way in */
  int32_t Hour;
  int32_t Minute;
  int32_t Second;
  int32_t IsDst;      /* daylight-saving flag */
} KorrinTime;
KORRIN_ASSERT_SIZE(KorrinTime, 32);

/* A point in time in conditions; local time. */
typedef struct KorrinDateTime {
  int32_t Year, Month, Day, Hour, Minute, Second;
} KorrinDateTime;
KORRIN_ASSERT_SIZE(KorrinDateTime, 24);

/* What Korrin_Login reports about the device. */
typedef struct KorrinDeviceInfo {
  char DeviceName[64];
  char SoftwareVersion[64];
  char HardwareVersion[64];
  char MacAddress[32];
  char SerialNumber[64];      /* the cloud serial number; empty when the device has none */
  int32_t AnalogChannels;     /* at 288 */
  int32_t FirstChannel;       /* number of the first channel, 1 */
  int32_t AlarmInputs;        /* at 296 */
  int32_t AlarmOutputs;       /* at 300 */
  int32_t DiskCount;
  int32_t TalkChannels;
  int32_t AudioInputs;
  int32_t VideoOutputs;
  int32_t FirstDigitalChannel;
  int32_t DigitalChannels;    /* at 324 */
  int32_t ZeroChannels;
  int32_t DeviceType;         /* at 332 */
  uint8_t Reserved[480];
} KorrinDeviceInfo;
KORRIN_ASSERT_SIZE(KorrinDeviceInfo, 816);

/* What Korrin_StartRealPlay opens. */
typedef struct KorrinClientInfo {
  int32_t Channel;            /* 0-based */
  int32_t StreamKind;         /* KorrinStreamKind */
  int32_t LinkMode;           /* 0 */
  int32_t Reserved[5];
} KorrinClientInfo;
KORRIN_ASSERT_SIZE(KorrinClientInfo, 32);

/* An alarm, as the message callback gets it. */
typedef struct KorrinAlarmInfo {
  int32_t Channel;            /* 0-based */
  int32_t Event;              /* KorrinAlarmEvent */
  /* Alarm inputs (events 1 to 3): 1 begins, 0 ends; every other event: 0
   * begins, 1 ends. */
  int32_t Status;
  KorrinTime Time;
  char Address[64];           /* the device's address */
  char SerialNumber[64];
} KorrinAlarmInfo;
KORRIN_ASSERT_SIZE(KorrinAlarmInfo, 172);

/* Condition of Korrin_FindFile. */
typedef struct KorrinFindCondition {
  int32_t Channel;            /* 0-based */
  int32_t RecordType;         /* 0 every kind, 1 alarm, 2 motion, 3 regular, 4 manual */
  KorrinDateTime Begin;
  KorrinDateTime End;
  uint8_t Reserved[40];
} KorrinFindCondition;
KORRIN_ASSERT_SIZE(KorrinFindCondition, 96);

/* A record file on the device: what Korrin_FindFile answers and what playback
 * and download by file take. The name carries the kind marker "[R]", "[M]",
 * "[H]" or "[A]". */
typedef struct KorrinFileRecord {
  int32_t Channel;            /* 0-based */
  int32_t FileSize;           /* kilobytes */
  char FileName[108];
  KorrinTime Begin;           /* at 116 */
  KorrinTime End;             /* at 148 */
  int32_t StartCluster;       /* at 180 */
  int32_t Reserved;
} KorrinFileRecord;
KORRIN_ASSERT_SIZE(KorrinFileRecord, 188);

/* Condition of playback and download by time. A download by time leaves the
 * name of the file it writes in FileName. */
typedef struct KorrinTimeCondition {
  int32_t Channel;            /* 0-based */
  int32_t Reserved;           /* 0 */
  KorrinDateTime Begin;       /* at 8 */
  KorrinDateTime End;         /* at 32 */
  char FileName[40];          /* at 56 */
} KorrinTimeCondition;
KORRIN_ASSERT_SIZE(KorrinTimeCondition, 96);

/* One device of a LAN search answer. Addresses are IPv4 in network byte order. */
typedef struct KorrinLanDevice {
  char DeviceName[64];
  uint32_t Address;           /* at 64 */
  uint32_t SubnetMask;        /* at 68 */
  uint32_t Gateway;           /* at 72 */
  char SoftwareVersion[64];
  char BuildDate[32];
  uint8_t Reserved172[64];
  int32_t HttpPort;           /* at 236 */
  int32_t TcpPort;            /* at 240 */
  int32_t SslPort;            /* at 244 */
  int32_t UdpPort;            /* at 248 */
  int32_t ChannelCount;       /* at 252 */
  int32_t DeviceType;         /* at 256 */
  int32_t MaxBitrate;         /* at 260 */
  int32_t TransferPlan;       /* at 264 */
  uint8_t UseHsDownload;      /* at 268 */
  char MacAddress[32];        /* at 269, "02:00:00:00:00:01" */
  char SerialNumber[32];      /* at 301; empty when the device gives none */
  uint8_t Reserved333[67];
} KorrinLanDevice;
KORRIN_ASSERT_SIZE(KorrinLanDevice, 400);

/* The network settings that Korrin_SetConfigWithoutLogin writes (command
 * KORRIN_CONFIG_NETWORK, channel -1): the device is found by MacAddress and
 * must accept UserName and Password. */
typedef struct KorrinNetworkConfig {
  char DeviceName[64];
  uint32_t Address;           /* at 64, network byte order */
  uint32_t SubnetMask;
  uint32_t Gateway;
  int32_t HttpPort;           /* at 76 */
  int32_t TcpPort;            /* at 80 */
  int32_t SslPort;
  int32_t UdpPort;
  int32_t ChannelCount;
  int32_t DeviceType;
  int32_t MaxBitrate;         /* at 100 */
  int32_t Reserved104;
  uint8_t UseHsDownload;      /* at 108 */
  char MacAddress[32];        /* at 109 */
  char UserName[64];          /* at 141 */
  char Password[64];          /* at 205 */
  char Extra[32];             /* at 269 */
  uint8_t Reserved301[3];
  int32_t ChangeFlag;         /* at 304 */
  uint8_t Reserved308[92];
} KorrinNetworkConfig;
KORRIN_ASSERT_SIZE(KorrinNetworkConfig, 400);

/* Condition of Korrin_QueryLog. */
typedef struct KorrinLogCondition {
  int32_t LogType;            /* 0 every type */
  uint32_t Position;          /* first log position to answer; 0 from the start */
  KorrinTime Begin;           /* at 8 */
  KorrinTime End;             /* at 40 */
} KorrinLogCondition;
KORRIN_ASSERT_SIZE(KorrinLogCondition, 72);

/* One entry of the device log. */
typedef struct KorrinLogEntry {
  char Type[24];              /* "ShutDown", "LogIn", "SaveConfig", ... */
  char User[32];
  char Data[68];
  KorrinTime Time;            /* at 124 */
  uint32_t Position;          /* at 156, place in the device's log */
} KorrinLogEntry;
KORRIN_ASSERT_SIZE(KorrinLogEntry, 160);

/* What Korrin_QueryLog fills: at most KORRIN_LOG_ENTRIES entries per query. */
typedef struct KorrinLogAnswer {
  int32_t Count;
  KorrinLogEntry Entries[KORRIN_LOG_ENTRIES];
} KorrinLogAnswer;
KORRIN_ASSERT_SIZE(KorrinLogAnswer, 20484);

/* ---- Callbacks ---------------------------------------------------------- */

/* A login's connection broke (network, drop, reboot, address change). */
typedef void (KORRIN_CALL *KorrinDisconnectCallback)(int32_t login, const char *address, int32_t port, void *user);
/* An alarm; record is a KorrinAlarmInfo of length bytes. The answer is not read. */
typedef int32_t (KORRIN_CALL *KorrinMessageCallback)(int32_t login, const void *record, int32_t length, void *user);
/* A login's connection state changed; this library sends only -1, lost
 * (after the disconnect callback of the same loss). */
typedef void (KORRIN_CALL *KorrinConnectionStateCallback)(int32_t login, int32_t state, void *user);
/* One frame of a live stream (KorrinDataType). */
typedef void (KORRIN_CALL *KorrinRealDataCallback)(int32_t stream, int32_t dataType, const unsigned char *buffer, int32_t length, void *user);
/* One frame of a playback (KorrinDataType); the answer is not read. */
typedef int32_t (KORRIN_CALL *KorrinPlayDataCallback)(int32_t playback, int32_t dataType, const unsigned char *buffer, int32_t length, void *user);
/* Position of a playback or download: done of total, in kilobytes for a
 * file and in seconds for a time range; done -1 at the end (a download's
 * file is complete on disk by then). */
typedef void (KORRIN_CALL *KorrinPositionCallback)(int32_t handle, int32_t total, int32_t done, void *user);
/* Audio the device sends during talk: G.711 with an 8-byte audio frame header. */
typedef void (KORRIN_CALL *KorrinTalkDataCallback)(int32_t talk, const char *buffer, int32_t length, int32_t dataType, void *user);
/* One device of Korrin_SearchDeviceEach. */
typedef void (KORRIN_CALL *KorrinLanDeviceCallback)(const KorrinLanDevice *device, void *user);
/* Course of an upgrade: sent of total bytes; total 0 with sent = the error on failure. */
typedef void (KORRIN_CALL *KorrinUpgradeCallback)(int32_t login, int32_t upgrade, int32_t totalSize, int32_t sentSize, void *user);

/* ---- Library ------------------------------------------------------------ */

/* Starts the library and registers the disconnect callback; nonzero on success. */
KORRIN_API int32_t KORRIN_CALL Korrin_Init(KorrinDisconnectCallback callback, void *user);
/* Ends every login, stream, transfer, talk and upgrade and forgets the callbacks; nonzero. */
KORRIN_API int32_t KORRIN_CALL Korrin_Cleanup(void);
/* The error of the calling thread's last failed call. */
KORRIN_API int32_t KORRIN_CALL Korrin_GetLastError(void);
/* Time-out of one connect try and the number of tries of the logins that follow; nonzero. */
KORRIN_API int32_t KORRIN_CALL Korrin_SetConnectTime(int32_t waitMs, int32_t tries);
KORRIN_API int32_t KORRIN_CALL Korrin_SetMessageCallback(KorrinMessageCallback callback, void *user);
KORRIN_API int32_t KORRIN_CALL Korrin_SetConnectionStateCallback(KorrinConnectionStateCallback callback, void *user);

/* ---- Login -------------------------------------------------------------- */

/* Logs in; fills info (may be null) and answers the login (> 0), or 0 with the
 * error in *error (may be null). connectKind: KorrinConnectKind. */
KORRIN_API int32_t KORRIN_CALL Korrin_Login(const char *address, int32_t port, const char *userName, const char *password,
                                            KorrinDeviceInfo *info, int32_t *error, int32_t connectKind);
/* The same with the connect kind before the error. */
KORRIN_API int32_t KORRIN_CALL Korrin_LoginEx(const char *address, int32_t port, const char *userName, const char *password,
                                              KorrinDeviceInfo *info, int32_t connectKind, int32_t *error);
/* Ends the login and everything it opened; nonzero on success. */
KORRIN_API int32_t KORRIN_CALL Korrin_Logout(int32_t login);

/* ---- Alarms ------------------------------------------------------------- */

KORRIN_API int32_t KORRIN_CALL Korrin_StartAlarm(int32_t login);   /* nonzero on success */
KORRIN_API int32_t KORRIN_CALL Korrin_StopAlarm(int32_t login);    /* nonzero on success */

/* ---- Configuration ------------------------------------------------------ */

/* Reads the configuration (command, channel; channel -1 for the device) into
 * buffer; *returned gets its length. A code. */
KORRIN_API int32_t KORRIN_CALL Korrin_GetConfig(int32_t login, int32_t command, int32_t channel, void *buffer, int32_t size,
                                                int32_t *returned, int32_t waitMs);
/* Writes it. A code; KORRIN_ERR_SAVED_NEEDS_REBOOT is a saved write. */
KORRIN_API int32_t KORRIN_CALL Korrin_SetConfig(int32_t login, int32_t command, int32_t channel, const void *buffer, int32_t size,
                                                int32_t waitMs);
/* Writes to a device found by search, without login: command KORRIN_CONFIG_NETWORK,
 * channel -1, a KorrinNetworkConfig. A code; KORRIN_ERR_REFUSED for a wrong login. */
KORRIN_API int32_t KORRIN_CALL Korrin_SetConfigWithoutLogin(int32_t command, int32_t channel, const void *buffer, int32_t size,
                                                            int32_t waitMs);
/* Reads KORRIN_SPECIAL_CONFIG_SIZE bytes of a special configuration into buffer; nonzero on success. */
KORRIN_API int32_t KORRIN_CALL Korrin_GetSpecialConfig(int32_t login, void *buffer, int32_t kind, int32_t waitMs);

/* ---- Device log --------------------------------------------------------- */

/* Fills buffer (a KorrinLogAnswer; size at least its size) with the entries
 * from condition->Position on; nonzero on success. */
KORRIN_API int32_t KORRIN_CALL Korrin_QueryLog(int32_t login, const KorrinLogCondition *condition, void *buffer, int32_t size,
                                               int32_t waitMs);

/* ---- Live streams ------------------------------------------------------- */

/* Opens a stream; its frames go to the data callback set for it. A stream
 * (> 0), or 0. The first frame is an I-frame. */
KORRIN_API int32_t KORRIN_CALL Korrin_StartRealPlay(int32_t login, const KorrinClientInfo *client);
/* Stops it; nonzero on success. */
KORRIN_API int32_t KORRIN_CALL Korrin_StopRealPlay(int32_t stream, int32_t reserved);
/* Sets (or with null clears) the stream's data callback; nonzero on success. */
KORRIN_API int32_t KORRIN_CALL Korrin_SetRealDataCallback(int32_t stream, KorrinRealDataCallback callback, void *user);
/* Asks the device for an I-frame on the stream; nonzero on success. */
KORRIN_API int32_t KORRIN_CALL Korrin_MakeKeyFrame(int32_t login, int32_t channel, int32_t streamKind);

/* ---- Records, playback, download ---------------------------------------- */

/* Fills buffer (bufferBytes / sizeof(KorrinFileRecord) records at most) with
 * the records of the condition, oldest first; *found gets their number.
 * Nonzero on success (also when none was found). */
KORRIN_API int32_t KORRIN_CALL Korrin_FindFile(int32_t login, const KorrinFindCondition *condition, KorrinFileRecord *buffer,
                                               int32_t bufferBytes, int32_t *found, int32_t waitMs);
/* Plays a record file back; a playback (> 0), or 0. */
KORRIN_API int32_t KORRIN_CALL Korrin_PlayBackByFile(int32_t login, const KorrinFileRecord *file, KorrinPositionCallback position,
                                                     KorrinPlayDataCallback data, void *user);
/* Plays the time range back; a playback (> 0), or 0. */
KORRIN_API int32_t KORRIN_CALL Korrin_PlayBackByTime(int32_t login, const KorrinTimeCondition *condition, KorrinPlayDataCallback data,
                                                     void *dataUser, KorrinPositionCallback position, void *positionUser);
KORRIN_API int32_t KORRIN_CALL Korrin_StopPlayBack(int32_t playback);   /* nonzero on success */
/* KorrinPlaybackAction with its value; nonzero on success. */
KORRIN_API int32_t KORRIN_CALL Korrin_PlayBackControl(int32_t playback, int32_t action, int32_t value);
/* Downloads a record file into localPath (private frame format); a download (> 0), or 0. */
KORRIN_API int32_t KORRIN_CALL Korrin_DownloadByFile(int32_t login, const KorrinFileRecord *file, const char *localPath,
                                                     KorrinPositionCallback position, void *user, int32_t reserved);
/* Downloads the time range into a file of folder that it names itself; the
 * name is left in condition->FileName. nameFile: 1. A download (> 0), or 0. */
KORRIN_API int32_t KORRIN_CALL Korrin_DownloadByTime(int32_t login, KorrinTimeCondition *condition, const char *folder,
                                                     int32_t nameFile, KorrinPositionCallback position, void *user,
                                                     int32_t reserved);
KORRIN_API int32_t KORRIN_CALL Korrin_StopDownload(int32_t download);   /* nonzero on success */

/* ---- PTZ ---------------------------------------------------------------- */

/* Commands 0 to 13 (KorrinPtzCommand) at a speed 1..8; stop 1 ends the movement. Nonzero on success. */
KORRIN_API int32_t KORRIN_CALL Korrin_PTZControl(int32_t login, int32_t channel, int32_t command, int32_t stop, int32_t speed);
/* Every command with three values; nonzero on success. */
KORRIN_API int32_t KORRIN_CALL Korrin_PTZControlEx(int32_t login, int32_t channel, int32_t command, int32_t p1, int32_t p2,
                                                   int32_t p3, int32_t stop);
/* KORRIN_PTZ_POSITION with params = {p1, p2, p3, stop} as four int32; nonzero on success. */
KORRIN_API int32_t KORRIN_CALL Korrin_PTZControlWithParams(int32_t login, int32_t channel, const int32_t *params);

/* ---- Device control ----------------------------------------------------- */

KORRIN_API int32_t KORRIN_CALL Korrin_Reboot(int32_t login, int32_t reserved, int32_t waitMs);       /* nonzero on success */
KORRIN_API int32_t KORRIN_CALL Korrin_SetDeviceTime(int32_t login, const KorrinTime *time);         /* nonzero on success */

/* ---- LAN search --------------------------------------------------------- */

/* Fills buffer with one KorrinLanDevice per device that answered within
 * waitMs; *returned gets the bytes written. Nonzero on success. */
KORRIN_API int32_t KORRIN_CALL Korrin_SearchDevice(char *buffer, int32_t size, int32_t *returned, int32_t waitMs);
/* Calls callback once per device that answered, on a library thread, and
 * returns after the last call; nonzero on success. */
KORRIN_API int32_t KORRIN_CALL Korrin_SearchDeviceEach(KorrinLanDeviceCallback callback, void *user, int32_t waitMs);

/* ---- Talk --------------------------------------------------------------- */

/* Opens talk; the device's audio goes to callback. A talk (> 0), or 0. */
KORRIN_API int32_t KORRIN_CALL Korrin_StartTalk(int32_t login, KorrinTalkDataCallback callback, void *user);
/* Sends one talk upload frame (8-byte header and G.711); nonzero on success. */
KORRIN_API int32_t KORRIN_CALL Korrin_SendTalkData(int32_t talk, const char *buffer, int32_t length);
KORRIN_API int32_t KORRIN_CALL Korrin_StopTalk(int32_t talk);   /* nonzero on success */

/* ---- Firmware upgrade --------------------------------------------------- */

/* Sends the firmware file to the device (file) or lets it fetch its newest
 * build (online); the course goes to callback. An upgrade (> 0), or 0. */
KORRIN_API int32_t KORRIN_CALL Korrin_StartUpgrade(int32_t login, const char *firmwarePath, int32_t reserved,
                                                   KorrinUpgradeCallback callback, void *user);
KORRIN_API int32_t KORRIN_CALL Korrin_StartOnlineUpgrade(int32_t login, const char *firmwarePath, int32_t reserved,
                                                         KorrinUpgradeCallback callback, void *user);
/* KorrinUpgradeState, or 0 for an unknown upgrade. */
KORRIN_API int32_t KORRIN_CALL Korrin_GetUpgradeState(int32_t upgrade);
/* Ends the upgrade (a running one is abandoned); nonzero on success. */
KORRIN_API int32_t KORRIN_CALL Korrin_CloseUpgrade(int32_t upgrade);
