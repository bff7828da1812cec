#include "WizardDlg.h"

#include "WaitingWidget.h"
#include "gateway/AppSettings.h"
#include "gateway/FunctionId.h"
#include "gateway/GlobalLogic.h"
#include "gateway/UserRights.h"
#include "widgets/DesktopPlacement.h"
#include "widgets/DialogTitle.h"
#include "widgets/MessageBox.h"
#include "widgets/ModelManager.h"
#include "widgets/ModelRoles.h"
#include "widgets/Skin.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QToolButton>
#include <QVBoxLayout>


namespace WizardDlgFile {

constexpr int kTitleHeight = 30;
constexpr int kDefaultGroup = 0;
// The gateway adds a device of the maker by its cloud serial, any other by address.
constexpr int kLoginBySearchResult = -1;

QToolButton* makeButton(const QString& name, const QString& text, QWidget* parent)
{
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setText(text);
  button->setMinimumSize(80, 35);
  return button;
}

// Adds the device of one search result; the gateway's result.
int addSearchedDevice(const QStandardItem& item)
{
  const QString serial = item.data(ItemRole::SerialNumber).toString();
  const QString cloudSerial = serial + QLatin1Char('_') + item.data(ItemRole::Mac).toString();
  return CGlobalLogic::instance()->addDevice(
      kDefaultGroup, kLoginBySearchResult, item.data(ItemRole::Address).toString(),
      item.data(ItemRole::Port).toInt(), cloudSerial, item.data(ItemRole::UserName).toString(),
      item.data(ItemRole::Password).toString(), serial, item.data(ItemRole::Vendor).toInt());
}

}  // namespace WizardDlgFile

CWizardDlg::CWizardDlg(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  setObjectName(QStringLiteral("WizardDlg"));
  buildForm();
  // The style sheet knows both buttons by the shared name.
  m_buttonCancel->setObjectName(QStringLiteral("CommonToolButton"));
  m_buttonNext->setObjectName(QStringLiteral("CommonToolButton"));
  m_waiting = std::make_unique<CWaitingWidget>(
      settingWizardWaitTime(), tr("Please wait for the program to automatically add nearby devices"));
  setFixedSize(kWidth, kHeight);
  CDesktopPlacement::centre(this);
  connectForm();
}

CWizardDlg::~CWizardDlg() = default;

void CWizardDlg::buildTitle()
{
  m_title = new CDialogTitle(this);
  m_title->setSkin(skinPath());
  // No window buttons: Ok and Cancel end the wizard; the band names it and moves it.
  m_title->setMinimizeHidden(true);
  m_title->maximizeButton()->hide();
  m_title->closeButton()->hide();
  m_title->setTextColor(skinColor(SkinTitleTextColor));
  m_title->setFixedHeight(WizardDlgFile::kTitleHeight);
  m_title->setTitle(tr("Wizard"));
}

