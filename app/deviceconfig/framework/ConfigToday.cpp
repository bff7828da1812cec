/*
 * Gives the current day from a replaceable function, or from the system clock when none is set.
 */
#include "ConfigToday.h"

namespace config_today {

CConfigToday::Source& source()
{
  // Created on first use, so static initialisation order does not matter.
  static CConfigToday::Source s_source;
  return s_source;
}

}  // namespace config_today

QDate CConfigToday::date()
{
  const Source& source = config_today::source();
  return source ? source() : QDate::currentDate();
}

void CConfigToday::setSource(const Source& source)
{
  config_today::source() = source;
}

int CConfigToday::weekdayFromSunday()
{
  // Qt counts Monday 1 to Sunday 7.
  return date().dayOfWeek() % 7;
}
