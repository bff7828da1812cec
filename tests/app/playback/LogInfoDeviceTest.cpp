// The log page and its Device tab over the real core and the device
// emulator: the logged-in devices listed at each change of tab, the entries
// of the emulated devices' own logs as the core pages them, the criteria
// rule; and the text table of the entry codes.
#include "playback/LogInfoDevice.h"
#include "playback/LogInfoWidget.h"

#include "GatewayTestSupport.h"
#include "DevEmuWorld.h"
#include "widgets/FancyMessageBox.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QToolButton>

#include <cstring>
#include <functional>

namespace LogInfoDeviceTest {

// 2026-03-01 08:00:00 local time, the first entry of every emulated log.
const QDateTime kFirst(QDate(2026, 3, 1), QTime(8, 0, 0));

// The entry's time is kFirst plus second, in seconds since the epoch, so logEntry(5, ...) lies at
// 08:00:05 local time. type and data go between the quotes unescaped and so must hold no quote or
// backslash.
QByteArray logEntry(int second, const char* type, const char* data)
{
  return QByteArray(R"({"time": )") + QByteArray::number(kFirst.toSecsSinceEpoch() + second) +
         R"(, "type": ")" + type + R"(", "data": ")" + data + R"("})";
}

// The camera keeps entries of several types; the recorder 130 logins, more
// than one page.
QByteArray deviceLogWorld()
{
  // Each entry's second is its index in the list, so row r of a search over all types shows kFirst
  // plus r seconds. Just one entry is a login and none concerns storage; the tests that search
  // types 6 and 3 count on that.
  const QList<QByteArray> cameraLog{
      logEntry(0, "SaveConfig", "BlindDetect"),
      logEntry(1, "SaveConfig", "NoSuchKeyword"),
      logEntry(2, "EventStop", "MotionDetect2"),
      logEntry(3, "EventStart", "VideoSplit"),
      logEntry(4, "Record", "Timing,ch1"),
      logEntry(5, "TimeChanged", "2026-03-01"),
      logEntry(6, "RecoverTime", "anything"),
      logEntry(7, "LogIn", "operator,127.0.0.9"),
  };
  QList<QByteArray> recorderLog;
  // 130 entries make one full page of 128 and a second page of 2. The last one, i = 129, lies at
  // 08:02:09.
  for (int i = 0; i < 130; ++i)
    recorderLog << logEntry(i, "LogIn", "admin,127.0.0.1");
  return R"({"devices": [
  {"id": 1, "vendor": "maker", "name": "Cam", "address": "127.0.0.31", "port": 9000,
   "analogChannels": 1, "digitalChannels": 0, "users": [{"name": "admin", "password": "admin"}],
   "log": [)" + cameraLog.join(", ") +
         R"(]},
  {"id": 2, "vendor": "maker", "name": "Rec", "address": "127.0.0.32", "port": 9000,
   "analogChannels": 2, "digitalChannels": 0, "users": [{"name": "admin", "password": "admin"}],
   "log": [)" + recorderLog.join(", ") +
         R"(]}
]})";
}

// The fixture owns the page, while m_tab only points into it and is valid from SetUp to TearDown.
// No device is added here: a test calls logInBoth, or adds its own, before it searches.
class CLogInfoDeviceTest : public CGatewayTest {
protected:
  QByteArray emulatedWorld() const override { return deviceLogWorld(); }

  void SetUp() override
  {
    // The base is set up before the page is made and torn down after the page is gone, so the page
    // lives wholly within the base fixture's lifetime.
    CGatewayTest::SetUp();
    m_page = std::make_unique<CLogInfoWidget>();
    m_tab = m_page->deviceTab();
    // The range spans the whole day of kFirst, so the emulated entries all fall inside it and a
    // test that gets fewer rows does so because of the type or the page.
    m_tab->beginEdit()->setDateTime(QDateTime(kFirst.date(), QTime(0, 0, 0)));
    m_tab->endEdit()->setDateTime(QDateTime(kFirst.date(), QTime(23, 59, 59)));
    // The message box is one shared instance whose text outlives a test. Without this a toast left
    // by an earlier test could satisfy a check.
    clearToast();
  }
  void TearDown() override
  {
    // m_tab dangles from here on, as the tab goes with its page.
    m_page.reset();
    CGatewayTest::TearDown();
  }

