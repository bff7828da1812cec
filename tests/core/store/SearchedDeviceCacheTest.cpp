// The searched-device cache over the hub and a real devices.db: the latest
// answer per cloud key, look-ups with the no-MAC text, a listed device moved
// to the address a search found, and the move carried out with the cache
// free for other callers while the address is checked or the event handled.
#include "store/SearchedDeviceCache.h"

#include <QDir>
#include <QMutex>
#include <QSemaphore>
#include <QThread>

#include <atomic>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "HubTestSupport.h"
#include "TarskEvents.h"
#include "frame/ClientContext.h"
#include "store/DataHub.h"
#include "store/DeviceInfoManager.h"
#include "util/Reachability.h"
#include "util/TextHelpers.h"

namespace {

const int kGuardMs = 30000;  // only against a hang; nothing is timed

// Answers as a test says; may hold each check until the test lets it go.
class FakeReachability : public IReachability {
public:
  // Both flags are plain members read by the checking thread, so a test sets them before it starts
  // that thread.
  bool answer = true;
  bool hold = false;
  // The two semaphores form a handshake: entered tells the test that a check has begun, and
  // released lets that check go on. One release frees one check.
  QSemaphore entered;
  QSemaphore released;

  bool PingHost(const char* host, int, uint16_t) override
  {
    {
      // The lock covers the append alone. Held across the wait below, it would block Hosts() for
      // as long as a check is held.
      QMutexLocker lock(&m_mutex);
      m_hosts.append(QByteArray(host));
    }
    if (hold) {
      entered.release();
      released.acquire();
    }
    return answer;
  }
  QList<QByteArray> Hosts()
  {
    QMutexLocker lock(&m_mutex);
    return m_hosts;
  }

private:
  QMutex m_mutex;
  QList<QByteArray> m_hosts;
};

// The device side's queue requests as the router would get them.
struct QueuedRequests {
  QMutex mutex;
  QList<QPair<char, int32_t>> seen;  // 'i' login, 'o' logout, 'r' re-login

