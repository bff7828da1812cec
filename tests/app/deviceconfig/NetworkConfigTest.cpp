// The network tab container and its TCP/IP, PPPoE, RTSP and cloud tabs over
// the real core and the device emulator: which tabs a device's abilities
// give, that the pages are made once, and each tab's own rules (fix-ups,
// address and port checks, DHCP, policies, Enable, text widths).
#include "DeviceConfigTestSupport.h"

#include "deviceconfig/DeviceConfigWidget.h"
#include "deviceconfig/framework/ConfigFunctionId.h"
#include "deviceconfig/framework/DeviceConfigPanel.h"
#include "deviceconfig/network/NetEmailConfig.h"
#include "deviceconfig/network/NetworkConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTabWidget>
#include <QToolButton>

#include <functional>

namespace {

// Command numbers of the emulator's configuration blocks. The ability block is only served,
// through worldConfigs(). The other four are what apply() and the OK test wait for among the
// blocks the device was sent.
constexpr int kAbilityBlock = 0x2000;
constexpr int kAbilitySize = 139;
constexpr int kCommonBlock = 0x2002;
constexpr int kRtspBlock = 0x3013;
constexpr int kPppoeBlock = 0x3006;
constexpr int kCloudBlock = 0x3019;
// The network record is two device blocks back to back: 2568 bytes of kCommonBlock, then 412 of
// kRtspBlock, and 2568 + 412 = 2980. An offset inside the RTSP block therefore needs 2568 added to
// become an offset in the record. The TCP/IP and RTSP tabs both load the whole record.
constexpr int kNetRecordSize = 2980;

// An ability record as a world-file "configs" entry, with only these bytes set.
QByteArray abilityEntry(std::initializer_list<int> offered)
{
  // Zero-filled first, so an ability that is not listed is off. The offsets in the list must stay
  // below 139.
  QByteArray record(kAbilitySize, '\0');
  for (int byte : offered)
    record[byte] = 1;
  // The bytes go in as hex, two digits each, so 139 bytes give 278 digits, while "size" counts the
  // bytes. Channel -1 means the device as a whole.
  return QByteArray(R"({"command": )") + QByteArray::number(kAbilityBlock) + R"(, "channel": -1, "size": )" +
         QByteArray::number(kAbilitySize) + R"(, "hex": ")" + record.toHex() + R"("})";
}

// The list keeps the tab order, so a position in it is also the tab's index; tab() relies on that.
QStringList tabTitles(QTabWidget* tabs)
{
  QStringList titles;
  for (int i = 0; i < tabs->count(); ++i)
    titles << tabs->tabText(i);
  return titles;
}

}  // namespace

// Fixture for the container and its tabs. showNetwork() opens the container on a device, tab()
// goes on to one tab of the recorder, and tabOver() first changes what the device holds. apply()
// and refusedApply() are the two outcomes of a save: a block that reached the device, or a toast
// with the record untouched. The helpers that return a page give null when a step fails, so tests
// assert on the result before they use it.
class CNetworkConfigTest : public CDeviceConfigTest {
protected:
  // The camera offers RTSP only; the network recorder none of the services.
  QMap<int, QByteArray> worldConfigs() const override
  {
    // Byte 38 is the ability that brings the RTSP tab. The recorder has no entry here; the first
    // test expects all eight tabs of it.
    return {{kEmuCamera, abilityEntry({38})}, {kEmuNetworkRecorder, abilityEntry({})}};
  }

  // The hub makes the page and the cast gives null if it is of another class; the helpers below
  // use the result unchecked.
  CNetworkConfig* network() { return qobject_cast<CNetworkConfig*>(hub()->functionPage(ConfigFuncNetwork)); }

  // Binds the pair and shows the container; waits for its TCP/IP tab.
  bool showNetwork(int emulated, int channel)
  {
    // The order matters. The device is bound first, then the hub goes back to the panel so that
    // selecting the function shows the container anew. The load count is taken before the
    // selection, because a count taken after it could already include the load that is waited for.
    bind(device(emulated), channel);
    hub()->onReturnMainPanel();
    CConfigPageBase* first = network()->servicePage(0);
    const int loads = first->loadCount();
    hub()->onFunctionSelected(ConfigFuncNetwork);
    return waitLoaded(first, loads);
  }

