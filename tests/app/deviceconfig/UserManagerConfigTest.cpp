// The device user page and its dialogs over the real core and the emulated
// recorder's users: the table and its hidden "default" account, deleting a
// user, adding and modifying users and groups, passwords, the name rule and
// the texts that do not fit, the limits, and records whose counts and names
// would lead a reader out of them.
#include "DeviceConfigTestSupport.h"

#include "deviceconfig/DeviceConfigWidget.h"
#include "deviceconfig/framework/ConfigFunctionId.h"
#include "deviceconfig/tools/AuthorityList.h"
#include "deviceconfig/tools/AuthorityNames.h"
#include "deviceconfig/tools/ToolManagerConfig.h"
#include "deviceconfig/tools/UserManageRecord.h"
#include "deviceconfig/tools/UserManagerAddGroup.h"
#include "deviceconfig/tools/UserManagerAddUser.h"
#include "deviceconfig/tools/UserManagerConfig.h"
#include "deviceconfig/tools/UserManagerDeleteGroup.h"
#include "deviceconfig/tools/UserManagerModifyPassword.h"
#include "deviceconfig/tools/UserManagerModifyUser.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QtEndian>
#include <QToolButton>

#include <cstring>
#include <functional>
#include <vector>

namespace user_manager_config_test {

// Runs the user page and its dialogs against an emulated recorder and checks each action at up to
// three places: the toast, the outgoing record of the dialog, and the user record read back from
// the device. showUsers binds the device and waits for the page's record, which the dialogs then
// work from, so it comes before any use of the page. After a successful save the page reads the
// list again, and tests that go on wait for that read. Tests that expect no write take a mark
// first and send a read before checking it.
constexpr int kUserBlock = 0x2013;
// The array follows the 4-byte user count at 212304. User n starts at kUsers + n * kUserSize, so
// the fourth (n = 3) is at 212308 + 12696 = 225004. Sixty users end at 212308 + 253920 = 466228,
// the size deviceUsers reads.
constexpr int kUsers = 212308;
constexpr int kUserSize = 4232;
// Offsets within one user: the count of rights at 0, 128 right names of 32 bytes from 4, the group
// name at 4100, the memo at 4132, then the name and the password.
constexpr int kUserName = 4164;
constexpr int kUserPassword = 4196;

// The copy made by mid ends in a zero of its own, so a field filled to its last byte still gives
// at most 32 bytes and does not run into the next field.
QString fieldText(const QByteArray& record, int offset)
{
  return QString::fromLocal8Bit(record.mid(offset, 32).constData());
}

// The names of the users of a user-management record, in order.
QStringList userNames(const QByteArray& record)
{
  QStringList names;
  const CUserManageRecord view(reinterpret_cast<const _USER_MANAGE_INFO*>(record.constData()));
  for (int u = 0; u < view.userCount(); ++u)
    names << CUserManageRecord::text(view.user(u).userName);
  return names;
}

// Builds one JSON object that overwrites bytes of the user block. With at = 4100 and the bytes 3d
// 00 00 00 it gives {"command": 8211, "channel": -1, "at": 4100, "hex": "3d000000"}. Callers join
// several with commas.
QByteArray patch(int at, const QByteArray& bytes)
{
  return QByteArray(R"({"command": )") + QByteArray::number(kUserBlock) + R"(, "channel": -1, "at": )" +
         QByteArray::number(at) + R"(, "hex": ")" + bytes.toHex() + R"("})";
}

}  // namespace user_manager_config_test

using namespace user_manager_config_test;

class CUserManagerConfigTest : public CDeviceConfigTest {
protected:
  // "default" stands between two other accounts on purpose of the tests below: once it is hidden,
  // guest is row 1 of the table but still user 2 of the record, so a mix-up of the two numbers
  // shows.
  QByteArray worldUsers(int emulated) const override
  {
    if (emulated != kEmuRecorder)
      return CDeviceConfigTest::worldUsers(emulated);
    return QByteArrayLiteral(R"([{"name": "admin", "password": "admin"}, {"name": "default", "password": "d"},)"
                             R"( {"name": "guest", "password": "guest"}])");
  }

  CToolManagerConfig* tool() { return qobject_cast<CToolManagerConfig*>(hub()->functionPage(ConfigFuncTool)); }
  CUserManagerConfig* page() { return tool()->userManagerPage(); }

  // Binds the recorder (or the pair) and shows the user tab with its record.
  void showUsers(int emulated = kEmuRecorder, int channel = -1)
  {
    bind(device(emulated), channel);
    // From the panel: a visit of the container shows its first tab, then this one.
    if (tool()->isVisible())
      tool()->cancelButton()->click();
    hub()->onFunctionSelected(ConfigFuncTool);
    // Taken before the tab changes, because the change starts the load. A count taken afterwards
    // could already include it, and the wait would then run out.
    const int loads = page()->loadCount();
    tool()->tabWidget()->setCurrentIndex(1);
    ASSERT_TRUE(waitLoaded(page(), loads));
  }

