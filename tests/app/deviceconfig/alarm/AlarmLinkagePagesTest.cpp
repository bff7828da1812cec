// The camera-masking and video-loss pages with their alarm linkage block,
// over the real core and the device emulator: an unedited save sends the
// record back byte for byte (high mask bits, an op the list does not name,
// a flag byte of 2, derived flags that disagree with their masks), each
// edit changes its own bytes and nothing else, the rows the device offers,
// the Enable rule, and the period dialog's copy-back.
#include "AlarmPagesTestSupport.h"
#include "deviceconfig/DeviceConfigTestSupport.h"

#include "deviceconfig/alarm/AlarmLinkageBlock.h"
#include "deviceconfig/alarm/AlarmPeriod.h"
#include "deviceconfig/alarm/VDBlindDetect.h"
#include "deviceconfig/alarm/VDVideoLoss.h"
#include "deviceconfig/framework/BoundDevice.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <random>

namespace alarm_linkage_pages_test {

using namespace alarm_pages_test;

struct SPageKind {
  const char* name;
  int type;
  int size;
  int block;  // the emulator's
  int base;   // the linkage sub-record
  bool masking;
};
const SPageKind kMasking{"camera masking", CFG_TYPE_SHELTER_ALARM, CVDBlindDetect::kRecordSize, 0x200F,
                         CVDBlindDetect::kLinkage, true};
const SPageKind kVideoLoss{"video loss", CFG_TYPE_VIDEO_LOSS_ALARM, CVDVideoLoss::kRecordSize, 0x2010,
                           CVDVideoLoss::kLinkage, false};

// A record of random bytes with C = 4, A = 2, every row offered, the alarm
// on; masks with a bit above the channels, recordEnabled 0 beside mask 5,
// PTZ op 7 with number 300, Show Message 2.
QByteArray seededRecord(const SPageKind& kind, unsigned seed)
{
  std::mt19937 random(seed);
  QByteArray r(kind.size, '\0');
  for (char& b : r)
    b = static_cast<char>(random() & 0xFF);
  const int b = kind.base;
  for (int flag = 0; flag < 6; ++flag)
    r[flag] = 1;
  r = patched(r, 8, le32(3) + le32(1) + le32(2));
  r[20] = 1;
  if (kind.masking)
    r = patched(r, CVDBlindDetect::kSensitivity, le32(3));
  r = patched(r, b + CAlarmLinkageBlock::kRecordMask, le32(qint32(0x80000005u)));
  r = patched(r, b + CAlarmLinkageBlock::kRecordDelay, le32(10));
  r = patched(r, b + CAlarmLinkageBlock::kTourMask, le32(0));
  r = patched(r, b + CAlarmLinkageBlock::kSnapshotMask, le32(1));
  r = patched(r, b + CAlarmLinkageBlock::kAlarmOutMask, le32(0));
  r = patched(r, b + CAlarmLinkageBlock::kAlarmOutDelay, le32(20));
  const qint32 ptz[] = {1, 12, 7, 300, 2, 5, 0, 9};
  for (int i = 0; i < 8; ++i)
    r = patched(r, b + CAlarmLinkageBlock::kPtzLink + 4 * i, le32(ptz[i]));
  r[b + CAlarmLinkageBlock::kRecordEnabled] = 0;
  const std::pair<int, int> actions[] = {{CAlarmLinkageBlock::kShowMessage, 2}, {CAlarmLinkageBlock::kSendEmail, 0},
                                         {CAlarmLinkageBlock::kPhoneReport, 0}, {CAlarmLinkageBlock::kBuzzer, 1},
                                         {CAlarmLinkageBlock::kFtp, 0},         {CAlarmLinkageBlock::kWriteLog, 1}};
  for (const auto& [offset, value] : actions)
    r[b + offset] = char(value);
  return r;
}


class CAlarmLinkagePagesTest : public CDeviceConfigTest {
protected:
  void TearDown() override
  {
    CAlarmPeriod::setTodaySource({});
    CDeviceConfigTest::TearDown();
  }

  // The page over the emulated device's channel, holding record.
  CAlarmLinkagePage* open(const SPageKind& kind, const QByteArray& record, int emulated = kEmuRecorder,
                          int channel = 0)
  {
    m_emulated = emulated;
    m_device = device(emulated);
    bind(m_device, channel);
    EXPECT_EQ(writeRecord(m_device, channel, kind.type, record), 1);
    if (!m_page || m_kind != &kind) {
      delete m_page;
      m_page = kind.masking ? static_cast<CAlarmLinkagePage*>(new CVDBlindDetect(hub()))
                            : static_cast<CAlarmLinkagePage*>(new CVDVideoLoss(hub()));
      m_page->setGeometry(0, 0, 1000, 700);
      m_kind = &kind;
    }
    m_page->hide();
    const int loads = m_page->loadCount();
    m_page->show();
    m_page->raise();
    EXPECT_TRUE(waitLoaded(m_page, loads));
    return m_page;
  }

