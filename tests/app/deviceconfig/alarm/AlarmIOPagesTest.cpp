// The alarm input and output pages and their tab container over the real
// core and the device emulator. Input: the kinds a record offers, the block
// the form shows and a save writes, a camera index the record has no block
// for, no kind at all, the page's Enable rule, the period dialog beside the
// page writing into its own block. Output: the modes of the shown outputs,
// the "All" buttons, states and modes that go back as they came, counts of
// 0, 3 after 8, 9 and 12.
#include "AlarmPagesTestSupport.h"
#include "deviceconfig/DeviceConfigTestSupport.h"

#include "deviceconfig/DeviceConfigWidget.h"
#include "deviceconfig/alarm/AlarmIOConfig.h"
#include "deviceconfig/alarm/AlarmInputConfig.h"
#include "deviceconfig/alarm/AlarmLinkageBlock.h"
#include "deviceconfig/alarm/AlarmOutputConfig.h"
#include "deviceconfig/alarm/AlarmPeriod.h"
#include "deviceconfig/framework/BoundDevice.h"
#include "deviceconfig/framework/ConfigFunctionId.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolButton>

namespace alarm_io_pages_test {

using namespace alarm_pages_test;

constexpr int kInputBlock = 0x2011;
constexpr int kOutputBlock = 0x2012;
constexpr int kInputSize = CAlarmInputConfig::kRecordSize;
constexpr int kOutputSize = CAlarmOutputConfig::kRecordSize;

int cameraBlock(int i)
{
  return CAlarmInputConfig::kCameraBlocks + CAlarmInputConfig::kBlockBytes * i;
}

// An output record of n outputs with the modes and states given (the rest 0).
QByteArray outputs(qint32 n, const std::vector<std::pair<qint32, qint32>>& entries)
{
  QByteArray record(kOutputSize, '\0');
  record = patched(record, CAlarmOutputConfig::kOutputCount, le32(n));
  for (size_t i = 0; i < entries.size(); ++i)
    record = patched(record, CAlarmOutputConfig::kFirstMode + 8 * int(i), le32(entries[i].first) + le32(entries[i].second));
  return record;
}

}  // namespace alarm_io_pages_test

class CAlarmIOPagesTest : public CDeviceConfigTest {
protected:
  void TearDown() override
  {
    if (m_input)
      m_input->periodDialog()->hide();
    CDeviceConfigTest::TearDown();
  }

  // The page of the function shown again over the record given (none: the
  // emulator's own).
  template <typename Page>
  Page* show(int functionId, int emulated, int channel, int type, const QByteArray& record)
  {
    m_emulated = emulated;
    m_device = device(emulated);
    bind(m_device, channel);
    if (!record.isEmpty()) {
      EXPECT_EQ(writeRecord(m_device, channel, type, record), 1);
    }
    auto* page = qobject_cast<Page*>(hub()->functionPage(functionId));
    const int loads = page->loadCount();
    hub()->onReturnMainPanel();
    hub()->onFunctionSelected(functionId);
    EXPECT_TRUE(waitLoaded(page, loads));
    return page;
  }

  CAlarmInputConfig* input(int emulated, int channel, const QByteArray& record = QByteArray())
  {
    m_input = show<CAlarmInputConfig>(ConfigFuncAlarmInput, emulated, channel, CFG_TYPE_ALARM_IN, record);
    return m_input;
  }

  CAlarmOutputConfig* output(const QByteArray& record, int alarmOutputs = 3)
  {
    auto* page = qobject_cast<CAlarmOutputConfig*>(hub()->functionPage(ConfigFuncAlarmOutput));
    // The device list's count: the recorder of the world has one output.
    m_emulated = kEmuRecorder;
    m_device = device(kEmuRecorder);
    bind(m_device, -1);
    g_configAlarmOutputs = alarmOutputs;
    EXPECT_EQ(writeRecord(m_device, -1, CFG_TYPE_ALARM_OUT, record), 1);
    const int loads = page->loadCount();
    page->hide();
    hub()->onFunctionSelected(ConfigFuncAlarmOutput);
    page->show();
    EXPECT_TRUE(waitLoaded(page, loads));
    return page;
  }