  QStringList tableNames()
  {
    QStringList names;
    for (int row = 0; row < page()->userModel()->rowCount(); ++row)
      names << page()->userModel()->item(row, 1)->text();
    return names;
  }

  // Reads the device itself and not the page's copy. As reads and writes are answered in order, a
  // call also serves as a fence before noWriteSince.
  QByteArray deviceUsers() { return readRecord(device(kEmuRecorder), -1, CFG_TYPE_USER_MANAGE, 466228); }

  // Waits for the dialog's save to be answered.
  static bool waitAnswered(const CUserManagerDialog* dialog)
  {
    return waitFor([dialog] { return !dialog->isSaving(); }, kTransferWaitMs);
  }
  // Waits for the page's read after a success to come in.
  bool waitRefreshed(QSignalSpy& spy, int count = 1)
  {
    // Counts signals since the spy was made, so the spy has to exist before the action that causes
    // the read.
    return waitFor([&spy, count] { return spy.size() >= count; }, kTransferWaitMs);
  }
};

TEST_F(CUserManagerConfigTest, TheTableListsTheUsersWithTheirNamesAsTips)
{
  showUsers();
  EXPECT_EQ(tableNames(), QStringList({"admin", "default", "guest"}));
  QStandardItemModel* model = page()->userModel();
  EXPECT_EQ(model->item(2, 0)->text(), QStringLiteral("3"));
  // The tool tip of the number column carries the user's name, and a delete finds its user by it.
  // The status tip carries the group.
  EXPECT_EQ(model->item(2, 0)->data(Qt::ToolTipRole).toString(), QStringLiteral("guest"));
  EXPECT_EQ(model->item(2, 0)->data(Qt::StatusTipRole).toString(), QStringLiteral("user"));
  EXPECT_EQ(model->item(0, 2)->text(), QStringLiteral("admin"));
  EXPECT_EQ(page()->userTable()->size(), QSize(450, 460));
  EXPECT_FALSE(page()->hidesDefaultUser());
}

TEST_F(CUserManagerConfigTest, OnAChannelDefaultIsHiddenAndDeletingTheRowAfterItDeletesThatUser)
{
  showUsers(kEmuRecorder, 1);
  ASSERT_EQ(tableNames(), QStringList({"admin", "guest"}));
  // Numbers run on without a gap when "default" is hidden: guest is 3 on the whole device and 2
  // here. The number is therefore no index into the record.
  EXPECT_EQ(page()->userModel()->item(1, 0)->text(), QStringLiteral("2"));
  page()->userTable()->selectRow(1);
  const size_t mark = writeMark();
  {
    // Button 1 declines the question and button 0, used further down, confirms it.
    CMessageBoxAnswerer no(1);
    page()->onDeleteUser();
    EXPECT_EQ(no.asked(), 1);
    EXPECT_EQ(no.question(), QStringLiteral("Prompt: Are you sure to delete this User?"));
  }
  // A read sent now is answered after any save sent before it.
  deviceUsers();
  EXPECT_TRUE(noWriteSince(mark));
  showUsers(kEmuRecorder, 1);
  page()->userTable()->selectRow(1);
  QSignalSpy refreshed(hub(), &CDeviceConfigWidget::updateUserManagerInfo);
  CMessageBoxAnswerer yes(0);
  page()->onDeleteUser();
  ASSERT_TRUE(waitRefreshed(refreshed));
  EXPECT_EQ(toast(), QStringLiteral("Delete User Success!"));
  // Row 1 was guest, record index 2. Had the row been used as the index, "default" would be gone
  // instead. The device still holds "default" while the table below leaves it out.
  EXPECT_EQ(userNames(deviceUsers()), QStringList({"admin", "default"}));
  EXPECT_EQ(tableNames(), QStringList({"admin"}));
}

TEST_F(CUserManagerConfigTest, DeletingWithoutASelectionOrAfterTheListChangedSendsNothing)
{
  showUsers();
  const size_t mark = writeMark();
  CMessageBoxAnswerer any(0);
  page()->onDeleteUser();
  EXPECT_EQ(toast(), QStringLiteral("Please Select One User!"));
  // The row names a user the record no longer holds.
  page()->userTable()->selectRow(2);
  // Changing the tip makes the lookup by name fail, as if another client had deleted the user
  // since the last read.
  page()->userModel()->item(2, 0)->setToolTip(QStringLiteral("gone"));
  clearToast();
  QSignalSpy refreshed(hub(), &CDeviceConfigWidget::updateUserManagerInfo);
  page()->onDeleteUser();
  EXPECT_EQ(toast(), QStringLiteral("Please Select One User!"));
  EXPECT_EQ(any.asked(), 0);
  // A name that is not found makes the page read the list again, without a question and without a
  // write, so the stale row is replaced by what the device holds.
  ASSERT_TRUE(waitRefreshed(refreshed));
  EXPECT_TRUE(noWriteSince(mark));
  EXPECT_EQ(tableNames(), QStringList({"admin", "default", "guest"}));
}

