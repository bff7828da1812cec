/* TarskClient: the fixed-layout records that the exports and events exchange
 * with the GUI program, and the result codes of the exports.
 *
 * Integers are little-endian and fixed-width; texts are zero-terminated 8-bit
 * texts in the local code page, kept in fixed arrays: a text that fills its
 * array is cut and not terminated, so read them with a bound (qstrnlen).
 * Records that hold only integers and char arrays keep their byte layout on
 * every platform; each size is checked below. */
#pragma once

#include <stdint.h>
#include <string.h>

#ifdef __cplusplus
#include <list>
#include <string>
#define TARSK_STATIC_ASSERT(cond, msg) static_assert(cond, msg)
#else
#define TARSK_STATIC_ASSERT(cond, msg) _Static_assert(cond, msg)
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Result codes ------------------------------------------------------ */

enum Tarsk_ResultCode {
  TARSK_CLIENT_SUCCESS = 1,
  TARSK_CLIENT_ERROR_INVALID_PARAM = -1,      /* bad argument, or a failure without a code of its own */
  TARSK_CLIENT_ERROR_DEVICE_NOTEXIST = -2,    /* device not found, or a first/next walk at its end */
  TARSK_CLIENT_ERROR_DEVICE_OFFLINE = -3,     /* device not logged in */
  TARSK_CLIENT_ERROR_TIMEOUT = -4,
  TARSK_CLIENT_ERROR_CONNECT_SERVER = -5,     /* connection to the server failed */
  TARSK_CLIENT_ERROR_GROUP_NOTEXIST = -6,
  TARSK_CLIENT_ERROR_PASSWORD = -7,           /* wrong password */
  TARSK_CLIENT_ERROR_USER_NOTEXIST = -8,
  TARSK_CLIENT_ERROR_DEVICE_LIB_10 = -10,     /* further device-library errors, mapped per vendor */
  TARSK_CLIENT_ERROR_DEVICE_LIB_11 = -11,
  TARSK_CLIENT_ERROR_DEVICE_NAMEHASEXIST = -12,
  TARSK_CLIENT_ERROR_NO_RIGHT = -15,          /* the device user lacks the right */
  TARSK_CLIENT_ERROR_DEVICE_LIB_21 = -21,
  TARSK_CLIENT_ERROR_WINDOW_IDLE = -23,       /* no playing or opened window for the request */
  TARSK_CLIENT_ERROR_NOT_SUPPORTED = -25,
  TARSK_CLIENT_ERROR_USER_LOCKED = -27,       /* the device user is locked */
  TARSK_CLIENT_ERROR_USER_BLACKLISTED = -28,  /* the client is on the device's block list */
  TARSK_CLIENT_ERROR_VIEW_NAMEHASEXIST = -33,
  TARSK_CLIENT_ERROR_WINDOW_NOTEXIST = -37,
  TARSK_CLIENT_ERROR_USER_HASEXIST = -38,
  TARSK_CLIENT_ERROR_DEVICE_LIB_40 = -40,
  TARSK_CLIENT_ERROR_DEVICE_LIB_41 = -41,
  TARSK_CLIENT_ERROR_DEVICE_LIB_42 = -42,
  /* Adding a device: the list already holds 1000 devices. Saving a device
   * configuration: saved, takes effect after the device reboots. */
  TARSK_CLIENT_ERROR_DEVICE_FULL_OR_REBOOT = -100
};

/* ---- Devices ----------------------------------------------------------- */

