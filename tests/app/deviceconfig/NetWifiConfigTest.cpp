// The Wi-Fi page over the real core and the device emulator, hosted against
// the hub as a container would host it: the key-type rule, the DHCP box, the
// address and gateway checks, the access-point search with its table, and
// that an access point taken from the table is forgotten by the next search
// or load rather than written from a buffer that holds another one.
#include "DeviceConfigTestSupport.h"

#include "deviceconfig/DeviceConfigWidget.h"
#include "deviceconfig/network/NetWifiConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

// The record and the search answer are separate blocks, so a device can be seeded with either. The
// record's 420 bytes end with the gateway, four bytes at 416.
constexpr int kWifiBlock = 0x300D;
constexpr int kSearchBlock = 0x2003;
constexpr int kRecordSize = 420;

// Builds one entry of a device's seeded configuration. The size is in bytes and the hex text twice
// as long: 420 bytes give 840 digits. Entries for one device are joined with a comma by the
// caller.
QByteArray configEntry(int command, const QByteArray& record)
{
  return QByteArray(R"({"command": )") + QByteArray::number(command) + R"(, "channel": -1, "size": )" +
         QByteArray::number(record.size()) + R"(, "hex": ")" + record.toHex() + R"("})";
}

QByteArray address(const char* dotted)
{
  QByteArray bytes;
  for (const QByteArray& part : QByteArray(dotted).split('.'))
    bytes.append(char(part.toInt()));
  return bytes;
}

// A WEP network with a non-ASCII name, DHCP offered and on.
QByteArray wifiRecord(const QByteArray& ssid)
{
  // Zeroed first, so the bytes no patch reaches, such as 173 to 175 between the name and the
  // channel, are known to be 0.
  QByteArray r(kRecordSize, '\0');
  r[0] = 1;
  r[1] = 1;
  r[136] = 1;
  r = patchedRecord(r, 137, text(ssid, 36));
  r = patchedRecord(r, 176, le32(6));
  r = patchedRecord(r, 180, text("Infra", 32));
  r = patchedRecord(r, 212, text("WEP", 32));
  r = patchedRecord(r, 244, text("SHARED", 32));
  // Key type 0 is what the page shows as Hex; an ASCII key is stored as 1.
  r = patchedRecord(r, 276, le32(0));
  r = patchedRecord(r, 280, text("abcdef0123", 128));
  r = patchedRecord(r, 408, address("127.0.0.40"));
  r = patchedRecord(r, 412, address("255.255.255.0"));
  return patchedRecord(r, 416, address("127.0.0.1"));
}

// More access points than the answer holds.
QByteArray crowdedSearch()
{
  // 4 bytes of count and 32 entries of 140 make 4484, so the answer ends exactly with its last
  // entry.
  QByteArray r(4484, '\0');
  // The count claims eight entries more than there are. The page has to go by what the answer can
  // hold.
  r = patchedRecord(r, 0, le32(40));
  for (int i = 0; i < 32; ++i) {
    const int entry = 4 + 140 * i;
    r = patchedRecord(r, entry, text("AP-" + QByteArray::number(i), 36));
    r = patchedRecord(r, entry + 36, le32(i % 6));
    r = patchedRecord(r, entry + 76, text("AES", 32));
  }
  return r;
}

}  // namespace

// The recorder carries the WEP record and leaves the search to the emulator's own answer, which
// lists three access points. The camera has another network name and the crowded answer, so that a
// change of device shows in both.
class CNetWifiConfigTest : public CDeviceConfigTest {
protected:
  QMap<int, QByteArray> worldConfigs() const override
  {
    return {{kEmuRecorder, configEntry(kWifiBlock, wifiRecord(QString::fromUtf8("Büro-WLAN").toUtf8()))},
            {kEmuCamera, configEntry(kWifiBlock, wifiRecord("Camera-Net")) + ", " +
                             configEntry(kSearchBlock, crowdedSearch())}};
  }

  void SetUp() override
  {
    CDeviceConfigTest::SetUp();
    bind(device(kEmuRecorder), -1);
    m_page = new CNetWifiConfig(hub());
    m_page->resize(700, 700);
    // The search needs both connections: the page's request goes to the hub, and the hub's answer
    // comes back to the page. Without the second one the page would stay in its search.
    QObject::connect(m_page, &CNetWifiConfig::emitSearchWifiDevices, hub(), &CDeviceConfigWidget::onSearchWifiDevices);
    QObject::connect(hub(), &CDeviceConfigWidget::getSeviceWifiDevices, m_page, &CNetWifiConfig::ongetSeviceWifiDevices);
    reload();
  }

