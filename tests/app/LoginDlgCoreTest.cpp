// The login dialog over the real core: what a login brings for each kind of
// account, what is remembered and how, the silent login of start-up and the
// keys that start a login. Nobody is logged in when a test starts.
#include "GatewayTestSupport.h"

#include "LoginDlg.h"
#include "gateway/AppSettings.h"
#include "widgets/FancyMessageBox.h"

#include "TarskClient.h"
#include "common/PasswordCodec.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>

namespace login_dlg_core_test {

// Cloud accounts of the cloud stand-in.
const char kCloudUser[] = "watcher";
const char kCloudPassword[] = "watch-pass";
// This account's password is wholeFieldPassword(), so that passwords at the length limit and just
// past it can be tried.
const char kLongPasswordUser[] = "euro";

// 32 characters, 96 bytes of UTF-8: more than the password codec keeps.
QString longPassword()
{
  // The character U+20AC takes three bytes in UTF-8, so 32 of them make 96 bytes. The two
  // functions below count the same way.
  return QString(32, QChar(0x20AC));
}

// 21 characters, 63 bytes: the longest password a user record keeps, and the
// cloud account's.
QString wholeFieldPassword()
{
  return QString(21, QChar(0x20AC));
}

// 22 characters, 66 bytes: the codec would keep it, the core does not.
QString passwordOneCharacterTooLong()
{
  return QString(22, QChar(0x20AC));
}

// Builds the world file with no devices and two cloud accounts. The state is pasted in right
// behind the opening brace of "cloud", so it must be empty or consist of whole JSON members, each
// ended by a comma, such as "offline": true, with the comma included.
QByteArray cloudWorld(const char* state)
{
  // The chain has to begin with a QByteArray, since two string literals cannot be added.
  return QByteArray("{\"devices\": [], \"cloud\": {") + state + "\"accounts\": [" + "{\"name\": \"" + kCloudUser +
         "\", \"password\": \"" + kCloudPassword + "\", \"devices\": []}, {\"name\": \"" + kLongPasswordUser +
         "\", \"password\": \"" + wholeFieldPassword().toUtf8() + "\", \"devices\": []}]}}";
}

QString loggedInUser()
{
  // Zeroed first, so that the name reads as empty if the core fills nothing in; the tests take an
  // empty name to mean that nobody is logged in.
  Tarsk_UserInfo user{};
  Tarsk_Client_GetLoginedUser(&user);
  // The length is bounded by the field, so a name that fills it without a closing zero is not read
  // past its end.
  return QString::fromLocal8Bit(user.Name, static_cast<int>(qstrnlen(user.Name, sizeof user.Name)));
}

// Starts the gateway without logging in and without a recorder. Since m_recorder stays null,
// helpers that read it, such as waitLoggedIn, cannot be used here; TearDown is the base's and
// copes with the null pointer. Each test sets its config.ini, if it needs one, before it builds a
// dialog, because the dialog fills its fields as it is constructed.
class LoginDlgCoreTest : public CGatewayTest {
protected:
  // The gateway and the core without the administrator's login.
  void SetUp() override
  {
    CAppTest::SetUp();
    writeHomeFile(QStringLiteral("world.json"), emulatedWorld());
    qputenv("DEVEMU_WORLD", QFile::encodeName(homePath(QStringLiteral("world.json"))));
    qputenv("DEVEMU_TIMESCALE", "0.05");
    // The message box is a singleton, so a text from an earlier test in the same process would
    // still be in it.
    FancyMessageBox::instance()->setText(QString());
    m_gateway = CGlobalLogic::instance();
  }
  QByteArray emulatedWorld() const override { return cloudWorld(""); }

