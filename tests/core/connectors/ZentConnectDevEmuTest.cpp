// The maker's connector over the real Korrin stand-in and the device emulator.
#include "connectors/KorrinLibrary.h"
#include "connectors/ZentConnect.h"
#include "connectors/ZentRecords.h"

#include "DevEmuRecordRule.h"
#include "DevEmuTimescale.h"
#include "DevEmuWorld.h"
#include "DevEmuWorldFile.h"
#include "frame_format.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
// An upper bound only: the waits return as soon as their condition holds, so a passing test does
// not spend this time.
constexpr auto kGenerousWait = std::chrono::seconds(30);
constexpr int32_t kDemoPort = 9000;

struct Frame {
  int32_t handle;
  int32_t kind;
  std::vector<uint8_t> bytes;
  Clock::time_point arrival;
};

// Frames and disconnects as they arrive on the emulator's threads.
class Arrivals {
public:
  // A static function, because the connector takes a plain function pointer; the object travels in
  // the user value and must outlive the stream.
  static void OnData(int32_t handle, int32_t kind, const unsigned char* buffer, int32_t length, void* user)
  {
    auto* self = static_cast<Arrivals*>(user);
    // The bytes are copied and the time is taken before the lock, so waiting for the mutex does
    // not make a frame look late.
    Frame frame{handle, kind, std::vector<uint8_t>(buffer, buffer + length), Clock::now()};
    std::lock_guard<std::mutex> lock(self->m_mutex);
    self->m_frames.push_back(std::move(frame));
    self->m_changed.notify_all();
  }
  static void OnDisconnect(int32_t reserved, int32_t login, void* user)
  {
    auto* self = static_cast<Arrivals*>(user);
    std::lock_guard<std::mutex> lock(self->m_mutex);
    self->m_disconnects.push_back({reserved, login});
    self->m_changed.notify_all();
  }

  bool WaitForPictures(size_t count)
  {
    std::unique_lock<std::mutex> lock(m_mutex);
    // The condition runs with m_mutex already held, which is why it calls PicturesLocked; Pictures
    // would try to lock the same mutex again.
    return m_changed.wait_for(lock, kGenerousWait, [&] { return PicturesLocked().size() >= count; });
  }
  bool WaitForDisconnect()
  {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, kGenerousWait, [&] { return !m_disconnects.empty(); });
  }
  std::vector<Frame> Pictures()
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    return PicturesLocked();
  }
  std::vector<std::pair<int32_t, int32_t>> Disconnects()
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_disconnects;
  }

private:
  // The caller must hold m_mutex. A block counts as a picture when its header can be read and its
  // kind is not audio; other blocks stay in m_frames but are left out here.
  std::vector<Frame> PicturesLocked() const
  {
    std::vector<Frame> pictures;
    for (const Frame& frame : m_frames) {
      FrameHeader header{};
      if (frame_read_header(frame.bytes.data(), frame.bytes.size(), &header) == 0 && header.kind != FRAME_KIND_AUDIO)
        pictures.push_back(frame);
    }
    return pictures;
  }

  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::vector<Frame> m_frames;
  std::vector<std::pair<int32_t, int32_t>> m_disconnects;
};

Tarsk_DeviceInfo demoDevice(int deviceId, const char* password)
{
  Tarsk_DeviceInfo record{};
  std::snprintf(record.Address, sizeof record.Address, "127.0.0.%d", 20 + deviceId);
  std::strcpy(record.UserName, "admin");
  std::strcpy(record.Password, password);
  record.Port = kDemoPort;
  record.DeviceType = 2;
  return record;
}

