// The record-file store on a real storage.db in a temporary user folder:
// what the first start makes, the local record search over a half-hour
// file, and recycling with real files under a temporary record disk.
#include "store/StorageManager.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

#include "HubTestSupport.h"
#include "store/RecordPlanStore.h"
#include "store/SqliteStore.h"

namespace {

// Runs each test against the one CStorageManager, pointed at a fresh folder below the temporary
// home. Tests act through Storage() and then check two sides separately: Rows() reads the table
// through its own connection, and QFileInfo looks at the disk, since a row and its file can come
// and go independently.
class StorageManagerTest : public HubHomeTest {
protected:
  void SetUp() override
  {
    HubHomeTest::SetUp();
    // The folder hangs below Home(), so the base class is set up first. It has to exist before the
    // manager is told to follow it.
    m_folder = Home() + QStringLiteral("/data/users/alice");
    ASSERT_TRUE(QDir().mkpath(m_folder));
    CStorageManager::GetInstance()->FollowFolder(m_folder);
    // The plan store is a singleton that this fixture does not release, so its settings would
    // carry over from test to test. Putting defaults in here and again in TearDown keeps a disk
    // list set by one test from steering recycling in the next.
    CRecordPlanStore::GetInstance()->SetRecordSettings(CoreRecordSettings());
  }
  void TearDown() override
  {
    // The manager is released before the base class tears down, so the next SetUp starts from a
    // new instance instead of one still following this test's folder.
    CStorageManager::Release();
    CRecordPlanStore::GetInstance()->SetRecordSettings(CoreRecordSettings());
    HubHomeTest::TearDown();
  }
  CStorageManager* Storage() { return CStorageManager::GetInstance(); }

  // A closed file of device 7 channel 2 at path (made on disk when asked).
  LocalRecordEntry Entry(const QString& path, int32_t start, int32_t end, uint8_t type = 4, bool make = true)
  {
    // With make false the disk is left alone. That is needed for a row whose file must be missing,
    // and for a path that is a link, because opening a link for writing would write through to its
    // target.
    if (make) {
      QDir().mkpath(QFileInfo(path).absolutePath());
      QFile file(path);
      EXPECT_TRUE(file.open(QIODevice::WriteOnly));
      // Four bytes go to disk while the entry below claims a FileSize of 12. A test that reads
      // back 12 therefore proves that the size comes from the row and not from the file.
      file.write("h264");
    }
    LocalRecordEntry entry = emptyLocalRecordEntry();
    entry.DeviceId = 7;
    entry.Channel = 2;
    entry.Window = 3;
    entry.Type = type;
    entry.StartTime = start;
    entry.EndTime = end;
    entry.FileSize = 12;
    entry.Provider = 1;
    // The path goes in through the setter because the field has a fixed size and the setter
    // reports a path that does not fit.
    EXPECT_TRUE(setLocalRecordPath(entry, path));
    return entry;
  }
  QList<QVariantList> Rows(const QString& sql)
  {
    // A second connection on the same storage.db sees what has reached the database, not what the
    // manager may hold in memory. Each row lists its columns in the order of the SELECT.
    CSqliteStore reader(m_folder + QStringLiteral("/storage.db"), QStringLiteral("reader"), {});
    return reader.Run(sql).rows;
  }
  static int32_t At(int hour, int minute)
  {
    // Seconds since the epoch for a local time on one fixed day, so differences are easy to work
    // out: At(10, 30) - At(10, 0) is 1800. The 2026 date still fits a signed 32-bit value.
    return static_cast<int32_t>(QDateTime(QDate(2026, 12, 17), QTime(hour, minute)).toSecsSinceEpoch());
  }

