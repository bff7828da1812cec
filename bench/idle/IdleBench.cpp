// bench_idle: what a logged-in client costs while nothing happens. The core
// alone (the harness, logged in, three emulated devices online, nothing
// shown; once more with a record disk that has room, so that the record
// scheduler runs) and the GUI program on its home page (logged in by itself, the
// same three devices online, no preview, on a private X server), each over
// 30 seconds after it has settled: the CPU of every thread and how often it
// was woken, read from /proc, and the whole process's share of one core
// against the target of 0.3 %.
#include "IdleHome.h"
#include "ThreadTimes.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

namespace {

constexpr int kWindowSeconds = 30;
constexpr double kTargetPercent = 0.3;
constexpr int kSettleMs = 10000;
constexpr int kStartLimitMs = 120000;

struct SIdleWindow {
  QList<SThreadTimes> threads;
  double wallSeconds = 0;
  double percent = 0;
};

SIdleWindow measure(pid_t pid)
{
  SIdleWindow w;
  const QList<SThreadTimes> before = CThreadTimes::Read(pid);
  const qint64 start = QDeadlineTimer::current().deadlineNSecs();
  QThread::sleep(kWindowSeconds);
  const QList<SThreadTimes> after = CThreadTimes::Read(pid);
  w.wallSeconds = double(QDeadlineTimer::current().deadlineNSecs() - start) / 1e9;
  w.threads = CThreadTimes::Between(before, after);
  w.percent = CThreadTimes::TotalCpuMs(w.threads) / (w.wallSeconds * 10.0);
  return w;
}

void report(benchmark::State& state, const char* title, const SIdleWindow& w)
{
  CThreadTimes::Print(title, w.threads, w.wallSeconds);
  std::printf("%s: %.3f %% of one core (target <= %.1f %%)\n", title, w.percent, kTargetPercent);
  std::fflush(stdout);
  state.SetIterationTime(w.wallSeconds);
  state.counters["cpu_percent"] = w.percent;
  long wakeUps = 0;
  for (const SThreadTimes& t : w.threads)
    wakeUps += t.wakeUps;
  state.counters["wake_ups_per_s"] = double(wakeUps) / w.wallSeconds;
}

// Reads the program's output until text has appeared count times.
bool waitForLines(QProcess& process, const char* text, int count, int limitMs)
{
  QByteArray seen;
  QDeadlineTimer deadline(limitMs);
  while (seen.count(text) < count) {
    if (deadline.hasExpired() || process.state() != QProcess::Running) {
      std::fprintf(stderr, "%s", seen.constData());
      return false;
    }
    process.waitForReadyRead(100);
    seen += process.readAllStandardOutput();
  }
  return true;
}

bool waitForFile(const QString& path, const QProcess& process, int limitMs)
{
  QDeadlineTimer deadline(limitMs);
  while (!QFileInfo::exists(path)) {
    if (deadline.hasExpired() || process.state() != QProcess::Running)
      return false;
    QThread::msleep(100);
  }
  return true;
}

QString binDir()
{
  return QCoreApplication::applicationDirPath();
}

// The harness logged in with the three devices online, then the lines of
// extra, measured once it has settled.
void idleCore(benchmark::State& state, const char* title, const QByteArray& extra)
{
  CIdleHome home(binDir());
  QString why;
  if (!home.Make(&why)) {
    state.SkipWithError(qPrintable(why));
    return;
  }
  for (auto _ : state) {
    QProcess harness;
    harness.setProcessEnvironment(home.Environment());
    harness.start(home.Harness(), QStringList());
    harness.waitForStarted();
    const int sleepMs = (kWindowSeconds + 60) * 1000;
    harness.write(CIdleHome::LoginScript() + extra + "sleep " + QByteArray::number(sleepMs) + "\n");
    harness.closeWriteChannel();
    if (!waitForLines(harness, CIdleHome::kWaitMet, 2, kStartLimitMs)) {
      state.SkipWithError("the core did not log in with its three devices");
      return;
    }
    QThread::msleep(kSettleMs);
    report(state, title, measure(harness.processId()));
    harness.kill();
    harness.waitForFinished();
  }
}

void BM_IdleCore(benchmark::State& state)
{
  idleCore(state, "idle core, three devices online", QByteArray());
}

// The same with a record disk that has room: the record scheduler's disk
// manager and plan checker run, with no window shown to record.
void BM_IdleCoreWithRecordDisk(benchmark::State& state)
{
  QTemporaryDir disk;
  const QByteArray settings = "setrecordsettings 0 100 1 " + QFile::encodeName(disk.path()) + "/\n";
  idleCore(state, "idle core, three devices online, a record disk with room", settings);
}

// A private X server; its display number, or an empty text when it cannot run.
QString startXServer(QProcess& server)
{
  server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                        QStringLiteral("0"), QStringLiteral("1920x1080x24"),
                                        QStringLiteral("-nolisten"), QStringLiteral("tcp")});
  if (!server.waitForStarted())
    return QString();
  QByteArray line;
  QDeadlineTimer deadline(30000);
  while (!line.contains('\n') && !deadline.hasExpired() && server.state() == QProcess::Running) {
    server.waitForReadyRead(100);
    line += server.readAllStandardOutput();
  }
  const QByteArray number = line.trimmed();
  return number.isEmpty() ? QString() : QStringLiteral(":") + QString::fromLatin1(number);
}

void BM_IdleGui(benchmark::State& state)
{
  CIdleHome home(binDir());
  QString why;
  if (!home.Make(&why)) {
    state.SkipWithError(qPrintable(why));
    return;
  }
  QProcess xServer;
  const QString display = startXServer(xServer);
  if (display.isEmpty()) {
    state.SkipWithError("Xvfb does not start");
    return;
  }
  for (auto _ : state) {
    QProcess gui;
    QProcessEnvironment environment = home.Environment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    gui.setProcessEnvironment(environment);
    gui.setStandardOutputFile(QProcess::nullDevice());
    gui.setStandardErrorFile(QProcess::nullDevice());
    gui.start(home.Gui(), QStringList());
    gui.waitForStarted();
    // The log database opens once the administrator is logged in.
    if (!waitForFile(home.LogDatabase(), gui, kStartLimitMs)) {
      state.SkipWithError("the GUI program did not log in by itself");
      return;
    }
    QThread::msleep(kSettleMs);
    report(state, "idle GUI on its home page, three devices online", measure(gui.processId()));
    gui.kill();
    gui.waitForFinished();
  }
  xServer.kill();
  xServer.waitForFinished();
}

BENCHMARK(BM_IdleCore)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_IdleCoreWithRecordDisk)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_IdleGui)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv)
{
  QCoreApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
