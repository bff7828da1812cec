/*
 * Edits the common part of the network record: addresses, ports, DHCP, download and transmission
 * policy. On a load the choice lists are filled first, then the rows show the record, then the
 * address fields are enabled to match the DHCP box. While the operator types, each port field is
 * corrected on every change. A save checks the addresses in the widgets, lets the form write,
 * checks the ports in the record, and only then hands over to the base class.
 */
#include "NetTCPIPConfig.h"

#include "NetAddressField.h"
#include "NetFormLayout.h"
#include "deviceconfig/framework/BoundDevice.h"
#include "widgets/FancyMessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace net_tcpip_config {

// Byte offsets into the network record. The two "offered" bytes decide whether the DHCP box and
// the ONVIF port are shown at all.
constexpr int kDhcpOffered = 0;
constexpr int kOnvifOffered = 2;
constexpr int kIp = 68;
constexpr int kMask = 72;
constexpr int kGateway = 76;
constexpr int kHttpPort = 80;
constexpr int kTcpPort = 84;
constexpr int kPolicy = 108;
constexpr int kHighSpeedDownload = 112;
constexpr int kMac = 113;
// 113 + 35 = 148, the offset of the DHCP flag, so a longer text would run into that flag.
constexpr int kMacWidth = 35;   // up to the DHCP flag
constexpr int kDhcp = 148;
constexpr int kPrimaryDns = 280;
constexpr int kSecondaryDns = 284;
constexpr int kOnvifPort = 512;
// Only a single-channel camera offers the fourth policy.
constexpr int kCameraType = 2;

}  // namespace net_tcpip_config

CNetTCPIPConfig::CNetTCPIPConfig(QWidget* parent) : CConfigPageBase(parent)
{
  setObjectName(QStringLiteral("CNetTCPIPConfig"));
  setConfigBuffer(CFG_TYPE_NET_COMMON, kRecordSize);
  // The rows in describeRecord take the widget pointers, so the form has to be built before it is
  // described.
  buildForm();
  describeRecord();
  connect(m_dhcp, &QCheckBox::stateChanged, this, &CNetTCPIPConfig::onEnableDHCP);
  connect(m_tcpPort, &QLineEdit::textChanged, this, &CNetTCPIPConfig::onTCPPortChanged);
  connect(m_httpPort, &QLineEdit::textChanged, this, &CNetTCPIPConfig::onHttpPortChanged);
  connect(m_onvifPort, &QLineEdit::textChanged, this, &CNetTCPIPConfig::onOnvifPortChanged);
}

