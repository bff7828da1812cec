// The gateway's wrappers, alarm records, alarm recording and automatic
// capture over the real core and the device emulator.
#include "GatewayTestSupport.h"

#include "DevEmuWorld.h"
#include "gateway/AlarmRecord.h"
#include "gateway/AlarmRecordHandle.h"
#include "gateway/AlarmSoundPlayer.h"
#include "gateway/AppSettings.h"
#include "gateway/AutoCapture.h"
#include "gateway/GlobalData.h"
#include "gateway/SqlLogManager.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <QFileInfo>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimerEvent>

#include <cstdio>
#include <thread>
#include <vector>

namespace {

// Drives the gateway against the real core, with emulated devices in place of cameras and
// recorders. Tests act through gateway(), the core or the emulator, then wait on m_recorder, which
// keeps the gateway's signals with their arguments and is cleared when only later ones should
// count. Since signals come from several threads, waiting for one is not enough where a queued
// call does the work: the alarm helpers also deliver the posted events. Timers of alarm records
// and of automatic capture are ticked by hand.
constexpr int kMakerMotion = 4;     // the maker's event numbers the emulator raises
// The gateway's own kinds differ: motion (4 here) arrives as kind 2 and video loss (5 here) as
// kind 0, the numbers used by fireAlarm(), alarmRows() and alarmRecordings().
constexpr int kMakerVideoLoss = 5;

}  // namespace

// Adds to the gateway fixture the steps these tests share: windows, a record disk, waits and
// alarms. A helper that uses ASSERT returns only from itself on failure, so a test wraps the call
// in ASSERT_NO_FATAL_FAILURE to stop as well.
class CGatewayDevEmuTest : public CGatewayTest {
protected:
  // Long enough that no alarm record ticks by itself: the tests deliver the
  // ticks, so sixteen seconds pass without waiting for them.
  static constexpr int kHeldTickMs = 3600 * 1000;

  void SetUp() override
  {
    // Set before the base fixture starts anything, so a record's timer gets the held interval;
    // tick() checks that it did.
    CAlarmRecord::setTickMs(kHeldTickMs);
    CGatewayTest::SetUp();
  }
  void TearDown() override
  {
    CGatewayTest::TearDown();
    // The interval is static and outlives the fixture, so the normal one is put back for tests
    // that follow in the process.
    CAlarmRecord::setTickMs(CAlarmRecord::kTickMs);
  }
  void registerWindows(int count)
  {
    for (int n = 0; n < count; ++n)
      Tarsk_Client_CreatePlayWindow(n, 0, 0);
  }
  // Counts every start report since the recorder was last cleared, so times is a total and not a
  // number of further starts. After a clear(), 1 means started again.
  bool waitStarted(int device, int channel, int times)
  {
    return waitFor([=] {
      int n = 0;
      for (const QVariantList& arguments : m_recorder->arguments("realPlayStarted(long,int,int)"))
        n += arguments.at(0).toLongLong() == device && arguments.at(1).toInt() == channel;
      return n >= times;
    });
  }
  // Record files go to a folder of the program directory.
  void useRecordDisk()
  {
    Tarsk_RecordSettings settings;
    settings.LeaveSpace = 1;
    ASSERT_TRUE(QDir().mkpath(homePath(QStringLiteral("records"))));
    settings.Disks.push_back(homePath(QStringLiteral("records")).toStdString());
    ASSERT_EQ(Tarsk_Client_SetRecordSettings(&settings), 1);
  }
  // The window records whatever it shows by a schedule of the whole day.
  static void recordByPlan(int window)
  {
    RecordPlan plan;
    plan.WindowNumber = window;
    plan.Enable = 1;
    plan.bDaysWeek = 1;
    ASSERT_EQ(Tarsk_Client_SetRecordPlan(&plan), 1);
  }
  int alarmsSeen() const { return m_recorder->count("alarmInfo(Tarsk_LogInfo)"); }
  // The spy sees the alarm on the emitting thread, where the handle's queued
  // call has already been posted: delivering the posted events runs it.
  void waitAlarmHandled(int seenBefore)
  {
    // seenBefore must be counted before the alarm is raised; a count taken afterwards could
    // already include it, and the wait would then run out.
    ASSERT_TRUE(waitFor([&] { return alarmsSeen() > seenBefore; }));
    QCoreApplication::sendPostedEvents();
  }
  // Fires an alarm event as the core's dispatcher would, from a thread.
  void fireAlarm(int kind, int device, int channel)
  {
    const int seen = alarmsSeen();
    // Running the callback on another thread makes the handle's call a queued one, as with a real
    // alarm, and the join makes sure the callback has returned before the wait.
    std::thread([=] {
      // The 8 marks an alarm event; the last argument hands the gateway back to the static
      // callback as a plain integer.
      CGlobalLogic::clientEventCallback(8, kind, device, channel, QDateTime::currentSecsSinceEpoch(), 1, 0, 0,
                                        reinterpret_cast<intptr_t>(gateway()));
    }).join();
    waitAlarmHandled(seen);
  }
  // Raises the maker's alarm event in the emulator and waits until the
  // gateway has handled it.
  void raiseAlarm(int emulated, int event, int channel)
  {
    const int seen = alarmsSeen();
    ASSERT_TRUE(CDevEmuWorld::Instance().RaiseAlarm(emulated, {event, channel, true}));
    waitAlarmHandled(seen);
  }
  // The same, repeated until the core, which subscribes to a device's
  // alarms after its login, passes one on.
  void raiseAlarmUntilHeard(int emulated, int event, int channel)
  {
    const int seen = alarmsSeen();
    // Up to 40 tries of half a second, about 20 seconds. More than one alarm may get through, so
    // only an alarm whose repeats do no harm fits here.
    for (int attempt = 0; attempt < 40 && alarmsSeen() == seen; ++attempt) {
      ASSERT_TRUE(CDevEmuWorld::Instance().RaiseAlarm(emulated, {event, channel, true}));
      waitFor([&] { return alarmsSeen() > seen; }, 500);
    }
    waitAlarmHandled(seen);
  }
  // Delivers n ticks of the record's timer, as n seconds would.
  static void tick(CAlarmRecord* record, int n)
  {
    // Timers are looked up in the dispatcher of the calling thread, so the record has to live
    // there.
    const QList<QAbstractEventDispatcher::TimerInfo> timers =
        QAbstractEventDispatcher::instance()->registeredTimers(record);
    ASSERT_EQ(timers.size(), 1);
    ASSERT_EQ(timers[0].interval, CAlarmRecord::tickMs());
    for (int i = 0; i < n; ++i) {
      // The event carries the real timer's id, and sendEvent() runs the handler before it returns,
      // so the record's state can be checked right after.
      QTimerEvent event(timers[0].timerId);
      QCoreApplication::sendEvent(record, &event);
    }
  }
  // The device channel's local record files that the core marked as alarm
  // recordings of the kind.
  static int alarmRecordings(int device, int channel, int kind)
  {
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    std::vector<Tarsk_RecordInfo> records(CGlobalLogic::kRecordSlots);
    int32_t count = static_cast<int32_t>(records.size());
    const int found = Tarsk_Client_QureyLocalRecordByChannel(device, channel, now - 3600, now + 3600, kind,
                                                             records.data(), &count);
    int marked = 0;
    // The smaller of the two numbers bounds the loop, and a negative result gives no turns, so a
    // failed query counts as 0 recordings.
    for (int i = 0; i < qMin(found, count); ++i)
      marked += records[static_cast<size_t>(i)].RecordType == kind;
    return marked;
  }
};

