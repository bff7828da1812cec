// The gateway's wrappers, alarm records, alarm recording and automatic
// capture over the real core and the device emulator.
#include "GatewayTestSupport.h"

#include "AlarmRecord.h"
#include "AlarmRecordHandle.h"
#include "AlarmSoundPlayer.h"
#include "AppSettings.h"
#include "AutoCapture.h"
#include "DevEmuWorld.h"
#include "GlobalData.h"
#include "SqlLogManager.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <thread>

namespace {

constexpr int kMakerMotion = 4;     // the maker's event numbers the emulator raises
constexpr int kMakerVideoLoss = 5;

}  // namespace

// Adds to the gateway fixture the waiting and alarm helpers of these tests. Most checks read the
// signals noted by m_recorder, which keep adding up until clear() is called.
class CGatewayDevEmuTest : public CGatewayTest {
protected:
  void registerWindows(int count)
  {
    for (int n = 0; n < count; ++n)
      Tarsk_Client_CreatePlayWindow(n, 0, 0);
  }
  bool waitStarted(int device, int channel, int times)
  {
    // Counts the start signals for this device and channel since the recorder was last cleared, so
    // times is a total and not a number of further starts. Two windows on one channel count as 2.
    return waitFor([=] {
      int n = 0;
      for (const QVariantList& arguments : m_recorder->arguments("realPlayStarted(long,int,int)"))
        n += arguments.at(0).toLongLong() == device && arguments.at(1).toInt() == channel;
      return n >= times;
    });
  }
  // Fires an alarm event as the core's dispatcher would, from a thread.
  void fireAlarm(int kind, int device, int channel)
  {
    // The static callback receives the gateway as an integer in its last argument. Joining means
    // that the callback has returned before the test goes on.
    std::thread([=] {
      CGlobalLogic::clientEventCallback(8, kind, device, channel, QDateTime::currentSecsSinceEpoch(), 1, 0, 0,
                                        reinterpret_cast<intptr_t>(gateway()));
    }).join();
    // Signals raised on another thread are queued for the receivers living on this one, so the
    // event loop must run before their effects can be checked.
    settle(50);
  }
};

TEST_F(CGatewayDevEmuTest, LoadDevicesAnnouncesEachGroupThenItsDevices)
{
  const int north = gateway()->addGroup(QStringLiteral("North"));
  ASSERT_GT(north, 0);
  const int camera = addEmulatedDevice(kCamera, 0);
  const int recorder = addEmulatedDevice(kRecorder, north);
  ASSERT_GT(camera, 0);
  ASSERT_GT(recorder, 0);
  QStringList order;
  // Declared after order and therefore destroyed before it. Its end drops the connections, so no
  // lambda can write into a list that is already gone.
  QObject context;
  QObject::connect(gateway(), &CGlobalLogic::clearAddedDevice, &context, [&] { order << QStringLiteral("clear"); });
  QObject::connect(gateway(), &CGlobalLogic::groupAdded, &context,
                   [&](Tarsk_DeviceGroupInfo g) { order << QStringLiteral("group %1").arg(g.ID); });
  QObject::connect(gateway(), &CGlobalLogic::deviceAdded, &context,
                   [&](Tarsk_DeviceInfo d) { order << QStringLiteral("device %1").arg(d.ID); });
  EXPECT_EQ(gateway()->loadDevices(), 0);
  // The steps are joined into one string, so a failure prints the whole sequence. Group 0 comes
  // with its camera before the next group is announced, so a listener knows a group before its
  // devices.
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
  // Devices are reported before their group, so a listener can still find the group while it takes
  // the devices out.
  EXPECT_GT(gateway()->removeGroup(north), 0);
  EXPECT_EQ(order.join(QStringLiteral(", ")).toStdString(),
            QStringLiteral("device %1, device %2, group %3").arg(camera).arg(recorder).arg(north).toStdString());
  order.clear();
  // The group is gone by now, so the second call is refused and must not emit anything.
  EXPECT_LE(gateway()->removeGroup(north), 0);
  EXPECT_TRUE(order.isEmpty());
}

TEST_F(CGatewayDevEmuTest, LocalRecordSearchWithoutFilesGivesOneEmptyRecord)
{
  const QDateTime now = QDateTime::currentDateTime();
  // A search that finds nothing still answers with one signal, an empty record with -1 as its last
  // argument, so a waiting listener gets a reply.
  EXPECT_LE(gateway()->queryLocalRecordByChannel(1, 0, now.addDays(-1), now, 0), 0);
  const QList<QVariantList> arrived = m_recorder->arguments("recordSearched(long,long,Tarsk_RecordInfo,int)");
  ASSERT_EQ(arrived.size(), 1);
  EXPECT_TRUE(sameArgument(arrived[0].at(2), QVariant::fromValue(Tarsk_RecordInfo{})));
  EXPECT_EQ(arrived[0].at(3).toInt(), -1);
}

