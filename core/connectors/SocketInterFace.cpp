#include "connectors/SocketInterFace.h"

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
  return m_playCallbacks.erase(playHandle) == 1 ? 0 : -1;
}

void ISocketInterFace::DeliverStreamData(int32_t playHandle, int32_t dataKind, const unsigned char* buffer,
                                         int32_t length)
{
  PlayCallback stored(nullptr, nullptr);
  // The callback runs outside the map's lock so that it may stop its own stream.
  if (FindPlayCallback(playHandle, &stored) != 0 || stored.first == nullptr || stored.second == nullptr)
    return;
  stored.first(playHandle, dataKind, buffer, length, stored.second);
}
