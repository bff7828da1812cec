/*
 * Runs login, live streams, I-frame requests and reboot through a table of Hikvision SDK
 * functions, and gives the remaining operations fixed answers. Handles leave here as the SDK's id
 * plus 1 and have 1 taken off on the way back in. Stream data arrives in a static callback that
 * finds its connector through the user pointer and passes the data on by play handle. The stream
 * mutex links the two sides: a start holds it until its handle is registered, and early data waits
 * on it.
 */
#include "connectors/HKConnect.h"

#include "connectors/ConnectorHelpers.h"
#include "connectors/HostAddress.h"
#include "connectors/SdkErrorMap.h"


#include <atomic>
#include <cstring>

namespace {

// One flag for the process, overwritten by each constructor. It is atomic so that it can be read
// while another thread creates a connector.
std::atomic<bool> g_hikSdkInitialised{false};

using TarskConnectors::kCameraDeviceType;
using TarskConnectors::kRecorderDeviceType;
constexpr int32_t kSubStream = 1;

// A fixed text field as a terminated C string.
using TarskConnectors::fieldText;

void markFailed(Tarsk_DeviceInfo* device, int32_t status)
{
  if (device)
    device->status = status;
}

}  // namespace

CHKConnect::CHKConnect(const HikNetApi& api) : m_api(api)
{
  // A missing Init function counts as a failed initialisation, the same as a result of 0.
  g_hikSdkInitialised = m_api.Init != nullptr && m_api.Init() != 0;
}

CHKConnect::~CHKConnect()
{
  if (m_api.Cleanup)
    m_api.Cleanup();
}

bool CHKConnect::SdkInitialised()
{
  return g_hikSdkInitialised;
}

// ---- Login --------------------------------------------------------------

int32_t CHKConnect::Login(Tarsk_DeviceInfo record, Tarsk_DeviceInfo* device)
{
  QByteArray address;
  // A port the SDK cannot take would reach another port of the device.
  if (!CHostAddress::DottedField(record.Address, sizeof record.Address, &address) || record.Port < 0 ||
      record.Port > 0xFFFF || m_api.Login_V30 == nullptr) {
    // A status left at 1 from an earlier login would read as logged in.
    markFailed(device, 0);
    // 0 cannot be a real handle, because the SDK's smallest id, 0, is returned as 1.
    return 0;
  }
  HikDeviceInfo info;
  std::memset(&info, 0, sizeof info);
  const int32_t id = m_api.Login_V30(address.constData(), static_cast<uint16_t>(record.Port),
                                     fieldText(record.UserName).constData(), fieldText(record.Password).constData(),
                                     &info);
  if (id < 0) {
    const int32_t status = MapSdkError(static_cast<int32_t>(m_api.GetLastError ? m_api.GetLastError() : 0),
                                       DeviceVendorDahua);
    // The Dahua table reads some codes as success; a refused login never shows as logged in.
    markFailed(device, status > 0 ? 0 : status);
    return 0;
  }
  TakeLoginResults(info, device);
  // SDK id 0 is a valid login and becomes handle 1. The other methods subtract the 1 again before
  // they call the SDK.
  return id + 1;
}

void CHKConnect::TakeLoginResults(const HikDeviceInfo& info, Tarsk_DeviceInfo* device)
{
  if (device == nullptr)
    return;
  device->status = TARSK_CLIENT_SUCCESS;
  device->AnalogChan = info.ChanNum;
  device->DigitalChan = 0;
  // Exactly one channel makes a camera; any other count, 0 included, is taken as a recorder.
  device->DeviceType = info.ChanNum == 1 ? kCameraDeviceType : kRecorderDeviceType;
  device->AlarmChan = info.AlarmInPortNum;
}

int32_t CHKConnect::Logout(int32_t login)
{
  // The SDK's result is passed on unchanged, not reduced to 1 or 0 as in StopRealPlay; a missing
  // function gives 0.
  return m_api.Logout ? m_api.Logout(login - 1) : 0;
}

