// The camera parameter and version pages over the real core: the shutter
// speeds the camera lists, the exposure window, slow shutter, the level
// fields and their switches, clear fog and the fish-eye scenes, which
// bytes an edit changes and that an unedited save sends back what was
// served; and what the version page shows of the device's report.
#include "DeviceConfigTestSupport.h"

#include "deviceconfig/DeviceConfigWidget.h"
#include "deviceconfig/framework/BoundDevice.h"
#include "deviceconfig/framework/ConfigFunctionId.h"
#include "deviceconfig/general/CameraParamConfig.h"
#include "deviceconfig/general/SystemVersion.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <QValidator>

#include <functional>
#include <vector>

namespace {

// Drives two configuration pages against emulated devices and compares bytes as well as widgets. A
// camera test patches the record the device holds, opens the page anew to load it, checks or edits
// its widgets, then applies and compares what was sent with what was served. The version tests
// serve a report built in the fixture and read the labels. The numbers passed to the patches are
// byte offsets in the record, and a device has to be bound before a page is opened.
constexpr int kCameraBlock = 0x200C;
// Taken from the page's class, so that the records read and written here have the length the page
// works with.
constexpr int kCameraSize = CCameraParamConfig::kRecordSize;

}  // namespace

// Binds channel 0 of the emulated camera before each test. The usual order in a test is
// holdRecord, reload, a copy of the page's buffer, an edit, apply.
class CCameraParamPageTest : public CDeviceConfigTest {
protected:
  void SetUp() override
  {
    CDeviceConfigTest::SetUp();
    m_device = device(kEmuCamera);
    bind(m_device, 0);
  }

  // Patches what the device holds now, not the seed. A patch thus stays in force for the later
  // rows of the same test until one of them overwrites those bytes.
  void holdRecord(const std::function<QByteArray(const QByteArray&)>& patch)
  {
    const QByteArray record = patch(readRecord(m_device, 0, CFG_TYPE_CAMERA_PARAM, kCameraSize));
    ASSERT_EQ(writeRecord(m_device, 0, CFG_TYPE_CAMERA_PARAM, record), 1);
  }

  // Goes back to the main panel first, so that the page is opened again and loads the record just
  // held. The result is null when another page came up, which the callers assert against.
  CCameraParamConfig* reload()
  {
    hub()->onReturnMainPanel();
    EXPECT_TRUE(open(ConfigFuncCameraParam));
    return qobject_cast<CCameraParamConfig*>(hub()->currentPage());
  }

  // Gives the record as the emulated camera received it, so a comparison covers what was really
  // sent and not the page's buffer.
  QByteArray apply(CConfigPageBase* page) { return applyTaken(page, kEmuCamera, kCameraBlock); }

  long m_device = 0;
};

TEST_F(CCameraParamPageTest, ShutterSpeedsListSortedAndTheDevicesTableStaysAsItIs)
{
  // The seed's table is {20000, 40000, 10000}: mode 2 is the device's 40000, 1/25.
  holdRecord([](const QByteArray& r) { return patchedRecord(r, 7324, le32(2)); });
  CCameraParamConfig* page = reload();
  ASSERT_NE(page, nullptr);
  QComboBox* exposure = pageChild<QComboBox>(page, "comboBoxExposureMode");
  // The list runs from the longest exposure to the shortest, while the table keeps the device's
  // order. Entries are microseconds: 1000000 / 40000 = 25, 1000000 / 20000 = 50, 1000000 / 10000 =
  // 100.
  EXPECT_EQ(itemTexts(exposure), (QStringList{"Auto", "HandOper_1/25", "HandOper_1/50", "HandOper_1/100"}));
  EXPECT_EQ(exposure->currentText(), "HandOper_1/25");
  EXPECT_TRUE(pageChild<QLineEdit>(page, "lineEditExposureModeTimeLower")->isHidden());
  // This constructor copies the bytes, so what the page does to its buffer later cannot change the
  // reference.
  const QByteArray served(page->buffer(), page->recordSize());
  // Sorting is for display alone; the buffer must keep the device's order, because the stored mode
  // is a position in it.
  EXPECT_EQ(served.mid(9868, 12), int32s({20000, 40000, 10000}));
  EXPECT_EQ(differences(served, apply(page)), QString());

  // Choosing 1/50 saves the device's position of 20000, and the table is not rewritten.
  exposure->setCurrentIndex(exposure->findText("HandOper_1/50"));
  const QByteArray sent = apply(page);
  // 1/50 is row 2 of the list but the first entry of the table, so a page that stored the row
  // would send 2 here.
  EXPECT_EQ(sent.mid(7324, 4), le32(1));
  EXPECT_EQ(differences(patchedRecord(served, 7324, le32(1)), sent), QString());
}

