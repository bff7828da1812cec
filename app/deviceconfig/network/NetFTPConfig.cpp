/*
 * Ties the fields of a fixed FTP record to a form and keeps the controls in step with two check
 * boxes. The constructor builds the widgets first, since the record description binds them by
 * pointer, and connects the slots last. Answers are passed on to the base class, and after a load
 * the afterLoad step sets which controls are enabled. While the user edits, the slots change only
 * the widgets.
 */
#include "NetFTPConfig.h"

#include "NetFormLayout.h"

#include <QCheckBox>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace net_ftp_config {

// Byte offsets in the record. The address fills 4 to 67, and bytes 68 to 71 belong to no field
// here. The path begins at 208 and takes 260 bytes, so the file length sits at 468, and its four
// bytes end at 472, the record size.
constexpr int kEnable = 0;
constexpr int kServerAddress = 4;
constexpr int kServerPort = 72;
constexpr int kUserName = 76;
constexpr int kPassword = 140;
constexpr int kAnonymous = 204;
constexpr int kRemotePath = 208;
constexpr int kMaxFileLength = 468;
constexpr int kTextWidth = 64;
constexpr int kPathWidth = 260;
constexpr int kHighest = 65535;        // port and file length
// Five characters hold 65535 but also 99999, so the range given in describeRecord is still needed.
constexpr int kLengthCharacters = 5;
constexpr int kLengthWidth = 80;

}  // namespace net_ftp_config

CNetFTPConfig::CNetFTPConfig(QWidget* parent) : CConfigPageBase(parent)
{
  setObjectName(QStringLiteral("CNetFTPConfig"));
  setConfigBuffer(CFG_TYPE_NET_FTP, kRecordSize);
  buildForm();
  describeRecord();
  connect(m_enable, &QCheckBox::stateChanged, this, &CNetFTPConfig::onCheckEnabledChanged);
  connect(m_serverPort, &QLineEdit::cursorPositionChanged, this, &CNetFTPConfig::onServerPortChanged);
  connect(m_anonymous, &QCheckBox::stateChanged, this, &CNetFTPConfig::oncheckBoxAnonymousChanged);
}

void CNetFTPConfig::describeRecord()
{
  using namespace net_ftp_config;
  CRecordForm& f = form();
  // In load order: Enable, then Anonymous, so that the afterLoad step below
  // has the last word on the login fields.
  f.flag(kEnable, m_enable);
  f.flag(kAnonymous, m_anonymous);
  f.text(kServerAddress, kTextWidth, m_serverAddress).filling();
  f.int32(kServerPort, m_serverPort).range(1, kHighest);
  f.text(kUserName, kTextWidth, m_userName).filling();
  f.text(kPassword, kTextWidth, m_password).filling();
  f.int32(kMaxFileLength, m_maxFileLength).range(1, kHighest);
  f.text(kRemotePath, kPathWidth, m_remotePath).filling();
  // After a load the login fields follow Enable alone, whatever Anonymous
  // shows, until Anonymous is toggled.
  f.afterLoad([this](CRecordBytes&) { onCheckEnabledChanged(m_enable->checkState()); });
}

void CNetFTPConfig::buildForm()
{
  using namespace net_ftp_config;
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(40, 30, 40, 30);
  grid->setHorizontalSpacing(20);
  grid->setVerticalSpacing(15);
  m_enable = new QCheckBox(tr("Enable"), this);
  m_enable->setObjectName(QStringLiteral("checkBoxEnable"));
  m_anonymous = new QCheckBox(tr("Anonymous"), this);
  m_anonymous->setObjectName(QStringLiteral("checkBoxAnonymous"));
  m_serverAddress = CNetFormLayout::lineEdit(this, "lineEditServerAddr");
  m_serverPort = CNetFormLayout::lineEdit(this, "lineEditServerPort");
  m_userName = CNetFormLayout::lineEdit(this, "lineEditUserName");
  m_password = CNetFormLayout::lineEdit(this, "lineEditPassword", QLineEdit::Password);
  m_maxFileLength = CNetFormLayout::lineEdit(this, "lineEditMaxFileLen");
  m_maxFileLength->setMinimumWidth(kLengthWidth);
  m_maxFileLength->setFixedWidth(kLengthWidth);
  m_maxFileLength->setMaxLength(kLengthCharacters);
  m_remotePath = CNetFormLayout::lineEdit(this, "lineEditRemotePath");

  grid->addWidget(m_enable, 0, 0, 1, 2);
  CNetFormLayout::addRow(grid, 1, tr("Server Address"), m_serverAddress);
  CNetFormLayout::addRow(grid, 2, tr("Server Port"), m_serverPort);
  grid->addWidget(m_anonymous, 3, 0, 1, 2);
  CNetFormLayout::addRow(grid, 4, tr("UserName"), m_userName);
  CNetFormLayout::addRow(grid, 5, tr("Password"), m_password);
  // The length field shares its cell with the unit, so it cannot go through addRow and gets its
  // accessible name separately.
  auto* lengthRow = new QHBoxLayout;
  lengthRow->setSpacing(8);
  lengthRow->addWidget(m_maxFileLength);
  lengthRow->addWidget(new QLabel(tr("MB"), this));
  lengthRow->addStretch(1);
  m_maxFileLength->setAccessibleName(tr("Max File Len"));
  grid->addWidget(new QLabel(tr("Max File Len"), this), 6, 0);
  grid->addLayout(lengthRow, 6, 1);
  CNetFormLayout::addRow(grid, 7, tr("Remote Path"), m_remotePath);
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(8, 1);
}

void CNetFTPConfig::onCheckEnabledChanged(int state)
{
  // m_enable is left out, or a form switched off could not be switched on again.
  CNetFormLayout::setEnabled({m_anonymous, m_maxFileLength, m_password, m_remotePath, m_serverAddress, m_serverPort,
                              m_userName},
                             state != 0);
}

void CNetFTPConfig::oncheckBoxAnonymousChanged(int state)
{
  // Only the two login fields follow this box: ticked, the state is 2 and both are disabled;
  // cleared, it is 0 and both are enabled.
  CNetFormLayout::setEnabled({m_userName, m_password}, state == 0);
}

void CNetFTPConfig::onServerPortChanged(int, int)
{
  // An empty field, "0" or no number becomes 1: the port is never saved empty.
  const qint64 port = m_serverPort->text().toLongLong();
  // toLongLong also gives 0 for a number too long for 64 bits, so a pasted run of twenty nines
  // becomes 1, while 70000 becomes 65535. setText may move the cursor and call this slot again;
  // the second call finds a value in range and changes nothing.
  if (port == 0)
    m_serverPort->setText(QStringLiteral("1"));
  else if (port > net_ftp_config::kHighest)
    m_serverPort->setText(QString::number(net_ftp_config::kHighest));
}

void CNetFTPConfig::onUpdateConfig(int type, long device, int channel, char* data)
{
  // The check serves the log line alone; the base class gets every answer, whichever page it is
  // for.
  if (isOwnAnswer(type, device, channel))
    qDebug() << "Update FTP Config";
  CConfigPageBase::onUpdateConfig(type, device, channel, data);
}
