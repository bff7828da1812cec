/*
 * Joins a connector's live stream to the decode channel whose index is the window's, and records
 * from that channel. OpenVideo prepares the channel first and connects last; received blocks then
 * go through OnRealData and OnStreamData into the channel. The other operations look the channel
 * up afresh through DecodeChannel and fail or do nothing when there is none. Close stops the
 * stream before it takes the channel down, and clears the index last. The index is the state
 * shared with the callback, so it is atomic.
 */
#include "media/RealSession.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include "TarskEvents.h"
#include "connectors/ConnectorFactory.h"
#include "frame/ClientContext.h"
#include "media/DecodeChannel.h"
#include "media/DecodeChannelManager.h"
#include "store/DeviceInfoManager.h"
#include "util/Clock.h"

namespace {

// False when the hub does not know the device; the two recording starts use it only as that test.
bool CopyDevice(int32_t id, Tarsk_DeviceInfo& out)
{
  return CDeviceInfoManager::GetInstance()->CopyDevice(id, out);
}

void RaiseWindowEvent(int32_t code, intptr_t v1, intptr_t v2, intptr_t v3, intptr_t v4 = 0)
{
  CClientContext::GetInstance()->CallCallback(TARSK_EVENT_CLASS_WINDOW, code, v1, v2, v3, v4, 0, 0);
}

int32_t Now()
{
  return clockSeconds();
}

}  // namespace

CRealSession::CRealSession(int32_t deviceId, int32_t channel, int32_t windowIndex)
    : m_deviceId(deviceId), m_channel(channel), m_windowIndex(windowIndex)
{
}

CRealSession::~CRealSession()
{
  // The stream holds this object as its user pointer, so it has to be stopped before the object
  // goes.
  if (m_playHandle)
    Close();
}

QString CRealSession::RecordFolder(const QString& directory, int32_t windowIndex)
{
  return QStringLiteral("%1/%2").arg(directory).arg(windowIndex + 1);
}

QString CRealSession::RecordFileName(const QString& folder)
{
  const QString stamp = clockNow().toString(QStringLiteral("yyyyMMddhhmmsszzz"));
  const QString suffix = QStringLiteral(".h264");
  QString name = stamp + suffix;
  // Two files of one folder can start within a millisecond (a rotation, a
  // clock set back); the later one must not append to or replace the first.
  for (int n = 2; QFileInfo::exists(folder + QLatin1Char('/') + name); ++n) {
    // With only the plain name taken, the first pass gives "_2". When "_99" is taken too, n
    // reaches 100 and the empty name makes the caller's start fail.
    if (n > kMaxNameTries)
      return QString();
    name = QStringLiteral("%1_%2%3").arg(stamp).arg(n).arg(suffix);
  }
  return name;
}

CDecodeChannel* CRealSession::DecodeChannel() const
{
  // Loaded once, so that the test and the lookup use the same index even if another thread sets it
  // to -1 in between.
  const int32_t index = m_decodeIndex.load();
  if (index < 0)
    return nullptr;
  return CDecodeChannelManager::GetInstance()->GetChannel(index);
}

// Takes the steps of OpenVideo back in reverse and gives the channel up. It releases by
// m_decodeIndex, so call it while the index still names this channel, before it is reset or moved
// to another window.
void CRealSession::UndoChannel(CDecodeChannel* channel)
{
  channel->DisplayRegion(0, 0, 0, 0, 0, 0, 0, false);
  channel->Stop(0, 0);
  channel->CloseStream(0);
  CDecodeChannelManager::GetInstance()->ReleaseChannel(m_decodeIndex.load());
}

bool CRealSession::OpenVideo(uintptr_t window, int32_t windowIndex)
{
  Tarsk_DeviceInfo device;
  const bool known = CopyDevice(m_deviceId, device);
  ISocketInterFace* connector = known ? GetConnector(device.DeviceType, device.Vendor) : nullptr;
  // The older stream goes first, with its channel, so that the channel is
  // opened afresh for the new one.
  if (m_playHandle) {
    StopStream();
    if (CDecodeChannel* old = DecodeChannel())
      UndoChannel(old);
  }
  m_playHandle = 0;
  m_connector = nullptr;
  // Set before the stream is connected, because the data callback finds its channel through this
  // index.
  m_decodeIndex = windowIndex;
  // Tested only now, so that an older stream is ended even when the device is no longer known.
  if (!known)
    return false;
  CDecodeChannel* channel = DecodeChannel();
  if (!connector || !channel)
    return false;
  channel->SetWindow(window);
  channel->SetPlayOption(m_playOption ? 1 : 0);
  const bool opened = channel->open(0, device.Vendor, true);
  qDebug() << "pChannel->open() result = " << opened;
  if (!opened)
    return false;
  const bool previewing = channel->StartPreview(0);
  qDebug() << "pChannel->StartPreview() result = " << previewing;
  if (!previewing) {
    // A channel left open here would keep the window stuck on this stream.
    UndoChannel(channel);
    return false;
  }
  // The channel is already open and playing here, since blocks may arrive on the connector's
  // thread before this call returns. OnStreamData therefore must not depend on m_playHandle, which
  // is set afterwards.
  const int32_t handle = connector->ConnectChanel(device.LoginHandle, m_channel, m_stream, window,
                                                  &CRealSession::OnRealData, this);
  qDebug() << "pSocket->ConnectChanel() result = " << handle;
  // Only a positive handle is a stream; zero and negative results undo the channel.
  if (handle > 0) {
    m_playHandle = handle;
    m_connector = connector;
    m_loginHandle = device.LoginHandle;
    return true;
  }
  UndoChannel(channel);
  return false;
}