  // The application file as a site left it.
  void writeSettings(const QByteArray& ini)
  {
    writeHomeFile(QStringLiteral("config.ini"), ini);
    resetSettingsForTest();
  }
  void saveAccount(const QString& user, const QString& password, bool savePassword, int type = 0,
                   const QByteArray& more = QByteArray())
  {
    // The extra text follows directly on the type line and is therefore still in [Login]:
    // "autologin=true" becomes Login/autologin, while text that begins with "[Cloud]" opens a
    // section of its own.
    writeSettings("[Login]\nusername=" + user.toUtf8() + "\npassword=" + encipherLoginPassword(password).toLatin1() +
                  "\nsavepassword=" + (savePassword ? "true" : "false") + "\ntype=" + QByteArray::number(type) + "\n" +
                  more);
  }
  QVariant storedValue(const QString& key) const
  {
    // A missing key gives an invalid variant, which reads as an empty string, 0 or false, so a
    // test that expects such a value cannot tell it from an absent key.
    return QSettings(homePath(QStringLiteral("config.ini")), QSettings::IniFormat).value(key);
  }
  static QString toast() { return FancyMessageBox::instance()->text(); }
  static QLineEdit* field(const CLoginDlg& dialog, const char* name)
  {
    // Gives null if the dialog has no line edit of that object name; the callers use the result
    // unchecked.
    return dialog.findChild<QLineEdit*>(QLatin1String(name));
  }
  static QCheckBox* remember(const CLoginDlg& dialog)
  {
    return dialog.findChild<QCheckBox*>(QStringLiteral("CommonCheckButton"));
  }
  static void fill(CLoginDlg& dialog, const QString& user, const QString& password)
  {
    field(dialog, "UserName")->setText(user);
    field(dialog, "Password")->setText(password);
  }
  // The core's own start-up after a local login, so that the test ends on a quiet core.
  static bool waitStartUp() { return waitFor([] { return operationRows(1) >= 1; }); }
  // The administrator's password as the core keeps it in users.db.
  QString storedAdminPassword() const
  {
    // Stays empty if the database cannot be opened or has no such row, and the comparison with the
    // stored 16 characters then fails.
    QString password;
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("login-test"));
      db.setDatabaseName(homePath(QStringLiteral("data/users/users.db")));
      if (db.open()) {
        QSqlQuery query(db);
        if (query.exec(QStringLiteral("SELECT Password FROM Users WHERE Name = 'admin'")) && query.next())
          password = query.value(0).toString();
      }
      db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("login-test"));
    return password;
  }
};

TEST_F(LoginDlgCoreTest, RefusedLoginShowsTheCoresResultAndKeepsEverything)
{
  // The last case uses the right cloud name and password, so the missing server address is the
  // only thing that can make it fail.
  const struct {
    const char* name;
    int type;
    QByteArray cloudUrl;
    QString user;
    QString password;
    QString toast;
  } cases[] = {
    {"LocalWrongPassword", 0, "", QStringLiteral("admin"), QStringLiteral("wrong"), QStringLiteral("Invalid Password")},
    {"LocalUnknownUser", 0, "", QStringLiteral("nobody"), QStringLiteral("admin"), QStringLiteral("User Not Exist")},
    {"CloudWrongPassword", 1, "cloud.example.test", QLatin1String(kCloudUser), QStringLiteral("wrong"),
     QStringLiteral("Invalid Password")},
    {"CloudUnknownUser", 1, "cloud.example.test", QStringLiteral("nobody"), QStringLiteral("x"),
     QStringLiteral("User Not Exist")},
    {"CloudWithoutServer", 1, "", QLatin1String(kCloudUser), QLatin1String(kCloudPassword),
     QStringLiteral("Connect Server Error!")},
  };
  for (const auto& c : cases) {
    writeSettings("[Login]\ntype=" + QByteArray::number(c.type) + "\n[Cloud]\nUrl=" + c.cloudUrl + "\n");
    const QByteArray before = readHomeFile(QStringLiteral("config.ini"));
    // Two cases in the table may expect the same text, so one left from the case before would hide
    // a missing message.
    FancyMessageBox::instance()->setText(QString());
    CLoginDlg dialog;
    dialog.show();
    // With the box checked an accepted login would write the account to the file, so the unchanged
    // bytes below show that the refusal stopped it.
    remember(dialog)->setChecked(true);
    fill(dialog, c.user, c.password);
    EXPECT_FALSE(dialog.onAccept()) << c.name;
    EXPECT_EQ(toast(), c.toast) << c.name;
    EXPECT_TRUE(dialog.isVisible()) << c.name;
    EXPECT_EQ(field(dialog, "UserName")->text(), c.user) << c.name;
    EXPECT_EQ(field(dialog, "Password")->text(), c.password) << c.name;
    EXPECT_EQ(readHomeFile(QStringLiteral("config.ini")), before) << c.name;
    EXPECT_TRUE(loggedInUser().isEmpty()) << c.name;
  }
}

