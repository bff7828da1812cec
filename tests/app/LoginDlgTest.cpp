// The login dialog without a login: its form, the remembered password's
// enciphered form and what a damaged stored value does, the register link
// and the licence text. The logins themselves are tested over the real core
// (LoginDlgCoreTest).
#include "AppTestSupport.h"

#include "LoginDlg.h"
#include "gateway/AppSettings.h"
#include "widgets/Skin.h"

#include "common/CoreKeySettings.h"
#include "common/PasswordCodec.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QToolButton>

namespace login_dlg_test {

// Most tests here write config.ini, drop the settings already read and only then build a
// CLoginDlg, because the dialog takes its values from the settings while it is built. Widgets are
// found by object name, so those names are part of what is tested. The password tests also call
// encipherLoginPassword and decipherLoginPassword directly, without a dialog.
class LoginDlgTest : public CAppTest {
protected:
  void SetUp() override
  {
    // The base set-up comes first. The skin is linked before it is loaded, and both are done
    // before a test builds a dialog, whose logo takes its size from a skin picture.
    CAppTest::SetUp();
    linkBuildSkins();
    loadSkin();
  }

  // The application file with a remembered account.
  void saveAccount(const QByteArray& password, bool savePassword, int type = 0)
  {
    // The password goes into the file byte for byte, so a case can store a damaged value that
    // encipherLoginPassword would not give.
    writeHomeFile(QStringLiteral("config.ini"), "[Login]\nusername=operator\npassword=" + password +
                                                    "\nsavepassword=" + (savePassword ? "true" : "false") +
                                                    "\ntype=" + QByteArray::number(type) + "\n");
    // Must follow the write: a dialog built next has to see this account and not the settings of
    // the case before.
    resetSettingsForTest();
  }

