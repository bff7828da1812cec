// The overlay page's arithmetic without a page: positions between the
// record's 1/8192 units and the preview's pixels, and the date and time text
// in the device's formats.
#include "deviceconfig/general/OverlayCoordinates.h"
#include "deviceconfig/general/OverlayTimeText.h"

#include <gtest/gtest.h>

#include <climits>

namespace overlay_conversions_test {

// The preview as the page lays it out: 500 x 350 at some offset.
const QRect kPreview(20, 20, 500, 350);

}  // namespace overlay_conversions_test

TEST(COverlayCoordinates, EdgesConvertByTheRecordsTruncatingRules)
{
  using namespace overlay_conversions_test;
  const COverlayCoordinates c(kPreview);
  const int x = kPreview.x();
  const int y = kPreview.y();
  struct Case {
    const char* name;
    int left, top, right, bottom;  // units
    QRect pixels;                  // inclusive
    int savedLeft, savedTop, savedRight, savedBottom;
  };
  const Case cases[] = {
      {"the whole picture", 0, 0, 8192, 8192, QRect(QPoint(x, y), QPoint(x + 499, y + 349)), 0, 0, 8192, 8192},
      // trunc(61.03) = 61 and trunc(122.07) - 1 = 121; back: 61 * 8192 / 500 = 999, 122 * 8192 / 500 = 1998.
      {"1000 to 2000", 1000, 0, 2000, 8192, QRect(QPoint(x + 61, y), QPoint(x + 121, y + 349)), 999, 0, 1998, 8192},
      {"the middle", 4096, 4096, 8192, 8192, QRect(QPoint(x + 250, y + 175), QPoint(x + 499, y + 349)), 4096, 4096,
       8192, 8192},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(c.toPixels(k.left, k.top, k.right, k.bottom), k.pixels);
    int left = 0, top = 0, right = 0, bottom = 0;
    c.fromPixels(k.pixels, &left, &top, &right, &bottom);
    EXPECT_EQ(left, k.savedLeft);
    EXPECT_EQ(top, k.savedTop);
    EXPECT_EQ(right, k.savedRight);
    EXPECT_EQ(bottom, k.savedBottom);
  }
  // A rectangle moved right by one pixel is stored by the same formula.
  int left = 0, top = 0, right = 0, bottom = 0;
  c.fromPixels(QRect(QPoint(x + 62, y), QPoint(x + 122, y + 349)), &left, &top, &right, &bottom);
  EXPECT_EQ(left, 62 * 8192 / 500);
  EXPECT_EQ(right, 123 * 8192 / 500);
  // Truncation goes towards zero on both sides of the preview's corner.
  EXPECT_EQ(c.toPixelX(-100), x - 6);
  EXPECT_EQ(c.fromPixelX(x - 1), -16);
  // Any 32-bit value from a device stays an int.
  EXPECT_GT(c.toPixelX(INT_MAX), x);
  EXPECT_LT(c.toPixelY(INT_MIN), y);
}

TEST(COverlayTimeText, DateOrderSeparatorAndClockFollowTheDevicesCodes)
{
  using Clock = COverlayTimeText::SClock;
  const auto clock = [](int format, int separator, int timeFormat, int hour, int minute, int second) {
    Clock c;
    c.year = 2015;
    c.month = 6;
    c.day = 3;
    c.hour = hour;
    c.minute = minute;
    c.second = second;
    c.dateFormat = format;
    c.separator = separator;
    c.timeFormat = timeFormat;
    return c;
  };
  const struct {
    Clock clock;
    const char* text;
  } cases[] = {
      {clock(2, 1, 1, 13, 5, 7), "3-6-2015 1:5:7 PM"},
      {clock(2, 1, 1, 12, 0, 0), "3-6-2015 12:0:0 AM"},  // only hours above 12 are PM
      {clock(2, 1, 1, 0, 30, 0), "3-6-2015 0:30:0 AM"},
      {clock(0, 0, 0, 23, 59, 9), "2015.6.3 23:59:9"},
      {clock(1, 2, 0, 7, 8, 9), "6/3/2015 7:8:9"},
      {clock(0, 7, 0, 1, 2, 3), "201563 1:2:3"},         // no separator for an unknown code
      {clock(9, 1, 0, 1, 2, 3), " 1:2:3"},               // no date for an unknown order
      {clock(0, 1, 5, 1, 2, 3), "2015-6-3 "},            // no time for an unknown clock
  };
  for (const auto& c : cases)
    EXPECT_EQ(COverlayTimeText::text(c.clock), QString::fromLatin1(c.text)) << c.text;
}
