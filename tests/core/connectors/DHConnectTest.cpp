// The Dahua connector over the SDK stand-in and the device emulator: login
// ids from 1, mapped errors that never read as success, stream kinds, record
// search with its built names, download and playback of a found file, LAN
// search bounded by the caller's count, clock, alarms, PTZ, reboot and
// disconnects.
#include "VendorConnectorTestSupport.h"

#include "connectors/ConnectorFactory.h"
#include "connectors/DHConnect.h"
#include "connectors/DahuaNetLibrary.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

struct SSearchResult {
  int32_t login;
  int32_t count;
  std::vector<RecordSearchEntry> entries;
};

// The count is kept even when there are no results, so a failure reported as -1 reaches the test.
// Entries are copied because the pointer is only relied on during the callback.
void onSearch(int32_t login, const void* results, int32_t count, void* user)
{
  SSearchResult result{login, count, {}};
  if (results != nullptr && count > 0) {
    const auto* entries = static_cast<const RecordSearchEntry*>(results);
    result.entries.assign(entries, entries + count);
  }
  static_cast<CCollector<SSearchResult>*>(user)->Add(result);
}

struct SPosition {
  int32_t handle, total, done;
};

void onPosition(int32_t handle, int32_t total, int32_t done, void* user)
{
  static_cast<CCollector<SPosition>*>(user)->Add({handle, total, done});
}

// A playback gives its one user value to both of its callbacks.
struct SPlaybackSink {
  CStreamCollector data;
  CCollector<SPosition> positions;
};

// The user value is the whole sink, so the data collector inside it is picked out before the
// shared stream callback sees it. Passing the sink itself on would make that callback treat it as
// a collector.
int32_t onPlayData(int32_t handle, int32_t kind, const unsigned char* buffer, int32_t length, void* user)
{
  collectStreamData(handle, kind, buffer, length, &static_cast<SPlaybackSink*>(user)->data);
  return 1;
}

void onPlayPosition(int32_t handle, int32_t total, int32_t done, void* user)
{
  onPosition(handle, total, done, &static_cast<SPlaybackSink*>(user)->positions);
}

struct SDisconnect {
  int32_t reserved, login;
};

void onDisconnect(int32_t reserved, int32_t login, void* user)
{
  static_cast<CCollector<SDisconnect>*>(user)->Add({reserved, login});
}

// Yesterday, local time, at the hour.
uint32_t yesterdayAt(int hour)
{
  // A full day back means that any hour asked for is already over, whatever the time of the run.
  const QDate day = QDate::currentDate().addDays(-1);
  return static_cast<uint32_t>(QDateTime(day, QTime(hour, 0)).toSecsSinceEpoch());
}

// Reads four bytes at a fixed offset, so the tests pin the binary layout of an entry and not just
// its field names. The memcpy avoids alignment and aliasing trouble.
int32_t readInt(const RecordSearchEntry& entry, size_t offset)
{
  int32_t value = 0;
  std::memcpy(&value, reinterpret_cast<const char*>(&entry) + offset, sizeof value);
  return value;
}

// Answers of addresses no device of the emulator can have: 5 characters, and none.
int32_t DAHUANET_CALL shortAddressSearch(char* buffer, int32_t size, int32_t* returned, int32_t, const char*)
{
  // The first has exactly 5 characters, the second 9 and the last none, so the limit is met from
  // both sides.
  const char* const addresses[] = {"1.2.3", "127.0.0.9", ""};
  // Only whole records that fit are written: room for two and a half gives 2. The size returned at
  // the end is in bytes, not records.
  const int32_t count = std::min<int32_t>(3, size / static_cast<int32_t>(sizeof(DahuaLanDevice)));
  for (int32_t i = 0; i < count; ++i) {
    DahuaLanDevice answer{};
    std::strcpy(answer.Address, addresses[i]);
    std::strcpy(answer.Mac, "02:00:00:00:00:09");
    answer.Port = 37777;
    // The target is a plain byte buffer with no promised alignment, so each record is built
    // locally and copied in.
    std::memcpy(buffer + i * sizeof answer, &answer, sizeof answer);
  }
  *returned = count * static_cast<int32_t>(sizeof(DahuaLanDevice));
  return 1;
}

