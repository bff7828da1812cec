/*
 * Plays or downloads one device record file or time range through the device's connector, and
 * feeds playback data to the window's decode channel. StartFile and StartTime fill in the session,
 * open the channel for a playback and keep the handle the connector returns; a zero handle means
 * that nothing runs. After that the connector calls back with data and progress, while the
 * session's own thread reads the player's time and looks for stalls; both report to the listener.
 * Stop ends the connector's side, closes the channel and clears the state. Restarting seeks are
 * built from a Stop and a new start.
 */
#include "modules/PlaybackSession.h"

#include <QDebug>
#include <QThread>

#include <cstring>

#include "TarskEvents.h"
#include "connectors/ConnectorFactory.h"
#include "frame/ClientContext.h"
#include "media/DecodeChannel.h"
#include "media/DecodeChannelManager.h"
#include "modules/DownloadFileName.h"
#include "store/DataHub.h"
#include "util/Clock.h"
#include "util/TextHelpers.h"
#include "util/TimeHelpers.h"

namespace {
std::atomic<int64_t> g_turns{0};

// The bound limits how far the source is read, for fixed arrays that may lack a terminator. One
// byte of out is kept for the zero: size 4 and "abcdef" give "abc". A null text gives an empty
// string; size must be at least 1.
void CopyBounded(char* out, size_t size, const char* text, size_t bound)
{
  const size_t n = text ? qMin(qstrnlen(text, bound), size - 1) : 0;
  if (n)
    std::memcpy(out, text, n);
  out[n] = '\0';
}

int64_t SystemNow()
{
  return static_cast<int64_t>(std::time(nullptr));
}
}  // namespace

CPlaybackSession::CPlaybackSession(IPlaybackListener* listener) : m_listener(listener)
{
  // The routine and the cleared fields must be in place before the thread starts. Its turns do
  // nothing until a start sets the handle.
  m_thread.SetRoutine(&CPlaybackSession::ProgressRoutine, this);
  Reset();
  StartProgressThread();
}

CPlaybackSession::~CPlaybackSession()
{
  // The thread ends first, so that no turn uses the session or its listener while the rest is torn
  // down.
  StopProgressThread();
  if (m_handle.load())
    Stop(false);
  m_file.close();
}

int64_t CPlaybackSession::Now()
{
  return clockNow().toSecsSinceEpoch();
}

int64_t CPlaybackSession::TurnCount()
{
  return g_turns.load();
}

// Clears the playback state but leaves the progress thread as it is; a zero handle is enough to
// make its turns idle. The window goes back to -1, for which DecodeChannel finds no channel.
void CPlaybackSession::Reset()
{
  m_kind = 0;
  m_handle = 0;
  m_deviceId = 0;
  m_channel = 0;
  m_requestId = 0;
  m_total = 0;
  m_done = 0;
  m_lastPosition = 0;
  m_lastReport = 0;
  m_beginTime = 0;
  m_endTime = 0;
  m_lastCallback = 0;
  m_lastPositionTime = 0;
  m_window = -1;
  m_download = false;
  m_paused = false;
  m_resume = false;
  m_stopAsDownload = true;
  m_stallHandled = false;
}

Tarsk_DeviceInfo* CPlaybackSession::Device(int32_t deviceId)
{
  return CDataHub::GetInstance()->GetDevice(deviceId);
}

// Passes a null device on as a null connector, so callers can look both up first and test them
// together.
ISocketInterFace* CPlaybackSession::ConnectorOf(const Tarsk_DeviceInfo* device)
{
  return device ? GetConnector(device->DeviceType, device->Vendor) : nullptr;
}

CDecodeChannel* CPlaybackSession::DecodeChannel(int32_t window)
{
  return window < 0 ? nullptr : CDecodeChannelManager::GetInstance()->GetChannel(window);
}

// Must succeed before the connector is asked for data, because DataCallback drops whatever arrives
// while the channel is not open.
CDecodeChannel* CPlaybackSession::OpenDecodeChannel(const Tarsk_DeviceInfo& device, int32_t window,
                                                    uintptr_t windowHandle)
{
  CDecodeChannel* channel = DecodeChannel(window);
  if (!channel)
    return nullptr;
  channel->SetWindow(windowHandle);
  if (!channel->open(0, device.Vendor, false) || !channel->StartPreview(0))
    return nullptr;
  return channel;
}