// The gateway emits from the core's and the search threads while the test
// reads on its own; two searches at once emitted from two threads. What
// each thread emitted is kept whole and once (the sanitisers watch the
// recorder's list while it grows).
TEST_F(CGatewayDevEmuTest, TheSignalRecorderKeepsEverySignalOfSeveralThreadsAtOnce)
{
  constexpr int kThreads = 4;
  constexpr int kEach = 500;
  m_recorder->clear();
  std::vector<std::thread> emitters;
  for (int t = 0; t < kThreads; ++t) {
    emitters.emplace_back([this, t] {
      Tarsk_LanDeviceInfo record;
      initLanDeviceInfo(&record);
      // The address carries the thread and the port its running number, so each signal tells where
      // it belongs: thread 2 with port 7 is the eighth signal of that thread.
      std::snprintf(record.IP, sizeof record.IP, "127.0.%d.1", t);
      for (int n = 0; n < kEach; ++n) {
        record.Port = n;
        emit gateway()->searchedOneDevice(record);
      }
    });
  }
  // Read while they write, as a test waiting for a signal does.
  int seen = 0;
  while (seen < kThreads * kEach)
    seen = m_recorder->count("searchedOneDevice(Tarsk_LanDeviceInfo)");
  for (std::thread& emitter : emitters)
    emitter.join();
  // The next port expected from each thread. Threads may interleave in any way, but a lost,
  // doubled or swapped signal breaks its own thread's count.
  int next[kThreads] = {};
  for (const QVariantList& arguments : m_recorder->arguments("searchedOneDevice(Tarsk_LanDeviceInfo)")) {
    const Tarsk_LanDeviceInfo record = arguments.at(0).value<Tarsk_LanDeviceInfo>();
    int thread = -1;
    ASSERT_EQ(std::sscanf(record.IP, "127.0.%d.1", &thread), 1);
    ASSERT_GE(thread, 0);
    ASSERT_LT(thread, kThreads);
    EXPECT_EQ(record.Port, next[thread]++) << "in the order its thread emitted them";
  }
  // A thread's last signals could be missing without breaking the order, which this catches.
  for (int t = 0; t < kThreads; ++t)
    EXPECT_EQ(next[t], kEach) << t;
}

