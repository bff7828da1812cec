/*
 * Moves a client session through its dialogue, one reply at a time. rtsp_handle_response cuts a
 * complete reply out of the receive buffer, judges its status and sets the CSeq of the next
 * request. The session's state then picks the handler that reads the reply and sends the next
 * request. A handler moves the state on only after its send has succeeded, so the state names the
 * request whose reply is awaited. A failure on the way ends the session.
 */
#include "rtsp_response.h"

#include "onvif_trace.h"
#include "os_layer.h"
#include "rtsp_auth.h"
#include "rtsp_request.h"
#include "rtsp_text.h"
#include "sdp_parse.h"

namespace {

// Goes into the Session line of later requests when a SETUP reply names no session; an empty
// identifier would make the request writer leave that line out.
const char k_default_session[] = "453243332";

/* The status line may follow the line end that closed an interleaved packet. */
int read_status(std::string_view head, uint64_t *value)
{
    // For "RTSP/1.0 200 OK" the scan below stops at the blank after the version, so the number
    // read is 200 and not the 1 of "1.0".
    size_t p = head.find_first_not_of("\r\n");
    if (p == rtsp_npos || !rtsp_starts_nocase(head.substr(p), "RTSP"))
        return -1;
    while (p < head.size() && head[p] != ' ' && head[p] != '\t' && head[p] != '\r' &&
           head[p] != '\n')
        ++p;
    return rtsp_read_number(head, p, 999, value) == rtsp_npos ? -1 : 0;
}

int read_header_number(std::string_view head, std::string_view name, uint64_t max,
                       uint64_t *value)
{
    std::string_view text;
    if (!rtsp_header_value(head, name, 0, &text))
        return -1;
    const size_t end = rtsp_read_number(text, 0, max, value);
    return end == rtsp_npos ? -1 : 0;
}

/* Reads the channel of "interleaved=" into *channel; keeps the asked-for
 * channel when the reply names none. -1 for a value that no packet can carry. */
int read_interleaved(std::string_view head, int *channel)
{
    // An array and not a pointer, so that sizeof counts its characters: 13 with the terminator,
    // and 12 is the offset just past the "=". From "interleaved=2-3" the first number, 2, is
    // taken.
    static const char name[] = "interleaved=";
    std::string_view transport;
    uint64_t v = 0;
    size_t at = rtsp_npos;
    if (rtsp_header_value(head, "Transport", 0, &transport))
        at = rtsp_find_nocase(transport, name);
    if (at == rtsp_npos ||
        rtsp_read_number(transport, at + sizeof name - 1, 1000, &v) == rtsp_npos) {
        onvifc_trace("rtsp: SETUP reply without interleaved channel, keeping %d\n", *channel);
        return 0;
    }
    // The channel is a single byte in the header of an interleaved packet, so a reply that names
    // 300 ends the session.
    if (v > 255) {
        onvifc_trace("rtsp: interleaved channel %llu out of range\n",
                     static_cast<unsigned long long>(v));
        return -1;
    }
    *channel = static_cast<int>(v);
    return 0;
}

void take_session_id(RtspSession *s, std::string_view head)
{
    std::string id = rtsp_parse_session_id(head);
    if (id.empty()) {
        onvifc_trace("no Session in line\n");
        id = k_default_session;
    }
    s->session_id = std::move(id);
}

// Fills in the Authorization value for this method and sends. The text lives only as long as this
// call, so r's authorization pointer must not be used after it returns.
int send_with_auth(RtspSession *s, const char *method, RtspRequest *r, const char *control)
{
    const std::string auth = rtsp_authorization_for(s, method);
    r->authorization = auth.c_str();
    return rtsp_send_request(method, s, r, control);
}

// Reached by the reply to the first OPTIONS and also by a 401, which judge_status turns into this
// state; the DESCRIBE then carries the answer to the challenge.
int on_options(RtspSession *s)
{
    RtspRequest r;
    r.accept = "application/sdp";
    if (send_with_auth(s, "DESCRIBE", &r, nullptr) < 0)
        return RTSP_REPLY_END;
    s->state = RTSP_STATE_DESCRIBE_SENT;
    return RTSP_REPLY_HANDLED;
}

int on_describe(RtspSession *s, std::string_view head, std::string_view body)
{
    if (rtsp_read_description(s, head, body) != 0)
        return RTSP_REPLY_END;
    RtspRequest r;
    r.transport = s->transport_first.c_str();
    if (send_with_auth(s, "SETUP", &r, s->video_control.c_str()) < 0)
        return RTSP_REPLY_END;
    // The state decides who reads the next reply: on_first_setup if a SETUP for audio is still to
    // be sent, on_last_setup if PLAY comes next.
    s->state = s->audio_follows ? RTSP_STATE_SETUP_FIRST_SENT : RTSP_STATE_SETUP_LAST_SENT;
    return RTSP_REPLY_HANDLED;
}

int on_first_setup(RtspSession *s, std::string_view head)
{
    if (read_interleaved(head, &s->video_channel) != 0)
        return RTSP_REPLY_END;
    take_session_id(s, head);
    RtspRequest r;
    r.transport = s->transport_second.c_str();
    r.session = s->session_id.c_str();
    if (send_with_auth(s, "SETUP", &r, s->audio_control.c_str()) < 0)
        return RTSP_REPLY_END;
    s->state = RTSP_STATE_SETUP_LAST_SENT;
    return RTSP_REPLY_HANDLED;
}

int on_last_setup(RtspSession *s, std::string_view head)
{
    // With two SETUPs this reply belongs to the audio track; with one it is the video's, and
    // audio_channel is left alone.
    if (read_interleaved(head, s->audio_follows ? &s->audio_channel : &s->video_channel) != 0)
        return RTSP_REPLY_END;
    take_session_id(s, head);
    RtspRequest r;
    r.range = "npt=0.000-";
    r.session = s->session_id.c_str();
    if (send_with_auth(s, "PLAY", &r, nullptr) < 0)
        return RTSP_REPLY_END;
    s->state = RTSP_STATE_PLAY_SENT;
    return RTSP_REPLY_HANDLED;
}

int act_by_state(RtspSession *s, std::string_view head, std::string_view body)
{
    switch (s->state) {
    case RTSP_STATE_OPTIONS_SENT:
        return on_options(s);
    case RTSP_STATE_DESCRIBE_SENT:
        return on_describe(s, head, body);
    case RTSP_STATE_SETUP_FIRST_SENT:
        return on_first_setup(s, head);
    case RTSP_STATE_SETUP_LAST_SENT:
        return on_last_setup(s, head);
    case RTSP_STATE_PLAY_SENT:
        // Playing starts here: the keep-alive time counts from this reply, and the count of 401
        // answers starts again for the next round of challenges.
        s->keep_alive_time = os_time_seconds();
        s->auth->challenges = 0;
        s->state = RTSP_STATE_PLAYING;
        return RTSP_REPLY_HANDLED;
    // Replies to the keep-alive OPTIONS of a playing session end up here and call for no further
    // request.
    default:
        return RTSP_REPLY_HANDLED;
    }
}

/* Status handling before the state acts: 401 restarts the dialogue. */
int judge_status(RtspSession *s, uint64_t status, std::string_view head)
{
    if (status == 200)
        return RTSP_REPLY_HANDLED;
    if (status == 401) {
        // HANDLED lets the caller go on to act_by_state, which finds this state and sends DESCRIBE
        // again, whichever request was refused.
        s->state = RTSP_STATE_OPTIONS_SENT;
        if (rtsp_parse_challenge(s->auth, head, s->ctx->user_name) != 0)
            return RTSP_REPLY_END;
        return RTSP_REPLY_HANDLED;
    }
    // A camera that refuses a keep-alive, for example with 501, does not lose its playing stream;
    // during the dialogue the same status ends the session.
    if (s->state == RTSP_STATE_PLAYING)
        return RTSP_REPLY_HANDLED;
    onvifc_trace("rtsp: reply status %llu in state %d\n", static_cast<unsigned long long>(status),
                 s->state);
    return RTSP_REPLY_END;
}

} // namespace