  QByteArray served() const { return QByteArray(m_page->buffer(), m_page->recordSize()); }

  QByteArray apply()
  {
    const size_t mark = writeMark();
    m_page->onApply();
    SDevEmuConfigWrite write;
    EXPECT_TRUE(waitWrite(m_emulated, m_kind->block, mark, &write));
    return write.data;
  }

  // Presses the period button and acts on the dialog in its loop.
  void runDialog(const std::function<void(CAlarmPeriod*)>& act)
  {
    QToolButton* button = m_page->periodButton();
    ASSERT_NE(button, nullptr);
    QTimer timer;
    timer.setInterval(10);
    bool acted = false;
    QObject::connect(&timer, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<CAlarmPeriod*>(QApplication::activeModalWidget());
      if (!dialog || acted)
        return;
      acted = true;
      act(dialog);
    });
    timer.start();
    button->click();
    EXPECT_TRUE(acted);
  }

  CAlarmLinkagePage* m_page = nullptr;
  const SPageKind* m_kind = nullptr;
  int m_emulated = 0;
  long m_device = 0;
};

TEST_F(CAlarmLinkagePagesTest, AnUneditedSaveSendsTheRecordBackByteForByte)
{
  for (const SPageKind* kind : {&kMasking, &kVideoLoss}) {
    SCOPED_TRACE(kind->name);
    CAlarmLinkagePage* page = open(*kind, seededRecord(*kind, 59));
    CAlarmLinkageBlock* block = page->linkage();
    EXPECT_EQ(items(block->recordList()),
              (QStringList{"Channel1 Enable", "Channel2", "Channel3 Enable", "Channel4"}));
    EXPECT_TRUE(child<QCheckBox>(page, "checkBoxEnableRecord")->isChecked());
    EXPECT_EQ(items(block->alarmOutList()), (QStringList{"Channel1", "Channel2"}));
    EXPECT_EQ(items(block->snapshotList()).first(), QStringLiteral("Channel1 Enable"));
    EXPECT_EQ(items(block->ptzList()),
              (QStringList{"Channel1-Preset-12", "Channel2-None-300", "Channel3-Cruise-5", "Channel4-None"}));
    EXPECT_EQ(block->ptzList()->itemData(0).toInt(), (1 << 16) | 12);
    EXPECT_EQ(block->ptzOperation()->currentIndex(), 1);
    EXPECT_EQ(block->ptzNumber()->text(), QStringLiteral("12"));
    EXPECT_FALSE(block->ptzNumber()->isHidden());
    EXPECT_EQ(child<QComboBox>(page, "comboBoxShowMessage")->currentIndex(), -1);
    EXPECT_EQ(child<QComboBox>(page, "comboBoxBuzzer")->currentText(), QStringLiteral("ON"));
    EXPECT_EQ(child<QLineEdit>(page, "lineEditRecordDelay")->text(), QStringLiteral("10"));
    if (kind->masking) {
      EXPECT_EQ(child<QComboBox>(page, "comboBoxSensitivity")->currentText(), QStringLiteral("Middle"));
    }
    // Channel 2's op 7 shown and left: its entry keeps op 7.
    block->ptzList()->setCurrentIndex(1);
    EXPECT_EQ(block->ptzOperation()->currentIndex(), -1);
    block->ptzList()->setCurrentIndex(0);
    const QByteArray loaded = served();
    EXPECT_EQ(differences(loaded, apply()), QString());
  }
}

