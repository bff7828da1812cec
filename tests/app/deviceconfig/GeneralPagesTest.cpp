// The system and PTZ pages over the real core: what they show of records a
// device may hold, that such a record comes back unchanged when nothing is
// edited, which bytes an edit changes, the daylight-saving dialog's run on
// the system page, and the device clock that runs on between load and save.
#include "DeviceConfigTestSupport.h"

#include "deviceconfig/DeviceConfigWidget.h"
#include "deviceconfig/framework/ConfigClock.h"
#include "deviceconfig/framework/ConfigFunctionId.h"
#include "deviceconfig/general/DSTSettingDlg.h"
#include "deviceconfig/general/PTZConfig.h"
#include "deviceconfig/general/SystemConfig.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <QtEndian>

#include <functional>

namespace {

// Both sizes come from the page classes, so a record read or written here is as long as the one
// the page works on.
constexpr int kGeneralSize = CSystemConfig::kRecordSize;
constexpr int kPtzSize = CPTZConfig::kRecordSize;

// Takes the record by value, so the caller's copy stays as it was. The patch has to fit between
// the offset and the end of the record: a replacement that runs past the end would make the record
// longer and no longer valid for its type.
QByteArray patched(QByteArray record, int offset, const QByteArray& bytes)
{
  record.replace(offset, bytes.size(), bytes);
  return record;
}

template <typename Widget>
Widget* child(QWidget* page, const char* name)
{
  // EXPECT_NE rather than ASSERT_NE, because a fatal assertion cannot leave a function that
  // returns a value. A widget that is not found logs its object name and comes back as null.
  auto* widget = page->findChild<Widget*>(QLatin1String(name));
  EXPECT_NE(widget, nullptr) << name;
  return widget;
}

// Lists the texts in box order, so a comparison checks the order of the entries as well as their
// presence.
QStringList items(QComboBox* box)
{
  QStringList texts;
  for (int i = 0; i < box->count(); ++i)
    texts << box->itemText(i);
  return texts;
}

// Lays the values one after another as 32-bit little-endian numbers, so one patch can cover
// neighbouring fields: {9, 3, 7} gives 12 bytes, 9 in the first four, 3 in the next and 7 in the
// last.
QByteArray bytes32(std::initializer_list<qint32> values)
{
  QByteArray bytes;
  for (qint32 value : values)
    bytes += le32(value);
  return bytes;
}

}  // namespace

class CGeneralPagesTest : public CDeviceConfigTest {
protected:
  // The record the device holds now, with the patch of the row.
  void holdRecord(int type, int size, const std::function<QByteArray(const QByteArray&)>& patch)
  {
    // Starts from what the device holds at this moment, not from a fresh default. In a test that
    // loops over rows, each patch therefore lands on top of those before it, and a row that needs
    // a field untouched must come before the row that changes it.
    const QByteArray record = patch(readRecord(m_device, -1, type, size));
    // A fatal assertion leaves only this helper, not the test that called it, so the row goes on
    // after a refused write, with the failure on record.
    ASSERT_EQ(writeRecord(m_device, -1, type, record), 1);
  }

  // Shows the page again, so that it loads what the device holds.
  CConfigPageBase* reload(int functionId)
  {
    // Leaving for the main panel first makes the following open a new showing of the page, even
    // when the same page was current. The result is null if the current page is not a
    // CConfigPageBase, which the row loops assert before they use it.
    hub()->onReturnMainPanel();
    EXPECT_TRUE(open(functionId));
    return qobject_cast<CConfigPageBase*>(hub()->currentPage());
  }

  // Apply, and the bytes the device was sent.
  QByteArray apply(CConfigPageBase* page, int block) { return applyTaken(page, m_emulated, block); }

  // Has to run before holdRecord, reload and apply, since it sets the device they work on. The
  // channel is -1 for the system page and the channel number for the PTZ page, whose edits then go
  // to that channel's entry.
  void useRecorder(int channel)
  {
    m_emulated = kEmuRecorder;
    m_device = device(kEmuRecorder);
    bind(m_device, channel);
  }

  // Names the emulated device whose received bytes apply returns; m_device is the handle for the
  // same device, used to read and write its records directly.
  int m_emulated = 0;
  long m_device = 0;
};

