// The record and snapshot schedule pages over the real core and the device
// emulator: the day they open on, what each save path stores (a device's
// 24:00 and other values no edit shows go back as they came; an edited
// 23:59 is the end of the day), day switches, the checks of each mode, the
// feature bytes, and the snapshot page's picture count.
#include "deviceconfig/DeviceConfigTestSupport.h"

#include "deviceconfig/DeviceConfigWidget.h"
#include "deviceconfig/framework/ConfigFunctionId.h"
#include "deviceconfig/framework/DeviceConfigPanel.h"
#include "deviceconfig/framework/ConfigToday.h"
#include "deviceconfig/storage/RecordConfig.h"
#include "deviceconfig/storage/SnapConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimeEdit>
#include <QToolButton>
#include <QtEndian>

namespace schedule_config_test {

using S = CScheduleConfigBase;
constexpr int kRecordBlock = 0x2005;
constexpr int kSnapBlock = 0x2006;

struct SLayout {
  int size, mode, sections, masks;
};
constexpr SLayout kRecord{CRecordConfig::kRecordSize, CRecordConfig::kRecordMode, CRecordConfig::kSections,
                          CRecordConfig::kTypeMasks};
constexpr SLayout kSnap{CSnapConfig::kRecordSize, CSnapConfig::kRecordMode, CSnapConfig::kSections,
                        CSnapConfig::kTypeMasks};

void put(QByteArray& r, int offset, qint32 value)
{
  qToLittleEndian(value, r.data() + offset);
}

qint32 get(const QByteArray& r, int offset)
{
  return qFromLittleEndian<qint32>(r.constData() + offset);
}

int sectionAt(const SLayout& l, int day, int section)
{
  return l.sections + 168 * day + 28 * section;
}

int maskAt(const SLayout& l, int day, int section)
{
  return l.masks + 4 * (6 * day + section);
}

void setSection(QByteArray& r, const SLayout& l, int day, int section, QTime begin, qint32 endHour, qint32 endMinute,
                qint32 mask)
{
  const int at = sectionAt(l, day, section);
  put(r, at + S::kStartHour, begin.hour());
  put(r, at + S::kStartMinute, begin.minute());
  put(r, at + S::kEndHour, endHour);
  put(r, at + S::kEndMinute, endMinute);
  put(r, maskAt(l, day, section), mask);
}

// Every day alike: 08:00-12:00 general, 13:00-24:00 detect; the words and
// seconds no field names hold marks of their own, which must come back.
QByteArray week(const SLayout& l, qint32 mode)
{
  QByteArray r(l.size, '\0');
  for (int day = 0; day < S::kDays; ++day) {
    setSection(r, l, day, 0, QTime(8, 0), 12, 0, 1);
    setSection(r, l, day, 1, QTime(13, 0), 24, 0, 4);
    for (int section = 0; section < S::kSections; ++section) {
      put(r, sectionAt(l, day, section), 0x11);
      put(r, sectionAt(l, day, section) + 12, 7);
      put(r, sectionAt(l, day, section) + 24, 9);
    }
  }
  put(r, l.mode, mode);
  return r;
}

QByteArray recordWeek(qint32 mode = S::ModeAuto)
{
  QByteArray r = week(kRecord, mode);
  for (int feature : {0, 1, 2})
    r[feature] = 1;
  put(r, CRecordConfig::kPreRecordSeconds, 5);
  put(r, CRecordConfig::kRecordLengthMinutes, 60);
  r[CRecordConfig::kRedundancy] = 1;
  r[1368] = 0x5A;  // a byte the page does not own
  return r;
}

// 2026-12-20 is a Sunday.
QDate dayOfWeek(int day)
{
  return QDate(2026, 12, 20).addDays(day);
}

}  // namespace schedule_config_test

using namespace schedule_config_test;

class CScheduleConfigTest : public CDeviceConfigTest {
protected:
  void TearDown() override
  {
    CConfigToday::setSource({});
    CDeviceConfigTest::TearDown();
  }

  static void setToday(int day)
  {
    CConfigToday::setSource([day] { return dayOfWeek(day); });
  }