// ---- Live streams -------------------------------------------------------

int32_t CHKConnect::ConnectChanel(int32_t login, int32_t channel, int32_t stream, uintptr_t, StreamDataCallback callback,
                                  void* user)
{
  // Taken before the SDK starts the stream and held until AddPlayCallback is done, so OnStreamData
  // can wait for the registration. Narrowing this scope would let the stream header arrive with no
  // callback known for it.
  QMutexLocker lock(&m_streamMutex);
  if (m_api.RealPlay_V30 == nullptr)
    return -1;
  HikClientInfo client{};
  // Channels count from 0 in the connector and from 1 in the SDK, so channel 0 is asked for as 1.
  client.Channel = channel + 1;
  client.LinkMode = stream;
  // The connector itself is the user pointer, so it must outlive its streams. The caller's own
  // callback and user are kept in the play-handle map instead.
  const int32_t id = m_api.RealPlay_V30(login - 1, &client, &CHKConnect::OnStreamData, this, 0);
  if (id < 0) {
    if (m_api.GetLastError)
      m_api.GetLastError();
    // A failed start is -1, while a failed login is 0, so callers cannot test both the same way.
    return -1;
  }
  const int32_t handle = id + 1;
  AddPlayCallback(handle, callback, user);
  return handle;
}

void HIKNET_CALL CHKConnect::OnStreamData(int32_t realHandle, uint32_t dataType, const uint8_t* buffer, uint32_t size,
                                          void* user)
{
  auto* self = static_cast<CHKConnect*>(user);
  // The same shift as in ConnectChanel; the handle would otherwise not match the one registered
  // there.
  const int32_t handle = realHandle + 1;
  PlayCallback known;
  if (self->FindPlayCallback(handle, &known) != 0) {
    // The stream header comes before its start has returned; the start in
    // progress holds the stream mutex until the handle is in the map.
    QMutexLocker lock(&self->m_streamMutex);
  }
  // The waiting lock has gone out of scope by now, so delivery does not hold the stream mutex and
  // other streams can start meanwhile.
  self->DeliverStreamData(handle, static_cast<int32_t>(dataType), buffer, static_cast<int32_t>(size));
}

int32_t CHKConnect::StopRealPlay(int32_t playHandle, int32_t, int32_t)
{
  // The SDK is stopped first and the callback removed afterwards, so data that comes during the
  // stop still finds its receiver. The removal happens even if the SDK reports a failure.
  const int32_t stopped = m_api.StopRealPlay ? m_api.StopRealPlay(playHandle - 1) : 0;
  RemovePlayCallback(playHandle);
  return stopped != 0 ? 1 : 0;
}

int32_t CHKConnect::MakeKeyFrame(int32_t login, int32_t channel, int32_t stream)
{
  // The sub stream's I-frame is asked for by its own call; every other stream is the main one.
  const auto request = stream == kSubStream ? m_api.MakeKeyFrameSub : m_api.MakeKeyFrame;
  // Login 3 and channel 0 reach the SDK as id 2 and channel 1. A missing function gives 0, just
  // like a refusal by the SDK.
  return request && request(login - 1, channel + 1) != 0 ? 1 : 0;
}

int32_t CHKConnect::Reboot(int32_t login)
{
  // Needs a live login. The handle is not ended here, so Logout remains the caller's task.
  return m_api.RebootDVR && m_api.RebootDVR(login - 1) != 0 ? 1 : 0;
}

void CHKConnect::SetCallback(int32_t kind, ConnectorCallback callback, void* user)
{
  m_callbacks.Set(kind, callback, user);
}

// ---- Operations Hikvision devices are not asked for ------------------------

