/*
 * Binds a check box and a port field to fixed offsets in the device's record, so that the form
 * object of the base class carries the values between record and widgets. The constructor gives
 * the record's type and size first, then creates the widgets and only then binds them, because the
 * bindings take the widget pointers. A finished load and a change of the box both end in
 * onstateChanged, which keeps the port field in step with the box.
 */
#include "NetMobileConfig.h"

#include "NetFormLayout.h"

#include <QCheckBox>
#include <QDebug>
#include <QGridLayout>
#include <QLabel>

namespace net_mobile_config {

constexpr int kEnable = 0;
constexpr int kPort = 72;
constexpr int kLowestPort = 1;
constexpr int kHighestPort = 65535;
constexpr int kFormWidth = 534;
constexpr int kFormHeight = 354;

}  // namespace net_mobile_config

CNetMobileConfig::CNetMobileConfig(QWidget* parent) : CConfigPageBase(parent)
{
  using namespace net_mobile_config;
  setObjectName(QStringLiteral("CNetMobileConfig"));
  setWindowTitle(tr("Mobile"));
  resize(kFormWidth, kFormHeight);
  setConfigBuffer(CFG_TYPE_NET_MOBILE, kRecordSize);
  buildForm();
  form().flag(kEnable, m_enable);
  form().int32(kPort, m_port).range(kLowestPort, kHighestPort);
  // QCheckBox emits stateChanged only when its state really changes, so a load that leaves the box
  // as it was would not reach the slot by itself.
  form().afterLoad([this](CRecordBytes&) { onstateChanged(m_enable->checkState()); });
  connect(m_enable, &QCheckBox::stateChanged, this, &CNetMobileConfig::onstateChanged);
}

void CNetMobileConfig::buildForm()
{
  QGridLayout* grid = CNetFormLayout::formGrid(this);
  m_enable = new QCheckBox(tr("Enable"), this);
  m_enable->setObjectName(QStringLiteral("checkBoxEnableMobile"));
  grid->addWidget(m_enable, 0, 0, 1, 2);
  m_port = CNetFormLayout::lineEdit(this, "lineEditHostPort");
  auto* label = new QLabel(tr("Port"), this);
  label->setObjectName(QStringLiteral("label_2"));
  m_port->setAccessibleName(label->text());
  grid->addWidget(label, 1, 0);
  grid->addWidget(m_port, 1, 1);
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(2, 1);
}

void CNetMobileConfig::onstateChanged(int state)
{
  m_port->setEnabled(state == Qt::Checked);
}

void CNetMobileConfig::onUpdateConfig(int type, long device, int channel, char* data)
{
  // An own answer is only logged here; the base class gets each call, own or not.
  if (isOwnAnswer(type, device, channel))
    qDebug() << "updateMobileConfig";
  CConfigPageBase::onUpdateConfig(type, device, channel, data);
}
