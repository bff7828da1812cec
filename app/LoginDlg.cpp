/*
 * Builds the login form, fills it with the saved account and carries out the login. The
 * constructor creates the widgets first, then connects them, and only then fills in the account
 * and the types the core offers. An attempt hands the fields and the selected type to
 * CGlobalLogic: a refusal shows a message and leaves the form open for another try, while a
 * success in a visible dialog stores the account and accepts. The selected type also controls
 * whether the register link shows.
 */
#include "LoginDlg.h"

#include "gateway/AppSettings.h"
#include "gateway/GlobalLogic.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/FramelessDialogChrome.h"
#include "widgets/Skin.h"

#include "TarskClient.h"

#include <QBitmap>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QToolButton>
#include <QUrl>

namespace login_dlg {

const int kDialogWidth = 500;
const int kDialogHeight = 300;
const int kDialogMaxHeight = 310;
const int kTopMargin = 75;  // the title band and the logo
const int kSideMargin = 10;
const int kBottomMargin = 30;
const int kFadeMs = 500;
const char kLogoPath[] = "/logos/logo_top_login.png";

QFont fieldFont(const QFont& base)
{
  QFont font = base;
  font.setPointSize(10);
  return font;
}

QLineEdit* makeField(const QString& name, QWidget* parent)
{
  auto* field = new QLineEdit(parent);
  field->setObjectName(name);
  // The limit applies to text set by code as well, so a saved name longer than 32 characters
  // appears cut.
  field->setMaxLength(CLoginDlg::kFieldLength);
  field->setMinimumHeight(30);
  field->setFont(fieldFont(field->font()));
  field->setContextMenuPolicy(Qt::NoContextMenu);
  return field;
}

QToolButton* makeButton(const QString& name, const QString& text, QWidget* parent)
{
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setText(text);
  button->setMinimumSize(85, 33);
  return button;
}

// Finds characters that do not show as text, such as a line break or a zero-width mark, which
// registerLinkText does not allow in an address.
bool hasControlCharacter(const QString& text)
{
  for (const QChar c : text) {
    if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
      return true;
  }
  return false;
}

}  // namespace login_dlg

CLoginDlg::CLoginDlg(QWidget* parent)
  : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
  buildForm();
  // The type names are translated once, by the first dialog of the process.
  accountTypeNames();
  buildLogo();
  m_chrome = new CFramelessDialogChrome(this, CFramelessDialogChrome::LoginBand, true);
  // The style sheet and the tests know these widgets by their shared names.
  m_licence->setObjectName(QStringLiteral("Licence"));
  setObjectName(QStringLiteral("LoginDlg"));
  // Both buttons get the same name here, replacing the distinct ones from buildForm, so a lookup
  // by object name cannot tell them apart afterwards.
  m_accept->setObjectName(QStringLiteral("CommonToolButton"));
  m_cancel->setObjectName(QStringLiteral("CommonToolButton"));
  m_savePassword->setObjectName(QStringLiteral("CommonCheckButton"));
  m_licence->setText(readAppSetting(QStringLiteral("GUI/loginlicence"), QString()).toString());
  setWindowTitle(QString());
  setWindowModality(Qt::WindowModal);
  // Equal minimum and maximum widths fix the dialog at 500, while the height may still grow from
  // 300 to 310.
  setMinimumSize(login_dlg::kDialogWidth, login_dlg::kDialogHeight);
  setMaximumSize(login_dlg::kDialogWidth, login_dlg::kDialogMaxHeight);
  resize(login_dlg::kDialogWidth, login_dlg::kDialogHeight);
  // The connections must exist before the types are filled in. The first item added to the empty
  // combo box becomes current and emits currentIndexChanged, which lets onAccountTypeChanged show
  // the register row even if Cloud is the sole type; selecting index 0 again later would emit
  // nothing.
  connectForm();
  fillSavedAccount();
  fillAccountTypes(settingLogin().type);
  startFadeIn();
}

