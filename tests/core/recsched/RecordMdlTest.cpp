// The record scheduler over the real record-plan store and a real storage.db,
// with the disks and the clock played by the test: which disk scheduled
// recordings go to, recycling of the oldest files, and what happens while
// every disk is full. The library is not started, so the scheduler's posts
// to the live-view handle go nowhere; what it sends to the app side lands in
// the queue of an owner whose thread never runs.
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

#include "ManualClock.h"
#include "RecordMdlTestValues.h"
#include "TableDiskSpace.h"
#include "frame/ModuleId.h"
#include "media/RealSession.h"
#include "modules/MonitorHandle.h"
#include "modules/RecordMdl.h"
#include "store/RecordPlanStore.h"
#include "store/StorageManager.h"

namespace {

constexpr int kRecordMdlWaitMs = 60000;

class RecordMdlTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(m_home.isValid());
    qputenv("AMBREL_HOME", m_home.path().toLocal8Bit());
    CStorageManager::GetInstance()->FollowFolder(m_home.path());
    ResetPlanStore();
    InstallClock(&m_clock);
    InstallDiskSpace(&m_disks);
  }
  void TearDown() override
  {
    m_record.reset();
    InstallDiskSpace(nullptr);
    InstallClock(nullptr);
    ResetPlanStore();
    CMonitorHandle::Release();
    CStorageManager::Release();
    qunsetenv("AMBREL_HOME");
  }
  static void ResetPlanStore()
  {
    CRecordPlanStore* plans = CRecordPlanStore::GetInstance();
    plans->ReplacePlans({});
    plans->SetRecordSettings(CoreRecordSettings{false, 5000, 0, {}});
    plans->SetCurrentDisk(QString());
    plans->SetRecordingActive(false);
  }
  // A disk folder of this test, with the free megabytes above the reserve.
  QString Disk(const QString& name, int64_t aboveReserve)
  {
    const QString folder = m_home.path() + QLatin1Char('/') + name + QLatin1Char('/');
    QDir().mkpath(folder);
    m_disks.SetFreeMegabytes(folder, kReserve + aboveReserve);
    return folder;
  }
  static void UseDisks(const QStringList& disks, bool cover)
  {
    CRecordPlanStore::GetInstance()->SetRecordSettings(CoreRecordSettings{cover, kReserve, 30, disks});
  }
  void Start() { m_record = std::make_unique<CRecordMdl>(&m_owner); }
  // Waits until the disk manager has run pass number count and sleeps.
  bool WaitForPass(int count) { return m_clock.WaitForSleep(kDiskManager, count, kRecordMdlWaitMs); }
  // Runs the next pass and waits until it is done.
  bool NextPass()
  {
    const int done = m_clock.Sleeps(kDiskManager);
    m_clock.Advance(m_clock.LastSleepMs(kDiskManager));
    return WaitForPass(done + 1);
  }
  // A closed record file (2 KiB) on the disk and its row in storage.db; the
  // disk must be configured already, as the row names it.
  static QString AddRecordFile(const QString& disk, int index)
  {
    const QString path = disk + QStringLiteral("Records/1/file%1.h264").arg(index, 2, 10, QLatin1Char('0'));
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(2048, 'r'));
    file.close();
    LocalRecordEntry entry = emptyLocalRecordEntry();
    EXPECT_TRUE(setLocalRecordPath(entry, path));
    entry.DeviceId = 1;
    entry.Type = 4;
    entry.StartTime = 1000 + index * 60;
    entry.EndTime = entry.StartTime + 60;
    entry.FileSize = 2;
    EXPECT_TRUE(CStorageManager::GetInstance()->AddRecordFile(entry));
    return path;
  }
  static bool WaitUntilGone(const QStringList& paths, int ms = kRecordMdlWaitMs)
  {
    QDeadlineTimer deadline(ms);
    for (;;) {
      bool gone = true;
      for (const QString& path : paths)
        gone = gone && !QFileInfo::exists(path);
      if (gone)
        return true;
      if (deadline.hasExpired())
        return false;
      QThread::msleep(10);
    }
  }
  // The notifications the scheduler has sent to the app side so far.
  int DisksFullNotes()
  {
    int count = 0;
    ModuleMessage note;
    while (m_owner.TakeQueued(note) == 0) {
      EXPECT_EQ(note.App.Type, CRecordMdl::kNoteDisksFull);
      EXPECT_EQ(note.App.Kind, MessageKind_Notification);
      EXPECT_EQ(note.Destination, ModuleId_App);
      ++count;
    }
    return m_notes += count;
  }

  QTemporaryDir m_home;
  CManualClock m_clock{QDateTime(QDate(2026, 12, 17), QTime(10, 0, 0))};
  CTableDiskSpace m_disks;
  CProcessBase m_owner{nullptr, false};
  std::unique_ptr<CRecordMdl> m_record;
  int m_notes = 0;
};

