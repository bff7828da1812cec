// The tour runner: shows the saved tour projects one after another on the 64
// live windows from a first window, each for its stay time, and starts over
// after the last. It drives the windows only through the live-view handle's
// StopPreviewByWnd and StartPreview, like any caller of the live exports.
// Between switches it waits for the next one; only a tour without projects
// looks for them each step.
#pragma once

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <atomic>
#include <cstdint>

#include "TarskRecords.h"
#include "frame/WindowNumber.h"

class CMonitorHandle;

class CMonitorProcess : public QThread {
public:
  static constexpr int kStepMs = 100;
  // The longest wait for a switch: a setting of the wall clock is noticed
  // after at most this long.
  static constexpr int kLongestWaitMs = 1000;
  static constexpr int kTourWindows = TARSK_PROJECT_WINDOWS;

  explicit CMonitorProcess(CMonitorHandle* handle, QObject* parent = nullptr);
  ~CMonitorProcess() override;

  // Sets the run flag and starts the thread (the caller's priority).
  void Start();
  // Clears the run flag and waits for the thread without a limit (but not
  // on the runner's own thread); the step in progress is cut short.
  void Stop();
  bool IsRunFlagSet() const { return m_run.load(); }
  void SetFirstWindow(WindowNumber first) { m_firstWindow.store(first); }
  WindowNumber FirstWindow() const { return m_firstWindow.load(); }

  // One pass over the projects, from the first, for as long as the run flag
  // stays set; a project shows once the previous one's stay time is over.
  void RunTour();

  // When the next project shows (seconds since 1970), one value for every
  // runner of the process; 0 before a runner first ran.
  static int32_t SwitchTime() { return s_switchTime.load(); }

protected:
  void run() override;

private:
  // Waits one step, or less when the run flag is cleared meanwhile.
  void WaitStep();
  // Waits ms, or less when the run flag is cleared meanwhile.
  void Wait(int ms);
  // Waits until the project after switchTime is due, at least leastMs and at
  // most kLongestWaitMs: the runner sleeps through a project's stay instead
  // of looking at the clock every step.
  void WaitForSwitch(int32_t switchTime, int leastMs);
  void ShowProject(const Tarsk_TourProject& project);
  static int32_t Now();

  CMonitorHandle* m_handle;                  // the live-view handle that owns the runner
  std::atomic<bool> m_run{false};            // set by Start, cleared by Stop
  std::atomic<WindowNumber> m_firstWindow{0};  // first of the tour's 64 live windows
  QMutex m_stepMutex;                        // pairs with m_stepWake; taken alone
  QWaitCondition m_stepWake;                 // wakes a waiting step at Stop

  static std::atomic<int32_t> s_switchTime;  // written only by the running runner
};
