// Account login through the exports, against real users.db and devices.db
// files under a program directory of the test's own and the cloud client
// stand-in loaded from beside the test.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "HubTestSupport.h"
#include "TarskClient.h"
#include "TarskEvents.h"
#include "TarskRecords.h"
#include "common/IniGroupReader.h"
#include "store/CoreSettings.h"
#include "store/DataHub.h"
#include "util/ZentCloudApi.h"

namespace {

const char kAdmin[] = "admin";

// Fixture for the login tests. The exports work on one process-wide hub, so a test must let the
// start-up of one login finish before it looks at events or devices; LoginAndSettle does both
// steps, and the other helpers read back the state that results.
class AccountLoginTest : public HubHomeTest {
protected:
  // Logs in and waits for the start-up it runs.
  int32_t LoginAndSettle(const char* user, const char* password, int32_t type, const char* server = nullptr)
  {
    const int32_t result = Tarsk_Client_UserLogin(user, password, type, server);
    // The wait must succeed after a refused or repeated login as well, where no new start-up runs,
    // since those tests come through here too.
    EXPECT_TRUE(CDataHub::GetInstance()->WaitStartUp(kStartUpWaitMs));
    return result;
  }

  // Counts the start-up events seen since the test began, not since the last call, so the number
  // grows with each change of user. The three values checked on the way must be -1.
  int StartUpEvents()
  {
    int count = 0;
    for (const SeenEvent& seen : Events()) {
      if (seen.eventClass == TARSK_EVENT_CLASS_WINDOW && seen.code == TARSK_EVENT_WINDOW_STARTUP_DONE) {
        EXPECT_EQ(seen.values[0], -1);
        EXPECT_EQ(seen.values[1], -1);
        EXPECT_EQ(seen.values[2], -1);
        ++count;
      }
    }
    return count;
  }

  // Walks the device list of the logged-in user. The first and next getters return 1 as long as
  // they filled in a device; another result ends the loop, so an empty list gives no names.
  QStringList DeviceNames()
  {
    QStringList names;
    Tarsk_DeviceInfo device;
    for (int32_t more = Tarsk_Client_GetFirstDevice(&device, 0); more == 1;
         more = Tarsk_Client_GetNextDevice(&device, 0))
      names.append(QString::fromLocal8Bit(device.Name));
    return names;
  }