// Free megabytes above the reserve of two disks (-1: unreadable, -2: a path
// too long for record files) and what one pass of the disk manager makes of them.
struct DiskCase {
  const char* name;
  int64_t first;
  int64_t second;
  bool cover;
  int chosen;       // 0 none, 1 the first disk, 2 the second
  bool recycled;    // the oldest file on the first disk is gone
  bool disksFull;   // one notification 12
};

const DiskCase kDiskCases[] = {
    {"SecondHasRoomFirstLow", 900, 3000, true, 2, false, false},
    {"BothLowWithCover", 900, 900, true, 0, true, false},
    {"BothLowWithoutCover", 900, 900, false, 0, false, false},
    {"BothRoomyTakesTheFirst", 3000, 3000, true, 1, false, false},
    {"JustAboveTheRoomMark", 1025, 5000, true, 1, false, false},
    {"AtTheRoomMarkIsLow", 1024, 1024, true, 0, true, false},
    {"BothAtTheReserveWithCover", 0, 0, true, 0, true, true},
    {"BothAtTheReserveWithoutCover", 0, -50, false, 0, false, true},
    {"OneMegabyteLeftIsNotFull", 0, 1, false, 0, false, false},
    {"UnreadableCountsAsFull", -1, -1, false, 0, false, true},
    {"UnreadableFirstRoomySecond", -1, 2000, true, 2, false, false},
    {"TooLongPathFirstRoomySecond", -2, 2000, true, 2, false, false},
};

class DiskChoiceTest : public RecordMdlTest, public ::testing::WithParamInterface<DiskCase> {
protected:
  QString CaseDisk(const QString& name, int64_t above)
  {
    if (above == -2)
      return Disk(name + QString(CRecordMdl::kMaxRecordDirectoryBytes, QLatin1Char('d')), 5000);
    const QString disk = Disk(name, above);
    if (above == -1)
      m_disks.Forget(disk);
    return disk;
  }
};

TEST_P(DiskChoiceTest, OnePassChoosesRecyclesAndStopsAsTheDisksSay)
{
  const DiskCase& c = GetParam();
  const QString first = CaseDisk(QStringLiteral("a"), c.first);
  const QString second = CaseDisk(QStringLiteral("b"), c.second);
  UseDisks({first, second}, c.cover);
  // A first disk too long for record paths holds no record file.
  const QString oldest = c.first == -2 ? QString() : AddRecordFile(first, 0);
  Start();
  ASSERT_TRUE(WaitForPass(1));
  // The recycler runs to its end before the scheduler is gone.
  m_record->StopWorkers();

  CRecordPlanStore* plans = CRecordPlanStore::GetInstance();
  const QString expected = c.chosen == 0 ? QString() : CRecordMdl::RecordDirectory(c.chosen == 1 ? first : second);
  EXPECT_EQ(plans->CurrentDisk(), expected);
  EXPECT_EQ(plans->RecordingActive(), c.chosen != 0);
  if (!oldest.isEmpty()) {
    EXPECT_EQ(QFileInfo::exists(oldest), !c.recycled);
  }
  EXPECT_EQ(DisksFullNotes(), c.disksFull ? 1 : 0);
  EXPECT_EQ(m_clock.LastSleepMs(kDiskManager), CRecordMdl::kPassSleepMs);
}