  // findChild searches the whole tree of children and gives null when no child of that class has
  // the name. A caller that is not sure of the widget has to check before using the pointer.
  static QLineEdit* field(const CLoginDlg& dialog, const char* name)
  {
    return dialog.findChild<QLineEdit*>(QLatin1String(name));
  }
  static QLabel* label(const CLoginDlg& dialog, const char* name)
  {
    return dialog.findChild<QLabel*>(QLatin1String(name));
  }
  static QComboBox* accountTypes(const CLoginDlg& dialog)
  {
    return dialog.findChild<QComboBox*>(QStringLiteral("comboBoxAccountType"));
  }
  // Most tests never show the dialog, so isVisible() would be false for every child. isVisibleTo()
  // asks whether the label would be seen if the dialog were shown. The row counts as shown only
  // with both labels.
  static bool registerRowShown(const CLoginDlg& dialog)
  {
    return label(dialog, "labelNoAccount")->isVisibleTo(&dialog) && label(dialog, "labelRegister")->isVisibleTo(&dialog);
  }
};

TEST_F(LoginDlgTest, FormCarriesItsNamesSizesAndTheHiddenTypeRow)
{
  // No account is written here, so the form is checked as it stands without a remembered login.
  CLoginDlg dialog;
  EXPECT_EQ(dialog.objectName(), QStringLiteral("LoginDlg"));
  EXPECT_TRUE(dialog.windowTitle().isEmpty());
  EXPECT_EQ(dialog.size(), QSize(500, 300));
  EXPECT_EQ(dialog.minimumSize(), QSize(500, 300));
  // Minimum and maximum differ only in height: the width is fixed at 500 and the height may grow
  // by 10 pixels.
  EXPECT_EQ(dialog.maximumSize(), QSize(500, 310));
  EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(dialog.windowModality(), Qt::WindowModal);

  QLineEdit* user = field(dialog, "UserName");
  QLineEdit* password = field(dialog, "Password");
  ASSERT_TRUE(user && password);
  EXPECT_EQ(user->maxLength(), 32);
  // The limit counts characters, not bytes. 32 characters of three bytes make 96 bytes, more than
  // the core keeps, so encipherLoginPassword needs a limit of its own.
  EXPECT_EQ(password->maxLength(), 32);
  EXPECT_EQ(user->minimumSize(), QSize(160, 30));
  EXPECT_EQ(password->minimumHeight(), 30);
  EXPECT_EQ(password->echoMode(), QLineEdit::Password);
  EXPECT_EQ(user->contextMenuPolicy(), Qt::NoContextMenu);
  EXPECT_EQ(password->contextMenuPolicy(), Qt::NoContextMenu);
  // Without a remembered account the field offers the built-in user.
  EXPECT_EQ(user->text(), QString::fromLatin1(kBuiltInUserName));

  auto* remember = dialog.findChild<QCheckBox*>(QStringLiteral("CommonCheckButton"));
  ASSERT_TRUE(remember);
  EXPECT_EQ(remember->text(), QStringLiteral("Remember Password"));
  EXPECT_FALSE(remember->isChecked());
  const QList<QToolButton*> buttons = dialog.findChildren<QToolButton*>(QStringLiteral("CommonToolButton"));
  // Both buttons share one object name, so only their order tells them apart: Login first, Exit
  // second. The count is asserted before the list is indexed, and other tests rely on the same
  // order.
  ASSERT_EQ(buttons.size(), 2);
  EXPECT_EQ(buttons[0]->text(), QStringLiteral("Login"));
  EXPECT_EQ(buttons[1]->text(), QStringLiteral("Exit"));
  for (QToolButton* button : buttons)
    EXPECT_EQ(button->minimumSize(), QSize(85, 33));
  // Qt::Key_Enter is the key of the numeric keypad; the main key is Qt::Key_Return.
  EXPECT_EQ(buttons[0]->shortcut(), QKeySequence(Qt::Key_Enter));
  ASSERT_TRUE(label(dialog, "Licence"));
  EXPECT_FALSE(label(dialog, "labelLoginLicence"));

  // The core serves local and cloud accounts; the operator cannot change the type.
  QComboBox* types = accountTypes(dialog);
  ASSERT_TRUE(types);
  ASSERT_EQ(types->count(), 2);
  EXPECT_EQ(types->itemText(0), QStringLiteral("Local"));
  // The item data holds the account type as a number, the same number that config.ini stores under
  // type. A saved type is therefore looked up by data and not by the translated text.
  EXPECT_EQ(types->itemData(0, Qt::UserRole).toInt(), 0);
  EXPECT_EQ(types->itemText(1), QStringLiteral("Cloud"));
  EXPECT_EQ(types->itemData(1, Qt::UserRole).toInt(), 1);
  EXPECT_EQ(types->currentIndex(), 0);
  EXPECT_FALSE(types->isVisibleTo(&dialog));
  EXPECT_FALSE(label(dialog, "labelAccountType")->isVisibleTo(&dialog));
  EXPECT_FALSE(registerRowShown(dialog));

  // The logo sits in the corner at its picture's size.
  auto* logo = dialog.findChild<QLabel*>(QStringLiteral("LoginLogo"));
  ASSERT_TRUE(logo);
  EXPECT_EQ(logo->pos(), QPoint(0, 0));
  EXPECT_EQ(logo->size(), skinPixmap(QStringLiteral("/logos/logo_top_login.png")).size());
  // Checked after the size comparison because a picture that was not found has an empty size, and
  // two empty sizes could agree.
  EXPECT_EQ(skinPixmapMisses(), 0);

  // Searched by class alone, so this takes the first property animation among the dialog's
  // children. It fades the window in from 70 % to full opacity in half a second.
  auto* fade = dialog.findChild<QPropertyAnimation*>();
  ASSERT_TRUE(fade);
  EXPECT_EQ(fade->propertyName(), QByteArray("windowOpacity"));
  EXPECT_EQ(fade->startValue().toDouble(), 0.7);
  EXPECT_EQ(fade->endValue().toDouble(), 1.0);
  EXPECT_EQ(fade->duration(), 500);
}

TEST_F(LoginDlgTest, SavedAccountTypeChoosesTheRowAndTheRegisterLink)
{
  // The list offers only types 0 and 1. A saved 2 or 3 matches no entry, so the index is -1,
  // nothing is selected and the register row stays hidden.
  const struct {
    const char* name;
    int savedType;
    int index;
    bool registerRow;
  } cases[] = {
    {"LocalAccount", 0, 0, false},
    {"CloudAccountShowsTheRegisterRow", 1, 1, true},
    {"PlatformTypeSelectsNothing", 2, -1, false},
    {"ArspTypeSelectsNothing", 3, -1, false},
  };
  for (const auto& c : cases) {
    // Password and remember flag stay the same in each case, so only the saved type can change the
    // outcome.
    saveAccount("", false, c.savedType);
    CLoginDlg dialog;
    EXPECT_EQ(accountTypes(dialog)->currentIndex(), c.index) << c.name;
    EXPECT_EQ(registerRowShown(dialog), c.registerRow) << c.name;
    EXPECT_FALSE(accountTypes(dialog)->isVisibleTo(&dialog)) << c.name;
    // The operator cannot reach the hidden list, so the slot is called directly. It has to switch
    // the row both ways whatever type was saved, even when nothing is selected.
    dialog.onAccountTypeChanged(1);
    EXPECT_TRUE(registerRowShown(dialog)) << c.name;
    dialog.onAccountTypeChanged(0);
    EXPECT_FALSE(registerRowShown(dialog)) << c.name;
  }
}

TEST_F(LoginDlgTest, PasswordIsEncipheredInWholeBlocksOfTheUserCodec)
{
  // The cipher works on blocks of 8 bytes, each written as 16 hexadecimal digits, and the count is
  // bytes / 8 + 1 blocks. 7 bytes give one block, 8 give two and 16 give three. The umlaut case
  // has 8 characters but 10 bytes in UTF-8, hence two blocks and 32 digits.
  const struct {
    const char* name;
    QString password;
    int digits;
  } cases[] = {
    {"EmptyGivesOneBlock", QString(), 16},
    {"SevenCharactersGiveOneBlock", QStringLiteral("secret7"), 16},
    {"EightCharactersGainABlockOfZeros", QStringLiteral("password"), 32},
    {"SixteenCharactersGiveThreeBlocks", QStringLiteral("0123456789abcdef"), 48},
    {"UmlautsAreEncipheredAsUtf8", QStringLiteral("Pässwört"), 32},
  };
  // The codec is built from the key settings instance, so the loop compares the dialog's helper
  // with the codec itself: a password stored by one can be read by the other.
  const CPasswordCodec codec{CCoreKeySettings::GetInstance()};
  for (const auto& c : cases) {
    const QString stored = encipherLoginPassword(c.password);
    EXPECT_EQ(stored.size(), c.digits) << c.name;
    QByteArray expected;
    ASSERT_TRUE(codec.EncodeUserPassword(c.password.toUtf8(), expected)) << c.name;
    EXPECT_EQ(stored, QString::fromLatin1(expected)) << c.name;
    // Upper case matters, since a stored value in lower case is not deciphered, as the LowerCase
    // case further down shows.
    EXPECT_EQ(stored, stored.toUpper()) << c.name;
    // The way back must give the same text, without the zeros that fill the last block.
    EXPECT_EQ(decipherLoginPassword(stored), c.password) << c.name;
  }
}

TEST_F(LoginDlgTest, PasswordTheCoreCannotKeepIsNotEncipheredAtAll)
{
  // Characters of three bytes each. 22 of them are 66 bytes, more than the
  // core keeps of a password (63); 32 are 96 bytes, one more block than the
  // decoder reads back. Both are refused, never cut to what fits.
  for (int characters : {22, 32})
    EXPECT_TRUE(encipherLoginPassword(QString(characters, QChar(0x20AC))).isEmpty()) << characters;
  // 21 characters of three bytes are exactly the 63 bytes the core keeps, the longest password
  // accepted. 63 / 8 + 1 gives 8 blocks, so 128 digits are stored.
  const QString longest(21, QChar(0x20AC));
  const QString stored = encipherLoginPassword(longest);
  EXPECT_EQ(stored.size(), 128);
  EXPECT_EQ(decipherLoginPassword(stored), longest);
}

TEST_F(LoginDlgTest, StoredPasswordThatCannotBeDecipheredLeavesTheFieldEmpty)
{
  // Seven bytes make a single block of 16 digits. The table below cuts or changes this one valid
  // value, so each of those cases fails for the damage alone.
  const QByteArray good = encipherLoginPassword(QStringLiteral("secret7")).toLatin1();
  // 13 whole blocks of valid cipher text: more than the decoder's 200 digits.
  QByteArray twelveBlocks;
  QByteArray oneBlock;
  // EncodeUserPassword is called directly because encipherLoginPassword refuses more than 63
  // bytes. 95 bytes fill 12 blocks, or 192 digits, still within the decoder's 200; the empty
  // password adds one block of 16, which makes 208.
  ASSERT_TRUE(EncodeUserPassword(QByteArray(95, 'x'), twelveBlocks));
  ASSERT_TRUE(EncodeUserPassword(QByteArray(), oneBlock));
  const QByteArray thirteenBlocks = twelveBlocks + oneBlock;
  // Guards the case itself: the text has to be over 200 digits and still a multiple of 16, or it
  // would be refused for another reason than its length.
  ASSERT_EQ(thirteenBlocks.size(), 208);
  // Cipher text the decoder reads, of a password longer than the core keeps.
  QByteArray sixtyFourBytes;
  // 64 bytes give 9 blocks, or 144 digits. The decoder can read that, so the refusal can only come
  // from the limit of 63 bytes.
  ASSERT_TRUE(EncodeUserPassword(QByteArray(64, 'x'), sixtyFourBytes));
  // The cases cover the form of the text (even count, upper case, hexadecimal digits, whole
  // blocks), its length and the length of the password inside. Twelve digits, for example, are 6
  // whole bytes but not a block of 8.
  const struct {
    const char* name;
    QByteArray stored;
  } cases[] = {
    {"OddNumberOfDigits", good.left(15)},
    {"LowerCase", good.toLower()},
    {"TwoHundredAndTwoDigits", QByteArray(202, 'A')},
    {"MoreThanTwoHundredDigitsInWholeBlocks", thirteenBlocks},
    {"TwelveDigitsAreNotAWholeBlock", good.left(12)},
    {"NotHexadecimal", "ZZZZZZZZZZZZZZZZ"},
    {"LongerThanTheCoreKeeps", sixtyFourBytes},
  };
  for (const auto& c : cases) {
    // Remember is on, because with it off the field would be empty for any stored value and the
    // case would prove nothing.
    saveAccount(c.stored, true);
    CLoginDlg dialog;
    // Only the password is lost. The user name and the remember box still come from the same file,
    // so the operator has just the password to type again.
    EXPECT_TRUE(field(dialog, "Password")->text().isEmpty()) << c.name;
    EXPECT_EQ(field(dialog, "UserName")->text(), QStringLiteral("operator")) << c.name;
    EXPECT_TRUE(dialog.findChild<QCheckBox*>(QStringLiteral("CommonCheckButton"))->isChecked()) << c.name;
    // The stored value stays as it was until a login replaces it.
    EXPECT_TRUE(readHomeFile(QStringLiteral("config.ini")).contains("password=" + c.stored)) << c.name;
  }
}

TEST_F(LoginDlgTest, RememberedPasswordFillsTheFieldOnlyWhenRememberIsOn)
{
  const QByteArray stored = encipherLoginPassword(QStringLiteral("secret7")).toLatin1();
  saveAccount(stored, true);
  {
    // The inner block ends the first dialog before the file is written again, so the second one is
    // built from the new settings alone.
    CLoginDlg dialog;
    EXPECT_EQ(field(dialog, "Password")->text(), QStringLiteral("secret7"));
  }
  saveAccount(stored, false);
  CLoginDlg dialog;
  // The file still holds the same valid cipher text; only savepassword differs. The flag alone
  // keeps the password out of the field.
  EXPECT_TRUE(field(dialog, "Password")->text().isEmpty());
  EXPECT_FALSE(dialog.findChild<QCheckBox*>(QStringLiteral("CommonCheckButton"))->isChecked());
}

TEST_F(LoginDlgTest, RegisterLinkIsAClosedAnchorToAnHttpsAddressOnly)
{
  // An address that is not https, has no host or holds a control character leaves the bare text.
  // In an accepted address, quotes and angle brackets become %22, %3E and %3C and the ampersand
  // becomes &amp;, so nothing in it can end the href attribute early.
  const struct {
    const char* name;
    QString address;
    QString text;
  } cases[] = {
    {"HttpsAddress", QStringLiteral("https://cloud.example.test/register"),
     QStringLiteral("<a href=\"https://cloud.example.test/register\">Register</a>")},
    {"QuotesAndBracketsCannotLeaveTheAttribute", QStringLiteral("https://cloud.example.test/r?a=\"><b>x</b>&b=1"),
     QStringLiteral("<a href=\"https://cloud.example.test/r?a=%22%3E%3Cb%3Ex%3C/b%3E&amp;b=1\">Register</a>")},
    {"PlainHttpIsNoLink", QStringLiteral("http://cloud.example.test/register"), QStringLiteral("Register")},
    {"ScriptIsNoLink", QStringLiteral("javascript:alert(1)"), QStringLiteral("Register")},
    {"NoHostIsNoLink", QStringLiteral("https://"), QStringLiteral("Register")},
    {"ControlCharacterIsNoLink", QStringLiteral("https://cloud.example.test/\nx"), QStringLiteral("Register")},
    {"Empty", QString(), QStringLiteral("Register")},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CLoginDlg::registerLinkText(c.address, QStringLiteral("Register")), c.text) << c.name;
  // The link text is escaped too, even when no anchor is made, because the label would otherwise
  // read it as markup.
  EXPECT_EQ(CLoginDlg::registerLinkText(QString(), QStringLiteral("<i>Sign up</i>")),
            QStringLiteral("&lt;i&gt;Sign up&lt;/i&gt;"));
  // The third argument becomes the style attribute. Its quote is turned into &quot; so that it
  // cannot close the attribute.
  EXPECT_EQ(CLoginDlg::registerLinkText(QStringLiteral("https://cloud.example.test/"), QStringLiteral("Register"),
                                        QStringLiteral("color:#3A8DFF;\"")),
            QStringLiteral("<a href=\"https://cloud.example.test/\" style=\"color:#3A8DFF;&quot;\">Register</a>"));

  // The same function once more, now by way of the setting: the address is read from
  // Cloud/RegisterUrl and ends up in the label.
  writeHomeFile(QStringLiteral("config.ini"), "[Cloud]\nRegisterUrl=https://cloud.example.test/join\n");
  resetSettingsForTest();
  CLoginDlg dialog;
  QLabel* link = label(dialog, "labelRegister");
  // Only the start and the end are compared, which leaves the colour in between free to change.
  EXPECT_TRUE(link->text().startsWith(QStringLiteral("<a href=\"https://cloud.example.test/join\" style=\"color:")));
  EXPECT_TRUE(link->text().endsWith(QStringLiteral("\">Register</a>")));
  // With this set, QLabel hands a clicked link to the desktop by itself and the dialog needs no
  // slot for it.
  EXPECT_TRUE(link->openExternalLinks());
  EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_FALSE(label(dialog, "labelNoAccount")->isEnabled());
}

TEST_F(LoginDlgTest, LicenceIsShownAsPlainText)
{
  // The value carries tags on purpose. QLabel's default format guesses and would show such text as
  // rich text, so the plain format has to be set explicitly.
  writeHomeFile(QStringLiteral("config.ini"), "[GUI]\nloginlicence=<b>Licensed</b> to <i>Site</i>\n");
  resetSettingsForTest();
  CLoginDlg dialog;
  QLabel* licence = label(dialog, "Licence");
  EXPECT_EQ(licence->textFormat(), Qt::PlainText);
  EXPECT_EQ(licence->text(), QStringLiteral("<b>Licensed</b> to <i>Site</i>"));
}

TEST_F(LoginDlgTest, ExitHidesAndRejects)
{
  CLoginDlg dialog;
  // Shown first, since a dialog that was never shown would count as hidden without any click.
  dialog.show();
  const QList<QToolButton*> buttons = dialog.findChildren<QToolButton*>(QStringLiteral("CommonToolButton"));
  ASSERT_EQ(buttons.size(), 2);
  buttons[1]->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(LoginDlgTest, LoginButtonTextCanBeReplaced)
{
  CLoginDlg dialog;
  dialog.setLoginButtonText(QStringLiteral("Sign in"));
  // Index 0 is the Login button; both buttons have the same object name and differ by order only.
  EXPECT_EQ(dialog.findChildren<QToolButton*>(QStringLiteral("CommonToolButton"))[0]->text(), QStringLiteral("Sign in"));
}

}  // namespace login_dlg_test
