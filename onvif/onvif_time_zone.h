/* Time-zone texts that devices take in SetSystemDateAndTime, by the offset
 * in minutes west of UTC (UTC minus local time): one table for Hikvision, one
 * for Dahua and a general one for everyone else, chosen by the manufacturer
 * text of the device information. */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct onvifc_tz_row {
    int32_t minutes_west;
    const char *text;
} onvifc_tz_row;

typedef enum onvifc_tz_table {
    ONVIFC_TZ_GENERAL = 0,
    ONVIFC_TZ_HIKVISION = 1,
    ONVIFC_TZ_DAHUA = 2
} onvifc_tz_table;

/* The table for a manufacturer text: "HIKVISION", then "Dahua", matched
 * case-sensitively anywhere in the text; the general table otherwise. */
onvifc_tz_table onvifc_tz_table_for(const char *manufacturer);

/* The rows of a table in their order; *count receives their number. */
const onvifc_tz_row *onvifc_tz_rows(onvifc_tz_table table, int32_t *count);

/* The text of the first row of the manufacturer's table whose minutes equal
 * minutes_west, or null when the table has none. */
const char *onvifc_find_tz_string(const char *manufacturer, int32_t minutes_west);

#ifdef __cplusplus
}
#endif
