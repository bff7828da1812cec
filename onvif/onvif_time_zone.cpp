/*
 * Maps an offset in minutes west of UTC to the time-zone text for a device, using three fixed
 * tables. onvifc_find_tz_string picks a table from the manufacturer text, gets its rows and their
 * number, and scans them for an equal offset. The tables are constant and nothing here allocates
 * or keeps state, so returned pointers stay valid for the life of the program and must not be
 * freed.
 */
#include "onvif_time_zone.h"

#include <string.h>

namespace {

// The sign in these texts follows the minutes: 300 gives "ACT5ACST" and -480 gives "AWST-8WDT".
// The offsets are not evenly spaced: -330 and 270 have no row here, so a lookup of either in this
// table yields null.
const onvifc_tz_row kGeneral[] = {
    {-840, "KLT-14"},       {-780, "NZDT-13"},      {-720, "NZT-12"},
    {-660, "AESST-11"},     {-630, "CST-10:30"},    {-600, "AEST-10AESST"},
    {-570, "SAT-9:30SADT"}, {-540, "JST-9"},        {-480, "AWST-8WDT"},
    {-450, "JT-7:30"},      {-420, "CXT-7"},        {-390, "MMT-6:30"},
    {-360, "ALMT-6"},       {-300, "IOT-5"},        {-270, "AFT-4:30"},
    {-240, "EAST-4"},       {-210, "IRT,IT-03:30"}, {-180, "EAT-3"},
    {-120, "EET-2EETDST"},  {-60, "CET-1CEST"},     {0, "UTC0"},
    {60, "WAT1:"},          {120, "FNT2"},          {150, "NDT2:30"},
    {180, "BRT3"},          {210, "NST3:30"},       {240, "AST4ADT"},
    {300, "ACT5ACST"},      {360, "CST6CDT:"},      {420, "MST7MDT:"},
    {480, "PST8PDT"},       {540, "AKST9AKDT"},     {570, "MART09:30"},
    {600, "AHST10"},        {660, "NT11"},          {720, "IDLW12"},
};

// "CST", the signed whole hours, ":", the remaining minutes and ":00".
const onvifc_tz_row kHikvision[] = {
    {720, "CST12:00:00"},   {660, "CST11:00:00"},   {600, "CST10:00:00"},
    {540, "CST9:00:00"},    {480, "CST8:00:00"},    {420, "CST7:00:00"},
    {360, "CST6:00:00"},    {300, "CST5:00:00"},    {270, "CST4:30:00"},
    {240, "CST4:00:00"},    {210, "CST3:30:00"},    {180, "CST3:00:00"},
    {120, "CST2:00:00"},    {60, "CST1:00:00"},     {0, "CST0:00:00"},
    {-60, "CST-1:00:00"},   {-120, "CST-2:00:00"},  {-180, "CST-3:00:00"},
    {-210, "CST-3:30:00"},  {-240, "CST-4:00:00"},  {-270, "CST-4:30:00"},
    {-300, "CST-5:00:00"},  {-330, "CST-5:30:00"},  {-345, "CST-5:45:00"},
    {-360, "CST-6:00:00"},  {-390, "CST-6:30:00"},  {-420, "CST-7:00:00"},
    {-480, "CST-8:00:00"},  {-540, "CST-9:00:00"},  {-570, "CST-9:30:00"},
    {-600, "CST-10:00:00"}, {-660, "CST-11:00:00"}, {-720, "CST-12:00:00"},
    {-780, "CST-13:00:00"},
};

// "GMT", "-" for an offset west and "+" otherwise, hours and minutes.
const onvifc_tz_row kDahua[] = {
    {720, "GMT-12:00"},  {660, "GMT-11:00"},  {600, "GMT-10:00"},  {540, "GMT-09:00"},
    {480, "GMT-08:00"},  {420, "GMT-07:00"},  {360, "GMT-06:00"},  {300, "GMT-05:00"},
    {240, "GMT-04:00"},  {210, "GMT-03:30"},  {180, "GMT-03:00"},  {120, "GMT-02:00"},
    {60, "GMT-01:00"},   {0, "GMT+00:00"},    {-60, "GMT+01:00"},  {-120, "GMT+02:00"},
    {-180, "GMT+03:00"}, {-210, "GMT+03:30"}, {-240, "GMT+04:00"}, {-270, "GMT+04:30"},
    {-300, "GMT+05:00"}, {-330, "GMT+05:30"}, {-345, "GMT+05:45"}, {-360, "GMT+06:00"},
    {-390, "GMT+06:30"}, {-420, "GMT+07:00"}, {-480, "GMT+08:00"}, {-540, "GMT+09:00"},
    {-570, "GMT+09:30"}, {-600, "GMT+10:00"}, {-660, "GMT+11:00"}, {-720, "GMT+12:00"},
    {-780, "GMT+13:00"},
};

// A row lost or added by mistake stops the build here. The next two counts differ by one because
// the Hikvision table has a row for 270 and the Dahua table has none.
static_assert(sizeof kGeneral / sizeof kGeneral[0] == 36, "general table rows");
static_assert(sizeof kHikvision / sizeof kHikvision[0] == 34, "Hikvision table rows");
static_assert(sizeof kDahua / sizeof kDahua[0] == 33, "Dahua table rows");

} // namespace

onvifc_tz_table onvifc_tz_table_for(const char *manufacturer)
{
    // The null test comes first because strstr must not be given a null pointer; a null
    // manufacturer ends up with the general table.
    if (manufacturer && strstr(manufacturer, "HIKVISION"))
        return ONVIFC_TZ_HIKVISION;
    if (manufacturer && strstr(manufacturer, "Dahua"))
        return ONVIFC_TZ_DAHUA;
    return ONVIFC_TZ_GENERAL;
}

const onvifc_tz_row *onvifc_tz_rows(onvifc_tz_table table, int32_t *count)
{
    switch (table) {
    case ONVIFC_TZ_HIKVISION:
        *count = static_cast<int32_t>(sizeof kHikvision / sizeof kHikvision[0]);
        return kHikvision;
    case ONVIFC_TZ_DAHUA:
        *count = static_cast<int32_t>(sizeof kDahua / sizeof kDahua[0]);
        return kDahua;
    // Leaves the switch instead of returning, so a value outside the enumerators also gets the
    // general rows and *count is set on every path.
    case ONVIFC_TZ_GENERAL:
        break;
    }
    *count = static_cast<int32_t>(sizeof kGeneral / sizeof kGeneral[0]);
    return kGeneral;
}

const char *onvifc_find_tz_string(const char *manufacturer, int32_t minutes_west)
{
    int32_t count = 0;
    const onvifc_tz_row *rows = onvifc_tz_rows(onvifc_tz_table_for(manufacturer), &count);
    for (int32_t i = 0; i < count; i++) {
        // Equality without rounding: "Dahua" with -330 gives "GMT+05:30", while -331 matches no
        // row and ends in null, which the caller has to handle.
        if (rows[i].minutes_west == minutes_west)
            return rows[i].text;
    }
    return nullptr;
}
