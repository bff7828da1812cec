/*
 * Ties an enable box and two address and port pairs to one 140-byte record. The widgets are
 * created first, then bound to their offsets, and the box is connected last, so the slot can rely
 * on all four line edits being there. After that the form object moves the values, and
 * onStateChanged runs both after a load and on each change of the box to switch the four edits
 * together.
 */
#include "NetMorlithConfig.h"

#include "NetFormLayout.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

namespace net_morlith_config {

constexpr int kEnable = 0;
// The fields lie end to end: 1 + 67 = 68 is the main port, 68 + 4 = 72 the extra address, 72 + 64
// = 136 the extra port, and 136 + 4 = 140 is kRecordSize. A changed width moves whatever follows
// it.
constexpr int kMainAddress = 1;
constexpr int kMainAddressWidth = 67;
constexpr int kMainPort = 68;
constexpr int kExtraAddress = 72;
constexpr int kExtraAddressWidth = 64;
constexpr int kExtraPort = 136;
constexpr int kAddressCharacters = 64;
constexpr int kFormWidth = 610;
constexpr int kFormHeight = 340;

}  // namespace net_morlith_config

CNetMorlithConfig::CNetMorlithConfig(QWidget* parent) : CConfigPageBase(parent)
{
  setObjectName(QStringLiteral("CNetMorlithConfig"));
  setWindowTitle(tr("Morlith"));
  resize(net_morlith_config::kFormWidth, net_morlith_config::kFormHeight);
  setConfigBuffer(CFG_TYPE_NET_MORLITH, kRecordSize);
  buildForm();
  describeRecord();
  connect(m_enable, &QCheckBox::stateChanged, this, &CNetMorlithConfig::onStateChanged);
}

void CNetMorlithConfig::describeRecord()
{
  using namespace net_morlith_config;
  CRecordForm& f = form();
  f.flag(kEnable, m_enable);
  f.text(kMainAddress, kMainAddressWidth, m_mainAddress);
  f.int32(kMainPort, m_mainPort);
  f.text(kExtraAddress, kExtraAddressWidth, m_extraAddress);
  f.int32(kExtraPort, m_extraPort);
  // Setting the box to the state it already has emits no signal, so the edits are switched here
  // after a load as well.
  f.afterLoad([this](CRecordBytes&) { onStateChanged(m_enable->checkState()); });
}

void CNetMorlithConfig::addField(QGridLayout* grid, int row, const QString& label, QLineEdit* edit,
                                 const char* tipName, const QString& tip)
{
  // The row helper places the caption and the edit; the tip goes beside them in column 2, with its
  // own object name so that it can be found or styled.
  CNetFormLayout::addRow(grid, row, label, edit);
  auto* hint = new QLabel(tip, this);
  hint->setObjectName(QLatin1String(tipName));
  grid->addWidget(hint, row, 2);
}

void CNetMorlithConfig::buildForm()
{
  using namespace net_morlith_config;
  QGridLayout* grid = CNetFormLayout::formGrid(this);
  m_enable = new QCheckBox(tr("Enable"), this);
  m_enable->setObjectName(QStringLiteral("checkBoxEnable"));
  grid->addWidget(m_enable, 0, 0, 1, 2);
  m_mainAddress = CNetFormLayout::lineEdit(this, "lineEditMainAddress");
  m_mainAddress->setMaxLength(kAddressCharacters);
  m_mainPort = CNetFormLayout::lineEdit(this, "lineEditMainPort");
  m_extraAddress = CNetFormLayout::lineEdit(this, "lineEditExtraAddress");
  m_extraAddress->setMaxLength(kAddressCharacters);
  m_extraPort = CNetFormLayout::lineEdit(this, "lineEditExtraPort");
  addField(grid, 1, tr("MainAddress"), m_mainAddress, "labelMainAddressTips", tr("AddressTips"));
  addField(grid, 2, tr("MainPort"), m_mainPort, "labelMainPortTips", tr("PortTips"));
  addField(grid, 3, tr("ExtraAddress"), m_extraAddress, "labelExtraAddressTips", tr("AddressTips"));
  addField(grid, 4, tr("ExtraPort"), m_extraPort, "labelExtraPortTips", tr("PortTips"));
  // Column 3 and row 5 hold no widget. They take the spare space and keep the fields together at
  // the top left.
  grid->setColumnStretch(3, 1);
  grid->setRowStretch(5, 1);
}

void CNetMorlithConfig::onStateChanged(int state)
{
  CNetFormLayout::setEnabled({m_mainAddress, m_mainPort, m_extraAddress, m_extraPort}, state == Qt::Checked);
}