  QByteArray apply(CConfigPageBase* page, int block)
  {
    const size_t mark = writeMark();
    page->onApply();
    SDevEmuConfigWrite write;
    EXPECT_TRUE(waitWrite(m_emulated, block, mark, &write));
    return write.data;
  }

  // Nothing reached the device from a save of the page (a read after it
  // comes back after anything the save would have written).
  bool sendsNothing(CConfigPageBase* page)
  {
    const size_t mark = writeMark();
    page->onApply();
    readRecord(m_device, -1, CFG_TYPE_SYSTEM_FUNCTION, kAbilityRecordSize);
    return noWriteSince(mark);
  }

  // The emulator's alarm-input record of the channel, as the page loads it
  // (the hub adds the kind of input to the request).
  QByteArray seeded(int emulated, int channel) { return loaded(input(emulated, channel)); }

  static QByteArray loaded(CConfigPageBase* page) { return QByteArray(page->buffer(), page->recordSize()); }

  CAlarmInputConfig* m_input = nullptr;
  int m_emulated = 0;
  long m_device = 0;
};

TEST_F(CAlarmIOPagesTest, TheKindsARecordOffersAndTheBlockEachUses)
{
  using namespace alarm_io_pages_test;
  // The network recorder's camera 3: only "IPC Alarm", on block 3.
  CAlarmInputConfig* page = input(kEmuNetworkRecorder, 3);
  EXPECT_EQ(items(page->alarmTypeBox()), QStringList{QStringLiteral("IPC Alarm")});
  EXPECT_EQ(page->blockInUse(), cameraBlock(3));
  EXPECT_EQ(items(page->linkage()->recordList()).at(3), QStringLiteral("Channel4 Enable"));
  QByteArray before = loaded(page);
  type(child<QLineEdit>(page, "lineEditInterval"), "45");
  page->inputEnableBox()->setChecked(false);
  EXPECT_EQ(differences(before, apply(page, kInputBlock)),
            QStringLiteral("%1 %2").arg(cameraBlock(3)).arg(cameraBlock(3) + 8 + 24));

  // Both kinds on camera 2: the local block first, "IPC Alarm" the block of camera 2.
  QByteArray both = seeded(kEmuNetworkRecorder, 2);
  both = patched(both, CAlarmInputConfig::kLocalInputs, le32(1));
  both = patched(both, CAlarmInputConfig::kLocalBlock + CAlarmInputConfig::kSensorType, le32(1));
  both = patched(both, cameraBlock(2) + CAlarmInputConfig::kSensorType, le32(0));
  page = input(kEmuNetworkRecorder, 2, both);
  EXPECT_EQ(items(page->alarmTypeBox()), (QStringList{"Local Alarm", "IPC Alarm"}));
  EXPECT_EQ(page->blockInUse(), int(CAlarmInputConfig::kLocalBlock));
  EXPECT_EQ(child<QComboBox>(page, "comboBoxType")->currentIndex(), 1);
  child<QComboBox>(page, "comboBoxType")->setCurrentIndex(0);
  page->alarmTypeBox()->setCurrentIndex(1);
  EXPECT_EQ(page->blockInUse(), cameraBlock(2));
  EXPECT_EQ(child<QComboBox>(page, "comboBoxType")->currentIndex(), 0) << "the camera's own, the edit dropped";
  child<QComboBox>(page, "comboBoxType")->setCurrentIndex(1);
  before = loaded(page);
  EXPECT_EQ(differences(before, apply(page, kInputBlock)), QString::number(cameraBlock(2) + 4));

  // A channel of the recorder's own (below its analogue count) offers no
  // camera, even with digital channels in the header.
  QByteArray own = seeded(kEmuRecorder, 1);
  own = patched(own, CAlarmInputConfig::kDigitalChannels, le32(2));
  page = input(kEmuRecorder, 1, own);
  EXPECT_EQ(items(page->alarmTypeBox()), QStringList{QStringLiteral("Local Alarm")});
  EXPECT_FALSE(page->alarmTypeBox()->isHidden());
}