  // Both emulated devices added and logged in, then the Device tab shown.
  void logInBoth()
  {
    // A failed ASSERT here ends only this helper, not the test that called it; the test then goes
    // on without the Device tab having been shown.
    m_camera = addEmulatedDevice(kCamera);
    m_recorder = addEmulatedDevice(kRecorder);
    ASSERT_TRUE(waitLoggedIn(m_camera));
    ASSERT_TRUE(waitLoggedIn(m_recorder));
    // This must follow both logins, because the device box is filled at a change of tab and not
    // when a device logs in.
    showTab(1);
  }
  void showTab(int index)
  {
    // QTabWidget reports a change only when the index really changes, so a tab that is already
    // current is left first. showTab(1) on tab 1 goes to 0 and back to 1; on tab 0 the first call
    // moves to 1 and the second does nothing.
    m_page->tabs()->setCurrentIndex(index == m_page->tabs()->currentIndex() ? 1 - index : index);
    m_page->tabs()->setCurrentIndex(index);
  }
  QStringList listedDevices() const
  {
    QStringList names;
    for (int i = 0; i < m_tab->deviceBox()->count(); ++i)
      names << m_tab->deviceBox()->itemText(i);
    return names;
  }
  int rows() const { return m_tab->model()->rowCount(); }
  // item() gives null for a cell that does not exist and is dereferenced unchecked, so a test must
  // make sure of rows() before it reads a cell.
  QString cell(int row, int column) const { return m_tab->model()->item(row, column)->text(); }
  bool previousOn() const { return m_tab->previousButton()->isEnabled(); }
  bool nextOn() const { return m_tab->nextButton()->isEnabled(); }
  static QString toast() { return FancyMessageBox::instance()->text(); }
  static void clearToast() { FancyMessageBox::instance()->setText(QString()); }
  // type is the index in the type box, which is also the type code: 0 is All, 3 StorageManager, 6
  // UserManager. The click only starts the query; the rows come later, so callers wait for them
  // with waitFor.
  void search(const QString& device, int type)
  {
    m_tab->deviceBox()->setCurrentText(device);
    m_tab->typeBox()->setCurrentIndex(type);
    m_tab->searchButton()->click();
  }

  std::unique_ptr<CLogInfoWidget> m_page;
  CLogInfoDevice* m_tab = nullptr;
  // The ids the core gave to the devices, 0 until they are added. They are what gateway calls
  // take, unlike kCamera and kRecorder, which name the devices to the emulator.
  int m_camera = 0;
  int m_recorder = 0;
};

TEST_F(CLogInfoDeviceTest, ThePageHoldsBothTabsAndListsNoDeviceBeforeATabChange)
{
  EXPECT_EQ(m_page->layout()->contentsMargins(), QMargins(35, 30, 35, 30));
  ASSERT_EQ(m_page->tabs()->count(), 2);
  EXPECT_EQ(m_page->tabs()->tabText(0), QStringLiteral("Client"));
  EXPECT_EQ(m_page->tabs()->tabText(1), QStringLiteral("Device"));
  EXPECT_EQ(m_page->tabs()->currentIndex(), 0);
  const QStringList types{"All",          "SystemManager",   "ConfigOperation", "StorageManager",
                          "AlarmEvent",   "RecordOperation", "UserManager",     "FileAccess"};
  ASSERT_EQ(m_tab->typeBox()->count(), types.size());
  for (int i = 0; i < types.size(); ++i)
    EXPECT_EQ(m_tab->typeBox()->itemText(i), types[i]);
  m_camera = addEmulatedDevice(kCamera);
  ASSERT_TRUE(waitLoggedIn(m_camera));
  // The device is logged in by now, but the tab has not changed since the page was made, so the
  // box is still empty.
  EXPECT_TRUE(listedDevices().isEmpty());
  showTab(1);
  // The box shows dev1, the name in the core, and not Cam, the name in the emulated world.
  EXPECT_EQ(listedDevices(), QStringList{"dev1"});
}

