// Calendar helpers over 64-bit seconds since 1970, in local time.
#pragma once

#include <cstdint>
#include <ctime>

// Local broken-down time of t; false when t cannot be converted.
bool localTime64(int64_t t, std::tm* out);
// Seconds since 1970 of a local broken-down time (tm_isdst as given; -1 lets
// the C library decide); -1 when it cannot be represented.
int64_t makeTime64(std::tm* fields);

// The local time of t as year, month (1-12), day, a word left as it was,
// hour, minute and second in fields[0..6]. False (fields untouched) when t
// cannot be converted.
bool timeToFields(int64_t t, int fields[7]);
// The seven fields (the fourth not read) back to seconds since 1970.
int64_t fieldsToTime(const int fields[7]);
// The fields of the given time plus one day (86400 seconds).
bool nextDayFields(int64_t t, int fields[7]);
// A time that an export takes as two 32-bit halves, the low one unsigned.
inline int64_t joinTimeHalves(int32_t low, int32_t high)
{
  return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(high)) << 32) |
                              static_cast<uint32_t>(low));
}