TEST_F(LoginDlgCoreTest, EmptyUserNameSendsNothing)
{
  CLoginDlg dialog;
  dialog.show();
  fill(dialog, QString(), QStringLiteral("admin"));
  EXPECT_FALSE(dialog.onAccept());
  EXPECT_EQ(toast(), QStringLiteral("Identification failed: user is empty!"));
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(loggedInUser().isEmpty());
  // This test writes no settings, so a file here could only come from the refused login.
  EXPECT_FALSE(QFileInfo::exists(homePath(QStringLiteral("config.ini"))));
  // A name of spaces is a name: it goes to the core as it is, which does not know it.
  fill(dialog, QStringLiteral("  "), QStringLiteral("admin"));
  EXPECT_FALSE(dialog.onAccept());
  EXPECT_EQ(toast(), QStringLiteral("User Not Exist"));
}

TEST_F(LoginDlgCoreTest, AcceptedLoginRemembersThePasswordEncipheredAsTheCoreKeepsIt)
{
  CLoginDlg dialog;
  dialog.show();
  remember(dialog)->setChecked(true);
  fill(dialog, QStringLiteral("admin"), QStringLiteral("admin"));
  EXPECT_TRUE(dialog.onAccept());
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(loggedInUser(), QStringLiteral("admin"));
  ASSERT_TRUE(waitStartUp());

  const QString stored = storedValue(QStringLiteral("Login/password")).toString();
  EXPECT_EQ(stored.size(), 16);
  // The file and users.db hold the same text, which works only because enciphering a password
  // gives the same result each time.
  EXPECT_EQ(stored, storedAdminPassword());
  EXPECT_EQ(storedValue(QStringLiteral("Login/username")).toString(), QStringLiteral("admin"));
  EXPECT_EQ(storedValue(QStringLiteral("Login/type")).toInt(), 0);
  EXPECT_TRUE(storedValue(QStringLiteral("Login/savepassword")).toBool());
  // Owner and user bits both appear because Qt reports the owner's rights and the current user's
  // rights separately. No group or other bit may be set, as the file holds a password.
  EXPECT_EQ(QFileInfo(homePath(QStringLiteral("config.ini"))).permissions(),
            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);

  // Drops the settings in use, so that the next dialog takes its values from the file.
  resetSettingsForTest();
  CLoginDlg next;
  EXPECT_EQ(field(next, "Password")->text(), QStringLiteral("admin"));
  EXPECT_TRUE(remember(next)->isChecked());
}

TEST_F(LoginDlgCoreTest, LoginWithoutRememberStoresAnEmptyPassword)
{
  saveAccount(QStringLiteral("admin"), QStringLiteral("admin"), true);
  CLoginDlg dialog;
  // Shows that the saved password was really offered; without that, the empty value further down
  // would prove nothing.
  ASSERT_EQ(field(dialog, "Password")->text(), QStringLiteral("admin"));
  dialog.show();
  remember(dialog)->setChecked(false);
  EXPECT_TRUE(dialog.onAccept());
  ASSERT_TRUE(waitStartUp());
  EXPECT_EQ(storedValue(QStringLiteral("Login/password")).toString(), QString());
  EXPECT_FALSE(storedValue(QStringLiteral("Login/savepassword")).toBool());

  resetSettingsForTest();
  CLoginDlg next;
  EXPECT_TRUE(field(next, "Password")->text().isEmpty());
  EXPECT_FALSE(remember(next)->isChecked());
}

