// The PMS, phone-message, multimedia-message, VPN, UPnP and SPVMN pages over
// the real core and the device emulator, hosted against the hub as a
// container would host them: unedited saves over records with non-ASCII
// texts and full-width fields, the Enable rules, the PMS clearing, the VPN
// row switch, and that UPnP ports and the SPVMN form are never saved.
#include "DeviceConfigTestSupport.h"

#include "deviceconfig/DeviceConfigWidget.h"
#include "deviceconfig/network/NetPMSConfig.h"
#include "deviceconfig/network/NetPhoneConfig.h"
#include "deviceconfig/network/NetPhoneMultiMediaMsgConfig.h"
#include "deviceconfig/network/NetSPVMNConfig.h"
#include "deviceconfig/network/NetUPNPConfig.h"
#include "deviceconfig/network/NetVPNConfig.h"
#include "deviceconfig/network/OverPlayDisPlayWidget.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

// Each number is used twice: as the command of the entry the emulator serves, and as the block a
// save is expected to reach.
constexpr int kPmsBlock = 0x301D;
constexpr int kPhoneBlock = 0x3014;
constexpr int kMmsBlock = 0x3015;
constexpr int kVpnBlock = 0x301A;
constexpr int kUpnpBlock = 0x300B;
constexpr int kSpvmnBlock = 0x301C;

// Builds one JSON object as text. The size is counted from the record itself and the hex is twice
// as long, so a 232-byte record gives size 232 and 464 digits. worldConfigs() joins several of
// these with commas.
QByteArray serviceEntry(int command, const QByteArray& record)
{
  return QByteArray(R"({"command": )") + QByteArray::number(command) + R"(, "channel": -1, "size": )" +
         QByteArray::number(record.size()) + R"(, "hex": ")" + record.toHex() + R"("})";
}

// The fields lie end to end: the name at 5 takes 67 bytes up to the port at 72, the text at 76
// takes 152 up to the count at 228, and the record ends at 232. The byte E9 is é in Latin-1 but is
// not valid UTF-8 before a dot, so decoding it as UTF-8 would damage it on the way back.
QByteArray pmsRecord()
{
  QByteArray r(232, '\0');
  r[0] = 1;
  r[4] = 1;
  r = patchedRecord(r, 5, text(QByteArray("pms\xE9.local"), 67));
  r = patchedRecord(r, 72, le32(8080));
  r = patchedRecord(r, 76, text("BOX<b>42</b>", 152));
  return patchedRecord(r, 228, le32(3));
}

// Both records start with three 16-byte numbers at 1, 17 and 33. The 56-byte form then has only a
// count at 52, after three bytes left zero. The 140-byte form goes on with a text at 49, a port at
// 92, a text at 96 and a port at 136. The size alone chooses the form, so pass 56 or 140.
QByteArray phoneRecord(int size)
{
  QByteArray r(size, '\0');
  r[0] = 1;
  // A reader that stops only at a zero byte would run on into the next field and show these digits
  // followed by 555.
  r = patchedRecord(r, 1, QByteArray("0123456789012345"));   // 16 digits, no terminator
  r = patchedRecord(r, 17, text("555", 16));
  r = patchedRecord(r, 33, text(QString::fromUtf8("☎12").toUtf8(), 16));
  if (size == 56)
    return patchedRecord(r, 52, le32(3));
  r = patchedRecord(r, 49, text("gw.example", 43));
  r = patchedRecord(r, 92, le32(80));
  r = patchedRecord(r, 96, text(QString::fromUtf8("mmsc.exämple").toUtf8(), 40));
  return patchedRecord(r, 136, le32(8514));
}

QByteArray vpnRecord(bool byName)
{
  QByteArray r(212, '\0');
  r[0] = byName ? 1 : 0;
  r[4] = 1;
  r = patchedRecord(r, 8, QByteArray::fromHex("7f000009"));
  r = patchedRecord(r, 12, QByteArray(64, 'v'));                     // fills its field
  r = patchedRecord(r, 76, text(QString::fromUtf8("pässwort").toUtf8(), 64));
  r = patchedRecord(r, 140, QByteArray::fromHex("7f00000a"));
  r = patchedRecord(r, 144, text("vpn.example", 64));
  return patchedRecord(r, 208, le32(1723));
}

