/*
 * Shows one account as a card and lets an administrator edit it in place. loadUser or loadNewUser
 * fills m_user, showAccount copies it into the widgets, and setEditMode switches between viewing
 * and typing. The text fields report each change, which keeps the OK button and the match mark in
 * step with the two password fields. OK sends an existing account to the gateway but hands a new
 * one to the owner by signal. m_user keeps the last accepted values, so a cancelled or failed edit
 * is undone by copying it back into the fields.
 */
#include "UserInfoWidget.h"

#include "UserAuthorityWidget.h"
#include "gateway/FixedText.h"
#include "gateway/GlobalLogic.h"
#include "gateway/UserRights.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/Skin.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace user_info_widget {

// This limit counts characters, not bytes, so it does not by itself keep a text within the 64-byte
// fields: 32 characters of two bytes each make 64 bytes, one more than the 63 that fit. The byte
// limits are therefore applied again when OK is pressed.
constexpr int kTextLength = 32;
// The stores keep 63 bytes and the terminating zero.
constexpr int kMaxPasswordBytes = CUserInfoWidget::kFieldBytes - 1;

QLabel* captionLabel(const QString& name, const QString& text, QWidget* parent)
{
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setMinimumWidth(60);
  return label;
}

QLineEdit* textField(const QString& name, bool password, QWidget* parent)
{
  auto* field = new QLineEdit(parent);
  field->setObjectName(name);
  field->setMaxLength(kTextLength);
  if (password) {
    field->setEchoMode(QLineEdit::Password);
    field->setFixedWidth(85);
  } else {
    field->setMinimumWidth(85);
  }
  return field;
}

QHBoxLayout* row(const QString& name)
{
  auto* layout = new QHBoxLayout;
  layout->setObjectName(name);
  return layout;
}

}  // namespace user_info_widget

// The form comes first because the later steps and the connections use its widgets. Edit mode is
// set before the field signals are connected, so the handlers first run when an account is loaded.
CUserInfoWidget::CUserInfoWidget(QWidget* parent) : QWidget(parent)
{
  setFixedSize(210, 220);
  buildForm();
  m_authority = new CUserAuthorityWidget(this);
  m_authority->hide();
  setEditMode(false);

  connect(m_edit, &QToolButton::clicked, this, &CUserInfoWidget::onEditPassword);
  connect(m_ok, &QToolButton::clicked, this, &CUserInfoWidget::onOK);
  connect(m_cancel, &QToolButton::clicked, this, &CUserInfoWidget::onCancel);
  connect(m_userButton, &QToolButton::clicked, this, &CUserInfoWidget::onEditUserAuthority);
  connect(m_remove, &QToolButton::clicked, this, &CUserInfoWidget::onRemove);
  connect(m_name, &QLineEdit::textChanged, this, &CUserInfoWidget::onEditUserName);
  connect(m_password, &QLineEdit::textChanged, this, &CUserInfoWidget::onPasswordChanged);
  connect(m_confirm, &QLineEdit::textChanged, this, &CUserInfoWidget::onConfirmPasswordChanged);
  connect(this, &CUserInfoWidget::showUserAuthority, m_authority, &CUserAuthorityWidget::onShowUserAuthority);
  connect(m_authority, &CUserAuthorityWidget::setUserInfo, this, &CUserInfoWidget::onSetUserInfo);
}

