/*
 * Binds a single fixed-layout record to a checkbox and five line edits. The constructor sets the
 * record's type and size, builds the widgets, describes which bytes each one shows, and then
 * connects the Enable box. From there the base class and its record form move the data, while this
 * page only keeps the line edits enabled or disabled in step with the box.
 */
#include "NetDASConfig.h"

#include "NetFormLayout.h"

#include <QCheckBox>
#include <QDebug>
#include <QGridLayout>

namespace net_das_config {

constexpr int kEnable = 0;
// The address starts right after the one-byte flag and ends at byte 64; the port begins at 68, so
// bytes 65 to 67 belong to no row.
constexpr int kServerAddress = 1;
constexpr int kServerPort = 68;
constexpr int kUserName = 72;
constexpr int kPassword = 136;
// The last field: 200 plus 64 gives 264, the record size. A wider text here would run past the
// buffer.
constexpr int kSerial = 200;
constexpr int kTextWidth = 64;
constexpr int kHighestPort = 65535;

}  // namespace net_das_config

CNetDASConfig::CNetDASConfig(QWidget* parent) : CConfigPageBase(parent)
{
  setObjectName(QStringLiteral("CNetDASConfig"));
  setConfigBuffer(CFG_TYPE_NET_DAS, kRecordSize);
  // Runs before describeRecord, because the rows take the widget pointers by value.
  buildForm();
  describeRecord();
  connect(m_enable, &QCheckBox::stateChanged, this, &CNetDASConfig::onCheckEnabledChanged);
}

void CNetDASConfig::describeRecord()
{
  using namespace net_das_config;
  CRecordForm& f = form();
  // Texts may fill their fields; an edit longer than a field is refused
  // rather than cut, since a cut address or password names another server
  // or fails the login.
  f.flag(kEnable, m_enable);
  f.text(kServerAddress, kTextWidth, m_serverAddress).filling();
  // Port 0 is accepted too, so a record without a port set can be loaded and saved.
  f.int32(kServerPort, m_serverPort).range(0, kHighestPort);
  f.text(kUserName, kTextWidth, m_userName).filling();
  f.text(kPassword, kTextWidth, m_password).filling();
  f.text(kSerial, kTextWidth, m_serial).filling();
  // A load that leaves the box as it was emits no stateChanged, so the line edits are brought in
  // step here as well.
  f.afterLoad([this](CRecordBytes&) { onCheckEnabledChanged(m_enable->checkState()); });
}

void CNetDASConfig::buildForm()
{
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(40, 30, 40, 30);
  grid->setHorizontalSpacing(20);
  grid->setVerticalSpacing(15);
  m_enable = new QCheckBox(tr("Enable"), this);
  m_enable->setObjectName(QStringLiteral("checkBoxEnable"));
  grid->addWidget(m_enable, 0, 0, 1, 2);
  m_serial = CNetFormLayout::lineEdit(this, "lineEditSerialNO");
  m_serverAddress = CNetFormLayout::lineEdit(this, "lineEditServerAddr");
  m_serverPort = CNetFormLayout::lineEdit(this, "lineEditServerPort");
  m_userName = CNetFormLayout::lineEdit(this, "lineEditUserName");
  m_password = CNetFormLayout::lineEdit(this, "lineEditPassword", QLineEdit::Password);
  CNetFormLayout::addRow(grid, 1, tr("SerialNO"), m_serial);
  CNetFormLayout::addRow(grid, 2, tr("Server Address"), m_serverAddress);
  CNetFormLayout::addRow(grid, 3, tr("Server Port"), m_serverPort);
  CNetFormLayout::addRow(grid, 4, tr("UserName"), m_userName);
  CNetFormLayout::addRow(grid, 5, tr("Password"), m_password);
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(6, 1);
}

QList<QWidget*> CNetDASConfig::enabledByEnable() const
{
  return {m_serial, m_serverAddress, m_serverPort, m_userName, m_password};
}

void CNetDASConfig::onCheckEnabledChanged(int state)
{
  // The Enable box is not in the list; otherwise switching it off would leave no way to switch it
  // on again.
  CNetFormLayout::setEnabled(enabledByEnable(), state != 0);
}

void CNetDASConfig::onUpdateConfig(int type, long device, int channel, char* data)
{
  if (isOwnAnswer(type, device, channel))
    qDebug() << "Update DAS Config";
  CConfigPageBase::onUpdateConfig(type, device, channel, data);
}
