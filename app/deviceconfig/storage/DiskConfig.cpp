/*
 * Shows a device's disks and partitions in a table and sends operations on them: set type, format,
 * recover, partition. A load leaves its data in m_record, from which fillTable builds the rows; a
 * click on a row stores the selection. An operation button asks for confirmation, then
 * sendOperation writes six integers into the operation block of the same record and saves it. The
 * operation buttons are then off until onUpdateSaveOpertionStorageInfoResult or a new load ends
 * the wait. A load also clears the selection, so a row has to be clicked again after it.
 */
#include "DiskConfig.h"

#include "DiskPartitionWidget.h"
#include "TarskClient.h"
#include "deviceconfig/framework/BoundDevice.h"
#include "deviceconfig/framework/ConfigMessages.h"
#include "deviceconfig/framework/ConfigPageLayout.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/MessageBox.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QDebug>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtEndian>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace disk_config {

constexpr int kColumns = 7;
// Least widths in pixels, one per heading; fitColumns widens a column past its entry but does not
// go below it.
const int kColumnWidths[kColumns] = {60, 80, 80, 70, 70, 130, 130};
constexpr int kResultNoPower = -15;
constexpr int kResultTimeout = -4;
// Negative like the failures, yet handled as an operation that was carried out and needs the
// device restarted.
constexpr int kResultNeedsReboot = -100;

struct SButton {
  const char* text;
  void (CDiskConfig::*slot)();
};
// buildForm fills m_buttons in this order and onUpdateConfig picks one out by the index
// SnapshotDisk, so the rows and those indices must stay in step.
const SButton kButtons[CDiskConfig::kButtons] = {
    {QT_TRANSLATE_NOOP("CDiskConfig", "R/W Disk"), &CDiskConfig::onClickedBtnReadWriteDisk},
    {QT_TRANSLATE_NOOP("CDiskConfig", "Snapshot Disk"), &CDiskConfig::onClickedBtnSnapshotDisk},
    {QT_TRANSLATE_NOOP("CDiskConfig", "Read Only Disk"), &CDiskConfig::onClickedBtnReadOnlyDisk},
    {QT_TRANSLATE_NOOP("CDiskConfig", "Redundant Disk"), &CDiskConfig::onClickedBtnRedundantDisk},
    {QT_TRANSLATE_NOOP("CDiskConfig", "Format"), &CDiskConfig::onClickedBtnFormatDisk},
    {QT_TRANSLATE_NOOP("CDiskConfig", "Recover"), &CDiskConfig::onClickedBtnRecoverDisk},
    {QT_TRANSLATE_NOOP("CDiskConfig", "Partition"), &CDiskConfig::onClickedBtnPartitionDisk},
};

qint32 intIn(const QByteArray& record, int offset)
{
  return qFromLittleEndian<qint32>(record.constData() + offset);
}

}  // namespace disk_config

CDiskConfig::CDiskConfig(QWidget* parent) : CConfigPageBase(parent)
{
  setObjectName(QStringLiteral("CDiskConfig"));
  // The page's own array serves as the buffer, so intAt reads what a load left there, and what
  // sendOperation writes there is what a save sends.
  setConfigBuffer(CFG_TYPE_STORAGE, &m_record, kRecordSize);
  buildForm();
  // canSave() is one of the conditions in updateButtons, so a change of the save state has to
  // refresh the buttons.
  connect(this, &CConfigPageBase::saveStateChanged, this, &CDiskConfig::updateButtons);
  updateButtons();
}

