/*
 * Splices the login address into a stream URI in place of its dotted host and reports where to
 * connect. The search is first narrowed to the authority, then the host is located, and the port
 * is read directly behind it. out and *address are written only on success, but *port may already
 * be set when the length check fails.
 */
#include "rtsp_uri.h"

#include <arpa/inet.h>
#include <stdio.h>
#include <string.h>
#include <string>

namespace {

const size_t k_max_tokens = 5;
const size_t k_token_max = 16;

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

/* Whether text starts with four numbers separated by dots. */
bool dotted_quad(const char *token)
{
    int a = 0, b = 0, c = 0, d = 0;
    return sscanf(token, "%3d.%3d.%3d.%3d", &a, &b, &c, &d) == 4;
}

/* The host and port part of the URI: behind the user-info, which may hold
 * digits and dots of its own, and before the path, which may too. */
void authority_range(const char *uri, size_t scheme_end, size_t *from, size_t *to)
{
    const char *authority = uri + scheme_end;
    const size_t authority_len = strcspn(authority, "/?#");
    const char *at = static_cast<const char *>(memchr(authority, '@', authority_len));
    *from = at ? static_cast<size_t>(at - uri) + 1 : scheme_end;
    *to = scheme_end + authority_len;
}

/* Finds the host token in [from, to): start and length in uri. */
bool find_host(const char *uri, size_t from, size_t to, size_t *start, size_t *len)
{
    size_t found = 0;
    for (size_t i = from; i < to && found < k_max_tokens;) {
        if (!is_digit(uri[i])) {
            ++i;
            continue;
        }
        // A token is a run of digits and dots. A lone number such as the 7 in "cam7-" fails the
        // quad test and the scan goes on behind it.
        size_t n = 0;
        while (i + n < to && (is_digit(uri[i + n]) || uri[i + n] == '.'))
            ++n;
        char token[k_token_max + 1] = {};
        // The copy is clipped so that the zeroed last byte remains as the terminator sscanf needs.
        memcpy(token, uri + i, n < k_token_max ? n : k_token_max);
        ++found;
        if (dotted_quad(token)) {
            *start = i;
            *len = n < k_token_max ? n : k_token_max;
            return true;
        }
        i += n;
    }
    return false;
}

bool read_port(const char *after_host, uint16_t *port)
{
    if (*after_host != ':') {
        *port = 554;
        return true;
    }
    size_t n = 0;
    unsigned long v = 0;
    // Up to seven digits are read so that an overlong number is noticed and refused below; v stays
    // under 10 million and cannot overflow.
    while (is_digit(after_host[1 + n]) && n <= 6) {
        v = v * 10 + static_cast<unsigned long>(after_host[1 + n] - '0');
        ++n;
    }
    if (n == 0 || n > 6 || v == 0 || v > 65535)
        return false;
    *port = static_cast<uint16_t>(v);
    return true;
}

} // namespace

int rtsp_rewrite_uri(char *out, uint32_t *address, uint16_t *port, const char *login_address,
                     const char *uri)
{
    if (!out || !uri || !login_address)
        return -1;
    const char *scheme = strstr(uri, "rtsp://");
    if (!scheme)
        return -1;
    const size_t scheme_end = static_cast<size_t>(scheme - uri) + 7;
    size_t from = 0;
    size_t to = 0;
    authority_range(uri, scheme_end, &from, &to);
    size_t host = 0;
    size_t host_len = 0;
    if (!find_host(uri, from, to, &host, &host_len))
        return -1;
    in_addr addr{};
    if (inet_pton(AF_INET, login_address, &addr) != 1)
        return -1;
    if (!read_port(uri + host + host_len, port))
        return -1;
    // Everything before the host, user-info included, and everything behind it, port and path
    // included, is carried over unchanged.
    std::string url(uri, host);
    url += login_address;
    url += uri + host + host_len;
    // The terminator needs a byte too, so the longest accepted URL has 255 characters.
    if (url.size() >= RTSP_URL_MAX)
        return -1;
    memcpy(out, url.c_str(), url.size() + 1);
    *address = addr.s_addr;
    return 1;
}
