/*
 * Edits one alarm-centre entry at a time out of a record that holds several. The constructor
 * builds the widgets, then binds them to record fields through a CNetEntryList, which ties the
 * rows to the protocol chosen in the combo box. Both a load and a change of entry end in
 * onstateChanged, so the fields' enabled state follows the Enable box of the entry on show.
 */
#include "NetAlarmCenterConfig.h"

#include "NetAddressEdit.h"
#include "NetEntryList.h"
#include "NetFormLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QGridLayout>

namespace net_alarm_center_config {

// Fields of an entry.
constexpr int kEnable = 0;
// Offsets count from the start of an entry, not of the record. The address takes bytes 68 to 131,
// and the last field, at 273, lies inside the 276 bytes of an entry; five entries make up the 1380
// bytes of the record.
constexpr int kServerAddress = 68;
constexpr int kServerPort = 136;
constexpr int kAlarmReport = 272;
constexpr int kLogReport = 273;
constexpr int kTextWidth = 64;
constexpr int kLowestPort = 1;
constexpr int kHighestPort = 65535;

}  // namespace net_alarm_center_config

CNetAlarmCenterConfig::CNetAlarmCenterConfig(QWidget* parent) : CConfigPageBase(parent)
{
  setObjectName(QStringLiteral("CNetAlarmCenterConfig"));
  setWindowTitle(tr("Alarm Center"));
  setConfigBuffer(CFG_TYPE_NET_ALARM_CENTER, kRecordSize);
  // The widgets must exist before describeRecord, which hands their pointers to the rows, and
  // before the connect below.
  buildForm();
  describeRecord();
  connect(m_enable, &QCheckBox::stateChanged, this, &CNetAlarmCenterConfig::onstateChanged);
}

int CNetAlarmCenterConfig::shownEntry() const
{
  // Valid once describeRecord has run in the constructor, which creates the list.
  return m_entries->shownEntry();
}

void CNetAlarmCenterConfig::describeRecord()
{
  using namespace net_alarm_center_config;
  m_entries = new CNetEntryList(form(), m_protocol, kEntryBytes, QByteArrayLiteral("NONE"),
                                [](const QByteArray& name) { return QString::fromLocal8Bit(name); }, this);
  CRecordRows& entry = m_entries->rows();
  entry.flag(kEnable, m_enable);
  // Only the way from the field to the record has a converter; the stored text is shown as it is.
  entry.text(kServerAddress, kTextWidth, m_address)
      .filling()
      .latin1()
      .convert({}, CNetAddressEdit::completeOrNone);
  CNetAddressEdit::install(m_address);
  entry.int32(kServerPort, m_port).range(kLowestPort, kHighestPort);
  entry.flag(kAlarmReport, m_alarmReport);
  entry.flag(kLogReport, m_logReport);
  // stateChanged fires only when the box really changes. If the old and the new entry are both
  // off, no signal comes, so a load and an entry change each apply the state themselves.
  const auto followEnable = [this] { onstateChanged(m_enable->checkState()); };
  form().afterLoad([followEnable](CRecordBytes&) { followEnable(); });
  connect(m_entries, &CNetEntryList::entryShown, this, followEnable);
}

void CNetAlarmCenterConfig::buildForm()
{
  QGridLayout* grid = CNetFormLayout::formGrid(this);
  m_protocol = new QComboBox(this);
  m_protocol->setObjectName(QStringLiteral("comboBoxProtoType"));
  m_protocol->setMinimumWidth(CNetFormLayout::kShownWidth);
  m_enable = new QCheckBox(tr("Enable"), this);
  m_enable->setObjectName(QStringLiteral("checkBoxEnableAlarmCenter"));
  m_address = CNetFormLayout::lineEdit(this, "lineEditServerName");
  m_port = CNetFormLayout::lineEdit(this, "lineEditFtpHostPort");
  m_alarmReport = new QCheckBox(tr("Alarm Report"), this);
  m_alarmReport->setObjectName(QStringLiteral("checkBoxEnableAlarmReport"));
  m_logReport = new QCheckBox(tr("Log Report"), this);
  m_logReport->setObjectName(QStringLiteral("checkBoxEnableLogReport"));
  CNetFormLayout::addRow(grid, 0, tr("Type"), m_protocol);
  grid->addWidget(m_enable, 1, 0, 1, 2);
  CNetFormLayout::addRow(grid, 2, tr("Server Address"), m_address);
  CNetFormLayout::addRow(grid, 3, tr("Server Port"), m_port);
  grid->addWidget(m_alarmReport, 4, 0, 1, 2);
  grid->addWidget(m_logReport, 5, 0, 1, 2);
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(6, 1);
}

void CNetAlarmCenterConfig::onstateChanged(int state)
{
  // A partly checked box counts as on here.
  CNetFormLayout::setEnabled({m_address, m_port, m_alarmReport, m_logReport}, state != Qt::Unchecked);
}

void CNetAlarmCenterConfig::onUpdateConfig(int type, long device, int channel, char* data)
{
  if (isOwnAnswer(type, device, channel))
    qDebug() << "updateAlarmCenterConfig";
  // The base gets every answer, also those that are not this page's; the test above decides only
  // about the log line.
  CConfigPageBase::onUpdateConfig(type, device, channel, data);
}
