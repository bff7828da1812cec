// The window in which the operator logs in before the main window exists:
// user name and password, the remembered account (its password kept
// enciphered under the core's user key) and the login through the gateway.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class CFramelessDialogChrome;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPropertyAnimation;
class QToolButton;

class CLoginDlg : public QDialog {
  Q_OBJECT

public:
  // The account types the core may serve; the value goes to the login, bit
  // n of the core's platform capability makes type n available.
  enum AccountType { LocalAccount = 0, CloudAccount = 1, PlatformAccount = 2, ArspAccount = 3 };
  static constexpr int kAccountTypes = 4;
  static constexpr int kFieldLength = 32;  // user name and password, characters

  explicit CLoginDlg(QWidget* parent = nullptr);

  // Replaces the Login button's text.
  void setLoginButtonText(const QString& text);

  // The register link's rich text for an address: an anchor (with the CSS
  // style, when given) only for an https address, escaped; otherwise the
  // plain caption.
  static QString registerLinkText(const QString& address, const QString& caption, const QString& style = QString());

public slots:
  // Logs in with the fields' account; true when the core accepted it. Shown,
  // it then remembers the account and accepts; hidden (the silent login of
  // start-up) it stores nothing.
  bool onAccept();
  void onCancel();
  void onAccountTypeChanged(int index);

private:
  void buildForm();
  void buildLogo();
  void connectForm();
  void fillSavedAccount();
  void fillAccountTypes(int savedType);
  void startFadeIn();
  int currentAccountType() const;
  void rememberAccount(const QString& user, const QString& password, int type);
  static const QStringList& accountTypeNames();

  CFramelessDialogChrome* m_chrome = nullptr;  // band, rounded mask, dragging
  QLabel* m_accountTypeLabel = nullptr;         // labelAccountType
  QComboBox* m_accountType = nullptr;           // comboBoxAccountType, type as Qt::UserRole
  QLineEdit* m_userName = nullptr;              // UserName
  QLineEdit* m_password = nullptr;              // Password
  QCheckBox* m_savePassword = nullptr;          // isSaveBtn, named CommonCheckButton
  QLabel* m_noAccount = nullptr;                // labelNoAccount
  QLabel* m_register = nullptr;                 // labelRegister
  QLabel* m_licence = nullptr;                  // labelLoginLicence, named Licence
  QToolButton* m_accept = nullptr;              // AcceptBtn, named CommonToolButton
  QToolButton* m_cancel = nullptr;              // CancelBtn, named CommonToolButton
  QLabel* m_logo = nullptr;                     // the skin's login logo at (0, 0)
  QPropertyAnimation* m_fadeIn = nullptr;       // window opacity 0.7 -> 1.0
};