TEST_F(CGatewayDevEmuTest, LoadDevicesAnnouncesEachGroupThenItsDevices)
{
  const int north = gateway()->addGroup(QStringLiteral("North"));
  ASSERT_GT(north, 0);
  const int camera = addEmulatedDevice(kCamera, 0);
  const int recorder = addEmulatedDevice(kRecorder, north);
  ASSERT_GT(camera, 0);
  ASSERT_GT(recorder, 0);
  QStringList order;
  // Destroyed before order, being declared after it, and the connections go with it, so no lambda
  // outlives the list it writes to.
  QObject context;
  QObject::connect(gateway(), &CGlobalLogic::clearAddedDevice, &context, [&] { order << QStringLiteral("clear"); });
  QObject::connect(gateway(), &CGlobalLogic::groupAdded, &context,
                   [&](Tarsk_DeviceGroupInfo g) { order << QStringLiteral("group %1").arg(g.ID); });
  QObject::connect(gateway(), &CGlobalLogic::deviceAdded, &context,
                   [&](Tarsk_DeviceInfo d) { order << QStringLiteral("device %1").arg(d.ID); });
  // The order is read with no wait in between, so the signals must be emitted during the call
  // itself.
  EXPECT_EQ(gateway()->loadDevices(), 0);
  // Group 0 is announced although the test never added it; it holds the camera, which was added
  // with group 0.
  EXPECT_EQ(order.join(QStringLiteral(", ")).toStdString(),
            QStringLiteral("clear, group 0, device %1, group %2, device %3").arg(camera).arg(north).arg(recorder)
                .toStdString());
}

TEST_F(CGatewayDevEmuTest, RemoveGroupRemovesItsDevicesFirstAndARefusalNothing)
{
  const int north = gateway()->addGroup(QStringLiteral("North"));
  ASSERT_GT(north, 0);
  const int camera = addEmulatedDevice(kCamera, north);
  const int recorder = addEmulatedDevice(kRecorder, north);
  ASSERT_GT(recorder, 0);
  QStringList order;
  QObject context;
  QObject::connect(gateway(), &CGlobalLogic::deviceRemoved, &context,
                   [&](Tarsk_DeviceInfo d) { order << QStringLiteral("device %1").arg(d.ID); });
  QObject::connect(gateway(), &CGlobalLogic::groupRemoved, &context,
                   [&](long g) { order << QStringLiteral("group %1").arg(g); });
  EXPECT_GT(gateway()->removeGroup(north), 0);
  EXPECT_EQ(order.join(QStringLiteral(", ")).toStdString(),
            QStringLiteral("device %1, device %2, group %3").arg(camera).arg(recorder).arg(north).toStdString());
  order.clear();
  EXPECT_LE(gateway()->removeGroup(north), 0);
  EXPECT_TRUE(order.isEmpty());
}

TEST_F(CGatewayDevEmuTest, LocalRecordSearchWithoutFilesGivesOneEmptyRecord)
{
  const QDateTime now = QDateTime::currentDateTime();
  // Finding nothing is still answered by a signal, with a blank record and -1 as the last
  // argument, so a listener learns that the search is over.
  EXPECT_LE(gateway()->queryLocalRecordByChannel(1, 0, now.addDays(-1), now, 0), 0);
  const QList<QVariantList> arrived = m_recorder->arguments("recordSearched(long,long,Tarsk_RecordInfo,int)");
  ASSERT_EQ(arrived.size(), 1);
  EXPECT_TRUE(sameArgument(arrived[0].at(2), QVariant::fromValue(Tarsk_RecordInfo{})));
  EXPECT_EQ(arrived[0].at(3).toInt(), -1);
}

TEST_F(CGatewayDevEmuTest, APictureSizeNamesItsWindowThenTheWidthAndHeightOfThePicture)
{
  // The recorder's second channel in the third window: no value of the
  // answer can stand in for another.
  registerWindows(3);
  const int recorder = addEmulatedDevice(kRecorder);
  ASSERT_TRUE(waitLoggedIn(recorder));
  // The arguments are device, channel, window and stream: 1 is the channel and 2 the window.
  gateway()->startPreview(recorder, 1, 2, 0);
  ASSERT_TRUE(waitFor([&] { return !m_recorder->arguments("resolutionChanged(int,int,int)").isEmpty(); }));
  for (const QVariantList& arguments : m_recorder->arguments("resolutionChanged(int,int,int)")) {
    EXPECT_EQ(arguments.at(0).toInt(), 2) << "the window";
    EXPECT_EQ(arguments.at(1).toInt(), 352) << "the emulated picture's width";
    EXPECT_EQ(arguments.at(2).toInt(), 288) << "the emulated picture's height";
  }
}

