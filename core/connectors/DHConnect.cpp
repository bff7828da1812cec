/*
 * Turns the connector interface's calls into Dahua SDK calls through a table of function pointers,
 * and the SDK's records and errors into the program's own. The constructor starts the SDK and
 * registers for disconnects; Login then gives the id that streams, searches, playback and
 * downloads need, and each started stream, playback or download has a handle for its own stop
 * call. Every table entry is checked for null before use, so a missing function ends in a failure
 * result. The operations at the end give fixed answers without reaching the SDK.
 */
#include "connectors/DHConnect.h"

#include "connectors/ConnectorHelpers.h"
#include "connectors/DahuaRecords.h"
#include "connectors/HostAddress.h"
#include "connectors/SdkErrorMap.h"

#include <limits.h>

#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// One flag for the whole process: each construction overwrites it with the result of its own Init
// call.
std::atomic<bool> g_dahuaSdkInitialised{false};

using TarskConnectors::kCloudLoginType;
using TarskConnectors::kCameraDeviceType;
using TarskConnectors::kRecorderDeviceType;
constexpr int32_t kLastPtzCommand = 13;
const DahuaNetworkParam kNetworkParam{8000, 3000, 3, 100, {}};

using TarskConnectors::fieldText;

void setStatus(Tarsk_DeviceInfo* device, int32_t status)
{
  if (device)
    device->status = status;
}

// Numbers other than 0 and 1 are not refused; they select DahuaStreamDefault.
int32_t streamKind(int32_t stream)
{
  switch (stream) {
  case 0:
    return DahuaStreamMain;
  case 1:
    return DahuaStreamSub;
  default:
    return DahuaStreamDefault;
  }
}

// A local path the SDK may write: bounded, and not a file that is there already.
bool isNewLocalPath(const char* path)
{
  if (path == nullptr || *path == '\0')
    return false;
  // The scan stops at PATH_MAX even when no zero is found, and a text that long is refused, which
  // leaves room for the terminator.
  const size_t length = qstrnlen(path, PATH_MAX);
  if (length >= PATH_MAX)
    return false;
  return !QFileInfo::exists(QString::fromLocal8Bit(path, static_cast<qsizetype>(length)));
}

}  // namespace

CDHConnect::CDHConnect(const DahuaNetApi& api) : m_api(api)
{
  // The SDK keeps this pointer and hands it back to OnDisconnect as user, so the object must stay
  // at its address until Cleanup.
  g_dahuaSdkInitialised = m_api.Init != nullptr && m_api.Init(&CDHConnect::OnDisconnect, this) != 0;
  if (m_api.SetAutoReconnect)
    m_api.SetAutoReconnect(nullptr, nullptr);
}

CDHConnect::~CDHConnect()
{
  // Runs before the members are destroyed, because OnDisconnect reaches m_callbacks through the
  // pointer given to Init.
  if (m_api.Cleanup)
    m_api.Cleanup();
}

bool CDHConnect::SdkInitialised()
{
  return g_dahuaSdkInitialised;
}

int32_t CDHConnect::LastErrorResult()
{
  // Call this directly after the failed SDK call, since another SDK call in between could replace
  // the last error. A mapped 1 is returned as 0, while -7 for a wrong password stays -7.
  const int32_t mapped = MapSdkError(m_api.GetLastError ? m_api.GetLastError() : 0, DeviceVendorDahua);
  // Some of the SDK's codes read as success; a failure never reports one.
  return mapped > 0 ? 0 : mapped;
}

void DAHUANET_CALL CDHConnect::OnDisconnect(int32_t login, const char*, int32_t, void* user)
{
  auto* self = static_cast<CDHConnect*>(user);
  self->m_callbacks.ReportDisconnect(login);
}

// ---- Login --------------------------------------------------------------