TEST_F(LoginDlgCoreTest, SilentLoginThatTheCoreAcceptsRewritesNothing)
{
  saveAccount(QStringLiteral("admin"), QStringLiteral("admin"), true, 0, "autologin=true\n");
  const QByteArray before = readHomeFile(QStringLiteral("config.ini"));
  CLoginDlg dialog;
  // The dialog was never shown, which is what makes this the silent login: the account comes from
  // the file alone.
  EXPECT_TRUE(dialog.onAccept());
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(loggedInUser(), QStringLiteral("admin"));
  EXPECT_TRUE(toast().isEmpty());
  ASSERT_TRUE(waitStartUp());
  // Compared after the start-up has ended, so that a late write would be caught as well.
  EXPECT_EQ(readHomeFile(QStringLiteral("config.ini")), before);
}

TEST_F(LoginDlgCoreTest, SilentLoginThatTheCoreRefusesLeavesTheSavedAccountInTheForm)
{
  saveAccount(QStringLiteral("admin"), QStringLiteral("changed"), true, 0, "autologin=true\n");
  const QByteArray before = readHomeFile(QStringLiteral("config.ini"));
  CLoginDlg dialog;
  EXPECT_FALSE(dialog.onAccept());
  EXPECT_EQ(toast(), QStringLiteral("Invalid Password"));
  // A refused silent login does not open the dialog by itself; that is left to the caller, with
  // the fields already filled.
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(field(dialog, "UserName")->text(), QStringLiteral("admin"));
  EXPECT_EQ(field(dialog, "Password")->text(), QStringLiteral("changed"));
  EXPECT_EQ(readHomeFile(QStringLiteral("config.ini")), before);
}

TEST_F(LoginDlgCoreTest, SilentLoginWithoutRememberSendsAnEmptyPassword)
{
  // The stored password would be right; with remember off it is not read.
  saveAccount(QStringLiteral("admin"), QStringLiteral("admin"), false, 0, "autologin=true\n");
  CLoginDlg dialog;
  EXPECT_TRUE(field(dialog, "Password")->text().isEmpty());
  // The stored password would have been accepted, so this refusal shows that the empty one was
  // sent.
  EXPECT_FALSE(dialog.onAccept());
  EXPECT_EQ(toast(), QStringLiteral("Invalid Password"));
  EXPECT_TRUE(loggedInUser().isEmpty());
}

TEST_F(LoginDlgCoreTest, ReturnInTheUserNameDoesNotLogInTheKeypadEnterDoes)
{
  saveAccount(QStringLiteral("admin"), QStringLiteral("admin"), true);
  CLoginDlg dialog;
  dialog.show();
  dialog.activateWindow();
  // Focus and shortcuts work only in the active window, so without it the key presses would test
  // nothing.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  QLineEdit* user = field(dialog, "UserName");
  user->setFocus();
  QTest::keyClick(user, Qt::Key_Return);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(loggedInUser().isEmpty());
  // Key_Enter on the keypad and Key_Return are different keys to Qt, and only the first is bound
  // to the login button here.
  QTest::keyClick(user, Qt::Key_Enter, Qt::KeypadModifier);
  // A shortcut clicks its button a moment later.
  EXPECT_TRUE(waitFor([&] { return !dialog.isVisible(); }));
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(loggedInUser(), QStringLiteral("admin"));
  ASSERT_TRUE(waitStartUp());
}

TEST_F(LoginDlgCoreTest, ReturnInThePasswordLogsIn)
{
  CLoginDlg dialog;
  dialog.show();
  fill(dialog, QStringLiteral("admin"), QStringLiteral("admin"));
  field(dialog, "Password")->setFocus();
  // Here the login is finished when keyClick returns, so the result is checked without a wait.
  QTest::keyClick(field(dialog, "Password"), Qt::Key_Return);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(loggedInUser(), QStringLiteral("admin"));
  ASSERT_TRUE(waitStartUp());
}

