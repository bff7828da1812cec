/*
 * Holds heap copies of records in one map keyed by each copy's own address, so that Release can
 * tell a kept copy from any other pointer; one mutex guards every access to the map.
 */
#include "modules/ConfigRecordCopies.h"

#include <QMutex>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

namespace {

// The export's thread keeps copies while the module's thread releases them.
QMutex& copiesMutex()
{
  static QMutex mutex;
  return mutex;
}

std::map<const void*, std::unique_ptr<uint8_t[]>>& copies()
{
  static std::map<const void*, std::unique_ptr<uint8_t[]>> held;
  return held;
}

}  // namespace

void* CConfigRecordCopies::Keep(const void* record, int32_t length)
{
  if (record == nullptr)
    return nullptr;
  const size_t bytes = static_cast<size_t>(std::max<int32_t>(length, 1));
  std::unique_ptr<uint8_t[]> copy(new uint8_t[bytes]());
  if (length > 0)
    std::memcpy(copy.get(), record, static_cast<size_t>(length));
  // Taken before the move below leaves copy empty.
  void* kept = copy.get();
  QMutexLocker lock(&copiesMutex());
  copies().emplace(kept, std::move(copy));
  return kept;
}

void CConfigRecordCopies::Release(const void* copy)
{
  // Declared before the lock, so it is destroyed after the unlock and the memory is freed outside
  // the mutex.
  std::unique_ptr<uint8_t[]> freed;
  QMutexLocker lock(&copiesMutex());
  auto it = copies().find(copy);
  if (it == copies().end())
    return;
  freed = std::move(it->second);
  copies().erase(it);
}

void CConfigRecordCopies::ReleaseAll()
{
  QMutexLocker lock(&copiesMutex());
  copies().clear();
}

int CConfigRecordCopies::Held()
{
  QMutexLocker lock(&copiesMutex());
  return static_cast<int>(copies().size());
}
