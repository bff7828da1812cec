// Scheduled recording end to end through the exports: the record scheduler
// over the live-view handle and module, the maker's connector, the Korrin
// stand-in and the device emulator's demo camera, whose stream the decode
// channel writes to the record files. The record disk is a folder that does
// not exist until the first record file is written: only the disk-space seam
// says how much room it has. The clock is the test's.
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMutex>

#include <cstring>

#include "DevEmuTimescale.h"
#include "DevEmuWorld.h"
#include "DevEmuWorldFile.h"
#include "EmulatorReachability.h"
#include "ManualClock.h"
#include "ModuleTestSupport.h"
#include "RecordMdlTestValues.h"
#include "TableDiskSpace.h"
#include "TarskEvents.h"
#include "media/DecodeChannelManager.h"
#include "modules/RecordFileRegistry.h"
#include "store/DataHub.h"
#include "store/DeviceInfoManager.h"
#include "store/RecordPlanStore.h"
#include "util/Reachability.h"

namespace {

constexpr int kCamera = 1;      // demo camera, 127.0.0.21, one channel
constexpr int kWindow = 0;
const QString kPlanChecker = QStringLiteral("CRecordMdl plan checker");

QList<ClosedRecordFile> g_closed;
QMutex g_closedMutex;

bool KeepRecordFile(const ClosedRecordFile& entry, intptr_t)
{
  QMutexLocker lock(&g_closedMutex);
  g_closed.append(entry);
  return true;
}

QList<ClosedRecordFile> Closed()
{
  QMutexLocker lock(&g_closedMutex);
  return g_closed;
}

int32_t Seconds(const QTime& time)
{
  return time.hour() * 3600 + time.minute() * 60 + time.second();
}

class RecordSchedulerDevEmuTest : public ModuleTest {
protected:
  void SetUp() override
  {
    ModuleTest::SetUp();
    CDevEmuTimescale::SetFactor(1.0);
    World().Load(CDevEmuWorldFile::Demo());
    InstallReachability(&m_reachability);
    {
      QMutexLocker lock(&g_closedMutex);
      g_closed.clear();
    }
    CRecordFileRegistry::Install(&KeepRecordFile, 0);
    InstallClock(&m_clock);
    InstallDiskSpace(&m_disks);
    m_disk = Home() + QStringLiteral("/disk1/");
    m_disks.SetFreeMegabytes(m_disk, kReserve + 5000);
    ResetPlanStore();
    CRecordPlanStore::GetInstance()->SetRecordSettings(CoreRecordSettings{false, kReserve, 1, {m_disk}});
    ASSERT_NO_FATAL_FAILURE(SignInAdmin());
    InitLibrary();
    for (int n = 0; n < 16; ++n)
      Tarsk_Client_CreatePlayWindow(n, 0, 0);
  }
  void TearDown() override
  {
    Tarsk_Client_UnInit();
    CDataHub::Release();
    CDeviceInfoManager::Release();
    CDecodeChannelManager::Release();
    CRecordFileRegistry::Install(nullptr, 0);
    InstallDiskSpace(nullptr);
    InstallClock(nullptr);
    ResetPlanStore();
    InstallReachability(nullptr);
    ModuleTest::TearDown();
    World().Load(SDevEmuWorldSettings());
    CDevEmuTimescale::SetFactor(0);
  }
  static void ResetPlanStore()
  {
    CRecordPlanStore* plans = CRecordPlanStore::GetInstance();
    plans->ReplacePlans({});
    plans->SetRecordSettings(CoreRecordSettings{false, 5000, 0, {}});
    plans->SetCurrentDisk(QString());
    plans->SetRecordingActive(false);
  }
  static CDevEmuWorld& World() { return CDevEmuWorld::Instance(); }