class DHConnectTest : public VendorConnectorTest {
protected:
  void SetUp() override
  {
    VendorConnectorTest::SetUp();
    CDahuaNetLibrary::GetInstance()->Load();
    // A fatal failure here keeps the test body from running, so no test works with a table that
    // lacks functions. TearDown still runs, and resetting the empty pointer is harmless.
    ASSERT_TRUE(CDahuaNetLibrary::IsComplete(CDahuaNetLibrary::GetInstance()->Table()));
    connector = std::make_unique<CDHConnect>(CDahuaNetLibrary::GetInstance()->Table());
  }
  void TearDown() override
  {
    // The connector goes first, while what the base class set up is still there for whatever its
    // destructor has to end.
    connector.reset();
    VendorConnectorTest::TearDown();
  }
  // Returns the connector's login id. A caller that does not care about the filled-in device data
  // leaves the pointer out, and a local record takes it.
  int32_t LoginTo(int deviceId, Tarsk_DeviceInfo* device = nullptr)
  {
    Tarsk_DeviceInfo local{};
    return connector->Login(vendorRecord(deviceId, DeviceVendorDahua), device ? device : &local);
  }
  // Runs one query and returns what its callback received. QueryRecord must return 1 even when the
  // search fails, so the count in the result is where a failure shows: 0 for nothing found, -1 for
  // a failure.
  SSearchResult Search(int32_t login, int32_t channel, int32_t type, uint32_t begin, uint32_t end,
                       int32_t capacity = 512)
  {
    RecordSearchCondition condition{};
    condition.LoginHandle = login;
    condition.Channel = channel;
    condition.RecordType = type;
    condition.BeginTime = begin;
    condition.EndTime = end;
    condition.PageCapacity = capacity;
    // The collector lives on this stack frame, which works only because no callback comes after
    // QueryRecord returns.
    CCollector<SSearchResult> results;
    EXPECT_EQ(connector->QueryRecord(condition, &onSearch, &results), 1);
    // The search is done on the caller's thread: the result is there already.
    const auto values = results.Values();
    EXPECT_EQ(values.size(), 1u);
    // -2 stands for a callback that never came, which keeps it apart from the -1 of a failed
    // search.
    return values.empty() ? SSearchResult{0, -2, {}} : values[0];
  }

  std::unique_ptr<CDHConnect> connector;
};

TEST_F(DHConnectTest, TheFirstLoginIdOneIsAValidLoginAndSetsTheDeviceClock)
{
  const size_t clocksBefore = World().ClockSets().size();  // the world's logs outlive a test
  Tarsk_DeviceInfo camera{};
  ASSERT_EQ(LoginTo(DahuaCamera, &camera), 1);
  EXPECT_EQ(camera.status, 1);
  EXPECT_EQ(camera.AnalogChan, 1);
  EXPECT_EQ(camera.DigitalChan, 0);
  EXPECT_EQ(camera.DeviceType, 2);
  EXPECT_EQ(camera.AlarmChan, 3);
  const auto clocks = World().ClockSets();
  // Exactly one more entry: the login itself sets the clock, with no SyncTime call, and does so
  // once.
  ASSERT_EQ(clocks.size(), clocksBefore + 1);
  EXPECT_EQ(clocks.back().deviceId, DahuaCamera);

  Tarsk_DeviceInfo recorder{};
  ASSERT_EQ(LoginTo(DahuaRecorder, &recorder), 2);
  EXPECT_EQ(recorder.DeviceType, 0);
  EXPECT_EQ(recorder.AnalogChan, 4);
  EXPECT_EQ(connector->Logout(1), 1);
  EXPECT_EQ(OpenLoginsOf(DahuaCamera), 0);
  // The id was given up by the first logout, so a second one finds nothing to end.
  EXPECT_EQ(connector->Logout(1), 0);
}

