/*
 * Measures what each thread of a process cost over a stretch of time. Read takes a snapshot of
 * running totals from /proc, Between subtracts an earlier snapshot from a later one, and Print
 * shows the difference as a table. The caller takes both snapshots and times the interval itself.
 */
#include "ThreadTimes.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdio>

namespace {

QByteArray readFile(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

long statusValue(const QByteArray& status, const QByteArray& key)
{
  // The match is at the start of the line, so the key for voluntary switches does not hit the
  // nonvoluntary line. A missing key gives 0.
  for (const QByteArray& line : status.split('\n'))
    if (line.startsWith(key))
      return line.mid(key.size()).trimmed().toLong();
  return 0;
}

}  // namespace

QList<SThreadTimes> CThreadTimes::Read(pid_t pid)
{
  QList<SThreadTimes> threads;
  const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
  for (const QString& tid : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    const QString dir = tasks + QLatin1Char('/') + tid + QLatin1Char('/');
    const QByteArray schedstat = readFile(dir + QStringLiteral("schedstat"));
    const QByteArray stat = readFile(dir + QStringLiteral("stat"));
    // A thread name may itself contain spaces and brackets, so the fields are counted from the
    // last closing bracket.
    const int nameEnd = stat.lastIndexOf(')');
    // A thread can end between the listing and the reads. Its files then come back empty and it is
    // left out.
    if (schedstat.isEmpty() || nameEnd < 0)
      continue;
    SThreadTimes t;
    t.tid = tid;
    t.name = QString::fromLocal8Bit(readFile(dir + QStringLiteral("comm")).trimmed());
    // The first number is nanoseconds on the CPU: 2500000 becomes 2.5 ms.
    t.cpuMs = schedstat.split(' ').value(0).toDouble() / 1e6;
    t.wakeUps = statusValue(readFile(dir + QStringLiteral("status")), "voluntary_ctxt_switches:");
    // After the name: state, then 10 fields before utime and stime.
    const QList<QByteArray> fields = stat.mid(nameEnd + 2).split(' ');
    t.userTicks = fields.value(11).toLong();
    t.systemTicks = fields.value(12).toLong();
    threads.append(t);
  }
  return threads;
}

QList<SThreadTimes> CThreadTimes::Between(const QList<SThreadTimes>& before, const QList<SThreadTimes>& after)
{
  QList<SThreadTimes> window;
  for (const SThreadTimes& a : after) {
    SThreadTimes d = a;
    const auto b = std::find_if(before.begin(), before.end(), [&](const SThreadTimes& t) { return t.tid == a.tid; });
    // A thread that started after the first snapshot keeps its full totals, as all of them fall
    // into the window. One that ended before the second snapshot does not appear.
    if (b != before.end()) {
      d.cpuMs -= b->cpuMs;
      d.wakeUps -= b->wakeUps;
      d.userTicks -= b->userTicks;
      d.systemTicks -= b->systemTicks;
    }
    if (d.cpuMs > 0 || d.wakeUps > 0)
      window.append(d);
  }
  std::sort(window.begin(), window.end(), [](const SThreadTimes& x, const SThreadTimes& y) { return x.cpuMs > y.cpuMs; });
  return window;
}

double CThreadTimes::TotalCpuMs(const QList<SThreadTimes>& window)
{
  double total = 0;
  for (const SThreadTimes& t : window)
    total += t.cpuMs;
  return total;
}

void CThreadTimes::Print(const char* title, const QList<SThreadTimes>& window, double wallSeconds)
{
  std::printf("%s: per thread over %.1f s\n  %-18s %8s %10s %9s %6s %6s\n", title, wallSeconds, "thread", "tid",
              "cpu ms", "wake-ups", "user", "system");
  for (const SThreadTimes& t : window)
    std::printf("  %-18s %8s %10.2f %9ld %6ld %6ld\n", qPrintable(t.name), qPrintable(t.tid), t.cpuMs, t.wakeUps,
                t.userTicks, t.systemTicks);
  long wakeUps = 0;
  for (const SThreadTimes& t : window)
    wakeUps += t.wakeUps;
  // Milliseconds over seconds times 1000, times 100 for percent, leaves a divisor of ten times the
  // seconds: 50 ms in 10 s is 0.5 %. wallSeconds must be above zero.
  std::printf("  all threads: %.2f ms CPU, %ld wake-ups, %.3f %% of one core\n", TotalCpuMs(window), wakeUps,
              TotalCpuMs(window) / (wallSeconds * 10.0));
}