int32_t CDHConnect::Login(Tarsk_DeviceInfo record, Tarsk_DeviceInfo* device)
{
  // The connection settings come before the login so that this attempt already runs with them.
  if (m_api.SetConnectTime)
    m_api.SetConnectTime(kConnectTimeoutMs, kConnectTries);
  if (m_api.SetNetworkParam)
    m_api.SetNetworkParam(&kNetworkParam);
  if (record.LoginType == kCloudLoginType)
    return TARSK_CLIENT_ERROR_NOT_SUPPORTED;
  QByteArray address;
  if (!CHostAddress::DottedField(record.Address, sizeof record.Address, &address) || m_api.Login == nullptr) {
    // A status left at 1 from an earlier login would read as logged in.
    setStatus(device, 0);
    return 0;
  }
  DahuaDeviceInfo info;
  std::memset(&info, 0, sizeof info);
  int32_t error = 0;
  // The temporary texts live until the call returns and are always terminated, even when a name or
  // password fills its whole field. The error output is not used; the result comes from
  // LastErrorResult.
  const int32_t login = m_api.Login(address.constData(), record.Port, fieldText(record.UserName).constData(),
                                    fieldText(record.Password).constData(), &info, &error);
  // The SDK's first login id is 1, a valid one.
  if (login > 0) {
    TakeLoginResults(info, device);
    // The result is ignored: a device whose clock cannot be set stays logged in.
    SyncTime(login);
    return login;
  }
  // A failure is 0 or negative, so callers can tell it from a login id by testing for more than 0.
  const int32_t result = LastErrorResult();
  setStatus(device, result);
  return result;
}

void CDHConnect::TakeLoginResults(const DahuaDeviceInfo& info, Tarsk_DeviceInfo* device)
{
  if (device == nullptr)
    return;
  device->status = TARSK_CLIENT_SUCCESS;
  device->AnalogChan = info.ChanNum;
  device->DigitalChan = 0;
  // The channel count alone decides the type and replaces the one held before: 1 channel gives 2,
  // a camera, and 16 channels give 0, a recorder.
  device->DeviceType = info.ChanNum == 1 ? kCameraDeviceType : kRecorderDeviceType;
  device->AlarmChan = info.AlarmInPortNum;
}

int32_t CDHConnect::Logout(int32_t login)
{
  return m_api.Logout && m_api.Logout(login) != 0 ? 1 : 0;
}

// ---- Live streams -------------------------------------------------------

int32_t CDHConnect::ConnectChanel(int32_t login, int32_t channel, int32_t stream, uintptr_t, StreamDataCallback callback,
                                  void* user)
{
  // Held from opening the stream to recording its callback, so two calls of this method cannot
  // interleave.
  QMutexLocker lock(&m_streamMutex);
  // The 0 after the channel means no window: the SDK draws nothing and the stream data goes to the
  // callback.
  const int32_t handle = m_api.RealPlayEx ? m_api.RealPlayEx(login, channel, 0, streamKind(stream)) : 0;
  if (handle == 0) {
    std::printf("NTDC !IsRealPlay() failed \n");
    return LastErrorResult();
  }
  // The pair is recorded only after the SDK has accepted the callback; StopRealPlay removes it by
  // the same handle.
  if (m_api.SetRealDataCallback && m_api.SetRealDataCallback(handle, callback, user) != 0)
    AddPlayCallback(handle, callback, user);
  return handle;
}

int32_t CDHConnect::StopRealPlay(int32_t playHandle, int32_t, int32_t)
{
  // The stream is stopped before its callback pair is removed, as data may arrive until then. The
  // pair is removed even when the SDK reports a failed stop.
  const int32_t stopped = m_api.StopRealPlay ? m_api.StopRealPlay(playHandle) : 0;
  RemovePlayCallback(playHandle);
  return stopped != 0 ? 1 : 0;
}

int32_t CDHConnect::MakeKeyFrame(int32_t login, int32_t channel, int32_t stream)
{
  return m_api.MakeKeyFrame && m_api.MakeKeyFrame(login, channel, stream) != 0 ? 1 : 0;
}

int32_t CDHConnect::PTZControl(int32_t login, int32_t command, int32_t channel, const PtzParameters* parameters,
                               const void*, int32_t, int32_t)
{
  if (command < 0 || command > kLastPtzCommand || parameters == nullptr || m_api.PTZControl == nullptr)
    return 0;
  // Only P1 and Stop reach the device; P2 and P3 are not used here.
  return m_api.PTZControl(login, channel, command, parameters->P1, parameters->Stop) != 0 ? 1 : 0;
}

// ---- Records --------------------------------------------------------------