TEST_F(DHConnectTest, AFailedLoginGivesTheMappedErrorAndNeverAValueAboveZero)
{
  SDevEmuFaults locked;
  locked.forceLoginError = true;
  locked.loginError = EDevEmuError::UserLocked;
  // The two faults sit on different devices, so both can stay in force through the whole loop and
  // leave the camera free for the other cases.
  ASSERT_TRUE(World().SetFaults(DahuaRecorder, locked));
  SDevEmuFaults blocked;
  blocked.forceLoginError = true;
  blocked.loginError = EDevEmuError::Blocked;
  ASSERT_TRUE(World().SetFaults(DahuaOther, blocked));
  Tarsk_DeviceInfo cloud = vendorRecord(DahuaCamera, DeviceVendorDahua);
  // Address, user and password stay valid, so the refusal can only come from the login type.
  cloud.LoginType = 2;
  Tarsk_DeviceInfo unknownHost = vendorRecord(DahuaCamera, DeviceVendorDahua);
  unknownHost.Address[0] = '\0';  // no resolver is asked for an empty name
  struct Case {
    const char* name;
    Tarsk_DeviceInfo record;
    int32_t expected;
  };
  const Case cases[] = {
      {"wrong password", vendorRecord(DahuaCamera, DeviceVendorDahua, "wrong"), -7},
      {"locked user", vendorRecord(DahuaRecorder, DeviceVendorDahua), -27},
      {"blocked client", vendorRecord(DahuaOther, DeviceVendorDahua), -28},
      {"nobody at the address", vendorRecord(99, DeviceVendorDahua), -3},
      {"cloud serial", cloud, -25},
      {"empty host name", unknownHost, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tarsk_DeviceInfo device{};
    // A marker value: a failed login must leave the channel count as it was, while the status has
    // to be zero or below.
    device.AnalogChan = 9;
    EXPECT_EQ(connector->Login(c.record, &device), c.expected);
    EXPECT_LE(device.status, 0);
    EXPECT_EQ(device.AnalogChan, 9);
  }
  // A refused login must not leave a session open on any device, including those reached before
  // the refusal.
  EXPECT_TRUE(World().OpenLogins().empty());
}

TEST_F(DHConnectTest, StreamKindsAreTwoForMainThreeForSubAndZeroOtherwise)
{
  const int32_t login = LoginTo(DahuaRecorder);
  struct Case {
    int32_t stream;
    int emulatorStream;  // what the kind opened on the device
  };
  // The pairs are the requested stream and the one opened: 0 and 1 map to themselves, and 5, which
  // is neither, still opens stream 0.
  const Case cases[] = {{0, 0}, {1, 1}, {5, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stream);
    CStreamCollector data;
    const int32_t handle = connector->ConnectChanel(login, 2, c.stream, 0, &collectStreamData, &data);
    ASSERT_GT(handle, 0);
    // Pictures arrive while the test goes on, so it waits for three before it looks at the device.
    ASSERT_TRUE(data.WaitFor(3));
    const auto streams = World().OpenStreams();
    ASSERT_EQ(streams.size(), 1u);
    EXPECT_EQ(streams[0].channel, 2);
    EXPECT_EQ(streams[0].stream, c.emulatorStream);
    ISocketInterFace::PlayCallback known;
    // The lookup answers 0 while the handle is registered. After StopRealPlay it must answer -1,
    // or a finished stream would still have a callback to deliver to.
    EXPECT_EQ(connector->FindPlayCallback(handle, &known), 0);
    EXPECT_EQ(connector->StopRealPlay(handle, login, 2), 1);
    EXPECT_EQ(connector->FindPlayCallback(handle, &known), -1);
    EXPECT_EQ(OpenStreamsOf(DahuaRecorder), 0);
    // The copy is taken first and the count read after it, so a picture arriving after the stop in
    // between would make the two differ.
    const auto values = data.Values();
    EXPECT_EQ(values.size(), data.Count());
    EXPECT_EQ(values[0].handle, handle);
    EXPECT_EQ(values[0].kind, 0);
    EXPECT_TRUE(isKeyPicture(values[0].bytes));
  }
  // The recorder has four channels, 0 to 3, so channel 9 must give no usable handle.
  CStreamCollector none;
  EXPECT_LE(connector->ConnectChanel(login, 9, 0, 0, &collectStreamData, &none), 0);
}

TEST_F(DHConnectTest, ARecordSearchGivesOneEntryPerFileWithItsBuiltNameAndTimes)
{
  const int32_t login = LoginTo(DahuaRecorder);
  // Midnight to noon holds one file for each hour, starting on the hour and lasting 30 minutes,
  // which makes 12. Entry i is therefore the file of hour i.
  const SSearchResult all = Search(login, 1, 0, yesterdayAt(0), yesterdayAt(12));
  EXPECT_EQ(all.login, login);
  ASSERT_EQ(all.count, 12);
  // The whole name is matched because a later download reads the times back out of it. For hour 3
  // the time part is 03.00.00-03.30.00, and the folder for channel 1 is 001.
  const QRegularExpression name(QStringLiteral(
      R"(^/idea0/\d{4}-\d\d-\d\d/001/\d\d\.\d\d\.\d\d-\d\d\.\d\d\.\d\d\[[0-9a-f]+ [0-9a-f]+\]\[0 [1-4]\]\[1\]\.h264$)"));
  const QDate day = QDate::currentDate().addDays(-1);
  for (int i = 0; i < all.count; ++i) {
    const RecordSearchEntry& entry = all.entries[static_cast<size_t>(i)];
    SCOPED_TRACE(entry.FileName);
    EXPECT_TRUE(name.match(QString::fromLatin1(entry.FileName)).hasMatch());
    EXPECT_EQ(readInt(entry, 0), 1);
    EXPECT_GT(readInt(entry, 4), 0);
    EXPECT_EQ(readInt(entry, 8), 0);
    // The begin time starts at byte 120 and the end time 32 bytes later at 152, so the hours are
    // at 136 and 168. Entry 3 reads 3, 0, 0 for its begin and 3, 30, 0 for its end.
    EXPECT_EQ(readInt(entry, 120), day.year());
    EXPECT_EQ(readInt(entry, 124), day.month());
    EXPECT_EQ(readInt(entry, 128), day.day());
    EXPECT_EQ(readInt(entry, 136), i);
    EXPECT_EQ(readInt(entry, 140), 0);
    EXPECT_EQ(readInt(entry, 144), 0);
    EXPECT_EQ(readInt(entry, 152), day.year());
    EXPECT_EQ(readInt(entry, 168), i);
    EXPECT_EQ(readInt(entry, 172), 30);
    EXPECT_EQ(readInt(entry, 176), 0);
  }
  // Record type 2 takes the motion records only: every fourth, starting at the second hour.
  const SSearchResult motion = Search(login, 1, 2, yesterdayAt(0), yesterdayAt(12));
  // Hours 1, 5 and 9 fall into the span, so three entries remain of the twelve.
  ASSERT_EQ(motion.count, 3);
  EXPECT_EQ(readInt(motion.entries[0], 136), 1);
  EXPECT_EQ(readInt(motion.entries[1], 136), 5);
  // One page only, of the given capacity.
  EXPECT_EQ(Search(login, 1, 0, yesterdayAt(0), yesterdayAt(12), 5).count, 5);
}

TEST_F(DHConnectTest, ASearchWithNothingFoundOrAFailingDeviceSaysSoThroughTheCallback)
{
  const int32_t login = LoginTo(DahuaRecorder);
  // A day ahead of now, where no recording can exist, so the search succeeds and is empty.
  const uint32_t future = static_cast<uint32_t>(QDateTime::currentSecsSinceEpoch() + 86400);
  const SSearchResult nothing = Search(login, 0, 0, future, future + 3600);
  EXPECT_EQ(nothing.count, 0);
  EXPECT_TRUE(nothing.entries.empty());
  SDevEmuFaults failing;
  failing.searchFailure = true;
  // The fault is set only after the empty search, so the same login and channel now show the
  // difference between 0 and -1.
  ASSERT_TRUE(World().SetFaults(DahuaRecorder, failing));
  EXPECT_EQ(Search(login, 0, 0, yesterdayAt(0), yesterdayAt(12)).count, -1);
  // An id that was never given out is reported through the callback as well, not by the return
  // value of QueryRecord.
  EXPECT_EQ(Search(login + 40, 0, 0, yesterdayAt(0), yesterdayAt(12)).count, -1);
}

TEST_F(DHConnectTest, AFoundFileIsDownloadedByItsNameIntoANewFileOnly)
{
  const int32_t login = LoginTo(DahuaRecorder);
  // Only the file starting at 03:00 is found: the one that starts at 04:00, right at the end of
  // the span, is not included.
  const SSearchResult found = Search(login, 2, 0, yesterdayAt(3), yesterdayAt(4));
  ASSERT_EQ(found.count, 1);
  RecordFileEntry entry{};
  // BeginTime and EndTime stay zero on purpose. The transfer checked below still runs from 03:00
  // for 1800 seconds, so the connector must have taken both times from the name.
  std::memcpy(entry.FileName, found.entries[0].FileName, sizeof entry.FileName);
  entry.FileSize = found.entries[0].FileSize;
  entry.Channel = 2;
  QTemporaryDir folder;
  const QByteArray path = (folder.path() + QStringLiteral("/ch3.h264")).toLocal8Bit();
  CCollector<SPosition> positions;
  const int32_t handle = connector->DownLoadByRecordFile(login, 2, &entry, path.constData(), &onPosition, &positions);
  ASSERT_GT(handle, 0);
  const auto transfers = World().Transfers();
  ASSERT_EQ(transfers.size(), 1u);
  EXPECT_TRUE(transfers[0].download);
  EXPECT_EQ(transfers[0].channel, 2);
  EXPECT_EQ(transfers[0].begin, yesterdayAt(3));
  EXPECT_EQ(transfers[0].end, yesterdayAt(3) + 1800);
  // A done value of -1 is the last report and marks the end of the download. Until then the file
  // may still be growing, so its size is checked only afterwards.
  ASSERT_TRUE(positions.WaitUntil([](const std::vector<SPosition>& v) { return !v.empty() && v.back().done == -1; }));
  EXPECT_EQ(positions.Values().back().handle, handle);
  EXPECT_GT(QFile(QString::fromLocal8Bit(path)).size(), 0);
  // The handle stays valid after the download has finished and still has to be stopped. Handle 0
  // never names a download.
  EXPECT_EQ(connector->StopDownLoad(handle, 0, 0), 1);
  EXPECT_EQ(connector->StopDownLoad(0, 0, 0), 0);

  // The file is there now: a second download does not replace it.
  const qint64 size = QFile(QString::fromLocal8Bit(path)).size();
  EXPECT_EQ(connector->DownLoadByRecordFile(login, 2, &entry, path.constData(), &onPosition, &positions), 0);
  EXPECT_EQ(QFile(QString::fromLocal8Bit(path)).size(), size);
  // A name that is not one of the search's leaves the times zero: nothing to download.
  RecordFileEntry unnamed = entry;
  std::strcpy(unnamed.FileName, "ch03_20240101.dav");
  const QByteArray other = (folder.path() + QStringLiteral("/other.h264")).toLocal8Bit();
  EXPECT_EQ(connector->DownLoadByRecordFile(login, 2, &unnamed, other.constData(), &onPosition, &positions), 0);
  EXPECT_FALSE(QFile::exists(QString::fromLocal8Bit(other)));
  // A missing entry is refused with 0 as well, before anything is created at the path.
  EXPECT_EQ(connector->DownLoadByRecordFile(login, 2, nullptr, other.constData(), &onPosition, &positions), 0);
}

TEST_F(DHConnectTest, AFileIsPlayedByItsTimeSpanWithPauseSeekAndStop)
{
  const int32_t login = LoginTo(DahuaRecorder);
  RecordFileEntry entry{};
  // No file name is given: unlike the download by name, playback takes its span directly from
  // these two fields.
  entry.BeginTime = yesterdayAt(5);
  entry.EndTime = yesterdayAt(5) + 1800;
  // Both callbacks write into this local object, so the playback has to be stopped before the test
  // returns.
  SPlaybackSink sink;
  CStreamCollector& data = sink.data;
  EXPECT_EQ(connector->PlayBackByRecordFile(login, 1, nullptr, &onPlayPosition, &onPlayData, &sink), 0);
  const int32_t handle = connector->PlayBackByRecordFile(login, 1, &entry, &onPlayPosition, &onPlayData, &sink);
  ASSERT_GT(handle, 0);
  ASSERT_TRUE(data.WaitFor(3));
  EXPECT_EQ(data.Values()[0].handle, handle);
  EXPECT_TRUE(isKeyPicture(data.Values()[0].bytes));
  auto transfers = World().Transfers();
  // One transfer and not two: the call without an entry opened nothing on the device.
  ASSERT_EQ(transfers.size(), 1u);
  EXPECT_FALSE(transfers[0].download);
  EXPECT_EQ(transfers[0].channel, 1);
  EXPECT_EQ(transfers[0].begin, entry.BeginTime);
  EXPECT_EQ(transfers[0].end, entry.EndTime);
  EXPECT_EQ(connector->PlayBackPause(handle, 0, 0, 1), 1);
  // The list is fetched anew each time, because the copy taken above still holds the state from
  // before the pause.
  EXPECT_TRUE(World().Transfers()[0].paused);
  EXPECT_EQ(connector->PlayBackPause(handle, 0, 0, 0), 1);
  EXPECT_FALSE(World().Transfers()[0].paused);
  EXPECT_EQ(connector->PlayBackSeek(handle, 600, 0, 0, 0), 1);
  EXPECT_EQ(connector->StopPlayBack(0, 0, 0), 0);
  EXPECT_EQ(connector->StopPlayBack(handle, 0, 0), 1);
  // The count is taken right after the stop and compared again later, so any picture delivered
  // after StopPlayBack returned shows up.
  const size_t afterStop = data.Count();
  EXPECT_TRUE(World().Transfers().empty());
  EXPECT_EQ(data.Count(), afterStop);
  EXPECT_EQ(connector->StopPlayBack(handle, 0, 0), 0);
  // How many position reports arrive is left open, but those that do must carry the handle of this
  // playback.
  for (const SPosition& position : sink.positions.Values())
    EXPECT_EQ(position.handle, handle);
}

TEST_F(DHConnectTest, ALanSearchFillsAtMostTheSmallerOfCapacityAndTheCallersCount)
{
  struct Case {
    const char* name;
    int32_t capacity;
    int32_t count;
    int32_t expected;
  };
  // Three devices answer, so the result is the smallest of 3, the capacity and the count: 8 and 2
  // give 2, 1 and 8 give 1.
  const Case cases[] = {
      {"room for all", 8, 8, 3}, {"count smaller", 8, 2, 2}, {"capacity smaller", 1, 8, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tarsk_LanDeviceInfo devices[8]{};
    // This value goes both ways: the caller's limit on the way in, the number of filled records on
    // the way out. It is set again for each case for that reason.
    int32_t found = c.count;
    EXPECT_EQ(connector->SearchDevice(devices, c.capacity, &found, 200), 1);
    EXPECT_EQ(found, c.expected);
    for (int32_t i = 0; i < found; ++i) {
      EXPECT_EQ(devices[i].Vendor, DeviceVendorDahua);
      // The search reports type 0 for each device it finds, whereas a login to the camera gives 2.
      EXPECT_EQ(devices[i].DeviceType, 0);
      EXPECT_EQ(devices[i].Port, 37777);
      EXPECT_STREQ(devices[i].Mask, "255.0.0.0");
      EXPECT_STREQ(devices[i].Gateway, "127.0.0.1");
      EXPECT_STREQ(devices[i].SerialNo, devices[i].MAC);
      EXPECT_EQ(std::strncmp(devices[i].IP, "127.0.0.7", 9), 0);
      EXPECT_EQ(std::strncmp(devices[i].MAC, "02:76:00:00:00:", 15), 0);
    }
    // The first record after the filled ones must still be zero, which shows that nothing was
    // written past the reported number. The index is held at 7 in case all eight are filled.
    EXPECT_EQ(devices[found < 8 ? found : 7].Vendor, found < 8 ? 0 : DeviceVendorDahua);
  }
  // A count of zero on the way in is refused with 0, and so is a missing array, instead of being
  // taken as an empty success.
  int32_t found = 0;
  Tarsk_LanDeviceInfo one{};
  EXPECT_EQ(connector->SearchDevice(&one, 1, &found, 200), 0);
  EXPECT_EQ(connector->SearchDevice(nullptr, 1, &found, 200), 0);
}

TEST(DHConnectLanSearchTest, AnAnswerWithAnAddressOfFiveCharactersOrFewerIsSkippedAndNotCounted)
{
  DahuaNetApi api;
  // The search is the only function this test sets, so the answers come from the list above and
  // not from the emulator.
  api.SearchDevices = &shortAddressSearch;
  CDHConnect connector(api);
  Tarsk_LanDeviceInfo devices[4]{};
  int32_t found = 4;
  EXPECT_EQ(connector.SearchDevice(devices, 4, &found, 100), 1);
  // Of the three answers only the second is kept, and it moves to index 0: skipped answers leave
  // no gap in the array.
  ASSERT_EQ(found, 1);
  EXPECT_STREQ(devices[0].IP, "127.0.0.9");
  EXPECT_EQ(devices[1].Vendor, 0);
}

TEST_F(DHConnectTest, ClockAlarmListeningPtzAndRebootReachTheDevice)
{
  const int32_t login = LoginTo(DahuaRecorder);
  // Read after the login, which sets the clock too, so the one further entry belongs to SyncTime.
  const size_t clocks = World().ClockSets().size();
  EXPECT_EQ(connector->SyncTime(login), 1);
  EXPECT_EQ(World().ClockSets().size(), clocks + 1);

  EXPECT_EQ(connector->AlarmSubscribe(login, 1), 1);
  ASSERT_EQ(World().OpenLogins().size(), 1u);
  EXPECT_TRUE(World().OpenLogins()[0].alarmSubscribed);
  EXPECT_EQ(connector->AlarmSubscribe(login, 0), 1);
  EXPECT_FALSE(World().OpenLogins()[0].alarmSubscribed);

  const size_t ptzBefore = World().PtzLog().size();
  const size_t rebootsBefore = World().Reboots().size();
  // The first value arrives at the device as p1, and the 1 in fourth place as the stop flag.
  PtzParameters ptz{5, 0, 0, 1, {}};
  EXPECT_EQ(connector->PTZControl(login, 13, 3, &ptz, nullptr, 0, 0), 1);
  // Command 17 and a call without parameters are both refused before the device, so the log grows
  // by the one accepted command only.
  EXPECT_EQ(connector->PTZControl(login, 17, 3, &ptz, nullptr, 0, 0), 0);
  EXPECT_EQ(connector->PTZControl(login, 2, 3, nullptr, nullptr, 0, 0), 0);
  const auto calls = World().PtzLog();
  ASSERT_EQ(calls.size(), ptzBefore + 1);
  EXPECT_EQ(calls.back().deviceId, DahuaRecorder);
  EXPECT_EQ(calls.back().channel, 3);
  EXPECT_EQ(calls.back().command, 13);
  EXPECT_EQ(calls.back().p1, 5);
  EXPECT_TRUE(calls.back().stop);

  EXPECT_EQ(connector->MakeKeyFrame(login, 1, 0), 1);
  // The recorder's last channel is 3, so a key frame for channel 7 is refused.
  EXPECT_EQ(connector->MakeKeyFrame(login, 7, 0), 0);
  EXPECT_EQ(connector->Reboot(login), 1);
  ASSERT_EQ(World().Reboots().size(), rebootsBefore + 1);
  EXPECT_EQ(World().Reboots().back().deviceId, DahuaRecorder);
}

TEST_F(DHConnectTest, ADroppedDeviceReachesTheDisconnectCallbackWithItsLogin)
{
  CCollector<SDisconnect> disconnects;
  // The callback is registered through a general function type, so the connector must call it with
  // exactly the signature of onDisconnect; any other would be undefined behavior.
  connector->SetCallback(ConnectorCallbackDisconnect, reinterpret_cast<ConnectorCallback>(&onDisconnect),
                         &disconnects);
  // A second login stays open on another device: the report must name the recorder's login, and
  // the camera must not be reported.
  LoginTo(DahuaCamera);
  const int32_t login = LoginTo(DahuaRecorder);
  ASSERT_TRUE(World().DropDevice(DahuaRecorder));
  ASSERT_TRUE(disconnects.WaitFor(1));
  // Waiting ends at the first report. Letting the pending callbacks finish gives a second,
  // unwanted one the chance to be counted.
  World().DrainCallbacks();
  const auto values = disconnects.Values();
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0].reserved, 0);
  EXPECT_EQ(values[0].login, login);
  // The dropped login is already gone from the connector, so there is nothing left to log out.
  EXPECT_EQ(connector->Logout(login), 0);
}

