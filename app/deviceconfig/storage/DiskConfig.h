// The disk page: the bound device's disks and their partitions in a table
// (type 32, read for the whole device), and the operations on a partition
// or disk: set its type (read-write, snapshot, read-only, redundant),
// format, recover, and split a disk into a record and a picture partition.
// An operation goes as the record sent back with its operation block filled
// in; the device's answer comes through the hub's storage result.
#pragma once

#include "deviceconfig/framework/ConfigPageBase.h"

#include <QByteArray>
#include <QString>

class QStandardItemModel;
class QTableView;
class QToolButton;

class CDiskConfig : public CConfigPageBase {
  Q_OBJECT

public:
  static constexpr int kRecordSize = 4968;
  // The record's layout.
  static constexpr int kSnapshotSupported = 0;  // byte
  static constexpr int kControlEnabled = 1;     // byte
  static constexpr int kDiskCount = 4;
  static constexpr int kDisks = 8;
  static constexpr int kDiskBytes = 616;
  static constexpr int kMostDisks = 8;
  static constexpr int kPhysicalNo = 0;         // in a disk entry
  static constexpr int kPartitionCount = 4;
  static constexpr int kPartitions = 8;
  static constexpr int kPartitionBytes = 152;
  static constexpr int kMostPartitions = 4;
  static constexpr int kType = 0;               // in a partition entry
  static constexpr int kTotalMB = 8;
  static constexpr int kFreeMB = 12;
  static constexpr int kStatus = 16;
  static constexpr int kRecordStart = 24;
  static constexpr int kRecordEnd = 56;
  static constexpr int kOperation = 4936;
  static constexpr int kOperationBytes = 32;

  // Partition types; types above Snapshot are not listed.
  enum EDiskType { ReadWrite = 0, ReadOnly = 1, Unnamed = 2, Redundant = 3, Snapshot = 4 };
  enum EAction { SetType = 0, Recover = 1, Partition = 2, Format = 3 };
  // The operation buttons, in the order of the button row.
  enum EButton { RWDisk, SnapshotDisk, ReadOnlyDisk, RedundantDisk, FormatDisk, RecoverDisk, PartitionDisk, kButtons };
  // Item roles on a row's first cell.
  static constexpr int kSlotRole = Qt::UserRole + 1;
  static constexpr int kPartitionRole = Qt::UserRole + 2;

  explicit CDiskConfig(QWidget* parent = nullptr);

  // "512MB" below 1024 MB, "1.50GB" from there on.
  static QString sizeText(qint64 megabytes);
  // A StorageTime (eight 32-bit ints) as "yyyy-MM-dd hh:mm:ss", or its six
  // numbers raw when they are no date and time.
  static QString timeText(const char* storageTime);

  QTableView* table() const { return m_table; }
  QStandardItemModel* model() const { return m_model; }
  QToolButton* button(EButton which) const { return m_buttons[which]; }
  QToolButton* cancelButton() const { return m_cancel; }
  int selectedDisk() const { return m_selectedDisk; }
  int selectedPartition() const { return m_selectedPartition; }
  int selectedSlot() const { return m_selectedSlot; }
  // An operation was sent and its answer has not come yet.
  bool isOperationPending() const { return m_operationPending; }

signals:
  // Reads the record again after an operation, as getConfig does.
  void getConfigByRefush(int type, char* buffer, int size);

public slots:
  void onUpdateConfig(int type, long device, int channel, char* data) override;
  void onSaveConfig() override;
  void onClickedTableViewDisk(const QModelIndex& index);
  void onClickedBtnReadWriteDisk();
  void onClickedBtnSnapshotDisk();
  void onClickedBtnReadOnlyDisk();
  void onClickedBtnRedundantDisk();
  void onClickedBtnFormatDisk();
  void onClickedBtnRecoverDisk();
  void onClickedBtnPartitionDisk();
  // The result of a save of the disk record or of a disk operation.
  void onUpdateSaveOpertionStorageInfoResult(long device, int channel, int type, int result);

private:
  void buildForm();
  void fillTable(const QByteArray& record);
  void fitColumns();
  void appendRow(const QStringList& texts, int slot, int partition);
  void clearSelection();
  bool hasSelection() const;
  // Asks in the "Prompt" box; true on "Yes".
  bool confirmed(const QString& text) const;
  // The operation on the selected partition, after the question.
  void runOperation(const QString& question, EAction action, int newType);
  // Zeroes the operation block and fills it; then sends the record.
  void sendOperation(EAction action, int slot, int partition, int newType, int recordMB, int pictureMB);
  void updateButtons();
  // Counts and fields of the page's record, clamped to what it holds.
  int diskCount() const;
  int partitionCount(int slot) const;
  qint32 partitionField(int slot, int partition, int field) const;
  qint32 intAt(int offset) const;

  char* m_record = nullptr;
  QStandardItemModel* m_model;
  QTableView* m_table;
  QToolButton* m_buttons[kButtons];
  QToolButton* m_cancel;
  int m_selectedDisk = -1;
  int m_selectedPartition = -1;
  int m_selectedSlot = -1;
  bool m_controlEnabled = false;   // the device allows the operations
  bool m_operationPending = false;
};