  // The page of the function with the record held by the recorder's channel 0
  // (the record page) or the camera (the snapshot page).
  template <typename Page>
  Page* show(const QByteArray& held)
  {
    const bool record = std::is_same_v<Page, CRecordConfig>;
    const int emulated = record ? kEmuRecorder : kEmuCamera;
    if (!m_bound) {
      bind(device(emulated), 0);
      m_bound = true;
    }
    EXPECT_EQ(writeRecord(device(emulated), 0, record ? CFG_TYPE_RECORD : CFG_TYPE_SNAPSHOT, held), 1);
    hub()->onReturnMainPanel();
    EXPECT_TRUE(open(record ? ConfigFuncRecord : ConfigFuncSnap));
    return qobject_cast<Page*>(hub()->currentPage());
  }

  // What a click on the button sends; empty when nothing went.
  QByteArray sent(QToolButton* button, bool record = true)
  {
    const int emulated = record ? kEmuRecorder : kEmuCamera;
    const size_t mark = writeMark();
    button->click();
    SDevEmuConfigWrite write;
    if (CDevEmuWorld::Instance().ConfigWrites().size() == mark) {
      // A save is on its way only when the page sent it; a read posted now
      // answers after it.
      readRecord(device(emulated), 0, record ? CFG_TYPE_RECORD : CFG_TYPE_SNAPSHOT,
                 record ? kRecord.size : kSnap.size);
      if (noWriteSince(mark))
        return QByteArray();
    }
    EXPECT_TRUE(waitWrite(emulated, record ? kRecordBlock : kSnapBlock, mark, &write));
    return write.data;
  }

  bool m_bound = false;
};

TEST_F(CScheduleConfigTest, AWeekOfEqualDaysOpensOnAllDaysAndSavesIntoEveryDay)
{
  setToday(3);
  CRecordConfig* page = show<CRecordConfig>(recordWeek());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->weekBox()->currentIndex(), S::kAllDays);
  EXPECT_EQ(page->weekBox()->currentText(), QStringLiteral("All days"));
  EXPECT_EQ(page->shownDay(), S::kAllDays);
  EXPECT_EQ(page->beginEdit(1)->time(), QTime(13, 0));
  EXPECT_EQ(page->endEdit(1)->time(), QTime(23, 59));
  EXPECT_TRUE(page->tick(1, S::Detect)->isChecked());
  EXPECT_FALSE(page->tick(1, S::General)->isChecked());
  EXPECT_EQ(differences(recordWeek(), sent(page->applyButton())), QString());

  page->beginEdit(0)->setTime(QTime(9, 30));
  page->tick(1, S::Alarm)->setChecked(true);
  QByteArray expected = recordWeek();
  for (int day = 0; day < S::kDays; ++day) {
    put(expected, sectionAt(kRecord, day, 0) + S::kStartHour, 9);
    put(expected, sectionAt(kRecord, day, 0) + S::kStartMinute, 30);
    put(expected, maskAt(kRecord, day, 1), 4 + 2);
  }
  EXPECT_EQ(differences(expected, sent(page->applyButton())), QString());
}

TEST_F(CScheduleConfigTest, AWeekOfDifferentDaysOpensOnToday)
{
  QByteArray held = recordWeek();
  setSection(held, kRecord, 5, 2, QTime(1, 0), 2, 0, 1);
  for (const auto& [today, name] : {std::pair{0, "Sunday"}, std::pair{3, "Wednesday"}}) {
    SCOPED_TRACE(name);
    setToday(today);
    CRecordConfig* page = show<CRecordConfig>(held);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->weekBox()->currentIndex(), today);
    EXPECT_EQ(page->weekBox()->currentText(), QLatin1String(name));
    EXPECT_EQ(page->shownDay(), today);
  }
}

