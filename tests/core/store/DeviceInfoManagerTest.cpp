// The device store against real devices.db files in a temporary program
// directory: what a restart brings back, how passwords are kept, cloud ids,
// cloud keys, the shared walk and the store following the logged-in user.
#include "store/DeviceInfoManager.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cstring>

#include "HubTestSupport.h"
#include "store/DataHub.h"
#include "store/SqliteStore.h"

namespace {

class DeviceInfoManagerTest : public HubHomeTest {
protected:
  void TearDown() override
  {
    CDataHub::Release();
    CDeviceInfoManager::Release();
    HubHomeTest::TearDown();
  }
  QString UserFolder(const QString& name) const { return Home() + QStringLiteral("/data/users/") + name; }
  // Logs a user of that source in as far as the stores care, and loads its lists.
  CDeviceInfoManager* Follow(const QString& name, int source)
  {
    QDir().mkpath(UserFolder(name));
    Tarsk_UserInfo user{};
    std::strncpy(user.Name, name.toLocal8Bit().constData(), sizeof(user.Name) - 1);
    user.Source = source;
    CDataHub::GetInstance()->SetLoginUser(user, UserFolder(name));
    CDeviceInfoManager* store = CDeviceInfoManager::GetInstance();
    if (source == 0) {
      EXPECT_TRUE(store->LoadGroups());
      EXPECT_TRUE(store->LoadDevices());
    }
    return store;
  }
  static Tarsk_DeviceInfo Device(const char* name, const char* password, int32_t group = 0)
  {
    Tarsk_DeviceInfo record;
    initDeviceInfo(&record);
    std::strncpy(record.Name, name, sizeof(record.Name) - 1);
    std::strncpy(record.Address, "127.0.0.1", sizeof(record.Address) - 1);
    std::strncpy(record.Password, password, sizeof(record.Password) - 1);
    std::strncpy(record.CloudID, "ABC", sizeof(record.CloudID) - 1);
    record.GroupID = group;
    record.Port = 34567;
    return record;
  }
  // Simulates a restart of the library: nothing in memory survives.
  void Restart()
  {
    CDataHub::Release();
    CDeviceInfoManager::Release();
  }
};

TEST_F(DeviceInfoManagerTest, FirstStartHasOnlyTheDefaultGroup)
{
  CDeviceInfoManager* store = Follow(QStringLiteral("admin"), 0);
  EXPECT_TRUE(QFile::exists(UserFolder(QStringLiteral("admin")) + QStringLiteral("/devices.db")));
  EXPECT_EQ(store->DeviceCount(), 0);
  const Tarsk_DeviceGroupInfo* group = store->GetFirstGroup();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->ID, 0);
  EXPECT_STREQ(group->Name, "Default Group");
  EXPECT_EQ(store->GetNextGroup(), nullptr);
}

TEST_F(DeviceInfoManagerTest, RestartBringsDevicesBackWithPasswordsOnlyAsUpperHex)
{
  const char* password = "it's \"secret\"";
  Tarsk_DeviceInfo record = Device("O'Hara cam", password);
  {
    CDeviceInfoManager* store = Follow(QStringLiteral("admin"), 0);
    ASSERT_EQ(store->AddDevice(record), 1);
    EXPECT_EQ(record.ID, 1);
  }
  Restart();
  CDeviceInfoManager* store = Follow(QStringLiteral("admin"), 0);
  const Tarsk_DeviceInfo* back = store->GetDevice(1);
  ASSERT_NE(back, nullptr);
  EXPECT_STREQ(back->Name, "O'Hara cam");
  EXPECT_STREQ(back->Password, password);
  EXPECT_STREQ(back->CloudID, "ABC");
  EXPECT_EQ(back->RefCount, 1);

  CSqliteStore raw(store->DatabasePath(), QStringLiteral("raw"), {});
  const SqlOutcome column = raw.Run(QStringLiteral("SELECT Password FROM Devices"));
  ASSERT_TRUE(column.ok);
  ASSERT_EQ(column.rows.size(), 1);
  const QString stored = column.rows[0][0].toString();
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^([0-9A-F]{16})+$")).match(stored).hasMatch()) << qPrintable(stored);
  QFile file(store->DatabasePath());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_FALSE(file.readAll().contains("secret"));
}

