// The disk page over the real core and the device emulator: what the table
// lists (sizes, times, types, the "All" sums, counts beyond the record),
// which rows select a partition, what each operation sends after its
// question, the partition operation with its dialog, and what the page does
// with the device's answers (a new read, a restart, the failure texts).
#include "deviceconfig/DeviceConfigTestSupport.h"

#include "AppTestSupport.h"
#include "deviceconfig/DeviceConfigWidget.h"
#include "deviceconfig/framework/ConfigFunctionId.h"
#include "deviceconfig/framework/DeviceConfigPanel.h"
#include "deviceconfig/storage/DiskConfig.h"
#include "deviceconfig/storage/DiskPartitionWidget.h"

#include <QApplication>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QtEndian>

#include <functional>

namespace disk_config_test {

using D = CDiskConfig;
// The same number as the command 8196 in worldEntry(); JSON has no hexadecimal numbers, so the two
// must be changed together.
constexpr int kDiskBlock = 0x2004;

// Empty time lists leave their fields zero in the record.
struct SPartition {
  qint32 type, totalMB, freeMB, status;
  std::vector<qint32> start = {}, end = {};  // year, month, day, -, hour, minute, second, -
};
// The count is written as given, apart from the number of partitions listed, so a record can claim
// 200 and hold 4.
struct SDisk {
  qint32 physicalNo;
  qint32 partitionCount;
  std::vector<SPartition> partitions;
};

// Starts from a zeroed record and writes the given fields as little-endian 32-bit values at the
// page's own offsets. diskCount is stored as passed, not taken from the list, and slots without an
// entry stay zero. The lists must fit the slots a record has, since the offsets are computed
// without a limit.
QByteArray diskRecord(char snapshot, char control, qint32 diskCount, const std::vector<SDisk>& disks)
{
  QByteArray r(D::kRecordSize, '\0');
  r[0] = snapshot;
  r[1] = control;
  qToLittleEndian(diskCount, r.data() + D::kDiskCount);
  for (size_t slot = 0; slot < disks.size(); ++slot) {
    char* disk = r.data() + D::kDisks + D::kDiskBytes * int(slot);
    qToLittleEndian(disks[slot].physicalNo, disk);
    qToLittleEndian(disks[slot].partitionCount, disk + D::kPartitionCount);
    for (size_t p = 0; p < disks[slot].partitions.size(); ++p) {
      const SPartition& part = disks[slot].partitions[p];
      char* entry = disk + D::kPartitions + D::kPartitionBytes * int(p);
      qToLittleEndian(part.type, entry + D::kType);
      qToLittleEndian(part.totalMB, entry + D::kTotalMB);
      qToLittleEndian(part.freeMB, entry + D::kFreeMB);
      qToLittleEndian(part.status, entry + D::kStatus);
      for (size_t i = 0; i < part.start.size(); ++i)
        qToLittleEndian(part.start[i], entry + D::kRecordStart + 4 * int(i));
      for (size_t i = 0; i < part.end.size(); ++i)
        qToLittleEndian(part.end[i], entry + D::kRecordEnd + 4 * int(i));
    }
  }
  return r;
}

// Wraps a record as the emulator's configuration entry, with its bytes as hex text.
QByteArray worldEntry(const QByteArray& record)
{
  return R"({"command": 8196, "channel": -1, "size": 4968, "hex": ")" + record.toHex() + R"("})";
}

// The recorder: a count of 200 disks (the record holds 8); disk 1 with a
// read-write partition of 600 MB, one of an unknown kind 7, one of kind 2 in
// error; a disk numbered -1 whose four partitions (of 200) have no size.
QByteArray recorderDisks()
{
  // Disk number -1 is shown as 0, so these four become the rows 0-1 to 0-4, which cannot be
  // selected.
  const std::vector<SPartition> unnumbered(4, SPartition{D::ReadOnly, 0, 0, 0});
  return diskRecord(0, 1, 200,
                    {{0, 3,
                      {{D::ReadWrite, 600, 600, 0, {2026, 3, 4, 0, 5, 6, 7, 0}, {2026, 12, 31, 0, 23, 59, 58, 0}},
                       {7, 5000, 5000, 0},
                       {D::Unnamed, 600, 1023, 1, {2026, 2, 30, 0, 1, 2, 3, 0}}}},
                     {-1, 200, unnumbered}});
}

// The network recorder: one disk whose second partition is read only.
QByteArray readOnlyDisks()
{
  // The table adds 1 to the disk number, so disk 4 gives the rows 5-1 and 5-2.
  return diskRecord(1, 1, 1, {{4, 2, {{D::ReadWrite, 2000, 100, 0}, {D::ReadOnly, 1000, 1000, 0}}}});
}

// Reads one 32-bit field of the operation block. The tests use 0 for the action, 1 and 2 for the
// disk and partition counted from 0, 3 for the new type, and 4 and 5 for the record and picture
// sizes of a split.
qint32 operationField(const QByteArray& record, int field)
{
  return qFromLittleEndian<qint32>(record.constData() + D::kOperation + 4 * field);
}

QStringList rowTexts(QStandardItemModel* model, int row)
{
  QStringList texts;
  for (int column = 0; column < model->columnCount(); ++column)
    texts << model->item(row, column)->text();
  return texts;
}

// Runs act on the partition dialog once it is the modal window.
class CPartitionDialogDriver {
public:
  // A modal dialog holds the test inside click() until it closes, so the driver must exist before
  // the click. Its timer fires in the dialog's own event loop and polls until the dialog is the
  // active modal window.
  explicit CPartitionDialogDriver(std::function<void(CDiskPartitionWidget*)> act) : m_act(std::move(act))
  {
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
      auto* dialog = qobject_cast<CDiskPartitionWidget*>(QApplication::activeModalWidget());
      if (!dialog)
        return;
      // Stopped before the action, which may run events of its own; a further tick would act on
      // the dialog twice.
      m_timer.stop();
      m_seen = true;
      m_act(dialog);
    });
    m_timer.start(10);
  }
  bool seen() const { return m_seen; }

