/*
 * Checks the record search, which runs on worker threads and reports through a callback. A test
 * installs a findFile function in korrin as the device, starts QueryRecord, and collects the
 * callback's pages in SearchResults. It then resets the connector, which waits for the workers,
 * before reading what was recorded. The cases cover paging in steps of 512, failed and empty
 * answers, the conversion of file records, searches running side by side, and the wait for a free
 * worker when all are busy.
 */
#include "ConnectorTestSupport.h"

#include "connectors/ZentConnect.h"
#include "connectors/ZentRecords.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

constexpr time_t kBase = 1760000000;
// Only an upper limit for a failing run; a wait ends as soon as its condition holds.
constexpr auto kGenerousWait = std::chrono::seconds(60);

// What the search callbacks received, from whichever worker thread.
class SearchResults {
public:
  // One callback invocation, with the entries copied so that they stay readable after the callback
  // has returned.
  struct Call {
    int32_t login;
    int32_t count;
    std::vector<RecordSearchEntry> entries;
    void* user;
  };

  static void Callback(int32_t login, const void* results, int32_t count, void* user)
  {
    // The user value is the address of a SearchResults pointer, not the object itself, so that
    // pointer must stay in place until the search has ended.
    auto* self = *static_cast<SearchResults**>(user);
    const auto* entries = static_cast<const RecordSearchEntry*>(results);
    Call call{login, count, {}, user};
    // At least one entry is copied even for a count of 0 or -1, because the connector then still
    // passes one that carries the channel. Tests read it as entries[0].
    call.entries.assign(entries, entries + (count > 0 ? count : 1));
    std::lock_guard<std::mutex> lock(self->m_mutex);
    self->m_calls.push_back(call);
    self->m_changed.notify_all();
  }

  // Returns false if the calls don't arrive in time. The condition is tested before waiting, so
  // calls made earlier count too.
  bool WaitFor(size_t calls)
  {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, kGenerousWait, [&] { return m_calls.size() >= calls; });
  }
  // Waits for a search's last call (a count below its page size).
  std::vector<Call> Calls()
  {
    // Hands out a copy made under the lock, so a test can go through it while a worker adds more.
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
  }

private:
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::vector<Call> m_calls;
};

time_t timeOf(const KorrinDateTime& t)
{
  // Two members of KorrinTime, the fourth and the last, have no source in KorrinDateTime and are
  // set to 0.
  const KorrinTime full{t.Year, t.Month, t.Day, 0, t.Hour, t.Minute, t.Second, 0};
  return TimeFromKorrinTime(full);
}

const char* const kMarkers[] = {"[R]", "[M]", "[H]", "[A]", ""};

// Files of 30 minutes every hour, each name with the next marker in turn.
std::vector<KorrinFileRecord> deviceFiles(int count)
{
  std::vector<KorrinFileRecord> files;
  for (int i = 0; i < count; ++i) {
    KorrinFileRecord file{};
    file.Channel = 1;
    file.FileSize = 1000 + i;
    std::snprintf(file.FileName, sizeof file.FileName, "/idea0/%04d.h264%s", i, kMarkers[i % 5]);
    // File i begins i hours after kBase and lasts 1800 seconds: file 1 runs from 1760003600 to
    // 1760005400. The gap before the next file means that a query from one file's end finds the
    // following file first.
    file.Begin = KorrinTimeFromTime(kBase + i * 3600, true);
    file.End = KorrinTimeFromTime(kBase + i * 3600 + 1800, true);
    // From 70000 up the values don't fit in 16 bits, so a narrowed copy would show.
    file.StartCluster = 70000 + i;
    files.push_back(file);
  }
  return files;
}

RecordSearchCondition searchCondition(int32_t login, int32_t channel)
{
  RecordSearchCondition condition{};
  condition.LoginHandle = login;
  condition.DeviceId = 12;
  condition.Channel = channel;
  condition.BeginTime = static_cast<uint32_t>(kBase);
  // 3000 hours reach well past the last of the 513 files, so the end never limits a result here.
  condition.EndTime = static_cast<uint32_t>(kBase + 3000 * 3600);
  condition.RecordType = 0;
  condition.PageCapacity = 512;
  return condition;
}

