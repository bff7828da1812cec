// The channel tabs of a network recorder over the real core and the emulated
// recorder of four digital channels: which tabs a device gets, the status and
// mode tabs' tables, the digital channel page's selectors, stores, links,
// deletes and bounds, the remote channel dialog's abilities, searches and
// refusals, and the network dialog's proposals, refusals and results.
#include "deviceconfig/DeviceConfigTestSupport.h"

#include "TarskClient.h"
#include "deviceconfig/DeviceConfigWidget.h"
#include "deviceconfig/channels/ChannelManagerConfig.h"
#include "deviceconfig/channels/ChannelModeConfig.h"
#include "deviceconfig/channels/DigitalChannelConfig.h"
#include "deviceconfig/channels/DigitalChannelRecord.h"
#include "deviceconfig/channels/DigitalChannelStatusConfig.h"
#include "deviceconfig/channels/RemoteChannelDlg.h"
#include "deviceconfig/channels/RemoteNetSetDlg.h"
#include "deviceconfig/framework/ConfigFunctionId.h"
#include "deviceconfig/framework/ConfigMessages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <cstring>
#include <functional>

namespace channel_pages_test {

using Record = CDigitalChannelRecord;

constexpr int kDigitalBlock = 0x2014;
constexpr int kRemoteBlock = 0x2015;
constexpr int kStatusBlock = 0x201D;
constexpr int kModeBlock = 0x201E;

// A patch of the emulator's seeded record of a block of the whole device.
QByteArray patch(int block, int at, const QByteArray& bytes)
{
  // Builds one JSON object. patch(kRemoteBlock, 65, one zero byte) gives command 8213, channel -1,
  // at 65 and hex "00".
  return QByteArray(R"({"command": )") + QByteArray::number(block) + R"(, "channel": -1, "at": )" +
         QByteArray::number(at) + R"(, "hex": ")" + bytes.toHex() + R"("})";
}

// Each row needs an item in the column, because QStandardItemModel returns null for an empty cell.
// The helper suits only tables the pages fill completely.
QStringList columnTexts(const QStandardItemModel* model, int column)
{
  QStringList texts;
  for (int row = 0; row < model->rowCount(); ++row)
    texts << model->item(row, column)->text();
  return texts;
}

QStringList headerTexts(const QStandardItemModel* model)
{
  QStringList texts;
  for (int c = 0; c < model->columnCount(); ++c)
    texts << model->headerData(c, Qt::Horizontal).toString();
  return texts;
}

// Reads the numbers behind the entries, which can differ from their positions: a protocol list
// without MAC holds 0, 1 and 3 at positions 0, 1 and 2.
QList<int> itemData(QComboBox* box)
{
  QList<int> data;
  for (int i = 0; i < box->count(); ++i)
    data << box->itemData(i).toInt();
  return data;
}

// A source of channel ch, entry k: a camera at 127.0.0.(100 + k).
DigitalSource camera(int k, int deviceType = 0)
{
  DigitalSource source;
  source.address = QStringLiteral("127.0.0.%1").arg(100 + k);
  source.configName = QStringLiteral("cam%1").arg(k + 1);
  source.userName = QStringLiteral("admin");
  source.port = 34567;
  source.deviceType = deviceType;
  return source;
}

}  // namespace channel_pages_test

using namespace channel_pages_test;

// Tests bind an emulated device, show a tab of the channel container and work on its widgets.
// Records the recorder lets a test write are changed on the device before the tab loads; read-only
// ones are patched in the emulated world through worldConfigs. The dialog helpers run checks
// inside the modal loop, once the recorder's abilities have arrived.
class CChannelPagesTest : public CDeviceConfigTest {
protected:
  // The worlds some tests need: the recorder's read-only records patched.
  QMap<int, QByteArray> worldConfigs() const override
  {
    // The patches are chosen by test name. A test that is renamed must be renamed here too;
    // otherwise it silently runs on the seeded records.
    const QString test = QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
    QByteArray list;
    if (test == QLatin1String("WithoutMacTheProtocolsAreQuarnOnvifNat"))
      list = patch(kRemoteBlock, 65, QByteArray(1, '\0'));
    else if (test == QLatin1String("ARestrictedModelOffersOnlyTcp"))
      list = patch(kRemoteBlock, 0, text("NVR-K53-4", 64));
    else if (test == QLatin1String("PickingAFoundDeviceByMacFillsItsHardwareAddress"))
      list = patch(kRemoteBlock, 66, QByteArray(1, '\0'));
    else if (test == QLatin1String("TwoLocalSearchesInARowListEachDeviceOnce"))
      list = patch(kRemoteBlock, 67, QByteArray(1, '\0'));
    else if (test == QLatin1String("StatusNamesWithoutATerminatorStayInsideTheRecord"))
      list = patch(kStatusBlock, 0, QByteArray(CDigitalChannelStatusConfig::kRecordSize, 'N'));
    // Tests not named above get no patch, so the emulator serves its seeded records to them.
    if (list.isEmpty())
      return {};
    return {{kEmuNetworkRecorder, list}};
  }

  CChannelManagerConfig* channels()
  {
    return qobject_cast<CChannelManagerConfig*>(hub()->functionPage(ConfigFuncChannelManager));
  }
  CDigitalChannelConfig* digital() { return channels()->digitalChannelPage(); }
  CRemoteChannelDlg* dialog() { return digital()->remoteChannelDialog(); }
  long nvr() { return device(kEmuNetworkRecorder); }

  // Shows the container for the device (from the panel, as a visit does)
  // and brings the page's tab to the front with its record.
  void showTab(int emulated, CConfigPageBase* page)
  {
    // The bind comes first because the tabs depend on the bound device. A container still visible
    // from an earlier step is left through Cancel, so the next selection is a new visit that drops
    // any unsaved edits.
    bind(device(emulated), -1);
    if (channels()->isVisible())
      channels()->cancelButton()->click();
    // Read before the container is shown, because showing it may already start the page's load. A
    // count read later could include that load, and the wait would then expect another.
    const int loads = page->loadCount();
    hub()->onFunctionSelected(ConfigFuncChannelManager);
    channels()->tabWidget()->setCurrentWidget(page);
    // A failed ASSERT returns only from this helper. The calling test goes on and its own checks
    // report the rest.
    ASSERT_TRUE(waitLoaded(page, loads));
  }

  // The recorder's digital-channel record changed by edit, then the tab shown.
  using Edit = std::function<void(QByteArray&)>;
  void showDigital(const Edit& edit = {})
  {
    // An empty function counts as false, so showDigital() without an argument shows the record as
    // the device holds it. An edit starts from the device's current record, so changes made by
    // earlier calls in the same test add up.
    if (edit) {
      QByteArray bytes = readRecord(nvr(), -1, CFG_TYPE_DIGITAL_CHANNEL, Record::kSize);
      edit(bytes);
      ASSERT_GT(writeRecord(nvr(), -1, CFG_TYPE_DIGITAL_CHANNEL, bytes), 0);
    }
    showTab(kEmuNetworkRecorder, digital());
  }
  // Writes four little-endian bytes at any offset, aligned or not. There is no range check, so at
  // + 4 must stay within the array.
  static void setInt(QByteArray& bytes, int at, qint32 value) { std::memcpy(bytes.data() + at, le32(value).constData(), 4); }

