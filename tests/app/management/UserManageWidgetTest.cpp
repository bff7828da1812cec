// The user manager page, its cards and the rights dialog over the real core:
// accounts added, renamed, given rights and removed in the core's user store,
// read back from users.db and from a page built again.
#include "management/UserManageWidget.h"

#include "GatewayTestSupport.h"
#include "gateway/FixedText.h"
#include "management/UserAuthorityWidget.h"
#include "management/UserInfoWidget.h"
#include "management/UserListWidget.h"
#include "widgets/FancyMessageBox.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QLabel>
#include <QMap>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace UserManageWidgetTest {

// Drives the user page through its real widgets and checks the outcome on the cards, through
// direct core calls and in users.db. SetUp builds a page for each test, and openPage builds
// another one to show what a fresh page loads from the store. addOperator and confirm walk a card
// through its OK button, card finds a card by account name, and storedUsers reads the database
// beside the core. m_list and the card pointers belong to the current page, so they dangle once
// openPage runs again. The message box is one shared instance, so its text is cleared before an
// action whose message matters.
class CUserManageTest : public CGatewayTest {
protected:
  void SetUp() override
  {
    // The base comes first so that the page is built over the core it prepares.
    CGatewayTest::SetUp();
    openPage();
  }
  void TearDown() override
  {
    // The reverse of SetUp: the page goes before the base tears down, so no widget outlives the
    // core it talks to.
    m_page.reset();
    CGatewayTest::TearDown();
  }

  void openPage()
  {
    // Destroys the old page before the new one is constructed. With the assignment alone,
    // make_unique would build the second page while the first was still alive.
    m_page.reset();
    m_page = std::make_unique<CUserManageWidget>();
    m_page->resize(1200, 400);
    m_page->show();
    // Owned by the page, not by the fixture, so it has to be looked up again for each new page.
    m_list = m_page->findChild<CUserListWidget*>();
    ASSERT_NE(m_list, nullptr);
  }

  static QString toast() { return FancyMessageBox::instance()->text(); }
  static void clearToast() { FancyMessageBox::instance()->setText(QString()); }

  // Searches the whole card by object name and gives null for an unknown name or another widget
  // type. Callers use the result directly, so the names passed in must match the card's object
  // names exactly.
  template <typename T>
  static T* part(CUserInfoWidget* card, const char* name)
  {
    return card->findChild<T*>(QLatin1String(name));
  }
  static QLineEdit* field(CUserInfoWidget* card, const char* name) { return part<QLineEdit>(card, name); }
  static QToolButton* button(CUserInfoWidget* card, const char* name) { return part<QToolButton>(card, name); }

  QStringList cardNames() const
  {
    // Keeps the order of the list's cards, which the tests compare as well as the names.
    QStringList names;
    for (CUserInfoWidget* card : m_list->cards())
      names << fixedText(card->user().Name, sizeof card->user().Name);
    return names;
  }
  // Compares with the account the card holds, not with the text in its name field, so a card in
  // the middle of a rename is still found under its old name. Returns null when no card matches.
  CUserInfoWidget* card(const QString& name) const
  {
    for (CUserInfoWidget* candidate : m_list->cards())
      if (fixedText(candidate->user().Name, sizeof candidate->user().Name) == name)
        return candidate;
    return nullptr;
  }

  // Types the password twice into the card and presses OK.
  static void confirm(CUserInfoWidget* card, const QString& password, const QString& again)
  {
    field(card, "lineEditPassword")->setText(password);
    field(card, "lineEditConfirmPsw")->setText(again);
    // Cleared after the typing, so that whatever toast() returns later was raised by OK. The click
    // does nothing while OK is disabled, which is why mismatched passwords have to be tested
    // through onOK() directly.
    clearToast();
    button(card, "toolButtonOK")->click();
  }
  // Add, then OK with a password: the new operator's name.
  QString addOperator()
  {
    m_list->addButton()->click();
    CUserInfoWidget* draft = m_list->newUserCard();
    if (!draft)
      return QString();
    // Read before OK, because an accepted account leaves newUserCard() null and the draft can no
    // longer be asked.
    const QString name = field(draft, "lineEditName")->text();
    confirm(draft, QStringLiteral("secret"), QStringLiteral("secret"));
    // A draft still open after OK means the account was refused. That gives an empty string, as
    // does an Add that opened no card, so callers check for a non-empty name.
    return m_list->newUserCard() ? QString() : name;
  }

