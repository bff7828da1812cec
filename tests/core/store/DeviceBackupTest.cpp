// devices.backup through the exports: a user's devices written out and
// restored into a fresh user, and hostile files refused with every table
// left as it was.
#include <QDir>
#include <QFile>

#include <cstring>

#include "HubTestSupport.h"
#include "RecordStoreTestSupport.h"
#include "TarskClient.h"
#include "TarskRecords.h"
#include "store/CoreSettings.h"
#include "store/DataHub.h"
#include "store/SqliteStore.h"

namespace {

// Drives the export and import calls with two users whose SQLite files lie under the test's home
// folder. Both calls work on the logged-in user, so each test picks whose devices are written out
// or filled by logging in first. Results are checked from two sides: Devices() walks the list in
// memory, while UserDatabase() queries a user's devices.db directly. The two can differ after an
// import, which changes the table but not the list until the next start-up. kColumns is the column
// list, in order, that an exported line must carry.
const char kColumns[] =
    "ID,GroupID,Name,Address,Port,CloudID,MAC,UserName,Password,AnalogChan,DigitalChan,AlarmChan,DeviceType,"
    "LoginType,Vendor,AlarmInputChan";

class DeviceBackupTest : public HubHomeTest {
protected:
  void SetUp() override
  {
    HubHomeTest::SetUp();
    // The second user has to exist before a test can log in as him; he starts without devices.
    ASSERT_GT(Tarsk_Client_AddUser("bob", "pw", 1), 0);
    m_exchange = Home() + QStringLiteral("/exchange");
    ASSERT_TRUE(QDir().mkpath(m_exchange));
  }
  void TearDown() override
  {
    // The user stores, whose files lie under Home(), are released before the base class tears
    // down.
    ReleaseUserStores();
    HubHomeTest::TearDown();
  }
  static void Login(const char* user, const char* password)
  {
    ASSERT_EQ(Tarsk_Client_UserLogin(user, password, 0, nullptr), 1);
    // The lists are loaded by the start-up after the login, so without this wait a test could walk
    // a list that is not filled yet.
    ASSERT_TRUE(CDataHub::GetInstance()->WaitStartUp(kStartUpWaitMs));
  }
  static void LoginAdmin() { Login("admin", CCoreSettings::kDefaultAdminPassword); }
  // Admin's three devices, one with an apostrophe in its name.
  void AddThreeDevices()
  {
    // Leaves admin logged in, so an export right after this writes these three devices.
    LoginAdmin();
    ASSERT_GT(Tarsk_Client_AddDeviceByIP("127.0.0.1", 34567, "admin", "s3cret", 0, "hall", 0), 0);
    // The password has an apostrophe as well, so quoting is tested in two columns; the next device
    // covers an empty password.
    ASSERT_GT(Tarsk_Client_AddDeviceByIP("127.0.0.2", 34568, "root", "pa'ss", 1, "O'Brien's door", 0), 0);
    ASSERT_GT(Tarsk_Client_AddDeviceByIP("127.0.0.3", 80, "u", "", 3, "yard", 0), 0);
  }
  QList<QByteArray> ExchangeLines() const
  {
    QFile file(m_exchange + QStringLiteral("/devices.backup"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    // A text that ends with a line feed gives one more, empty entry: three exported lines come
    // back as four.
    return file.readAll().split('\n');
  }
  void WriteExchange(const QByteArray& text) const
  {
    QFile file(m_exchange + QStringLiteral("/devices.backup"));
    // Truncate matters when a shorter text follows a longer one; the old tail would otherwise
    // stay. The file is closed when the function returns, before any import reads it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
  }
  SqlOutcome UserDatabase(const char* user, const QString& sql) const
  {
    // Opens the file by path, so it also sees rows that the lists in memory do not hold yet.
    CSqliteStore file(Home() + QStringLiteral("/data/users/%1/devices.db").arg(QLatin1String(user)),
                      QStringLiteral("check"), {});
    return file.Run(sql);
  }
  static QList<Tarsk_DeviceInfo> Devices()
  {
    QList<Tarsk_DeviceInfo> devices;
    Tarsk_DeviceInfo device;
    // The walk ends at the first result other than 1. Each append copies the record, since the
    // next call fills the same variable again.
    for (int32_t more = Tarsk_Client_GetFirstDevice(&device, 0); more == 1;
         more = Tarsk_Client_GetNextDevice(&device, 0))
      devices.append(device);
    return devices;
  }

  QString m_exchange;
};

TEST_F(DeviceBackupTest, ThreeDevicesExportToThreeLinesAndImportIntoAFreshUser)
{
  AddThreeDevices();
  ASSERT_EQ(Tarsk_Client_ExportDevicesDB(m_exchange), 0);
  // The second export must replace the file: appended lines would make seven entries below instead
  // of four.
  ASSERT_EQ(Tarsk_Client_ExportDevicesDB(m_exchange), 0);
  QList<QByteArray> lines = ExchangeLines();
  ASSERT_EQ(lines.size(), 4);
  EXPECT_TRUE(lines.last().isEmpty()) << "every line ends with a line feed";
  lines.removeLast();
  for (const QByteArray& line : lines) {
    EXPECT_TRUE(line.startsWith(QByteArray("insert into Devices(") + kColumns + ") values(")) << line.constData();
    EXPECT_TRUE(line.endsWith(");")) << line.constData();
    EXPECT_FALSE(line.contains('\r'));
  }
  EXPECT_TRUE(lines.at(1).contains("'O''Brien''s door'")) << lines.at(1).constData();
  // Taken while admin is still logged in, because after the switch to bob the walk shows his list.
  const QList<Tarsk_DeviceInfo> exported = Devices();

  // Into the file it came from: every line fails on its id.
  ASSERT_EQ(Tarsk_Client_ImportDevicesDB(m_exchange), 0);
  // The import gave 0 although no row was added: a line that the table rejects is passed over,
  // unlike a line that cannot be read, which refuses the file.
  EXPECT_EQ(UserDatabase("admin", QStringLiteral("SELECT * FROM Devices")).rows.size(), 3);

  Login("bob", "pw");
  ASSERT_TRUE(Devices().isEmpty());
  ASSERT_EQ(Tarsk_Client_ImportDevicesDB(m_exchange), 0);
  // The lists follow at the next start-up.
  EXPECT_TRUE(Devices().isEmpty());
  EXPECT_EQ(UserDatabase("bob", QStringLiteral("SELECT * FROM Devices")).rows.size(), 3);
  // Logging in as admin and back gives bob a new start-up, which loads the imported rows into his
  // list.
  LoginAdmin();
  Login("bob", "pw");
  const QList<Tarsk_DeviceInfo> restored = Devices();
  // Must stop the test on a mismatch, as the loop below indexes three entries.
  ASSERT_EQ(restored.size(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(restored.at(i).ID, exported.at(i).ID);
    EXPECT_EQ(restored.at(i).GroupID, exported.at(i).GroupID);
    EXPECT_STREQ(restored.at(i).Name, exported.at(i).Name);
    EXPECT_STREQ(restored.at(i).Password, exported.at(i).Password);
    EXPECT_EQ(restored.at(i).Port, exported.at(i).Port);
    EXPECT_EQ(restored.at(i).Vendor, exported.at(i).Vendor);
  }
  EXPECT_STREQ(restored.at(1).Name, "O'Brien's door");
  EXPECT_STREQ(restored.at(1).Password, "pa'ss");
}

struct HostileCase {
  const char* name;
  const char* line;
};

TEST_F(DeviceBackupTest, AHostileFileIsRefusedAndTheTablesStayIntact)
{
  AddThreeDevices();
  ASSERT_EQ(Tarsk_Client_ExportDevicesDB(m_exchange), 0);
  const QList<QByteArray> valid = ExchangeLines();
  Login("bob", "pw");
  // Gives bob a row and a group of his own, so that a dropped or altered table would show.
  ASSERT_GT(Tarsk_Client_AddDeviceByIP("127.0.0.9", 34567, "admin", "x", 0, "bobcam", 0), 0);
  ASSERT_GT(Tarsk_Client_AddGroup("bobs"), 0);

  // Counted instead of assumed, since the table may hold more than the group just added.
  const int groupsBefore = UserDatabase("bob", QStringLiteral("SELECT * FROM Groups")).rows.size();
  // Each text follows two valid lines; the first case continues the second line.
  const HostileCase cases[] = {
      {"an extra statement after a valid one", " DROP TABLE Groups;"},
      {"a drop table", "\nDROP TABLE Devices;"},
      {"an unknown column", "\ninsert into Devices(ID,Name,Evil) values(50,'x',1);"},
      {"a broken literal", "\ninsert into Devices(ID,Name) values(51,'x);"},
      {"a nested select", "\ninsert into Devices(ID,Name) values(52,(select group_concat(Name) from Groups));"},
  };
  for (const HostileCase& c : cases) {
    // The first case yields a second line with two statements; the others start a third line after
    // two valid ones.
    WriteExchange(valid.at(0) + '\n' + valid.at(1) + c.line + '\n');
    EXPECT_EQ(Tarsk_Client_ImportDevicesDB(m_exchange), -1) << c.name;
    const SqlOutcome devices = UserDatabase("bob", QStringLiteral("SELECT Name FROM Devices"));
    ASSERT_TRUE(devices.ok) << c.name;
    // Still one row: had the valid lines been applied as they were read, the second would have
    // added its device before the refusal.
    ASSERT_EQ(devices.rows.size(), 1) << c.name;
    EXPECT_EQ(devices.rows.first().first().toString(), QStringLiteral("bobcam")) << c.name;
    const SqlOutcome groups = UserDatabase("bob", QStringLiteral("SELECT Name FROM Groups"));
    // A dropped table would make the query itself fail, so this is checked before the row count.
    ASSERT_TRUE(groups.ok) << c.name;
    EXPECT_EQ(groups.rows.size(), groupsBefore) << c.name;
  }
  // The same file without the hostile text imports.
  WriteExchange(valid.at(0) + '\n' + valid.at(1) + '\n');
  EXPECT_EQ(Tarsk_Client_ImportDevicesDB(m_exchange), 0);
  // bobcam holds id 1: the first line fails on it, the second adds its device.
  EXPECT_EQ(UserDatabase("bob", QStringLiteral("SELECT * FROM Devices")).rows.size(), 2);
}

TEST_F(DeviceBackupTest, MissingAndUnwritableFilesGiveMinusOne)
{
  LoginAdmin();
  // SetUp made the folder but no devices.backup in it.
  EXPECT_EQ(Tarsk_Client_ImportDevicesDB(m_exchange), -1);
  EXPECT_EQ(Tarsk_Client_ExportDevicesDB(m_exchange + QStringLiteral("/no/such/folder")), -1);
  // A file with nothing but empty lines has no row to add, yet it counts as a success, unlike a
  // missing one.
  WriteExchange("\n\n");
  EXPECT_EQ(Tarsk_Client_ImportDevicesDB(m_exchange), 0);
}

}  // namespace