  // The links are plain function pointers, so the object travels as the integer user value and is
  // cast back here. It must outlive the links set in the hub.
  static void Add(intptr_t user, char kind, int32_t id)
  {
    auto* side = reinterpret_cast<QueuedRequests*>(user);
    QMutexLocker lock(&side->mutex);
    side->seen.append({kind, id});
  }
  static void Login(int32_t id, intptr_t user) { Add(user, 'i', id); }
  static void Logout(int32_t id, intptr_t user) { Add(user, 'o', id); }
  static void Relogin(int32_t id, intptr_t user) { Add(user, 'r', id); }
  QList<QPair<char, int32_t>> Take()
  {
    QMutexLocker lock(&mutex);
    // Hands over the list and leaves an empty one, so the next Take() shows what was queued since
    // this call.
    return std::exchange(seen, {});
  }
};

// Serves both as a search answer and as a probe for the look-ups by address. The serial is SN1
// unless given, whatever cloud key the record is stored under, which matters to the counts by
// serial.
Tarsk_LanDeviceInfo answer(const char* ip, int32_t port, const char* serial = "SN1")
{
  Tarsk_LanDeviceInfo record;
  std::memset(&record, 0, sizeof(record));
  setFixedText(record.IP, QString::fromLatin1(ip));
  setFixedText(record.SerialNo, QString::fromLatin1(serial));
  record.Port = port;
  return record;
}

class SearchedDeviceCacheTest : public HubHomeTest {
protected:
  void SetUp() override
  {
    HubHomeTest::SetUp();
    // The fake goes in before any device is added, so no test checks a real address.
    InstallReachability(&m_reachability);
    const QString folder = Home() + QStringLiteral("/data/users/admin");
    QDir().mkpath(folder);
    Tarsk_UserInfo admin{};
    std::strncpy(admin.Name, "admin", sizeof(admin.Name) - 1);
    // The user and folder are set before the groups and devices are loaded, since the loading
    // works on that user's data.
    CDataHub::GetInstance()->SetLoginUser(admin, folder);
    ASSERT_TRUE(CDataHub::GetInstance()->LoadGroups());
    ASSERT_TRUE(CDataHub::GetInstance()->LoadDevices());
    // m_queued is the user value that QueuedRequests::Add gets back with each request.
    CDataHub::GetInstance()->SetDeviceLinks({&QueuedRequests::Login, &QueuedRequests::Logout,
                                             &QueuedRequests::Relogin, nullptr,
                                             reinterpret_cast<intptr_t>(&m_queued)});
  }
  void TearDown() override
  {
    CSearchedDeviceCache::Release();
    CDataHub::Release();
    CDeviceInfoManager::Release();
    // The installed pointer refers to a member of this fixture, so it is replaced before the
    // fixture is destroyed, and after the hub that may use it is released.
    InstallReachability(nullptr);
    HubHomeTest::TearDown();
  }
  CSearchedDeviceCache& cache() { return *CSearchedDeviceCache::GetInstance(); }
  // A listed device with a cloud key; the queue requests of its adding are dropped.
  int32_t AddListed(const char* name, const char* address, const char* cloudId, const char* mac)
  {
    Tarsk_DeviceInfo record;
    std::memset(&record, 0, sizeof(record));
    setFixedText(record.Name, QString::fromLatin1(name));
    setFixedText(record.Address, QString::fromLatin1(address));
    setFixedText(record.CloudID, QString::fromLatin1(cloudId));
    setFixedText(record.MAC, QString::fromLatin1(mac));
    setFixedText(record.UserName, QStringLiteral("admin"));
    record.Port = 34567;
    record.RefCount = 1;
    // The tests take an id above 0 as success.
    const int32_t id = CDataHub::GetInstance()->AddDevice(record);
    m_queued.Take();
    return id;
  }
  int DeviceChangedEvents(int32_t id)
  {
    // The first event value is the device's id, so changes of other devices are not counted.
    int count = 0;
    for (const SeenEvent& seen : Events())
      count += seen.eventClass == TARSK_EVENT_CLASS_DEVICE && seen.code == TARSK_EVENT_DEVICE_CHANGED &&
                       seen.values[0] == id
                   ? 1
                   : 0;
    return count;
  }
  FakeReachability m_reachability;
  QueuedRequests m_queued;
};

TEST_F(SearchedDeviceCacheTest, LatestAnswerPerKeyWins)
{
  cache().UpdateSearchedDevice("SN1_AABBCCDDEEFF", answer("127.0.0.5", 1000));
  cache().UpdateSearchedDevice("SN1_AABBCCDDEEFF", answer("127.0.0.6", 2000));
  // Starts with values that differ from both answers, so the checks prove that the look-up filled
  // the record.
  Tarsk_LanDeviceInfo found = answer("x", 0);
  ASSERT_EQ(cache().FindSearchedDevice("SN1_AABBCCDDEEFF", &found), 1);
  EXPECT_STREQ(found.IP, "127.0.0.6");
  EXPECT_EQ(found.Port, 2000);
  EXPECT_EQ(cache().FindSearchedDevice("SN1_AABBCCDDEEFF", nullptr), -1);
  Tarsk_LanDeviceInfo untouched = answer("unchanged", 1);
  // A miss gives 0 and leaves the caller's record as it was; a null output gives -1.
  EXPECT_EQ(cache().FindSearchedDevice("SN9_AABBCCDDEEFF", &untouched), 0);
  EXPECT_STREQ(untouched.IP, "unchanged");
  // No listed device has these keys: nothing is checked, queued or raised.
  EXPECT_TRUE(m_reachability.Hosts().isEmpty());
  EXPECT_TRUE(m_queued.Take().isEmpty());
  EXPECT_TRUE(Events().isEmpty());
}

TEST_F(SearchedDeviceCacheTest, NoMacTextFindsTheFirstKeyHoldingTheRest)
{
  cache().UpdateSearchedDevice("SN2_112233445566", answer("127.0.0.21", 1));
  cache().UpdateSearchedDevice("SN2_001122334455", answer("127.0.0.20", 1));
  cache().UpdateSearchedDevice("SN1_AABBCCDDEEFF", answer("127.0.0.10", 1));
  struct Case {
    const char* key;
    int32_t result;
    const char* ip;
  };
  // A key that ends in twelve zeros is cut to the rest before them: SN2_ is held first by
  // SN2_001122334455. With nothing left, the first key of all is taken, SN1_AABBCCDDEEFF.
  const Case cases[] = {
      {"SN2_000000000000", 1, "127.0.0.20"},  // first SN2_ key in key order
      {"000000000000", 1, "127.0.0.10"},      // empty rest: the first key of all
      {"SN3_000000000000", 0, ""},
      {"SN2_112233445566", 1, "127.0.0.21"},  // exact
      {"SN2_1122334455", 0, ""},              // exact only, no partial match
      {"sn2_112233445566", 0, ""},            // case-sensitive
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Tarsk_LanDeviceInfo found = answer("", 0);
    EXPECT_EQ(cache().FindSearchedDevice(c.key, &found), c.result);
    // On a miss the address is still the empty text that the record started with.
    EXPECT_STREQ(found.IP, c.ip);
  }
}

// A listed device before the search, and what the move must do to it. The expected queue is a
// function because the id is known only once the device has been added.
struct MoveCase {
  const char* name;
  const char* deviceName;
  int32_t loginState;
  bool reachable;
  const char* expectedName;
  QList<QPair<char, int32_t>> (*expectedQueue)(int32_t id);
  int expectedPings;
};

class SearchedDeviceMoveTest : public SearchedDeviceCacheTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(SearchedDeviceMoveTest, ListedDeviceFollowsTheSearch)
{
  const MoveCase& c = GetParam();
  // The cloud ID and the MAC joined by an underscore give SN1_AABBCCDDEEFF, the key used in the
  // update below; that is how the answer finds this device.
  const int32_t id = AddListed(c.deviceName, "127.0.0.1", "SN1", "AABBCCDDEEFF");
  ASSERT_GT(id, 0);
  // Set before the answer arrives, since the login state decides whether the address is checked
  // and what is queued.
  CDataHub::GetInstance()->SetDeviceLoginState(id, c.loginState);
  m_reachability.answer = c.reachable;
  // Checks made while the device was added are left out of the count below.
  const int pingsBefore = m_reachability.Hosts().size();

