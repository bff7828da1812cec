#include "modules/DeviceControlSession.h"

#include <cstring>

#include "connectors/ConnectorFactory.h"
#include "media/DecodeChannelManager.h"
#include "modules/TalkUploadFrame.h"
#include "store/DataHub.h"
#include "store/DeviceInfoManager.h"

namespace {
constexpr int32_t kLoggedIn = 2;
constexpr int kTalkParamSize = 16;

bool CopyDevice(int32_t id, Tarsk_DeviceInfo& out)
{
  return CDeviceInfoManager::GetInstance()->CopyDevice(id, out);
}

CDecodeChannelManager* decoders()
{
  return CDecodeChannelManager::GetInstance();
}
}  // namespace

DeviceControlSession::DeviceControlSession(int32_t deviceId) : m_key(KeyOf(deviceId)), m_deviceId(deviceId)
{
  std::memset(&m_device, 0, sizeof m_device);
}

DeviceControlSession::~DeviceControlSession()
{
  if (m_talkHandle.load() != 0)
    StopTalk();
}

QByteArray DeviceControlSession::KeyOf(int32_t deviceId)
{
  return QByteArray::number(deviceId);
}

bool DeviceControlSession::StartTalk()
{
  Tarsk_DeviceInfo device;
  if (!CopyDevice(m_deviceId, device))
    return false;
  if (CDataHub::GetInstance()->GetDeviceLoginState(m_deviceId) != kLoggedIn ||
      !GetConnector(device.DeviceType, device.Vendor))
    return false;
  // A talk that runs keeps its capture; a second capture would be refused
  // anyway, and its record copy is read by the capture's thread.
  if (m_talkHandle.load() != 0)
    return false;
  m_device = device;
  m_bitsPerSample = 0;
  if (!decoders()->StartAudioCapture(&DeviceControlSession::OnCapturedBlock, kCaptureBits, kCaptureRate,
                                     kCaptureBlock, 0, this, device.Vendor)) {
    std::memset(&m_device, 0, sizeof m_device);
    return false;
  }
  if (OpenTalk(device))
    return true;
  decoders()->StopAudioCapture(device.Vendor);
  std::memset(&m_device, 0, sizeof m_device);
  return false;
}

bool DeviceControlSession::OpenTalk(const Tarsk_DeviceInfo& device)
{
  if (!decoders()->OpenTalkPort(m_talkPort, device.Vendor))
    return false;
  ISocketInterFace* connector = GetConnector(device.DeviceType, device.Vendor);
  uint8_t param[kTalkParamSize] = {};
  (void)param;  // the connectors take no parameter block; it stays zero
  const int32_t handle = connector ? connector->StartTalk(device.LoginHandle, 0, &DeviceControlSession::OnTalkAudio,
                                                          this)
                                   : 0;
  // Vendors without talk answer a negative code, which is no handle either.
  if (handle > 0) {
    m_talkHandle.store(handle);
    return true;
  }
  decoders()->CloseTalkPort(m_talkPort, device.Vendor);
  return false;
}

bool DeviceControlSession::StopTalk()
{
  Tarsk_DeviceInfo device;
  const bool held = CopyDevice(m_deviceId, device);
  // The capture and the talk port serve one talk of the process; a session
  // without a talk of its own (a disconnect's stop, say) leaves another
  // device's talk running.
  if (m_talkHandle.load() == 0)
    return false;
  // A device removed while it talks still has its talk ended, from the copy
  // taken at the start, though the stop counts as failed.
  if (!held)
    device = m_device;
  const bool captureStopped = decoders()->StopAudioCapture(device.Vendor);
  decoders()->CloseTalkPort(m_talkPort, device.Vendor);
  const int32_t handle = m_talkHandle.exchange(0);
  ISocketInterFace* connector = GetConnector(device.DeviceType, device.Vendor);
  const bool talkStopped = connector && connector->StopTalk(handle, 0) != 0;
  // A capture that did not stop may still read the copy.
  if (captureStopped)
    std::memset(&m_device, 0, sizeof m_device);
  return held && captureStopped && talkStopped;
}

int32_t DeviceControlSession::Reboot()
{
  Tarsk_DeviceInfo device;
  if (!CopyDevice(m_deviceId, device))
    return 1;
  if (device.LoginHandle < 1)
    return 0;
  ISocketInterFace* connector = GetConnector(device.DeviceType, device.Vendor);
  if (!connector)
    return 1;
  return connector->Reboot(device.LoginHandle) > 0 ? 1 : 0;
}

int32_t DeviceControlSession::SyncTime()
{
  Tarsk_DeviceInfo device;
  if (!CopyDevice(m_deviceId, device) || device.LoginHandle < 1)
    return 0;
  ISocketInterFace* connector = GetConnector(device.DeviceType, device.Vendor);
  if (!connector)
    return 0;
  return connector->SyncTime(device.LoginHandle) > 0 ? 1 : 0;
}

void PLAYER_CALL DeviceControlSession::OnCapturedBlock(const uint8_t* data, int32_t length, void* session)
{
  if (session)
    static_cast<DeviceControlSession*>(session)->SendBlock(data, length);
}

void DeviceControlSession::SendBlock(const uint8_t* data, int32_t length)
{
  const int32_t handle = m_talkHandle.load();
  if (handle == 0)
    return;
  if (!m_sendBuffer)
    m_sendBuffer.reset(new uint8_t[CTalkUploadFrame::kBufferSize]);
  const int size = CTalkUploadFrame::Build(m_audioKind.load(), m_bitsPerSample, data, length, m_sendBuffer.get(),
                                           CTalkUploadFrame::kBufferSize);
  if (ISocketInterFace* connector = GetConnector(m_device.DeviceType, m_device.Vendor))
    connector->SendTalkData(handle, reinterpret_cast<const char*>(m_sendBuffer.get()), size);
}

void DeviceControlSession::OnTalkAudio(int32_t talkHandle, const char* buffer, int32_t length, int32_t,
                                       void* session)
{
  auto* self = static_cast<DeviceControlSession*>(session);
  if (!self || talkHandle == 0 || talkHandle != self->m_talkHandle.load() || !buffer || length <= 0)
    return;
  decoders()->InputTalkData(self->m_talkPort, self->m_device.Vendor, reinterpret_cast<const uint8_t*>(buffer),
                            length);
}
