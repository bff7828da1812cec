/*
 * Edits the alarm links held in a binary record that the caller passes in and that the panel
 * writes to directly. The record has one block per alarm kind, and the combo box selects the block
 * shown. load turns a block into table rows and save writes the rows back; changing the kind saves
 * the old block before loading the new one. New links come from double-clicks in the device tree.
 * The record must stay valid for as long as the panel points to it.
 */
#include "AlarmLinkPanel.h"

#include "AlarmLinkDelegate.h"
#include "TarskRecords.h"
#include "gateway/GlobalLogic.h"
#include "widgets/ItemOperationWidget.h"
#include "widgets/ModelManager.h"
#include "widgets/Skin.h"

#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <QtEndian>

#include <algorithm>

namespace {

constexpr int kLinkCountOffset = 4;
constexpr int kLinkFirstRowOffset = 8;
// A row is six 32-bit numbers: device, channel, one written as 0, window, preset and stay time.
// Row 2 of a block starts at 8 + 2 * 24 = 56.
constexpr int kLinkRowBytes = 24;
constexpr int kDefaultStaySeconds = 20;
constexpr int kInputSelector = 1;
constexpr int kDeviceIdRole = Qt::UserRole + 1;
constexpr int kChannelRole = Qt::UserRole + 2;

// Reads byte by byte order rather than through a cast, so the result does not depend on the
// machine's byte order or on the address being aligned.
int32_t readLinkInt(const char* at)
{
  return qFromLittleEndian<qint32>(at);
}

void writeLinkInt(char* at, int32_t value)
{
  qToLittleEndian<qint32>(value, at);
}

QTableWidgetItem* linkCell(const QString& text)
{
  auto* item = new QTableWidgetItem(text);
  item->setTextAlignment(Qt::AlignCenter);
  return item;
}

// The dash keeps the pairs apart: device 1 with channel 23 gives "1-23", device 12 with channel 3
// gives "12-3".
QString linkKey(long device, int channel)
{
  return QStringLiteral("%1-%2").arg(device).arg(channel);
}

}  // namespace

CAlarmLinkPanel::CAlarmLinkPanel(QWidget* parent) : QFrame(parent)
{
  buildForm();
  connect(m_cmbAlarmType, &QComboBox::currentIndexChanged, this, &CAlarmLinkPanel::onPolicyAlarmType);
  connect(m_deviceTree, &QTreeView::doubleClicked, this, &CAlarmLinkPanel::onTreeDoubleClicked);
}

void CAlarmLinkPanel::buildForm()
{
  setMinimumHeight(285);
  auto* listLabel = new QLabel(tr("Link List"));
  listLabel->setObjectName(QStringLiteral("label_4"));
  m_linkList = new QTableWidget(0, CAlarmLinkDelegate::ColumnCount);
  m_linkList->setObjectName(QStringLiteral("m_linkList"));
  m_linkList->setHorizontalHeaderLabels(
      {tr("Device"), tr("Channel"), tr("Window"), tr("Preset Point"), tr("Stay Time"), QString()});
  m_linkList->setColumnWidth(CAlarmLinkDelegate::DeviceColumn, 140);
  m_linkList->setColumnWidth(CAlarmLinkDelegate::ChannelColumn, 180);
  m_linkList->horizontalHeader()->setStretchLastSection(true);
  m_linkList->verticalHeader()->hide();
  m_linkList->setItemDelegate(new CAlarmLinkDelegate(m_linkList));

  auto* deviceLabel = new QLabel(tr("Link Device"));
  deviceLabel->setObjectName(QStringLiteral("label"));
  m_deviceTree = new QTreeView;
  m_deviceTree->setObjectName(QStringLiteral("m_deviceTree"));
  m_deviceTree->setFixedWidth(150);
  m_deviceTree->setHeaderHidden(true);
  m_deviceTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The tree shows a model obtained from the manager; setModel does not make the view its owner.
  m_deviceTree->setModel(CModelManager::instance()->getModel(LiveTreeModel));

  m_widgetAlarmType = new QWidget;
  m_widgetAlarmType->setObjectName(QStringLiteral("m_widgetAlarmType"));
  m_lbAlarmType = new QLabel(tr("Alarm Type"));
  m_lbAlarmType->setObjectName(QStringLiteral("m_lbAlarmType"));
  m_cmbAlarmType = new QComboBox;
  m_cmbAlarmType->setObjectName(QStringLiteral("m_cmbAlarmType"));
  m_cmbAlarmType->setMinimumWidth(90);
  auto* typeRow = new QHBoxLayout(m_widgetAlarmType);
  typeRow->setContentsMargins(0, 0, 0, 0);
  typeRow->addWidget(m_lbAlarmType);
  typeRow->addWidget(m_cmbAlarmType);
  typeRow->addStretch();

  auto* configLabel = new QLabel(tr("Link Config"));
  configLabel->setObjectName(QStringLiteral("label_3"));
  auto* configPanel = new QFrame;
  configPanel->setObjectName(QStringLiteral("m_recordConfPanel_2"));

  auto* grid = new QGridLayout(this);
  grid->addWidget(m_widgetAlarmType, 0, 0, 1, 2);
  grid->addWidget(listLabel, 1, 0);
  grid->addWidget(deviceLabel, 1, 1);
  grid->addWidget(m_linkList, 2, 0);
  grid->addWidget(m_deviceTree, 2, 1);
  grid->addWidget(configLabel, 3, 0, 1, 2);
  grid->addWidget(configPanel, 4, 0, 1, 2);
}

