/* Snapshot of a camera: the snapshot URI of its first stream's profile, then
 * a plain HTTP/1.1 GET on port 80 of the login address; the work behind
 * ONVIF_SDK_GetSnap. */
#pragma once

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Largest answer a snapshot reads; a device that sends more fails. */
#define ONVIFC_SNAPSHOT_MAX_BYTES (16u * 1024u * 1024u)
/* Seconds a connect, a send or one read of the answer may take. */
#define ONVIFC_SNAPSHOT_TIMEOUT_SECONDS 3

/* The request path of a snapshot URI: from the first "/" after the login
 * address in it. "/" when the address does not occur or no "/" follows it;
 * 0 (no path) when the URI is shorter than the address. */
int onvifc_snapshot_path(const char *uri, const char *address, char *path, size_t size);

/* Fetches one picture: 1 with *picture (malloc'd, the body plus one zero
 * byte; released with free) and *length, or -10009 with *picture null and
 * *length 0. */
int32_t onvifc_getsnap(int32_t login_id, int32_t channel, unsigned char **picture,
                       int32_t *length);

#ifdef __cplusplus
}
#endif