void CPlaybackSession::CloseDecodeChannel(int32_t window)
{
  if (CDecodeChannel* channel = DecodeChannel(window)) {
    channel->Stop(0, 1);
    channel->CloseStream(0);
  }
}

// Takes device, channel and window from the session's fields, so it has to run before Reset clears
// them.
void CPlaybackSession::RaiseWindowEvent(int32_t code)
{
  CClientContext::GetInstance()->CallCallback(TARSK_EVENT_CLASS_WINDOW, code, m_deviceId.load(), m_channel.load(),
                                              m_window.load(), 0, 0, 0);
}

// ---- Starting ---------------------------------------------------------------

int32_t CPlaybackSession::StartFile(bool download, const CPlaybackRequest& request, bool resume, int32_t position,
                                    const QString& folder)
{
  m_download = download;
  m_kind = PlaybackKind_File;
  Tarsk_DeviceInfo* device = Device(request.DeviceId);
  // An unknown device gives -1, and the other failures give 0. Callers that only need success test
  // for a result above 0.
  if (!device)
    return -1;
  // The store's request may be replaced by the window's next one while this
  // session still plays, so the session works on its own copy.
  m_request = request;
  m_resume = resume;
  m_deviceId = request.DeviceId;
  m_channel = request.Channel;
  m_requestId = request.RequestId;
  const RecordFileEntry* entry = m_request.CurrentEntry();
  CopyBounded(m_remoteName, sizeof m_remoteName, entry ? entry->FileName : nullptr, sizeof entry->FileName);
  // For a download this holds the target folder only for now; DownloadFile reads it back and
  // BuildLocalPath then overwrites it with the full file path.
  copyLocal8Bit(folder, m_localPath, sizeof m_localPath);
  ISocketInterFace* connector = ConnectorOf(device);
  if (!connector)
    return 0;
  return download ? DownloadFile(*connector, *device, resume) : PlayFile(*connector, *device, resume, position);
}

int32_t CPlaybackSession::PlayFile(ISocketInterFace& connector, const Tarsk_DeviceInfo& device, bool resume,
                                   int32_t position)
{
  if (!OpenDecodeChannel(device, m_request.Window, m_request.WindowHandle))
    return 0;
  const RecordFileEntry* entry = m_request.CurrentEntry();
  if (!entry)
    return 0;
  const int64_t begin = entry->BeginTime;
  const int64_t end = entry->EndTime;
  if (resume) {
    // Turns the per mille position into a start time: position 500 in a file of 3600 seconds
    // starts 1800 seconds after begin. A file whose end is not after its begin starts at begin.
    const int64_t from = begin < end ? begin + static_cast<int64_t>(position / 1000.0 * double(end - begin)) : begin;
    // DataCallback finds the decode channel through m_window, so the window is set before the
    // connector can deliver data.
    m_window = m_request.Window;
    const int32_t handle = connector.PlayBackByTime(device.LoginHandle, m_request.Channel, from, end,
                                                    &PositionCallback, &DataCallback, this, 0);
    if (!handle) {
      CloseDecodeChannel(m_request.Window);
      Reset();
      return 0;
    }
    // GetPlayPos works out positions only when both times are set. They span the whole file and
    // not just the resumed part, so the reported position stays relative to the file.
    m_beginTime = begin;
    m_endTime = end;
    m_handle = handle;
    StartProgressThread();
    return handle;
  }
  // A handle still open from an earlier file is stopped first, as the session holds only one.
  if (m_handle.load())
    connector.StopPlayBack(m_handle.load(), 0, 0);
  m_window = m_request.Window;
  const int32_t handle =
      connector.PlayBackByRecordFile(device.LoginHandle, m_request.Channel, entry, &PositionCallback, &DataCallback,
                                     this);
  if (!handle) {
    m_handle = 0;
    CloseDecodeChannel(m_request.Window);
    Reset();
    return 0;
  }
  // Stored before the seek below, because Stop needs the handle to end this playback if the seek
  // fails.
  m_handle = handle;
  const int64_t start = m_request.StartTime;
  // Only the first file of a list can begin part way, and only when the start lies strictly inside
  // it. With begin 1000, end 1600 and start 1300 the connector is told to seek 300 seconds in; a
  // start of 0 plays from the beginning.
  if (m_request.CurrentIndex == 0 && start > 0 && start > begin && start < end) {
    const int32_t bytes = static_cast<int32_t>(int64_t(position) * entry->FileSize / 1000);
    if (!connector.PlayBackSeek(handle, static_cast<int32_t>(start - begin), bytes, 0, 0)) {
      Stop();
      return 0;
    }
  }
  RaiseWindowEvent(TARSK_EVENT_WINDOW_PLAYBACK_OPENED);
  StartProgressThread();
  return handle;
}