TEST_F(CGeneralPagesTest, TheSystemPageShowsWhatItCanAndSendsBackWhatItCannot)
{
  useRecorder(-1);
  // A language list is a count followed by names of 64 bytes each. The middle name is one the page
  // does not know, so the list shown is shorter than the list in the record.
  const QByteArray languages = le32(3) + text("English", 64) + text("Klingon", 64) + text("French", 64);
  // The count claims 500 names, but only 128 slots follow. The block is 4 + 128 * 64 = 8196 bytes,
  // so written at 228 it ends at 8424, exactly where the count of video standards starts, and
  // leaves that untouched.
  QByteArray allEnglish = le32(500);
  for (int slot = 0; slot < 128; ++slot)
    allEnglish += text("English", 64);
  // The patch makes the record the device will serve, and the check looks at the loaded page
  // before anything is applied. A check must not edit, because the same page is then expected to
  // send its record back unchanged.
  struct Row {
    const char* name;
    std::function<QByteArray(const QByteArray&)> patch;
    std::function<void(QWidget*)> check;
  };
  // The record holds the zone in minutes with the sign reversed: UTC+05:45 is 5 * 60 + 45 = 345
  // minutes ahead and is stored as -345. Both lambdas capture by value, as they outlive this call
  // inside the returned row.
  const auto zone = [](const char* name, qint32 minutes, const char* shown) -> Row {
    return {name, [minutes](const QByteArray& r) { return patched(r, 220, le32(minutes)); },
            [shown](QWidget* p) { EXPECT_EQ(child<QComboBox>(p, "comboBoxTimeZone")->currentText(), shown); }};
  };
  // Order matters for the unlisted zone: it follows the UTC row, so a page that merely kept its
  // old choice would still show [UTC+00:00] instead of an empty text.
  const Row rows[] = {
      zone("UTC+05:45", -345, "[UTC+05:45]"),
      zone("UTC+05:30", -330, "[UTC+05:30]"),
      zone("UTC-03:30", 210, "[UTC-03:30]"),
      zone("UTC", 0, "[UTC+00:00]"),
      zone("UTC-03:00 is not listed: no zone, not the previous one", 180, ""),
      {"the zone row hidden by byte 0",
       [](const QByteArray& r) { return patched(r, 0, QByteArray(1, '\0')); },
       [](QWidget* p) {
         // isHidden tells whether the widget itself was hidden, whereas isVisible would also be
         // false if only a parent window were not on screen.
         EXPECT_TRUE(child<QComboBox>(p, "comboBoxTimeZone")->isHidden());
         EXPECT_TRUE(child<QLabel>(p, "labelTimeZone")->isHidden());
       }},
      {"the zone row hidden by byte 1",
       [](const QByteArray& r) { return patched(r, 1, QByteArray(1, '\1')); },
       [](QWidget* p) { EXPECT_TRUE(child<QComboBox>(p, "comboBoxTimeZone")->isHidden()); }},
      {"date format 5", [](const QByteArray& r) { return patched(r, 8744, le32(5)); },
       [](QWidget* p) { EXPECT_EQ(child<QComboBox>(p, "comboBoxDateFormat")->currentIndex(), -1); }},
      {"video standard 2 of 2", [](const QByteArray& r) { return patched(r, 8736, le32(2)); },
       [](QWidget* p) {
         QComboBox* box = child<QComboBox>(p, "comboBoxVideoStandard");
         EXPECT_EQ(items(box), (QStringList{"PAL", "NTSC"}));
         // The two standards have the indexes 0 and 1, so a stored 2 is one past the end and must
         // leave the box without a choice.
         EXPECT_EQ(box->currentIndex(), -1);
       }},
      {"a name the table lacks is left out", [&](const QByteArray& r) {
         return patched(patched(r, 228, languages), 8740, le32(7)); },
       [](QWidget* p) {
         // The stored 7 is the language's own number, not a place in a list: French is third in
         // the record and second in the box, yet 7 selects it.
         QComboBox* box = child<QComboBox>(p, "comboBoxLanguage");
         EXPECT_EQ(items(box), (QStringList{"English", "French"}));
         EXPECT_EQ(box->currentText(), "French");
       }},
      {"language 3 is not listed", [&](const QByteArray& r) {
         return patched(patched(r, 228, languages), 8740, le32(3)); },
       [](QWidget* p) { EXPECT_EQ(child<QComboBox>(p, "comboBoxLanguage")->currentIndex(), -1); }},
      {"no language at all", [](const QByteArray& r) { return patched(r, 228, le32(0)); },
       [](QWidget* p) { EXPECT_EQ(child<QComboBox>(p, "comboBoxLanguage")->count(), 0); }},
      {"a language count beyond the 128 slots", [&](const QByteArray& r) { return patched(r, 228, allEnglish); },
       [](QWidget* p) { EXPECT_EQ(child<QComboBox>(p, "comboBoxLanguage")->count(), 128); }},
      {"a standard count beyond the 3 slots", [](const QByteArray& r) { return patched(r, 8424, le32(9)); },
       [](QWidget* p) { EXPECT_EQ(child<QComboBox>(p, "comboBoxVideoStandard")->count(), 3); }},
      {"a standby time above 60 shows as it is", [](const QByteArray& r) { return patched(r, 8732, le32(61)); },
       [](QWidget* p) { EXPECT_EQ(child<QLineEdit>(p, "lineEditStandbyTime")->text(), "61"); }},
      {"daylight saving off: no Setting", [](const QByteArray& r) { return patched(r, 8756, le32(0)); },
       [](QWidget* p) { EXPECT_FALSE(p->findChild<QCheckBox*>("checkBoxDST")->isChecked()); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    holdRecord(CFG_TYPE_GENERAL, kGeneralSize, row.patch);
    CConfigPageBase* page = reload(ConfigFuncSystem);
    ASSERT_NE(page, nullptr);
    row.check(page);
    // The constructor with a length copies the buffer, zero bytes included, so the comparison does
    // not depend on what apply does to the page's buffer. An empty result from differences means
    // that no byte changed, even for a value the page could not show.
    const QByteArray served(page->buffer(), page->recordSize());
    EXPECT_EQ(differences(served, apply(page, kGeneralBlock)), QString());
  }
}

TEST_F(CGeneralPagesTest, ThePtzPageShowsWhatItCanAndSendsBackWhatItCannot)
{
  useRecorder(3);
  // Each channel has an entry of 60 bytes from 1548 on, so channel 3 starts at 1548 + 180 = 1728.
  // Within the entry the protocol name takes the first 32 bytes, the address is at 32, and data
  // bits, stop bits, parity and baud rate are at 44, 48, 52 and 56.
  constexpr int kEntry = 1548 + 60 * 3;
  const QByteArray threeNames = le32(3) + text("PELCOD", 32) + text("PELCOP", 32) + text("SAMSUNG", 32);
  // Exactly 32 characters, 26 letters and 6 digits, so the name fills its slot and leaves no room
  // for a terminating zero. Reading it as a plain C string would run on into the next field.
  const QByteArray longName("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
  struct Row {
    const char* name;
    std::function<QByteArray(const QByteArray&)> patch;
    std::function<void(QWidget*)> check;
  };
  const Row rows[] = {
      {"the channel's protocol third of three",
       [&](const QByteArray& r) { return patched(patched(r, 3468, threeNames), kEntry, text("SAMSUNG", 32)); },
       [](QWidget* p) { EXPECT_EQ(child<QComboBox>(p, "comboBoxProtocol")->currentIndex(), 2); }},
      {"a protocol not listed goes back, not 32 zeros",
       [&](const QByteArray& r) { return patched(patched(r, 3468, threeNames), kEntry, text("VENDORX", 32)); },
       [](QWidget* p) {
         EXPECT_EQ(items(child<QComboBox>(p, "comboBoxProtocol")), (QStringList{"PELCOD", "PELCOP", "SAMSUNG"}));
         EXPECT_EQ(child<QComboBox>(p, "comboBoxProtocol")->currentIndex(), -1);
       }},
      {"a protocol of all 32 bytes, unterminated",
       [&](const QByteArray& r) { return patched(patched(r, 3468, le32(1) + longName), kEntry, longName); },
       [&](QWidget* p) { EXPECT_EQ(child<QComboBox>(p, "comboBoxProtocol")->currentText(), longName); }},
      {"baud rate 14400", [&](const QByteArray& r) { return patched(r, kEntry + 56, le32(14400)); },
       [](QWidget* p) { EXPECT_EQ(child<QComboBox>(p, "comboBoxBaudRate")->currentIndex(), -1); }},
      {"data bits 9, stop bits 3, parity 7",
       [&](const QByteArray& r) { return patched(r, kEntry + 44, bytes32({9, 3, 7})); },
       [](QWidget* p) {
         // Each value is outside its own list, so each box must be without a choice, and the three
         // numbers still have to go back as they came.
         EXPECT_EQ(child<QComboBox>(p, "comboBoxDataBits")->currentIndex(), -1);
         EXPECT_EQ(child<QComboBox>(p, "comboBoxStopBits")->currentIndex(), -1);
         EXPECT_EQ(child<QComboBox>(p, "comboBoxPartity")->currentIndex(), -1);
       }},
      {"address 300 shows at most 255 and goes back as 300",
       [&](const QByteArray& r) { return patched(r, kEntry + 32, le32(300)); },
       [](QWidget* p) { EXPECT_EQ(child<QLineEdit>(p, "lineEditAddress")->text(), "255"); }},
      {"a protocol count beyond the 260 slots", [](const QByteArray& r) { return patched(r, 3468, le32(100000)); },
       [](QWidget* p) { EXPECT_EQ(child<QComboBox>(p, "comboBoxProtocol")->count(), 260); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    holdRecord(CFG_TYPE_PTZ, kPtzSize, row.patch);
    CConfigPageBase* page = reload(ConfigFuncPtz);
    ASSERT_NE(page, nullptr);
    row.check(page);
    // The address row shows why this comparison matters: the page displays 255 while the record
    // holds 300. A save that wrote back what the widgets show would change the record, so only
    // edited fields may be written.
    const QByteArray served(page->buffer(), page->recordSize());
    EXPECT_EQ(differences(served, apply(page, kPtzBlock)), QString());
  }
}

TEST_F(CGeneralPagesTest, AnEditChangesItsFieldsBytesAndNothingElse)
{
  constexpr int kEntry = 1548 + 60 * 3;
  struct Row {
    const char* name;
    int functionId;
    int channel;
    std::function<void(QWidget*)> edit;
    // Offset of the edited field in the whole record, with the exact bytes expected there after
    // the save.
    int at;
    QByteArray stored;
  };
  const auto pick = [](const char* box, int index) {
    return [box, index](QWidget* p) { child<QComboBox>(p, box)->setCurrentIndex(index); };
  };
  const auto pickText = [](const char* box, const char* text) {
    return [box, text](QWidget* p) {
      QComboBox* combo = child<QComboBox>(p, box);
      // findText gives -1 for a text that is not listed, and that would clear the box rather than
      // pick an entry.
      combo->setCurrentIndex(combo->findText(QLatin1String(text)));
    };
  };
  const auto type = [](const char* edit, const char* text) {
    return [edit, text](QWidget* p) {
      QLineEdit* line = child<QLineEdit>(p, edit);
      // Goes through real key events so that the field's validator, length limit and textEdited
      // signal take part, which setText would bypass. The old text is deleted first so that the
      // new digits do not join it.
      line->selectAll();
      QTest::keyClick(line, Qt::Key_Delete);
      QTest::keyClicks(line, QLatin1String(text));
    };
  };
  // The stored value is not always the index of the entry: data bits index 2 stores 7 and stop
  // bits index 1 stores 2, while parity index 2 stores 2.
  const Row rows[] = {
      {"time zone", ConfigFuncSystem, -1, pickText("comboBoxTimeZone", "[UTC+05:45]"), 220, le32(-345)},
      {"daylight saving off", ConfigFuncSystem, -1,
       [](QWidget* p) { child<QCheckBox>(p, "checkBoxDST")->setChecked(false); }, 8756, le32(0)},
      {"date", ConfigFuncSystem, -1, [](QWidget* p) { child<QDateEdit>(p, "dateEditDate")->setDate({2030, 1, 2}); },
       8620, bytes32({2030, 1, 2})},
      {"time", ConfigFuncSystem, -1, [](QWidget* p) { child<QTimeEdit>(p, "timeEditTime")->setTime({1, 2, 3}); },
       8636, bytes32({1, 2, 3})},
      {"date format", ConfigFuncSystem, -1, pick("comboBoxDateFormat", 2), 8744, le32(2)},
      {"date separator", ConfigFuncSystem, -1, pick("comboBoxDateSeparator", 2), 8748, le32(2)},
      {"time format", ConfigFuncSystem, -1, pick("comboBoxTimeFormat", 1), 8752, le32(1)},
      {"language", ConfigFuncSystem, -1, pickText("comboBoxLanguage", "French"), 8740, le32(7)},
      {"disk full", ConfigFuncSystem, -1, pick("comboBoxOprWhenDiskFull", 0), 8656, le32(0)},
      {"video standard", ConfigFuncSystem, -1, pick("comboBoxVideoStandard", 1), 8736, le32(1)},
      {"standby time", ConfigFuncSystem, -1, type("lineEditStandbyTime", "30"), 8732, le32(30)},
      {"protocol of channel 3", ConfigFuncPtz, 3, pickText("comboBoxProtocol", "NONE"), kEntry, text("NONE", 32)},
      {"address of channel 3", ConfigFuncPtz, 3, type("lineEditAddress", "7"), kEntry + 32, le32(7)},
      {"data bits", ConfigFuncPtz, 3, pick("comboBoxDataBits", 2), kEntry + 44, le32(7)},
      {"stop bits", ConfigFuncPtz, 3, pick("comboBoxStopBits", 1), kEntry + 48, le32(2)},
      {"parity", ConfigFuncPtz, 3, pick("comboBoxPartity", 2), kEntry + 52, le32(2)},
      {"baud rate", ConfigFuncPtz, 3, pickText("comboBoxBaudRate", "115200"), kEntry + 56, le32(115200)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Bound anew for each row, because the system rows need channel -1 and the PTZ rows channel 3.
    useRecorder(row.channel);
    CConfigPageBase* page = reload(row.functionId);
    ASSERT_NE(page, nullptr);
    const QByteArray served(page->buffer(), page->recordSize());
    row.edit(page);
    const QByteArray sent = apply(page, row.functionId == ConfigFuncSystem ? kGeneralBlock : kPtzBlock);
    EXPECT_EQ(sent.mid(row.at, row.stored.size()), row.stored);
    // The expected record is the served one with just this field replaced, so any other byte the
    // save touched shows up as an offset in the result.
    EXPECT_EQ(differences(patched(served, row.at, row.stored), sent), QString());
  }
}

TEST_F(CGeneralPagesTest, TheAddressKeepsWithinItsRangeAndItsFourCharacters)
{
  useRecorder(0);
  CConfigPageBase* page = reload(ConfigFuncPtz);
  QLineEdit* address = child<QLineEdit>(page, "lineEditAddress");
  EXPECT_EQ(address->maxLength(), 4);
  EXPECT_EQ(address->contextMenuPolicy(), Qt::NoContextMenu);
  struct Row {
    const char* typed;
    const char* shown;
  };
  // The text is read right after the last key, without Enter or a change of focus, so the range
  // has to be enforced while typing. 300 is held to the upper limit 255, -5 to the lower limit 1,
  // and 12345 also meets the limit of four characters.
  for (const Row& row : {Row{"300", "255"}, Row{"-5", "1"}, Row{"12345", "255"}, Row{"42", "42"}}) {
    SCOPED_TRACE(row.typed);
    address->clear();
    QTest::keyClicks(address, QLatin1String(row.typed));
    EXPECT_EQ(address->text(), QLatin1String(row.shown));
  }
}

TEST_F(CGeneralPagesTest, TheDeviceClockRunsOnBetweenLoadAndSaveUntilTheOperatorSetsIt)
{
  useRecorder(-1);
  qint64 now = 0;
  // The source captures now by reference, so adding to now moves the clock at once and the test
  // need not wait. The value counts milliseconds.
  CConfigClock::setSource([&now] { return now; });
  CConfigPageBase* page = reload(ConfigFuncSystem);
  const QByteArray served(page->buffer(), page->recordSize());
  const auto clockOf = [](const QByteArray& record) {
    // Year, month and day are at 8620, 8624 and 8628, hour, minute and second at 8636, 8640 and
    // 8644; the four bytes at 8632 are not read. UTC keeps a local daylight-saving change out of
    // the sum.
    const auto at = [&record](int offset) { return qFromLittleEndian<qint32>(record.constData() + offset); };
    return QDateTime(QDate(at(8620), at(8624), at(8628)), QTime(at(8636), at(8640), at(8644)), Qt::UTC);
  };
  now += 7 * 60 * 1000 + 30 * 1000;  // a save seven and a half minutes later
  QByteArray sent = apply(page, kGeneralBlock);
  // 7 * 60 + 30 = 450 seconds. Comparing full date-times also covers a run that passes midnight,
  // where the date moves on too.
  EXPECT_EQ(clockOf(sent), clockOf(served).addSecs(450));
  // The 28 bytes from 8620 to 8647 hold the clock and are expected to differ, so they are taken
  // from the sent record before comparing. Everything else must be as served.
  EXPECT_EQ(differences(patched(served, 8620, sent.mid(8620, 28)), sent), QString());

  // Once the operator sets the time, it stays as set.
  page = reload(ConfigFuncSystem);
  child<QTimeEdit>(page, "timeEditTime")->setTime({4, 5, 6});
  now += 60 * 1000;
  sent = apply(page, kGeneralBlock);
  // A minute has passed since the edit, so a clock that still ran on would send 4:06:06.
  EXPECT_EQ(clockOf(sent).time(), QTime(4, 5, 6));
}

TEST_F(CGeneralPagesTest, TheDaylightSavingDialogChangesOnlyWhatItsOkTakes)
{
  useRecorder(-1);
  CConfigPageBase* page = reload(ConfigFuncSystem);
  auto* system = qobject_cast<CSystemConfig*>(page);
  ASSERT_NE(system, nullptr);
  QToolButton* setting = nullptr;
  for (QToolButton* button : page->findChildren<QToolButton*>()) {
    // The button is found by its caption, put through the page's own translation so that the match
    // also holds in another language.
    if (button->text() == CSystemConfig::tr("Setting"))
      setting = button;
  }
  ASSERT_NE(setting, nullptr);
  // click() does nothing on a disabled button, so the dialog would not open and the runs below
  // would fail for the wrong reason.
  ASSERT_TRUE(setting->isEnabled());

  // Runs the dialog: act on it once it is open.
  const auto runDialog = [&](const std::function<void(CDSTSettingDlg*)>& act) {
    // The click does not return until the dialog is closed, so the action must come from a timer
    // that fires inside the dialog's event loop. The action has to close the dialog itself, as
    // later ticks do nothing.
    QTimer timer;
    timer.setInterval(10);
    bool acted = false;
    QObject::connect(&timer, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<CDSTSettingDlg*>(QApplication::activeModalWidget());
      if (!dialog || acted)
        return;
      // Set before the action, because an action may run the event loop itself, as the row that
      // waits for a load does, and the next tick would then start it a second time.
      acted = true;
      act(dialog);
    });
    timer.start();
    setting->click();
    EXPECT_TRUE(acted);
  };
  struct Row {
    const char* name;
    std::function<void(CDSTSettingDlg*)> act;
    // A half-open range: from is included and to is not. Equal values mean that no byte may
    // change.
    int from;       // the bytes that may change
    int to;
  };
  const Row rows[] = {
      {"Cancel changes nothing, the years neither", [](CDSTSettingDlg* d) { d->cancelButton()->click(); }, 0, 0},
      {"OK without an edit keeps both rules", [](CDSTSettingDlg* d) { d->okButton()->click(); }, 0, 0},
      {"an edited Begin row changes the start rule only",
       [](CDSTSettingDlg* d) {
         d->monthBox(CDSTSettingDlg::kBeginRow)->setCurrentIndex(3);
         d->okButton()->click();
       },
       8764, 8788},
      {"a load while the dialog runs discards what it took",
       [this](CDSTSettingDlg* d) {
         // The count is taken before the update is requested, so the wait can tell the new load
         // from those already done.
         const int loads = hub()->currentPage() ? qobject_cast<CConfigPageBase*>(hub()->currentPage())->loadCount() : 0;
         hub()->onUpdateCurrentConfigPage();
         EXPECT_TRUE(waitLoaded(qobject_cast<CConfigPageBase*>(hub()->currentPage()), loads));
         d->monthBox(CDSTSettingDlg::kEndRow)->setCurrentIndex(0);
         d->okButton()->click();
       },
       0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    page = reload(ConfigFuncSystem);
    // The dialog's result is seen only as a difference between the page's buffer and what is sent,
    // so an accepted edit must not reach the buffer before the save.
    runDialog(row.act);
    // After the run: a load during it brought the device's clock anew.
    const QByteArray served(page->buffer(), page->recordSize());
    const QByteArray sent = apply(page, kGeneralBlock);
    const QString changed = differences(served, sent);
    if (row.from == row.to) {
      EXPECT_EQ(changed, QString());
      continue;
    }
    EXPECT_NE(changed, QString());
    // The differences are decimal offsets separated by spaces. The range 8764 to 8788 is the start
    // rule, so a changed byte of the end rule or of the clock fails here.
    for (const QString& offset : changed.split(QLatin1Char(' '))) {
      EXPECT_GE(offset.toInt(), row.from);
      EXPECT_LT(offset.toInt(), row.to);
    }
    // The start rule by week: April, and the year the system date gave the dialog.
    EXPECT_EQ(sent.mid(8764 + 4, 4), le32(4));
    // The rule begins with its year, followed by the month at 8768. Month index 3 is stored as 4
    // because the box counts from 0, and the year must equal the one in the system date at 8620.
    EXPECT_EQ(sent.mid(8764, 4), served.mid(8620, 4));
  }
}