TEST_F(CUserManagerConfigTest, AddUserSavesClosesAndReadsTheListOnceAndTheSameNameAgainIsRefused)
{
  showUsers();
  CUserManagerAddUser* dialog = page()->addUserDialog();
  QSignalSpy refreshed(hub(), &CDeviceConfigWidget::updateUserManagerInfo);
  bool closed = false;
  auto fill = [dialog] {
    dialog->nameEdit()->setText(QStringLiteral("alice"));
    dialog->passwordEdit()->setText(QStringLiteral("pw1"));
    dialog->confirmEdit()->setText(QStringLiteral("pw1"));
    dialog->memoEdit()->setText(QStringLiteral("front desk"));
  };
  // The first function opens the dialog, which blocks until it closes. The second one runs while
  // it is open, so all checks and clicks on the open dialog belong there.
  ASSERT_TRUE(runModal(dialog, [this] { page()->button(QStringLiteral("toolButtonAddUser"))->click(); }, [&] {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Add User Dlg"));
    EXPECT_EQ(dialog->groupBox()->count(), 2);
    // The admin group: its 15 rights, each known to the device, ticked.
    EXPECT_EQ(dialog->authorities()->rowCount(), 15);
    EXPECT_TRUE(dialog->authorities()->isTicked(14));
    // Choosing another group rebuilds the rights: the 15 rows of the first group become the 5 of
    // this one, all for the new user to tick or untick.
    dialog->groupBox()->setCurrentIndex(1);
    EXPECT_EQ(dialog->authorities()->rowCount(), 5);
    dialog->authorities()->setTicked(0, false);
    fill();
    dialog->okButton()->click();
    EXPECT_TRUE(waitFor([dialog] { return !dialog->isVisible(); }, kTransferWaitMs));
    closed = !dialog->isVisible();
  }));
  EXPECT_TRUE(closed);
  EXPECT_EQ(toast(), QStringLiteral("Add User Success!"));
  ASSERT_TRUE(waitRefreshed(refreshed));
  EXPECT_EQ(tableNames(), QStringList({"admin", "default", "guest", "alice"}));
  const QByteArray record = deviceUsers();
  // The new user is appended after admin, default and guest, so its index is 3.
  const int alice = kUsers + 3 * kUserSize;
  EXPECT_EQ(fieldText(record, alice + kUserPassword), QStringLiteral("pw1"));
  EXPECT_EQ(fieldText(record, alice + 4100), QStringLiteral("user"));
  // Four of the group's five: the unticked first one is left out.
  EXPECT_EQ(qFromLittleEndian<qint32>(record.constData() + alice), 4);
  // The kept rights move up: the first name slot holds the first ticked right and leaves no hole
  // for the unticked one.
  EXPECT_EQ(fieldText(record, alice + 4), QStringLiteral("AlarmConfig"));
  EXPECT_EQ(refreshed.size(), 1);

  // The refused second try must add nothing to this count: a list is read again after a success,
  // while a refusal leaves the dialog open with its input.
  const int reads = int(refreshed.size());
  ASSERT_TRUE(runModal(dialog, [this] { page()->onAddUser(); }, [&] {
    fill();
    dialog->okButton()->click();
    EXPECT_TRUE(waitAnswered(dialog));
    EXPECT_EQ(toast(), QStringLiteral("The User is Existing!"));
    EXPECT_TRUE(dialog->isVisible());
  }));
  // A read sent now comes after anything a failure would have read.
  deviceUsers();
  QCoreApplication::processEvents();
  EXPECT_EQ(refreshed.size(), reads);
}