TEST_F(DHConnectTest, OperationsTheConnectorDoesNotServeAnswerNotSupportedOrFalse)
{
  const int32_t login = LoginTo(DahuaRecorder);
  char buffer[64] = {};
  int32_t returned = 0;
  IpChangeRecord change{};
  Tarsk_LanDeviceInfo lan[1]{};
  int32_t found = 1;
  struct Case {
    const char* name;
    int32_t result;
    int32_t expected;
  };
  // The calls run while this table is built, in the order written, and the loop below only
  // compares. Refusals come in three forms: -25, 0 for calls that answer true or false, and -1 for
  // DownLoadByTime.
  const Case cases[] = {
      {"GetDevConfig", connector->GetDevConfig(login, 0, 0, 0, buffer, sizeof buffer, &returned), -25},
      {"SetDevConfig", connector->SetDevConfig(login, 0, 0, 0, buffer, sizeof buffer), -25},
      {"Reserved7", connector->Reserved7(0, 0, 0, 0, 0, 0, 0), 0},
      {"StartTalk", connector->StartTalk(login, 0, nullptr, nullptr), -25},
      {"StopTalk", connector->StopTalk(1, 0), 0},
      {"SendTalkData", connector->SendTalkData(1, buffer, 8), -25},
      {"PlayBackByTime", connector->PlayBackByTime(login, 0, 0, 1, nullptr, nullptr, nullptr, 0), -25},
      {"DownLoadByTime", connector->DownLoadByTime(login, 0, 0, 1, buffer, "/tmp", nullptr, 0, nullptr), -1},
      {"PlayBackFast", connector->PlayBackFast(1, 0, 1), 0},
      {"PlayBackSlow", connector->PlayBackSlow(1, 0, 1), 0},
      {"SearchDevice_V2", connector->SearchDevice_V2(lan, 1, &found, 100), 0},
      {"ModifyIPWithoutLogin", connector->ModifyIPWithoutLogin(&change), -25},
      {"QueryDeviceLog", connector->QueryDeviceLog(login, buffer, buffer, sizeof buffer, 0), -25},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.result, c.expected) << c.name;
}

TEST_F(DHConnectTest, TheFactoryMakesTheDahuaConnectorAndReleasesIt)
{
  // This object belongs to the factory and is separate from the fixture's own connector, so
  // releasing it leaves the fixture untouched.
  ISocketInterFace* first = GetConnector(0, DeviceVendorDahua);
  ASSERT_NE(first, nullptr);
  EXPECT_NE(dynamic_cast<CDHConnect*>(first), nullptr);
  EXPECT_EQ(GetConnector(7, DeviceVendorDahua), first);
  ReleaseConnector(DeviceVendorDahua);
  ISocketInterFace* second = GetConnector(0, DeviceVendorDahua);
  // Only checked for existence: a new object may be placed at the address of the released one, so
  // comparing it with the first pointer would prove nothing.
  EXPECT_NE(second, nullptr);
  ReleaseConnector(DeviceVendorDahua);
}

}  // namespace
