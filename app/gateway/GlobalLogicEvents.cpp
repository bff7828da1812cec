// The gateway's translation of the core's events into signals. It runs on the
// core's threads and, for a few events, on the GUI thread inside an export
// call: it never blocks and copies whatever the core lends for the call only.
#include "GlobalLogic.h"

#include "AppSettings.h"
#include "ChannelKey.h"
#include "FixedText.h"
#include "TarskEvents.h"
#include "widgets/FancyMessageBox.h"

#include <cstring>
#include <ctime>

namespace {

constexpr int kOperatorTextLimit = 4096;  // a text event without a usable length
constexpr int kDecoderOutputModeConfig = 38;  // the configuration type of the decoder's output mode
constexpr int kBatchUpgradeMode = 2;

// Turns an event position into a text pointer without copying: 0 becomes a null pointer, which
// callers test, and the text is good only as long as its owner keeps it.
const char* textAt(intptr_t pointer)
{
  return reinterpret_cast<const char*>(pointer);
}

// Decodes local 8-bit text into a QString of its own, so the result outlives the callback. The
// limit counts bytes; reading stops there or at the first zero byte, so a text without a
// terminator is not read past it. A null pointer or a limit of 0 or less gives an empty string.
QString localText(intptr_t pointer, int limit = kOperatorTextLimit)
{
  const char* text = textAt(pointer);
  if (!text || limit <= 0)
    return QString();
  return QString::fromLocal8Bit(text, static_cast<qsizetype>(qstrnlen(text, static_cast<uint>(limit))));
}

// A zero-filled copy of a text, at most 255 characters.
QByteArray copiedText(intptr_t pointer)
{
  // The array is 256 bytes long whatever the text, and at most 255 are filled, so a zero byte
  // closes it: a 300-byte path keeps its first 255. Receivers must read it as a C string, since
  // size() says nothing about the text.
  QByteArray copy(CGlobalLogic::kCopiedTextBytes, '\0');
  if (const char* text = textAt(pointer))
    std::memcpy(copy.data(), text, qstrnlen(text, CGlobalLogic::kCopiedTextBytes - 1));
  return copy;
}

// Copies a fixed 128 bytes with no length to check against, so the pointer must lead to a full
// table. A null pointer gives an empty array, which a receiver can tell from a table of zeros.
QByteArray copiedTable(intptr_t pointer)
{
  if (!pointer)
    return QByteArray();
  return QByteArray(reinterpret_cast<const char*>(pointer), CGlobalLogic::kRateTableBytes);
}

bool alarmKindSwitchedOn(int32_t kind)
{
  switch (kind) {
  case TARSK_EVENT_ALARM_VIDEO_LOSS: return settingAlarmVideoLoss();
  case TARSK_EVENT_ALARM_INPUT: return settingAlarmIOAlarm();
  case TARSK_EVENT_ALARM_MOTION: return settingAlarmMotionDetect();
  case TARSK_EVENT_ALARM_BLIND: return settingAlarmBlindDetect();
  default: return false;
  }
}

Tarsk_LogInfo alarmRecord(int32_t kind, intptr_t device, intptr_t channel, intptr_t time, intptr_t state)
{
  Tarsk_LogInfo record{};
  record.LogType = 1;
  record.SubType = kind;
  const std::time_t when = static_cast<std::time_t>(time);
  std::tm parts{};
  localtime_r(&when, &parts);
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 become 2024 and 1.
  record.Year = parts.tm_year + 1900;
  record.Month = parts.tm_mon + 1;
  record.Day = parts.tm_mday;
  record.Hour = parts.tm_hour;
  record.Minute = parts.tm_min;
  record.Second = parts.tm_sec;
  record.DeviceId = static_cast<int32_t>(device);
  record.Channel = static_cast<int32_t>(channel);
  record.RowId = -1;
  record.Status = static_cast<int32_t>(state);
  return record;
}

// Copies the bytes of a lent record so that a queued signal can carry it after the callback
// returns. Record must be plain data, the pointer must lead to a whole one, and a null pointer
// gives a record of zeros.
template <typename Record>
Record copiedRecord(intptr_t pointer)
{
  Record record{};
  if (pointer)
    std::memcpy(&record, reinterpret_cast<const void*>(pointer), sizeof(record));
  return record;
}

// Keeps the low 32 bits of a position, so it suits channels, windows and results but not pointers.
int number(intptr_t value)
{
  return static_cast<int>(value);
}

}  // namespace

