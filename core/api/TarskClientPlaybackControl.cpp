/*
 * Plays recorded files in a window, steers that playback and downloads recordings, by turning the
 * caller's records into requests for the playback singleton. Starting a playback or a download
 * copies the caller's data into a request first; the steering calls pass on just the window
 * number, with a position for a seek. Downloads belong to no window and read their folder from the
 * core paths at the moment of the call.
 */
#include "TarskClient.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>

#include "TarskRecords.h"
#include "frame/ClientContext.h"
#include "frame/PlayWndInfo.h"
#include "modules/PlaybackHandle.h"
#include "store/CorePaths.h"

namespace {

// The download folder travels in the first half of a message's text.
constexpr int kFolderBytes = 256;

CPlaybackHandle* handle()
{
  return CPlaybackHandle::GetInstance();
}

CPlayWndInfo* playbackWindow(int32_t window)
{
  return CClientContext::GetInstance()->GetPlaybackWindow(window);
}

// The type and channel keep their low byte alone, so a channel of 257 would arrive as 1, and both
// times are cast to unsigned 32 bits.
RecordFileEntry entryOf(const Tarsk_RecordInfo& record)
{
  RecordFileEntry entry;
  // The file name is copied below without a terminating zero, so this clearing is what ends it.
  std::memset(&entry, 0, sizeof entry);
  entry.DeviceId = record.DeviceId;
  // Source 0 marks a local file and anything else a file on a device, the same test that picks the
  // player in Tarsk_Client_PlaybackByFile.
  entry.IsLocal = record.Source == 0 ? 1 : 0;
  entry.RecordType = static_cast<uint8_t>(record.RecordType & 0xFF);
  entry.Channel = static_cast<uint8_t>(record.Channel & 0xFF);
  entry.BeginTime = static_cast<uint32_t>(record.BeginTime);
  entry.EndTime = static_cast<uint32_t>(record.EndTime);
  // The limit is the smaller of the source field and the target less one byte. Reading therefore
  // stops inside a source field that has no zero, and a target of 100 bytes would take at most 99.
  const size_t n = qstrnlen(record.FileName, std::min(sizeof record.FileName, sizeof entry.FileName - 1));
  std::memcpy(entry.FileName, record.FileName, n);
  entry.FileSize = record.FileSize;
  return entry;
}

// The download folder in the local code page; false when it is longer than
// the message can carry, which would put the files somewhere else.
bool downloadFolder(QByteArray& folder)
{
  folder = CCorePaths::GetInstance()->DownloadFolder().toLocal8Bit();
  // The size counts encoded bytes, not characters, and one byte stays free for the zero: 255 bytes
  // pass, 256 do not.
  return folder.size() < kFolderBytes;
}

}  // namespace

int32_t TARSK_CALL Tarsk_Client_PlaybackByFile(int32_t window, const Tarsk_RecordInfo* records, int32_t count,
                                               int64_t startTime, Tarsk_PlaybackProgressCallback callback,
                                               intptr_t user)
{
  // The first and the last record are read below, so the list needs at least one.
  if (!records || count <= 0)
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  const CPlayWndInfo* w = playbackWindow(window);
  if (!w)
    return TARSK_CLIENT_ERROR_WINDOW_NOTEXIST;
  CPlaybackRequest request;
  // The window number doubles as the request's id.
  request.RequestId = window;
  request.Window = window;
  // Device, channel and the choice between device and local playback follow the first record
  // alone, but the player kind follows the last one.
  request.DeviceId = records[0].DeviceId;
  request.Channel = records[0].Channel;
  request.WindowHandle = w->GetWindowHandle();
  request.StartTime = startTime;
  request.CurrentIndex = 0;
  request.PlayerKind = records[count - 1].Vendor;
  // Entries keep the caller's order, so index 0 is the first record, and they are copies that do
  // not point into the caller's array.
  for (int32_t i = 0; i < count; ++i)
    request.Entries.append(entryOf(records[i]));
  request.Callback = callback;
  request.User = user;
  // Neither call's outcome is looked at: the success below means that the request was handed over,
  // not that a picture is showing.
  if (records[0].Source != 0)
    handle()->PlayDeviceFile(request);
  else
    handle()->PlayLocalFile(request, true);
  return TARSK_CLIENT_SUCCESS;
}

