/* TarskClient: the classes and codes of the events that the event callback
 * (Tarsk_Client_Callback, registered by Tarsk_Client_Init) receives.
 *
 * The callback's first two arguments are the event class and the code within
 * the class; arguments 3 to 8 are six values whose meaning each code below
 * gives as "3: ..., 8: ..." (positions not named are 0). A value is an integer
 * or a pointer to a record, a text or a buffer that is valid only during the
 * call; texts are zero-terminated 8-bit texts in the local code page. */
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

enum Tarsk_EventClass {
  TARSK_EVENT_CLASS_DEVICE = 1,   /* device and record results */
  TARSK_EVENT_CLASS_REALPLAY = 2, /* real-play state */
  TARSK_EVENT_CLASS_WINDOW = 3,   /* windows, recording, playback, download, logs */
  TARSK_EVENT_CLASS_CONFIG = 4,   /* device configuration and upgrade */
  TARSK_EVENT_CLASS_TEXT = 7,     /* texts for the operator */
  TARSK_EVENT_CLASS_ALARM = 8     /* device alarms; the code is the alarm kind */
};

/* Class 1: device and record results. */
enum Tarsk_DeviceEvent {
  /* 3: device id, 5: 1. The device's stored record changed. */
  TARSK_EVENT_DEVICE_CHANGED = 1,
  /* 3: device id, 5: login result (1 or more logged in, 0 or less failed). */
  TARSK_EVENT_DEVICE_LOGIN_RESULT = 3,
  /* 3: device id. The device was disconnected. */
  TARSK_EVENT_DEVICE_DISCONNECTED = 4,
  /* 3: device id. Talk started on the device. */
  TARSK_EVENT_DEVICE_TALK_STARTED = 5,
  /* 3: device id. Talk stopped on the device. */
  TARSK_EVENT_DEVICE_TALK_STOPPED = 6,
  /* 3: device id, 5: 1 success, 0 failure. A reboot finished. */
  TARSK_EVENT_DEVICE_REBOOT_RESULT = 7,
  /* 3: device id, 5: result. Sent for a device-control result no sender raises. */
  TARSK_EVENT_DEVICE_CONTROL_RESULT = 8,
  /* 3: device id, 5: 1 success, 0 failure. Clock synchronisation finished. */
  TARSK_EVENT_DEVICE_TIME_SYNC_RESULT = 9,
  /* 3: device id, 5: entry count of the page, 6: Tarsk_LogInfo*. One device log record. */
  TARSK_EVENT_DEVICE_LOG_RECORD = 10,
  /* 3: device id, 4: 1 a previous page exists, 5: 1 a next page exists, 6: the page data. */
  TARSK_EVENT_DEVICE_LOG_PAGING = 11,
  /* 3: device id; found: 5 a count, 6 Tarsk_RecordInfo*; failed: 4 a value, 5 the negative
   * result, 6 null (never read the record then). */
  TARSK_EVENT_DEVICE_RECORD_FOUND = 12,
  /* 3: device id, 4: channel, 5: window number. Scheduled recording started. */
  TARSK_EVENT_DEVICE_SCHEDULE_RECORD_STARTED = 13,
  /* 3: device id, 4: channel, 5: -1. Scheduled recording stopped. */
  TARSK_EVENT_DEVICE_SCHEDULE_RECORD_STOPPED = 14
};

/* Class 2: real-play state. */
enum Tarsk_RealPlayEvent {
  /* 3: device id, 4: channel, 5: stream, 8: 0 success, negative failure. An open ended. */
  TARSK_EVENT_REALPLAY_OPEN_RESULT = 0,
  /* 3: device id, 4: channel, 5: window number. A window's real play was closed. */
  TARSK_EVENT_REALPLAY_CLOSED = 1,
  /* 3: device id, 4: channel, 5: window number, 8: stream type. Closed: device disconnected. */
  TARSK_EVENT_REALPLAY_CLOSED_BY_DISCONNECT = 3
};