TEST_F(CLogInfoDeviceTest, WithoutALoggedInDeviceEveryQuerySaysThereIsNoDevice)
{
  // Known to the core but never answering: not logged in, so not listed.
  ASSERT_GT(gateway()->addDevice(0, 0, QStringLiteral("127.0.0.39"), 9000, QString(), QStringLiteral("admin"),
                                 QStringLiteral("admin"), QStringLiteral("absent"), 0),
            0);
  showTab(1);
  EXPECT_TRUE(listedDevices().isEmpty());
  for (QToolButton* button : {m_tab->searchButton(), m_tab->nextButton(), m_tab->previousButton()}) {
    SCOPED_TRACE(button->text().toStdString());
    // Cleared on each turn, since the text left by the button before would otherwise pass the
    // check.
    clearToast();
    // A click on a disabled button does nothing, so the button is forced on to make its handler
    // run. The handler has to turn the page buttons off again, which the checks after the click
    // confirm.
    button->setEnabled(true);
    button->click();
    EXPECT_EQ(toast(), QStringLiteral("There is no device!"));
    EXPECT_FALSE(previousOn());
    EXPECT_FALSE(nextOn());
  }
}

TEST_F(CLogInfoDeviceTest, ADeviceThatGoesAwayIsListedUntilTheNextTabChange)
{
  logInBoth();
  EXPECT_EQ(listedDevices(), (QStringList{"dev1", "dev2"}));
  SDevEmuFaults faults;
  faults.offline = true;
  // The fault is set before the connection is dropped; in the other order the device could log in
  // again in between.
  ASSERT_TRUE(CDevEmuWorld::Instance().SetFaults(kCamera, faults));
  ASSERT_TRUE(CDevEmuWorld::Instance().DropDevice(kCamera));
  // The list is worth checking only once the core has noticed the loss: the device is still known,
  // so getDeviceInfo gives 1, but its login handle is no longer positive.
  ASSERT_TRUE(waitFor([this] {
    Tarsk_DeviceInfo info{};
    return gateway()->getDeviceInfo(m_camera, &info) == 1 && info.LoginHandle <= 0;
  }));
  EXPECT_EQ(listedDevices(), (QStringList{"dev1", "dev2"}));
  // This goes to the Client tab, which shows that a change in either direction refills the box,
  // not only one towards the Device tab.
  showTab(0);
  EXPECT_EQ(listedDevices(), QStringList{"dev2"});
}

