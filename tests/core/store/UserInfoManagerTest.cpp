// The user store on a real users.db under a program directory of the test's
// own: the built-in administrator and its initial password setting, adding,
// renaming and removing users, names that may not become a folder, stored
// passwords that do not decode, and a database that cannot open.
#include "HubTestSupport.h"

#include "common/PasswordCodec.h"
#include "store/UserInfoManager.h"
#include "util/TextHelpers.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// One row of the Users table as stored, so password holds the encoded text and not the plain one.
struct Row {
  QString name;
  QString password;
  int type;
  int right;
};

// The record starts zeroed and each copy stops one byte short of the field, so the texts stay
// terminated and longer ones are cut. Type 1 sets these users apart from the administrator, whose
// type is 0.
Tarsk_UserInfo userRecord(const char* name, const char* password, int32_t right = 7)
{
  Tarsk_UserInfo user{};
  std::strncpy(user.Name, name, sizeof user.Name - 1);
  std::strncpy(user.Password, password, sizeof user.Password - 1);
  user.Type = 1;
  user.Right = right;
  return user;
}

// Gives each test its own home, while the tests create CUserInfoManager themselves. They can thus
// write config.ini or damage the database first, or open a second manager to see what was really
// saved.
class UserStoreTest : public HubHomeTest {
protected:
  QString DatabasePath() const { return Home() + QStringLiteral("/data/users/users.db"); }