TEST_F(CAlarmLinkagePagesTest, AnEditChangesItsOwnBytesAndNothingElse)
{
  using Block = CAlarmLinkageBlock;
  struct Row {
    const char* name;
    std::function<void(CAlarmLinkagePage*)> edit;
    std::vector<std::pair<int, QByteArray>> stored;  // offsets from the linkage sub-record
    bool maskingOnly = false;
  };
  const auto pickItem = [](QComboBox* (Block::*list)() const, const char* enable, int index, bool on) {
    return [list, enable, index, on](CAlarmLinkagePage* p) {
      (p->linkage()->*list)()->setCurrentIndex(index);
      child<QCheckBox>(p, enable)->setChecked(on);
    };
  };
  const auto pick = [](const char* box, int index) {
    return [box, index](CAlarmLinkagePage* p) { child<QComboBox>(p, box)->setCurrentIndex(index); };
  };
  const Row rows[] = {
      {"the third record item cleared", pickItem(&Block::recordList, "checkBoxEnableRecord", 2, false),
       {{Block::kRecordMask, le32(qint32(0x80000001u))}, {Block::kRecordEnabled, byte(1)}}},
      {"the second alarm output set", pickItem(&Block::alarmOutList, "checkBoxEnableAlarmOut", 1, true),
       {{Block::kAlarmOutMask, le32(2)}, {Block::kAlarmOutEnabled, byte(1)}}},
      {"the only snapshot cleared", pickItem(&Block::snapshotList, "checkBoxEnableSnapshot", 0, false),
       {{Block::kSnapshotMask, le32(0)}, {Block::kSnapshotEnabled, byte(0)}}},
      {"the fourth channel joins the tour", pickItem(&Block::tourList, "checkBoxEnableTour", 3, true),
       {{Block::kTourMask, le32(8)}, {Block::kTourEnabled, byte(1)}}},
      {"a record item set and cleared again",
       [](CAlarmLinkagePage* p) {
         p->linkage()->recordList()->setCurrentIndex(1);
         child<QCheckBox>(p, "checkBoxEnableRecord")->setChecked(true);
         child<QCheckBox>(p, "checkBoxEnableRecord")->setChecked(false);
       },
       {}},
      {"record delay 30", [](CAlarmLinkagePage* p) { type(child<QLineEdit>(p, "lineEditRecordDelay"), "30"); },
       {{Block::kRecordDelay, le32(30)}}},
      {"alarm-output delay 100",
       [](CAlarmLinkagePage* p) { type(child<QLineEdit>(p, "lineEditAlarmOutDelay"), "100"); },
       {{Block::kAlarmOutDelay, le32(100)}}},
      {"Pattern for channel 2",
       [](CAlarmLinkagePage* p) {
         p->linkage()->ptzList()->setCurrentIndex(1);
         p->linkage()->ptzOperation()->setCurrentIndex(3);
         EXPECT_EQ(p->linkage()->ptzList()->currentText(), QStringLiteral("Channel2-Pattern-300"));
       },
       {{Block::kPtzLink + 8, le32(3) + le32(300)}, {Block::kPtzEnabled, byte(1)}}},
      {"None for channel 1 hides the number and keeps it",
       [](CAlarmLinkagePage* p) {
         p->linkage()->ptzOperation()->setCurrentIndex(0);
         EXPECT_EQ(p->linkage()->ptzList()->currentText(), QStringLiteral("Channel1-None"));
         EXPECT_TRUE(p->linkage()->ptzNumber()->isHidden());
       },
       {{Block::kPtzLink, le32(0) + le32(12)}, {Block::kPtzEnabled, byte(1)}}},
      {"number 7 for channel 1",
       [](CAlarmLinkagePage* p) {
         type(p->linkage()->ptzNumber(), "7");
         EXPECT_EQ(p->linkage()->ptzList()->currentText(), QStringLiteral("Channel1-Preset-7"));
       },
       {{Block::kPtzLink, le32(1) + le32(7)}, {Block::kPtzEnabled, byte(1)}}},
      {"Show Message ON over a 2", pick("comboBoxShowMessage", 1), {{Block::kShowMessage, byte(1)}}},
      {"Buzzer OFF", pick("comboBoxBuzzer", 0), {{Block::kBuzzer, byte(0)}}},
      {"Send Email ON", pick("comboBoxSendEmail", 1), {{Block::kSendEmail, byte(1)}}},
      {"Write Log OFF", pick("comboBoxWriteLog", 0), {{Block::kWriteLog, byte(0)}}},
      {"FTP ON", pick("comboBoxFTP", 1), {{Block::kFtp, byte(1)}}},
      {"Phone Report ON", pick("comboBoxPhoneReport", 1), {{Block::kPhoneReport, byte(1)}}},
      {"the alarm off", [](CAlarmLinkagePage* p) { p->enableBox()->setChecked(false); },
       {{20 - 28, byte(0)}}},
      {"sensitivity Lowest", pick("comboBoxSensitivity", 0), {{24 - 28, le32(1)}}, true},
  };
  for (const SPageKind* kind : {&kMasking, &kVideoLoss}) {
    for (const Row& row : rows) {
      if (row.maskingOnly && !kind->masking)
        continue;
      SCOPED_TRACE(std::string(kind->name) + ": " + row.name);
      CAlarmLinkagePage* page = open(*kind, seededRecord(*kind, 7));
      const QByteArray loaded = served();
      row.edit(page);
      QByteArray expected = loaded;
      for (const auto& [offset, bytes] : row.stored) {
        // The page's own fields are given from the masking page's base.
        const int at = offset < 0 ? offset + 28 : kind->base + offset;
        expected = patched(expected, at, bytes);
      }
      EXPECT_EQ(differences(expected, apply()), QString());
    }
  }
}