int32_t CHKConnect::GetDevConfig(int32_t, int32_t, int32_t, int32_t, void*, int32_t, int32_t*)
{
  // Operations without support answer in two ways below: some return this error code, others a
  // plain 0. Check the single method before relying on either.
  return TARSK_CLIENT_ERROR_NOT_SUPPORTED;
}

int32_t CHKConnect::SetDevConfig(int32_t, int32_t, int32_t, int32_t, const void*, int32_t)
{
  return TARSK_CLIENT_ERROR_NOT_SUPPORTED;
}

int32_t CHKConnect::Reserved7(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t)
{
  return 0;
}

int32_t CHKConnect::PTZControl(int32_t, int32_t, int32_t, const PtzParameters*, const void*, int32_t, int32_t)
{
  // Nothing is sent to the device; 0 is also what MakeKeyFrame and Reboot return when they fail.
  return 0;
}

int32_t CHKConnect::StartTalk(int32_t, int32_t, TalkAudioCallback, void*)
{
  return TARSK_CLIENT_ERROR_NOT_SUPPORTED;
}

int32_t CHKConnect::StopTalk(int32_t, int32_t)
{
  return 0;
}

int32_t CHKConnect::SendTalkData(int32_t, const char*, int32_t)
{
  return TARSK_CLIENT_ERROR_NOT_SUPPORTED;
}

// The search is answered through the callback, as every connector answers it.
int32_t CHKConnect::QueryRecord(RecordSearchCondition condition, RecordSearchCallback callback, void* user)
{
  // Called once, before this method returns, with no entry and the error as the status. A caller
  // that waits for the callback is thus released, and the login handle tells it which search
  // ended.
  if (callback)
    callback(condition.LoginHandle, nullptr, TARSK_CLIENT_ERROR_NOT_SUPPORTED, user);
  return TARSK_CLIENT_ERROR_NOT_SUPPORTED;
}

int32_t CHKConnect::PlayBackByRecordFile(int32_t, int32_t, const RecordFileEntry*, PlaybackPositionCallback,
                                         PlaybackDataCallback, void*)
{
  return TARSK_CLIENT_ERROR_NOT_SUPPORTED;
}

int32_t CHKConnect::DownLoadByRecordFile(int32_t, int32_t, const RecordFileEntry*, const char*,
                                         PlaybackPositionCallback, void*)
{
  return TARSK_CLIENT_ERROR_NOT_SUPPORTED;
}

int32_t CHKConnect::PlayBackByTime(int32_t, int32_t, time_t, time_t, PlaybackPositionCallback, PlaybackDataCallback,
                                   void*, int32_t)
{
  return TARSK_CLIENT_ERROR_NOT_SUPPORTED;
}

int32_t CHKConnect::PlayBackPause(int32_t, int32_t, int32_t, uint8_t)
{
  return 0;
}

int32_t CHKConnect::StopPlayBack(int32_t, int32_t, int32_t)
{
  return 0;
}

int32_t CHKConnect::StopDownLoad(int32_t, int32_t, int32_t)
{
  return 0;
}

int32_t CHKConnect::PlayBackSeek(int32_t, int32_t, int32_t, int32_t, int32_t)
{
  return 0;
}

int32_t CHKConnect::SearchDevice(Tarsk_LanDeviceInfo*, int32_t, int32_t*, int32_t)
{
  // The found count is not written, so the caller has to set it to 0 beforehand if it reads it
  // afterwards.
  return 0;
}

int32_t CHKConnect::SyncTime(int32_t)
{
  return 0;
}

int32_t CHKConnect::ModifyIPWithoutLogin(const IpChangeRecord*)
{
  return TARSK_CLIENT_ERROR_NOT_SUPPORTED;
}

int32_t CHKConnect::AlarmSubscribe(int32_t, uint8_t)
{
  return 0;
}

int32_t CHKConnect::QueryDeviceLog(int32_t, const void*, void*, int32_t, int32_t)
{
  return TARSK_CLIENT_ERROR_NOT_SUPPORTED;
}
