/*
 * Hands out decode channels by index, making each window's channel at the first request and
 * keeping it until the manager is destroyed. Init has to come first, because until it sets the
 * count every window index gives null. Talk sound bypasses the channels and drives the Velmora
 * player on a bare port. Status reports are thinned out and then pushed to the client context as
 * application messages.
 */
#include "media/DecodeChannelManager.h"

#include "frame/AppMessage.h"
#include "frame/ClientContext.h"
#include "media/DecodeSoftChannel.h"
#include "media/PlayerCall.h"
#include "media/PlayerLibrary.h"

#include <cstring>
#include <utility>

namespace {

CDecodeChannelManager* g_manager = nullptr;

constexpr uint32_t kTalkBufferSize = 1024000;
constexpr int kBufferCountTalk = 6;

// Vendors 0 and 1 share the Velmora player, just as the kinds Maker and Onvif do inside a channel.
bool isMakerVendor(int vendor)
{
  return vendor == 0 || vendor == 1;
}

const VelmoraApi& velmora()
{
  return CPlayerLibrary::GetInstance()->Velmora();
}

using TarskPlayers::call;

}  // namespace

CDecodeChannelManager* CDecodeChannelManager::GetInstance()
{
  if (g_manager == nullptr)
    g_manager = new CDecodeChannelManager();
  return g_manager;
}

void CDecodeChannelManager::Release()
{
  delete g_manager;
  g_manager = nullptr;
}

CDecodeChannelManager::CDecodeChannelManager()
{
  m_free.fill(1);
}

CDecodeChannelManager::~CDecodeChannelManager()
{
  for (CDecodeSoftChannel*& channel : m_slots) {
    // Deleted as the concrete type, because the base destructor is protected and not virtual.
    delete channel;
    channel = nullptr;
  }
  delete m_hidden;
}

bool CDecodeChannelManager::Init(int count)
{
  // With a count of 64, GetChannel serves 0..63 and refuses 64. A count of 321 is refused here, as
  // it would let indexes run past m_slots.
  if (count > kWindowChannels)
    return false;
  QMutexLocker lock(&m_slotMutex);
  m_count = count;
  if (m_hidden == nullptr) {
    m_hidden = new CDecodeSoftChannel(kHiddenIndex);
    m_hidden->Reserved41(0, &CDecodeChannelManager::OnDecodeStatus, this);
  }
  return true;
}

CDecodeChannel* CDecodeChannelManager::GetChannel(int index)
{
  QMutexLocker lock(&m_slotMutex);
  if (index == kHiddenIndex)
    return m_hidden;
  if (index < 0 || index >= m_count)
    return nullptr;
  // A reference, so that a new channel lands in the array itself.
  CDecodeSoftChannel*& slot = m_slots[size_t(index)];
  if (slot == nullptr) {
    slot = new CDecodeSoftChannel(index);
    slot->Reserved41(0, &CDecodeChannelManager::OnDecodeStatus, this);
  }
  return slot;
}

void CDecodeChannelManager::ReleaseChannel(int)
{
}

bool CDecodeChannelManager::OpenTalkPort(int port, int vendor)
{
  if (!isMakerVendor(vendor))
    return false;
  const VelmoraApi& api = velmora();
  if (call(api.OpenStream, port, static_cast<const uint8_t*>(nullptr), 0u, kTalkBufferSize) == 0)
    return false;
  // Window 0 is passed because talk has sound but no picture. A failure from here on undoes the
  // steps already taken, so the port is not left open.
  if (call(api.SetStreamOpenMode, port, 0) == 0 || call(api.SetBufferCount, port, kBufferCountTalk) == 0 ||
      call(api.Play, port, uintptr_t(0)) == 0) {
    call(api.CloseStream, port);
    return false;
  }
  if (call(api.PlaySound, port) == 0) {
    call(api.Stop, port);
    call(api.CloseStream, port);
    return false;
  }
  return true;
}