// The core hands back the gateway pointer as user; without it the event is dropped. The class
// picks a handler, which gives the positions their meaning for its code, and the return value is 0
// whatever happened.
int32_t TARSK_CALL CGlobalLogic::clientEventCallback(int32_t eventClass, int32_t code, intptr_t a, intptr_t b,
                                                     intptr_t c, intptr_t p, intptr_t data, intptr_t d, intptr_t user)
{
  auto* self = reinterpret_cast<CGlobalLogic*>(user);
  if (!self)
    return 0;
  // The braces fill EventValues in the order its members are declared, so the two orders must stay
  // alike.
  const EventValues values{a, b, c, p, data, d};
  switch (eventClass) {
  case TARSK_EVENT_CLASS_DEVICE: self->onDeviceEvent(code, values); break;
  case TARSK_EVENT_CLASS_REALPLAY: self->onRealPlayEvent(code, values); break;
  case TARSK_EVENT_CLASS_WINDOW: self->onWindowEvent(code, values); break;
  case TARSK_EVENT_CLASS_CONFIG: self->onConfigEvent(code, values); break;
  case TARSK_EVENT_CLASS_TEXT: onTextEvent(code, values); break;
  case TARSK_EVENT_CLASS_ALARM: self->onAlarmEvent(code, values); break;
  default: break;
  }
  return 0;
}

void CGlobalLogic::onTextEvent(int32_t code, const EventValues& values)
{
  const intptr_t text = values.p;
  if (code == TARSK_EVENT_TEXT_MESSAGE) {
    // A store's text says how long it is when it knows.
    const int length = values.c > 0 ? number(values.c) : kOperatorTextLimit;
    FancyMessageBox::postMessage(localText(text, length));
  } else if (code == TARSK_EVENT_TEXT_OPERATOR) {
    FancyMessageBox::postMessage(localText(text));
  }
}

// The event names only the device, so its record is fetched anew; if the core does not return 1,
// nothing is emitted.
void CGlobalLogic::announceDeviceRecord(long device)
{
  Tarsk_DeviceInfo info{};
  if (Tarsk_Client_GetDeviceInfo(static_cast<int32_t>(device), &info) == 1)
    emit updateDeviceInfo(info);
}

void CGlobalLogic::onDeviceEvent(int32_t code, const EventValues& values)
{
  const long device = values.a;
  switch (code) {
  case TARSK_EVENT_DEVICE_CHANGED: announceDeviceRecord(device); break;
  case TARSK_EVENT_DEVICE_LOGIN_RESULT: {
    const int result = number(values.c);
    // Positive results are folded into 1 because onUpdateDeviceStatus takes exactly 1 as
    // connected: 5 becomes 1, while 0 and -3 pass unchanged and count as disconnected.
    emit updateDeviceStatus(device, result > 0 ? 1 : result);
    announceDeviceRecord(device);
    break;
  }
  case TARSK_EVENT_DEVICE_DISCONNECTED: emit updateDeviceStatus(device, 0); break;
  case TARSK_EVENT_DEVICE_TALK_STARTED: onUpdateTalkStatus(device, 1); break;
  case TARSK_EVENT_DEVICE_TALK_STOPPED: onUpdateTalkStatus(device, 0); break;
  case TARSK_EVENT_DEVICE_REBOOT_RESULT: emit notifyRebootResult(device, number(values.c)); break;
  case TARSK_EVENT_DEVICE_LOG_RECORD: {
    const int entries = number(values.c);
    emit deviceLogInfoSearch(copiedRecord<Tarsk_LogInfo>(values.p), entries);
    break;
  }
  case TARSK_EVENT_DEVICE_LOG_PAGING: {
    const int previousPage = number(values.b);
    const int nextPage = number(values.c);
    emit emitLoginfoDeviceBtnState(device, previousPage, nextPage);
    break;
  }
  case TARSK_EVENT_DEVICE_RECORD_FOUND: {
    // A failed search passes no record and its result in position 5.
    const long channel = values.b;
    const int result = number(values.c);
    emit recordSearched(device, channel, copiedRecord<Tarsk_RecordInfo>(values.p), result);
    break;
  }
  case TARSK_EVENT_DEVICE_SCHEDULE_RECORD_STARTED: logAlarmRecord(device, number(values.b), 5); break;
  case TARSK_EVENT_DEVICE_SCHEDULE_RECORD_STOPPED: logAlarmRecord(device, number(values.b), 6); break;
  default: break;
  }
}

