/* Media service requests of a logged-in device: its profiles, its video
 * sources and the stream URI of a profile. Each request builds its own
 * context with the login's authentication applied, and copies what it needs
 * out of the answer into plain records before the context goes. Texts a
 * device sends are bounded: a token that does not fit its field leaves the
 * item it names out, never cut. */
#pragma once

#include <stdint.h>

#include "onvif_soap.h"

#ifdef __cplusplus
extern "C" {
#endif

#define ONVIFC_TOKEN_SIZE 65        /* a 64-character ONVIF token or name + terminator */
#define ONVIFC_STREAM_URI_SIZE 256  /* with the terminator */

/* Encodings in the bindings' numbering. */
enum onvifc_encoding {
  ONVIFC_ENCODING_UNKNOWN = -1,
  ONVIFC_ENCODING_JPEG = 0,
  ONVIFC_ENCODING_MPEG4 = 1,
  ONVIFC_ENCODING_H264 = 2,
  ONVIFC_ENCODING_H265 = 3
};

/* H.264 profiles in the bindings' numbering; -1 for a value we do not know. */
enum onvifc_h264_profile {
  ONVIFC_H264_UNKNOWN = -1,
  ONVIFC_H264_BASELINE = 0,
  ONVIFC_H264_MAIN = 1,
  ONVIFC_H264_EXTENDED = 2,
  ONVIFC_H264_HIGH = 3
};

/* A profile's video encoder configuration. */
typedef struct onvifc_encoder_summary {
  char token[ONVIFC_TOKEN_SIZE];
  int32_t encoding;                /* onvifc_encoding */
  uint8_t has_resolution;
  int32_t width;
  int32_t height;
  float quality;
  uint8_t has_rate;                /* the three rate values came */
  int32_t frame_rate_limit;
  int32_t encoding_interval;
  int32_t bitrate_limit;
  uint8_t has_h264;                /* the two H.264 values came */
  int32_t gov_length;
  int32_t h264_profile;            /* onvifc_h264_profile */
} onvifc_encoder_summary;

/* A profile's PTZ configuration. */
typedef struct onvifc_ptz_summary {
  char token[ONVIFC_TOKEN_SIZE];
  char node_token[ONVIFC_TOKEN_SIZE];
  uint8_t has_default_speed;       /* both pan/tilt and zoom default speeds came */
  float pan_tilt_x;
  float pan_tilt_y;
  float zoom_x;
} onvifc_ptz_summary;

/* One media profile as the library keeps it. */
typedef struct onvifc_profile {
  char token[ONVIFC_TOKEN_SIZE];
  char name[ONVIFC_TOKEN_SIZE];    /* cut to its field: only shown */
  char source_token[ONVIFC_TOKEN_SIZE]; /* of the video source configuration, or empty */
  uint8_t has_encoder;
  onvifc_encoder_summary encoder;
  uint8_t has_ptz;
  onvifc_ptz_summary ptz;
  char analytics_token[ONVIFC_TOKEN_SIZE]; /* video analytics configuration, or empty */
} onvifc_profile;

/* Heap arrays owned by the caller; free with the matching function. */
typedef struct onvifc_profile_list {
  int32_t count;
  onvifc_profile *items;
} onvifc_profile_list;

typedef struct onvifc_source_list {
  int32_t count;
  char (*tokens)[ONVIFC_TOKEN_SIZE];
} onvifc_source_list;

/* How one request of a login authenticates. */
typedef struct onvifc_request_auth {
  int mode;                        /* onvifc_auth_mode */
  const char *device_address;      /* where the token's clock is read */
  const char *user;
  const char *password;
  onvifc_digest_state *digest;     /* mode 2 */
} onvifc_request_auth;

/* GetProfiles at media_address. SOAP_OK with the list filled (possibly
 * empty), else the SOAP code and an empty list. */
int onvifc_fetch_profiles(const char *media_address, const onvifc_request_auth *auth,
                          onvifc_profile_list *out);
void onvifc_profile_list_free(onvifc_profile_list *list);

/* GetVideoSources at media_address: the source tokens in the order of the
 * answer. SOAP_OK, else the SOAP code and an empty list. */
int onvifc_fetch_video_sources(const char *media_address, const onvifc_request_auth *auth,
                               onvifc_source_list *out);
void onvifc_source_list_free(onvifc_source_list *list);

/* GetStreamUri for RTP unicast over RTSP with profile_token. SOAP_OK with the
 * URI in uri, SOAP_NO_DATA when the answer has none or it does not fit, else
 * the SOAP code. */
int onvifc_fetch_stream_uri(const char *media_address, const onvifc_request_auth *auth,
                            const char *profile_token, char uri[ONVIFC_STREAM_URI_SIZE]);

/* The bindings' numbering of an encoding or H.264 profile name. */
int32_t onvifc_encoding_from_text(const char *text);
int32_t onvifc_h264_profile_from_text(const char *text);

#ifdef __cplusplus
}
#endif
