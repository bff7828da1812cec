// The gateway's translation of the core's events into signals. It runs on the
// core's threads and, for a few events, on the GUI thread inside an export
// call: it never blocks and copies whatever the core lends for the call only.
#include "GlobalLogic.h"

#include "AppSettings.h"
#include "FixedText.h"
#include "TarskEvents.h"
#include "widgets/FancyMessageBox.h"

#include <cstring>
#include <ctime>

namespace {

constexpr int kOperatorTextLimit = 4096;  // a text event without a usable length

long channelKey(intptr_t device, intptr_t channel)
{
  return static_cast<long>(device | (channel << 24));
}

const char* textAt(intptr_t pointer)
{
  return reinterpret_cast<const char*>(pointer);
}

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
  QByteArray copy(CGlobalLogic::kCopiedTextBytes, '\0');
  if (const char* text = textAt(pointer))
    std::memcpy(copy.data(), text, qstrnlen(text, CGlobalLogic::kCopiedTextBytes - 1));
  return copy;
}

QByteArray copiedTable(intptr_t pointer)
{
  if (!pointer)
    return QByteArray();
  return QByteArray(reinterpret_cast<const char*>(pointer), CGlobalLogic::kRateTableBytes);
}

bool alarmKindSwitchedOn(int32_t kind)
{
  switch (kind) {
  case 0: return settingAlarmVideoLoss();
  case 1: return settingAlarmIOAlarm();
  case 2: return settingAlarmMotionDetect();
  case 4: return settingAlarmBlindDetect();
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

}  // namespace

int32_t TARSK_CALL CGlobalLogic::clientEventCallback(int32_t eventClass, int32_t code, intptr_t a, intptr_t b,
                                                     intptr_t c, intptr_t p, intptr_t data, intptr_t d, intptr_t user)
{
  auto* self = reinterpret_cast<CGlobalLogic*>(user);
  if (!self)
    return 0;
  switch (eventClass) {
  case TARSK_EVENT_CLASS_DEVICE: self->onDeviceEvent(code, a, b, c, p); break;
  case TARSK_EVENT_CLASS_REALPLAY: self->onRealPlayEvent(code, a, b, c, d); break;
  case TARSK_EVENT_CLASS_WINDOW: self->onWindowEvent(code, a, b, c, p, data, d); break;
  case TARSK_EVENT_CLASS_CONFIG: self->onConfigEvent(code, a, b, c, p, data, d); break;
  case TARSK_EVENT_CLASS_TEXT:
    // The core's own texts (a store that could not be opened) come as code 0.
    if (code == 0 || code == 1)
      FancyMessageBox::postMessage(localText(p, code == 0 && c > 0 ? static_cast<int>(c) : kOperatorTextLimit));
    break;
  case TARSK_EVENT_CLASS_ALARM: self->onAlarmEvent(code, a, b, c, p); break;
  default: break;
  }
  return 0;
}

void CGlobalLogic::announceDeviceRecord(long device)
{
  Tarsk_DeviceInfo info{};
  if (Tarsk_Client_GetDeviceInfo(static_cast<int32_t>(device), &info) == 1)
    emit updateDeviceInfo(info);
}

void CGlobalLogic::onDeviceEvent(int32_t code, intptr_t a, intptr_t b, intptr_t c, intptr_t p)
{
  switch (code) {
  case 1: announceDeviceRecord(a); break;
  case 3:
    emit updateDeviceStatus(a, c > 0 ? 1 : static_cast<int>(c));
    announceDeviceRecord(a);
    break;
  case 4: emit updateDeviceStatus(a, 0); break;
  case 5: onUpdateTalkStatus(a, 1); break;
  case 6: onUpdateTalkStatus(a, 0); break;
  case 7: emit notifyRebootResult(a, static_cast<int>(c)); break;
  case 10: {
    Tarsk_LogInfo record{};
    if (p)
      std::memcpy(&record, reinterpret_cast<const void*>(p), sizeof(record));
    emit deviceLogInfoSearch(record, static_cast<int>(c));
    break;
  }
  case 11: emit emitLoginfoDeviceBtnState(a, static_cast<int>(b), static_cast<int>(c)); break;
  case 12: {
    Tarsk_RecordInfo record{};
    if (p)
      std::memcpy(&record, reinterpret_cast<const void*>(p), sizeof(record));
    emit recordSearched(a, b, record, static_cast<int>(c));
    break;
  }
  case 13: logAlarmRecord(a, static_cast<int>(b), 5); break;
  case 14: logAlarmRecord(a, static_cast<int>(b), 6); break;
  default: break;
  }
}

void CGlobalLogic::onRealPlayEvent(int32_t code, intptr_t a, intptr_t b, intptr_t c, intptr_t d)
{
  const int channel = static_cast<int>(b);
  switch (code) {
  case 0: emit updateRealPlayStatus(a, channel, d < 0 ? -1 : static_cast<int>(c)); break;
  case 1: emit updateRealPlayStatus(a, channel, 2); break;
  case 3: emit closeVideoByDeviceDisConnect(a, channel, static_cast<int>(c), static_cast<int>(d)); break;
  default: break;
  }
}

void CGlobalLogic::onWindowEvent(int32_t code, intptr_t a, intptr_t b, intptr_t c, intptr_t p, intptr_t data,
                                 intptr_t d)
{
  const int channel = static_cast<int>(b);
  const int window = static_cast<int>(c);
  switch (code) {
  case 0:
    emit showVideoRsp(window, channelKey(a, b));
    emit showFishEyeEnable(window, a, channel);
    break;
  case 1:
    emit closeVideoRsp(window);
    emit showFishEyeEnable(window, a, channel);
    break;
  case 2:
    if (!p)
      FancyMessageBox::postMessage(tr("Capture Failed!"));
    else if (c < 0)
      emit capturePictureByDeviceConfig(a, channel, window, localText(p));
    else
      emit capturePicture(a, channel, window, localText(p));
    break;
  case 3: emit updateRecordStatus(a, channel, window, p != 0); break;
  case 4: emit updateRecordStatus(a, channel, window, p == 0); break;
  case 7: emit resolutionChanged(static_cast<int>(a), channel, window); break;
  case 8: emit openPlaybackRsp(window, channelKey(a, b)); break;
  case 9: emit closePlayBackRsp(window); break;
  case 10:
  case 11:
  case 12:
  case 13: onWindowDownloadEvent(code, a, b, c, p, data, d); break;
  case 14: advancePlaybackLogState(d); break;
  case 15: onPlaybackStateEvent(a, b, c, data, d); break;
  case 16:
    emit playbackFastedSpeed(window);
    emit playbackSlowedSpeed(window);
    break;
  case 17:
    if (tourOwner())
      emit tourChangeWindowMode(window);
    break;
  case 18: logPtzControl(a, channel, window, 0); break;
  case 19: logChannelEvent19(a, channel, window); break;
  case 20: logChannelEvent20(a, channel); break;
  case 21: logWithRetention(); break;
  case 22: logViewEvent(reinterpret_cast<const void*>(p)); break;
  default: break;
  }
}

void CGlobalLogic::onWindowDownloadEvent(int32_t code, intptr_t a, intptr_t b, intptr_t c, intptr_t p, intptr_t data,
                                         intptr_t d)
{
  const int channel = static_cast<int>(b);
  const int value = static_cast<int>(c);
  switch (code) {
  case 10: emit updateDownloadFilesPos(a, channel, value, copiedText(p), copiedText(data), d); break;
  case 11: emit downloadByTimePosChanged(a, channel, value, localText(data), localText(p), d); break;
  case 12: emit updateDownloadFileState(a, channel, copiedText(p), value); break;
  case 13: emit downloadByTimeState(a, channel, localText(p), value); break;
  default: break;
  }
}

void CGlobalLogic::onPlaybackStateEvent(intptr_t a, intptr_t b, intptr_t c, intptr_t data, intptr_t d)
{
  emit playbackStoped(c != 0, a, static_cast<int>(b), static_cast<int>(data));
  emit emitChangedPausedStyle(c == 0);
  logPlayback(a, static_cast<int>(b), static_cast<int>(c), static_cast<int>(d));
  advancePlaybackLogState(d);
}

void CGlobalLogic::advancePlaybackLogState(intptr_t d)
{
  QMutexLocker lock(&m_playbackMutex);
  if (m_playbackLogState == 0)
    m_playbackLogState = 1;
  if (d == 0)
    m_playbackLogState = 2;
}

void CGlobalLogic::onConfigEvent(int32_t code, intptr_t a, intptr_t b, intptr_t c, intptr_t p, intptr_t data,
                                 intptr_t d)
{
  const int channel = static_cast<int>(b);
  switch (code) {
  case 0:
    emit deviceConfigUpdated(a, channel, static_cast<int>(c), textAt(p), static_cast<int>(data), static_cast<int>(d));
    break;
  case 1:
    if (c == 38)
      emit outputModeConfigChanged(a, channel);
    emit deviceConfigSaved(a, channel, static_cast<int>(c), static_cast<int>(p));
    break;
  case 2: emit getQualifiedRate(a, channel, static_cast<int>(d), copiedTable(p)); break;
  case 3:
    emit deviceConfigGetEncodeBitRateValue(a, channel, static_cast<int>(c), copiedTable(p), static_cast<int>(d));
    break;
  case 4: emit updateChannelNames(a, reinterpret_cast<char*>(p), static_cast<int>(c)); break;
  case 5: emit updateFishEyeEnable(a, d != 0, channel, static_cast<int>(c)); break;
  case 6: {
    // The end of a batch (device -1) carries text pointers, not numbers.
    const int state = a == -1 ? 0 : static_cast<int>(p);
    const int error = a == -1 ? 0 : static_cast<int>(data);
    if (b == 2)
      emit updateDeviceBatchUpgradeProgress(a, d, channel, static_cast<int>(c), state, error);
    else
      emit updateDeviceUpgradeProgress(a, d, channel, static_cast<int>(c), state, error);
    break;
  }
  default: break;
  }
}

void CGlobalLogic::onAlarmEvent(int32_t kind, intptr_t a, intptr_t b, intptr_t c, intptr_t p)
{
  if (!alarmKindSwitchedOn(kind))
    return;
  emit alarmInfo(alarmRecord(kind, a, b, c, p));
}

void TARSK_CALL CGlobalLogic::playbackPosCallback(int32_t window, int32_t position, int32_t timeLow, int32_t timeHigh,
                                                  intptr_t user)
{
  auto* self = reinterpret_cast<CGlobalLogic*>(user);
  if (!self)
    return;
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
    QMutexLocker lock(&m_playbackMutex);
    state = m_playbackLogState;
    device = m_lastPlaybackDevice;
    channel = m_lastPlaybackChannel;
    if (state == 1)
      m_playbackLogState = 0;
  }
  if (state == 2)
    logPlayback(device, channel, 1, 0);
  else if (state == 1)
    logPlayback(device, channel, 1, 1);
}

// ---- Self-connected slots --------------------------------------------------

void CGlobalLogic::onUpdateDeviceStatus(long device, int status)
{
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
