#pragma once

#include "TarskRecords.h"

#include <QString>
#include <QWidget>

class CUserAuthorityWidget;
class QLabel;
class QLineEdit;
class QToolButton;

// One local account on the user manager page: its icon, name and password,
// changed in place; its rights through the rights dialog; and the request to
// remove it. A card for an account not stored yet (a new one) stores nothing
// itself: it asks the page to add the account once OK confirms a password.
class CUserInfoWidget : public QWidget {
  Q_OBJECT

public:
  explicit CUserInfoWidget(QWidget* parent = nullptr);

  void loadUser(const Tarsk_UserInfo& user);
  // Shows a new account under a proposed name, in edit mode.
  void loadNewUser(const QString& name, int right);
  bool isNewUser() const { return m_newUser; }
  const Tarsk_UserInfo& user() const { return m_user; }
  CUserAuthorityWidget* authorityDialog() const { return m_authority; }

  void setEditMode(bool editing);
  bool isEditing() const;
  // A name the stores can take; shows why not.
  static bool isValidUserName(const QString& name);
  // The text as the 64-byte fields keep it: whole characters, 63 bytes.
  static QString fittedName(const QString& name);
  static constexpr int kFieldBytes = 64;

signals:
  void showUserAuthority(Tarsk_UserInfo user);
  void removeUser(long id);
  // From a new account's card: OK confirmed, or the card was given up.
  void confirmNewUser(const QString& name, const QString& password, int right);
  void cancelNewUser();

public slots:
  void onEditPassword();
  void onOK();
  void onCancel();
  void onEditUserAuthority();
  void onRemove();
  void onEditUserName(const QString& text);
  void onPasswordChanged(const QString& text);
  void onConfirmPasswordChanged(const QString& text);
  void onSetUserInfo(Tarsk_UserInfo user);

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void buildForm();
  void placeTopButtons();
  void updateMatch();
  void restoreFields();
  // The toast that refuses OK's texts, or empty.
  QString refusalOfTexts() const;
  void showAccount();

  Tarsk_UserInfo m_user{};
  bool m_newUser = false;
  QString m_lastValidName;
  CUserAuthorityWidget* m_authority = nullptr;

  QToolButton* m_userButton = nullptr;
  QLabel* m_nameLabel = nullptr;
  QLineEdit* m_name = nullptr;
  QLabel* m_passwordLabel = nullptr;
  QLineEdit* m_password = nullptr;
  QToolButton* m_edit = nullptr;
  QLabel* m_confirmLabel = nullptr;
  QLineEdit* m_confirm = nullptr;
  QLabel* m_confirmRight = nullptr;
  QToolButton* m_ok = nullptr;
  QToolButton* m_cancel = nullptr;
  QToolButton* m_remove = nullptr;
  QToolButton* m_loggedInTag = nullptr;
};
