/*
 * Converts between 64-bit seconds and local calendar fields through the C library, shifting tm's
 * year by 1900 and its month by 1.
 */
#include "util/TimeHelpers.h"

#include <cstring>

namespace {

constexpr int64_t kSecondsPerDay = 86400;

}  // namespace

bool localTime64(int64_t t, std::tm* out)
{
  if (!out)
    return false;
  const time_t value = static_cast<time_t>(t);
  return localtime_r(&value, out) != nullptr;
}

int64_t makeTime64(std::tm* fields)
{
  if (!fields)
    return -1;
  return static_cast<int64_t>(std::mktime(fields));
}

bool timeToFields(int64_t t, int fields[7])
{
  std::tm local;
  if (!fields || !localTime64(t, &local))
    return false;
  fields[0] = local.tm_year + 1900;
  fields[1] = local.tm_mon + 1;
  fields[2] = local.tm_mday;
  // Index 3 is skipped, so the caller's value there survives.
  fields[4] = local.tm_hour;
  fields[5] = local.tm_min;
  fields[6] = local.tm_sec;
  return true;
}

int64_t fieldsToTime(const int fields[7])
{
  if (!fields)
    return -1;
  std::tm local;
  std::memset(&local, 0, sizeof(local));
  local.tm_year = fields[0] - 1900;
  local.tm_mon = fields[1] - 1;
  local.tm_mday = fields[2];
  local.tm_hour = fields[4];
  local.tm_min = fields[5];
  local.tm_sec = fields[6];
  // The zero left by memset would declare standard time and shift summer times.
  local.tm_isdst = -1;
  return makeTime64(&local);
}

bool nextDayFields(int64_t t, int fields[7])
{
  // Adds elapsed seconds, so the local hour can differ across a clock change.
  return timeToFields(t + kSecondsPerDay, fields);
}