  void WriteConfig(const QByteArray& text) const
  {
    QFile file(Home() + QStringLiteral("/config.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }

  // The rows as another program would read them from the file.
  std::vector<Row> Rows() const
  {
    std::vector<Row> rows;
    {
      // The inner block destroys the query and the database handle before removeDatabase is
      // called. Qt requires this, as a connection still in use cannot be removed properly.
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek"));
      db.setDatabaseName(DatabasePath());
      EXPECT_TRUE(db.open());
      QSqlQuery query(db);
      // Sorting by ID puts the administrator first, because its row is made along with the
      // database.
      EXPECT_TRUE(query.exec(QStringLiteral("SELECT Name, Password, Type, Right FROM Users ORDER BY ID")));
      while (query.next())
        rows.push_back({query.value(0).toString(), query.value(1).toString(), query.value(2).toInt(),
                        query.value(3).toInt()});
    }
    QSqlDatabase::removeDatabase(QStringLiteral("peek"));
    return rows;
  }

  void RunOnFile(const QString& sql, const QVariantList& values) const
  {
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("poke"));
      db.setDatabaseName(DatabasePath());
      ASSERT_TRUE(db.open());
      QSqlQuery query(db);
      ASSERT_TRUE(query.prepare(sql));
      // Values are bound by position, so they must come in the order of the question marks in the
      // statement.
      for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
      ASSERT_TRUE(query.exec());
    }
    QSqlDatabase::removeDatabase(QStringLiteral("poke"));
  }
};

TEST_F(UserStoreTest, NewDatabaseHoldsOnlyTheAdministratorWithTheInitialPasswordSetting)
{
  struct Case {
    const char* name;
    QByteArray config;
    QByteArray password;
  } cases[] = {
      {"no config.ini: the built-in default", QByteArray(), "admin"},
      {"group and key in any case", "[security]\nadmininitialpassword=S3cret\n", "S3cret"},
      {"a quoted value keeps its comma", "[Security]\nAdminInitialPassword=\"pa,ss\"\n", "pa,ss"},
      {"an unquoted comma is a list: the default", "[Security]\nAdminInitialPassword=pa,ss\n", "admin"},
  };
  for (const Case& c : cases) {
    // The whole home is wiped for each case, because the initial password counts only when the
    // database is first made.
    QDir(Home()).removeRecursively();
    QDir().mkpath(Home());
    if (!c.config.isEmpty())
      WriteConfig(c.config);
    CUserInfoManager store;
    ASSERT_TRUE(store.IsOpen()) << c.name;
    // Read before LoadUsers, which shows that the constructor alone creates the table and the
    // administrator's row.
    const std::vector<Row> rows = Rows();
    ASSERT_EQ(rows.size(), 1u) << c.name;
    EXPECT_EQ(rows[0].name, QStringLiteral("admin")) << c.name;
    EXPECT_EQ(rows[0].type, 0) << c.name;
    EXPECT_EQ(rows[0].right, 65535) << c.name;
    // Sixteen hex digits stand for eight bytes. The comparison with the upper-case form then pins
    // the case in which the digits are stored.
    EXPECT_EQ(rows[0].password.size(), 16) << c.name << ": one block for a short password";
    EXPECT_EQ(rows[0].password, rows[0].password.toUpper()) << c.name;
    QByteArray plain;
    ASSERT_TRUE(DecodeUserPassword(rows[0].password.toLatin1(), plain)) << c.name;
    EXPECT_EQ(plain, c.password) << c.name;

    store.LoadUsers();
    EXPECT_EQ(store.CheckPassword(QStringLiteral("admin"), c.password), 1) << c.name;
    // The added x makes the password wrong in every case, whatever its letters. A wrong password
    // gives -7 and an unknown name -8.
    EXPECT_EQ(store.CheckPassword(QStringLiteral("admin"), c.password.toUpper() + "x"), -7) << c.name;
    EXPECT_EQ(store.CheckPassword(QStringLiteral("nobody"), c.password), -8) << c.name;
  }
}

TEST_F(UserStoreTest, AnExistingDatabaseKeepsItsAdministrator)
{
  {
    // The first manager is gone before config.ini is written and the second one opens, so the
    // second can know the changed password only from the file.
    CUserInfoManager store;
    store.LoadUsers();
    const Tarsk_UserInfo* admin = store.FindUser(QStringLiteral("admin"));
    ASSERT_NE(admin, nullptr);
    // The edit works on a copy, since FindUser gives a pointer to a const record.
    Tarsk_UserInfo changed = *admin;
    std::strcpy(changed.Password, "changed");
    ASSERT_EQ(store.EditUser(admin->ID, changed), 1);
  }
  WriteConfig("[Security]\nAdminInitialPassword=other\n");
  CUserInfoManager again;
  again.LoadUsers();
  EXPECT_EQ(Rows().size(), 1u);
  EXPECT_EQ(again.CheckPassword(QStringLiteral("admin"), "changed"), 1);
  const Tarsk_UserInfo* admin = again.FindUser(QStringLiteral("admin"));
  ASSERT_NE(admin, nullptr);
  EXPECT_EQ(admin->Type, 0) << "the administrator keeps its type through an edit";
}

TEST_F(UserStoreTest, AddedAndRenamedUsersPersistAndADuplicateNameIsRefused)
{
  {
    CUserInfoManager store;
    store.LoadUsers();
    const int32_t bob = store.AddUser(userRecord("bob", "it's-bob", 9));
    ASSERT_GT(bob, 0);
    // A taken name gives 0 when adding but -2 when editing, so callers have to handle the two
    // differently.
    EXPECT_EQ(store.AddUser(userRecord("bob", "again")), 0) << "the database refuses a second bob";
    const int32_t dave = store.AddUser(userRecord("dave", "d"));
    ASSERT_GT(dave, bob);

    // Names of other users are refused whether they belong to the administrator or to an ordinary
    // user. The password check below shows that the refused record's other fields were not taken
    // over either.
    EXPECT_EQ(store.EditUser(bob, userRecord("admin", "x")), -2);
    EXPECT_EQ(store.EditUser(bob, userRecord("dave", "x")), -2);
    EXPECT_EQ(store.CheckPassword(QStringLiteral("bob"), "it's-bob"), 1) << "a refused edit changes nothing";
    EXPECT_EQ(store.EditUser(bob, userRecord("carol", "new'pw", 3)), 1);
    // The old name must stop working at once in the running manager, not just after the next load.
    EXPECT_EQ(store.FindUser(QStringLiteral("bob")), nullptr);
  }
  CUserInfoManager again;
  again.LoadUsers();
  const Tarsk_UserInfo* carol = again.FindUser(QStringLiteral("carol"));
  ASSERT_NE(carol, nullptr);
  EXPECT_EQ(carol->Type, 1);
  EXPECT_EQ(carol->Right, 3);
  EXPECT_EQ(carol->Source, 0);
  EXPECT_EQ(again.CheckPassword(QStringLiteral("carol"), "new'pw"), 1);
  // The result is the part of the asked bits that the user holds: with rights 3, asking for 2
  // gives 2 and asking for 4 gives 0.
  EXPECT_EQ(again.HasRight(QStringLiteral("carol"), 2), 2);
  EXPECT_EQ(again.HasRight(QStringLiteral("carol"), 4), 0);

  std::vector<QString> walked;
  // The manager keeps the position of the walk itself, so GetFirstUser has to come before
  // GetNextUser. The rename changed bob's row in place, which is why three users are listed and
  // not four.
  for (const Tarsk_UserInfo* u = again.GetFirstUser(); u; u = again.GetNextUser())
    walked.push_back(fixedText(u->Name));
  EXPECT_EQ(walked, (std::vector<QString>{QStringLiteral("admin"), QStringLiteral("carol"), QStringLiteral("dave")}));
}

TEST_F(UserStoreTest, TwoThreadsAddingAtOnceEachGetTheirOwnIds)
{
  CUserInfoManager store;
  store.LoadUsers();
  const int perThread = 15;
  std::vector<int32_t> ids[2];
  // Each thread adds to its own vector and uses names with its own number, so the test needs no
  // lock and no add can fail over a duplicate name.
  auto addMany = [&](int thread) {
    for (int i = 0; i < perThread; ++i) {
      const std::string name = "t" + std::to_string(thread) + "_" + std::to_string(i);
      ids[thread].push_back(store.AddUser(userRecord(name.c_str(), "p")));
    }
  };
  std::thread first(addMany, 0);
  std::thread second(addMany, 1);
  first.join();
  second.join();
  std::vector<int32_t> all(ids[0]);
  all.insert(all.end(), ids[1].begin(), ids[1].end());
  std::sort(all.begin(), all.end());
  // In the sorted list equal ids would stand side by side, so looking at neighbours is enough.
  EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end()) << "no id handed out twice";
  // A failed add returns 0 or less, so a smallest id above 0 means that all 30 adds succeeded.
  EXPECT_GT(all.front(), 0);
  // One administrator and twice 15 users make 31, and the walk below must list the same number
  // from memory.
  EXPECT_EQ(Rows().size(), 1u + 2 * perThread);
  int listed = 0;
  for (const Tarsk_UserInfo* u = store.GetFirstUser(); u; u = store.GetNextUser())
    ++listed;
  EXPECT_EQ(listed, 1 + 2 * perThread);
}

