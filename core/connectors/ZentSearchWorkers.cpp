/*
 * Runs record searches on a fixed set of threads. Start reserves a worker through its busy flag,
 * puts the search in that worker's slot and starts the thread; RunSlot takes it out, runs and
 * deletes it, and Release frees the worker. m_mutex is not held while a search runs, so other
 * workers can be started and released meanwhile.
 */
#include "connectors/ZentSearchWorkers.h"

#include "frame/MyThread.h"

#include <algorithm>

CZentSearchWorkers::CZentSearchWorkers()
{
  for (int i = 0; i < kWorkerCount; ++i) {
    m_threads[static_cast<size_t>(i)] = std::make_unique<CMyThread>();
    m_threads[static_cast<size_t>(i)]->setObjectName(QStringLiteral("ZentRecordSearch%1").arg(i));
    m_slots[static_cast<size_t>(i)].owner = this;
    m_slots[static_cast<size_t>(i)].index = i;
  }
}

CZentSearchWorkers::~CZentSearchWorkers()
{
  WaitForAll();
}

void CZentSearchWorkers::WaitForAll()
{
  {
    QMutexLocker lock(&m_mutex);
    while (std::find(m_busy.begin(), m_busy.end(), true) != m_busy.end())
      m_freed.wait(&m_mutex);
  }
  // The busy flag is cleared inside RunSlot, so a thread may still be finishing; it must have
  // ended before its object is destroyed.
  for (auto& thread : m_threads)
    thread->wait();
}

void CZentSearchWorkers::Start(std::unique_ptr<CZentRecordSearch> search)
{
  const int index = TakeFreeWorker();
  CMyThread* thread = m_threads[static_cast<size_t>(index)].get();
  // The worker may still be leaving its previous search; a running thread would not start again.
  thread->wait();
  {
    QMutexLocker lock(&m_mutex);
    m_slots[static_cast<size_t>(index)].search = search.release();
  }
  thread->SetRoutine(&CZentSearchWorkers::RunSlot, &m_slots[static_cast<size_t>(index)]);
  thread->start(QThread::InheritPriority);
}

int CZentSearchWorkers::Busy()
{
  QMutexLocker lock(&m_mutex);
  return static_cast<int>(std::count(m_busy.begin(), m_busy.end(), true));
}

void CZentSearchWorkers::RunSlot(void* context)
{
  Slot* slot = static_cast<Slot*>(context);
  CZentRecordSearch* search = nullptr;
  {
    QMutexLocker lock(&slot->owner->m_mutex);
    search = slot->search;
    slot->search = nullptr;
  }
  if (search)
    search->Run();
  // Deleted before Release, so a worker marked free no longer holds a search.
  delete search;
  slot->owner->Release(slot->index);
}

int CZentSearchWorkers::TakeFreeWorker()
{
  QMutexLocker lock(&m_mutex);
  for (;;) {
    for (int step = 0; step < kWorkerCount; ++step) {
      // With m_next at 63 and worker 63 busy, step 1 tries (63 + 1) % 64 = 0, and taking it sets
      // m_next to 1.
      const int index = (m_next + step) % kWorkerCount;
      if (!m_busy[static_cast<size_t>(index)]) {
        m_busy[static_cast<size_t>(index)] = true;
        m_next = (index + 1) % kWorkerCount;
        return index;
      }
    }
    // Waiting gives up m_mutex so that Release can take it; the flags are scanned again because
    // another caller may have been quicker.
    m_freed.wait(&m_mutex);
  }
}

void CZentSearchWorkers::Release(int index)
{
  QMutexLocker lock(&m_mutex);
  m_busy[static_cast<size_t>(index)] = false;
  // Start and WaitForAll wait on the same condition, so waking just one could leave a caller
  // asleep beside a free worker.
  m_freed.wakeAll();
}