TEST_F(CUserManagerConfigTest, AddUserRefusesNamesAndTextsTheDeviceCannotTakeAndSendsNamesAsTyped)
{
  showUsers();
  CUserManagerAddUser* dialog = page()->addUserDialog();
  const QString nameToast =
      QStringLiteral("user name can not contain .[ ] %\\  can not begin with &, also can not be empty");
  // A null toast stands for the name rule's text. The long password has 32 characters, one too
  // many for a 32-byte field that also needs its ending zero. The last name passes the edit's
  // limit of 15 characters, yet it needs three bytes for each, so length has to be checked in
  // bytes as well.
  const struct {
    const char* name;
    const char* password;
    const char* confirm;
    const char* toast;
  } refused[] = {
      {"a.b", "p", "p", nullptr}, {"a[b", "p", "p", nullptr}, {"a]b", "p", "p", nullptr},
      {"a%b", "p", "p", nullptr}, {"a\"b", "p", "p", nullptr}, {"a\\b", "p", "p", nullptr},
      {"&x", "p", "p", nullptr},  {"", "p", "p", nullptr},     {"   ", "p", "p", nullptr},
      {"bob", "p", "q", "The Password is not the same with the Confirm Password !"},
      {"bob", "0123456789012345678901234567890a", "0123456789012345678901234567890a", "The text is too long!"},
      // Fifteen characters, 45 bytes.
      {"\xe6\x97\xa5\xe6\x97\xa5\xe6\x97\xa5\xe6\x97\xa5\xe6\x97\xa5\xe6\x97\xa5\xe6\x97\xa5\xe6\x97\xa5\xe6\x97\xa5"
       "\xe6\x97\xa5\xe6\x97\xa5\xe6\x97\xa5\xe6\x97\xa5\xe6\x97\xa5\xe6\x97\xa5",
       "p", "p", "The text is too long!"},
  };
  // Called without opening the dialog: initDialog fills it from the page's record and returns 1,
  // after which onbtnOK can be called directly.
  ASSERT_EQ(dialog->initDialog(page()->deviceId(), -1, CFG_TYPE_USER_ADD, page()->record(), page()->authorityNames()),
            1);
  const size_t mark = writeMark();
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    clearToast();
    dialog->nameEdit()->setText(QString::fromUtf8(c.name));
    dialog->passwordEdit()->setText(QString::fromUtf8(c.password));
    dialog->confirmEdit()->setText(QString::fromUtf8(c.confirm));
    dialog->onbtnOK();
    EXPECT_EQ(toast(), c.toast ? QString::fromUtf8(c.toast) : nameToast);
    // Checked right after the click without waiting, so the refusal has to come before anything is
    // sent.
    EXPECT_FALSE(dialog->isSaving());
  }
  EXPECT_EQ(dialog->nameEdit()->maxLength(), 15);
  EXPECT_EQ(dialog->passwordEdit()->echoMode(), QLineEdit::Password);
  EXPECT_EQ(dialog->confirmEdit()->echoMode(), QLineEdit::Password);
  deviceUsers();
  EXPECT_TRUE(noWriteSince(mark));

  showUsers();
  ASSERT_EQ(dialog->initDialog(page()->deviceId(), -1, CFG_TYPE_USER_ADD, page()->record(), page()->authorityNames()),
            1);
  // Spaces around or inside a name are kept as typed. Above, a name of spaces alone was refused as
  // empty.
  dialog->nameEdit()->setText(QStringLiteral(" a b "));
  // Unlike a name or a password, a memo that is too long is not refused: of 40 characters 31 are
  // stored, which leaves the last byte of the field for the zero.
  dialog->memoEdit()->setText(QString(40, QLatin1Char('m')));
  dialog->onbtnOK();
  ASSERT_TRUE(waitAnswered(dialog));
  EXPECT_EQ(toast(), QStringLiteral("Add User Success!"));
  const QByteArray record = deviceUsers();
  EXPECT_EQ(fieldText(record, kUsers + 3 * kUserSize + kUserName), QStringLiteral(" a b "));
  // A memo is cut to its field.
  EXPECT_EQ(fieldText(record, kUsers + 3 * kUserSize + 4132), QString(31, QLatin1Char('m')));
}