TEST_F(CCameraParamPageTest, ThePageShowsWhatItCanAndSendsBackWhatItCannot)
{
  // One case: patch prepares the record, check looks at the loaded page. The loop then adds the
  // unedited save to each of them.
  struct Row {
    const char* name;
    std::function<QByteArray(const QByteArray&)> patch;
    std::function<void(QWidget*)> check;
  };
  // Writes the count at 9864 and the entries from 9868 on. Slots beyond the given entries keep
  // their old values, so the page has to go by the count.
  const auto table = [](const std::vector<qint32>& entries) {
    return [entries](const QByteArray& r) {
      return patchedRecord(patchedRecord(r, 9864, le32(qint32(entries.size()))), 9868, int32s(entries));
    };
  };
  const auto exposureItems = [](QStringList expected) {
    return [expected](QWidget* p) { EXPECT_EQ(itemTexts(pageChild<QComboBox>(p, "comboBoxExposureMode")), expected); };
  };
  const auto slow = [](qint32 stored, const char* shown) -> Row {
    return {"slow shutter", [stored](const QByteArray& r) { return patchedRecord(r, 7356, le32(stored)); },
            [shown](QWidget* p) { EXPECT_EQ(pageChild<QComboBox>(p, "comboBoxSlowShutter")->currentText(), shown); }};
  };
  // Two neighbouring values in microseconds, the lower at 7328 and the upper at 7332, shown in
  // milliseconds: 40000 reads "40.000".
  const auto times = [](qint32 lower, qint32 upper, const char* lowerShown, const char* upperShown) -> Row {
    return {"exposure times", [=](const QByteArray& r) { return patchedRecord(r, 7328, int32s({lower, upper})); },
            [=](QWidget* p) {
              EXPECT_EQ(pageChild<QLineEdit>(p, "lineEditExposureModeTimeLower")->text(), lowerShown);
              EXPECT_EQ(pageChild<QLineEdit>(p, "lineEditExposureModeTimeUpper")->text(), upperShown);
            }};
  };
  // Claims 100 entries but fills 43: 9868 + 43 * 4 = 10040, where the clear fog byte begins.
  // Reading on by the count would take other fields for speeds; the 44 items expected are "Auto"
  // and the 43 slots.
  QByteArray hundred = le32(100);
  for (int i = 0; i < 43; ++i)
    hundred += le32(10000 + i);
  // Odd values have a fixed display. 2000000 gives 1000000 / 2000000 = 0 in whole numbers, hence
  // "1/0", and an entry of 0 reads the same. An upper time of 0 shows "80.0", and an upper time
  // below the lower one shows the lower: 5000 and 3000 read "5.000" twice. Slow shutter 3 falls to
  // the item of 2.
  const Row rows[] = {
      {"an entry above a second", table({2000000}), exposureItems({"Auto", "HandOper_1/0"})},
      {"an entry of 0", table({0, 40000}), exposureItems({"Auto", "HandOper_1/25", "HandOper_1/0"})},
      {"a count of 100 reads the 43 slots", [&](const QByteArray& r) { return patchedRecord(r, 9864, hundred); },
       [](QWidget* p) { EXPECT_EQ(pageChild<QComboBox>(p, "comboBoxExposureMode")->count(), 44); }},
      {"a negative count lists none", [](const QByteArray& r) { return patchedRecord(r, 9864, le32(-3)); },
       exposureItems({"Auto"})},
      {"an exposure mode beyond the table", [](const QByteArray& r) { return patchedRecord(r, 7324, le32(9)); },
       [](QWidget* p) { EXPECT_EQ(pageChild<QComboBox>(p, "comboBoxExposureMode")->currentIndex(), -1); }},
      times(0, 0, "0", "80.0"),
      times(5000, 3000, "5.000", "5.000"),
      times(100, 40000, "0.100", "40.000"),
      slow(0, "None"), slow(2, "Low"), slow(4, "Middle"), slow(6, "Strong"), slow(3, "Low"),
      {"slow shutter 100 names no item", [](const QByteArray& r) { return patchedRecord(r, 7356, le32(100)); },
       [](QWidget* p) { EXPECT_EQ(pageChild<QComboBox>(p, "comboBoxSlowShutter")->currentIndex(), -1); }},
      {"a slider value out of range", [](const QByteArray& r) { return patchedRecord(r, 7364, le32(99)); },
       [](QWidget* p) {
         // The slider stops at its end, 50, and the label follows it. The save below must still
         // send the stored 99, so an untouched slider may not be written back.
         EXPECT_EQ(pageChild<QSlider>(p, "horizontalSliderDNCThreshold")->value(), 50);
         EXPECT_EQ(pageChild<QLabel>(p, "label_13")->text(), "50");
       }},
      {"switches off: the level fields disabled",
       [](const QByteArray& r) { return patchedRecord(patchedRecord(r, 7340, le32(0)), 12, le32(0)); },
       [](QWidget* p) {
         EXPECT_FALSE(pageChild<QLineEdit>(p, "lineEditAGCUpper")->isEnabled());
         EXPECT_FALSE(pageChild<QLineEdit>(p, "lineEditWideDynamicUpper")->isEnabled());
       }},
      {"a wall mounting", [](const QByteArray& r) { return patchedRecord(r, 10424, int32s({2, 3})); },
       [](QWidget* p) {
         QComboBox* scene = pageChild<QComboBox>(p, "comboBoxFisheyeSecene");
         EXPECT_EQ(itemTexts(scene), QStringList{"ORIG"});
         // The item carries the scene code, 3, which differs from its row, 0. Saving by row would
         // store another scene.
         EXPECT_EQ(scene->itemData(0).toInt(), 3);
         EXPECT_EQ(pageChild<QComboBox>(p, "comboBoxFisheyeApp")->currentText(), "Wall");
       }},
      {"a table mounting", [](const QByteArray& r) { return patchedRecord(r, 10424, int32s({1, 5})); },
       [](QWidget* p) { EXPECT_EQ(pageChild<QComboBox>(p, "comboBoxFisheyeSecene")->count(), 0); }},
      {"a scene code the ceiling lacks shows the first",
       [](const QByteArray& r) { return patchedRecord(r, 10424, int32s({0, 7})); },
       [](QWidget* p) { EXPECT_EQ(pageChild<QComboBox>(p, "comboBoxFisheyeSecene")->currentText(), "ORIG"); }},
      {"no clear fog, no fish-eye",
       [](const QByteArray& r) { return patchedRecord(patchedRecord(r, 2, QByteArray(1, '\0')), 4, QByteArray(1, '\0')); },
       [](QWidget* p) {
         // isHidden() asks whether the widget itself was hidden, so the answer does not depend on
         // its parents being on screen.
         for (const char* name : {"labelClearFog", "labelClearFogLevel", "labelFisheyeSecene", "labelFisheyeApp"})
           EXPECT_TRUE(pageChild<QLabel>(p, name)->isHidden()) << name;
         EXPECT_TRUE(pageChild<QComboBox>(p, "comboBoxClearFog")->isHidden());
         EXPECT_TRUE(pageChild<QComboBox>(p, "comboBoxFisheyeSecene")->isHidden());
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Has to come before reload(), as the page shows the record it loads on opening.
    holdRecord(row.patch);
    CCameraParamConfig* page = reload();
    ASSERT_NE(page, nullptr);
    row.check(page);
    const QByteArray served(page->buffer(), page->recordSize());
    // The heart of the test: with nothing edited the record must come back byte for byte, even
    // where a combo box has no current item or a field shows a corrected value.
    EXPECT_EQ(differences(served, apply(page)), QString());
  }
}

TEST_F(CCameraParamPageTest, AnEditChangesItsBytesAndGatedRowsStayUnwritten)
{
  // One case: after edit, the record sent must hold the bytes of stored at offset at and be
  // unchanged elsewhere. An empty stored means that the edit may change nothing.
  struct Row {
    const char* name;
    std::function<QByteArray(const QByteArray&)> patch;
    std::function<void(QWidget*)> edit;
    int at;
    QByteArray stored;
  };
  const auto none = [](const QByteArray& r) { return r; };
  // Picks the item by its text, so a row does not depend on the order of the list. A text that is
  // not there gives -1 and clears the selection.
  const auto pick = [](const char* box, const char* item) {
    return [box, item](QWidget* p) {
      QComboBox* combo = pageChild<QComboBox>(p, box);
      combo->setCurrentIndex(combo->findText(QLatin1String(item)));
    };
  };
  const auto type = [](const char* edit, const char* typed) {
    return [edit, typed](QWidget* p) { retypeText(pageChild<QLineEdit>(p, edit), QLatin1String(typed)); };
  };
  // Typed times are milliseconds and stored ones microseconds: 0.033 * 1000 = 33 and 100 * 1000 =
  // 100000. The rows that clear bytes 2 and 4 stand last, because a patch stays with the device
  // and would switch off clear fog or fish-eye for the rows after it.
  const Row rows[] = {
      {"0.033 ms is 33 us", none, type("lineEditExposureModeTimeLower", "0.033"), 7328, le32(33)},
      {"100 ms", none, [](QWidget* p) { pageChild<QLineEdit>(p, "lineEditExposureModeTimeUpper")->setText("100"); },
       7332, le32(100000)},
      {"a fixed speed keeps the time window",
       none,
       [](QWidget* p) {
         // The 1.5 typed here must not arrive as 1500 at 7328: once a fixed speed is chosen, the
         // mode at 7324 is the one change allowed.
         retypeText(pageChild<QLineEdit>(p, "lineEditExposureModeTimeLower"), QStringLiteral("1.5"));
         pageChild<QComboBox>(p, "comboBoxExposureMode")->setCurrentIndex(3);  // 1/100, the device's third
       },
       7324, le32(3)},
      {"slow shutter strong", none, pick("comboBoxSlowShutter", "Strong"), 7356, le32(6)},
      {"the AGC level", none, type("lineEditAGCUpper", "77"), 7336, le32(77)},
      {"clear fog on", [](const QByteArray& r) { return patchedRecord(r, 10040, QByteArray(1, '\0')); },
       pick("comboBoxClearFog", "ON"), 10040, QByteArray(1, '\1')},
      {"the ceiling's P360_SEPE", none, pick("comboBoxFisheyeSecene", "P360_SEPE"), 10428, le32(6)},
      {"without clear fog its bytes stay",
       [](const QByteArray& r) { return patchedRecord(r, 2, QByteArray(1, '\0')); },
       [](QWidget* p) {
         // Set from code although the camera reports no clear fog, so the save itself has to leave
         // these values out; a hidden field alone would not prove that.
         pageChild<QComboBox>(p, "comboBoxClearFog")->setCurrentIndex(0);
         pageChild<QLineEdit>(p, "lineEditClearFogLevel")->setText(QStringLiteral("12"));
       },
       10040, QByteArray()},
      {"without fish-eye its scene stays",
       [](const QByteArray& r) { return patchedRecord(r, 4, QByteArray(1, '\0')); },
       pick("comboBoxFisheyeSecene", "RRRR_R"), 10428, QByteArray()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    holdRecord(row.patch);
    CCameraParamConfig* page = reload();
    ASSERT_NE(page, nullptr);
    // Copied before the edit, so that it stays the record as the device served it.
    const QByteArray served(page->buffer(), page->recordSize());
    row.edit(page);
    const QByteArray sent = apply(page);
    // With an empty stored both sides are empty and this passes by itself; the comparison of the
    // whole record below then does the work.
    EXPECT_EQ(sent.mid(row.at, row.stored.size()), row.stored);
    // Lays the expected bytes over the served record, so a change anywhere else shows up as a
    // difference.
    EXPECT_EQ(differences(patchedRecord(served, row.at, row.stored), sent), QString());
  }
}

TEST_F(CCameraParamPageTest, TheFormHasItsValidatorsSlotOrderAndButtons)
{
  CCameraParamConfig* page = reload();
  ASSERT_NE(page, nullptr);
  const QMetaObject* meta = page->metaObject();
  QStringList slotNames;
  // Starting at methodOffset() leaves out the methods of the base classes; the rest come in the
  // order of their declaration.
  for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
    if (meta->method(i).methodType() == QMetaMethod::Slot)
      slotNames << QString::fromLatin1(meta->method(i).methodSignature());
  }
  // Compared as a list, so a slot that is added, renamed or moved fails as well as a missing one.
  EXPECT_EQ(slotNames, (QStringList{"onSaveConfig()", "onUpdateConfig(int,long,int,char*)", "onSliderValueChangedDNCT(int)",
                                "onSliderValueChangedAE(int)", "onCurrentIndexChangedScene(int)", "onCurrentIndexAGC(int)",
                                "onCurrentIndexWideDynamic(int)", "onCurrentIndexClearFogChanged(int)", "onApply()",
                                "onOK()", "onLeExposureModeTimeChanged()"}));

  struct Case {
    const char* edit;
    const char* typed;
    bool accepted;
  };
  // The time fields take 0 to 100 with up to three decimals: "12.345" passes, "1.2345" has one too
  // many and "101" is out of range.
  const Case cases[] = {{"lineEditExposureModeTimeLower", "100", true},  {"lineEditExposureModeTimeLower", "12.345", true},
                        {"lineEditExposureModeTimeLower", ".5", true},   {"lineEditExposureModeTimeLower", "101", false},
                        {"lineEditExposureModeTimeLower", "1.2345", false}, {"lineEditExposureModeTimeUpper", "123.4", false},
                        {"lineEditAGCUpper", "100", true},               {"lineEditAGCUpper", "101", false},
                        {"lineEditAEReference", "99", true},             {"lineEditWideDynamicUpper", "-1", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.edit) + " " + c.typed);
    // validate() takes the text and the position by reference and may change them, so each case
    // needs variables of its own.
    QString input = QLatin1String(c.typed);
    int position = 0;
    const QValidator* validator = pageChild<QLineEdit>(page, c.edit)->validator();
    ASSERT_NE(validator, nullptr);
    // An intermediate state counts as refused here, since a validator may report an unfinished or
    // too large number that way.
    EXPECT_EQ(validator->validate(input, position) == QValidator::Acceptable, c.accepted);
  }
  EXPECT_EQ(pageChild<QLineEdit>(page, "lineEditExposureModeTimeLower")->contextMenuPolicy(), Qt::NoContextMenu);

  // The shortest time never stays above the longest.
  pageChild<QLineEdit>(page, "lineEditExposureModeTimeUpper")->setText(QStringLiteral("2.0"));
  retypeText(pageChild<QLineEdit>(page, "lineEditExposureModeTimeLower"), QStringLiteral("3.5"));
  // The field just typed wins: the upper time is raised from 2.0 to the new lower 3.5, and the
  // lower one is not cut back.
  EXPECT_EQ(pageChild<QLineEdit>(page, "lineEditExposureModeTimeUpper")->text(), "3.5");

  // OK saves and returns; Cancel returns and sends nothing.
  QToolButton* ok = nullptr;
  QToolButton* cancel = nullptr;
  for (QToolButton* button : page->findChildren<QToolButton*>()) {
    if (button->text() == "OK")
      ok = button;
    if (button->text() == "Cancel")
      cancel = button;
  }
  ASSERT_NE(ok, nullptr);
  ASSERT_NE(cancel, nullptr);
  EXPECT_EQ(ok->objectName(), "CommonToolButton");
  // The spy and the cancel pointer are used again after reload(), so the test relies on the hub
  // keeping the same page object when it is opened a second time.
  QSignalSpy returned(page, &CConfigPageBase::returnToMainPanel);
  // Taken before the click, so that the wait below counts a write caused by OK and none from
  // earlier steps.
  size_t mark = writeMark();
  ok->click();
  SDevEmuConfigWrite write;
  EXPECT_TRUE(waitWrite(kEmuCamera, kCameraBlock, mark, &write));
  EXPECT_EQ(returned.count(), 1);
  reload();
  mark = writeMark();
  cancel->click();
  // Two in total, one for each button. The return that reload() makes through the hub must not
  // count as a signal of the page.
  EXPECT_EQ(returned.count(), 2);
  // A round trip to the device gives a write set off by Cancel time to arrive; checked at once,
  // its absence would prove little.
  readRecord(m_device, 0, CFG_TYPE_CAMERA_PARAM, kCameraSize);
  EXPECT_TRUE(noWriteSince(mark));
}

// The version reports of three devices, each showing other edge cases.
class CSystemVersionPageTest : public CDeviceConfigTest {
protected:
  // Builds a report of 632 zero bytes and lays the given fields over it. Each field replaces as
  // many bytes as it has, so the length and the other offsets hold as long as it ends within the
  // record.
  static QByteArray report(std::initializer_list<std::pair<int, QByteArray>> fields)
  {
    QByteArray record(632, '\0');
    for (const auto& [offset, bytes] : fields)
      record.replace(offset, bytes.size(), bytes);
    return record;
  }

  QMap<int, QByteArray> worldConfigs() const override
  {
    // The size named in the entry must agree with the length report() makes.
    const auto entry = [](const QByteArray& record) {
      return QByteArray(R"({"command": 8193, "channel": -1, "size": 632, "hex": ")") + record.toHex() + R"("})";
    };
    // The five numbers at 64 end with the run time in seconds, at 64 + 4 * 4 = 80, the offset the
    // camera's entry sets alone. The build time at 84 holds year, month and day, a number that is
    // not shown, then hour, minute and second.
    return {
        {kEmuRecorder, entry(report({{0, text("V4.02.R11", 64)},
                                     {64, int32s({8, 8, 4, 1, 59})},
                                     {84, int32s({2026, 3, 4, 0, 5, 6, 7, 0})},
                                     {116, le32(3)},
                                     {184, text("RECORD-184", 128)}}))},
        {kEmuCamera, entry(report({{80, le32(3600)},
                                   {84, int32s({2026, 13, 40, 0, 25, 61, 99, 0})},
                                   {116, le32(7)},
                                   {120, text("NAT", 64)},
                                   {312, text("SECOND", 128)}}))},
    };
  }

  // Binds before opening, since the page asks the bound device for its report. Like reload() above
  // it passes through the main panel and gives null when another page is current.
  CSystemVersion* show(int emulated, int channel)
  {
    bind(device(emulated), channel);
    hub()->onReturnMainPanel();
    EXPECT_TRUE(open(ConfigFuncVersion));
    return qobject_cast<CSystemVersion*>(hub()->currentPage());
  }

  static QString labelText(QWidget* page, const char* name) { return pageChild<QLabel>(page, name)->text(); }
};

TEST_F(CSystemVersionPageTest, ShowsTheDevicesReportAndSendsNothing)
{
  CSystemVersion* page = show(kEmuRecorder, -1);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(labelText(page, "labelVersionInfo"), "V4.02.R11");
  // The sum of the first two numbers of the report, 8 + 8.
  EXPECT_EQ(labelText(page, "labelRecordChansInfo"), "16");
  EXPECT_EQ(labelText(page, "labelAlarmInChannels"), "4");
  EXPECT_EQ(labelText(page, "labelAlarmOutChannels"), "1");
  // Whole minutes, rounded down: 59 / 60 = 0. The camera's 3600 seconds give 60 further down.
  EXPECT_EQ(labelText(page, "labelRunStatusInfo"), "0");
  EXPECT_EQ(labelText(page, "labelBuilTimeInfo"), "2026-03-04 05:06:07");
  // The label joins the text at 120 and the name of the state at 116 with a slash. Here the text
  // is empty and 3 reads "Connected"; the camera has "NAT" and a state of 7, which gets no name.
  EXPECT_EQ(labelText(page, "labelNatStatus"), "/Connected");
  // No second cloud ID: the device list's, not the report's own.
  EXPECT_EQ(labelText(page, "labelCloudID"), g_configCloudId);
  EXPECT_NE(labelText(page, "labelCloudID"), "RECORD-184");
  EXPECT_FALSE(page->canSave());
  for (const char* hidden : {"BtnUpdate", "labelMVProgress", "labelExChansInfo"})
    EXPECT_TRUE(page->findChild<QWidget*>(QLatin1String(hidden))->isHidden()) << hidden;
  auto* update = pageChild<QToolButton>(page, "BtnUpdate");
  EXPECT_EQ(update->size(), QSize(25, 25));

  page = show(kEmuCamera, 0);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(labelText(page, "labelRunStatusInfo"), "60");
  EXPECT_EQ(labelText(page, "labelNatStatus"), "NAT/");
  // The camera's report has "SECOND" at 312, and the label stays empty instead of showing it.
  EXPECT_EQ(labelText(page, "labelCloudID"), QString());
  // The numbers appear as reported, with no calendar check; a conversion to a real date would lose
  // month 13 and hour 25.
  EXPECT_EQ(labelText(page, "labelBuilTimeInfo"), "2026-13-40 25:61:99");

  // OK returns to the panel and asks nothing of the device.
  QSignalSpy returned(page, &CConfigPageBase::returnToMainPanel);
  const size_t mark = writeMark();
  auto* ok = pageChild<QToolButton>(page, "CommonToolButton");
  ok->click();
  EXPECT_EQ(returned.count(), 1);
  // As on the camera page, a read after the click gives a stray write time to show up before the
  // check.
  readRecord(device(kEmuCamera), 0, CFG_TYPE_SYSTEM_VERSION, 440);
  EXPECT_TRUE(noWriteSince(mark));
}