TEST_F(CGatewayDevEmuTest, PreviewDropAndReconnectReopenTheWindowOnce)
{
  registerWindows(4);
  const int camera = addEmulatedDevice(kCamera);
  ASSERT_TRUE(waitLoggedIn(camera));
  gateway()->startPreview(camera, 0, 0, 0);
  ASSERT_TRUE(waitStarted(camera, 0, 1));
  // Forgets the first start, so the waits below can only be met by the start after the reconnect.
  m_recorder->clear();
  ASSERT_TRUE(CDevEmuWorld::Instance().DropDevice(kCamera));
  // Waiting for the close first makes sure the gateway has noticed the drop before the login is
  // awaited.
  ASSERT_TRUE(waitFor([&] { return m_recorder->count("closeVideoByDeviceDisConnect(long,int,int,int)") >= 1; }));
  ASSERT_TRUE(waitLoggedIn(camera));
  ASSERT_TRUE(waitStarted(camera, 0, 1));
  const auto reopenedWindows = [&] {
    int reopened = 0;
    for (const QVariantList& arguments : m_recorder->arguments("showVideoRsp(int,long)"))
      reopened += arguments.at(0).toInt() == 0;
    return reopened;
  };
  // The window's picture is its own event, which may come after the start
  // report; a second reopen would follow within the settle.
  ASSERT_TRUE(waitFor([&] { return reopenedWindows() >= 1; }));
  settle(1500);
  EXPECT_EQ(reopenedWindows(), 1);
  int entries = 0;
  for (const PreviewEntry& entry : CGlobalData::instance()->previews())
    entries += entry.window == 0 && entry.deviceId == camera;
  EXPECT_EQ(entries, 1);
  int window = -1;
  int stream = -1;
  EXPECT_FALSE(CGlobalData::instance()->findClosedPreview(camera, 0, window, stream));
}

// A rename logs the device in again: what played of it plays again in the
// same windows, with the same streams, and only that.
TEST_F(CGatewayDevEmuTest, EditingADeviceRestartsWhatPlayedOfItInItsWindows)
{
  registerWindows(4);
  const int recorder = addEmulatedDevice(kRecorder);
  const int camera = addEmulatedDevice(kCamera);
  ASSERT_TRUE(waitLoggedIn(recorder));
  ASSERT_TRUE(waitLoggedIn(camera));
  // Window and stream differ from the channel number in both recorder previews, so a restart that
  // mixes them up or falls back to a default shows in the checks: channel 0 belongs in window 2
  // with stream 1, channel 1 in window 3 with stream 0.
  gateway()->startPreview(recorder, 0, 2, 1);
  gateway()->startPreview(recorder, 1, 3, 0);
  gateway()->startPreview(camera, 0, 0, 0);
  ASSERT_TRUE(waitStarted(recorder, 0, 1));
  ASSERT_TRUE(waitStarted(recorder, 1, 1));
  m_recorder->clear();

  Tarsk_DeviceInfo record{};
  // The stored record is read first so that only the name changes and everything else goes back as
  // it was.
  ASSERT_EQ(gateway()->getDeviceInfo(recorder, &record), 1);
  std::snprintf(record.Name, sizeof record.Name, "%s", "Renamed recorder");
  ASSERT_GT(gateway()->editDevice(recorder, record), 0);
  ASSERT_TRUE(waitStarted(recorder, 0, 1));
  ASSERT_TRUE(waitStarted(recorder, 1, 1));
  ASSERT_TRUE(waitFor([] { return Tarsk_Client_IsWindowPlaying(2) && Tarsk_Client_IsWindowPlaying(3); }));
  QList<PreviewEntry> previews;
  for (const PreviewEntry& entry : CGlobalData::instance()->previews())
    if (entry.deviceId == recorder)
      previews.append(entry);
  ASSERT_EQ(previews.size(), 2);
  for (const PreviewEntry& entry : previews)
    EXPECT_EQ(entry.window, entry.channel == 0 ? 2 : 3) << "channel " << entry.channel;
  for (const PreviewEntry& entry : previews)
    EXPECT_EQ(entry.stream, entry.channel == 0 ? 1 : 0) << "channel " << entry.channel;
  EXPECT_TRUE(Tarsk_Client_IsWindowPlaying(0)) << "the other device plays on";
  ASSERT_EQ(gateway()->getDeviceInfo(recorder, &record), 1);
  EXPECT_STREQ(record.Name, "Renamed recorder");
}