  QString m_folder;
};

TEST_F(StorageManagerTest, TheFirstStartMakesOnlyTheRecordAndPlanTables)
{
  // SetUp has only made the manager follow the folder, so both tables must come from that step
  // alone. SQLite's own bookkeeping tables start with sqlite_ and are filtered out, and the
  // sorting makes the positions below dependable.
  const QList<QVariantList> tables =
      Rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY name"));
  ASSERT_EQ(tables.size(), 2);
  EXPECT_EQ(tables.at(0).at(0).toString(), QStringLiteral("ManualRecord"));
  EXPECT_EQ(tables.at(1).at(0).toString(), QStringLiteral("Plan"));
}

// A search range in hours and minutes on the day At() uses, and whether the file from 10:00 to
// 10:30 must turn up in it.
struct RangeCase {
  const char* name;
  int fromHour, fromMinute, toHour, toMinute;
  bool found;
};

// Both ends of the range count as touching: a file matches when it starts no later than the range
// ends and ends no earlier than the range starts. A range from 9:00 to 10:00 matches on the shared
// 10:00, and one from 10:31 misses because the file ended at 10:30.
TEST_F(StorageManagerTest, AHalfHourFileIsFoundByEveryRangeThatTouchesIt)
{
  const QString path = m_folder + QStringLiteral("/rec/ten.h264");
  ASSERT_TRUE(Storage()->AddRecordFile(Entry(path, At(10, 0), At(10, 30))));
  const RangeCase cases[] = {
      {"inside and past the end", 10, 20, 11, 0, true},
      {"ending at its start", 9, 0, 10, 0, true},
      {"starting at its end", 10, 30, 12, 0, true},
      {"starting a minute after its end", 10, 31, 12, 0, false},
  };
  for (const RangeCase& c : cases) {
    QList<LocalRecordEntry> found;
    const int count =
        Storage()->QueryRecordsByChannel(7, 2, At(c.fromHour, c.fromMinute), At(c.toHour, c.toMinute), found, 0);
    EXPECT_EQ(count, c.found ? 1 : 0) << c.name;
    // EXPECT_EQ does not stop the test, so the count is asked again here. Without that, a failed
    // search would call first() on an empty list.
    if (c.found && count == 1) {
      EXPECT_EQ(localRecordPath(found.first()), path) << c.name;
      EXPECT_EQ(found.first().StartTime, At(10, 0)) << c.name;
      EXPECT_EQ(found.first().Window, 3) << c.name;
      EXPECT_EQ(found.first().Provider, 1) << c.name;
    }
  }
}

// Three files share one span and differ only in type, so the type argument alone decides the
// counts: 0 takes every type, and 4 takes just the manual one.
TEST_F(StorageManagerTest, TheSearchFiltersByTypeAndLeavesOutVanishedFilesButAlarmsOfType2)
{
  const QString manual = m_folder + QStringLiteral("/rec/manual.h264");
  const QString motion = m_folder + QStringLiteral("/rec/motion.h264");
  const QString input = m_folder + QStringLiteral("/rec/input.h264");
  ASSERT_TRUE(Storage()->AddRecordFile(Entry(manual, At(10, 0), At(10, 30), 4)));
  ASSERT_TRUE(Storage()->AddRecordFile(Entry(motion, At(10, 0), At(10, 30), 2)));
  ASSERT_TRUE(Storage()->AddRecordFile(Entry(input, At(10, 0), At(10, 30), 1)));
  QList<LocalRecordEntry> found;
  EXPECT_EQ(Storage()->QueryRecordsByChannel(7, 2, At(9, 0), At(11, 0), found, 0), 3);
  EXPECT_EQ(Storage()->QueryRecordsByChannel(7, 2, At(9, 0), At(11, 0), found, 4), 1);
  EXPECT_EQ(Storage()->QueryRecordsByChannel(8, 2, At(9, 0), At(11, 0), found, 0), 0);

  // The files are deleted behind the manager's back, so all three rows remain. The search drops
  // the rows of types 4 and 1 because their files are gone, but still reports the type 2 row.
  ASSERT_TRUE(QFile::remove(manual));
  ASSERT_TRUE(QFile::remove(motion));
  ASSERT_TRUE(QFile::remove(input));
  ASSERT_EQ(Storage()->QueryRecordsByChannel(7, 2, At(9, 0), At(11, 0), found, 0), 1);
  EXPECT_EQ(localRecordPath(found.first()), motion);
}

// Three rows meet an array with room for two. The count goes in as the capacity and comes back as
// the number of records filled, 2, while the return value is the number of matches, 3. A caller
// can thus tell that its array was too small.
TEST_F(StorageManagerTest, TheLocalFormCarriesTheRowAndCountsWhatFits)
{
  for (int i = 0; i < 3; ++i)
    ASSERT_TRUE(Storage()->AddRecordFile(
        Entry(m_folder + QStringLiteral("/rec/%1.h264").arg(i), At(10, i), At(10, i + 1))));
  Tarsk_RecordInfo records[2];
  std::memset(records, 0, sizeof(records));
  // A marker the call must leave as it is: the row has no value for this field, so the caller's 99
  // has to survive the filling of the record.
  records[0].DeviceValue = 99;
  int32_t count = 2;
  EXPECT_EQ(Storage()->QueryLocalRecords(7, 2, At(9, 0), At(11, 0), 0, records, count), 3);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(records[0].Source, 0);
  EXPECT_EQ(records[0].DeviceValue, 99);
  EXPECT_EQ(records[0].WindowNumber, 3);
  EXPECT_EQ(records[0].FileSize, 12);
  EXPECT_EQ(records[0].BeginTime, At(10, 0));
  // The file starting at 10:01 stands second, so the records come in order of their start time.
  EXPECT_EQ(QString::fromUtf8(records[1].FileName), m_folder + QStringLiteral("/rec/1.h264"));
}

TEST_F(StorageManagerTest, PlaybackFindsASpanByItsStartAndTheWindowSearchByWindow)
{
  const QString path = m_folder + QStringLiteral("/rec/span.h264");
  ASSERT_TRUE(Storage()->AddRecordFile(Entry(path, At(10, 0), At(10, 30))));
  int64_t start = -1;
  int64_t end = -1;
  // Playback needs the exact start second. 10:00 finds the span and returns both its ends, while
  // 10:01 finds nothing although it lies inside the recording.
  ASSERT_TRUE(Storage()->QueryRecordFiles(7, 2, At(10, 0), start, end));
  EXPECT_EQ(start, At(10, 0));
  EXPECT_EQ(end, At(10, 30));
  // Reset to -1 so that the check after the two misses can show that a failed lookup leaves the
  // start untouched.
  start = end = -1;
  EXPECT_FALSE(Storage()->QueryRecordFiles(7, 2, At(10, 1), start, end));
  EXPECT_FALSE(Storage()->QueryRecordFiles(7, 3, At(10, 0), start, end));
  EXPECT_EQ(start, -1);

  QList<LocalRecordEntry> found;
  // The window search treats the ends like the channel search: a range starting at 10:30 still
  // meets the file ending then, and one starting at 10:31 does not. Window 3 is what Entry()
  // writes.
  EXPECT_EQ(Storage()->QueryRecordsByWindow(3, At(10, 30), At(11, 0), found), 1);
  EXPECT_EQ(Storage()->QueryRecordsByWindow(4, At(10, 0), At(11, 0), found), 0);
  EXPECT_EQ(Storage()->QueryRecordsByWindow(3, At(10, 31), At(11, 0), found), 0);
}

TEST_F(StorageManagerTest, TheDateIsTheLocalDayTheRecordingStarted)
{
  // Ten seconds before local midnight with a length of 60 seconds, so the file ends at 00:00:50 on
  // the 18th. The stored Date must still be the 17th, written as the number 20261217.
  const int32_t start =
      static_cast<int32_t>(QDateTime(QDate(2026, 12, 17), QTime(23, 59, 50)).toSecsSinceEpoch());
  ASSERT_TRUE(Storage()->AddRecordFile(Entry(m_folder + QStringLiteral("/rec/late.h264"), start, start + 60)));
  const QList<QVariantList> rows = Rows(QStringLiteral("SELECT Date FROM ManualRecord"));
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows.first().first().toInt(), 20261217);
}

