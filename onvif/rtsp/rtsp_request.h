/* Writing RTSP requests: the request line, the header lines in their fixed
 * order, and the keep-alive OPTIONS of a playing session. */
#pragma once

#include "rtsp_session.h"

#include <string>

/* Optional header values of one request; NULL or empty means absent. */
struct RtspRequest {
    const char *session = nullptr;
    int scale = 0;                     /* 0: absent */
    int speed = 0;                     /* 0: absent */
    const char *accept = nullptr;
    const char *authorization = nullptr;
    const char *range = nullptr;
    const char *transport = nullptr;
};

extern const char *const rtsp_user_agent;

/* The header lines, CSeq first and User-Agent last, without the empty line. */
std::string rtsp_build_headers(uint32_t cseq, const RtspRequest *request);

/* The whole request text. control is the track control (with its mark
 * character) for SETUP and ignored otherwise. Empty when a value would break
 * the request's lines (CR, LF or NUL in it). */
std::string rtsp_format_request(const char *method, const RtspSession *session,
                                const RtspRequest *request, const char *control);

/* Formats and sends one request; the CSeq stays as it is. 1, or -1 when the
 * session has no way to send or the send failed. */
int rtsp_send_request(const char *method, RtspSession *session, const RtspRequest *request,
                      const char *control);

/* Keep-alive OPTIONS with the session identifier. */
int rtsp_send_options(RtspSession *session);
