// The day the configuration pages take for today: the schedule pages open
// on today's weekday. Tests set a source of their own to pick the day;
// everything else reads the local calendar.
#pragma once

#include <QDate>

#include <functional>

class CConfigToday {
public:
  using Source = std::function<QDate()>;

  static QDate date();
  // The day date() gives from now on; an empty source restores the calendar.
  static void setSource(const Source& source);
  // Today's weekday counted from Sunday: 0 for Sunday, 1 to 6 for Monday to Saturday.
  static int weekdayFromSunday();
};
