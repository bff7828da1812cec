// The alarm link panel on real link records (byte blocks of 224 bytes per
// alarm kind) with devices the real core knows, its editors, and the
// alarm-source step of a new plan.
#include "management/alarmpanels/AlarmDefinedTableDelegate.h"
#include "management/alarmpanels/AlarmLinkDelegate.h"
#include "management/alarmpanels/AlarmLinkPanel.h"
#include "management/alarmpanels/NewPlanSource.h"
#include "management/MyCloudWidget.h"

#include "DevEmuWorld.h"
#include "GatewayTestSupport.h"
#include "widgets/DeviceTreeWidget.h"
#include "widgets/ModelManager.h"

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QtEndian>

#include <memory>

namespace {

constexpr int kBlock = CAlarmLinkPanel::kBlockBytes;
// Fills the bytes a test does not set, so that a write to a place that should be left alone can be
// told from a zero.
constexpr char kUntouched = '\x7f';

// Values as the record stores them. Channel and window count from 0 and are shown one higher;
// preset 0 is shown as None.
struct SLinkRow {
  int device, channel, window, preset, stay;
};

// The record is little-endian with 32-bit signed integers, and the conversion keeps the tests
// independent of the host's byte order.
int32_t intAt(const QByteArray& bytes, int offset)
{
  return qFromLittleEndian<qint32>(bytes.constData() + offset);
}

void putInt(QByteArray& bytes, int offset, int32_t value)
{
  qToLittleEndian<qint32>(value, bytes.data() + offset);
}

// Three kinds' blocks, every byte marked, the rows written into block kind.
QByteArray linkRecord(int kind, int count, const std::vector<SLinkRow>& rows)
{
  QByteArray record(3 * kBlock, kUntouched);
  // A block is 8 leading bytes and nine rows of 24 bytes, 8 + 9 * 24 = 224. The count sits at
  // offset 4, and bytes 0 to 3 keep the mark. The count is passed apart from the rows so that a
  // test can store one that does not match them.
  const int base = kind * kBlock;
  putInt(record, base + 4, count);
  for (size_t r = 0; r < rows.size(); ++r) {
    // Row 1 of block 0 starts at 8 + 24 = 32. The integer at offset 8 within a row is not written
    // and keeps the mark. More than nine rows would run into the next block.
    const int at = base + 8 + 24 * static_cast<int>(r);
    putInt(record, at, rows[r].device);
    putInt(record, at + 4, rows[r].channel);
    putInt(record, at + 12, rows[r].window);
    putInt(record, at + 16, rows[r].preset);
    putInt(record, at + 20, rows[r].stay);
  }
  return record;
}

QModelIndex findTreeItem(const QAbstractItemModel* model, const QModelIndex& parent, int kind, long device,
                         int channel)
{
  // Searches depth first and returns the first match, or an invalid index if there is none. A
  // channel needs both its device and its own number to match, since devices share channel
  // numbers. For a device the channel argument is ignored. The kind is compared too, because
  // device and channel ids are held under the same role.
  for (int row = 0; row < model->rowCount(parent); ++row) {
    const QModelIndex index = model->index(row, 0, parent);
    const int itemKind = index.data(ItemRole::Kind).toInt();
    if (kind == ChannelItemKind && itemKind == ChannelItemKind &&
        index.data(ItemRole::ChannelDeviceId).toLongLong() == device && index.data(ItemRole::Id).toInt() == channel)
      return index;
    if (kind == DeviceItemKind && itemKind == DeviceItemKind && index.data(ItemRole::Id).toLongLong() == device)
      return index;
    const QModelIndex inner = findTreeItem(model, index, kind, device, channel);
    if (inner.isValid())
      return inner;
  }
  return {};
}

}  // namespace

class CAlarmPanelsTest : public CGatewayTest {
protected:
  void SetUp() override
  {
    CGatewayTest::SetUp();
    m_models = CModelManager::instance();
    gateway()->loadDevices();
    m_camera = addEmulatedDevice(kCamera);
    m_recorder = addEmulatedDevice(kRecorder);
    ASSERT_TRUE(waitLoggedIn(m_camera));
    ASSERT_TRUE(waitLoggedIn(m_recorder));
    // A finished login does not yet mean that the tree has its rows, so the items the tests click
    // are awaited as well. A fatal failure in SetUp keeps the test body from running.
    ASSERT_TRUE(waitFor([this] { return recorderChannel(1).isValid() && cameraItem().isValid(); }));
  }
  void TearDown() override
  {
    CGatewayTest::TearDown();
    CModelManager::release();
  }