void CUserInfoWidget::buildForm()
{
  setWindowTitle(QStringLiteral("CUserInfoWidget"));
  m_userButton = new QToolButton(this);
  m_userButton->setObjectName(QStringLiteral("UserButton"));
  m_userButton->setFixedSize(80, 80);
  m_userButton->setIconSize(m_userButton->size());
  m_userButton->setAccessibleName(tr("User Rights"));

  m_nameLabel = user_info_widget::captionLabel(QStringLiteral("labelName"), tr("Name:"), this);
  m_name = user_info_widget::textField(QStringLiteral("lineEditName"), false, this);
  m_passwordLabel = user_info_widget::captionLabel(QStringLiteral("labelPassword"), tr("Password:"), this);
  // The user list finds this field by its object name to give it the focus, so the name must
  // change in both places.
  m_password = user_info_widget::textField(QStringLiteral("lineEditPassword"), true, this);
  m_nameLabel->setBuddy(m_name);
  m_passwordLabel->setBuddy(m_password);
  m_edit = new QToolButton(this);
  m_edit->setObjectName(QStringLiteral("EditDeviceButton"));
  m_edit->setIcon(QIcon(skinPath() + QStringLiteral("/icons/edit.png")));
  m_edit->setToolTip(tr("Edit"));
  m_edit->setAccessibleName(tr("Edit"));
  m_confirmLabel = user_info_widget::captionLabel(QStringLiteral("labelConfirm"), tr("Confirm:"), this);
  m_confirm = user_info_widget::textField(QStringLiteral("lineEditConfirmPsw"), true, this);
  m_confirmLabel->setBuddy(m_confirm);
  m_confirmRight = new QLabel(QStringLiteral("√"), this);
  m_confirmRight->setObjectName(QStringLiteral("labelConfirmRight"));
  m_confirmRight->setMaximumSize(23, 23);
  m_ok = new QToolButton(this);
  m_ok->setObjectName(QStringLiteral("toolButtonOK"));
  m_ok->setText(tr("OK"));
  m_cancel = new QToolButton(this);
  m_cancel->setObjectName(QStringLiteral("toolButtonCancel"));
  m_cancel->setText(tr("Cancel"));
  for (QToolButton* button : {m_ok, m_cancel})
    button->setMinimumSize(60, 25);

  auto* grid = new QGridLayout(this);
  grid->setObjectName(QStringLiteral("gridLayout"));
  grid->setSpacing(6);
  grid->setContentsMargins(11, 11, 11, 11);
  QHBoxLayout* userRow = user_info_widget::row(QStringLiteral("horizontalLayout_4"));
  userRow->addWidget(m_userButton, 0, Qt::AlignHCenter);
  QHBoxLayout* nameRow = user_info_widget::row(QStringLiteral("horizontalLayout"));
  nameRow->addWidget(m_nameLabel);
  nameRow->addWidget(m_name);
  nameRow->addStretch();
  QHBoxLayout* passwordRow = user_info_widget::row(QStringLiteral("horizontalLayout_5"));
  passwordRow->addWidget(m_passwordLabel);
  passwordRow->addWidget(m_password);
  passwordRow->addWidget(m_edit);
  passwordRow->addStretch();
  QHBoxLayout* confirmRow = user_info_widget::row(QStringLiteral("horizontalLayout_6"));
  confirmRow->addWidget(m_confirmLabel);
  confirmRow->addWidget(m_confirm);
  confirmRow->addWidget(m_confirmRight);
  confirmRow->addStretch();
  QHBoxLayout* buttonRow = user_info_widget::row(QStringLiteral("horizontalLayout_7"));
  buttonRow->addWidget(m_ok);
  buttonRow->addWidget(m_cancel);
  // Each row layout takes one grid row across three columns. After the five rows, line is 5, an
  // empty row that takes up the spare height and keeps the form at the top.
  int line = 0;
  for (QHBoxLayout* layout : {userRow, nameRow, passwordRow, confirmRow, buttonRow})
    grid->addLayout(layout, line++, 0, 1, 3);
  grid->setRowStretch(line, 1);

  // This button and the logged-in tag stay out of the grid, because they lie over its top edge;
  // placeTopButtons positions them by hand.
  m_remove = new QToolButton(this);
  m_remove->setObjectName(QStringLiteral("TabCloseButton"));
  m_remove->setFixedSize(20, 20);
  m_remove->setAutoRaise(true);
  m_remove->setIcon(QIcon(skinPath() + QStringLiteral("/buttons/removeUser.png")));
  m_remove->setToolTip(tr("Remove"));
  m_remove->setAccessibleName(tr("Remove"));
  m_loggedInTag = new QToolButton(this);
  m_loggedInTag->setObjectName(QStringLiteral("ButtonUserTag"));
  m_loggedInTag->setFixedSize(30, 25);
  m_loggedInTag->setIconSize(m_loggedInTag->size());
  m_loggedInTag->setIcon(QIcon(skinPath() + QStringLiteral("/buttons/checked.png")));
  m_loggedInTag->setAccessibleName(tr("Logged in"));
  m_loggedInTag->hide();
  placeTopButtons();
}

// With the card 210 wide, the remove button starts at x 180 and the 30 wide tag at 90, its centre.
// Both are raised so that widgets created earlier do not cover them.
void CUserInfoWidget::placeTopButtons()
{
  m_remove->move(width() - 30, 0);
  m_loggedInTag->move((width() - m_loggedInTag->width()) / 2, 0);
  m_remove->raise();
  m_loggedInTag->raise();
}

void CUserInfoWidget::resizeEvent(QResizeEvent* event)
{
  QWidget::resizeEvent(event);
  placeTopButtons();
}

// Writes the name into a field of the stored size and reads it back, so the result is exactly what
// a record would hold. A short name comes back unchanged, a long one cut.
QString CUserInfoWidget::fittedName(const QString& name)
{
  char field[kFieldBytes];
  setFixedText(field, sizeof field, name);
  return fixedText(field, sizeof field);
}