private:
  std::function<void(CDiskPartitionWidget*)> m_act;
  QTimer m_timer;
  bool m_seen = false;
};

}  // namespace disk_config_test

using namespace disk_config_test;

class CDiskConfigTest : public CDeviceConfigTest {
protected:
  // Gives three devices their disk block. The tests on kEmuRestarting use the disks the emulator
  // has for it.
  QMap<int, QByteArray> worldConfigs() const override
  {
    return {{kEmuRecorder, worldEntry(recorderDisks())},
            {kEmuNetworkRecorder, worldEntry(readOnlyDisks())},
            {kEmuCamera, worldEntry(diskRecord(1, 0, 1, {{0, 1, {{D::ReadWrite, 1024, 1024, 0}}}}))}};
  }

  // Binds the page to a device and opens it from the main panel, so a second call in one test
  // changes the device. The result is null if the open page is not the disk page, hence the null
  // checks in the tests.
  CDiskConfig* show(int emulated)
  {
    bind(device(emulated), -1);
    hub()->onReturnMainPanel();
    EXPECT_TRUE(open(ConfigFuncDisk));
    return qobject_cast<CDiskConfig*>(hub()->functionPage(ConfigFuncDisk));
  }

  // The toast the page shows for the device's next storage answer: the
  // restart it may ask for toasts too, later.
  void watchResultToast()
  {
    m_resultToast.clear();
    // Drops the connection of an earlier call, so calls in a loop leave one watcher; on the first
    // call there is nothing to disconnect, which Qt allows.
    QObject::disconnect(m_watch);
    // Qt runs slots in the order they were connected, so call this once the page is open: its
    // toast is then up when the lambda reads it.
    m_watch = QObject::connect(hub(), &CDeviceConfigWidget::updateSaveOpertionStorageInfoResult, hub(),
                               [this] { m_resultToast = toast(); });
  }
  QString m_resultToast;
  QMetaObject::Connection m_watch;

