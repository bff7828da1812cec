/*
 * Lets the user name a group, describe it and tick its rights, then sends one record to the
 * device. initDialog decides between adding and modifying; that choice sets the size of the
 * outgoing record, the visibility of the group box and what showGroup puts in the form. onbtnOK
 * checks the input, fills the matching record and sends it, and the answer returns through one of
 * the two result slots. initDialog has to succeed before the dialog is run.
 */
#include "UserManagerAddGroup.h"

#include "AuthorityList.h"
#include "TarskConfigTypes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

#include <cstring>

namespace user_manager_add_group {

constexpr int kLabelWidth = 75;
constexpr int kLabelHeight = 25;

}  // namespace user_manager_add_group

CUserManagerAddGroup::CUserManagerAddGroup(QWidget* parent)
    : CUserManagerDialog(parent, QStringLiteral("CUserManagerAddGroup"), QSize(522, 647))
{
  // The form comes first, since the connections below need the widgets it creates.
  buildForm();
  connect(okButton(), &QToolButton::clicked, this, &CUserManagerAddGroup::onbtnOK);
  connect(m_selectAll, &QCheckBox::stateChanged, this, &CUserManagerAddGroup::onIsSelectAll);
  connect(m_groupBox, &QComboBox::currentIndexChanged, this, &CUserManagerAddGroup::onGroupNameChanged);
  updateOkButton();
}

void CUserManagerAddGroup::buildForm()
{
  using namespace user_manager_add_group;
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(40, 60, 40, 40);
  auto label = [this](const QString& text, const char* name) {
    QLabel* made = makeLabel(text, name);
    made->setMinimumSize(kLabelWidth, kLabelHeight);
    return made;
  };
  // Label and box are kept as members because initDialog hides both when a group is added.
  m_groupLabel = label(tr("GroupName"), "labelGroupName");
  m_groupBox = makeCombo("comboBoxGroupName");
  m_name = makeEdit("lineEditGroup");
  m_name->setMaxLength(kMostNameCharacters);
  m_memo = makeEdit("lineEditDescribe");
  m_selectAll = new QCheckBox(tr("SelectAll"), this);
  m_selectAll->setObjectName(QStringLiteral("checkBoxSelectAll"));
  m_table = new QTableView(this);
  m_table->setObjectName(QStringLiteral("tableViewRight"));
  m_list = new CAuthorityList(m_table);

  grid->addWidget(m_groupLabel, 0, 0);
  grid->addWidget(m_groupBox, 0, 1);
  grid->addWidget(label(tr("Group"), "labelGroup"), 1, 0);
  grid->addWidget(m_name, 1, 1);
  grid->addWidget(label(tr("Memo"), "labelDescribe"), 2, 0);
  grid->addWidget(m_memo, 2, 1);
  grid->addWidget(m_selectAll, 3, 0, 1, 2);
  grid->addWidget(m_table, 4, 0, 1, 2);
  grid->addLayout(okCancelRow(), 5, 0, 1, 2);
}

bool CUserManagerAddGroup::isModifyMode() const
{
  return configType() == CFG_TYPE_GROUP_MODIFY;
}

int CUserManagerAddGroup::initDialog(long device, int channel, int type, const _USER_MANAGE_INFO* record,
                                     const AuthorityNameLists& names)
{
  // The modify record is larger, 4196 bytes against 4164, because the 32-byte old name stands
  // before the group. onbtnOK must fill the same type that is chosen here.
  const size_t outgoing = type == CFG_TYPE_GROUP_MODIFY ? sizeof(_CONF_MODIFYGROUP) : sizeof(_USER_GROUP_INFO);
  if (!setupCopy(device, channel, type, record, outgoing))
    return 0;
  m_names = names;
  // Unticking a ticked box runs onIsSelectAll, which clears the ticks of all rows. Doing it before
  // showGroup keeps it from wiping the ticks set there.
  m_selectAll->setChecked(false);
  m_groupLabel->setVisible(isModifyMode());
  m_groupBox->setVisible(isModifyMode());
  const CUserManageRecord copied = copy();
  if (isModifyMode()) {
    fillGroups(m_groupBox);
  } else {
    const QSignalBlocker quiet(m_groupBox);
    m_groupBox->clear();
  }
  {
    // The signal is blocked because the rows still belong to the previous run; showGroup is called
    // once below, when the new rows exist.
    const QSignalBlocker quiet(m_groupBox);
    m_groupBox->setCurrentIndex(m_groupBox->count() ? 0 : -1);
  }
  m_list->clear();
  for (int r = 0; r < copied.rightCount(); ++r)
    m_list->addRow(copied.rightName(r), m_names, false);
  // This has to follow the loop above, as it ticks rows that must already be in the list.
  showGroup(0);
  updateOkButton();
  return 1;
}