// The start-up's load after a login may come after a device was added and
// logged in, or while the device login module logs it in on the record it
// holds: the load keeps that record in the list, with its login and what the
// device reported, and takes only the name and group from the table, unless
// the table names another login for the device.
TEST_F(DeviceInfoManagerTest, ALoadKeepsTheRecordALoginWorksOnUnlessTheTableNamesAnotherLogin)
{
  CDeviceInfoManager* store = Follow(QStringLiteral("admin"), 0);
  Tarsk_DeviceInfo first = Device("first", "pw");
  Tarsk_DeviceInfo second = Device("second", "pw");
  ASSERT_EQ(store->AddDevice(first), 1);
  ASSERT_EQ(store->AddDevice(second), 1);
  Tarsk_DeviceInfo* held = store->GetDevice(first.ID);
  ASSERT_NE(held, nullptr);
  // As the device login module leaves a record it logged in: with what the
  // device reported, which the table does not hold.
  held->LoginHandle = 41;
  held->status = 1;
  held->DeviceType = 0;
  std::strncpy(held->CloudID, "SERIAL", sizeof(held->CloudID) - 1);
  store->GetDevice(second.ID)->LoginHandle = 42;
  // Written behind the store's back: a new name for the first, another
  // login for the second.
  CSqliteStore raw(store->DatabasePath(), QStringLiteral("raw"), {});
  ASSERT_TRUE(raw.Run(QStringLiteral("UPDATE Devices SET Name=? WHERE ID=?"), {QStringLiteral("renamed"), first.ID}).ok);
  ASSERT_TRUE(
      raw.Run(QStringLiteral("UPDATE Devices SET Address=? WHERE ID=?"), {QStringLiteral("127.0.0.2"), second.ID}).ok);

  ASSERT_TRUE(store->LoadDevices());
  ASSERT_EQ(store->GetDevice(first.ID), held) << "the record the login works on stays in the list";
  EXPECT_EQ(held->LoginHandle, 41);
  EXPECT_EQ(held->status, 1);
  EXPECT_EQ(held->DeviceType, 0);
  EXPECT_STREQ(held->CloudID, "SERIAL");
  EXPECT_STREQ(held->Name, "renamed");
  // A login that ends after the load lands in the listed record.
  held->LoginHandle = 43;
  Tarsk_DeviceInfo copy{};
  ASSERT_TRUE(store->CopyDevice(first.ID, copy));
  EXPECT_EQ(copy.LoginHandle, 43);
  const Tarsk_DeviceInfo* moved = store->GetDevice(second.ID);
  ASSERT_NE(moved, nullptr);
  EXPECT_STREQ(moved->Address, "127.0.0.2");
  EXPECT_EQ(moved->LoginHandle, 0) << "the open login was to the old address";
}

TEST_F(DeviceInfoManagerTest, UndecodablePasswordLoadsEmptyAndIdsNeverComeBack)
{
  {
    CDeviceInfoManager* store = Follow(QStringLiteral("admin"), 0);
    Tarsk_DeviceInfo first = Device("one", "pw1");
    Tarsk_DeviceInfo second = Device("two", "pw2");
    ASSERT_EQ(store->AddDevice(first), 1);
    ASSERT_EQ(store->AddDevice(second), 1);
    EXPECT_TRUE(store->RemoveDevice(second.ID));
    CSqliteStore raw(store->DatabasePath(), QStringLiteral("raw"), {});
    ASSERT_TRUE(raw.Run(QStringLiteral("UPDATE Devices SET Password=? WHERE ID=?"), {QStringLiteral("XYZ"), first.ID}).ok);
  }
  Restart();
  CDeviceInfoManager* store = Follow(QStringLiteral("admin"), 0);
  ASSERT_NE(store->GetDevice(1), nullptr);
  EXPECT_STREQ(store->GetDevice(1)->Password, "");
  Tarsk_DeviceInfo third = Device("three", "pw3");
  ASSERT_EQ(store->AddDevice(third), 1);
  EXPECT_EQ(third.ID, 3);
}