void CDiskConfig::buildForm()
{
  using namespace disk_config;
  m_model = new QStandardItemModel(0, kColumns, this);
  m_model->setHorizontalHeaderLabels({tr("No."), tr("Type"), tr("Status"), tr("Total Size"), tr("Free Size"),
                                      tr("Record StartTime"), tr("Record EndTime")});
  m_table = new QTableView(this);
  m_table->setObjectName(QStringLiteral("tableViewDisk"));
  m_table->setModel(m_model);
  m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  m_table->horizontalHeader()->setStretchLastSection(true);
  m_table->verticalHeader()->hide();
  m_table->setSelectionMode(QAbstractItemView::SingleSelection);
  m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_table->setContextMenuPolicy(Qt::NoContextMenu);
  m_table->setMinimumSize(600, 300);
  fitColumns();
  connect(m_table, &QTableView::clicked, this, &CDiskConfig::onClickedTableViewDisk);

  auto* row = new QHBoxLayout;
  row->setSpacing(10);
  for (int which = 0; which < kButtons; ++which) {
    QToolButton* button = CConfigPageLayout::commonButton(tr(disk_config::kButtons[which].text), this);
    // The skin's style for buttons that follow a state.
    button->setObjectName(QStringLiteral("EnableToolButton"));
    button->setAccessibleName(button->text());
    connect(button, &QToolButton::clicked, this, disk_config::kButtons[which].slot);
    m_buttons[which] = button;
    row->addWidget(button);
  }
  row->addStretch(1);
  // Kept out of m_buttons, so updateButtons does not touch it and the page can be left while an
  // operation is pending.
  m_cancel = CConfigPageLayout::commonButton(tr("Cancel"), this);
  m_cancel->setAccessibleName(m_cancel->text());
  connect(m_cancel, &QToolButton::clicked, this, &CDiskConfig::returnToMainPanel);
  row->addWidget(m_cancel);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(40, 40, 40, 30);
  column->setSpacing(20);
  column->addWidget(m_table, 1);
  column->addLayout(row);
}

// Below 1024 the number stays in megabytes; from there on it is divided by 1024 and shown with two
// decimals. 1023 gives "1023MB", 1536 gives "1.50GB".
QString CDiskConfig::sizeText(qint64 megabytes)
{
  if (megabytes < 1024)
    return QStringLiteral("%1MB").arg(megabytes);
  return QString::asprintf("%0.2fGB", double(megabytes) * (1.0 / 1024));
}

// Reads eight little-endian 32-bit integers: year, month and day from the first three, hour,
// minute and second from the fifth to the seventh. Values that form no valid date and time are
// printed as they are, so a time of all zeros reads "0000-00-00 00:00:00".
QString CDiskConfig::timeText(const char* storageTime)
{
  qint32 v[8];
  for (int i = 0; i < 8; ++i)
    v[i] = qFromLittleEndian<qint32>(storageTime + 4 * i);
  const QDate date(v[0], v[1], v[2]);
  const QTime time(v[4], v[5], v[6]);
  if (date.isValid() && time.isValid())
    return QDateTime(date, time).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
  return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", v[0], v[1], v[2], v[4], v[5], v[6]);
}

qint32 CDiskConfig::intAt(int offset) const
{
  return qFromLittleEndian<qint32>(m_record + offset);
}

// The record holds at most 8 disks of 4 partitions: larger counts read
// nothing past it.
int CDiskConfig::diskCount() const
{
  return std::clamp<qint32>(intAt(kDiskCount), 0, kMostDisks);
}

int CDiskConfig::partitionCount(int slot) const
{
  return std::clamp<qint32>(intAt(kDisks + kDiskBytes * slot + kPartitionCount), 0, kMostPartitions);
}

// Adds up the offset disk by disk, then partition by partition. It checks no range, so callers
// must keep slot below kMostDisks and partition below kMostPartitions.
qint32 CDiskConfig::partitionField(int slot, int partition, int field) const
{
  return intAt(kDisks + kDiskBytes * slot + kPartitions + kPartitionBytes * partition + field);
}

void CDiskConfig::onUpdateConfig(int type, long device, int channel, char* data)
{
  if (!isOwnAnswer(type, device, channel))
    return;
  qDebug() << "Update StorageInfo";
  const QByteArray record(m_record, kRecordSize);
  fillTable(record);
  // The rows the selection came from have just been removed, and the same slot may now hold
  // another disk.
  clearSelection();
  m_buttons[SnapshotDisk]->setVisible(record.at(kSnapshotSupported) != 0);
  m_controlEnabled = record.at(kControlEnabled) != 0;
  // A load ends the wait as well as a result does, so the buttons do not depend on the result
  // alone.
  m_operationPending = false;
  CConfigPageBase::onUpdateConfig(type, device, channel, data);
  updateButtons();
}