TEST_F(CGatewayDevEmuTest, ManualRecordOnAFreshWindowRecords)
{
  registerWindows(2);
  ASSERT_NO_FATAL_FAILURE(useRecordDisk());
  const int camera = addEmulatedDevice(kCamera);
  ASSERT_TRUE(waitLoggedIn(camera));
  gateway()->startPreview(camera, 0, 0, 0);
  ASSERT_TRUE(waitStarted(camera, 0, 1));
  // The same call starts and stops, and returns 1 both times, so the recording state is read from
  // the core separately.
  EXPECT_EQ(gateway()->toggleManualRecord(0), 1);
  EXPECT_TRUE(waitFor([&] {
    for (const QVariantList& arguments : m_recorder->arguments("updateRecordStatus(long,int,int,bool)"))
      if (arguments.at(2).toInt() == 0 && arguments.at(3).toBool())
        return true;
    return false;
  }));
  EXPECT_TRUE(waitFor([] { return Tarsk_Client_isRecording(0) == 1; }));
  EXPECT_EQ(gateway()->toggleManualRecord(0), 1);
  EXPECT_TRUE(waitFor([] { return Tarsk_Client_isRecording(0) == 0; }));
}

TEST_F(CGatewayDevEmuTest, MotionAlarmPlaysItsSoundAndVideoLossWritesOneRow)
{
  // Both alarms are on but only motion has a sound, so each of the two effects can be traced to
  // one alarm.
  setSettingAlarmMotionDetect(true);
  setSettingAlarmVideoLoss(true);
  setSettingSoundMotionDetect(true);
  setSettingSoundVideoLoss(false);
  CGlobalData::instance()->setSoundDir(homePath(QStringLiteral("sound/en_US/")));
  QStringList played;
  QObject context;
  QObject::connect(CAlarmSoundPlayer::instance(), &CAlarmSoundPlayer::played, &context,
                   [&](const QString& path) { played << path; });
  const int camera = addEmulatedDevice(kCamera);
  ASSERT_TRUE(waitLoggedIn(camera));
  settle(500);
  ASSERT_TRUE(CDevEmuWorld::Instance().RaiseAlarm(kCamera, {kMakerMotion, 0, true}));
  ASSERT_TRUE(waitFor([&] { return m_recorder->count("alarmInfo(Tarsk_LogInfo)") >= 1; }));
  ASSERT_TRUE(CDevEmuWorld::Instance().RaiseAlarm(kCamera, {kMakerVideoLoss, 0, true}));
  ASSERT_TRUE(waitFor([&] { return m_recorder->count("alarmInfo(Tarsk_LogInfo)") >= 2; }));
  EXPECT_TRUE(waitFor([&] { return alarmRows(0) == 1; }));
  EXPECT_EQ(alarmRows(2), 0);
  EXPECT_EQ(played, QStringList{homePath(QStringLiteral("sound/en_US/motion.wav"))});
}

TEST_F(CGatewayDevEmuTest, AlarmRecordingHoldsAChannelBusyForSixteenTicks)
{
  setSettingAlarmMotionDetect(true);
  setSettingAlarmVideoLoss(true);
  setSettingAlarmIOAlarm(true);
  setSettingAlarmRecord(true);
  CAlarmRecordHandle* handle = CAlarmRecordHandle::instance();
  // Device 7 was never added: the callback is called directly, so the rules can be tested with no
  // device or recording behind them.
  ASSERT_NO_FATAL_FAILURE(fireAlarm(0, 7, 0));
  EXPECT_EQ(handle->record(7, 0), nullptr) << "video loss never records";
  ASSERT_NO_FATAL_FAILURE(fireAlarm(2, 7, 0));
  ASSERT_NE(handle->record(7, 0), nullptr);
  CAlarmRecord* first = handle->record(7, 0);
  EXPECT_FALSE(first->isIdle());
  EXPECT_EQ(first->kind(), 2);
  ASSERT_NO_FATAL_FAILURE(fireAlarm(1, 7, 1));
  ASSERT_NE(handle->record(7, 1), nullptr);
  EXPECT_NE(handle->record(7, 1), first) << "one record per channel";
  ASSERT_NO_FATAL_FAILURE(tick(first, 5));
  // An alarm on a busy record does not start the count anew. Otherwise the record, now at tick 5,
  // would be busy until tick 21, not 16.
  ASSERT_NO_FATAL_FAILURE(fireAlarm(1, 7, 0));
  EXPECT_FALSE(first->isIdle());
  EXPECT_EQ(first->kind(), 2) << "the creating alarm's kind stays";
  ASSERT_NO_FATAL_FAILURE(tick(first, 10));
  EXPECT_FALSE(first->isIdle()) << "busy through the fifteenth tick";
  ASSERT_NO_FATAL_FAILURE(tick(first, 1));
  EXPECT_TRUE(first->isIdle()) << "idle at the sixteenth tick";
  EXPECT_FALSE(handle->record(7, 1)->isIdle()) << "the other channel keeps its own ticks";
  // The record object is kept and used again, so first is still valid here.
  ASSERT_NO_FATAL_FAILURE(fireAlarm(2, 7, 0));
  EXPECT_FALSE(first->isIdle()) << "a later alarm starts a second recording";

  setSettingAlarmRecord(false);
  // Device 8 has had no alarm yet, so a record found for it could only come from this one.
  ASSERT_NO_FATAL_FAILURE(fireAlarm(2, 8, 0));
  EXPECT_EQ(handle->record(8, 0), nullptr);
}

