/*
 * Edits the on/off flag and the MTU of the type 4 record. The constructor registers the record
 * buffer, builds the widgets, then binds them to byte offsets, in that order because the binding
 * needs the widgets to exist. The box decides whether the MTU field can be edited, after a click
 * as well as after a load.
 */
#include "NetZentCloudConfig.h"

#include "NetFormLayout.h"

#include <QCheckBox>
#include <QDebug>
#include <QGridLayout>
#include <QLabel>

namespace net_zent_cloud_config {

constexpr int kEnable = 0;
constexpr int kMtu = 4;
constexpr int kHighestMtu = 65535;

}  // namespace net_zent_cloud_config

CNetZentCloudConfig::CNetZentCloudConfig(QWidget* parent) : CConfigPageBase(parent)
{
  setObjectName(QStringLiteral("CNetZentCloudConfig"));
  setWindowTitle(tr("CZentCloudConfig"));
  setConfigBuffer(CFG_TYPE_NET_CLOUD, kRecordSize);
  buildForm();
  describeRecord();
  connect(m_enable, &QCheckBox::stateChanged, this, &CNetZentCloudConfig::onCheckEnabledChanged);
}

void CNetZentCloudConfig::buildForm()
{
  QGridLayout* grid = CNetFormLayout::pageGrid(this);
  m_enable = CNetFormLayout::enableBox(grid, "checkBoxEnabe");
  m_mtu = CNetFormLayout::lineEdit(this, "lineEditMTU");
  m_mtu->setMinimumWidth(CNetFormLayout::kEditWidth);
  CNetFormLayout::addRow(grid, 1, tr("MTU"), m_mtu);
  auto* unit = new QLabel(tr("Bytes"), this);
  unit->setObjectName(QStringLiteral("label_2"));
  grid->addWidget(unit, 1, 2);
  grid->setColumnStretch(3, 1);
  grid->setRowStretch(2, 1);
}

void CNetZentCloudConfig::describeRecord()
{
  using namespace net_zent_cloud_config;
  CRecordForm& f = form();
  f.flag(kEnable, m_enable);
  f.int32(kMtu, m_mtu).range(0, kHighestMtu);
  // A load that leaves the box as it was emits no stateChanged, so the MTU field is brought in
  // line here too.
  f.afterLoad([this](CRecordBytes&) { onCheckEnabledChanged(m_enable->checkState()); });
}

void CNetZentCloudConfig::onCheckEnabledChanged(int state)
{
  m_mtu->setEnabled(state != 0);
}

void CNetZentCloudConfig::onUpdateConfig(int type, long device, int channel, char* data)
{
  // The test guards just the log line; the base is handed every answer.
  if (isOwnAnswer(type, device, channel))
    qDebug() << "Update Zent Cloud Config";
  CConfigPageBase::onUpdateConfig(type, device, channel, data);
}
