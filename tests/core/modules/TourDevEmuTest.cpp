// The tour runner through the tour exports: projects switch the live windows
// of the emulated devices, each after its stay time.
#include <QDir>
#include <QFile>

#include <atomic>
#include <cstring>

#include "DevEmuExportsTest.h"
#include "frame/ClientContext.h"
#include "TarskClient.h"
#include "TarskRecords.h"

namespace {

constexpr int kStaySeconds = 3;

struct Shown {
  int window;
  int device;  // emulated device number
  int channel;
};

class TourDevEmuTest : public DevEmuExportsTest {
protected:
  int32_t AppendTour(int32_t mode, std::initializer_list<Shown> windows)
  {
    Tarsk_ProjectInfo project;
    std::memset(&project, 0, sizeof project);
    std::strncpy(project.Tour.Name, "tour", sizeof project.Tour.Name - 1);
    project.Tour.StayTime = kStaySeconds;
    project.Tour.WindowMode = mode;
    for (const Shown& s : windows) {
      Tarsk_ProjectWindow& entry = project.Tour.Windows[s.window];
      entry.Valid = 1;
      entry.DeviceId = m_ids[s.device];
      entry.Channel = s.channel;
      entry.Stream = 1;
    }
    return Tarsk_Client_AppendTourProject(&project);
  }
  // The index of the first tour event raised for the window mode, or -1.
  int LayoutEventAt(intptr_t mode)
  {
    const std::vector<SeenEvent> events = m_log.Snapshot();
    for (size_t i = 0; i < events.size(); ++i)
      if (events[i].eventClass == 3 && events[i].code == 17 && events[i].v[2] == mode)
        return static_cast<int>(i);
    return -1;
  }
  bool WaitLayout(intptr_t mode)
  {
    return m_log.WaitFor([=](const SeenEvent& e) { return e.eventClass == 3 && e.code == 17 && e.v[2] == mode; },
                         kWaitMs);
  }

  int32_t m_ids[3] = {0, 0, 0};
};

TEST_F(TourDevEmuTest, TwoProjectsSwitchTheWindowsAfterTheirStayAndStopTourClosesThem)
{
  m_ids[kCamera] = AddDevice(kCamera);
  m_ids[kRecorder] = AddDevice(kRecorder);
  ASSERT_TRUE(WaitLoggedIn(m_ids[kCamera]));
  ASSERT_TRUE(WaitLoggedIn(m_ids[kRecorder]));
  ASSERT_EQ(AppendTour(4, {{0, kCamera, 0}, {1, kRecorder, 0}}), 1);
  ASSERT_EQ(AppendTour(1, {{0, kRecorder, 1}}), 1);

  ASSERT_EQ(Tarsk_Client_StartTour(0), 1);
  EXPECT_EQ(Tarsk_Client_IsTouring(), 1);
  ASSERT_TRUE(WaitLayout(4));
  EXPECT_TRUE(WaitUntil([this] { return StreamsOf(kCamera, 0) == 1 && StreamsOf(kRecorder, 0) == 1; }, kWaitMs));
  EXPECT_EQ(StreamsOf(kRecorder), 1);

  // A window past the tour's 64 is the caller's own and survives the switches.
  ASSERT_EQ(Tarsk_Client_StartPreview(m_ids[kRecorder], 70, 3, 1), 1);
  ASSERT_TRUE(WaitUntil([this] { return StreamsOf(kRecorder, 3) == 1; }, kWaitMs));

  ASSERT_TRUE(WaitLayout(1));
  // Window 1, unused by the second project, was stopped; window 0 shows its channel.
  EXPECT_TRUE(WaitUntil([this] { return StreamsOf(kCamera) == 0 && StreamsOf(kRecorder, 0) == 0; }, kWaitMs));
  EXPECT_TRUE(WaitUntil([this] { return StreamsOf(kRecorder, 1) == 1; }, kWaitMs));
  EXPECT_EQ(StreamsOf(kRecorder, 3), 1);
  EXPECT_EQ(Tarsk_Client_IsWindowPlaying(1), 0);
  EXPECT_EQ(Tarsk_Client_IsWindowPlaying(70), 1);
  EXPECT_LT(LayoutEventAt(4), LayoutEventAt(1));

  // The tour starts over with its first project after the last one's stay.
  m_log.Clear();
  ASSERT_TRUE(WaitLayout(4));
  EXPECT_TRUE(WaitUntil([this] { return StreamsOf(kCamera, 0) == 1 && StreamsOf(kRecorder, 0) == 1; }, kWaitMs));

  ASSERT_EQ(Tarsk_Client_StopTour(), 1);
  EXPECT_EQ(Tarsk_Client_IsTouring(), 0);
  // Every playing live window is stopped, the caller's own as well.
  EXPECT_TRUE(WaitUntil([this] { return World().OpenStreams().empty(); }, kWaitMs));
  EXPECT_EQ(Tarsk_Client_IsWindowPlaying(70), 0);
}

TEST_F(TourDevEmuTest, StartAndStopWithoutProjectsOnlyChangeTheTouringFlag)
{
  EXPECT_EQ(Tarsk_Client_IsTouring(), 0);
  EXPECT_EQ(Tarsk_Client_StopTour(), 1);
  EXPECT_EQ(Tarsk_Client_IsTouring(), 0);
  ASSERT_EQ(Tarsk_Client_StartTour(0), 1);
  EXPECT_EQ(Tarsk_Client_IsTouring(), 1);
  // A second start replaces the running tour.
  ASSERT_EQ(Tarsk_Client_StartTour(16), 1);
  EXPECT_EQ(Tarsk_Client_IsTouring(), 1);
  ASSERT_EQ(Tarsk_Client_StopTour(), 1);
  EXPECT_EQ(Tarsk_Client_IsTouring(), 0);
  EXPECT_EQ(m_log.Count(3, 17), 0);
}

TEST_F(TourDevEmuTest, UnInitWhileTouringEndsTheRunner)
{
  m_ids[kCamera] = AddDevice(kCamera);
  ASSERT_TRUE(WaitLoggedIn(m_ids[kCamera]));
  ASSERT_EQ(AppendTour(1, {{0, kCamera, 0}}), 1);
  ASSERT_EQ(Tarsk_Client_StartTour(0), 1);
  ASSERT_TRUE(WaitLayout(1));
  // TearDown's UnInit returns with the runner ended; the sanitizers see what
  // a runner left calling into freed handles would do.
}

// How often the tour runner's thread has gone to sleep, from the kernel's
// count of its voluntary context switches; -1 while it does not run.
long RunnerSleeps()
{
  const QDir tasks(QStringLiteral("/proc/self/task"));
  for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
    if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != "CMonitorProcess")
      continue;
    QFile status(tasks.filePath(task + QStringLiteral("/status")));
    if (!status.open(QIODevice::ReadOnly))
      return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
      if (line.startsWith("voluntary_ctxt_switches:"))
        return line.mid(line.indexOf(':') + 1).trimmed().toLong();
  }
  return -1;
}

