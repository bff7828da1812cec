/*
 * Deletes one group per OK from the dialog's own copy of the user record. The combo lists the
 * groups in the copy's order, so a single index serves the combo, the copy and m_sentGroup, and a
 * deletion has to shorten combo and copy alike. onbtnOK sends the chosen group and remembers its
 * index; the result slot then drops that group and shows the first one left. initDialog has to run
 * before anything can be sent.
 */
#include "UserManagerDeleteGroup.h"

#include "widgets/FancyMessageBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <cstring>

CUserManagerDeleteGroup::CUserManagerDeleteGroup(QWidget* parent)
    : CUserManagerDialog(parent, QStringLiteral("CUserManagerDeleteGroup"), QSize(484, 257))
{
  // The form comes first: the connections need its widgets, and updateOkButton calls canSend,
  // which reads m_group.
  buildForm();
  connect(okButton(), &QToolButton::clicked, this, &CUserManagerDeleteGroup::onbtnOK);
  connect(m_group, &QComboBox::currentIndexChanged, this, &CUserManagerDeleteGroup::onGroupNameChanged);
  updateOkButton();
}

void CUserManagerDeleteGroup::buildForm()
{
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(40, 60, 40, 40);
  m_group = makeCombo("comboBoxGroup");
  m_name = makeEdit("lineEditGroupName");
  m_name->setReadOnly(true);
  m_memo = makeEdit("lineEditDescribe");
  m_memoLabel = makeLabel(tr("Memo"), "labelDescribe");
  grid->addWidget(makeLabel(tr("Group"), "labelGroup"), 0, 0);
  grid->addWidget(m_group, 0, 1);
  grid->addWidget(makeLabel(tr("GroupName"), "labelGroupName"), 1, 0);
  grid->addWidget(m_name, 1, 1);
  grid->addWidget(m_memoLabel, 2, 0);
  grid->addWidget(m_memo, 2, 1);
  m_memoLabel->hide();
  m_memo->hide();
  grid->addLayout(okCancelRow(), 3, 0, 1, 2);
}

int CUserManagerDeleteGroup::initDialog(long device, int channel, int type, const _USER_MANAGE_INFO* record)
{
  if (!setupCopy(device, channel, type, record, sizeof(_USER_GROUP_INFO)))
    return 0;
  // An index into the previous copy means nothing in the new one.
  m_sentGroup = -1;
  fillGroups(m_group);
  {
    const QSignalBlocker quiet(m_group);
    m_group->setCurrentIndex(m_group->count() ? 0 : -1);
  }
  // Called by hand because the signals were blocked; it also clears the fields when there is no
  // group and the index is -1.
  showGroup(m_group->currentIndex());
  updateOkButton();
  return 1;
}

bool CUserManagerDeleteGroup::canSend() const
{
  return m_group->count() > 0;
}

void CUserManagerDeleteGroup::onGroupNameChanged(int index)
{
  showGroup(index);
}

void CUserManagerDeleteGroup::showGroup(int index)
{
  const CUserManageRecord record = copy();
  if (!record.data() || index < 0 || index >= record.groupCount()) {
    m_name->clear();
    m_memo->clear();
    return;
  }
  m_name->setText(CUserManageRecord::text(record.group(index).groupName));
  m_memo->setText(CUserManageRecord::text(record.group(index).memo));
}

void CUserManagerDeleteGroup::onbtnOK()
{
  const CUserManageRecord record = copy();
  const int chosen = m_group->currentIndex();
  if (!canSend() || isSaving() || chosen < 0 || chosen >= record.groupCount())
    return;
  _USER_GROUP_INFO* group = outgoingRecord<_USER_GROUP_INFO>();
  // The record goes out with the bytes the page's record held, not with text read back from the
  // edits.
  std::memcpy(group, &record.group(chosen), sizeof *group);
  m_sentGroup = chosen;
  send(int(sizeof(_USER_GROUP_INFO)));
}

void CUserManagerDeleteGroup::dropGroup(int index)
{
  _USER_MANAGE_INFO* record = copyData();
  const int count = copy().groupCount();
  if (!record || index < 0 || index >= count)
    return;
  // With 5 groups and index 1, the 3 records at 2 to 4 move to 1 to 3, slot 4 is zeroed and the
  // count becomes 4. For the last group the length is 0 and nothing moves.
  std::memmove(&record->groups[index], &record->groups[index + 1],
               sizeof(_USER_GROUP_INFO) * size_t(count - 1 - index));
  std::memset(&record->groups[count - 1], 0, sizeof(_USER_GROUP_INFO));
  record->groupCount = count - 1;
}

void CUserManagerDeleteGroup::onUpdateDeleteGroupResult(int result)
{
  if (!takeResult())
    return;
  FancyMessageBox::showMessage(CUserResultTexts::text(EUserOperation::DeleteGroup, result));
  // A failed deletion leaves the group in the list; takeResult has already freed OK for another
  // try.
  if (result <= 0)
    return;
  // The group the OK sent, not whatever the combo shows now.
  const int deleted = m_sentGroup;
  m_sentGroup = -1;
  dropGroup(deleted);
  {
    // Removing the item would otherwise run onGroupNameChanged in the middle of the change;
    // showGroup runs once afterwards.
    const QSignalBlocker quiet(m_group);
    if (deleted >= 0 && deleted < m_group->count())
      m_group->removeItem(deleted);
    m_group->setCurrentIndex(m_group->count() ? 0 : -1);
  }
  showGroup(m_group->currentIndex());
  // After the last group has gone canSend is false, so OK goes grey.
  updateOkButton();
}

void CUserManagerDeleteGroup::onbtnCancel()
{
  reject();
}
