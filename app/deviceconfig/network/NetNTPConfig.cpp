/*
 * Connects an enable box, a server address, a port, an interval and a time zone list to the
 * device's 216-byte record. The constructor builds the widgets, filling the zone list from the
 * table, before describeRecord binds them to their offsets. From then on the form object carries
 * the values, with the address converted on its way back to the record. The enabled state of the
 * four lower fields follows the box through onstateChanged, after a load as well as on a change.
 */
#include "NetNTPConfig.h"

#include "NetAddressEdit.h"
#include "NetFormLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace net_ntp_config {

constexpr int kEnable = 0;
constexpr int kAddress = 4;
// The address fills bytes 4 to 71, right up to the port at 72.
constexpr int kAddressWidth = 68;
constexpr int kPort = 72;
// No row binds bytes 76 to 207, between the port and the interval. The zone takes the last four
// bytes, 212 to 215, of the record.
constexpr int kUpdateInterval = 208;
constexpr int kTimeZone = 212;
constexpr int kLowestPort = 1;
constexpr int kHighestPort = 65535;
constexpr int kFormWidth = 607;
constexpr int kFormHeight = 426;

// The record keeps the zone as its position in this list.
const char* const kTimeZoneNames[CNetNTPConfig::kTimeZones] = {
    "GMT+00:00", "GMT+01:00", "GMT+02:00", "GMT+03:00", "GMT+03:30", "GMT+04:00", "GMT+04:30",
    "GMT+05:00", "GMT+05:30", "GMT+05:45", "GMT+06:00", "GMT+06:30", "GMT+07:00", "GMT+08:00",
    "GMT+09:00", "GMT+09:30", "GMT+10:00", "GMT+11:00", "GMT+12:00", "GMT+13:00", "GMT-01:00",
    "GMT-02:00", "GMT-03:00", "GMT-03:30", "GMT-04:00", "GMT-05:00", "GMT-06:00", "GMT-07:00",
    "GMT-08:00", "GMT-09:00", "GMT-10:00", "GMT-11:00", "GMT-12:00"};

}  // namespace net_ntp_config

CNetNTPConfig::CNetNTPConfig(QWidget* parent) : CConfigPageBase(parent)
{
  setObjectName(QStringLiteral("CNetNTPConfig"));
  setWindowTitle(tr("NTP"));
  resize(net_ntp_config::kFormWidth, net_ntp_config::kFormHeight);
  setConfigBuffer(CFG_TYPE_NET_NTP, kRecordSize);
  buildForm();
  describeRecord();
  connect(m_enable, &QCheckBox::stateChanged, this, &CNetNTPConfig::onstateChanged);
}

void CNetNTPConfig::describeRecord()
{
  using namespace net_ntp_config;
  CRecordForm& f = form();
  f.flag(kEnable, m_enable);
  // The empty first converter leaves the loaded text as it is; the second one works on the text
  // that goes back to the record.
  f.text(kAddress, kAddressWidth, m_address).latin1().convert({}, CNetAddressEdit::completeOrNone);
  CNetAddressEdit::install(m_address);
  f.int32(kPort, m_port).range(kLowestPort, kHighestPort);
  // Unlike the port, the interval is given no range here.
  f.int32(kUpdateInterval, m_interval);
  f.int32(kTimeZone, m_timeZone);
  // A load that does not change the box emits no stateChanged, so the fields are brought in line
  // here.
  f.afterLoad([this](CRecordBytes&) { onstateChanged(m_enable->checkState()); });
}

void CNetNTPConfig::buildForm()
{
  using namespace net_ntp_config;
  QGridLayout* grid = CNetFormLayout::formGrid(this);
  m_enable = new QCheckBox(tr("Enable"), this);
  m_enable->setObjectName(QStringLiteral("checkBoxEnableNtp"));
  grid->addWidget(m_enable, 0, 0, 1, 2);
  m_address = CNetFormLayout::lineEdit(this, "lineEditHostIP");
  m_port = CNetFormLayout::lineEdit(this, "lineEditHostPort");
  m_interval = CNetFormLayout::lineEdit(this, "lineEditUpdateInterval");
  m_timeZone = new QComboBox(this);
  m_timeZone->setObjectName(QStringLiteral("comboBoxTimeZone"));
  m_timeZone->setMinimumWidth(CNetFormLayout::kShownWidth);
  // Items must be added in table order with none skipped, since the index is the stored value: 13
  // stands for GMT+08:00 and 20 for GMT-01:00. A zone inserted in the middle would shift the
  // meaning of the values after it.
  for (const char* zone : kTimeZoneNames)
    m_timeZone->addItem(QLatin1String(zone));
  CNetFormLayout::addRow(grid, 1, tr("Address"), m_address);
  CNetFormLayout::addRow(grid, 2, tr("Port"), m_port);
  CNetFormLayout::addRow(grid, 3, tr("Update Interval"), m_interval);
  auto* unit = new QLabel(tr("Min"), this);
  unit->setObjectName(QStringLiteral("labelMinter"));
  grid->addWidget(unit, 3, 2);
  CNetFormLayout::addRow(grid, 4, tr("Time Zone"), m_timeZone);
  grid->setColumnStretch(3, 1);
  grid->setRowStretch(5, 1);
}

void CNetNTPConfig::onstateChanged(int state)
{
  // A half-ticked box leaves the fields as they were instead of disabling them.
  if (state == Qt::PartiallyChecked)
    return;
  CNetFormLayout::setEnabled({m_address, m_port, m_interval, m_timeZone}, state == Qt::Checked);
}

void CNetNTPConfig::onUpdateConfig(int type, long device, int channel, char* data)
{
  if (isOwnAnswer(type, device, channel))
    qDebug() << "updateNTPConfig";
  CConfigPageBase::onUpdateConfig(type, device, channel, data);
}
