// Base of the router and every worker module: a thread that takes the messages
// of its queue one at a time, oldest first, and hands them to its handlers.
#pragma once

#include <QAtomicInt>
#include <QMap>
#include <QMutex>
#include <QQueue>
#include <QThread>
#include <QWaitCondition>

#include <atomic>

#include "frame/ModuleId.h"
#include "frame/ModuleMessage.h"

class CProcessBase : public QThread {
public:
  CProcessBase(CProcessBase* owner, bool router);
  ~CProcessBase() override;

  virtual void Start(int priority);
  // Stops the loop and waits up to ms (5000 for -1). Returns 0 when the thread
  // ended, -1 when a turn was still running at the limit (it keeps running).
  virtual int Stop(int ms);
  virtual int OnForward(const ModuleMessage& message);
  virtual int OnRequest(const ModuleMessage& message);
  virtual int OnNotify(const ModuleMessage& message);
  virtual int OnResponse(const ModuleMessage& response, const ModuleMessage& request);

  int Post(const ModuleMessage& message);
  int PostWithId(ModuleMessage& message, CProcessBase* target = nullptr);
  static void MakeReply(const ModuleMessage& request, ModuleMessage& reply, int32_t result);
  int FindSentRequest(int32_t id, ModuleMessage& out);
  int NextRequestId(const ModuleMessage& message);
  int TakeSentRequest(int32_t id, ModuleMessage& out);

  // One turn of the loop on the calling thread: 1 when a message was handled,
  // 0 when the queue was empty.
  int RunTurn();
  int QueueLength() const;
  // Copies the oldest queued message out and removes it; -1 when none.
  int TakeQueued(ModuleMessage& out);

  void SetStopFlag();
  bool StopFlag() const { return m_stop.load(); }
  CProcessBase* Owner() const { return m_owner; }
  // Waits without a limit for a thread that outlived Stop, so that nothing
  // frees a module while one of its turns still runs.
  void WaitUntilEnded();

  // The idle module sleeps a plain 10 ms instead of waiting for a post; only
  // there to measure the wake-up against.
  static void SetSleepPolling(bool on);
  static bool SleepPolling();
  static constexpr int kIdleWaitMs = 10;
  static constexpr int kStopWaitMs = 5000;

protected:
  void run() override;

private:
  void WaitForWork();
  bool TakeNext(ModuleMessage& out);
  void HandleMessage(const ModuleMessage& message);

  std::atomic<bool> m_stop{false};  // set by the stopping thread, read by the loop
  CProcessBase* m_owner;            // receives replies and default posts
  bool m_router;                    // every message goes to OnForward

  // Lock order: each of the three mutexes is taken alone and only for a copy.
  QQueue<ModuleMessage> m_queue;  // oldest first
  QQueue<ModuleMessage> m_taken;  // older than m_queue, taken in one go; the loop's thread only
  mutable QMutex m_queueMutex;    // guards m_queue
  QWaitCondition m_queueWake;     // signalled on a post to an idle loop and on stop; the only wake-up
  bool m_idle = false;            // the loop waits on m_queueWake; guarded by m_queueMutex
  QMap<int32_t, ModuleMessage> m_sent;  // requests posted with PostWithId, by Id
  QMutex m_sentMutex;                   // guards m_sent
  QAtomicInt m_sentCounter;             // last id given by PostWithId
  QMap<int32_t, ModuleMessage> m_kept;  // messages kept by NextRequestId
  QMutex m_keptMutex;                   // guards m_kept
  QAtomicInt m_keptCounter;             // last id given by NextRequestId
};