TEST_F(TourDevEmuTest, WhileAProjectStaysTheRunnerSleepsUntilTheSwitch)
{
  m_ids[kCamera] = AddDevice(kCamera);
  ASSERT_TRUE(WaitLoggedIn(m_ids[kCamera]));
  ASSERT_EQ(AppendTour(4, {{0, kCamera, 0}}), 1);
  ASSERT_EQ(AppendTour(1, {{0, kCamera, 0}}), 1);
  ASSERT_EQ(Tarsk_Client_StartTour(0), 1);
  ASSERT_TRUE(WaitLayout(4));
  const long before = RunnerSleeps();
  ASSERT_GE(before, 0);
  ASSERT_TRUE(WaitLayout(1));
  // About one wait a second of the stay, and what the switches' previews
  // wait for; looking at the clock every step slept 30 times and more.
  EXPECT_LE(RunnerSleeps() - before, kStaySeconds + 10);
  ASSERT_EQ(Tarsk_Client_StopTour(), 1);
}

std::atomic<int> g_layoutsSeen{0};

// Stops the tour from inside the event of its own switch.
int32_t TARSK_CALL StopTourAtLayout(int32_t cls, int32_t code, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                                    intptr_t, intptr_t)
{
  if (cls == 3 && code == 17) {
    ++g_layoutsSeen;
    Tarsk_Client_StopTour();
  }
  return 0;
}

TEST_F(TourDevEmuTest, StopTourFromTheSwitchEventEndsTheTour)
{
  m_ids[kCamera] = AddDevice(kCamera);
  ASSERT_TRUE(WaitLoggedIn(m_ids[kCamera]));
  ASSERT_EQ(AppendTour(1, {{0, kCamera, 0}}), 1);
  g_layoutsSeen = 0;
  CClientContext::GetInstance()->SetCallback(&StopTourAtLayout, 0);
  ASSERT_EQ(Tarsk_Client_StartTour(0), 1);
  ASSERT_TRUE(WaitUntil([] { return g_layoutsSeen.load() == 1 && Tarsk_Client_IsTouring() == 0; }, kWaitMs));
  // A new start from outside runs the tour again; the stopped runner ended.
  ASSERT_EQ(Tarsk_Client_StartTour(0), 1);
  ASSERT_TRUE(WaitUntil([] { return g_layoutsSeen.load() == 2; }, kWaitMs));
  EXPECT_TRUE(WaitUntil([] { return Tarsk_Client_IsTouring() == 0; }, kWaitMs));
}

}  // namespace
