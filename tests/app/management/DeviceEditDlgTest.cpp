// The device dialog over the real core and the device emulator: the form, the
// save checks in their order, what an add or edit stores, and the keys.
#include "management/DeviceEditDlg.h"

#include "GatewayTestSupport.h"
#include "TarskClient.h"
#include "gateway/FixedText.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/ModelManager.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <cstddef>
#include <cstring>

namespace DeviceEditDlgTest {

// Two devices of the maker and a Hikvision camera; the maker's camera knows
// only the password "admin".
const char kWorld[] = R"({"devices": [
  {"id": 1, "vendor": "maker", "name": "Cam", "address": "127.0.0.31", "port": 9000,
   "analogChannels": 1, "digitalChannels": 0, "alarmInputs": 1, "alarmOutputs": 1,
   "users": [{"name": "admin", "password": "admin"}]},
  {"id": 2, "vendor": "maker", "name": "Rec", "address": "127.0.0.32", "port": 9000,
   "analogChannels": 2, "digitalChannels": 0, "alarmInputs": 2, "alarmOutputs": 1,
   "users": [{"name": "admin", "password": "admin"}]},
  {"id": 3, "vendor": "hikvision", "name": "Hik", "address": "127.0.0.33", "port": 8000,
   "analogChannels": 2, "digitalChannels": 0, "alarmInputs": 1, "alarmOutputs": 1,
   "users": [{"name": "admin", "password": "admin"}]}
]})";

// Fixture that keeps one dialog open over the core. Tests reopen it through typeAdd() or
// openForEdit(), save by call, button or key, then compare the toast and the core's records.
class CDeviceEditDlgTest : public CGatewayTest {
protected:
  QByteArray emulatedWorld() const override { return kWorld; }

  void SetUp() override
  {
    CGatewayTest::SetUp();
    m_dialog = std::make_unique<CDeviceEditDlg>();
    m_dialog->show();
    // Visibility checks and key events need a window that is really on screen, so the tests wait
    // for that first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dialog.get()));
  }
  void TearDown() override
  {
    // The dialog goes first, while the gateway and the models it was built over still exist.
    m_dialog.reset();
    CGatewayTest::TearDown();
    CModelManager::release();
  }

