// The tour and view-project stores over real tour.db and view.db files: keys,
// names that survive a restart of the store, the load's quirks, changes that
// are one transaction over both tables (a trigger in the file makes the last
// statement of a change fail), copies and walks of their own.
#include <QDir>

#include <QThread>

#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "HubTestSupport.h"
#include "TarskEvents.h"
#include "TarskRecords.h"
#include "frame/ClientContext.h"
#include "store/SqliteStore.h"
#include "store/TourInfoManager.h"
#include "store/ViewProjectInfoManager.h"

namespace {

// One kind of project store, so that the behaviour both share is checked on each.
struct StoreKind {
  const char* name;
  // Asked again for each use instead of keeping the pointer, because release ends the instance and
  // a kept pointer would dangle.
  std::function<CProjectStore*()> instance;
  std::function<void()> release;
  const char* fileName;
  const char* projectKey;  // key column of Projects
  const char* videoKey;    // key column of ProjectVideo
  // Chooses the half of the record to use: Tour when true, View when false.
  bool tourForm;
};

// The two tables of tour.db name the key differently, TourIndex in Projects and ProjectIndex in
// ProjectVideo, while view.db has ProjectID in both. Statements in the tests therefore take the
// column from here.
const StoreKind kKinds[] = {
    {"tour", [] { return CTourInfoManager::GetInstance(); }, [] { CTourInfoManager::Release(); }, "tour.db",
     "TourIndex", "ProjectIndex", true},
    {"view", [] { return CViewProjectInfoManager::GetInstance(); }, [] { CViewProjectInfoManager::Release(); },
     "view.db", "ProjectID", "ProjectID", false},
};

// Names the kind in test output instead of its bytes.
void PrintTo(const StoreKind& kind, std::ostream* os)
{
  *os << kind.name;
}

// Returns a pointer into the caller's record, so writes through it change that record, and it is
// valid no longer than the record is.
Tarsk_ProjectWindow* windowsOf(Tarsk_ProjectInfo& project, bool tourForm)
{
  return tourForm ? project.Tour.Windows : project.View.Windows;
}

int32_t keyOf(const Tarsk_ProjectInfo& project, bool tourForm)
{
  return tourForm ? project.Tour.Index : project.View.ID;
}

// A project whose window w shows device 100 + w, channel w % 4, sub stream,
// on every third window.
Tarsk_ProjectInfo makeProject(const char* name, bool tourForm, int32_t seed = 0)
{
  Tarsk_ProjectInfo project;
  // Clears the whole record, padding and unused bytes included, because the tests compare records
  // with memcmp and stray bytes would make equal projects differ.
  std::memset(&project, 0, sizeof project);
  // Written through Tour for views as well: this relies on Name lying at the same place in both
  // forms, as do the checks that read Tour.Name for either kind.
  std::strncpy(project.Tour.Name, name, sizeof project.Tour.Name - 1);
  if (tourForm) {
    project.Tour.StayTime = 15 + seed;
    project.Tour.WindowMode = 9;
  } else {
    project.View.WindowMode = 16;
  }
  Tarsk_ProjectWindow* windows = windowsOf(project, tourForm);
  // With seed 0, window 3 gets device 103 and channel 3, window 6 device 106 and channel 2, and
  // windows 1 and 2 stay zero. Another seed shifts the devices, so two projects with the same
  // layout can still be told apart.
  for (int w = 0; w < TARSK_PROJECT_WINDOWS; w += 3)
    windows[w] = {1, {0, 0, 0}, 100 + w + seed, w % 4, 1};
  return project;
}

// Runs each test once per store kind, on the folder of a user alice inside the test's own home.
// The store under test is a singleton, so TearDown releases it, and the next test starts with no
// projects held. File() looks at the same database from outside, which lets a test compare what
// the store holds with what was written.
class ProjectStoreTest : public HubHomeTest, public ::testing::WithParamInterface<StoreKind> {
protected:
  void SetUp() override
  {
    // Has to come first: Folder() is built from the temporary home that this checks.
    HubHomeTest::SetUp();
    ASSERT_TRUE(QDir().mkpath(Folder()));
    // Points the store at the folder without loading; a test that needs the file's projects in
    // memory calls LoadProjects itself.
    Store()->FollowFolder(Folder());
  }
  void TearDown() override
  {
    GetParam().release();
    HubHomeTest::TearDown();
  }
  QString Folder() const { return Home() + QStringLiteral("/data/users/alice"); }
  CProjectStore* Store() const { return GetParam().instance(); }
  bool TourForm() const { return GetParam().tourForm; }
  // The file as another program sees it, through a connection of its own.
  CSqliteStore& File()
  {
    // Opened on first use and kept for the rest of the test. The path leaves alice's folder and
    // enters it again, so it names the store's file by a different string. It stays on alice's
    // file even when the store follows another folder.
    if (!m_file)
      m_file = std::make_unique<CSqliteStore>(
          Folder() + QStringLiteral("/../alice/") + QLatin1String(GetParam().fileName), QStringLiteral("check"),
          QStringList{});
    return *m_file;
  }
  int VideoRows(int32_t key)
  {
    // A placeholder can bind a value but not a column name, so the name goes into the text and the
    // key is bound.
    const SqlOutcome rows = File().Run(
        QStringLiteral("SELECT COUNT(*) FROM ProjectVideo WHERE %1=?").arg(QLatin1String(GetParam().videoKey)), {key});
    // value(0) gives an empty default when there is no row, so a query that fails reads as 0 too.
    return rows.rows.value(0).value(0).toInt();
  }
  // Counts instead of testing for presence, since the table accepts two rows with the same key, as
  // the load test shows.
  int ProjectRows(int32_t key)
  {
    const SqlOutcome rows = File().Run(
        QStringLiteral("SELECT COUNT(*) FROM Projects WHERE %1=?").arg(QLatin1String(GetParam().projectKey)), {key});
    return rows.rows.value(0).value(0).toInt();
  }
  // Makes the file refuse one kind of statement, as a full disk or a broken
  // file would, at the end of a change.
  void Refuse(const char* when)
  {
    ASSERT_TRUE(File().Run(QStringLiteral("CREATE TRIGGER refuse %1 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                               .arg(QLatin1String(when)))
                    .ok);
  }
  // Starts the store again on the same file, as a new process would.
  void Restart()
  {
    // Drops what is held in memory, so whatever a test finds afterwards was read from the file.
    GetParam().release();
    Store()->FollowFolder(Folder());
    ASSERT_TRUE(Store()->LoadProjects());
  }

private:
  // Destroyed before the base class's temporary directory, so the connection is gone when the
  // folder is deleted.
  std::unique_ptr<CSqliteStore> m_file;
};

struct KeyCase {
  const char* name;
  std::vector<int32_t> removed;  // from {1, 2, 3}
  int32_t nextKey;
};

// A new key is the largest held key plus 1, or 1 when nothing is held. Removing 3 of {1, 2, 3}
// leaves 2 as the largest and gives 3 again; removing 2 leaves 3 and gives 4.
TEST_P(ProjectStoreTest, NewKeysFollowTheLargestHeldKey)
{
  const KeyCase cases[] = {
      {"removing the last key hands it out again", {3}, 3},
      {"removing a middle key leaves its gap", {2}, 4},
      {"removing every project starts again at 1", {1, 2, 3}, 1},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the case before left, up to key 4 from the case with the gap. The result is
    // ignored, since some of these keys are not held.
    for (int32_t key : {1, 2, 3, 4})
      Store()->RemoveProject(key);
    for (int32_t expected : {1, 2, 3}) {
      Tarsk_ProjectInfo project = makeProject("p", TourForm());
      EXPECT_EQ(Store()->AppendProject(project), expected);
      EXPECT_EQ(keyOf(project, TourForm()), expected);
    }
    for (int32_t key : c.removed)
      ASSERT_TRUE(Store()->RemoveProject(key));
    Tarsk_ProjectInfo next = makeProject("next", TourForm());
    EXPECT_EQ(Store()->AppendProject(next), c.nextKey);
    // A project has a row for each of its windows, the unused ones included.
    EXPECT_EQ(VideoRows(c.nextKey), TARSK_PROJECT_WINDOWS);
    EXPECT_EQ(ProjectRows(c.nextKey), 1);
  }
}

// An export may append before the start-up has loaded the file: the new key
// is above those of the file, whose projects stay as they were.
TEST_P(ProjectStoreTest, AnAppendBeforeTheLoadTakesAKeyAboveTheFilesKeys)
{
  Tarsk_ProjectInfo first = makeProject("first", TourForm(), 1);
  Tarsk_ProjectInfo second = makeProject("second", TourForm(), 2);
  ASSERT_EQ(Store()->AppendProject(first), 1);
  ASSERT_EQ(Store()->AppendProject(second), 2);
  // Released without a load after it, so the new instance holds nothing while the file has keys 1
  // and 2. An append that looked at memory alone would hand out 1.
  GetParam().release();
  Store()->FollowFolder(Folder());

  Tarsk_ProjectInfo early = makeProject("early", TourForm(), 3);
  EXPECT_EQ(Store()->AppendProject(early), 3);
  ASSERT_TRUE(Store()->LoadProjects());
  ASSERT_EQ(Store()->ProjectCount(), 3);
  // The records are copied after their appends and so carry their keys, which memcmp compares
  // along with the rest. The seeds 1, 2 and 3 give them different devices, so mixed-up window rows
  // would show.
  for (const Tarsk_ProjectInfo& expected : {first, second, early}) {
    Tarsk_ProjectInfo loaded;
    ASSERT_TRUE(Store()->GetProject(keyOf(expected, TourForm()), loaded));
    EXPECT_EQ(std::memcmp(&loaded, &expected, sizeof loaded), 0) << expected.Tour.Name;
  }
}

TEST_P(ProjectStoreTest, ProjectsAndTheirNamesSurviveARestart)
{
  // A quote, an empty name, text that would end a statement if it were pasted into one, and UTF-8.
  // The last literal is split because a hex escape takes in all hex digits that follow, and the e
  // would become part of it.
  const char* const names[] = {"O'Brien's tour", "", "'); DROP TABLE Projects; --", "Gr\xc3\xbc\xc3\x9f" "e"};
  std::vector<Tarsk_ProjectInfo> stored;
  int seed = 0;
  for (const char* name : names) {
    stored.push_back(makeProject(name, TourForm(), ++seed));
    // Appends the stored copy itself, so the key written into it is there for the comparison after
    // the restart.
    ASSERT_GT(Store()->AppendProject(stored.back()), 0) << name;
  }
  Restart();
  ASSERT_EQ(Store()->ProjectCount(), static_cast<int>(stored.size()));
  for (const Tarsk_ProjectInfo& expected : stored) {
    Tarsk_ProjectInfo loaded;
    ASSERT_TRUE(Store()->GetProject(keyOf(expected, TourForm()), loaded));
    EXPECT_EQ(std::memcmp(&loaded, &expected, sizeof loaded), 0) << expected.Tour.Name;
  }
}

TEST_P(ProjectStoreTest, TheLoadSkipsWindowsPast63AndKeepsTheFirstRowOfAKey)
{
  const QString projectKey = QLatin1String(GetParam().projectKey);
  const QString videoKey = QLatin1String(GetParam().videoKey);
  const QString insertProject =
      TourForm() ? QStringLiteral("INSERT INTO Projects (%1,Name,StayTime,WindowMode,isValid) VALUES (?,?,5,4,1)")
                 : QStringLiteral("INSERT INTO Projects (%1,Name,WindowMode,isValid) VALUES (?,?,4,1)");
  // Two rows under key 7, which the store's own appends would not produce; the load must keep the
  // first and ignore the second.
  ASSERT_TRUE(File().Run(insertProject.arg(projectKey), {7, QStringLiteral("first")}).ok);
  ASSERT_TRUE(File().Run(insertProject.arg(projectKey), {7, QStringLiteral("second")}).ok);
  const QString insertWindow =
      QStringLiteral("INSERT INTO ProjectVideo (%1,WndNo,DeviceID,Channel,Stream,isValid) VALUES (7,?,?,2,1,?)")
          .arg(videoKey);
  // Windows 64 and -1 lie just outside the slots 0 to 63, and window 6 is in range but marked not
  // valid.
  for (const QVariantList& window : {QVariantList{5, 11, 1}, QVariantList{64, 12, 1}, QVariantList{-1, 13, 1},
                                     QVariantList{6, 14, 0}})
    ASSERT_TRUE(File().Run(insertWindow, window).ok);

  ASSERT_TRUE(Store()->LoadProjects());
  ASSERT_EQ(Store()->ProjectCount(), 1);
  Tarsk_ProjectInfo loaded;
  ASSERT_TRUE(Store()->GetProject(7, loaded));
  EXPECT_STREQ(loaded.Tour.Name, "first");
  const Tarsk_ProjectWindow* windows = windowsOf(loaded, TourForm());
  EXPECT_EQ(windows[5].Valid, 1);
  EXPECT_EQ(windows[5].DeviceId, 11);
  EXPECT_EQ(windows[5].Channel, 2);
  EXPECT_EQ(windows[5].Stream, 1);
  EXPECT_EQ(windows[6].Valid, 0);
  // The row that is not valid is still loaded with its device; just its Valid is 0.
  EXPECT_EQ(windows[6].DeviceId, 14);
  // Devices 12 and 13 must not turn up anywhere, so a number out of range is dropped and not moved
  // to a slot such as 0 or 63.
  for (int w = 0; w < TARSK_PROJECT_WINDOWS; ++w) {
    if (w != 5 && w != 6) {
      EXPECT_EQ(windows[w].DeviceId, 0) << w;
    }
  }
}

TEST_P(ProjectStoreTest, AFailedAppendLeavesNoRowsForALaterProject)
{
  Tarsk_ProjectInfo first = makeProject("first", TourForm());
  ASSERT_EQ(Store()->AppendProject(first), 1);
  // The condition on the name lets the later append through the same trigger.
  Refuse("BEFORE INSERT ON Projects WHEN NEW.Name = 'refused'");

  Tarsk_ProjectInfo refused = makeProject("refused", TourForm());
  EXPECT_EQ(Store()->AppendProject(refused), -1);
  // Window rows left under key 2 would be taken over by the next project, which gets that same key
  // because the refused one is not held.
  EXPECT_EQ(VideoRows(2), 0);
  EXPECT_EQ(Store()->ProjectCount(), 1);

  // Seed 7 puts device 107 in window 0 where the refused project had 100, so a leftover row would
  // show after the restart.
  Tarsk_ProjectInfo later = makeProject("later", TourForm(), 7);
  ASSERT_EQ(Store()->AppendProject(later), 2);
  EXPECT_EQ(VideoRows(2), TARSK_PROJECT_WINDOWS);
  Restart();
  Tarsk_ProjectInfo loaded;
  ASSERT_TRUE(Store()->GetProject(2, loaded));
  EXPECT_EQ(std::memcmp(&loaded, &later, sizeof loaded), 0);
}

// Rows that a writer without transactions left under a free key do not join
// the project that gets the key.
TEST_P(ProjectStoreTest, AnAppendReplacesWindowRowsLeftUnderItsKey)
{
  const QString insertWindow =
      QStringLiteral("INSERT INTO ProjectVideo (%1,WndNo,DeviceID,Channel,Stream,isValid) VALUES (1,?,99,9,0,1)")
          .arg(QLatin1String(GetParam().videoKey));
  // Ten rows for windows 0 to 9 under key 1, the key that the first append will hand out. If they
  // stayed, the count below would be 10 too high and device 99 could appear after a load.
  for (int w = 0; w < 10; ++w)
    ASSERT_TRUE(File().Run(insertWindow, {w}).ok);
  Tarsk_ProjectInfo project = makeProject("fresh", TourForm());
  ASSERT_EQ(Store()->AppendProject(project), 1);
  EXPECT_EQ(VideoRows(1), TARSK_PROJECT_WINDOWS);
  Restart();
  Tarsk_ProjectInfo loaded;
  ASSERT_TRUE(Store()->GetProject(1, loaded));
  EXPECT_EQ(std::memcmp(&loaded, &project, sizeof loaded), 0);
}

TEST_P(ProjectStoreTest, AFailedEditChangesNeitherTableNorTheHeldProject)
{
  Tarsk_ProjectInfo original = makeProject("original", TourForm());
  ASSERT_EQ(Store()->AppendProject(original), 1);
  Refuse("BEFORE UPDATE ON Projects WHEN NEW.Name = 'refused'");

  // Seed 40 changes the devices too, 140 instead of 100 in window 0, so an edit that had replaced
  // the window rows alone would be noticed.
  Tarsk_ProjectInfo changed = makeProject("refused", TourForm(), 40);
  EXPECT_FALSE(Store()->EditProject(1, changed));
  Tarsk_ProjectInfo held;
  ASSERT_TRUE(Store()->GetProject(1, held));
  EXPECT_EQ(std::memcmp(&held, &original, sizeof held), 0);
  // The check above saw the copy in memory; after this the same check covers the file.
  Restart();
  ASSERT_TRUE(Store()->GetProject(1, held));
  EXPECT_EQ(std::memcmp(&held, &original, sizeof held), 0);
}

TEST_P(ProjectStoreTest, AnEditReplacesTheProjectAndKeepsItsKey)
{
  Tarsk_ProjectInfo original = makeProject("original", TourForm());
  ASSERT_EQ(Store()->AppendProject(original), 1);
  Tarsk_ProjectInfo changed = makeProject("it's changed", TourForm(), 40);
  // The key inside the record is not the one edited.
  (TourForm() ? changed.Tour.Index : changed.View.ID) = 9;
  ASSERT_TRUE(Store()->EditProject(1, changed));
  (TourForm() ? changed.Tour.Index : changed.View.ID) = 1;
  // The first pass reads the project as held, the restart at its end makes the second read it from
  // the file. Key 9 must be absent in both: the key passed to the edit wins over the one in the
  // record.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "held" : "after a restart");
    Tarsk_ProjectInfo held;
    ASSERT_TRUE(Store()->GetProject(1, held));
    EXPECT_EQ(std::memcmp(&held, &changed, sizeof held), 0);
    EXPECT_FALSE(Store()->GetProject(9, held));
    Restart();
  }
}

TEST_P(ProjectStoreTest, EditingAKeyThatIsNotHeldLeavesTheFileAlone)
{
  const QString insertWindow =
      QStringLiteral("INSERT INTO ProjectVideo (%1,WndNo,DeviceID,Channel,Stream,isValid) VALUES (5,0,99,9,0,1)")
          .arg(QLatin1String(GetParam().videoKey));
  // A window row without a project: the file knows key 5, but the store does not hold it.
  ASSERT_TRUE(File().Run(insertWindow).ok);
  Tarsk_ProjectInfo changed = makeProject("changed", TourForm());
  EXPECT_FALSE(Store()->EditProject(5, changed));
  // No key is needed here, as the row inserted above is the sole one in the table. If the edit had
  // replaced the rows under key 5, device 99 would be gone.
  const SqlOutcome device = File().Run(QStringLiteral("SELECT DeviceID FROM ProjectVideo"));
  EXPECT_EQ(device.rows.value(0).value(0).toInt(), 99);
  EXPECT_EQ(Store()->ProjectCount(), 0);
}

TEST_P(ProjectStoreTest, AFailedRemovalKeepsTheProjectEverywhere)
{
  Tarsk_ProjectInfo project = makeProject("kept", TourForm());
  ASSERT_EQ(Store()->AppendProject(project), 1);
  // Refuses any removal of window rows, so the removal fails whichever table it starts with, and
  // both must end up as they were.
  Refuse("BEFORE DELETE ON ProjectVideo");

  EXPECT_FALSE(Store()->RemoveProject(1));
  EXPECT_EQ(ProjectRows(1), 1);
  EXPECT_EQ(VideoRows(1), TARSK_PROJECT_WINDOWS);
  Tarsk_ProjectInfo held;
  EXPECT_TRUE(Store()->GetProject(1, held));
  Restart();
  EXPECT_TRUE(Store()->GetProject(1, held));
}

TEST_P(ProjectStoreTest, TheSharedWalkAndACallersOwnWalkDoNotMeet)
{
  for (const char* name : {"a", "b", "c", "d"}) {
    Tarsk_ProjectInfo project = makeProject(name, TourForm());
    ASSERT_GT(Store()->AppendProject(project), 0);
  }
  Tarsk_ProjectInfo shared;
  Tarsk_ProjectInfo own;
  // The shared walk keeps its position in the store, whereas GetProjectAfter is given the last key
  // by its caller. Moving one therefore cannot move the other.
  ASSERT_TRUE(Store()->GetFirstProject(shared));
  EXPECT_STREQ(shared.Tour.Name, "a");
  // A second walker (the tour runner) goes ahead on its own.
  ASSERT_TRUE(Store()->GetProjectAfter(0, own));
  // The key is taken from the record before the call fills it again, so one record serves the
  // whole walk: keys 1, 2, then 3.
  ASSERT_TRUE(Store()->GetProjectAfter(keyOf(own, TourForm()), own));
  ASSERT_TRUE(Store()->GetProjectAfter(keyOf(own, TourForm()), own));
  EXPECT_STREQ(own.Tour.Name, "c");
  // What the walkers hold are copies: a removal and a reload free nothing they read.
  ASSERT_TRUE(Store()->RemoveProject(2));
  ASSERT_TRUE(Store()->RemoveProject(3));
  ASSERT_TRUE(Store()->LoadProjects());
  EXPECT_STREQ(own.Tour.Name, "c");
  EXPECT_EQ(windowsOf(own, TourForm())[3].DeviceId, 103);

  // A reload starts the shared walk again.
  EXPECT_FALSE(Store()->GetNextProject(shared));
  // Keys 1 and 4 are left, so the walk goes from a straight to d.
  ASSERT_TRUE(Store()->GetFirstProject(shared));
  ASSERT_TRUE(Store()->GetNextProject(shared));
  EXPECT_STREQ(shared.Tour.Name, "d");
  EXPECT_FALSE(Store()->GetNextProject(shared));
  // Key 4 is the largest held, so nothing comes after it.
  EXPECT_FALSE(Store()->GetProjectAfter(4, own));
}

// A walker on another thread (the tour runner) reads copies while the
// projects are reloaded, appended and removed under it.
TEST_P(ProjectStoreTest, AWalkOnAnotherThreadSurvivesReloadsAndRemovals)
{
  for (const char* name : {"a", "b", "c"}) {
    Tarsk_ProjectInfo project = makeProject(name, TourForm());
    ASSERT_GT(Store()->AppendProject(project), 0);
  }
  // These locals are used by both threads through references, hence atomics.
  std::atomic<bool> done{false};
  std::atomic<int> walks{0};
  std::atomic<bool> allNamed{true};
  std::unique_ptr<QThread> walker(QThread::create([&] {
    while (!done.load()) {
      Tarsk_ProjectInfo step;
      // Starts below the smallest key and goes on from the key just read, with no position kept
      // between steps. The walk ends when no larger key is held.
      for (int32_t key = 0; Store()->GetProjectAfter(key, step); key = keyOf(step, TourForm())) {
        // The names used here are one character long, so another length means a torn copy.
        // qstrnlen stops at the field's size even if the terminator is missing.
        if (qstrnlen(step.Tour.Name, sizeof step.Tour.Name) != 1)
          allNamed = false;
      }
      ++walks;
    }
  }));
  walker->start();
  // The added project comes and goes in each round, and the reload between replaces the held
  // projects while the walker reads them.
  for (int round = 0; round < 10; ++round) {
    Tarsk_ProjectInfo project = makeProject("d", TourForm());
    const int32_t key = Store()->AppendProject(project);
    ASSERT_GT(key, 0);
    ASSERT_TRUE(Store()->LoadProjects());
    ASSERT_TRUE(Store()->RemoveProject(key));
  }
  // The walker has walked at least once after the changes began.
  const int before = walks.load();
  while (walks.load() == before)
    QThread::msleep(1);
  done = true;
  // Must return before the test does, because the walker still uses the test's locals until then.
  walker->wait();
  EXPECT_TRUE(allNamed.load());
  EXPECT_EQ(Store()->ProjectCount(), 3);
}

TEST_P(ProjectStoreTest, AStoreFollowsTheUsersFolder)
{
  Tarsk_ProjectInfo alices = makeProject("alice's", TourForm());
  ASSERT_EQ(Store()->AppendProject(alices), 1);
  const QString bob = Home() + QStringLiteral("/data/users/bob");
  ASSERT_TRUE(QDir().mkpath(bob));

  Store()->FollowFolder(bob);
  // Alice's project is dropped on the change of folder itself, before bob's file is loaded.
  EXPECT_EQ(Store()->ProjectCount(), 0);
  ASSERT_TRUE(Store()->LoadProjects());
  EXPECT_EQ(Store()->ProjectCount(), 0);
  EXPECT_EQ(Store()->DatabasePath(), bob + QLatin1Char('/') + QLatin1String(GetParam().fileName));

  Store()->FollowFolder(Folder());
  ASSERT_TRUE(Store()->LoadProjects());
  Tarsk_ProjectInfo loaded;
  ASSERT_TRUE(Store()->GetProject(1, loaded));
  EXPECT_STREQ(loaded.Tour.Name, "alice's");
}

TEST_P(ProjectStoreTest, WithoutAFolderNothingIsWritten)
{
  Store()->FollowFolder(QString());
  Tarsk_ProjectInfo project = makeProject("nowhere", TourForm());
  // With no folder there is no file, so the append fails and holds nothing in memory either.
  EXPECT_EQ(Store()->AppendProject(project), -1);
  EXPECT_FALSE(Store()->LoadProjects());
  EXPECT_FALSE(Store()->RemoveProject(1));
  EXPECT_EQ(Store()->ProjectCount(), 0);
  EXPECT_TRUE(Store()->DatabasePath().isEmpty());
}

// Ends the test names with the kind, tour or view, instead of a number.
INSTANTIATE_TEST_SUITE_P(Stores, ProjectStoreTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<StoreKind>& info) { return std::string(info.param.name); });

// The view store alone: names looked up byte for byte, and the event of a removal.
class ViewProjectStoreTest : public HubHomeTest {
protected:
  void SetUp() override
  {
    HubHomeTest::SetUp();
    ASSERT_TRUE(QDir().mkpath(Home() + QStringLiteral("/u")));
    Views()->FollowFolder(Home() + QStringLiteral("/u"));
  }
  void TearDown() override
  {
    CViewProjectInfoManager::Release();
    HubHomeTest::TearDown();
  }
  static CViewProjectInfoManager* Views() { return CViewProjectInfoManager::GetInstance(); }

