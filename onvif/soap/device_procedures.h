/* Device procedures over SOAP: reboot, clock set and the snapshot address.
 * Each runs in a context that the caller made and prepared with the login's
 * authentication, and copies what it needs before the context goes. */
#pragma once

#include <stddef.h>

#include "onvif_soap.h"

#ifdef __cplusplus
extern "C" {
#endif

/* SystemReboot at address. The SOAP code; *message is the device's text
 * (owned by the context) or null. */
int onvifc_system_reboot(struct soap *soap, const char *address, const char **message);

/* A UTC date and time as the request carries it. */
typedef struct onvifc_clock {
  int year;
  int month;
  int day;
  int hour;
  int minute;
  int second;
} onvifc_clock;

/* SetSystemDateAndTime at address: Manual, no daylight saving, UTCDateTime
 * from utc, and TimeZone tz when tz is not null. The SOAP code. */
int onvifc_set_system_date_time(struct soap *soap, const char *address, const onvifc_clock *utc,
                                const char *tz);

/* GetSnapshotUri of profile_token at media_address. SOAP_OK with the URI in
 * uri, SOAP_NO_DATA when the answer has none or it does not fit size, else
 * the SOAP code. */
int onvifc_get_snapshot_uri(struct soap *soap, const char *media_address,
                            const char *profile_token, char *uri, size_t size);

#ifdef __cplusplus
}
#endif