// Needs m_user and m_newUser set beforehand. It leaves the edit mode alone, so both loaders call
// setEditMode after it, when the password field already has its text to compare.
void CUserInfoWidget::showAccount()
{
  // Set before the field, because setText runs onEditUserName at once. If that refused the text,
  // it would otherwise put back the name of the account shown earlier.
  m_lastValidName = fixedText(m_user.Name, sizeof m_user.Name);
  m_name->setText(m_lastValidName);
  m_password->setText(fixedText(m_user.Password, sizeof m_user.Password));
  // Type 0 marks the administrator, whose card has no remove button. A new account is an operator
  // here whatever its record says.
  const bool administrator = !m_newUser && m_user.Type == 0;
  const QString icon = administrator ? QStringLiteral("/buttons/user_admin.png")
                                     : QStringLiteral("/buttons/user_operator.png");
  m_userButton->setIcon(QIcon(skinPath() + icon));
  m_remove->setVisible(!administrator);

  const Tarsk_UserInfo logged = CUserRights::loggedInUser();
  // A new account's record still has ID 0, so comparing IDs alone could mark it as the logged-in
  // one.
  m_loggedInTag->setVisible(!m_newUser && logged.ID == m_user.ID);
  // Only the administrator changes accounts; everyone else sees them.
  const bool mayChange = CUserRights::isAdministrator(logged);
  m_userButton->setEnabled(mayChange);
  m_edit->setEnabled(mayChange);
  m_remove->setEnabled(mayChange);
}

void CUserInfoWidget::loadUser(const Tarsk_UserInfo& user)
{
  m_user = user;
  m_newUser = false;
  showAccount();
  setEditMode(false);
}

// The zeroed record leaves the password empty. Both password fields then match and OK is enabled
// at once; it is refusalOfTexts that stops an empty password from going further.
void CUserInfoWidget::loadNewUser(const QString& name, int right)
{
  m_user = Tarsk_UserInfo{};
  m_user.Type = 1;
  m_user.Right = right;
  setFixedText(m_user.Name, sizeof m_user.Name, name);
  m_newUser = true;
  showAccount();
  setEditMode(true);
  m_password->setFocus();
}

// The edit button is hidden exactly while editing, so it serves as the state and no separate flag
// can disagree with it. isVisibleTo asks about the button relative to the card, which gives the
// right answer even while the card itself is hidden.
bool CUserInfoWidget::isEditing() const
{
  return !m_edit->isVisibleTo(this);
}

// Entering edit mode empties the confirm field, so the stored password must be typed again even if
// only the name changes: "abc" against an empty confirmation leaves OK disabled. The match is
// worked out last, after the clearing and the visibility changes, and replaces whatever
// updateMatch set in between.
void CUserInfoWidget::setEditMode(bool editing)
{
  m_edit->setVisible(!editing);
  for (QLineEdit* field : {m_name, m_password}) {
    field->setReadOnly(!editing);
    field->setEnabled(editing);
  }
  if (editing)
    m_confirm->clear();
  for (QWidget* widget : std::initializer_list<QWidget*>{m_confirm, m_confirmLabel, m_ok, m_cancel})
    widget->setVisible(editing);
  const bool match = m_password->text() == m_confirm->text();
  m_confirmRight->setVisible(editing && match);
  m_ok->setEnabled(match);
}

// Outside edit mode the confirm field is hidden and nothing counts as a match, so loading a
// password into the field cannot bring up the mark.
void CUserInfoWidget::updateMatch()
{
  const bool match = m_confirm->isVisibleTo(this) && m_password->text() == m_confirm->text();
  m_confirmRight->setVisible(match);
  m_ok->setEnabled(match);
}

void CUserInfoWidget::onPasswordChanged(const QString&)
{
  updateMatch();
}

void CUserInfoWidget::onConfirmPasswordChanged(const QString&)
{
  updateMatch();
}

// An empty or blank name passes, so that the field can be cleared while typing; refusalOfTexts
// catches the empty one on OK. Since the name is trimmed first, " &a" is refused just like "&a".
bool CUserInfoWidget::isValidUserName(const QString& name)
{
  const QByteArray bytes = name.trimmed().toLocal8Bit();
  if (bytes.isEmpty())
    return true;
  if (bytes.front() == '&') {
    FancyMessageBox::showMessage(tr("user name an not begin with &"));
    return false;
  }
  static const QByteArray kForbidden("<>.[]%\"\\/|:*'?");
  for (char byte : bytes) {
    if (kForbidden.contains(byte)) {
      FancyMessageBox::showMessage(tr("user name can not contain <>.[ ] %\"\\ /|:*'?"));
      return false;
    }
  }
  return true;
}

// With "op" accepted, typing "op*" shows the message and puts "op" back. That setText calls this
// slot a second time, now with a text that passes, so the recursion ends there.
void CUserInfoWidget::onEditUserName(const QString& text)
{
  if (isValidUserName(text))
    m_lastValidName = text;
  else
    m_name->setText(m_lastValidName);
}