void CWizardDlg::buildForm()
{
  buildTitle();
  m_labelTip = new QLabel(tr("Select a way to add some devices."), this);
  m_labelTip->setObjectName(QStringLiteral("labelTip"));
  m_labelTip->setAlignment(Qt::AlignCenter);
  m_radioAutoAdd = new QRadioButton(tr("Add devices automatically"), this);
  m_radioAutoAdd->setObjectName(QStringLiteral("radioButtonAutoAdd"));
  m_radioAutoAdd->setChecked(true);
  m_radioManualAdd = new QRadioButton(tr("Add devices manually"), this);
  m_radioManualAdd->setObjectName(QStringLiteral("radioButtonManualAdd"));
  m_checkDontShow = new QCheckBox(tr("Do not show next time"), this);
  m_checkDontShow->setObjectName(QStringLiteral("checkBoxDontShow"));
  m_buttonNext = WizardDlgFile::makeButton(QStringLiteral("toolButtonNext"), tr("Ok"), this);
  m_buttonCancel = WizardDlgFile::makeButton(QStringLiteral("toolButtonCancel"), tr("Cancel"), this);

  // The two ways as one block under the centred question.
  auto* ways = new QVBoxLayout;
  ways->setSpacing(6);
  ways->addWidget(m_radioAutoAdd);
  ways->addWidget(m_radioManualAdd);
  auto* waysRow = new QHBoxLayout;
  waysRow->addStretch(1);
  waysRow->addLayout(ways);
  waysRow->addStretch(1);

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(10);
  buttons->addWidget(m_checkDontShow, 1);
  buttons->addWidget(m_buttonNext);
  buttons->addWidget(m_buttonCancel);

  auto* form = new QVBoxLayout;
  form->setContentsMargins(16, 10, 16, 12);
  form->setSpacing(8);
  form->addWidget(m_labelTip);
  form->addLayout(waysRow);
  form->addStretch(1);
  form->addLayout(buttons);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(1, 1, 1, 1);
  column->setSpacing(0);
  column->addWidget(m_title);
  column->addLayout(form, 1);

  setTabOrder(m_radioAutoAdd, m_radioManualAdd);
  setTabOrder(m_radioManualAdd, m_checkDontShow);
  setTabOrder(m_checkDontShow, m_buttonNext);
  setTabOrder(m_buttonNext, m_buttonCancel);
}

void CWizardDlg::connectForm()
{
  connect(m_waiting.get(), &CWaitingWidget::sig_timeout, this, &CWizardDlg::onAddAllNearbyDevice);
  connect(m_buttonCancel, &QToolButton::clicked, this, &QDialog::accept);
  connect(m_buttonNext, &QToolButton::clicked, this, &CWizardDlg::onNext);
  connect(m_checkDontShow, &QCheckBox::stateChanged, this, &CWizardDlg::onNextDontShowStateChanged);
}

void CWizardDlg::setDontShowVisible(bool visible)
{
  m_checkDontShow->setVisible(visible);
}

void CWizardDlg::onNext()
{
  // The main window may go while a modal run of the wizard's is open, and
  // the wizard with it: nothing of it is touched after that.
  QPointer<CWizardDlg> self(this);
  if (m_radioAutoAdd->isChecked()) {
    const bool agreed = askToChangeAddresses();
    if (!self)
      return;
    if (!agreed) {
      accept();
    } else {
      waitAndAddAll();
      if (!self)
        return;
    }
  } else if (m_radioManualAdd->isChecked()) {
    hide();
  }
  emit sig_action(FuncDeviceManager);
}

bool CWizardDlg::askToChangeAddresses()
{
  return CMessageBox::warning(QApplication::activeWindow(), tr("Prompt"),
                              tr("This operation may modify the device's IP address,whether to continue?"),
                              tr("Yes"), tr("No")) == kYesButton;
}

void CWizardDlg::waitAndAddAll()
{
  rememberAutomaticAddressChange();
  hide();
  m_waiting->start();
  m_waiting->exec();
}

// The core follows the key from the next start on; this run keeps its setting.
void CWizardDlg::rememberAutomaticAddressChange()
{
  const QString user = CUserRights::loggedInUserName();
  if (!user.isEmpty())
    setUserSettingValue(user, QStringLiteral("System/automodifyip"), true);
}

void CWizardDlg::onAddAllNearbyDevice()
{
  QStandardItemModel* found = CModelManager::instance()->getModel(LanSearchModel);
  if (!found)
    return;
  // A row that is added leaves the list and the next one moves into its
  // index; one that cannot be added stays, and the index moves on.
  const int rows = found->rowCount();
  int row = 0;
  while (row < rows) {
    const QStandardItem* item = found->item(row, 0);
    if (!item) {
      ++row;
      continue;
    }
    if (WizardDlgFile::addSearchedDevice(*item) > 0)
      found->removeRow(row);
    else
      ++row;
  }
}

void CWizardDlg::onNextDontShowStateChanged(int state)
{
  setSettingShowWizard(state != Qt::Checked);
}