// Runs the connector against the emulator's demo world. SetUp loads the world and the library
// before it builds the connector, since the connector is made from the library's function table.
class ZentConnectDevEmuTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(m_home.isValid());
    qputenv("AMBREL_HOME", m_home.path().toLocal8Bit());
    CDevEmuTimescale::SetFactor(Factor());
    World().Load(CDevEmuWorldFile::Demo());
    CKorrinLibrary::GetInstance()->Load();
    const KorrinApi table = CKorrinLibrary::GetInstance()->Table();
    // An incomplete table ends the setup here, before a connector could be built on missing
    // functions.
    ASSERT_TRUE(CKorrinLibrary::IsComplete(table)) << "libKorrin.so beside the tests";
    connector = std::make_unique<CZentConnect>(table);
    ASSERT_TRUE(CZentConnect::SdkInitialised());
  }
  void TearDown() override
  {
    // The connector goes first, while the world it may still have logins in is loaded; only then
    // is the world emptied.
    connector.reset();
    World().Load(SDevEmuWorldSettings());
    CDevEmuTimescale::SetFactor(0);
    qunsetenv("AMBREL_HOME");
  }
  // SetUp asks for the factor, not a constructor, so a derived fixture's override takes effect.
  virtual double Factor() const { return 0.01; }
  static CDevEmuWorld& World() { return CDevEmuWorld::Instance(); }

  // Overwrites the whole record and then passes it as both input and output of Login, so the
  // caller finds the device's answers in it.
  int32_t LoginDemo(int deviceId, Tarsk_DeviceInfo* device)
  {
    *device = demoDevice(deviceId, "admin");
    return connector->Login(*device, device);
  }

  std::unique_ptr<CZentConnect> connector;

private:
  QTemporaryDir m_home;
};

TEST_F(ZentConnectDevEmuTest, ALoginSucceedsWithTheDevicesCountsAndLogoutLeavesNothingOpen)
{
  Tarsk_DeviceInfo device{};
  const int32_t login = LoginDemo(2, &device);
  ASSERT_GT(login, 0);
  EXPECT_EQ(device.status, 1);
  EXPECT_EQ(device.AnalogChan, 4);
  EXPECT_EQ(device.DigitalChan, 0);
  EXPECT_EQ(device.AlarmInputChan, 4);
  EXPECT_EQ(device.AlarmChan, 1);
  EXPECT_EQ(device.DeviceType, 0) << "the demo recorder is a recorder";
  EXPECT_STREQ(device.CloudID, "ZDEMO0000002");
  ASSERT_EQ(World().OpenLogins().size(), 1u);
  EXPECT_EQ(World().OpenLogins()[0].deviceId, 2);
  // The login also sets the device's clock, which the world records.
  EXPECT_FALSE(World().ClockSets().empty());

  Arrivals arrivals;
  const int32_t main = connector->ConnectChanel(login, 0, 0, 0, &Arrivals::OnData, &arrivals);
  const int32_t sub = connector->ConnectChanel(login, 1, 1, 0, &Arrivals::OnData, &arrivals);
  ASSERT_GT(main, 0);
  ASSERT_GT(sub, 0);
  EXPECT_EQ(World().OpenStreams().size(), 2u);
  // Only the main stream is stopped. The sub stream stays open on purpose, so the empty stream
  // list below shows that Logout closes what is left.
  EXPECT_EQ(connector->StopRealPlay(main, login, 0), 1);
  EXPECT_EQ(connector->Logout(login), 1);
  EXPECT_TRUE(World().OpenLogins().empty());
  EXPECT_TRUE(World().OpenStreams().empty());
}

TEST_F(ZentConnectDevEmuTest, AWrongPasswordGivesMinus7AfterOneAttempt)
{
  // The attempts are compared with this earlier count, so those already recorded do not matter.
  // One more means that a refused password is not tried again.
  const size_t attemptsBefore = World().LoginAttempts().size();
  Tarsk_DeviceInfo device = demoDevice(2, "not-the-password");
  EXPECT_EQ(connector->Login(device, &device), -7);
  EXPECT_EQ(device.status, -7);
  EXPECT_EQ(World().LoginAttempts().size(), attemptsBefore + 1);
  EXPECT_TRUE(World().OpenLogins().empty());
}

TEST_F(ZentConnectDevEmuTest, AnAbsentAddressGivesMinus4AfterTheScaledTimeOutOfBothTries)
{
  Tarsk_DeviceInfo device = demoDevice(2, "admin");
  std::strcpy(device.Address, "127.0.0.99");
  const Clock::time_point start = Clock::now();
  EXPECT_EQ(connector->Login(device, &device), -4);
  const double waitedMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  // With 5000 ms and two tries, the values the address login test expects, a factor of 0.01 makes
  // this 100 ms, of which at least 90 must pass. There is no upper bound, so a slow machine cannot
  // fail the test.
  const double scaledMs = CZentConnect::kAddressLoginTimeoutMs * CZentConnect::kAddressLoginTries * Factor();
  EXPECT_GE(waitedMs, scaledMs * 0.9);
  EXPECT_EQ(device.status, -4);
  EXPECT_TRUE(World().OpenLogins().empty());
}