  // The accounts users.db holds, name to right mask.
  QMap<QString, int> storedUsers() const
  {
    QString path;
    // Takes the first users.db found anywhere below the test's home. If there is none, the path
    // stays empty and so does the returned map.
    QDirIterator files(m_home.path(), {QStringLiteral("users.db")}, QDir::Files, QDirIterator::Subdirectories);
    if (files.hasNext())
      path = files.next();
    // QMap sorts by key, so keys() comes back in alphabetical order whatever order the accounts
    // were added in.
    QMap<QString, int> users;
    {
      // The handle and the query live in this inner block because removeDatabase needs them
      // destroyed first; otherwise Qt warns that the connection is still in use.
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("users-test"));
      db.setDatabaseName(path);
      // Read-only, so that looking at the file cannot change the store the core is working with.
      db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
      if (db.open()) {
        QSqlQuery query(db);
        query.exec(QStringLiteral("SELECT Name, Right FROM Users"));
        while (query.next())
          users.insert(query.value(0).toString(), query.value(1).toInt());
      }
      db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("users-test"));
    return users;
  }

  std::unique_ptr<CUserManageWidget> m_page;
  CUserListWidget* m_list = nullptr;
};

TEST_F(CUserManageTest, PageShowsTheAdministratorCard)
{
  EXPECT_EQ(m_page->objectName(), QStringLiteral("UserManageWidget"));
  ASSERT_EQ(cardNames(), QStringList{QStringLiteral("admin")});
  CUserInfoWidget* admin = card(QStringLiteral("admin"));
  EXPECT_EQ(admin->size(), QSize(210, 220));
  // isVisibleTo asks whether the button would show whenever the card does, so the answer does not
  // depend on the state of the window around it.
  EXPECT_FALSE(button(admin, "TabCloseButton")->isVisibleTo(admin));
  QToolButton* tag = button(admin, "ButtonUserTag");
  EXPECT_TRUE(tag->isVisibleTo(admin));
  // Centred across the card, with the integer division dropping an odd pixel.
  EXPECT_EQ(tag->x(), (admin->width() - tag->width()) / 2);
  EXPECT_FALSE(admin->isEditing());
  EXPECT_TRUE(field(admin, "lineEditName")->isReadOnly());
  EXPECT_FALSE(field(admin, "lineEditConfirmPsw")->isVisibleTo(admin));
  QToolButton* add = m_list->addButton();
  EXPECT_EQ(add->objectName(), QStringLiteral("AddUserButton"));
  EXPECT_EQ(add->size(), QSize(150, 115));
  EXPECT_TRUE(add->isVisibleTo(m_list));
  EXPECT_NE(m_list->findChild<QWidget*>(QStringLiteral("ButtonPanelGroup")), nullptr);
}

// A new account exists only once its card's OK has confirmed a password.
TEST_F(CUserManageTest, AddOpensANewCardAndStoresItOnlyWithAPassword)
{
  m_list->addButton()->click();
  CUserInfoWidget* draft = m_list->newUserCard();
  ASSERT_NE(draft, nullptr);
  EXPECT_TRUE(draft->isEditing());
  EXPECT_EQ(field(draft, "lineEditName")->text(), QStringLiteral("operator"));
  EXPECT_FALSE(button(draft, "ButtonUserTag")->isVisibleTo(draft));
  // The core answers 0 for a name it does not hold: the open draft exists on the page alone.
  EXPECT_EQ(Tarsk_Client_CheckUserExist("operator"), 0);

  struct Refusal {
    QString password;
    QString again;
    QString toast;
  };
  // The euro sign takes three bytes in UTF-8, so 22 of them make 66 bytes. Both fields match in
  // that case, which leaves the length as the one reason to refuse it.
  const Refusal refusals[] = {
      {QString(), QString(), QStringLiteral("Input password please!")},
      {QStringLiteral("abc"), QStringLiteral("abd"), QStringLiteral("Two input password inconsistency!")},
      {QString(22, QChar(0x20AC)), QString(22, QChar(0x20AC)), QStringLiteral("The password is too long!")},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.toast.toStdString());
    field(draft, "lineEditPassword")->setText(r.password);
    field(draft, "lineEditConfirmPsw")->setText(r.again);
    clearToast();
    // OK stays disabled until both fields match; pressing it anyway is refused.
    draft->onOK();
    EXPECT_EQ(toast(), r.toast);
    // The same pointer as before: a refusal keeps this draft open instead of closing or replacing
    // it.
    EXPECT_EQ(m_list->newUserCard(), draft);
    EXPECT_EQ(Tarsk_Client_CheckUserExist("operator"), 0);
  }

  // The longest password of such characters that is accepted; one more makes the 66 bytes refused
  // above.
  const QString longest(21, QChar(0x20AC));  // 63 bytes
  confirm(draft, longest, longest);
  EXPECT_EQ(m_list->newUserCard(), nullptr);
  EXPECT_EQ(cardNames(), (QStringList{QStringLiteral("admin"), QStringLiteral("operator")}));
  EXPECT_EQ(storedUsers().value(QStringLiteral("operator")), CUserListWidget::kAllRights);
  CUserInfoWidget* stored = card(QStringLiteral("operator"));
  EXPECT_EQ(fixedText(stored->user().Password, sizeof stored->user().Password), longest);
  // Logging in with the full text shows that the core kept the password uncut, not just the card.
  EXPECT_EQ(gateway()->userLogin(QStringLiteral("operator"), longest, 0, QString()), 1);
}

