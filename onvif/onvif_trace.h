/* Console trace of the library: debug lines on standard output, never in a
 * file; a trace line never carries a password. */
#pragma once

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* printf-style line to standard output; the caller writes its own line ends.
 * Safe from any thread: one call is one uninterrupted write. */
void onvifc_trace(const char *format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// Copies uri to out (of out_size bytes, always terminated, cut when short)
// with its user-info part replaced by "***", so "rtsp://admin:pw@10.0.0.5/x"
// becomes "rtsp://***@10.0.0.5/x". Text without "://" or without user-info is
// copied unchanged. Returns out, so that it can be an argument of a trace
// call; a NULL uri gives "".
const char *onvifc_uri_for_trace(const char *uri, char *out, size_t out_size);

/* Buffer size that holds any URI the library prints. */
#define ONVIFC_TRACE_URI_MAX 512

#ifdef __cplusplus
}
#endif
