// The daylight-saving dialog on real widgets: how it shows the two rules,
// what OK gives back, and the switch between week and date.
#include "deviceconfig/general/DSTSettingDlg.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QRadioButton>
#include <QTimeEdit>
#include <QToolButton>

namespace {

// Arguments run in the order text() prints them. In these tests a week of 0 marks a rule by date
// and day is the day of the month; otherwise day is a weekday with Sunday as 0, so (2024, 3, 5, 0,
// 2, 0) is the last Sunday of March at 02:00.
SDstRule rule(qint32 year, qint32 month, qint32 week, qint32 day, qint32 hour, qint32 minute)
{
  SDstRule made;
  made.year = year;
  made.month = month;
  made.week = week;
  made.day = day;
  made.hour = hour;
  made.minute = minute;
  return made;
}

// Joins the six fields so that one comparison covers a whole rule and a failure prints both sides
// in full.
std::string text(const SDstRule& r)
{
  return QStringLiteral("(%1, %2, %3, %4, %5, %6)")
      .arg(r.year).arg(r.month).arg(r.week).arg(r.day).arg(r.hour).arg(r.minute).toStdString();
}

// OK as the page runs it: the dialog collects, then the page reads back.
void ok(CDSTSettingDlg& dialog, SDstRule* start, SDstRule* end)
{
  dialog.onSaveConfig();
  dialog.readBack(start, end);
}

TEST(CDSTSettingDlgTest, RulesByWeekShowTheirMonthWeekAndDayAndComeBackAsTheyWere)
{
  CDSTSettingDlg dialog;
  const SDstRule start = rule(2024, 3, 5, 0, 2, 0);
  const SDstRule end = rule(2024, 10, 5, 0, 3, 0);
  dialog.fill(start, end);
  EXPECT_TRUE(dialog.weekButton()->isChecked());
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("DST Setting"));
  EXPECT_EQ(dialog.size(), QSize(521, 234));
  const int begin = CDSTSettingDlg::kBeginRow;
  EXPECT_EQ(dialog.monthBox(begin)->currentText(), QStringLiteral("March"));
  EXPECT_EQ(dialog.indexBox(begin)->currentText(), QStringLiteral("Last"));
  EXPECT_EQ(dialog.weekdayBox(begin)->currentText(), QStringLiteral("Sunday"));
  EXPECT_EQ(dialog.timeEdit(begin)->time(), QTime(2, 0));
  EXPECT_EQ(dialog.timeEdit(begin)->displayFormat(), QStringLiteral("hh:mm"));
  EXPECT_EQ(dialog.monthBox(CDSTSettingDlg::kEndRow)->currentText(), QStringLiteral("October"));
  // The dialog is not shown here, so isVisible() would be false for either editor; isHidden()
  // tells which one the dialog has put away.
  EXPECT_TRUE(dialog.dateEdit(begin)->isHidden());
  EXPECT_FALSE(dialog.monthBox(begin)->isHidden());
  SDstRule back;
  SDstRule backEnd;
  // No widget was touched since fill(), so both rules must come back field by field.
  ok(dialog, &back, &backEnd);
  EXPECT_EQ(text(back), text(start));
  EXPECT_EQ(text(backEnd), text(end));
}

