/* Reading RTSP replies and moving a session through its dialogue: OPTIONS,
 * DESCRIBE, SETUP (one or two), PLAY, then keep-alive replies. */
#pragma once

#include "rtsp_session.h"

#include <stddef.h>
#include <stdint.h>
#include <string>
#include <string_view>

enum RtspHeadField {
    RTSP_HEAD_STATUS = 0,
    RTSP_HEAD_CSEQ = 1,
    RTSP_HEAD_CONTENT_LENGTH = 3,
};

enum RtspReplyResult {
    RTSP_REPLY_HANDLED = 0,
    RTSP_REPLY_MORE = 2,
    RTSP_REPLY_END = -2,
};

/* Reads one RtspHeadField of a reply head into *value. 0, or -1 when absent. */
int rtsp_parse_response_head(std::string_view head, uint64_t *value, int what);

/* The Session value of a reply head, kept whole, or "" when there is none. */
std::string rtsp_parse_session_id(std::string_view head);

/* Takes the reply at the start of text (len bytes held from there on) and
 * acts on it. RTSP_REPLY_HANDLED with *consumed set, RTSP_REPLY_MORE when its
 * bytes have not all arrived, RTSP_REPLY_END when the session must end. */
int rtsp_handle_response(RtspSession *session, const char *text, size_t len, size_t *consumed);
