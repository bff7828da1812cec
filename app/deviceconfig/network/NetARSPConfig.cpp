/*
 * Edits a record made of several entries of equal size, one at a time, with the type box choosing
 * which one is shown. A CNetEntryList built on the page's form handles the entries, and the fields
 * are bound to its rows instead of to the form directly. The Enable box belongs to the shown
 * entry, so the fields it governs are set again after a load, after a change of entry and after a
 * click.
 */
#include "NetARSPConfig.h"

#include "NetAddressEdit.h"
#include "NetEntryList.h"
#include "NetFormLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QLabel>

namespace net_arsp_config {

// Fields of an entry.
constexpr int kEnable = 0;
constexpr int kUpdateInterval = 68;
// Offsets count from the start of an entry, not of the record. The address text ends at 136 + 64 =
// 200, and the user name at 208 + 64 = 272, where the password begins.
constexpr int kServerAddress = 136;
constexpr int kServerPort = 204;
constexpr int kUserName = 208;
constexpr int kPassword = 272;
constexpr int kTextWidth = 64;
constexpr int kLowestPort = 1;
constexpr int kHighestPort = 65535;

}  // namespace net_arsp_config

CNetARSPConfig::CNetARSPConfig(QWidget* parent) : CConfigPageBase(parent)
{
  setObjectName(QStringLiteral("CNetARSPConfig"));
  setWindowTitle(tr("ARSP"));
  setConfigBuffer(CFG_TYPE_NET_ARSP, kRecordSize);
  // The order matters: describeRecord needs the type box and the edits, and the connect needs the
  // Enable box.
  buildForm();
  describeRecord();
  connect(m_enable, &QCheckBox::stateChanged, this, &CNetARSPConfig::onstateChanged);
}

// Turns the name stored in an entry into the text shown for it. One name is replaced, and any
// other is decoded in the local 8-bit encoding and shown as it is.
QString CNetARSPConfig::typeText(const QByteArray& name)
{
  // The device's name for the IP server protocol.
  if (name == "NanRui")
    return QStringLiteral("IPServer");
  return QString::fromLocal8Bit(name);
}

int CNetARSPConfig::shownEntry() const
{
  // m_entries is created in describeRecord, so this may be called only after that has run.
  return m_entries->shownEntry();
}

void CNetARSPConfig::describeRecord()
{
  using namespace net_arsp_config;
  // This comes before the bindings below, because they go through the rows of this list.
  m_entries = new CNetEntryList(form(), m_type, kEntryBytes, QByteArrayLiteral("None"), typeText, this);
  CRecordRows& entry = m_entries->rows();
  entry.flag(kEnable, m_enable);
  entry.int32(kUpdateInterval, m_interval);
  // The first converter is empty, so a stored address is shown as it is; only the way back into
  // the record passes through completeOrNone.
  entry.text(kServerAddress, kTextWidth, m_address).filling().latin1().convert({}, CNetAddressEdit::completeOrNone);
  CNetAddressEdit::install(m_address);
  // The bounds leave out 0 and stop at 65535, the highest number a 16-bit port can have.
  entry.int32(kServerPort, m_port).range(kLowestPort, kHighestPort);
  entry.text(kUserName, kTextWidth, m_userName).filling().latin1();
  entry.text(kPassword, kTextWidth, m_password).filling().latin1();
  // Both uses below share this step. It reads the box directly, because stateChanged stays silent
  // when the new entry has the same setting as the one before.
  const auto followEnable = [this] { onstateChanged(m_enable->checkState()); };
  form().afterLoad([followEnable](CRecordBytes&) { followEnable(); });
  // Choosing another entry is not a load, so afterLoad alone would leave the fields enabled or
  // disabled as the previous entry had them.
  connect(m_entries, &CNetEntryList::entryShown, this, followEnable);
}

void CNetARSPConfig::buildForm()
{
  QGridLayout* grid = CNetFormLayout::formGrid(this);
  m_type = new QComboBox(this);
  m_type->setObjectName(QStringLiteral("comboBoxDDNSType"));
  m_type->setMinimumWidth(CNetFormLayout::kShownWidth);
  m_enable = new QCheckBox(tr("Enable"), this);
  m_enable->setObjectName(QStringLiteral("checkBoxEnableDDNS"));
  m_interval = CNetFormLayout::lineEdit(this, "lineEditUpdateInterval");
  m_address = CNetFormLayout::lineEdit(this, "lineEditHostIP");
  m_port = CNetFormLayout::lineEdit(this, "lineEditHostPort");
  m_userName = CNetFormLayout::lineEdit(this, "lineEditFtpUser");
  m_password = CNetFormLayout::lineEdit(this, "lineEditPassWord", QLineEdit::Password);
  m_domain = CNetFormLayout::lineEdit(this, "lineEditDomainName");
  m_domainLabel = new QLabel(tr("Domain"), this);
  m_domainLabel->setObjectName(QStringLiteral("labelDomainName"));
  m_tip = new QLabel(tr("Tip"), this);
  m_tip->setObjectName(QStringLiteral("labelArspTip"));
  CNetFormLayout::addRow(grid, 0, tr("DDNS Type"), m_type);
  grid->addWidget(m_enable, 1, 0, 1, 2);
  CNetFormLayout::addRow(grid, 2, tr("Update Interval"), m_interval);
  CNetFormLayout::addRow(grid, 3, tr("Server Address"), m_address);
  CNetFormLayout::addRow(grid, 4, tr("Server Port"), m_port);
  CNetFormLayout::addRow(grid, 5, tr("UserName"), m_userName);
  CNetFormLayout::addRow(grid, 6, tr("Password"), m_password);
  grid->addWidget(m_domainLabel, 7, 0);
  grid->addWidget(m_domain, 7, 1);
  grid->addWidget(m_tip, 8, 0, 1, 2);
  // They belong to no field of the record.
  m_domainLabel->hide();
  m_domain->hide();
  m_tip->hide();
  grid->setColumnStretch(2, 1);
  // The hidden tip is in row 8, so the spare height goes to row 9.
  grid->setRowStretch(9, 1);
}

void CNetARSPConfig::onstateChanged(int state)
{
  if (state == Qt::PartiallyChecked)
    return;
  // The type box is not in this list: with the shown entry switched off, another one can still be
  // chosen.
  CNetFormLayout::setEnabled({m_address, m_port, m_interval, m_userName, m_password}, state == Qt::Checked);
}

void CNetARSPConfig::onUpdateConfig(int type, long device, int channel, char* data)
{
  if (isOwnAnswer(type, device, channel))
    qDebug() << "updateARSPConfig";
  CConfigPageBase::onUpdateConfig(type, device, channel, data);
}