  // Channel 0 with count sources, the one in use given.
  static Edit sources(int count, int inUse, int lockingEntry = -1)
  {
    return [count, inUse, lockingEntry](QByteArray& bytes) {
      // The record class works directly on the byte array, so each setter changes the bytes that
      // showDigital then writes.
      Record view(bytes.data(), bytes.size());
      // Clearing first removes the seeded sources, which would otherwise stay behind the new ones
      // when count is smaller.
      view.clearSources(0);
      for (int k = 0; k < count; ++k)
        view.setSource(0, k, camera(k, k == lockingEntry ? 3 : 0));
      view.setConnectionMode(0, 0);
      view.setCurrentSource(0, inUse);
    };
  }

  QComboBox* channelBox() { return pageChild<QComboBox>(digital(), "comboBoxChannel"); }
  QStandardItemModel* rows() { return digital()->sourceModel(); }
  // Clicks column 1, outside the tick column, as the page has to work from the row and not from
  // the cell.
  void clickRow(int row) { digital()->onClickedRow(rows()->index(row, 1)); }
  void tick(int row, bool on)
  {
    // The tick changes before the click is reported, the order in which Qt handles a click on a
    // check box. The page's handler then finds the new state and compares it with the old.
    rows()->item(row, 0)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    clickRow(row);
  }

  // Runs the remote channel dialog by open and, once the recorder's
  // abilities are in, inside.
  bool inDialog(const std::function<void()>& open, const std::function<void()>& inside)
  {
    // open usually blocks for as long as the dialog is shown, so inside is run from within the
    // dialog's loop. If the abilities never arrive, the ASSERT leaves the inner function and
    // inside is skipped.
    return runModal(dialog(), open, [&] {
      ASSERT_TRUE(waitFor([this] { return dialog()->hasCapabilities(); }, kTransferWaitMs));
      inside();
    });
  }
  template <typename Widget>
  Widget* field(const char* name)
  {
    return pageChild<Widget>(dialog(), name);
  }
  // Searches and waits for the found table.
  void search(int searchItem)
  {
    // searchItem is the number behind an entry, not its position; a negative one keeps the current
    // choice.
    auto* box = field<QComboBox>("comboBoxProtocol1");
    if (searchItem >= 0)
      box->setCurrentIndex(box->findData(searchItem));
    dialog()->onbtnSearch();
    // Both conditions are needed. Rows left by an earlier search do not end the wait while the new
    // one runs, and a search that ends without any device fails here.
    ASSERT_TRUE(waitFor([this] { return !dialog()->isSearching() && dialog()->foundModel()->rowCount() > 0; },
                        kTransferWaitMs));
  }
  // Looks in column 1, the name, and gives -1 for a name that was not found; callers that depend
  // on the row check for that.
  int foundRow(const QString& name)
  {
    return int(columnTexts(dialog()->foundModel(), 1).indexOf(name));
  }
};

// ---- The container -------------------------------------------------------------

TEST_F(CChannelPagesTest, OnlyANetworkRecorderWithDigitalChannelsGetsTheDigitalTab)
{
  const auto titles = [this] {
    QStringList list;
    for (int i = 0; i < channels()->tabWidget()->count(); ++i)
      list << channels()->tabWidget()->tabText(i);
    return list;
  };
  showTab(kEmuNetworkRecorder, digital());
  EXPECT_EQ(titles(), QStringList({"Digital Channel", "Channel Status", "Channel Mode"}));
  EXPECT_EQ(channels()->tabWidget()->currentIndex(), 0);
  EXPECT_TRUE(digital()->isLoaded());
  // OK leaves the container; the digital page loads afresh next time.
  channels()->okButton()->click();
  // Leaving through OK drops the loaded state, so the next visit cannot show a record from before.
  EXPECT_FALSE(digital()->isLoaded());

  showTab(kEmuRecorder, channels()->channelStatusPage());
  EXPECT_EQ(titles(), QStringList({"Channel Status", "Channel Mode"}));
  channels()->cancelButton()->click();
  // Opened here without picking a tab, to see which one comes up by itself. After the network
  // recorder the digital tab was in front, and it must neither stay visible nor remain current for
  // a device that lacks it.
  bind(device(kEmuRecorder), -1);
  hub()->onFunctionSelected(ConfigFuncChannelManager);
  EXPECT_EQ(channels()->tabWidget()->currentWidget(), channels()->channelStatusPage());
  EXPECT_FALSE(digital()->isVisible());

  // Going back to the network recorder must bring the removed tab back.
  showTab(kEmuNetworkRecorder, digital());
  EXPECT_EQ(titles().size(), 3);
}

// ---- Channel status ------------------------------------------------------------

TEST_F(CChannelPagesTest, StatusShowsTheChannelsTheRecorderReports)
{
  CDigitalChannelStatusConfig* page = channels()->channelStatusPage();
  showTab(kEmuNetworkRecorder, page);
  QStandardItemModel* model = page->statusModel();
  ASSERT_EQ(model->rowCount(), 4);
  // Column 3 holds the state and column 2 the current resolution; the two channels without a
  // configuration show "UnKnown" as their resolution.
  EXPECT_EQ(columnTexts(model, 3), QStringList({"Connected", "Connected", "NoConfig", "NoConfig"}));
  EXPECT_EQ(columnTexts(model, 2).mid(2), QStringList({"UnKnown", "UnKnown"}));
  EXPECT_EQ(model->item(0, 0)->textAlignment(), Qt::AlignCenter);

  // The record has no save: the core answers -25 and the toast says so.
  clearToast();
  // The toast is cleared beforehand, so the text waited for can only come from this save.
  channels()->applyButton()->click();
  const QString refused = CConfigMessages::saveResult(CFG_TYPE_DECODER_CHANNEL_STATUS, -25);
  EXPECT_TRUE(waitFor([&refused] { return toast() == refused; }, kTransferWaitMs)) << toast().toStdString();
}

TEST_F(CChannelPagesTest, StatusTextsFollowTheirRules)
{
  // Each received text goes through all three functions, since the same word may be replaced in
  // one column and shown as received in another.
  struct SCase {
    const char* received;
    const char* maxShown;
    const char* currentShown;
    const char* stateShown;
  };
  const SCase cases[] = {
      {"Unknown", "UnKnown", "UnKnown", "Unknown"},         // a resolution word, no state keyword
      {"0x0", "UnKnown", "UnKnown", "0x0"},
      {"1920x10x0", "1920x10x0", "1920x1UnKnown", "1920x10x0"},  // only the current one replaces inside
      {"Connected", "Connected", "Connected", "Connected"},
      {"connected", "connected", "connected", "connected"},  // letter case: as received
      {"ForbitLocalIP", "ForbitLocalIP", "ForbitLocalIP", "ForbitLocalIP"},
      {"", "", "", ""},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.received);
    const QString received = QString::fromLatin1(c.received);
    EXPECT_EQ(CDigitalChannelStatusConfig::maxResolutionText(received), QLatin1String(c.maxShown));
    EXPECT_EQ(CDigitalChannelStatusConfig::currentResolutionText(received), QLatin1String(c.currentShown));
    EXPECT_EQ(CDigitalChannelStatusConfig::stateText(received), QLatin1String(c.stateShown));
  }
}

