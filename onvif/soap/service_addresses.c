/*
 * Finds where a device keeps its ONVIF services and reads its identity strings.
 * onvifc_find_services probes /onvif/device_service at the login's host and port, first with
 * GetCapabilities and, if that fails on a reachable device, with GetServices. Both go through
 * ask_each_way, which runs the request callback on contexts it opens and frees, with up to three
 * ways of logging in. The callbacks share one search record: they move the addresses found onto
 * the login's host and port, store them in the caller's slots and set the matching bits in flags.
 */
#include "onvif_soap.h"

#include <stdio.h>
#include <string.h>

/* One request of the login's address search, with its answer copied out
 * before the context goes. */
typedef int (*service_request)(struct soap *soap, const char *address, void *found);

/* Rewrites a device-given address onto the login's host and port, keeping the
 * path from marker on. 1 when it fits the record's field. */
static int rewrite_from(const char *path, const char *login_address, int port,
                        char out[ONVIFC_SERVICE_ADDRESS_SIZE])
{
  char rewritten[ONVIFC_SERVICE_ADDRESS_SIZE];
  int n = snprintf(rewritten, sizeof rewritten, "http://%s:%d%s", login_address, port, path);
  /* snprintf returns the length it wanted, so n at or above the size means the address was cut.
     Building it in a local array leaves out untouched in that case. */
  if (n < 0 || (size_t)n >= sizeof rewritten)
    return 0;
  memcpy(out, rewritten, sizeof rewritten);
  return 1;
}

/* Reaches the callbacks through their void pointer. Bits are added to out->flags and not cleared
   here, so the caller must pass in flags it has already initialised. */
typedef struct search {
  const char *login_address;
  int port;
  onvifc_service_addresses *out;
} search;

static void take_capability(search *s, int service, const char *xaddr)
{
  const char *path;
  if (!xaddr)
    return;
  path = strstr(xaddr, "/onvif/");
  if (!path)
    path = strstr(xaddr, "/tds/");
  if (path && rewrite_from(path, s->login_address, s->port, s->out->address[service]))
    s->out->flags |= 1 << service;
}

static int ask_capabilities(struct soap *soap, const char *address, void *arg)
{
  static char all[] = "All";
  static char *categories[] = {all};
  struct _tds__GetCapabilities request;
  struct _tds__GetCapabilitiesResponse response;
  const struct tt__Capabilities *c;
  search *s = arg;
  int code;
  memset(&request, 0, sizeof request);
  memset(&response, 0, sizeof response);
  request.__sizeCategory = 1;
  request.Category = categories;
  code = soap_call___tds__GetCapabilities(soap, address, NULL, &request, &response);
  /* A reply without Capabilities counts as a failure, so that the search goes on to its next try
     instead of ending with nothing found. */
  if (code != SOAP_OK || !(c = response.Capabilities))
    return code != SOAP_OK ? code : SOAP_NO_DATA;
  take_capability(s, ONVIFC_SERVICE_DEVICE, c->Device ? c->Device->XAddr : NULL);
  take_capability(s, ONVIFC_SERVICE_MEDIA, c->Media ? c->Media->XAddr : NULL);
  take_capability(s, ONVIFC_SERVICE_PTZ, c->PTZ ? c->PTZ->XAddr : NULL);
  take_capability(s, ONVIFC_SERVICE_EVENTS, c->Events ? c->Events->XAddr : NULL);
  take_capability(s, ONVIFC_SERVICE_IMAGING, c->Imaging ? c->Imaging->XAddr : NULL);
  take_capability(s, ONVIFC_SERVICE_ANALYTICS, c->Analytics ? c->Analytics->XAddr : NULL);
  return SOAP_OK;
}

/* Tells the service by the first letters after the path marker, since the namespace is not
   compared: "/onvif/media_service" contains "/onvif/m" and fills the media slot. Device has no
   entry in the table, so its slot is not touched here. */
static void take_service(search *s, const char *xaddr)
{
  static const struct {
    const char *capital;
    const char *small;
    int service;
  } initials[] = {
      {"M", "m", ONVIFC_SERVICE_MEDIA},  {"P", "p", ONVIFC_SERVICE_PTZ},
      {"E", "e", ONVIFC_SERVICE_EVENTS}, {"I", "i", ONVIFC_SERVICE_IMAGING},
      {"Ana", "ana", ONVIFC_SERVICE_ANALYTICS},
  };
  size_t i;
  for (i = 0; i < sizeof initials / sizeof initials[0]; i++) {
    const char *markers[4][2] = {{"/onvif/", initials[i].capital},
                                 {"/onvif/", initials[i].small},
                                 {"/tds/", initials[i].capital},
                                 {"/tds/", initials[i].small}};
    size_t m;
    for (m = 0; m < 4; m++) {
      /* The longest marker, "/onvif/Ana", takes 10 characters and the terminator. */
      char marker[16];
      const char *hit;
      snprintf(marker, sizeof marker, "%s%s", markers[m][0], markers[m][1]);
      hit = strstr(xaddr, marker);
      if (hit) {
        if (rewrite_from(hit, s->login_address, s->port, s->out->address[initials[i].service]))
          s->out->flags |= 1 << initials[i].service;
        /* Leaves the marker loop only; the remaining services are still compared with the same
           address. Markers are tried in order, "/onvif/" before "/tds/". */
        break;
      }
    }
  }
}