TEST_F(CGatewayDevEmuTest, PreviewDropAndReconnectReopenTheWindowOnce)
{
  registerWindows(4);
  const int camera = addEmulatedDevice(kCamera);
  ASSERT_TRUE(waitLoggedIn(camera));
  gateway()->startPreview(camera, 0, 0, 0);
  ASSERT_TRUE(waitStarted(camera, 0, 1));
  // Drops the signals of the first opening. What is counted from here on belongs to the reconnect.
  m_recorder->clear();
  ASSERT_TRUE(CDevEmuWorld::Instance().DropDevice(kCamera));
  ASSERT_TRUE(waitFor([&] { return m_recorder->count("closeVideoByDeviceDisConnect(long,int,int,int)") >= 1; }));
  ASSERT_TRUE(waitLoggedIn(camera));
  ASSERT_TRUE(waitStarted(camera, 0, 1));
  // Leaves time for a second, unwanted reopening to show up before the signals are counted.
  settle(1500);
  int reopened = 0;
  for (const QVariantList& arguments : m_recorder->arguments("showVideoRsp(int,long)"))
    reopened += arguments.at(0).toInt() == 0;
  EXPECT_EQ(reopened, 1);
  int entries = 0;
  // The list of open previews must hold window 0 once. Reopening without dropping the old entry
  // would leave two.
  for (const PreviewEntry& entry : CGlobalData::instance()->previews())
    entries += entry.window == 0 && entry.deviceId == camera;
  EXPECT_EQ(entries, 1);
  int window = -1;
  int stream = -1;
  // After the reopening, the channel must no longer be listed as a closed preview waiting for its
  // device.
  EXPECT_FALSE(CGlobalData::instance()->findClosedPreview(camera, 0, window, stream));
}

TEST_F(CGatewayDevEmuTest, ManualRecordOnAFreshWindowRecords)
{
  registerWindows(2);
  Tarsk_RecordSettings settings;
  settings.LeaveSpace = 1;
  // The folder is created before it is handed to the core as the place to record to.
  ASSERT_TRUE(QDir().mkpath(homePath(QStringLiteral("records"))));
  settings.Disks.push_back(homePath(QStringLiteral("records")).toStdString());
  ASSERT_EQ(Tarsk_Client_SetRecordSettings(&settings), 1);
  const int camera = addEmulatedDevice(kCamera);
  ASSERT_TRUE(waitLoggedIn(camera));
  gateway()->startPreview(camera, 0, 0, 0);
  ASSERT_TRUE(waitStarted(camera, 0, 1));
  // The same call starts and stops, and it returns 1 both times. The return value does not tell
  // the direction, so the recording state is asked from the core.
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
  // Both alarms are on but only motion has its sound on, so the single sound expected at the end
  // also proves that video loss stayed silent.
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
  // Raised only after the motion alarm has arrived, so the second alarmInfo belongs to the video
  // loss.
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
  // Kind 0 is video loss. Recording is switched on, yet the alarm must not even create a record
  // for the channel.
  fireAlarm(0, 7, 0);
  EXPECT_EQ(handle->record(7, 0), nullptr) << "video loss never records";
  fireAlarm(2, 7, 0);
  ASSERT_NE(handle->record(7, 0), nullptr);
  CAlarmRecord* first = handle->record(7, 0);
  EXPECT_FALSE(first->isIdle());
  EXPECT_EQ(first->kind(), 2);
  fireAlarm(1, 7, 1);
  ASSERT_NE(handle->record(7, 1), nullptr);
  EXPECT_NE(handle->record(7, 1), first) << "one record per channel";
  settle(5000);
  // An alarm of another kind hits a channel that is still recording. It must neither create a new
  // record nor change the kind of the one that runs.
  fireAlarm(1, 7, 0);
  EXPECT_FALSE(first->isIdle());
  EXPECT_EQ(first->kind(), 2) << "the creating alarm's kind stays";
  // The limit counts from the repeated alarm, 5000 ms into the recording.
  EXPECT_TRUE(waitFor([&] { return first->isIdle(); }, 13000));
  // The same record object is used again once it is idle, so first stays valid for this check.
  fireAlarm(2, 7, 0);
  EXPECT_FALSE(first->isIdle()) << "a later alarm starts a second recording";

  setSettingAlarmRecord(false);
  // Device 8 has not raised an alarm before, so a record found here could only come from this one.
  fireAlarm(2, 8, 0);
  EXPECT_EQ(handle->record(8, 0), nullptr);
}