  // The recorder's tab of that title, shown and loaded.
  CConfigPageBase* tab(const QString& title)
  {
    // Each call shows the container again, so the TCP/IP tab is loaded from the device and edits
    // left in it by an earlier step are gone.
    if (!showNetwork(kEmuRecorder, -1))
      return nullptr;
    QTabWidget* tabs = network()->tabWidget();
    // A title that is not there gives index -1, for which widget() returns null, and the cast
    // passes the null on to the check below.
    const int index = tabTitles(tabs).indexOf(title);
    auto* page = qobject_cast<CConfigPageBase*>(tabs->widget(index));
    if (!page)
      return nullptr;
    // TCP/IP is already current and loaded after showNetwork(). Setting the same index again
    // changes nothing, so waiting for one more load would only time out.
    if (index != tabs->currentIndex()) {
      const int loads = page->loadCount();
      tabs->setCurrentIndex(index);
      if (!waitLoaded(page, loads))
        return nullptr;
    }
    return page;
  }

  // The device holds the record with the patch; the tab shows it.
  CConfigPageBase* tabOver(const QString& title, int type, int size,
                           const std::function<QByteArray(const QByteArray&)>& patch)
  {
    // The patch works on what the device holds now, not on a fresh seed, so values saved by an
    // earlier row or step stay unless the patch sets them. The write has to succeed before tab()
    // runs, since the tab shows what it loads from the device.
    const long recorder = device(kEmuRecorder);
    if (writeRecord(recorder, -1, type, patch(readRecord(recorder, -1, type, size))) != 1)
      return nullptr;
    return tab(title);
  }

  // Apply on the container; the block the device wrote.
  QByteArray apply(int block)
  {
    // The mark is taken before the save so that only blocks written after it count. The check is
    // an EXPECT because ASSERT cannot be used in a function that returns a value; the caller's
    // comparison then fails as well.
    const size_t mark = writeMark();
    network()->onApply();
    SDevEmuConfigWrite write;
    EXPECT_TRUE(waitWrite(kEmuRecorder, block, mark, &write));
    return write.data;
  }

  // Apply that the page refuses: the toast, nothing sent, the record as loaded.
  QString refusedApply(CConfigPageBase* page)
  {
    // A deep copy, since the page's own buffer is what a refused save might change. The old toast
    // is cleared so that the text returned can only come from this save.
    const QByteArray loaded(page->buffer(), page->recordSize());
    clearToast();
    network()->onApply();
    EXPECT_FALSE(page->saveSent());
    EXPECT_EQ(differences(loaded, QByteArray(page->buffer(), page->recordSize())), QString());
    return toast();
  }
};