void CUserInfoWidget::onEditPassword()
{
  if (!CUserRights::isAdministrator())
    return;
  setEditMode(true);
}

// The first failing check decides the message. A fresh card with both passwords empty passes the
// comparison and is stopped by the check after it.
QString CUserInfoWidget::refusalOfTexts() const
{
  if (m_name->text().isEmpty())
    return tr("Input username please!");
  if (m_password->text() != m_confirm->text())
    return tr("Two input password inconsistency!");
  // An account without a password would be an open login.
  if (m_password->text().isEmpty())
    return tr("Input password please!");
  // Cut, the stored password would not be the one typed.
  if (m_password->text().toLocal8Bit().size() > user_info_widget::kMaxPasswordBytes)
    return tr("The password is too long!");
  return QString();
}

// Takes name and password from m_user, so it undoes unsaved typing, and after a successful edit it
// shows the name as it was cut to fit.
void CUserInfoWidget::restoreFields()
{
  m_lastValidName = fixedText(m_user.Name, sizeof m_user.Name);
  m_name->setText(m_lastValidName);
  m_password->setText(fixedText(m_user.Password, sizeof m_user.Password));
  m_confirm->clear();
}

void CUserInfoWidget::onOK()
{
  if (!CUserRights::isAdministrator())
    return;
  const QString refusal = refusalOfTexts();
  if (!refusal.isEmpty()) {
    FancyMessageBox::showMessage(refusal);
    return;
  }
  // A long name is cut to fit, while a long password has already been refused. Cutting before the
  // call makes the gateway and m_user receive the same name.
  const QString name = fittedName(m_name->text());
  const QString password = m_password->text();
  // The list decides what becomes of the card, and on success schedules its deletion. It uses
  // deleteLater, so this object still exists when the emit returns.
  if (m_newUser) {
    emit confirmNewUser(name, password, m_user.Right);
    return;
  }
  // The account is looked up by its old name, which is why m_user must not take the new one before
  // the call has succeeded.
  const int result = CGlobalLogic::instance()->editUser(fixedText(m_user.Name, sizeof m_user.Name), name,
                                                        password, m_user.Right);
  if (result > 0) {
    setFixedText(m_user.Name, sizeof m_user.Name, name);
    setFixedText(m_user.Password, sizeof m_user.Password, password);
    restoreFields();
    setEditMode(false);
    return;
  }
  // m_user is unchanged at this point, so the fields go back to the stored account before any
  // message appears.
  restoreFields();
  // The core's "not there" code: the new name is another user's.
  if (result == TARSK_CLIENT_ERROR_DEVICE_NOTEXIST) {
    FancyMessageBox::showMessage(tr("the user was exist"));
    // Unlike the other errors, this one leaves the card in edit mode, so another name can be typed
    // straight away.
    return;
  }
  FancyMessageBox::showMessage(tr("User edit error!") + QString::number(result));
  setEditMode(false);
}

void CUserInfoWidget::onCancel()
{
  if (m_newUser) {
    emit cancelNewUser();
    return;
  }
  restoreFields();
  setEditMode(false);
}

void CUserInfoWidget::onEditUserAuthority()
{
  if (!CUserRights::isAdministrator())
    return;
  // A new account stays in edit mode: it is not stored before OK.
  if (!m_newUser)
    setEditMode(false);
  // The signal fills the dialog and must come before exec, which blocks until the dialog closes.
  // The choice comes back through setUserInfo to onSetUserInfo.
  emit showUserAuthority(m_user);
  m_authority->exec();
}

// For a new account just the rights are taken over, and onOK passes them on later. For a stored
// account the gateway is called at once, with the same name as old and new, so the name stays as
// it is.
void CUserInfoWidget::onSetUserInfo(Tarsk_UserInfo user)
{
  if (!CUserRights::isAdministrator())
    return;
  if (m_newUser) {
    m_user.Right = user.Right;
    return;
  }
  // Kept because m_user is overwritten before the gateway answers; a result of 0 or less puts the
  // old rights back.
  const int oldRight = m_user.Right;
  m_user = user;
  const QString name = fixedText(user.Name, sizeof user.Name);
  const int result =
      CGlobalLogic::instance()->editUser(name, name, fixedText(user.Password, sizeof user.Password), user.Right);
  if (result <= 0) {
    m_user.Right = oldRight;
    FancyMessageBox::showMessage(tr("User edit error!") + QString::number(result));
  }
}

// Dropping a new card changes nothing stored, so it comes before the administrator check. For a
// stored account the card just reports its ID, and the list does the removal.
void CUserInfoWidget::onRemove()
{
  if (m_newUser) {
    emit cancelNewUser();
    return;
  }
  if (!CUserRights::isAdministrator())
    return;
  emit removeUser(m_user.ID);
}