INSTANTIATE_TEST_SUITE_P(Disks, DiskChoiceTest, ::testing::ValuesIn(kDiskCases),
                         [](const ::testing::TestParamInfo<DiskCase>& info) { return info.param.name; });

TEST_F(RecordMdlTest, TheRecordDirectoryIsTheDiskFollowedByRecords)
{
  EXPECT_EQ(CRecordMdl::RecordDirectory(QStringLiteral("/mnt/d1/")), QStringLiteral("/mnt/d1/Records"));
  EXPECT_EQ(CRecordMdl::RecordDirectory(QStringLiteral("/mnt/d1")), QStringLiteral("/mnt/d1/Records"));
  EXPECT_EQ(CRecordMdl::RecordDirectory(QString()), QString());
  const QString longest = QString(CRecordMdl::kMaxRecordDirectoryBytes - 8, QLatin1Char('x')) + QLatin1Char('/');
  EXPECT_EQ(CRecordMdl::RecordDirectory(longest), longest + QStringLiteral("Records"));
  EXPECT_EQ(CRecordMdl::RecordDirectory(QLatin1Char('y') + longest), QString());
}

TEST_F(RecordMdlTest, ADiskWithRoomIsSwitchedToAndTheFirstIsTakenBackWhenItHasRoomAgain)
{
  const QString first = Disk(QStringLiteral("a"), 3000);
  const QString second = Disk(QStringLiteral("b"), 3000);
  UseDisks({first, second}, false);
  Start();
  ASSERT_TRUE(WaitForPass(1));
  CRecordPlanStore* plans = CRecordPlanStore::GetInstance();
  EXPECT_EQ(plans->CurrentDisk(), first + QStringLiteral("Records"));

  m_disks.SetFreeMegabytes(first, kReserve + 500);
  ASSERT_TRUE(NextPass());
  EXPECT_EQ(plans->CurrentDisk(), second + QStringLiteral("Records"));
  EXPECT_TRUE(plans->RecordingActive());

  m_disks.SetFreeMegabytes(first, kReserve + 2000);
  ASSERT_TRUE(NextPass());
  EXPECT_EQ(plans->CurrentDisk(), first + QStringLiteral("Records"));
  EXPECT_EQ(DisksFullNotes(), 0);
}

TEST_F(RecordMdlTest, TheOldestFilesAreRecycledTenAPassWhileSpaceStaysLow)
{
  const QString disk = Disk(QStringLiteral("a"), 500);
  UseDisks({disk}, true);
  QStringList files;
  for (int n = 0; n < 12; ++n)
    files.append(AddRecordFile(disk, n));
  Start();
  ASSERT_TRUE(WaitForPass(1));
  ASSERT_TRUE(WaitUntilGone(files.mid(0, CStorageManager::kRecycleBatch)));
  EXPECT_TRUE(QFileInfo::exists(files.at(10)));
  EXPECT_TRUE(QFileInfo::exists(files.at(11)));

  // A pass that finds the last run still ending leaves it be; a later one
  // starts the next run.
  bool gone = false;
  for (int pass = 0; pass < 50 && !gone; ++pass) {
    ASSERT_TRUE(NextPass());
    gone = WaitUntilGone(files.mid(10), 100);
  }
  EXPECT_TRUE(gone);
  m_record->StopWorkers();
  QList<LocalRecordEntry> left;
  EXPECT_EQ(CStorageManager::GetInstance()->ListOldestRecordFiles(left, {disk}), 0);
  EXPECT_FALSE(CRecordPlanStore::GetInstance()->RecordingActive());
}