// The rows run in one fixture on the same container, with the recorder first and last: tabs have
// to disappear for the camera and the network recorder and come back in the same order with the
// same widgets.
TEST_F(CNetworkConfigTest, TheAbilitiesGiveTheTabsInTheirOrderOverPagesMadeOnce)
{
  struct Row {
    const char* name;
    int emulated;
    int channel;
    QStringList titles;
  };
  const Row rows[] = {
      {"all seven services", kEmuRecorder, -1, {"TCP/IP", "DAS", "Cloud", "Email", "FTP", "DDNS", "PPPOE", "RTSP"}},
      {"RTSP only", kEmuCamera, 0, {"TCP/IP", "RTSP"}},
      {"none", kEmuNetworkRecorder, -1, {"TCP/IP"}},
      {"all again", kEmuRecorder, -1, {"TCP/IP", "DAS", "Cloud", "Email", "FTP", "DDNS", "PPPOE", "RTSP"}},
  };
  // The first widget seen under each title, kept across the rows.
  QMap<QString, QWidget*> pages;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(showNetwork(row.emulated, row.channel));
    QTabWidget* tabs = network()->tabWidget();
    EXPECT_EQ(tabTitles(tabs), row.titles);
    EXPECT_EQ(tabs->currentIndex(), 0);
    for (int i = 0; i < tabs->count(); ++i) {
      // A tab of a title always shows the same page.
      QWidget*& page = pages[tabs->tabText(i)];
      // A new title enters the map as null and takes the widget of this row; every later row with
      // that title is compared with it.
      if (!page)
        page = tabs->widget(i);
      EXPECT_EQ(tabs->widget(i), page) << tabs->tabText(i).toStdString();
      EXPECT_EQ(page->isVisible(), i == 0);
    }
  }
  // The classes are compared by name through the meta-object, so their headers are not needed
  // here.
  EXPECT_STREQ(pages.value("TCP/IP")->metaObject()->className(), "CNetTCPIPConfig");
  EXPECT_STREQ(pages.value("Cloud")->metaObject()->className(), "CNetZentCloudConfig");
  EXPECT_STREQ(pages.value("PPPOE")->metaObject()->className(), "CNetPPOEConfig");
  EXPECT_STREQ(pages.value("RTSP")->metaObject()->className(), "CNetRTSPConfig");
  // The e-mail tab, made once, hears the test outcome through the container.
  EXPECT_EQ(network()->findChildren<CNetEmailConfig*>().size(), 1);
  CConfigPageBase* email = tab("Email");
  ASSERT_NE(email, nullptr);
  pageChild<QCheckBox>(email, "checkBoxEnable")->setChecked(true);
  pageChild<QPushButton>(email, "pushButtonTest")->click();
  auto* status = pageChild<QLabel>(email, "labelStatus");
  // The outcome arrives through the event loop, which qWaitFor keeps running for up to 60 seconds.
  // On a timeout the failure message shows the text the label had reached.
  EXPECT_TRUE(QTest::qWaitFor([status] { return status->text() == "Test Success!"; }, 60000)) << status->text().toStdString();
}

// onOk() has two ways to end: a refused save leaves the hub on the container, a sent one goes back
// to the panel.
TEST_F(CNetworkConfigTest, CancelReturnsAndOkReturnsOnlyOnceTheTabSentItsRecord)
{
  CConfigPageBase* tcp = tab("TCP/IP");
  ASSERT_NE(tcp, nullptr);
  // An address that is no address: the toast, nothing sent, the page stays.
  pageChild<QLineEdit>(tcp, "lineEditIP")->clear();
  clearToast();
  network()->onOk();
  EXPECT_EQ(toast(), QStringLiteral("IP address error"));
  EXPECT_FALSE(tcp->saveSent());
  EXPECT_EQ(hub()->currentPage(), network());
  // Cancel drops the cleared address, which so far exists only in the field.
  network()->cancelButton()->click();
  EXPECT_EQ(hub()->currentPage(), hub()->panel());

  // Shown again, the tab shows the device's values again; OK saves and returns.
  tcp = tab("TCP/IP");
  ASSERT_NE(tcp, nullptr);
  // Blanks are removed first, so a field that holds nothing but blanks counts as empty too.
  EXPECT_FALSE(pageChild<QLineEdit>(tcp, "lineEditIP")->text().remove(' ').isEmpty());
  const QByteArray served(tcp->buffer(), kNetRecordSize);
  // One mark serves both waits below, as both blocks follow from the same OK; their order is not
  // checked.
  const size_t mark = writeMark();
  network()->onOk();
  // The record goes to the device as its two blocks, each as served.
  SDevEmuConfigWrite write;
  ASSERT_TRUE(waitWrite(kEmuRecorder, kCommonBlock, mark, &write));
  EXPECT_EQ(differences(served.left(2568), write.data), QString());
  ASSERT_TRUE(waitWrite(kEmuRecorder, kRtspBlock, mark, &write));
  EXPECT_EQ(differences(served.mid(2568), write.data), QString());
  EXPECT_EQ(hub()->currentPage(), hub()->panel());
}