TEST_F(ZentConnectDevEmuTest, ADroppedConnectionCallsTheDisconnectCallback)
{
  Arrivals arrivals;
  // The cast fits the function to the one pointer type SetCallback takes. The compiler can no
  // longer check the signature, so OnDisconnect must match what is called for this kind.
  connector->SetCallback(ConnectorCallbackDisconnect, reinterpret_cast<ConnectorCallback>(&Arrivals::OnDisconnect),
                         &arrivals);
  Tarsk_DeviceInfo device{};
  const int32_t login = LoginDemo(1, &device);
  ASSERT_GT(login, 0);
  ASSERT_TRUE(World().DropDevice(1));
  ASSERT_TRUE(arrivals.WaitForDisconnect());
  const auto disconnects = arrivals.Disconnects();
  // Exactly one call is expected for one drop, carrying 0 and the handle of the lost login.
  ASSERT_EQ(disconnects.size(), 1u);
  EXPECT_EQ(disconnects[0].first, 0);
  EXPECT_EQ(disconnects[0].second, login);
  connector->Logout(login);
  EXPECT_TRUE(World().OpenLogins().empty());
}

// Search results as they arrive on the search workers.
class SearchPages {
public:
  // The entries are copied during the call, and the results pointer is read only when count is
  // above zero, so an empty page is recorded as a count alone.
  static void OnResult(int32_t, const void* results, int32_t count, void* user)
  {
    auto* self = static_cast<SearchPages*>(user);
    const auto* entries = static_cast<const RecordSearchEntry*>(results);
    std::lock_guard<std::mutex> lock(self->m_mutex);
    self->m_counts.push_back(count);
    if (count > 0)
      self->m_entries.insert(self->m_entries.end(), entries, entries + count);
    self->m_changed.notify_all();
  }
  // Waits for the page that ends the search (one below the page size).
  bool WaitForLastPage(int32_t pageSize)
  {
    std::unique_lock<std::mutex> lock(m_mutex);
    // Looks at the newest page only: 512 of 512 keeps waiting, 208 ends the wait. If the last full
    // page used up all records, a further, smaller page must follow, even an empty one.
    return m_changed.wait_for(lock, kGenerousWait,
                              [&] { return !m_counts.empty() && m_counts.back() < pageSize; });
  }
  std::vector<int32_t> Counts()
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_counts;
  }
  std::vector<RecordSearchEntry> Entries()
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_entries;
  }

private:
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::vector<int32_t> m_counts;
  std::vector<RecordSearchEntry> m_entries;
};

