// Record plans, record settings and alarm settings through the exports, across
// logins: each user's start-up brings back what that user stored.
#include <QDir>
#include <QFile>
#include <QSettings>

#include <cstring>

#include "HubTestSupport.h"
#include "TarskClient.h"
#include "TarskRecords.h"
#include "store/CoreSettings.h"
#include "store/DataHub.h"
#include "RecordStoreTestSupport.h"

namespace {

class RecordPlanExportsTest : public HubHomeTest {
protected:
  void SetUp() override
  {
    HubHomeTest::SetUp();
    // bob is the second user whom the tests log in between two admin sessions, so that admin's
    // data has to come back from storage.
    ASSERT_GT(Tarsk_Client_AddUser("bob", "pw", 1), 0);
  }
  void TearDown() override
  {
    // The stores are released before the base class tears down its part, the reverse of SetUp.
    ReleaseUserStores();
    HubHomeTest::TearDown();
  }
  // A failed ASSERT leaves this function but not the test that called it.
  static void Login(const char* user, const char* password)
  {
    ASSERT_EQ(Tarsk_Client_UserLogin(user, password, 0, nullptr), 1);
    // Plans and settings are brought back during start-up, so a read before its end could miss
    // them.
    ASSERT_TRUE(CDataHub::GetInstance()->WaitStartUp(kStartUpWaitMs));
  }
  static void LoginAdmin() { Login("admin", CCoreSettings::kDefaultAdminPassword); }
};

TEST_F(RecordPlanExportsTest, APlanAndTheRecordSettingsSurviveARestart)
{
  LoginAdmin();
  Tarsk_RecordPlan plan;
  initRecordPlan(&plan);
  plan.WindowNumber = 3;
  plan.Enable = 1;
  // An unusual value on purpose: it is not kept, and the plan read after the second admin login
  // has 1 here.
  plan.DaysOfWeek = 42;
  plan.Begin = 8 * 3600;
  plan.End = 17 * 3600;
  plan.bSun = 1;
  ASSERT_EQ(Tarsk_Client_SetRecordPlan(&plan), 1);
  // The same window is set a second time with one more day. The later plan replaces the first, and
  // both flags are expected after the restart.
  plan.bSat = 1;
  ASSERT_EQ(Tarsk_Client_SetRecordPlan(&plan), 1);
  Tarsk_RecordSettings settings;
  settings.IsCover = 1;
  settings.LeaveSpace = 2048;
  settings.PackageTime = 15;
  // The path with a space shows that the list is stored as separate entries and not split at
  // blanks.
  settings.Disks = {"/srv/rec1", "/srv/rec 2", "/srv/rec3"};
  ASSERT_EQ(Tarsk_Client_SetRecordSettings(&settings), 1);

  const QString adminFolder = Home() + QStringLiteral("/data/users/admin");
  {
    // Read while admin is still logged in, so the settings must reach the file when they are set,
    // not at logout. The scope closes the file before the next login.
    QSettings file(adminFolder + QStringLiteral("/config.ini"), QSettings::IniFormat);
    EXPECT_EQ(file.value(QStringLiteral("Record/IsCover")).toBool(), true);
    EXPECT_EQ(file.value(QStringLiteral("Record/LeaveSpace")).toInt(), 2048);
    EXPECT_EQ(file.value(QStringLiteral("Record/PackageTime")).toInt(), 15);
    EXPECT_EQ(file.value(QStringLiteral("Record/Disks")).toStringList(),
              QStringList({"/srv/rec1", "/srv/rec 2", "/srv/rec3"}));
  }
  EXPECT_TRUE(QFile::exists(adminFolder + QStringLiteral("/storage.db")));

  // Another user starts without them.
  Login("bob", "pw");
  Tarsk_RecordPlan loaded;
  EXPECT_EQ(Tarsk_Client_GetRecordPlan(3, &loaded), -1);
  Tarsk_RecordSettings bobSettings;
  ASSERT_EQ(Tarsk_Client_GetRecordSettings(&bobSettings), 1);
  // 30 is what a user without stored settings gets; admin's 15 must not carry over.
  EXPECT_EQ(bobSettings.PackageTime, 30);
  EXPECT_TRUE(bobSettings.Disks.empty());

  LoginAdmin();
  // Cleared so that the values below can come from this read alone.
  std::memset(&loaded, 0, sizeof(loaded));
  ASSERT_EQ(Tarsk_Client_GetRecordPlan(3, &loaded), 1);
  EXPECT_EQ(loaded.WindowNumber, 3);
  EXPECT_EQ(loaded.Enable, 1);
  EXPECT_EQ(loaded.DaysOfWeek, 1);
  EXPECT_EQ(loaded.Begin, 8 * 3600);
  EXPECT_EQ(loaded.End, 17 * 3600);
  EXPECT_EQ(loaded.bSun, 1);
  EXPECT_EQ(loaded.bSat, 1);
  EXPECT_EQ(loaded.bMon, 0);
  Tarsk_RecordSettings back;
  ASSERT_EQ(Tarsk_Client_GetRecordSettings(&back), 1);
  EXPECT_EQ(back.IsCover, 1);
  EXPECT_EQ(back.LeaveSpace, 2048);
  EXPECT_EQ(back.PackageTime, 15);
  EXPECT_EQ(back.Disks, (std::list<std::string>{"/srv/rec1", "/srv/rec 2", "/srv/rec3"}));
}

TEST_F(RecordPlanExportsTest, NullArgumentsAndUnknownWindowsAreRefused)
{
  LoginAdmin();
  Tarsk_RecordPlan plan;
  EXPECT_EQ(Tarsk_Client_GetRecordPlan(77, &plan), -1);
  EXPECT_EQ(Tarsk_Client_GetRecordPlan(77, nullptr), -1);
  EXPECT_EQ(Tarsk_Client_SetRecordPlan(nullptr), -1);
  EXPECT_EQ(Tarsk_Client_SetRecordSettings(nullptr), -1);
  // With a null argument this getter returns 0, while the setters above return -1.
  EXPECT_EQ(Tarsk_Client_GetRecordSettings(nullptr), 0);
  Tarsk_AlarmSettings alarms;
  initAlarmSettings(&alarms, 0, 0);
  // Window 300 was never created, so its alarm settings can't be set. Reading them gives -2,
  // unlike the -1 for window 5 in AlarmSettingsSurviveARestartOfTheUser.
  EXPECT_EQ(Tarsk_Client_SetAlarmSettings(300, &alarms), -1);
  EXPECT_EQ(Tarsk_Client_SetAlarmSettings(300, nullptr), -1);
  EXPECT_EQ(Tarsk_Client_GetAlarmSettings(300, &alarms), -2);
  Tarsk_RecordInfo records[1];
  int32_t count = 1;
  EXPECT_EQ(Tarsk_Client_QureyLocalRecordByChannel(1, 0, 0, 100, 0, nullptr, &count), -1);
  EXPECT_EQ(Tarsk_Client_QureyLocalRecordByChannel(1, 0, 0, 100, 0, records, nullptr), -1);
  // With valid arguments 0 means that no record was found, which sets it apart from the -1 for a
  // missing buffer or count.
  EXPECT_EQ(Tarsk_Client_QureyLocalRecordByChannel(1, 0, 0, 100, 0, records, &count), 0);
}

TEST_F(RecordPlanExportsTest, AlarmSettingsSurviveARestartOfTheUser)
{
  LoginAdmin();
  // The window has to exist before alarm settings are accepted for it.
  ASSERT_EQ(Tarsk_Client_CreatePlayWindow(5, 0x2000, 0), 0);
  Tarsk_AlarmSettings settings;
  initAlarmSettings(&settings, 0, 0);
  settings.Types[1].Enable = 1;
  // The apostrophe checks that the path comes through storage character for character.
  std::strncpy(settings.Types[1].SoundFile, "/snd/it's.wav", sizeof(settings.Types[1].SoundFile) - 1);
  ASSERT_EQ(Tarsk_Client_SetAlarmSettings(5, &settings), 1);

  Login("bob", "pw");
  Tarsk_AlarmSettings out;
  // bob has no settings for window 5, so admin's are not visible to him.
  EXPECT_EQ(Tarsk_Client_GetAlarmSettings(5, &out), -1);
  LoginAdmin();
  std::memset(&out, 0, sizeof(out));
  ASSERT_EQ(Tarsk_Client_GetAlarmSettings(5, &out), 1);
  EXPECT_EQ(out.Types[1].Enable, 1);
  // Type 0 was not touched by the test; its Sound of 1 comes from initAlarmSettings and is stored
  // along with the changed type.
  EXPECT_EQ(out.Types[0].Sound, 1);
  EXPECT_STREQ(out.Types[1].SoundFile, "/snd/it's.wav");
}

}  // namespace
