/*
 * Edits one account: its name, memo, sharing flag, group and rights. Choosing a user fills the
 * fields and selects the account's group; choosing a group rebuilds the rights list, with ticks
 * taken from the account. Both combos are refilled with signals blocked, so each refill is
 * followed by a direct call to showUser or onGroupNameChanged. onbtnOK sends the old name together
 * with the complete new account, and finish handles the answer.
 */
#include "UserManagerModifyUser.h"

#include "AuthorityList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

#include <cstring>

namespace user_manager_modify_user {

constexpr const char* kHiddenUser = "default";

}  // namespace user_manager_modify_user

CUserManagerModifyUser::CUserManagerModifyUser(QWidget* parent)
    : CUserManagerDialog(parent, QStringLiteral("CUserManagerModifyUser"), QSize(590, 677))
{
  // The signals are connected only after the form exists, since their handlers use the list and
  // both combos.
  buildForm();
  connect(okButton(), &QToolButton::clicked, this, &CUserManagerModifyUser::onbtnOK);
  connect(m_selectAll, &QCheckBox::stateChanged, this, &CUserManagerModifyUser::onIsSelectAll);
  connect(m_group, &QComboBox::currentIndexChanged, this, &CUserManagerModifyUser::onGroupNameChanged);
  connect(m_user, &QComboBox::currentIndexChanged, this, &CUserManagerModifyUser::onUserNameChanged);
  updateOkButton();
}

void CUserManagerModifyUser::buildForm()
{
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(40, 60, 40, 40);
  m_user = makeCombo("comboBoxUserName");
  m_name = makeEdit("lineEditUser");
  m_memo = makeEdit("lineEditDescribe");
  m_sharable = new QCheckBox(tr("Sharable"), this);
  m_sharable->setObjectName(QStringLiteral("checkBoxSharable"));
  m_group = makeCombo("comboBoxGroup");
  m_selectAll = new QCheckBox(tr("SelectAll"), this);
  m_selectAll->setObjectName(QStringLiteral("checkBoxSelectAll"));
  m_table = new QTableView(this);
  m_table->setObjectName(QStringLiteral("tableViewRight"));
  m_list = new CAuthorityList(m_table);

  grid->addWidget(makeLabel(tr("UserName"), "labelUserName"), 0, 0);
  grid->addWidget(m_user, 0, 1);
  grid->addWidget(makeLabel(tr("User"), "labelUser"), 1, 0);
  grid->addWidget(m_name, 1, 1);
  grid->addWidget(m_sharable, 1, 2);
  grid->addWidget(makeLabel(tr("Memo"), "labelDescribe"), 2, 0);
  grid->addWidget(m_memo, 2, 1, 1, 2);
  grid->addWidget(makeLabel(tr("Group"), "labelGroup"), 3, 0);
  grid->addWidget(m_group, 3, 1, 1, 2);
  grid->addWidget(m_selectAll, 5, 0, 1, 3);
  grid->addWidget(m_table, 6, 0, 1, 3);
  grid->addLayout(okCancelRow(tr("Modify"), QStringLiteral("toolButtonModify")), 7, 0, 1, 3);
}

int CUserManagerModifyUser::initDialog(long device, int channel, int type, const _USER_MANAGE_INFO* record,
                                       const AuthorityNameLists& names)
{
  using namespace user_manager_modify_user;
  if (!setupCopy(device, channel, type, record, sizeof(_CONF_MODIFYUSER)))
    return 0;
  // Unticking may run onIsSelectAll on the rows still in the list, so it comes before showUser
  // builds the new ones with the account's own ticks.
  m_selectAll->setChecked(false);
  m_sharable->setChecked(true);
  // Has to be set before showUser, which passes these names on to every row it adds.
  m_names = names;
  const CUserManageRecord users = copy();
  {
    const QSignalBlocker quiet(m_user);
    m_user->clear();
    for (int u = 0; u < users.userCount(); ++u) {
      const QString name = CUserManageRecord::text(users.user(u).userName);
      if (m_hideDefaultUser && name == QLatin1String(kHiddenUser))
        continue;
      // The item data keeps the index in the record copy, which differs from the combo's index
      // once the default account is skipped.
      m_user->addItem(name, u);
    }
    m_user->setCurrentIndex(m_user->count() ? 0 : -1);
  }
  showUser(m_user->currentIndex());
  updateOkButton();
  return 1;
}

bool CUserManagerModifyUser::canSend() const
{
  // Without a group there is nothing to write as the account's group, so both combos need an
  // entry.
  return m_user->count() > 0 && m_group->count() > 0;
}

