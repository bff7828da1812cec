// The network service forms that no page offers yet (3G, alarm centre,
// ARSP, domain server, Morlith, IP filter, keyboard, local SDK platform,
// mobile, NTP) over the real core: what each Enable box switches, the entry
// lists, the IP filter's lists, the keyboard's chosen names, the address
// fields and the limits of the edits. Each form is made with the hub as its
// parent, as a container would make it.
#include "DeviceConfigTestSupport.h"

#include "deviceconfig/DeviceConfigWidget.h"
#include "deviceconfig/framework/ConfigFunctionId.h"
#include "deviceconfig/network/Net3GConfig.h"
#include "deviceconfig/network/NetARSPConfig.h"
#include "deviceconfig/network/NetAlarmCenterConfig.h"
#include "deviceconfig/network/NetDomainServerSetConfig.h"
#include "deviceconfig/network/NetIPFiliter.h"
#include "deviceconfig/network/NetKeyBoardConfig.h"
#include "deviceconfig/network/NetLocalSDKPlatformConfig.h"
#include "deviceconfig/network/NetMobileConfig.h"
#include "deviceconfig/network/NetMorlithConfig.h"
#include "deviceconfig/network/NetMultiCast.h"
#include "deviceconfig/network/NetNTPConfig.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace net_service_forms_test {

// These are the blocks in which a save is looked for. Reading and preparing the device's records
// goes by the CFG_TYPE_ values instead, so a test that does both needs the matching pair.
constexpr int kIpFilterBlock = 0x3000;
constexpr int kNtpBlock = 0x3005;
constexpr int kArspBlock = 0x3008;
constexpr int k3GBlock = 0x3009;
constexpr int kMobileBlock = 0x300A;
constexpr int kAlarmCenterBlock = 0x300E;
constexpr int kLocalSdkBlock = 0x3017;
constexpr int kMorlithBlock = 0x3018;
constexpr int kDomainServerBlock = 0x3020;
constexpr int kKeyboardBlock = 0x3C14;

// Four bytes of an address in reading order, as the records keep it.
QByteArray addressBytes(const char* dotted)
{
  const quint32 value = QHostAddress(QLatin1String(dotted)).toIPv4Address();
  const char octets[] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
  return QByteArray(octets, 4);
}

// Reads the model and not the painted view, so rows scrolled out of sight are included. An empty
// table gives an empty list.
QStringList tableColumn(QTableView* table, int column)
{
  QStringList texts;
  for (int row = 0; row < table->model()->rowCount(); ++row)
    texts << table->model()->index(row, column).data().toString();
  return texts;
}

}  // namespace net_service_forms_test

using namespace net_service_forms_test;

// Tests here usually prepare the device's record first, then make the form, load it with reload()
// and compare what a save sends with the loaded record.
class CNetServiceFormsTest : public CDeviceConfigTest {
protected:
  void SetUp() override
  {
    CDeviceConfigTest::SetUp();
    m_device = device(kEmuRecorder);
    bind(m_device, -1);
  }

  // Unlike a page that is shown and waited for, the form comes back with no load awaited. Call
  // reload() before relying on its fields or its record.
  template <typename Page>
  Page* host()
  {
    return hostPage<Page>(QSize(720, 520));
  }

  // This version hides the base class's function of the same name, so the call inside has to be
  // qualified. Without the prefix the compiler would find only this one, which takes no device.
  void holdRecord(int type, int size, const std::function<QByteArray(const QByteArray&)>& patch)
  {
    CDeviceConfigTest::holdRecord(m_device, type, size, patch);
  }

  QByteArray apply(CConfigPageBase* page, int block) { return applyTaken(page, kEmuRecorder, block); }

  long m_device = 0;
};

