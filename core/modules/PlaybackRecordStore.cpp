/*
 * Keeps search templates, search pages and playback requests in maps, so that different threads
 * can hand them on by id. Three mutexes guard them, one each for the search data, the file
 * requests and the time requests. The Copy and Get methods copy out under the lock, while the two
 * Find methods return a pointer into the map that outlives the lock. A page's records are a heap
 * array owned by its map entry: it is deleted when the page is replaced, removed or forgotten,
 * unless RemovePageKeep gives it to the caller.
 */
#include "modules/PlaybackRecordStore.h"

namespace {
CPlaybackRecordStore* s_instance = nullptr;
}

CPlaybackRecordStore* CPlaybackRecordStore::GetInstance()
{
  if (!s_instance)
    s_instance = new CPlaybackRecordStore;
  return s_instance;
}

void CPlaybackRecordStore::Release()
{
  delete s_instance;
  s_instance = nullptr;
}

CPlaybackRecordStore::~CPlaybackRecordStore()
{
  QMutexLocker lock(&m_searchMutex);
  for (RecordSearchPage& page : m_pages)
    FreePage(page);
  m_pages.clear();
}

void CPlaybackRecordStore::FreePage(RecordSearchPage& page)
{
  // Nulling the pointer makes a second call on the same page harmless, since delete[] on null does
  // nothing.
  delete[] page.Records;
  page.Records = nullptr;
}

int CPlaybackRecordStore::GetCondition(int32_t deviceId, RecordSearchCondition& out)
{
  QMutexLocker lock(&m_searchMutex);
  auto it = m_conditions.constFind(deviceId);
  if (it == m_conditions.constEnd())
    return -1;
  out = it.value();
  return 0;
}

void CPlaybackRecordStore::SetCondition(int32_t deviceId, const RecordSearchCondition& condition)
{
  QMutexLocker lock(&m_searchMutex);
  m_conditions.insert(deviceId, condition);
}

int CPlaybackRecordStore::GetSearchPage(int index, RecordSearchPage& out)
{
  QMutexLocker lock(&m_searchMutex);
  auto it = m_pages.constFind(index);
  if (it == m_pages.constEnd())
    return -1;
  // Copies the structure only, so out.Records points at the stored array and dangles once the page
  // is freed; CopyPageRecords gives records that outlast the page.
  out = it.value();
  return 0;
}

int CPlaybackRecordStore::CopyPageRecords(int index, std::vector<RecordSearchEntry>& out)
{
  QMutexLocker lock(&m_searchMutex);
  auto it = m_pages.constFind(index);
  if (it == m_pages.constEnd())
    return -1;
  const RecordSearchPage& page = it.value();
  // A page without an array yields an empty vector, whatever its Count says.
  out.assign(page.Records, page.Records + (page.Records ? page.Count : 0));
  return 0;
}

void CPlaybackRecordStore::SetSearchPage(int index, const RecordSearchPage& page)
{
  QMutexLocker lock(&m_searchMutex);
  auto it = m_pages.find(index);
  // A page read with GetSearchPage and stored again carries the same array, which must not be
  // freed here.
  if (it != m_pages.end() && it.value().Records != page.Records)
    FreePage(it.value());
  m_pages.insert(index, page);
}

int CPlaybackRecordStore::AddSearchPage(const RecordSearchPage& page)
{
  QMutexLocker lock(&m_searchMutex);
  int index = 0;
  // With pages 0, 1 and 3 present the new page gets index 2, so gaps are filled first.
  while (m_pages.contains(index))
    ++index;
  m_pages.insert(index, page);
  return index;
}

int CPlaybackRecordStore::RemovePage(int index)
{
  QMutexLocker lock(&m_searchMutex);
  auto it = m_pages.find(index);
  if (it == m_pages.end())
    return -1;
  FreePage(it.value());
  m_pages.erase(it);
  return 0;
}

int CPlaybackRecordStore::RemovePageKeep(int index)
{
  QMutexLocker lock(&m_searchMutex);
  return m_pages.remove(index) > 0 ? 0 : -1;
}

int CPlaybackRecordStore::RemoveLeadingPages()
{
  // RemovePage locks for itself, so no lock may be held here. With pages 0, 1 and 3 it removes 0
  // and 1, fails at 2 and returns 2; page 3 stays.
  int removed = 0;
  while (RemovePage(removed) == 0)
    ++removed;
  return removed;
}

void CPlaybackRecordStore::SetRequest(const CPlaybackRequest& request)
{
  QMutexLocker lock(&m_requestMutex);
  // A playback's id is its window number, so the window's next request overwrites the previous
  // one.
  m_requests[request.RequestId] = request;
}

CPlaybackRequest* CPlaybackRecordStore::FindRequest(int32_t id)
{
  QMutexLocker lock(&m_requestMutex);
  auto it = m_requests.find(id);
  return it == m_requests.end() ? nullptr : &it.value();
}

bool CPlaybackRecordStore::CopyRequest(int32_t id, CPlaybackRequest& out)
{
  QMutexLocker lock(&m_requestMutex);
  auto it = m_requests.constFind(id);
  if (it == m_requests.constEnd())
    return false;
  out = it.value();
  return true;
}

int CPlaybackRecordStore::RemoveRequest(int32_t id)
{
  QMutexLocker lock(&m_requestMutex);
  return m_requests.remove(id) > 0 ? 0 : -1;
}

void CPlaybackRecordStore::SetTimeRequest(const PlaybackTimeRequest& request)
{
  QMutexLocker lock(&m_timeMutex);
  m_timeRequests[request.RequestId] = request;
}

PlaybackTimeRequest* CPlaybackRecordStore::FindTimeRequest(int32_t id)
{
  QMutexLocker lock(&m_timeMutex);
  auto it = m_timeRequests.find(id);
  return it == m_timeRequests.end() ? nullptr : &it.value();
}

bool CPlaybackRecordStore::CopyTimeRequest(int32_t id, PlaybackTimeRequest& out)
{
  QMutexLocker lock(&m_timeMutex);
  auto it = m_timeRequests.constFind(id);
  if (it == m_timeRequests.constEnd())
    return false;
  out = it.value();
  return true;
}

int CPlaybackRecordStore::RemoveTimeRequest(int32_t id)
{
  QMutexLocker lock(&m_timeMutex);
  return m_timeRequests.remove(id) > 0 ? 0 : -1;
}

void CPlaybackRecordStore::ForgetAll()
{
  {
    // The inner blocks release each mutex before the next is taken, so no two are held together.
    QMutexLocker lock(&m_searchMutex);
    for (RecordSearchPage& page : m_pages)
      FreePage(page);
    m_pages.clear();
    m_conditions.clear();
  }
  {
    QMutexLocker lock(&m_requestMutex);
    m_requests.clear();
  }
  QMutexLocker lock(&m_timeMutex);
  m_timeRequests.clear();
}
