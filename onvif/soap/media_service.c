/*
 * Runs media requests for a logged-in device and turns the answers into flat records that outlive
 * the SOAP context. Each fetch follows one path: new_request makes an authenticated context, the
 * call runs, the wanted fields are copied out, and the context is freed last because the answer's
 * strings and arrays live in it. Outputs are emptied before the first possible return, so a list
 * can be freed after a failure too. In user name token mode each fetch also costs an extra request
 * for the device's clock.
 */
#include "media_service.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "onvif_trace.h"

/* Copies a device text into a field; 0 (and an empty field) when it does
 * not fit, so that a token is never cut into another token. */
static int take_token(char to[ONVIFC_TOKEN_SIZE], const char *from)
{
  to[0] = '\0';
  /* The terminator counts too: 64 characters fit the 65 bytes, 65 are refused. A null text is
     refused the same way. */
  if (!from || strlen(from) >= ONVIFC_TOKEN_SIZE)
    return 0;
  memcpy(to, from, strlen(from) + 1);
  return 1;
}

/* Must run before the context is freed, as the error code and fault texts are read from it. */
static void media_print_soap_error(struct soap *soap, const char *operation)
{
  const char *code = *soap_faultcode(soap);
  const char *text = *soap_faultstring(soap);
  onvifc_trace("soap error: %d, %s, %s; [func: %s; LINE: %d;]\n", soap->error, code ? code : "",
               text ? text : "", operation, __LINE__);
}

/* A context for one request of a login; null when it cannot be made or the
 * authentication cannot be applied. */
static struct soap *new_request(const onvifc_request_auth *auth)
{
  struct soap *soap = onvifc_new_soap();
  if (!soap)
    return NULL;
  /* The fetch functions cannot tell this failure from a failed allocation and report both as
     SOAP_EOM. */
  if (onvifc_apply_auth(soap, auth->mode, auth->device_address, auth->user, auth->password,
                        auth->digest) != SOAP_OK) {
    onvifc_free_soap(soap);
    return NULL;
  }
  return soap;
}

int32_t onvifc_encoding_from_text(const char *text)
{
  /* The index is the result, so the order must match onvifc_encoding: "H264" is found at 2,
     ONVIFC_ENCODING_H264. The comparison is case-sensitive, and a null text skips the loop. */
  static const char *const names[] = {"JPEG", "MPEG4", "H264", "H265"};
  int32_t i;
  for (i = 0; text && i < 4; i++)
    if (strcmp(text, names[i]) == 0)
      return i;
  return ONVIFC_ENCODING_UNKNOWN;
}

int32_t onvifc_h264_profile_from_text(const char *text)
{
  /* Same rule against onvifc_h264_profile: "High" gives 3. */
  static const char *const names[] = {"Baseline", "Main", "Extended", "High"};
  int32_t i;
  for (i = 0; text && i < 4; i++)
    if (strcmp(text, names[i]) == 0)
      return i;
  return ONVIFC_H264_UNKNOWN;
}

static void take_encoder(onvifc_profile *to, const struct tt__VideoEncoderConfiguration *from)
{
  onvifc_encoder_summary *e = &to->encoder;
  /* Without a usable token has_encoder stays 0 and the numbers stay zero, so readers must check
     the flag first. */
  if (!from || !take_token(e->token, from->token))
    return;
  to->has_encoder = 1;
  e->encoding = onvifc_encoding_from_text(from->Encoding);
  if (from->Resolution) {
    e->has_resolution = 1;
    e->width = from->Resolution->Width;
    e->height = from->Resolution->Height;
  }
  e->quality = from->Quality;
  if (from->RateControl) {
    e->has_rate = 1;
    e->frame_rate_limit = from->RateControl->FrameRateLimit;
    e->encoding_interval = from->RateControl->EncodingInterval;
    e->bitrate_limit = from->RateControl->BitrateLimit;
  }
  if (from->H264) {
    e->has_h264 = 1;
    e->gov_length = from->H264->GovLength;
    e->h264_profile = onvifc_h264_profile_from_text(from->H264->H264Profile);
  }
}

static void take_ptz(onvifc_profile *to, const struct tt__PTZConfiguration *from)
{
  onvifc_ptz_summary *p = &to->ptz;
  const struct tt__PTZSpeed *speed;
  if (!from || !take_token(p->token, from->token))
    return;
  to->has_ptz = 1;
  /* Unlike the configuration's own token, a node token that does not fit only ends up empty; the
     PTZ record is kept. */
  take_token(p->node_token, from->NodeToken);
  speed = from->DefaultPTZSpeed;
  /* One flag covers all three values, so a speed with only one of the two parts is dropped whole. */
  if (speed && speed->PanTilt && speed->Zoom) {
    p->has_default_speed = 1;
    p->pan_tilt_x = speed->PanTilt->x;
    p->pan_tilt_y = speed->PanTilt->y;
    p->zoom_x = speed->Zoom->x;
  }
}