class ZentRecordSearchTest : public ConnectorTest {
protected:
  void SetUp() override
  {
    ConnectorTest::SetUp();
    connector = std::make_unique<CZentConnect>(korrin.Table());
  }
  void TearDown() override
  {
    connector.reset();
    ConnectorTest::TearDown();
  }

  // The device answers from files, oldest first, from the condition's begin on.
  void ServeFiles(std::vector<KorrinFileRecord> files)
  {
    // Search workers use findFile from their own threads, so it is replaced under korrin's mutex.
    std::lock_guard<std::mutex> lock(korrin.mutex);
    korrin.findFile = [files](const KorrinFindCondition& condition, KorrinFileRecord* page, int32_t capacity,
                              int32_t* found) {
      const time_t begin = timeOf(condition.Begin);
      int32_t n = 0;
      for (const KorrinFileRecord& file : files) {
        // A file that begins exactly at the condition's begin is included, and one that began
        // earlier is not, even if it is still running. Files beyond the capacity are left for a
        // later query.
        if (n < capacity && TimeFromKorrinTime(file.Begin) >= begin)
          page[n++] = file;
      }
      *found = n;
      return 1;
    };
  }

  std::unique_ptr<CZentConnect> connector;
  // Declared after the connector and so destroyed before it; that is harmless because TearDown has
  // by then reset the connector and so waited for the searches.
  SearchResults results;
  SearchResults* resultsUser = &results;
};

TEST_F(ZentRecordSearchTest, A513RecordSearchPagesOnceFromTheEndOfThe512th)
{
  const std::vector<KorrinFileRecord> files = deviceFiles(513);
  ServeFiles(files);
  // The address of resultsUser is passed, matching the double pointer the callback expects.
  EXPECT_EQ(connector->QueryRecord(searchCondition(9, 1), &SearchResults::Callback, &resultsUser), 0);
  ASSERT_TRUE(results.WaitFor(2));
  connector.reset();  // waits for the worker

  const auto calls = results.Calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].login, 9);
  EXPECT_EQ(calls[0].count, 512);
  EXPECT_EQ(calls[1].count, 1);
  EXPECT_STREQ(calls[1].entries[0].FileName, files[512].FileName);
  ASSERT_EQ(korrin.findConditions.size(), 2u);
  EXPECT_EQ(timeOf(korrin.findConditions[0].Begin), kBase);
  // The full first page ends with file 511, so the second query begins at its end, 1761841400.
  // File 512 begins at 1761843200 and is the only one left.
  EXPECT_EQ(timeOf(korrin.findConditions[1].Begin), TimeFromKorrinTime(files[511].End));
  EXPECT_TRUE(korrin.Called("FindFile(9,96256,5000)"));  // 512 records of 188 bytes
}

TEST_F(ZentRecordSearchTest, AnExactly512RecordSearchAsksOnceMoreAndReportsTheEmptyRest)
{
  ServeFiles(deviceFiles(512));
  connector->QueryRecord(searchCondition(9, 1), &SearchResults::Callback, &resultsUser);
  ASSERT_TRUE(results.WaitFor(2));
  connector.reset();
  const auto calls = results.Calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].count, 512);
  // A full page doesn't tell whether more files follow, so a second query is needed. It finds
  // nothing, and the empty page is still reported, which gives the receiver a count below 512 as
  // the end of the search.
  EXPECT_EQ(calls[1].count, 0);
  EXPECT_EQ(calls[1].entries[0].Channel, 1);
  EXPECT_EQ(korrin.findConditions.size(), 2u);
}