TEST_F(RecordMdlTest, WhileEveryDiskIsFullOneNotificationFollowsEachSecondAndRecordingStaysOff)
{
  const QString first = Disk(QStringLiteral("a"), 3000);
  const QString second = Disk(QStringLiteral("b"), 0);
  UseDisks({first, second}, false);
  Start();
  ASSERT_TRUE(WaitForPass(1));
  CRecordPlanStore* plans = CRecordPlanStore::GetInstance();
  ASSERT_TRUE(plans->RecordingActive());

  m_disks.SetFreeMegabytes(first, kReserve);
  for (int second = 1; second <= 4; ++second) {
    ASSERT_TRUE(NextPass());
    EXPECT_EQ(DisksFullNotes(), second);
    EXPECT_FALSE(plans->RecordingActive());
    EXPECT_EQ(m_clock.LastSleepMs(kDiskManager), 1000);
  }

  // Room again on the same disk: the directory stays, recording goes on.
  m_disks.SetFreeMegabytes(first, kReserve + 1500);
  ASSERT_TRUE(NextPass());
  EXPECT_TRUE(plans->RecordingActive());
  EXPECT_EQ(plans->CurrentDisk(), first + QStringLiteral("Records"));
  EXPECT_EQ(DisksFullNotes(), 4);
}

TEST_F(RecordMdlTest, AnEmptyDiskListIsLookedAtAgainAfterFiveSecondsAndPostsNothing)
{
  Start();
  ASSERT_TRUE(WaitForPass(1));
  EXPECT_EQ(m_clock.LastSleepMs(kDiskManager), CRecordMdl::kNoDiskSleepMs);
  const QString disk = Disk(QStringLiteral("a"), 3000);
  UseDisks({disk}, false);
  m_clock.Advance(CRecordMdl::kNoDiskSleepMs - 1);
  QThread::msleep(50);
  EXPECT_EQ(m_clock.Sleeps(kDiskManager), 1);
  EXPECT_EQ(m_disks.Queries(disk), 0);
  m_clock.Advance(1);
  ASSERT_TRUE(WaitForPass(2));
  EXPECT_EQ(CRecordPlanStore::GetInstance()->CurrentDisk(), disk + QStringLiteral("Records"));
  EXPECT_EQ(DisksFullNotes(), 0);

  // Disks taken away again stop recording once, and then wait.
  UseDisks({}, false);
  ASSERT_TRUE(NextPass());
  EXPECT_FALSE(CRecordPlanStore::GetInstance()->RecordingActive());
  EXPECT_EQ(m_clock.LastSleepMs(kDiskManager), CRecordMdl::kNoDiskSleepMs);
  EXPECT_EQ(DisksFullNotes(), 0);
}

TEST_F(RecordMdlTest, ARecordFileNameThatExistsGetsADistinctOne)
{
  const QString folder = m_home.path() + QStringLiteral("/names");
  QDir().mkpath(folder);
  const QString stamp = m_clock.Now().toString(QStringLiteral("yyyyMMddhhmmsszzz"));
  EXPECT_EQ(CRealSession::RecordFileName(folder), stamp + QStringLiteral(".h264"));
  QFile(folder + QLatin1Char('/') + stamp + QStringLiteral(".h264")).open(QIODevice::WriteOnly);
  EXPECT_EQ(CRealSession::RecordFileName(folder), stamp + QStringLiteral("_2.h264"));
  for (int n = 2; n <= CRealSession::kMaxNameTries; ++n)
    QFile(folder + QStringLiteral("/%1_%2.h264").arg(stamp).arg(n)).open(QIODevice::WriteOnly);
  EXPECT_EQ(CRealSession::RecordFileName(folder), QString());
  m_clock.Advance(1);
  EXPECT_NE(CRealSession::RecordFileName(folder), QString());
}

}  // namespace
