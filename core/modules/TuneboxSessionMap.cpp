/*
 * Keeps the library's sessions by key and creates them on demand. Construction runs under the
 * mutex, so two lookups cannot both start a session for one device; ending sessions is left until
 * the mutex is free.
 */
#include "modules/TuneboxSessionMap.h"

#include "modules/TuneboxLibrary.h"

namespace {

constexpr int32_t kUnused = -1;

}  // namespace

CTuneboxSessionMap::~CTuneboxSessionMap()
{
  Clear();
}

TuneboxSession* CTuneboxSessionMap::Lookup(const QString& key, int32_t deviceId)
{
  QMutexLocker lock(&m_mutex);
  if (!key.isEmpty()) {
    // A given key decides alone: deviceId is not compared with the session found.
    auto found = m_sessions.find(key);
    if (found != m_sessions.end())
      return found->second.get();
  } else {
    for (const auto& entry : m_sessions) {
      if (entry.second->DeviceId() == deviceId)
        return entry.second.get();
    }
  }
  const QString storedKey = key.isEmpty() ? QString::number(deviceId) : key;
  auto session = std::make_unique<TuneboxSession>(QString(), deviceId, kUnused, kUnused,
                                                  CTuneboxLibrary::GetInstance()->Table());
  session->SetKey(storedKey);
  TuneboxSession* made = session.get();
  m_sessions[storedKey] = std::move(session);
  return made;
}

void CTuneboxSessionMap::Remove(int32_t deviceId)
{
  // Outlives the lock's scope, so the session destructors, and with them UnInit, run without the
  // mutex.
  std::vector<std::unique_ptr<TuneboxSession>> ended;
  {
    QMutexLocker lock(&m_mutex);
    for (auto it = m_sessions.begin(); it != m_sessions.end();) {
      if (it->second->DeviceId() == deviceId) {
        ended.push_back(std::move(it->second));
        it = m_sessions.erase(it);
      } else {
        ++it;
      }
    }
  }
}

void CTuneboxSessionMap::Clear()
{
  // Declared before the lock and hence destroyed after it: the mutex is released before the
  // sessions end.
  std::map<QString, std::unique_ptr<TuneboxSession>> ended;
  QMutexLocker lock(&m_mutex);
  ended.swap(m_sessions);
}

int CTuneboxSessionMap::Count()
{
  QMutexLocker lock(&m_mutex);
  return static_cast<int>(m_sessions.size());
}