  // The demo camera logged in and shown in the window.
  void ShowCamera()
  {
    const int32_t id = Tarsk_Client_AddDeviceByIP("127.0.0.21", 9000, "admin", "admin", 0, "camera", 0);
    ASSERT_GT(id, 0);
    ASSERT_TRUE(WaitUntil([id] { return CDataHub::GetInstance()->GetDeviceLoginState(id) == 2; }, kEmulatorWaitMs));
    ASSERT_EQ(Tarsk_Client_StartPreview(id, kWindow, 0, 0), 1);
    ASSERT_TRUE(m_log.WaitFor(
        [=](const SeenEvent& e) { return e.eventClass == 3 && e.code == 0 && e.v[2] == kWindow && e.v[5] == 0; },
        kEmulatorWaitMs));
    ASSERT_TRUE(m_log.WaitFor([](const SeenEvent& e) { return e.eventClass == 3 && e.code == 7; }, kEmulatorWaitMs));
    m_device = id;
  }
  static void SetPlan(int32_t begin, int32_t end)
  {
    Tarsk_RecordPlan plan;
    initRecordPlan(&plan);
    plan.WindowNumber = kWindow;
    plan.Enable = 1;
    plan.bDaysWeek = 1;
    plan.Begin = begin;
    plan.End = end;
    ASSERT_EQ(Tarsk_Client_SetRecordPlan(&plan), 1);
  }
  // Moves the clock and waits until the plan checker has looked at the
  // schedules at the new time.
  bool AdvanceAndCheck(int ms)
  {
    const int done = m_clock.Sleeps(kPlanChecker);
    m_clock.Advance(ms);
    return m_clock.WaitForSleep(kPlanChecker, done + 1, kEmulatorWaitMs);
  }
  // The same for a disk manager pass (and the plan checks it lets through:
  // none while recording is off, when the plan checker waits for it to
  // come back instead of taking steps).
  bool AdvanceAndPass(int ms)
  {
    const int done = m_clock.Sleeps(kDiskManager);
    const int checked = m_clock.Sleeps(kPlanChecker);
    m_clock.Advance(ms);
    return m_clock.WaitForSleep(kDiskManager, done + 1, kEmulatorWaitMs) &&
           WaitUntil([this, checked] {
             return m_clock.Sleeps(kPlanChecker) > checked || !CRecordPlanStore::GetInstance()->RecordingActive();
           }, kEmulatorWaitMs);
  }
  // Waits up to ms for the count-th start of a scheduled record file in the window.
  bool WaitStarts(int count, int ms = kEmulatorWaitMs)
  {
    return WaitUntil([this, count] { return Starts() >= count; }, ms);
  }
  int Starts()
  {
    int seen = 0;
    for (const SeenEvent& e : m_log.Snapshot())
      seen += e.eventClass == 3 && e.code == 3 && e.v[2] == kWindow && e.v[3] == 1;
    return seen;
  }
  static bool WaitClosed(int count)
  {
    return WaitUntil([count] { return Closed().size() >= count; }, kEmulatorWaitMs);
  }
  // The window's record folder on the disk.
  QString WindowFolder() const { return m_disk + QStringLiteral("Records/%1").arg(kWindow + 1); }
  // Waits until the named record file holds more than the 1024 bytes below
  // which a closed file is not kept.
  bool WaitWritten(const QString& name) const
  {
    const QString path = WindowFolder() + QLatin1Char('/') + name;
    return WaitUntil([path] { return QFileInfo(path).size() > 1024; }, kEmulatorWaitMs);
  }
  QString Stamp() { return m_clock.Now().toString(QStringLiteral("yyyyMMddhhmmsszzz")); }