// The hub's record may be gone or replaced by now, and the stream calls into
// this session until its connector has stopped it: the stop goes to what the
// stream was opened on, never to what the hub holds at this moment.
bool CRealSession::StopStream()
{
  // Without a connector there is nothing to stop, which counts as success.
  return !m_connector || m_connector->StopRealPlay(m_playHandle, m_loginHandle, m_channel) > 0;
}

int CRealSession::Close(int, int)
{
  int result = 0;
  // A refusal changes only the result: the channel and the fields below are reset all the same, so
  // a second Close returns 0 without asking the connector again.
  if (m_playHandle && !StopStream())
    result = -100;
  if (CDecodeChannel* channel = DecodeChannel())
    UndoChannel(channel);
  m_playHandle = 0;
  m_connector = nullptr;
  m_loginHandle = 0;
  m_stream = 0;
  // Only the manual flag is cleared; the plan flag and the file names and times of both recordings
  // stay readable.
  m_manualRecording = false;
  m_playOption = 0;
  // Comes after UndoChannel, which needs the index. From here on DecodeChannel returns null and
  // late blocks are dropped.
  m_decodeIndex = -1;
  return result;
}

void CRealSession::OnRealData(int32_t, int32_t dataKind, const unsigned char* buffer, int32_t length, void* user)
{
  if (user)
    static_cast<CRealSession*>(user)->OnStreamData(dataKind, buffer, length);
}

void CRealSession::OnStreamData(int32_t dataKind, const unsigned char* buffer, int32_t length)
{
  CDecodeChannel* channel = DecodeChannel();
  if (!channel)
    return;
  // The block goes in before the size is asked for, as it may be the one that makes the size
  // known.
  channel->InputData(0, buffer, length, dataKind);
  int width = 0, height = 0;
  if (!channel->GetPictureSize(0, &width, &height))
    return;
  // Raises one event per change: going from 1920x1080 to 1280x720 reports once, and later blocks
  // of that size report nothing. The last size outlives Close.
  if (width == m_lastWidth && height == m_lastHeight)
    return;
  m_lastWidth = width;
  m_lastHeight = height;
  RaiseWindowEvent(TARSK_EVENT_WINDOW_PICTURE_SIZE, m_windowIndex, width, height);
}

void CRealSession::SetWindow(uintptr_t window)
{
  CDecodeChannel* channel = DecodeChannel();
  if (channel && channel->IsOpen())
    channel->SetWindow(window);
}