bool CDecodeChannelManager::CloseTalkPort(int port, int vendor)
{
  if (!isMakerVendor(vendor))
    return false;
  const VelmoraApi& api = velmora();
  // The three results are taken before they are joined: inside one && expression a failed
  // StopSoundShare would skip Stop and CloseStream.
  const bool soundOff = call(api.StopSoundShare, port) != 0;
  const bool stopped = call(api.Stop, port) != 0;
  const bool closed = call(api.CloseStream, port) != 0;
  return soundOff && stopped && closed;
}

bool CDecodeChannelManager::InputTalkData(int port, int vendor, const uint8_t* data, int length)
{
  if (!isMakerVendor(vendor))
    return false;
  // A negative length would become a huge unsigned size, so it is sent as 0.
  return call(velmora().InputData, port, data, length > 0 ? uint32_t(length) : 0u) != 0;
}

bool CDecodeChannelManager::StartAudioCapture(PlayerAudioCaptureCallback callback, int bits, int sampleRate,
                                              int blockLength, int, void* user, int vendor)
{
  // Narrower than the talk calls: vendor 1 can talk but is refused here.
  if (vendor != 0)
    return false;
  return call(velmora().OpenAudioRecord, callback, bits, sampleRate, blockLength, user) != 0;
}

bool CDecodeChannelManager::StopAudioCapture(int vendor)
{
  if (vendor != 0)
    return false;
  return call(velmora().CloseAudioRecord) != 0;
}

void PLAYER_CALL CDecodeChannelManager::OnDecodeStatus(int32_t index, int32_t status, void* manager)
{
  if (manager != nullptr)
    static_cast<CDecodeChannelManager*>(manager)->ReportDecodeStatus(index, status);
}

void CDecodeChannelManager::ReportDecodeStatus(int index, int status)
{
  ReportDecodeStatusAt(index, status, time(nullptr));
}

void CDecodeChannelManager::ReportDecodeStatusAt(int index, int status, time_t now)
{
  // Only window channels have a status record.
  if (index < 0 || index >= kWindowChannels)
    return;
  DecodeStatus& record = m_status[size_t(index)];
  // A repeated status is dropped for 10 seconds: reported at 100, it is dropped at 110 and goes
  // out again at 111. A changed status goes out at once.
  if (record.LastStatus == status && now - time_t(record.ReportTime) <= 10)
    return;
  record.LastStatus = status;
  record.ReportTime = int32_t(now);
  AppMessage message;
  std::memset(&message, 0, sizeof message);
  message.Type = kDecodeStatusMessage;
  message.Kind = MessageKind_Notification;
  message.Param0 = index;
  // In this message DeviceId carries the status and Param0 the window index.
  message.DeviceId = status;
  CClientContext::GetInstance()->PushAppMessage(message);
}

int CDecodeChannelManager::AcquireFreeIndex(int* index)
{
  QMutexLocker lock(&m_freeMutex);
  for (int i = 0; i < kFreeFlags; ++i) {
    // The flag is only read here. Until SetFreeFlag clears it, another call finds the same index.
    if (m_free[size_t(i)] != 0) {
      if (index != nullptr)
        *index = i;
      return 0;
    }
  }
  return -1;
}

void CDecodeChannelManager::SetFreeFlag(int index, bool value)
{
  if (index < 0 || index >= kFreeFlags)
    return;
  QMutexLocker lock(&m_freeMutex);
  m_free[size_t(index)] = value ? 1 : 0;
}

void CDecodeChannelManager::SetTalkPort(int value)
{
  m_talkPort = value;
}

bool CDecodeChannelManager::SwapChannels(int first, int second)
{
  CDecodeChannel* a = GetChannel(first);
  CDecodeChannel* b = GetChannel(second);
  if (a == nullptr || b == nullptr || a == b || first == kHiddenIndex || second == kHiddenIndex)
    return false;
  a->Stop(0, 0);
  b->Stop(0, 0);
  {
    // Locked for the exchange alone: GetChannel takes the same non-recursive mutex, so holding it
    // across the calls above would deadlock.
    QMutexLocker lock(&m_slotMutex);
    std::swap(m_slots[size_t(first)], m_slots[size_t(second)]);
  }
  a->StartPreview(0);
  b->StartPreview(0);
  return true;
}