// Turns the combo's current entry into an index in the record copy, or -1 when nothing is selected
// or the index is out of range.
int CUserManagerModifyUser::chosenUser() const
{
  const CUserManageRecord record = copy();
  bool known = false;
  const int user = m_user->currentData().toInt(&known);
  return known && record.data() && user >= 0 && user < record.userCount() ? user : -1;
}

void CUserManagerModifyUser::onUserNameChanged(int index)
{
  if (index >= 0)
    showUser(index);
}

void CUserManagerModifyUser::showUser(int entry)
{
  const CUserManageRecord record = copy();
  // entry only tells whether something is selected; the account itself comes from the combo's
  // current item, which must already be the one to show.
  const int u = entry >= 0 ? chosenUser() : -1;
  if (u < 0) {
    m_name->clear();
    m_memo->clear();
    fillGroups(m_group);
    m_list->clear();
    return;
  }
  const _USER_INFO& user = record.user(u);
  m_name->setText(CUserManageRecord::text(user.userName));
  m_memo->setText(CUserManageRecord::text(user.memo));
  // The account's own flag: left as the last account had it, every edit
  // would share the account.
  m_sharable->setChecked(user.shareable != 0);
  // Refilled for every account; the selection that follows depends on its entries being in the
  // copy's order.
  fillGroups(m_group);
  const int group = record.findGroup(CUserManageRecord::text(user.groupName));
  {
    const QSignalBlocker quiet(m_group);
    // A negative index from findGroup falls back to the first group: with 3 groups, -1 becomes 0.
    // An empty combo gets -1.
    m_group->setCurrentIndex(m_group->count() ? qMax(group, 0) : -1);
  }
  onGroupNameChanged(m_group->currentIndex());
}

void CUserManagerModifyUser::onGroupNameChanged(int index)
{
  // Cleared before the checks, so that an early return leaves no rows of the previous group or
  // account.
  m_list->clear();
  const CUserManageRecord record = copy();
  const int u = chosenUser();
  if (index < 0 || u < 0 || index >= record.groupCount())
    return;
  const _USER_GROUP_INFO& group = record.group(index);
  const _USER_INFO& user = record.user(u);
  // The group decides which rights get a row, the account which of them are ticked. A right the
  // account holds outside this group gets no row and so is not sent.
  for (int r = 0; r < CUserManageRecord::rightCount(group); ++r) {
    const QString right = CUserManageRecord::rightName(group, r);
    m_list->addRow(right, m_names, CUserManageRecord::holdsRight(user, right));
  }
  updateOkButton();
}

void CUserManagerModifyUser::onbtnOK()
{
  const CUserManageRecord record = copy();
  const int u = chosenUser();
  const int group = m_group->currentIndex();
  if (!canSend() || isSaving() || u < 0 || group < 0 || group >= record.groupCount())
    return;
  // Only the name is checked for length, because a memo may be cut by writeText.
  if (!checkUserName(m_name->text()) || !fitsField({m_name->text()}))
    return;
  _CONF_MODIFYUSER* change = outgoingRecord<_CONF_MODIFYUSER>();
  // Clears what the last save left, including the right names past the new count.
  std::memset(change, 0, sizeof *change);
  // The chosen account's own bytes select it on the device.
  std::memcpy(change->oldUserName, record.user(u).userName, kUserTextWidth);
  writeText(change->user.userName, m_name->text());
  writeText(change->user.memo, m_memo->text());
  // The combo's index is used directly, as fillGroups leaves no group out.
  std::memcpy(change->user.groupName, record.group(group).groupName, kUserTextWidth);
  // Handed back as it was read; after the memset it would otherwise go out as 0.
  change->user.reserved = record.user(u).reserved;
  change->user.shareable = m_sharable->isChecked() ? 1 : 0;
  // Takes the ticks as they stand in the list now, whether they came from the record, the operator
  // or SelectAll.
  writeTickedRights(*m_list, change->user.rightCount, change->user.rightNames);
  send(int(sizeof(_CONF_MODIFYUSER)));
}

void CUserManagerModifyUser::onbtnCancel()
{
  reject();
}

void CUserManagerModifyUser::onIsSelectAll(int state)
{
  // Any state other than checked unticks all rows.
  m_list->setAllTicked(state == Qt::Checked);
}

void CUserManagerModifyUser::onUpdateModifyUserResult(int result)
{
  finish(EUserOperation::ModifyUser, result);
}