TEST_F(CGatewayDevEmuTest, AutoCaptureKeepsSnapshotsUnderTheCaptureFolder)
{
  const QString folder = homePath(QStringLiteral("captures"));
  const QDateTime at = QDateTime::currentDateTime();
  // Device names that could leave the folder or break a path: parent steps, both kinds of slash, a
  // leading dot and a control character.
  for (const QString& name : {QStringLiteral("../../x"), QStringLiteral("a/b"), QStringLiteral("..\\c"),
                              QStringLiteral(".hidden"), QStringLiteral("tab\tname")}) {
    // cleanPath resolves any remaining parent steps first. Without it, a path that climbs out of
    // the folder could still start with the right text.
    const QString path = QDir::cleanPath(CAutoCapture::snapshotPath(folder, name, 0, at));
    EXPECT_TRUE(path.startsWith(folder + QStringLiteral("/"))) << path.toStdString();
    EXPECT_EQ(QFileInfo(path).dir().dirName(), QFileInfo(path).dir().dirName().section(QLatin1Char('/'), -1));
    // Exactly one slash means one folder per channel with the file directly in it, so a slash in a
    // name must not create a further level.
    EXPECT_EQ(QDir(folder).relativeFilePath(path).count(QLatin1Char('/')), 1) << path.toStdString();
  }
  // Each slash becomes an underscore, which gives .._.._x, and then the leading dot is replaced
  // too, which gives _._.._x. Dots further inside are harmless once no slash is left.
  EXPECT_EQ(CAutoCapture::folderNameOf(QStringLiteral("../../x")), QStringLiteral("_._.._x"));
  EXPECT_EQ(CAutoCapture::folderNameOf(QStringLiteral("a/b")), QStringLiteral("a_b"));
  // The file name is the time of capture down to the millisecond, so two captures of one channel
  // differ only if their milliseconds do.
  EXPECT_TRUE(CAutoCapture::snapshotPath(folder, QStringLiteral("Cam"), 0, at)
                  .endsWith(at.toString(QStringLiteral("yyyyMMddhhmmsszzz")) + QStringLiteral(".bmp")));
}

TEST_F(CGatewayDevEmuTest, AutoCaptureTimerIsReplacedAndNeverBelowThirtySeconds)
{
  CAutoCapture* capture = CAutoCapture::instance();
  // The interval is given in seconds and kept in milliseconds: 0 and 10 are raised to 30, so
  // 30000, while 45 gives 45000. Each call with true replaces the running timer without stopping
  // it first.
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
  const int camera = addEmulatedDevice(kCamera);
  ASSERT_TRUE(waitLoggedIn(camera));
  gateway()->startPreview(camera, 0, 0, 0);
  // The same channel is opened in a second window, so both previews save into the same channel
  // folder.
  gateway()->startPreview(camera, 0, 1, 0);
  ASSERT_TRUE(waitStarted(camera, 0, 2));
  Tarsk_DeviceInfo info{};
  ASSERT_EQ(gateway()->getDeviceInfo(camera, &info), 1);
  // The folder is built from the cleaned device name and the channel counted from one, so channel
  // 0 ends in _1.
  const QString channelFolder = folder + QStringLiteral("/") + CAutoCapture::folderNameOf(QString::fromLocal8Bit(info.Name)) +
                                QStringLiteral("_1");
  settle(1000);  // pictures arrive
  CAutoCapture::instance()->captureOpenPreviews();
  // File names go down to the millisecond, so the second round needs a later one to avoid the
  // names of the first.
  settle(5);
  CAutoCapture::instance()->captureOpenPreviews();
  EXPECT_TRUE(waitFor([&] { return QDir(channelFolder).entryList({QStringLiteral("*.bmp")}, QDir::Files).size() >= 2; }))
      << channelFolder.toStdString();
}

