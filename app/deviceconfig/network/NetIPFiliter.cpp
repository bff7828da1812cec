/*
 * Edits two fixed lists of IPv4 addresses through one table. Each list stays in a raw row of the
 * record; showList copies the used slots of the chosen one into the table, while Add and Delete
 * change the table first and then have storeTable write it back whole. listSlots therefore reads
 * the record's row, not the table. Whenever storeTable runs, the table has to show the list named
 * by the restrict type box, because the box decides which row is written. updateAdd is called
 * again after a change to the typed text, the row count or the switch.
 */
#include "NetIPFiliter.h"

#include "CentredCheckDelegate.h"
#include "NetAddressEdit.h"
#include "NetFormLayout.h"
#include "deviceconfig/framework/ConfigPageLayout.h"
#include "deviceconfig/framework/IpByteOrder.h"
#include "widgets/FancyMessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHostAddress>
#include <QLabel>
#include <QNetworkInterface>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QtEndian>

namespace net_ip_filiter {

constexpr int kEnable = 0;
// Each list takes 64 slots of 4 bytes, 256 in all: the black one fills 4 to 259 and the white one
// 260 to 515, which ends the 516-byte record.
constexpr int kListOffsets[2] = {4, 260};
constexpr int kSlotBytes = 4;
constexpr int kListBytes = CNetIPFiliter::kSlots * kSlotBytes;
constexpr int kNumberColumn = 0;
constexpr int kAddressColumn = 1;
constexpr int kNumberWidth = 40;
constexpr int kAddressWidth = 200;
constexpr int kRowHeight = 20;
constexpr int kFormWidth = 702;
constexpr int kFormHeight = 439;

// A slot keeps the octets in reading order, as every address of a device record.
quint32 slotAddress(const QByteArray& list, int slot)
{
  return quint32(swapIpByteOrder(qFromLittleEndian<qint32>(list.constData() + slot * kSlotBytes)));
}

void setSlotAddress(QByteArray& list, int slot, quint32 address)
{
  qToLittleEndian<qint32>(swapIpByteOrder(int(address)), list.data() + slot * kSlotBytes);
}

quint32 parsed(const QString& dotted)
{
  // Text that is no address at all gives 0, the same value as an empty slot.
  return QHostAddress(dotted).toIPv4Address();
}

}  // namespace net_ip_filiter

CNetIPFiliter::CNetIPFiliter(QWidget* parent) : CConfigPageBase(parent)
{
  setObjectName(QStringLiteral("CNetIPFiliter"));
  setWindowTitle(tr("IP Filter"));
  resize(net_ip_filiter::kFormWidth, net_ip_filiter::kFormHeight);
  setConfigBuffer(CFG_TYPE_NET_IP_FILTER, kRecordSize);
  // The widgets have to exist before describeRecord binds them, and the connections below need
  // them too.
  buildForm();
  describeRecord();
  connect(m_enable, &QCheckBox::stateChanged, this, &CNetIPFiliter::onstateChanged);
  connect(m_restrictType, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &CNetIPFiliter::onCurrentChangedIndexRestrictType);
  connect(m_add, &QToolButton::clicked, this, &CNetIPFiliter::onAddIPAddress);
  connect(m_delete, &QToolButton::clicked, this, &CNetIPFiliter::onDeleteIPAddress);
  connect(m_address, &QLineEdit::textChanged, this, &CNetIPFiliter::updateAdd);
}

void CNetIPFiliter::describeRecord()
{
  using namespace net_ip_filiter;
  CRecordForm& f = form();
  f.flag(kEnable, m_enable);
  // The page's own copy of the lists: a list goes back as loaded until Add
  // or Delete changed it.
  for (int list : {kBlackList, kWhiteList})
    m_lists[list] = &f.raw(kListOffsets[list], kListBytes);
  f.afterLoad([this](CRecordBytes&) {
    // Blocked signals keep the list from being filled twice. showList is called directly because
    // setCurrentIndex emits nothing when the box already stands at the black list.
    m_restrictType->blockSignals(true);
    m_restrictType->setCurrentIndex(kBlackList);
    m_restrictType->blockSignals(false);
    showList(kBlackList);
    // The switch emits nothing either when the load leaves it as it was, so the enabled state is
    // set here.
    onstateChanged(m_enable->checkState());
  });
}