TEST_F(CAlarmLinkagePagesTest, TheRowsFollowWhatTheRecordOffers)
{
  struct Row {
    const char* name;
    std::function<QByteArray(QByteArray)> patch;
    std::function<void(CAlarmLinkagePage*)> check;
    int emulated = kEmuRecorder;
  };
  const Row rows[] = {
      {"no alarm output: its row hidden, its list empty",
       [](QByteArray r) { return patched(r, 16, le32(0)); },
       [](CAlarmLinkagePage* p) {
         EXPECT_TRUE(child<QLabel>(p, "labelAlarmOut")->isHidden());
         EXPECT_TRUE(child<QLineEdit>(p, "lineEditAlarmOutDelay")->isHidden());
         EXPECT_EQ(p->linkage()->alarmOutList()->count(), 0);
       }},
      {"one channel: no tour row",
       [](QByteArray r) { return patched(r, 8, le32(1) + le32(0)); },
       [](CAlarmLinkagePage* p) {
         EXPECT_TRUE(child<QComboBox>(p, "comboBoxTourChannel")->isHidden());
         EXPECT_FALSE(child<QComboBox>(p, "comboBoxRecordChannel")->isHidden());
         EXPECT_EQ(items(p->linkage()->recordList()), QStringList{"Channel1 Enable"});
       }},
      {"40 channels: 32 items",
       [](QByteArray r) { return patched(r, 8, le32(30) + le32(10)); },
       [](CAlarmLinkagePage* p) {
         EXPECT_EQ(p->linkage()->recordList()->count(), 32);
         EXPECT_EQ(p->linkage()->ptzList()->count(), 32);
       }},
      {"counts that overflow when added: none",
       [](QByteArray r) { return patched(r, 8, le32(0x7FFFFFFF) + le32(0x7FFFFFFF) + le32(-3)); },
       [](CAlarmLinkagePage* p) {
         EXPECT_EQ(p->linkage()->recordList()->count(), 32);
         EXPECT_EQ(p->linkage()->alarmOutList()->count(), 0);
       }},
      {"no record row: hidden, its list still filled",
       [](QByteArray r) { return patched(r, 1, byte(0)); },
       [](CAlarmLinkagePage* p) {
         EXPECT_TRUE(child<QLabel>(p, "labelRecord")->isHidden());
         EXPECT_TRUE(child<QCheckBox>(p, "checkBoxEnableRecord")->isHidden());
         EXPECT_EQ(p->linkage()->recordList()->count(), 4);
       }},
      {"no PTZ, FTP, log, phone or snapshot rows",
       [](QByteArray r) { return patched(r, 0, QByteArray(6, '\0')); },
       [](CAlarmLinkagePage* p) {
         for (const char* name : {"labelPTZLink", "comboBoxPTZActionOpr", "lineEditPTZActivitionParam", "labelFTP",
                                  "comboBoxWriteLog", "labelPMS", "comboBoxSnapshotChannel"})
           EXPECT_TRUE(child<QWidget>(p, name)->isHidden()) << name;
         EXPECT_FALSE(child<QComboBox>(p, "comboBoxShowMessage")->isHidden());
         EXPECT_FALSE(child<QComboBox>(p, "comboBoxBuzzer")->isHidden());
       }},
      {"the alarm off: all but Enable disabled, not the dialog",
       [](QByteArray r) { return patched(r, 20, byte(0)); },
       [](CAlarmLinkagePage* p) {
         for (const char* name : {"comboBoxRecordChannel", "labelRecord", "lineEditRecordDelay",
                                  "comboBoxPTZActionOpr", "comboBoxBuzzer", "labelPeriod"})
           EXPECT_FALSE(child<QWidget>(p, name)->isEnabled()) << name;
         EXPECT_TRUE(p->enableBox()->isEnabled());
         EXPECT_TRUE(p->periodDialog()->isEnabled());
         EXPECT_TRUE(p->periodDialog()->okButton()->isEnabled());
       }},
      {"a camera shows no message row",
       [](QByteArray r) { return r; },
       [](CAlarmLinkagePage* p) {
         EXPECT_EQ(g_configDeviceType, 2);
         EXPECT_TRUE(child<QComboBox>(p, "comboBoxShowMessage")->isHidden());
         EXPECT_TRUE(child<QLabel>(p, "labelShowMessage")->isHidden());
       },
       kEmuCamera},
  };
  for (const SPageKind* kind : {&kMasking, &kVideoLoss}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(kind->name) + ": " + row.name);
      CAlarmLinkagePage* page = open(*kind, row.patch(seededRecord(*kind, 11)), row.emulated);
      row.check(page);
      const QByteArray loaded = served();
      EXPECT_EQ(differences(loaded, apply()), QString());
    }
  }
  // Ticking Enable brings every widget back.
  CAlarmLinkagePage* page = open(kMasking, patched(seededRecord(kMasking, 11), 20, byte(0)));
  page->enableBox()->setChecked(true);
  EXPECT_TRUE(child<QComboBox>(page, "comboBoxRecordChannel")->isEnabled());
  EXPECT_TRUE(child<QComboBox>(page, "comboBoxSensitivity")->isEnabled());
}