TEST_F(CNetServiceFormsTest, EachEnableBoxSwitchesItsFieldsAfterALoadAndWhenToggled)
{
  struct Row {
    const char* name;
    std::function<CConfigPageBase*()> make;
    // Type and size address the record on the device, for preparing and restoring it; block is
    // where the form's save must arrive.
    int type;
    int size;
    int block;
    const char* box;
    QStringList switched;
    bool partlyOn;  // a half-ticked box leaves the fields on (it changes nothing, or enables)
  };
  const Row rows[] = {
      {"3G", [this] { return host<CNet3GConfig>(); }, CFG_TYPE_NET_3G, 268, k3GBlock, "checkBoxEnableWireless",
       {"comboBoxWirelessType", "lineEditWirelessAP", "lineEditWirelessDialNum", "lineEditUserName",
        "lineEditPassWord", "lineEditIPAddress"},
       true},
      {"alarm centre", [this] { return host<CNetAlarmCenterConfig>(); }, CFG_TYPE_NET_ALARM_CENTER, 1380,
       kAlarmCenterBlock, "checkBoxEnableAlarmCenter",
       {"lineEditServerName", "lineEditFtpHostPort", "checkBoxEnableAlarmReport", "checkBoxEnableLogReport"}, true},
      {"ARSP", [this] { return host<CNetARSPConfig>(); }, CFG_TYPE_NET_ARSP, 1720, kArspBlock, "checkBoxEnableDDNS",
       {"lineEditHostIP", "lineEditHostPort", "lineEditUpdateInterval", "lineEditFtpUser", "lineEditPassWord"}, true},
      {"domain server", [this] { return host<CNetDomainServerSetConfig>(); }, CFG_TYPE_NET_DOMAIN_SERVER, 228,
       kDomainServerBlock, "checkBoxEnable",
       {"lineEditServerName", "lineEditHostPort", "lineEditUserName", "lineEditPassword"}, false},
      {"Morlith", [this] { return host<CNetMorlithConfig>(); }, CFG_TYPE_NET_MORLITH, 140, kMorlithBlock,
       "checkBoxEnable", {"lineEditMainAddress", "lineEditMainPort", "lineEditExtraAddress", "lineEditExtraPort"},
       false},
      {"IP filter", [this] { return host<CNetIPFiliter>(); }, CFG_TYPE_NET_IP_FILTER, 516, kIpFilterBlock,
       "checkBoxEnableIPFiliter",
       {"comboBoxRestrictType", "lineEditIPAddress", "toolButtonDeleteIPaddress", "tableViewIPAddressList"}, true},
      {"keyboard", [this] { return host<CNetKeyBoardConfig>(); }, CFG_TYPE_NET_KEYBOARD, 2104, kKeyboardBlock,
       "checkBox", {"comboBoxTransferPro", "comboBoxProtocol", "lineEditHostPort", "lineEditAddress"}, false},
      {"local SDK platform", [this] { return host<CNetLocalSDKPlatformConfig>(); }, CFG_TYPE_NET_LOCAL_SDK_PLATFORM,
       144, kLocalSdkBlock, "checkBoxEnable",
       {"comboBoxNetISP", "lineEditNetService", "lineEditID", "lineEditUserName", "lineEditPassWord",
        "lineEditIPAddress", "lineEditHostPort", "lineEditDeviceName", "lineEditDomionID", "radioButtonMediaUDP",
        "radioButtonMediaTCP", "radioButtonPlaybackTCP", "radioButtonPlaybackUDP"},
       false},
      {"mobile", [this] { return host<CNetMobileConfig>(); }, CFG_TYPE_NET_MOBILE, 208, kMobileBlock,
       "checkBoxEnableMobile", {"lineEditHostPort"}, false},
      {"NTP", [this] { return host<CNetNTPConfig>(); }, CFG_TYPE_NET_NTP, 216, kNtpBlock, "checkBoxEnableNtp",
       {"lineEditHostIP", "lineEditHostPort", "lineEditUpdateInterval", "comboBoxTimeZone"}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Kept so that the end of the pass can put back what this row changes on the device.
    const QByteArray seeded = readRecord(m_device, -1, row.type, row.size);
    // Byte 0 is the switch in all ten records. Clearing it gives each form the same start,
    // whatever the seed holds.
    holdRecord(row.type, row.size, [](const QByteArray& r) { return patchedRecord(r, 0, QByteArray(1, '\0')); });
    CConfigPageBase* page = row.make();
    reload(page);
    auto* box = pageChild<QCheckBox>(page, row.box);
    EXPECT_FALSE(box->isChecked());
    // enabledOf() is compared as a list of names, so a failure tells which field is in the wrong
    // state and not only that one is.
    EXPECT_EQ(enabledOf(page, row.switched), QStringList());
    EXPECT_TRUE(box->isEnabled());
    box->setChecked(true);
    EXPECT_EQ(enabledOf(page, row.switched), row.switched);
    box->setTristate(true);
    box->setCheckState(Qt::PartiallyChecked);
    EXPECT_EQ(enabledOf(page, row.switched), row.partlyOn ? row.switched : QStringList()) << "half ticked";
    // Back to a plain tick, so the save below is made from a fully ticked box and must send 1.
    box->setTristate(false);
    box->setChecked(true);
    // The record changes only on a save, and then only in its switch.
    const QByteArray loaded = served(page);
    // The box is ticked by now, yet the loaded record still holds 0: toggling alone must not write
    // into it.
    EXPECT_EQ(loaded.at(0), '\0');
    const QByteArray sent = apply(page, row.block);
    EXPECT_EQ(differences(patchedRecord(loaded, 0, QByteArray(1, '\1')), sent), QString());
    box->setChecked(false);
    EXPECT_EQ(enabledOf(page, row.switched), QStringList());
    // Cleared before a save: the switch goes back as 0.
    EXPECT_EQ(apply(page, row.block).at(0), '\0');
    delete page;
    // The device as the other tests find it.
    ASSERT_EQ(writeRecord(m_device, -1, row.type, seeded), 1);
  }
}

TEST_F(CNetServiceFormsTest, The3GTypeIsItsPositionAndTheAddressKeepsReadingOrder)
{
  // The stored number is the position in the box: 3 shows CDMA1X here, and choosing EVDO below
  // must store 5.
  holdRecord(CFG_TYPE_NET_3G, 268, [](const QByteArray& r) { return patchedRecord(r, 4, le32(3)); });
  auto* page = host<CNet3GConfig>();
  reload(page);
  auto* type = pageChild<QComboBox>(page, "comboBoxWirelessType");
  EXPECT_EQ(type->currentText(), "CDMA1X");
  auto* address = pageChild<QLineEdit>(page, "lineEditIPAddress");
  EXPECT_EQ(address->text(), "127.0.0.71");
  EXPECT_EQ(address->inputMask(), "000.000.000.000");
  const QByteArray loaded = served(page);
  type->setCurrentIndex(type->findText("EVDO"));
  retypeText(address, QStringLiteral("10.1.2.3"));
  // The mask reserves three places for each part, but text() leaves out the unfilled ones, so
  // short parts read back without blanks.
  EXPECT_EQ(address->text(), "10.1.2.3");
  QByteArray expected = patchedRecord(loaded, 4, le32(5));
  // The address is the last four bytes of the 268, here 0a 01 02 03.
  expected = patchedRecord(expected, 264, addressBytes("10.1.2.3"));
  EXPECT_EQ(differences(expected, apply(page, k3GBlock)), QString());

  // A part above 255 cannot be typed; an address left half typed keeps the loaded one.
  retypeText(address, QStringLiteral("10.1.300"));
  // The 3 and the first 0 are taken; another 0 would make 300 and is refused. The final dot comes
  // from the mask.
  EXPECT_EQ(address->text(), "10.1.30.");
  // Drops the half-typed text and brings back a complete address, so the next save has a loaded
  // value to fall back on.
  reload(page);
  retypeText(address, QStringLiteral("192.168.1."));
  EXPECT_EQ(differences(served(page), apply(page, k3GBlock)), QString());
  delete page;
}

TEST_F(CNetServiceFormsTest, Latin1FieldsRefuseWhatLatin1CannotWriteAndStoreTheRestAsLatin1)
{
  struct Row {
    const char* name;
    std::function<CConfigPageBase*()> make;
    int block;
    const char* edit;
    int at;
  };
  const Row rows[] = {
      {"3G access point", [this] { return host<CNet3GConfig>(); }, k3GBlock, "lineEditWirelessAP", 8},
      {"ARSP user", [this] { return host<CNetARSPConfig>(); }, kArspBlock, "lineEditFtpUser", 208},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CConfigPageBase* page = row.make();
    reload(page);
    auto* edit = pageChild<QLineEdit>(page, row.edit);
    // Latin-1 has é but no euro sign, so the last character must be refused while typing and not
    // replaced at the save.
    retypeText(edit, QString::fromUtf8("caf\u00e9\u20ac"));
    EXPECT_EQ(edit->text(), QString::fromUtf8("caf\u00e9"));
    const QByteArray loaded = served(page);
    // é is stored as the single byte e9; UTF-8 would store c3 a9 and make the text one byte
    // longer.
    const QByteArray stored = text(QByteArray("caf\xe9"), 64);
    EXPECT_EQ(differences(patchedRecord(loaded, row.at, stored), apply(page, row.block)), QString());
    delete page;
  }
}

TEST_F(CNetServiceFormsTest, AnAlarmCentreEntryNamedNoneIsLeftOutAndTheNextShownAndKept)
{
  // The 1380 bytes are five entries of 276. Within an entry the switch is at 0, the protocol name
  // at 1, the server at 68 and the port at 136. Entry 1 thus starts at 276 and has its port, 9001,
  // at 412.
  holdRecord(CFG_TYPE_NET_ALARM_CENTER, 1380, [](const QByteArray& r) {
    QByteArray record = patchedRecord(r, 1, text("NONE", 64));
    const char* names[] = {"HTTP", "TCP", "UDP", "SIA"};
    for (int entry = 1; entry < 5; ++entry) {
      record = patchedRecord(record, entry * 276, QByteArray(1, '\1'));
      record = patchedRecord(record, entry * 276 + 1, text(names[entry - 1], 64));
      record = patchedRecord(record, entry * 276 + 68, text(QByteArray("127.0.0.8") + QByteArray::number(entry), 64));
      record = patchedRecord(record, entry * 276 + 136, le32(9000 + entry));
    }
    return record;
  });
  auto* page = host<CNetAlarmCenterConfig>();
  reload(page);
  // The second load shows that the list is filled afresh: if the names were appended, it would
  // hold eight items.
  reload(page);
  auto* list = pageChild<QComboBox>(page, "comboBoxProtoType");
  EXPECT_EQ(itemTexts(list), QStringList({"HTTP", "TCP", "UDP", "SIA"}));
  // Since the first entry is left out, the position in the box and the entry in the record differ
  // by one. The item's data keeps the entry number, and the save depends on it to reach the right
  // 276 bytes.
  EXPECT_EQ(list->itemData(0, Qt::UserRole).toInt(), 1);
  EXPECT_EQ(page->shownEntry(), 1);
  EXPECT_EQ(pageChild<QLineEdit>(page, "lineEditServerName")->text(), "127.0.0.81");
  EXPECT_EQ(pageChild<QLineEdit>(page, "lineEditFtpHostPort")->text(), "9001");
  const QByteArray loaded = served(page);
  EXPECT_EQ(differences(loaded, apply(page, kAlarmCenterBlock)), QString());

  // An edit of one protocol survives choosing another; the save writes both entries.
  retypeText(pageChild<QLineEdit>(page, "lineEditFtpHostPort"), QStringLiteral("7001"));
  // Position 2 is entry 3, whose server was prepared as 127.0.0.83.
  list->setCurrentIndex(2);
  EXPECT_EQ(page->shownEntry(), 3);
  EXPECT_EQ(pageChild<QLineEdit>(page, "lineEditServerName")->text(), "127.0.0.83");
  pageChild<QCheckBox>(page, "checkBoxEnableLogReport")->setChecked(true);
  // The two edits land in different entries: the port of entry 1 at 412, and the log report box of
  // entry 3 at 828 + 273 = 1101.
  QByteArray expected = patchedRecord(loaded, 276 + 136, le32(7001));
  expected = patchedRecord(expected, 3 * 276 + 273, QByteArray(1, '\1'));
  EXPECT_EQ(differences(expected, apply(page, kAlarmCenterBlock)), QString());
  delete page;
}

TEST_F(CNetServiceFormsTest, ArspEditsOfOneTypeSurviveChoosingAnotherAndNanRuiShowsAsIPServer)
{
  // The entries are 344 bytes each with the name at offset 1. Naming the second and third puts
  // them in the list next to the first, which comes from the seed.
  holdRecord(CFG_TYPE_NET_ARSP, 1720, [](const QByteArray& r) {
    QByteArray record = patchedRecord(r, 344 + 1, text("DNS2", 64));
    return patchedRecord(record, 2 * 344 + 1, text("DNS3", 64));
  });
  auto* page = host<CNetARSPConfig>();
  reload(page);
  auto* list = pageChild<QComboBox>(page, "comboBoxDDNSType");
  EXPECT_EQ(itemTexts(list), QStringList({"IPServer", "DNS2", "DNS3"}));
  for (const char* hidden : {"labelDomainName", "lineEditDomainName", "labelArspTip"})
    EXPECT_TRUE(pageChild<QWidget>(page, hidden)->isHidden()) << hidden;
  const QByteArray loaded = served(page);
  EXPECT_EQ(differences(loaded, apply(page, kArspBlock)), QString()) << "NanRui is stored unchanged";

  list->setCurrentIndex(1);
  // Enable comes first because it switches the edits filled in below. It is also the first byte of
  // the entry, so it belongs to the expected record.
  pageChild<QCheckBox>(page, "checkBoxEnableDDNS")->setChecked(true);
  retypeText(pageChild<QLineEdit>(page, "lineEditFtpUser"), QStringLiteral("second"));
  retypeText(pageChild<QLineEdit>(page, "lineEditUpdateInterval"), QStringLiteral("30"));
  list->setCurrentIndex(2);
  // The third type has no user of its own. An empty edit shows that the text typed for the second
  // was not carried over.
  EXPECT_EQ(pageChild<QLineEdit>(page, "lineEditFtpUser")->text(), QString());
  QByteArray expected = patchedRecord(loaded, 344, QByteArray(1, '\1'));
  // Offsets count from the start of the second entry: the user at 344 + 208 = 552 and the interval
  // at 344 + 68 = 412.
  expected = patchedRecord(expected, 344 + 208, text("second", 64));
  expected = patchedRecord(expected, 344 + 68, le32(30));
  EXPECT_EQ(differences(expected, apply(page, kArspBlock)), QString());
  list->setCurrentIndex(1);
  EXPECT_EQ(pageChild<QLineEdit>(page, "lineEditFtpUser")->text(), "second");
  delete page;
}

// Opens each test with a loaded filter form and its widgets at hand. The black list is the one
// shown first, with three seeded addresses.
class CNetIPFiliterTest : public CNetServiceFormsTest {
protected:
  void SetUp() override
  {
    CNetServiceFormsTest::SetUp();
    m_page = host<CNetIPFiliter>();
    reload(m_page);
    m_types = pageChild<QComboBox>(m_page, "comboBoxRestrictType");
    m_table = pageChild<QTableView>(m_page, "tableViewIPAddressList");
    m_address = pageChild<QLineEdit>(m_page, "lineEditIPAddress");
    m_add = pageChild<QToolButton>(m_page, "toolButtonAddIPAddress");
    m_delete = pageChild<QToolButton>(m_page, "toolButtonDeleteIPaddress");
    // The tests judge a refusal by its toast, so one left from loading must not be there.
    clearToast();
  }
  void TearDown() override
  {
    // The form goes before the base class clears up, while the hub it was made on still stands.
    delete m_page;
    CNetServiceFormsTest::TearDown();
  }

  // Goes through the button as a user would. click() does nothing on a disabled button, so an
  // address that disables it is silently not added.
  void add(const QString& address)
  {
    retypeText(m_address, address);
    m_add->click();
  }
  // Sets the check state through the model, in the number column, where the rows carry their
  // boxes.
  void tick(int row)
  {
    m_table->model()->setData(m_table->model()->index(row, 0), Qt::Checked, Qt::CheckStateRole);
  }

  CNetIPFiliter* m_page = nullptr;
  QComboBox* m_types = nullptr;
  QTableView* m_table = nullptr;
  QLineEdit* m_address = nullptr;
  QToolButton* m_add = nullptr;
  QToolButton* m_delete = nullptr;
};

TEST_F(CNetIPFiliterTest, TheTableShowsTheChosenListAndAddWorksOnIt)
{
  QAbstractItemModel* rows = m_table->model();
  EXPECT_EQ(rows->headerData(0, Qt::Horizontal).toString(), "No.");
  EXPECT_EQ(rows->headerData(1, Qt::Horizontal).toString(), "IP");
  EXPECT_EQ(m_table->columnWidth(0), 40);
  EXPECT_EQ(m_table->rowHeight(0), 20);
  EXPECT_EQ(tableColumn(m_table, 1), QStringList({"127.0.0.201", "127.0.0.202", "127.0.0.203"}));
  EXPECT_TRUE(rows->index(0, 0).flags() & Qt::ItemIsUserCheckable);
  EXPECT_EQ(rows->index(0, 1).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
  const QByteArray loaded = served(m_page);

  m_types->setCurrentIndex(CNetIPFiliter::kWhiteList);
  EXPECT_EQ(tableColumn(m_table, 1), QStringList());
  add(QStringLiteral("127.0.0.202"));
  EXPECT_EQ(toast(), "IP is existed in BannedList !");
  add(QStringLiteral("127.0.0.1"));
  EXPECT_EQ(toast(), "IP is HostIP!");
  add(QStringLiteral("10.0.0.7"));
  add(QStringLiteral("10.0.0.8"));
  EXPECT_EQ(tableColumn(m_table, 1), QStringList({"10.0.0.7", "10.0.0.8"}));
  m_types->setCurrentIndex(CNetIPFiliter::kBlackList);
  clearToast();
  add(QStringLiteral("10.0.0.8"));
  EXPECT_EQ(toast(), "IP is existed in TrustList !");
  EXPECT_EQ(rows->rowCount(), 3);

  // Incomplete and 0.0.0.0 (the mark of an empty slot) are no address to add.
  for (const char* refused : {"10.0.0.", "0.0.0.0"}) {
    retypeText(m_address, QLatin1String(refused));
    EXPECT_FALSE(m_add->isEnabled()) << refused;
    // The slot is called directly because a click would stop at the disabled button. The slot
    // itself has to refuse such an address too.
    m_page->onAddIPAddress();
    EXPECT_EQ(rows->rowCount(), 3) << refused;
  }
  // The black list takes 64 slots of 4 bytes from 4 to 259, so the white list starts at 260. The
  // two added addresses fill its first two slots, and the refused ones must leave no trace.
  QByteArray expected = patchedRecord(loaded, 260, addressBytes("10.0.0.7") + addressBytes("10.0.0.8"));
  EXPECT_EQ(differences(expected, apply(m_page, kIpFilterBlock)), QString());
}

TEST_F(CNetIPFiliterTest, DeleteTakesTheTickedRowsAndTheRestCloseUp)
{
  m_delete->click();
  EXPECT_EQ(toast(), "Please select one item!");
  // Makes a fourth row, so that two rows that are not neighbours, 1 and 3, can be deleted at once.
  add(QStringLiteral("10.0.0.4"));
  const QByteArray loaded = served(m_page);
  tick(1);
  // A click in the middle of the number cell ticks its row.
  const QRect cell = m_table->visualRect(m_table->model()->index(3, 0));
  // visualRect() is given in the viewport's coordinates, so the click has to go to the viewport
  // and not to the table around it.
  QTest::mouseClick(m_table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
  EXPECT_EQ(m_table->model()->index(3, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
  m_delete->click();
  EXPECT_EQ(tableColumn(m_table, 1), QStringList({"127.0.0.201", "127.0.0.203"}));
  // Two addresses are left and 62 empty slots follow, 64 in all. Slots freed by the delete must be
  // zeroed, or the old addresses would still be in the list.
  const QByteArray list = addressBytes("127.0.0.201") + addressBytes("127.0.0.203") + QByteArray(62 * 4, '\0');
  EXPECT_EQ(differences(patchedRecord(loaded, 4, list), apply(m_page, kIpFilterBlock)), QString());
}

TEST_F(CNetIPFiliterTest, AFullListTakesNoMoreAndAnUnchangedOneGoesBackWithItsGaps)
{
  holdRecord(CFG_TYPE_NET_IP_FILTER, 516, [](const QByteArray& r) {
    QByteArray list;
    for (int slot = 0; slot < 64; ++slot)
      list += addressBytes(qPrintable(QStringLiteral("10.1.0.%1").arg(slot + 1)));
    // The white list with a gap: slot 1 empty.
    return patchedRecord(patchedRecord(r, 4, list), 260, addressBytes("10.2.0.1") + le32(0) + addressBytes("10.2.0.3"));
  });
  reload(m_page);
  EXPECT_EQ(m_table->model()->rowCount(), 64);
  retypeText(m_address, QStringLiteral("10.9.9.9"));
  EXPECT_FALSE(m_add->isEnabled());
  m_page->onAddIPAddress();
  EXPECT_EQ(m_table->model()->rowCount(), 64);
  m_types->setCurrentIndex(CNetIPFiliter::kWhiteList);
  // The table skips the empty slot and shows two rows, so a row number is not always a slot
  // number.
  EXPECT_EQ(tableColumn(m_table, 1), QStringList({"10.2.0.1", "10.2.0.3"}));
  retypeText(m_address, QStringLiteral("10.9.9.9"));
  EXPECT_TRUE(m_add->isEnabled());
  EXPECT_EQ(differences(served(m_page), apply(m_page, kIpFilterBlock)), QString());
}

TEST_F(CNetServiceFormsTest, KeyboardNamesMatchInAnyCaseAndAChosenNameIsCutAtACharacter)
{
  // The chosen transfer name is at 1 in 7 bytes and the protocol name at 12 in 32. The transfer
  // names to choose from start at 52, 32 bytes each, so the third is at 116.
  holdRecord(CFG_TYPE_NET_KEYBOARD, 2104, [](const QByteArray& r) {
    QByteArray record = patchedRecord(r, 1, text("tcp", 7));
    record = patchedRecord(record, 12, text("pelcod", 32));
    record = patchedRecord(record, 48, le32(3));
    return patchedRecord(record, 52 + 2 * 32, text(QString::fromUtf8("a\u00c4\u00c4\u00c4").toLocal8Bit(), 32));
  });
  auto* page = host<CNetKeyBoardConfig>();
  reload(page);
  auto* transfer = pageChild<QComboBox>(page, "comboBoxTransferPro");
  auto* protocol = pageChild<QComboBox>(page, "comboBoxProtocol");
  EXPECT_EQ(itemTexts(protocol), QStringList({"NETIP", "PELCOD", "PELCOP"}));
  EXPECT_EQ(transfer->currentText(), "TCP");
  EXPECT_EQ(protocol->currentText(), "PELCOD");
  const QByteArray loaded = served(page);
  // The boxes show TCP and PELCOD, but the record keeps its lower-case spelling until another name
  // is chosen.
  EXPECT_EQ(differences(loaded, apply(page, kKeyboardBlock)), QString()) << "the names go back as loaded";

  // Seven bytes hold six and the terminator: the third name's last character does not fit.
  transfer->setCurrentIndex(2);
  protocol->setCurrentIndex(2);
  // With UTF-8 as the local encoding, a takes one byte and each Ä two. One and two of them make 5
  // bytes; the third would make 7, over the six available. It is dropped whole, since half a
  // character would be unreadable.
  QByteArray expected = patchedRecord(loaded, 1, text(QString::fromUtf8("a\u00c4\u00c4").toLocal8Bit(), 7));
  expected = patchedRecord(expected, 12, text("PELCOP", 32));
  EXPECT_EQ(differences(expected, apply(page, kKeyboardBlock)), QString());

  // Names found in neither list leave both boxes without a choice. The save must then keep the
  // loaded names and not write empty ones.
  holdRecord(CFG_TYPE_NET_KEYBOARD, 2104, [](const QByteArray& r) {
    return patchedRecord(patchedRecord(r, 1, text("IPX", 7)), 12, text("VISCA", 32));
  });
  reload(page);
  EXPECT_EQ(transfer->currentIndex(), -1);
  EXPECT_EQ(protocol->currentIndex(), -1);
  EXPECT_EQ(differences(served(page), apply(page, kKeyboardBlock)), QString());
  delete page;
}

TEST_F(CNetServiceFormsTest, PortsEndAt65535AndTextsAtTheirLimits)
{
  struct Port {
    const char* name;
    std::function<CConfigPageBase*()> make;
  };
  for (const Port& port : {Port{"NTP", [this] { return host<CNetNTPConfig>(); }},
                           Port{"mobile", [this] { return host<CNetMobileConfig>(); }}}) {
    SCOPED_TRACE(port.name);
    CConfigPageBase* page = port.make();
    reload(page);
    auto* edit = pageChild<QLineEdit>(page, "lineEditHostPort");
    retypeText(edit, QStringLiteral("70000"));
    // The first four digits are taken; the fifth would make 70000, above 65535, and is refused.
    // The next line shows that the limit itself can be typed.
    EXPECT_EQ(edit->text(), "7000");
    retypeText(edit, QStringLiteral("65535"));
    EXPECT_EQ(edit->text(), "65535");
    delete page;
  }
  // Made directly and not through host(), so that the form's own size is seen and not the 720 by
  // 520 asked for there.
  auto* morlith = new CNetMorlithConfig(hub());
  EXPECT_EQ(morlith->size(), QSize(610, 340));
  EXPECT_EQ(pageChild<QLineEdit>(morlith, "lineEditMainAddress")->maxLength(), 64);
  EXPECT_EQ(pageChild<QLineEdit>(morlith, "lineEditExtraAddress")->maxLength(), 64);
  auto* sdk = host<CNetLocalSDKPlatformConfig>();
  reload(sdk);
  for (const char* name : {"lineEditNetService", "lineEditID", "lineEditUserName", "lineEditPassWord"})
    EXPECT_EQ(pageChild<QLineEdit>(sdk, name)->maxLength(), 16) << name;
  // These widgets exist and follow the Enable box, but the form keeps them hidden. Hidden is
  // checked on the widget itself, so it does not matter whether the form is shown.
  for (const char* name : {"lineEditDeviceName", "lineEditDomionID", "radioButtonMediaUDP", "radioButtonMediaTCP",
                           "radioButtonPlaybackTCP", "radioButtonPlaybackUDP"})
    EXPECT_TRUE(pageChild<QWidget>(sdk, name)->isHidden()) << name;
  EXPECT_EQ(pageChild<QLineEdit>(sdk, "lineEditIPAddress")->text(), "127.0.0.70");
  EXPECT_EQ(itemTexts(pageChild<QComboBox>(sdk, "comboBoxNetISP")).size(), 6);
  // The seed's ID of 17 characters shows as 16 and, unedited, goes back whole.
  EXPECT_EQ(differences(served(sdk), apply(sdk, kLocalSdkBlock)), QString());
  CNetMultiCast multicast;
  EXPECT_EQ(multicast.size(), QSize(400, 300));
  EXPECT_TRUE(multicast.children().isEmpty());
  delete sdk;
  delete morlith;
}

TEST_F(CNetServiceFormsTest, TheNtpFormShowsItsZoneByPositionAndKeepsAHalfTypedAddress)
{
  auto* page = host<CNetNTPConfig>();
  reload(page);
  auto* zones = pageChild<QComboBox>(page, "comboBoxTimeZone");
  // The record keeps the zone as a position in this list, so its length and order are part of the
  // stored format. Inserting or moving an item would change the meaning of saved records.
  EXPECT_EQ(zones->count(), 33);
  EXPECT_EQ(zones->currentText(), "GMT+08:00");
  EXPECT_EQ(zones->itemText(32), "GMT-12:00");
  EXPECT_EQ(pageChild<QLabel>(page, "labelMinter")->text(), "Min");
  auto* address = pageChild<QLineEdit>(page, "lineEditHostIP");
  EXPECT_EQ(address->text(), "127.0.0.64");
  const QByteArray loaded = served(page);
  // The unfinished address must not hold up the rest: the zone is saved as 20 at 212, while the
  // address goes back as loaded.
  retypeText(address, QStringLiteral("127.0."));
  zones->setCurrentIndex(20);
  EXPECT_EQ(differences(patchedRecord(loaded, 212, le32(20)), apply(page, kNtpBlock)), QString());
  retypeText(address, QStringLiteral("127.0.0.9"));
  // Here the address is stored as text in 68 bytes, not as four octets as in the 3G record. The
  // zone is still 20 from the save before, so both changes are expected.
  EXPECT_EQ(differences(patchedRecord(patchedRecord(loaded, 212, le32(20)), 4, text("127.0.0.9", 68)),
                        apply(page, kNtpBlock)),
            QString());
  delete page;
}

TEST_F(CNetServiceFormsTest, TheDomainServerKeepsItsEditsWhenAnotherPageLoads)
{
  auto* page = host<CNetDomainServerSetConfig>();
  reload(page);
  auto* name = pageChild<QLineEdit>(page, "lineEditServerName");
  EXPECT_EQ(name->text(), "127.0.0.67");
  EXPECT_EQ(pageChild<QLineEdit>(page, "lineEdit_3")->text(), QString());
  retypeText(name, QStringLiteral("domain.example"));
  // Opening another page makes the hub load again while this form holds unsaved text. The form
  // must not take that load for its own and refill its fields.
  ASSERT_TRUE(open(ConfigFuncSystem));
  EXPECT_EQ(name->text(), "domain.example");
  const QByteArray loaded = served(page);
  // The typed name must also reach the device, at 8 and padded to 64 bytes, so the edit has
  // survived in the save and not only on the screen.
  EXPECT_EQ(differences(patchedRecord(loaded, 8, text("domain.example", 64)), apply(page, kDomainServerBlock)),
            QString());
  delete page;
}