TEST_F(CLogInfoDeviceTest, EntriesOfEveryKindShowTheirTypeAndRemark)
{
  logInBoth();
  search(QStringLiteral("dev1"), 0);
  ASSERT_TRUE(waitFor([this] { return rows() == 8; }));
  const struct {
    const char* name;
    const char* user;
    const char* type;
    const char* remark;
  } expected[] = {
      {"a configuration keyword with a display name", "", "ConfigOperation", "[Save Config]Camera Masking"},
      {"a keyword the list does not hold", "", "ConfigOperation", "[Save Config]NoSuchKeyword"},
      {"alarm code 15: phase 1, kind 3", "", "AlarmEvent", "[Event Stop]Motion Detect2 Channel"},
      {"alarm code 6 names no channel", "", "AlarmEvent", "[Event Start]Video Split"},
      {"record sub-type 1, the detail unused", "", "RecordOperation", "[Record]Timing Record"},
      {"time changed: the keyword the device sends", "", "SystemManager", "[Time Changed]Check Time"},
      {"recover time alone", "", "SystemManager", "Recover Time"},
      {"a login with its user", "operator", "UserManager", "[Login]127.0.0.9"},
  };
  for (int row = 0; row < 8; ++row) {
    SCOPED_TRACE(expected[row].name);
    EXPECT_EQ(cell(row, 0), QString::number(row + 1));
    EXPECT_EQ(cell(row, 1), kFirst.addSecs(row).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    EXPECT_EQ(cell(row, 2), QString::fromLatin1(expected[row].user));
    EXPECT_EQ(cell(row, 3), QString::fromLatin1(expected[row].type));
    EXPECT_EQ(cell(row, 4), QString::fromLatin1(expected[row].remark));
    EXPECT_EQ(m_tab->model()->item(row, 4)->textAlignment(), Qt::AlignCenter);
  }
  // A page of fewer than 128 entries brings no button state.
  settle(300);
  // The wait before this gives a late button signal time to arrive, so the buttons are seen to
  // stay off and not merely to be off at first.
  EXPECT_FALSE(previousOn());
  EXPECT_FALSE(nextOn());
}

TEST_F(CLogInfoDeviceTest, AnEmptyPageSaysNoLogsAndATimeRangeBackwardsIsRefused)
{
  logInBoth();
  // The camera's single login gives one row, which the refused search below must leave in place.
  search(QStringLiteral("dev1"), 6);
  ASSERT_TRUE(waitFor([this] { return rows() == 1; }));
  // Begin is set equal to end, not after it: an empty range is already refused, although the text
  // says "more than". The refusal comes before any query, so the old row remains.
  m_tab->beginEdit()->setDateTime(m_tab->endEdit()->dateTime());
  m_tab->searchButton()->click();
  EXPECT_EQ(toast(), QStringLiteral("Begin time more than end time"));
  EXPECT_EQ(rows(), 1);
  m_tab->beginEdit()->setDateTime(QDateTime(kFirst.date(), QTime(0, 0, 0)));
  // With the range valid again, the camera has no entry of type 3. The query runs, clears the
  // table and ends in the toast.
  search(QStringLiteral("dev1"), 3);
  ASSERT_TRUE(waitFor([] { return toast() == QStringLiteral("No logs"); }));
  EXPECT_EQ(rows(), 0);
}

TEST_F(CLogInfoDeviceTest, PagesOf128WaitForTheCoreBeforeTheButtonsComeBack)
{
  logInBoth();
  search(QStringLiteral("dev2"), 6);
  // The wait covers the rows and the button together, because a full table alone does not prove
  // that the state of the buttons has arrived too.
  ASSERT_TRUE(waitFor([this] { return rows() == 128 && nextOn(); }));
  EXPECT_FALSE(previousOn());
  EXPECT_EQ(cell(127, 0), QStringLiteral("128"));
  EXPECT_EQ(cell(0, 2), QStringLiteral("admin"));

  m_tab->nextButton()->click();
  // These checks run right after the click, before any event is handled: both buttons go off and
  // the table is emptied at once, so no second page can be asked for while the first request is
  // pending.
  EXPECT_FALSE(previousOn());
  EXPECT_FALSE(nextOn());
  EXPECT_EQ(rows(), 0);
  ASSERT_TRUE(waitFor([this] { return rows() == 2 && previousOn(); }));
  EXPECT_FALSE(nextOn());
  // Numbering starts again on each page: the second row of page two shows 2, not 130, while its
  // time, 129 seconds after kFirst, proves that it is the last entry.
  EXPECT_EQ(cell(1, 0), QStringLiteral("2"));
  EXPECT_EQ(cell(1, 1), kFirst.addSecs(129).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));

  m_tab->previousButton()->click();
  EXPECT_FALSE(previousOn());
  EXPECT_FALSE(nextOn());
  ASSERT_TRUE(waitFor([this] { return rows() == 128 && nextOn(); }));
  EXPECT_FALSE(previousOn());
}

