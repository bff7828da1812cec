// The record-plan and alarm-settings stores through the exports, for a
// window that shows the emulated camera: an event that a save raises comes
// once the store's locks are released, so that its handler may ask the
// store again, and two threads saving one channel leave memory and file in
// the same order.
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <atomic>
#include <cstring>
#include <future>
#include <string>
#include <thread>

#include "DevEmuExportsTest.h"
#include "TarskClient.h"
#include "TarskEvents.h"
#include "TarskRecords.h"
#include "frame/ClientContext.h"

namespace {

constexpr int kStoreLockWaitMs = 60000;
constexpr int32_t kAlarmWindow = 0;

// What the event handler saw and got when it asked the stores again.
struct StoreHandlerCalls {
  std::atomic<std::thread::id> saver{};  // the thread whose saves count
  std::atomic<int> openFailures{0};
  std::atomic<int> answered{0};
};
StoreHandlerCalls g_storeCalls;

class StoreLocksDevEmuTest : public DevEmuExportsTest {
protected:
  void SetUp() override
  {
    g_storeCalls.saver = std::thread::id();
    g_storeCalls.openFailures = 0;
    g_storeCalls.answered = 0;
    DevEmuExportsTest::SetUp();
    m_camera = AddDevice(kCamera);
    ASSERT_TRUE(WaitLoggedIn(m_camera));
    ASSERT_EQ(Tarsk_Client_StartPreview(m_camera, kAlarmWindow, 0, 1), 1);
  }
  QString AdminFolder() const { return Home() + QStringLiteral("/data/users/admin"); }

  // Asks both stores again from inside the open-failure event.
  static int32_t TARSK_CALL AskTheStoresAgain(int32_t cls, int32_t code, intptr_t v1, intptr_t v2, intptr_t v3,
                                              intptr_t v4, intptr_t v5, intptr_t v6, intptr_t user)
  {
    if (cls == TARSK_EVENT_CLASS_TEXT && code == TARSK_EVENT_TEXT_MESSAGE &&
        std::this_thread::get_id() == g_storeCalls.saver.load()) {
      ++g_storeCalls.openFailures;
      Tarsk_RecordPlan plan{};
      Tarsk_AlarmSettings settings{};
      Tarsk_Client_GetRecordPlan(4, &plan);
      Tarsk_Client_GetAlarmSettings(kAlarmWindow, &settings);
      ++g_storeCalls.answered;
    }
    return RecordEvent(cls, code, v1, v2, v3, v4, v5, v6, user);
  }

  // The seven sound files of the camera's channel 0 as alarmSetting.db holds them.
  std::vector<std::string> StoredSoundFiles()
  {
    std::vector<std::string> files(TARSK_ALARM_TYPES);
    const QString connection = QStringLiteral("store-locks-read");
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
      db.setDatabaseName(AdminFolder() + QStringLiteral("/alarmSetting.db"));
      db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
      if (db.open()) {
        QSqlQuery query(db);
        query.prepare(QStringLiteral("SELECT Type, SoundFile FROM Alarm WHERE DevID=? AND Channel=0"));
        query.addBindValue(m_camera);
        query.exec();
        while (query.next()) {
          const int type = query.value(0).toInt();
          if (type >= 0 && type < TARSK_ALARM_TYPES)
            files[static_cast<size_t>(type)] = query.value(1).toString().toStdString();
        }
      }
      db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return files;
  }

  int32_t m_camera = 0;
};

// The user's folder turns into a file, so that a thread's first statement on
// storage.db and alarmSetting.db cannot open them: a plan for a new window
// and the settings of a new channel are refused, and each store's open
// failure reaches the handler, which asks both stores again, after the save
// has let go of its locks (before, the handler waited for them for ever).
TEST_F(StoreLocksDevEmuTest, AnOpenFailureOfASaveIsRaisedOnceTheStoreIsUnlocked)
{
  CClientContext::GetInstance()->SetCallback(&AskTheStoresAgain, 1);
  ASSERT_TRUE(QDir().rename(AdminFolder(), Home() + QStringLiteral("/admin-away")));
  QFile blocker(AdminFolder());
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();

  // A thread of its own: its connections are new ones.
  auto saves = std::async(std::launch::async, [] {
    g_storeCalls.saver = std::this_thread::get_id();
    Tarsk_RecordPlan plan;
    initRecordPlan(&plan);
    plan.WindowNumber = 4;
    Tarsk_AlarmSettings settings;
    initAlarmSettings(&settings, 0, 0);
    return std::make_pair(Tarsk_Client_SetRecordPlan(&plan), Tarsk_Client_SetAlarmSettings(kAlarmWindow, &settings));
  });
  ASSERT_EQ(saves.wait_for(std::chrono::milliseconds(kStoreLockWaitMs)), std::future_status::ready);
  const std::pair<int32_t, int32_t> results = saves.get();
  EXPECT_EQ(results.first, -1);
  EXPECT_EQ(results.second, -1);
  EXPECT_EQ(g_storeCalls.openFailures.load(), 2);
  EXPECT_EQ(g_storeCalls.answered.load(), 2);
  Tarsk_RecordPlan plan{};
  EXPECT_EQ(Tarsk_Client_GetRecordPlan(4, &plan), -1);
  QFile::remove(AdminFolder());
  ASSERT_TRUE(QDir().rename(Home() + QStringLiteral("/admin-away"), AdminFolder()));
}

// Two threads save the camera channel's settings at the same moment, again
// and again, each with a sound file name of its own per save: after each
// pair memory and alarmSetting.db hold the same save in all seven entries.
TEST_F(StoreLocksDevEmuTest, TwoThreadsSavingOneChannelLeaveMemoryAndFileInOneOrder)
{
  constexpr int kPairs = 150;
  const auto save = [](std::shared_future<void> start, const std::string& name) {
    Tarsk_AlarmSettings settings;
    initAlarmSettings(&settings, 0, 0);
    for (Tarsk_AlarmTypeSettings& entry : settings.Types)
      std::strncpy(entry.SoundFile, name.c_str(), sizeof entry.SoundFile - 1);
    start.wait();
    return Tarsk_Client_SetAlarmSettings(kAlarmWindow, &settings);
  };
  for (int pair = 0; pair < kPairs; ++pair) {
    SCOPED_TRACE(pair);
    std::promise<void> go;
    const std::shared_future<void> start = go.get_future().share();
    auto first = std::async(std::launch::async, save, start, "a" + std::to_string(pair) + ".wav");
    auto second = std::async(std::launch::async, save, start, "b" + std::to_string(pair) + ".wav");
    go.set_value();
    ASSERT_EQ(first.get(), 1);
    ASSERT_EQ(second.get(), 1);
    Tarsk_AlarmSettings inMemory{};
    ASSERT_EQ(Tarsk_Client_GetAlarmSettings(kAlarmWindow, &inMemory), 1);
    const std::vector<std::string> stored = StoredSoundFiles();
    for (int k = 0; k < TARSK_ALARM_TYPES; ++k) {
      ASSERT_EQ(stored[static_cast<size_t>(k)], inMemory.Types[k].SoundFile) << k;
      ASSERT_STREQ(inMemory.Types[k].SoundFile, inMemory.Types[0].SoundFile) << k;
    }
  }
}

}  // namespace