TEST_F(UserStoreTest, TheAdministratorCannotBeRemoved)
{
  CUserInfoManager store;
  // Refused by the database's row, even before the list is loaded.
  EXPECT_EQ(store.RemoveUserByName(QStringLiteral("admin")), -1);
  store.LoadUsers();
  const int32_t adminId = store.FindUser(QStringLiteral("admin"))->ID;
  EXPECT_EQ(store.RemoveUserById(adminId), -1);
  const int32_t bob = store.AddUser(userRecord("bob", "b"));
  const int32_t eve = store.AddUser(userRecord("eve", "e"));
  EXPECT_EQ(store.RemoveUserByName(QStringLiteral("bob")), 1);
  EXPECT_EQ(store.RemoveUserById(eve), 1);
  EXPECT_GT(bob, 0);
  EXPECT_EQ(store.FindUser(QStringLiteral("bob")), nullptr);
  ASSERT_EQ(Rows().size(), 1u);
  EXPECT_EQ(Rows()[0].name, QStringLiteral("admin"));
  EXPECT_NE(store.FindUser(QStringLiteral("admin")), nullptr);
}

TEST_F(UserStoreTest, NamesThatCannotBeOneFolderAreRefused)
{
  // The empty name, the two dot names, names with either kind of slash, and names with control
  // characters: none of them can serve as the name of a single folder.
  const char* const names[] = {"", ".", "..", "../admin", "a/b", "a\\b", "tab\there", "bell\a"};
  CUserInfoManager store;
  store.LoadUsers();
  const int32_t bob = store.AddUser(userRecord("bob", "b"));
  ASSERT_GT(bob, 0);
  for (const char* name : names) {
    // Adding, editing and checking a password all answer -1 for such a name. CheckPassword thus
    // reports a bad name and not -8, its answer for an unknown user.
    EXPECT_EQ(store.AddUser(userRecord(name, "p")), -1) << name;
    EXPECT_EQ(store.EditUser(bob, userRecord(name, "p")), -1) << name;
    EXPECT_EQ(store.CheckPassword(QString::fromLatin1(name), "p"), -1) << name;
  }
  EXPECT_EQ(Rows().size(), 2u);
  EXPECT_EQ(store.CheckPassword(QStringLiteral("bob"), "b"), 1);
}