TEST_F(CGatewayDevEmuTest, AlarmsMarkTheRunningPlanRecordingOncePerSixteenSeconds)
{
  setSettingAlarmMotionDetect(true);
  setSettingAlarmVideoLoss(true);
  setSettingAlarmRecord(true);
  registerWindows(2);
  ASSERT_NO_FATAL_FAILURE(useRecordDisk());
  const int recorder = addEmulatedDevice(kRecorder);
  ASSERT_TRUE(waitLoggedIn(recorder));
  for (int channel : {0, 1}) {
    gateway()->startPreview(recorder, channel, channel, 0);
    ASSERT_TRUE(waitStarted(recorder, channel, 1));
    ASSERT_NO_FATAL_FAILURE(recordByPlan(channel));
  }
  // Alarms mark a recording that is already running, so both must run before the first alarm.
  ASSERT_TRUE(waitFor([] { return Tarsk_Client_isRecording(0) == 1 && Tarsk_Client_isRecording(1) == 1; }));
  CAlarmRecordHandle* handle = CAlarmRecordHandle::instance();

  // Video loss is the one to repeat until heard: it never records, so extra alarms add nothing to
  // the counts below.
  ASSERT_NO_FATAL_FAILURE(raiseAlarmUntilHeard(kRecorder, kMakerVideoLoss, 0));
  EXPECT_EQ(handle->record(recorder, 0), nullptr) << "video loss never records";
  setSettingAlarmRecord(false);
  ASSERT_NO_FATAL_FAILURE(raiseAlarm(kRecorder, kMakerMotion, 0));
  EXPECT_EQ(handle->record(recorder, 0), nullptr) << "alarm recording switched off";
  setSettingAlarmRecord(true);

  ASSERT_NO_FATAL_FAILURE(raiseAlarm(kRecorder, kMakerMotion, 0));  // 0 s
  ASSERT_TRUE(waitFor([&] { return alarmRecordings(recorder, 0, 2) == 1; }));
  CAlarmRecord* first = handle->record(recorder, 0);
  ASSERT_NE(first, nullptr);
  ASSERT_NO_FATAL_FAILURE(raiseAlarm(kRecorder, kMakerMotion, 1));
  EXPECT_TRUE(waitFor([&] { return alarmRecordings(recorder, 1, 2) == 1; })) << "each channel records";
  ASSERT_NO_FATAL_FAILURE(tick(first, 5));
  ASSERT_NO_FATAL_FAILURE(raiseAlarm(kRecorder, kMakerMotion, 0));  // 5 s
  // 5 and 11 ticks make the sixteen that end the first recording, though an alarm came between.
  ASSERT_NO_FATAL_FAILURE(tick(first, 11));
  ASSERT_TRUE(first->isIdle());
  ASSERT_NO_FATAL_FAILURE(raiseAlarm(kRecorder, kMakerMotion, 0));  // 17 s
  EXPECT_TRUE(waitFor([&] { return alarmRecordings(recorder, 0, 2) >= 2; }));

  // The core handles the markings in order: once a marking of an own kind
  // has arrived, every alarm's marking before it has too.
  const qint64 now = QDateTime::currentSecsSinceEpoch();
  // Kind 1 is raised nowhere else in this test, so its arrival on channel 1 can only be this
  // marking.
  Tarsk_Client_StartAlarmRecord(recorder, 1, 1, static_cast<int32_t>(now), static_cast<int32_t>(now));
  ASSERT_TRUE(waitFor([&] { return alarmRecordings(recorder, 1, 1) == 1; }));
  EXPECT_EQ(alarmRecordings(recorder, 0, 2), 2) << "the alarm at 5 s marked nothing";
  EXPECT_EQ(alarmRecordings(recorder, 1, 2), 1);
  EXPECT_EQ(alarmRecordings(recorder, 0, 1) + alarmRecordings(recorder, 0, 0), 0)
      << "no other kind; video loss and the switched-off alarm marked nothing";
}

