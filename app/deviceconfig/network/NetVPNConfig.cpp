/*
 * Edits the VPN switch, the account and the server of the VPN record. Byte 0 of the record selects
 * how the server is given, and the form shows either the name and port or the IP field to match.
 * After a load, and whenever the switch changes, the account and IP fields are enabled or disabled
 * with it. What goes back into the record is left to the form's rows.
 */
#include "NetVPNConfig.h"

#include "NetAddressField.h"
#include "NetFormLayout.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

namespace net_vpn_config {

// The fields follow one another without gaps: user name 12 + 64 = 76, password 76 + 64 = 140,
// server name 144 + 64 = 208, and the port ends at 212, the record size.
constexpr int kByName = 0;
constexpr int kEnable = 4;
constexpr int kHostIp = 8;
constexpr int kUserName = 12;
constexpr int kPassword = 76;
constexpr int kAddress = 140;
constexpr int kServerName = 144;
constexpr int kPort = 208;
constexpr int kTextWidth = 64;

// Serves as the display condition of the name and port rows; the IP row uses its opposite, so one
// of the two forms is shown and not both.
bool byName(const CRecordBytes& record)
{
  return record.byte(kByName) != 0;
}

}  // namespace net_vpn_config

CNetVPNConfig::CNetVPNConfig(QWidget* parent) : CConfigPageBase(parent)
{
  setObjectName(QStringLiteral("CNetVPNConfig"));
  setWindowTitle(tr("CNetVPNConfig"));
  setConfigBuffer(CFG_TYPE_NET_VPN, kRecordSize);
  buildForm();
  describeRecord();
  connect(m_enable, &QCheckBox::stateChanged, this, &CNetVPNConfig::onStateChanged);
}

void CNetVPNConfig::buildForm()
{
  using namespace net_vpn_config;
  QGridLayout* grid = CNetFormLayout::pageGrid(this);
  m_enable = CNetFormLayout::enableBox(grid);
  m_userName = CNetFormLayout::lineEdit(this, "lineEditUserName");
  m_password = CNetFormLayout::lineEdit(this, "lineEditPassword", QLineEdit::Password);
  m_serverName = CNetFormLayout::lineEdit(this, "lineEditServerName");
  for (QLineEdit* edit : {m_userName, m_password, m_serverName})
    edit->setMaxLength(kTextWidth);
  m_hostIp = CNetAddressField::make(this, "lineEditHostIP");
  m_address = CNetAddressField::make(this, "lineEditIPAddress");
  m_address->setReadOnly(true);
  m_port = CNetFormLayout::lineEdit(this, "lineEditPort");
  // Returns the label so that those of the switched rows can be kept; a label has to be hidden
  // together with its field.
  const auto caption = [this](const char* name, const QString& text, QWidget* field) {
    auto* label = new QLabel(text, this);
    label->setObjectName(QLatin1String(name));
    field->setAccessibleName(text);
    return label;
  };
  grid->addWidget(caption("labelUserName", tr("UserName"), m_userName), 1, 0);
  grid->addWidget(m_userName, 1, 1);
  grid->addWidget(caption("labelPassword", tr("Password"), m_password), 2, 0);
  grid->addWidget(m_password, 2, 1);
  m_serverNameLabel = caption("labelServerName", tr("ServerName"), m_serverName);
  grid->addWidget(m_serverNameLabel, 3, 0);
  grid->addWidget(m_serverName, 3, 1);
  // Shares grid row 3 with the server name, in the next two columns.
  m_hostIpLabel = caption("labelHostIP", tr("IP"), m_hostIp);
  grid->addWidget(m_hostIpLabel, 3, 2);
  grid->addWidget(m_hostIp, 3, 3);
  grid->addWidget(caption("labelIPAddress", tr("Address"), m_address), 4, 0);
  grid->addWidget(m_address, 4, 1);
  m_portLabel = caption("labelPort", tr("Port"), m_port);
  grid->addWidget(m_portLabel, 5, 0);
  grid->addWidget(m_port, 5, 1);
  grid->setColumnStretch(4, 1);
  grid->setRowStretch(6, 1);
}

void CNetVPNConfig::describeRecord()
{
  using namespace net_vpn_config;
  CRecordForm& f = form();
  // The account texts may fill their 64 bytes without a terminator, as the
  // device keeps them. The server goes by name and port or by the IP field,
  // as byte 0 says; the Address field is the device's report and is shown only.
  f.flag(kEnable, m_enable);
  f.text(kUserName, kTextWidth, m_userName).filling();
  f.text(kPassword, kTextWidth, m_password).filling();
  f.text(kServerName, kTextWidth, m_serverName).filling().shownIf(byName).label(m_serverNameLabel);
  f.int32(kPort, m_port).shownIf(byName).label(m_portLabel);
  f.ipv4(kHostIp, m_hostIp)
      .shownIf([](const CRecordBytes& r) { return !byName(r); })
      .label(m_hostIpLabel)
      .convert([](const QVariant& stored) { return stored; },
               [](const QVariant& shown) {
                 quint32 parsed = 0;
                 const QString typed = shown.toString().remove(QLatin1Char(' '));
                 return CRecordField::parseAddress(typed, &parsed) ? QVariant(typed)
                                                                   : QVariant(QStringLiteral("0.0.0.0"));
               });
  f.ipv4(kAddress, m_address).readOnly();
  f.afterLoad([this](CRecordBytes&) {
    // The port is the device's to give with the server's name.
    m_port->setEnabled(false);
    // Called directly because the box sends no signal when the loaded flag equals its present
    // state.
    onStateChanged(m_enable->checkState());
  });
}

void CNetVPNConfig::onStateChanged(int state)
{
  // Server name, address and port are left out: the switch does not enable or disable them.
  CNetFormLayout::setEnabled({m_userName, m_password, m_hostIp}, state == Qt::Checked);
}
