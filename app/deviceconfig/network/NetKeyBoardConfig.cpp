/*
 * Binds the keyboard record to two boxes and two line edits. The record carries the choices as
 * well as the chosen values: a load fills the boxes from the device's name lists and then selects
 * the stored names in them. The order of the calls in describeRecord matters for that, and the
 * widgets have to be built before it runs.
 */
#include "NetKeyBoardConfig.h"

#include "NetFormLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>

namespace net_keyboard_config {

constexpr int kEnable = 0;
constexpr int kTransfer = 1;
constexpr int kTransferWidth = 7;
constexpr int kPort = 8;
constexpr int kProtocol = 12;
constexpr int kProtocolWidth = 32;
constexpr int kAddress = 44;
// Each name list is a 4-byte count and 32 slots of 32 bytes: 48 + 4 + 1024 = 1076, where the
// second list starts, and 1076 + 4 + 1024 = 2104, the record size.
constexpr int kTransferCount = 48;
constexpr int kProtocolCount = 1076;
constexpr int kNamesFromCount = 4;
constexpr int kNameSlot = 32;
constexpr int kFormWidth = 533;
constexpr int kFormHeight = 308;

// The item whose text is the stored name in any case, so that the device's
// "tcp" picks the listed "TCP"; a name no item has selects nothing.
CRecordRow::Converter itemOf(QComboBox* box)
{
  // The look-up runs when a value is converted, not when itemOf is called, because the names come
  // with the record and are not in the box by then.
  return [box](const QVariant& stored) {
    const int position = box->findText(stored.toString(), Qt::MatchFixedString);
    return position >= 0 ? QVariant(box->itemText(position)) : stored;
  };
}

}  // namespace net_keyboard_config

CNetKeyBoardConfig::CNetKeyBoardConfig(QWidget* parent) : CConfigPageBase(parent)
{
  setObjectName(QStringLiteral("CNetKeyBoardConfig"));
  setWindowTitle(tr("Keyboard"));
  resize(net_keyboard_config::kFormWidth, net_keyboard_config::kFormHeight);
  setConfigBuffer(CFG_TYPE_NET_KEYBOARD, kRecordSize);
  buildForm();
  describeRecord();
  connect(m_enable, &QCheckBox::stateChanged, this, &CNetKeyBoardConfig::onStateChanged);
}

void CNetKeyBoardConfig::describeRecord()
{
  using namespace net_keyboard_config;
  CRecordForm& f = form();
  f.flag(kEnable, m_enable);
  // Both name lists come before the text fields that look a name up in them; the other way round,
  // the look-up would search an old or empty box.
  f.names(m_transfer, kTransferCount, kMostNames, kTransferCount + kNamesFromCount, kNameSlot);
  f.names(m_protocol, kProtocolCount, kMostNames, kProtocolCount + kNamesFromCount, kNameSlot);
  // The chosen names are written terminated, cut at a character's boundary.
  f.text(kTransfer, kTransferWidth, m_transfer).convert(itemOf(m_transfer), {});
  f.int32(kPort, m_port);
  f.text(kProtocol, kProtocolWidth, m_protocol).convert(itemOf(m_protocol), {});
  f.int32(kAddress, m_address);
  f.afterLoad([this](CRecordBytes&) { onStateChanged(m_enable->checkState()); });
}

void CNetKeyBoardConfig::buildForm()
{
  QGridLayout* grid = CNetFormLayout::formGrid(this);
  m_enable = new QCheckBox(tr("Enable"), this);
  m_enable->setObjectName(QStringLiteral("checkBox"));
  grid->addWidget(m_enable, 0, 0, 1, 2);
  m_transfer = new QComboBox(this);
  m_transfer->setObjectName(QStringLiteral("comboBoxTransferPro"));
  m_transfer->setMinimumWidth(CNetFormLayout::kShownWidth);
  m_protocol = new QComboBox(this);
  m_protocol->setObjectName(QStringLiteral("comboBoxProtocol"));
  m_protocol->setMinimumWidth(CNetFormLayout::kShownWidth);
  m_port = CNetFormLayout::lineEdit(this, "lineEditHostPort");
  m_address = CNetFormLayout::lineEdit(this, "lineEditAddress");
  CNetFormLayout::addRow(grid, 1, tr("TransferPro"), m_transfer);
  CNetFormLayout::addRow(grid, 2, tr("Port"), m_port);
  CNetFormLayout::addRow(grid, 3, tr("Protocol"), m_protocol);
  CNetFormLayout::addRow(grid, 4, tr("Address"), m_address);
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(5, 1);
}

void CNetKeyBoardConfig::onStateChanged(int state)
{
  // m_enable stays out of the list so that the form can be switched on again.
  CNetFormLayout::setEnabled({m_transfer, m_protocol, m_port, m_address}, state == Qt::Checked);
}