TEST_F(CGatewayDevEmuTest, AutoCaptureKeepsSnapshotsUnderTheCaptureFolder)
{
  const QString folder = homePath(QStringLiteral("captures"));
  const QDateTime at = QDateTime::currentDateTime();
  // Names that try to climb out with either slash, hide the folder with a leading dot or carry a
  // control character.
  for (const QString& name : {QStringLiteral("../../x"), QStringLiteral("a/b"), QStringLiteral("..\\c"),
                              QStringLiteral(".hidden"), QStringLiteral("tab\tname")}) {
    const QString path = QDir::cleanPath(CAutoCapture::snapshotPath(folder, name, 0, at));
    EXPECT_TRUE(path.startsWith(folder + QStringLiteral("/"))) << path.toStdString();
    EXPECT_EQ(QFileInfo(path).dir().dirName(), QFileInfo(path).dir().dirName().section(QLatin1Char('/'), -1));
    // One slash means one folder for the device and the file in it, so a slash in the name made no
    // further level.
    EXPECT_EQ(QDir(folder).relativeFilePath(path).count(QLatin1Char('/')), 1) << path.toStdString();
  }
  // Slashes become underscores and so does a leading dot, while the other dots stay: ../../x gives
  // _._.._x.
  EXPECT_EQ(CAutoCapture::folderNameOf(QStringLiteral("../../x")), QStringLiteral("_._.._x"));
  EXPECT_EQ(CAutoCapture::folderNameOf(QStringLiteral("a/b")), QStringLiteral("a_b"));
  EXPECT_TRUE(CAutoCapture::snapshotPath(folder, QStringLiteral("Cam"), 0, at)
                  .endsWith(at.toString(QStringLiteral("yyyyMMddhhmmsszzz")) + QStringLiteral(".bmp")));
}

TEST_F(CGatewayDevEmuTest, AutoCaptureTimerIsReplacedAndNeverBelowThirtySeconds)
{
  CAutoCapture* capture = CAutoCapture::instance();
  // The second argument is in seconds. 0 and 10 are both raised to 30, and 45 gives 45000 ms.
  capture->onAutoCapture(true, 0);
  EXPECT_TRUE(capture->isRunning());
  EXPECT_EQ(capture->intervalMs(), 30000);
  capture->onAutoCapture(true, 10);
  EXPECT_EQ(capture->intervalMs(), 30000);
  capture->onAutoCapture(true, 45);
  EXPECT_EQ(capture->intervalMs(), 45000);
  capture->onAutoCapture(false, 45);
  EXPECT_FALSE(capture->isRunning());
}

TEST_F(CGatewayDevEmuTest, AutoCaptureOfTwoWindowsWritesTwoFiles)
{
  registerWindows(2);
  const QString folder = homePath(QStringLiteral("captures"));
  ASSERT_EQ(gateway()->setCapturePath(folder), 1);
  const int recorder = addEmulatedDevice(kRecorder);
  ASSERT_TRUE(waitLoggedIn(recorder));
  gateway()->startPreview(recorder, 0, 0, 0);
  gateway()->startPreview(recorder, 1, 1, 0);
  ASSERT_TRUE(waitStarted(recorder, 0, 1));
  ASSERT_TRUE(waitStarted(recorder, 1, 1));
  Tarsk_DeviceInfo info{};
  ASSERT_EQ(gateway()->getDeviceInfo(recorder, &info), 1);
  // Folders are named after the device name made fit for a path, plus _1 for channel 0 and _2 for
  // channel 1.
  const QString device = folder + QStringLiteral("/") + CAutoCapture::folderNameOf(QString::fromLocal8Bit(info.Name));
  // A window is captured once it has a picture, which its size announces.
  ASSERT_TRUE(waitFor([&] {
    QSet<int> sized;
    for (const QVariantList& arguments : m_recorder->arguments("resolutionChanged(int,int,int)"))
      sized.insert(arguments.at(0).toInt());
    return sized.contains(0) && sized.contains(1);
  }));
  CAutoCapture* capture = CAutoCapture::instance();
  // At the shortest interval of 30 seconds no real tick is due in the moment before it is switched
  // off, so the one sent by hand is the only one.
  capture->onAutoCapture(true, CAutoCapture::kMinimumSeconds);
  const QList<QAbstractEventDispatcher::TimerInfo> timers =
      QAbstractEventDispatcher::instance()->registeredTimers(capture);
  ASSERT_EQ(timers.size(), 1);
  QTimerEvent tick(timers[0].timerId);
  QCoreApplication::sendEvent(capture, &tick);
  capture->onAutoCapture(false, 0);
  const auto snapshots = [&](int channel) {
    return QDir(device + QStringLiteral("_%1").arg(channel)).entryList({QStringLiteral("*.bmp")}, QDir::Files).size();
  };
  EXPECT_TRUE(waitFor([&] { return snapshots(1) == 1 && snapshots(2) == 1; }))
      << device.toStdString() << ": " << snapshots(1) << " and " << snapshots(2) << " in one tick";
  // A capture into the core's own file is announced; once its announcement
  // is here, one of the tick's captures would have been too.
  ASSERT_EQ(Tarsk_Client_CaptureByWnd(0, 0, nullptr), 1);
  const auto announced = [&] { return m_recorder->arguments("capturePicture(long,int,int,QString)"); };
  ASSERT_TRUE(waitFor([&] {
    for (const QVariantList& arguments : announced())
      if (!arguments.at(3).toString().startsWith(device))
        return true;
    return false;
  }));
  // The only announcement is the direct capture, told apart by a path outside the device's
  // folders.
  EXPECT_EQ(announced().size(), 1) << "the tick's files are not announced";
}