TEST_F(CAlarmIOPagesTest, ACameraTheRecordHasNoBlockForOffersNoKindAndNothingIsSent)
{
  using namespace alarm_io_pages_test;
  CAlarmInputConfig* page = input(kEmuNetworkRecorder, 3);
  ASSERT_EQ(page->ipcAlarmIndex(), 3);
  const QString shownType = child<QComboBox>(page, "comboBoxType")->currentText();
  // Channel 3 with an analogue count of -37 is camera 40; camera 32 would be the device's own block.
  for (const qint32 analog : {-37, -29}) {
    SCOPED_TRACE(analog);
    QByteArray past = seeded(kEmuNetworkRecorder, 3);
    past = patched(past, CAlarmInputConfig::kAnalogChannels, le32(analog));
    page = input(kEmuNetworkRecorder, 3, past);
    EXPECT_EQ(page->alarmTypeBox()->count(), 0);
    EXPECT_EQ(page->blockInUse(), -1);
    EXPECT_EQ(page->ipcAlarmIndex(), 3) << "kept from the load before";
    EXPECT_TRUE(page->isEnabled());
    EXPECT_EQ(child<QComboBox>(page, "comboBoxType")->currentText(), shownType);
    EXPECT_FALSE(page->canSave());
    EXPECT_TRUE(sendsNothing(page));
  }
}

TEST_F(CAlarmIOPagesTest, RowsTheHeaderHidesAndValuesNoItemShowsGoBackAsTheyCame)
{
  using namespace alarm_io_pages_test;
  QByteArray record = seeded(kEmuRecorder, 0);
  const int local = CAlarmInputConfig::kLocalBlock;
  record[CAlarmInputConfig::kAlarmTypeShown] = 0;
  record = patched(record, CAlarmInputConfig::kAlarmOutputs, le32(0));
  record = patched(record, local + CAlarmInputConfig::kSensorType, le32(5));
  record[local + CAlarmInputConfig::kLinkage + CAlarmLinkageBlock::kBuzzer] = 2;
  record[local + CAlarmInputConfig::kMobileMsg] = 1;
  record[local + CAlarmInputConfig::kMultiMedia] = 7;
  CAlarmInputConfig* page = input(kEmuRecorder, 0, record);
  EXPECT_TRUE(page->alarmTypeBox()->isHidden());
  EXPECT_TRUE(child<QLabel>(page, "labelAlarmType")->isHidden());
  EXPECT_EQ(page->blockInUse(), local) << "the kind the load chose";
  for (const char* name : {"labelAlarmOut", "comboBoxAlarmOutChannel", "checkBoxEnableAlarmOut",
                           "lineEditAlarmOutDelay"})
    EXPECT_TRUE(child<QWidget>(page, name)->isHidden()) << name;
  for (const char* name : {"comboBoxMobileMsg", "comboBoxMultiMedia", "labelMobileMsg", "labelMultiMedia"})
    EXPECT_TRUE(child<QWidget>(page, name)->isHidden()) << name;
  EXPECT_EQ(child<QComboBox>(page, "comboBoxType")->currentIndex(), -1);
  EXPECT_EQ(child<QComboBox>(page, "comboBoxBuzzer")->currentIndex(), -1);
  EXPECT_EQ(child<QComboBox>(page, "comboBoxMobileMsg")->currentIndex(), 1);
  const QByteArray before = loaded(page);
  EXPECT_EQ(differences(before, apply(page, kInputBlock)), QString());
}