TEST_F(CUserManageTest, CancelledNewCardStoresNothing)
{
  m_list->addButton()->click();
  ASSERT_NE(m_list->newUserCard(), nullptr);
  // The core never heard of the draft, so cancelling has nothing to undo there; the database must
  // still list just the administrator.
  button(m_list->newUserCard(), "toolButtonCancel")->click();
  EXPECT_EQ(m_list->newUserCard(), nullptr);
  EXPECT_EQ(Tarsk_Client_CheckUserExist("operator"), 0);
  EXPECT_EQ(storedUsers().keys(), QStringList{QStringLiteral("admin")});
}

// Names follow operator, operator2, operator3 ...; a freed one is taken again.
TEST_F(CUserManageTest, GeneratedNamesTakeTheFirstFreeOne)
{
  EXPECT_EQ(addOperator(), QStringLiteral("operator"));
  EXPECT_EQ(addOperator(), QStringLiteral("operator2"));
  EXPECT_EQ(addOperator(), QStringLiteral("operator3"));
  // Frees a name in the middle. With operator and operator3 left, counting the operators would
  // suggest operator3, which is taken, and going past the highest would give operator4; the first
  // free name is operator2.
  CUserInfoWidget* second = card(QStringLiteral("operator2"));
  ASSERT_NE(second, nullptr);
  button(second, "TabCloseButton")->click();
  EXPECT_FALSE(cardNames().contains(QStringLiteral("operator2")));
  EXPECT_FALSE(storedUsers().contains(QStringLiteral("operator2")));
  EXPECT_EQ(addOperator(), QStringLiteral("operator2"));

  openPage();
  // The new page lists the accounts in the order they were added, so the reused operator2 comes
  // after operator3.
  EXPECT_EQ(cardNames(), (QStringList{QStringLiteral("admin"), QStringLiteral("operator"),
                                      QStringLiteral("operator3"), QStringLiteral("operator2")}));
  // The same accounts sorted by the map, which puts operator2 before operator3 again.
  EXPECT_EQ(storedUsers().keys(), (QStringList{QStringLiteral("admin"), QStringLiteral("operator"),
                                               QStringLiteral("operator2"), QStringLiteral("operator3")}));
}

TEST_F(CUserManageTest, FiveCardsHideAddAndARemovalBringsItBack)
{
  // The administrator and three operators make four cards, one below the count at which Add
  // disappears.
  for (int i = 0; i < 3; ++i)
    ASSERT_FALSE(addOperator().isEmpty());
  EXPECT_TRUE(m_list->addButton()->isVisibleTo(m_list));
  // The new account's card counts while it is open.
  m_list->addButton()->click();
  EXPECT_FALSE(m_list->addButton()->isVisibleTo(m_list));
  // Confirming turns the draft into a stored account without changing the count, so five cards
  // remain and Add stays hidden.
  confirm(m_list->newUserCard(), QStringLiteral("x"), QStringLiteral("x"));
  EXPECT_EQ(m_list->cardCount(), 5);
  EXPECT_FALSE(m_list->addButton()->isVisibleTo(m_list));

  // A request for an id that no card holds changes nothing.
  m_list->onUserRemoved(999);
  EXPECT_EQ(m_list->cardCount(), 5);
  // The slot takes the account's id, not the card's position in the list.
  m_list->onUserRemoved(card(QStringLiteral("operator2"))->user().ID);
  EXPECT_EQ(m_list->cardCount(), 4);
  EXPECT_TRUE(m_list->addButton()->isVisibleTo(m_list));
}