// Replaces the record without saving the table, so edits not yet written to the earlier record are
// dropped. load is called directly because the combo's signals are blocked here, and without it
// nothing would appear when the index stays at 0.
void CAlarmLinkPanel::setLinkRecord(int unit, int subUnit, int inputSelector, char* record)
{
  m_unit = unit;
  m_subUnit = subUnit;
  m_record = record;
  // The combo's own change must not save the table into a block of the
  // record just handed over.
  m_currentKind = -1;
  const QSignalBlocker quiet(m_cmbAlarmType);
  changeAlarmTypeCmb(inputSelector);
  m_cmbAlarmType->setCurrentIndex(0);
  load();
}

// The two lists differ in length, one entry against three, so the count is enough to tell whether
// the right one is already in place. Each entry's data is the number of its block in the record.
void CAlarmLinkPanel::changeAlarmTypeCmb(int inputSelector)
{
  const int wanted = inputSelector == kInputSelector ? 1 : 3;
  if (m_cmbAlarmType->count() == wanted)
    return;
  const QSignalBlocker quiet(m_cmbAlarmType);
  m_cmbAlarmType->clear();
  if (inputSelector == kInputSelector) {
    m_cmbAlarmType->addItem(tr("IO Alarm"), 0);
  } else {
    m_cmbAlarmType->addItem(tr("Motion Detect"), 0);
    m_cmbAlarmType->addItem(tr("Camera Masking"), 1);
    m_cmbAlarmType->addItem(tr("Video Loss"), 2);
  }
}

// Blocks lie one after another, so kind 2 starts two block lengths into the record. Without a
// record, or with kind -1, the result is null, and both load and save then leave the record alone.
char* CAlarmLinkPanel::block(int kind) const
{
  return m_record && kind >= 0 ? m_record + kind * kBlockBytes : nullptr;
}

void CAlarmLinkPanel::load()
{
  m_linkList->setRowCount(0);
  // An empty combo has no data, and toInt would turn that into 0, a real block; hence the explicit
  // -1.
  const int kind = m_cmbAlarmType->currentData().isValid() ? m_cmbAlarmType->currentData().toInt() : -1;
  const char* rows = block(kind);
  if (!rows)
    return;
  // Remembers whose rows the table holds, because by the next change the combo already shows
  // another kind.
  m_currentKind = kind;
  // A count past nine would walk out of the block.
  const int count = std::clamp<int>(readLinkInt(rows + kLinkCountOffset), 0, kMaxRows);
  for (int r = 0; r < count; ++r) {
    const char* row = rows + kLinkFirstRowOffset + kLinkRowBytes * r;
    addLinkRow(readLinkInt(row), readLinkInt(row + 4), readLinkInt(row + 12), readLinkInt(row + 16), readLinkInt(row + 20));
  }
}

// Writes the count and that many rows; the block's first four bytes and any rows behind the count
// keep their old contents.
void CAlarmLinkPanel::save(int kind)
{
  char* rows = block(kind);
  if (!rows)
    return;
  const int count = std::min(m_linkList->rowCount(), kMaxRows);
  writeLinkInt(rows + kLinkCountOffset, count);
  for (int r = 0; r < count; ++r) {
    char* row = rows + kLinkFirstRowOffset + kLinkRowBytes * r;
    const QTableWidgetItem* device = m_linkList->item(r, CAlarmLinkDelegate::DeviceColumn);
    writeLinkInt(row, device->data(kDeviceIdRole).toInt());
    writeLinkInt(row + 4, device->data(kChannelRole).toInt());
    writeLinkInt(row + 8, 0);
    // The table counts windows from 1 and the record from 0, so a shown 3 is stored as 2.
    // addLinkRow adds the 1 again.
    writeLinkInt(row + 12, m_linkList->item(r, CAlarmLinkDelegate::WindowColumn)->text().toInt() - 1);
    writeLinkInt(row + 16, CAlarmLinkDelegate::presetOf(m_linkList->item(r, CAlarmLinkDelegate::PresetColumn)->text()));
    writeLinkInt(row + 20, m_linkList->item(r, CAlarmLinkDelegate::StayColumn)->text().toInt());
  }
}