// The ports are deliberately not zero: the page must show 0 while nothing is mapped, and a page
// that copied these values would fail that check.
QByteArray upnpRecord()
{
  return int32s({0x0001, 80, 9000, 9001});   // on, nothing mapped (byte 1 zero)
}

// The factor 37 is odd, so 256 neighbouring bytes all differ and a shifted or dropped byte shows
// up. Byte 0 is 11, byte 1 is 48, and byte 7 is 270, which wraps to 14.
QByteArray spvmnRecord()
{
  QByteArray r(4712, '\0');
  for (int i = 0; i < r.size(); ++i)
    r[i] = char((i * 37 + 11) & 0xFF);
  return r;
}

}  // namespace

class CNetMessagePagesTest : public CDeviceConfigTest {
protected:
  // The recorder serves all six blocks. The camera serves only the VPN block, by name, so that one
  // VPN page can be moved from an address record to a name record.
  QMap<int, QByteArray> worldConfigs() const override
  {
    const QList<QByteArray> recorder = {serviceEntry(kPmsBlock, pmsRecord()),
                                        serviceEntry(kPhoneBlock, phoneRecord(56)),
                                        serviceEntry(kMmsBlock, phoneRecord(140)),
                                        serviceEntry(kVpnBlock, vpnRecord(false)),
                                        serviceEntry(kUpnpBlock, upnpRecord()),
                                        serviceEntry(kSpvmnBlock, spvmnRecord())};
    return {{kEmuRecorder, recorder.join(", ")}, {kEmuCamera, serviceEntry(kVpnBlock, vpnRecord(true))}};
  }

  // Binds the recorder on channel -1, the channel the served entries carry. A test that needs the
  // camera binds it itself.
  void SetUp() override
  {
    CDeviceConfigTest::SetUp();
    bind(device(kEmuRecorder), -1);
  }

  // Returns a page whose load has finished, so callers can read its buffer at once. The check is
  // an EXPECT because a fatal assertion cannot be used in a function that returns a value.
  template <typename Page>
  Page* host()
  {
    auto* page = hostPage<Page>(QSize(700, 500));
    // The count is read before show(), since showing the page starts the load; read afterwards, it
    // might already include the load being waited for.
    const int loads = page->loadCount();
    page->show();
    EXPECT_TRUE(waitLoaded(page, loads));
    return page;
  }

  // The emulated device must be the one currently bound; the VPN test passes the camera after
  // binding it.
  QByteArray apply(CConfigPageBase* page, int block, int emulated = kEmuRecorder)
  {
    return applyTaken(page, emulated, block);
  }
};

TEST_F(CNetMessagePagesTest, AnUneditedSaveWritesBackEveryByteServed)
{
  struct Row {
    const char* name;
    // Each page is made only when its row runs, and the common base type lets one loop drive pages
    // of different classes.
    std::function<CConfigPageBase*()> make;
    int block;
  };
  const Row rows[] = {
      {"PMS: a Latin-1 server name", [this] { return host<CNetPMSConfig>(); }, kPmsBlock},
      {"phone: a full-width number", [this] { return host<CNetPhoneConfig>(); }, kPhoneBlock},
      {"MMS: a non-ASCII MMSC", [this] { return host<CNetPhoneMultiMediaMsgConfig>(); }, kMmsBlock},
      {"VPN: a full-width user name", [this] { return host<CNetVPNConfig>(); }, kVpnBlock},
      {"UPnP", [this] { return host<CNetUPNPConfig>(); }, kUpnpBlock},
      {"SPVMN", [this] { return host<CNetSPVMNConfig>(); }, kSpvmnBlock},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CConfigPageBase* page = row.make();
    // This constructor copies the bytes, so the comparison still has the loaded record whatever
    // the save does to the page's buffer.
    const QByteArray served(page->buffer(), page->recordSize());
    EXPECT_EQ(differences(served, apply(page, row.block)), QString());
    delete page;
  }
}