/* One device of the device list. */
typedef struct Tarsk_DeviceInfo {
  int32_t ID;                 /* given by the device store; 0 in a new record */
  int32_t GroupID;            /* 0 for devices of a cloud account */
  char Name[64];              /* the address when the caller gives none */
  char Address[64];           /* IP address or host name */
  char UserName[64];          /* default "admin" */
  char Password[64];          /* plain text; enciphered only in the database */
  char MAC[32];               /* as the device reports it */
  char CloudID[64];           /* serial number at the cloud service */
  int32_t Port;               /* default 34567 */
  int32_t AnalogChan;
  int32_t DigitalChan;
  int32_t AlarmInputChan;
  int32_t AlarmChan;          /* alarm outputs */
  int32_t status;             /* 1 after a successful login, else the connector's result */
  int32_t LoginType;          /* 0 by address, 2 by cloud serial, -1 by serial found by a LAN search */
  int32_t LoginHandle;        /* open login in the connector; 0 or less when not logged in */
  int32_t DeviceType;         /* default 2 */
  int32_t Vendor;             /* DeviceVendor: 0 maker's, 1 ONVIF, 2 Hikvision, 3 Dahua */
  int32_t Reserved400;        /* zero */
  int32_t FromCloudAccount;   /* 1 when a cloud account's login added the device */
  int32_t UpgradeLoginHandle; /* login a firmware upgrade opened; 0 when none */
  int32_t RefCount;           /* holders of the data hub's copy; 1 in a new record */
  int32_t Removed;            /* the hub dropped the device while a holder still used it */
} Tarsk_DeviceInfo;
TARSK_STATIC_ASSERT(sizeof(Tarsk_DeviceInfo) == 420, "Tarsk_DeviceInfo is 420 bytes");

/* One device found by a LAN search; all vendors' answers merged. */
typedef struct Tarsk_LanDeviceInfo {
  char Name[64];              /* name reported by the device */
  char IP[16];                /* dotted IPv4 */
  char Mask[16];
  char Gateway[16];
  char SerialNo[64];          /* derived from the MAC when the device reports none */
  char MAC[32];               /* 17 characters with colons */
  int32_t Port;               /* default 34567 */
  int32_t SearchPort2;        /* further port or setting of the search answer */
  int32_t SearchPort3;        /* further port or setting of the search answer */
  int32_t SearchValue220;     /* further values of the vendor-0 answer */
  int32_t SearchValue224;
  uint8_t Reserved228[4];
  int32_t SearchValue232;
  int32_t SearchValue236;
  uint8_t SearchFlag240;      /* further flag of the vendor-0 answer */
  uint8_t Reserved241[3];
  int32_t Vendor;             /* DeviceVendor of the answer */
  int32_t DeviceType;         /* vendor-specific value (ONVIF: of the answer; vendor 0: 0) */
  int32_t Reserved252[3];
} Tarsk_LanDeviceInfo;
TARSK_STATIC_ASSERT(sizeof(Tarsk_LanDeviceInfo) == 264, "Tarsk_LanDeviceInfo is 264 bytes");

typedef struct Tarsk_DeviceGroupInfo {
  int32_t ID;
  char Name[64];
} Tarsk_DeviceGroupInfo;
TARSK_STATIC_ASSERT(sizeof(Tarsk_DeviceGroupInfo) == 68, "Tarsk_DeviceGroupInfo is 68 bytes");

/* ---- Users ------------------------------------------------------------- */

typedef struct Tarsk_UserInfo {
  int32_t ID;                 /* users.db row id; 2 for a cloud account */
  char Name[64];
  char Password[64];          /* plain text */
  int32_t Source;             /* 0 local account, 1 cloud account */
  int32_t Type;               /* 0 built-in administrator, 1 added later (and cloud) */
  int32_t Right;              /* bit set of rights; 65535 all */
} Tarsk_UserInfo;
TARSK_STATIC_ASSERT(sizeof(Tarsk_UserInfo) == 144, "Tarsk_UserInfo is 144 bytes");

/* ---- Tour and view projects -------------------------------------------- */

/* What one window of a project shows. */
typedef struct Tarsk_ProjectWindow {
  uint8_t Valid;              /* 1 when the window shows a channel */
  uint8_t Reserved[3];
  int32_t DeviceId;
  int32_t Channel;
  int32_t Stream;             /* 0 main, 1 sub */
} Tarsk_ProjectWindow;
TARSK_STATIC_ASSERT(sizeof(Tarsk_ProjectWindow) == 16, "Tarsk_ProjectWindow is 16 bytes");