int32_t CDHConnect::QueryRecord(RecordSearchCondition condition, RecordSearchCallback callback, void* user)
{
  // The outcome travels through the callback, not the return value, which is 1 in every case. The
  // callback runs once, before this method returns, with a count of -1 for a failed query, 0 for
  // no records, or the number of entries.
  const int32_t login = condition.LoginHandle;
  // The unsigned 32-bit value is widened, so 3000000000, a time after 2038, stays positive where
  // time_t has 64 bits.
  const DahuaTime begin = CDahuaRecords::ToDahuaTime(static_cast<time_t>(condition.BeginTime));
  const DahuaTime end = CDahuaRecords::ToDahuaTime(static_cast<time_t>(condition.EndTime));
  // The room's size in bytes must fit the SDK's int.
  const int32_t capacity = std::clamp<int32_t>(condition.PageCapacity, 0,
                                               INT32_MAX / static_cast<int32_t>(sizeof(DahuaRecordFile)));
  std::vector<DahuaRecordFile> room(static_cast<size_t>(capacity));
  int32_t found = 0;
  const int32_t answered =
      m_api.QueryRecordFile
          ? m_api.QueryRecordFile(login, condition.Channel, condition.RecordType, &begin, &end, nullptr, room.data(),
                                  capacity * static_cast<int32_t>(sizeof(DahuaRecordFile)), &found,
                                  kRecordSearchTimeoutMs, 0)
          : 0;
  if (callback == nullptr)
    return 1;
  if (answered != 1) {
    callback(login, nullptr, -1, user);
    return 1;
  }
  // The reported count is capped at the room provided: with a capacity of 512, a count of 600
  // still reads only 512 records.
  found = std::min(found, capacity);
  if (found <= 0) {
    callback(login, nullptr, 0, user);
    return 1;
  }
  std::vector<RecordSearchEntry> entries(static_cast<size_t>(found));
  for (int32_t i = 0; i < found; ++i)
    CDahuaRecords::FillSearchEntry(room[static_cast<size_t>(i)], &entries[static_cast<size_t>(i)]);
  // The entries are freed when this method returns, so the callback must copy what it wants to
  // keep.
  callback(login, entries.data(), found, user);
  return 1;
}

int32_t CDHConnect::PlayBackByRecordFile(int32_t login, int32_t channel, const RecordFileEntry* entry,
                                         PlaybackPositionCallback position, PlaybackDataCallback data, void* user)
{
  if (entry == nullptr || m_api.PlayBackByTimeEx == nullptr)
    return 0;
  const DahuaTime begin = CDahuaRecords::ToDahuaTime(static_cast<time_t>(entry->BeginTime));
  const DahuaTime end = CDahuaRecords::ToDahuaTime(static_cast<time_t>(entry->EndTime));
  // Playback goes by the entry's time span, not its file name. Both callbacks get the same user
  // pointer, and the SDK's handle is returned unchanged for StopPlayBack.
  return m_api.PlayBackByTimeEx(login, channel, &begin, &end, 0, position, user, data, user);
}

int32_t CDHConnect::DownLoadByRecordFile(int32_t login, int32_t, const RecordFileEntry* entry, const char* localPath,
                                         PlaybackPositionCallback position, void* user)
{
  if (entry == nullptr || m_api.DownloadByRecordFile == nullptr)
    return 0;
  // A download never replaces a file that is there.
  if (!isNewLocalPath(localPath))
    return 0;
  DahuaRecordFile file;
  // The SDK takes its own file record, which is filled from the entry's file name and size; fields
  // that neither of them sets stay zero.
  std::memset(&file, 0, sizeof file);
  CDahuaRecords::ReadFileName(entry->FileName, sizeof entry->FileName, &file);
  file.FileSize = static_cast<uint32_t>(entry->FileSize);
  return m_api.DownloadByRecordFile(login, &file, localPath, position, user);
}

int32_t CDHConnect::PlayBackPause(int32_t handle, int32_t, int32_t, uint8_t pause)
{
  return m_api.PausePlayBack && m_api.PausePlayBack(handle, pause) != 0 ? 1 : 0;
}

int32_t CDHConnect::StopPlayBack(int32_t handle, int32_t, int32_t)
{
  // A start that failed gives handle 0, so stopping it ends here without an SDK call.
  if (handle == 0 || m_api.StopPlayBack == nullptr)
    return 0;
  return m_api.StopPlayBack(handle) != 0 ? 1 : 0;
}

int32_t CDHConnect::StopDownLoad(int32_t handle, int32_t, int32_t)
{
  if (handle == 0 || m_api.StopDownload == nullptr)
    return 0;
  return m_api.StopDownload(handle) != 0 ? 1 : 0;
}

int32_t CDHConnect::PlayBackSeek(int32_t handle, int32_t seconds, int32_t byteOffset, int32_t, int32_t)
{
  if (m_api.SeekPlayBack == nullptr)
    return 0;
  return m_api.SeekPlayBack(handle, static_cast<uint32_t>(seconds), static_cast<uint32_t>(byteOffset)) != 0 ? 1 : 0;
}

// ---- Network, clock, alarms, reboot -------------------------------------------

