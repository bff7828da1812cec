/*
 * Posts upgrade requests to the dispatcher and works through a list of devices one at a time.
 * StartDeviceBatchUpgrade stores the list and path and starts the first device; each later one
 * starts when OnUpgradeProgress sees a failed or done note in batch mode. Once the list is empty,
 * the next such note raises the end-of-batch event. The mutex covers only the stored batch and is
 * released before posting or calling back.
 */
#include "modules/DeviceUpgradeBatch.h"

#include <cstring>

#include "TarskEvents.h"
#include "frame/AppThread.h"
#include "frame/ClientContext.h"
#include "frame/ClientLibrary.h"
#include "modules/DeviceUpgrade.h"

namespace {
constexpr int32_t kBatchMode = CDeviceUpgrade::ModeBatchFile;
constexpr int32_t kNoDevice = -1;
const char kEmptyText[] = "";
}  // namespace

bool CDeviceUpgradeBatch::FitsMessage(const char* path)
{
  // Looks at most one byte beyond the limit, so an overlong or unterminated path is not read to
  // its end. A null path fits and travels as an empty text.
  return path == nullptr || qstrnlen(path, kMaxPathBytes + 1) <= static_cast<uint>(kMaxPathBytes);
}

int32_t CDeviceUpgradeBatch::StartDeviceUpgrade(int32_t deviceId, const char* path, int32_t length, int32_t mode)
{
  if (!FitsMessage(path))
    return -1;
  AppMessage message;
  std::memset(&message, 0, sizeof message);
  message.Type = CDeviceUpgrade::kTypeUpgrade;
  message.Kind = MessageKind_Request;
  message.DeviceId = deviceId;
  message.Param0 = length;
  message.Param1 = mode;
  // The terminator is not copied; it comes from the zeroed message, where FitsMessage has ensured
  // room for it.
  if (path != nullptr)
    std::memcpy(message.Data, path, qstrlen(path));
  if (CAppThread* dispatcher = CClientLibrary::AppThread())
    dispatcher->PostMessage(message);
  return 1;
}

int32_t CDeviceUpgradeBatch::StartDeviceBatchUpgrade(const char* path, int32_t length, const int32_t* deviceIds,
                                                     int32_t count)
{
  if (!FitsMessage(path) || (count > 0 && deviceIds == nullptr))
    return -1;
  int32_t first = 0;
  QByteArray kept;
  {
    QMutexLocker lock(&m_mutex);
    m_devices.clear();
    for (int32_t i = 0; i < count; ++i)
      m_devices.append(deviceIds[i]);
    m_path = path != nullptr ? QByteArray(path) : QByteArray();
    m_pathLength = length;
    if (m_devices.isEmpty()) {
      // NextBatchUpgrade takes the same non-recursive mutex, so holding it here would deadlock.
      lock.unlock();
      NextBatchUpgrade();
      return 1;
    }
    first = m_devices.takeFirst();
    kept = m_path;
  }
  return StartDeviceUpgrade(first, kept.constData(), length, kBatchMode);
}

void CDeviceUpgradeBatch::NextBatchUpgrade()
{
  QMutexLocker lock(&m_mutex);
  if (m_devices.isEmpty()) {
    lock.unlock();
    CClientContext::GetInstance()->CallCallback(TARSK_EVENT_CLASS_CONFIG, TARSK_EVENT_CONFIG_UPGRADE_PROGRESS,
                                                kNoDevice, kBatchMode, 0, reinterpret_cast<intptr_t>(kEmptyText),
                                                reinterpret_cast<intptr_t>(kEmptyText), CDeviceUpgrade::kNoUpgrade);
    return;
  }
  const int32_t next = m_devices.takeFirst();
  // A copy keeps the text valid after the unlock, when a new batch may replace m_path.
  const QByteArray path = m_path;
  const int32_t length = m_pathLength;
  lock.unlock();
  StartDeviceUpgrade(next, path.constData(), length, kBatchMode);
}

void CDeviceUpgradeBatch::OnUpgradeProgress(const AppMessage& note)
{
  // A failure counts as over too, so one bad device does not stop the rest.
  const bool over = note.Param2 == CDeviceUpgrade::StateFailed || note.Param2 == CDeviceUpgrade::StateDone;
  if (note.Param0 == kBatchMode && over)
    NextBatchUpgrade();
}

int CDeviceUpgradeBatch::BatchLeft()
{
  QMutexLocker lock(&m_mutex);
  return static_cast<int>(m_devices.size());
}
