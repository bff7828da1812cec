// The data hub's start-up: after each login it loads the logged-in user's
// stores and settings on a thread of its own and then tells the application
// that the client is ready (event 3/21). A login that arrives while a
// start-up runs is kept: the start-up runs once more when the current one ends.
#pragma once

#include <QMutex>
#include <QWaitCondition>

#include "frame/MyThread.h"

class CDataHubStartup {
public:
  CDataHubStartup();
  // Waits for a start-up still running.
  ~CDataHubStartup();

  // Starts the start-up on its thread, or, while one runs, asks for one more run after it.
  void Restart();
  // Waits up to waitMs (forever when negative) for every asked-for run to end;
  // true when none runs afterwards.
  bool Wait(int waitMs);
  // Held for the whole of a run's loading; the exported group and device
  // lists take it so that they never see a half-loaded list.
  QMutex* LoadMutex() { return &m_loadMutex; }

private:
  static void Routine(void* context);
  void RunUntilNoneAsked();
  void StartUp();
  CDataHubStartup(const CDataHubStartup&) = delete;
  CDataHubStartup& operator=(const CDataHubStartup&) = delete;

  CMyThread m_thread;         // the start-up's thread
  QMutex m_loadMutex;         // held while a run loads
  QMutex m_stateMutex;        // guards the two flags below; taken alone
  QWaitCondition m_idle;      // woken when the runs end
  bool m_running = false;     // a run is under way or about to start
  bool m_again = false;       // a login asked for one more run
};
