// The DAS, DDNS, e-mail and FTP tabs over the real core: what Enable and
// Anonymous switch, which bytes an edit changes, the limits of their
// fields, the DDNS type list, and the e-mail test against the emulated
// device. Each page is made with the hub as its parent, as the network
// container will make it.
#include "DeviceConfigTestSupport.h"

#include "deviceconfig/DeviceConfigWidget.h"
#include "deviceconfig/network/NetDASConfig.h"
#include "deviceconfig/network/NetDDNSConfig.h"
#include "deviceconfig/network/NetEmailConfig.h"
#include "deviceconfig/network/NetFTPConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

// Numbers of the blocks a save writes on the device. apply() names one of them, so that the write
// it returns is the page's own and not another block's.
constexpr int kDasBlock = 0x3016;
constexpr int kDdnsBlock = 0x3002;
constexpr int kEmailBlock = 0x3003;
// The e-mail test goes out under a block of its own, so runTest() can tell it from a save of the
// e-mail record, which uses 0x3003.
constexpr int kEmailTestBlock = 0x33EE;   // service 1006
constexpr int kFtpBlock = 0x300C;

}  // namespace

// Starts its tests with the recorder bound and fixes that device in the helpers, so a test names
// only the page, the record type and the block.
class CNetServicePagesTest : public CDeviceConfigTest {
protected:
  // The base runs first, as device() and bind() come from it. Channel -1 is the one the record
  // reads and the e-mail outcomes below name as well.
  void SetUp() override
  {
    CDeviceConfigTest::SetUp();
    m_device = device(kEmuRecorder);
    bind(m_device, -1);
  }

  // The hub owns the page, yet the tests that go through a table delete theirs at the end of each
  // row, so that pages of earlier rows do not listen to the same hub.
  template <typename Page>
  Page* host()
  {
    return hostPage<Page>(QSize(700, 500));
  }

  // This name hides the base's four-argument holdRecord, so the call has to be qualified;
  // unqualified it would find only this one and not compile. The patch gets the record's bytes and
  // returns those to hold, and a page shows them from its next load on.
  void holdRecord(int type, int size, const std::function<QByteArray(const QByteArray&)>& patch)
  {
    CDeviceConfigTest::holdRecord(m_device, type, size, patch);
  }

  QByteArray apply(CConfigPageBase* page, int block) { return applyTaken(page, kEmuRecorder, block); }

  long m_device = 0;
};