bool CPlaybackSession::BuildLocalPath(const Tarsk_DeviceInfo& device, const QString& folder,
                                      const QString& extension)
{
  // Names the file after the device, the channel and the present system time, and has UniquePath
  // settle the final path. An empty path means failure and leaves m_localPath unchanged.
  std::tm now{};
  localTime64(SystemNow(), &now);
  const QString name =
      CDownloadFileName::FileName(fixedText(device.Name), m_channel.load(), now, extension);
  const QString path = CDownloadFileName::UniquePath(folder, name);
  if (path.isEmpty())
    return false;
  copyLocal8Bit(path, m_localPath, sizeof m_localPath);
  return true;
}

int32_t CPlaybackSession::DownloadFile(ISocketInterFace& connector, const Tarsk_DeviceInfo& device, bool resume)
{
  // Unlike PlayFile, a download does not replace one that is running; it is refused with 0.
  if (m_handle.load())
    return 0;
  m_kind = PlaybackKind_DownloadFile;
  const RecordFileEntry* entry = m_request.CurrentEntry();
  if (!entry)
    return 0;
  // Read before BuildLocalPath writes the file path into the same buffer.
  const QString folder = QString::fromLocal8Bit(m_localPath);
  int32_t handle = 0;
  if (resume) {
    handle = connector.PlayBackByTime(device.LoginHandle, m_request.Channel, entry->BeginTime, entry->EndTime,
                                      &PositionCallback, &DataCallback, this, 0);
  } else if (entry->IsPicture) {
    // A picture is fetched through the connector's playback call, so Stop has to end it with
    // StopPlayBack and not StopDownLoad.
    m_stopAsDownload = false;
    if (!BuildLocalPath(device, folder, QStringLiteral(".bmp")))
      return 0;
    handle = connector.PlayBackByRecordFile(device.LoginHandle, m_request.Channel, entry, &PositionCallback,
                                            &DataCallback, this);
  } else {
    qDebug() << "pInterFace->DownLoadByRecordFile" << device.LoginHandle;
    m_stopAsDownload = true;
    if (!BuildLocalPath(device, folder, QStringLiteral(".h264")))
      return 0;
    handle = connector.DownLoadByRecordFile(device.LoginHandle, m_request.Channel, entry, m_localPath,
                                            &PositionCallback, this);
  }
  if (!handle)
    return 0;
  m_handle = handle;
  StartProgressThread();
  return handle;
}

// Returns the same values as StartFile: -1 for an unknown device, 0 for other failures, otherwise
// the connector's handle. The request is passed on by reference and not kept, so a later seek has
// to supply it again.
int32_t CPlaybackSession::StartTime(bool download, const PlaybackTimeRequest& request, int32_t position,
                                    const QString& folder, const QString& name)
{
  m_download = download;
  Tarsk_DeviceInfo* device = Device(request.DeviceId);
  if (!device)
    return -1;
  m_kind = PlaybackKind_Time;
  m_deviceId = request.DeviceId;
  m_channel = request.Channel;
  m_requestId = request.RequestId;
  copyLocal8Bit(name, m_remoteName, sizeof m_remoteName);
  ISocketInterFace* connector = ConnectorOf(device);
  if (!connector)
    return 0;
  return download ? DownloadTime(*connector, *device, request, folder)
                  : PlayTime(*connector, *device, request, position);
}