  // The index is looked up on every call, because a plain QModelIndex may not be kept across
  // changes to the model. The channel counts from 0.
  QModelIndex recorderChannel(int channel) const
  {
    return findTreeItem(m_models->getModel(LiveTreeModel), {}, ChannelItemKind, m_recorder, channel);
  }
  // The camera is found as a device item, not as a channel below one, so clicking it tests the
  // panel's handling of a device.
  QModelIndex cameraItem() const
  {
    return findTreeItem(m_models->getModel(LiveTreeModel), {}, DeviceItemKind, m_camera, 0);
  }
  static QString cell(const CAlarmLinkPanel& panel, int row, int column)
  {
    return panel.linkList()->item(row, column)->text();
  }

  CModelManager* m_models = nullptr;
  int m_camera = 0;
  // The id of the emulated recorder. In this fixture the name hides the base class member that
  // counts signals.
  int m_recorder = 0;
};

TEST_F(CAlarmPanelsTest, RowsOfTheBlockAreShownAndTheTreeAddsChannelsUpToNineOnce)
{
  QByteArray record = linkRecord(0, 2, {{m_recorder, 0, 2, 0, 30}, {m_camera, 0, 0, 7, 15}});
  CAlarmLinkPanel panel;
  // The panel keeps working on these bytes and saves its rows into them, so the array must outlive
  // the panel's use of it and must not be reallocated meanwhile.
  panel.setLinkRecord(1, 2, 0, record.data());
  ASSERT_EQ(panel.alarmTypeBox()->count(), 3);
  ASSERT_EQ(panel.linkList()->rowCount(), 2);
  EXPECT_EQ(cell(panel, 0, CAlarmLinkDelegate::DeviceColumn), QStringLiteral("dev2"));
  EXPECT_EQ(cell(panel, 0, CAlarmLinkDelegate::ChannelColumn), QStringLiteral("1"));
  // The stored window 2 is shown as 3, and the stored channel 0 above it as 1.
  EXPECT_EQ(cell(panel, 0, CAlarmLinkDelegate::WindowColumn), QStringLiteral("3"));
  EXPECT_EQ(cell(panel, 0, CAlarmLinkDelegate::PresetColumn), QStringLiteral("None"));
  EXPECT_EQ(cell(panel, 1, CAlarmLinkDelegate::PresetColumn), QStringLiteral("7"));
  EXPECT_EQ(cell(panel, 1, CAlarmLinkDelegate::StayColumn), QStringLiteral("15"));

  // Already linked: not twice. A new channel: the next window after the highest.
  panel.onTreeDoubleClicked(recorderChannel(0));
  panel.onTreeDoubleClicked(cameraItem());
  EXPECT_EQ(panel.linkList()->rowCount(), 2);
  panel.onTreeDoubleClicked(recorderChannel(1));
  ASSERT_EQ(panel.linkList()->rowCount(), 3);
  EXPECT_EQ(cell(panel, 2, CAlarmLinkDelegate::ChannelColumn), QStringLiteral("2"));
  // The highest window in use is 3, in the first row, so the new row gets 4. Going by the last
  // row, which has window 1, would give 2.
  EXPECT_EQ(cell(panel, 2, CAlarmLinkDelegate::WindowColumn), QStringLiteral("4"));
  EXPECT_EQ(cell(panel, 2, CAlarmLinkDelegate::PresetColumn), QStringLiteral("None"));
  EXPECT_EQ(cell(panel, 2, CAlarmLinkDelegate::StayColumn), QStringLiteral("20"));

  // Nine rows: a tenth is refused.
  std::vector<SLinkRow> nine;
  // Channels 10 to 18 fill the list, so channel 1 is not among them and its refusal below can only
  // come from the limit of nine.
  for (int channel = 0; channel < 9; ++channel)
    nine.push_back({m_recorder, channel + 10, channel, 0, 20});
  QByteArray full = linkRecord(0, 9, nine);
  panel.setLinkRecord(1, 2, 0, full.data());
  ASSERT_EQ(panel.linkList()->rowCount(), 9);
  panel.onTreeDoubleClicked(recorderChannel(1));
  EXPECT_EQ(panel.linkList()->rowCount(), 9);
  // The result -1 means that no row links this device and channel.
  EXPECT_EQ(panel.rowOf(m_recorder, 1), -1);
}

