// The cloud client stand-in through the core's function table: the demo
// account, accounts and devices of a world file, adding, changing and
// deleting devices, the update check, and the error codes the core maps.
#include "ZentCloudClientAPI.h"
#include "util/CloudResult.h"
#include "util/ZentCloudApi.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Alice has three devices to list and edit, and bob has none, which separates an empty list from
// an error. No demo account is named here, and one test relies on that.
const char kWorld[] = R"({
  "cloud": {
    "update": {"version": "2.1.0", "address": "https://updates.invalid/ambrel-2.1.0", "notes": "faster start"},
    "accounts": [
      {"name": "alice", "password": "Secret'1", "devices": [
        {"serial": "AL0001", "name": "Front door", "user": "admin", "password": "d1"},
        {"serial": "AL0002", "name": "Garage", "user": "admin", "password": "d2"},
        {"serial": "AL0003", "name": "Garden", "user": "viewer", "password": "d3"}]},
      {"name": "bob", "password": "b", "devices": []}
    ]
  }
})";

// Holds copies of the text fields of a device record, so whole lists can be compared with one
// expectation, order included.
struct Listed {
  std::string serial, name, user, password;
  bool operator==(const Listed& o) const
  {
    return serial == o.serial && name == o.name && user == o.user && password == o.password;
  }
};

// Reads a fixed-size field that may lack a terminator: the length search stops at size, so a
// four-byte field filled with ABCD gives those four characters and nothing beyond.
std::string text(const char* field, size_t size)
{
  return std::string(field, qstrnlen(field, size));
}

// Copies at most N - 1 characters and never writes the last byte, so the record must be zeroed
// beforehand for a long value to end in a terminator. With N = 4, ABCDE is stored as ABC.
template <size_t N>
void put(char (&field)[N], const char* value)
{
  std::strncpy(field, value, N - 1);
}

class ZentCloudStandin : public ::testing::Test {
protected:
  // Loads the library again for each test, so a table put in place through Use does not carry
  // over, and keeps the table in api for the test body.
  void SetUp() override
  {
    CZentCloudApi::GetInstance()->Load();
    api = CZentCloudApi::GetInstance()->Table();
    ASSERT_TRUE(CZentCloudApi::IsComplete(api)) << "libZentCloudClientAPI.so beside the test";
  }