/* Class 3: windows, recording, playback, download and log events. */
enum Tarsk_WindowEvent {
  /* 3: device id, 4: channel, 5: window number, 8: result of the open (0 or more). */
  TARSK_EVENT_WINDOW_VIDEO_SHOWN = 0,
  /* 3: device id, 4: channel, 5: window number. A live window was closed. */
  TARSK_EVENT_WINDOW_LIVE_CLOSED = 1,
  /* 3: device id, 4: channel, 5: window number (-1 by channel), 6: file path text. */
  TARSK_EVENT_WINDOW_CAPTURED = 2,
  /* 3: device id, 4: channel, 5: window number, 6: record state (non-zero). */
  TARSK_EVENT_WINDOW_RECORD_STARTED = 3,
  /* 3: device id, 4: channel, 5: window number, 6: record state. */
  TARSK_EVENT_WINDOW_RECORD_STOPPED = 4,
  /* 3: window number, 4: new width, 5: new height. The picture size changed. */
  TARSK_EVENT_WINDOW_PICTURE_SIZE = 7,
  /* 3: device id, 4: channel, 5: window number. A device playback opened. */
  TARSK_EVENT_WINDOW_PLAYBACK_OPENED = 8,
  /* 3: device id, 4: channel, 5: window number. A device playback closed. */
  TARSK_EVENT_WINDOW_PLAYBACK_CLOSED = 9,
  /* 3: device id, 4: channel, 5: download id, 6: device file name text, 7: local path text,
   * 8: progress in thousandths (1000 finished). Download by file. */
  TARSK_EVENT_WINDOW_DOWNLOAD_FILE_PROGRESS = 10,
  /* 3: device id, 4: channel, 5: download id, 6: requested file name text, 7: local path
   * text, 8: progress in thousandths. Download by time. */
  TARSK_EVENT_WINDOW_DOWNLOAD_TIME_PROGRESS = 11,
  /* 3: device id, 4: channel, 5: -1 refused (channel busy) or -2 stopped, 6: file name text. */
  TARSK_EVENT_WINDOW_DOWNLOAD_FILE_REFUSED = 12,
  /* 3: device id, 4: channel, 5: -1, 6: requested file name text. Channel busy. */
  TARSK_EVENT_WINDOW_DOWNLOAD_TIME_REFUSED = 13,
  /* 3: device id, 4: channel, 5: 1 now paused, 0 playing. */
  TARSK_EVENT_WINDOW_PLAYBACK_PAUSED = 14,
  /* 3: device id, 4: channel, 5: 0 started, 1 stopped, 6: 0, 7: window number,
   * 8: 1 from the device, 0 local file. */
  TARSK_EVENT_WINDOW_PLAYBACK_STATE = 15,
  /* 3: device id, 4: channel, 5: new speed (1024 normal), 8: window number. */
  TARSK_EVENT_WINDOW_PLAYBACK_SPEED = 16,
  /* 5: window mode of the project. A tour step changed the layout. */
  TARSK_EVENT_WINDOW_TOUR_LAYOUT = 17,
  /* 3: device id, 4: channel, 5: PTZ command, 6: 0. A pan or tilt movement started. */
  TARSK_EVENT_WINDOW_PTZ_STARTED = 18,
  /* 3: device id, 4: channel, 5: 1 sound on, 0 off, 6: 0. */
  TARSK_EVENT_WINDOW_SOUND_SWITCHED = 19,
  /* 3: device id, 4: channel, 5: -1. A channel's colour was set. */
  TARSK_EVENT_WINDOW_COLOR_SET = 20,
  /* 3, 4, 5: -1. The data hub finished its start-up. */
  TARSK_EVENT_WINDOW_STARTUP_DONE = 21,
  /* 3, 4, 5: -1, 6: the removed Tarsk_ProjectInfo*. A view project is being removed. */
  TARSK_EVENT_WINDOW_VIEW_REMOVING = 22
};

/* Class 4: device configuration and upgrade. */
enum Tarsk_ConfigEvent {
  /* 3: device id, 4: channel, 5: configuration type, 6: record buffer, 7: length (type 61:
   * the search's flag; type 49: the stream), 8: result. */
  TARSK_EVENT_CONFIG_READ = 0,
  /* 3: device id, 4: channel, 5: configuration type, 6: result. */
  TARSK_EVENT_CONFIG_SAVED = 1,
  /* 3: device id, 4: channel, 5: configuration type, 6: the table, 8: stream. */
  TARSK_EVENT_CONFIG_STREAM_BITRATES = 2,
  /* 3: device id, 4: channel, 5: stream, 6: the table, 8: the rate the stream's quality
   * picks (kbit/s), or a failure. Encode bit rates. */
  TARSK_EVENT_CONFIG_ENCODE_BITRATES = 3,
  /* 3: device id, 5: result, 6: the names buffer. Channel names arrived. */
  TARSK_EVENT_CONFIG_CHANNEL_NAMES = 4,
  /* 3: device id, 4, 5, 8: the values of a configuration result no sender raises. */
  TARSK_EVENT_CONFIG_OTHER_RESULT = 5,
  /* 3: device id, 4: mode, 5: progress 0..100, 6: state, 7: error code, 8: upgrade handle.
   * End of a batch with no device left: 3: -1, 4: 2, 5: 0, 6 and 7: empty texts, 8: -1. */
  TARSK_EVENT_CONFIG_UPGRADE_PROGRESS = 6
};

/* Class 7: texts. */
enum Tarsk_TextEvent {
  /* 5: the text's length when above 0, 6: the text; a store's database could
   * not be opened or created. */
  TARSK_EVENT_TEXT_MESSAGE = 0,
  /* 6: the text. A text to show the operator; no sender of the core raises it. */
  TARSK_EVENT_TEXT_OPERATOR = 1
};

/* Class 8: device alarms. The code is the alarm kind; kinds not named here
 * pass as they come. 3: device id, 4: channel, 5: alarm time (seconds since
 * 1970), 6: the third value of the device's alarm record, its state: for the
 * maker's devices 0 an alarm that begins and 1 one that ends, but for an
 * alarm input 1 begins and 0 ends. */
enum Tarsk_AlarmEvent {
  TARSK_EVENT_ALARM_VIDEO_LOSS = 0,
  TARSK_EVENT_ALARM_INPUT = 1,
  TARSK_EVENT_ALARM_MOTION = 2,
  TARSK_EVENT_ALARM_BLIND = 4
};

#ifdef __cplusplus
}
#endif