// The Delete button of a row, found as a screen reader finds it in the row's
// cell and pressed there, removes that row and no other.
TEST_F(CAlarmPanelsTest, ARowsDeleteButtonInItsCellRemovesThatRow)
{
  // The row to delete is the middle one, so removing the first or the last by mistake would be
  // noticed.
  QByteArray record = linkRecord(0, 3, {{m_recorder, 0, 0, 0, 30}, {m_camera, 0, 1, 0, 15}, {m_recorder, 1, 2, 0, 20}});
  CAlarmLinkPanel panel;
  panel.setLinkRecord(1, 2, 0, record.data());
  panel.resize(800, 500);
  panel.show();
  ASSERT_EQ(panel.linkList()->rowCount(), 3);
  // Lets the shown list finish its pending layout before the accessible tree is asked for the
  // buttons inside its cells.
  QCoreApplication::processEvents();
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(panel.linkList());
  ASSERT_NE(table, nullptr);
  ASSERT_NE(table->tableInterface(), nullptr);
  QAccessibleInterface* cell = table->tableInterface()->cellAt(1, CAlarmLinkDelegate::DeleteColumn);
  ASSERT_NE(cell, nullptr);
  ASSERT_EQ(cell->childCount(), 1) << "the row's buttons";
  QAccessibleInterface* buttons = cell->child(0);
  ASSERT_EQ(buttons->parent(), cell);
  ASSERT_EQ(buttons->childCount(), 1);
  QAccessibleInterface* remove = buttons->child(0);
  EXPECT_EQ(remove->text(QAccessible::Name), QStringLiteral("Delete"));
  ASSERT_NE(remove->actionInterface(), nullptr);
  remove->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  // The press clicks a moment later, as the mouse's would.
  ASSERT_TRUE(waitFor([&] { return panel.linkList()->rowCount() == 2; }));
  // The camera's row is gone, and the recorder's channel 1 has moved up from row 2 to row 1.
  EXPECT_EQ(panel.rowOf(m_camera, 0), -1);
  EXPECT_EQ(panel.rowOf(m_recorder, 0), 0);
  EXPECT_EQ(panel.rowOf(m_recorder, 1), 1);
}

TEST_F(CAlarmPanelsTest, SwitchingKindsSavesIntoThePreviousKindsBlockOnly)
{
  QByteArray record = linkRecord(0, 1, {{m_camera, 0, 0, 5, 40}});
  // Gives the first four bytes of the block a value of their own, which has to survive the save.
  putInt(record, 0, 0x11223344);
  CAlarmLinkPanel panel;
  panel.setLinkRecord(0, 0, 0, record.data());
  // Adds a second row, so the save has to write a new count as well as a new row.
  panel.onTreeDoubleClicked(recorderChannel(1));
  const QByteArray before = record;
  // Changing the index makes the panel save its rows into block 0 before it loads block 1.
  panel.alarmTypeBox()->setCurrentIndex(1);
  EXPECT_EQ(panel.linkList()->rowCount(), 0) << "block 1 has the count of marked bytes, not a row";

  EXPECT_EQ(intAt(record, 0), 0x11223344);
  EXPECT_EQ(intAt(record, 4), 2);
  // One line per row, in stored order: device, channel, a zero, window, preset, stay. The third
  // integer was left marked by the record builder, so the save writes it. The added row has window
  // 1, the next after 0, with no preset and a stay of 20.
  const int expected[2][6] = {{m_camera, 0, 0, 0, 5, 40}, {m_recorder, 1, 0, 1, 0, 20}};
  for (int r = 0; r < 2; ++r)
    for (int field = 0; field < 6; ++field)
      EXPECT_EQ(intAt(record, 8 + 24 * r + 4 * field), expected[r][field]) << r << "/" << field;
  // Rows past the count and the other kinds' blocks are as they were.
  EXPECT_EQ(record.mid(8 + 24 * 2, kBlock - 8 - 48), before.mid(8 + 24 * 2, kBlock - 8 - 48));
  EXPECT_EQ(record.mid(kBlock), before.mid(kBlock));

  // Back to the first kind: what was saved comes back.
  panel.alarmTypeBox()->setCurrentIndex(0);
  EXPECT_EQ(panel.rowOf(m_recorder, 1), 1);
  EXPECT_EQ(record.mid(kBlock), before.mid(kBlock));
}