TEST_F(LoginDlgCoreTest, LoginButtonLogsIn)
{
  CLoginDlg dialog;
  dialog.show();
  fill(dialog, QStringLiteral("admin"), QStringLiteral("admin"));
  // Several buttons may share this object name; the login button has to be the first of them among
  // the dialog's children.
  dialog.findChildren<QToolButton*>(QStringLiteral("CommonToolButton")).at(0)->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(loggedInUser(), QStringLiteral("admin"));
  ASSERT_TRUE(waitStartUp());
}

TEST_F(LoginDlgCoreTest, SavedCloudAccountLogsInToTheCloudService)
{
  saveAccount(QLatin1String(kCloudUser), QLatin1String(kCloudPassword), true, 1, "[Cloud]\nUrl=cloud.example.test\n");
  CLoginDlg dialog;
  // The dialog is not shown yet, so isVisible() would be false for every child; isVisibleTo()
  // tells whether the label would appear with it.
  EXPECT_TRUE(dialog.findChild<QWidget*>(QStringLiteral("labelRegister"))->isVisibleTo(&dialog));
  dialog.show();
  EXPECT_TRUE(dialog.onAccept());
  EXPECT_EQ(loggedInUser(), QLatin1String(kCloudUser));
  EXPECT_TRUE(QFileInfo(homePath(QStringLiteral("data/cloudusers/") + QLatin1String(kCloudUser))).isDir());
  EXPECT_EQ(storedValue(QStringLiteral("Login/type")).toInt(), 1);
  // Deciphered before the comparison, so the test does not depend on the form of the stored text.
  EXPECT_EQ(decipherLoginPassword(storedValue(QStringLiteral("Login/password")).toString()),
            QLatin1String(kCloudPassword));
}

TEST_F(LoginDlgCoreTest, SavedTypeTheCoreDoesNotServeLogsInAsLocal)
{
  for (int type : {2, 3}) {
    // Each pass writes the type anew, 2 and then 3, so the 0 read afterwards can only come from
    // that pass's login. In the second pass the user is already logged in, and the result of
    // onAccept and the type carry the proof.
    saveAccount(QStringLiteral("admin"), QStringLiteral("admin"), true, type);
    CLoginDlg dialog;
    dialog.show();
    EXPECT_TRUE(dialog.onAccept()) << type;
    EXPECT_EQ(loggedInUser(), QStringLiteral("admin")) << type;
    EXPECT_EQ(storedValue(QStringLiteral("Login/type")).toInt(), 0) << type;
  }
  ASSERT_TRUE(waitStartUp());
}