static int ask_services(struct soap *soap, const char *address, void *arg)
{
  struct _tds__GetServices request;
  struct _tds__GetServicesResponse response;
  search *s = arg;
  int code, i;
  memset(&request, 0, sizeof request);
  memset(&response, 0, sizeof response);
  request.IncludeCapability = xsd__boolean__false_;
  code = soap_call___tds__GetServices(soap, address, NULL, &request, &response);
  if (code != SOAP_OK)
    return code;
  for (i = 0; i < response.__sizeService; i++) {
    const struct tds__Service *service = &response.Service[i];
    if (service->Namespace && service->XAddr)
      take_service(s, service->XAddr);
  }
  return SOAP_OK;
}

/* User name token on the device's clock first; then without security; then,
 * after a Digest challenge, with HTTP digest. The code of the last try. */
static int ask_each_way(const char *address, const char *user, const char *password,
                        service_request request, void *found)
{
  onvifc_device_time now;
  struct soap *soap;
  struct http_da_info info;
  int code;

  /* The token carries a creation time, so the device's own clock is asked for before the token is
     built. */
  onvifc_getpeer_time(address, &now);
  if (!(soap = onvifc_new_soap()))
    return SOAP_EOM;
  code = onvifc_add_username_token(soap, user, password, now.utc);
  if (code == SOAP_OK)
    code = request(soap, address, found);
  onvifc_free_soap(soap);
  /* An unreachable device ends the search here, as other ways of logging in would not reach it
     either. */
  if (code == SOAP_OK || onvifc_soap_unreachable(code))
    return code;

  /* A new context drops the security header that the first try attached. */
  if (!(soap = onvifc_new_soap()))
    return SOAP_EOM;
  code = request(soap, address, found);
  /* The digest try reuses this context, because the challenge it answers arrived there. The info
     is released before the context it was set up with is freed. */
  if (code != SOAP_OK && onvifc_digest_enter(soap, &info, user, password)) {
    code = request(soap, address, found);
    http_da_release(soap, &info);
  }
  if (code != SOAP_OK)
    printf("soap error: %d, %s, %s; [func: %s; LINE: %d;]\n", soap->error,
           *soap_faultcode(soap) ? *soap_faultcode(soap) : "",
           *soap_faultstring(soap) ? *soap_faultstring(soap) : "", __func__, __LINE__);
  onvifc_free_soap(soap);
  /* The first try got past the connection, so a connection error now is reported as a plain fault.
     Otherwise onvifc_find_services would take the device for unreachable and skip GetServices. */
  return code == SOAP_TCP_ERROR || code == -1 ? SOAP_FAULT : code;
}

int onvifc_find_services(const char *login_address, int port, const char *user,
                         const char *password, onvifc_service_addresses *out)
{
  char probe[ONVIFC_SERVICE_ADDRESS_SIZE];
  search s = {login_address, port, out};
  int code;
  snprintf(probe, sizeof probe, "http://%s:%d/onvif/device_service", login_address, port);
  code = ask_each_way(probe, user, password, ask_capabilities, &s);
  if (onvifc_soap_unreachable(code))
    return ONVIFC_ERR_NETWORK;
  if (code == SOAP_OK)
    return ONVIFC_OK;
  /* GetServices runs only after GetCapabilities failed in every way tried. Its own failure still
     ends in ONVIFC_OK, so callers must read out->flags to learn which addresses are filled. */
  code = ask_each_way(probe, user, password, ask_services, &s);
  if (onvifc_soap_unreachable(code))
    return ONVIFC_ERR_NETWORK;
  return ONVIFC_OK;
}

static void copy_bounded(char *to, size_t size, const char *from)
{
  snprintf(to, size, "%s", from);
}

int onvifc_get_device_information(const char *device_address, int mode, const char *user,
                                  const char *password, onvifc_digest_state *digest,
                                  onvifc_device_information *out)
{
  struct _tds__GetDeviceInformation request;
  struct _tds__GetDeviceInformationResponse r;
  struct soap *soap = onvifc_new_soap();
  int code;
  if (!soap)
    return SOAP_EOM;
  memset(&request, 0, sizeof request);
  memset(&r, 0, sizeof r);
  code = onvifc_apply_auth(soap, mode, device_address, user, password, digest);
  if (code == SOAP_OK)
    code = soap_call___tds__GetDeviceInformation(soap, device_address, NULL, &request, &r);
  /* The reply's strings live in the context's memory, so they are copied out before it is freed.
     Longer values are cut to the field size. */
  if (code == SOAP_OK && r.Manufacturer && r.Model && r.FirmwareVersion && r.SerialNumber &&
      r.HardwareId) {
    copy_bounded(out->manufacturer, sizeof out->manufacturer, r.Manufacturer);
    copy_bounded(out->model, sizeof out->model, r.Model);
    copy_bounded(out->firmware_version, sizeof out->firmware_version, r.FirmwareVersion);
    copy_bounded(out->serial_number, sizeof out->serial_number, r.SerialNumber);
  }
  onvifc_free_soap(soap);
  return code;
}