// Takes channel and window counted from 0, as the record has them. If the device's information
// cannot be had, no row is added.
void CAlarmLinkPanel::addLinkRow(long device, int channel, int window, int preset, int staySeconds)
{
  Tarsk_DeviceInfo info{};
  if (CGlobalLogic::instance()->getDeviceInfo(static_cast<int>(device), &info) < 0)
    return;
  // Ensures the name ends within its array before it is read as a C string.
  info.Name[sizeof(info.Name) - 1] = '\0';
  const int row = m_linkList->rowCount();
  m_linkList->insertRow(row);
  QTableWidgetItem* name = linkCell(QString::fromLocal8Bit(info.Name));
  // The device cell carries the row's identity: the key for rowOf, and the two numbers that save
  // writes. The name shown plays no part in either.
  name->setData(Qt::UserRole, linkKey(device, channel));
  name->setData(kDeviceIdRole, static_cast<qlonglong>(device));
  name->setData(kChannelRole, channel);
  name->setFlags(name->flags() & ~Qt::ItemIsEditable);
  m_linkList->setItem(row, CAlarmLinkDelegate::DeviceColumn, name);
  QTableWidgetItem* channelItem = linkCell(QString::number(channel + 1));
  channelItem->setFlags(channelItem->flags() & ~Qt::ItemIsEditable);
  m_linkList->setItem(row, CAlarmLinkDelegate::ChannelColumn, channelItem);
  m_linkList->setItem(row, CAlarmLinkDelegate::WindowColumn, linkCell(QString::number(window + 1)));
  m_linkList->setItem(row, CAlarmLinkDelegate::PresetColumn, linkCell(CAlarmLinkDelegate::presetText(preset)));
  m_linkList->setItem(row, CAlarmLinkDelegate::StayColumn, linkCell(QString::number(staySeconds)));

  auto* remove = new QToolButton;
  remove->setIcon(QIcon(skinPath() + QStringLiteral("/buttons/tab_close.png")));
  remove->setToolTip(tr("Delete"));
  remove->setAccessibleName(tr("Delete"));
  remove->setStyleSheet(QStringLiteral("QToolButton{border:0px solid white;color:#666666;background:rgba(0,0,0,0);}"
                                       "QToolButton:hover{color:blue;}"));
  // All rows share one slot, which works out the row from the button's position when clicked. A
  // row number fixed here would be wrong once an earlier row is deleted.
  connect(remove, &QToolButton::clicked, this, &CAlarmLinkPanel::onDeletePolicy);
  // In a holder of its own, as the other tables' row buttons: screen readers
  // then find the button in its cell.
  auto* cell = new CItemOperationWidget;
  cell->layout()->setAlignment(Qt::AlignCenter);
  cell->addWidget(remove);
  m_linkList->setCellWidget(row, CAlarmLinkDelegate::DeleteColumn, cell);
}

int CAlarmLinkPanel::rowOf(long device, int channel) const
{
  const QString key = linkKey(device, channel);
  for (int row = 0; row < m_linkList->rowCount(); ++row)
    if (m_linkList->item(row, CAlarmLinkDelegate::DeviceColumn)->data(Qt::UserRole).toString() == key)
      return row;
  return -1;
}

void CAlarmLinkPanel::onTreeDoubleClicked(QModelIndex index)
{
  long device = 0;
  int channel = 0;
  const int kind = index.data(ItemRole::Kind).toInt();
  if (kind == ChannelItemKind) {
    device = index.data(ItemRole::ChannelDeviceId).toLongLong();
    channel = index.data(ItemRole::Id).toInt();
  } else if (kind == DeviceItemKind && index.data(ItemRole::SingleChannel).toInt() == 1) {
    // A device with a single channel can be linked through its own entry; channel then keeps its
    // starting value 0.
    device = index.data(ItemRole::Id).toLongLong();
  } else {
    return;
  }
  if (!index.isValid() || m_linkList->rowCount() >= kMaxRows)
    return;
  // A channel can be linked once per alarm kind, as the table holds the rows of one kind at a
  // time.
  if (rowOf(device, channel) >= 0) {
    qDebug() << "Channel Has Linked!";
    return;
  }
  // With windows 1 and 4 in use the highest is 4, which counted from 0 is the fifth window, so the
  // new row shows 5. The gap at 2 and 3 is not filled. An empty table gives window 1, and once 9
  // is in use the next row gets 9 again.
  int highestWindow = 0;
  for (int row = 0; row < m_linkList->rowCount(); ++row)
    highestWindow = std::max(highestWindow, m_linkList->item(row, CAlarmLinkDelegate::WindowColumn)->text().toInt());
  // The next window after the highest used, stored counted from 0.
  const int window = std::min(highestWindow, kMaxRows - 1);
  addLinkRow(device, channel, window, 0, kDefaultStaySeconds);
}

void CAlarmLinkPanel::onDeletePolicy()
{
  auto* button = qobject_cast<QWidget*>(sender());
  if (!button)
    return;
  // indexAt expects viewport coordinates, so the button's centre is translated from its own cell
  // first.
  const QModelIndex at = m_linkList->indexAt(button->mapTo(m_linkList->viewport(), button->rect().center()));
  if (at.isValid())
    m_linkList->removeRow(at.row());
  // Leaves no cell current, so the row that moves up is not selected in place of the deleted one.
  m_linkList->setCurrentCell(-1, -1);
}

// save must come first, since load empties the table. Going from "Motion Detect" to "Video Loss"
// writes block 0 and then reads block 2.
void CAlarmLinkPanel::onPolicyAlarmType(int)
{
  // The rows typed for the kind shown so far go into that kind's block only.
  save(m_currentKind);
  load();
}
