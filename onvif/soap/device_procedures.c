/*
 * Sends single requests to a device in a context that the caller owns and frees. The request
 * structs are zeroed first, so optional elements left null are not sent, and nested elements are
 * allocated in the context and vanish with it. The reboot message points into that memory and is
 * good only until then, while the snapshot URI is copied to the caller's buffer.
 */
#include "device_procedures.h"

#include <stdio.h>
#include <string.h>

int onvifc_system_reboot(struct soap *soap, const char *address, const char **message)
{
  struct _tds__SystemReboot request;
  struct _tds__SystemRebootResponse response;
  int code;
  memset(&request, 0, sizeof request);
  memset(&response, 0, sizeof response);
  *message = NULL;
  code = soap_call___tds__SystemReboot(soap, address, NULL, &request, &response);
  if (code == SOAP_OK)
    *message = response.Message;
  return code;
}

int onvifc_set_system_date_time(struct soap *soap, const char *address, const onvifc_clock *utc,
                                const char *tz)
{
  /* An array rather than a const literal, since the request field is a plain char pointer. */
  static char manual[] = "Manual";
  struct _tds__SetSystemDateAndTime request;
  struct _tds__SetSystemDateAndTimeResponse response;
  struct tt__DateTime *when = onvifc_soap_zalloc(soap, sizeof *when);
  struct tt__Date *date = onvifc_soap_zalloc(soap, sizeof *date);
  struct tt__Time *time = onvifc_soap_zalloc(soap, sizeof *time);
  struct tt__TimeZone *zone = tz ? onvifc_soap_zalloc(soap, sizeof *zone) : NULL;
  /* A null zone is a failure only when tz was given; otherwise it keeps TimeZone out of the
     request. */
  if (!when || !date || !time || (tz && !zone))
    return soap->error = SOAP_EOM;
  memset(&request, 0, sizeof request);
  memset(&response, 0, sizeof response);
  date->Year = utc->year;
  date->Month = utc->month;
  date->Day = utc->day;
  time->Hour = utc->hour;
  time->Minute = utc->minute;
  time->Second = utc->second;
  when->Date = date;
  when->Time = time;
  request.DateTimeType = manual;
  request.DaylightSavings = xsd__boolean__false_;
  request.UTCDateTime = when;
  if (zone) {
    zone->TZ = soap_strdup(soap, tz);
    request.TimeZone = zone;
  }
  return soap_call___tds__SetSystemDateAndTime(soap, address, NULL, &request, &response);
}

int onvifc_get_snapshot_uri(struct soap *soap, const char *media_address,
                            const char *profile_token, char *uri, size_t size)
{
  struct _trt__GetSnapshotUri request;
  struct _trt__GetSnapshotUriResponse response;
  int code, n;
  memset(&request, 0, sizeof request);
  memset(&response, 0, sizeof response);
  if (size > 0)
    uri[0] = '\0';
  request.ProfileToken = soap_strdup(soap, profile_token);
  code = soap_call___trt__GetSnapshotUri(soap, media_address, NULL, &request, &response);
  if (code != SOAP_OK)
    return code;
  if (!response.MediaUri || !response.MediaUri->Uri)
    return SOAP_NO_DATA;
  n = snprintf(uri, size, "%s", response.MediaUri->Uri);
  /* snprintf returns the full length even when it cuts: with size 64, 63 characters fit, while 64
     give n = 64 and are refused. With size 0 not even a terminator may be written. */
  if (n < 0 || (size_t)n >= size) {
    if (size > 0)
      uri[0] = '\0';
    return SOAP_NO_DATA;
  }
  return SOAP_OK;
}