TEST_F(CUserManagerConfigTest, ModifyUserSendsTheTickedRightsOfTheGroupAndTheChosenUsersOwnFlags)
{
  const int recorder = device(kEmuRecorder);
  // A group of two rights and an account in it that holds one of them.
  _USER_GROUP_INFO pair{};
  std::strcpy(pair.groupName, "pair");
  pair.rightCount = 2;
  std::strcpy(pair.rightNames[0], "Monitor_01");
  std::strcpy(pair.rightNames[1], "Replay_01");
  // The group is written before carol, whose record refers to it by name.
  ASSERT_GT(writeRecord(recorder, -1, CFG_TYPE_GROUP_ADD, QByteArray(reinterpret_cast<char*>(&pair), sizeof pair)), 0);
  _USER_INFO carol{};
  std::strcpy(carol.userName, "carol");
  std::strcpy(carol.groupName, "pair");
  // Holding just the group's second right tells the two lists apart: the rows come from the group
  // and the ticks from the account, so row 0 has to be unticked and row 1 ticked.
  carol.rightCount = 1;
  std::strcpy(carol.rightNames[0], "Replay_01");
  // Differs from the flag of the account shown first, so the box has to change when carol is
  // chosen.
  carol.shareable = 0;
  ASSERT_GT(writeRecord(recorder, -1, CFG_TYPE_USER_ADD, QByteArray(reinterpret_cast<char*>(&carol), sizeof carol)),
            0);
  // Bound to a channel: "default" is hidden, carol is the combo's third entry
  // and the record's fourth user.
  showUsers(kEmuRecorder, 1);
  CUserManagerModifyUser* dialog = page()->modifyUserDialog();
  ASSERT_TRUE(runModal(dialog, [this] { page()->onModifyUser(); }, [&] {
    ASSERT_EQ(dialog->userBox()->count(), 3);
    EXPECT_EQ(dialog->userBox()->itemText(1), QStringLiteral("guest"));
    // The account's own "Sharable".
    EXPECT_TRUE(dialog->sharableBox()->isChecked());
    dialog->userBox()->setCurrentIndex(2);
    EXPECT_EQ(dialog->nameEdit()->text(), QStringLiteral("carol"));
    EXPECT_FALSE(dialog->sharableBox()->isChecked());
    EXPECT_EQ(dialog->groupBox()->currentText(), QStringLiteral("pair"));
    ASSERT_EQ(dialog->authorities()->rowCount(), 2);
    EXPECT_FALSE(dialog->authorities()->isTicked(0));
    EXPECT_TRUE(dialog->authorities()->isTicked(1));
    dialog->memoEdit()->setText(QStringLiteral("night shift"));
    dialog->okButton()->click();
    EXPECT_TRUE(waitFor([dialog] { return !dialog->isVisible(); }, kTransferWaitMs));
  }));
  EXPECT_EQ(toast(), QStringLiteral("Modify User Success!"));
  // The outgoing record can still be read after the dialog has closed. It names the account by its
  // old name, so the name itself could be changed in the same save.
  const auto* sent = reinterpret_cast<const _CONF_MODIFYUSER*>(dialog->outgoing());
  EXPECT_STREQ(sent->oldUserName, "carol");
  EXPECT_EQ(sent->user.rightCount, 1);
  // Replay_01 is the group's second right but takes the first slot, as unticked rights are left
  // out and not sent as gaps.
  EXPECT_STREQ(sent->user.rightNames[0], "Replay_01");
  EXPECT_EQ(sent->user.reserved, 0);
  EXPECT_EQ(sent->user.shareable, 0);
  // This dialog sends an empty password field. Passwords are changed through their own dialog and
  // command.
  EXPECT_EQ(sent->user.password[0], 0);
  const QByteArray record = deviceUsers();
  EXPECT_EQ(fieldText(record, kUsers + 3 * kUserSize + 4132), QStringLiteral("night shift"));
}

TEST_F(CUserManagerConfigTest, ModifyPasswordSendsWhatWasTypedAndAWrongOneIsRefusedByTheDevice)
{
  showUsers();
  CUserManagerModifyPassword* dialog = page()->modifyPasswordDialog();
  // Without a record the dialog reports -1. The add-user dialog returns 0 in the same case, so a
  // caller should test for 1.
  EXPECT_EQ(dialog->initDialog(1, -1, CFG_TYPE_PASSWORD_MODIFY, nullptr), -1);
  ASSERT_TRUE(runModal(dialog, [this] { page()->onModifyPassword(); }, [&] {
    dialog->userBox()->setCurrentIndex(2);
    // The new password and its confirmation are both still empty and so match, which lets the save
    // reach the device and be refused there.
    dialog->oldPasswordEdit()->setText(QStringLiteral("wrong"));
    dialog->okButton()->click();
    EXPECT_TRUE(waitAnswered(dialog));
    EXPECT_EQ(toast(), QStringLiteral("The Password is Error!"));
    EXPECT_TRUE(dialog->isVisible());
    // Now the confirmation differs, and the dialog itself refuses. No wait is needed before the
    // toast is checked, and clearing the old toast first keeps the two refusals apart.
    dialog->newPasswordEdit()->setText(QStringLiteral("x"));
    clearToast();
    dialog->okButton()->click();
    EXPECT_EQ(toast(), QStringLiteral("The New Password is not the same with the Confirm Password !"));
    // Both new fields are empty again: an empty new password is allowed, and the device stores it
    // as such.
    dialog->newPasswordEdit()->clear();
    dialog->oldPasswordEdit()->setText(QStringLiteral("guest"));
    dialog->okButton()->click();
    EXPECT_TRUE(waitFor([dialog] { return !dialog->isVisible(); }, kTransferWaitMs));
  }));
  EXPECT_EQ(toast(), QStringLiteral("Modify Password Success!"));
  const auto* sent = reinterpret_cast<const _CONF_MODIFY_PSW*>(dialog->outgoing());
  EXPECT_STREQ(sent->userName, "guest");
  EXPECT_STREQ(sent->oldPassword, "guest");
  EXPECT_STREQ(sent->newPassword, "");
  EXPECT_EQ(fieldText(deviceUsers(), kUsers + 2 * kUserSize + kUserPassword), QString());
}

