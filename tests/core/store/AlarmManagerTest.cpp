// The alarm-settings store and alarmSetting.db on a real file: seven rows per
// device channel, what a start-up loads, and what a failed insert leaves.
#include "store/AlarmManager.h"

#include <QDir>

#include <cstring>

#include "HubTestSupport.h"
#include "frame/ClientContext.h"
#include "frame/PlayWndInfo.h"
#include "store/AlarmSettingsStore.h"
#include "store/SqliteStore.h"

namespace {

const int32_t kWindow = 4;

// The settings store and the manager are process-wide singletons, so the store is emptied before
// and after each test. The manager works on alarmSetting.db in the folder it is told to follow,
// and a test reaches the same file through Database to prepare rows or to see what was written.
class AlarmManagerTest : public HubHomeTest {
protected:
  void SetUp() override
  {
    HubHomeTest::SetUp();
    m_folder = Home() + QStringLiteral("/data/users/alice");
    ASSERT_TRUE(QDir().mkpath(m_folder));
    CAlarmSettingsStore::GetInstance()->ReplaceAll({});
  }
  void TearDown() override
  {
    CAlarmManager::Release();
    CAlarmSettingsStore::GetInstance()->ReplaceAll({});
    HubHomeTest::TearDown();
  }
  // The live window shows device channel.
  static void Show(int32_t deviceId, int32_t channel)
  {
    CClientContext* context = CClientContext::GetInstance();
    context->CreateLiveWindow(0x1000, kWindow);
    context->GetLiveWindow(kWindow)->SetDeviceId(deviceId);
    context->GetLiveWindow(kWindow)->SetChannel(channel);
  }
  // Goes to the file through a store object that lives for one call, so a test sees what is really
  // in the file, not what the manager holds in memory.
  SqlOutcome Database(const QString& sql, const QVariantList& values = {})
  {
    CSqliteStore file(m_folder + QStringLiteral("/alarmSetting.db"), QStringLiteral("test"), {});
    return file.Run(sql, values);
  }
  // Odd types are enabled, so 1, 3 and 5 are on and 0, 2, 4 and 6 are off; a mixed-up type shows
  // in the rows. Device and channel are 0 until a caller or SetForWindow fills them in.
  static Tarsk_AlarmSettings Settings(const char* soundFile)
  {
    Tarsk_AlarmSettings settings;
    initAlarmSettings(&settings, 0, 0);
    for (int k = 0; k < TARSK_ALARM_TYPES; ++k) {
      settings.Types[k].Enable = k % 2;
      settings.Types[k].Sound = 0;
      settings.Types[k].MaxWnd = 1;
    }
    std::strncpy(settings.Types[2].SoundFile, soundFile, sizeof(settings.Types[2].SoundFile) - 1);
    return settings;
  }