// The buttons follow the core only while the criteria are those of the last Search.
TEST_F(CLogInfoDeviceTest, OtherCriteriaTurnThePageButtonsOffAndTheSearchedOnesBack)
{
  logInBoth();
  search(QStringLiteral("dev2"), 6);
  ASSERT_TRUE(waitFor([this] { return rows() == 128 && nextOn(); }));
  // The exact end is kept so that the "end" case can put it back; a difference of one second
  // already counts as other criteria.
  const QDateTime end = m_tab->endEdit()->dateTime();
  const struct {
    const char* name;
    std::function<void(CLogInfoDevice&)> change;
    std::function<void(CLogInfoDevice&)> back;
  } cases[] = {
      {"type", [](CLogInfoDevice& t) { t.typeBox()->setCurrentIndex(0); },
       [](CLogInfoDevice& t) { t.typeBox()->setCurrentIndex(6); }},
      {"device", [](CLogInfoDevice& t) { t.deviceBox()->setCurrentIndex(0); },
       [](CLogInfoDevice& t) { t.deviceBox()->setCurrentIndex(1); }},
      {"end", [end](CLogInfoDevice& t) { t.endEdit()->setDateTime(end.addSecs(-1)); },
       [end](CLogInfoDevice& t) { t.endEdit()->setDateTime(end); }},
      {"begin", [](CLogInfoDevice& t) { t.beginEdit()->setDateTime(kFirst); },
       [](CLogInfoDevice& t) { t.beginEdit()->setDateTime(QDateTime(kFirst.date(), QTime(0, 0, 0))); }},
  };
  // Each case undoes its own change, so the next one starts from the searched criteria again. No
  // new search is made in between.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.change(*m_tab);
    EXPECT_FALSE(previousOn());
    EXPECT_FALSE(nextOn());
    c.back(*m_tab);
    // Going back restores the state the core last gave, not simply both buttons: on the first of
    // two pages Next comes on and Previous stays off.
    EXPECT_FALSE(previousOn());
    EXPECT_TRUE(nextOn());
  }
}

// The user and detail fields fill all 64 bytes without a terminator when
// the device's texts are long.
TEST_F(CLogInfoDeviceTest, FullTextFieldsAreReadWithTheirBound)
{
  Tarsk_LogInfo record{};
  // The field named SubType carries the type code here. Read as type 0, the remark would be the
  // bare detail; the expected "[File Access]" prefix shows that 7 is taken as the type.
  record.SubType = 7;
  // Filling the whole array leaves no terminator, so reading it as a plain C string would run on
  // into the bytes behind it. Exactly 64 characters must come out.
  std::memset(record.FirstText, 'u', sizeof record.FirstText);
  std::memset(record.Text, 'd', sizeof record.Text);
  record.RowId = 1;
  record.Status = 2;
  // The slot is called directly, so no device, login or search is needed for the row to appear.
  m_tab->onDeviceLogInfoSearch(record, 1);
  ASSERT_EQ(rows(), 1);
  EXPECT_EQ(cell(0, 2), QString(64, QLatin1Char('u')));
  EXPECT_EQ(cell(0, 4), QStringLiteral("[File Access]") + QString(64, QLatin1Char('d')));
}