TEST_F(DeviceInfoManagerTest, CloudAccountNumbersFromCountAndWritesNoFile)
{
  CDeviceInfoManager* store = Follow(QStringLiteral("cloudy"), 1);
  for (int expected : {1, 2, 3}) {
    Tarsk_DeviceInfo record = Device(QByteArray::number(expected).constData(), "pw");
    ASSERT_EQ(store->AddDevice(record), 1);
    EXPECT_EQ(record.ID, expected);
  }
  Tarsk_DeviceGroupInfo group{};
  std::strncpy(group.Name, "G1", sizeof(group.Name) - 1);
  ASSERT_EQ(store->AddGroup(group), 1);
  EXPECT_EQ(group.ID, 2);
  // After a removal the count points at a held id; the held device stays.
  store->RemoveDevice(1);
  Tarsk_DeviceInfo fourth = Device("4", "pw");
  ASSERT_EQ(store->AddDevice(fourth), 1);
  EXPECT_EQ(fourth.ID, 4);
  EXPECT_STREQ(store->GetDevice(3)->Name, "3");
  // The user's other stores keep their files there; the device list has none.
  EXPECT_FALSE(QFile::exists(UserFolder(QStringLiteral("cloudy")) + QStringLiteral("/devices.db")));
}

TEST_F(DeviceInfoManagerTest, CloudKeyLookup)
{
  CDeviceInfoManager* store = Follow(QStringLiteral("cloudy"), 1);
  Tarsk_DeviceInfo record = Device("cam", "pw");
  std::strncpy(record.MAC, "001122", sizeof(record.MAC) - 1);
  ASSERT_EQ(store->AddDevice(record), 1);
  struct Case {
    const char* name;
    QString key;
    bool found;
  } cases[] = {
      {"cloud id and MAC", QStringLiteral("ABC_001122"), true},
      {"MAC ends at white space", QStringLiteral("ABC_001122 rest"), true},
      {"cloud id alone", QStringLiteral("ABC"), false},
      {"key begins with the underscore", QStringLiteral("_001122"), false},
      {"other MAC", QStringLiteral("ABC_001123"), false},
      {"36 characters", QStringLiteral("ABC_001122") + QString(26, QLatin1Char(' ')), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(store->FindDeviceByCloudKey(c.key) != nullptr, c.found) << c.name;
}

TEST_F(DeviceInfoManagerTest, WalkSurvivesRemovingEachReturnedDeviceAndHeldRecordsStayValid)
{
  CDeviceInfoManager* store = Follow(QStringLiteral("cloudy"), 1);
  for (const char* name : {"a", "b", "c", "d"}) {
    Tarsk_DeviceInfo record = Device(name, "pw");
    ASSERT_EQ(store->AddDevice(record), 1);
  }
  Tarsk_DeviceInfo* held = store->HoldDevice(2);
  ASSERT_NE(held, nullptr);
  int walked = 0;
  for (Tarsk_DeviceInfo* record = store->GetFirstDevice(); record; record = store->GetNextDevice()) {
    ++walked;
    store->RemoveDevice(record->ID);
  }
  EXPECT_EQ(walked, 4);
  EXPECT_EQ(store->DeviceCount(), 0);
  EXPECT_EQ(held->Removed, 1);
  EXPECT_STREQ(held->Name, "b");
  store->ReleaseDevice(held);
}

TEST_F(DeviceInfoManagerTest, StoresFollowTheLoggedInUserAndFailBeforeAnyLogin)
{
  CDeviceInfoManager* store = CDeviceInfoManager::GetInstance();
  Tarsk_DeviceGroupInfo group{};
  std::strncpy(group.Name, "G1", sizeof(group.Name) - 1);
  EXPECT_EQ(store->AddGroup(group), 0);
  Tarsk_DeviceInfo early = Device("early", "pw");
  EXPECT_EQ(store->AddDevice(early), 0);
  EXPECT_FALSE(store->LoadDevices());
  EXPECT_TRUE(QDir(Home()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).filter(QStringLiteral(".db")).isEmpty());
  EXPECT_FALSE(QFile::exists(QStringLiteral("/devices.db")));

  Tarsk_DeviceInfo mine = Device("alice's", "pw");
  ASSERT_EQ(Follow(QStringLiteral("alice"), 0)->AddDevice(mine), 1);
  EXPECT_EQ(Follow(QStringLiteral("bob"), 0)->DeviceCount(), 0);
  store = Follow(QStringLiteral("alice"), 0);
  ASSERT_EQ(store->DeviceCount(), 1);
  EXPECT_STREQ(store->GetFirstDevice()->Name, "alice's");
  EXPECT_TRUE(QFile::exists(UserFolder(QStringLiteral("bob")) + QStringLiteral("/devices.db")));
}

// A device that logs in while the start-up still loads the lists: the load
// makes its record afresh from the file, which holds no login, but the
// connector's login stays the record's, so that it can be closed and used.
TEST_F(DeviceInfoManagerTest, ALoadKeepsTheLoginOfADeviceThatLoggedInMeanwhile)
{
  CDeviceInfoManager* store = Follow(QStringLiteral("admin"), 0);
  Tarsk_DeviceInfo in = Device("in", "pw");
  Tarsk_DeviceInfo out = Device("out", "pw");
  ASSERT_EQ(store->AddDevice(in), 1);
  ASSERT_EQ(store->AddDevice(out), 1);
  Tarsk_DeviceInfo* held = store->HoldDevice(in.ID);
  ASSERT_NE(held, nullptr);
  held->LoginHandle = 42;
  held->status = 1;
  store->ReleaseDevice(held);

  ASSERT_TRUE(store->LoadDevices());
  Tarsk_DeviceInfo copy;
  ASSERT_TRUE(store->CopyDevice(in.ID, copy));
  EXPECT_EQ(copy.LoginHandle, 42);
  EXPECT_EQ(copy.status, 1);
  ASSERT_TRUE(store->CopyDevice(out.ID, copy));
  EXPECT_EQ(copy.LoginHandle, 0) << "a device without a login gains none";

  // After a restart nothing is logged in.
  Restart();
  store = Follow(QStringLiteral("admin"), 0);
  ASSERT_TRUE(store->CopyDevice(in.ID, copy));
  EXPECT_EQ(copy.LoginHandle, 0);
}

// The startup thread loads both lists while the operator already adds, edits
// and removes: each change is in the list the moment its call returns, no
// load brings a removed record back, and no record is held twice (the
// leak check of the test build sees one that is).
TEST_F(DeviceInfoManagerTest, ALoadOnAnotherThreadNeitherLosesNorDoublesAChangeMadeMeanwhile)
{
  CDeviceInfoManager* store = Follow(QStringLiteral("admin"), 0);
  // Groups are handed out by bare pointer, which a load frees: the test reads
  // them as copies.
  auto groupName = [store](int32_t id) {
    std::vector<Tarsk_DeviceGroupInfo> groups(64);
    const int count = store->CopyGroups(groups.data(), static_cast<int>(groups.size()));
    for (int i = 0; i < count; ++i)
      if (groups[i].ID == id)
        return QString::fromLatin1(groups[i].Name);
    return QString();
  };
  CRepeatOnThread loader([&] {
    store->LoadGroups();
    store->LoadDevices();
  });
  QList<int32_t> keptGroups;
  QList<int32_t> keptDevices;
  for (int i = 0; i < 40; ++i) {
    Tarsk_DeviceGroupInfo group{};
    std::snprintf(group.Name, sizeof(group.Name), "group %d", i);
    ASSERT_EQ(store->AddGroup(group), 1);
    EXPECT_EQ(groupName(group.ID), QString::fromLatin1(group.Name));
    std::snprintf(group.Name, sizeof(group.Name), "renamed %d", i);
    ASSERT_EQ(store->EditGroup(group.ID, group), 1);
    EXPECT_EQ(groupName(group.ID), QString::fromLatin1(group.Name));

    Tarsk_DeviceInfo device = Device("cam", "pw", group.ID);
    ASSERT_EQ(store->AddDevice(device), 1);
    Tarsk_DeviceInfo* record = store->HoldDevice(device.ID);
    ASSERT_NE(record, nullptr) << "device " << i;
    EXPECT_EQ(record->GroupID, group.ID);
    store->ReleaseDevice(record);

    if (i % 2 == 0) {
      EXPECT_TRUE(store->RemoveDevice(device.ID));
      EXPECT_TRUE(store->RemoveGroup(group.ID));
    } else {
      keptGroups.append(group.ID);
      keptDevices.append(device.ID);
    }
  }
  loader.Stop();

  EXPECT_EQ(store->DeviceIds(), keptDevices);
  for (int32_t id : keptGroups)
    EXPECT_TRUE(groupName(id).startsWith(QStringLiteral("renamed"))) << "group id " << id;
  std::vector<Tarsk_DeviceGroupInfo> groups(64);
  EXPECT_EQ(store->CopyGroups(groups.data(), static_cast<int>(groups.size())), keptGroups.size() + 1);
}

}  // namespace