  QString m_folder;
};

TEST_F(AlarmManagerTest, ANewChannelGetsSevenRowsAndStoringAgainChangesTheSameRows)
{
  CAlarmManager::GetInstance()->FollowFolder(m_folder);
  Show(12, 3);
  Tarsk_AlarmSettings settings = Settings("/sounds/O'Brien's bell.wav");
  ASSERT_EQ(CAlarmSettingsStore::GetInstance()->SetForWindow(kWindow, settings), 1);
  EXPECT_EQ(settings.DeviceId, 12);
  EXPECT_EQ(settings.Channel, 3);
  // Type 6 was off, as 6 is even, so the second store changes one value; had it inserted again,
  // the query below would find 14 rows.
  settings.Types[6].Enable = 1;
  ASSERT_EQ(CAlarmSettingsStore::GetInstance()->SetForWindow(kWindow, settings), 1);

  const SqlOutcome rows = Database(QStringLiteral("SELECT DevID,Channel,Type,Enable,Sound,SoundFile,MaxWnd FROM Alarm ORDER BY Type"));
  ASSERT_EQ(rows.rows.size(), 7);
  for (int k = 0; k < 7; ++k) {
    EXPECT_EQ(rows.rows.at(k).at(0).toInt(), 12);
    EXPECT_EQ(rows.rows.at(k).at(2).toInt(), k);
    EXPECT_EQ(rows.rows.at(k).at(3).toInt(), k == 6 ? 1 : k % 2);
    EXPECT_EQ(rows.rows.at(k).at(4).toInt(), 0);
    EXPECT_EQ(rows.rows.at(k).at(6).toInt(), 1);
  }
  EXPECT_EQ(rows.rows.at(2).at(5).toString(), QStringLiteral("/sounds/O'Brien's bell.wav"));

  // What a start-up reads back.
  CAlarmSettingsStore::GetInstance()->ReplaceAll({});
  ASSERT_TRUE(CAlarmManager::GetInstance()->LoadAll());
  Tarsk_AlarmSettings loaded;
  std::memset(&loaded, 0, sizeof(loaded));
  ASSERT_EQ(CAlarmSettingsStore::GetInstance()->GetForWindow(kWindow, loaded), 1);
  EXPECT_EQ(loaded.Types[6].Enable, 1);
  EXPECT_STREQ(loaded.Types[2].SoundFile, "/sounds/O'Brien's bell.wav");
}

TEST_F(AlarmManagerTest, TheLoadSkipsTypesOutsideTheSevenAndCollidingKeysShareTheFirstRecord)
{
  CAlarmManager::GetInstance()->FollowFolder(m_folder);
  const QString insert =
      QStringLiteral("INSERT INTO Alarm (DevID,Channel,Type,Enable,Sound,SoundFile,MaxWnd) VALUES (?,?,?,?,?,?,?)");
  // Types run from 0 to 6, so 7 and -1 miss the range on either side. Device 1 with channel 100
  // and device 2 with channel 0 both land on key 200, as device * 100 + channel would give.
  ASSERT_TRUE(Database(insert, {5, 1, 7, 1, 1, QStringLiteral("x.wav"), 1}).ok);
  ASSERT_TRUE(Database(insert, {5, 1, -1, 1, 1, QStringLiteral("x.wav"), 1}).ok);
  ASSERT_TRUE(Database(insert, {1, 100, 0, 1, 0, QStringLiteral("a.wav"), 0}).ok);
  ASSERT_TRUE(Database(insert, {2, 0, 1, 1, 0, QStringLiteral("b.wav"), 0}).ok);
  ASSERT_TRUE(CAlarmManager::GetInstance()->LoadAll());

  Tarsk_AlarmSettings record;
  // Rows that are skipped still leave a record for their channel, with the seven types off.
  ASSERT_TRUE(CAlarmSettingsStore::GetInstance()->Copy(CAlarmSettingsStore::KeyOf(5, 1), record));
  for (int k = 0; k < 7; ++k)
    EXPECT_EQ(record.Types[k].Enable, 0) << k;
  ASSERT_TRUE(CAlarmSettingsStore::GetInstance()->Copy(200, record));
  EXPECT_EQ(record.DeviceId, 1);
  EXPECT_EQ(record.Channel, 100);
  EXPECT_EQ(record.Types[0].Enable, 1);
  // Type 1 comes from device 2's row, yet the record keeps device 1 and channel 100 from the
  // first.
  EXPECT_EQ(record.Types[1].Enable, 1);
  EXPECT_STREQ(record.Types[1].SoundFile, "b.wav");
  EXPECT_EQ(CAlarmSettingsStore::GetInstance()->Count(), 2);
}

TEST_F(AlarmManagerTest, AFailedInsertReturnsMinusOneAndLeavesNeitherRowsNorRecord)
{
  // A table that refuses device 42's fourth row.
  ASSERT_TRUE(Database(QStringLiteral(
      "CREATE TABLE Alarm (ID INTEGER PRIMARY KEY AUTOINCREMENT,DevID INTEGER NOT NULL,Channel INTEGER NOT "
      "NULL,Type INTEGER NOT NULL,Enable INTEGER NOT NULL,Sound INTEGER NOT NULL,SoundFile VARCHAR(256) NOT "
      "NULL,MaxWnd INTEGER NOT NULL, CHECK (DevID <> 42 OR Type < 3))")).ok);
  CAlarmManager::GetInstance()->FollowFolder(m_folder);
  Show(42, 0);
  Tarsk_AlarmSettings settings = Settings("");
  EXPECT_EQ(CAlarmSettingsStore::GetInstance()->SetForWindow(kWindow, settings), -1);
  // Types 0, 1 and 2 pass the CHECK and type 3 breaks it, so rows that got in before the failure
  // must be taken out again.
  EXPECT_TRUE(Database(QStringLiteral("SELECT * FROM Alarm")).rows.isEmpty());
  Tarsk_AlarmSettings out;
  // Reading a window without a record gives -1 but still fills in the window's device.
  EXPECT_EQ(CAlarmSettingsStore::GetInstance()->GetForWindow(kWindow, out), -1);
  EXPECT_EQ(out.DeviceId, 42);
}

TEST_F(AlarmManagerTest, AWindowThatIsNotRegisteredIsRefused)
{
  CAlarmManager::GetInstance()->FollowFolder(m_folder);
  Tarsk_AlarmSettings settings = Settings("");
  EXPECT_EQ(CAlarmSettingsStore::GetInstance()->SetForWindow(300, settings), -1);
  // -2 tells an unknown window from a known one without a record, which gives -1.
  EXPECT_EQ(CAlarmSettingsStore::GetInstance()->GetForWindow(300, settings), -2);
}

TEST_F(AlarmManagerTest, AnUnopenableFileRaisesOneEventAndTheLoadFindsNothing)
{
  // A folder stands where the database file should be, so SQLite cannot open it.
  ASSERT_TRUE(QDir().mkpath(m_folder + QStringLiteral("/alarmSetting.db")));
  CAlarmManager::GetInstance()->FollowFolder(m_folder);
  EXPECT_FALSE(CAlarmManager::GetInstance()->LoadAll());
  EXPECT_EQ(CAlarmSettingsStore::GetInstance()->Count(), 0);
  int openEvents = 0;
  for (const SeenEvent& event : Events())
    openEvents += event.eventClass == 7 && event.code == 0 ? 1 : 0;
  // Following and loading both come up against the bad file, but the failure is reported once.
  EXPECT_EQ(openEvents, 1);
  EXPECT_FALSE(Events().isEmpty() || Events().first().text.isEmpty());
}

TEST_F(AlarmManagerTest, QueryAndDeleteWorkOnOneChannel)
{
  CAlarmManager::GetInstance()->FollowFolder(m_folder);
  Tarsk_AlarmSettings settings = Settings("q.wav");
  // InsertSettings is given no window to take them from, so device and channel are set by hand.
  settings.DeviceId = 9;
  settings.Channel = 1;
  ASSERT_TRUE(CAlarmManager::GetInstance()->InsertSettings(settings));
  Tarsk_AlarmSettings queried;
  std::memset(&queried, 0, sizeof(queried));
  EXPECT_EQ(CAlarmManager::GetInstance()->QuerySettings(9, 1, queried), 1);
  EXPECT_EQ(queried.DeviceId, 9);
  EXPECT_EQ(queried.Types[3].Enable, 1);
  EXPECT_STREQ(queried.Types[2].SoundFile, "q.wav");
  EXPECT_TRUE(CAlarmManager::GetInstance()->DeleteSettings(9, 1));
  EXPECT_TRUE(Database(QStringLiteral("SELECT * FROM Alarm")).rows.isEmpty());
}

// The start-up loads the alarm settings while the operator already stores
// them: each channel's settings are in the store the moment the call returns,
// and the file holds what the store holds, so an alarm sounds as set last.
TEST_F(AlarmManagerTest, ALoadOnAnotherThreadNeitherLosesNorUndoesSettingsStoredMeanwhile)
{
  CAlarmManager::GetInstance()->FollowFolder(m_folder);
  CAlarmSettingsStore* store = CAlarmSettingsStore::GetInstance();
  Show(12, 0);
  // Loads run over and over on the second thread while this one stores. A load that read the file
  // before a store and filled the memory after it would bring old settings back or drop the
  // channel; the checks in the loop look for that right after each call.
  CRepeatOnThread loader([&] { CAlarmManager::GetInstance()->LoadAll(); });
  const int kChannels = 40;
  for (int channel = 0; channel < kChannels; ++channel) {
    CClientContext::GetInstance()->GetLiveWindow(kWindow)->SetChannel(channel);
    Tarsk_AlarmSettings settings = Settings("first.wav");
    ASSERT_EQ(store->SetForWindow(kWindow, settings), 1);
    Tarsk_AlarmSettings held;
    ASSERT_TRUE(store->Copy(CAlarmSettingsStore::KeyOf(12, channel), held)) << "channel " << channel;
    EXPECT_STREQ(held.Types[2].SoundFile, "first.wav") << "channel " << channel;
    // The first call for a channel inserts its rows and this one changes them, so both ways of
    // writing meet the running load.
    settings = Settings("second.wav");
    ASSERT_EQ(store->SetForWindow(kWindow, settings), 1);
    ASSERT_TRUE(store->Copy(CAlarmSettingsStore::KeyOf(12, channel), held)) << "channel " << channel;
    EXPECT_STREQ(held.Types[2].SoundFile, "second.wav") << "channel " << channel;
  }
  // Stopped first, since a load still running could change the store during the final checks. The
  // last load then reads the file once more, after which the 40 channels must still have the
  // second sound.
  loader.Stop();

  EXPECT_EQ(store->Count(), kChannels);
  ASSERT_TRUE(CAlarmManager::GetInstance()->LoadAll());
  for (int channel = 0; channel < kChannels; ++channel) {
    Tarsk_AlarmSettings held;
    ASSERT_TRUE(store->Copy(CAlarmSettingsStore::KeyOf(12, channel), held)) << "channel " << channel;
    EXPECT_STREQ(held.Types[2].SoundFile, "second.wav") << "channel " << channel;
  }
}

}  // namespace