TEST_F(CScheduleConfigTest, EndsAndTimesLeftAsShownGoBackAsTheDeviceSentThem)
{
  setToday(1);
  QByteArray held = recordWeek();
  // Monday: the device's own 23:59, and a section no edit can show.
  setSection(held, kRecord, 1, 2, QTime(20, 0), 23, 59, 1);
  const int odd = sectionAt(kRecord, 1, 3);
  put(held, odd + S::kStartHour, 30);
  put(held, odd + S::kStartMinute, 70);
  put(held, odd + S::kEndHour, -1);
  // No tick: the bit of value 8 is none of theirs and stays.
  put(held, maskAt(kRecord, 1, 3), 8);
  CRecordConfig* page = show<CRecordConfig>(held);
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->shownDay(), 1);
  EXPECT_EQ(page->endEdit(1)->time(), QTime(23, 59));
  EXPECT_EQ(page->endEdit(2)->time(), QTime(23, 59));
  EXPECT_EQ(page->beginEdit(3)->time(), QTime(23, 59));
  EXPECT_EQ(differences(held, sent(page->applyButton())), QString()) << "a single day";

  // A day switch stores Monday as shown; an end typed as 23:59 is the day's end.
  page->endEdit(0)->setTime(QTime(23, 59));
  page->weekBox()->setCurrentIndex(2);
  QByteArray expected = held;
  put(expected, sectionAt(kRecord, 1, 0) + S::kEndHour, 24);
  put(expected, sectionAt(kRecord, 1, 0) + S::kEndMinute, 0);
  EXPECT_EQ(differences(expected, QByteArray(page->buffer(), kRecord.size)), QString()) << "the switch";
  EXPECT_EQ(differences(expected, sent(page->applyButton())), QString()) << "the save after the switch";
}

TEST_F(CScheduleConfigTest, ADaySwitchStoresTheShownDayFirstAndShowsTheNewOne)
{
  setToday(1);
  QByteArray held = recordWeek();
  setSection(held, kRecord, 0, 0, QTime(5, 0), 6, 0, 2);  // Sunday differs
  CRecordConfig* page = show<CRecordConfig>(held);
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->shownDay(), 1);
  page->weekBox()->setCurrentIndex(2);
  page->beginEdit(0)->setTime(QTime(7, 15));
  page->weekBox()->setCurrentIndex(3);
  EXPECT_EQ(page->beginEdit(0)->time(), QTime(8, 0));
  page->beginEdit(0)->setTime(QTime(6, 45));
  QByteArray expected = held;
  put(expected, sectionAt(kRecord, 2, 0) + S::kStartHour, 7);
  put(expected, sectionAt(kRecord, 2, 0) + S::kStartMinute, 15);
  put(expected, sectionAt(kRecord, 3, 0) + S::kStartHour, 6);
  put(expected, sectionAt(kRecord, 3, 0) + S::kStartMinute, 45);
  EXPECT_EQ(differences(expected, sent(page->applyButton())), QString());

  // To "All days": Sunday's values show.
  page->weekBox()->setCurrentIndex(S::kAllDays);
  EXPECT_EQ(page->beginEdit(0)->time(), QTime(5, 0));
  EXPECT_TRUE(page->tick(0, S::Alarm)->isChecked());
  // From "All days" to Monday: what "All days" showed goes into every day first.
  page->beginEdit(1)->setTime(QTime(14, 10));
  page->weekBox()->setCurrentIndex(1);
  EXPECT_EQ(page->beginEdit(0)->time(), QTime(5, 0));
  EXPECT_EQ(page->beginEdit(1)->time(), QTime(14, 10));
  const QByteArray buffer(page->buffer(), kRecord.size);
  for (int day = 0; day < S::kDays; ++day) {
    EXPECT_EQ(buffer.mid(sectionAt(kRecord, day, 0), 168), buffer.mid(sectionAt(kRecord, 0, 0), 168)) << day;
    EXPECT_EQ(get(buffer, sectionAt(kRecord, day, 1) + S::kStartMinute), 10) << day;
  }
}