  // Showing the page starts a load, so it is hidden first. The count is read before that, which
  // lets the wait tell the new load from earlier ones. A failed ASSERT leaves only this function
  // and not the test that called it.
  void reload()
  {
    const int loads = m_page->loadCount();
    m_page->hide();
    m_page->show();
    ASSERT_TRUE(waitLoaded(m_page, loads));
  }

  // True when a search started and ended, whether or not it found anything; a refused search ends
  // too. It is false at once if the click did not turn the button off and set the page searching.
  bool search()
  {
    auto* button = pageChild<QToolButton>(m_page, "toolButtonSearch");
    button->click();
    if (button->isEnabled() || !m_page->isSearching())
      return false;
    return QTest::qWaitFor([this] { return !m_page->isSearching(); }, 60000);
  }

  // Calls the slot directly with the model's index, without a mouse event. The row must exist in
  // the model, or the index is invalid.
  void clickRow(int row)
  {
    auto* table = pageChild<QTableView>(m_page, "tableViewAPList");
    m_page->onClickedRow(table->model()->index(row, 0));
  }

  // The mark is set before the save, so an older write of the same block is not returned. After
  // binding the camera its emulated device has to be named, as the default is the recorder.
  QByteArray apply(int emulated = kEmuRecorder)
  {
    const size_t mark = writeMark();
    m_page->onApply();
    SDevEmuConfigWrite write;
    EXPECT_TRUE(waitWrite(emulated, kWifiBlock, mark, &write));
    return write.data;
  }

  template <typename Widget>
  Widget* child(const char* name)
  {
    return pageChild<Widget>(m_page, name);
  }

  CNetWifiConfig* m_page = nullptr;
};

TEST_F(CNetWifiConfigTest, AWepRecordShowsItsKeyTypeAndTheKeyTypeRuleEmptiesTheKey)
{
  EXPECT_EQ(child<QLineEdit>("lineEditSSID")->text(), QString::fromUtf8("Büro-WLAN"));
  EXPECT_EQ(itemTexts(child<QComboBox>("comboBoxEncrypType")), QStringList{"WEP"});
  auto* keyType = child<QComboBox>("comboBoxKeyType");
  auto* key = child<QLineEdit>("lineEditPPPoEPassWord");
  EXPECT_TRUE(keyType->isVisible());
  EXPECT_TRUE(child<QLabel>("labelKeyType")->isVisible());
  EXPECT_EQ(keyType->currentText(), "Hex");
  // The load ran the rule and still shows the stored key.
  EXPECT_EQ(key->text(), "abcdef0123");
  EXPECT_EQ(key->echoMode(), QLineEdit::Password);
  auto* dhcp = child<QCheckBox>("checkBoxEnableNetDHCP");
  EXPECT_TRUE(dhcp->isVisible());
  EXPECT_TRUE(dhcp->isChecked());
  // Unedited, the non-ASCII name and every other byte go back as served.
  const QByteArray served(m_page->buffer(), kRecordSize);
  // Compares raw bytes, so a name saved in another encoding than the one it was served in would
  // show at 137.
  EXPECT_EQ(differences(served, apply()), QString());

  keyType->setCurrentIndex(1);
  EXPECT_EQ(key->text(), QString());
  // Gives the second change of key type something to empty; on a field that is already empty the
  // check would prove nothing.
  key->setText("k");
  keyType->setCurrentIndex(0);
  EXPECT_EQ(key->text(), QString());
  // The key type goes where the operator saw it.
  EXPECT_EQ(apply().mid(276, 4), le32(0));
}

TEST_F(CNetWifiConfigTest, WithoutWepTheKeyTypeIsHiddenAndStaysAsStored)
{
  const long recorder = device(kEmuRecorder);
  // Clears the 32 bytes of the encryption text at 212 and leaves the stored key type at 0.
  QByteArray record = patchedRecord(wifiRecord("Open"), 212, QByteArray(32, '\0'));
  // Written straight to the device and not through the page, so the page meets this record only in
  // the reload.
  ASSERT_EQ(writeRecord(recorder, -1, CFG_TYPE_NET_WIFI, record), 1);
  reload();
  EXPECT_EQ(child<QComboBox>("comboBoxEncrypType")->count(), 0);
  EXPECT_FALSE(child<QComboBox>("comboBoxKeyType")->isVisible());
  EXPECT_FALSE(child<QLabel>("labelKeyType")->isVisible());
  EXPECT_EQ(child<QComboBox>("comboBoxKeyType")->currentIndex(), 1);
  // The hidden combo stands at index 1 but the record's 0 is sent, so a key type the operator
  // cannot see is not saved.
  EXPECT_EQ(apply().mid(276, 4), le32(0));
}