TEST_F(CAlarmLinkagePagesTest, ThePeriodDialogCopiesBackOnlyIntoTheRecordItWasOpenedFor)
{
  CAlarmPeriod::setTodaySource([] { return QDate(2026, 12, 21); });  // a Monday
  struct Row {
    const char* name;
    std::function<void(CAlarmLinkagePage*, CAlarmPeriod*)> act;
    bool periodsChange;
  };
  const Row rows[] = {
      {"OK after an edit",
       [](CAlarmLinkagePage*, CAlarmPeriod* d) {
         d->enableBox(0)->setChecked(false);
         type(d->edit(0, CAlarmPeriod::EndMinuteEdit), "7");
         d->okButton()->click();
       },
       true},
      {"Cancel after an edit",
       [](CAlarmLinkagePage*, CAlarmPeriod* d) {
         type(d->edit(0, CAlarmPeriod::EndMinuteEdit), "7");
         d->cancelButton()->click();
       },
       false},
      {"a load while it is open ends it",
       [this](CAlarmLinkagePage* p, CAlarmPeriod* d) {
         type(d->edit(0, CAlarmPeriod::EndMinuteEdit), "7");
         const int loads = p->loadCount();
         p->hide();
         p->show();
         EXPECT_FALSE(d->isVisible());
         EXPECT_TRUE(waitLoaded(p, loads));
         d->okButton()->click();
       },
       false},
      {"another channel bound while it is open ends it",
       [this](CAlarmLinkagePage* p, CAlarmPeriod* d) {
         type(d->edit(0, CAlarmPeriod::EndMinuteEdit), "7");
         hub()->onBindDeviceChannel(m_device, 1);
         EXPECT_FALSE(d->isVisible());
         EXPECT_FALSE(p->canSave());
         d->okButton()->click();
         bind(m_device, 0);
       },
       false},
  };
  for (const SPageKind* kind : {&kMasking, &kVideoLoss}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(kind->name) + ": " + row.name);
      // Monday's four sections as a device would keep them: 08:00 to
      // 12:00 on, the others off; the rest of the week as drawn.
      QByteArray record = seededRecord(*kind, 23);
      const int monday = kind->base + CAlarmLinkageBlock::kPeriods + CAlarmPeriod::kDayBytes;
      for (int section = 0; section < CAlarmPeriod::kRows; ++section) {
        const int at = monday + CAlarmPeriod::kSectionBytes * section;
        record = patched(record, at, le32(section == 0 ? 1 : 0) + le32(8) + le32(0));
        record = patched(record, at + CAlarmPeriod::EndHour, le32(12) + le32(0));
      }
      CAlarmLinkagePage* page = open(*kind, record);
      runDialog([&](CAlarmPeriod* dialog) { row.act(page, dialog); });
      const QByteArray loaded = served();
      const QByteArray sent = apply();
      const QString changed = differences(loaded, sent);
      if (!row.periodsChange) {
        EXPECT_EQ(changed, QString());
        continue;
      }
      // Monday's first section: its enable and end minute.
      EXPECT_EQ(sent.mid(monday, 4), le32(0));
      EXPECT_EQ(sent.mid(monday + CAlarmPeriod::EndMinute, 4), le32(7));
      EXPECT_EQ(differences(patched(patched(loaded, monday, le32(0)), monday + CAlarmPeriod::EndMinute, le32(7)), sent),
                QString());
    }
  }
}

}  // namespace alarm_linkage_pages_test