// A password is compared whole: one whose first 63 bytes are the account's
// is refused like any other wrong one, whether the codec could keep it or
// not, and the remembered account stays as it was.
TEST_F(LoginDlgCoreTest, PasswordLongerThanTheCoreKeepsIsRefusedAndNotRemembered)
{
  for (const QString& password : {passwordOneCharacterTooLong(), longPassword()}) {
    // Names the password by its size if a check fails: 66 or 96 bytes where the local encoding is
    // UTF-8.
    SCOPED_TRACE(password.toLocal8Bit().size());
    saveAccount(QLatin1String(kCloudUser), QLatin1String(kCloudPassword), true, 1,
                "[Cloud]\nUrl=cloud.example.test\n");
    const QString remembered = storedValue(QStringLiteral("Login/password")).toString();
    // An empty value would make the comparison at the end of the loop pass without proving
    // anything.
    ASSERT_FALSE(remembered.isEmpty());
    CLoginDlg dialog;
    dialog.show();
    fill(dialog, QLatin1String(kLongPasswordUser), password);
    // Makes sure that the line edit has not cut the text, so that the whole password reaches the
    // login.
    ASSERT_EQ(field(dialog, "Password")->text(), password);
    EXPECT_FALSE(dialog.onAccept());
    EXPECT_EQ(toast(), QStringLiteral("Invalid Password"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(loggedInUser().isEmpty());
    EXPECT_EQ(storedValue(QStringLiteral("Login/username")).toString(), QLatin1String(kCloudUser));
    EXPECT_EQ(storedValue(QStringLiteral("Login/password")).toString(), remembered);
  }
}

// The longest password the core keeps logs in and is remembered; a longer
// one is not remembered, and one that an earlier program remembered is not
// offered, since it cannot log in.
TEST_F(LoginDlgCoreTest, TheRememberedPasswordIsOneTheCoreKeeps)
{
  EXPECT_TRUE(encipherLoginPassword(passwordOneCharacterTooLong()).isEmpty());
  writeSettings("[Login]\ntype=1\n[Cloud]\nUrl=cloud.example.test\n");
  {
    // This dialog is gone before the settings file is rewritten below.
    CLoginDlg dialog;
    dialog.show();
    remember(dialog)->setChecked(true);
    fill(dialog, QLatin1String(kLongPasswordUser), wholeFieldPassword());
    EXPECT_TRUE(dialog.onAccept());
    EXPECT_EQ(loggedInUser(), QLatin1String(kLongPasswordUser));
    EXPECT_EQ(decipherLoginPassword(storedValue(QStringLiteral("Login/password")).toString()),
              wholeFieldPassword());
  }
  // The user codec itself keeps up to 95 bytes.
  QByteArray cipherText;
  // The codec is called directly because encipherLoginPassword gives an empty text for these 66
  // bytes. They are within the codec's 95, so it yields a cipher text like one an earlier program
  // could have saved.
  ASSERT_TRUE(EncodeUserPassword(passwordOneCharacterTooLong().toLocal8Bit(), cipherText));
  writeSettings("[Login]\nusername=" + QByteArray(kLongPasswordUser) + "\npassword=" + cipherText +
                "\nsavepassword=true\ntype=1\n[Cloud]\nUrl=cloud.example.test\n");
  EXPECT_TRUE(decipherLoginPassword(QString::fromLatin1(cipherText)).isEmpty());
  CLoginDlg next;
  EXPECT_EQ(field(next, "UserName")->text(), QLatin1String(kLongPasswordUser));
  // The user name is still offered; only the password that cannot log in is left out.
  EXPECT_TRUE(field(next, "Password")->text().isEmpty());
}

// The same accounts in a service marked as offline. Name, password and address are right in its
// test, so the failure comes from the service's state alone.
class LoginDlgOfflineCloudTest : public LoginDlgCoreTest {
protected:
  QByteArray emulatedWorld() const override { return cloudWorld("\"offline\": true, "); }
};

TEST_F(LoginDlgOfflineCloudTest, UnreachableServiceIsReported)
{
  saveAccount(QLatin1String(kCloudUser), QLatin1String(kCloudPassword), true, 1, "[Cloud]\nUrl=cloud.example.test\n");
  CLoginDlg dialog;
  dialog.show();
  EXPECT_FALSE(dialog.onAccept());
  // The text is the same as for a login without a server address.
  EXPECT_EQ(toast(), QStringLiteral("Connect Server Error!"));
  EXPECT_TRUE(dialog.isVisible());
}

// The service is marked to time out, which must be reported with a text of its own and not as a
// failed connection.
class LoginDlgSlowCloudTest : public LoginDlgCoreTest {
protected:
  QByteArray emulatedWorld() const override { return cloudWorld("\"timeout\": true, "); }
};

TEST_F(LoginDlgSlowCloudTest, TimeOutIsReported)
{
  saveAccount(QLatin1String(kCloudUser), QLatin1String(kCloudPassword), true, 1, "[Cloud]\nUrl=cloud.example.test\n");
  CLoginDlg dialog;
  dialog.show();
  EXPECT_FALSE(dialog.onAccept());
  EXPECT_EQ(toast(), QStringLiteral("Timeout"));
}

}  // namespace login_dlg_core_test
