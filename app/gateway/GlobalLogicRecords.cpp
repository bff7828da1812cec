// The gateway's operation and alarm records for the client log, and the alarm
// sounds. The log writers run on the core's threads as well as the GUI thread;
// the log manager's queue takes records from any thread.
#include "GlobalLogic.h"

#include "AlarmSoundPlayer.h"
#include "AppSettings.h"
#include "FixedText.h"
#include "GlobalData.h"
#include "UserRights.h"

#include "TarskEvents.h"

#include <QDateTime>

namespace {

constexpr int kMinimumSavingDays = 30;

Tarsk_LogInfo operationRecord(int subType, long device, int channel, const QString& text)
{
  Tarsk_LogInfo record{};
  record.LogType = 0;
  record.SubType = subType;
  // The clock is read once, so date and time belong to the same moment even across midnight.
  const QDateTime now = QDateTime::currentDateTime();
  record.Year = now.date().year();
  record.Month = now.date().month();
  record.Day = now.date().day();
  record.Hour = now.time().hour();
  record.Minute = now.time().minute();
  record.Second = now.time().second();
  record.DeviceId = static_cast<int32_t>(device);
  record.Channel = channel;
  record.RowId = -1;
  setFixedText(record.Text, sizeof(record.Text), text);
  return record;
}

QString playbackText(int textIndex)
{
  switch (textIndex) {
  case 0: return CGlobalLogic::tr("Local Playback");
  case 1: return CGlobalLogic::tr("Device Playback");
  default: return CGlobalLogic::tr("Unknow");
  }
}

// The sound file of an alarm kind whose sound switch is on; empty otherwise.
QString alarmSoundFile(int kind)
{
  // The sound switches are separate from the alarm switches, so an alarm can be logged without a
  // sound.
  switch (kind) {
  case TARSK_EVENT_ALARM_MOTION: return settingSoundMotionDetect() ? QStringLiteral("motion.wav") : QString();
  case TARSK_EVENT_ALARM_BLIND: return settingSoundBlindDetect() ? QStringLiteral("cover.wav") : QString();
  case TARSK_EVENT_ALARM_VIDEO_LOSS: return settingSoundVideoLoss() ? QStringLiteral("lost.wav") : QString();
  case TARSK_EVENT_ALARM_INPUT: return settingSoundIOAlarm() ? QStringLiteral("outAlarm.wav") : QString();
  default: return QString();
  }
}

}  // namespace

// The record gets its time here, on the calling thread, so a wait in the queue does not shift it.
void CGlobalLogic::writeOperationLog(int subType, long device, int channel, const QString& text)
{
  CSqlLogManager::instance()->appendLog(operationRecord(subType, device, channel, text));
}

// A device of 0 or less is refused before anything is stored, so the remembered playback stays as
// it was. The inner block releases the lock before the record is handed to the log manager.
void CGlobalLogic::logPlayback(long device, int channel, int flag, int textIndex)
{
  if (device <= 0)
    return;
  {
    QMutexLocker lock(&m_playbackMutex);
    m_lastPlaybackDevice = static_cast<int>(device);
    m_lastPlaybackChannel = channel;
  }
  // Flag 0 is a start (7) and 1 a stop (8); another flag gives 0.
  const int subType = flag == 0 ? 7 : flag == 1 ? 8 : 0;
  writeOperationLog(subType, device, channel, playbackText(textIndex));
}

void CGlobalLogic::logPtzControl(long device, int channel, int, int)
{
  writeOperationLog(14, device, channel);
}

void CGlobalLogic::logChannelEvent19(long device, int channel, int on)
{
  if (on == 1)
    writeOperationLog(10, device, channel);
  else if (on == 0)
    writeOperationLog(11, device, channel);
}

void CGlobalLogic::logChannelEvent20(long device, int channel)
{
  writeOperationLog(15, device, channel);
}

void CGlobalLogic::logAlarmRecord(long device, int channel, int subType)
{
  writeOperationLog(subType, device, channel);
}

void CGlobalLogic::logViewEvent(const void* removedProject)
{
  if (!removedProject)
    return;
  const auto* project = static_cast<const Tarsk_ProjectInfo*>(removedProject);
  // The -1 pair stands for no device and no channel. The name is copied into the text while the
  // lent project can still be read; untranslated, a view called Lobby gives "View Name : Lobby".
  writeOperationLog(17, -1, -1,
                    QStringLiteral("%1 : %2").arg(tr("View Name"),
                                                  fixedText(project->View.Name, sizeof(project->View.Name))));
}

void CGlobalLogic::logWithRetention()
{
  writeOperationLog(1, -1, -1);
  // The retention is that of the user logged in at this moment, with 30 days as the floor: 7
  // becomes 30, 90 stays 90.
  const int days = userLogSavingDays(CUserRights::loggedInUserName());
  CSqlLogManager::instance()->setLogSavingDays(days >= kMinimumSavingDays ? days : kMinimumSavingDays);
}

// Each getter locks for itself, so values from separate calls may belong to different playbacks.
int CGlobalLogic::playbackLogState() const
{
  QMutexLocker lock(&m_playbackMutex);
  return m_playbackLogState;
}

int CGlobalLogic::lastPlaybackDevice() const
{
  QMutexLocker lock(&m_playbackMutex);
  return m_lastPlaybackDevice;
}

int CGlobalLogic::lastPlaybackChannel() const
{
  QMutexLocker lock(&m_playbackMutex);
  return m_lastPlaybackChannel;
}

// States 0 and 1 are the opened stream and 2 a closed one; -1, a failed opening, neither signals
// nor logs.
void CGlobalLogic::onUpdateRealPlayStatus(long device, int channel, int state)
{
  if (state == 0 || state == 1) {
    emit realPlayStarted(device, channel, state);
    writeOperationLog(3, device, channel,
                      tr("Stream Type:") + (state == 0 ? tr("Main Stream") : tr("Sub Stream")));
  } else if (state == 2) {
    emit realPlayStoped(device, channel);
    writeOperationLog(4, device, channel);
  }
}

void CGlobalLogic::onUpdateTalkStatus(long device, int on)
{
  if (on == 1)
    writeOperationLog(12, device, 0);
  else if (on == 0)
    writeOperationLog(13, device, 0);
}

void CGlobalLogic::onAlarmInfo(Tarsk_LogInfo record)
{
  // Sub type 2 stays out of the log but still goes through the choice of a sound.
  if (record.SubType != 2)
    CSqlLogManager::instance()->appendLog(record);
  const QString file = alarmSoundFile(record.SubType);
  // The file name is appended directly, so soundDir() has to end with a separator.
  if (!file.isEmpty())
    CAlarmSoundPlayer::instance()->play(CGlobalData::instance()->soundDir() + file);
}

void CGlobalLogic::onCloseVideoByDeviceDisConnect(long device, int channel, int window, int stream)
{
  // The closed entry is built from the event's own values, so removing the open one first loses
  // nothing. It keeps the device, channel, window and stream needed to open the same picture
  // again.
  CGlobalData::instance()->removePreviewByWnd(window);
  Tarsk_Client_StopPreviewByWnd(window);
  PreviewEntry entry;
  entry.deviceId = static_cast<int32_t>(device);
  entry.channel = channel;
  entry.window = window;
  entry.stream = stream;
  CGlobalData::instance()->addClosedPreview(entry);
}