// Every byte of the record is 'N', so no text in it ends with a zero. Reading has to stop at the
// field widths, 64 characters for the name and 50 for the state, and row 31 is the last of the 32
// rows.
TEST_F(CChannelPagesTest, StatusNamesWithoutATerminatorStayInsideTheRecord)
{
  CDigitalChannelStatusConfig* page = channels()->channelStatusPage();
  showTab(kEmuNetworkRecorder, page);
  ASSERT_EQ(page->statusModel()->rowCount(), 32);
  EXPECT_EQ(page->statusModel()->item(31, 0)->text(), QString(64, QLatin1Char('N')));
  EXPECT_EQ(page->statusModel()->item(31, 3)->text(), QString(50, QLatin1Char('N')));
}

// ---- Channel mode --------------------------------------------------------------

TEST_F(CChannelPagesTest, ModeTableOfANetworkRecorderChoosesByAnyCell)
{
  CChannelModeConfig* page = channels()->channelModePage();
  showTab(kEmuNetworkRecorder, page);
  QStandardItemModel* model = page->modeModel();
  // Network counts only: the choice in the network group's lead column.
  EXPECT_EQ(headerTexts(model), QStringList({" ", "1080P", "720P", "5M"}));
  EXPECT_FALSE(pageChild<QLabel>(page, "labelVirtualChannel")->isVisible());
  EXPECT_TRUE(pageChild<QLabel>(page, "labelNetChannel")->isVisible());
  ASSERT_EQ(model->rowCount(), 3);
  // A count of zero is shown as a dot, so a mode without 1080P channels has "." in that column.
  EXPECT_EQ(columnTexts(model, 1), QStringList({"4", ".", "."}));
  EXPECT_EQ(columnTexts(model, 3), QStringList({".", ".", "2"}));
  EXPECT_EQ(page->checkedMode(), 0);
  // Playback numbers: equal defaults show only the most.
  EXPECT_TRUE(pageChild<QLabel>(page, "labelPlsybackNum")->isVisible());
  EXPECT_EQ(pageChild<QLabel>(page, "labelPlsybackNum")->text(), "4");
  EXPECT_FALSE(pageChild<QLabel>(page, "labelPlaybackDefault")->isVisible());

  // The click lands in column 2, on a count and not on the choice itself. It must select mode 2
  // and take the tick off mode 0, as only one mode can be chosen.
  page->onClickedDevicesTable(model->index(2, 2));
  EXPECT_EQ(page->checkedMode(), 2);
  EXPECT_EQ(model->item(0, 0)->checkState(), Qt::Unchecked);
  EXPECT_EQ(pageChild<QLabel>(page, "labelPlsybackNum")->text(), "2");
  // For this mode the most is 2 and the default is 1. They differ, so the default's label appears
  // as well.
  EXPECT_EQ(pageChild<QLabel>(page, "labelPlaybackDefaultNum")->text(), "1");
  EXPECT_TRUE(pageChild<QLabel>(page, "labelPlaybackDefault")->isVisible());

  const size_t mark = writeMark();
  channels()->applyButton()->click();
  SDevEmuConfigWrite write;
  ASSERT_TRUE(waitWrite(kEmuNetworkRecorder, kModeBlock, mark, &write));
  ASSERT_EQ(write.data.size(), size_t(CChannelModeConfig::kRecordSize));
  // The chosen mode follows the 32 entries of 64 bytes that begin at byte 12: 12 + 64 * 32 = 2060.
  // It is stored as the row number, counted from 0.
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(write.data.data()) + 2060, 4), le32(2));
}

TEST_F(CChannelPagesTest, ModeTableWithBothGroupsHasAnEmptySeparator)
{
  CChannelModeConfig* page = channels()->channelModePage();
  showTab(kEmuRecorder, page);
  QStandardItemModel* model = page->modeModel();
  EXPECT_EQ(headerTexts(model), QStringList({" ", "AHDH", "AHDM", " ", "5M"}));
  ASSERT_EQ(model->rowCount(), 3);
  // The separator column has real items, but they are blank and cannot be ticked, so a click there
  // offers no second choice beside the one in column 0.
  EXPECT_FALSE(model->item(0, 3)->isCheckable());
  EXPECT_EQ(model->item(0, 3)->text(), QString());
  EXPECT_EQ(columnTexts(model, 2), QStringList({".", "4", "."}));
  EXPECT_TRUE(pageChild<QLabel>(page, "labelVirtualChannel")->isVisible());
}

TEST_F(CChannelPagesTest, ModeRecordsAtTheirEdges)
{
  // The columns and rows expected follow from the count at byte 8 and the playback byte at 0; the
  // entries themselves are the same in each case.
  struct SCase {
    const char* name;
    int modes;
    bool playbackPresent;
    int columns;
    int rows;
    bool playbackShown;
  };
  const SCase cases[] = {
      {"no entries: no columns", 0, true, 0, 0, false},
      {"playback byte 0: no playback numbers", 2, false, 3, 2, false},
      {"33 entries read as 32", 33, true, 3, 32, true},
      {"a count beyond every limit", 1000000, true, 3, 32, true},
  };
  CChannelModeConfig* page = channels()->channelModePage();
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    QByteArray record(CChannelModeConfig::kRecordSize, '\0');
    record[0] = c.playbackPresent ? 1 : 0;
    std::memcpy(record.data() + 8, le32(c.modes).constData(), 4);
    // All 32 entries are filled whatever the count says, so only the count decides how many rows
    // appear. The last entry starts at 12 + 64 * 31 = 1996 and ends at 2060.
    for (int m = 0; m < 32; ++m) {
      record[12 + 64 * m + 3] = char(m + 1);  // 1080P
      record[12 + 64 * m + 10] = char(1);     // 5M
      record[12 + 64 * m + 6] = char(8);
      record[12 + 64 * m + 38] = char(8);
    }
    ASSERT_GT(writeRecord(device(kEmuNetworkRecorder), -1, CFG_TYPE_CHANNEL_MODE, record), 0);
    showTab(kEmuNetworkRecorder, page);
    // Three columns are the choice, 1080P and 5M, the two resolutions with a count in the entries.
    // A record with no entries gets no columns at all, not even the one for the choice.
    EXPECT_EQ(page->modeModel()->columnCount(), c.columns);
    EXPECT_EQ(page->modeModel()->rowCount(), c.rows);
    EXPECT_EQ(pageChild<QLabel>(page, "labelPlayback")->isVisible(), c.playbackShown);
  }
}

// ---- Digital channels ----------------------------------------------------------