/* 0 when the profile's own token does not fit: such a profile is left out. */
static int take_profile(onvifc_profile *to, const struct tt__Profile *from)
{
  /* Clears the has_ flags and optional texts, which the steps below set only when their element
     came. */
  memset(to, 0, sizeof *to);
  if (!take_token(to->token, from->token))
    return 0;
  snprintf(to->name, sizeof to->name, "%s", from->Name ? from->Name : "");
  if (from->VideoSourceConfiguration)
    take_token(to->source_token, from->VideoSourceConfiguration->SourceToken);
  take_encoder(to, from->VideoEncoderConfiguration);
  take_ptz(to, from->PTZConfiguration);
  if (from->VideoAnalyticsConfiguration)
    take_token(to->analytics_token, from->VideoAnalyticsConfiguration->token);
  return 1;
}

int onvifc_fetch_profiles(const char *media_address, const onvifc_request_auth *auth,
                          onvifc_profile_list *out)
{
  struct _trt__GetProfiles request;
  struct _trt__GetProfilesResponse response;
  struct soap *soap = new_request(auth);
  int code, i;
  memset(out, 0, sizeof *out);
  if (!soap)
    return SOAP_EOM;
  memset(&request, 0, sizeof request);
  memset(&response, 0, sizeof response);
  code = soap_call___trt__GetProfiles(soap, media_address, NULL, &request, &response);
  if (code != SOAP_OK) {
    media_print_soap_error(soap, "GetProfiles");
  } else if (response.__sizeProfiles > 0) {
    out->items = calloc((size_t)response.__sizeProfiles, sizeof *out->items);
    if (!out->items) {
      code = SOAP_EOM;
    } else {
      /* A refused profile does not advance count, so the next one takes its slot: of three with
         the second refused, the first and third land in items[0] and items[1], and count is 2. */
      for (i = 0; i < response.__sizeProfiles; i++)
        if (take_profile(&out->items[out->count], &response.Profiles[i]))
          out->count++;
        else
          onvifc_trace("GetProfiles: profile %d left out, its token is too long\n", i);
    }
  }
  onvifc_free_soap(soap);
  return code;
}

void onvifc_profile_list_free(onvifc_profile_list *list)
{
  free(list->items);
  /* Leaves an empty list, so freeing it again does nothing. */
  list->items = NULL;
  list->count = 0;
}

int onvifc_fetch_video_sources(const char *media_address, const onvifc_request_auth *auth,
                               onvifc_source_list *out)
{
  struct _trt__GetVideoSources request;
  struct _trt__GetVideoSourcesResponse response;
  struct soap *soap = new_request(auth);
  int code, i;
  memset(out, 0, sizeof *out);
  if (!soap)
    return SOAP_EOM;
  memset(&request, 0, sizeof request);
  memset(&response, 0, sizeof response);
  code = soap_call___trt__GetVideoSources(soap, media_address, NULL, &request, &response);
  if (code != SOAP_OK) {
    media_print_soap_error(soap, "GetVideoSources");
  } else if (response.__sizeVideoSources > 0) {
    /* One block of fixed-size rows, so a single free releases all the tokens. */
    out->tokens = calloc((size_t)response.__sizeVideoSources, sizeof *out->tokens);
    if (!out->tokens) {
      code = SOAP_EOM;
    } else {
      /* Packed like the profiles, so once a source is left out, later indexes no longer match
         those of the answer. */
      for (i = 0; i < response.__sizeVideoSources; i++)
        if (take_token(out->tokens[out->count], response.VideoSources[i].token))
          out->count++;
        else
          onvifc_trace("GetVideoSources: source %d left out, its token is too long\n", i);
    }
  }
  onvifc_free_soap(soap);
  return code;
}

void onvifc_source_list_free(onvifc_source_list *list)
{
  free(list->tokens);
  list->tokens = NULL;
  list->count = 0;
}

int onvifc_fetch_stream_uri(const char *media_address, const onvifc_request_auth *auth,
                            const char *profile_token, char uri[ONVIFC_STREAM_URI_SIZE])
{
  static char rtp_unicast[] = "RTP-Unicast";
  static char rtsp[] = "RTSP";
  struct tt__Transport transport;
  struct tt__StreamSetup setup;
  struct _trt__GetStreamUri request;
  struct _trt__GetStreamUriResponse response;
  struct soap *soap = new_request(auth);
  int code;
  uri[0] = '\0';
  if (!soap)
    return SOAP_EOM;
  /* These nested structs can live on the stack, since the call has sent them by the time it
     returns. */
  memset(&transport, 0, sizeof transport);
  memset(&setup, 0, sizeof setup);
  memset(&request, 0, sizeof request);
  memset(&response, 0, sizeof response);
  transport.Protocol = rtsp;
  setup.Stream = rtp_unicast;
  setup.Transport = &transport;
  request.StreamSetup = &setup;
  request.ProfileToken = (char *)profile_token;
  code = soap_call___trt__GetStreamUri(soap, media_address, NULL, &request, &response);
  if (code != SOAP_OK) {
    media_print_soap_error(soap, "GetStreamUri");
  } else if (!response.MediaUri || !response.MediaUri->Uri ||
             strlen(response.MediaUri->Uri) >= ONVIFC_STREAM_URI_SIZE) {
    /* The request itself worked, so no SOAP error is traced; uri stays empty, because a shortened
       URI could name something else. */
    code = SOAP_NO_DATA;
  } else {
    memcpy(uri, response.MediaUri->Uri, strlen(response.MediaUri->Uri) + 1);
  }
  onvifc_free_soap(soap);
  return code;
}