TEST_F(CScheduleConfigTest, TheChecksOfEachModeDecideWhetherTheSaveGoes)
{
  setToday(1);
  struct Row {
    const char* name;
    qint32 mode;
    QTime begin, end;
    qint32 mask;
    const char* recordLength;  // typed; null: as loaded
    const char* toast;         // a refusal; empty: the save goes
    int hiddenSection = -1;    // the reversed section instead of the first
  };
  const Row rows[] = {
      {"Manual takes a reversed section", S::ModeManual, QTime(10, 0), QTime(9, 0), 1, nullptr, ""},
      {"Close takes a reversed section", S::ModeClosed, QTime(10, 0), QTime(9, 0), 4, nullptr, ""},
      {"Auto refuses a reversed ticked section", S::ModeAuto, QTime(10, 0), QTime(9, 0), 2, nullptr,
       "begin time bigger than or equal to the end time"},
      {"Auto takes a reversed section without a tick", S::ModeAuto, QTime(10, 0), QTime(9, 0), 0, nullptr, ""},
      {"Auto refuses a ticked section that ends where it begins", S::ModeAuto, QTime(8, 0), QTime(8, 0), 1, nullptr,
       "begin time bigger than or equal to the end time"},
      {"Auto takes a hidden reversed section as it came", S::ModeAuto, QTime(10, 0), QTime(9, 0), 1, nullptr, "", 4},
      {"an empty record length, even under Close", S::ModeClosed, QTime(8, 0), QTime(9, 0), 1, "",
       "record length can't empty"},
      {"a record length of 0", S::ModeAuto, QTime(8, 0), QTime(9, 0), 1, "0", "record length can't  equal zero"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QByteArray held = recordWeek(row.mode);
    const int section = row.hiddenSection >= 0 ? row.hiddenSection : 0;
    setSection(held, kRecord, 1, section, row.begin, row.end.hour(), row.end.minute(), row.mask);
    CRecordConfig* page = show<CRecordConfig>(held);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->beginEdit(0)->isEnabled(), row.mode == S::ModeAuto);
    if (row.recordLength)
      retypeText(page->recordLengthEdit(), QLatin1String(row.recordLength));
    clearToast();
    const QByteArray written = sent(page->okButton());
    if (*row.toast) {
      EXPECT_EQ(toast(), QLatin1String(row.toast));
      EXPECT_TRUE(written.isEmpty());
      EXPECT_EQ(hub()->currentPage(), static_cast<QWidget*>(page)) << "a refused OK stays";
    } else {
      // The toast that follows is the save's result.
      EXPECT_FALSE(toast().contains(QLatin1String("time")) || toast().contains(QLatin1String("record length")));
      EXPECT_EQ(differences(held, written), QString());
      EXPECT_EQ(hub()->currentPage(), static_cast<QWidget*>(hub()->panel())) << "OK returns";
    }
  }
  // Cancel returns without a save.
  CRecordConfig* page = show<CRecordConfig>(recordWeek());
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(sent(page->cancelButton()).isEmpty());
  EXPECT_EQ(hub()->currentPage(), static_cast<QWidget*>(hub()->panel()));
}

TEST_F(CScheduleConfigTest, AnUnknownModeAndHiddenFeaturesStayAsTheyAre)
{
  setToday(1);
  QByteArray first = recordWeek(S::ModeManual);
  first[0] = 0;  // no alarm column
  first[1] = 0;  // no SD
  CRecordConfig* page = show<CRecordConfig>(first);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->alarmHeading()->isHidden());
  EXPECT_TRUE(page->tick(0, S::Alarm)->isHidden());
  EXPECT_TRUE(page->sdBox()->isHidden());
  EXPECT_FALSE(page->usbBox()->isHidden());
  EXPECT_FALSE(page->tick(0, S::General)->isEnabled());
  EXPECT_TRUE(page->modeButton(S::ModeManual)->isChecked());

  // Mode 3 is none of the three: the sections stay as the last mode left
  // them, and it goes back as it came; the features do not come back.
  const QByteArray second = recordWeek(3);
  page = show<CRecordConfig>(second);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->alarmHeading()->isHidden());
  EXPECT_TRUE(page->tick(3, S::Alarm)->isHidden());
  EXPECT_TRUE(page->sdBox()->isHidden());
  EXPECT_FALSE(page->tick(0, S::General)->isEnabled());
  EXPECT_TRUE(page->modeButton(S::ModeManual)->isChecked());
  EXPECT_EQ(differences(second, sent(page->applyButton())), QString());

  // Auto enables the sections and the day box, and is what the save sends.
  page->modeButton(S::ModeAuto)->click();
  EXPECT_TRUE(page->tick(0, S::General)->isEnabled());
  EXPECT_TRUE(page->weekBox()->isEnabled());
  QByteArray expected = second;
  put(expected, CRecordConfig::kRecordMode, S::ModeAuto);
  EXPECT_EQ(differences(expected, sent(page->applyButton())), QString());
  page->modeButton(S::ModeClosed)->click();
  EXPECT_FALSE(page->weekBox()->isEnabled());
  EXPECT_FALSE(page->endEdit(3)->isEnabled());
}