TEST_F(ZentRecordSearchTest, ASmallResultIsOneCallWithEntriesAndKindsFromTheNames)
{
  const std::vector<KorrinFileRecord> files = deviceFiles(10);
  ServeFiles(files);
  connector->QueryRecord(searchCondition(9, 1), &SearchResults::Callback, &resultsUser);
  ASSERT_TRUE(results.WaitFor(1));
  connector.reset();
  const auto calls = results.Calls();
  ASSERT_EQ(calls.size(), 1u);
  ASSERT_EQ(calls[0].count, 10);
  // The kinds in the order of kMarkers: [R] gives 3, [M] 2, [H] 4 and [A] 1, while a name without
  // a marker gives 3 like [R].
  const int32_t kinds[] = {3, 2, 4, 1, 3};
  for (int i = 0; i < 10; ++i) {
    const RecordSearchEntry& entry = calls[0].entries[static_cast<size_t>(i)];
    SCOPED_TRACE(entry.FileName);
    EXPECT_EQ(entry.RecordKind, kinds[i % 5]);
    EXPECT_EQ(entry.Channel, 1);
    EXPECT_EQ(entry.FileSize, 1000 + i);
    EXPECT_EQ(entry.DeviceValue, 70000 + i);
    // Comparing the raw bytes covers every member of the time, including those that timeOf leaves
    // out.
    EXPECT_EQ(std::memcmp(&entry.Begin, &files[static_cast<size_t>(i)].Begin, sizeof entry.Begin), 0);
    EXPECT_EQ(std::memcmp(&entry.End, &files[static_cast<size_t>(i)].End, sizeof entry.End), 0);
  }
  // The SDK condition carries channel, type, begin and end.
  EXPECT_EQ(korrin.findConditions[0].Channel, 1);
  EXPECT_EQ(timeOf(korrin.findConditions[0].End), kBase + 3000 * 3600);
}

TEST_F(ZentRecordSearchTest, AFailedQueryReportsMinusOneWithTheChannel)
{
  {
    std::lock_guard<std::mutex> lock(korrin.mutex);
    // A 0 answer means the query itself failed, unlike a 1 with no files found.
    korrin.findFile = [](const KorrinFindCondition&, KorrinFileRecord*, int32_t, int32_t*) { return 0; };
  }
  connector->QueryRecord(searchCondition(9, 3), &SearchResults::Callback, &resultsUser);
  ASSERT_TRUE(results.WaitFor(1));
  connector.reset();
  const auto calls = results.Calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].count, -1);
  // The channel can only come from the search condition, since the device returned no record.
  EXPECT_EQ(calls[0].entries[0].Channel, 3);
}

TEST_F(ZentRecordSearchTest, PagingStopsWhenTheBeginWouldNotAdvance)
{
  // A device that answers every query with the same full page, ending where the search begins.
  {
    std::lock_guard<std::mutex> lock(korrin.mutex);
    korrin.findFile = [](const KorrinFindCondition& condition, KorrinFileRecord* page, int32_t capacity,
                         int32_t* found) {
      for (int32_t i = 0; i < capacity; ++i) {
        page[i] = KorrinFileRecord{};
        page[i].Begin = KorrinTimeFromTime(timeOf(condition.Begin) - 1800, true);
        // The next query would begin at the last file's end, which here equals the present begin.
        // Without a check for progress the search would ask the same question forever.
        page[i].End = KorrinTimeFromTime(timeOf(condition.Begin), true);
      }
      *found = capacity;
      return 1;
    };
  }
  connector->QueryRecord(searchCondition(9, 1), &SearchResults::Callback, &resultsUser);
  ASSERT_TRUE(results.WaitFor(1));
  connector.reset();
  EXPECT_EQ(results.Calls().size(), 1u);
  // One query and one callback, although the page was full: the search ends without a further,
  // shorter page.
  EXPECT_EQ(korrin.findConditions.size(), 1u);
}

TEST_F(ZentRecordSearchTest, EachSearchKeepsItsOwnCallbackUserValue)
{
  ServeFiles(deviceFiles(3));
  SearchResults other;
  SearchResults* otherUser = &other;
  connector->QueryRecord(searchCondition(9, 1), &SearchResults::Callback, &resultsUser);
  // Both searches may run at the same time on different workers, so each has to carry its own
  // callback and user value rather than share one stored in the connector.
  connector->QueryRecord(searchCondition(10, 1), &SearchResults::Callback, &otherUser);
  ASSERT_TRUE(results.WaitFor(1));
  ASSERT_TRUE(other.WaitFor(1));
  connector.reset();
  ASSERT_EQ(results.Calls().size(), 1u);
  ASSERT_EQ(other.Calls().size(), 1u);
  EXPECT_EQ(results.Calls()[0].login, 9);
  EXPECT_EQ(other.Calls()[0].login, 10);
}