TEST_F(UserStoreTest, AStoredPasswordThatDoesNotDecodeRefusesEveryPassword)
{
  { CUserInfoManager made; }
  // The first test shows a short password stored as 16 hex digits. These are empty, not hex, one
  // character short, and of the right length but ending in g, which is no hex digit.
  const char* const stored[] = {"", "XYZ", "0123456789ABCDE", "0123456789abcdeg"};
  int n = 0;
  for (const char* cipherText : stored) {
    // Written straight into the file, because AddUser would encode the password and could not
    // produce such a row.
    RunOnFile(QStringLiteral("INSERT INTO Users (Name, Password, Type, Right) VALUES (?, ?, 1, 1)"),
              {QStringLiteral("u%1").arg(n++), QString::fromLatin1(cipherText)});
  }
  CUserInfoManager store;
  store.LoadUsers();
  for (int i = 0; i < n; ++i) {
    const QString name = QStringLiteral("u%1").arg(i);
    const Tarsk_UserInfo* user = store.FindUser(name);
    ASSERT_NE(user, nullptr) << stored[i];
    EXPECT_EQ(user->Password[0], '\0') << stored[i] << ": reads as empty";
    // The password reads as empty in the record, yet an empty password must still be refused.
    // Otherwise a damaged row would let anyone in without a password.
    EXPECT_EQ(store.CheckPassword(name, QByteArray()), -7) << stored[i];
  }
  // A new password set by an edit is readable again.
  Tarsk_UserInfo fixed = userRecord("u1", "ok");
  // u1 is the row stored as XYZ. The edit replaces the text that could not be decoded, so the user
  // can log in again.
  EXPECT_EQ(store.EditUser(store.FindUser(QStringLiteral("u1"))->ID, fixed), 1);
  EXPECT_EQ(store.CheckPassword(QStringLiteral("u1"), "ok"), 1);
}

TEST_F(UserStoreTest, ADatabaseThatCannotOpenRaisesTheTextEventAndAnswersNone)
{
  // A folder where users.db should be: the driver cannot open it.
  ASSERT_TRUE(QDir().mkpath(DatabasePath()));
  CUserInfoManager store;
  EXPECT_FALSE(store.IsOpen());
  store.LoadUsers();
  // Without a database the list stays empty, so even the built-in administrator is unknown and its
  // password check gives -8, not -7.
  EXPECT_EQ(store.FindUser(QStringLiteral("admin")), nullptr);
  EXPECT_EQ(store.GetFirstUser(), nullptr);
  EXPECT_EQ(store.AddUser(userRecord("bob", "b")), 0);
  EXPECT_EQ(store.CheckPassword(QStringLiteral("admin"), "admin"), -8);
  // Several calls above met the closed database, but the failure to open may be reported just
  // once, and with a text.
  int textEvents = 0;
  for (const SeenEvent& e : Events()) {
    if (e.eventClass == 7 && e.code == 0) {
      ++textEvents;
      EXPECT_FALSE(e.text.isEmpty());
    }
  }
  EXPECT_EQ(textEvents, 1);
}

}  // namespace