TEST(CDSTSettingDlgTest, RulesByDateShowTheDateOrTheFallbackOfThisYear)
{
  struct Row {
    const char* name;
    SDstRule start;
    QDate shown;
  };
  const int year = QDate::currentDate().year();
  const Row rows[] = {
      {"31 March", rule(2024, 3, 0, 31, 2, 0), QDate(2024, 3, 31)},
      {"30 February is no date: 1 May of this year", rule(2024, 2, 0, 30, 2, 0), QDate(year, 5, 1)},
      {"day 0 counts as the first", rule(2024, 6, 0, 0, 2, 0), QDate(2024, 6, 1)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CDSTSettingDlg dialog;
    // The end rule is 31 February in each pass, so its row falls back to 1 October whatever the
    // start rule shows.
    dialog.fill(row.start, rule(2024, 2, 0, 31, 3, 0));
    EXPECT_TRUE(dialog.dateButton()->isChecked());
    EXPECT_EQ(dialog.dateEdit(CDSTSettingDlg::kBeginRow)->date(), row.shown);
    EXPECT_EQ(dialog.dateEdit(CDSTSettingDlg::kEndRow)->date(), QDate(year, 10, 1));
    EXPECT_TRUE(dialog.monthBox(CDSTSettingDlg::kBeginRow)->isHidden());
  }
}

TEST(CDSTSettingDlgTest, AnEditedRowIsCollectedAndAnUneditedOneKeepsItsRule)
{
  CDSTSettingDlg dialog;
  // Both rows open by the start rule's kind: the end rule's week field of 2
  // is lost only when its row is edited.
  const SDstRule start = rule(2024, 3, 0, 31, 2, 0);
  const SDstRule end = rule(2024, 10, 2, 9, 3, 0);
  dialog.fill(start, end);
  SDstRule back;
  SDstRule backEnd;
  ok(dialog, &back, &backEnd);
  // The row displays a date, yet week 2 and day 9 survive, because an unedited row hands back the
  // rule it was filled with.
  EXPECT_EQ(text(backEnd), text(end));
  // A change of the time alone counts as an edit of the whole row: it is then collected as a date,
  // which sets week to 0. The begin row stays unedited and keeps its rule.
  dialog.timeEdit(CDSTSettingDlg::kEndRow)->setTime(QTime(4, 30));
  ok(dialog, &back, &backEnd);
  EXPECT_EQ(text(back), text(start));
  EXPECT_EQ(backEnd.week, 0);
  EXPECT_EQ(backEnd.hour, 4);
  EXPECT_EQ(backEnd.minute, 30);

  // A weekday beyond Saturday shows Saturday, and is collected as 6 once edited.
  CDSTSettingDlg byWeek;
  byWeek.fill(rule(2024, 3, 1, 9, 2, 0), rule(2024, 10, 5, 0, 3, 0));
  EXPECT_EQ(byWeek.weekdayBox(CDSTSettingDlg::kBeginRow)->currentText(), QStringLiteral("Saturday"));
  // The index box counts from 0 and the rule's week from 1, so index 1 is collected as week 2.
  byWeek.indexBox(CDSTSettingDlg::kBeginRow)->setCurrentIndex(1);
  ok(byWeek, &back, &backEnd);
  EXPECT_EQ(text(back), text(rule(2024, 3, 2, 6, 2, 0)));
}

TEST(CDSTSettingDlgTest, SwitchingTheKindShowsTheStoredWeekdaysAndResetsTheDates)
{
  CDSTSettingDlg dialog;
  dialog.fill(rule(2024, 3, 0, 31, 2, 0), rule(2024, 10, 0, 27, 3, 0));
  const int begin = CDSTSettingDlg::kBeginRow;
  // Index 7 is August, while the stored rule says March: the two differ so that the check below
  // can tell a kept box from a refilled one.
  dialog.monthBox(begin)->setCurrentIndex(7);
  dialog.dateEdit(begin)->setDate(QDate(2024, 4, 4));
  // setChecked() emits toggled() but not clicked(), so the switch has to follow the button's
  // state.
  dialog.weekButton()->setChecked(true);
  EXPECT_FALSE(dialog.monthBox(begin)->isHidden());
  EXPECT_TRUE(dialog.dateEdit(begin)->isHidden());
  EXPECT_EQ(dialog.monthBox(begin)->currentIndex(), 7) << "the month box keeps what it shows";
  EXPECT_EQ(dialog.weekdayBox(begin)->currentIndex(), 6) << "day 31 taken as Saturday";
  // Going back to dates fills the edit from the stored rule again, so 4 April gives way to 31
  // March.
  dialog.dateButton()->setChecked(true);
  EXPECT_EQ(dialog.dateEdit(begin)->date(), QDate(2024, 3, 31)) << "the edit made in the date is gone";
}

}  // namespace