namespace {

QString lastInfoOf(int subType)
{
  const QString path = CSqlLogManager::instance()->databasePath();
  QString info;
  {
    // A connection name of its own keeps this reader apart from the connections of the log
    // manager.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("gateway-info"));
    db.setDatabaseName(path);
    if (db.open()) {
      QSqlQuery query(db);
      // The highest rowid is the row written last. If the database cannot be opened or has no such
      // row, the result stays empty and the waiting test simply asks again.
      if (query.exec(QStringLiteral("SELECT Info FROM operateLogInfo WHERE SubLogType = %1 ORDER BY rowid DESC")
                         .arg(subType)) &&
          query.next())
        info = query.value(0).toString();
    }
    db.close();
  }
  // Qt wants no QSqlDatabase or QSqlQuery object left when a connection is removed. The inner
  // block has ended their lifetime, and info is declared outside it to survive.
  QSqlDatabase::removeDatabase(QStringLiteral("gateway-info"));
  return info;
}

}  // namespace

TEST_F(CGatewayDevEmuTest, PlaybackRecordsSkipDeviceZeroAndNameUnknownTexts)
{
  gateway()->logPlayback(5, 1, 0, 0);
  EXPECT_TRUE(waitFor([] { return lastInfoOf(7) == CGlobalLogic::tr("Local Playback"); }));
  // Device 0 is skipped completely: no row is written, and the last device and channel stay at 5
  // and 1 from the call before.
  gateway()->logPlayback(0, 3, 0, 1);
  EXPECT_EQ(gateway()->lastPlaybackDevice(), 5);
  EXPECT_EQ(gateway()->lastPlaybackChannel(), 1);
  gateway()->logPlayback(6, 2, 1, 5);
  EXPECT_TRUE(waitFor([] { return lastInfoOf(8) == CGlobalLogic::tr("Unknow"); }));
  EXPECT_EQ(gateway()->lastPlaybackDevice(), 6);
  // Checked at the end, when the later record has already been written, so a row for device 0
  // would have had time to appear.
  EXPECT_EQ(operationRows(7), 1) << "device 0 writes nothing";
}

TEST_F(CGatewayDevEmuTest, LogRetentionFollowsTheUsersSettingWithAFloorOfThirty)
{
  const struct {
    const char* text;  // System/LogSavingdays, null for a missing key
    int days;
  } table[] = {{"7", 30}, {"45", 45}, {nullptr, 30}};
  for (const auto& row : table) {
    // The settings are written before the event is raised, because the callback is what takes the
    // number of days from them.
    writeHomeFile(QStringLiteral("data/users/admin/config.ini"),
                  row.text ? QByteArray("[System]\nLogSavingdays=") + row.text + "\n" : QByteArray("[System]\n"));
    // Starts from a value that no row expects, so the number read below must have been set by the
    // callback.
    CSqlLogManager::instance()->setLogSavingDays(1);
    std::thread([this] {
      CGlobalLogic::clientEventCallback(3, 21, -1, -1, -1, 0, 0, 0, reinterpret_cast<intptr_t>(gateway()));
    }).join();
    EXPECT_EQ(CSqlLogManager::instance()->logSavingDays(), row.days) << (row.text ? row.text : "missing");
  }
}

TEST_F(CGatewayDevEmuTest, AddDeviceRefusedAtAThousandDevicesEmitsNothing)
{
  Tarsk_Client_EnableAutoModDeviceIP(0);
  int added = 0;
  for (int n = 0; n < 1000; ++n) {
    // Gives a thousand different addresses, 250 for each value of the third part: n = 249 gives 10
    // and 250, n = 250 gives 11 and 1, and n = 999 gives 13 and 250.
    const QString address = QStringLiteral("127.0.%1.%2").arg(10 + n / 250).arg(1 + n % 250);
    // Adds the devices directly in the core, past the gateway, and counts only the calls that
    // return a positive id.
    added += Tarsk_Client_AddDeviceByIP(address.toLatin1().constData(), 9000, "admin", "admin", 0,
                                        QByteArray("full").append(QByteArray::number(n)).constData(), 0) > 0;
  }
  // The limit must really be reached, otherwise the refusal below would prove nothing.
  ASSERT_EQ(added, 1000);
  m_recorder->clear();
  // The third part is 9, which the loop never uses, so the device is refused for the full list and
  // not as a duplicate.
  EXPECT_EQ(gateway()->addDevice(0, 0, QStringLiteral("127.0.9.1"), 9000, QString(), QStringLiteral("admin"),
                                 QStringLiteral("admin"), QStringLiteral("one too many"), 0),
            -100);
  // Gives a queued signal time to arrive, since a count of 0 taken at once would prove little.
  settle(100);
  EXPECT_EQ(m_recorder->count("deviceAdded(Tarsk_DeviceInfo)"), 0);
}