bool CRealSession::Capture(const QString& path)
{
  CDecodeChannel* channel = DecodeChannel();
  if (!channel)
    return false;
  // Accepts both separators: "/tmp/a/b.jpg" has its last one at 6, so "/tmp/a" is created. A bare
  // file name (-1) or a file in the root (0) needs no folder.
  const int cut = qMax(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
  if (cut > 0)
    QDir().mkpath(path.left(cut));
  return channel->CatchPicture(0, path.toLocal8Bit().constData());
}

bool CRealSession::HasPicture()
{
  CDecodeChannel* channel = DecodeChannel();
  int width = 0, height = 0;
  return channel && channel->GetPictureSize(0, &width, &height) && width > 0 && height > 0;
}

bool CRealSession::OpenSound()
{
  CDecodeChannel* channel = DecodeChannel();
  if (!channel)
    return false;
  m_sound = channel->OpenSound(0);
  return m_sound;
}

bool CRealSession::CloseSound()
{
  CDecodeChannel* channel = DecodeChannel();
  if (!channel)
    return false;
  const bool closed = channel->CloseSound(0);
  m_sound = !closed;
  return closed;
}

bool CRealSession::SetColor(int v1, int v2, int v3, int v4)
{
  CDecodeChannel* channel = DecodeChannel();
  return channel && channel->IsOpen() && channel->SetColor(0, v1, v2, v3, v4);
}

void CRealSession::SetVolume(int level)
{
  // Maps levels 0 to 10 onto 0 to 65535; level 5 gives 32767 after integer division.
  if (CDecodeChannel* channel = DecodeChannel())
    channel->SetVolume(0, level * 65535 / 10);
}

bool CRealSession::GetVolume(int& level)
{
  CDecodeChannel* channel = DecodeChannel();
  if (!channel)
    return false;
  const int v = channel->GetVolume(0) * 10 / 65535;
  level = v < 10 ? v + 1 : v;
  return true;
}

void CRealSession::DisplayRegion(uintptr_t, int left, int top, int right, int bottom, int a, int b, bool enable)
{
  CDecodeChannel* channel = DecodeChannel();
  if (channel && channel->IsOpen())
    channel->DisplayRegion(0, left, top, right, bottom, a, b, enable);
}

void CRealSession::SetRegionReserved(uintptr_t window, int a, int b, int c, int d)
{
  CDecodeChannel* channel = DecodeChannel();
  if (channel && channel->IsOpen())
    channel->Reserved2(window, a, b, c, d);
}

bool CRealSession::StartManualRecord(int option, const QString& directory)
{
  m_manualDirectory = directory;
  const QString folder = RecordFolder(directory, m_windowIndex);
  QDir().mkpath(folder);
  Tarsk_DeviceInfo device;
  CDecodeChannel* channel = DecodeChannel();
  bool started = false;
  QString name;
  if (CopyDevice(m_deviceId, device) && channel) {
    name = RecordFileName(folder);
    started = !name.isEmpty() &&
              channel->StartRecord(0, (folder + QLatin1Char('/') + name).toLocal8Bit().constData(), option);
  }
  m_manualRecording = started;
  // Name and start time change only on success, so after a failed start they still describe the
  // last recording that began.
  if (started) {
    m_manualFile = name;
    m_manualStart = Now();
  }
  return started;
}

void CRealSession::StopManualRecord()
{
  CDecodeChannel* channel = DecodeChannel();
  // Without a channel the flag and the stop time stay as they were.
  if (!channel)
    return;
  m_manualRecording = false;
  m_manualStop = Now();
  channel->StopRecord(0);
}

bool CRealSession::StartPlanRecord(const QString& directory)
{
  m_planDirectory = directory;
  QString folder = RecordFolder(directory, m_windowIndex);
  // A directory that ends in a slash would double it: "/rec/" with window 0 gives "/rec//1", which
  // becomes "/rec/1".
  folder.replace(QStringLiteral("//"), QStringLiteral("/"));
  QDir().mkpath(folder);
  Tarsk_DeviceInfo device;
  CDecodeChannel* channel = DecodeChannel();
  bool result = false;
  if (CopyDevice(m_deviceId, device) && channel) {
    // A channel that already records counts as success and keeps its file, so the stored name and
    // start time are left alone.
    if (channel->IsRecording()) {
      result = true;
    } else {
      const QString name = RecordFileName(folder);
      result = !name.isEmpty() &&
               channel->StartRecordToDir(0, (folder + QLatin1Char('/') + name).toLocal8Bit().constData());
      if (result) {
        m_planFile = name;
        m_planStart = Now();
      }
    }
  }
  // Repeated calls with the same outcome raise no further event. The last value is 1 when
  // recording began and 0 when a start failed while the flag was still set.
  if (result != m_planRecording)
    RaiseWindowEvent(TARSK_EVENT_WINDOW_RECORD_STARTED, m_deviceId, m_channel, m_windowIndex, result ? 1 : 0);
  m_planRecording = result;
  return result;
}

bool CRealSession::StopPlanRecord()
{
  CDecodeChannel* channel = DecodeChannel();
  if (!channel)
    return false;
  // The flag drops and the stop time is taken even if the channel then refuses to close the file;
  // the event is raised only after a successful close.
  m_planRecording = false;
  m_planStop = Now();
  const bool closed = channel->CloseRecordFile(0);
  if (closed)
    RaiseWindowEvent(TARSK_EVENT_WINDOW_RECORD_STOPPED, m_deviceId, m_channel, m_windowIndex, 1);
  return closed;
}

bool CRealSession::IsPlanRecording()
{
  CDecodeChannel* channel = DecodeChannel();
  // Refreshes the flag from the channel, so if recording ended by itself, the next successful
  // StartPlanRecord sees a change and raises its event.
  m_planRecording = channel && channel->IsRecording();
  return m_planRecording;
}

const char* CRealSession::GetRecordPath()
{
  CDecodeChannel* channel = DecodeChannel();
  // Callers must expect null, which comes back while the session has no decode channel.
  return channel ? channel->GetRecordPath() : nullptr;
}