TEST_F(CUserManagerConfigTest, GroupsAreAddedWithTheTickedRightsRenamedWithTheirUsersAndDeletedOneByOne)
{
  showUsers();
  CUserManagerAddGroup* dialog = page()->addGroupDialog();
  const char* added[] = {"g3", "g4", "g5"};
  for (const char* name : added) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(runModal(dialog, [this] { page()->onAddGroup(); }, [&] {
      // One dialog serves both adding and modifying. The box to choose a group is shown just for
      // modifying.
      EXPECT_FALSE(dialog->groupBox()->isVisible());
      // The device's fifteen rights, all ticked.
      ASSERT_EQ(dialog->authorities()->rowCount(), 15);
      for (int row = 0; row < 15; ++row)
        EXPECT_TRUE(dialog->authorities()->isTicked(row));
      // Comparing pointers is enough, since name is copied from this very array.
      if (name == added[2]) {
        // Checked first so that unchecking is a real change: a check box that is already clear
        // sends no signal when it is cleared again, and the rows would keep their ticks.
        dialog->selectAllBox()->setChecked(true);
        dialog->selectAllBox()->setChecked(false);
      }
      dialog->nameEdit()->setText(QLatin1String(name));
      dialog->okButton()->click();
      EXPECT_TRUE(waitFor([dialog] { return !dialog->isVisible(); }, kTransferWaitMs));
    }));
    EXPECT_EQ(toast(), QStringLiteral("Add Group Success!"));
  }
  // None ticked: a group without rights.
  EXPECT_EQ(reinterpret_cast<const _USER_GROUP_INFO*>(dialog->outgoing())->rightCount, 0);
  EXPECT_EQ(reinterpret_cast<const _USER_GROUP_INFO*>(dialog->outgoing())->groupName, std::string("g5"));

  // Renamed: the group's users follow on the device.
  ASSERT_TRUE(waitFor([this] { return CUserManageRecord(page()->record()).groupCount() == 5; }, kTransferWaitMs));
  ASSERT_TRUE(runModal(dialog, [this] { page()->onModifyGroup(); }, [&] {
    EXPECT_TRUE(dialog->groupBox()->isVisible());
    dialog->groupBox()->setCurrentIndex(1);
    EXPECT_EQ(dialog->nameEdit()->text(), QStringLiteral("user"));
    EXPECT_EQ(dialog->memoEdit()->text(), QStringLiteral("user group"));
    // The rows are the device's fifteen rights and not just the group's own. This group holds the
    // first five, so rows 0 to 4 are ticked and row 5 is not.
    EXPECT_TRUE(dialog->authorities()->isTicked(4));
    EXPECT_FALSE(dialog->authorities()->isTicked(5));
    dialog->nameEdit()->setText(QStringLiteral("staff"));
    dialog->okButton()->click();
    EXPECT_TRUE(waitFor([dialog] { return !dialog->isVisible(); }, kTransferWaitMs));
  }));
  EXPECT_EQ(toast(), QStringLiteral("Modify Group Success!"));
  EXPECT_STREQ(reinterpret_cast<const _CONF_MODIFYGROUP*>(dialog->outgoing())->oldGroupName, "user");
  // guest, the user at index 2, was in "user". The dialog sent a group record with the old name,
  // and the device changed the name stored with the user.
  EXPECT_EQ(fieldText(deviceUsers(), kUsers + 2 * kUserSize + 4100), QStringLiteral("staff"));

  // Deleted: the third of five, then the former fourth; a group with users stays.
  CUserManagerDeleteGroup* remover = page()->deleteGroupDialog();
  // Waits until the page has the renamed group at its old place, as the next dialog is filled from
  // that record.
  ASSERT_TRUE(waitFor([this] { return CUserManageRecord(page()->record()).findGroup("staff") == 1; },
                      kTransferWaitMs));
  ASSERT_TRUE(runModal(remover, [this] { page()->onDeleteGroup(); }, [&] {
    EXPECT_FALSE(remover->memoEdit()->isVisible());
    ASSERT_EQ(remover->groupBox()->count(), 5);
    remover->groupBox()->setCurrentIndex(2);
    EXPECT_EQ(remover->nameEdit()->text(), QStringLiteral("g3"));
    remover->okButton()->click();
    EXPECT_TRUE(waitAnswered(remover));
    EXPECT_EQ(toast(), QStringLiteral("Delete Group Success!"));
    // Unlike the add and modify dialogs, this one stays open after a success and fills its box
    // again, starting at the first entry.
    EXPECT_TRUE(remover->isVisible());
    ASSERT_EQ(remover->groupBox()->count(), 4);
    EXPECT_EQ(remover->groupBox()->currentIndex(), 0);
    // The same index now means another group: with g3 gone the list is admin, staff, g4, g5.
    remover->groupBox()->setCurrentIndex(2);
    remover->okButton()->click();
    EXPECT_TRUE(waitAnswered(remover));
    EXPECT_STREQ(reinterpret_cast<const _USER_GROUP_INFO*>(remover->outgoing())->groupName, "g4");
    // Index 1 is staff, which still has guest in it. The refusal leaves the box at three entries.
    remover->groupBox()->setCurrentIndex(1);
    remover->okButton()->click();
    EXPECT_TRUE(waitAnswered(remover));
    EXPECT_EQ(toast(), QStringLiteral("It exists Users in this Group!"));
    EXPECT_EQ(remover->groupBox()->count(), 3);
  }));
  const QByteArray record = deviceUsers();
  const CUserManageRecord groups(reinterpret_cast<const _USER_MANAGE_INFO*>(record.constData()));
  ASSERT_EQ(groups.groupCount(), 3);
  EXPECT_EQ(CUserManageRecord::text(groups.group(2).groupName), QStringLiteral("g5"));
}

