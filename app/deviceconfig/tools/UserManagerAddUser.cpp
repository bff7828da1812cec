/*
 * Collects the data of a new account and sends it as a single user record. Choosing a group
 * rebuilds the list of rights from that group, so the rows shown depend on the group box and not
 * on the device's full list. onbtnOK runs the checks one after another and stops at the first that
 * fails, before the outgoing record is touched. initDialog must come before each run, because it
 * copies the page's record and empties the fields of the last account.
 */
#include "UserManagerAddUser.h"

#include "AuthorityList.h"
#include "widgets/FancyMessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

#include <cstring>

CUserManagerAddUser::CUserManagerAddUser(QWidget* parent)
    : CUserManagerDialog(parent, QStringLiteral("CUserManagerAddUser"), QSize(549, 679))
{
  // Builds the widgets that the connections below refer to.
  buildForm();
  connect(okButton(), &QToolButton::clicked, this, &CUserManagerAddUser::onbtnOK);
  connect(m_selectAll, &QCheckBox::stateChanged, this, &CUserManagerAddUser::onIsSelectAll);
  connect(m_group, &QComboBox::currentIndexChanged, this, &CUserManagerAddUser::onGroupNameChanged);
  updateOkButton();
}

void CUserManagerAddUser::buildForm()
{
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(40, 60, 40, 40);
  m_name = makeEdit("lineEditUserName");
  m_name->setMaxLength(kMostNameCharacters);
  m_password = makeEdit("lineEditUserPassword", true);
  m_confirm = makeEdit("lineEditConfirmPassword", true);
  m_memo = makeEdit("lineEditDescribe");
  m_sharable = new QCheckBox(tr("Sharable"), this);
  m_sharable->setObjectName(QStringLiteral("checkBoxSharable"));
  m_sharable->setChecked(true);
  m_group = makeCombo("comboBoxGroup");
  m_selectAll = new QCheckBox(tr("SelectAll"), this);
  m_selectAll->setObjectName(QStringLiteral("checkBoxSelectAll"));
  m_table = new QTableView(this);
  m_table->setObjectName(QStringLiteral("tableViewRight"));
  // The list works on the table view, so the view has to be created first.
  m_list = new CAuthorityList(m_table);

  grid->addWidget(makeLabel(tr("UserName"), "labelUserName"), 0, 0);
  grid->addWidget(m_name, 0, 1);
  grid->addWidget(m_sharable, 0, 2, 1, 2);
  grid->addWidget(makeLabel(tr("UserPassword"), "labelUserPassword"), 1, 0);
  grid->addWidget(m_password, 1, 1);
  grid->addWidget(makeLabel(tr("ConfirmPassword"), "labelConfirmPassword"), 1, 2);
  grid->addWidget(m_confirm, 1, 3);
  grid->addWidget(makeLabel(tr("Memo"), "labelDescribe"), 2, 0);
  grid->addWidget(m_memo, 2, 1, 1, 3);
  grid->addWidget(makeLabel(tr("Group"), "labelGroup"), 3, 0);
  grid->addWidget(m_group, 3, 1, 1, 3);
  grid->addWidget(m_selectAll, 4, 0, 1, 4);
  grid->addWidget(m_table, 5, 0, 1, 4);
  grid->addLayout(okCancelRow(), 6, 0, 1, 4);
}

int CUserManagerAddUser::initDialog(long device, int channel, int type, const _USER_MANAGE_INFO* record,
                                    const AuthorityNameLists& names)
{
  // Nothing in the form changes when the copy cannot be set up.
  if (!setupCopy(device, channel, type, record, sizeof(_USER_INFO)))
    return 0;
  m_selectAll->setChecked(false);
  m_sharable->setChecked(true);
  // The names have to be in place before resetFields, which already builds rows with them.
  m_names = names;
  resetFields();
  return 1;
}

void CUserManagerAddUser::resetFields()
{
  for (QLineEdit* field : {m_name, m_password, m_confirm, m_memo})
    field->clear();
  fillGroups(m_group);
  m_group->setCurrentIndex(m_group->count() ? 0 : -1);
  // Called directly because setCurrentIndex emits no signal when the index stays the same: if the
  // box already stands at 0, choosing 0 again would leave the list with the rows of the previous
  // run.
  onGroupNameChanged(m_group->currentIndex());
  updateOkButton();
}

bool CUserManagerAddUser::canSend() const
{
  // A device without groups has nothing to put the account in.
  return m_group->count() > 0;
}

void CUserManagerAddUser::onGroupNameChanged(int index)
{
  // The list is emptied before the checks, so an index of -1 or one past the record's groups
  // leaves no rights of another group on show.
  m_list->clear();
  const CUserManageRecord record = copy();
  if (index < 0 || !record.data() || index >= record.groupCount())
    return;
  const _USER_GROUP_INFO& group = record.group(index);
  for (int r = 0; r < CUserManageRecord::rightCount(group); ++r) {
    const QString right = CUserManageRecord::rightName(group, r);
    // A group can carry a right that the device's own list lacks; the last argument tells the list
    // which case this is.
    m_list->addRow(right, m_names, record.knowsRight(right));
  }
}

void CUserManagerAddUser::onbtnOK()
{
  const CUserManageRecord record = copy();
  const int group = m_group->currentIndex();
  // The group index is tested against the record as well as the box, because it selects the bytes
  // copied into groupName further down.
  if (!canSend() || isSaving() || !record.data() || group < 0 || group >= record.groupCount())
    return;
  if (!checkUserName(m_name->text()))
    return;
  // The confirmation exists only in the form. It is compared here and never becomes part of the
  // record.
  if (m_password->text() != m_confirm->text()) {
    FancyMessageBox::showMessage(tr("The Password is not the same with the Confirm Password !"));
    return;
  }
  // Name and password each go into a field of 32 bytes, and a character can take more than one
  // byte, so the character limit of the edit does not settle whether they fit.
  if (!fitsField({m_name->text(), m_password->text()}))
    return;
  _USER_INFO* user = outgoingRecord<_USER_INFO>();
  // The reserved flag and the filler bytes are not set below; they go out as 0 because of this.
  std::memset(user, 0, sizeof *user);
  writeText(user->memo, m_memo->text());
  writeText(user->userName, m_name->text());
  writeText(user->password, m_password->text());
  // The group's own bytes: a name that does not survive decoding and
  // encoding again still names its group.
  std::memcpy(user->groupName, record.group(group).groupName, kUserTextWidth);
  user->shareable = m_sharable->isChecked() ? 1 : 0;
  // Writes the count together with the names, so the two agree in the record.
  writeTickedRights(*m_list, user->rightCount, user->rightNames);
  send(int(sizeof(_USER_INFO)));
}

void CUserManagerAddUser::onbtnCancel()
{
  reject();
}

void CUserManagerAddUser::onIsSelectAll(int state)
{
  // Affects just the rows now in the list; choosing another group rebuilds them.
  m_list->setAllTicked(state == Qt::Checked);
}

void CUserManagerAddUser::onUpdateAddUserResult(int result)
{
  finish(EUserOperation::AddUser, result);
}