  void clickRow(CDiskConfig* page, const QString& number)
  {
    for (int row = 0; row < page->model()->rowCount(); ++row) {
      if (page->model()->item(row, 0)->text() == number) {
        // Emits the table's signal directly, without a mouse event. The index is in column 2 while
        // the tests find the slot and partition roles on column 0, so the page has to go by the
        // row.
        page->table()->clicked(page->model()->index(row, 2));
        return;
      }
    }
    ADD_FAILURE() << "no row " << number.toStdString();
  }
};

TEST_F(CDiskConfigTest, TheTableListsTheKnownPartitionsWithTheirSizesTimesAndSums)
{
  CDiskConfig* page = show(kEmuRecorder);
  ASSERT_NE(page, nullptr);
  QStandardItemModel* model = page->model();
  // One sum row, two of the first disk's three partitions and four of the disk numbered -1.
  ASSERT_EQ(model->rowCount(), 7);
  // The sums leave out the 5000 MB of kind 7: 600 + 600 = 1200 MB is 1.17 GB, and 600 + 1023 =
  // 1623 MB is 1.58 GB.
  EXPECT_EQ(rowTexts(model, 0), QStringList({"All", "--", "", "1.17GB", "1.58GB", "", ""}));
  EXPECT_EQ(rowTexts(model, 1), QStringList({"1-1", "Read/Wirte", "Normal", "600MB", "600MB", "2026-03-04 05:06:07",
                                             "2026-12-31 23:59:58"}));
  // Kind 7 is not listed; 30 February is no date.
  EXPECT_EQ(rowTexts(model, 2), QStringList({"1-3", "Unknow", "Error", "600MB", "1023MB", "2026-02-30 01:02:03",
                                             "0000-00-00 00:00:00"}));
  for (int row = 3; row < 7; ++row)
    EXPECT_EQ(model->item(row, 0)->text(), QStringLiteral("0-%1").arg(row - 2));
  // The roles hold positions in the record, not in the table: row 1-3 is partition 2 because the
  // unlisted partition still counts.
  EXPECT_EQ(model->item(2, 0)->data(D::kSlotRole).toInt(), 0);
  EXPECT_EQ(model->item(2, 0)->data(D::kPartitionRole).toInt(), 2);
  // A slot of -1 marks a row that selects nothing.
  EXPECT_EQ(model->item(0, 0)->data(D::kSlotRole).toInt(), -1);
  EXPECT_EQ(model->item(1, 3)->textAlignment(), Qt::AlignCenter);
  EXPECT_FALSE(model->item(1, 3)->isEditable());
  // Byte 0 offers no snapshot disk; byte 1 allows the operations.
  EXPECT_TRUE(page->button(D::SnapshotDisk)->isHidden());
  EXPECT_TRUE(page->button(D::FormatDisk)->isEnabled());

  // Sizes below 1024 are shown in whole MB, from 1024 on in GB with two decimals.
  EXPECT_EQ(D::sizeText(1023), QStringLiteral("1023MB"));
  EXPECT_EQ(D::sizeText(1024), QStringLiteral("1.00GB"));
  EXPECT_EQ(D::sizeText(1536), QStringLiteral("1.50GB"));
  // Eight times the largest 32-bit size is 17179869176 MB, which needs 64 bits.
  EXPECT_EQ(D::sizeText(qint64(8) * 2147483647), QStringLiteral("16777215.99GB"));
}

TEST_F(CDiskConfigTest, WithoutDiskControlTheOperationsAreOffAndCancelStillReturns)
{
  CDiskConfig* page = show(kEmuCamera);
  ASSERT_NE(page, nullptr);
  // Byte 1 of the camera's record is 0, which turns the operations off; byte 0 is 1, so the
  // snapshot button is still shown, though disabled.
  for (int which = 0; which < D::kButtons; ++which)
    EXPECT_FALSE(page->button(D::EButton(which))->isEnabled()) << which;
  EXPECT_FALSE(page->button(D::SnapshotDisk)->isHidden());
  EXPECT_EQ(rowTexts(page->model(), 0).mid(3, 2), QStringList({"1.00GB", "1.00GB"}));
  page->cancelButton()->click();
  EXPECT_EQ(hub()->currentPage(), static_cast<QWidget*>(hub()->panel()));
}