TEST_F(CUserManageTest, AdministratorIsNeverRemoved)
{
  // Calls the slot directly, since the administrator's card shows no close button to click.
  m_list->onUserRemoved(card(QStringLiteral("admin"))->user().ID);
  EXPECT_EQ(cardNames(), QStringList{QStringLiteral("admin")});
  EXPECT_TRUE(storedUsers().contains(QStringLiteral("admin")));
}

TEST_F(CUserManageTest, NameCheck)
{
  struct Case {
    QString name;
    bool valid;
  };
  // Empty and blank names pass this check. Leading spaces are skipped before the search for '&',
  // so "  &team" is refused, while "a&b" passes because its '&' is not in front.
  const Case cases[] = {
      {QString(), true},
      {QStringLiteral("   "), true},
      {QStringLiteral("night shift"), true},
      {QStringLiteral("&team"), false},
      {QStringLiteral("  &team"), false},
      {QStringLiteral("a&b"), true},
      {QStringLiteral("Jürgen"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    EXPECT_EQ(CUserInfoWidget::isValidUserName(c.name), c.valid);
  }
  for (QChar forbidden : QStringLiteral("<>.[]%\"\\/|:*'?")) {
    SCOPED_TRACE(QString(forbidden).toStdString());
    // The check raises the message itself. Without clearing, the text left by the previous
    // character would satisfy the comparison below.
    clearToast();
    EXPECT_FALSE(CUserInfoWidget::isValidUserName(QStringLiteral("ab") + forbidden));
    // The spaces in the message are only part of its layout: a space is allowed, as "night shift"
    // shows above.
    EXPECT_EQ(toast(), QStringLiteral("user name can not contain <>.[ ] %\"\\ /|:*'?"));
  }

  // Typing a forbidden character puts the previous text back.
  ASSERT_FALSE(addOperator().isEmpty());
  CUserInfoWidget* op = card(QStringLiteral("operator"));
  button(op, "EditDeviceButton")->click();
  QLineEdit* name = field(op, "lineEditName");
  // This shorter text is accepted and becomes the one to go back to. Both refusals below must
  // therefore restore "operat", not the account's name "operator".
  name->setText(QStringLiteral("operat"));
  name->setText(QStringLiteral("operat*"));
  EXPECT_EQ(name->text(), QStringLiteral("operat"));
  name->setText(QStringLiteral("&x"));
  EXPECT_EQ(name->text(), QStringLiteral("operat"));
  EXPECT_EQ(toast(), QStringLiteral("user name an not begin with &"));
}

TEST_F(CUserManageTest, RenameKeepsTheRightsAndRefusesATakenName)
{
  ASSERT_FALSE(addOperator().isEmpty());
  ASSERT_FALSE(addOperator().isEmpty());
  CUserInfoWidget* op = card(QStringLiteral("operator2"));
  // Stores mask 5, bits 0 and 2, straight in the core, using the password addOperator gave the
  // account. It differs from the full rights of a new account, so a rename that reset them would
  // show.
  ASSERT_EQ(Tarsk_Client_EditUser("operator2", "operator2", "secret", 5), 1);
  // The core call went past the card, whose own copy still holds the old mask. Loading the changed
  // copy brings both into line before the edit.
  Tarsk_UserInfo user = op->user();
  user.Right = 5;
  op->loadUser(user);

  button(op, "EditDeviceButton")->click();
  EXPECT_TRUE(op->isEditing());
  // Entering edit mode clears the confirm field: OK waits for the password again.
  EXPECT_FALSE(button(op, "toolButtonOK")->isEnabled());
  // The first operator already has this name. The refusal keeps the card in edit mode, puts the
  // old name back and empties the confirm field, so the password must be typed again.
  field(op, "lineEditName")->setText(QStringLiteral("operator"));
  confirm(op, QStringLiteral("secret"), QStringLiteral("secret"));
  EXPECT_EQ(toast(), QStringLiteral("the user was exist"));
  EXPECT_TRUE(op->isEditing());
  EXPECT_EQ(field(op, "lineEditName")->text(), QStringLiteral("operator2"));
  EXPECT_TRUE(field(op, "lineEditConfirmPsw")->text().isEmpty());

  field(op, "lineEditName")->setText(QStringLiteral("   "));
  confirm(op, QStringLiteral("newer"), QStringLiteral("newer"));
  EXPECT_FALSE(op->isEditing());
  // Three spaces are a valid name and are stored untrimmed. The default of -1 separates a missing
  // account from one whose mask is 0.
  EXPECT_EQ(storedUsers().value(QStringLiteral("   "), -1), 5);
  EXPECT_FALSE(storedUsers().contains(QStringLiteral("operator2")));
  EXPECT_EQ(gateway()->userLogin(QStringLiteral("   "), QStringLiteral("newer"), 0, QString()), 1);
}

// 32 characters of three bytes each do not fit the 64-byte field: the name is
// cut after the last whole character, in the store and on the card.
TEST_F(CUserManageTest, LongNameIsCutAtACharacterBoundary)
{
  ASSERT_FALSE(addOperator().isEmpty());
  CUserInfoWidget* op = card(QStringLiteral("operator"));
  button(op, "EditDeviceButton")->click();
  field(op, "lineEditName")->setText(QString(32, QChar(0x20AC)));
  confirm(op, QStringLiteral("pw"), QStringLiteral("pw"));
  // 21 characters take 63 bytes; a 22nd would need 66. The card must show this cut name and not
  // the 96 bytes typed, so that it agrees with the stored account.
  const QString cut(21, QChar(0x20AC));
  EXPECT_FALSE(op->isEditing());
  EXPECT_EQ(field(op, "lineEditName")->text(), cut);
  EXPECT_TRUE(storedUsers().contains(cut));
}

TEST_F(CUserManageTest, EditOfAVanishedAccountShowsTheCode)
{
  ASSERT_FALSE(addOperator().isEmpty());
  CUserInfoWidget* op = card(QStringLiteral("operator"));
  // Removed behind the page's back, so the card still holds an account the core no longer knows.
  ASSERT_EQ(Tarsk_Client_RemoveUser("operator"), 1);
  button(op, "EditDeviceButton")->click();
  // A free name, so the edit cannot fail because the name is taken.
  field(op, "lineEditName")->setText(QStringLiteral("other"));
  confirm(op, QStringLiteral("pw"), QStringLiteral("pw"));
  EXPECT_EQ(toast(), QStringLiteral("User edit error!-8"));
  // Unlike a taken name, this failure ends the edit and puts the old name back.
  EXPECT_FALSE(op->isEditing());
  EXPECT_EQ(field(op, "lineEditName")->text(), QStringLiteral("operator"));

  // A refused rights change keeps the mask the account had.
  clearToast();
  Tarsk_UserInfo changed = op->user();
  changed.Right = 3;
  op->onSetUserInfo(changed);
  EXPECT_EQ(toast(), QStringLiteral("User edit error!-8"));
  EXPECT_EQ(op->user().Right, CUserListWidget::kAllRights);
}

// The account button runs the dialog; OK stores the mask of the checked rows.
TEST_F(CUserManageTest, RightsRoundTrip)
{
  ASSERT_FALSE(addOperator().isEmpty());
  CUserInfoWidget* op = card(QStringLiteral("operator"));
  CUserAuthorityWidget* dialog = op->authorityDialog();
  EXPECT_EQ(dialog->objectName(), QStringLiteral("UserAuthorityDlg"));
  EXPECT_EQ(dialog->size(), QSize(450, 434));
  QStandardItemModel* rows = dialog->rightsModel();
  // Starts at -1 so that a callback that never ran cannot pass for an empty dialog.
  int shownRows = -1;
  int shownChecked = -1;
  // Queued before the click below, because that click runs the dialog and returns only when it
  // closes. The callback fires inside the dialog's event loop, where it can read the rows and
  // press OK.
  QTimer::singleShot(0, dialog, [&] {
    shownRows = rows->rowCount();
    shownChecked = 0;
    for (int row = 0; row < rows->rowCount(); ++row)
      shownChecked += rows->item(row, 0)->checkState() == Qt::Checked;
    dialog->findChild<QCheckBox*>(QStringLiteral("checkBoxSelectAll"))->setChecked(true);
    rows->item(4, 0)->setCheckState(Qt::Unchecked);
    dialog->findChildren<QToolButton*>(QStringLiteral("EnableToolButton")).at(0)->click();
  });
  button(op, "UserButton")->click();
  EXPECT_EQ(shownRows, 10);
  EXPECT_EQ(shownChecked, 10);
  // Row n stands for bit n. Ten rows give 1023, and clearing bit 4, worth 16, leaves 1007.
  const int expected = 1023 & ~(1 << 4);
  EXPECT_EQ(op->user().Right, expected);
  EXPECT_EQ(storedUsers().value(QStringLiteral("operator")), expected);
}

TEST_F(CUserManageTest, RightsDialogMasks)
{
  CUserAuthorityWidget dialog;
  Tarsk_UserInfo handed{};
  int handedCount = 0;
  QObject::connect(&dialog, &CUserAuthorityWidget::setUserInfo, [&](Tarsk_UserInfo user) {
    handed = user;
    ++handedCount;
  });
  struct Case {
    int mask;
    int handedBack;
  };
  // Only the ten bits that have a row come back: 65535 and -1 both shrink to 1023, and 1 << 10 has
  // no row and becomes 0. The third mask checks the first and last rows alone.
  const Case cases[] = {{65535, 1023}, {0, 0}, {1 | (1 << 9), 1 | (1 << 9)}, {1 << 10, 0}, {-1, 1023}};
  Tarsk_UserInfo user{};
  // Type 1 leaves the dialog editable; the end of the test switches to Type 0, which locks it.
  user.Type = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    user.Right = c.mask;
    dialog.onShowUserAuthority(user);
    // Shown twice on purpose: the rows must be rebuilt, since appending them would give 20.
    dialog.onShowUserAuthority(user);
    EXPECT_EQ(dialog.rightsModel()->rowCount(), 10);
    dialog.onBtnOk();
    EXPECT_EQ(handed.Right, c.handedBack);
  }
  const int before = handedCount;
  dialog.onShowUserAuthority(user);
  // Changes the selection before cancelling, so that a change being dropped is tested and not just
  // an untouched dialog closing.
  dialog.onStateChangded(Qt::Checked);
  dialog.onBtnCancel();
  EXPECT_EQ(handedCount, before);

  user.Type = 0;
  dialog.onShowUserAuthority(user);
  EXPECT_FALSE(dialog.findChild<QTableView*>()->isEnabled());
  EXPECT_FALSE(dialog.findChild<QCheckBox*>()->isEnabled());
  const QList<QToolButton*> buttons = dialog.findChildren<QToolButton*>(QStringLiteral("EnableToolButton"));
  ASSERT_EQ(buttons.size(), 2);
  EXPECT_FALSE(buttons.at(0)->isEnabled());
  // The second button is Cancel, which stays usable so that the locked dialog can still be
  // dismissed.
  EXPECT_TRUE(buttons.at(1)->isEnabled());
}

// Someone other than the administrator sees the accounts but cannot change them.
TEST_F(CUserManageTest, LoggedInOperatorCannotAct)
{
  ASSERT_FALSE(addOperator().isEmpty());
  ASSERT_FALSE(addOperator().isEmpty());
  ASSERT_EQ(gateway()->userLogin(QStringLiteral("operator"), QStringLiteral("secret"), 0, QString()), 1);
  settle(200);
  openPage();
  ASSERT_EQ(m_list->cardCount(), 3);
  CUserInfoWidget* self = card(QStringLiteral("operator"));
  // The tag marks the account that is logged in, so it has moved from the administrator's card to
  // this one.
  EXPECT_TRUE(button(self, "ButtonUserTag")->isVisibleTo(self));
  EXPECT_FALSE(button(card(QStringLiteral("admin")), "ButtonUserTag")->isVisibleTo(self));
  CUserInfoWidget* other = card(QStringLiteral("operator2"));
  for (const char* name : {"UserButton", "EditDeviceButton", "TabCloseButton"})
    EXPECT_FALSE(button(other, name)->isEnabled()) << name;

  // The slots are called directly, because a click on a disabled button would do nothing. Each
  // action has to refuse by itself, whatever state its button is in.
  m_list->onAddUser();
  EXPECT_EQ(m_list->newUserCard(), nullptr);
  other->onRemove();
  m_list->onUserRemoved(other->user().ID);
  EXPECT_EQ(m_list->cardCount(), 3);
  other->onEditPassword();
  EXPECT_FALSE(other->isEditing());
  Tarsk_UserInfo changed = other->user();
  changed.Right = 1;
  other->onSetUserInfo(changed);
  // Read from the database, since the refused change must not have reached the store.
  EXPECT_EQ(storedUsers().value(QStringLiteral("operator2")), CUserListWidget::kAllRights);
  EXPECT_TRUE(storedUsers().contains(QStringLiteral("operator2")));
}

}  // namespace UserManageWidgetTest