void CGlobalLogic::onRealPlayEvent(int32_t code, const EventValues& values)
{
  const long device = values.a;
  const int channel = number(values.b);
  switch (code) {
  case TARSK_EVENT_REALPLAY_OPEN_RESULT: {
    const int stream = number(values.c);
    const bool failed = values.d < 0;
    // The state is the stream number on success and -1 on failure; 2 below means closed. With c =
    // 1 and d = 0 it is 1, which onUpdateRealPlayStatus logs as the sub stream; -1 it ignores.
    emit updateRealPlayStatus(device, channel, failed ? -1 : stream);
    break;
  }
  case TARSK_EVENT_REALPLAY_CLOSED: emit updateRealPlayStatus(device, channel, 2); break;
  case TARSK_EVENT_REALPLAY_CLOSED_BY_DISCONNECT: {
    const int window = number(values.c);
    const int stream = number(values.d);
    emit closeVideoByDeviceDisConnect(device, channel, window, stream);
    break;
  }
  default: break;
  }
}

void CGlobalLogic::onWindowEvent(int32_t code, const EventValues& values)
{
  // Most window events carry the device, its channel and the window number.
  const long device = values.a;
  // These readings fit the common layout only. The picture-size and playback-state codes place the
  // window elsewhere and read the positions again.
  const int channel = number(values.b);
  const int window = number(values.c);
  switch (code) {
  case TARSK_EVENT_WINDOW_VIDEO_SHOWN:
    emit showVideoRsp(window, CChannelKey::pack(device, channel));
    emit showFishEyeEnable(window, device, channel);
    break;
  case TARSK_EVENT_WINDOW_LIVE_CLOSED:
    emit closeVideoRsp(window);
    emit showFishEyeEnable(window, device, channel);
    break;
  case TARSK_EVENT_WINDOW_CAPTURED: {
    // By channel (a device-configuration capture) the window is -1.
    const intptr_t path = values.p;
    // A null path means failure for both kinds of capture, so it is tested before the window
    // number; no capture signal follows then.
    if (!path)
      FancyMessageBox::postMessage(tr("Capture Failed!"));
    else if (window < 0)
      emit capturePictureByDeviceConfig(device, channel, window, localText(path));
    else
      emit capturePicture(device, channel, window, localText(path));
    break;
  }
  case TARSK_EVENT_WINDOW_RECORD_STARTED: emit updateRecordStatus(device, channel, window, values.p != 0); break;
  // A p of 0 has opposite meanings in these two events: after a start it reports the window as not
  // recording, after a stop as still recording.
  case TARSK_EVENT_WINDOW_RECORD_STOPPED: emit updateRecordStatus(device, channel, window, values.p == 0); break;
  case TARSK_EVENT_WINDOW_PICTURE_SIZE: {
    // This one names the window first, then the picture's new size.
    const int sizedWindow = number(values.a);
    const int width = number(values.b);
    const int height = number(values.c);
    emit resolutionChanged(sizedWindow, width, height);
    break;
  }
  case TARSK_EVENT_WINDOW_PLAYBACK_OPENED: emit openPlaybackRsp(window, CChannelKey::pack(device, channel)); break;
  case TARSK_EVENT_WINDOW_PLAYBACK_CLOSED: emit closePlayBackRsp(window); break;
  case TARSK_EVENT_WINDOW_DOWNLOAD_FILE_PROGRESS:
  case TARSK_EVENT_WINDOW_DOWNLOAD_TIME_PROGRESS:
  case TARSK_EVENT_WINDOW_DOWNLOAD_FILE_REFUSED:
  case TARSK_EVENT_WINDOW_DOWNLOAD_TIME_REFUSED: onWindowDownloadEvent(code, values); break;
  case TARSK_EVENT_WINDOW_PLAYBACK_PAUSED: advancePlaybackLogState(values.d); break;
  case TARSK_EVENT_WINDOW_PLAYBACK_STATE: onPlaybackStateEvent(values); break;
  case TARSK_EVENT_WINDOW_PLAYBACK_SPEED: {
    const int speed = number(values.c);
    emit playbackFastedSpeed(speed);
    emit playbackSlowedSpeed(speed);
    break;
  }
  case TARSK_EVENT_WINDOW_TOUR_LAYOUT: {
    const int windowMode = number(values.c);
    if (tourOwner())
      emit tourChangeWindowMode(windowMode);
    break;
  }
  case TARSK_EVENT_WINDOW_PTZ_STARTED: {
    const int command = number(values.c);
    logPtzControl(device, channel, command, 0);
    break;
  }
  case TARSK_EVENT_WINDOW_SOUND_SWITCHED: {
    const int soundOn = number(values.c);
    logChannelEvent19(device, channel, soundOn);
    break;
  }
  case TARSK_EVENT_WINDOW_COLOR_SET: logChannelEvent20(device, channel); break;
  case TARSK_EVENT_WINDOW_STARTUP_DONE: logWithRetention(); break;
  case TARSK_EVENT_WINDOW_VIEW_REMOVING: logViewEvent(reinterpret_cast<const void*>(values.p)); break;
  default: break;
  }
}