void CNetTCPIPConfig::buildForm()
{
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(40, 30, 40, 30);
  grid->setHorizontalSpacing(20);
  grid->setVerticalSpacing(12);
  m_interfaces = new QComboBox(this);
  m_interfaces->setObjectName(QStringLiteral("comboBoxInterfaces"));
  m_interfaces->setMinimumWidth(CNetFormLayout::kEditWidth);
  m_dhcp = new QCheckBox(tr("Enable DHCP"), this);
  m_dhcp->setObjectName(QStringLiteral("checkBoxEnableDHCP"));
  m_ip = CNetAddressField::make(this, "lineEditIP");
  m_mask = CNetAddressField::make(this, "lineEditSubmask");
  m_gateway = CNetAddressField::make(this, "lineEditGateway");
  m_primaryDns = CNetAddressField::make(this, "lineEditPrimaryDNS");
  m_secondaryDns = CNetAddressField::make(this, "lineEditSecDNS");
  m_tcpPort = CNetFormLayout::lineEdit(this, "lineEditTCPPort");
  m_httpPort = CNetFormLayout::lineEdit(this, "lineEditHttpPort");
  m_onvifPort = CNetFormLayout::lineEdit(this, "lineEditOnvifPort");
  m_onvifPort->setContextMenuPolicy(Qt::DefaultContextMenu);
  m_mac = CNetFormLayout::lineEdit(this, "lineEditMAC");
  // The address can be selected and copied but not typed over; its row in describeRecord is
  // read-only as well.
  m_mac->setReadOnly(true);
  m_highSpeedDownload = new QCheckBox(tr("Enable High Speed Download"), this);
  m_highSpeedDownload->setObjectName(QStringLiteral("checkBoxEnableHSD"));
  m_policy = new QComboBox(this);
  m_policy->setObjectName(QStringLiteral("comboBoxTransPolicy"));
  m_policy->setMinimumWidth(CNetFormLayout::kEditWidth);
  for (QLineEdit* port : {m_tcpPort, m_httpPort, m_onvifPort})
    port->setMinimumWidth(CNetFormLayout::kEditWidth);

  CNetFormLayout::addRow(grid, 0, tr("Interface"), m_interfaces);
  grid->addWidget(m_dhcp, 0, 2, 1, 2);
  CNetFormLayout::addRow(grid, 1, tr("IP"), m_ip);
  CNetFormLayout::addRow(grid, 2, tr("Submask"), m_mask);
  CNetFormLayout::addRow(grid, 3, tr("Gateway"), m_gateway);
  CNetFormLayout::addRow(grid, 4, tr("Primary DNS"), m_primaryDns);
  CNetFormLayout::addRow(grid, 5, tr("Secondary DNS"), m_secondaryDns);
  // The three ports share a row under the addresses.
  CNetFormLayout::addRow(grid, 6, tr("TCP Port"), m_tcpPort);
  auto* httpLabel = new QLabel(tr("Http Port"), this);
  m_httpPort->setAccessibleName(httpLabel->text());
  grid->addWidget(httpLabel, 6, 2);
  grid->addWidget(m_httpPort, 6, 3);
  // Kept in a member, unlike the HTTP label, because the label has to appear and vanish together
  // with the ONVIF field.
  m_onvifLabel = new QLabel(tr("Onvif Port"), this);
  m_onvifLabel->setObjectName(QStringLiteral("labelOnvifPort"));
  m_onvifPort->setAccessibleName(m_onvifLabel->text());
  grid->addWidget(m_onvifLabel, 6, 4);
  grid->addWidget(m_onvifPort, 6, 5);
  CNetFormLayout::addRow(grid, 7, tr("MAC Address"), m_mac);
  grid->addWidget(m_highSpeedDownload, 8, 0, 1, 2);
  CNetFormLayout::addRow(grid, 9, tr("Network Transmission Policy"), m_policy);
  // Column 6 and row 10 hold nothing and take the spare room, so the fields stay together at the
  // top left.
  grid->setColumnStretch(6, 1);
  grid->setRowStretch(10, 1);
}

void CNetTCPIPConfig::describeRecord()
{
  using namespace net_tcpip_config;
  CRecordForm& f = form();
  // The policy list must be filled before the policy row is loaded, as a combo box can only select
  // an entry it already has.
  f.beforeLoad([this](CRecordBytes&) { fillPolicies(); });
  f.flag(kDhcp, m_dhcp).shownIf([](const CRecordBytes& r) { return r.byte(kDhcpOffered) != 0; });
  f.ipv4(kIp, m_ip);
  f.ipv4(kMask, m_mask);
  f.ipv4(kGateway, m_gateway);
  f.ipv4(kPrimaryDns, m_primaryDns);
  f.ipv4(kSecondaryDns, m_secondaryDns);
  f.int32(kTcpPort, m_tcpPort).range(0, CNetPortRules::kHighestPort);
  f.int32(kHttpPort, m_httpPort).range(0, CNetPortRules::kHighestPort);
  f.int32(kOnvifPort, m_onvifPort)
      .range(0, CNetPortRules::kHighestPort)
      .shownIf([](const CRecordBytes& r) { return r.byte(kOnvifOffered) != 0; })
      .label(m_onvifLabel);
  f.text(kMac, kMacWidth, m_mac).filling().readOnly();
  f.flag(kHighSpeedDownload, m_highSpeedDownload);
  // A policy the list does not hold selects nothing and goes back as stored.
  f.int32(kPolicy, m_policy);
  // The box sends stateChanged only when its state changes, so a record with the same DHCP flag as
  // the last one would not update the address fields.
  f.afterLoad([this](CRecordBytes&) { onEnableDHCP(m_dhcp->checkState()); });
}