TEST_F(CNetMessagePagesTest, EnableSwitchesEachPagesFields)
{
  struct Row {
    const char* name;
    std::function<CConfigPageBase*()> make;
    QStringList switched;
    QStringList stay;   // enabled whatever Enable shows
  };
  const Row rows[] = {
      {"PMS", [this] { return host<CNetPMSConfig>(); }, {"lineEditServerName", "lineEditHostPort", "toolButtonClear"}, {}},
      {"phone", [this] { return host<CNetPhoneConfig>(); },
       {"lineEditPhoneNum1", "lineEditPhoneNum2", "lineEditPhoneNum3", "lineEditSendTimes"}, {}},
      {"MMS", [this] { return host<CNetPhoneMultiMediaMsgConfig>(); },
       {"lineEditPhoneNum1", "lineEditPhoneNum2", "lineEditPhoneNum3", "lineEditGateWayDomain", "lineEditGateWayPort",
        "lineEditMmscDomain", "lineEditMmscPort"},
       {}},
      {"VPN", [this] { return host<CNetVPNConfig>(); }, {"lineEditUserName", "lineEditPassword", "lineEditHostIP"},
       {"lineEditIPAddress"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CConfigPageBase* page = row.make();
    auto* enable = pageChild<QCheckBox>(page, "checkBoxEnable");
    // The three values are worked out before the first pass, so a box loaded as on gives on, off,
    // on. The first pass sets the state it already has and toggles nothing, which checks what the
    // load alone did to the fields.
    for (bool on : {enable->isChecked(), !enable->isChecked(), enable->isChecked()}) {
      enable->setChecked(on);
      for (const QString& name : row.switched)
        EXPECT_EQ(pageChild<QWidget>(page, name.toLatin1().constData())->isEnabled(), on) << name.toStdString();
      for (const QString& name : row.stay)
        EXPECT_TRUE(pageChild<QWidget>(page, name.toLatin1().constData())->isEnabled()) << name.toStdString();
    }
    delete page;
  }
}

TEST_F(CNetMessagePagesTest, PmsShowsTheBoxIdAsPlainTextAndClearsTheCountTheDeviceCleared)
{
  auto* page = host<CNetPMSConfig>();
  // The test joins page and hub in both directions: the click travels to the hub as a request, and
  // the hub's answer comes back to the page. Without the second connection the label would stay at
  // 3.
  QObject::connect(page, &CNetPMSConfig::emitclearPhoneInfoNum, hub(), &CDeviceConfigWidget::onClearPboneInfoNum);
  QObject::connect(hub(), &CDeviceConfigWidget::updateNetPMSClearPhoneInfoNum, page,
                   &CNetPMSConfig::onUpdateNetPMSClearPhoneInfoNum);
  auto* boxId = pageChild<QLabel>(page, "labelBoxID");
  EXPECT_EQ(boxId->text(), "BOX<b>42</b>");
  // text() returns the raw string in any format, so the check above cannot show whether the tags
  // would be drawn as bold type. The format has to be checked too.
  EXPECT_EQ(boxId->textFormat(), Qt::PlainText);
  EXPECT_EQ(pageChild<QLineEdit>(page, "lineEditServerName")->text(), QString::fromLatin1("pms\xE9.local"));
  auto* maxSub = pageChild<QLabel>(page, "labelMaxSub");
  EXPECT_EQ(maxSub->text(), "MaxSub 3");
  EXPECT_TRUE(maxSub->isVisible());
  EXPECT_TRUE(pageChild<QToolButton>(page, "toolButtonClear")->isVisible());

  // The device refuses: the toast names why, the count stays.
  SDevEmuFaults refusing;
  refusing.configSaveResult = EDevEmuError::Unsupported;
  ASSERT_TRUE(CDevEmuWorld::Instance().SetFaults(kEmuRecorder, refusing));
  // An older toast would end the wait below at once, before the device has answered this click.
  clearToast();
  pageChild<QToolButton>(page, "toolButtonClear")->click();
  EXPECT_TRUE(QTest::qWaitFor([] { return !toast().isEmpty(); }, 60000));
  EXPECT_TRUE(toast().contains("Function is not supported")) << toast().toStdString();
  EXPECT_EQ(maxSub->text(), "MaxSub 3");
  // Default faults lift the refusal; otherwise the second click would be refused as well.
  ASSERT_TRUE(CDevEmuWorld::Instance().SetFaults(kEmuRecorder, SDevEmuFaults()));

  // The device clears: the count is 0 on the page and in its record.
  pageChild<QToolButton>(page, "toolButtonClear")->click();
  EXPECT_TRUE(QTest::qWaitFor([maxSub] { return maxSub->text() == "MaxSub 0"; }, 60000)) << maxSub->text().toStdString();
  EXPECT_EQ(QByteArray(page->buffer() + 228, 4), le32(0));
  delete page;
}

TEST_F(CNetMessagePagesTest, TextsTakeTheirFieldsWidthAndLeaveTheNextFieldAlone)
{
  struct Row {
    const char* name;
    std::function<CConfigPageBase*()> make;
    int block;
    const char* edit;
    QString typed;
    // Offset of the edited field in the record, with its expected bytes at full width in stored,
    // so leftovers of a longer old text count as a difference.
    int at;
    QByteArray stored;
  };
  const auto phone = [this] { return host<CNetPhoneConfig>(); };
  const auto mms = [this] { return host<CNetPhoneMultiMediaMsgConfig>(); };
  const auto vpn = [this] { return host<CNetVPNConfig>(); };
  const auto pms = [this] { return host<CNetPMSConfig>(); };
  const Row rows[] = {
      {"a phone number of 16 digits", phone, kPhoneBlock, "lineEditPhoneNum2", "9876543210987654", 17,
       QByteArray("9876543210987654")},
      {"an MMS number typed longer", mms, kMmsBlock, "lineEditPhoneNum2", QString(20, '7'), 17, QByteArray(16, '7')},
      {"a VPN user name of 64 bytes", vpn, kVpnBlock, "lineEditUserName", QString(64, 'w'), 12, QByteArray(64, 'w')},
      {"a PMS server in Latin-1", pms, kPmsBlock, "lineEditServerName", QString::fromUtf8("sérver"), 5,
       text(QByteArray("s\xE9rver"), 67)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CConfigPageBase* page = row.make();
    const QByteArray served(page->buffer(), page->recordSize());
    retypeText(pageChild<QLineEdit>(page, row.edit), row.typed);
    const QByteArray sent = apply(page, row.block);
    // The PMS save starts at byte 4 of the record, after the device's own word.
    EXPECT_EQ(differences(patchedRecord(served, row.at, row.stored), sent), QString());
    delete page;
  }
}

TEST_F(CNetMessagePagesTest, VpnShowsAndSavesTheServerAsTheRecordNamesIt)
{
  // By address: the IP row, saved into its own field; the name rows hidden.
  auto* page = host<CNetVPNConfig>();
  EXPECT_TRUE(pageChild<QLineEdit>(page, "lineEditHostIP")->isVisible());
  EXPECT_TRUE(pageChild<QLabel>(page, "labelHostIP")->isVisible());
  for (const char* name : {"lineEditServerName", "labelServerName", "lineEditPort", "labelPort"})
    EXPECT_FALSE(pageChild<QWidget>(page, name)->isVisible()) << name;
  EXPECT_EQ(pageChild<QLineEdit>(page, "lineEditHostIP")->text(), "127.0.0.9");
  EXPECT_EQ(pageChild<QLineEdit>(page, "lineEditIPAddress")->text(), "127.0.0.10");
  EXPECT_EQ(pageChild<QLineEdit>(page, "lineEditPassword")->echoMode(), QLineEdit::Password);
  pageChild<QLineEdit>(page, "lineEditHostIP")->setText("127.0.0.77");
  QByteArray served(page->buffer(), page->recordSize());
  // 77 is 4d in hex, so the address is stored in reading order as 7f 00 00 4d.
  EXPECT_EQ(differences(patchedRecord(served, 8, QByteArray::fromHex("7f00004d")), apply(page, kVpnBlock)), QString());
  // A partial address saves 0.0.0.0.
  pageChild<QLineEdit>(page, "lineEditHostIP")->setText("127.0");
  EXPECT_EQ(apply(page, kVpnBlock).mid(8, 4), le32(0));

  // By name, on the next device: the name rows, the port shown only.
  bind(device(kEmuCamera), 0);
  // The same page is reused: hiding and showing it makes it load again, now from the camera. As in
  // host(), the count is taken first.
  const int loads = page->loadCount();
  page->hide();
  page->show();
  ASSERT_TRUE(waitLoaded(page, loads));
  EXPECT_FALSE(pageChild<QLineEdit>(page, "lineEditHostIP")->isVisible());
  for (const char* name : {"lineEditServerName", "labelServerName", "lineEditPort", "labelPort"})
    EXPECT_TRUE(pageChild<QWidget>(page, name)->isVisible()) << name;
  EXPECT_EQ(pageChild<QLineEdit>(page, "lineEditServerName")->text(), "vpn.example");
  EXPECT_EQ(pageChild<QLineEdit>(page, "lineEditPort")->text(), "1723");
  EXPECT_FALSE(pageChild<QLineEdit>(page, "lineEditPort")->isEnabled());
  // The hidden IP row is changed as well, but only the name at 144 may differ in the save. The
  // address at 8 has to go back as loaded.
  pageChild<QLineEdit>(page, "lineEditHostIP")->setText("127.0.0.88");
  retypeText(pageChild<QLineEdit>(page, "lineEditServerName"), "vpn2.example");
  served = QByteArray(page->buffer(), page->recordSize());
  EXPECT_EQ(differences(patchedRecord(served, 144, text("vpn2.example", 64)), apply(page, kVpnBlock, kEmuCamera)),
            QString());
  delete page;
}

TEST_F(CNetMessagePagesTest, UpnpSavesOnlyItsSwitchAndSpvmnNothingOfItsForm)
{
  auto* upnp = host<CNetUPNPConfig>();
  for (const char* name : {"lineEditHttpPort", "lineEditTcpPort", "lineEditMobilePort"}) {
    EXPECT_EQ(pageChild<QLineEdit>(upnp, name)->text(), "0") << name;
    EXPECT_TRUE(pageChild<QLineEdit>(upnp, name)->isReadOnly()) << name;
  }
  // Read-only stops typing but not setText(), so the edit really holds 81 here. The save must
  // still carry the port as served and change only byte 0.
  pageChild<QLineEdit>(upnp, "lineEditHttpPort")->setText("81");
  pageChild<QCheckBox>(upnp, "checkBoxEnableUPNP")->setChecked(false);
  const QByteArray served(upnp->buffer(), upnp->recordSize());
  EXPECT_EQ(differences(patchedRecord(served, 0, QByteArray(1, '\0')), apply(upnp, kUpnpBlock)), QString());
  delete upnp;

  auto* spvmn = host<CNetSPVMNConfig>();
  for (QLineEdit* edit : spvmn->findChildren<QLineEdit*>())
    EXPECT_TRUE(edit->isReadOnly()) << edit->objectName().toStdString();
  EXPECT_EQ(pageChild<QLabel>(spvmn, "label_16")->text(), QString(80, '-'));
  // Compared with the seeded pattern and not with the page's buffer, so bytes altered during the
  // load would show as well.
  EXPECT_EQ(spvmnRecord(), apply(spvmn, kSpvmnBlock));
  delete spvmn;

  COverPlayDisPlayWidget empty;
  EXPECT_EQ(empty.size(), QSize(400, 300));
  EXPECT_TRUE(empty.children().isEmpty());
}