TEST_F(CDiskConfigTest, OnlyANumberedPartitionIsSelectedAndNoSendsNothing)
{
  CDiskConfig* page = show(kEmuRecorder);
  ASSERT_NE(page, nullptr);
  const size_t mark = writeMark();
  for (const char* row : {"0-1", "All"}) {
    SCOPED_TRACE(row);
    clickRow(page, QLatin1String(row));
    EXPECT_EQ(page->selectedSlot(), -1);
    clearToast();
    // Answer 0 is Yes, so an operation that got as far as its question would go through; none may
    // be asked here.
    CMessageBoxAnswerer answerer(0);
    page->button(D::FormatDisk)->click();
    EXPECT_EQ(toast(), QStringLiteral("Please select a storage!"));
    EXPECT_EQ(answerer.asked(), 0);
  }
  clickRow(page, QStringLiteral("1-3"));
  EXPECT_EQ(page->selectedDisk(), 0);
  EXPECT_EQ(page->selectedPartition(), 2);
  EXPECT_EQ(page->selectedSlot(), 0);
  // Kept to show that a No leaves the operation block in the page's buffer as it was.
  const QByteArray before(page->buffer() + D::kOperation, D::kOperationBytes);
  {
    CMessageBoxAnswerer answerer(1);
    page->button(D::ReadOnlyDisk)->click();
    EXPECT_EQ(answerer.question(),
              QStringLiteral("Prompt: This Operation will Set the Storage Equipment Read Only, All the Video Record "
                             "will not be Covered, Are You Sure to Execute?"));
  }
  EXPECT_EQ(QByteArray(page->buffer() + D::kOperation, D::kOperationBytes), before);
  // A read goes after whatever a save would have written.
  readRecord(m_devices.value(kEmuRecorder), -1, CFG_TYPE_STORAGE, D::kRecordSize);
  EXPECT_TRUE(noWriteSince(mark));
}

TEST_F(CDiskConfigTest, EachOperationSendsItsBlockAndASuccessReadsTheDisksAgain)
{
  struct Row {
    D::EButton button;
    const char* question;
    qint32 action, newType;
  };
  // The rows run in this order against one device, which keeps what each one did. The type checked
  // at the end comes from the second row, the normal state and the full 600 MB free from the last
  // two.
  const Row rows[] = {
      {D::RWDisk, "This Operation will Set the Storage Equipment As Work Disk ,can be read or written", 0, 0},
      {D::RedundantDisk,
       "This Operation will Set the Storage Equipment As Redundant Disk, and Store Redundancy Only, Are You Sure to "
       "Execute?",
       0, 3},
      {D::RecoverDisk, "Are You Sure to Execute?", 1, 0},
      {D::FormatDisk,
       "This Operation Will Clear All Video Record In the Storage Equipment, Click OK to Continue, Click Cancel to "
       "Suspend",
       3, 0},
  };
  CDiskConfig* page = show(kEmuRecorder);
  ASSERT_NE(page, nullptr);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.question);
    // Selected anew in each pass, because the read after a success clears the selection.
    clickRow(page, QStringLiteral("1-3"));
    const int loads = page->loadCount();
    // The bytes ahead of the operation block, to compare with those that are sent.
    const QByteArray served(page->buffer(), D::kOperation);
    const size_t mark = writeMark();
    clearToast();
    CMessageBoxAnswerer answerer(0);
    page->button(row.button)->click();
    EXPECT_EQ(answerer.text(), QLatin1String(row.question));
    // From the send to the answer no second operation can go.
    EXPECT_TRUE(page->isOperationPending());
    EXPECT_FALSE(page->button(D::FormatDisk)->isEnabled());
    SDevEmuConfigWrite write;
    ASSERT_TRUE(waitWrite(kEmuRecorder, kDiskBlock, mark, &write));
    // Disk 0 and partition 2 are row 1-3 counted from 0; the last four fields stay zero for these
    // operations.
    const std::vector<qint32> sent = {operationField(write.data, 0), operationField(write.data, 1),
                                      operationField(write.data, 2), operationField(write.data, 3),
                                      operationField(write.data, 4), operationField(write.data, 5),
                                      operationField(write.data, 6), operationField(write.data, 7)};
    EXPECT_EQ(sent, std::vector<qint32>({row.action, 0, 2, row.newType, 0, 0, 0, 0}));
    // Everything else goes as it was loaded.
    EXPECT_EQ(write.data.left(D::kOperation), served);
    ASSERT_TRUE(waitLoaded(page, loads));
    EXPECT_EQ(toast(), QStringLiteral("Save success"));
    EXPECT_FALSE(page->isOperationPending());
    EXPECT_TRUE(page->button(D::FormatDisk)->isEnabled());
    EXPECT_EQ(page->selectedSlot(), -1);
  }
  // The device recovered and formatted the partition: the new read shows it.
  EXPECT_EQ(rowTexts(page->model(), 2).mid(0, 5), QStringList({"1-3", "Redundant", "Normal", "600MB", "600MB"}));
}

