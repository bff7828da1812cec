// The date and time text the device burns into the picture, as the overlay
// page's time label shows it: in the device's date order, date separator and
// clock format, numbers without leading zeros.
#pragma once

#include <QString>

class COverlayTimeText {
public:
  struct SClock {
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0;
    int dateFormat = 0;  // 0 year-month-day, 1 month-day-year, 2 day-month-year
    int separator = 0;   // 0 ".", 1 "-", 2 "/"
    int timeFormat = 0;  // 0 24 hours, 1 12 hours
  };

  static QString text(const SClock& clock);
};