void CDiskConfig::fillTable(const QByteArray& record)
{
  using disk_config::intIn;
  m_model->removeRows(0, m_model->rowCount());
  // Row 0 stands for no partition: its slot and partition are -1, and its two sizes are filled in
  // after the loop, once the sums are known.
  appendRow({tr("All"), tr("--"), QString(), QString(), QString(), QString(), QString()}, -1, -1);
  qint64 totalSum = 0;
  qint64 freeSum = 0;
  const int disks = std::clamp<qint32>(intIn(record, kDiskCount), 0, kMostDisks);
  for (int slot = 0; slot < disks; ++slot) {
    const int disk = kDisks + kDiskBytes * slot;
    const int partitions = std::clamp<qint32>(intIn(record, disk + kPartitionCount), 0, kMostPartitions);
    for (int p = 0; p < partitions; ++p) {
      const int entry = disk + kPartitions + kPartitionBytes * p;
      const qint32 partitionType = intIn(record, entry + kType);
      // A type above Snapshot gets no row and is left out of the sums. A value that passes here
      // but matches no case below is listed as "Unknow".
      if (partitionType > Snapshot)
        continue;
      QString typeName;
      switch (partitionType) {
      // The device family's own spellings.
      case ReadWrite: typeName = tr("Read/Wirte"); break;
      case ReadOnly: typeName = tr("Read Only"); break;
      case Redundant: typeName = tr("Redundant"); break;
      case Snapshot: typeName = tr("Snapshot"); break;
      default: typeName = tr("Unknow"); break;
      }
      const qint32 total = intIn(record, entry + kTotalMB);
      const qint32 free = intIn(record, entry + kFreeMB);
      // The sums are 64-bit, since the 32-bit sizes of several large partitions can exceed 32 bits
      // together.
      totalSum += total;
      freeSum += free;
      // Both parts count from 1: physical number 0 with p = 1 gives "1-2". The physical number is
      // widened first so that adding 1 cannot overflow. A skipped partition leaves a gap in the
      // numbering, because p is its place in the record.
      const QString number = QStringLiteral("%1-%2").arg(qint64(intIn(record, disk + kPhysicalNo)) + 1).arg(p + 1);
      appendRow({number, typeName, intIn(record, entry + kStatus) == 0 ? tr("Normal") : tr("Error"), sizeText(total),
                 sizeText(free), timeText(record.constData() + entry + kRecordStart),
                 timeText(record.constData() + entry + kRecordEnd)},
                slot, p);
    }
  }
  m_model->item(0, 3)->setText(sizeText(totalSum));
  m_model->item(0, 4)->setText(sizeText(freeSum));
  fitColumns();
}

// The columns keep their widths unless a text needs more (sizes of many
// gigabytes, full times, translated headings): then they grow to it.
void CDiskConfig::fitColumns()
{
  for (int column = 0; column < disk_config::kColumns; ++column) {
    // QTableView makes sizeHintForColumn protected, while it is public in QAbstractItemView; hence
    // the base pointer.
    const QAbstractItemView* view = m_table;
    const int needed = std::max(view->sizeHintForColumn(column), m_table->horizontalHeader()->sectionSizeHint(column));
    m_table->setColumnWidth(column, std::max(disk_config::kColumnWidths[column], needed));
  }
}

void CDiskConfig::appendRow(const QStringList& texts, int slot, int partition)
{
  QList<QStandardItem*> items;
  for (const QString& text : texts) {
    auto* item = new QStandardItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    item->setEditable(false);
    items.append(item);
  }
  // The first item carries the record position for the whole row; onClickedTableViewDisk goes to
  // column 0 whichever cell was clicked.
  items.first()->setData(slot, kSlotRole);
  items.first()->setData(partition, kPartitionRole);
  m_model->appendRow(items);
}

void CDiskConfig::clearSelection()
{
  m_selectedDisk = -1;
  m_selectedPartition = -1;
  m_selectedSlot = -1;
}

bool CDiskConfig::hasSelection() const
{
  return m_selectedDisk != -1 && m_selectedPartition != -1 && m_selectedSlot != -1;
}