TEST_F(StorageManagerTest, QuotesAndNonAsciiPathsAreStoredFoundAndRecycled)
{
  const QString disk = Home() + QStringLiteral("/disk");
  CoreRecordSettings settings;
  settings.disks = QStringList{disk};
  CRecordPlanStore::GetInstance()->SetRecordSettings(settings);
  // The apostrophes would end an SQL string literal early if the path were pasted into a statement
  // unescaped, and the ü shows whether the encoding survives. Insert, search and delete all have
  // to cope with the same path.
  const QString path = disk + QStringLiteral("/O'Brien ü 'x'.h264");
  ASSERT_TRUE(Storage()->AddRecordFile(Entry(path, At(10, 0), At(10, 30))));
  QList<LocalRecordEntry> found;
  ASSERT_EQ(Storage()->QueryRecordsByChannel(7, 2, At(9, 0), At(11, 0), found, 0), 1);
  EXPECT_EQ(localRecordPath(found.first()), path);
  // The file is the only row on the disk, so a single pass is enough to remove both the file and
  // its row.
  Storage()->RecycleRecordFiles();
  EXPECT_FALSE(QFileInfo::exists(path));
  EXPECT_TRUE(Rows(QStringLiteral("SELECT * FROM ManualRecord")).isEmpty());
}