// Counts and names that would lead a reader out of the record, and a device
// that already holds as many users and groups as it can.
class CUserManagerHostileRecordTest : public CUserManagerConfigTest {
protected:
  QMap<int, QByteArray> worldConfigs() const override
  {
    // A count of -1 followed by 32 * 128 = 4096 letters, which fill the user's right names
    // exactly, without a single zero to end them.
    QByteArray user0 = le32(-1) + QByteArray(32 * 128, 'R');
    QMap<int, QByteArray> configs;
    // Counts far above, just above and below the valid range: 0x7fffffff for the rights and the
    // users, 61 for the groups, -1 at the start of the first group and the first user. The 64
    // letters at the user name run on through the password field, so the name has no end of its
    // own.
    configs[kEmuNetworkRecorder] = patch(0, le32(0x7fffffff)) + ", " + patch(4100, le32(61)) + ", " +
                                   patch(4104, le32(-1) + QByteArray(64, 'G')) + ", " +
                                   patch(212304, le32(0x7fffffff)) + ", " + patch(kUsers, user0) + ", " +
                                   patch(kUsers + kUserName, QByteArray(64, 'U'));
    // Exactly at the limits, 50 groups and 60 users: valid records that leave no room for one
    // more.
    configs[kEmuCamera] = patch(4100, le32(50)) + ", " + patch(212304, le32(60));
    return configs;
  }
};

TEST_F(CUserManagerHostileRecordTest, CountsAreClampedAndUnterminatedNamesReadWithinTheirFields)
{
  showUsers(kEmuNetworkRecorder);
  EXPECT_EQ(page()->userModel()->rowCount(), 60);
  // The core ends every text of the record it passes on.
  EXPECT_EQ(page()->userModel()->item(0, 1)->text(), QString(31, QLatin1Char('U')));
  // A record that reaches a dialog some other way need not: every text of
  // this copy runs to its field's end.
  std::vector<char> bytes(sizeof(_USER_MANAGE_INFO));
  std::memcpy(bytes.data(), page()->record(), bytes.size());
  auto* record = reinterpret_cast<_USER_MANAGE_INFO*>(bytes.data());
  // No zero is left in the names, and filling the users with 'U' also turns each of their counts
  // into 0x55555555. The groups' counts are then set to 200, above the 128 names a group can hold.
  std::memset(record->rightNames, 'R', sizeof record->rightNames);
  std::memset(record->groups, 'G', sizeof record->groups);
  for (_USER_GROUP_INFO& group : record->groups)
    group.rightCount = 200;
  std::memset(record->users, 'U', sizeof record->users);
  const AuthorityNameLists& names = page()->authorityNames();
  auto* addUser = page()->addUserDialog();
  ASSERT_EQ(addUser->initDialog(1, -1, CFG_TYPE_USER_ADD, record, names), 1);
  EXPECT_EQ(addUser->groupBox()->count(), 50);
  // All 32 bytes are shown here. The name that came through the core above had 31, as its last
  // byte had been made a zero.
  EXPECT_EQ(addUser->groupBox()->itemText(49), QString(32, QLatin1Char('G')));
  EXPECT_EQ(addUser->authorities()->rowCount(), 128);
  auto* modifyUser = page()->modifyUserDialog();
  ASSERT_EQ(modifyUser->initDialog(1, -1, CFG_TYPE_USER_MODIFY, record, names), 1);
  EXPECT_EQ(modifyUser->userBox()->count(), 60);
  modifyUser->userBox()->setCurrentIndex(59);
  EXPECT_EQ(modifyUser->authorities()->rowCount(), 128);
  auto* group = page()->addGroupDialog();
  ASSERT_EQ(group->initDialog(1, -1, CFG_TYPE_GROUP_MODIFY, record, names), 1);
  EXPECT_EQ(group->authorities()->rowCount(), 128);
  // Choosing the last group reads the far end of the group array, right before the user count.
  group->groupBox()->setCurrentIndex(49);
  EXPECT_EQ(page()->deleteGroupDialog()->initDialog(1, -1, CFG_TYPE_GROUP_DELETE, record), 1);
  EXPECT_EQ(page()->modifyPasswordDialog()->initDialog(1, -1, CFG_TYPE_PASSWORD_MODIFY, record), 1);
  // The page's own record from the device, clamped the same way.
  ASSERT_EQ(addUser->initDialog(1, -1, CFG_TYPE_USER_ADD, page()->record(), names), 1);
  EXPECT_EQ(addUser->groupBox()->count(), 50);
  // The first group starts with -1 here. A negative count has to give no rows, just as one that is
  // too high gives 128 and no more.
  EXPECT_EQ(addUser->authorities()->rowCount(), 0);
  // The limits: a device at 60 users and 50 groups takes no more.
  showUsers(kEmuCamera);
  const size_t mark = writeMark();
  // Called without runModal: at the limit the page shows its toast and returns before the dialog
  // would open and block.
  page()->onAddUser();
  EXPECT_EQ(toast(), QStringLiteral("The number of users isn't more than 60 !"));
  page()->onAddGroup();
  EXPECT_EQ(toast(), QStringLiteral("The number of groups isn't more than 50 !"));
  EXPECT_FALSE(page()->addUserDialog()->isVisible());
  EXPECT_TRUE(noWriteSince(mark));
}