TEST(LogInfoDeviceTextTest, TheTextTableByTypeSubTypeAndDetail)
{
  // An alarm code is phase * 12 + kind: 15 is 12 + 3, a stopped motion detection; 30 is 24 + 6, a
  // latched video split; 35 is 24 + 11, a latched IP conflict. At 42 = 36 + 6 the phase has no
  // name, so the brackets stay empty. A negative code, a sub-type past its table or an unknown
  // type gives the bare detail, and an unknown type also leaves the type text empty.
  const struct {
    const char* name;
    int type;
    int subType;
    const char* detail;
    const char* typeText;
    const char* remark;
  } cases[] = {
      {"form A", 1, 0, "normal", "SystemManager", "[Shut Down]normal"},
      {"time changed, other detail", 1, 1, "x", "SystemManager", "[Time Changed]x"},
      {"time changed, the check keyword", 1, 1, "TimeChanged", "SystemManager", "[Time Changed]Check Time"},
      {"modify time keeps the keyword", 1, 2, "TimeChanged", "SystemManager", "[Modify Time]TimeChanged"},
      {"form B", 1, 3, "ignored", "SystemManager", "Recover Time"},
      {"NTP server error", 1, 4, "ServerError", "SystemManager", "[NTP]Server Error"},
      {"reboot with its detail", 1, 6, "Reboot", "SystemManager", "[Reboot]Reboot"},
      {"last system sub-type", 1, 11, "s", "SystemManager", "[Save System State]s"},
      {"system sub-type past the table", 1, 12, "raw", "SystemManager", "raw"},
      {"form C, display name", 2, 0, "BlindDetect", "ConfigOperation", "[Save Config]Camera Masking"},
      {"form C, keyword without one", 2, 0, "NetCommon", "ConfigOperation", "[Save Config]NetCommon"},
      {"form C, last keyword", 2, 0, "TranCommData", "ConfigOperation", "[Save Config]TranCommData"},
      {"form C, compared exactly", 2, 0, "blinddetect", "ConfigOperation", "[Save Config]blinddetect"},
      {"form C, unknown keyword", 2, 0, "Unheard", "ConfigOperation", "[Save Config]Unheard"},
      {"configuration sub-type 1", 2, 1, "d", "ConfigOperation", "d"},
      {"disk over alone", 3, 2, "d", "StorageManager", "Disk Over"},
      {"disk error", 3, 4, "sda", "StorageManager", "[Disk Error]sda"},
      {"alarm S 0", 4, 0, "1", "AlarmEvent", "[Event Start]Local Alarm1 Channel"},
      {"alarm S 15", 4, 15, "3", "AlarmEvent", "[Event Stop]Motion Detect3 Channel"},
      {"alarm S 17", 4, 17, "", "AlarmEvent", "[Event Stop]Camera Masking Channel"},
      {"alarm S 30, latch", 4, 30, "x", "AlarmEvent", "[Event Latch]Video Splitx"},
      {"alarm S 35", 4, 35, "", "AlarmEvent", "[Event Latch]IP Conflict"},
      {"alarm S 42, phase 3", 4, 42, "d", "AlarmEvent", "[]Video Splitd"},
      {"alarm S -1", 4, -1, "d", "AlarmEvent", "d"},
      {"form R, manual", 5, 0, "ignored", "RecordOperation", "[Record]Manual Record"},
      {"form R, timing", 5, 1, "ignored", "RecordOperation", "[Record]Timing Record"},
      {"form R, unknown", 5, 3, "", "RecordOperation", "[Record]Unknow"},
      {"logout alone", 6, 1, "admin", "UserManager", "Logout"},
      {"modify group", 6, 9, "g", "UserManager", "[Modify Group]g"},
      {"file search", 7, 1, "f", "FileAccess", "[File Search]f"},
      {"type 0", 0, 0, "d", "", "d"},
      {"type 8", 8, 1, "d", "", "d"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // logTypeText is static and needs neither page nor core, which is why these cases run without
    // the fixture.
    const CLogInfoDevice::LogTexts texts =
        CLogInfoDevice::logTypeText(c.type, c.subType, QString::fromLatin1(c.detail));
    EXPECT_EQ(texts.type, QString::fromLatin1(c.typeText));
    EXPECT_EQ(texts.remark, QString::fromLatin1(c.remark));
  }
}

TEST(LogInfoDeviceTextTest, TheConfigurationKeywordsWithADisplayName)
{
  // The last two keywords have no display name and come back unchanged. "Playback" also shows that
  // the whole keyword is compared, as "Play" has a name of its own.
  const struct {
    const char* keyword;
    const char* display;
  } cases[] = {
      {"GUISet", "GUI"},           {"Play", "Play Back"},         {"VideoWidget", "Video Widget"},
      {"VideoColor", "Video Color"}, {"OSDInfo", "OSD Info"},     {"BlindDetect", "Camera Masking"},
      {"LossDetect", "Loss Detect"}, {"AlarmOut", "Alarm Out"},   {"LocalAlarm", "Local Alarm"},
      {"ClearDriver", "Clear Driver"}, {"NetIPConflict", "NetIP Conflict"},
      {"StorageLowSpace", "Storage Low Space"}, {"StorageFailure", "Storage Failure"},
      {"EncodeStaticParamV2", "EncodeStaticParamV2"}, {"Playback", "Playback"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CLogInfoDevice::configurationName(QString::fromLatin1(c.keyword)), QString::fromLatin1(c.display))
        << c.keyword;
}

}  // namespace LogInfoDeviceTest