TEST_F(StorageManagerTest, APathLongerThanTheStoredFieldIsRefusedNotCut)
{
  LocalRecordEntry entry = Entry(m_folder + QStringLiteral("/rec/a.h264"), At(10, 0), At(10, 30));
  // The folder and slash come on top of kLocalRecordPathLimit characters, so the path is too long
  // however short the folder is.
  const QString tooLong = m_folder + QLatin1Char('/') + QString(kLocalRecordPathLimit, QLatin1Char('x'));
  EXPECT_FALSE(setLocalRecordPath(entry, tooLong));
  // The entry held a valid short path before the failed setter call. Its refusal here shows that
  // the old path does not stay behind, which would otherwise file the row under the wrong
  // recording.
  EXPECT_FALSE(Storage()->AddRecordFile(entry));
  // A writer that filled the field itself, unterminated.
  std::memset(entry.Path, 'y', sizeof(entry.Path));
  // With no terminator in the field, reading it as a string would run past its end, so the add has
  // to refuse it too.
  EXPECT_FALSE(Storage()->AddRecordFile(entry));
  EXPECT_TRUE(Rows(QStringLiteral("SELECT * FROM ManualRecord")).isEmpty());
}

// Sets up 15 rows: a link, a manual recording off the disk, a row without a file, and twelve
// ordinary files. A pass takes at most ten rows, oldest first, and counts only those whose path
// lies on a record disk.
TEST_F(StorageManagerTest, RecyclingRemovesTheOldestTenOnTheRecordDiskAndNothingOutsideIt)
{
  const QString disk = Home() + QStringLiteral("/disk");
  const QString outside = Home() + QStringLiteral("/outside");
  CoreRecordSettings settings;
  // Written with a trailing slash on purpose, since other tests give the disk without one and both
  // forms have to match the same files.
  settings.disks = QStringList{disk + QLatin1Char('/')};
  CRecordPlanStore::GetInstance()->SetRecordSettings(settings);

  // Oldest: a link on the disk to a file outside it.
  const QString target = outside + QStringLiteral("/precious.h264");
  // Called just to create the file. The returned entry is dropped, so the target has no row of its
  // own.
  Entry(target, 0, 0, 4, true);
  const QString link = disk + QStringLiteral("/link.h264");
  ASSERT_TRUE(QDir().mkpath(disk));
  ASSERT_TRUE(QFile::link(target, link));
  ASSERT_TRUE(Storage()->AddRecordFile(Entry(link, At(9, 0), At(9, 1), 4, false)));
  // A manual recording outside every disk, older than the disk's files.
  const QString manual = outside + QStringLiteral("/manual.h264");
  ASSERT_TRUE(Storage()->AddRecordFile(Entry(manual, At(9, 2), At(9, 3))));
  // A row whose file is already gone.
  ASSERT_TRUE(Storage()->AddRecordFile(Entry(disk + QStringLiteral("/gone.h264"), At(9, 4), At(9, 5), 4, false)));
  QStringList files;
  for (int i = 0; i < 12; ++i) {
    // Two padded digits give 00 to 11, in a subfolder, so files below the top level of the disk
    // are covered as well.
    files.append(disk + QStringLiteral("/day/%1.h264").arg(i, 2, 10, QLatin1Char('0')));
    ASSERT_TRUE(Storage()->AddRecordFile(Entry(files.last(), At(10, i), At(10, i + 1))));
  }
  QList<LocalRecordEntry> oldest;
  ASSERT_EQ(Storage()->ListOldestRecordFiles(oldest, settings.disks), 10);
  EXPECT_EQ(localRecordPath(oldest.first()), link);

  Storage()->RecycleRecordFiles();
  EXPECT_TRUE(QFileInfo::exists(target));
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_TRUE(QFileInfo::exists(manual));
  // The ten rows of the first pass are the link, the missing file and files 00 to 07. The link's
  // row goes, but the link and its target stay on disk.
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(QFileInfo::exists(files.at(i)), i >= 8) << "file " << i << " after the first pass";
  // Of 15 rows ten are gone, which leaves the manual recording and files 08 to 11.
  EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM ManualRecord")).size(), 5);

  // The second pass finds just four rows on the disk. It must not make up the ten with the manual
  // recording, though that is now the oldest row.
  Storage()->RecycleRecordFiles();
  for (const QString& file : files)
    EXPECT_FALSE(QFileInfo::exists(file));
  EXPECT_TRUE(QFileInfo::exists(target));
  EXPECT_TRUE(QFileInfo::exists(manual));
  const QList<QVariantList> left = Rows(QStringLiteral("SELECT FilePath FROM ManualRecord"));
  ASSERT_EQ(left.size(), 1);
  EXPECT_EQ(left.first().first().toString(), manual);
}

