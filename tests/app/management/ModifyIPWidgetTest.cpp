// The IP change of a found device over the real core and the device
// emulator: what is refused before anything is sent, a confirmed change
// written back into its row, a refused one leaving the row alone.
#include "management/ModifyIPWidget.h"

#include "DevEmuWorld.h"
#include "GatewayTestSupport.h"
#include "management/DeviceManagerWidget.h"
#include "management/SearchDeviceThread.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/ModelManager.h"
#include "widgets/ModelRoles.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

namespace ModifyIPWidgetTest {

// Two devices of the maker on the LAN, each knowing admin with its password.
const char kWorld[] = R"({"devices": [
  {"id": 1, "vendor": "maker", "name": "Cam", "address": "127.0.0.31", "port": 9000,
   "serial": "SN-CAM-1", "mac": "02:00:00:00:00:31", "analogChannels": 1, "digitalChannels": 0,
   "users": [{"name": "admin", "password": "secret"}]},
  {"id": 2, "vendor": "maker", "name": "Rec", "address": "127.0.0.32", "port": 9000,
   "serial": "SN-REC-2", "mac": "02:00:00:00:00:32", "analogChannels": 2, "digitalChannels": 0,
   "users": [{"name": "admin", "password": "secret"}]}
]})";

// Runs the check as a static call on plain strings, so it needs neither a page nor an emulated
// device. Each row that expects a refusal has one unacceptable field, which ties its message to
// that field.
TEST(ModifyIPRefusal, AddressesAreCheckedBeforeAnythingIsSent)
{
  struct Case {
    const char* address;
    const char* mask;
    const char* gateway;
    const char* port;
    // Expected refusal text; empty means the four values are accepted.
    const char* toast;
  };
  const Case cases[] = {
      {"127.0.0.50", "255.0.0.0", "0.0.0.0", "9000", ""},
      {"192.168.1.20", "255.255.255.0", "192.168.1.1", "34567", ""},
      {"192.168.1.", "255.255.255.0", "0.0.0.0", "9000", "Invalid IP address!"},
      {"300.1.1.1", "255.255.255.0", "0.0.0.0", "9000", "Invalid IP address!"},
      {"0.0.0.0", "255.255.255.0", "0.0.0.0", "9000", "Invalid IP address!"},
      {"224.0.0.1", "255.255.255.0", "0.0.0.0", "9000", "Invalid IP address!"},
      {"192.168.1.0", "255.255.255.0", "0.0.0.0", "9000", "Invalid IP address!"},
      {"192.168.1.255", "255.255.255.0", "0.0.0.0", "9000", "Invalid IP address!"},
      {"192.168.1.20", "255.0.255.0", "0.0.0.0", "9000", "Invalid subnet mask!"},
      {"192.168.1.20", "0.0.0.0", "0.0.0.0", "9000", "Invalid subnet mask!"},
      {"192.168.1.20", "255.255.255.0", "10.0.0.1", "9000", "Invalid gateway!"},
      {"192.168.1.20", "255.255.255.0", "192.168.1.20", "9000", "Invalid gateway!"},
      {"192.168.1.20", "255.255.255.0", "0.0.0.0", "0", "Port must be between 1 and 65535!"},
      {"192.168.1.20", "255.255.255.0", "0.0.0.0", "70000", "Port must be between 1 and 65535!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address + std::string(" ") + c.mask + " " + c.gateway + " " + c.port);
    EXPECT_EQ(CModifyIPWidget::refusal(QString::fromLatin1(c.address), QString::fromLatin1(c.mask),
                                       QString::fromLatin1(c.gateway), QString::fromLatin1(c.port)),
              QString::fromLatin1(c.toast));
  }
}

// Each test starts with a page whose search has already ended, so the emulated devices can be
// looked up by address. The tests then go through the table's own cell editor instead of building
// a CModifyIPWidget themselves.
class CModifyIPWidgetTest : public CGatewayTest {
protected:
  QByteArray emulatedWorld() const override { return kWorld; }

  void SetUp() override
  {
    CGatewayTest::SetUp();
    m_searched = CModelManager::instance()->getModel(LanSearchModel);
    m_page = std::make_unique<CDeviceManagerWidget>();
    m_page->resize(1115, 578);
    m_page->show();
    // The search thread emits: recorded under the recorder's lock.
    CSignalRecorder ended(m_page->findChild<CSearchDeviceThread*>());
    // The button is found by its caption, so a changed or translated caption fails the assertion
    // below.
    QPushButton* again = nullptr;
    for (QPushButton* b : m_page->findChildren<QPushButton*>())
      if (b->text() == QStringLiteral("Search Again"))
        again = b;
    ASSERT_NE(again, nullptr);
    again->click();
    // Waits for the signal and also for the button to be enabled again, so that the page has
    // finished its own handling of the search. A failed assertion here keeps the test body from
    // running.
    ASSERT_TRUE(waitFor([&] { return ended.count("searchEnded()") == 1 && again->isEnabled(); }));
  }
  void TearDown() override
  {
    // The page goes first, while the gateway and the models it was built over still exist; the
    // models are released last.
    m_page.reset();
    CGatewayTest::TearDown();
    CModelManager::release();
  }

  // Returns the first row whose column 0 holds the address, or -1. Row numbers are looked up
  // afresh because a confirmed change gives the row another address.
  int rowOf(const QString& address) const
  {
    for (int row = 0; row < m_searched->rowCount(); ++row)
      if (m_searched->item(row, 0)->data(ItemRole::Address).toString() == address)
        return row;
    return -1;
  }
  // Opens the IP editor on the found device's address cell.
  CModifyIPWidget* openEditor(const QString& address)
  {
    auto* table = m_page->findChild<QTableView*>(QStringLiteral("SearchedDeviceTable"));
    const int row = rowOf(address);
    if (row < 0)
      return nullptr;
    // Column 3 shows address and port together and is the cell whose editor is the IP form.
    table->edit(m_searched->index(row, 3));
    // An editor closed earlier can still be a hidden child of the viewport until it is deleted, so
    // only a visible one counts.
    for (CModifyIPWidget* editor : table->viewport()->findChildren<CModifyIPWidget*>())
      if (editor->isVisible())
        return editor;
    return nullptr;
  }
  // Replaces the field's whole text. The field name must be the object name of a line edit in the
  // editor.
  static void type(CModifyIPWidget* editor, const char* field, const QString& text)
  {
    editor->findChild<QLineEdit*>(QString::fromLatin1(field))->setText(text);
  }
  // Returns false if no answer comes in time. The editor may be gone afterwards, so callers must
  // not use their pointer again.
  bool saveAndWait(CModifyIPWidget* editor)
  {
    // Without this, a toast left from an earlier step would satisfy the wait below at once.
    FancyMessageBox::instance()->setText(QString());
    // The toast's window may take the focus and close the editor; the change
    // still ends (the editor waits for it) and its answer still counts.
    QPointer<CModifyIPWidget> open(editor);
    editor->findChild<QToolButton*>(QStringLiteral("toolButtonOK"))->click();
    return waitFor([open] { return (!open || !open->changeRunning()) && !FancyMessageBox::instance()->text().isEmpty(); });
  }
  // Counts the address changes the emulator has recorded. Tests compare it with an earlier count,
  // so entries already there do not matter.
  static size_t changes() { return CDevEmuWorld::Instance().AddressChanges().size(); }

  std::unique_ptr<CDeviceManagerWidget> m_page;
  QStandardItemModel* m_searched = nullptr;
};

TEST_F(CModifyIPWidgetTest, ConfirmedChangeReadressesTheRowAndItsName)
{
  CModifyIPWidget* editor = openEditor(QStringLiteral("127.0.0.32"));
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->deviceKey(), QStringLiteral("SN-REC-2_02:00:00:00:00:32"));
  EXPECT_EQ(editor->findChild<QLineEdit*>(QStringLiteral("lineEditUserName"))->text(), QStringLiteral("admin"));
  type(editor, "lineEditIP", QStringLiteral("127.0.0.52"));
  type(editor, "lineEditSubMask", QStringLiteral("255.0.0.0"));
  type(editor, "lineEditGateway", QStringLiteral("0.0.0.0"));
  type(editor, "lineEditPassword", QStringLiteral("secret"));
  const size_t before = changes();
  ASSERT_TRUE(saveAndWait(editor));
  EXPECT_EQ(FancyMessageBox::instance()->text(), QStringLiteral("Success!"));
  ASSERT_EQ(changes(), before + 1);
  // The newest recorded change must name the new address, which shows that the device received it
  // and not only the table.
  EXPECT_EQ(CDevEmuWorld::Instance().AddressChanges().back().what.contains(QStringLiteral("127.0.0.52")), true);
  const int row = rowOf(QStringLiteral("127.0.0.52"));
  ASSERT_GE(row, 0);
  EXPECT_EQ(m_searched->item(row, 1)->text(), QStringLiteral("127.0.0.52"));
  EXPECT_EQ(m_searched->item(row, 3)->text(), QStringLiteral("127.0.0.52:9000"));
  EXPECT_EQ(m_searched->item(row, 3)->data(ItemRole::SubnetMask).toString(), QStringLiteral("255.0.0.0"));
  // The identity is built from serial and MAC, so it stays the same and shows that this is still
  // the same device's row.
  EXPECT_EQ(m_searched->item(row, 0)->data(ItemRole::Identity).toString(),
            QStringLiteral("SN-REC-2_02:00:00:00:00:32"));
}