  template <typename T>
  T* child(const char* name) const
  {
    T* found = m_dialog->findChild<T*>(QString::fromLatin1(name));
    // A missing child is noted as a failure and null is returned. ASSERT_NE cannot be used here,
    // as it needs a function returning void.
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  QLineEdit* edit(const char* name) const { return child<QLineEdit>(name); }
  QComboBox* box(const char* name) const { return child<QComboBox>(name); }
  // Searched by label because all tool buttons of the dialog share the object name
  // "CommonToolButton".
  QToolButton* button(const QString& text) const
  {
    for (QToolButton* b : m_dialog->findChildren<QToolButton*>())
      if (b->text() == text)
        return b;
    ADD_FAILURE() << text.toStdString();
    return nullptr;
  }

  static QString toast() { return FancyMessageBox::instance()->text(); }
  static void clearToast() { FancyMessageBox::instance()->setText(QString()); }

  // Walks the core's own list, so the tests count what was stored and not what the dialog or the
  // models show. A record counts only when the call returns 1.
  static int coreDeviceCount()
  {
    int count = 0;
    Tarsk_DeviceInfo device{};
    // An empty core has to leave here, since the loop below counts the first record before it asks
    // for the next.
    if (Tarsk_Client_GetFirstDevice(&device, 0) != 1)
      return 0;
    do {
      ++count;
      // A fresh record for each step, so nothing of the previous device remains in it.
      device = Tarsk_DeviceInfo{};
    } while (Tarsk_Client_GetNextDevice(&device, 0) == 1);
    return count;
  }

  // Opens the dialog for an add, with the typed values.
  void typeAdd(const QString& name, const QString& address, const QString& port, const QString& user)
  {
    m_dialog->hide();
    // -1 means a new device; any other value is the core id of the device to edit. It is set while
    // the dialog is hidden, so show() opens the form anew in that mode.
    m_dialog->setDeviceId(-1);
    m_dialog->show();
    // Filled in after show(), so the values replace whatever opening the form put there. setText()
    // does not send textEdited, and the name does not follow an address set this way: an empty
    // name stays empty.
    edit("DeviceName")->setText(name);
    edit("IPorDomain")->setText(address);
    edit("Port")->setText(port);
    edit("UserName")->setText(user);
    edit("Password")->setText(QStringLiteral("admin"));
  }

  // Brings the same dialog up for another device, as an operator would by reopening it. Passing -1
  // returns it to adding.
  void openForEdit(int device)
  {
    m_dialog->hide();
    m_dialog->setDeviceId(device);
    m_dialog->show();
  }

  // Held by pointer so that TearDown can destroy the dialog ahead of the rest.
  std::unique_ptr<CDeviceEditDlg> m_dialog;
};

TEST_F(CDeviceEditDlgTest, FormHasItsFieldsLimitsAndVendors)
{
  EXPECT_EQ(m_dialog->objectName(), QStringLiteral("DeviceEditDlg"));
  EXPECT_TRUE(m_dialog->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(m_dialog->layout()->contentsMargins(), QMargins(6, 38, 6, 6));
  EXPECT_EQ(m_dialog->windowTitle(), QStringLiteral("Add Device"));
  // These limits count characters, while the core's fields are measured in bytes. A text can
  // therefore fit its field and still be refused on saving.
  EXPECT_EQ(edit("DeviceName")->maxLength(), 31);
  EXPECT_EQ(edit("IPorDomain")->maxLength(), 64);
  EXPECT_EQ(edit("Port")->maxLength(), 5);
  EXPECT_EQ(edit("CloudID")->maxLength(), 16);
  EXPECT_EQ(edit("UserName")->maxLength(), 31);
  EXPECT_EQ(edit("Password")->maxLength(), 31);
  EXPECT_EQ(edit("Password")->echoMode(), QLineEdit::Password);
  // The first login type goes by address, so the cloud ID and its label are hidden. isVisible() is
  // meaningful only because SetUp has shown the dialog.
  EXPECT_FALSE(edit("CloudID")->isVisible());
  EXPECT_FALSE(child<QLabel>("labelCloudID")->isVisible());
  EXPECT_TRUE(edit("IPorDomain")->isVisible());
  // The defaults of a new device.
  EXPECT_EQ(edit("Port")->text(), QStringLiteral("34567"));
  EXPECT_EQ(edit("UserName")->text(), QStringLiteral("admin"));

  QComboBox* vendor = box("comboBoxVendor");
  ASSERT_EQ(vendor->count(), 4);
  // The vendor numbers are not the list positions: the second entry, "HK", carries 2 and the last,
  // "Onvif", carries 1. Code must read the item data, not the index.
  const int data[] = {0, 2, 3, 1};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(vendor->itemData(i).toInt(), data[i]);
  EXPECT_EQ(vendor->itemText(1), QStringLiteral("HK"));
  EXPECT_EQ(vendor->itemText(2), QStringLiteral("DH"));
  EXPECT_EQ(vendor->itemText(3), QStringLiteral("Onvif"));
  EXPECT_EQ(vendor->currentIndex(), 0);
  // Here too index and value differ: the cloud entry is at index 1 but stands for login type 2 in
  // the record.
  EXPECT_EQ(box("LoginType")->itemData(1).toInt(), 2);
  EXPECT_EQ(box("Group")->itemText(0), QStringLiteral("Default Group"));
  for (QToolButton* b : m_dialog->findChildren<QToolButton*>())
    EXPECT_EQ(b->objectName(), QStringLiteral("CommonToolButton"));

  // Only hexadecimal digits reach the cloud ID.
  box("LoginType")->setCurrentIndex(1);
  QLineEdit* cloud = edit("CloudID");
  EXPECT_TRUE(cloud->isVisible());
  EXPECT_FALSE(edit("IPorDomain")->isVisible());
  cloud->setFocus();
  // Sent as key presses, because setText() would bypass a validator. "G" and "z" are dropped, "a"
  // and "9" remain.
  QTest::keyClicks(cloud, QStringLiteral("aG9z"));
  EXPECT_EQ(cloud->text(), QStringLiteral("a9"));
}

// Each case starts from an empty add; the first refusal in the order wins.
TEST_F(CDeviceEditDlgTest, SaveChecksInOrderBeforeTheCoreIsAsked)
{
  // The recorder must be in the core before the cases run, or the last one would find its name
  // free.
  ASSERT_GT(addEmulatedDevice(kRecorder), 0);  // holds the name "dev2"
  // One refused save: the login type index, the texts to type and the toast expected.
  struct Case {
    const char* what;
    int loginIndex;
    QString cloudId;
    QString address;
    QString port;
    QString user;
    QString name;
    QString toast;
  };
  // A host name of two labels, 64 characters: no room for the terminator.
  const QString address64 = QString(31, QLatin1Char('a')) + QLatin1Char('.') + QString(32, QLatin1Char('a'));
  const Case cases[] = {
      {"serial 11", 1, QStringLiteral("0123456789a"), QString(), QStringLiteral("34567"), QStringLiteral("admin"), QString(),
       QStringLiteral("Wrong serial format!")},
      {"serial 13", 1, QStringLiteral("0123456789abc"), QString(), QStringLiteral("34567"), QStringLiteral("admin"),
       QString(), QStringLiteral("Wrong serial format!")},
      {"serial and user", 1, QStringLiteral("0123"), QString(), QStringLiteral("34567"), QString(), QString(),
       QStringLiteral("Wrong serial format!")},
      {"empty address", 0, QString(), QString(), QStringLiteral("9000"), QStringLiteral("admin"), QString(),
       QStringLiteral("Input IP or Domain!")},
      {"empty user", 0, QString(), QStringLiteral("127.0.0.31"), QStringLiteral("9000"), QString(), QString(),
       QStringLiteral("User name is Empty!")},
      {"open group", 0, QString(), QStringLiteral("192.168.1."), QStringLiteral("9000"), QStringLiteral("admin"),
       QString(), QStringLiteral("Wrong IP or Domain!")},
      {"group above 255", 0, QString(), QStringLiteral("300.1.1.1"), QStringLiteral("9000"), QStringLiteral("admin"),
       QString(), QStringLiteral("Wrong IP or Domain!")},
      {"host with space", 0, QString(), QStringLiteral("cam one"), QStringLiteral("9000"), QStringLiteral("admin"),
       QString(), QStringLiteral("Wrong IP or Domain!")},
      {"port 0", 0, QString(), QStringLiteral("127.0.0.31"), QStringLiteral("0"), QStringLiteral("admin"), QString(),
       QStringLiteral("Port must be between 1 and 65535!")},
      {"port 70000", 0, QString(), QStringLiteral("127.0.0.31"), QStringLiteral("70000"), QStringLiteral("admin"),
       QString(), QStringLiteral("Port must be between 1 and 65535!")},
      {"port text", 0, QString(), QStringLiteral("127.0.0.31"), QStringLiteral("x1"), QStringLiteral("admin"), QString(),
       QStringLiteral("Port must be between 1 and 65535!")},
      {"64-byte address", 0, QString(), address64, QStringLiteral("9000"), QStringLiteral("admin"), QString(),
       QStringLiteral("Input is too long!")},
      {"long name in bytes", 0, QString(), QStringLiteral("127.0.0.31"), QStringLiteral("9000"), QStringLiteral("admin"),
       QString(31, QChar(0x20AC)), QStringLiteral("Input is too long!")},
      {"taken name", 0, QString(), QStringLiteral("127.0.0.31"), QStringLiteral("9000"), QStringLiteral("admin"),
       QStringLiteral("dev2"), QStringLiteral("Device is exist!")},
  };
  const int before = coreDeviceCount();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Reopens the form for each case, so nothing typed for the previous one carries over.
    typeAdd(c.name, c.address, c.port, c.user);
    // Set in every case, so index 0 also undoes the cloud login of the serial cases before it.
    box("LoginType")->setCurrentIndex(c.loginIndex);
    edit("CloudID")->setText(c.cloudId);
    // Neighbouring cases expect the same text, so an old toast would hide a refusal that shows
    // none.
    clearToast();
    EXPECT_FALSE(m_dialog->onSaveDeviceInfo());
    EXPECT_EQ(toast(), c.toast);
    // An equal count shows that the refused save added nothing to the core.
    EXPECT_EQ(coreDeviceCount(), before);
    // A refused save leaves the fields as typed.
    EXPECT_EQ(edit("IPorDomain")->text(), c.address);
    EXPECT_EQ(edit("DeviceName")->text(), c.name);
  }
}

// Starts from the form as SetUp opened it, with its default user, and fills in only the serial and
// the name.
TEST_F(CDeviceEditDlgTest, CloudSerialOfTwelveDigitsIsSentWithTheEmptyMacPart)
{
  box("LoginType")->setCurrentIndex(1);
  edit("CloudID")->setText(QStringLiteral("0123456789ab"));
  edit("DeviceName")->setText(QStringLiteral("cloudcam"));
  clearToast();
  // Called directly, so the return value can be checked; a refusal prints its toast as the reason.
  ASSERT_TRUE(m_dialog->onSaveDeviceInfo()) << toast().toStdString();
  Tarsk_DeviceInfo device{};
  bool found = false;
  // The save hands back no id, so the new record is looked up by its name. The break leaves the
  // match in device for the checks that follow.
  for (int ok = Tarsk_Client_GetFirstDevice(&device, 0); ok == 1; ok = Tarsk_Client_GetNextDevice(&device, 0)) {
    if (fixedText(device.Name, sizeof device.Name) == QStringLiteral("cloudcam")) {
      found = true;
      break;
    }
  }
  ASSERT_TRUE(found);
  EXPECT_EQ(device.LoginType, 2);
  // The core keeps the serial part of the key it was sent.
  EXPECT_EQ(fixedText(device.CloudID, sizeof device.CloudID), QStringLiteral("0123456789ab"));
  // Ready for the next device.
  EXPECT_TRUE(edit("CloudID")->text().isEmpty());
  EXPECT_TRUE(edit("DeviceName")->text().isEmpty());
  // Saving alone does not close the dialog; that is left to OK and Return.
  EXPECT_TRUE(m_dialog->isVisible());
}

// Covers the whole way from typed keys to a logged-in device, using the button that keeps the
// dialog open for the next entry.
TEST_F(CDeviceEditDlgTest, AddByAddressLogsTheDeviceInAndEmptiesTheForm)
{
  typeAdd(QString(), QString(), QStringLiteral("9000"), QStringLiteral("admin"));
  QLineEdit* address = edit("IPorDomain");
  address->setFocus();
  // Real key presses are needed, since the name follows only what is typed into the address.
  QTest::keyClicks(address, QStringLiteral("127.0.0.31"));
  // The name followed the typed address.
  EXPECT_EQ(edit("DeviceName")->text(), QStringLiteral("127.0.0.31"));
  QTest::keyClick(address, Qt::Key_Backspace);
  EXPECT_EQ(edit("DeviceName")->text(), QStringLiteral("127.0.0.31"));
  QTest::keyClicks(address, QStringLiteral("1"));
  EXPECT_EQ(edit("DeviceName")->text(), QStringLiteral("127.0.0.31"));

  clearToast();
  QTest::mouseClick(button(QStringLiteral("Save And Continue")), Qt::LeftButton);
  EXPECT_TRUE(toast().isEmpty()) << toast().toStdString();
  EXPECT_TRUE(m_dialog->isVisible());
  EXPECT_TRUE(address->text().isEmpty());
  const QList<QVariantList> added = m_recorder->arguments("deviceAdded(Tarsk_DeviceInfo)");
  // Exactly one signal, and it must be there before at(0) is read below.
  ASSERT_EQ(added.size(), 1);
  const int id = added.at(0).at(0).value<Tarsk_DeviceInfo>().ID;
  // The camera knows only the password "admin", so a login shows that the typed password reached
  // the core.
  EXPECT_TRUE(waitLoggedIn(id));
}

TEST_F(CDeviceEditDlgTest, NameOfItsOwnNoLongerFollowsTheAddress)
{
  // A name that differs from the address counts as the operator's own and must survive typing in
  // the address field.
  edit("DeviceName")->setText(QStringLiteral("Gate"));
  QLineEdit* address = edit("IPorDomain");
  address->setFocus();
  QTest::keyClicks(address, QStringLiteral("10.0.0.1"));
  EXPECT_EQ(edit("DeviceName")->text(), QStringLiteral("Gate"));
}

TEST_F(CDeviceEditDlgTest, ReturnSavesAndClosesEscapeDoesNothing)
{
  typeAdd(QStringLiteral("door"), QStringLiteral("127.0.0.32"), QStringLiteral("9000"), QStringLiteral("admin"));
  QLineEdit* address = edit("IPorDomain");
  address->setFocus();
  QTest::keyClick(address, Qt::Key_Escape);
  // By default QDialog closes on Escape. QDialog::Rejected is 0 as well, so it is this check, not
  // result(), that shows the key was ignored.
  EXPECT_TRUE(m_dialog->isVisible());
  EXPECT_EQ(m_dialog->result(), 0);

  // A refused Return keeps the dialog open.
  edit("UserName")->clear();
  // With the user name missing, Return goes through the same checks as the buttons and must not
  // close the dialog.
  QTest::keyClick(address, Qt::Key_Return);
  EXPECT_EQ(toast(), QStringLiteral("User name is Empty!"));
  EXPECT_TRUE(m_dialog->isVisible());

  edit("UserName")->setText(QStringLiteral("admin"));
  const int before = coreDeviceCount();
  QTest::keyClick(address, Qt::Key_Return);
  EXPECT_FALSE(m_dialog->isVisible());
  EXPECT_EQ(m_dialog->result(), QDialog::Accepted);
  // Exactly one more device, so a single key press must not save twice.
  EXPECT_EQ(coreDeviceCount(), before + 1);
}

// The wizard adds found devices with an empty password; editing it here is
// how the operator brings such a device online.
TEST_F(CDeviceEditDlgTest, EditedPasswordLogsTheDeviceIn)
{
  // The seventh argument is the password, left empty here; the emulated camera refuses it.
  const int id = m_gateway->addDevice(0, 0, QStringLiteral("127.0.0.31"), 9000, QString(), QStringLiteral("admin"),
                                      QString(), QStringLiteral("found"), 0);
  ASSERT_GT(id, 0);
  // Gives the login with the empty password time to fail, so that the status below is not read too
  // early.
  settle(300);
  Tarsk_DeviceInfo record{};
  ASSERT_EQ(Tarsk_Client_GetDeviceInfo(id, &record), 1);
  // Were the device logged in already, the wait after the edit would prove nothing.
  ASSERT_NE(record.status, 1);

  openForEdit(id);
  EXPECT_EQ(m_dialog->windowTitle(), QStringLiteral("Edit Device"));
  // Going on to a next device makes sense only when adding, so this button is hidden during an
  // edit.
  EXPECT_FALSE(button(QStringLiteral("Save And Continue"))->isVisible());
  EXPECT_EQ(edit("IPorDomain")->text(), QStringLiteral("127.0.0.31"));
  EXPECT_EQ(edit("Port")->text(), QStringLiteral("9000"));
  EXPECT_TRUE(edit("Password")->text().isEmpty());
  edit("Password")->setText(QStringLiteral("admin"));
  clearToast();
  QTest::mouseClick(button(QStringLiteral("OK")), Qt::LeftButton);
  EXPECT_TRUE(toast().isEmpty()) << toast().toStdString();
  EXPECT_FALSE(m_dialog->isVisible());
  // The edit alone must start a new login; the test does nothing else to trigger one.
  EXPECT_TRUE(waitLoggedIn(id));
  ASSERT_EQ(Tarsk_Client_GetDeviceInfo(id, &record), 1);
  EXPECT_EQ(fixedText(record.Password, sizeof record.Password), QStringLiteral("admin"));
}

// An edit of the name must write back the rest of the record as it was, including fields the form
// does not show.
TEST_F(CDeviceEditDlgTest, EditKeepsEveryOtherFieldOfTheRecord)
{
  const int id = addEmulatedDevice(kRecorder);
  ASSERT_GT(id, 0);
  ASSERT_TRUE(waitLoggedIn(id));
  // The snapshot is compared byte by byte, so the record has to stop changing after the login
  // before it is taken.
  settle(200);
  Tarsk_DeviceInfo before{};
  ASSERT_EQ(Tarsk_Client_GetDeviceInfo(id, &before), 1);

  openForEdit(id);
  // The "ü" takes two bytes in UTF-8, so this also checks that the name survives the way into the
  // record and back.
  edit("DeviceName")->setText(QStringLiteral("Lager Süd"));
  ASSERT_TRUE(m_dialog->onSaveDeviceInfo()) << toast().toStdString();
  Tarsk_DeviceInfo after{};
  ASSERT_EQ(Tarsk_Client_GetDeviceInfo(id, &after), 1);
  EXPECT_EQ(fixedText(after.Name, sizeof after.Name), QStringLiteral("Lager Süd"));
  // Everything before the name and from the address to the login handle.
  EXPECT_EQ(std::memcmp(&before, &after, offsetof(Tarsk_DeviceInfo, Name)), 0);
  // Relies on the field order of Tarsk_DeviceInfo. Name is skipped as the edited field, and the
  // range stops before status, because the connection state can change between the two reads.
  const size_t from = offsetof(Tarsk_DeviceInfo, Address);
  EXPECT_EQ(std::memcmp(reinterpret_cast<const char*>(&before) + from, reinterpret_cast<const char*>(&after) + from,
                        offsetof(Tarsk_DeviceInfo, status) - from),
            0);
  EXPECT_EQ(before.LoginType, after.LoginType);
  EXPECT_EQ(before.DeviceType, after.DeviceType);
  EXPECT_EQ(before.Vendor, after.Vendor);
  EXPECT_EQ(before.FromCloudAccount, after.FromCloudAccount);

  // A name another device holds is refused with the stored record unchanged.
  ASSERT_GT(addEmulatedDevice(kCamera), 0);
  openForEdit(id);
  edit("DeviceName")->setText(QStringLiteral("dev1"));
  clearToast();
  EXPECT_FALSE(m_dialog->onSaveDeviceInfo());
  EXPECT_EQ(toast(), QStringLiteral("Device is exist!"));
  // Read again from the core, so the check sees the stored name and not the copy from the first
  // edit.
  ASSERT_EQ(Tarsk_Client_GetDeviceInfo(id, &after), 1);
  EXPECT_EQ(fixedText(after.Name, sizeof after.Name), QStringLiteral("Lager Süd"));
}

// The dialog is reused, so the lock set for one device has to be lifted again when it opens for an
// add.
TEST_F(CDeviceEditDlgTest, EditingHikvisionFixesVendorAndLoginTypeUntilTheNextAdd)
{
  // The last argument, 2, is the vendor number that the list shows as "HK".
  const int id = m_gateway->addDevice(0, 0, QStringLiteral("127.0.0.33"), 8000, QString(), QStringLiteral("admin"),
                                      QStringLiteral("admin"), QStringLiteral("hik"), 2);
  ASSERT_GT(id, 0);
  openForEdit(id);
  EXPECT_EQ(box("comboBoxVendor")->currentText(), QStringLiteral("HK"));
  EXPECT_FALSE(box("comboBoxVendor")->isEnabled());
  EXPECT_FALSE(box("LoginType")->isEnabled());

  // No save in between: reopening alone must enable both boxes and bring back the title for
  // adding.
  openForEdit(-1);
  EXPECT_TRUE(box("comboBoxVendor")->isEnabled());
  EXPECT_TRUE(box("LoginType")->isEnabled());
  EXPECT_EQ(m_dialog->windowTitle(), QStringLiteral("Add Device"));
}

TEST_F(CDeviceEditDlgTest, UnreadableDeviceIsNotEdited)
{
  clearToast();
  // The core has no device 4242. Opening the form reports this at once, before anything is saved.
  openForEdit(4242);
  EXPECT_EQ(toast(), QStringLiteral("Read Device Info Error!"));
  // All fields get acceptable values, so the refusal can only come from the device that could not
  // be read.
  edit("DeviceName")->setText(QStringLiteral("ghost"));
  edit("IPorDomain")->setText(QStringLiteral("127.0.0.31"));
  edit("Port")->setText(QStringLiteral("9000"));
  edit("UserName")->setText(QStringLiteral("admin"));
  const int before = coreDeviceCount();
  // Opening and saving show the same text, so the first must be cleared to see the second.
  clearToast();
  EXPECT_FALSE(m_dialog->onSaveDeviceInfo());
  EXPECT_EQ(toast(), QStringLiteral("Read Device Info Error!"));
  // The failed edit must not turn into an add of the typed values.
  EXPECT_EQ(coreDeviceCount(), before);
}

}  // namespace DeviceEditDlgTest