#define TARSK_PROJECT_WINDOWS 64

/* The form the tour exports hand out and take. */
typedef struct Tarsk_TourProject {
  int32_t Index;
  char Name[64];
  int32_t StayTime;           /* seconds */
  Tarsk_ProjectWindow Windows[TARSK_PROJECT_WINDOWS];
  int32_t WindowMode;         /* number of windows of the layout */
} Tarsk_TourProject;

/* The form the view exports hand out and take. */
typedef struct Tarsk_ViewProject {
  int32_t ID;
  char Name[64];
  int32_t Unused68;           /* neither read nor written by the view store */
  int32_t WindowMode;
  Tarsk_ProjectWindow Windows[TARSK_PROJECT_WINDOWS];
} Tarsk_ViewProject;

/* A tour or a view project: the same 1100 bytes in two layouts. */
typedef union Tarsk_ProjectInfo {
  Tarsk_TourProject Tour;
  Tarsk_ViewProject View;
} Tarsk_ProjectInfo;
TARSK_STATIC_ASSERT(sizeof(Tarsk_TourProject) == 1100, "tour form is 1100 bytes");
TARSK_STATIC_ASSERT(sizeof(Tarsk_ViewProject) == 1100, "view form is 1100 bytes");
TARSK_STATIC_ASSERT(sizeof(Tarsk_ProjectInfo) == 1100, "Tarsk_ProjectInfo is 1100 bytes");

/* ---- Record files and logs --------------------------------------------- */

/* One record file, on a device or in the local record store. */
typedef struct Tarsk_RecordInfo {
  int32_t DeviceId;
  int32_t Channel;
  int32_t WindowNumber;       /* local file: window it was recorded in; device file: 0 */
  int32_t Source;             /* 0 local file, 1 file on the device */
  int32_t RecordType;
  int32_t DeviceValue;        /* device file: a further value of its record */
  int32_t FileSize;           /* KiB for local files */
  int32_t Vendor;             /* local file: DeviceVendor of the stream; device file: 0 */
  char FileName[112];         /* local path, or file name on the device */
  int64_t BeginTime;          /* seconds since 1970 */
  int64_t EndTime;
} Tarsk_RecordInfo;
TARSK_STATIC_ASSERT(sizeof(Tarsk_RecordInfo) == 160, "Tarsk_RecordInfo is 160 bytes");

/* One log record: a device log entry, an alarm or an operation. */
typedef struct Tarsk_LogInfo {
  int32_t LogType;            /* 0 operation, 1 alarm */
  int32_t SubType;            /* alarms: 0 video loss, 1 alarm input, 2 motion, 4 blind */
  int32_t Year;
  int32_t Month;              /* 1..12 */
  int32_t Day;
  int32_t Reserved20;
  int32_t Hour;
  int32_t Minute;
  int32_t Second;
  int32_t Reserved36;
  int32_t DeviceId;
  int32_t Channel;
  char FirstText[64];         /* filled by the device log query */
  int32_t RowId;              /* -1 for a new record */
  char Text[64];
  int32_t Status;
} Tarsk_LogInfo;
TARSK_STATIC_ASSERT(sizeof(Tarsk_LogInfo) == 184, "Tarsk_LogInfo is 184 bytes");

/* ---- Recording ---------------------------------------------------------- */

/* The recording schedule of one window. */
typedef struct Tarsk_RecordPlan {
  int32_t WindowNumber;
  uint8_t Enable;             /* 1 scheduled recording on; default 0 */
  uint8_t Reserved5;
  int16_t DaysOfWeek;         /* default 1 */
  int32_t Begin;              /* second of the day 0..86399; default 0 */
  int32_t End;                /* default 86399 */
  uint8_t bDaysWeek;          /* 1 when the day flags apply */
  uint8_t bMon;
  uint8_t bTue;
  uint8_t bWedn;
  uint8_t bThur;
  uint8_t bFri;
  uint8_t bSat;
  uint8_t bSun;
} Tarsk_RecordPlan;
TARSK_STATIC_ASSERT(sizeof(Tarsk_RecordPlan) == 24, "Tarsk_RecordPlan is 24 bytes");