// Holds every query until opened.
class Gate {
public:
  // Counts the caller and then blocks it until Open. Once the gate is open it stays open, so later
  // callers pass straight through.
  void Enter()
  {
    std::unique_lock<std::mutex> lock(m_mutex);
    ++m_entered;
    m_changed.notify_all();
    m_changed.wait(lock, [&] { return m_open; });
  }
  // Waits until at least count callers have entered, and returns false if that takes too long.
  bool WaitEntered(int count)
  {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, kGenerousWait, [&] { return m_entered >= count; });
  }
  int Entered()
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_entered;
  }
  void Open()
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_open = true;
    m_changed.notify_all();
  }

private:
  std::mutex m_mutex;
  std::condition_variable m_changed;
  int m_entered = 0;
  bool m_open = false;
};

// Reached from the worker threads through findFile, so it must stay set until the connector has
// waited for all of them.
Gate* g_gate = nullptr;

TEST_F(ZentRecordSearchTest, ASixtyFifthSearchWaitsForAFreeWorkerInsteadOfBeingLost)
{
  Gate gate;
  g_gate = &gate;
  {
    std::lock_guard<std::mutex> lock(korrin.mutex);
    korrin.findFile = [](const KorrinFindCondition&, KorrinFileRecord*, int32_t, int32_t* found) {
      g_gate->Enter();
      *found = 0;
      return 1;
    };
  }
  constexpr int kSearches = CZentSearchWorkers::kWorkerCount + 1;
  // Created at full size because the entries hold a mutex and can't be moved, and because users
  // keeps pointers to them.
  std::vector<SearchResults> perSearch(kSearches);
  std::vector<SearchResults*> users(kSearches);
  for (int i = 0; i < kSearches; ++i)
    users[static_cast<size_t>(i)] = &perSearch[static_cast<size_t>(i)];
  std::atomic<bool> allStarted{false};
  // The last QueryRecord blocks until a worker is free. On the test's own thread it would never
  // return, as the gate is opened only further down.
  std::thread starter([&] {
    for (int i = 0; i < kSearches; ++i)
      connector->QueryRecord(searchCondition(100 + i, 0), &SearchResults::Callback, &users[static_cast<size_t>(i)]);
    allStarted = true;
  });

  ASSERT_TRUE(gate.WaitEntered(CZentSearchWorkers::kWorkerCount));
  EXPECT_EQ(connector->RunningSearches(), CZentSearchWorkers::kWorkerCount);
  // Leaves the starter time to finish if the extra search didn't wait; the two checks that follow
  // would then fail.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(allStarted.load());
  EXPECT_EQ(gate.Entered(), CZentSearchWorkers::kWorkerCount);

  // The held queries now end, a worker becomes free, and the starter's last call can go ahead.
  gate.Open();
  starter.join();
  EXPECT_TRUE(allStarted.load());
  for (int i = 0; i < kSearches; ++i) {
    ASSERT_TRUE(perSearch[static_cast<size_t>(i)].WaitFor(1)) << "search " << i;
    // Each search has a login of its own, so this shows that no result went to another search's
    // receiver.
    EXPECT_EQ(perSearch[static_cast<size_t>(i)].Calls()[0].login, 100 + i);
    EXPECT_EQ(perSearch[static_cast<size_t>(i)].Calls()[0].count, 0);
  }
  connector.reset();
  // Cleared only after the reset above, which waits for the workers that use it.
  g_gate = nullptr;
}

TEST_F(ZentRecordSearchTest, TheConnectorWaitsForARunningSearchBeforeTheSdkIsCleanedUp)
{
  {
    std::lock_guard<std::mutex> lock(korrin.mutex);
    korrin.findFile = [](const KorrinFindCondition&, KorrinFileRecord*, int32_t, int32_t* found) {
      // Keeps the query running long enough for the reset below to meet it in progress.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      RecordingKorrin::Instance().Log("FindFile done");
      *found = 0;
      return 1;
    };
  }
  connector->QueryRecord(searchCondition(9, 1), &SearchResults::Callback, &resultsUser);
  connector.reset();
  // There is no WaitFor here on purpose: the callback must already have been made when the reset
  // returns.
  EXPECT_EQ(results.Calls().size(), 1u);
  const QStringList calls = korrin.Calls();
  // The search calls into the SDK from its worker, so Cleanup may only follow once that query is
  // done.
  EXPECT_LT(calls.indexOf("FindFile done"), calls.indexOf("Cleanup"));
}

}  // namespace
