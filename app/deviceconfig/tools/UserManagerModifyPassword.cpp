/*
 * Sends a password change for the account chosen in the combo. Each combo entry carries the
 * account's index in the record copy, because a hidden account makes the two orders differ.
 * initDialog empties the fields through resetFields, onbtnOK checks the input and fills the
 * outgoing record, and the base's finish closes the dialog on success.
 */
#include "UserManagerModifyPassword.h"

#include "widgets/FancyMessageBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <cstring>

CUserManagerModifyPassword::CUserManagerModifyPassword(QWidget* parent)
    : CUserManagerDialog(parent, QStringLiteral("CUserManagerModifyPassword"), QSize(448, 314))
{
  buildForm();
  connect(okButton(), &QToolButton::clicked, this, &CUserManagerModifyPassword::onbtnOK);
  updateOkButton();
}

void CUserManagerModifyPassword::buildForm()
{
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(40, 60, 40, 40);
  m_user = makeCombo("comboBoxUserName");
  struct SRow {
    QString label;
    const char* labelName;
    QLineEdit** edit;
    const char* editName;
  };
  const SRow rows[] = {{tr("Old Password"), "labelOldPassword", &m_old, "lineEditOldPassword"},
                       {tr("New Password"), "labelNewPassword", &m_new, "lineEditNewPassword"},
                       {tr("Confirm Password"), "labelConfirmPassword", &m_confirm, "lineEditConfirmPassword"}};
  grid->addWidget(makeLabel(tr("UserName"), "labelUserName"), 0, 0);
  grid->addWidget(m_user, 0, 1);
  int line = 1;
  for (const SRow& row : rows) {
    *row.edit = makeEdit(row.editName, true);
    grid->addWidget(makeLabel(row.label, row.labelName), line, 0);
    grid->addWidget(*row.edit, line, 1);
    ++line;
  }
  grid->addLayout(okCancelRow(), line, 0, 1, 2);
}

int CUserManagerModifyPassword::initDialog(long device, int channel, int type, const _USER_MANAGE_INFO* record)
{
  if (!setupCopy(device, channel, type, record, sizeof(_CONF_MODIFY_PSW)))
    return -1;
  resetFields();
  return 1;
}

void CUserManagerModifyPassword::resetFields()
{
  // Passwords typed the last time the dialog was open must not show up again.
  for (QLineEdit* field : {m_old, m_new, m_confirm})
    field->clear();
  m_user->clear();
  const CUserManageRecord users = copy();
  for (int u = 0; u < users.userCount(); ++u) {
    const QString name = CUserManageRecord::text(users.user(u).userName);
    if (m_hideDefaultUser && name == QLatin1String("default"))
      continue;
    // With admin, default and guest and the default account hidden, the entries carry 0 and 2:
    // entry 1 is user 2.
    m_user->addItem(name, u);
  }
  m_user->setCurrentIndex(m_user->count() ? 0 : -1);
  updateOkButton();
}

bool CUserManagerModifyPassword::canSend() const
{
  return m_user->count() > 0;
}

void CUserManagerModifyPassword::onbtnOK()
{
  const CUserManageRecord users = copy();
  bool known = false;
  const int u = m_user->currentData().toInt(&known);
  // An empty combo has no item data, so known stays false and nothing is sent.
  if (!canSend() || isSaving() || !known || u < 0 || u >= users.userCount())
    return;
  if (m_new->text() != m_confirm->text()) {
    FancyMessageBox::showMessage(tr("The New Password is not the same with the Confirm Password !"));
    return;
  }
  // The confirmation needs no check of its own, as it equals the new password by now.
  if (!fitsField({m_old->text(), m_new->text()}))
    return;
  _CONF_MODIFY_PSW* change = outgoingRecord<_CONF_MODIFY_PSW>();
  std::memset(change, 0, sizeof *change);
  // The name is copied as raw bytes from the record, so no text conversion can alter which account
  // is meant.
  std::memcpy(change->userName, users.user(u).userName, kUserTextWidth);
  writeText(change->oldPassword, m_old->text());
  writeText(change->newPassword, m_new->text());
  send(int(sizeof(_CONF_MODIFY_PSW)));
}

void CUserManagerModifyPassword::onbtnCancel()
{
  reject();
}

void CUserManagerModifyPassword::onUpdateModifyPasswordResult(int result)
{
  finish(EUserOperation::ModifyPassword, result);
}