int32_t TARSK_CALL Tarsk_Client_StopPlayback(int32_t window)
{
  handle()->StopPlayback(window);
  return TARSK_CLIENT_SUCCESS;
}

int32_t TARSK_CALL Tarsk_Client_PasuePlayback(int32_t window)
{
  // The pause, speed, seek and frame calls answer 1 or 0 instead of a TARSK_CLIENT code.
  return handle()->PausePlayback(window) ? 1 : 0;
}

int32_t TARSK_CALL Tarsk_Client_FastPlayback(int32_t window)
{
  return handle()->FastPlayback(window) ? 1 : 0;
}

int32_t TARSK_CALL Tarsk_Client_SlowPlayback(int32_t window)
{
  return handle()->SlowPlayback(window) ? 1 : 0;
}

int32_t TARSK_CALL Tarsk_Client_SeekPlayback(int32_t window, int32_t position)
{
  return handle()->SeekPlayback(window, position) ? 1 : 0;
}

int32_t TARSK_CALL Tarsk_Client_PlaybackNextFrame(int32_t window)
{
  return handle()->PlaybackNextFrame(window) ? 1 : 0;
}

int32_t TARSK_CALL Tarsk_Client_PlaybackPreFrame(int32_t window)
{
  return handle()->PlaybackPreFrame(window) ? 1 : 0;
}

int32_t TARSK_CALL Tarsk_Client_GetPlaybackStatus(int32_t window)
{
  return handle()->GetPlaybackStatus(window);
}

int32_t TARSK_CALL Tarsk_Client_GetPlayStatus(int32_t window, int32_t* state)
{
  if (!state)
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  const CPlayWndInfo* w = playbackWindow(window);
  // A missing window and an idle one give the same error, and the caller's state is left as it
  // was.
  if (!w || w->GetPlayState() == CPlaybackHandle::PlayKind_None)
    return TARSK_CLIENT_ERROR_WINDOW_IDLE;
  *state = w->GetPlayState();
  return w->GetOpen();
}

int32_t TARSK_CALL Tarsk_Client_GetPlaySpeed(int32_t window)
{
  const CPlayWndInfo* w = playbackWindow(window);
  // Speed is reported for local playback alone; a window playing from a device gets the idle error
  // too.
  if (!w || w->GetPlayState() != CPlaybackHandle::PlayKind_Local)
    return TARSK_CLIENT_ERROR_WINDOW_IDLE;
  return w->GetSpeed();
}

int32_t TARSK_CALL Tarsk_Client_StartDownloadRecordFile(const Tarsk_RecordInfo* record,
                                                        Tarsk_PlaybackProgressCallback callback, intptr_t user)
{
  if (!record)
    return TARSK_CLIENT_SUCCESS;
  QByteArray folder;
  // This check comes before the request is built, so a folder that is too long starts no download.
  if (!downloadFolder(folder))
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  CPlaybackRequest request;
  request.DeviceId = record->DeviceId;
  request.Channel = record->Channel;
  request.Window = -1;
  request.WindowHandle = 0;
  request.PlayerKind = record->Vendor;
  request.Entries.append(entryOf(*record));
  request.Callback = callback;
  request.User = user;
  handle()->StartDownloadRecordFile(request, folder);
  return TARSK_CLIENT_SUCCESS;
}

int32_t TARSK_CALL Tarsk_Client_DownloadByTime(const Tarsk_DownloadTimeInfo* info, intptr_t, intptr_t)
{
  if (!info)
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  QByteArray folder;
  if (!downloadFolder(folder))
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  PlaybackTimeRequest request;
  // Fields that are not set below go out as zero.
  std::memset(&request, 0, sizeof request);
  request.DeviceId = info->DeviceId;
  request.Channel = info->Channel;
  request.BeginTime = static_cast<uint32_t>(info->BeginTime);
  request.EndTime = static_cast<uint32_t>(info->EndTime);
  request.Window = -1;
  request.WindowHandle = 0;
  const QByteArray name(info->FileName, static_cast<int>(qstrnlen(info->FileName, sizeof info->FileName)));
  handle()->DownloadByTime(request, folder, name);
  return TARSK_CLIENT_SUCCESS;
}

int32_t TARSK_CALL Tarsk_Client_StopDownloadRecordFile(int32_t downloadHandle)
{
  handle()->StopDownload(downloadHandle);
  return TARSK_CLIENT_SUCCESS;
}
