// The system state display over proc files of the test's own: the process's
// share of the processors, the machine's busy share, the resident memory, and
// readings that tell nothing leaving the last figure.
#include "liveview/SystemState.h"

#include "AppTestSupport.h"

#include <QLabel>
#include <QPalette>

#include <unistd.h>

namespace {

// A process stat line whose name holds blanks and parentheses, as names may.
QByteArray processStat(uint64_t cpuMs)
{
  const uint64_t ticks = cpuMs * uint64_t(sysconf(_SC_CLK_TCK)) / 1000;
  const uint64_t user = ticks / 2;
  return "4711 (Ambrel (live) view) S 1 4711 4711 0 -1 4194560 900 0 3 0 " + QByteArray::number(user) + " " +
         QByteArray::number(ticks - user) + " 0 0 20 0 9 0 1234 567890 3000\n";
}

// user nice system idle iowait irq softirq steal guest guest_nice
QByteArray machineStat(uint64_t busy, uint64_t idle, uint64_t ioWait)
{
  // The guest time (77) is inside the user time already and counts once.
  const uint64_t user = busy / 2;
  const uint64_t system = busy - user;
  return "cpu  " + QByteArray::number(user) + " 0 " + QByteArray::number(system) + " " + QByteArray::number(idle) + " " +
         QByteArray::number(ioWait) + " 0 0 0 77 0\ncpu0 1 2 3 4 5 6 7 8 0 0\nintr 1 2 3\n";
}

}  // namespace

class CSystemStateTest : public CAppTest {
protected:
  void writeProc(double uptimeSeconds, uint64_t processCpuMs, uint64_t busy, uint64_t idle, uint64_t ioWait,
                 uint64_t residentKb)
  {
    writeHomeFile(QStringLiteral("proc/uptime"), QByteArray::number(uptimeSeconds, 'f', 2) + " 1234.56\n");
    writeHomeFile(QStringLiteral("proc/self/stat"), processStat(processCpuMs));
    writeHomeFile(QStringLiteral("proc/stat"), machineStat(busy, idle, ioWait));
    writeHomeFile(QStringLiteral("proc/self/status"),
                  "Name:\tAmbrel\nVmPeak:\t  999999 kB\nVmRSS:\t  " + QByteArray::number(residentKb) + " kB\nThreads:\t9\n");
  }

  std::unique_ptr<CSystemState> makeState(int processors = 4)
  {
    return std::make_unique<CSystemState>(
        nullptr, std::make_unique<CSystemStateReader>(homePath(QStringLiteral("proc")), processors));
  }
};

TEST_F(CSystemStateTest, ThreeCaptionsAndThreeEmptyFiguresInBlackAtItsFixedSize)
{
  writeHomeFile(QStringLiteral("version.txt"), "[info]\nappname=Ambrel\n");
  writeProc(100, 0, 0, 0, 0, 0);
  auto state = makeState();
  EXPECT_EQ(state->size(), QSize(210, 65));
  QStringList captions;
  for (QLabel* label : state->findChildren<QLabel*>()) {
    EXPECT_EQ(label->height(), 18);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(label->palette().color(QPalette::Window), QColor(Qt::black));
    if (!label->text().isEmpty())
      captions << label->text();
  }
  EXPECT_EQ(captions, (QStringList{"Ambrel CPU State: ", "ALL CPU State: ", "Memory State: "}));
  for (QLabel* value : {state->processCpuLabel(), state->allCpuLabel(), state->memoryLabel()})
    EXPECT_TRUE(value->text().isEmpty());
}

TEST_F(CSystemStateTest, TicksOnlyWhileShownAndAShowingStartsFromFreshReadings)
{
  writeProc(100.00, 500000, 10000, 50000, 2000, 1000);
  auto state = makeState(4);
  EXPECT_EQ(state->timerId(), 0) << "ticks while nobody sees it";
  state->show();
  const int shownTimer = state->timerId();
  EXPECT_NE(shownTimer, 0);
  state->hide();
  EXPECT_EQ(state->timerId(), 0) << "still ticks when hidden";

  // Hidden for a long while with the process busy, then shown again: the
  // first figure is that of the second after the showing.
  writeProc(200.00, 900000, 90000, 60000, 2000, 1000);
  state->show();
  EXPECT_NE(state->timerId(), 0);
  writeProc(201.00, 900500, 90000, 61000, 2000, 1000);
  state->refresh();
  EXPECT_EQ(state->processCpuLabel()->text(), QStringLiteral("   12%"));
  EXPECT_EQ(state->allCpuLabel()->text(), QStringLiteral("   0%"));
}

