#include "onvif_trace.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

namespace {

// The authority ends at the first "/", "?" or "#" after "://" (RFC 3986);
// its user-info runs to the last "@" inside it, so an unescaped "@" in a
// password is still blanked whole.
const char *find_userinfo_end(const char *authority)
{
    const char *end = authority + strcspn(authority, "/?#");
    const char *at = nullptr;
    for (const char *p = authority; p < end; ++p) {
        if (*p == '@')
            at = p;
    }
    return at;
}

void copy_cut(char *out, size_t out_size, size_t *used, const char *text, size_t length)
{
    const size_t room = out_size - 1 - *used;
    const size_t n = length < room ? length : room;
    memcpy(out + *used, text, n);
    *used += n;
    out[*used] = '\0';
}

} // namespace

extern "C" {

void onvifc_trace(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    // Formatted first and written with one call so that lines of different
    // threads do not interleave.
    char line[2048];
    const int n = vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (n < 0)
        return;
    const size_t length = static_cast<size_t>(n) < sizeof line ? static_cast<size_t>(n) : sizeof line - 1;
    fwrite(line, 1, length, stdout);
    fflush(stdout);
}

const char *onvifc_uri_for_trace(const char *uri, char *out, size_t out_size)
{
    if (!out || out_size == 0)
        return "";
    out[0] = '\0';
    if (!uri)
        return out;
    size_t used = 0;
    const char *scheme_end = strstr(uri, "://");
    const char *authority = scheme_end ? scheme_end + 3 : nullptr;
    const char *at = authority ? find_userinfo_end(authority) : nullptr;
    if (!at) {
        copy_cut(out, out_size, &used, uri, strlen(uri));
        return out;
    }
    copy_cut(out, out_size, &used, uri, static_cast<size_t>(authority - uri));
    copy_cut(out, out_size, &used, "***", 3);
    copy_cut(out, out_size, &used, at, strlen(at));
    return out;
}

} // extern "C"
