/* Puts the login address in place of the host of a stream URI that a camera
 * reports, so that cameras behind address translation can be played. */
#pragma once

#include <stddef.h>
#include <stdint.h>

enum { RTSP_URL_MAX = 256 };   /* with the terminator */

/* Writes the rewritten URL to out (RTSP_URL_MAX bytes) and the IPv4 address
 * (network order) and port to connect to. 1, or -1 when the URI is not an
 * rtsp:// URI with a dotted IPv4 host, its port is not 1 to 65535, the login
 * address is not a dotted IPv4 address, or the result would not fit. */
int rtsp_rewrite_uri(char *out, uint32_t *address, uint16_t *port, const char *login_address,
                     const char *uri);