int32_t CPlaybackSession::DownloadTime(ISocketInterFace& connector, const Tarsk_DeviceInfo& device,
                                       const PlaybackTimeRequest& request, const QString& folder)
{
  m_kind = PlaybackKind_DownloadTime;
  // The connector gets this buffer along with the folder. It is cleared before the call and its
  // last byte is set to zero after it, so the text is terminated whatever the call wrote.
  std::memset(m_localPath, 0, sizeof m_localPath);
  const QByteArray folderBytes = folder.toLocal8Bit();
  const int32_t handle =
      connector.DownLoadByTime(device.LoginHandle, request.Channel, request.BeginTime, request.EndTime, m_localPath,
                               folderBytes.constData(), &PositionCallback, 0, this);
  m_localPath[sizeof m_localPath - 1] = '\0';
  if (!handle)
    return 0;
  m_handle = handle;
  StartProgressThread();
  return handle;
}

int32_t CPlaybackSession::PlayTime(ISocketInterFace& connector, const Tarsk_DeviceInfo& device,
                                   const PlaybackTimeRequest& request, int32_t position)
{
  if (!OpenDecodeChannel(device, request.Window, request.WindowHandle))
    return 0;
  const int64_t begin = request.BeginTime;
  const int64_t end = request.EndTime;
  // Scales the position into the range: 250 in a range of 7200 seconds starts 1800 seconds in. An
  // empty or reversed range starts at begin.
  const int64_t from = begin >= end ? begin : begin + int64_t(position) * (end - begin) / 1000;
  m_window = request.Window;
  const int32_t handle = connector.PlayBackByTime(device.LoginHandle, request.Channel, from, end, &PositionCallback,
                                                  &DataCallback, this, 0);
  if (!handle) {
    CloseDecodeChannel(request.Window);
    Reset();
    return 0;
  }
  RaiseWindowEvent(TARSK_EVENT_WINDOW_PLAYBACK_OPENED);
  // The whole requested range, not the part from the start position on, so that GetPlayPos reports
  // positions within the full range.
  m_beginTime = begin;
  m_endTime = end;
  m_handle = handle;
  StartProgressThread();
  return handle;
}

// ---- Stopping and control ---------------------------------------------------

bool CPlaybackSession::Stop(bool raiseEvent)
{
  Tarsk_DeviceInfo* device = Device(m_deviceId.load());
  ISocketInterFace* connector = ConnectorOf(device);
  const int32_t handle = m_handle.load();
  // With no handle, or with the device gone, there is nothing to tell a connector, which counts as
  // stopped.
  if (!device || !connector || !handle) {
    Reset();
    return true;
  }
  int32_t result;
  if (m_download.load()) {
    result = m_stopAsDownload ? connector->StopDownLoad(handle, 0, 0) : connector->StopPlayBack(handle, 0, 0);
    m_file.close();
  } else {
    result = connector->StopPlayBack(handle, 0, 0);
    if (DecodeChannel(m_window.load())) {
      // No position is read from a channel that is being closed.
      StopProgressThread();
      CloseDecodeChannel(m_window.load());
    }
  }
  // Raised before Reset, while the window and device numbers are still known.
  if (result && raiseEvent)
    RaiseWindowEvent(TARSK_EVENT_WINDOW_PLAYBACK_CLOSED);
  Reset();
  return result != 0;
}

// Ends the download by device and channel as well as by handle. The handle is dropped only on
// success, so a refused stop can be tried again, and the other fields keep their values.
bool CPlaybackSession::StopTimeDownload()
{
  Tarsk_DeviceInfo* device = Device(m_deviceId.load());
  ISocketInterFace* connector = ConnectorOf(device);
  const int32_t handle = m_handle.load();
  if (!device || !connector || !handle)
    return true;
  const int32_t result = connector->StopDownLoad(handle, m_deviceId.load(), m_channel.load());
  if (result)
    m_handle = 0;
  return result != 0;
}

// Toggles: each successful call turns a pause into a resume or back. The connector is asked first,
// and a refusal leaves m_paused and the decode channel as they were. A download has no channel to
// pause and ends after the connector's answer.
bool CPlaybackSession::Pause()
{
  Tarsk_DeviceInfo* device = Device(m_deviceId.load());
  ISocketInterFace* connector = ConnectorOf(device);
  const int32_t handle = m_handle.load();
  if (!device || !connector || !handle)
    return false;
  const bool pause = !m_paused.load();
  const int32_t result = connector->PlayBackPause(handle, 0, 0, pause ? 1 : 0);
  if (result)
    m_paused = pause;
  if (m_download.load() || !result)
    return result != 0;
  CDecodeChannel* channel = DecodeChannel(m_window.load());
  if (!channel)
    return true;
  const bool paused = channel->Pause(0, pause);
  if (paused) {
    m_speedDirection = 0;
    m_speedLevel = 0;
  }
  return paused;
}