TEST_F(CDiskConfigTest, AFormatThatNeedsARestartRestartsTheDeviceAtOnce)
{
  CDiskConfig* page = show(kEmuRestarting);
  ASSERT_NE(page, nullptr);
  clickRow(page, QStringLiteral("1-1"));
  const size_t reboots = CDevEmuWorld::Instance().Reboots().size();
  // Counts the disk reads in the emulator's whole log, so the number means something just as a
  // difference between two calls.
  const auto diskReads = [] {
    int count = 0;
    for (const SDevEmuConfigRead& read : CDevEmuWorld::Instance().ConfigReads())
      count += read.command == kDiskBlock ? 1 : 0;
    return count;
  };
  const int reads = diskReads();
  watchResultToast();
  // Keeps answering after the first box, so that a question before the restart would be counted
  // too.
  CMessageBoxAnswerer answerer(0, CMessageBoxAnswerer::EveryBox);
  page->button(D::FormatDisk)->click();
  // The log may hold earlier restarts, so the wait is for one more than before the click.
  ASSERT_TRUE(waitFor([reboots] { return CDevEmuWorld::Instance().Reboots().size() > reboots; }));
  EXPECT_EQ(CDevEmuWorld::Instance().Reboots().back().deviceId, int(kEmuRestarting));
  EXPECT_EQ(m_resultToast, QStringLiteral("Format has finished!"));
  // No question before the restart, and no new read of the disks.
  EXPECT_EQ(answerer.asked(), 1);
  EXPECT_EQ(diskReads(), reads);
  EXPECT_FALSE(page->isOperationPending());
}