TEST_F(CScheduleConfigTest, TheSnapshotPageKeepsOneToThreePicturesAndItsOwnOffsets)
{
  setToday(1);
  QByteArray held = week(kSnap, S::ModeAuto);
  setSection(held, kSnap, 0, 0, QTime(5, 0), 6, 0, 2);  // Sunday differs
  put(held, 4, 0x01020304);                            // a word the page does not own
  CSnapConfig* page = show<CSnapConfig>(held);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->shownDay(), 1);
  // The device's 0 shows as 1 and is saved as 1.
  EXPECT_EQ(page->preSnapEdit()->text(), QStringLiteral("1"));
  EXPECT_TRUE(page->findChild<QToolButton*>(QStringLiteral("toolButtonSnapSetting"))->isHidden());
  EXPECT_TRUE(page->findChild<QLabel*>(QStringLiteral("labelSnap"))->isHidden());
  EXPECT_FALSE(page->alarmHeading()->isHidden());
  QByteArray expected = held;
  put(expected, 0, 1);
  EXPECT_EQ(differences(expected, sent(page->applyButton(), false)), QString());

  typeKeys(page->preSnapEdit(), QStringLiteral("9"));
  EXPECT_EQ(page->preSnapEdit()->text(), QStringLiteral("3"));
  page->preSnapEdit()->clear();
  EXPECT_EQ(page->preSnapEdit()->text(), QStringLiteral("1"));
  // Typed over the whole text: an empty box would turn into 1 at once.
  page->preSnapEdit()->setFocus();
  page->preSnapEdit()->selectAll();
  typeKeys(page->preSnapEdit(), QStringLiteral("2"));
  EXPECT_EQ(page->preSnapEdit()->text(), QStringLiteral("2"));
  page->beginEdit(0)->setTime(QTime(7, 0));
  put(expected, 0, 2);
  put(expected, sectionAt(kSnap, 1, 0) + S::kStartHour, 7);
  EXPECT_EQ(differences(expected, sent(page->applyButton(), false)), QString());
}

TEST_F(CScheduleConfigTest, TheTabOrderFollowsTheReadingOrder)
{
  setToday(1);
  CRecordConfig* page = show<CRecordConfig>(recordWeek());
  ASSERT_NE(page, nullptr);
  QList<QWidget*> order;
  for (QWidget* next = page->weekBox(); next && order.size() < 40; next = next->nextInFocusChain()) {
    // The page's own widgets, not the editors inside a time edit.
    if (next->parentWidget() == page && next->focusPolicy() & Qt::TabFocus && next->isVisibleTo(page))
      order << next;
    if (next == page->cancelButton())
      break;
  }
  const QList<QWidget*> expected = {page->weekBox(), page->beginEdit(0), page->endEdit(0), page->tick(0, S::General)};
  EXPECT_EQ(order.mid(0, 4), expected);
  const int mode = int(order.indexOf(page->modeButton(S::ModeClosed)));
  ASSERT_GE(mode, 0);
  const QList<QWidget*> rest = {page->recordLengthEdit(), page->preRecordEdit(), page->redundancyBox(),
                                page->sdBox(),           page->usbBox(),        page->applyButton(),
                                page->okButton(),        page->cancelButton()};
  EXPECT_EQ(order.mid(mode + 1), rest);
}