void CLoginDlg::buildForm()
{
  m_accountTypeLabel = new QLabel(tr("Account Type:"), this);
  m_accountTypeLabel->setObjectName(QStringLiteral("labelAccountType"));
  m_accountType = new QComboBox(this);
  m_accountType->setObjectName(QStringLiteral("comboBoxAccountType"));
  m_accountType->setMinimumWidth(80);
  m_accountType->setMaximumWidth(100);

  auto* userCaption = new QLabel(tr("UserName:"), this);
  userCaption->setObjectName(QStringLiteral("labelUserName"));
  m_userName = login_dlg::makeField(QStringLiteral("UserName"), this);
  m_userName->setMinimumSize(160, 30);
  auto* passwordCaption = new QLabel(tr("Password:"), this);
  passwordCaption->setObjectName(QStringLiteral("labelPassword"));
  m_password = login_dlg::makeField(QStringLiteral("Password"), this);
  m_password->setEchoMode(QLineEdit::Password);
  userCaption->setBuddy(m_userName);
  passwordCaption->setBuddy(m_password);

  m_savePassword = new QCheckBox(tr("Remember Password"), this);
  m_savePassword->setObjectName(QStringLiteral("isSaveBtn"));

  m_noAccount = new QLabel(tr("Don't have an account?"), this);
  m_noAccount->setObjectName(QStringLiteral("labelNoAccount"));
  m_noAccount->setEnabled(false);
  m_noAccount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_register = new QLabel(this);
  m_register->setObjectName(QStringLiteral("labelRegister"));
  m_register->setTextFormat(Qt::RichText);
  // The label opens the link by itself, so no slot sees the address on a click; it has to be
  // checked when the text is made.
  m_register->setOpenExternalLinks(true);
  m_register->setCursor(Qt::PointingHandCursor);
  // The skin's accent instead of plain blue, which is unreadable on the dark skin.
  QString linkColour = skinEntry(QStringLiteral("#AccentColor"));
  if (linkColour.isEmpty())
    linkColour = QStringLiteral("blue");
  const QString linkStyle = QStringLiteral("color:%1; text-decoration: underline; ").arg(linkColour);
  m_register->setStyleSheet(linkStyle);
  m_register->setText(registerLinkText(settingCloudRegisterUrl(), tr("Register"), linkStyle));
  // Stays hidden until onAccountTypeChanged meets the Cloud type.
  m_noAccount->hide();
  m_register->hide();

  m_licence = new QLabel(this);
  m_licence->setObjectName(QStringLiteral("labelLoginLicence"));
  // A setting of the site: shown as it is written, never as markup.
  m_licence->setTextFormat(Qt::PlainText);
  m_licence->setWordWrap(true);
  m_accept = login_dlg::makeButton(QStringLiteral("AcceptBtn"), tr("Login"), this);
  m_cancel = login_dlg::makeButton(QStringLiteral("CancelBtn"), tr("Exit"), this);

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(login_dlg::kSideMargin, login_dlg::kTopMargin, login_dlg::kSideMargin,
                           login_dlg::kBottomMargin);
  grid->setHorizontalSpacing(10);
  grid->setVerticalSpacing(8);
  // The empty outer columns 0 and 3 share the spare width equally, which keeps the captions and
  // fields in columns 1 and 2 centred.
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(3, 1);
  grid->addWidget(m_accountTypeLabel, 0, 1, Qt::AlignRight);
  grid->addWidget(m_accountType, 0, 2, Qt::AlignLeft);
  grid->addWidget(userCaption, 1, 1, Qt::AlignRight);
  grid->addWidget(m_userName, 1, 2);
  grid->addWidget(passwordCaption, 2, 1, Qt::AlignRight);
  grid->addWidget(m_password, 2, 2);
  grid->addWidget(m_savePassword, 3, 2);
  // Its own line under the fields, so that showing it moves no column.
  auto* registerRow = new QHBoxLayout;
  registerRow->setSpacing(6);
  registerRow->addStretch(1);
  registerRow->addWidget(m_noAccount);
  registerRow->addWidget(m_register);
  grid->addLayout(registerRow, 4, 1, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(10);
  buttons->addWidget(m_accept);
  buttons->addWidget(m_cancel);
  buttons->addWidget(m_licence, 1);
  // The free height goes above and below the buttons in equal parts.
  grid->setRowStretch(5, 1);
  grid->addLayout(buttons, 6, 1, 1, 2);
  grid->setRowStretch(7, 1);

  // Each call puts its second widget directly after its first, so the chain is built from front to
  // back.
  setTabOrder(m_accountType, m_userName);
  setTabOrder(m_userName, m_password);
  setTabOrder(m_password, m_savePassword);
  setTabOrder(m_savePassword, m_register);
  setTabOrder(m_register, m_accept);
  setTabOrder(m_accept, m_cancel);
}

void CLoginDlg::buildLogo()
{
  const QPixmap logo = skinPixmap(QLatin1String(login_dlg::kLogoPath));
  // The logo is not part of the grid. It sits at the dialog's corner, over the band that the
  // grid's top margin keeps free.
  m_logo = new QLabel(this);
  m_logo->setObjectName(QStringLiteral("LoginLogo"));
  m_logo->setPixmap(logo);
  m_logo->setFixedSize(logo.size());
  const QBitmap shape = logo.mask();
  // A picture without an alpha channel yields a null mask, and the label then stays a plain
  // rectangle.
  if (!shape.isNull())
    m_logo->setMask(shape);
  m_logo->move(0, 0);
}

void CLoginDlg::connectForm()
{
  connect(m_accept, &QToolButton::clicked, this, &CLoginDlg::onAccept);
  connect(m_cancel, &QToolButton::clicked, this, &CLoginDlg::onCancel);
  connect(m_accountType, qOverload<int>(&QComboBox::currentIndexChanged), this, &CLoginDlg::onAccountTypeChanged);
  connect(m_password, &QLineEdit::returnPressed, this, &CLoginDlg::onAccept);
  // A dialog gives Enter only to push buttons, and these are tool buttons, so the keys are wired
  // by hand. Key_Enter is the keypad key and works as the button's shortcut; the main Return key
  // logs in from the password field through returnPressed.
  m_accept->setShortcut(QKeySequence(Qt::Key_Enter));
}

void CLoginDlg::fillSavedAccount()
{
  const LoginRecord saved = settingLogin();
  m_userName->setText(saved.username);
  m_savePassword->setChecked(settingSavePassword());
  // The user name is filled in either way, but the password field stays empty unless the operator
  // chose to have it remembered.
  if (m_savePassword->isChecked())
    m_password->setText(decipherLoginPassword(saved.password));
}

// The type row stays hidden: the operator logs in with the saved type.
void CLoginDlg::fillAccountTypes(int savedType)
{
  const int capability = Tarsk_Client_GetPlatformCap();
  for (int type = 0; type < kAccountTypes; ++type) {
    // A capability of 3 has bits 0 and 1 set and so offers Local and Cloud. Each item carries its
    // type as user data, from which currentAccountType and onAccountTypeChanged read it.
    if (capability & (1 << type))
      m_accountType->addItem(QIcon(), accountTypeNames().at(type), type);
  }
  m_accountType->setCurrentIndex(m_accountType->count() > 1 ? savedType : 0);
  m_accountTypeLabel->hide();
  m_accountType->hide();
}

// Without a compositor the opacity has no effect and the dialog simply appears.
void CLoginDlg::startFadeIn()
{
  m_fadeIn = new QPropertyAnimation(this, "windowOpacity", this);
  m_fadeIn->setDuration(login_dlg::kFadeMs);
  m_fadeIn->setStartValue(0.7);
  m_fadeIn->setEndValue(1.0);
  m_fadeIn->start();
}

const QStringList& CLoginDlg::accountTypeNames()
{
  // The list is indexed by type, so its order must follow AccountType; a new type needs an entry
  // here as well as a larger kAccountTypes, or at() runs past the end.
  static const QStringList names = {tr("Local"), tr("Cloud"), tr("Platform"), tr("ARSP")};
  return names;
}

void CLoginDlg::setLoginButtonText(const QString& text)
{
  m_accept->setText(text);
}

QString CLoginDlg::registerLinkText(const QString& address, const QString& caption, const QString& style)
{
  const QString text = address.trimmed();
  const QUrl url(text, QUrl::TolerantMode);
  // The prefix is tested on the raw text and the scheme again on the parsed address, because
  // tolerant parsing may alter what was written. The prefix test is case-sensitive, so a scheme in
  // capitals gives the plain caption, as does an address without a host.
  const bool https = text.startsWith(QLatin1String("https://")) && !login_dlg::hasControlCharacter(text) &&
                     url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
  if (!https)
    return caption.toHtmlEscaped();
  // A link takes its colour from its own style, not from the label's.
  const QString styled = style.isEmpty() ? QString() : QStringLiteral(" style=\"%1\"").arg(style.toHtmlEscaped());
  // Encoding the address and then escaping it for HTML keeps a quote from ending the attribute
  // early and turns an ampersand in a query into an entity.
  return QStringLiteral("<a href=\"%1\"%2>%3</a>")
      .arg(url.toString(QUrl::FullyEncoded).toHtmlEscaped(), styled, caption.toHtmlEscaped());
}

int CLoginDlg::currentAccountType() const
{
  const int index = m_accountType->currentIndex();
  // The combo box has no current item when the core offers none of the types; the login then goes
  // out as Local.
  return index < 0 ? LocalAccount : m_accountType->itemData(index, Qt::UserRole).toInt();
}

bool CLoginDlg::onAccept()
{
  const QString user = m_userName->text();
  const QString password = m_password->text();
  if (user.isEmpty()) {
    FancyMessageBox::showMessage(tr("Identification failed: user is empty!"));
    return false;
  }
  const int type = currentAccountType();
  const QString server = type == CloudAccount ? settingCloudUrl() : QString();
  const int result = CGlobalLogic::instance()->userLogin(user, password, type, server);
  // Only 1 means success; any other value is a code that errorString turns into the message.
  if (result != 1) {
    FancyMessageBox::showMessage(CGlobalLogic::errorString(result));
    return false;
  }
  // Visibility has to be tested before hide() below, since it tells an operator's login from the
  // silent one.
  if (!isVisible())
    return true;
  rememberAccount(user, password, type);
  hide();
  accept();
  return true;
}

void CLoginDlg::rememberAccount(const QString& user, const QString& password, int type)
{
  // The record starts with an empty password, so logging in with the box unticked overwrites a
  // password stored earlier.
  LoginRecord record{user, QString(), type};
  if (m_savePassword->isChecked())
    record.password = encipherLoginPassword(password);
  setSettingLogin(record);
  setSettingSavePassword(m_savePassword->isChecked());
}

void CLoginDlg::onCancel()
{
  hide();
  reject();
}

void CLoginDlg::onAccountTypeChanged(int index)
{
  // An index of -1 means no current item; it counts as not Cloud and hides the register row.
  const bool cloud = index >= 0 && m_accountType->itemData(index, Qt::UserRole).toInt() == CloudAccount;
  m_noAccount->setVisible(cloud);
  m_register->setVisible(cloud);
}
