/* The SOAP layer of the ONVIF client: contexts, the user name token, HTTP
 * digest and the authentication probe, over the generated bindings. Usable
 * from C and C++; the bindings themselves are C. */
#pragma once

#include "stdsoap2.h"

#ifdef __cplusplus
extern "C" {
#endif

#include "quillonH.h"
#include "httpda.h"

/* Result codes shared with the exported interface. */
#define ONVIFC_OK 1
#define ONVIFC_ERR_FAILED (-10009)
#define ONVIFC_ERR_NETWORK (-10012)
#define ONVIFC_ERR_AUTH (-11301)

/* Authentication modes a device ends in after the probe. */
enum onvifc_auth_mode {
  ONVIFC_AUTH_UNKNOWN = 0,
  ONVIFC_AUTH_USERNAME_TOKEN = 1,
  ONVIFC_AUTH_HTTP_DIGEST = 2,
  ONVIFC_AUTH_NONE = 3
};

/* A context for one operation: digest plugin registered, the ONVIF namespace
 * table, 3 s receive and send and 1 s connect time-outs, no SIGPIPE.
 * Null when it cannot be allocated. */
struct soap *onvifc_new_soap(void);

/* Releases the context's deserialised data, its temporary memory and itself. */
void onvifc_free_soap(struct soap *soap);

/* Zeroed memory owned by the context. */
void *onvifc_soap_zalloc(struct soap *soap, size_t size);

/* True when a SOAP code means that nothing answered (-1) or TCP failed (28). */
int onvifc_soap_unreachable(int code);

/* Device time record of GetSystemDateAndTime. */
typedef struct onvifc_device_time {
  char tz[32];       /* TimeZone.TZ */
  char utc[32];      /* "%d-%02d-%02dT%02d:%02d:%02d.000Z" of UTCDateTime */
  char daylight;     /* 1 when DaylightSavings is true */
} onvifc_device_time;

/* Fills the record from the device's answer; on any error it stays empty.
 * Returns the SOAP code of the request. */
int onvifc_getpeer_time(const char *device_address, onvifc_device_time *out);

/* 20 nonce characters and a terminator. */
void onvifc_make_nonce(char nonce[21]);

/* Adds a WS-Security user name token with a password digest to the context's
 * header; created is the device's UTC time text, or null or empty for the
 * local clock. SOAP_OK or an allocation error. */
int onvifc_add_username_token(struct soap *soap, const char *user, const char *password,
                              const char *created);

/* Writes the token's Base64 SHA-1 digest over nonce, created and password
 * into out (29 bytes). */
void onvifc_password_digest(const char nonce[20], const char *created, const char *password,
                            char out[29]);

/* After a 401: when the device challenged with HTTP Digest, enters the
 * credentials for its realm into the plugin (state in info, to be released
 * with http_da_release) and returns 1. Any other challenge, Basic in
 * particular, returns 0 and leaves the credentials out of the context, so a
 * password is never sent in clear. */
int onvifc_digest_enter(struct soap *soap, struct http_da_info *info, const char *user,
                        const char *password);

/* Saved digest state of a login: copies owned by the record. */
typedef struct onvifc_digest_state {
  struct http_da_info info;
} onvifc_digest_state;

/* Copies the plugin's state in from, into to (heap copies). */
void onvifc_digest_copy(onvifc_digest_state *to, const struct http_da_info *from);
/* Restores a saved state into a context before a request. */
void onvifc_digest_restore(struct soap *soap, onvifc_digest_state *state);
/* Frees the copies. */
void onvifc_digest_free(onvifc_digest_state *state);

/* The authentication probe: GetProfiles at media_address, first with a user
 * name token stamped with the time of device_address, then without security,
 * then with HTTP digest after a Digest challenge. Returns 1 with *mode set
 * (and *digest filled for mode 2), -10009 when the first request got no
 * answer, or -11301. */
int onvifc_probe_auth(const char *device_address, const char *media_address, const char *user,
                      const char *password, int *mode, onvifc_digest_state *digest);

/* Prepares a context for one request of a login in the given mode. */
int onvifc_apply_auth(struct soap *soap, int mode, const char *device_address, const char *user,
                      const char *password, onvifc_digest_state *digest);

/* Services of a device, in the order of the record's address fields. */
enum onvifc_service {
  ONVIFC_SERVICE_DEVICE = 0,
  ONVIFC_SERVICE_MEDIA = 1,
  ONVIFC_SERVICE_PTZ = 2,
  ONVIFC_SERVICE_EVENTS = 3,
  ONVIFC_SERVICE_IMAGING = 4,
  ONVIFC_SERVICE_ANALYTICS = 5,
  ONVIFC_SERVICE_COUNT = 6
};
#define ONVIFC_SERVICE_ADDRESS_SIZE 64

typedef struct onvifc_service_addresses {
  int flags;                                                 /* bit per service the device gave */
  char address[ONVIFC_SERVICE_COUNT][ONVIFC_SERVICE_ADDRESS_SIZE];
} onvifc_service_addresses;

/* Asks GetCapabilities, else GetServices, at the login's device address,
 * each with a token, without security, then with HTTP digest. Every service
 * address found is rewritten onto the login's address and port (path from
 * "/onvif/" or "/tds/" on; one that does not fit is left out) and its flag
 * set; the other fields stay as the caller preset them. 1, or -10012 when the
 * first request of either kind got no answer or a TCP error. */
int onvifc_find_services(const char *login_address, int port, const char *user,
                         const char *password, onvifc_service_addresses *out);

typedef struct onvifc_device_information {
  char manufacturer[128];
  char model[64];
  char firmware_version[64];
  char serial_number[64];
} onvifc_device_information;

/* GetDeviceInformation with the login's mode; the texts are stored (cut to
 * their fields) only when all five arrived. The SOAP code. */
int onvifc_get_device_information(const char *device_address, int mode, const char *user,
                                  const char *password, onvifc_digest_state *digest,
                                  onvifc_device_information *out);

#ifdef __cplusplus
}
#endif