int rtsp_parse_response_head(std::string_view head, uint64_t *value, int what)
{
    switch (what) {
    case RTSP_HEAD_STATUS:
        if (read_status(head, value) == 0)
            return 0;
        onvifc_trace("no response code in line\n");
        return -1;
    case RTSP_HEAD_CSEQ:
        // The limit leaves room for the 1 that rtsp_handle_response adds: 4294967294 becomes
        // 4294967295 and does not wrap to 0.
        if (read_header_number(head, "CSeq", UINT32_MAX - 1, value) == 0)
            return 0;
        onvifc_trace("no cseq in line\n");
        return -1;
    case RTSP_HEAD_CONTENT_LENGTH:
        if (read_header_number(head, "Content-Length", 1u << 30, value) == 0)
            return 0;
        onvifc_trace("no Content in line\n");
        return -1;
    default:
        return -1;
    }
}

std::string rtsp_parse_session_id(std::string_view head)
{
    std::string_view value;
    if (!rtsp_header_value(head, "Session", 0, &value))
        return {};
    // "12345678;timeout=60" gives "12345678"; the parameters after the semicolon are not part of
    // the identifier that is sent back.
    return std::string(rtsp_trim(rtsp_until(value, 0, ";")));
}

int rtsp_handle_response(RtspSession *s, const char *text, size_t len, size_t *consumed)
{
    const std::string_view all(text, len);
    const size_t end = all.find("\r\n\r\n");
    // A full buffer without the empty line can never complete the head, so waiting for more would
    // not end.
    if (end == rtsp_npos)
        return len >= RTSP_RECV_CAPACITY ? RTSP_REPLY_END : RTSP_REPLY_MORE;
    const size_t head_len = end + 4;
    // Only this copy is unfolded. head_len keeps counting the bytes as received, which the body
    // offset and *consumed need.
    const std::string head = rtsp_unfold_head(all.substr(0, head_len));
    uint64_t body_len = 0;
    std::string_view length_text;
    // A reply without Content-Length has no body. One whose length is there but cannot be read
    // ends the session, because the start of the next message would be unknown.
    if (rtsp_header_value(head, "Content-Length", 0, &length_text) &&
        rtsp_parse_response_head(head, &body_len, RTSP_HEAD_CONTENT_LENGTH) != 0)
        return RTSP_REPLY_END;
    // Checked before asking for more: a head of 200 bytes with a body of 65400 makes 65600, which
    // the 65536 bytes of the buffer can never hold.
    if (head_len + body_len > RTSP_RECV_CAPACITY) {
        onvifc_trace("rtsp: reply of %llu bytes cannot be held\n",
                     static_cast<unsigned long long>(head_len + body_len));
        return RTSP_REPLY_END;
    }
    // Nothing in the session has changed up to here, so the caller can pass the same bytes again
    // once more have arrived.
    if (len < head_len + body_len)
        return RTSP_REPLY_MORE;
    const std::string_view body = all.substr(head_len, body_len);

    uint64_t status = 0;
    uint64_t cseq = 0;
    if (rtsp_parse_response_head(head, &status, RTSP_HEAD_STATUS) != 0 ||
        rtsp_parse_response_head(head, &cseq, RTSP_HEAD_CSEQ) != 0)
        return RTSP_REPLY_END;
    if (judge_status(s, status, head) != RTSP_REPLY_HANDLED)
        return RTSP_REPLY_END;
    // Must come before act_by_state, whose handlers write s->cseq into their request: a reply with
    // CSeq 3 is followed by request 4.
    s->cseq = static_cast<uint32_t>(cseq + 1);
    if (act_by_state(s, head, body) != RTSP_REPLY_HANDLED)
        return RTSP_REPLY_END;
    *consumed = head_len + body_len;
    onvifc_trace("rtsp: reply %llu taken, %zu bytes (head %zu, body %llu)\n",
                 static_cast<unsigned long long>(status), *consumed, head_len,
                 static_cast<unsigned long long>(body_len));
    return RTSP_REPLY_HANDLED;
}