// Adding needs no existing group, but modifying has nothing to select when the device has none.
bool CUserManagerAddGroup::canSend() const
{
  return !isModifyMode() || m_groupBox->count() > 0;
}

void CUserManagerAddGroup::onGroupNameChanged(int index)
{
  // A combo box reports -1 when it loses its last entry; the form then stays as it is.
  if (index >= 0)
    showGroup(index);
}

// When adding, the index plays no part: the fields go blank and every right starts ticked. When
// modifying, the ticks are cleared and then set from the chosen group. An index outside the record
// leaves blank fields and no ticks.
void CUserManagerAddGroup::showGroup(int index)
{
  if (!isModifyMode()) {
    m_name->clear();
    m_memo->clear();
    m_list->setAllTicked(true);
    return;
  }
  const CUserManageRecord record = copy();
  m_list->setAllTicked(false);
  if (!record.data() || index < 0 || index >= record.groupCount()) {
    m_name->clear();
    m_memo->clear();
    return;
  }
  const _USER_GROUP_INFO& group = record.group(index);
  m_name->setText(CUserManageRecord::text(group.groupName));
  m_memo->setText(CUserManageRecord::text(group.memo));
  // Rights are matched by name, since a group's order need not be the device's. With rows A, B, C
  // and a group holding C and A, rows 2 and 0 are ticked and B stays clear.
  for (int r = 0; r < CUserManageRecord::rightCount(group); ++r) {
    const QString right = CUserManageRecord::rightName(group, r);
    for (int row = 0; row < m_list->rowCount(); ++row) {
      if (m_list->deviceName(row) == right)
        m_list->setTicked(row, true);
    }
  }
}

void CUserManagerAddGroup::writeRights(_USER_GROUP_INFO* group) const
{
  writeTickedRights(*m_list, group->rightCount, group->rightNames);
}

void CUserManagerAddGroup::onbtnOK()
{
  const CUserManageRecord record = copy();
  if (!canSend() || isSaving() || !record.data())
    return;
  // The edit limits characters, but the record's field is counted in bytes. In a UTF-8 code page,
  // 15 characters of three bytes each make 45 bytes, more than the 32 of the field.
  if (!checkGroupName(m_name->text()) || !fitsField({m_name->text()}))
    return;
  if (isModifyMode()) {
    // The box's row serves directly as the index into the record's groups, so its entries must
    // keep the record's order without gaps.
    const int chosen = m_groupBox->currentIndex();
    if (chosen < 0 || chosen >= record.groupCount())
      return;
    _CONF_MODIFYGROUP* change = outgoingRecord<_CONF_MODIFYGROUP>();
    // Zeroing first means that whatever the writes below do not touch goes out as 0 and not as
    // remains of an earlier change.
    std::memset(change, 0, sizeof *change);
    // The chosen group's own bytes select it on the device.
    std::memcpy(change->oldGroupName, record.group(chosen).groupName, kUserTextWidth);
    writeText(change->group.memo, m_memo->text());
    writeText(change->group.groupName, m_name->text());
    writeRights(&change->group);
    send(int(sizeof(_CONF_MODIFYGROUP)));
    return;
  }
  _USER_GROUP_INFO* group = outgoingRecord<_USER_GROUP_INFO>();
  std::memset(group, 0, sizeof *group);
  writeText(group->memo, m_memo->text());
  writeText(group->groupName, m_name->text());
  writeRights(group);
  send(int(sizeof(_USER_GROUP_INFO)));
}

void CUserManagerAddGroup::onbtnCancel()
{
  reject();
}

void CUserManagerAddGroup::onIsSelectAll(int state)
{
  // Only a full check ticks the rows; any other state clears them.
  m_list->setAllTicked(state == Qt::Checked);
}

// One dialog serves both operations, so each has its own slot to tell finish() which one was
// answered.
void CUserManagerAddGroup::onUpdateAddGroupResult(int result)
{
  finish(EUserOperation::AddGroup, result);
}

void CUserManagerAddGroup::onUpdateModifyGroupResult(int result)
{
  finish(EUserOperation::ModifyGroup, result);
}