TEST_F(CAlarmIOPagesTest, EnableRulesTheFormAndThePeriodDialogWritesTheBlockItWasOpenedOn)
{
  using namespace alarm_io_pages_test;
  QByteArray both = seeded(kEmuNetworkRecorder, 1);
  both = patched(both, CAlarmInputConfig::kLocalInputs, le32(1));
  CAlarmInputConfig* page = input(kEmuNetworkRecorder, 1, both);
  ASSERT_EQ(page->blockInUse(), int(CAlarmInputConfig::kLocalBlock));
  page->inputEnableBox()->setChecked(false);
  for (const char* name : {"comboBoxType", "labelType", "comboBoxRecordChannel", "labelRecord",
                           "toolButtoPeriodSetting", "checkBoxEnableRecord", "lineEditInterval",
                           "lineEditRecordDelay", "comboBoxBuzzer"})
    EXPECT_FALSE(child<QWidget>(page, name)->isEnabled()) << name;
  for (const char* name : {"checkBoxEnable", "labelAlarmType", "comboBoxAlarmType"})
    EXPECT_TRUE(child<QWidget>(page, name)->isEnabled()) << name;
  EXPECT_TRUE(page->periodDialog()->weekBox()->isEnabled()) << "the dialog is no part of the form";
  page->inputEnableBox()->setChecked(true);
  EXPECT_TRUE(child<QWidget>(page, "comboBoxType")->isEnabled());

  // On the camera's block: the dialog opens beside the page and its OK
  // writes into that block only.
  page->alarmTypeBox()->setCurrentIndex(1);
  ASSERT_EQ(page->blockInUse(), cameraBlock(1));
  child<QToolButton>(page, "toolButtoPeriodSetting")->click();
  CAlarmPeriod* dialog = page->periodDialog();
  ASSERT_TRUE(dialog->isVisible());
  EXPECT_TRUE(page->isEnabled());
  dialog->weekBox()->setCurrentIndex(0);
  dialog->enableBox(1)->setChecked(true);
  dialog->okButton()->click();
  const int periods = cameraBlock(1) + CAlarmInputConfig::kLinkage + CAlarmLinkageBlock::kPeriods;
  const QByteArray before = loaded(page);
  const QByteArray written = apply(page, kInputBlock);
  EXPECT_EQ(differences(before, written), QString::number(periods + CAlarmPeriod::kSectionBytes));
  EXPECT_EQ(written.mid(periods + CAlarmPeriod::kSectionBytes, 4), le32(1));

  // A kind switch closes an open dialog: its OK has no block to go to.
  child<QToolButton>(page, "toolButtoPeriodSetting")->click();
  ASSERT_TRUE(dialog->isVisible());
  page->alarmTypeBox()->setCurrentIndex(0);
  EXPECT_FALSE(dialog->isVisible());
}