TEST_F(CChannelPagesTest, TheChannelSelectorFollowsTheRecordsCount)
{
  showDigital();
  EXPECT_EQ(itemTexts(channelBox()), QStringList({"1", "2", "3", "4", "All"}));
  // The number behind "All" is 4, one past the last channel's index 3, so it cannot be taken for a
  // channel.
  EXPECT_EQ(channelBox()->itemData(4).toInt(), 4);

  struct SCase {
    const char* name;
    int count;
    int base;
    QStringList items;
  };
  const SCase cases[] = {
      {"one channel, no All", 1, 0, {"1"}},
      {"three channels after eight analog ones", 3, 8, {"9", "10", "11", "All"}},
      {"no channel", 0, 0, {}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Byte 4 holds the number of digital channels and byte 8 how many channels come before them. A
    // base of 8 with 3 channels labels them 9, 10 and 11.
    showDigital([&c](QByteArray& bytes) {
      setInt(bytes, 4, c.count);
      setInt(bytes, 8, c.base);
    });
    EXPECT_EQ(itemTexts(channelBox()), c.items);
  }
  // Nothing to edit without a channel; the next recorder's channels again.
  EXPECT_FALSE(pageChild<QToolButton>(digital(), "toolButtonAdd")->isEnabled());
  EXPECT_FALSE(pageChild<QCheckBox>(digital(), "checkBoxEnable")->isEnabled());
  // The case before left the page with no channel and its fields disabled, so this checks that
  // they come back. Only the count is written; the base is still 0 from that case.
  showDigital([](QByteArray& bytes) { setInt(bytes, 4, 2); });
  EXPECT_TRUE(pageChild<QCheckBox>(digital(), "checkBoxEnable")->isEnabled());
  EXPECT_TRUE(pageChild<QToolButton>(digital(), "toolButtonAdd")->isEnabled());
}

// The count and the source in use come from the device and can hold any number. The selector must
// stop at the 32 channels a record holds, and a source number without an entry must not lead to a
// row.
TEST_F(CChannelPagesTest, HostileCountsReadNothingPastTheRecord)
{
  showDigital([](QByteArray& bytes) {
    setInt(bytes, 4, 1000);
    setInt(bytes, Record::blockOffset(0) + 12, 99);
  });
  // A count of 1000 is cut to 32 channels, and "All" makes 33 entries.
  EXPECT_EQ(channelBox()->count(), 33);
  EXPECT_EQ(channelBox()->itemText(32), "All");
  // Source 99 names no row: none is ticked.
  ASSERT_EQ(rows()->rowCount(), 1);
  EXPECT_EQ(rows()->item(0, 0)->checkState(), Qt::Unchecked);
  channelBox()->setCurrentIndex(31);
  EXPECT_EQ(rows()->rowCount(), 0);
}

TEST_F(CChannelPagesTest, SavingAllCopiesChannelZerosBlockButNotDecodeOrSyncModes)
{
  showDigital([](QByteArray& bytes) {
    // Each channel gets different values, decode 1 to 4 and sync 0 to 3, so copying channel 0's
    // value to the others would show in the comparison below.
    for (int ch = 0; ch < 4; ++ch) {
      setInt(bytes, 40 + 4 * ch, ch + 1);       // decode values
      setInt(bytes, 619560 + 4 * ch, ch % 4);   // time-sync modes
    }
  });
  const QByteArray served(digital()->buffer(), Record::kSize);
  channelBox()->setCurrentIndex(4);  // "All"
  // The edit is made while "All" is chosen, so the save has to carry it into the blocks of all
  // four channels.
  pageChild<QCheckBox>(digital(), "checkBoxEnable")->setChecked(false);
  const size_t mark = writeMark();
  channels()->applyButton()->click();
  SDevEmuConfigWrite write;
  ASSERT_TRUE(waitWrite(kEmuNetworkRecorder, kDigitalBlock, mark, &write));
  const QByteArray saved(reinterpret_cast<const char*>(write.data.data()), int(write.data.size()));
  ASSERT_EQ(saved.size(), Record::kSize);
  const QByteArray block0 = saved.mid(Record::blockOffset(0), Record::kBlockSize);
  // The first byte of a channel's block is its enable. This confirms that the edit reached block 0
  // before the other blocks are compared with it.
  EXPECT_EQ(block0[0], char(0));
  for (int ch = 1; ch < 4; ++ch)
    EXPECT_EQ(saved.mid(Record::blockOffset(ch), Record::kBlockSize), block0) << ch;
  // Both tables hold 32 values of four bytes, 128 bytes each, and lie outside the channel blocks.
  EXPECT_EQ(saved.mid(40, 128), served.mid(40, 128));
  EXPECT_EQ(saved.mid(619560, 128), served.mid(619560, 128));
}

TEST_F(CChannelPagesTest, SwitchingChannelsStoresTheShownOneFirst)
{
  showDigital();
  auto* enable = pageChild<QCheckBox>(digital(), "checkBoxEnable");
  channelBox()->setCurrentIndex(1);
  ASSERT_TRUE(enable->isChecked());
  enable->setChecked(false);
  EXPECT_TRUE(digital()->record().channelEnabled(1));  // still in the widgets
  channelBox()->setCurrentIndex(2);
  // Leaving the channel is what moves its widgets into the record; without that step the edit
  // would be lost as soon as channel 2 fills the same widgets.
  EXPECT_FALSE(digital()->record().channelEnabled(1));
  // "All" keeps the shown channel's edits too.
  channelBox()->setCurrentIndex(1);
  enable->setChecked(true);
  channelBox()->setCurrentIndex(4);
  EXPECT_TRUE(digital()->record().channelEnabled(1));
}

TEST_F(CChannelPagesTest, ASingleLinkTickChoosesTheSourceAtOnce)
{
  showDigital(sources(4, 1));
  ASSERT_EQ(rows()->rowCount(), 4);
  EXPECT_EQ(rows()->item(0, 0)->checkState(), Qt::Checked);
  // Row 2 is entry 2, which the record stores as 3 because it keeps 0 for no source. In
  // single-link mode the tick goes straight into the record and takes the tick off the row used
  // before.
  tick(2, true);
  EXPECT_EQ(digital()->record().currentSource(0), 3);
  EXPECT_EQ(rows()->item(0, 0)->checkState(), Qt::Unchecked);
  // Removing the only tick leaves no source in use, stored as 0, and does not fall back to another
  // row.
  tick(2, false);
  EXPECT_EQ(digital()->record().currentSource(0), 0);
  // A click that changes no tick changes nothing.
  clickRow(1);
  EXPECT_EQ(digital()->record().currentSource(0), 0);
}

TEST_F(CChannelPagesTest, TouringTicksReachTheRecordOnlyWhenTheChannelIsStored)
{
  showDigital();
  channelBox()->setCurrentIndex(3);  // two touring sources
  ASSERT_EQ(rows()->rowCount(), 2);
  EXPECT_EQ(rows()->item(0, 0)->checkState(), Qt::Checked);
  EXPECT_TRUE(pageChild<QLineEdit>(digital(), "lineEditTourTime")->isVisible());
  tick(0, false);
  // With touring, several sources may be ticked, so the ticks stay in the table until the channel
  // is stored.
  EXPECT_TRUE(digital()->record().sourceEnabled(3, 0));
  // Changing the mode stores the channel under its old mode first. The touring ticks reach the
  // record at this point, before the tour time is hidden.
  pageChild<QComboBox>(digital(), "comboBoxMode")->setCurrentIndex(0);
  EXPECT_FALSE(digital()->record().sourceEnabled(3, 0));
  EXPECT_TRUE(digital()->record().sourceEnabled(3, 1));
  EXPECT_FALSE(pageChild<QLineEdit>(digital(), "lineEditTourTime")->isVisible());
}

TEST_F(CChannelPagesTest, ASourceOfALockingDeviceHoldsZoneTimeThroughEnable)
{
  // Entry 0 has device type 3 and is the source in use, which fixes the time choice to kZoneTime
  // and disables its box.
  showDigital(sources(2, 1, 0));
  auto* time = pageChild<QComboBox>(digital(), "comboBoxTime");
  auto* enable = pageChild<QCheckBox>(digital(), "checkBoxEnable");
  EXPECT_TRUE(time->isVisible());
  EXPECT_FALSE(time->isEnabled());
  EXPECT_EQ(time->currentIndex(), CDigitalChannelConfig::kZoneTime);
  // Ticking Enable turns the form's fields on again, so the lock has to be applied after that;
  // otherwise the time box would come back editable.
  enable->setChecked(false);
  enable->setChecked(true);
  EXPECT_FALSE(time->isEnabled());
  // Another source in use frees it.
  tick(1, true);
  // The mode goes to touring and back to single link, so that the page works out the lock again
  // for the source now in use.
  pageChild<QComboBox>(digital(), "comboBoxMode")->setCurrentIndex(1);
  pageChild<QComboBox>(digital(), "comboBoxMode")->setCurrentIndex(0);
  EXPECT_TRUE(time->isEnabled());
}

TEST_F(CChannelPagesTest, DeletingASourceRenumbersAndTheSourceInUseFollows)
{
  showDigital(sources(4, 3));
  clickRow(1);
  pageChild<QToolButton>(digital(), "toolButtonDelete")->click();
  EXPECT_EQ(columnTexts(rows(), 0), QStringList({"1", "2", "3"}));
  EXPECT_EQ(columnTexts(rows(), 3), QStringList({"127.0.0.100", "127.0.0.102", "127.0.0.103"}));
  EXPECT_EQ(digital()->record().currentSource(0), 2);
  EXPECT_EQ(rows()->item(1, 0)->checkState(), Qt::Checked);
  // The last entry must be freed after the move, or the last camera would be in the table twice.
  EXPECT_FALSE(digital()->record().sourceUsed(0, 3));
  // The source in use itself: none then.
  clickRow(1);
  pageChild<QToolButton>(digital(), "toolButtonDelete")->click();
  EXPECT_EQ(digital()->record().currentSource(0), 0);
  // Nothing selected: nothing deleted.
  pageChild<QToolButton>(digital(), "toolButtonDelete")->click();
  // After a delete no row counts as selected, so a second press of Delete must not take the row
  // that moved into its place.
  EXPECT_EQ(rows()->rowCount(), 2);
}

TEST_F(CChannelPagesTest, AFreeEntryBetweenUsedOnesKeepsRowsOnTheirEntries)
{
  showDigital([](QByteArray& bytes) {
    // The prepared edit is applied to the bytes at once, and entry 1 is then cleared in place.
    // Unlike a delete on the page, this moves nothing and leaves a gap.
    sources(3, 3)(bytes);
    Record(bytes.data(), bytes.size()).clearSource(0, 1);
  });
  // The number shown is the entry plus one and not the row plus one, so the gap shows as 1 and 3.
  EXPECT_EQ(columnTexts(rows(), 0), QStringList({"1", "3"}));
  EXPECT_EQ(digital()->entryOfRow(1), 2);
  EXPECT_EQ(rows()->item(1, 0)->checkState(), Qt::Checked);
  tick(0, true);
  EXPECT_EQ(digital()->record().currentSource(0), 1);
  // Row 1 stands for entry 2, stored as 3. Using the row number would store 2 and so choose the
  // free entry.
  tick(1, true);
  EXPECT_EQ(digital()->record().currentSource(0), 3);
}

TEST_F(CChannelPagesTest, TourTimeStaysWithinTenAndSixHundredSeconds)
{
  showDigital();
  channelBox()->setCurrentIndex(3);
  auto* tour = pageChild<QLineEdit>(digital(), "lineEditTourTime");
  retypeText(tour, QStringLiteral("700"));
  // The upper limit applies while typing, since more digits only make the number larger.
  EXPECT_EQ(tour->text(), "600");
  retypeText(tour, QStringLiteral("5"));
  // A 5 must be left alone during typing, because it may be the start of 50. The lower limit is
  // applied only when editing ends.
  EXPECT_EQ(tour->text(), "5");
  emit tour->editingFinished();
  EXPECT_EQ(tour->text(), "10");
  // Leaving the channel stores the corrected value in the record.
  channelBox()->setCurrentIndex(0);
  EXPECT_EQ(digital()->record().tourTime(3), 10);
}

TEST_F(CChannelPagesTest, AddingToAFullSourceTableOpensNoDialog)
{
  showDigital(sources(32, 1));
  clearToast();
  QTimer guard;  // a dialog that opened anyway is closed, and the test fails
  bool opened = false;
  // The click below would not return while a modal dialog is open, so the watcher has to run from
  // a timer started before it.
  QObject::connect(&guard, &QTimer::timeout, [&] {
    if (dialog()->isVisible()) {
      opened = true;
      dialog()->reject();
    }
  });
  guard.start(5);
  pageChild<QToolButton>(digital(), "toolButtonAdd")->click();
  EXPECT_FALSE(opened);
  EXPECT_EQ(toast(), "The source table is full!");
}

// ---- The remote channel dialog -------------------------------------------------

TEST_F(CChannelPagesTest, TheRecordersAbilitiesFillTheDialogForANewSource)
{
  showDigital();
  // The click opens the dialog and does not return until it closes, so it is passed as a function
  // and the checks go in the second one.
  ASSERT_TRUE(inDialog([this] { pageChild<QToolButton>(digital(), "toolButtonAdd")->click(); }, [this] {
    EXPECT_EQ(itemTexts(field<QComboBox>("comboBoxProtocol")), QStringList({"QUARN", "ONVIF", "MAC", "NAT"}));
    EXPECT_EQ(itemData(field<QComboBox>("comboBoxProtocol")), QList<int>({0, 1, 2, 3}));
    EXPECT_EQ(itemData(field<QComboBox>("comboBoxProtocol1")), QList<int>({0, 65534, 65535, 65536}));
    // The channel has one source, so the proposed name carries the number of the row to be added,
    // 2.
    EXPECT_EQ(field<QLineEdit>("lineEditCfgName")->text(), "chConfig2");
    EXPECT_EQ(field<QLineEdit>("lineEditUserName")->text(), "admin");
    EXPECT_EQ(field<QLineEdit>("lineEditPortNum")->text(), "34567");
    EXPECT_EQ(field<QLineEdit>("lineEditRemoteChannel")->text(), "1");
    EXPECT_EQ(field<QLineEdit>("lineEditPassword")->echoMode(), QLineEdit::Password);
    // Before any search the found table's headers show whole.
    const QHeaderView* header = dialog()->foundTable()->horizontalHeader();
    // The last column is left out of the check.
    for (int c = 0; c < header->count() - 1; ++c)
      EXPECT_GE(header->sectionSize(c), header->sectionSizeHint(c)) << c;
    field<QLineEdit>("lineEditIPAddress")->setText(QStringLiteral("127.0.0.9"));
    field<QLineEdit>("lineEditPassword")->setText(QStringLiteral("secret"));
    field<QToolButton>("toolButtonOk")->click();
  }));
  ASSERT_EQ(rows()->rowCount(), 2);
  EXPECT_EQ(rows()->item(1, 3)->text(), "127.0.0.9");
  EXPECT_EQ(digital()->record().source(0, 1).password, "secret");
  // The next camera starts without the previous one's password, named after its row.
  channelBox()->setCurrentIndex(3);
  ASSERT_TRUE(inDialog([this] { pageChild<QToolButton>(digital(), "toolButtonAdd")->click(); }, [this] {
    // The dialog object is used again for each source. A password kept in the field would
    // otherwise be stored with the next camera.
    EXPECT_EQ(field<QLineEdit>("lineEditPassword")->text(), QString());
    EXPECT_EQ(field<QLineEdit>("lineEditCfgName")->text(), "chConfig3");
  }));
}

TEST_F(CChannelPagesTest, ARecorderSourceLocksTheDialogOnlyWhileItIsEdited)
{
  // Channel 0 gets one locking source and channel 1 none. This way the dialog is first opened
  // locked and then, in the same test, for a source with no row to take values from.
  showDigital([](QByteArray& bytes) {
    sources(1, 1, 0)(bytes);
    Record(bytes.data(), bytes.size()).clearSources(1);
  });
  ASSERT_TRUE(inDialog([this] { digital()->onDoubleClickedRow(rows()->index(0, 1)); }, [this] {
    EXPECT_EQ(field<QLineEdit>("lineEditIPAddress")->text(), "127.0.0.100");
    for (const char* name : {"toolButtonSearch", "lineEditIPAddress", "lineEditRemoteChannel"})
      EXPECT_FALSE(pageChild<QWidget>(dialog(), name)->isEnabled()) << name;
    EXPECT_FALSE(field<QComboBox>("comboBoxProtocol")->isEnabled());
  }));
  // The first source of an empty channel: named after row 1, nothing locked.
  channelBox()->setCurrentIndex(1);
  ASSERT_EQ(rows()->rowCount(), 0);
  ASSERT_TRUE(inDialog([this] { pageChild<QToolButton>(digital(), "toolButtonAdd")->click(); }, [this] {
    EXPECT_EQ(field<QLineEdit>("lineEditCfgName")->text(), "chConfig1");
    EXPECT_EQ(field<QLineEdit>("lineEditIPAddress")->text(), QString());
    // The fields disabled for the earlier source must be enabled again, because the same dialog
    // object serves both visits.
    for (const char* name : {"toolButtonSearch", "lineEditIPAddress", "lineEditRemoteChannel", "comboBoxDevType"})
      EXPECT_TRUE(pageChild<QWidget>(dialog(), name)->isEnabled()) << name;
  }));
}

TEST_F(CChannelPagesTest, WithoutMacTheProtocolsAreQuarnOnvifNat)
{
  showDigital();
  ASSERT_TRUE(inDialog([this] { pageChild<QToolButton>(digital(), "toolButtonAdd")->click(); }, [this] {
    EXPECT_EQ(itemTexts(field<QComboBox>("comboBoxProtocol")), QStringList({"QUARN", "ONVIF", "NAT"}));
    // NAT keeps its number 3 although it is now the third entry. Code that took the position for
    // the protocol would store 2, the number of MAC.
    EXPECT_EQ(itemData(field<QComboBox>("comboBoxProtocol")), QList<int>({0, 1, 3}));
  }));
}

TEST_F(CChannelPagesTest, ARestrictedModelOffersOnlyTcp)
{
  showDigital();
  ASSERT_TRUE(inDialog([this] { pageChild<QToolButton>(digital(), "toolButtonAdd")->click(); }, [this] {
    auto* protocol = field<QComboBox>("comboBoxProtocol");
    EXPECT_EQ(itemTexts(protocol), QStringList({"TCP"}));
    // With a single choice the box is disabled, and the entry must still store protocol 0 on OK.
    EXPECT_FALSE(protocol->isEnabled());
    field<QLineEdit>("lineEditIPAddress")->setText(QStringLiteral("127.0.0.9"));
    field<QToolButton>("toolButtonOk")->click();
  }));
  EXPECT_EQ(digital()->record().source(0, 1).protocol, 0);
}

TEST_F(CChannelPagesTest, EditingACloudSerialSourceForcesItsPortFirst)
{
  // Protocol 3 takes a serial in place of an address, and its port field is hidden. The record is
  // given port 80 to see it replaced.
  showDigital([](QByteArray& bytes) {
    sources(1, 1)(bytes);
    setInt(bytes, Record::sourceOffset(0, 0) + Record::kProtocolOffset, 3);
    setInt(bytes, Record::sourceOffset(0, 0) + Record::kPortOffset, 80);
  });
  ASSERT_TRUE(inDialog([this] { digital()->onDoubleClickedRow(rows()->index(0, 1)); }, [this] {
    EXPECT_EQ(field<QComboBox>("comboBoxProtocol")->currentData().toInt(), 3);
    EXPECT_EQ(field<QLabel>("labelIPAddress")->text(), "SeriesID");
    EXPECT_FALSE(field<QLineEdit>("lineEditPortNum")->isVisible());
    field<QToolButton>("toolButtonCancel")->click();
  }));
  // The dialog was cancelled, so the port can only have been set in the record before the dialog
  // opened.
  EXPECT_EQ(digital()->record().source(0, 0).port, 34567);
}

TEST_F(CChannelPagesTest, ADeviceTypeTheDialogDoesNotOfferIsKept)
{
  showDigital([](QByteArray& bytes) {
    sources(1, 1)(bytes);
    setInt(bytes, Record::sourceOffset(0, 0) + Record::kDeviceTypeOffset, 4);
  });
  EXPECT_EQ(rows()->item(0, 2)->text(), "NVR");
  ASSERT_TRUE(inDialog([this] { digital()->onDoubleClickedRow(rows()->index(0, 1)); }, [this] {
    // Type 4 has a name in the table but no entry in the dialog's list, so nothing is selected. OK
    // must take this as no change and must not store -1 or the first entry.
    EXPECT_EQ(field<QComboBox>("comboBoxDevType")->currentIndex(), -1);
    field<QLineEdit>("lineEditCfgName")->setText(QStringLiteral("renamed"));
    field<QToolButton>("toolButtonOk")->click();
  }));
  EXPECT_EQ(digital()->record().source(0, 0).deviceType, 4);
  EXPECT_EQ(rows()->item(0, 1)->text(), "renamed");
}

TEST_F(CChannelPagesTest, AListSearchSendsItsProtocolAndListsTheFoundDevices)
{
  showDigital();
  // Counts the answers to searches; argument 5 of the signal is the search protocol that was sent.
  QSignalSpy answers(hub(), &CDeviceConfigWidget::updateDigRemoteChannelSearchDevice);
  ASSERT_TRUE(inDialog([this] { pageChild<QToolButton>(digital(), "toolButtonAdd")->click(); }, [&] {
    search(CRemoteChannelDlg::kSearchAll);
    ASSERT_FALSE(answers.isEmpty());
    EXPECT_EQ(answers.last().at(5).toInt(), CRemoteChannelDlg::kSearchAll);
    EXPECT_EQ(dialog()->foundModel()->rowCount(), 7);
    EXPECT_TRUE(dialog()->foundTable()->isEnabled());
    search(0);
    EXPECT_EQ(answers.last().at(5).toInt(), CRemoteChannelDlg::kSearchQuarn);
    // The ONVIF-only kind on a recorder that offers NAT: NAT, no network change.
    const int dahua = foundRow(QStringLiteral("Dah"));
    ASSERT_GE(dahua, 0);
    // The click copies the found device into the fields. Which protocol it picks depends on the
    // device's kind and on what the recorder offers.
    dialog()->onClickedRow(dialog()->foundModel()->index(dahua, 1));
    EXPECT_EQ(field<QComboBox>("comboBoxProtocol")->currentData().toInt(), 3);
    EXPECT_FALSE(field<QToolButton>("toolButtonNetCommonConfig")->isEnabled());
    const int cam = foundRow(QStringLiteral("Cam"));
    dialog()->onClickedRow(dialog()->foundModel()->index(cam, 1));
    EXPECT_TRUE(field<QToolButton>("toolButtonNetCommonConfig")->isEnabled());
    EXPECT_EQ(field<QLineEdit>("lineEditIPAddress")->text(), "127.0.0.31");
  }));
}

TEST_F(CChannelPagesTest, PickingAFoundDeviceByMacFillsItsHardwareAddress)
{
  showDigital();
  ASSERT_TRUE(inDialog([this] { pageChild<QToolButton>(digital(), "toolButtonAdd")->click(); }, [this] {
    search(CRemoteChannelDlg::kSearchAll);
    const int recorder = foundRow(QStringLiteral("Rec"));
    ASSERT_GE(recorder, 0);
    dialog()->onClickedRow(dialog()->foundModel()->index(recorder, 1));
    // The patched recorder leads to protocol 2 for this device, so the field has to take the
    // hardware address from column 2 of the table, and its label has to change with it.
    EXPECT_EQ(field<QComboBox>("comboBoxProtocol")->currentData().toInt(), 2);
    const QString mac = dialog()->foundModel()->item(recorder, 2)->text();
    EXPECT_FALSE(mac.isEmpty());
    EXPECT_EQ(field<QLineEdit>("lineEditIPAddress")->text(), mac);
    EXPECT_EQ(field<QLabel>("labelIPAddress")->text(), "MACAddress");
  }));
}

TEST_F(CChannelPagesTest, TwoLocalSearchesInARowListEachDeviceOnce)
{
  showDigital();
  ASSERT_TRUE(inDialog([this] { pageChild<QToolButton>(digital(), "toolButtonAdd")->click(); }, [this] {
    dialog()->onbtnSearch();
    // The second search starts while the first is still running, so answers of both can arrive.
    // Each device must be listed once all the same.
    dialog()->onbtnSearch();
    ASSERT_TRUE(waitFor([this] { return !dialog()->isSearching() && dialog()->foundModel()->rowCount() > 0; },
                        kTransferWaitMs));
    QStringList addresses = columnTexts(dialog()->foundModel(), 3);
    EXPECT_EQ(addresses.size(), 7);
    // removeDuplicates returns how many entries it removed, so 0 means that the seven addresses
    // were all different.
    EXPECT_EQ(addresses.removeDuplicates(), 0);
    EXPECT_FALSE(addresses.contains(QStringLiteral("0.0.0.0")));
  }));
}

TEST_F(CChannelPagesTest, AnUnansweredSearchLetsTheOperatorSearchAgain)
{
  CRemoteChannelDlg standalone;
  // The dialog gives up after 200 ms here, which keeps the test short. The device is one that does
  // not answer, so only that timer can end the search.
  standalone.setSearchWait(200);
  standalone.prepare(nullptr, 0, device(kEmuOffline), 0);
  standalone.onbtnSearch();
  EXPECT_TRUE(standalone.isSearching());
  // The table is disabled during the search and must be usable again afterwards, together with the
  // search button.
  EXPECT_FALSE(standalone.foundTable()->isEnabled());
  EXPECT_TRUE(waitFor([&standalone] { return !standalone.isSearching(); }));
  EXPECT_TRUE(standalone.foundTable()->isEnabled());
  EXPECT_TRUE(pageChild<QToolButton>(&standalone, "toolButtonSearch")->isEnabled());
}

TEST_F(CChannelPagesTest, OkRefusesFieldsThatNameNoDevice)
{
  showDigital();
  struct SCase {
    // The protocol decides how the address field is read: four numbers for 0 and 1, six hex pairs
    // for 2, any serial that is not empty for 3. A serial needs no port, so an empty one is
    // accepted there.
    const char* name;
    int protocol;
    const char* address;
    const char* port;
    const char* remoteChannel;
    bool accepted;
  };
  const SCase cases[] = {
      {"an address of three numbers", 0, "10.0.5", "34567", "1", false},
      {"an octet above 255", 1, "1.2.3.300", "34567", "1", false},
      {"a name for an address", 0, "cam.local", "34567", "1", false},
      {"five hex pairs for a MAC", 2, "00:11:22:33:44", "34567", "1", false},
      {"an empty serial", 3, "", "34567", "1", false},
      {"port 0", 0, "10.0.0.5", "0", "1", false},
      {"remote channel 0", 0, "10.0.0.5", "34567", "0", false},
      {"a MAC of six pairs", 2, "00:11:22:aa:BB:0f", "34567", "1", true},
      {"a serial", 3, "ZSERIAL0001", "", "2", true},
      {"an address", 1, "10.0.0.5", "80", "3", true},
  };
  ASSERT_TRUE(inDialog([this] { pageChild<QToolButton>(digital(), "toolButtonAdd")->click(); }, [&] {
    for (const SCase& c : cases) {
      SCOPED_TRACE(c.name);
      auto* protocol = field<QComboBox>("comboBoxProtocol");
      // Chosen by the number behind the entry, and set before the address, because the address is
      // checked by the rule of the current protocol.
      protocol->setCurrentIndex(protocol->findData(c.protocol));
      field<QLineEdit>("lineEditIPAddress")->setText(QLatin1String(c.address));
      field<QLineEdit>("lineEditPortNum")->setText(QLatin1String(c.port));
      field<QLineEdit>("lineEditRemoteChannel")->setText(QLatin1String(c.remoteChannel));
      EXPECT_EQ(dialog()->fieldProblem().isEmpty(), c.accepted) << dialog()->fieldProblem().toStdString();
    }
    clearToast();
    // The last case left protocol 1 selected, so this address of three numbers is refused. OK then
    // has to show a message and keep the dialog open with what was typed.
    field<QLineEdit>("lineEditIPAddress")->setText(QStringLiteral("10.0.5"));
    field<QToolButton>("toolButtonOk")->click();
    EXPECT_TRUE(dialog()->isVisible());
    EXPECT_FALSE(toast().isEmpty());
  }));
  // Only the source that was there at the start remains, so the refused OK added no row.
  EXPECT_EQ(rows()->rowCount(), 1);
}

// ---- The network dialog --------------------------------------------------------

TEST_F(CChannelPagesTest, AutoProposesTheAddressNextToTheRecorders)
{
  CRemoteNetSetDlg dialog;
  dialog.recorderAddress = {192, 168, 1, 20};
  dialog.recorderMask = {255, 255, 255, 0};
  dialog.recorderGateway = {192, 168, 1, 1};
  dialog.onBtnAuto();
  EXPECT_EQ(dialog.addressField()->text(), "192.168.1.21");
  EXPECT_EQ(dialog.maskField()->text(), "255.255.255.0");
  EXPECT_EQ(dialog.gatewayField()->text(), "192.168.1.1");
  // At the end of the net: once per run, the next net's first address.
  CRemoteNetSetDlg::resetAutoRaise();
  dialog.recorderAddress = {192, 168, 1, 255};
  dialog.onBtnAuto();
  EXPECT_EQ(dialog.addressField()->text(), "192.168.2.1");
  dialog.recorderAddress = {10, 0, 7, 255};
  dialog.onBtnAuto();
  EXPECT_EQ(dialog.addressField()->text(), "10.0.7.1");
}

TEST_F(CChannelPagesTest, TheNetworkDialogTakesOnlyFourNumbersPerAddress)
{
  // The signed numbers matter because an ordinary text-to-number conversion would accept "+4" and
  // "-3". An empty part between two dots must be refused as well.
  const std::pair<const char*, bool> cases[] = {
      {"10.0.0.7", true},   {"255.255.255.0", true}, {"10.0.5", false},  {"1.2.3.300", false},
      {"a.b.c.d", false},   {"1.2.3.4.5", false},    {"", false},        {"1.2.-3.4", false},
      {"1.2.3.+4", false},  {"1..3.4", false},
  };
  for (const auto& [typed, good] : cases)
    EXPECT_EQ(CRemoteNetSetDlg::parseAddress(QLatin1String(typed), nullptr), good) << typed;

  CRemoteNetSetDlg dialog;
  dialog.channel = 2;
  dialog.targetKind = 3;
  dialog.userText = QStringLiteral("admin");
  dialog.passwordText = QStringLiteral("pw");
  // Shown without a modal loop, so the test can call onbtnOK directly and look at the dialog
  // between the attempts.
  dialog.show();
  dialog.addressField()->setText(QStringLiteral("10.0.5"));
  dialog.maskField()->setText(QStringLiteral("255.255.255.0"));
  dialog.gatewayField()->setText(QStringLiteral("10.0.0.1"));
  clearToast();
  dialog.onbtnOK();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_FALSE(toast().isEmpty());
  // A refused OK must leave the result untouched, and before the first success it is 220 zero
  // bytes.
  EXPECT_EQ(dialog.result, QByteArray(220, '\0'));

  // Forty characters do not fit the 32 bytes the result has for the user name. The address is
  // valid this time, so the refusal can only come from the name.
  dialog.userText = QString(40, QLatin1Char('u'));
  dialog.addressField()->setText(QStringLiteral("10.0.0.7"));
  clearToast();
  dialog.onbtnOK();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_FALSE(toast().isEmpty());

  dialog.userText = QStringLiteral("admin");
  dialog.onbtnOK();
  EXPECT_FALSE(dialog.isVisible());
  const QByteArray& r = dialog.result;
  EXPECT_EQ(r.mid(0, 4), le32(2));
  EXPECT_EQ(r.mid(4, 4), le32(3));
  EXPECT_EQ(r.mid(8 + 64, 12), QByteArray::fromHex("0a000007ffffff000a000001"));
  EXPECT_EQ(r.mid(8 + 76, 32), int32s({80, 34567, 8443, 34562, 10, 0, 0, 0}));
  // User name and password fill 32 bytes each, from 152 and 184, padded with zeros. The last four
  // bytes, at 216, complete the 220.
  EXPECT_EQ(r.mid(152, 32), text("admin", 32));
  EXPECT_EQ(r.mid(184, 32), text("pw", 32));
  EXPECT_EQ(r.mid(216, 4), le32(1));
}

TEST_F(CChannelPagesTest, AChangedAddressUpdatesTheFoundRowAndTheField)
{
  showDigital();
  ASSERT_TRUE(inDialog([this] { pageChild<QToolButton>(digital(), "toolButtonAdd")->click(); }, [this] {
    search(CRemoteChannelDlg::kSearchAll);
    const int cam = foundRow(QStringLiteral("Cam"));
    dialog()->onClickedRow(dialog()->foundModel()->index(cam, 1));
    field<QLineEdit>("lineEditPassword")->setText(QStringLiteral("admin"));
    CRemoteNetSetDlg* network = dialog()->networkDialog();
    clearToast();
    // Counted before the change, because the emulated world may already hold address changes from
    // earlier.
    const size_t changes = CDevEmuWorld::Instance().AddressChanges().size();
    // This dialog runs inside the loop of the remote channel dialog, so two modal loops are
    // nested. The inner one has to close before the outer checks go on.
    ASSERT_TRUE(runModal(network, [this] { dialog()->onbtnSetNetConfig(); }, [network] {
      EXPECT_EQ(network->addressField()->text(), "127.0.0.31");
      network->addressField()->setText(QStringLiteral("127.0.0.77"));
      network->onbtnOK();
    }));
    // The device answers after the network dialog has closed. The table row and the address field
    // are read only once the message has appeared.
    ASSERT_TRUE(waitFor([] { return toast() == QLatin1String("Modify Device IP Success!"); }, kTransferWaitMs))
        << toast().toStdString();
    EXPECT_GT(CDevEmuWorld::Instance().AddressChanges().size(), changes);
    EXPECT_EQ(dialog()->foundModel()->item(cam, 3)->text(), "127.0.0.77");
    EXPECT_EQ(field<QLineEdit>("lineEditIPAddress")->text(), "127.0.0.77");
  }));
}