TEST_F(CUserManagerConfigTest, DialogsWithNothingToChooseKeepOkDisabled)
{
  showUsers();
  // All zero, so there are no users and no groups: a valid record, unlike the null pointer at the
  // end of this test.
  _USER_MANAGE_INFO empty{};
  const AuthorityNameLists names = AuthorityNameLists::translated();
  auto* modifyUser = page()->modifyUserDialog();
  ASSERT_EQ(modifyUser->initDialog(1, -1, CFG_TYPE_USER_MODIFY, &empty, names), 1);
  EXPECT_FALSE(modifyUser->okButton()->isEnabled());
  auto* group = page()->addGroupDialog();
  ASSERT_EQ(group->initDialog(1, -1, CFG_TYPE_GROUP_MODIFY, &empty, names), 1);
  EXPECT_FALSE(group->okButton()->isEnabled());
  // The same dialog and the same empty record, but adding a group needs no existing one to choose,
  // so OK is enabled again after the modify case had disabled it.
  ASSERT_EQ(group->initDialog(1, -1, CFG_TYPE_GROUP_ADD, &empty, names), 1);
  EXPECT_TRUE(group->okButton()->isEnabled());
  EXPECT_EQ(page()->deleteGroupDialog()->initDialog(1, -1, CFG_TYPE_GROUP_DELETE, &empty), 1);
  EXPECT_FALSE(page()->deleteGroupDialog()->okButton()->isEnabled());
  EXPECT_EQ(page()->modifyPasswordDialog()->initDialog(1, -1, CFG_TYPE_PASSWORD_MODIFY, &empty), 1);
  EXPECT_FALSE(page()->modifyPasswordDialog()->okButton()->isEnabled());
  EXPECT_EQ(page()->addUserDialog()->initDialog(1, -1, CFG_TYPE_USER_ADD, nullptr, names), 0);
}

TEST(CAuthorityNamesTest, TheHundredNamesInTheDevicesOrderAndUnknownNamesShownAsSent)
{
  EXPECT_STREQ(kAuthorityNames[0], "Account");
  EXPECT_STREQ(kAuthorityNames[14], "Monitor_01");
  // The position is part of the device's order, which is not sorted by number: Replay_20 comes
  // before Replay_16. Sorting the table would break this.
  EXPECT_STREQ(kAuthorityNames[72], "Replay_20");
  EXPECT_STREQ(kAuthorityNames[73], "Replay_16");
  EXPECT_STREQ(kAuthorityNames[99], "ImExport");
  const AuthorityNameLists names = AuthorityNameLists::translated();
  // Names and texts are two lists of the same length, one entry for each index from 0 to 99.
  ASSERT_EQ(names.names.size(), 100);
  EXPECT_EQ(names.texts.size(), 100);
  // A name that is not in the list comes back unchanged, so a right this table does not know still
  // shows with a readable text.
  EXPECT_EQ(names.displayText(QStringLiteral("NoSuchRight")), QStringLiteral("NoSuchRight"));
  EXPECT_EQ(names.displayText(QStringLiteral("shutdown")), QStringLiteral("shutdown"));
}
