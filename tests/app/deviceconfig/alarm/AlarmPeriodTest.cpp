// The alarm period dialog on real widgets: what a load shows and on which
// day, the typing rule, the range check at OK and at a day change, All
// days, what passes through untouched, Cancel, and the chart's pixels.
#include "deviceconfig/alarm/AlarmPeriod.h"

#include "widgets/FancyMessageBox.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QtEndian>

#include <random>

namespace {

// Each test hands the dialog a week of alarm periods as one raw byte block, drives its widgets
// with key presses and clicks, then reads the result from the rows' texts, from single fields or
// from the whole working copy. The helpers below build such blocks by day, section and field, so a
// test states only the times it cares about. A load takes the day it shows from a replaceable
// source of today's date, so that source has to be set before the load. Refusals are read from a
// message box shared by the process, so its text is emptied before the step under test.
constexpr int kWeekBytes = CAlarmPeriod::kWeekBytes;

// 2026-12-20 is a Sunday.
QDate weekday(int day)
{
  return QDate(2026, 12, 20).addDays(day);
}

// The field's enum value is added as it stands, so it is a byte offset inside the section and not
// an index.
int at(int day, int section, CAlarmPeriod::Field field)
{
  return CAlarmPeriod::kDayBytes * day + CAlarmPeriod::kSectionBytes * section + field;
}

// Writes four little-endian bytes in place with no bounds check, so the block must already have
// its full size. The non-const data() detaches the array first, so a copy taken earlier keeps its
// old bytes.
void put(QByteArray& block, int day, int section, CAlarmPeriod::Field field, qint32 value)
{
  qToLittleEndian(value, block.data() + at(day, section, field));
}

// A section: enable, start hour and minute, end hour and minute.
void putSection(QByteArray& block, int day, int section, qint32 enable, qint32 sh, qint32 sm, qint32 eh, qint32 em)
{
  put(block, day, section, CAlarmPeriod::Enable, enable);
  put(block, day, section, CAlarmPeriod::StartHour, sh);
  put(block, day, section, CAlarmPeriod::StartMinute, sm);
  put(block, day, section, CAlarmPeriod::EndHour, eh);
  put(block, day, section, CAlarmPeriod::EndMinute, em);
}

// Every byte drawn, then sections 0..3 given times the range check passes:
// the seconds and sections 4 and 5 keep their random bytes.
QByteArray randomBlock(unsigned seed)
{
  // The standard fixes the output of mt19937, so a seed gives the same block on each run and a
  // failure can be repeated.
  std::mt19937 random(seed);
  QByteArray block(kWeekBytes, '\0');
  for (char& byte : block)
    byte = static_cast<char>(random() & 0xFF);
  // The end hour is one past the begin hour, so a row passes whether or not its random enable is
  // set. Saturday's section 3, for example, runs from 6:13 to 7:23. Day and section can also be
  // told from the numbers themselves.
  for (int day = 0; day < CAlarmPeriod::kDays; ++day) {
    for (int section = 0; section < CAlarmPeriod::kRows; ++section)
      putSection(block, day, section, int(random() % 2), day, 10 + section, day + 1, 20 + section);
  }
  return block;
}

// Selecting the old text makes the first key replace it. Each character arrives as its own key
// event, so a rule applied while typing meets "7" before it meets "75".
void type(QLineEdit* edit, const char* text)
{
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, QLatin1String(text));
}

class CAlarmPeriodTest : public ::testing::Test {
protected:
  // The dialog is a member and is built before SetUp runs, so the picked day counts for the loads
  // that follow and not for the construction. Tests that don't pick a day load on Monday.
  void SetUp() override { pickDay(1); }
  // The source is static and outlives the fixture, so it is emptied here to keep one test's day
  // out of the next.
  void TearDown() override { CAlarmPeriod::setTodaySource({}); }

  // The lambda holds the day by value because it is called during later loads, after this function
  // has returned.
  static void pickDay(int day)
  {
    CAlarmPeriod::setTodaySource([day] { return weekday(day); });
  }
  // Joins a row's begin hour, begin minute, end hour and end minute with spaces, so one comparison
  // such as "8 30 12 45" also shows a side effect on a neighbouring edit.
  QString edits(int row) const
  {
    QStringList texts;
    for (int e = 0; e < 4; ++e)
      texts << m_dialog.edit(row, CAlarmPeriod::Edit(e))->text();
    return texts.join(QLatin1Char(' '));
  }