  CEmulatorReachability m_reachability;
  CManualClock m_clock{QDateTime(QDate(2026, 12, 17), QTime(9, 59, 50))};
  CTableDiskSpace m_disks;
  QString m_disk;
  int32_t m_device = 0;
};

TEST_F(RecordSchedulerDevEmuTest, AWindowsScheduleStartsAndStopsRecordingAtThePlannedTimes)
{
  ASSERT_NO_FATAL_FAILURE(ShowCamera());
  const QTime begin(10, 0, 0);
  SetPlan(Seconds(begin), Seconds(begin) + 10);
  ASSERT_TRUE(AdvanceAndCheck(9000));  // 09:59:59
  EXPECT_EQ(Starts(), 0);
  EXPECT_FALSE(QFileInfo::exists(WindowFolder()));

  ASSERT_TRUE(AdvanceAndCheck(1000));  // 10:00:00
  const QString name = Stamp() + QStringLiteral(".h264");
  ASSERT_TRUE(WaitStarts(1));
  ASSERT_TRUE(WaitWritten(name));
  EXPECT_EQ(m_log.Count(1, 13), 1);
  EXPECT_TRUE(Closed().isEmpty());

  ASSERT_TRUE(AdvanceAndCheck(10000));  // 10:00:10, the last second of the plan
  EXPECT_TRUE(Closed().isEmpty());
  ASSERT_TRUE(AdvanceAndCheck(1000));  // 10:00:11
  ASSERT_TRUE(WaitClosed(1));
  const ClosedRecordFile file = Closed().first();
  EXPECT_EQ(QString::fromUtf8(file.Path), WindowFolder() + QLatin1Char('/') + name);
  EXPECT_EQ(file.StartTime, QDateTime(QDate(2026, 12, 17), begin).toSecsSinceEpoch());
  EXPECT_EQ(file.EndTime, file.StartTime + 11);
  EXPECT_EQ(file.DeviceId, m_device);
  EXPECT_EQ(file.Window, kWindow);
  EXPECT_EQ(file.Type, 4);
  EXPECT_TRUE(m_log.WaitFor([](const SeenEvent& e) { return e.eventClass == 1 && e.code == 14; }, kEmulatorWaitMs));
  EXPECT_EQ(Starts(), 1);
}

TEST_F(RecordSchedulerDevEmuTest, WithNoShownWindowThePlanCheckerWaitsAndTheWindowsOpeningEndsTheWait)
{
  SetPlan(0, 0);  // all day, for a window that shows nothing yet
  ASSERT_TRUE(WaitUntil([] { return CRecordPlanStore::GetInstance()->RecordingActive(); }, kEmulatorWaitMs));
  // Its checks post nothing: it takes no steps of the clock.
  EXPECT_EQ(m_clock.Sleeps(kPlanChecker), 0);
  // The window's opening wakes it: recording starts with the clock standing
  // still, where a checker between two steps would wait for the clock.
  ASSERT_NO_FATAL_FAILURE(ShowCamera());
  ASSERT_TRUE(WaitStarts(1));
  // From then on it checks each step.
  ASSERT_TRUE(m_clock.WaitForSleep(kPlanChecker, 1, kEmulatorWaitMs));
  EXPECT_EQ(m_clock.LastSleepMs(kPlanChecker), 100);
  ASSERT_TRUE(AdvanceAndCheck(100));
  EXPECT_EQ(Starts(), 1);
}

TEST_F(RecordSchedulerDevEmuTest, FullDisksStopScheduledRecordingAndRoomResumesIt)
{
  ASSERT_NO_FATAL_FAILURE(ShowCamera());
  // A plan set for a shown window records at once, with the clock standing.
  const QString first = Stamp() + QStringLiteral(".h264");
  SetPlan(0, 0);  // all day
  ASSERT_TRUE(WaitStarts(1));
  ASSERT_TRUE(WaitWritten(first));
  ASSERT_TRUE(AdvanceAndCheck(100));

  m_disks.SetFreeMegabytes(m_disk, kReserve);
  ASSERT_TRUE(AdvanceAndPass(1000));
  ASSERT_TRUE(WaitClosed(1));
  EXPECT_EQ(QFileInfo(QString::fromUtf8(Closed().first().Path)).fileName(), first);
  EXPECT_TRUE(m_log.WaitFor([](const SeenEvent& e) { return e.eventClass == 3 && e.code == 4; }, kEmulatorWaitMs));
  EXPECT_FALSE(CRecordPlanStore::GetInstance()->RecordingActive());
  // While the disk stays full the schedule starts nothing.
  ASSERT_TRUE(AdvanceAndPass(1000));
  ASSERT_TRUE(AdvanceAndPass(1000));
  EXPECT_FALSE(WaitStarts(2, 300));

  m_disks.SetFreeMegabytes(m_disk, kReserve + 2000);
  ASSERT_TRUE(AdvanceAndPass(1000));
  ASSERT_TRUE(AdvanceAndCheck(100));
  ASSERT_TRUE(WaitStarts(2));
  EXPECT_TRUE(CRecordPlanStore::GetInstance()->RecordingActive());
  EXPECT_EQ(Closed().size(), 1);
}

TEST_F(RecordSchedulerDevEmuTest, AScheduledFileIsClosedAfterThePackageTimeAndTheNextOneHasANewName)
{
  ASSERT_NO_FATAL_FAILURE(ShowCamera());
  const QString first = Stamp() + QStringLiteral(".h264");
  SetPlan(0, 0);
  ASSERT_TRUE(WaitStarts(1));
  ASSERT_TRUE(WaitWritten(first));
  ASSERT_TRUE(AdvanceAndCheck(100));

  ASSERT_TRUE(AdvanceAndCheck(59000));
  EXPECT_TRUE(Closed().isEmpty());
  // One minute of the clock after the start; the module's housekeeping looks
  // once a second of real time.
  ASSERT_TRUE(AdvanceAndCheck(1000));
  ASSERT_TRUE(WaitClosed(1));
  const ClosedRecordFile closed = Closed().first();
  EXPECT_EQ(QFileInfo(QString::fromUtf8(closed.Path)).fileName(), first);
  EXPECT_EQ(closed.EndTime - closed.StartTime, 60);
  // The next check of the schedule opens the next file.
  ASSERT_TRUE(WaitUntil([this] { return AdvanceAndCheck(100) && Starts() >= 2; }, kEmulatorWaitMs));
  const QStringList files = QDir(WindowFolder()).entryList(QDir::Files, QDir::Name);
  ASSERT_EQ(files.size(), 2) << files.join(QLatin1Char(' ')).toStdString();
  EXPECT_EQ(files.first(), first);
  EXPECT_NE(files.last(), first);
}

}  // namespace
