// The threads of another process as the kernel counts them: CPU time from
// the scheduler's nanosecond counter, user and system ticks apart, and the
// times each thread went to sleep and was woken (voluntary context
// switches), read from /proc/PID/task.
#pragma once

#include <sys/types.h>

#include <QList>
#include <QString>

struct SThreadTimes {
  QString tid;
  QString name;
  double cpuMs = 0;
  long wakeUps = 0;
  long userTicks = 0;
  long systemTicks = 0;
};

class CThreadTimes {
public:
  // Reads every thread of the process now; empty when it is gone.
  static QList<SThreadTimes> Read(pid_t pid);
  // What each thread spent between two readings, threads that did nothing
  // left out, the busiest first.
  static QList<SThreadTimes> Between(const QList<SThreadTimes>& before, const QList<SThreadTimes>& after);
  // One line per thread, and a last line with the share of one core over wallSeconds.
  static void Print(const char* title, const QList<SThreadTimes>& window, double wallSeconds);
  static double TotalCpuMs(const QList<SThreadTimes>& window);
};
