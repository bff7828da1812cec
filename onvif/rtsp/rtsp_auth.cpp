/*
 * Turns the server's 401 challenge into the Authorization value of the requests that follow.
 * Parsing a reply head picks a scheme and, for Digest, stores realm and nonce in the session's
 * RtspAuth; building a request's value later reads them back from there. The value is therefore
 * empty until a challenge has been parsed. RtspAuth also counts challenges, which bounds how often
 * a session can retry.
 */
#include "rtsp_auth.h"

#include "base64.h"
#include "onvif_trace.h"
#include "rtsp_md5.h"
#include "rtsp_text.h"

#include <string.h>
#include <vector>

namespace {

// Joins the parts with ":" for the hash inputs and the Basic pair. A null part counts as empty but
// keeps its separator, so a null user with password "x" gives ":x".
std::string joined(std::initializer_list<const char *> parts)
{
    std::string out;
    bool first = true;
    for (const char *p : parts) {
        if (!first)
            out += ':';
        first = false;
        out += p ? p : "";
    }
    return out;
}

void md5_text(const std::string &text, char *out)
{
    md5_hex(text.data(), text.size(), out);
}

bool fits(std::string_view v)
{
    return v.size() <= RTSP_AUTH_TEXT_MAX;
}

/* A challenge that names a user must name ours. */
bool names_other_user(std::string_view head, const char *user)
{
    static const char marker[] = "Digest username=";
    const size_t at = rtsp_find_nocase(head, marker);
    if (at == rtsp_npos)
        return false;
    // sizeof counts the terminating 0, so the 1 is taken off to land just after the "=".
    size_t p = at + sizeof marker - 1;
    if (p < head.size() && head[p] == '"')
        ++p;
    return !rtsp_starts_nocase(head.substr(p), user);
}

/* The quoted value of parameter name in a comma-separated list of
 * name="value" pairs; blanks may surround the "=" and the commas, and a
 * quoted value may hold commas. found is false when the parameter is absent
 * or its value is not quoted. */
std::string_view auth_param(std::string_view params, std::string_view name, bool *found)
{
    *found = false;
    size_t p = 0;
    while (p < params.size()) {
        const size_t eq = params.find('=', p);
        if (eq == rtsp_npos)
            return {};
        const std::string_view key = rtsp_trim(params.substr(p, eq - p));
        size_t v = eq + 1;
        while (v < params.size() && (params[v] == ' ' || params[v] == '\t'))
            ++v;
        size_t end = 0;
        std::string_view value;
        bool quoted = false;
        if (v < params.size() && params[v] == '"') {
            const size_t close = params.find('"', v + 1);
            if (close == rtsp_npos)
                return {};
            value = params.substr(v + 1, close - v - 1);
            quoted = true;
            // The comma is searched from the closing quote, not from the value's start. In
            // realm="a,b", nonce="c" the comma inside a,b is passed over and the next round starts
            // at nonce.
            end = params.find(',', close);
        } else {
            end = params.find(',', v);
        }
        // Equal sizes turn the prefix test into a whole-name match, so a longer key that merely
        // begins with name is not taken.
        if (key.size() == name.size() && rtsp_starts_nocase(key, name)) {
            *found = quoted;
            return value;
        }
        if (end == rtsp_npos)
            return {};
        p = end + 1;
    }
    return {};
}

/* realm and nonce from the parameters of one Digest challenge. */
int read_digest(RtspAuth *auth, std::string_view params)
{
    bool has_realm = false;
    bool has_nonce = false;
    const std::string_view realm = auth_param(params, "realm", &has_realm);
    const std::string_view nonce = auth_param(params, "nonce", &has_nonce);
    if (!has_realm || !has_nonce) {
        onvifc_trace("rtsp: Digest challenge without realm or nonce\n");
        return -1;
    }
    // Both values are checked before anything is stored, so a refused challenge leaves the scheme,
    // realm and nonce in auth as they were.
    if (!fits(realm) || !fits(nonce)) {
        onvifc_trace("rtsp: Digest realm (%zu) or nonce (%zu) too long\n", realm.size(),
                     nonce.size());
        return -1;
    }
    auth->scheme = RTSP_AUTH_DIGEST;
    auth->realm.assign(realm);
    auth->nonce.assign(nonce);
    return 0;
}

/* Whether the challenge value names the scheme as its first word. */
bool offers(std::string_view challenge, std::string_view scheme)
{
    return rtsp_starts_nocase(challenge, scheme) &&
           (challenge.size() == scheme.size() || challenge[scheme.size()] == ' ' ||
            challenge[scheme.size()] == '\t');
}

} // namespace