// Each row loads a record whose switch is off, turns Enable on, saves, and turns it off again. The
// lists are compared whole: an empty one means that none of the switched controls is enabled, the
// full one that all are.
TEST_F(CNetServicePagesTest, EnableSwitchesEachPagesControlsAndTheRecordOnlyOnSave)
{
  struct Row {
    const char* name;
    std::function<CConfigPageBase*()> make;
    int type;
    int size;
    int block;
    QStringList switched;   // what Enable enables; the rest stays enabled
  };
  const Row rows[] = {
      {"DAS", [this] { return host<CNetDASConfig>(); }, CFG_TYPE_NET_DAS, 264, kDasBlock,
       {"lineEditSerialNO", "lineEditServerAddr", "lineEditServerPort", "lineEditUserName", "lineEditPassword"}},
      {"DDNS: the type list stays", [this] { return host<CNetDDNSConfig>(); }, CFG_TYPE_NET_DDNS, 2004, kDdnsBlock,
       {"lineEditDomain", "lineEditUserName", "lineEditPassword"}},
      {"E-mail: Test too", [this] { return host<CNetEmailConfig>(); }, CFG_TYPE_NET_EMAIL, 716, kEmailBlock,
       {"checkBoxSafeConnection", "lineEditPassword", "lineEditRecipient", "lineEditSender", "lineEditSMTPPort",
        "lineEditSMTPServerAddr", "lineEditSubject", "lineEditUserName", "pushButtonTest"}},
      {"FTP", [this] { return host<CNetFTPConfig>(); }, CFG_TYPE_NET_FTP, 472, kFtpBlock,
       {"checkBoxAnonymous", "lineEditMaxFileLen", "lineEditPassword", "lineEditRemotePath", "lineEditServerAddr",
        "lineEditServerPort", "lineEditUserName"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The DDNS record's first entry holds its switch at 324.
    const int enableAt = row.type == CFG_TYPE_NET_DDNS ? 324 : 0;
    // The switch is held at 0 before the page loads. Were the box already checked,
    // setChecked(true) below would change nothing and emit nothing, and the enabling would go
    // untested.
    holdRecord(row.type, row.size, [enableAt](const QByteArray& r) { return patchedRecord(r, enableAt, QByteArray(1, '\0')); });
    CConfigPageBase* page = row.make();
    reload(page);
    QCheckBox* enable = pageChild<QCheckBox>(page, "checkBoxEnable");
    EXPECT_FALSE(enable->isChecked());
    EXPECT_EQ(enabledOf(page, row.switched), QStringList());
    // The texts are there all the same.
    EXPECT_FALSE(pageChild<QLineEdit>(page, "lineEditUserName")->text().isEmpty());
    if (row.type == CFG_TYPE_NET_DDNS) {
      EXPECT_TRUE(pageChild<QComboBox>(page, "comboBoxDDNSType")->isEnabled());
    }

    enable->setChecked(true);
    EXPECT_EQ(enabledOf(page, row.switched), row.switched);
    // A copy taken after the click but before the save. Its switch byte is still 0, which shows
    // that Enable alone does not touch the loaded record.
    const QByteArray served(page->buffer(), page->recordSize());
    EXPECT_EQ(served.at(enableAt), '\0');
    const QByteArray sent = apply(page, row.block);
    // A DDNS save leaves out the record's first 324 bytes, so the switch at 324 in the record is
    // byte 0 of what is sent. The other pages send their record from its start.
    const int sentAt = row.type == CFG_TYPE_NET_DDNS ? 0 : enableAt;
    EXPECT_EQ(sent.at(sentAt), '\1');
    // The switch byte must be the only change. For DDNS the comparison starts at 324 and covers
    // the remaining 2004 - 324 = 1680 bytes, which are five entries of 336.
    EXPECT_EQ(differences(patchedRecord(served, enableAt, QByteArray(1, '\1')).mid(row.type == CFG_TYPE_NET_DDNS ? 324 : 0),
                          sent),
              QString());
    enable->setChecked(false);
    EXPECT_EQ(enabledOf(page, row.switched), QStringList());
    delete page;
  }
}

// Each row retypes one edit and gives the bytes its field must hold afterwards. The stored value
// is as wide as the part a save writes, so leftovers of a longer old text would show.
TEST_F(CNetServicePagesTest, AnEditWritesItsFieldWholeAndAnEmptyPortSavesZero)
{
  struct Row {
    const char* name;
    std::function<CConfigPageBase*()> make;
    int block;
    const char* edit;
    QString typed;
    int at;
    QByteArray stored;
  };
  // The makers only build a page when the loop calls them, so one page at a time hangs on the hub.
  const auto das = [this] { return host<CNetDASConfig>(); };
  const auto email = [this] { return host<CNetEmailConfig>(); };
  const auto ftp = [this] { return host<CNetFTPConfig>(); };
  // The code page rows compute their bytes with toLocal8Bit when the test runs, so they hold
  // whether "ä" takes one byte or two there. The remote path fills 208 to 467 without a
  // terminator; one byte more would run into the file length at 468.
  const Row rows[] = {
      {"a shorter DAS serial leaves no tail", das, kDasBlock, "lineEditSerialNO", "AB", 200, text("AB", 64)},
      {"an empty DAS port saves 0", das, kDasBlock, "lineEditServerPort", "", 68, le32(0)},
      {"the DAS password in the local code page", das, kDasBlock, "lineEditPassword", QString::fromUtf8("pässwort"),
       136, text(QString::fromUtf8("pässwort").toLocal8Bit(), 64)},
      {"an empty e-mail port saves 0", email, kEmailBlock, "lineEditSMTPPort", "", 72, le32(0)},
      {"an e-mail recipient cleared saves zeros, not none", email, kEmailBlock, "lineEditRecipient", "", 273,
       QByteArray(32, '\0')},
      {"the e-mail user name in the local code page", email, kEmailBlock, "lineEditUserName", QString::fromUtf8("jörg"),
       76, text(QString::fromUtf8("jörg").toLocal8Bit(), 64)},
      {"the FTP file length", ftp, kFtpBlock, "lineEditMaxFileLen", "65535", 468, le32(65535)},
      {"a remote path of 260 bytes fills its field", ftp, kFtpBlock, "lineEditRemotePath", QString(260, QLatin1Char('p')),
       208, QByteArray(260, 'p')},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CConfigPageBase* page = row.make();
    reload(page);
    // Copied before the typing, so the expected record starts from what was loaded and not from
    // what the edit may have changed.
    const QByteArray served(page->buffer(), page->recordSize());
    QLineEdit* edit = pageChild<QLineEdit>(page, row.edit);
    retypeText(edit, row.typed);
    const QByteArray sent = apply(page, row.block);
    // The first check names the wrong field directly; the second compares the whole record and
    // finds a write that spilled into a neighbour.
    EXPECT_EQ(sent.mid(row.at, row.stored.size()), row.stored);
    EXPECT_EQ(differences(patchedRecord(served, row.at, row.stored), sent), QString());
    delete page;
  }
}

TEST_F(CNetServicePagesTest, EditsAcceptNoMoreThanTheirFieldsBytes)
{
  // A two-byte character where one byte is left is refused whole: a cut
  // host, path or password names another server or fails the login.
  struct Row {
    const char* name;
    std::function<CConfigPageBase*()> make;
    const char* edit;
    int bytes;
  };
  const Row rows[] = {
      {"DAS address", [this] { return host<CNetDASConfig>(); }, "lineEditServerAddr", 64},
      {"DDNS password", [this] { return host<CNetDDNSConfig>(); }, "lineEditPassword", 64},
      {"e-mail recipient", [this] { return host<CNetEmailConfig>(); }, "lineEditRecipient", 32},
      {"e-mail subject", [this] { return host<CNetEmailConfig>(); }, "lineEditSubject", 64},
      {"FTP remote path", [this] { return host<CNetFTPConfig>(); }, "lineEditRemotePath", 260},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CConfigPageBase* page = row.make();
    reload(page);
    QLineEdit* edit = pageChild<QLineEdit>(page, row.edit);
    // Enabled by hand because a disabled edit takes no keys, and the loaded record may have the
    // page's switch off.
    edit->setEnabled(true);
    // One byte is left free. With the 32-byte recipient and UTF-8 as the local encoding, 31
    // letters stand, "ä" would make 33 and is refused, "b" makes 32 and "c" is refused.
    retypeText(edit, QString(row.bytes - 1, QLatin1Char('a')));
    typeKeys(edit, QString::fromUtf8("ä"));
    EXPECT_EQ(edit->text().toLocal8Bit().size(), row.bytes - 1);
    QTest::keyClicks(edit, QStringLiteral("bc"));
    // Exactly one of the two letters fits, so the refused character has neither used up the last
    // byte nor blocked the edit.
    EXPECT_EQ(edit->text().toLocal8Bit().size(), row.bytes);
    delete page;
  }
}

// "none" in the record means an empty edit on the page. Left alone it goes back as "none", whereas
// clearing a recipient by hand saves zeros, as the table above has it.
TEST_F(CNetServicePagesTest, TheRecipientNoneShowsEmptyAndGoesBackAsNone)
{
  holdRecord(CFG_TYPE_NET_EMAIL, 716, [](const QByteArray& r) { return patchedRecord(r, 273, text("none", 320)); });
  auto* page = host<CNetEmailConfig>();
  reload(page);
  EXPECT_EQ(pageChild<QLineEdit>(page, "lineEditRecipient")->text(), QString());
  const QByteArray served(page->buffer(), page->recordSize());
  // The edit is empty here while the record says "none", so a save that wrote every edit's text
  // regardless would show up as a difference at 273.
  EXPECT_EQ(differences(served, apply(page, kEmailBlock)), QString());

  // A long recipient past the 32 bytes a save writes: the rest of the field keeps what was loaded.
  const QByteArray longRecipient = "someone.with.a.long.name@shop.example.com";
  // The address has 41 characters, nine more than a save writes. It is still shown in full, so the
  // limit on typing does not cut a text that was loaded.
  holdRecord(CFG_TYPE_NET_EMAIL, 716, [&](const QByteArray& r) { return patchedRecord(r, 273, text(longRecipient, 320)); });
  reload(page);
  EXPECT_EQ(pageChild<QLineEdit>(page, "lineEditRecipient")->text(), QString::fromLatin1(longRecipient));
  // Taken after the second load, since the bytes past 305 that must survive are those of the long
  // recipient.
  const QByteArray loaded(page->buffer(), page->recordSize());
  retypeText(pageChild<QLineEdit>(page, "lineEditRecipient"), QStringLiteral("guard@shop.example"));
  const QByteArray sent = apply(page, kEmailBlock);
  EXPECT_EQ(sent.mid(273, 32), text("guard@shop.example", 32));
  // The save replaces 273 to 304 only. From 305 on, the old address's last nine characters,
  // "ample.com", are still there behind the padding of the new one.
  EXPECT_EQ(differences(patchedRecord(loaded, 273, text("guard@shop.example", 32)), sent), QString());
}

// An entry takes 336 bytes, the first starts at 324, and the domain lies 66 bytes into it. So the
// first domain is at 390 and the second at 324 + 336 + 66 = 726.
TEST_F(CNetServicePagesTest, TheDdnsListShowsTheChosenTypesEntryAndSavesOnlyIt)
{
  auto* page = host<CNetDDNSConfig>();
  reload(page);
  QComboBox* types = pageChild<QComboBox>(page, "comboBoxDDNSType");
  // Fatal, because choosing index 1 below means nothing with fewer than two types.
  ASSERT_GE(types->count(), 2);
  EXPECT_EQ(types->currentIndex(), 0);
  const QByteArray served(page->buffer(), page->recordSize());
  QLineEdit* domain = pageChild<QLineEdit>(page, "lineEditDomain");
  // The field is cut at its first zero byte, which ends the text, before it is compared with the
  // edit.
  EXPECT_EQ(domain->text().toLocal8Bit(), served.mid(324 + 66).left(served.mid(324 + 66).indexOf('\0')));

  // An edit of the first type is dropped by choosing the second; the second's edit goes.
  retypeText(domain, QStringLiteral("first.example"));
  types->setCurrentIndex(1);
  EXPECT_EQ(domain->text().toLocal8Bit(), served.mid(324 + 336 + 66).left(served.mid(324 + 336 + 66).indexOf('\0')));
  EXPECT_FALSE(domain->isEnabled());  // the seed's second type is off
  // The second entry has to be switched on before its domain can be edited, so the save carries
  // two changes: the switch at 660 and the domain at 726.
  pageChild<QCheckBox>(page, "checkBoxEnable")->setChecked(true);
  retypeText(domain, QStringLiteral("second.example"));
  const QByteArray sent = apply(page, kDdnsBlock);
  QByteArray expected = patchedRecord(served, 324 + 336, QByteArray(1, '\1'));
  expected = patchedRecord(expected, 324 + 336 + 66, text("second.example", 64));
  // The first entry lies within the compared bytes too, so "first.example" would be reported here
  // had choosing the second type kept it.
  EXPECT_EQ(differences(expected.mid(324), sent), QString());
  EXPECT_EQ(page->currentEntry(), 1);
  delete page;
}

// The recorder names no DDNS type: its type list is a block of its own,
// which the record's save never writes.
class CNetDdnsWithoutTypesTest : public CNetServicePagesTest {
protected:
  // Seeds the type list block, 13289 or 0x33E9, with 324 zero bytes, the same length as the part
  // in front of the entries in the DDNS record. The size counts bytes, while the hex text has two
  // digits for each.
  QMap<int, QByteArray> worldConfigs() const override
  {
    return {{kEmuRecorder, QByteArray(R"({"command": 13289, "channel": -1, "size": 324, "hex": ")") +
                               QByteArray(324, '\0').toHex() + R"("})"}};
  }
};

TEST_F(CNetDdnsWithoutTypesTest, SaveSendsNothing)
{
  auto* page = host<CNetDDNSConfig>();
  reload(page);
  EXPECT_EQ(pageChild<QComboBox>(page, "comboBoxDDNSType")->count(), 0);
  // Without a type there is no current entry, and -1 must not be used to work out an offset into
  // the record. The page therefore reports that it cannot save.
  EXPECT_EQ(page->currentEntry(), -1);
  EXPECT_FALSE(page->canSave());
  // The mark comes before onApply, so that a write let through by the refused save would count as
  // one since the mark.
  const size_t mark = writeMark();
  // Called although canSave() is false: the refusal has to hold in onApply itself, not only in a
  // caller that asks first.
  page->onApply();
  EXPECT_FALSE(page->saveSent());
  // A read after the refused save: had anything gone, it would be written first.
  readRecord(m_device, -1, CFG_TYPE_NET_DDNS, 2004);
  EXPECT_TRUE(noWriteSince(mark));
  delete page;
}

TEST_F(CNetServicePagesTest, TheFtpLoginFieldsFollowEnableAfterALoadAndAnonymousWhenToggled)
{
  // The inner patch turns Anonymous on at 204, the outer one sets the file length at 468 to 0.
  holdRecord(CFG_TYPE_NET_FTP, 472, [](const QByteArray& r) {
    return patchedRecord(patchedRecord(r, 204, QByteArray(1, '\1')), 468, le32(0));
  });
  auto* page = host<CNetFTPConfig>();
  reload(page);
  const QStringList login = {"lineEditUserName", "lineEditPassword"};
  QCheckBox* anonymous = pageChild<QCheckBox>(page, "checkBoxAnonymous");
  EXPECT_TRUE(anonymous->isChecked());
  // Anonymous is on, yet the login fields are enabled: a load lets Enable alone decide.
  EXPECT_EQ(enabledOf(page, login), login);
  // The box is checked already, so it has to go off first; checking it again would emit no signal
  // and the rule would not run.
  anonymous->setChecked(false);
  anonymous->setChecked(true);
  EXPECT_EQ(enabledOf(page, login), QStringList());
  QCheckBox* enable = pageChild<QCheckBox>(page, "checkBoxEnable");
  // Whichever box was toggled last decides. Turning Enable on gives the login fields back although
  // Anonymous is still checked.
  enable->setChecked(false);
  enable->setChecked(true);
  EXPECT_EQ(enabledOf(page, login), login);

  // A file length of 0 shows as it is and goes back so; the field takes five characters.
  QLineEdit* length = pageChild<QLineEdit>(page, "lineEditMaxFileLen");
  EXPECT_EQ(length->text(), "0");
  EXPECT_EQ(length->maxLength(), 5);
  EXPECT_EQ(length->width(), 80);
  // Both boxes have gone off and on again and stand where the load put them, so the save must
  // match the record byte for byte.
  const QByteArray served(page->buffer(), page->recordSize());
  EXPECT_EQ(differences(served, apply(page, kFtpBlock)), QString());
  retypeText(length, QStringLiteral("99999"));
  // The fifth 9 would make 99999, above 65535, so it is refused and the four before it stay.
  EXPECT_EQ(length->text(), "9999");
  delete page;
}

TEST_F(CNetServicePagesTest, TheFtpPortIsNeverEmptyNorAbove65535)
{
  auto* page = host<CNetFTPConfig>();
  reload(page);
  QLineEdit* port = pageChild<QLineEdit>(page, "lineEditServerPort");
  struct Row {
    const char* typed;
    const char* shown;
  };
  // Typed over the whole text, as the operator replaces a port.
  const auto typeOver = [port](const QString& typed) {
    // Selecting everything makes the first key replace the old port. An empty text has no keys to
    // send, so Delete does the emptying, and the edit then puts 1 in place of nothing.
    port->selectAll();
    if (typed.isEmpty())
      QTest::keyClick(port, Qt::Key_Delete);
    QTest::keyClicks(port, typed);
  };
  // The last one is refused at its fifth digit while it is typed.
  for (const Row& row : {Row{"", "1"}, Row{"65535", "65535"}, Row{"2121", "2121"}, Row{"70000", "7000"}}) {
    SCOPED_TRACE(row.typed);
    typeOver(QLatin1String(row.typed));
    EXPECT_EQ(port->text(), QLatin1String(row.shown));
  }
  // A stored port of 0 shows as 1 and, unedited, goes back as it came.
  holdRecord(CFG_TYPE_NET_FTP, 472, [](const QByteArray& r) { return patchedRecord(r, 72, le32(0)); });
  reload(page);
  EXPECT_EQ(port->text(), QStringLiteral("1"));
  const QByteArray served(page->buffer(), page->recordSize());
  EXPECT_EQ(differences(served, apply(page, kFtpBlock)), QString());
  delete page;
}

// Adds the e-mail page, connected to the hub's test outcome and loaded once, so a test can click
// Test at once.
class CNetEmailTestTest : public CNetServicePagesTest {
protected:
  void SetUp() override
  {
    CNetServicePagesTest::SetUp();
    m_page = host<CNetEmailConfig>();
    // As the network container will connect it.
    QObject::connect(hub(), &CDeviceConfigWidget::updateNetEmailTestResult, m_page,
                     &CNetEmailConfig::onUpdateNetEmailTestResult);
    reload(m_page);
    m_status = pageChild<QLabel>(m_page, "labelStatus");
    m_test = pageChild<QPushButton>(m_page, "pushButtonTest");
  }

  // Clicks Test and waits until the page has its outcome.
  QByteArray runTest()
  {
    // Marked before the click, so that waitWrite cannot hand back the write of an earlier test, as
    // when one case runs two.
    const size_t mark = writeMark();
    m_test->click();
    // Read before any events are processed: the click itself must set the text and turn the button
    // off, without waiting for the device.
    EXPECT_EQ(m_status->text(), "Checking...");
    EXPECT_FALSE(m_test->isEnabled());
    // These are EXPECT checks because a function that returns a value cannot use the ASSERT
    // macros, which leave with a plain return.
    EXPECT_TRUE(waitFor([this] { return !m_page->isChecking(); }, kTransferWaitMs));
    SDevEmuConfigWrite write;
    EXPECT_TRUE(waitWrite(kEmuRecorder, kEmailTestBlock, mark, &write));
    return write.data;
  }

  // The hub owns the page and the page its controls, so none of these pointers is deleted here.
  CNetEmailConfig* m_page = nullptr;
  QLabel* m_status = nullptr;
  QPushButton* m_test = nullptr;
};

TEST_F(CNetEmailTestTest, ATestSendsWhatThePageShowsAndShowsTheDevicesAnswer)
{
  EXPECT_EQ(m_status->text(), QString());
  ASSERT_TRUE(m_test->isEnabled());
  // Typed but not saved, so finding this address in the test's bytes proves that the test takes
  // the page's values and not the device's.
  retypeText(pageChild<QLineEdit>(m_page, "lineEditSMTPServerAddr"), QStringLiteral("127.0.0.99"));
  const QByteArray sent = runTest();
  EXPECT_EQ(m_status->text(), "Test Success!");
  EXPECT_TRUE(m_test->isEnabled());
  EXPECT_EQ(sent.size(), 716);
  EXPECT_EQ(sent.mid(4, 64), text("127.0.0.99", 64));
  // The record keeps the typed values: a save sends them too.
  EXPECT_EQ(QByteArray(m_page->buffer() + 4, 64), text("127.0.0.99", 64));

  SDevEmuFaults faults;
  // The test travels as a config write, so a device that refuses saves refuses the test too.
  // runTest() still expects the refused write to be recorded.
  faults.configSaveResult = EDevEmuError::Unsupported;
  ASSERT_TRUE(CDevEmuWorld::Instance().SetFaults(kEmuRecorder, faults));
  runTest();
  EXPECT_EQ(m_status->text(), "Connect Server Failed!");
  // The emulated world is a single shared instance, so the fault is taken back before the test
  // ends.
  ASSERT_TRUE(CDevEmuWorld::Instance().SetFaults(kEmuRecorder, SDevEmuFaults()));
}

// Covers the match on the device handle and the rule that only a page with a check running takes
// an outcome.
TEST_F(CNetEmailTestTest, AnotherDevicesOutcomeFailsTheCheckAndALaterOneIsIgnored)
{
  m_test->click();
  ASSERT_TRUE(m_page->isChecking());
  // Before the device's own answer can arrive: the hub routes another device's.
  emit hub()->updateNetEmailTestResult(m_device + 1000, -1, 1);
  EXPECT_EQ(m_status->text(), "Checking Failed!");
  EXPECT_TRUE(m_test->isEnabled());
  // The device's own answer, when it comes, finds the page idle.
  readRecord(m_device, -1, CFG_TYPE_NET_EMAIL, 716);
  EXPECT_EQ(m_status->text(), "Checking Failed!");
}

// Binding another device takes only the button away. The running check, its text and the button's
// state are reset by the load that follows.
TEST_F(CNetEmailTestTest, ARebindTakesTestAwayAndTheNextLoadEndsTheCheck)
{
  m_test->click();
  ASSERT_TRUE(m_page->isChecking());
  bind(device(kEmuCamera), 0);
  EXPECT_FALSE(m_test->isEnabled());
  reload(m_page);
  EXPECT_FALSE(m_page->isChecking());
  EXPECT_EQ(m_status->text(), QString());
  EXPECT_TRUE(m_test->isEnabled());
  // The recorder's outcome, arriving now, is about no test the page waits for.
  emit hub()->updateNetEmailTestResult(m_device, -1, 1);
  EXPECT_EQ(m_status->text(), QString());
}

// Enable and a running check both turn the same button off. The outcome turns it on again without
// looking at Enable, which is still off at that point.
TEST_F(CNetEmailTestTest, TestIsOffWhileEnableIsOffAndAnOutcomeBringsItBack)
{
  m_test->click();
  pageChild<QCheckBox>(m_page, "checkBoxEnable")->setChecked(false);
  EXPECT_FALSE(m_test->isEnabled());
  EXPECT_TRUE(waitFor([this] { return !m_page->isChecking(); }, kTransferWaitMs));
  EXPECT_TRUE(m_test->isEnabled());
}