TEST_F(CNetWifiConfigTest, EnableSwitchesTheAddressesKeyAndCombosButNotTheNameOrSearch)
{
  auto* enable = child<QCheckBox>("checkBoxEnableWifi");
  const char* switched[] = {"lineEditIPAddress", "lineEditNetMask", "lineEditDefaultGateWay", "lineEditPPPoEPassWord",
                            "comboBoxEncrypType", "comboBoxKeyType"};
  enable->setChecked(false);
  for (const char* name : switched)
    EXPECT_FALSE(child<QWidget>(name)->isEnabled()) << name;
  for (const char* name : {"lineEditSSID", "checkBoxEnableNetDHCP", "toolButtonSearch", "tableViewAPList"})
    EXPECT_TRUE(child<QWidget>(name)->isEnabled()) << name;
  // The slot is called directly, as a click on a two-state box gives no partial state. A test for
  // any non-zero state would enable the controls here; only a full check may.
  m_page->onstateChangedWifi(Qt::PartiallyChecked);
  for (const char* name : switched)
    EXPECT_FALSE(child<QWidget>(name)->isEnabled()) << name;
  enable->setChecked(true);
  for (const char* name : switched)
    EXPECT_TRUE(child<QWidget>(name)->isEnabled()) << name;
}

TEST_F(CNetWifiConfigTest, AddressesMustBeWholeAndTheGatewayInTheSubnet)
{
  struct Row {
    const char* name;
    QString ip;
    QString mask;
    QString gateway;
    QString toast;   // empty: saved
  };
  const Row rows[] = {
      {"gateway outside a /24", "127.0.0.40", "255.255.255.0", "127.0.1.1", "SetGatewayFailed!"},
      {"the same gateway in a /16", "127.0.0.40", "255.255.0.0", "127.0.1.1", ""},
      {"a partial address", "127.0.0", "255.255.255.0", "127.0.0.1", "IP address error"},
      {"a partial mask", "127.0.0.40", "255.255", "127.0.0.1", "Submask address error"},
      {"an empty gateway", "127.0.0.40", "255.255.255.0", "", "Gateway address error"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Loads afresh for each row, so that nothing typed for the row before is left in the edits.
    reload();
    child<QLineEdit>("lineEditIPAddress")->setText(row.ip);
    child<QLineEdit>("lineEditNetMask")->setText(row.mask);
    child<QLineEdit>("lineEditDefaultGateWay")->setText(row.gateway);
    if (row.toast.isEmpty()) {
      const QByteArray sent = apply();
      EXPECT_EQ(sent.mid(412, 4), address("255.255.0.0"));
      EXPECT_EQ(sent.mid(416, 4), address("127.0.1.1"));
      continue;
    }
    const QByteArray loaded(m_page->buffer(), kRecordSize);
    // An old toast is removed first, as it could pass for the one this row expects.
    clearToast();
    m_page->onApply();
    EXPECT_FALSE(m_page->saveSent());
    EXPECT_EQ(toast(), row.toast);
    // A refused save must leave the buffer as loaded, or the next good save would carry half of
    // the refused values.
    EXPECT_EQ(differences(loaded, QByteArray(m_page->buffer(), kRecordSize)), QString());
  }
}

TEST_F(CNetWifiConfigTest, ASearchListsTheAccessPointsAndARowTakenGoesIntoTheRecord)
{
  ASSERT_TRUE(search());
  QStandardItemModel* model = m_page->accessPoints();
  // Fatal, because item() gives null for a row that is not there and the loop below reads its
  // text.
  ASSERT_EQ(model->rowCount(), 3);
  const QStringList expected[] = {{"Shop-Office", "SHARED", "VeryGood"},
                                  {"Shop-Store", "WPA2PSK", "Excellent"},
                                  {"Yard", "OPEN", "NoSignal"}};
  auto* table = child<QTableView>("tableViewAPList");
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column)
      EXPECT_EQ(model->item(row, column)->text(), expected[row][column]);
    EXPECT_EQ(table->rowHeight(row), 20);
  }
  EXPECT_TRUE(child<QToolButton>("toolButtonSearch")->isEnabled());

  // A WEP access point offers the key type at Hex.
  child<QComboBox>("comboBoxKeyType")->setCurrentIndex(1);
  // The combo was moved to 1 just before, so the 0 found afterwards can only come from this click.
  clickRow(0);
  EXPECT_TRUE(child<QComboBox>("comboBoxKeyType")->isVisible());
  EXPECT_EQ(child<QComboBox>("comboBoxKeyType")->currentIndex(), 0);
  // Another one hides it and saves its texts, channel 0 and an ASCII key.
  clickRow(1);
  EXPECT_FALSE(child<QComboBox>("comboBoxKeyType")->isVisible());
  EXPECT_EQ(child<QLineEdit>("lineEditSSID")->text(), "Shop-Store");
  EXPECT_EQ(itemTexts(child<QComboBox>("comboBoxEncrypType")), QStringList{"AES"});
  const QByteArray served(m_page->buffer(), kRecordSize);
  const QByteArray sent = apply();
  // The expected record is built from the page's own bytes, changing only what a taken access
  // point brings. The addresses and the other bytes must stay as they were.
  QByteArray expectedRecord = patchedRecord(served, 137, text("Shop-Store", 36));
  // The record was served with channel 6; a taken row replaces it with 0.
  expectedRecord = patchedRecord(expectedRecord, 176, le32(0));
  expectedRecord = patchedRecord(expectedRecord, 180, text("Infra", 32));
  expectedRecord = patchedRecord(expectedRecord, 212, text("AES", 32));
  expectedRecord = patchedRecord(expectedRecord, 244, text("WPA2PSK", 32));
  expectedRecord = patchedRecord(expectedRecord, 276, le32(1));
  // The WEP row's Hex emptied the key entered for ASCII.
  expectedRecord = patchedRecord(expectedRecord, 280, QByteArray(128, '\0'));
  EXPECT_EQ(differences(expectedRecord, sent), QString());
}