TEST_F(CAlarmPanelsTest, ACountPastNineIsReadAsNineAndNothingHappensWithoutARecord)
{
  // All nine rows are filled in for every case, so the count alone decides how many are shown: 4
  // shows four of them, a negative count none, and 200 is cut to nine.
  std::vector<SLinkRow> rows;
  for (int channel = 0; channel < 9; ++channel)
    rows.push_back({m_recorder, channel, 0, 0, 20});
  const struct {
    int count;
    int shown;
  } cases[] = {{200, 9}, {-3, 0}, {9, 9}, {4, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    QByteArray record = linkRecord(0, c.count, rows);
    CAlarmLinkPanel panel;
    panel.setLinkRecord(0, 0, 0, record.data());
    EXPECT_EQ(panel.linkList()->rowCount(), c.shown);
  }

  // Before a record is set, changing the kind and double clicking the tree must be harmless and
  // add no row.
  CAlarmLinkPanel empty;
  empty.changeAlarmTypeCmb(0);
  empty.onTreeDoubleClicked(recorderChannel(0));
  empty.alarmTypeBox()->setCurrentIndex(1);
  EXPECT_EQ(empty.linkList()->rowCount(), 0);

  // An alarm input has the one kind "IO Alarm".
  QByteArray input = linkRecord(0, 1, {{m_camera, 0, 0, 0, 20}});
  // The third argument picks the set of kinds: 0 gave three in the first test, 1 gives a single
  // one. The panel that had no record so far takes this one normally.
  empty.setLinkRecord(0, 0, 1, input.data());
  EXPECT_EQ(empty.alarmTypeBox()->count(), 1);
  EXPECT_EQ(empty.alarmTypeBox()->itemText(0), QStringLiteral("IO Alarm"));
  EXPECT_EQ(empty.linkList()->rowCount(), 1);
}

TEST_F(CAlarmPanelsTest, TheLinkEditorsKeepTheirRangesAndPresetZeroIsNone)
{
  QTableWidget table(1, CAlarmLinkDelegate::ColumnCount);
  // Every cell starts at 5. That is below the stay time's minimum of 10, so its editor opens at
  // 10.
  for (int column = 0; column < CAlarmLinkDelegate::ColumnCount; ++column)
    table.setItem(0, column, new QTableWidgetItem(QStringLiteral("5")));
  CAlarmLinkDelegate delegate;
  const struct {
    int column;
    int minimum, maximum;
    int shown;
    QString typed;
    QString stored;
  } cases[] = {
      {CAlarmLinkDelegate::WindowColumn, 1, 9, 5, "12", "9"},
      {CAlarmLinkDelegate::PresetColumn, 0, 255, 5, "0", "None"},
      {CAlarmLinkDelegate::PresetColumn, 0, 255, 0, "300", "255"},
      {CAlarmLinkDelegate::StayColumn, 10, 999, 10, "3", "10"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    const QModelIndex index = table.model()->index(0, c.column);
    // The pointer deletes the editor at the end of each pass, before the table goes, so the table
    // does not delete it a second time.
    std::unique_ptr<QWidget> editor(delegate.createEditor(&table, QStyleOptionViewItem(), index));
    auto* spin = qobject_cast<QSpinBox*>(editor.get());
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->minimum(), c.minimum);
    EXPECT_EQ(spin->maximum(), c.maximum);
    delegate.setEditorData(spin, index);
    EXPECT_EQ(spin->value(), c.shown);
    // The spin box limits the value to its range: 12 becomes 9, 300 becomes 255 and 3 becomes 10.
    spin->setValue(c.typed.toInt());
    delegate.setModelData(spin, table.model(), index);
    EXPECT_EQ(index.data().toString(), c.stored);
  }
  // The last preset case left 255 in this cell, so None is put back to test reading it as 0.
  table.item(0, CAlarmLinkDelegate::PresetColumn)->setText(QStringLiteral("None"));
  const QModelIndex preset = table.model()->index(0, CAlarmLinkDelegate::PresetColumn);
  std::unique_ptr<QWidget> editor(delegate.createEditor(&table, QStyleOptionViewItem(), preset));
  delegate.setEditorData(editor.get(), preset);
  EXPECT_EQ(qobject_cast<QSpinBox*>(editor.get())->value(), 0);
  // A null editor means that the cell cannot be edited: a row's device and channel are fixed once
  // it has been added.
  for (int column : {CAlarmLinkDelegate::DeviceColumn, CAlarmLinkDelegate::ChannelColumn})
    EXPECT_EQ(delegate.createEditor(&table, QStyleOptionViewItem(), table.model()->index(0, column)), nullptr);
}

TEST_F(CAlarmPanelsTest, TheDefinitionDelegateKeepsTheChosenIndexUnderItsRole)
{
  QTableWidget table(1, 2);
  table.setItem(0, 1, new QTableWidgetItem);
  // Only the index is stored and the cell has no text yet, so the editor must take its choice from
  // the role. Writing back sets both the role and the text.
  table.item(0, 1)->setData(CAlarmDefinedTableDelegate::kIndexRole, 1);
  CAlarmDefinedTableDelegate delegate;
  const QModelIndex index = table.model()->index(0, 1);
  std::unique_ptr<QWidget> editor(delegate.createEditor(&table, QStyleOptionViewItem(), index));
  auto* combo = qobject_cast<QComboBox*>(editor.get());
  ASSERT_NE(combo, nullptr);
  delegate.setEditorData(combo, index);
  EXPECT_EQ(combo->currentIndex(), 1);
  delegate.setModelData(combo, table.model(), index);
  EXPECT_EQ(index.data().toString(), QStringLiteral("Alarm.DayTime"));
  combo->setCurrentIndex(0);
  delegate.setModelData(combo, table.model(), index);
  EXPECT_EQ(index.data(CAlarmDefinedTableDelegate::kIndexRole).toInt(), 0);
  EXPECT_EQ(index.data().toString(), QStringLiteral("Alarm.NoDefined"));
}

TEST_F(CAlarmPanelsTest, TheSourceStepAddsARowPerTickedChannelOfTheChosenKind)
{
  CNewPlanSource source;
  QStringList kinds;
  for (int i = 0; i < source.alarmTypeBox()->count(); ++i)
    kinds << source.alarmTypeBox()->itemText(i);
  EXPECT_EQ(kinds, (QStringList{"Null", "Cameca Masking", "Motion Detect", "Vdieo Loss", "Disk Full", "Disk Error",
                                "External"}));
  // The box still stands on its first entry, Null, so ticking a channel adds nothing.
  source.onchangedChannelCheck(m_recorder, 0);
  EXPECT_EQ(source.sourceModel()->rowCount(), 0) << "no kind chosen";
  // The kind is taken at the moment a channel is ticked. Changing the box afterwards must leave
  // the first row on its earlier kind.
  source.alarmTypeBox()->setCurrentIndex(3);
  source.onchangedChannelCheck(m_recorder, 1);
  source.alarmTypeBox()->setCurrentIndex(1);
  // This tick goes through the tree's signal and not through the slot, which also checks that the
  // two are connected.
  emit source.deviceTree()->changedChannelCheck(m_camera, 0);
  ASSERT_EQ(source.sourceModel()->rowCount(), 2);
  // Columns are the running number, device name and channel counted from 1, kind, and an empty
  // text that can be edited. Recorder channel 1 is therefore dev2/2.
  const QStringList first{"1", "dev2/2", "Video Loss", ""};
  const QStringList second{"2", "dev1/1", "Camera Masking", ""};
  for (int column = 0; column < 4; ++column) {
    EXPECT_EQ(source.sourceModel()->item(0, column)->text(), first[column]);
    EXPECT_EQ(source.sourceModel()->item(1, column)->text(), second[column]);
  }
  EXPECT_TRUE(source.sourceModel()->item(0, 3)->isEditable());
  emit source.deviceTree()->clearSourcetable();
  EXPECT_EQ(source.sourceModel()->rowCount(), 0);
}

TEST_F(CAlarmPanelsTest, TheCloudFormMasksThePassword)
{
  CMyCloudWidget page;
  // The fields are found by their object names, so renaming one in the form makes its lookup
  // return null.
  auto* password = page.findChild<QLineEdit*>(QStringLiteral("lineEditPassword"));
  ASSERT_NE(password, nullptr);
  EXPECT_EQ(password->echoMode(), QLineEdit::Password);
  for (const char* name : {"lineEditServerAddr", "lineEditServerPort", "lineEditUserName"})
    EXPECT_EQ(page.findChild<QLineEdit*>(QLatin1String(name))->echoMode(), QLineEdit::Normal) << name;
}