// Request 0 returns to normal speed, 2 is a step faster and another value a step slower. Direction
// (2 fast, 1 slow, 0 normal) and level are kept together. From normal, two steps faster give fast
// levels 1 and 2; a step slower then goes back to fast level 1, and another to level 0, which is
// normal again.
bool CPlaybackSession::ChangeSpeed(int32_t request)
{
  Tarsk_DeviceInfo* device = Device(m_deviceId.load());
  ISocketInterFace* connector = ConnectorOf(device);
  const int32_t handle = m_handle.load();
  if (!device || !connector || !handle)
    return false;
  const int32_t channel = m_channel.load();
  if (request == 0) {
    m_speedDirection = 0;
    m_speedLevel = 0;
    return connector->PlayBackFast(handle, channel, 0) != 0;
  }
  const bool faster = request == 2;
  // A step against the present direction lowers the level through the call of that direction:
  // slowing a fast playback still calls PlayBackFast, with a smaller level.
  const int32_t against = faster ? 1 : 2;  // the direction this step undoes
  if (m_speedDirection == against) {
    --m_speedLevel;
    if (m_speedLevel == 0)
      m_speedDirection = 0;
    return (faster ? connector->PlayBackSlow(handle, channel, m_speedLevel)
                   : connector->PlayBackFast(handle, channel, m_speedLevel)) != 0;
  }
  // At the highest level the step is refused before anything changes, so level and direction still
  // match the last request.
  if (m_speedLevel + 1 > kMaxSpeedLevel)
    return false;
  ++m_speedLevel;
  m_speedDirection = faster ? 2 : 1;
  return (faster ? connector->PlayBackFast(handle, channel, m_speedLevel)
                 : connector->PlayBackSlow(handle, channel, m_speedLevel)) != 0;
}

// Steps in the decode channel alone, without asking the connector. Marking the session paused
// stops position reports, and makes the next Pause call resume the playback.
bool CPlaybackSession::NextFrame()
{
  CDecodeChannel* channel = DecodeChannel(m_window.load());
  if (!channel || !channel->IsOpen())
    return false;
  m_speedDirection = 0;
  m_speedLevel = 0;
  m_paused = true;
  return channel->NextFrame(0);
}

// Works like NextFrame, with the same effect on the speed and pause state.
bool CPlaybackSession::PrevFrame()
{
  CDecodeChannel* channel = DecodeChannel(m_window.load());
  if (!channel || !channel->IsOpen())
    return false;
  m_speedDirection = 0;
  m_speedLevel = 0;
  m_paused = true;
  return channel->PrevFrame(0);
}

bool CPlaybackSession::SeekFile(int32_t position, const CPlaybackRequest& request, bool restart)
{
  if (!m_handle.load())
    return false;
  if (restart) {
    // Saved before Stop, which clears m_resume; the new start must use the same way of opening as
    // the old one.
    const bool resume = m_resume;
    Stop();
    return StartFile(false, request, resume, position, QString()) > 0;
  }
  m_kind = PlaybackKind_File;
  m_deviceId = request.DeviceId;
  m_channel = request.Channel;
  m_requestId = request.RequestId;
  Tarsk_DeviceInfo* device = Device(request.DeviceId);
  ISocketInterFace* connector = ConnectorOf(device);
  if (!device || !connector || request.Entries.isEmpty())
    return false;
  // The channel is reset before the connector seeks, so that this cannot discard data from the new
  // position.
  if (CDecodeChannel* channel = DecodeChannel(request.Window)) {
    channel->ResetBuffers(0);
    channel->PlayerOp26(0);
  }
  const RecordFileEntry& first = request.Entries.first();
  const int64_t span = int64_t(first.EndTime) - int64_t(first.BeginTime);
  // The connector gets the target both as seconds and as bytes. Position 250 in a file of 3600
  // seconds and 8000 bytes gives 900 seconds and 2000 bytes.
  const int32_t seconds = static_cast<int32_t>(span * position / 1000);
  const int32_t bytes = static_cast<int32_t>(int64_t(first.FileSize) * position / 1000);
  return connector->PlayBackSeek(m_handle.load(), seconds, bytes, 0, 0) != 0;
}

