/*
 * Asks a device for its clock in a short-lived context without credentials, since the answer is
 * itself needed to stamp a user name token. copy_time moves the texts into the caller's record
 * before the context that owns them is freed.
 */
#include "onvif_soap.h"

#include <stdio.h>
#include <string.h>

static void copy_time(const struct tt__SystemDateTime *t, onvifc_device_time *out)
{
  if (t->TimeZone && t->TimeZone->TZ)
    snprintf(out->tz, sizeof out->tz, "%s", t->TimeZone->TZ);
  if (t->UTCDateTime && t->UTCDateTime->Date && t->UTCDateTime->Time) {
    const struct tt__Date *d = t->UTCDateTime->Date;
    const struct tt__Time *c = t->UTCDateTime->Time;
    /* A four-digit year gives 24 characters, which fit the 32 bytes with the terminator; month 3
       becomes 03. */
    snprintf(out->utc, sizeof out->utc, "%d-%02d-%02dT%02d:%02d:%02d.000Z", d->Year, d->Month,
             d->Day, c->Hour, c->Minute, c->Second);
  }
  out->daylight = t->DaylightSavings == xsd__boolean__true_;
}

int onvifc_getpeer_time(const char *device_address, onvifc_device_time *out)
{
  struct soap *soap = onvifc_new_soap();
  struct _tds__GetSystemDateAndTime request;
  struct _tds__GetSystemDateAndTimeResponse response;
  int code;
  memset(out, 0, sizeof *out);
  if (!soap)
    return SOAP_EOM;
  memset(&request, 0, sizeof request);
  memset(&response, 0, sizeof response);
  code = soap_call___tds__GetSystemDateAndTime(soap, device_address, NULL, &request, &response);
  /* An answer without this element still returns SOAP_OK, with the record left zeroed. */
  if (code == SOAP_OK && response.SystemDateAndTime)
    copy_time(response.SystemDateAndTime, out);
  onvifc_free_soap(soap);
  return code;
}
