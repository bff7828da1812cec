/*
 * Ties a domain-server record to a checkbox and line edits, with the base class handling delivery
 * and the record form moving the bytes. The constructor sets up the buffer, the widgets, the rows
 * and the Enable connection in that order, each step using what the one before made. The page has
 * no update handler of its own; after a load the form's afterLoad hook sets which edits are
 * enabled.
 */
#include "NetDomainServerSetConfig.h"

#include "NetFormLayout.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

namespace net_domain_server_config {

constexpr int kEnable = 0;
// The name fills bytes 8 to 71, so the port follows directly at 72; user name and password run on
// without gaps from 76 to 203. No row covers the bytes from 204 to the record's end at 228.
constexpr int kServerName = 8;
constexpr int kServerPort = 72;
constexpr int kUserName = 76;
constexpr int kPassword = 140;
constexpr int kTextWidth = 64;

}  // namespace net_domain_server_config

CNetDomainServerSetConfig::CNetDomainServerSetConfig(QWidget* parent) : CConfigPageBase(parent)
{
  setObjectName(QStringLiteral("CNetDomainServerSetConfig"));
  setWindowTitle(tr("Domain Server"));
  setConfigBuffer(CFG_TYPE_NET_DOMAIN_SERVER, kRecordSize);
  // Must come before describeRecord, which binds the widgets made here.
  buildForm();
  describeRecord();
  connect(m_enable, &QCheckBox::stateChanged, this, &CNetDomainServerSetConfig::onStateChanged);
}

void CNetDomainServerSetConfig::describeRecord()
{
  using namespace net_domain_server_config;
  // The base loads the rows only from an answer of this page's type, for
  // the bound device and channel: another page's delivery leaves the
  // operator's edits alone.
  CRecordForm& f = form();
  f.flag(kEnable, m_enable);
  f.text(kServerName, kTextWidth, m_serverName).filling();
  f.int32(kServerPort, m_port);
  f.text(kUserName, kTextWidth, m_userName).filling();
  f.text(kPassword, kTextWidth, m_password).filling();
  // Covers a load that does not change the box, for which stateChanged stays silent.
  f.afterLoad([this](CRecordBytes&) { onStateChanged(m_enable->checkState()); });
}

void CNetDomainServerSetConfig::buildForm()
{
  QGridLayout* grid = CNetFormLayout::formGrid(this);
  m_enable = new QCheckBox(tr("Enable"), this);
  m_enable->setObjectName(QStringLiteral("checkBoxEnable"));
  grid->addWidget(m_enable, 0, 0, 1, 2);
  m_serverName = CNetFormLayout::lineEdit(this, "lineEditServerName");
  m_port = CNetFormLayout::lineEdit(this, "lineEditHostPort");
  m_userName = CNetFormLayout::lineEdit(this, "lineEditUserName");
  m_password = CNetFormLayout::lineEdit(this, "lineEditPassword", QLineEdit::Password);
  CNetFormLayout::addRow(grid, 1, tr("Server Name"), m_serverName);
  CNetFormLayout::addRow(grid, 2, tr("Server Port"), m_port);
  CNetFormLayout::addRow(grid, 3, tr("UserName"), m_userName);
  CNetFormLayout::addRow(grid, 4, tr("Password"), m_password);
  // No field of the record holds the heartbeat: shown, neither filled nor saved.
  m_heartbeat = CNetFormLayout::lineEdit(this, "lineEdit_3");
  auto* heartLabel = new QLabel(tr("Heart"), this);
  heartLabel->setObjectName(QStringLiteral("labelHeart"));
  // Gives assistive tools the label's text as the name of the edit, which shows none itself.
  m_heartbeat->setAccessibleName(heartLabel->text());
  grid->addWidget(heartLabel, 5, 0);
  grid->addWidget(m_heartbeat, 5, 1);
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(6, 1);
}

void CNetDomainServerSetConfig::onStateChanged(int state)
{
  // Compares with Checked, so a partly checked box counts as off. The heartbeat edit is not in the
  // list and keeps its state whatever Enable shows.
  CNetFormLayout::setEnabled({m_serverName, m_port, m_userName, m_password}, state == Qt::Checked);
}