// Each row writes its values to the device, checks what the tab makes of them, then saves without
// an edit. What a field shows and what is saved can differ: a stored port 0 is shown as 1 but goes
// back as 0, because nobody edited it.
TEST_F(CNetworkConfigTest, TcpIpShowsWhatTheRecordOffersAndFixesItsPorts)
{
  struct Row {
    const char* name;
    std::function<QByteArray(const QByteArray&)> patch;
    bool dhcpShown;
    bool onvifShown;
    QString tcpPort;
    int policies;
    int policy;
  };
  // Builds a row's patch. Byte 0 offers DHCP and byte 2 ONVIF; the TCP port is at 84 and the
  // policy at 108, both as 32-bit little-endian numbers.
  const auto patched = [](const std::vector<std::pair<int, QByteArray>>& fields) {
    // Each row sets every field the table looks at: the device keeps what
    // the row before saved.
    std::vector<std::pair<int, QByteArray>> all = {
        {0, QByteArray(1, '\1')}, {2, QByteArray(1, '\1')}, {84, le32(9000)}, {108, le32(0)}};
    // The row's fields follow the defaults and are applied in order, so they win: for "port 0"
    // offset 84 is set to 9000 first and then to 0.
    all.insert(all.end(), fields.begin(), fields.end());
    // The list is captured by value, because the returned function runs long after this call has
    // ended.
    return [all](const QByteArray& r) {
      QByteArray record = r;
      for (const auto& [at, bytes] : all)
        record = patchedRecord(record, at, bytes);
      return record;
    };
  };
  // The combo box has three items, so policies 0 to 2 select one and the stored 3 selects none,
  // which is index -1.
  const Row rows[] = {
      {"as seeded", patched({}), true, true, "9000", 3, 0},
      {"no DHCP, no ONVIF", patched({{0, QByteArray(1, '\0')}, {2, QByteArray(1, '\0')}}), false, false, "9000", 3, 0},
      {"port 0 shows 1, policy 2", patched({{84, le32(0)}, {108, le32(2)}}), true, true, "1", 3, 2},
      {"port 70000 shows 65535", patched({{84, le32(70000)}}), true, true, "65535", 3, 0},
      {"a policy no item shows", patched({{108, le32(3)}}), true, true, "9000", 3, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CConfigPageBase* page = tabOver("TCP/IP", CFG_TYPE_NET_COMMON, kNetRecordSize, row.patch);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(pageChild<QCheckBox>(page, "checkBoxEnableDHCP")->isVisible(), row.dhcpShown);
    EXPECT_EQ(pageChild<QLineEdit>(page, "lineEditOnvifPort")->isVisible(), row.onvifShown);
    EXPECT_EQ(pageChild<QLabel>(page, "labelOnvifPort")->isVisible(), row.onvifShown);
    EXPECT_EQ(pageChild<QLineEdit>(page, "lineEditTCPPort")->text(), row.tcpPort);
    auto* policy = pageChild<QComboBox>(page, "comboBoxTransPolicy");
    EXPECT_EQ(policy->count(), row.policies);
    EXPECT_EQ(policy->currentIndex(), row.policy);
    auto* interfaces = pageChild<QComboBox>(page, "comboBoxInterfaces");
    EXPECT_EQ(itemTexts(interfaces), QStringList{"Wired Interface"});
    EXPECT_FALSE(interfaces->isEnabled());
    EXPECT_TRUE(pageChild<QLineEdit>(page, "lineEditMAC")->isReadOnly());
    // Unedited, every byte goes back as the device served it, a port the
    // field cannot show and a policy without an item too.
    const QByteArray served(page->buffer(), 2568);
    EXPECT_EQ(differences(served, apply(kCommonBlock)), QString());
  }

  CConfigPageBase* page = tab("TCP/IP");
  ASSERT_NE(page, nullptr);
  // A cleared port is 1 at once.
  auto* http = pageChild<QLineEdit>(page, "lineEditHttpPort");
  retypeText(http, QString());
  EXPECT_EQ(http->text(), "1");
  // DHCP takes address, mask and gateway, not the DNS servers.
  pageChild<QCheckBox>(page, "checkBoxEnableDHCP")->setChecked(true);
  for (const char* name : {"lineEditIP", "lineEditSubmask", "lineEditGateway"})
    EXPECT_FALSE(pageChild<QLineEdit>(page, name)->isEnabled()) << name;
  for (const char* name : {"lineEditPrimaryDNS", "lineEditSecDNS"})
    EXPECT_TRUE(pageChild<QLineEdit>(page, name)->isEnabled()) << name;
}

// The tab is opened anew for each row, so what a refused row typed does not reach the next. A
// refusal has to leave the whole record as loaded, not just the faulty field.
TEST_F(CNetworkConfigTest, TcpIpChecksEveryFieldBeforeItWritesAny)
{
  struct Row {
    const char* name;
    const char* field;
    QString typed;
    QString toast;
  };
  // The last three rows clash with ports of the loaded record: HTTP 80, RTSP 554 and ONVIF 8899.
  // The RTSP port comes from the part of the record behind the common block, although this tab has
  // no field for it.
  const Row rows[] = {
      {"an empty address", "lineEditIP", "", "IP address error"},
      {"a mask of three groups", "lineEditSubmask", "255.255.255", "Submask address error"},
      {"a partial gateway", "lineEditGateway", "127.0", "Gateway address error"},
      {"a partial DNS server", "lineEditSecDNS", "1.2.3", "DNS address error"},
      {"a reserved port", "lineEditTCPPort", "34569", "Port Conflict"},
      {"TCP and HTTP", "lineEditTCPPort", "80", "TCP Port and Http Port Conflict"},
      {"TCP and the loaded RTSP port", "lineEditTCPPort", "554", "TCP Port and RTSP Port Conflict"},
      {"HTTP and ONVIF", "lineEditHttpPort", "8899", "Http Port and Onvif Port Conflict"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CConfigPageBase* page = tab("TCP/IP");
    ASSERT_NE(page, nullptr);
    // An edit elsewhere that a refused save must not write either.
    auto* highSpeed = pageChild<QCheckBox>(page, "checkBoxEnableHSD");
    highSpeed->setChecked(!highSpeed->isChecked());
    auto* edit = pageChild<QLineEdit>(page, row.field);
    edit->setText(row.typed);
    EXPECT_EQ(refusedApply(page), row.toast);
  }

  // Without ONVIF the port takes no part in the check.
  CConfigPageBase* page = tabOver("TCP/IP", CFG_TYPE_NET_COMMON, kNetRecordSize,
                                  [](const QByteArray& r) { return patchedRecord(r, 2, QByteArray(1, '\0')); });
  ASSERT_NE(page, nullptr);
  // The same 8899 that the row "HTTP and ONVIF" was refused for.
  pageChild<QLineEdit>(page, "lineEditHttpPort")->setText("8899");
  const QByteArray served(page->buffer(), 2568);
  const QByteArray sent = apply(kCommonBlock);
  // Only the HTTP port at offset 80 may differ from what was served.
  EXPECT_EQ(differences(patchedRecord(served, 80, le32(8899)), sent), QString());
}

// The RTSP tab loads the full record, so the TCP, HTTP and ONVIF ports it compares with are the
// ones in its own buffer, whatever the TCP/IP tab shows at the time.
TEST_F(CNetworkConfigTest, RtspChecksItsPortAgainstTheOtherPortsOfItsOwnRecord)
{
  struct Row {
    const char* name;
    bool onvifOffered;
    QString port;
    QString toast;   // empty: saved
  };
  const Row rows[] = {
      {"a reserved port", true, "34570", "Port Conflict"},
      {"the HTTP port", true, "80", "Http Port and RTSP Port Conflict"},
      {"the TCP port", true, "9000", "TCP Port and RTSP Port Conflict"},
      {"the ONVIF port", true, "8899", "RTSP Port and Onvif Port Conflict"},
      {"the ONVIF port, not offered", false, "8899", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const QByteArray onvif(1, row.onvifOffered ? '\1' : '\0');
    // The ONVIF byte is written for every row, since the device keeps the value from the row
    // before. The last row turns it off, and the 8899 that was refused a row earlier is saved.
    CConfigPageBase* page = tabOver("RTSP", CFG_TYPE_NET_COMMON, kNetRecordSize,
                                    [&onvif](const QByteArray& r) { return patchedRecord(r, 2, onvif); });
    ASSERT_NE(page, nullptr);
    pageChild<QLineEdit>(page, "lineEditPort")->setText(row.port);
    if (!row.toast.isEmpty()) {
      EXPECT_EQ(refusedApply(page), row.toast);
      continue;
    }
    // Only the 412 bytes behind the common block are sent. The port is at 72 in them, which is
    // 2568 + 72 = 2640 in the record.
    const QByteArray served(page->buffer() + 2568, 412);
    EXPECT_EQ(differences(patchedRecord(served, 72, le32(8899)), apply(kRtspBlock)), QString());
  }

  // The TCP/IP tab edited but not saved: RTSP checks the ports it loaded.
  CConfigPageBase* tcp = tab("TCP/IP");
  ASSERT_NE(tcp, nullptr);
  // The 7000 stays in the field, as nothing is applied before the RTSP tab is opened.
  pageChild<QLineEdit>(tcp, "lineEditTCPPort")->setText("7000");
  CConfigPageBase* rtsp = tab("RTSP");
  ASSERT_NE(rtsp, nullptr);
  pageChild<QLineEdit>(rtsp, "lineEditPort")->setText("7000");
  const QByteArray served(rtsp->buffer() + 2568, 412);
  // The RTSP page still has 9000 as the TCP port in its record, so 7000 is no conflict and is
  // saved.
  EXPECT_EQ(differences(patchedRecord(served, 72, le32(7000)), apply(kRtspBlock)), QString());
  // Offset 84, the TCP port on the device, shows that saving the RTSP tab did not carry the other
  // tab's edit along.
  EXPECT_EQ(readRecord(device(kEmuRecorder), -1, CFG_TYPE_NET_COMMON, kNetRecordSize).mid(84, 4), le32(9000));
}

// One row starts enabled and one disabled, so the port field is seen following the box in both
// directions as well as right after a load.
TEST_F(CNetworkConfigTest, RtspFixesStoredPortsAndEnableSwitchesThePort)
{
  struct Row {
    const char* name;
    qint32 stored;
    bool enabled;
    QString shown;
  };
  const Row rows[] = {
      {"port 0", 0, true, "1"},
      {"port 80000", 80000, false, "65535"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CConfigPageBase* page = tabOver("RTSP", CFG_TYPE_NET_COMMON, kNetRecordSize, [&row](const QByteArray& r) {
      // Offset 2568 is the first byte of the RTSP block, its Enable flag, and 2640 its port.
      return patchedRecord(patchedRecord(r, 2640, le32(row.stored)), 2568, QByteArray(1, row.enabled ? '\1' : '\0'));
    });
    ASSERT_NE(page, nullptr);
    auto* port = pageChild<QLineEdit>(page, "lineEditPort");
    EXPECT_EQ(port->text(), row.shown);
    EXPECT_EQ(port->isEnabled(), row.enabled);
    auto* enable = pageChild<QCheckBox>(page, "checkBoxEnable");
    enable->setChecked(!row.enabled);
    EXPECT_EQ(port->isEnabled(), !row.enabled);
  }
}

// The record has 212 bytes: Enable at 0, the user name at 76 and the password at 140 with 64 bytes
// each, and the address at 208 with 4. The address bytes stand in reading order, so 0a 00 00 01 is
// shown as 10.0.0.1.
TEST_F(CNetworkConfigTest, PppoeEnableLeavesTheObtainedAddressToTheDevice)
{
  CConfigPageBase* page = tabOver("PPPOE", CFG_TYPE_NET_PPPOE, 212, [](const QByteArray& r) {
    QByteArray record = patchedRecord(r, 0, QByteArray(1, '\1'));
    record = patchedRecord(record, 76, text("dialer", 64));
    record = patchedRecord(record, 140, text(QString::fromUtf8("gehäim").toLocal8Bit(), 64));
    return patchedRecord(record, 208, QByteArray::fromHex("0a000001"));
  });
  ASSERT_NE(page, nullptr);
  auto* user = pageChild<QLineEdit>(page, "lineEditUserName");
  auto* password = pageChild<QLineEdit>(page, "lineEditPassword");
  auto* ip = pageChild<QLineEdit>(page, "lineEditIP");
  EXPECT_EQ(password->echoMode(), QLineEdit::Password);
  EXPECT_EQ(password->text(), QString::fromUtf8("gehäim"));
  EXPECT_EQ(ip->text(), "10.0.0.1");
  // Right after loading an enabled record the address field is enabled as well; it takes a switch
  // of the box to disable it.
  EXPECT_TRUE(user->isEnabled() && password->isEnabled() && ip->isEnabled());
  auto* enable = pageChild<QCheckBox>(page, "checkBoxEnable");
  // Off first and then on, because setting a box to the state it already has emits no signal.
  enable->setChecked(false);
  EXPECT_FALSE(user->isEnabled() || password->isEnabled() || ip->isEnabled());
  enable->setChecked(true);
  EXPECT_TRUE(user->isEnabled() && password->isEnabled());
  EXPECT_FALSE(ip->isEnabled());
  // Unedited, the password's non-ASCII bytes go back as they came.
  const QByteArray served(page->buffer(), 212);
  // The box is back to its loaded state, so nothing in the block may differ.
  EXPECT_EQ(differences(served, apply(kPppoeBlock)), QString());
  // An address of three groups stores 0.0.0.0 without a message.
  ip->setText("192.168.1");
  EXPECT_EQ(apply(kPppoeBlock).mid(208, 4), le32(0));
}

// The limit counts bytes, not characters, and a full field has no terminating zero. A character
// that would cross the end is left out whole, never cut in the middle.
TEST_F(CNetworkConfigTest, PppoeTextsTakeTheirFieldsWidthAndLeaveTheNextFieldAlone)
{
  struct Row {
    const char* name;
    QString typed;
    QByteArray stored;   // the 64 bytes of the user name
  };
  const QString euro = QString::fromUtf8("€");
  // With the euro sign at three bytes, 62 + 3 = 65 does not fit, so 62 bytes and two zeros are
  // stored, while 61 + 3 = 64 fills the field exactly.
  const Row rows[] = {
      {"63 bytes", QString(63, 'u'), text(QByteArray(63, 'u'), 64)},
      {"64 bytes fill the field", QString(64, 'u'), QByteArray(64, 'u')},
      {"70 typed, 64 taken", QString(70, 'u'), QByteArray(64, 'u')},
      {"a three-byte character across the end", QString(62, 'u') + euro,
       text(QByteArray(62, 'u'), 64)},
      {"a three-byte character that fits", QString(61, 'u') + euro,
       QByteArray(61, 'u') + euro.toUtf8()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CConfigPageBase* page = tabOver("PPPOE", CFG_TYPE_NET_PPPOE, 212, [](const QByteArray& r) {
      // The password follows the user name directly, at 76 + 64 = 140. Filled with 64 'p' and no
      // zero, it shows any byte written past the name's end.
      return patchedRecord(patchedRecord(r, 0, QByteArray(1, '\1')), 140, QByteArray(64, 'p'));
    });
    ASSERT_NE(page, nullptr);
    retypeText(pageChild<QLineEdit>(page, "lineEditUserName"), row.typed);
    const QByteArray served(page->buffer(), 212);
    const QByteArray sent = apply(kPppoeBlock);
    EXPECT_EQ(sent.mid(76, 64), row.stored);
    // The whole block is compared, so neither the password nor a field before the name may change.
    EXPECT_EQ(differences(patchedRecord(served, 76, row.stored), sent), QString());
  }
}

// The record has 84 bytes, with Enable at 0 and the MTU at 4. Unlike a port field, which turns to
// 1 when cleared, the MTU may stay empty and is then saved as 0.
TEST_F(CNetworkConfigTest, CloudEnableSwitchesTheMtuAndAnEmptyMtuSavesZero)
{
  CConfigPageBase* page = tabOver("Cloud", CFG_TYPE_NET_CLOUD, 84, [](const QByteArray& r) {
    return patchedRecord(patchedRecord(r, 0, QByteArray(1, '\0')), 4, le32(1400));
  });
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->windowTitle(), "CZentCloudConfig");
  auto* mtu = pageChild<QLineEdit>(page, "lineEditMTU");
  EXPECT_EQ(mtu->text(), "1400");
  EXPECT_FALSE(mtu->isEnabled());
  // The object name is spelled as the page has it; the lookup needs the exact text.
  pageChild<QCheckBox>(page, "checkBoxEnabe")->setChecked(true);
  EXPECT_TRUE(mtu->isEnabled());
  retypeText(mtu, QString());
  const QByteArray served(page->buffer(), 84);
  const QByteArray sent = apply(kCloudBlock);
  // Both edits are expected in one save: the flag from 0 to 1 and the MTU from 1400 to 0.
  EXPECT_EQ(differences(patchedRecord(patchedRecord(served, 0, QByteArray(1, '\1')), 4, le32(0)), sent), QString());
}