// Runs on each load and rebuilds both lists, since the device type may differ from the last load.
// The interface box is tied to no row of the record: it shows its single entry and stays disabled.
void CNetTCPIPConfig::fillPolicies()
{
  m_interfaces->clear();
  m_interfaces->addItem(tr("Wired Interface"));
  m_interfaces->setEnabled(false);
  m_policy->clear();
  m_policy->addItems({tr("Adaptive"), tr("QualityPre"), tr("FluencyPre")});
  // A device of type 2 gets four policies, any other type three. The extra one is appended, so the
  // first three keep their positions.
  if (g_configDeviceType == net_tcpip_config::kCameraType)
    m_policy->addItem(tr("TransMission"));
}

void CNetTCPIPConfig::onUpdateConfig(int type, long device, int channel, char* data)
{
  if (isOwnAnswer(type, device, channel))
    qDebug() << "updateTCPConfig";
  // The base class gets every answer, the page's own or not; the test above only decides about the
  // log line.
  CConfigPageBase::onUpdateConfig(type, device, channel, data);
}

// Only address, mask and gateway follow the box. The DNS servers and the ports stay editable with
// DHCP on.
void CNetTCPIPConfig::onEnableDHCP(int state)
{
  const bool byDhcp = state == Qt::Checked;
  for (QLineEdit* edit : {m_ip, m_mask, m_gateway})
    edit->setEnabled(!byDhcp);
}

void CNetTCPIPConfig::onTCPPortChanged(const QString&)
{
  // Setting the corrected text fires textChanged and enters this slot again; the second run finds
  // a number in range and stops. Emptying the field therefore puts "1" in it at once.
  CNetPortRules::fixUp(m_tcpPort);
}

void CNetTCPIPConfig::onHttpPortChanged(const QString&)
{
  CNetPortRules::fixUp(m_httpPort);
}

void CNetTCPIPConfig::onOnvifPortChanged(const QString&)
{
  CNetPortRules::fixUp(m_onvifPort);
}

// Stops at the first bad field, in the order of the table, so one save shows one message at most.
// Both DNS fields share a text.
bool CNetTCPIPConfig::checkAddresses()
{
  // Disabled fields (DHCP on) are checked like the others.
  const std::pair<QLineEdit*, QString> fields[] = {
      {m_ip, tr("IP address error")},         {m_mask, tr("Submask address error")},
      {m_gateway, tr("Gateway address error")}, {m_primaryDns, tr("DNS address error")},
      {m_secondaryDns, tr("DNS address error")},
  };
  for (const auto& [edit, error] : fields) {
    if (!CNetAddressField::address(edit)) {
      FancyMessageBox::showMessage(error);
      return false;
    }
  }
  return true;
}

CNetPortRules::STexts CNetTCPIPConfig::portTexts() const
{
  // The names must stand in the order of EPort, because the check picks them by port index. The
  // joiner and the ending carry their own spaces.
  return {{tr("TCP Port"), tr("Http Port"), tr("RTSP Port"), tr("Onvif Port")},
          tr("Port Conflict"), tr(" and "), tr(" Conflict")};
}

// Reads the ports from the record and not from the fields, so typed changes count only after the
// form has been saved into it.
bool CNetTCPIPConfig::checkPortConflict()
{
  const QString conflict = CNetPortRules::conflict(CNetPortRules::portsOf(form().record()), portTexts());
  if (!conflict.isEmpty())
    FancyMessageBox::showMessage(conflict);
  return conflict.isEmpty();
}

void CNetTCPIPConfig::onSaveConfig()
{
  // Every field is checked before any reaches the record: a refused save
  // leaves the record as loaded.
  refuseSave();
  if (!canSave() || !checkAddresses())
    return;
  // The form is written inside saveChecked. The RTSP port it compares with is the one in this
  // page's record, since no field here edits it.
  if (CNetPortRules::saveChecked(form(), portTexts()))
    CConfigPageBase::onSaveConfig();
}