int32_t CDHConnect::SearchDevice(Tarsk_LanDeviceInfo* devices, int32_t capacity, int32_t* found, int32_t timeoutMs)
{
  // The caller must set found before the call: it brings in the number of free entries and takes
  // out the number written. A capacity of 100 with a count of 20 gives room for 20.
  if (devices == nullptr || found == nullptr || m_api.SearchDevices == nullptr)
    return 0;
  // The caller's count may be smaller than the array it names.
  const int32_t room = std::min(capacity, *found);
  if (room <= 0) {
    *found = 0;
    return 0;
  }
  const int32_t entries = std::min<int32_t>(room, INT32_MAX / static_cast<int32_t>(sizeof(DahuaLanDevice)));
  std::vector<DahuaLanDevice> answers(static_cast<size_t>(entries));
  int32_t bytes = 0;
  const int32_t answered =
      m_api.SearchDevices(reinterpret_cast<char*>(answers.data()),
                          entries * static_cast<int32_t>(sizeof(DahuaLanDevice)), &bytes, timeoutMs, nullptr);
  if (answered == 0 || bytes <= 0) {
    *found = 0;
    return 0;
  }
  // The SDK reports bytes, not records. The division drops an incomplete last record, and the
  // minimum keeps the loop inside the answers.
  const int32_t returned = std::min(entries, bytes / static_cast<int32_t>(sizeof(DahuaLanDevice)));
  int32_t written = 0;
  for (int32_t i = 0; i < returned; ++i) {
    // The position moves on only when an answer is accepted, so a refused one leaves no gap: of
    // five answers with the second refused, four end up side by side.
    if (CDahuaRecords::FillLanDevice(answers[static_cast<size_t>(i)], &devices[written]))
      ++written;
  }
  *found = written;
  return 1;
}

int32_t CDHConnect::SyncTime(int32_t login)
{
  if (m_api.SetupDeviceTime == nullptr)
    return 0;
  // The device gets this computer's current time; Login does this after each successful login.
  const DahuaTime now = CDahuaRecords::ToDahuaTime(time(nullptr));
  return m_api.SetupDeviceTime(login, &now) != 0 ? 1 : 0;
}

int32_t CDHConnect::AlarmSubscribe(int32_t login, uint8_t on)
{
  const auto call = on ? m_api.StartListen : m_api.StopListen;
  return call && call(login) != 0 ? 1 : 0;
}

int32_t CDHConnect::Reboot(int32_t login)
{
  return m_api.RebootDev && m_api.RebootDev(login) != 0 ? 1 : 0;
}

void CDHConnect::SetCallback(int32_t kind, ConnectorCallback callback, void* user)
{
  m_callbacks.Set(kind, callback, user);
}

// ---- Operations Dahua devices are not asked for ----------------------------------

int32_t CDHConnect::GetDevConfig(int32_t, int32_t, int32_t, int32_t, void*, int32_t, int32_t*)
{
  // The output buffer and length are left untouched, so check the result before reading them.
  return TARSK_CLIENT_ERROR_NOT_SUPPORTED;
}

int32_t CDHConnect::SetDevConfig(int32_t, int32_t, int32_t, int32_t, const void*, int32_t)
{
  return TARSK_CLIENT_ERROR_NOT_SUPPORTED;
}

int32_t CDHConnect::Reserved7(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t)
{
  return 0;
}

int32_t CDHConnect::StartTalk(int32_t, int32_t, TalkAudioCallback, void*)
{
  return TARSK_CLIENT_ERROR_NOT_SUPPORTED;
}

int32_t CDHConnect::StopTalk(int32_t, int32_t)
{
  // StartTalk opens nothing, so there is nothing to stop; 0 matches the other stop calls when they
  // have no handle.
  return 0;
}

int32_t CDHConnect::SendTalkData(int32_t, const char*, int32_t)
{
  return TARSK_CLIENT_ERROR_NOT_SUPPORTED;
}

int32_t CDHConnect::PlayBackByTime(int32_t, int32_t, time_t, time_t, PlaybackPositionCallback, PlaybackDataCallback,
                                   void*, int32_t)
{
  // Playback of a time span is available through PlayBackByRecordFile, which reads the span from
  // its entry.
  return TARSK_CLIENT_ERROR_NOT_SUPPORTED;
}

int32_t CDHConnect::ModifyIPWithoutLogin(const IpChangeRecord*)
{
  return TARSK_CLIENT_ERROR_NOT_SUPPORTED;
}

int32_t CDHConnect::QueryDeviceLog(int32_t, const void*, void*, int32_t, int32_t)
{
  return TARSK_CLIENT_ERROR_NOT_SUPPORTED;
}
