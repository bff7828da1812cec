#include "NetEmailConfig.h"

#include "NetFormLayout.h"

#include <QCheckBox>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace net_email_config {

constexpr int kEnable = 0;
constexpr int kServer = 4;
constexpr int kPort = 72;
constexpr int kUserName = 76;
constexpr int kPassword = 140;
constexpr int kSafeConnection = 208;
constexpr int kSender = 209;
constexpr int kRecipient = 273;
constexpr int kRecipientWritten = 32;   // of a field that runs to byte 592
constexpr int kRecipientField = 320;
constexpr int kSubject = 593;
constexpr int kTextWidth = 64;
constexpr int kHighestPort = 65535;
constexpr int kTestWidth = 80;
constexpr int kTestHeight = 35;

// A device that has no recipient stores the word "none".
const QString kNoRecipient = QStringLiteral("none");

}  // namespace net_email_config

CNetEmailConfig::CNetEmailConfig(QWidget* parent) : CConfigPageBase(parent)
{
  setObjectName(QStringLiteral("CNetEmailConfig"));
  setConfigBuffer(CFG_TYPE_NET_EMAIL, kRecordSize);
  buildForm();
  describeRecord();
  connect(m_enable, &QCheckBox::stateChanged, this, &CNetEmailConfig::onCheckEnabledChanged);
  connect(m_test, &QPushButton::clicked, this, &CNetEmailConfig::onbtnTest);
  // A rebind or a load in flight takes Test away until the record is the bound pair's again.
  connect(this, &CConfigPageBase::saveStateChanged, this, [this] { updateTestButton(m_enable->isChecked()); });
  m_status->clear();
}

void CNetEmailConfig::describeRecord()
{
  using namespace net_email_config;
  CRecordForm& f = form();
  f.flag(kEnable, m_enable);
  f.text(kServer, kTextWidth, m_server).filling();
  f.int32(kPort, m_port).range(0, kHighestPort);
  f.text(kUserName, kTextWidth, m_userName).filling();
  f.text(kPassword, kTextWidth, m_password).filling();
  f.flag(kSafeConnection, m_safeConnection);
  f.text(kSender, kTextWidth, m_sender).filling();
  // "none" shows as an empty field; left so, it goes back as "none".
  f.text(kRecipient, kRecipientWritten, m_recipient)
      .filling()
      .readWidth(kRecipientField)
      .convert([](const QVariant& stored) { return stored.toString() == kNoRecipient ? QVariant(QString()) : stored; },
               [](const QVariant& shown) { return shown; });
  f.text(kSubject, kTextWidth, m_subject).filling();
  f.afterLoad([this](CRecordBytes&) { onCheckEnabledChanged(m_enable->checkState()); });
}

void CNetEmailConfig::buildForm()
{
  using namespace net_email_config;
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(40, 30, 40, 30);
  grid->setHorizontalSpacing(20);
  grid->setVerticalSpacing(12);
  m_enable = new QCheckBox(tr("Enable"), this);
  m_enable->setObjectName(QStringLiteral("checkBoxEnable"));
  m_test = new QPushButton(tr("Test"), this);
  m_test->setObjectName(QStringLiteral("pushButtonTest"));
  m_test->setMaximumSize(kTestWidth, kTestHeight);
  m_status = new QLabel(this);
  m_status->setObjectName(QStringLiteral("labelStatus"));
  auto* top = new QHBoxLayout;
  top->addWidget(m_enable);
  top->addSpacing(20);
  top->addWidget(m_test);
  top->addSpacing(10);
  top->addWidget(m_status);
  top->addStretch(1);
  grid->addLayout(top, 0, 0, 1, 3);

  m_server = CNetFormLayout::lineEdit(this, "lineEditSMTPServerAddr");
  m_port = CNetFormLayout::lineEdit(this, "lineEditSMTPPort");
  m_safeConnection = new QCheckBox(tr("This Server Need Safe Connection"), this);
  m_safeConnection->setObjectName(QStringLiteral("checkBoxSafeConnection"));
  m_userName = CNetFormLayout::lineEdit(this, "lineEditUserName");
  m_password = CNetFormLayout::lineEdit(this, "lineEditPassword", QLineEdit::Password);
  m_sender = CNetFormLayout::lineEdit(this, "lineEditSender");
  m_recipient = CNetFormLayout::lineEdit(this, "lineEditRecipient");
  m_subject = CNetFormLayout::lineEdit(this, "lineEditSubject");
  CNetFormLayout::addRow(grid, 1, tr("SMTP Server"), m_server);
  CNetFormLayout::addRow(grid, 2, tr("Port"), m_port);
  grid->addWidget(m_safeConnection, 3, 0, 1, 2);
  CNetFormLayout::addRow(grid, 4, tr("UserName"), m_userName);
  CNetFormLayout::addRow(grid, 5, tr("Password"), m_password);
  CNetFormLayout::addRow(grid, 6, tr("Sender"), m_sender);
  CNetFormLayout::addRow(grid, 7, tr("Recipient"), m_recipient);
  CNetFormLayout::addRow(grid, 8, tr("Subject"), m_subject);
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(9, 1);
}

void CNetEmailConfig::updateTestButton(bool enableShown)
{
  m_test->setEnabled(enableShown && !m_checking && canSave());
}

void CNetEmailConfig::onCheckEnabledChanged(int state)
{
  CNetFormLayout::setEnabled({m_safeConnection, m_password, m_recipient, m_sender, m_port, m_server, m_subject,
                              m_userName},
                             state != 0);
  updateTestButton(state != 0);
}

void CNetEmailConfig::onUpdateConfig(int type, long device, int channel, char* data)
{
  if (isOwnAnswer(type, device, channel)) {
    qDebug() << "Update Email Config";
    // A new record ends a test: its outcome, if one still comes, is no
    // longer about what the page shows.
    m_checking = false;
    m_status->clear();
  }
  CConfigPageBase::onUpdateConfig(type, device, channel, data);
}

void CNetEmailConfig::onbtnTest()
{
  // The test goes through the hub, to the device whose record the page holds.
  if (m_checking || !canSave() || !form().save())
    return;
  m_checking = true;
  m_testDevice = stamp().device;
  m_test->setEnabled(false);
  m_status->setText(tr("Checking..."));
  emit saveConfig(CFG_TYPE_NET_EMAIL_TEST, buffer(), recordSize());
}

void CNetEmailConfig::onUpdateNetEmailTestResult(long device, int, int result)
{
  // Only the outcome of a test this page sent, while it waits for one.
  if (!m_checking)
    return;
  if (device != m_testDevice)
    endChecking(tr("Checking Failed!"));
  else if (result == 1)
    endChecking(tr("Test Success!"));
  else
    endChecking(tr("Connect Server Failed!"));
}

void CNetEmailConfig::endChecking(const QString& status)
{
  m_checking = false;
  m_status->setText(status);
  // Test comes back whatever Enable shows, as long as the record is the bound pair's.
  m_test->setEnabled(canSave());
}
