/*
 * Finds out how a device wants its requests authenticated and applies that choice to later ones.
 * The probe judges each attempt by the SOAP code of a GetProfiles call alone: a user name token
 * first, then no security, then HTTP digest. The mode and digest state it hands back are what
 * onvifc_apply_auth needs to prepare each new context.
 */
#include "onvif_soap.h"

#include <stdio.h>
#include <string.h>

static int get_profiles(struct soap *soap, const char *media_address)
{
  struct _trt__GetProfiles request;
  struct _trt__GetProfilesResponse response;
  memset(&request, 0, sizeof request);
  memset(&response, 0, sizeof response);
  return soap_call___trt__GetProfiles(soap, media_address, NULL, &request, &response);
}

static void auth_probe_print_error(struct soap *soap, const char *func, int line)
{
  const char *code = *soap_faultcode(soap);
  const char *text = *soap_faultstring(soap);
  printf("soap error: %d, %s, %s; [func: %s; LINE: %d;]\n", soap->error, code ? code : "",
         text ? text : "", func, line);
}

static int with_token(const char *device_address, const char *media_address, const char *user,
                      const char *password)
{
  onvifc_device_time now;
  struct soap *soap = onvifc_new_soap();
  int code;
  if (!soap)
    return SOAP_EOM;
  /* The result goes unchecked: without an answer now.utc stays empty, which makes the token use
     the local clock. */
  onvifc_getpeer_time(device_address, &now);
  code = onvifc_add_username_token(soap, user, password, now.utc);
  if (code == SOAP_OK)
    code = get_profiles(soap, media_address);
  onvifc_free_soap(soap);
  return code;
}

/* Without security first; after a Digest challenge once more with the
 * credentials, keeping the plugin's state on success. */
static int without_token(const char *media_address, const char *user, const char *password,
                         int *mode, onvifc_digest_state *digest)
{
  struct http_da_info info;
  /* Both attempts share this context, because onvifc_digest_enter reads the realm and nonce that
     the first one's 401 left in it. */
  struct soap *soap = onvifc_new_soap();
  int result = ONVIFC_ERR_AUTH;
  if (!soap)
    return ONVIFC_ERR_FAILED;
  if (get_profiles(soap, media_address) == SOAP_OK) {
    *mode = ONVIFC_AUTH_NONE;
    result = ONVIFC_OK;
  } else if (onvifc_digest_enter(soap, &info, user, password)) {
    if (get_profiles(soap, media_address) == SOAP_OK) {
      *mode = ONVIFC_AUTH_HTTP_DIGEST;
      /* Must come before http_da_release, which frees the strings in info. */
      onvifc_digest_copy(digest, &info);
      result = ONVIFC_OK;
    } else {
      auth_probe_print_error(soap, __func__, __LINE__);
    }
    http_da_release(soap, &info);
  } else {
    auth_probe_print_error(soap, __func__, __LINE__);
  }
  onvifc_free_soap(soap);
  return result;
}

int onvifc_probe_auth(const char *device_address, const char *media_address, const char *user,
                      const char *password, int *mode, onvifc_digest_state *digest)
{
  int code;
  *mode = ONVIFC_AUTH_UNKNOWN;
  memset(digest, 0, sizeof *digest);
  code = with_token(device_address, media_address, user, password);
  if (code == SOAP_OK) {
    *mode = ONVIFC_AUTH_USERNAME_TOKEN;
    return ONVIFC_OK;
  }
  /* An unreachable device ends the probe here, sparing further time-outs; a refusal, such as a
     SOAP fault or a 401, goes on to without_token. */
  if (onvifc_soap_unreachable(code) || code == SOAP_EOM)
    return ONVIFC_ERR_FAILED;
  return without_token(media_address, user, password, mode, digest);
}

int onvifc_apply_auth(struct soap *soap, int mode, const char *device_address, const char *user,
                      const char *password, onvifc_digest_state *digest)
{
  if (mode == ONVIFC_AUTH_USERNAME_TOKEN) {
    onvifc_device_time now;
    onvifc_getpeer_time(device_address, &now);
    return onvifc_add_username_token(soap, user, password, now.utc);
  }
  if (mode == ONVIFC_AUTH_HTTP_DIGEST && digest)
    onvifc_digest_restore(soap, digest);
  /* Modes other than these two, or digest mode with a null digest, leave the context as it is and
     still succeed. */
  return SOAP_OK;
}