namespace {

QString lastInfoOf(int subType)
{
  const QString path = CSqlLogManager::instance()->databasePath();
  QString info;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("gateway-info"));
    db.setDatabaseName(path);
    if (db.open()) {
      QSqlQuery query(db);
      // The highest rowid is the latest row. With no row or no open file the result is empty, so
      // callers can poll.
      if (query.exec(QStringLiteral("SELECT Info FROM operateLogInfo WHERE SubLogType = %1 ORDER BY rowid DESC")
                         .arg(subType)) &&
          query.next())
        info = query.value(0).toString();
    }
    db.close();
  }
  // Qt wants no QSqlDatabase or QSqlQuery left on a connection when it is removed, which is why
  // the block above ends first.
  QSqlDatabase::removeDatabase(QStringLiteral("gateway-info"));
  return info;
}

}  // namespace

TEST_F(CGatewayDevEmuTest, PlaybackRecordsSkipDeviceZeroAndNameUnknownTexts)
{
  // The third argument selects the sub type, 0 giving 7 and 1 giving 8; the fourth selects the
  // text, 0 being local playback.
  gateway()->logPlayback(5, 1, 0, 0);
  EXPECT_TRUE(waitFor([] { return lastInfoOf(7) == CGlobalLogic::tr("Local Playback"); }));
  gateway()->logPlayback(0, 3, 0, 1);
  // The skipped call for device 0 must leave the last device and channel as the first call set
  // them.
  EXPECT_EQ(gateway()->lastPlaybackDevice(), 5);
  EXPECT_EQ(gateway()->lastPlaybackChannel(), 1);
  // 5 has no text of its own and is written as the fallback word.
  gateway()->logPlayback(6, 2, 1, 5);
  EXPECT_TRUE(waitFor([] { return lastInfoOf(8) == CGlobalLogic::tr("Unknow"); }));
  EXPECT_EQ(gateway()->lastPlaybackDevice(), 6);
  EXPECT_EQ(operationRows(7), 1) << "device 0 writes nothing";
}

TEST_F(CGatewayDevEmuTest, LogRetentionFollowsTheUsersSettingWithAFloorOfThirty)
{
  const struct {
    const char* text;  // System/LogSavingdays, null for a missing key
    int days;
  } table[] = {{"7", 30}, {"45", 45}, {nullptr, 30}};
  for (const auto& row : table) {
    writeHomeFile(QStringLiteral("data/users/admin/config.ini"),
                  row.text ? QByteArray("[System]\nLogSavingdays=") + row.text + "\n" : QByteArray("[System]\n"));
    // Starts each row from 1, a value no row expects, so that the result of one row cannot pass
    // for that of the next.
    CSqlLogManager::instance()->setLogSavingDays(1);
    std::thread([this] {
      CGlobalLogic::clientEventCallback(3, 21, -1, -1, -1, 0, 0, 0, reinterpret_cast<intptr_t>(gateway()));
    }).join();
    // Read straight after the join with no events delivered, so the callback itself must apply the
    // setting.
    EXPECT_EQ(CSqlLogManager::instance()->logSavingDays(), row.days) << (row.text ? row.text : "missing");
  }
}

TEST_F(CGatewayDevEmuTest, AddDeviceRefusedAtAThousandDevicesEmitsNothing)
{
  Tarsk_Client_EnableAutoModDeviceIP(0);
  int added = 0;
  for (int n = 0; n < 1000; ++n) {
    // The third part steps every 250 devices and the fourth runs from 1 to 250, so n = 999 gives
    // 13 and 250 and no address comes twice.
    const QString address = QStringLiteral("127.0.%1.%2").arg(10 + n / 250).arg(1 + n % 250);
    added += Tarsk_Client_AddDeviceByIP(address.toLatin1().constData(), 9000, "admin", "admin", 0,
                                        QByteArray("full").append(QByteArray::number(n)).constData(), 0) > 0;
  }
  // With fewer devices in place the refusal below would not be due to the full list.
  ASSERT_EQ(added, 1000);
  m_recorder->clear();
  // A third part of 9 is outside the range used above, so the refusal cannot come from a repeated
  // address.
  EXPECT_EQ(gateway()->addDevice(0, 0, QStringLiteral("127.0.9.1"), 9000, QString(), QStringLiteral("admin"),
                                 QStringLiteral("admin"), QStringLiteral("one too many"), 0),
            -100);
  settle(100);
  EXPECT_EQ(m_recorder->count("deviceAdded(Tarsk_DeviceInfo)"), 0);
}