// An empty disk list means two different things: ListOldestRecordFiles applies no path filter and
// returns ten of the twelve rows, while RecycleRecordFiles deletes nothing at all.
TEST_F(StorageManagerTest, WithoutARecordDiskNothingIsRecycledAndTheListTakesAnyRow)
{
  for (int i = 0; i < 12; ++i)
    ASSERT_TRUE(Storage()->AddRecordFile(Entry(m_folder + QStringLiteral("/rec/%1.h264").arg(i), At(10, i), At(10, i + 1))));
  QList<LocalRecordEntry> oldest;
  EXPECT_EQ(Storage()->ListOldestRecordFiles(oldest, {}), 10);
  Storage()->RecycleRecordFiles();
  EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM ManualRecord")).size(), 12);
  EXPECT_TRUE(QFileInfo::exists(m_folder + QStringLiteral("/rec/0.h264")));
}

TEST_F(StorageManagerTest, AFileThatCannotBeRemovedKeepsItsRowForTheNextPass)
{
  // The test depends on a folder permission that root is not bound by, so as root the file would
  // be removed and the checks would fail.
  if (geteuid() == 0)
    GTEST_SKIP() << "root removes files from read-only folders";
  const QString disk = Home() + QStringLiteral("/disk");
  CoreRecordSettings settings;
  settings.disks = QStringList{disk};
  CRecordPlanStore::GetInstance()->SetRecordSettings(settings);
  const QString locked = disk + QStringLiteral("/locked/a.h264");
  ASSERT_TRUE(Storage()->AddRecordFile(Entry(locked, At(10, 0), At(10, 1))));
  // Removing a file needs write permission on its folder, not on the file. Read and execute stay
  // on so that the existence check can still look inside.
  QFile::setPermissions(disk + QStringLiteral("/locked"), QFile::ReadOwner | QFile::ExeOwner);
  Storage()->RecycleRecordFiles();
  // The row has to outlive the failed removal. If it were dropped, no later pass would know of the
  // file, and it would fill the disk for good.
  EXPECT_TRUE(QFileInfo::exists(locked));
  EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM ManualRecord")).size(), 1);
  QFile::setPermissions(disk + QStringLiteral("/locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  Storage()->RecycleRecordFiles();
  EXPECT_FALSE(QFileInfo::exists(locked));
  EXPECT_TRUE(Rows(QStringLiteral("SELECT * FROM ManualRecord")).isEmpty());
}

TEST_F(StorageManagerTest, AnUnopenableFileRaisesOneEventAndSearchesFindNothing)
{
  const QString blocked = Home() + QStringLiteral("/data/users/blocked");
  // A folder named storage.db stands where the database belongs, and SQLite cannot open a folder
  // as a file.
  ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/storage.db")));
  Storage()->FollowFolder(blocked);
  QList<LocalRecordEntry> found;
  EXPECT_EQ(Storage()->QueryRecordsByChannel(7, 2, 0, At(23, 0), found, 0), 0);
  EXPECT_FALSE(Storage()->AddRecordFile(Entry(blocked + QStringLiteral("/a.h264"), At(10, 0), At(10, 1))));
  // Following the folder, searching and adding all meet the same unusable database, yet the event
  // of class 7 and code 0 may come up just once.
  int openEvents = 0;
  for (const SeenEvent& event : Events())
    openEvents += event.eventClass == 7 && event.code == 0 ? 1 : 0;
  EXPECT_EQ(openEvents, 1);
}

TEST_F(StorageManagerTest, PlansRoundTripAndTheirDaysOfWeekReadBackAsOne)
{
  Tarsk_RecordPlan plan;
  initRecordPlan(&plan);
  plan.WindowNumber = 3;
  plan.Enable = 1;
  // 77 here and 5 for bSun are deliberately neither 0 nor 1. Both must read back as 1, so these
  // fields keep only whether they were set.
  plan.DaysOfWeek = 77;
  plan.Begin = 3600;
  plan.End = 7200;
  plan.bSun = 5;
  ASSERT_TRUE(Storage()->InsertPlan(plan));
  // Window 3 already has a plan, so a second insert is refused and changes have to go through
  // UpdatePlan.
  EXPECT_FALSE(Storage()->InsertPlan(plan));
  plan.bMon = 1;
  ASSERT_TRUE(Storage()->UpdatePlan(plan));
  // Loading carries the rows from the file into the plan store, where GetPlan finds them.
  // QueryPlan further down asks the storage directly, so the two ways of reading are checked
  // against each other.
  ASSERT_TRUE(Storage()->LoadPlans());
  Tarsk_RecordPlan loaded;
  ASSERT_EQ(CRecordPlanStore::GetInstance()->GetPlan(3, loaded), 1);
  EXPECT_EQ(loaded.Enable, 1);
  EXPECT_EQ(loaded.DaysOfWeek, 1);
  EXPECT_EQ(loaded.Begin, 3600);
  EXPECT_EQ(loaded.End, 7200);
  EXPECT_EQ(loaded.bSun, 1);
  EXPECT_EQ(loaded.bMon, 1);
  EXPECT_EQ(loaded.bTue, 0);
  Tarsk_RecordPlan queried;
  initRecordPlan(&queried);
  ASSERT_TRUE(Storage()->QueryPlan(3, queried));
  EXPECT_EQ(queried.End, 7200);
  EXPECT_EQ(queried.WindowNumber, 3);
  // The plan store outlives the test and TearDown resets only its settings, so the plans are
  // cleared by hand.
  CRecordPlanStore::GetInstance()->ReplacePlans({});
}

// The start-up loads the plans while the operator already sets them: each
// plan is in the store the moment its call returns, and the file holds what
// the store holds, so the record scheduler follows what was set last.
TEST_F(StorageManagerTest, APlanLoadOnAnotherThreadNeitherLosesNorUndoesAPlanSetMeanwhile)
{
  CRecordPlanStore* plans = CRecordPlanStore::GetInstance();
  plans->ReplacePlans({});
  // Keeps loading while the loop below sets plans, so a load can fall between a SetPlan and the
  // GetPlan right after it.
  CRepeatOnThread loader([&] { Storage()->LoadPlans(); });
  const int kWindows = 40;
  for (int window = 0; window < kWindows; ++window) {
    Tarsk_RecordPlan plan;
    initRecordPlan(&plan);
    plan.WindowNumber = window;
    plan.Enable = 1;
    plan.Begin = window;
    ASSERT_EQ(plans->SetPlan(plan), 1);
    Tarsk_RecordPlan held;
    ASSERT_EQ(plans->GetPlan(window, held), 1) << "window " << window;
    EXPECT_EQ(held.Begin, window);
    // Each window is set twice. A load that had read the file before this second call could put
    // back the first version, and the check on End would catch it.
    plan.End = 1000 + window;
    ASSERT_EQ(plans->SetPlan(plan), 1);
    ASSERT_EQ(plans->GetPlan(window, held), 1) << "window " << window;
    EXPECT_EQ(held.End, 1000 + window) << "window " << window;
  }
  // Stopped before the totals are compared, so no load is still changing the store.
  loader.Stop();

  EXPECT_EQ(plans->Entries().size(), kWindows);
  // One more load brings the plans in from the file, so the loop after it checks what was saved
  // and not just what was in memory.
  ASSERT_TRUE(Storage()->LoadPlans());
  for (int window = 0; window < kWindows; ++window) {
    Tarsk_RecordPlan held;
    ASSERT_EQ(plans->GetPlan(window, held), 1) << "window " << window;
    EXPECT_EQ(held.End, 1000 + window) << "window " << window;
  }
  plans->ReplacePlans({});
}

}  // namespace
