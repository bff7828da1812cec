#include "connectors/SocketInterFace.h"

#include <QDeadlineTimer>

#include <vector>

namespace {

// The deliveries this thread is inside, innermost last: a callback that stops
// its own stream must not wait for itself.
struct SDelivery {
  const ISocketInterFace* connector;
  int32_t playHandle;
};
thread_local std::vector<SDelivery> t_deliveries;

constexpr int kDeliveryEndBoundMs = 10000;

}  // namespace

ISocketInterFace::ISocketInterFace() = default;

ISocketInterFace::~ISocketInterFace() = default;

int32_t ISocketInterFace::DownLoadByTime(int32_t, int32_t, time_t, time_t, char*, const char*,
                                         PlaybackPositionCallback, int32_t, void*)
{
  return -1;
}

int32_t ISocketInterFace::PlayBackFast(int32_t, int32_t, int32_t)
{
  return 0;
}

int32_t ISocketInterFace::PlayBackSlow(int32_t, int32_t, int32_t)
{
  return 0;
}

int32_t ISocketInterFace::SearchDevice_V2(Tarsk_LanDeviceInfo*, int32_t, int32_t*, int32_t)
{
  return 0;
}

int32_t ISocketInterFace::AddPlayCallback(int32_t playHandle, StreamDataCallback callback, void* user)
{
  QMutexLocker lock(&m_playMutex);
  m_playCallbacks[playHandle] = PlayCallback(callback, user);
  return 0;
}

int32_t ISocketInterFace::FindPlayCallback(int32_t playHandle, PlayCallback* out)
{
  QMutexLocker lock(&m_playMutex);
  const auto found = m_playCallbacks.find(playHandle);
  if (found == m_playCallbacks.end())
    return -1;
  if (out)
    *out = found->second;
  return 0;
}

int32_t ISocketInterFace::RemovePlayCallback(int32_t playHandle)
{
  QMutexLocker lock(&m_playMutex);
  const int32_t result = m_playCallbacks.erase(playHandle) == 1 ? 0 : -1;
  if (DeliveringOnThisThread(playHandle))
    return result;
  // A vendor thread may be inside the callback with the user value it copied
  // before the erase; the caller frees that value once this returns. The
  // bound keeps a callback that never returns from hanging the stop as well.
  QDeadlineTimer deadline(kDeliveryEndBoundMs);
  while (m_runningDeliveries.count(playHandle) != 0) {
    if (!m_deliveryEnded.wait(&m_playMutex, deadline)) {
      qWarning("play handle %d: a delivery still runs after %d ms", playHandle, kDeliveryEndBoundMs);
      break;
    }
  }
  return result;
}

bool ISocketInterFace::DeliveringOnThisThread(int32_t playHandle) const
{
  for (const SDelivery& delivery : t_deliveries) {
    if (delivery.connector == this && delivery.playHandle == playHandle)
      return true;
  }
  return false;
}

void ISocketInterFace::DeliverStreamData(int32_t playHandle, int32_t dataKind, const unsigned char* buffer,
                                         int32_t length)
{
  PlayCallback stored(nullptr, nullptr);
  {
    QMutexLocker lock(&m_playMutex);
    const auto found = m_playCallbacks.find(playHandle);
    if (found == m_playCallbacks.end() || found->second.first == nullptr || found->second.second == nullptr)
      return;
    stored = found->second;
    ++m_runningDeliveries[playHandle];
  }
  // The callback runs outside the map's lock so that it may stop its own stream.
  t_deliveries.push_back({this, playHandle});
  stored.first(playHandle, dataKind, buffer, length, stored.second);
  t_deliveries.pop_back();
  QMutexLocker lock(&m_playMutex);
  const auto running = m_runningDeliveries.find(playHandle);
  if (--running->second == 0)
    m_runningDeliveries.erase(running);
  m_deliveryEnded.wakeAll();
}