TEST_F(CModifyIPWidgetTest, WrongPasswordOrBadAddressLeavesTheRowAlone)
{
  CModifyIPWidget* editor = openEditor(QStringLiteral("127.0.0.31"));
  ASSERT_NE(editor, nullptr);
  const size_t before = changes();
  type(editor, "lineEditIP", QStringLiteral("127.0.0.51"));
  type(editor, "lineEditSubMask", QStringLiteral("255.0.0.0"));
  type(editor, "lineEditGateway", QStringLiteral("0.0.0.0"));
  type(editor, "lineEditPassword", QStringLiteral("wrong"));
  // The address, mask and gateway are all acceptable here, so the wrong password is the only
  // reason for the refusal.
  ASSERT_TRUE(saveAndWait(editor));
  EXPECT_NE(FancyMessageBox::instance()->text(), QStringLiteral("Success!"));
  EXPECT_EQ(changes(), before);
  EXPECT_GE(rowOf(QStringLiteral("127.0.0.31")), 0);
  EXPECT_EQ(m_searched->item(rowOf(QStringLiteral("127.0.0.31")), 1)->text(), QStringLiteral("127.0.0.31"));

  // Opens the editor anew, since the first one may have closed during the wait.
  editor = openEditor(QStringLiteral("127.0.0.31"));
  ASSERT_NE(editor, nullptr);
  type(editor, "lineEditPassword", QStringLiteral("secret"));
  type(editor, "lineEditSubMask", QStringLiteral("255.0.255.0"));
  FancyMessageBox::instance()->setText(QString());
  editor->findChild<QToolButton*>(QStringLiteral("toolButtonOK"))->click();
  // Checked straight after the click with no waiting: a bad mask is refused within the click
  // itself, before a change starts.
  EXPECT_EQ(FancyMessageBox::instance()->text(), QStringLiteral("Invalid subnet mask!"));
  EXPECT_FALSE(editor->changeRunning());
  // Still the count from the start of the test, so it covers both attempts.
  EXPECT_EQ(changes(), before);
}

}  // namespace ModifyIPWidgetTest