void CGlobalLogic::onWindowDownloadEvent(int32_t code, const EventValues& values)
{
  const long device = values.a;
  const int channel = number(values.b);
  switch (code) {
  case TARSK_EVENT_WINDOW_DOWNLOAD_FILE_PROGRESS: {
    const int download = number(values.c);
    const intptr_t deviceFile = values.p;
    const intptr_t localFile = values.data;
    const long progress = values.d;  // thousandths, 1000 finished
    emit updateDownloadFilesPos(device, channel, download, copiedText(deviceFile), copiedText(localFile), progress);
    break;
  }
  case TARSK_EVENT_WINDOW_DOWNLOAD_TIME_PROGRESS: {
    const int download = number(values.c);
    const intptr_t requestedFile = values.p;
    const intptr_t localFile = values.data;
    const long progress = values.d;
    // The local file goes first here and the requested one second, the reverse of the file signal
    // above. Both are strings, so swapped arguments would still compile.
    emit downloadByTimePosChanged(device, channel, download, localText(localFile), localText(requestedFile),
                                  progress);
    break;
  }
  case TARSK_EVENT_WINDOW_DOWNLOAD_FILE_REFUSED: {
    const int state = number(values.c);  // -1 refused (channel busy), -2 stopped
    emit updateDownloadFileState(device, channel, copiedText(values.p), state);
    break;
  }
  case TARSK_EVENT_WINDOW_DOWNLOAD_TIME_REFUSED: {
    const int state = number(values.c);
    emit downloadByTimeState(device, channel, localText(values.p), state);
    break;
  }
  default: break;
  }
}

void CGlobalLogic::onPlaybackStateEvent(const EventValues& values)
{
  const long device = values.a;
  const int channel = number(values.b);
  const int stopped = number(values.c);  // 0 started, 1 stopped
  const int window = number(values.data);
  const int fromDevice = number(values.d);  // 1 from the device, 0 a local file
  emit playbackStoped(stopped != 0, device, channel, window);
  // Nothing is paused right after a start or a stop.
  emit emitChangedPausedStyle(false);
  // Both numbers serve directly as codes of logPlayback: stopped picks the sub type and fromDevice
  // the text. A start from the device (0, 1) writes sub type 7 with "Device Playback". The call
  // stores the device and channel first, so that they are in place when the state below moves on.
  logPlayback(device, channel, stopped, fromDevice);
  advancePlaybackLogState(values.d);
}

// Remembers what kind of playback onPlaybackPosition will have to log as ended. From 0, a d of 1
// gives 1 and a d of 0 gives 2. Both steps share one lock, so the progress thread cannot see the 1
// in between.
void CGlobalLogic::advancePlaybackLogState(intptr_t d)
{
  QMutexLocker lock(&m_playbackMutex);
  if (m_playbackLogState == 0)
    m_playbackLogState = 1;
  if (d == 0)
    m_playbackLogState = 2;
}

// The position of the result depends on the code: d for a read, p for a save, c for channel names.
// Pointers to a caller's buffer are passed on uncopied, so that buffer must stay alive until the
// signal has been delivered.
void CGlobalLogic::onConfigEvent(int32_t code, const EventValues& values)
{
  const long device = values.a;
  const int channel = number(values.b);
  switch (code) {
  case TARSK_EVENT_CONFIG_READ: {
    const int type = number(values.c);
    const char* record = textAt(values.p);  // the page's own buffer
    const int length = number(values.data);
    const int result = number(values.d);
    emit deviceConfigUpdated(device, channel, type, record, length, result);
    break;
  }
  case TARSK_EVENT_CONFIG_SAVED: {
    const int type = number(values.c);
    const int result = number(values.p);
    // The output mode gets an extra signal, sent before deviceConfigSaved and without the result,
    // so a receiver that needs the outcome must wait for the second one.
    if (type == kDecoderOutputModeConfig)
      emit outputModeConfigChanged(device, channel);
    emit deviceConfigSaved(device, channel, type, result);
    break;
  }
  case TARSK_EVENT_CONFIG_STREAM_BITRATES: {
    const int stream = number(values.d);
    emit getQualifiedRate(device, channel, stream, copiedTable(values.p));
    break;
  }
  case TARSK_EVENT_CONFIG_ENCODE_BITRATES: {
    const int stream = number(values.c);
    const int result = number(values.d);
    emit deviceConfigGetEncodeBitRateValue(device, channel, stream, copiedTable(values.p), result);
    break;
  }
  case TARSK_EVENT_CONFIG_CHANNEL_NAMES: {
    const int result = number(values.c);
    char* names = reinterpret_cast<char*>(values.p);  // the caller's own buffer
    emit updateChannelNames(device, names, result);
    break;
  }
  case TARSK_EVENT_CONFIG_OTHER_RESULT: {
    // The fish-eye ability of a channel.
    const int value = number(values.c);
    const bool enabled = values.d != 0;
    emit updateFishEyeEnable(device, enabled, channel, value);
    break;
  }
  case TARSK_EVENT_CONFIG_UPGRADE_PROGRESS: onUpgradeProgress(values); break;
  default: break;
  }
}