TEST_F(CDiskConfigTest, PartitioningAskTheDialogThenSendsItsTwoSizes)
{
  CDiskConfig* page = show(kEmuNetworkRecorder);
  ASSERT_NE(page, nullptr);
  const size_t mark = writeMark();
  // A disk with a read-only partition is not split, whichever row was picked.
  clickRow(page, QStringLiteral("5-1"));
  clearToast();
  {
    // The dialog is not expected; should it open, rejecting it lets the click return and seen()
    // report it instead of the test hanging.
    CPartitionDialogDriver driver([](CDiskPartitionWidget* dialog) { dialog->reject(); });
    page->button(D::PartitionDisk)->click();
    // The picked row 5-1 is read-write; its neighbour 5-2 is what stops the split.
    EXPECT_EQ(toast(), QStringLiteral("Just read the disk can not be partitioned"));
    EXPECT_FALSE(driver.seen());
  }
  // This read follows any write the click could have caused, so once it is answered the write log
  // is complete.
  readRecord(m_devices.value(kEmuNetworkRecorder), -1, CFG_TYPE_STORAGE, D::kRecordSize);
  EXPECT_TRUE(noWriteSince(mark));

  // The seeded disk of the restarting recorder: 900000 MB for records, 53869 for pictures.
  page = show(kEmuRestarting);
  clickRow(page, QStringLiteral("1-2"));
  // Yes comes last because it changes the sizes and restarts the device, while the two cases
  // before it need the disk untouched. The answer of the cancelled case is not used, as no
  // question follows.
  const struct {
    const char* name;
    bool accept;
    int answer;  // to the question after the dialog
  } cases[] = {{"cancelled dialog", false, 0}, {"No after the dialog", true, 1}, {"Yes after the dialog", true, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t before = writeMark();
    int shownRecord = 0, shownPicture = 0, shownTotal = 0;
    // The lambda fills the locals above by reference; it runs during the click below, while they
    // are still alive.
    CPartitionDialogDriver driver([&](CDiskPartitionWidget* dialog) {
      shownRecord = dialog->recordSizeMB;
      shownPicture = dialog->pictureSizeMB;
      shownTotal = dialog->totalSizeMB;
      if (!c.accept) {
        dialog->cancelButton()->click();
        return;
      }
      // The total stays the same, so the record part becomes 953869 - 100000 = 853869, the value
      // expected in the write.
      dialog->pictureBox()->setText(QStringLiteral("100000"));
      dialog->okButton()->click();
    });
    CMessageBoxAnswerer answerer(c.answer);
    watchResultToast();
    const size_t reboots = CDevEmuWorld::Instance().Reboots().size();
    page->button(D::PartitionDisk)->click();
    EXPECT_TRUE(driver.seen());
    EXPECT_EQ(shownRecord, 900000);
    EXPECT_EQ(shownPicture, 53869);
    EXPECT_EQ(shownTotal, 953869);
    EXPECT_EQ(answerer.asked(), c.accept ? 1 : 0);
    // Cancelling the dialog and answering No must come to the same: nothing is sent.
    if (c.answer != 0 || !c.accept) {
      readRecord(m_devices.value(kEmuRestarting), -1, CFG_TYPE_STORAGE, D::kRecordSize);
      EXPECT_TRUE(noWriteSince(before));
      continue;
    }
    EXPECT_EQ(answerer.text(), QStringLiteral("Are You Sure to Execute?"));
    SDevEmuConfigWrite write;
    ASSERT_TRUE(waitWrite(kEmuRestarting, kDiskBlock, before, &write));
    EXPECT_EQ(operationField(write.data, 0), 2);
    EXPECT_EQ(operationField(write.data, 1), 0);
    // Row 1-2 was picked, yet the partition field is 0: a split concerns the whole disk.
    EXPECT_EQ(operationField(write.data, 2), 0);
    EXPECT_EQ(operationField(write.data, 4), 853869);
    EXPECT_EQ(operationField(write.data, 5), 100000);
    ASSERT_TRUE(waitFor([reboots] { return CDevEmuWorld::Instance().Reboots().size() > reboots; }));
    EXPECT_EQ(m_resultToast, QStringLiteral("Partition success,Need to reboot!"));
  }
}

TEST_F(CDiskConfigTest, AnswersForAnotherTypeOrDeviceAreIgnoredAndFailuresNamed)
{
  CDiskConfig* page = show(kEmuRecorder);
  ASSERT_NE(page, nullptr);
  const long bound = m_devices.value(kEmuRecorder);
  // The first two rows report success but for another type and another device, so no toast may
  // appear. The third has channel 3 instead of -1 and is still handled. Of the failures, -15 and
  // -4 have their own texts and -3 gets the general one.
  const struct {
    long device;
    int channel, type, result;
    const char* toast;
  } rows[] = {{bound, -1, CFG_TYPE_RECORD, 1, ""},     {bound + 100, -1, CFG_TYPE_STORAGE, 1, ""},
              {bound, 3, CFG_TYPE_STORAGE, -15, "No power"}, {bound, -1, CFG_TYPE_STORAGE, -4, "Timeout"},
              {bound, -1, CFG_TYPE_STORAGE, -3, "Save config failed!"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.toast);
    clearToast();
    const int loads = page->loadCount();
    // Called directly, with no operation sent, so the outcome depends on these arguments alone.
    page->onUpdateSaveOpertionStorageInfoResult(row.device, row.channel, row.type, row.result);
    EXPECT_EQ(toast(), QLatin1String(row.toast));
    // Neither an ignored answer nor a failure may start a new read of the disks.
    EXPECT_FALSE(page->isLoadPending());
    EXPECT_EQ(page->loadCount(), loads);
  }
}
