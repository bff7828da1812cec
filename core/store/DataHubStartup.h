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
  // Waits (forever when waitMs is negative) until the loading of every
  // asked-for run has ended, from the moment Restart returns: a caller right
  // after a login never sees the lists before the start-up has filled them.
  // On the start-up thread itself (the start-up-done event) it does not wait,
  // since a run asked for from there loads only after the event returns.
  // True when no load is due any more.
  bool WaitLoaded(int waitMs);

private:
  static void Routine(void* context);
  void RunUntilNoneAsked();
  void Load();
  CDataHubStartup(const CDataHubStartup&) = delete;
  CDataHubStartup& operator=(const CDataHubStartup&) = delete;

  CMyThread m_thread;         // the start-up's thread
  QMutex m_stateMutex;        // guards the three flags below; taken alone
  QWaitCondition m_idle;      // woken when the runs end
  QWaitCondition m_loaded;    // woken when the last asked-for load ends
  bool m_running = false;     // a run is under way or about to start
  bool m_again = false;       // a login asked for one more run
  bool m_loading = false;     // a run asked for has not finished loading
};