void CNetIPFiliter::buildForm()
{
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(30, 20, 30, 20);
  grid->setHorizontalSpacing(15);
  grid->setVerticalSpacing(12);
  m_enable = new QCheckBox(tr("Enable"), this);
  m_enable->setObjectName(QStringLiteral("checkBoxEnableIPFiliter"));
  grid->addWidget(m_enable, 0, 0, 1, 2);
  auto* restrictLabel = new QLabel(tr("Restrict Type"), this);
  restrictLabel->setObjectName(QStringLiteral("label_2"));
  m_restrictType = new QComboBox(this);
  m_restrictType->setObjectName(QStringLiteral("comboBoxRestrictType"));
  // The item order has to match kBlackList 0 and kWhiteList 1, because chosenList compares the
  // position itself with them.
  m_restrictType->addItems({tr("Black list"), tr("White list")});
  m_restrictType->setAccessibleName(restrictLabel->text());
  m_restrictType->setMinimumWidth(CNetFormLayout::kEditWidth);
  grid->addWidget(restrictLabel, 1, 0);
  grid->addWidget(m_restrictType, 1, 1, Qt::AlignLeft);
  m_address = CNetFormLayout::lineEdit(this, "lineEditIPAddress");
  m_address->setAccessibleName(tr("IP"));
  CNetAddressEdit::install(m_address);
  m_add = CConfigPageLayout::commonButton(tr("Add"), this);
  m_add->setObjectName(QStringLiteral("toolButtonAddIPAddress"));
  m_delete = CConfigPageLayout::commonButton(tr("Delete"), this);
  m_delete->setObjectName(QStringLiteral("toolButtonDeleteIPaddress"));
  auto* addRow = new QHBoxLayout;
  addRow->addWidget(m_address);
  addRow->addWidget(m_add);
  addRow->addWidget(m_delete);
  addRow->addStretch(1);
  grid->addLayout(addRow, 2, 0, 1, 3);
  buildTable();
  grid->addWidget(m_table, 3, 0, 1, 3);
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(3, 1);
}

void CNetIPFiliter::buildTable()
{
  using namespace net_ip_filiter;
  m_rows = new QStandardItemModel(0, 2, this);
  m_rows->setHorizontalHeaderLabels({tr("No."), tr("IP")});
  m_table = new QTableView(this);
  m_table->setObjectName(QStringLiteral("tableViewIPAddressList"));
  m_table->setAccessibleName(tr("IP"));
  m_table->setModel(m_rows);
  m_table->setSelectionMode(QAbstractItemView::SingleSelection);
  m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Without editing, each address text stays as appendRow wrote it, so tableAddresses can parse it
  // back without loss.
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_table->verticalHeader()->hide();
  m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  m_table->verticalHeader()->setDefaultSectionSize(kRowHeight);
  // On the address column: in the narrow number column the arrow would cover "No.".
  m_table->horizontalHeader()->setSortIndicator(kAddressColumn, Qt::AscendingOrder);
  // This only draws the arrow. Sorting stays off, so the rows keep the slot order that storeTable
  // writes back.
  m_table->horizontalHeader()->setSortIndicatorShown(true);
  m_table->horizontalHeader()->setStretchLastSection(true);
  m_table->setItemDelegateForColumn(kNumberColumn, new CCentredCheckDelegate(m_table));
  m_table->setColumnWidth(kNumberColumn, kNumberWidth);
  m_table->setColumnWidth(kAddressColumn, kAddressWidth);
}

CRecordRow* CNetIPFiliter::listRow(int list) const
{
  return list == kWhiteList ? m_lists[kWhiteList] : m_lists[kBlackList];
}

int CNetIPFiliter::chosenList() const
{
  // A box with nothing chosen, position -1, counts as the black list.
  return m_restrictType->currentIndex() == kWhiteList ? kWhiteList : kBlackList;
}

QList<quint32> CNetIPFiliter::listSlots(int list) const
{
  const QByteArray bytes = listRow(list)->rawBytes();
  QList<quint32> addresses;
  // Bytes of another length give an empty list instead of a read past their end. onAddIPAddress
  // allows for this by using value(), which yields 0 for a slot that is not there.
  if (bytes.size() != net_ip_filiter::kListBytes)
    return addresses;
  for (int slot = 0; slot < kSlots; ++slot)
    addresses.append(net_ip_filiter::slotAddress(bytes, slot));
  return addresses;
}

void CNetIPFiliter::appendRow(quint32 address)
{
  auto* tick = new QStandardItem;
  tick->setCheckable(true);
  tick->setCheckState(Qt::Unchecked);
  tick->setTextAlignment(Qt::AlignCenter);
  auto* dotted = new QStandardItem(QHostAddress(address).toString());
  dotted->setTextAlignment(Qt::AlignCenter);
  m_rows->appendRow({tick, dotted});
}

void CNetIPFiliter::showList(int list)
{
  m_rows->removeRows(0, m_rows->rowCount());
  for (quint32 address : listSlots(list)) {
    // Empty slots are skipped, so the slots A, 0, B show as two rows. The record keeps its gap
    // until Add or Delete stores the table and moves B to slot 1.
    if (address != 0)
      appendRow(address);
  }
  updateAdd();
}