void CDiskConfig::onClickedTableViewDisk(const QModelIndex& index)
{
  if (!index.isValid())
    return;
  const QModelIndex first = index.siblingAtColumn(0);
  const QString text = first.data(Qt::DisplayRole).toString();
  // Cleared before the text is parsed, so a click on the "All" row drops the earlier selection
  // instead of keeping it.
  clearSelection();
  if (text.isEmpty())
    return;
  int disk = 0;
  int partition = 0;
  // Two numbers must be read: "2-1" selects disk 1 and partition 0, whereas "All" yields none and
  // selects nothing.
  if (std::sscanf(text.toLatin1().constData(), "%d-%d", &disk, &partition) != 2 || disk < 1 || partition < 1)
    return;
  m_selectedDisk = disk - 1;
  m_selectedPartition = partition - 1;
  // The slot comes from the item, not from the text: the text shows the physical number, which may
  // differ from the disk's place in the record.
  m_selectedSlot = first.data(kSlotRole).toInt();
}

bool CDiskConfig::confirmed(const QString& text) const
{
  return CMessageBox::question(QApplication::activeWindow(), tr("Prompt"), text, CConfigMessages::yes(),
                               CConfigMessages::no(), QString(), 0, -1, 0) == 0;
}

void CDiskConfig::runOperation(const QString& question, EAction action, int newType)
{
  if (!hasSelection()) {
    FancyMessageBox::showMessage(tr("Please select a storage!"));
    return;
  }
  if (!confirmed(question))
    return;
  // The members are read after the question closes. If a load cleared the selection meanwhile, the
  // slot is -1 and sendOperation returns without sending.
  sendOperation(action, m_selectedSlot, m_selectedPartition, newType, 0, 0);
}

void CDiskConfig::sendOperation(EAction action, int slot, int partition, int newType, int recordMB, int pictureMB)
{
  // The box ran an event loop: a load may have come and gone meanwhile.
  if (slot < 0 || slot >= kMostDisks)
    return;
  std::memset(m_record + kOperation, 0, kOperationBytes);
  // The order is the layout of the operation block, four bytes apart: action at 0, slot at 4,
  // partition at 8, new type at 12, then the two sizes at 16 and 20. Setting slot 2, partition 1
  // to ReadOnly writes SetType, 2, 1, ReadOnly, 0, 0.
  const qint32 fields[] = {action, slot, partition, newType, recordMB, pictureMB};
  for (int i = 0; i < 6; ++i)
    qToLittleEndian<qint32>(fields[i], m_record + kOperation + 4 * i);
  onSaveConfig();
  // If no save went out, no result will follow, so the buttons must not be switched off to wait
  // for one.
  if (saveSent()) {
    m_operationPending = true;
    updateButtons();
  }
}

void CDiskConfig::onSaveConfig()
{
  CConfigPageBase::onSaveConfig();
}

void CDiskConfig::onClickedBtnReadWriteDisk()
{
  runOperation(tr("This Operation will Set the Storage Equipment As Work Disk ,can be read or written"), SetType,
               ReadWrite);
}

void CDiskConfig::onClickedBtnSnapshotDisk()
{
  runOperation(tr("This Operation will Set the Storage Equipment As Snapshot Disk, and Store Snapshot Only, Are You "
                  "Sure to Execute?"),
               SetType, Snapshot);
}

void CDiskConfig::onClickedBtnReadOnlyDisk()
{
  runOperation(tr("This Operation will Set the Storage Equipment Read Only, All the Video Record will not be Covered, "
                  "Are You Sure to Execute?"),
               SetType, ReadOnly);
}

void CDiskConfig::onClickedBtnRedundantDisk()
{
  runOperation(tr("This Operation will Set the Storage Equipment As Redundant Disk, and Store Redundancy Only, Are "
                  "You Sure to Execute?"),
               SetType, Redundant);
}

void CDiskConfig::onClickedBtnFormatDisk()
{
  runOperation(tr("This Operation Will Clear All Video Record In the Storage Equipment, Click OK to Continue, Click "
                  "Cancel to Suspend"),
               Format, 0);
}

