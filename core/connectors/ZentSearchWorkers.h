// The maker's connector's 64 record-search threads: each search runs on the
// next free one; when all are busy the caller waits for one to come free.
#pragma once

#include "connectors/ZentRecordSearch.h"

#include <QMutex>
#include <QWaitCondition>

#include <array>
#include <memory>

class CMyThread;

class CZentSearchWorkers {
public:
  static constexpr int kWorkerCount = 64;

  CZentSearchWorkers();
  // Waits for the searches still running.
  ~CZentSearchWorkers();
  CZentSearchWorkers(const CZentSearchWorkers&) = delete;
  CZentSearchWorkers& operator=(const CZentSearchWorkers&) = delete;

  // Starts the search on a worker, which owns and frees it.
  void Start(std::unique_ptr<CZentRecordSearch> search);
  // Returns when no search runs any more.
  void WaitForAll();
  // Searches running now (tests).
  int Busy();

private:
  struct Slot {
    CZentSearchWorkers* owner = nullptr;
    int index = 0;
    CZentRecordSearch* search = nullptr; // owned while the worker runs it
  };

  static void RunSlot(void* context);
  // Index of a free worker from the next in turn on, waiting while none is.
  int TakeFreeWorker();
  void Release(int index);

  QMutex m_mutex;                                            // guards m_busy, m_next and the slots; taken alone
  QWaitCondition m_freed;                                    // a worker came free
  std::array<std::unique_ptr<CMyThread>, kWorkerCount> m_threads;
  std::array<Slot, kWorkerCount> m_slots;
  std::array<bool, kWorkerCount> m_busy{};                   // a search is given to the worker
  int m_next = 0;                                            // the worker to try first
};