TEST_F(CSystemStateTest, TheFirstTickShowsItsOwnSecondsAgainstTheReadingsAtConstruction)
{
  // A process with a long life of CPU time keeps one of four processors busy
  // for the two seconds after construction; the machine is 40 % busy since.
  writeProc(100.00, 500000, 10000, 50000, 2000, 1000);
  auto state = makeState(4);
  writeProc(102.00, 502000, 10400, 50500, 2100, 153599);
  state->refresh();
  EXPECT_EQ(state->processCpuLabel()->text(), QStringLiteral("   25%"));
  EXPECT_EQ(state->allCpuLabel()->text(), QStringLiteral("   40%"));
  // 157,285,376 bytes: whole megabytes, cut.
  EXPECT_EQ(state->memoryLabel()->text(), QStringLiteral("   149MB"));

  // The next second: half a processor of two, the machine idle.
  writeProc(103.00, 502500, 10400, 51500, 2100, 153600);
  auto two = makeState(2);
  writeProc(104.00, 503000, 10400, 52500, 2100, 153600);
  two->refresh();
  EXPECT_EQ(two->processCpuLabel()->text(), QStringLiteral("   25%"));
  EXPECT_EQ(two->allCpuLabel()->text(), QStringLiteral("   0%"));
  EXPECT_EQ(two->memoryLabel()->text(), QStringLiteral("   150MB"));
}

TEST_F(CSystemStateTest, AReadingThatTellsNothingKeepsTheLastFigure)
{
  writeProc(100, 1000, 1000, 1000, 0, 2048);
  auto state = makeState(1);
  writeProc(101, 1500, 1500, 1500, 0, 2048);
  state->refresh();
  ASSERT_EQ(state->processCpuLabel()->text(), QStringLiteral("   50%"));
  ASSERT_EQ(state->allCpuLabel()->text(), QStringLiteral("   50%"));

  // No time passed and no CPU time counted: nothing divides by zero.
  state->refresh();
  EXPECT_EQ(state->processCpuLabel()->text(), QStringLiteral("   50%"));
  EXPECT_EQ(state->allCpuLabel()->text(), QStringLiteral("   50%"));

  // The process files gone: both process figures fail, the CPU one stays,
  // the memory one is cleared.
  writeProc(102, 2000, 2000, 2000, 0, 2048);
  QFile::remove(homePath(QStringLiteral("proc/self/stat")));
  QFile::remove(homePath(QStringLiteral("proc/self/status")));
  state->refresh();
  EXPECT_EQ(state->processCpuLabel()->text(), QStringLiteral("   50%"));
  EXPECT_EQ(state->memoryLabel()->text(), QString());

  // Garbled files are no figures either.
  writeHomeFile(QStringLiteral("proc/self/stat"), "4711 (Ambrel) S 1 2");
  writeHomeFile(QStringLiteral("proc/stat"), "cpu  x y z\n");
  writeHomeFile(QStringLiteral("proc/self/status"), "VmRSS:\t12 MB\n");
  writeHomeFile(QStringLiteral("proc/uptime"), "103.00 1.00\n");
  state->refresh();
  EXPECT_EQ(state->processCpuLabel()->text(), QStringLiteral("   50%"));
  EXPECT_EQ(state->allCpuLabel()->text(), QStringLiteral("   50%"));
  EXPECT_EQ(state->memoryLabel()->text(), QString());
}

TEST_F(CSystemStateTest, AProcessWithoutItsFilesShowsNoFiguresAtFirst)
{
  auto state = makeState();
  state->refresh();
  for (QLabel* value : {state->processCpuLabel(), state->allCpuLabel(), state->memoryLabel()})
    EXPECT_TRUE(value->text().isEmpty());
}

TEST_F(CSystemStateTest, TheRealProcFilesGiveThisProcesssMemory)
{
  CSystemState state;
  state.refresh();
  const QString memory = state.memoryLabel()->text();
  ASSERT_TRUE(memory.startsWith(QLatin1String("   ")) && memory.endsWith(QLatin1String("MB"))) << memory.toStdString();
  EXPECT_GT(memory.mid(3, memory.size() - 5).toInt(), 0);
  CSystemStateReader reader;
  uint64_t total = 0;
  uint64_t busy = 0;
  uint64_t cpu = 0;
  uint64_t uptime = 0;
  EXPECT_TRUE(reader.systemTimes(&total, &busy));
  EXPECT_LE(busy, total);
  EXPECT_TRUE(reader.processCpuMs(&cpu));
  EXPECT_TRUE(reader.uptimeMs(&uptime));
  EXPECT_GE(reader.processors(), 1);
}