// A taken access point must not outlive the table it came from. The first half drops it by
// searching again, the second by loading another device's record.
TEST_F(CNetWifiConfigTest, AnAccessPointTakenIsForgottenByTheNextSearchAndTheNextLoad)
{
  ASSERT_TRUE(search());
  clickRow(2);
  ASSERT_FALSE(m_page->chosenAccessPoint().isEmpty());
  ASSERT_TRUE(search());
  EXPECT_TRUE(m_page->chosenAccessPoint().isEmpty());
  // What the table showed again is the record's until the operator takes a row.
  child<QLineEdit>("lineEditSSID")->setText(QString::fromUtf8("Büro-WLAN"));
  // The edit still showed the row's name, so it was set back by hand. With the choice forgotten,
  // nothing else of the row may reach the save.
  const QByteArray served(m_page->buffer(), kRecordSize);
  EXPECT_EQ(differences(served, apply()), QString());

  // Taken on one device, then another device bound: its record goes back as it came.
  clickRow(2);
  ASSERT_FALSE(m_page->chosenAccessPoint().isEmpty());
  bind(device(kEmuCamera), 0);
  reload();
  EXPECT_TRUE(m_page->chosenAccessPoint().isEmpty());
  EXPECT_EQ(child<QLineEdit>("lineEditSSID")->text(), "Camera-Net");
  const QByteArray cameraServed(m_page->buffer(), kRecordSize);
  // The save goes to the camera, so its block is watched. Anything left of "Yard", taken while the
  // recorder was bound, would differ from the camera's record.
  EXPECT_EQ(differences(cameraServed, apply(kEmuCamera)), QString());
  // An answer that counts 40 lists the 32 it holds.
  ASSERT_TRUE(search());
  EXPECT_EQ(m_page->accessPoints()->rowCount(), 32);
  // Row 31 starts at 4 + 140 * 31 = 4344 and is the last one in the answer; going on to the
  // claimed 40 would read beyond its end.
  EXPECT_EQ(m_page->accessPoints()->item(31, 0)->text(), "AP-31");
}

TEST_F(CNetWifiConfigTest, ASearchTheDeviceRefusesToastsAndTurnsSearchOnAgain)
{
  bind(device(kEmuOffline), -1);
  m_page->hide();
  m_page->show();
  // Waits for the load to be over whatever its result, where reload() would wait for the load
  // count to move on.
  ASSERT_TRUE(QTest::qWaitFor([this] { return !m_page->isLoadPending(); }, 60000));
  // Cleared only after the load has ended, so that a toast from the load is not taken for the
  // search's.
  clearToast();
  ASSERT_TRUE(search());
  EXPECT_TRUE(toast().contains("Get Config")) << toast().toStdString();
  EXPECT_TRUE(child<QToolButton>("toolButtonSearch")->isEnabled());
  EXPECT_EQ(m_page->accessPoints()->rowCount(), 0);
}