QList<quint32> CNetIPFiliter::tableAddresses() const
{
  QList<quint32> addresses;
  for (int row = 0; row < m_rows->rowCount(); ++row)
    addresses.append(net_ip_filiter::parsed(m_rows->item(row, net_ip_filiter::kAddressColumn)->text()));
  return addresses;
}

void CNetIPFiliter::storeTable()
{
  CRecordRow* row = listRow(chosenList());
  // Starting from zeros marks the slots after the last row as empty, so a deleted address cannot
  // linger there.
  QByteArray bytes(net_ip_filiter::kListBytes, '\0');
  const QList<quint32> addresses = tableAddresses();
  for (int slot = 0; slot < kSlots && slot < addresses.size(); ++slot)
    net_ip_filiter::setSlotAddress(bytes, slot, addresses[slot]);
  row->setRawBytes(bytes);
}

bool CNetIPFiliter::isOwnAddress(quint32 address) const
{
  // The interfaces' own addresses, without a name look-up that would hold
  // the window on DNS.
  for (const QHostAddress& own : QNetworkInterface::allAddresses()) {
    bool isIpv4 = false;
    const quint32 value = own.toIPv4Address(&isIpv4);
    // The flag keeps out IPv6 addresses that have no IPv4 form.
    if (isIpv4 && value == address)
      return true;
  }
  return false;
}

void CNetIPFiliter::updateAdd()
{
  const QString typed = CNetAddressEdit::typed(m_address);
  // 0 marks an empty slot: 0.0.0.0 would vanish from the list.
  const bool usable = CNetAddressEdit::isComplete(typed) && net_ip_filiter::parsed(typed) != 0;
  m_add->setEnabled(m_enable->isChecked() && usable && m_rows->rowCount() < kSlots);
}

void CNetIPFiliter::onCurrentChangedIndexRestrictType(int position)
{
  if (position < 0 || !form().isLoaded())
    return;
  showList(chosenList());
}

void CNetIPFiliter::onAddIPAddress()
{
  const QString typed = CNetAddressEdit::typed(m_address);
  const quint32 address = net_ip_filiter::parsed(typed);
  // Repeats the conditions of the button, because the slot is public and can be called without it.
  if (!CNetAddressEdit::isComplete(typed) || address == 0 || m_rows->rowCount() >= kSlots || !form().isLoaded())
    return;
  if (isOwnAddress(address)) {
    FancyMessageBox::showMessage(tr("IP is HostIP!"));
    return;
  }
  const QList<quint32> banned = listSlots(kBlackList);
  const QList<quint32> trusted = listSlots(kWhiteList);
  for (int slot = 0; slot < kSlots; ++slot) {
    // Both lists are searched whichever is shown, so Add cannot put one address in both or twice
    // in the same one. The 0 of an empty or absent slot cannot match, since address 0 was refused
    // above.
    if (banned.value(slot) == address) {
      FancyMessageBox::showMessage(tr("IP is existed in BannedList !"));
      return;
    }
    if (trusted.value(slot) == address) {
      FancyMessageBox::showMessage(tr("IP is existed in TrustList !"));
      return;
    }
  }
  appendRow(address);
  storeTable();
  updateAdd();
}

void CNetIPFiliter::onDeleteIPAddress()
{
  QList<int> ticked;
  for (int row = 0; row < m_rows->rowCount(); ++row) {
    if (m_rows->item(row, net_ip_filiter::kNumberColumn)->checkState() == Qt::Checked)
      ticked.append(row);
  }
  if (ticked.isEmpty()) {
    FancyMessageBox::showMessage(tr("Please select one item!"));
    return;
  }
  // Removing from the bottom keeps the remaining row numbers valid: with rows 1 and 3 ticked,
  // removing 1 first would turn row 3 into row 2.
  for (auto row = ticked.crbegin(); row != ticked.crend(); ++row)
    m_rows->removeRow(*row);
  storeTable();
  updateAdd();
}

void CNetIPFiliter::onstateChanged(int state)
{
  if (state == Qt::PartiallyChecked)
    return;
  CNetFormLayout::setEnabled({m_restrictType, m_address, m_add, m_delete, m_table}, state == Qt::Checked);
  // Has to follow setEnabled, which enables Add with the rest even if the address field is empty
  // or the list full.
  updateAdd();
}

void CNetIPFiliter::onUpdateConfig(int type, long device, int channel, char* data)
{
  if (isOwnAnswer(type, device, channel))
    qDebug() << "updateIPFiliterConfig";
  CConfigPageBase::onUpdateConfig(type, device, channel, data);
}