bool CPlaybackSession::SeekTime(int32_t position, const PlaybackTimeRequest& request, bool restart)
{
  // A time range can only be moved by restarting it, so a seek without restart is refused and the
  // playback goes on.
  if (!m_handle.load() || !restart)
    return false;
  Stop();
  return StartTime(false, request, position, QString(), QString()) > 0;
}

bool CPlaybackSession::DisplayRegion(intptr_t windowHandle, int32_t left, int32_t top, int32_t right,
                                     int32_t bottom, int32_t a, int32_t b, bool enable)
{
  CDecodeChannel* channel = DecodeChannel(m_window.load());
  // Without an open channel there is no picture to crop, and the call fails; a download always
  // ends here, having no window.
  if (!channel || !channel->IsOpen())
    return false;
  channel->DisplayRegion(static_cast<int>(windowHandle), left, top, right, bottom, a, b, enable);
  return true;
}

bool CPlaybackSession::OpenSound()
{
  CDecodeChannel* channel = DecodeChannel(m_window.load());
  return channel && channel->IsOpen() && channel->OpenSound(0);
}

bool CPlaybackSession::CloseSound()
{
  CDecodeChannel* channel = DecodeChannel(m_window.load());
  return channel && channel->IsOpen() && channel->CloseSound(0);
}

// ---- Connector callbacks ----------------------------------------------------

int32_t CPlaybackSession::PerMille() const
{
  // The counters are read as unsigned, so sizes above 2 GB that arrive as negative numbers still
  // count. A total of 3000000000 with 1500000000 done gives 500, and the product with 1000 needs
  // the 64 bits. A total of 0 gives 0.
  const int64_t total = static_cast<uint32_t>(m_total.load());
  if (total == 0)
    return 0;
  const int64_t done = static_cast<uint32_t>(m_done.load());
  return static_cast<int32_t>(qBound(int64_t(0), done * 1000 / total, int64_t(1000)));
}

// Called by the connector with the session as user value, so the session must outlive its handle.
// A total of 0 carries no progress and is ignored. The listener is called directly on the
// connector's calling thread.
void CPlaybackSession::PositionCallback(int32_t, int32_t total, int32_t done, void* user)
{
  auto* session = static_cast<CPlaybackSession*>(user);
  if (!session || !session->m_listener || total == 0)
    return;
  session->m_lastCallback = Now();
  session->m_total = total;
  int32_t value;
  // A done value of -1 marks the end and is reported as 1000. Clearing m_lastCallback turns off
  // the stall check, so a finished download is not reported as stalled later.
  if (done == -1) {
    session->m_done = total;
    session->m_lastCallback = 0;
    value = 1000;
  } else {
    session->m_done = done;
    value = session->PerMille();
  }
  const int32_t kind = session->m_download.load() ? PlaybackReport_Download : PlaybackReport_Position;
  session->m_listener->OnSessionEvent(kind, session, value);
}

int32_t CPlaybackSession::DataCallback(int32_t, int32_t dataKind, const unsigned char* buffer, int32_t length,
                                       void* user)
{
  auto* session = static_cast<CPlaybackSession*>(user);
  // Data is for the decode channel only, so a download takes none here.
  if (!session || session->m_download.load())
    return 0;
  CDecodeChannel* channel = DecodeChannel(session->m_window.load());
  if (!channel || !channel->IsOpen())
    return 0;
  return channel->InputData(0, buffer, length, dataKind) ? 1 : 0;
}

// ---- Progress thread --------------------------------------------------------

void CPlaybackSession::StartProgressThread()
{
  // Starting is harmless while the thread runs, so each start can call this without knowing
  // whether Stop ended it.
  if (m_thread.isRunning())
    return;
  m_threadStop = false;
  m_thread.start(QThread::InheritPriority);
}

void CPlaybackSession::StopProgressThread()
{
  {
    // The flag is set under the mutex that the loop holds between testing it and waiting, so the
    // wake cannot fall in between and be lost.
    QMutexLocker lock(&m_wakeMutex);
    m_threadStop = true;
    m_wake.wakeAll();
  }
  m_thread.wait();
}

void CPlaybackSession::ProgressRoutine(void* session)
{
  static_cast<CPlaybackSession*>(session)->ProgressLoop();
}

