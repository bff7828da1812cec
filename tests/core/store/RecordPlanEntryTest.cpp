// A window's schedule decides at each check whether the window records.
#include "store/RecordPlanEntry.h"

#include <gtest/gtest.h>

namespace {

// 2026-12-13 is a Sunday, 2026-12-14 a Monday.
QDateTime On(int day, int hour, int minute, int second = 0)
{
  return QDateTime(QDate(2026, 12, day), QTime(hour, minute, second));
}

// begin and end are seconds since midnight: 3600 is 01:00:00, 7200 is 02:00:00 and 86399 is
// 23:59:59. Both ends belong to the span, so 02:00:00 still records and 02:00:01 does not.
struct CheckCase {
  const char* name;
  uint8_t enable, everyDay, sunday;
  int32_t begin, end;
  QDateTime now;
  bool records;
};

TEST(RecordPlanEntryTest, ChecksFollowEnableDaysAndTimes)
{
  const CheckCase cases[] = {
      {"disabled never records", 0, 1, 0, 0, 86399, On(14, 12, 0), false},
      {"begin and end 0 record all day", 1, 1, 0, 0, 0, On(14, 23, 59, 59), true},
      {"every day inside the times", 1, 1, 0, 3600, 7200, On(14, 1, 30), true},
      {"every day at the end second", 1, 1, 0, 3600, 7200, On(14, 2, 0, 0), true},
      {"every day after the end", 1, 1, 0, 3600, 7200, On(14, 2, 0, 1), false},
      {"sunday only, on a sunday at the begin", 1, 0, 1, 3600, 7200, On(13, 1, 0), true},
      {"sunday only, on a monday", 1, 0, 1, 3600, 7200, On(14, 1, 30), false},
      {"sunday only, on a sunday before the begin", 1, 0, 1, 3600, 7200, On(13, 0, 59, 59), false},
      {"no day flagged", 1, 0, 0, 0, 0, On(13, 12, 0), false},
  };
  for (const CheckCase& c : cases) {
    CRecordPlanEntry entry(3);
    Tarsk_RecordPlan plan;
    initRecordPlan(&plan);
    // A number that does not match the entry's window. SetPlan must keep the entry's own 3, which
    // is checked below.
    plan.WindowNumber = 99;
    plan.Enable = c.enable;
    plan.bDaysWeek = c.everyDay;
    plan.bSun = c.sunday;
    plan.Begin = c.begin;
    plan.End = c.end;
    entry.SetPlan(plan);
    // Any action other than Start counts as not recording.
    EXPECT_EQ(entry.Check(c.now) == CRecordPlanEntry::Action::Start, c.records) << c.name;
    EXPECT_EQ(entry.Plan().WindowNumber, 3) << c.name;
  }
}

TEST(RecordPlanEntryTest, ANewEntryHasTheDefaults)
{
  // A new entry spans the whole day, 0 to 86399, but is disabled and has no day flagged, so it
  // needs both before it can record.
  const Tarsk_RecordPlan plan = CRecordPlanEntry(5).Plan();
  EXPECT_EQ(plan.WindowNumber, 5);
  EXPECT_EQ(plan.Enable, 0);
  EXPECT_EQ(plan.DaysOfWeek, 1);
  EXPECT_EQ(plan.Begin, 0);
  EXPECT_EQ(plan.End, 86399);
  EXPECT_EQ(plan.bDaysWeek + plan.bMon + plan.bSun, 0);
}

}  // namespace