  cache().UpdateSearchedDevice("SN1_AABBCCDDEEFF", answer("127.0.0.5", 4000));

  Tarsk_DeviceInfo held;
  // The move has to show in both places: CopyDevice gives the held record, QueryDevice the stored
  // one. If they differed, the old address could come back at the next start.
  ASSERT_TRUE(CDeviceInfoManager::GetInstance()->CopyDevice(id, held));
  EXPECT_STREQ(held.Name, c.expectedName);
  EXPECT_STREQ(held.Address, "127.0.0.5");
  EXPECT_EQ(held.Port, 4000);
  Tarsk_DeviceInfo stored;
  ASSERT_EQ(CDeviceInfoManager::GetInstance()->QueryDevice(id, &stored), 1);
  EXPECT_STREQ(stored.Name, c.expectedName);
  EXPECT_STREQ(stored.Address, "127.0.0.5");
  EXPECT_EQ(stored.Port, 4000);
  EXPECT_EQ(DeviceChangedEvents(id), 1);
  // Never a re-login: the edit sees the held record already moved.
  EXPECT_EQ(m_queued.Take(), c.expectedQueue(id));
  const QList<QByteArray> pings = m_reachability.Hosts().mid(pingsBefore);
  ASSERT_EQ(pings.size(), c.expectedPings);
  for (const QByteArray& host : pings)
    EXPECT_EQ(host, QByteArray("127.0.0.5"));
}

// State 0 with a reachable address queues a login, and state 3 with an unreachable one queues a
// logout. State 2 is neither checked nor queued. A name equal to the old address changes with it;
// the name cam stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, SearchedDeviceMoveTest,
    ::testing::Values(
        MoveCase{"NameLeftAtTheAddressFollowsIt", "127.0.0.1", 0, true, "127.0.0.5",
                 [](int32_t id) { return QList<QPair<char, int32_t>>{{'i', id}}; }, 1},
        MoveCase{"OwnNameIsKeptUnreachableIsLoggedOut", "cam", 3, false, "cam",
                 [](int32_t id) { return QList<QPair<char, int32_t>>{{'o', id}}; }, 1},
        MoveCase{"LoggedInKeepsItsConnection", "cam", 2, true, "cam",
                 [](int32_t) { return QList<QPair<char, int32_t>>{}; }, 0}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST_F(SearchedDeviceCacheTest, CacheStaysUsableWhileTheNewAddressIsChecked)
{
  const int32_t id = AddListed("cam", "127.0.0.1", "SN1", "AABBCCDDEEFF");
  ASSERT_GT(id, 0);
  // Set after the device is added and before the thread starts, so the check held is the one made
  // by the search.
  m_reachability.hold = true;
  std::unique_ptr<QThread> search(
      QThread::create([this] { cache().UpdateSearchedDevice("SN1_AABBCCDDEEFF", answer("127.0.0.5", 4000)); }));
  search->start();
  // Returns once the search thread is inside PingHost. The limit turns a check that never comes
  // into a failure instead of a hang.
  ASSERT_TRUE(m_reachability.entered.tryAcquire(1, kGuardMs));

  // The check is under way: the edit is done and its event raised, and the
  // cache answers and takes other results.
  EXPECT_EQ(DeviceChangedEvents(id), 1);
  Tarsk_LanDeviceInfo found;
  EXPECT_EQ(cache().FindSearchedDevice("SN1_AABBCCDDEEFF", &found), 1);
  EXPECT_EQ(cache().MatchSearchedDevice(answer("127.0.0.5", 0)), 1);
  // No listed device has this key, so this update makes no check and can't block on the held fake.
  cache().UpdateSearchedDevice("SN7_000000000001", answer("127.0.0.7", 1));
  // Two, although one key starts with SN7: the count goes by the serial in the record, and
  // answer() gives both records SN1.
  EXPECT_EQ(cache().CountSearchedBySerial(QStringLiteral("SN1")), 2);
  // Login or logout depends on the result of the check, so nothing may be queued while it is held.
  EXPECT_TRUE(m_queued.Take().isEmpty());

  // Lets the one held check finish with its default answer, reachable, which leads to the login
  // expected below.
  m_reachability.released.release();
  ASSERT_TRUE(search->wait(kGuardMs));
  EXPECT_EQ(m_queued.Take(), (QList<QPair<char, int32_t>>{{'i', id}}));
}

// Searches that start together, or a search and the login worker, may each
// be the first to ask for the cache: they all get the one cache, and it
// keeps what each of them put in (the sanitiser would see a lost one leak).
TEST_F(SearchedDeviceCacheTest, CallersThatAskFirstAtOnceShareOneCache)
{
  constexpr int kCallers = 8;
  constexpr int kRounds = 50;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    // Dropping the cache at the start of a round makes the threads compete to create it again; one
    // round would seldom hit the overlap.
    CSearchedDeviceCache::Release();
    // The threads spin on this flag, so that they ask for the cache at nearly the same moment and
    // not one by one as they start.
    std::atomic<bool> go{false};
    CSearchedDeviceCache* seen[kCallers] = {};
    std::vector<std::unique_ptr<QThread>> callers;
    for (int c = 0; c < kCallers; ++c) {
      // The index is captured by value because the loop changes it. The flag and the array are
      // captured by reference and outlive the threads, which are waited for below.
      callers.emplace_back(QThread::create([&go, &seen, c] {
        while (!go.load())
          QThread::yieldCurrentThread();
        seen[c] = CSearchedDeviceCache::GetInstance();
        // Caller 3 uses SN3_AABBCCDDEE03, so no caller overwrites another's entry.
        const QByteArray key = "SN" + QByteArray::number(c) + "_AABBCCDDEE0" + QByteArray::number(c);
        seen[c]->UpdateSearchedDevice(key, answer("127.0.0.5", c));
      }));
      callers.back()->start();
    }
    go = true;
    for (auto& caller : callers)
      ASSERT_TRUE(caller->wait(kGuardMs));
    for (int c = 0; c < kCallers; ++c) {
      // A thread writes its own slot, and the slots are read after the waits, so they need no
      // lock.
      EXPECT_EQ(seen[c], &cache()) << c;
      Tarsk_LanDeviceInfo found;
      // An entry put into a second, lost cache would be missing here.
      EXPECT_EQ(cache().FindSearchedDevice("SN" + QByteArray::number(c) + "_AABBCCDDEE0" + QByteArray::number(c),
                                           &found),
                1)
          << c;
    }
  }
}

// An event handler that looks the device up again, as the GUI may.
struct LookupInCallback {
  std::atomic<int> looked{0};
  static int TARSK_CALL OnEvent(int32_t, int32_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                                intptr_t user)
  {
    auto* self = reinterpret_cast<LookupInCallback*>(user);
    Tarsk_LanDeviceInfo found;
    // This look-up runs inside the event. If the update still held the cache's lock while raising
    // it, the call would wait on its own caller.
    if (CSearchedDeviceCache::GetInstance()->FindSearchedDevice("SN1_AABBCCDDEEFF", &found) == 1)
      ++self->looked;
    return 0;
  }
};

TEST_F(SearchedDeviceCacheTest, EventHandlerMayUseTheCache)
{
  const int32_t id = AddListed("cam", "127.0.0.1", "SN1", "AABBCCDDEEFF");
  ASSERT_GT(id, 0);
  LookupInCallback handler;
  // Takes the place of the fixture's recorder. It is set after the device is added, so the events
  // of adding don't reach the handler.
  CClientContext::GetInstance()->SetCallback(&LookupInCallback::OnEvent, reinterpret_cast<intptr_t>(&handler));
  // The update runs on a thread of its own, so a deadlock in the handler shows as a failed wait.
  std::unique_ptr<QThread> search(
      QThread::create([this] { cache().UpdateSearchedDevice("SN1_AABBCCDDEEFF", answer("127.0.0.5", 4000)); }));
  search->start();
  ASSERT_TRUE(search->wait(kGuardMs));
  EXPECT_EQ(handler.looked.load(), 1);
  // The recorder is put back before the handler, a local object, goes out of scope.
  CClientContext::GetInstance()->SetCallback(&HubHomeTest::RecordEvent, reinterpret_cast<intptr_t>(this));
}

TEST_F(SearchedDeviceCacheTest, AddressAndSerialCountsAndTheSearchList)
{
  cache().UpdateSearchedDevice("SN1_AABBCCDDEEFF", answer("127.0.0.5", 1, "SN1"));
  cache().UpdateSearchedDevice("SN1_001122334455", answer("127.0.0.5", 1, "SN1"));
  cache().UpdateSearchedDevice("SN2_001122334455", answer("127.0.0.6", 1, "SN2"));
  EXPECT_EQ(cache().MatchSearchedDevice(answer("127.0.0.5", 0)), 2);
  EXPECT_EQ(cache().MatchSearchedDevice(answer("127.0.0.50", 0)), 0);
  EXPECT_EQ(cache().CountSearchedBySerial(QStringLiteral("SN2")), 1);
  // Serials are compared whole, so SN matches neither SN1 nor SN2.
  EXPECT_EQ(cache().CountSearchedBySerial(QStringLiteral("SN")), 0);

  Tarsk_LanDeviceInfo entry;
  // The search list is separate from the answers kept by cloud key: three are stored by now, and
  // the list is still empty.
  EXPECT_EQ(cache().GetFirstLanSearchResult(&entry), -1);
  cache().AppendLanSearchResult(answer("127.0.0.8", 1));
  cache().AppendLanSearchResult(answer("127.0.0.9", 2));
  // GetFirst starts the walk and GetNext goes on from there in the order of appending. Behind the
  // last entry the result is -1.
  ASSERT_EQ(cache().GetFirstLanSearchResult(&entry), 0);
  EXPECT_STREQ(entry.IP, "127.0.0.8");
  ASSERT_EQ(cache().GetNextLanSearchResult(&entry), 0);
  EXPECT_STREQ(entry.IP, "127.0.0.9");
  EXPECT_EQ(cache().GetNextLanSearchResult(&entry), -1);
  EXPECT_EQ(cache().GetNextLanSearchResult(nullptr), -1);
  // The probe's port is 0 and the entry found has 2, so the address alone decides and the stored
  // record is what comes back.
  ASSERT_EQ(cache().FindLanSearchResult(answer("127.0.0.9", 0), &entry), 0);
  EXPECT_EQ(entry.Port, 2);
  EXPECT_EQ(cache().FindLanSearchResult(answer("127.0.0.10", 0), &entry), -1);
  cache().ClearLanSearchResults();
  EXPECT_EQ(cache().GetFirstLanSearchResult(&entry), -1);
}

}  // namespace