  CAlarmPeriod m_dialog;
};

TEST_F(CAlarmPeriodTest, ItIsTheFramelessTimePeriodDialog)
{
  EXPECT_EQ(m_dialog.objectName(), QStringLiteral("PeriodSettingDlg"));
  EXPECT_EQ(m_dialog.windowTitle(), QStringLiteral("Time Period Setting"));
  EXPECT_EQ(m_dialog.size(), QSize(611, 467));
  EXPECT_TRUE(m_dialog.windowFlags() & Qt::FramelessWindowHint);
  QStringList items;
  for (int i = 0; i < m_dialog.weekBox()->count(); ++i)
    items << m_dialog.weekBox()->itemText(i);
  EXPECT_EQ(items, (QStringList{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday",
                                "All days"}));
  EXPECT_EQ(m_dialog.edit(0, CAlarmPeriod::BeginHour)->maxLength(), 2);
  // The object names count rows from one, so row 3 carries the suffix 4.
  EXPECT_EQ(m_dialog.edit(3, CAlarmPeriod::EndMinuteEdit)->objectName(), QStringLiteral("lineEditEndMinter4"));
}

TEST_F(CAlarmPeriodTest, ANullLoadShowsZerosAndOkHandsBackZeros)
{
  // The spy exists before the two loads, so a count of one at the end also shows that loading
  // emits nothing.
  QSignalSpy confirmed(&m_dialog, &CAlarmPeriod::getAlarmPeriod);
  // Loading real times first means the zeros must come from the null load and not from the
  // dialog's initial state.
  QByteArray filled = randomBlock(1);
  m_dialog.setTimePreiod(filled.constData());
  m_dialog.setTimePreiod(nullptr);
  for (int row = 0; row < CAlarmPeriod::kRows; ++row) {
    EXPECT_EQ(edits(row), QStringLiteral("0 0 0 0"));
    EXPECT_FALSE(m_dialog.enableBox(row)->isChecked());
  }
  m_dialog.show();
  m_dialog.okButton()->click();
  EXPECT_EQ(confirmed.count(), 1);
  EXPECT_EQ(m_dialog.workingCopy(), QByteArray(kWeekBytes, '\0'));
  EXPECT_FALSE(m_dialog.isVisible());
}

TEST_F(CAlarmPeriodTest, ALoadShowsTodaysWeekday)
{
  QByteArray block(kWeekBytes, '\0');
  // Each day's begin hour is its own index, so the text of row 0 reveals which day was read.
  for (int day = 0; day < CAlarmPeriod::kDays; ++day)
    putSection(block, day, 0, 1, day, 5, 23, 59);
  // The days jump to both ends of the week and then to the middle, so each load has to move the
  // box away from the day before.
  for (int day : {0, 6, 3}) {
    SCOPED_TRACE(day);
    pickDay(day);
    m_dialog.setTimePreiod(block.constData());
    EXPECT_EQ(m_dialog.weekBox()->currentIndex(), day);
    EXPECT_EQ(edits(0), QStringLiteral("%1 5 23 59").arg(day));
    EXPECT_TRUE(m_dialog.enableBox(0)->isChecked());
  }
}

