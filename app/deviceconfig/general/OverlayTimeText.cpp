/*
 * Composes a clock reading as the date, one space and the time. Each half picks its layout by its
 * own format code, independently of the other. A format code outside the known ones leaves that
 * half empty, but the space between them stays.
 */
#include "OverlayTimeText.h"

#include <QStringList>

namespace overlay_time_text {

QString separatorOf(int code)
{
  switch (code) {
  case 0:
    return QStringLiteral(".");
  case 1:
    return QStringLiteral("-");
  case 2:
    return QStringLiteral("/");
  // An unknown code joins the parts with nothing between them: 2024, 3 and 5 read 202435.
  default:
    return QString();
  }
}

QString datePart(const COverlayTimeText::SClock& c)
{
  const QString year = QString::number(c.year);
  const QString month = QString::number(c.month);
  const QString day = QString::number(c.day);
  QStringList parts;
  switch (c.dateFormat) {
  case 0:
    parts = {year, month, day};
    break;
  case 1:
    parts = {month, day, year};
    break;
  case 2:
    parts = {day, month, year};
    break;
  default:
    return QString();
  }
  return parts.join(separatorOf(c.separator));
}

QString timePart(const COverlayTimeText::SClock& c)
{
  switch (c.timeFormat) {
  case 0:
    return QStringLiteral("%1:%2:%3").arg(c.hour).arg(c.minute).arg(c.second);
  case 1: {
    // Only hours above 12 are afternoon hours: noon reads 12 AM, as the
    // device draws it.
    const bool afternoon = c.hour > 12;
    // Hour 13, minute 5, second 9 gives "1:5:9 PM"; hour 0 stays 0 and reads AM.
    return QStringLiteral("%1:%2:%3 %4")
        .arg(afternoon ? c.hour - 12 : c.hour)
        .arg(c.minute)
        .arg(c.second)
        .arg(afternoon ? QStringLiteral("PM") : QStringLiteral("AM"));
  }
  default:
    return QString();
  }
}

}  // namespace overlay_time_text

QString COverlayTimeText::text(const SClock& clock)
{
  using namespace overlay_time_text;
  return datePart(clock) + QLatin1Char(' ') + timePart(clock);
}
