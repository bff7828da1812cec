#include "store/SearchedDeviceCache.h"

#include <QMutexLocker>

#include "store/DataHub.h"
#include "store/DeviceInfoManager.h"
#include "util/Reachability.h"
#include "util/TextHelpers.h"

namespace {

const int32_t kLoggedIn = 2;

// Two searches at once, or a search and the login worker, may be the first
// to ask for the cache: without it each could make one, and one would be lost
// with what it was told.
QMutex g_searchedDeviceCacheMutex;

QString addressOf(const Tarsk_LanDeviceInfo& record)
{
  return fixedText(record.IP);
}

}  // namespace

CSearchedDeviceCache* CSearchedDeviceCache::s_instance = nullptr;

CSearchedDeviceCache* CSearchedDeviceCache::GetInstance()
{
  QMutexLocker lock(&g_searchedDeviceCacheMutex);
  if (!s_instance)
    s_instance = new CSearchedDeviceCache;
  return s_instance;
}

void CSearchedDeviceCache::Release()
{
  QMutexLocker lock(&g_searchedDeviceCacheMutex);
  delete s_instance;
  s_instance = nullptr;
}

void CSearchedDeviceCache::UpdateSearchedDevice(const QByteArray& key, const Tarsk_LanDeviceInfo& record)
{
  DeviceMove move;
  {
    QMutexLocker lock(&m_searchedMutex);
    m_searched.insert(key, record);
    const Tarsk_DeviceInfo* device = CDataHub::GetInstance()->GetDeviceByKey(QString::fromLatin1(key));
    if (!device)
      return;
    move.deviceId = device->ID;
    move.address = addressOf(record);
    move.port = record.Port;
  }
  // The edit raises an event and the check waits on the network: a callback
  // or another search must be able to use the cache meanwhile.
  MoveDevice(move);
  QueueByReachability(move);
}

void CSearchedDeviceCache::MoveDevice(const DeviceMove& move)
{
  CDeviceInfoManager* devices = CDeviceInfoManager::GetInstance();
  Tarsk_DeviceInfo moved;
  if (!devices->CopyDevice(move.deviceId, moved))
    return;  // removed since the decision
  if (fixedText(moved.Name) == fixedText(moved.Address))
    setFixedText(moved.Name, move.address);
  setFixedText(moved.Address, move.address);
  moved.Port = move.port;
  // The held record takes the new values first, so the edit sees no change of
  // login data: it saves and raises the event but asks for no re-login.
  devices->UpdateDevice(moved);
  CDataHub::GetInstance()->EditDevice(move.deviceId, moved);
}

void CSearchedDeviceCache::QueueByReachability(const DeviceMove& move)
{
  CDataHub* hub = CDataHub::GetInstance();
  if (hub->GetDeviceLoginState(move.deviceId) == kLoggedIn)
    return;
  const bool reachable =
      pingHost(move.address.toLocal8Bit().constData(), kReachabilityWaitMs, static_cast<uint16_t>(move.port));
  const DataHubDeviceLinks links = hub->DeviceLinks();
  if (reachable && links.queueLogin)
    links.queueLogin(move.deviceId, links.user);
  if (!reachable && links.queueLogout)
    links.queueLogout(move.deviceId, links.user);
}

int32_t CSearchedDeviceCache::FindSearchedDevice(const QByteArray& key, Tarsk_LanDeviceInfo* out)
{
  if (!out)
    return -1;
  QMutexLocker lock(&m_searchedMutex);
  if (!key.contains(kNoMac)) {
    auto it = m_searched.constFind(key);
    if (it == m_searched.constEnd())
      return 0;
    *out = *it;
    return 1;
  }
  QByteArray rest = key;
  rest.replace(kNoMac, "");
  for (auto it = m_searched.constBegin(); it != m_searched.constEnd(); ++it)
    if (it.key().contains(rest)) {
      *out = it.value();
      return 1;
    }
  return 0;
}

int32_t CSearchedDeviceCache::MatchSearchedDevice(const Tarsk_LanDeviceInfo& record)
{
  const QString address = addressOf(record);
  QMutexLocker lock(&m_searchedMutex);
  int32_t count = 0;
  for (const Tarsk_LanDeviceInfo& stored : m_searched)
    count += addressOf(stored) == address ? 1 : 0;
  return count;
}

int32_t CSearchedDeviceCache::CountSearchedBySerial(const QString& serial)
{
  QMutexLocker lock(&m_searchedMutex);
  int32_t count = 0;
  for (const Tarsk_LanDeviceInfo& stored : m_searched)
    count += fixedText(stored.SerialNo) == serial ? 1 : 0;
  return count;
}

void CSearchedDeviceCache::AppendLanSearchResult(Tarsk_LanDeviceInfo record)
{
  QMutexLocker lock(&m_lanMutex);
  m_lanResults.append(record);
}

int32_t CSearchedDeviceCache::GetFirstLanSearchResult(Tarsk_LanDeviceInfo* out)
{
  QMutexLocker lock(&m_lanMutex);
  m_lanPosition = 0;
  if (!out || m_lanResults.isEmpty())
    return -1;
  *out = m_lanResults.at(m_lanPosition++);
  return 0;
}

int32_t CSearchedDeviceCache::GetNextLanSearchResult(Tarsk_LanDeviceInfo* out)
{
  QMutexLocker lock(&m_lanMutex);
  if (!out || m_lanPosition < 0 || m_lanPosition >= m_lanResults.size())
    return -1;
  *out = m_lanResults.at(m_lanPosition++);
  return 0;
}

int32_t CSearchedDeviceCache::FindLanSearchResult(const Tarsk_LanDeviceInfo& record, Tarsk_LanDeviceInfo* out)
{
  if (!out)
    return -1;
  const QString address = addressOf(record);
  QMutexLocker lock(&m_lanMutex);
  for (const Tarsk_LanDeviceInfo& entry : m_lanResults)
    if (addressOf(entry) == address) {
      *out = entry;
      return 0;
    }
  return -1;
}

void CSearchedDeviceCache::ClearLanSearchResults()
{
  QMutexLocker lock(&m_lanMutex);
  m_lanResults.clear();
  m_lanPosition = 0;
}

void CSearchedDeviceCache::ForgetAll()
{
  {
    QMutexLocker lock(&m_searchedMutex);
    m_searched.clear();
  }
  ClearLanSearchResults();
}