  // Copies the project of each 3/22 and whether the store still held it then.
  static int TARSK_CALL SeeRemoval(int32_t eventClass, int32_t code, intptr_t v1, intptr_t v2, intptr_t v3,
                                   intptr_t v4, intptr_t v5, intptr_t v6, intptr_t user)
  {
    // The user value must be a pointer to this fixture, which the removal test registers in place
    // of the base class's callback.
    auto* test = reinterpret_cast<ViewProjectStoreTest*>(user);
    if (eventClass == TARSK_EVENT_CLASS_WINDOW && code == TARSK_EVENT_WINDOW_VIEW_REMOVING) {
      const auto* removed = reinterpret_cast<const Tarsk_ProjectInfo*>(v4);
      // Copies the whole record, so the test does not depend on the pointer after the event.
      test->m_removed.push_back(*removed);
      Tarsk_ProjectInfo held;
      // Calls back into the store, so the store must allow GetProject while it raises the event.
      test->m_heldDuringEvent.push_back(Views()->GetProject(removed->View.ID, held));
    }
    // Passing user on works because HubHomeTest is the sole base, so both class pointers have the
    // same address.
    return RecordEvent(eventClass, code, v1, v2, v3, v4, v5, v6, user);
  }

  std::vector<Tarsk_ProjectInfo> m_removed;
  std::vector<bool> m_heldDuringEvent;
};

TEST_F(ViewProjectStoreTest, NamesAreFoundByteForByte)
{
  for (const char* name : {"Lobby", "lobby", "Lobby 2"}) {
    Tarsk_ProjectInfo project = makeProject(name, false);
    ASSERT_GT(Views()->AppendProject(project), 0);
  }
  struct FindCase {
    const char* name;
    int32_t id;  // 0: not found
  } cases[] = {{"Lobby", 1}, {"lobby", 2}, {"Lobby 2", 3}, {"Lobb", 0}, {"Lobby ", 0}, {"", 0}, {nullptr, 0}};
  // A different case, a shorter prefix, a trailing space, the empty name and null must all miss,
  // and null must be answered with false.
  for (const FindCase& c : cases) {
    SCOPED_TRACE(c.name ? c.name : "(null)");
    Tarsk_ProjectInfo found;
    EXPECT_EQ(Views()->FindProjectByName(c.name, found), c.id != 0);
    if (c.id != 0) {
      EXPECT_EQ(found.View.ID, c.id);
    }
  }
  Tarsk_ProjectInfo again = makeProject("lobby", false);
  // The plain append does not look at names, as the key test stores "p" three times; this one
  // refuses a name that is held and stores nothing.
  EXPECT_EQ(Views()->AppendNamedProject(again), TARSK_CLIENT_ERROR_VIEW_NAMEHASEXIST);
  EXPECT_EQ(Views()->ProjectCount(), 3);
}

TEST_F(ViewProjectStoreTest, ARemovalTellsOnceWithTheProjectBeforeItGoes)
{
  // Replaces the callback set in SetUp; TearDown of the base class clears it.
  CClientContext::GetInstance()->SetCallback(&SeeRemoval, reinterpret_cast<intptr_t>(this));
  Tarsk_ProjectInfo project = makeProject("going", false);
  ASSERT_EQ(Views()->AppendProject(project), 1);

  EXPECT_TRUE(Views()->RemoveProject(1));
  // An id that is not held: the statements run, nothing is told.
  EXPECT_TRUE(Views()->RemoveProject(1));
  EXPECT_TRUE(Views()->RemoveProject(42));

  ASSERT_EQ(m_removed.size(), 1u);
  // The event carries the full project with its id, taken before the removal.
  EXPECT_EQ(std::memcmp(&m_removed[0], &project, sizeof project), 0);
  EXPECT_TRUE(m_heldDuringEvent[0]);
  const QList<SeenEvent> events = Events();
  // Counts all events of the test, so the append and the two removals of ids not held have raised
  // none.
  ASSERT_EQ(events.size(), 1);
  EXPECT_EQ(events[0].values[0], -1);
  EXPECT_EQ(events[0].values[1], -1);
  EXPECT_EQ(events[0].values[2], -1);
  Tarsk_ProjectInfo held;
  EXPECT_FALSE(Views()->GetProject(1, held));
}

}  // namespace