  QString Folder(const char* relative) const { return QDir(Home()).filePath(QLatin1String(relative)); }
};

TEST_F(AccountLoginTest, AdministratorWithTheInitialPasswordStartsUpOnce)
{
  ASSERT_EQ(LoginAndSettle(kAdmin, CCoreSettings::kDefaultAdminPassword, 0), 1);
  EXPECT_EQ(StartUpEvents(), 1);
  Tarsk_UserInfo user;
  ASSERT_EQ(Tarsk_Client_GetLoginedUser(&user), 1);
  EXPECT_STREQ(user.Name, kAdmin);
  EXPECT_EQ(user.Source, 0);
  EXPECT_EQ(Tarsk_Client_GetUserPower(3), 1);
  EXPECT_EQ(CDataHub::GetInstance()->BaseFolder(), Folder("data/users/admin"));

  // The same user again changes nothing and starts nothing.
  ASSERT_EQ(LoginAndSettle(kAdmin, CCoreSettings::kDefaultAdminPassword, 0), 1);
  EXPECT_EQ(StartUpEvents(), 1);
}

struct RefusedLogin {
  const char* name;
  const char* user;
  const char* password;
  int32_t type;
  const char* server;
  int32_t result;
};

// Type 0 is a local login, type 1 a cloud login that needs a server. The user's name becomes a
// folder, so names that would lead elsewhere are invalid parameters rather than unknown users:
// data/cloudusers/../users/admin, for example, is the local admin's folder. Type 2 has an error
// code of its own, while the unknown type 7 gives plain 0.
const RefusedLogin kRefused[] = {
    {"wrong_password", kAdmin, "Admin", 0, nullptr, TARSK_CLIENT_ERROR_PASSWORD},
    {"no_such_user", "carol", "x", 0, nullptr, TARSK_CLIENT_ERROR_USER_NOTEXIST},
    {"parent_folder_name", "..", "x", 0, nullptr, TARSK_CLIENT_ERROR_INVALID_PARAM},
    {"name_with_slash", "a/b", "x", 0, nullptr, TARSK_CLIENT_ERROR_INVALID_PARAM},
    {"cloud_name_with_slash", "../users/admin", "demo", 1, "127.0.0.1", TARSK_CLIENT_ERROR_INVALID_PARAM},
    {"cloud_without_server", "demo", "demo", 1, nullptr, TARSK_CLIENT_ERROR_INVALID_PARAM},
    {"cloud_wrong_password", "demo", "nope", 1, "127.0.0.1", TARSK_CLIENT_ERROR_PASSWORD},
    {"cloud_no_such_user", "nobody", "x", 1, "127.0.0.1", TARSK_CLIENT_ERROR_USER_NOTEXIST},
    {"unsupported_type", kAdmin, "admin", 2, nullptr, TARSK_CLIENT_ERROR_NOT_SUPPORTED},
    {"unknown_type", kAdmin, "admin", 7, nullptr, 0},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct; without it a failure would print the raw bytes of the case.
void PrintTo(const RefusedLogin& c, std::ostream* out)
{
  *out << c.name;
}

class RefusedLoginTest : public AccountLoginTest, public ::testing::WithParamInterface<RefusedLogin> {};

// A refused login leaves the user before it logged in, with its devices.
TEST_P(RefusedLoginTest, LeavesThePreviousUserAsItWas)
{
  const RefusedLogin& c = GetParam();
  ASSERT_EQ(LoginAndSettle(kAdmin, CCoreSettings::kDefaultAdminPassword, 0), 1);
  // A device in the admin's list gives the refused login something to lose: had the hub switched
  // users or loaded another list, the name would be gone below.
  ASSERT_GT(Tarsk_Client_AddDeviceByIP("127.0.0.1", 34567, "admin", "x", 0, "kept", 0), 0);

  EXPECT_EQ(LoginAndSettle(c.user, c.password, c.type, c.server), c.result);
  Tarsk_UserInfo user;
  ASSERT_EQ(Tarsk_Client_GetLoginedUser(&user), 1);
  EXPECT_STREQ(user.Name, kAdmin);
  EXPECT_EQ(user.Source, 0);
  EXPECT_EQ(DeviceNames(), QStringList{QStringLiteral("kept")});
  EXPECT_EQ(StartUpEvents(), 1);
  EXPECT_FALSE(QFileInfo::exists(Folder("data/cloudusers")));
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedLoginTest, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AccountLoginTest, LocalOperatorUsesAFolderOfUsers)
{
  // The quote in the password must come through both adding the user and checking the login. The
  // right 7 has bits 0, 1 and 2 set, which matches the answers below: 1 for power 2 and 0 for
  // power 3.
  ASSERT_GT(Tarsk_Client_AddUser("bob", "b'ob", 7), 0);
  ASSERT_EQ(LoginAndSettle("bob", "b'ob", 0), 1);
  EXPECT_EQ(CDataHub::GetInstance()->BaseFolder(), Folder("data/users/bob"));
  ASSERT_GT(Tarsk_Client_AddDeviceByIP("127.0.0.1", 34567, "admin", "x", 0, "bobcam", 0), 0);
  EXPECT_TRUE(QFileInfo::exists(Folder("data/users/bob/devices.db")));
  EXPECT_FALSE(QFileInfo::exists(Folder("data/cloudusers")));
  EXPECT_EQ(Tarsk_Client_GetUserPower(2), 1);
  EXPECT_EQ(Tarsk_Client_GetUserPower(3), 0);
}

TEST_F(AccountLoginTest, CloudAccountListsItsDevicesInMemoryOnly)
{
  ASSERT_EQ(LoginAndSettle("demo", "demo", 1, "127.0.0.1"), 1);
  EXPECT_EQ(StartUpEvents(), 1);
  Tarsk_UserInfo user;
  ASSERT_EQ(Tarsk_Client_GetLoginedUser(&user), 1);
  EXPECT_EQ(user.ID, 2);
  EXPECT_EQ(user.Source, 1);
  EXPECT_EQ(user.Right, 65535);
  EXPECT_EQ(CDataHub::GetInstance()->BaseFolder(), Folder("data/cloudusers/demo"));
  EXPECT_TRUE(QFileInfo(Folder("data/cloudusers/demo")).isDir());

  int count = 0;
  Tarsk_DeviceInfo device;
  for (int32_t more = Tarsk_Client_GetFirstDevice(&device, 0); more == 1;
       more = Tarsk_Client_GetNextDevice(&device, 0)) {
    EXPECT_EQ(device.LoginType, 2);
    EXPECT_EQ(device.GroupID, 0);
    EXPECT_EQ(device.FromCloudAccount, 1);
    EXPECT_EQ(std::strncmp(device.CloudID, "ZC100000000", 11), 0) << device.CloudID;
    ++count;
  }
  EXPECT_EQ(count, 3);
  // The account's folder exists, yet no database may appear in it: the three devices just listed
  // live in memory.
  EXPECT_FALSE(QFileInfo::exists(Folder("data/cloudusers/demo/devices.db")));
}

// Each user sees its own devices only, also when it comes back.
TEST_F(AccountLoginTest, UsersOneAfterTheOtherSeeOnlyTheirOwnDevices)
{
  ASSERT_GT(Tarsk_Client_AddUser("bob", "pw", 65535), 0);
  ASSERT_EQ(LoginAndSettle(kAdmin, CCoreSettings::kDefaultAdminPassword, 0), 1);
  ASSERT_GT(Tarsk_Client_AddDeviceByIP("127.0.0.1", 34567, "admin", "x", 0, "admincam", 0), 0);
  ASSERT_EQ(LoginAndSettle("bob", "pw", 0), 1);
  EXPECT_EQ(DeviceNames(), QStringList());
  ASSERT_GT(Tarsk_Client_AddDeviceByIP("127.0.0.1", 34567, "admin", "x", 0, "bobcam", 0), 0);
  ASSERT_EQ(LoginAndSettle("demo", "demo", 1, "127.0.0.1"), 1);
  EXPECT_EQ(DeviceNames().size(), 3);
  ASSERT_EQ(LoginAndSettle(kAdmin, CCoreSettings::kDefaultAdminPassword, 0), 1);
  EXPECT_EQ(DeviceNames(), QStringList{QStringLiteral("admincam")});
  ASSERT_EQ(LoginAndSettle("bob", "pw", 0), 1);
  EXPECT_EQ(DeviceNames(), QStringList{QStringLiteral("bobcam")});
  // Five logins, each by a different user than the one before: admin, bob, demo, admin, bob.
  // Coming back counts as a new start-up, unlike logging in twice in a row.
  EXPECT_EQ(StartUpEvents(), 5);
}

TEST_F(AccountLoginTest, UserExportsAndUpdateCheck)
{
  EXPECT_EQ(Tarsk_Client_AddUser("bob", "pw", 1), 2);
  EXPECT_EQ(Tarsk_Client_AddUser("bob", "pw", 1), TARSK_CLIENT_ERROR_USER_HASEXIST);
  EXPECT_EQ(Tarsk_Client_AddUser("../x", "pw", 1), TARSK_CLIENT_ERROR_INVALID_PARAM);
  EXPECT_EQ(Tarsk_Client_CheckUserExist("bob"), 1);
  // Renaming bob to a name already taken gives -2 and leaves him as he was, which the later rename
  // to robert depends on.
  EXPECT_EQ(Tarsk_Client_EditUser("bob", kAdmin, "pw", 1), -2);
  EXPECT_EQ(Tarsk_Client_EditUser("nobody", "x", "pw", 1), TARSK_CLIENT_ERROR_USER_NOTEXIST);
  EXPECT_EQ(Tarsk_Client_EditUser("bob", "robert", "pw2", 3), 1);
  EXPECT_EQ(Tarsk_Client_RemoveUser(kAdmin), TARSK_CLIENT_ERROR_INVALID_PARAM);
  EXPECT_EQ(Tarsk_Client_RemoveUser("bob"), TARSK_CLIENT_ERROR_USER_NOTEXIST);
  QStringList names;
  Tarsk_UserInfo user;
  for (int32_t more = Tarsk_Client_GetFirstUser(&user); more == 1; more = Tarsk_Client_GetNextUser(&user))
    names.append(QString::fromLocal8Bit(user.Name));
  EXPECT_EQ(names, QStringList({QStringLiteral("admin"), QStringLiteral("robert")}));
  EXPECT_EQ(Tarsk_Client_RemoveUser("robert"), 1);
  EXPECT_EQ(Tarsk_Client_CheckUserExist("robert"), 0);
  EXPECT_EQ(Tarsk_Client_AddDeviceToUser(1, 2), TARSK_CLIENT_ERROR_NOT_SUPPORTED);

  EXPECT_EQ(Tarsk_Client_CheckAppUpdate(nullptr), TARSK_CLIENT_ERROR_INVALID_PARAM);
  char buffer[32 + 128 + 1024] = "1.0.0";
  EXPECT_GE(Tarsk_Client_CheckAppUpdate(buffer), 0);
  EXPECT_STREQ(buffer, "1.0.0");
}

// What a folder getter leaves in a caller's buffer of a given length.
enum class EPathAnswer { Whole, Empty, Untouched };

// A length given to the folder getters and what must come back. With fromFolderSize set, length is
// an offset: a folder of 50 bytes and length 1 make 51, just enough for the text and its zero.
struct PathLengthCase {
  const char* name;
  bool fromFolderSize;  // length counts from the folder's size in bytes
  int32_t length;
  bool nullBuffer;
  int32_t result;
  EPathAnswer answer;
};

void PrintTo(const PathLengthCase& c, std::ostream* out)
{
  *out << c.name;
}

class FolderLengthTest : public AccountLoginTest, public ::testing::WithParamInterface<PathLengthCase> {};

using FolderGetter = int32_t(TARSK_CALL*)(char*, int32_t);

TEST_P(FolderLengthTest, TheFolderComesWholeWithItsZeroOrNotAtAll)
{
  const PathLengthCase& c = GetParam();
  ASSERT_EQ(LoginAndSettle(kAdmin, CCoreSettings::kDefaultAdminPassword, 0), 1);
  const QByteArray folder = Folder("somewhere/pictures and clips").toLocal8Bit();
  ASSERT_EQ(Tarsk_Client_SetCapturePath(folder.constData()), 1);
  ASSERT_EQ(Tarsk_Client_SetDownloadPath(folder.constData()), 1);
  const int32_t length = c.fromFolderSize ? static_cast<int32_t>(folder.size()) + c.length : c.length;
  const std::pair<const char*, FolderGetter> getters[] = {{"capture", &Tarsk_Client_GetCapturePath},
                                                          {"download", &Tarsk_Client_GetDownloadPath}};
  for (const auto& [what, get] : getters) {
    // Filled with x so that an untouched byte can be told from a written zero. The 16 spare bytes
    // exceed the largest offset passed, which is 10.
    std::vector<char> buffer(static_cast<size_t>(folder.size()) + 16, 'x');
    EXPECT_EQ(get(c.nullBuffer ? nullptr : buffer.data(), length), c.result) << what;
    switch (c.answer) {
    case EPathAnswer::Whole:
      EXPECT_EQ(QByteArray(buffer.data()), folder) << what;
      // The zero sits at index size, so size plus 1 is the first byte that must be left alone,
      // even when the length given would allow more.
      EXPECT_EQ(buffer[static_cast<size_t>(folder.size()) + 1], 'x') << what << ": nothing past the zero";
      break;
    case EPathAnswer::Empty:
      EXPECT_EQ(buffer[0], '\0') << what;
      EXPECT_EQ(buffer[1], 'x') << what << ": nothing but the empty text";
      break;
    case EPathAnswer::Untouched:
      EXPECT_EQ(buffer[0], 'x') << what;
      break;
    }
  }
}

// The boundary is the folder's size plus 1: there the text fits with its zero, and one byte less
// gives an empty text and -1. A length of 12 is too small wherever the home folder lies, as the
// part added to it already has 28 characters. With a zero or negative length or a null buffer
// there is no room even for the zero, so nothing is written.
INSTANTIATE_TEST_SUITE_P(
    Lengths, FolderLengthTest,
    ::testing::Values(PathLengthCase{"RoomToSpare", true, 10, false, 1, EPathAnswer::Whole},
                      PathLengthCase{"ExactlyWithItsZero", true, 1, false, 1, EPathAnswer::Whole},
                      PathLengthCase{"OneShort", true, 0, false, -1, EPathAnswer::Empty},
                      PathLengthCase{"HalfTheFolder", false, 12, false, -1, EPathAnswer::Empty},
                      PathLengthCase{"OneByte", false, 1, false, -1, EPathAnswer::Empty},
                      PathLengthCase{"ZeroLength", false, 0, false, -1, EPathAnswer::Untouched},
                      PathLengthCase{"NegativeLength", false, -4, false, -1, EPathAnswer::Untouched},
                      PathLengthCase{"NullBuffer", true, 10, true, -1, EPathAnswer::Untouched}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AccountLoginTest, ARecordFolderLongerThanItsBufferIsNotCut)
{
  ASSERT_EQ(LoginAndSettle(kAdmin, CCoreSettings::kDefaultAdminPassword, 0), 1);
  // The slash and the r's make the buffer size minus 1, so with its zero the path fills the buffer
  // exactly. One more character, the s, leaves no room for the zero.
  QByteArray fits = "/" + QByteArray(TARSK_RECORD_PATH_BYTES - 2, 'r');
  QByteArray tooLong = fits + 's';
  std::vector<char> buffer(TARSK_RECORD_PATH_BYTES, 'x');
  // A second argument of 1 stores the text and 0 reads it back. No length is passed, so the buffer
  // must hold TARSK_RECORD_PATH_BYTES.
  ASSERT_EQ(Tarsk_Client_RecordPath(fits.data(), 1), 1);
  EXPECT_EQ(Tarsk_Client_RecordPath(buffer.data(), 0), 1);
  EXPECT_EQ(QByteArray(buffer.data()), fits);
  // Storing the long path succeeds; reading it is what fails, with 0 and an empty text, instead of
  // handing out a shortened path that names another folder.
  ASSERT_EQ(Tarsk_Client_RecordPath(tooLong.data(), 1), 1);
  std::fill(buffer.begin(), buffer.end(), 'x');
  EXPECT_EQ(Tarsk_Client_RecordPath(buffer.data(), 0), 0);
  EXPECT_EQ(buffer[0], '\0');
  EXPECT_EQ(buffer[1], 'x');
}

// A scripted cloud client whose answer fills every text field to its end.
int32_t ZENTCLOUD_API_CALL fillingUpdateAnswer(ZentCloudUpdateRecord* update, const ZentCloudQueryRecord*, int32_t)
{
  update->Result = 1;
  // No zero is written in these fields, so a copy that looked for the end of the text would run on
  // into the next field.
  std::memset(update->Version, 'v', sizeof update->Version);
  std::memset(update->Text, 't', sizeof update->Text);
  std::memset(update->LongText, 'n', sizeof update->LongText);
  return 1;
}

TEST_F(AccountLoginTest, UpdateTextsThatFillTheirFieldsEndWithinThem)
{
  ZentCloudApi scripted = CZentCloudApi::GetInstance()->Table();
  scripted.TestUpdate = &fillingUpdateAnswer;
  CZentCloudApi::GetInstance()->Use(scripted);
  std::vector<char> buffer(32 + 128 + 1024 + 8, 'x');
  std::memcpy(buffer.data(), "1.0.0", 6);
  const int32_t result = Tarsk_Client_CheckAppUpdate(buffer.data());
  // The table sits in a shared singleton, so it is loaded again at once, before the results are
  // looked at.
  CZentCloudApi::GetInstance()->Load();
  EXPECT_EQ(result, 1);
  // Text of 31 characters plus its zero fills the first field; the next ones start at 32 and 160
  // and end at 1184, where the first of the eight guard bytes must still be x.
  EXPECT_EQ(strnlen(buffer.data(), 32), 31u);
  EXPECT_EQ(strnlen(buffer.data() + 32, 128), 127u);
  EXPECT_EQ(strnlen(buffer.data() + 160, 1024), 1023u);
  EXPECT_EQ(buffer[1184], 'x');
}

TEST_F(AccountLoginTest, PathsFollowTheUsersSettingsFile)
{
  ASSERT_EQ(LoginAndSettle(kAdmin, CCoreSettings::kDefaultAdminPassword, 0), 1);
  char buffer[TARSK_RECORD_PATH_BYTES] = {};
  ASSERT_EQ(Tarsk_Client_GetCapturePath(buffer, sizeof buffer), 1);
  EXPECT_EQ(QString::fromLocal8Bit(buffer), Folder("data/users/admin/pictures"));
  EXPECT_EQ(Tarsk_Client_GetCapturePath(buffer, 0), TARSK_CLIENT_ERROR_INVALID_PARAM);
  EXPECT_EQ(Tarsk_Client_SetDownloadPath(nullptr), TARSK_CLIENT_ERROR_INVALID_PARAM);
  const QByteArray downloads = Folder("elsewhere").toLocal8Bit();
  ASSERT_EQ(Tarsk_Client_SetDownloadPath(downloads.constData()), 1);
  ASSERT_EQ(Tarsk_Client_GetDownloadPath(buffer, sizeof buffer), 1);
  EXPECT_EQ(QByteArray(buffer), downloads);
  EXPECT_TRUE(QFile(Folder("data/users/admin/config.ini")).exists());

  char record[TARSK_RECORD_PATH_BYTES] = "/records";
  EXPECT_EQ(Tarsk_Client_RecordPath(record, 1), 1);
  // Cleared so that the text compared below can only have come from the read.
  std::memset(record, 0, sizeof record);
  EXPECT_EQ(Tarsk_Client_RecordPath(record, 0), 1);
  EXPECT_STREQ(record, "/records");
  EXPECT_EQ(Tarsk_Client_RecordPath(nullptr, 0), 0);

  // The record folder reaches the file only when the hub goes at shut-down.
  const QString settingsFile = Folder("data/users/admin/config.ini");
  EXPECT_TRUE(CIniGroupReader(settingsFile, "Path").Value("RecordPath").toString().isEmpty());
  CDataHub::Release();
  const CIniGroupReader written(settingsFile, "Path");
  EXPECT_EQ(written.Value("RecordPath").toString(), QStringLiteral("/records"));
  // The download path set earlier must still be in the file beside the record folder.
  EXPECT_EQ(written.Value("DownloadPath").toString(), QString::fromLocal8Bit(downloads));
}

}  // namespace
