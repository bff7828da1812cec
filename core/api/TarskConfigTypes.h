/* TarskClient: the device configuration types, the number that
 * Tarsk_Client_GetDeviceConfig and Tarsk_Client_SetDeviceConfig take to pick
 * one fixed-size record of a maker's device.
 *
 * The type travels as an int32 through the exports and the events (event 4/0
 * and 4/1 name it in their fifth argument); the enum only names the values.
 * Numbers without a name here (12, 13, 68 to 92, 94 and above, negatives) have
 * neither a read nor a save. */
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

enum DeviceConfigType {
  CFG_TYPE_SYSTEM_FUNCTION = 0,         /* the device's abilities, 139 bytes, read only */
  CFG_TYPE_SYSTEM_VERSION = 1,          /* 440 bytes, read only */
  CFG_TYPE_NET_COMMON = 2,              /* 2980 bytes */
  CFG_TYPE_NET_DAS = 3,
  CFG_TYPE_NET_CLOUD = 4,
  CFG_TYPE_NET_EMAIL = 5,
  CFG_TYPE_NET_EMAIL_TEST = 6,          /* save only: a test mail with the e-mail record */
  CFG_TYPE_NET_FTP = 7,
  CFG_TYPE_NET_DDNS = 8,
  CFG_TYPE_NET_PPPOE = 9,
  CFG_TYPE_NET_RTSP = 10,               /* the network record; a save sends its RTSP part */
  CFG_TYPE_NET_IP_FILTER = 11,
  CFG_TYPE_NET_NTP = 14,
  CFG_TYPE_NET_ARSP = 15,
  CFG_TYPE_NET_3G = 16,
  CFG_TYPE_NET_MOBILE = 17,
  CFG_TYPE_NET_UPNP = 18,
  CFG_TYPE_NET_WIFI = 19,
  CFG_TYPE_WIFI_SEARCH = 20,            /* 4484 bytes, read only */
  CFG_TYPE_NET_ALARM_CENTER = 21,
  CFG_TYPE_NET_PMS = 22,
  CFG_TYPE_NET_PMS_CLEAR_PHONE = 23,    /* save only, one int32 */
  CFG_TYPE_NET_PHONE = 24,
  CFG_TYPE_NET_PHONE_MMS = 25,
  CFG_TYPE_NET_DOMAIN_SERVER = 26,
  CFG_TYPE_NET_MORLITH = 27,
  CFG_TYPE_NET_KEYBOARD = 28,
  CFG_TYPE_NET_LOCAL_SDK_PLATFORM = 29,
  CFG_TYPE_NET_SPVMN = 30,
  CFG_TYPE_NET_VPN = 31,
  CFG_TYPE_STORAGE = 32,
  CFG_TYPE_RECORD = 33,                 /* per channel */
  CFG_TYPE_SNAPSHOT = 34,               /* per channel */
  CFG_TYPE_GENERAL = 35,                /* 8812 bytes */
  CFG_TYPE_RESUME_DEFAULT = 36,
  CFG_TYPE_ENCODE = 37,                 /* 1294324 bytes; a read is followed by two events 4/2 */
  CFG_TYPE_OUTPUT_MODE = 38,
  CFG_TYPE_ENCODE_SNAPSHOT = 39,
  CFG_TYPE_PTZ = 40,
  CFG_TYPE_CAMERA_PARAM = 41,           /* per channel */
  CFG_TYPE_ABNORMAL_ALARM = 42,
  CFG_TYPE_MOTION_ALARM = 43,           /* per channel */
  CFG_TYPE_SHELTER_ALARM = 44,          /* per channel */
  CFG_TYPE_VIDEO_LOSS_ALARM = 45,       /* per channel */
  CFG_TYPE_ALARM_IN = 46,               /* per channel; the read's flag names the inputs */
  CFG_TYPE_ALARM_OUT = 47,
  CFG_TYPE_CODE_STREAM_VALUE = 48,      /* the bit-rate query's table */
  CFG_TYPE_FRAME_CHANGE = 49,           /* the bit-rate query after a frame-rate change */
  CFG_TYPE_USER_MANAGE = 50,            /* 466228 bytes, read only */
  CFG_TYPE_USER_ADD = 51,               /* 51 to 57 save only */
  CFG_TYPE_GROUP_ADD = 52,
  CFG_TYPE_USER_MODIFY = 53,
  CFG_TYPE_GROUP_MODIFY = 54,
  CFG_TYPE_PASSWORD_MODIFY = 55,
  CFG_TYPE_USER_DELETE = 56,
  CFG_TYPE_GROUP_DELETE = 57,
  CFG_TYPE_USER_MANAGE_REFRESH = 58,    /* the user record read again */
  CFG_TYPE_DIGITAL_CHANNEL = 59,        /* 619688 bytes; also the _V2 calls */
  CFG_TYPE_DIGITAL_REMOTE_CHANNEL = 60, /* read only */
  CFG_TYPE_DEVICE_SEARCH = 61,          /* read only, a 102404-byte buffer; see Tarsk_Client_GetDeviceConfig */
  CFG_TYPE_MODIFY_DEVICE_IP = 62,       /* save only */
  CFG_TYPE_UART = 63,
  CFG_TYPE_AUTO_MAINTAIN = 64,
  CFG_TYPE_IMPORT_EXPORT = 65,
  CFG_TYPE_DECODER_CHANNEL_STATUS = 66, /* read only */
  CFG_TYPE_CHANNEL_MODE = 67,
  CFG_TYPE_VENDOR_SET = 93              /* save only: the device's own block of the caller's length */
};

#ifdef __cplusplus
}
static_assert(sizeof(DeviceConfigType) == 4, "a configuration type is an int32");
#else
_Static_assert(sizeof(enum DeviceConfigType) == 4, "a configuration type is an int32");
#endif