void CDiskConfig::onClickedBtnRecoverDisk()
{
  runOperation(tr("Are You Sure to Execute?"), Recover, 0);
}

void CDiskConfig::onClickedBtnPartitionDisk()
{
  // The slot is also checked against the upper bound here, because partitionField below uses it as
  // an offset into the record.
  if (!hasSelection() || m_selectedSlot >= kMostDisks) {
    FancyMessageBox::showMessage(tr("Please select a storage!"));
    return;
  }
  const int slot = m_selectedSlot;
  const int partitions = partitionCount(slot);
  // One read-only partition, the selected one or another on the disk, bars the whole disk from
  // being partitioned anew.
  bool readOnly = m_selectedPartition < kMostPartitions && partitionField(slot, m_selectedPartition, kType) == ReadOnly;
  qint64 recordMB = 0;
  qint64 pictureMB = 0;
  for (int p = 0; p < partitions; ++p) {
    const qint32 type = partitionField(slot, p, kType);
    readOnly = readOnly || type == ReadOnly;
    // Splits the disk into picture and record space for the dialog: 500000 MB of ReadWrite and
    // 100000 MB of Snapshot give 500000, 100000 and a total of 600000.
    if (type == Snapshot)
      pictureMB = partitionField(slot, p, kTotalMB);
    else
      recordMB += partitionField(slot, p, kTotalMB);
  }
  if (readOnly) {
    FancyMessageBox::showMessage(tr("Just read the disk can not be partitioned"));
    return;
  }
  CDiskPartitionWidget dialog;
  // The dialog holds 32-bit sizes: a disk beyond them shows its limit.
  const auto clamped = [](qint64 value) { return int(std::clamp<qint64>(value, INT32_MIN, INT32_MAX)); };
  dialog.recordSizeMB = clamped(recordMB);
  dialog.pictureSizeMB = clamped(pictureMB);
  dialog.totalSizeMB = clamped(recordMB + pictureMB);
  if (dialog.exec() != QDialog::Accepted)
    return;
  if (!confirmed(tr("Are You Sure to Execute?")))
    return;
  // The operation concerns the whole disk, so partition and type are sent as 0. The slot was
  // copied before the dialogs opened, so a selection cleared since then does not change it.
  sendOperation(Partition, slot, 0, 0, dialog.recordSizeMB, dialog.pictureSizeMB);
}

// Ends the wait for an operation. The device and type must match; the channel is ignored. A result
// of zero or more counts as success, and the negative ones are told apart in the switch.
void CDiskConfig::onUpdateSaveOpertionStorageInfoResult(long device, int, int type, int result)
{
  if (device != g_configDeviceId || type != configType())
    return;
  m_operationPending = false;
  updateButtons();
  if (result >= 0) {
    FancyMessageBox::showMessage(tr("Save success"));
    // Loads the record again so that the table shows what the operation changed.
    emit getConfigByRefush(CFG_TYPE_STORAGE, buffer(), kRecordSize);
    return;
  }
  switch (result) {
  case disk_config::kResultNeedsReboot: {
    // m_record still holds the action that sendOperation wrote, which picks the message.
    const qint32 action = intAt(kOperation);
    if (action == Partition)
      FancyMessageBox::showMessage(tr("Partition success,Need to reboot!"));
    else if (action == Format)
      FancyMessageBox::showMessage(tr("Format has finished!"));
    else
      FancyMessageBox::showMessage(tr("Save success!"));
    Tarsk_Client_RebootDevice(int32_t(device));
    break;
  }
  case disk_config::kResultNoPower: FancyMessageBox::showMessage(tr("No power")); break;
  case disk_config::kResultTimeout: FancyMessageBox::showMessage(tr("Timeout")); break;
  default: FancyMessageBox::showMessage(tr("Save config failed!")); break;
  }
}

// The operation buttons go on and off together: the device must permit control, no operation may
// be pending, and a save must be possible. Call this after a change to one of the three.
void CDiskConfig::updateButtons()
{
  // Also off while no save may go: an operation asked then would send nothing.
  const bool enabled = m_controlEnabled && !m_operationPending && canSave();
  for (QToolButton* button : m_buttons)
    button->setEnabled(enabled);
}
