#include "rtsp_request.h"

#include "onvif_trace.h"
#include "rtsp_auth.h"
#include "rtsp_text.h"

#include <stdio.h>
#include <string.h>

const char *const rtsp_user_agent = "ONVIF Filter (LIVE555 Streaming Media v2009.11.27)";

namespace {

bool present(const char *v)
{
    return v && *v;
}

void add_line(std::string &out, const char *name, const char *value)
{
    if (!present(value))
        return;
    out += name;
    out += ": ";
    out += value;
    out += "\r\n";
}

void add_number(std::string &out, const char *name, int value)
{
    if (value == 0)
        return;
    char line[48];
    snprintf(line, sizeof line, "%s: %d\r\n", name, value);
    out += line;
}

const std::string &request_base(const RtspSession *s)
{
    return s->content_base.empty() ? s->url : s->content_base;
}

std::string request_target(const char *method, const RtspSession *s, const char *control)
{
    if (strcmp(method, "SETUP") != 0 || !control || !*control)
        return request_base(s);
    if (control[0] == 'R')
        return control + 1;
    // A track without a control of its own is the base itself.
    if (control[1] == '\0')
        return request_base(s);
    // A stream URL that ends in "/" (the content base never does) takes the
    // control without a second slash.
    const std::string &base = request_base(s);
    const bool slash = !base.empty() && base.back() == '/';
    return base + (slash ? "" : "/") + (control + 1);
}

/* Values taken from the camera (session identifier, content base, controls,
 * realm, nonce) must not add lines of their own to a request. */
bool fits_one_line(std::string_view v)
{
    return v.find_first_of(std::string_view("\r\n\0", 3)) == rtsp_npos;
}

bool fits_one_line(const char *v)
{
    return !v || fits_one_line(std::string_view(v));
}

bool values_fit(const std::string &target, const RtspRequest *r)
{
    if (!fits_one_line(target))
        return false;
    return !r || (fits_one_line(r->session) && fits_one_line(r->accept) &&
                  fits_one_line(r->authorization) && fits_one_line(r->range) &&
                  fits_one_line(r->transport));
}

} // namespace

std::string rtsp_build_headers(uint32_t cseq, const RtspRequest *r)
{
    char line[32];
    snprintf(line, sizeof line, "CSeq: %u\r\n", cseq);
    std::string out = line;
    if (r) {
        add_line(out, "Accept", r->accept);
        add_line(out, "Authorization", r->authorization);
        add_line(out, "Session", r->session);
        add_line(out, "Range", r->range);
        add_number(out, "Scale", r->scale);
        add_number(out, "Speed", r->speed);
        add_line(out, "Transport", r->transport);
    }
    add_line(out, "User-Agent", rtsp_user_agent);
    return out;
}

std::string rtsp_format_request(const char *method, const RtspSession *s,
                                const RtspRequest *r, const char *control)
{
    const std::string target = request_target(method, s, control);
    if (!values_fit(target, r))
        return {};
    std::string out = method;
    out += ' ';
    out += target;
    out += " RTSP/1.0\r\n";
    out += rtsp_build_headers(s->cseq, r);
    out += "\r\n";
    return out;
}

int rtsp_send_request(const char *method, RtspSession *s, const RtspRequest *r,
                      const char *control)
{
    if (!s->io.send)
        return -1;
    const std::string text = rtsp_format_request(method, s, r, control);
    if (text.empty()) {
        onvifc_trace("rtsp: %s not sent, a value from the camera breaks its lines\n", method);
        return -1;
    }
    if (s->io.send(s->io.ctx, text.data(), text.size()) != 0) {
        char uri[ONVIFC_TRACE_URI_MAX];
        onvifc_trace("rtsp: sending %s to %s failed\n", method,
                     onvifc_uri_for_trace(s->url.c_str(), uri, sizeof uri));
        return -1;
    }
    return 1;
}

int rtsp_send_options(RtspSession *s)
{
    // Servers that want credentials on every request would otherwise answer
    // the keep-alive with 401 and make the playing stream walk its dialogue again.
    const std::string auth = rtsp_authorization_for(s, "OPTIONS");
    RtspRequest r;
    r.session = s->session_id.c_str();
    r.authorization = auth.c_str();
    return rtsp_send_request("OPTIONS", s, &r, nullptr);
}