TEST_F(CAlarmIOPagesTest, TheOutputsShowTheirModesAndKeepWhatThePageDoesNotSet)
{
  using namespace alarm_io_pages_test;
  using Out = CAlarmOutputConfig;
  // Auto, Manual (switched on) and Closed; output 4's entry lies beyond N.
  const QByteArray three = outputs(3, {{0, 0}, {1, 1}, {2, 0}, {1, 1}});
  CAlarmOutputConfig* page = output(three, 1);
  EXPECT_TRUE(page->modeButton(1, Out::Auto)->isChecked());
  EXPECT_TRUE(page->modeButton(2, Out::Manual)->isChecked());
  EXPECT_TRUE(page->modeButton(3, Out::Closed)->isChecked());
  EXPECT_TRUE(page->statusBox(2)->isChecked());
  EXPECT_FALSE(page->statusBox(2)->isEnabled());
  for (int k = 1; k <= 8; ++k)
    EXPECT_EQ(page->modeButton(k, Out::Auto)->isHidden(), k > 3) << k;
  EXPECT_TRUE(page->allButton(Out::Auto)->isHidden()) << "a device-list count of 1 hides All";
  EXPECT_EQ(differences(three, apply(page, kOutputBlock)), QString()) << "states kept, not zeroed";

  // Output 1 set to Closed: only its mode changes.
  page->modeButton(1, Out::Closed)->setChecked(true);
  EXPECT_EQ(differences(three, apply(page, kOutputBlock)), QStringLiteral("16"));

  // A mode no button stands for checks none and goes back as it came.
  const QByteArray odd = outputs(2, {{3, 0}, {0, 0}});
  page = output(odd);
  EXPECT_FALSE(page->modeButton(1, Out::Auto)->isChecked());
  EXPECT_FALSE(page->modeButton(1, Out::Manual)->isChecked());
  EXPECT_FALSE(page->modeButton(1, Out::Closed)->isChecked());
  EXPECT_EQ(differences(odd, apply(page, kOutputBlock)), QString());

  // No outputs: the page shows, with nothing to set or send.
  page = output(outputs(0, {}));
  EXPECT_TRUE(page->isEnabled());
  EXPECT_TRUE(page->modeButton(1, Out::Auto)->isHidden());
  EXPECT_TRUE(sendsNothing(page));

  // Nine and twelve outputs: the first eight edited, the rest kept.
  for (const qint32 n : {9, 12}) {
    SCOPED_TRACE(n);
    const QByteArray many = outputs(n, {{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {2, 1}});
    page = output(many);
    EXPECT_EQ(page->shownOutputs(), 8);
    EXPECT_TRUE(page->allButton(Out::Manual)->isChecked());
    page->allButton(Out::Auto)->setChecked(true);
    const QByteArray written = apply(page, kOutputBlock);
    for (int k = 1; k <= 8; ++k)
      EXPECT_EQ(written.mid(Out::kFirstMode + 8 * (k - 1), 4), le32(0)) << k;
    EXPECT_EQ(written.mid(Out::kFirstMode + 8 * 8, 8), le32(2) + le32(1)) << "output 9 as it came";
  }
}

TEST_F(CAlarmIOPagesTest, TheAllButtonsFollowTheShownOutputs)
{
  using namespace alarm_io_pages_test;
  using Out = CAlarmOutputConfig;
  // Eight outputs first, all Manual; then three: "All" counts those three.
  CAlarmOutputConfig* page = output(outputs(8, std::vector<std::pair<qint32, qint32>>(8, {1, 0})));
  EXPECT_TRUE(page->allButton(Out::Manual)->isChecked());
  page = output(outputs(3, {{0, 0}, {1, 0}, {2, 0}}));
  EXPECT_FALSE(page->allButton(Out::Auto)->isHidden());
  EXPECT_FALSE(page->allButton(Out::Manual)->isChecked());

  page->allButton(Out::Manual)->setChecked(true);
  for (int k = 1; k <= 3; ++k)
    EXPECT_TRUE(page->modeButton(k, Out::Manual)->isChecked()) << k;
  EXPECT_FALSE(page->allButton(Out::Auto)->isChecked());
  EXPECT_FALSE(page->allButton(Out::Closed)->isChecked());
  // One back to Auto: Manual's "All" goes off.
  page->modeButton(2, Out::Auto)->setChecked(true);
  EXPECT_FALSE(page->allButton(Out::Manual)->isChecked());
  // Auto on each in turn: its "All" comes on with the last.
  page->modeButton(1, Out::Auto)->setChecked(true);
  EXPECT_FALSE(page->allButton(Out::Auto)->isChecked());
  page->modeButton(3, Out::Auto)->setChecked(true);
  EXPECT_TRUE(page->allButton(Out::Auto)->isChecked());
  // Turning an "All" off changes no output.
  page->allButton(Out::Auto)->setChecked(false);
  EXPECT_TRUE(page->modeButton(1, Out::Auto)->isChecked());

  // Apply stays, OK returns after its save, Cancel only returns.
  QSignalSpy returned(page, &CConfigPageBase::returnToMainPanel);
  const QByteArray written = apply(page, kOutputBlock);
  EXPECT_EQ(written.mid(Out::kFirstMode, 24), le32(0) + le32(0) + le32(0) + le32(0) + le32(0) + le32(0));
  EXPECT_EQ(returned.count(), 0);
  const size_t mark = writeMark();
  page->onOK();
  SDevEmuConfigWrite write;
  EXPECT_TRUE(waitWrite(kEmuRecorder, kOutputBlock, mark, &write));
  EXPECT_EQ(returned.count(), 1);
}

TEST_F(CAlarmIOPagesTest, TheContainerHoldsBothPagesAndSavesOnlyTheShownOne)
{
  using namespace alarm_io_pages_test;
  m_device = device(kEmuRecorder);
  bind(m_device, 0);
  auto* io = new CAlarmIOConfig(hub());
  hub()->pageStack()->addWidget(io);
  QTabWidget* tabs = io->tabWidget();
  ASSERT_EQ(tabs->count(), 2);
  EXPECT_EQ(tabs->tabText(0), QStringLiteral("Alarm Input"));
  EXPECT_EQ(tabs->tabText(1), QStringLiteral("Alarm Output"));
  const int inputLoads = io->inputPage()->loadCount();
  hub()->pageStack()->setCurrentWidget(io);
  EXPECT_TRUE(waitLoaded(io->inputPage(), inputLoads));
  EXPECT_EQ(tabs->currentIndex(), 0);
  // The output record is the whole device's: the pair bound for it.
  bind(m_device, -1);
  hub()->pageStack()->setCurrentWidget(io);
  const int outputLoads = io->outputPage()->loadCount();
  tabs->setCurrentIndex(1);
  EXPECT_TRUE(waitLoaded(io->outputPage(), outputLoads));
  m_emulated = kEmuRecorder;
  const size_t mark = writeMark();
  io->onApply();
  SDevEmuConfigWrite write;
  EXPECT_TRUE(waitWrite(kEmuRecorder, kOutputBlock, mark, &write));
  readRecord(m_device, -1, CFG_TYPE_ALARM_OUT, kOutputSize);
  EXPECT_EQ(CDevEmuWorld::Instance().ConfigWrites().size(), mark + 1) << "only the output record";
  QSignalSpy returned(io, &CAlarmIOConfig::returnToMainPanel);
  io->cancelButton()->click();
  EXPECT_EQ(returned.count(), 1);
  // Shown again: still two tabs, the input in front.
  hub()->onReturnMainPanel();
  hub()->pageStack()->setCurrentWidget(io);
  EXPECT_EQ(tabs->count(), 2);
  EXPECT_EQ(tabs->currentIndex(), 0);
}

TEST_F(CAlarmIOPagesTest, ApplyStaysOkReturnsAfterItsSaveAndCancelSendsNothing)
{
  using namespace alarm_io_pages_test;
  CAlarmInputConfig* page = input(kEmuRecorder, 0);
  QSignalSpy returned(page, &CConfigPageBase::returnToMainPanel);
  const QByteArray before = loaded(page);
  EXPECT_EQ(differences(before, apply(page, kInputBlock)), QString());
  EXPECT_EQ(returned.count(), 0);
  size_t mark = writeMark();
  page->onOK();
  SDevEmuConfigWrite write;
  EXPECT_TRUE(waitWrite(kEmuRecorder, kInputBlock, mark, &write));
  EXPECT_EQ(returned.count(), 1);
  mark = writeMark();
  for (QToolButton* button : page->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (button->text() == QStringLiteral("Cancel"))
      button->click();
  }
  EXPECT_EQ(returned.count(), 2);
  readRecord(m_device, -1, CFG_TYPE_SYSTEM_FUNCTION, kAbilityRecordSize);
  EXPECT_TRUE(noWriteSince(mark));
}