void CPlaybackSession::ProgressLoop()
{
  QMutexLocker lock(&m_wakeMutex);
  while (!m_threadStop.load()) {
    // The mutex is free during the turn, so StopProgressThread can set the flag meanwhile. The
    // flag is tested again before waiting, so a stop does not cost another wait.
    lock.unlock();
    ProgressTurn(Now());
    ++g_turns;
    lock.relock();
    if (!m_threadStop.load())
      m_wake.wait(&m_wakeMutex, kTurnMs);
  }
}

void CPlaybackSession::ProgressTurn(int64_t now)
{
  if (!m_handle.load() || !m_listener)
    return;
  // The time is in whole seconds, so however often the loop turns, at most one report goes out per
  // second.
  if (now == m_lastReport.load())
    return;
  ReportStall(now);
  if (m_download.load())
    return;
  if (m_paused.load()) {
    // Moving the stall clock along during a pause keeps the unchanged position from counting as a
    // stall after it.
    m_lastPositionTime = now;
    return;
  }
  int32_t position = 0;
  if (GetPlayPos(position)) {
    position = CheckStall(position, now);
    m_listener->OnSessionEvent(PlaybackReport_Position, this, position);
    m_lastReport = now;
  }
}

// Watches downloads, whose only sign of life is the connector's callback. A stall near the end
// counts as finished and is reported with 1000; an earlier one is reported as such. The report
// repeats each second until a callback arrives or the session is stopped.
void CPlaybackSession::ReportStall(int64_t now)
{
  const int64_t last = m_lastCallback.load();
  // A last callback of 0 means that none has come yet or that the download has finished, and
  // neither is a stall.
  if (last == 0 || now - last <= kStallSeconds || !m_download.load())
    return;
  if (PerMille() >= kFinishedPerMille)
    m_listener->OnSessionEvent(PlaybackReport_Position, this, 1000);
  else
    m_listener->OnSessionEvent(PlaybackReport_StalledEarly, this, 0);
  // At most one report a second, like the positions of a playback.
  m_lastReport = now;
}

bool CPlaybackSession::GetPlayPos(int32_t& position)
{
  CDecodeChannel* channel = DecodeChannel(m_window.load());
  const int64_t begin = m_beginTime.load();
  const int64_t end = m_endTime.load();
  // Without a known, non-empty time span no position can be worked out, and the turn reports
  // nothing.
  if (!channel || !channel->IsOpen() || begin == 0 || end == 0 || begin >= end)
    return false;
  int64_t time = 0;
  if (!GetPlayerTime(time))
    return false;
  // Times outside the span are held to 0 and 1000. Inside it, 900 seconds into 3600 gives 250.
  if (time <= begin)
    position = 0;
  else if (time >= end)
    position = 1000;
  else
    position = static_cast<int32_t>((time - begin) * 1000 / (end - begin));
  return true;
}

bool CPlaybackSession::GetPlayerTime(int64_t& time)
{
  CDecodeChannel* channel = DecodeChannel(m_window.load());
  if (!channel)
    return false;
  int32_t fields[7] = {};
  int returned = 0;
  if (!channel->PlayerOp29(0, 1, reinterpret_cast<char*>(fields), sizeof fields, &returned))
    return false;
  // Year, month, day, a word not read, hour, minute, second.
  if (fields[0] <= 1970 || fields[1] == 0 || fields[2] == 0)
    return false;
  time = fieldsToTime(fields);
  return time > 0;
}

// Passes a position on and restarts the clock whenever it has moved. A position above
// kPlayStallFloor that stays the same for more than kPlayStallSeconds is reported once as 1000, so
// that a playback stuck near its end still finishes.
int32_t CPlaybackSession::CheckStall(int32_t position, int64_t now)
{
  if (position != m_lastPosition.load() || position <= kPlayStallFloor || m_stallHandled.load()) {
    m_lastPosition = position;
    m_lastPositionTime = now;
    return position;
  }
  if (now - m_lastPositionTime.load() > kPlayStallSeconds) {
    m_lastPosition = 0;
    m_lastPositionTime = 0;
    // Limits this to one such report per playback. Later positions pass unchanged until Reset
    // clears the flag.
    m_stallHandled = true;
    return 1000;
  }
  return position;
}
