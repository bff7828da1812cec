/*
 * Shows whether UPnP is on and which ports the device reports as mapped. The form binds only the
 * switch, so a save can change nothing else; the ports are filled by hand after each load.
 */
#include "NetUPNPConfig.h"

#include "NetFormLayout.h"
#include "deviceconfig/framework/NumberValidator.h"

#include <QCheckBox>
#include <QDebug>
#include <QGridLayout>
#include <QLabel>

namespace net_upnp_config {

constexpr int kEnable = 0;
constexpr int kMapped = 1;
// HTTP, TCP and mobile port, in the order of the fields. The last one ends at 12 + 4 = 16, the
// size of the record.
constexpr int kPorts[] = {4, 8, 12};
constexpr int kHighestPort = 65535;

}  // namespace net_upnp_config

CNetUPNPConfig::CNetUPNPConfig(QWidget* parent) : CConfigPageBase(parent)
{
  using namespace net_upnp_config;
  setObjectName(QStringLiteral("CNetUPNPConfig"));
  setWindowTitle(tr("CNetUPNPConfig"));
  setConfigBuffer(CFG_TYPE_NET_UPNP, kRecordSize);
  QGridLayout* grid = CNetFormLayout::pageGrid(this);
  m_enable = CNetFormLayout::enableBox(grid, "checkBoxEnableUPNP");
  const char* names[] = {"lineEditHttpPort", "lineEditTcpPort", "lineEditMobilePort"};
  const QString captions[] = {tr("Http Port"), tr("Tcp Port"), tr("Mobile Port")};
  for (int i = 0; i < 3; ++i) {
    // What the device mapped: shown, never saved.
    m_ports[i] = CNetFormLayout::lineEdit(this, names[i]);
    m_ports[i]->setValidator(new CNumberValidator(1, kHighestPort, m_ports[i]));
    m_ports[i]->setReadOnly(true);
    CNetFormLayout::addRow(grid, 1 + i, captions[i], m_ports[i]);
  }
  auto* tip = new QLabel(tr("UPNP Tip"), this);
  tip->setObjectName(QStringLiteral("labelUPNPTip"));
  grid->addWidget(tip, 4, 0, 1, 2);
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(5, 1);
  form().flag(kEnable, m_enable);
  form().afterLoad([this](CRecordBytes& r) {
    // Both bytes must be set: with UPnP on but nothing mapped, all three fields show "0". setText
    // does not consult the validator, so "0" is shown although the range starts at 1. Ticking the
    // box changes no port until the next load.
    const bool mapped = r.byte(kEnable) != 0 && r.byte(kMapped) != 0;
    for (int i = 0; i < 3; ++i)
      m_ports[i]->setText(mapped ? QString::number(r.int32(kPorts[i])) : QStringLiteral("0"));
  });
}

void CNetUPNPConfig::onUpdateConfig(int type, long device, int channel, char* data)
{
  if (isOwnAnswer(type, device, channel))
    qDebug() << "updateUPNPConfig";
  CConfigPageBase::onUpdateConfig(type, device, channel, data);
}