  // Each call overwrites the same world.json, so a test can switch worlds in a loop. The file is
  // closed before loading so that its buffered bytes are on disk. A failed assertion here leaves
  // only this helper, not the calling test.
  void useWorld(const char* json)
  {
    const QString path = dir.filePath(QStringLiteral("world.json"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(json);
    file.close();
    ASSERT_EQ(ZentCloudStandin_LoadWorld(path.toLocal8Bit().constData()), 1);
  }

  // Returns the devices as text and passes the raw return value out through result, because an
  // error and an account without devices both give an empty vector. A count of zero or below skips
  // the loop.
  std::vector<Listed> list(const char* user, const char* password, int32_t* result = nullptr)
  {
    std::vector<ZentCloudDeviceRecord> buffer(kZentCloudListCapacity);
    // The byte constant must not exceed the capacity times the record size, or this would write
    // past the buffer.
    std::memset(buffer.data(), 0, kZentCloudListBytes);
    const int32_t count = api.GetDeviceByUserName(buffer.data(), user, password);
    if (result)
      *result = count;
    std::vector<Listed> devices;
    for (int32_t i = 0; i < count; ++i) {
      const ZentCloudDeviceRecord& r = buffer[i];
      devices.push_back({text(r.SerialNumber, sizeof r.SerialNumber), text(r.DeviceName, sizeof r.DeviceName),
                         text(r.User, sizeof r.User), text(r.Password, sizeof r.Password)});
    }
    return devices;
  }

  QTemporaryDir dir;
  ZentCloudApi api;
};

TEST_F(ZentCloudStandin, DemoAccountWithoutWorldFileListsItsThreeDevices)
{
  // Loading a path that does not exist is expected to succeed, and the demo account is then there
  // to log in to.
  ASSERT_EQ(ZentCloudStandin_LoadWorld(dir.filePath(QStringLiteral("absent.json")).toLocal8Bit().constData()), 1);
  ASSERT_EQ(api.Init("cloud.invalid", CZentCloudApi::kPort, CZentCloudApi::kTimeoutMs), 1);
  const std::vector<Listed> devices = list("demo", "demo");
  ASSERT_EQ(devices.size(), 3u);
  EXPECT_EQ(devices[0].serial, "ZC1000000001");
  EXPECT_EQ(devices[2].name, "Demo hall");
}

TEST_F(ZentCloudStandin, WorldFileAccountListsItsDevicesInOrder)
{
  useWorld(kWorld);
  ASSERT_EQ(api.Init("cloud.invalid", CZentCloudApi::kPort, CZentCloudApi::kTimeoutMs), 1);
  const std::vector<Listed> expected = {{"AL0001", "Front door", "admin", "d1"},
                                        {"AL0002", "Garage", "admin", "d2"},
                                        {"AL0003", "Garden", "viewer", "d3"}};
  EXPECT_EQ(list("alice", "Secret'1"), expected);
  // Starts at a value the call is not expected to give, so the 0 checked below must come from the
  // call itself.
  int32_t result = -99;
  EXPECT_TRUE(list("bob", "b", &result).empty());
  EXPECT_EQ(result, 0);
  // The demo account is only there when the world names no cloud accounts.
  list("demo", "demo", &result);
  EXPECT_EQ(result, ZENTCLOUD_ERROR_NO_SUCH_USER);
}

// The steps build on each other: each edit changes the account the next one sees, and the final
// list checks them together. The changed device keeps its place, the deleted one is gone and the
// added one comes last.
TEST_F(ZentCloudStandin, AddChangeAndDeleteShowInTheNextList)
{
  useWorld(kWorld);
  ASSERT_EQ(api.Init("cloud.invalid", CZentCloudApi::kPort, CZentCloudApi::kTimeoutMs), 1);

  ZentCloudAddRecord added{};
  put(added.SerialNumber, "AL0004");
  put(added.DeviceName, "Attic");
  put(added.Address, "192.0.2.1");
  put(added.Port, "8000");
  put(added.User, "admin");
  put(added.Password, "d4");
  EXPECT_EQ(api.AddDevice(added, "alice", "Secret'1"), 1);
  EXPECT_EQ(api.AddDevice(added, "alice", "Secret'1"), ZENTCLOUD_ERROR_FAILED) << "same serial twice";

  ZentCloudChangeRecord changed{};
  put(changed.SerialNumber, "AL0002");
  put(changed.DeviceName, "Carport");
  put(changed.User, "op");
  put(changed.Password, "new");
  EXPECT_EQ(api.ChangeDevInfo(&changed, "alice", "Secret'1"), 1);

  EXPECT_EQ(api.DeleteDevice("AL0001", "alice", "Secret'1"), 1);
  EXPECT_EQ(api.DeleteDevice("AL0001", "alice", "Secret'1"), ZENTCLOUD_ERROR_FAILED) << "already gone";

  const std::vector<Listed> expected = {{"AL0002", "Carport", "op", "new"},
                                        {"AL0003", "Garden", "viewer", "d3"},
                                        {"AL0004", "Attic", "admin", "d4"}};
  EXPECT_EQ(list("alice", "Secret'1"), expected);
  EXPECT_TRUE(list("bob", "b").empty()) << "another account is untouched";
}

// Each case makes one call that must fail, then checks both the raw code and what mapCloudResult
// turns it into. ZENTCLOUD_ERROR_FAILED maps to 0, so the core result alone does not tell those
// three failures apart.
TEST_F(ZentCloudStandin, ErrorCodesMapToTheCoreResults)
{
  useWorld(kWorld);
  ZentCloudChangeRecord unknown{};
  put(unknown.SerialNumber, "NOPE");
  ZentCloudAddRecord tooLong{};
  // Twenty characters, which need 21 bytes with the terminator.
  put(tooLong.SerialNumber, "SERIAL-OF-TWENTY-ONE");
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas cannot capture; the two prepared records are handed
    // in as parameters, and each case uses the one it needs.
    int32_t (*call)(const ZentCloudApi&, const ZentCloudChangeRecord&, const ZentCloudAddRecord&);
    int32_t cloud;
    int32_t core;
  } cases[] = {
      {"wrong password", [](const ZentCloudApi& a, const ZentCloudChangeRecord&, const ZentCloudAddRecord&) {
         std::vector<char> buffer(kZentCloudListBytes);
         // Differs from alice's real password only in the case of the first letter, so this also
         // shows that passwords are compared case-sensitively.
         return a.GetDeviceByUserName(buffer.data(), "alice", "secret'1");
       }, ZENTCLOUD_ERROR_WRONG_PASSWORD, -7},
      {"no such user", [](const ZentCloudApi& a, const ZentCloudChangeRecord&, const ZentCloudAddRecord&) {
         return a.DeleteDevice("AL0001", "carol", "x");
       }, ZENTCLOUD_ERROR_NO_SUCH_USER, -8},
      {"unknown device", [](const ZentCloudApi& a, const ZentCloudChangeRecord& c, const ZentCloudAddRecord&) {
         return a.ChangeDevInfo(&c, "alice", "Secret'1");
       }, ZENTCLOUD_ERROR_FAILED, 0},
      {"serial longer than the list holds", [](const ZentCloudApi& a, const ZentCloudChangeRecord&, const ZentCloudAddRecord& n) {
         return a.AddDevice(n, "alice", "Secret'1");
       }, ZENTCLOUD_ERROR_FAILED, 0},
      {"null list buffer", [](const ZentCloudApi& a, const ZentCloudChangeRecord&, const ZentCloudAddRecord&) {
         return a.GetDeviceByUserName(nullptr, "alice", "Secret'1");
       }, ZENTCLOUD_ERROR_FAILED, 0},
  };
  ASSERT_EQ(api.Init("cloud.invalid", CZentCloudApi::kPort, CZentCloudApi::kTimeoutMs), 1);
  for (const Case& c : cases) {
    const int32_t cloud = c.call(api, unknown, tooLong);
    EXPECT_EQ(cloud, c.cloud) << c.name;
    EXPECT_EQ(mapCloudResult(cloud), c.core) << c.name;
  }
}

// The world is loaded before Init in every round, because it decides whether the server answers. A
// missing server name and an offline server share the core result -5, while a timeout has its own,
// -4.
TEST_F(ZentCloudStandin, InitFailuresAndCallsBeforeInit)
{
  struct Case {
    const char* name;
    const char* world;
    const char* server;
    int32_t init;
    int32_t core;
  } cases[] = {
      {"no server text", kWorld, "", ZENTCLOUD_ERROR_NO_SERVER, -5},
      {"server offline", R"({"cloud": {"offline": true}})", "cloud.invalid", ZENTCLOUD_ERROR_UNREACHABLE, -5},
      {"server times out", R"({"cloud": {"timeout": true}})", "cloud.invalid", ZENTCLOUD_ERROR_TIMEOUT, -4},
  };
  for (const Case& c : cases) {
    useWorld(c.world);
    const int32_t init = api.Init(c.server, CZentCloudApi::kPort, CZentCloudApi::kTimeoutMs);
    EXPECT_EQ(init, c.init) << c.name;
    EXPECT_EQ(mapCloudResult(init), c.core) << c.name;
    // In the first case the account, password and device all exist in the loaded world, so only
    // the missing connection can explain this code.
    EXPECT_EQ(api.DeleteDevice("AL0001", "alice", "Secret'1"), ZENTCLOUD_ERROR_NOT_CONNECTED)
      << c.name << ": a failed Init leaves the client unconnected";
  }
}

// Only the caller at 2.0.9 is offered 2.1.0 and its address. Callers at 2.1.0 or 3.0 get result 0,
// their own version back and an empty text.
TEST_F(ZentCloudStandin, UpdateCheckOffersOnlyANewerBuild)
{
  useWorld(kWorld);
  ASSERT_EQ(api.Init("updates.invalid", CZentCloudApi::kPort, CZentCloudApi::kTimeoutMs), 1);
  struct Case {
    const char* callerVersion;
    int32_t result;
    const char* version;
    const char* address;
  } cases[] = {
      {"2.0.9", 1, "2.1.0", "https://updates.invalid/ambrel-2.1.0"},
      {"2.1.0", 0, "2.1.0", ""},
      {"3.0", 0, "3.0", ""},
  };
  auto query = std::make_unique<ZentCloudQueryRecord>();
  std::memset(query.get(), 0, sizeof *query);
  put(query->Product, "1");
  put(query->BuildStamp, "2015-06-23-15");
  for (const Case& c : cases) {
    // A fresh zeroed record for each case: the call writes its answer into it, and the address
    // from the first case would otherwise still be there when the next ones expect an empty text.
    ZentCloudUpdateRecord update{};
    put(update.Version, c.callerVersion);
    // The return value says only that the check ran; whether there is a newer build is in
    // update.Result.
    ASSERT_EQ(api.TestUpdate(&update, query.get(), 1), 1) << c.callerVersion;
    EXPECT_EQ(update.Result, c.result) << c.callerVersion;
    EXPECT_EQ(text(update.Version, sizeof update.Version), c.version) << c.callerVersion;
    EXPECT_EQ(text(update.Text, sizeof update.Text), c.address) << c.callerVersion;
  }
  EXPECT_LT(api.TestUpdate(nullptr, query.get(), 1), 0);
}

// Gives -22 only when the port arrives unchanged and -1 otherwise, so the test sees both that this
// function was called and that its argument got through.
int32_t ZENTCLOUD_API_CALL scriptedInit(const char*, int32_t port, int32_t)
{
  return port == CZentCloudApi::kPort ? -22 : -1;
}

// Only Init is filled in, which is enough to call it but not for IsComplete. The closing Load puts
// the library's functions back, so the shared instance is not left with the scripted table.
TEST(ZentCloudApiTable, AScriptedTableReplacesTheLibraryUntilLoad)
{
  ZentCloudApi scripted;
  scripted.Init = &scriptedInit;
  CZentCloudApi::GetInstance()->Use(scripted);
  const ZentCloudApi inUse = CZentCloudApi::GetInstance()->Table();
  EXPECT_FALSE(CZentCloudApi::IsComplete(inUse));
  EXPECT_EQ(inUse.Init("x", CZentCloudApi::kPort, 1), -22);
  CZentCloudApi::GetInstance()->Load();
  EXPECT_TRUE(CZentCloudApi::IsComplete(CZentCloudApi::GetInstance()->Table()));
}

}  // namespace