int rtsp_parse_challenge(RtspAuth *auth, std::string_view head, const char *user)
{
    // Tested before counting: with a limit of 2, the first two challenges are read and the third
    // ends the session.
    if (auth->challenges >= RTSP_AUTH_MAX_CHALLENGES) {
        onvifc_trace("rtsp: credentials refused %d times, giving up\n", auth->challenges);
        return -1;
    }
    ++auth->challenges;
    bool basic = false;
    bool digest = false;
    std::string_view digest_params;
    std::string_view value;
    size_t next = 0;
    while (rtsp_header_value(head, "WWW-Authenticate", next, &value, &next)) {
        // The first Digest challenge wins, and later ones do not replace its parameters. The loop
        // still runs through every header, so Digest is preferred even when Basic comes first.
        if (!digest && offers(value, "Digest")) {
            digest = true;
            // Skips the 6 letters of "Digest"; the blank left in front is trimmed with the first
            // parameter name.
            digest_params = value.substr(6);
        } else if (offers(value, "Basic")) {
            basic = true;
        }
    }
    if (digest) {
        if (read_digest(auth, digest_params) != 0)
            return -1;
    } else if (basic) {
        auth->scheme = RTSP_AUTH_BASIC;
    } else {
        onvifc_trace("rtsp: 401 without a Basic or Digest challenge\n");
        return -1;
    }
    // By now auth already holds the new scheme, so a caller that gets -1 here must not go on using
    // it.
    if (names_other_user(head, user ? user : "")) {
        onvifc_trace("rtsp: challenge names another user\n");
        return -1;
    }
    return 0;
}

void rtsp_digest_response(const char *method, const char *user, const char *password,
                          const char *realm, const char *nonce, const char *uri, char *out)
{
    // Each buffer takes 32 hex digits and a terminator, since the digests go back into joined as C
    // strings.
    char ha1[33];
    char ha2[33];
    md5_text(joined({user, realm, password}), ha1);
    md5_text(joined({method, uri}), ha2);
    md5_text(joined({ha1, nonce, ha2}), out);
}

std::string rtsp_build_authorization(int scheme, const char *method, const char *user,
                                     const char *password, const char *realm,
                                     const char *nonce, const char *uri, char *response)
{
    if (scheme == RTSP_AUTH_BASIC) {
        const std::string plain = joined({user, password});
        // The encoded text is read back as a C string below, so this size has to leave room for
        // its terminator.
        std::vector<char> text(base64_encoded_size(plain.size()));
        base64_encode(reinterpret_cast<const uint8_t *>(plain.data()), plain.size(), text.data());
        return std::string("Basic ") + text.data();
    }
    if (scheme != RTSP_AUTH_DIGEST)
        return {};
    char digest[33];
    rtsp_digest_response(method, user, password, realm, nonce, uri, digest);
    if (response)
        memcpy(response, digest, sizeof digest);
    std::string out = "Digest username=\"";
    out += user;
    out += "\", realm=\"";
    out += realm;
    out += "\", nonce=\"";
    out += nonce;
    out += "\", uri=\"";
    out += uri;
    out += "\", response=\"";
    out += digest;
    out += '"';
    return out;
}

// Must be called anew for each request: the method is part of the Digest hash, so a value made for
// OPTIONS does not fit another method. The URI hashed and sent is the session's URL for every
// method.
std::string rtsp_authorization_for(RtspSession *s, const char *method)
{
    if (!s->auth || s->auth->scheme == RTSP_AUTH_NONE)
        return {};
    return rtsp_build_authorization(s->auth->scheme, method, s->ctx->user_name,
                                    s->ctx->password, s->auth->realm.c_str(),
                                    s->auth->nonce.c_str(), s->url.c_str(), s->auth->response);
}