TEST_F(ZentConnectDevEmuTest, ARecordSearchPagesThroughADayOfShortRecordsWithTheirKinds)
{
  // A one-minute record every two minutes: 720 records in yesterday's day.
  SDevEmuWorldSettings world = CDevEmuWorldFile::Demo();
  SDevEmuRecordRule rule;
  rule.everyMinutes = 2;
  rule.lengthMinutes = 1;
  rule.kinds = QStringLiteral("RMAH-");
  // devices[1] is the device that LoginDemo(2) reaches below. Its changed rule has to be loaded
  // before the login and the search.
  world.devices[1].recordRules = {rule};
  World().Load(world);
  Tarsk_DeviceInfo device{};
  const int32_t login = LoginDemo(2, &device);
  ASSERT_GT(login, 0);

  // Yesterday is a day already over, so its records do not depend on the time the test runs. The
  // search spans 86400 seconds, and one record every 120 seconds makes 720.
  const time_t yesterday = static_cast<time_t>(CDevEmuRecordRule::LocalMidnight(time(nullptr)) - 86400);
  RecordSearchCondition condition{};
  condition.LoginHandle = login;
  condition.Channel = 0;
  condition.BeginTime = static_cast<uint32_t>(yesterday);
  condition.EndTime = static_cast<uint32_t>(yesterday + 86400);
  condition.PageCapacity = 512;
  SearchPages pages;
  EXPECT_EQ(connector->QueryRecord(condition, &SearchPages::OnResult, &pages), 0);
  // The pages arrive on other threads after QueryRecord has returned 0, so the test waits for the
  // last one before it logs out and reads them.
  ASSERT_TRUE(pages.WaitForLastPage(512));
  connector->Logout(login);

  EXPECT_EQ(pages.Counts(), (std::vector<int32_t>{512, 208}));
  const std::vector<RecordSearchEntry> entries = pages.Entries();
  ASSERT_EQ(entries.size(), 720u);
  // The rule's five letters repeat over the records: entry 7 has index 2, an A, and so kind 1. The
  // dash gives 3, the same kind as R.
  const int32_t kinds[] = {3, 2, 1, 4, 3};  // R, M, A, H, no marker
  for (size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(entries[i].FileName);
    EXPECT_EQ(entries[i].RecordKind, kinds[i % 5]);
    EXPECT_EQ(entries[i].Channel, 0);
    KorrinTime begin{};
    // The entry keeps its start time under another type, so the bytes are copied into a KorrinTime
    // rather than read through a cast pointer.
    std::memcpy(&begin, &entries[i].Begin, sizeof begin);
    // Entry 3 must start 360 seconds after midnight; this also proves that the order holds across
    // the page boundary.
    EXPECT_EQ(TimeFromKorrinTime(begin), yesterday + static_cast<time_t>(i) * 120);
  }
}

// Real time: the stream's pace is what is measured.
class ZentConnectDevEmuPaceTest : public ZentConnectDevEmuTest {
protected:
  double Factor() const override { return 1.0; }
};

TEST_F(ZentConnectDevEmuPaceTest, ALiveStreamDelivers25PicturesASecondFromAValidIFrame)
{
  Tarsk_DeviceInfo device{};
  const int32_t login = LoginDemo(2, &device);
  ASSERT_GT(login, 0);
  Arrivals arrivals;
  const int32_t stream = connector->ConnectChanel(login, 0, 0, 0, &Arrivals::OnData, &arrivals);
  ASSERT_GT(stream, 0);
  // 76 pictures have 75 gaps between them, which is three seconds at 25 pictures a second.
  const size_t wanted = 76;
  // Must be an ASSERT: the code below reads pictures[0] and the first 76 entries without checking
  // the size.
  ASSERT_TRUE(arrivals.WaitForPictures(wanted));
  connector->StopRealPlay(stream, login, 0);
  connector->Logout(login);

  const std::vector<Frame> pictures = arrivals.Pictures();
  FrameHeader first{};
  ASSERT_EQ(frame_read_header(pictures[0].bytes.data(), pictures[0].bytes.size(), &first), 0);
  EXPECT_EQ(first.kind, FRAME_KIND_I);
  EXPECT_EQ(first.codec, FRAME_CODEC_H264);
  EXPECT_EQ(first.width, 704u);
  EXPECT_EQ(first.height, 576u);
  EXPECT_EQ(first.rate, 25u);
  // Header and payload together fill the block exactly, so one callback delivers one whole frame
  // with nothing behind it.
  EXPECT_EQ(static_cast<size_t>(first.header_len) + first.payload_len, pictures[0].bytes.size());
  EXPECT_EQ(pictures[0].handle, stream);
  // The slope of arrival time over picture number, so that one late wake-up
  // of a loaded machine does not count as a slower stream.
  double sumX = 0, sumY = 0, sumXY = 0, sumXX = 0;
  const double n = static_cast<double>(wanted);
  for (size_t i = 0; i < wanted; ++i) {
    const double x = static_cast<double>(i);
    const double y = std::chrono::duration<double>(pictures[i].arrival - pictures[0].arrival).count();
    sumX += x;
    sumY += y;
    sumXY += x * y;
    sumXX += x * x;
  }
  // This is the fitted slope turned upside down, pictures per second instead of seconds per
  // picture: steady gaps of 0.04 s give 25. The check below accepts 22.5 to 27.5.
  const double rate = (n * sumXX - sumX * sumX) / (n * sumXY - sumX * sumY);
  EXPECT_NEAR(rate, 25.0, 25.0 * 0.10);
  EXPECT_TRUE(World().OpenStreams().empty());
}

}  // namespace