void CGlobalLogic::onUpgradeProgress(const EventValues& values)
{
  const long device = values.a;
  const int mode = number(values.b);  // 2 a batch
  const int progress = number(values.c);
  const long handle = values.d;
  // The end of a batch (device -1) carries text pointers, not numbers.
  const bool batchEnd = device == -1;
  // A pointer cut down to an int would look like a real state or error, so the batch end reports 0
  // for both.
  const int state = batchEnd ? 0 : number(values.p);
  const int error = batchEnd ? 0 : number(values.data);
  if (mode == kBatchUpgradeMode)
    emit updateDeviceBatchUpgradeProgress(device, handle, mode, progress, state, error);
  else
    emit updateDeviceUpgradeProgress(device, handle, mode, progress, state, error);
}

void CGlobalLogic::onAlarmEvent(int32_t kind, const EventValues& values)
{
  // The switch is tested before the record is built. A kind that is off emits no alarmInfo, so
  // onAlarmInfo, which logs alarms and plays their sounds, hears nothing of it.
  if (!alarmKindSwitchedOn(kind))
    return;
  const intptr_t device = values.a;
  const intptr_t channel = values.b;
  const intptr_t time = values.c;   // seconds since 1970
  const intptr_t state = values.p;  // the third value of the device's alarm record
  emit alarmInfo(alarmRecord(kind, device, channel, time, state));
}

void TARSK_CALL CGlobalLogic::playbackPosCallback(int32_t window, int32_t position, int32_t timeLow, int32_t timeHigh,
                                                  intptr_t user)
{
  auto* self = reinterpret_cast<CGlobalLogic*>(user);
  if (!self)
    return;
  // The low half goes through uint32_t so that its top bit is not spread over the high half: low
  // -1 with high 0 gives 4294967295, where a plain widening would give -1. High 1 with low 0 gives
  // 4294967296.
  const int64_t time = static_cast<int64_t>(static_cast<uint32_t>(timeLow)) | (static_cast<int64_t>(timeHigh) << 32);
  self->onPlaybackPosition(window, position, time);
}

void CGlobalLogic::onPlaybackPosition(int32_t window, int32_t position, int64_t time)
{
  emit playbackTimePos(window, position, static_cast<long>(time));
  if (position != -1)
    return;
  int state = 0;
  int device = 0;
  int channel = 0;
  {
    // The three members are copied under one lock so they belong together. The block must end
    // before logPlayback, which locks the same non-recursive mutex and would otherwise deadlock.
    QMutexLocker lock(&m_playbackMutex);
    state = m_playbackLogState;
    device = m_lastPlaybackDevice;
    channel = m_lastPlaybackChannel;
    // Clearing 1 here keeps a second -1 from logging the same end again.
    if (state == 1)
      m_playbackLogState = 0;
  }
  // State 2 logs the end of a local playback and 1 that of a device one; 0 logs nothing. Flag 1
  // makes both sub type 8.
  if (state == 2)
    logPlayback(device, channel, 1, 0);
  else if (state == 1)
    logPlayback(device, channel, 1, 1);
}

// ---- Self-connected slots --------------------------------------------------

void CGlobalLogic::onUpdateDeviceStatus(long device, int status)
{
  // Every status but 1 counts as a disconnect, a failed login included. The raw status follows
  // after both branches in updateDeviceDisconnectStatus, for receivers that need more than
  // connected or not.
  if (status == 1) {
    emit deviceConnected(device);
    reconnectPreviews(device);
  } else {
    emit deviceDisconected(device);
  }
  emit updateDeviceDisconnectStatus(device, status);
}

void CGlobalLogic::onNotifyRebootResult(long, int result)
{
  if (result > 0)
    FancyMessageBox::showMessage(tr("Reboot device success"));
  else
    FancyMessageBox::showMessage(tr("Reboot error") + QStringLiteral(",") + errorString(result));
}