/* A download by time. The two 64-bit times align the record to 8 bytes, so it
 * ends with 4 bytes of padding after the file name. */
typedef struct Tarsk_DownloadTimeInfo {
  int32_t DeviceId;
  int32_t Channel;
  int32_t RecordType;         /* set by the caller, not read by the core */
  int32_t Reserved12;
  int64_t BeginTime;          /* seconds since 1970; the core reads the low 32 bits */
  int64_t EndTime;
  char FileName[108];         /* name to give the download */
} Tarsk_DownloadTimeInfo;
TARSK_STATIC_ASSERT(sizeof(Tarsk_DownloadTimeInfo) == 144, "Tarsk_DownloadTimeInfo is 144 bytes");

/* ---- Alarm settings ----------------------------------------------------- */

#define TARSK_ALARM_TYPES 7
#define TARSK_SOUND_FILE_SIZE 256

/* What the core does on one alarm type of a channel. The sound file is a
 * fixed text as wide as its database column, so the record can cross the
 * interface by value. */
typedef struct Tarsk_AlarmTypeSettings {
  int32_t Type;               /* the alarm kind k, 0..6 */
  uint8_t Enable;             /* default 0 */
  uint8_t Sound;              /* default 1 */
  uint8_t MaxWnd;             /* default 0 */
  uint8_t Reserved7;
  char SoundFile[TARSK_SOUND_FILE_SIZE]; /* local 8-bit path; empty for none */
} Tarsk_AlarmTypeSettings;
TARSK_STATIC_ASSERT(sizeof(Tarsk_AlarmTypeSettings) == 264, "Tarsk_AlarmTypeSettings is 264 bytes");

/* The alarm settings of one device channel; its lock lives in the store. */
typedef struct Tarsk_AlarmSettings {
  int32_t DeviceId;
  int32_t Channel;
  Tarsk_AlarmTypeSettings Types[TARSK_ALARM_TYPES];
} Tarsk_AlarmSettings;
TARSK_STATIC_ASSERT(sizeof(Tarsk_AlarmSettings) == 8 + 7 * 264, "Tarsk_AlarmSettings is 1856 bytes");

/* ---- Default records ---------------------------------------------------- */

static inline void initDeviceInfo(Tarsk_DeviceInfo* info)
{
  memset(info, 0, sizeof(*info));
  memcpy(info->UserName, "admin", 6);
  info->Port = 34567;
  info->DeviceType = 2;
  info->RefCount = 1;
}

static inline void initLanDeviceInfo(Tarsk_LanDeviceInfo* info)
{
  memset(info, 0, sizeof(*info));
  info->Port = 34567;
}

static inline void initRecordPlan(Tarsk_RecordPlan* plan)
{
  memset(plan, 0, sizeof(*plan));
  plan->DaysOfWeek = 1;
  plan->End = 86399;
}

static inline void initAlarmSettings(Tarsk_AlarmSettings* settings, int32_t deviceId, int32_t channel)
{
  int k;
  memset(settings, 0, sizeof(*settings));
  settings->DeviceId = deviceId;
  settings->Channel = channel;
  for (k = 0; k < TARSK_ALARM_TYPES; ++k) {
    settings->Types[k].Type = k;
    settings->Types[k].Sound = 1;
  }
}

#ifdef __cplusplus
}

/* The local recording settings. It holds a list of the standard library, so
 * the caller and the core share one C++ run-time and the caller constructs it;
 * each side copies the list element by element. */
struct Tarsk_RecordSettings {
  int32_t LeaveSpace = 5000;
  int32_t PackageTime = 0;
  uint8_t IsCover = 0;        /* 1: overwrite old records when the disks are full */
  uint8_t Reserved9[3] = {0, 0, 0};
  std::list<std::string> Disks; /* record folders, local 8-bit paths */
};
#endif

#undef TARSK_STATIC_ASSERT
