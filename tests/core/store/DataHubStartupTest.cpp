// The start-up after a login: once per login, and a login that arrives while
// one runs gets a run of its own afterwards.
#include <QDir>
#include <QFile>

#include "HubTestSupport.h"
#include "TarskClient.h"
#include "TarskEvents.h"
#include "TarskRecords.h"
#include "frame/ClientContext.h"
#include "store/CoreSettings.h"
#include "store/DataHub.h"

namespace {

// Counts the finished start-ups and notes the hub's base folder at each, which tells for which
// user a run was made.
class DataHubStartupTest : public HubHomeTest {
protected:
  // Runs as the client's event callback, with the fixture itself as the user value. On the first
  // finished start-up it logs bob in; later ones are only counted. Every event is also passed on
  // to RecordEvent, so the base fixture's recording goes on as usual.
  static int TARSK_CALL LoginBobOnFirstStartUp(int32_t eventClass, int32_t code, intptr_t v1, intptr_t v2,
                                               intptr_t v3, intptr_t v4, intptr_t v5, intptr_t v6, intptr_t user)
  {
    auto* test = reinterpret_cast<DataHubStartupTest*>(user);
    if (eventClass == TARSK_EVENT_CLASS_WINDOW && code == TARSK_EVENT_WINDOW_STARTUP_DONE) {
      ++test->m_startUps;
      // Still inside the first start-up's run.
      if (test->m_startUps == 1)
        test->m_loginResult = Tarsk_Client_UserLogin("bob", "pw", 0, nullptr);
      // Read after the login above, so the first entry is already bob's folder although admin's
      // start-up is the one reporting. That is why the test expects bob's folder twice and admin's
      // not at all.
      test->m_baseFolders.append(CDataHub::GetInstance()->BaseFolder());
    }
    return RecordEvent(eventClass, code, v1, v2, v3, v4, v5, v6, user);
  }

  // This and the next two members are written in the callback and read by the test after
  // WaitStartUp has returned.
  int m_startUps = 0;
  int32_t m_loginResult = 0;
  QStringList m_baseFolders;
};

TEST_F(DataHubStartupTest, ALoginDuringAStartUpRunsItAgainForTheNewUser)
{
  ASSERT_GT(Tarsk_Client_AddUser("bob", "pw", 1), 0);
  // bob's folder holds a device from an earlier session.
  ASSERT_EQ(Tarsk_Client_UserLogin("bob", "pw", 0, nullptr), 1);
  ASSERT_TRUE(CDataHub::GetInstance()->WaitStartUp(kStartUpWaitMs));
  ASSERT_GT(Tarsk_Client_AddDeviceByIP("127.0.0.1", 34567, "admin", "x", 0, "bobcam", 0), 0);

  // Set only now, so that bob's first login above is not counted as a start-up.
  CClientContext::GetInstance()->SetCallback(&LoginBobOnFirstStartUp, reinterpret_cast<intptr_t>(this));
  ASSERT_EQ(Tarsk_Client_UserLogin("admin", CCoreSettings::kDefaultAdminPassword, 0, nullptr), 1);
  // One wait covers both runs: the login made inside the first start-up asks for a second, and the
  // count must be 2 when the wait returns.
  ASSERT_TRUE(CDataHub::GetInstance()->WaitStartUp(kStartUpWaitMs));

  EXPECT_EQ(m_loginResult, 1);
  EXPECT_EQ(m_startUps, 2);
  const QString users = QDir(Home()).filePath(QStringLiteral("data/users/"));
  EXPECT_EQ(m_baseFolders, QStringList({users + QStringLiteral("bob"), users + QStringLiteral("bob")}));
  Tarsk_DeviceInfo device;
  // The one device listed is bob's, so the second run loaded his folder and not admin's.
  ASSERT_EQ(Tarsk_Client_GetFirstDevice(&device, 0), 1);
  EXPECT_STREQ(device.Name, "bobcam");
  EXPECT_EQ(Tarsk_Client_GetNextDevice(&device, 0), 0);
}

// The alarm links and backup periods come from the logged-in user's folder at
// every start-up; a user without those files finds them empty.
TEST_F(DataHubStartupTest, TheStartUpLoadsTheUsersAlarmLinksAndBackupPeriods)
{
  ASSERT_GT(Tarsk_Client_AddUser("bob", "pw", 1), 0);
  const QDir adminFolder(QDir(Home()).filePath(QStringLiteral("data/users/admin")));
  // QFile::copy makes no folders, so admin's has to exist first. Both files must be in place
  // before the login, since its start-up is what reads them.
  ASSERT_TRUE(QDir().mkpath(adminFolder.path()));
  ASSERT_TRUE(QFile::copy(QStringLiteral(STORE_FIXTURE_DIR "/alarmlink_quirks.xml"),
                          adminFolder.filePath(QStringLiteral("alarmlink.xml"))));
  ASSERT_TRUE(QFile::copy(QStringLiteral(STORE_FIXTURE_DIR "/backup_period_weeks.xml"),
                          adminFolder.filePath(QStringLiteral("backupPeriod.xml"))));
  CDataHub* hub = CDataHub::GetInstance();

  ASSERT_EQ(Tarsk_Client_UserLogin("admin", CCoreSettings::kDefaultAdminPassword, 0, nullptr), 1);
  ASSERT_TRUE(hub->WaitStartUp(kStartUpWaitMs));
  {
    // The links are read under their mutex. The block ends the lock before the next login, so it
    // is not held while that start-up loads the links again.
    QMutexLocker lock(hub->AlarmLinkMutex());
    EXPECT_GT(hub->AlarmLinks().DeviceCount(), 0);
  }
  EXPECT_GT(hub->BackupPeriods().WeekCount(), 0);

  ASSERT_EQ(Tarsk_Client_UserLogin("bob", "pw", 0, nullptr), 1);
  ASSERT_TRUE(hub->WaitStartUp(kStartUpWaitMs));
  {
    QMutexLocker lock(hub->AlarmLinkMutex());
    EXPECT_EQ(hub->AlarmLinks().DeviceCount(), 0);
  }
  // bob has neither file, so both counts must drop to 0; anything above that would be left over
  // from admin.
  EXPECT_EQ(hub->BackupPeriods().WeekCount(), 0);
}

}  // namespace