TEST_F(CAlarmPeriodTest, TypingKeepsTimesInRangeAndStoresThemUnderTheShownDay)
{
  QByteArray block(kWeekBytes, '\0');
  putSection(block, 1, 0, 1, 8, 30, 12, 45);
  m_dialog.setTimePreiod(block.constData());
  m_dialog.show();
  struct Row {
    const char* name;
    CAlarmPeriod::Edit edit;
    const char* typed;
    const char* shown;  // the row's four edits after the typing
  };
  // The rows build on each other and can't be reordered. From 8:30 the begin minute becomes 59,
  // then typing 30 as the hour gives 24 and pulls that 59 down to 0. Once the end hour drops from
  // 24 to 5, its minute may be 59 again.
  const Row rows[] = {
      {"75 in a minute: 59", CAlarmPeriod::BeginMinute, "75", "8 59 12 45"},
      {"30 in a begin hour: 24, its minute 0", CAlarmPeriod::BeginHour, "30", "24 0 12 45"},
      {"24 in an end hour: its minute 0", CAlarmPeriod::EndHourEdit, "24", "24 0 24 0"},
      {"beside hour 24 a minute stays 0", CAlarmPeriod::BeginMinute, "30", "24 0 24 0"},
      {"a minus is refused", CAlarmPeriod::EndHourEdit, "-5", "24 0 5 0"},
      {"60 in a minute: 59", CAlarmPeriod::EndMinuteEdit, "60", "24 0 5 59"},
      {"7 and 15", CAlarmPeriod::BeginHour, "7", "7 0 5 59"},
      {"7 and 15", CAlarmPeriod::BeginMinute, "15", "7 15 5 59"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    type(m_dialog.edit(0, row.edit), row.typed);
    EXPECT_EQ(edits(0), QLatin1String(row.shown));
  }
  // 24 with its minute 0 stays so even when the minute is typed after it.
  QLineEdit* endMinute = m_dialog.edit(0, CAlarmPeriod::EndMinuteEdit);
  // Deleting the whole text leaves a 0 in the edit and not an empty string, and that 0 replaces
  // the stored 59.
  endMinute->selectAll();
  QTest::keyClick(endMinute, Qt::Key_Delete);
  EXPECT_EQ(endMinute->text(), QStringLiteral("0"));
  // The row now reads 7:15 to 5:00 and is stored like that: typing limits each number but does not
  // compare begin with end.
  EXPECT_EQ(m_dialog.field(1, 0, CAlarmPeriod::StartHour), 7);
  EXPECT_EQ(m_dialog.field(1, 0, CAlarmPeriod::StartMinute), 15);
  EXPECT_EQ(m_dialog.field(1, 0, CAlarmPeriod::EndHour), 5);
  EXPECT_EQ(m_dialog.field(1, 0, CAlarmPeriod::EndMinute), 0);
  EXPECT_EQ(m_dialog.field(2, 0, CAlarmPeriod::StartHour), 0);  // Tuesday untouched
}

TEST_F(CAlarmPeriodTest, OkRefusesAnEnabledRowThatEndsBeforeItBegins)
{
  struct Row {
    const char* name;
    qint32 enable;
    qint32 sh, sm, eh, em;
    bool accepted;
    int section = 0;
  };
  // Only an end strictly before its begin is refused, so equal times pass. 9:59 is 599 minutes and
  // 10:00 is 600, a difference of one minute. The last case puts the bad times in section 3 to
  // show that the check reaches the bottom row.
  const Row rows[] = {
      {"08:00 to 08:00", 1, 8, 0, 8, 0, true},
      {"10:00 to 09:59", 1, 10, 0, 9, 59, false},
      {"10:00 to 09:59, unchecked", 0, 10, 0, 9, 59, true},
      {"in the last row", 1, 23, 1, 23, 0, false, 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QByteArray block(kWeekBytes, '\0');
    putSection(block, 1, row.section, row.enable, row.sh, row.sm, row.eh, row.em);
    m_dialog.setTimePreiod(block.constData());
    // Without this, an accepted case would still find the text left by the refusal before it.
    FancyMessageBox::instance()->setText(QString());
    // A new spy for each case starts its count at zero again.
    QSignalSpy confirmed(&m_dialog, &CAlarmPeriod::getAlarmPeriod);
    m_dialog.show();
    m_dialog.okButton()->click();
    EXPECT_EQ(confirmed.count(), row.accepted ? 1 : 0);
    EXPECT_EQ(m_dialog.isVisible(), !row.accepted);
    EXPECT_EQ(FancyMessageBox::instance()->text(),
              row.accepted ? QString() : QStringLiteral("begin time bigger than the end time"));
    // A refused OK leaves the dialog open, so it is hidden here to let the next case start from a
    // closed one.
    m_dialog.hide();
  }
}

TEST_F(CAlarmPeriodTest, AllDaysStoresIntoEveryDayAndLeavesSectionsFourAndFiveAsTheyCame)
{
  const QByteArray loaded = randomBlock(7);
  m_dialog.setTimePreiod(loaded.constData());
  m_dialog.show();
  // Today is Monday, whose second section would read "1 11 2 21"; the switch to All days must
  // bring Sunday's times into the rows.
  m_dialog.weekBox()->setCurrentIndex(CAlarmPeriod::kAllDays);
  EXPECT_EQ(edits(1), QStringLiteral("0 11 1 21"));  // Sunday's second section
  type(m_dialog.edit(1, CAlarmPeriod::EndHourEdit), "9");
  // The typed hour is in all seven days at once, before OK is clicked.
  for (int day = 0; day < CAlarmPeriod::kDays; ++day)
    EXPECT_EQ(m_dialog.field(day, 1, CAlarmPeriod::EndHour), 9) << day;
  QSignalSpy confirmed(&m_dialog, &CAlarmPeriod::getAlarmPeriod);
  m_dialog.okButton()->click();
  ASSERT_EQ(confirmed.count(), 1);
  const QByteArray back = m_dialog.workingCopy();
  for (int day = 0; day < CAlarmPeriod::kDays; ++day) {
    // The block holds six sections a day while the dialog shows four, so the last two can only
    // pass through.
    for (int section = 0; section < 6; ++section) {
      const int first = at(day, section, CAlarmPeriod::Enable);
      if (section >= CAlarmPeriod::kRows) {
        EXPECT_EQ(back.mid(first, 28), loaded.mid(first, 28)) << day << " " << section;
        continue;
      }
      // Not just the typed hour but the enable and times of all four shown rows now equal
      // Sunday's, although the loaded days differed.
      for (CAlarmPeriod::Field field : {CAlarmPeriod::Enable, CAlarmPeriod::StartHour, CAlarmPeriod::StartMinute,
                                        CAlarmPeriod::EndHour, CAlarmPeriod::EndMinute})
        EXPECT_EQ(m_dialog.field(day, section, field), m_dialog.field(0, section, field)) << day << " " << section;
      // The seconds, at 12 and 24, as they came.
      EXPECT_EQ(back.mid(first + 12, 4), loaded.mid(first + 12, 4));
      EXPECT_EQ(back.mid(first + 24, 4), loaded.mid(first + 24, 4));
    }
  }
}

TEST_F(CAlarmPeriodTest, AnEditOfOneDayChangesOnlyItsFieldsAndCancelChangesNothing)
{
  const QByteArray loaded = randomBlock(9);
  m_dialog.setTimePreiod(loaded.constData());
  m_dialog.show();
  // Monday's third section was loaded as 1:12 to 2:22, so a begin hour of 0 is a real change and
  // still a valid period.
  type(m_dialog.edit(2, CAlarmPeriod::BeginHour), "0");
  QByteArray expected = loaded;
  // The block expected differs from the loaded one in this field alone, so comparing all the bytes
  // would catch a stray write to another day, section or second.
  put(expected, 1, 2, CAlarmPeriod::StartHour, 0);
  EXPECT_EQ(m_dialog.workingCopy(), expected);

  QSignalSpy confirmed(&m_dialog, &CAlarmPeriod::getAlarmPeriod);
  // A second change is pending when Cancel is clicked, and both it and the typed hour have to be
  // undone.
  m_dialog.enableBox(0)->toggle();
  m_dialog.cancelButton()->click();
  EXPECT_EQ(confirmed.count(), 0);
  EXPECT_FALSE(m_dialog.isVisible());
  EXPECT_EQ(m_dialog.workingCopy(), loaded);
}

TEST_F(CAlarmPeriodTest, AFailedDayChangeKeepsTheShownDayAndItsRows)
{
  QByteArray block(kWeekBytes, '\0');
  putSection(block, 2, 0, 1, 1, 0, 2, 0);
  m_dialog.setTimePreiod(block.constData());
  m_dialog.show();
  // The range check passes over unchecked rows, so the row has to be enabled for 10:00 to 9:00 to
  // block the day change.
  m_dialog.enableBox(0)->setChecked(true);
  type(m_dialog.edit(0, CAlarmPeriod::BeginHour), "10");
  type(m_dialog.edit(0, CAlarmPeriod::EndHourEdit), "9");
  FancyMessageBox::instance()->setText(QString());
  m_dialog.weekBox()->setCurrentIndex(2);
  // The box itself must go back to Monday, or it would name one day while the rows belong to
  // another.
  EXPECT_EQ(m_dialog.weekBox()->currentIndex(), 1);
  EXPECT_EQ(FancyMessageBox::instance()->text(), QStringLiteral("begin time bigger than the end time"));
  EXPECT_EQ(edits(0), QStringLiteral("10 0 9 0"));
  // The next keystroke still goes to Monday; Tuesday keeps its section.
  type(m_dialog.edit(0, CAlarmPeriod::EndMinuteEdit), "5");
  EXPECT_EQ(m_dialog.field(1, 0, CAlarmPeriod::EndMinute), 5);
  EXPECT_EQ(m_dialog.field(2, 0, CAlarmPeriod::StartHour), 1);
  EXPECT_EQ(m_dialog.field(2, 0, CAlarmPeriod::EndMinute), 0);
  // A load shows its block whatever the rows held.
  pickDay(2);
  // Monday's row holds 10:00 to 9:05, which would block a change through the box, yet the load
  // still moves to Tuesday.
  m_dialog.setTimePreiod(block.constData());
  EXPECT_EQ(m_dialog.weekBox()->currentIndex(), 2);
  EXPECT_EQ(edits(0), QStringLiteral("1 0 2 0"));
}

TEST_F(CAlarmPeriodTest, LoadedNegativeTimesAreShownAndKept)
{
  QByteArray block(kWeekBytes, '\0');
  putSection(block, 1, 0, 0, -5, 0, 3, 0);
  m_dialog.setTimePreiod(block.constData());
  EXPECT_EQ(edits(0), QStringLiteral("-5 0 3 0"));
  m_dialog.show();
  // Typing in the second row makes the dialog store while the first still shows -5. A store that
  // forced other rows into the typing range would lose that value.
  type(m_dialog.edit(1, CAlarmPeriod::EndHourEdit), "4");
  EXPECT_EQ(m_dialog.field(1, 0, CAlarmPeriod::StartHour), -5);
}

TEST_F(CAlarmPeriodTest, TheChartDrawsEnabledSectionsUpToTheRightEdge)
{
  QByteArray block(kWeekBytes, '\0');
  putSection(block, 0, 0, 1, 22, 0, 24, 0);  // Sunday 22:00 to 24:00
  putSection(block, 1, 0, 1, 10, 0, 9, 0);   // Monday ends before it begins
  putSection(block, 2, 0, 0, 0, 0, 24, 0);   // Tuesday all day, but not enabled
  m_dialog.setTimePreiod(block.constData());
  m_dialog.show();
  const QRect chart = m_dialog.chartRect();
  // The pixel positions below need a chart of some width, so the test stops here if there is none.
  ASSERT_GT(chart.width(), 100);
  // Chart coordinates are used directly as image coordinates, which needs a device pixel ratio of
  // 1.
  const QImage image = m_dialog.grab().toImage();
  const int rowHeight = chart.height() / 7;
  // Gives the middle of a day's band, away from the row lines and the short ticks.
  const auto band = [&](int day) { return chart.top() + day * rowHeight + rowHeight / 2; };
  const QColor green(0, 128, 0);
  // 22:00 is minute 1320 of 1440, so a chart 480 pixels wide would start the bar 440 pixels in.
  // Multiplying before dividing keeps the integer result from falling to zero.
  const int start = chart.left() + chart.width() * (22 * 60) / 1440;
  // QRect::right() is the last pixel inside the rectangle, so a bar that ends at 24:00 has to
  // cover it.
  EXPECT_EQ(image.pixelColor(chart.right(), band(0)), green);
  EXPECT_EQ(image.pixelColor(start, band(0)), green);
  EXPECT_EQ(image.pixelColor(start - 1, band(0)), QColor(Qt::white));
  for (int day : {1, 2}) {
    // The scan leaves out the outermost pixel on each side, where the frame may be, and stops at
    // the first green pixel to report one failure per day.
    for (int x = chart.left() + 1; x < chart.right(); ++x) {
      if (image.pixelColor(x, band(day)) == green) {
        ADD_FAILURE() << "green at " << x << " on day " << day;
        break;
      }
    }
  }
  // The frame: black row lines and a tick at each two hours.
  EXPECT_EQ(image.pixelColor(chart.left() + 5, chart.top()), QColor(Qt::black));
  // A twelfth of the width is two hours. The tick is probed in Monday's band, which has no bar: 3
  // pixels below the row line it is black, and by 10 pixels it has ended.
  const int tick = chart.left() + chart.width() / 12;
  EXPECT_EQ(image.pixelColor(tick, chart.top() + rowHeight + 3), QColor(Qt::black));
  EXPECT_EQ(image.pixelColor(tick, chart.top() + rowHeight + 10), QColor(Qt::white));
}

}  // namespace
