#include "rtsp_demux.h"

#include "onvif_trace.h"
#include "rtp_depacketize.h"
#include "rtsp_response.h"

#include <string.h>
#include <string_view>

namespace {

enum Step { STEP_GO_ON, STEP_STOP, STEP_END };

const char k_reply_after_newline[] = "\r\nRTSP";

uint8_t *held_at(RtspSession *s, size_t pos)
{
    return s->recv_buf + pos;
}

/* Gives the n bytes at pos up: the walk moves on over them, and they leave
 * the buffer with everything else consumed when the walk ends. */
void skip_bytes(size_t *pos, size_t n)
{
    *pos += n;
}

/* Cuts the n bytes at cut out of what is held at *pos and on. The few bytes
 * between *pos and the cut move up over them instead of everything behind
 * the cut moving down; the walk then goes on where those bytes now start. */
void cut_out(RtspSession *s, size_t *pos, size_t cut, size_t n)
{
    memmove(s->recv_buf + *pos + n, s->recv_buf + *pos, cut - *pos);
    *pos += n;
}

/* Drops the first n bytes held: the rest moves down, once per read, and
 * stays terminated. */
void drop_front(RtspSession *s, size_t n)
{
    memmove(s->recv_buf, s->recv_buf + n, s->held - n);
    s->held -= static_cast<uint32_t>(n);
    s->free_bytes += static_cast<uint32_t>(n);
    s->recv_buf[s->held] = 0;
}

bool starts_with(const RtspSession *s, size_t pos, const char *text)
{
    const size_t n = strlen(text);
    return pos + n <= s->held && memcmp(s->recv_buf + pos, text, n) == 0;
}

bool starts_reply(const RtspSession *s, size_t pos)
{
    return starts_with(s, pos, "RTSP") || starts_with(s, pos, k_reply_after_newline);
}

/* Whether the held data ends inside the first bytes of "\r\nRTSP": a reply
 * whose start has not all arrived yet. */
bool ends_in_reply_start(const RtspSession *s, size_t pos)
{
    const size_t n = s->held - pos;
    return n > 0 && n < sizeof k_reply_after_newline - 1 &&
           memcmp(s->recv_buf + pos, k_reply_after_newline, n) == 0;
}

bool starts_packet(const RtspSession *s, size_t pos)
{
    return pos + 1 < s->held && s->recv_buf[pos] == '$' && s->recv_buf[pos + 1] <= 3;
}

/* Position of RTSP reply text inside [from, to), or rtsp_npos. */
size_t find_reply_inside(const RtspSession *s, size_t from, size_t to)
{
    const std::string_view area(reinterpret_cast<const char *>(s->recv_buf) + from, to - from);
    const size_t at = area.find("RTSP");
    if (at == std::string_view::npos)
        return std::string_view::npos;
    if (at >= 2 && area[at - 2] == '\r' && area[at - 1] == '\n')
        return from + at - 2;
    return from + at;
}

bool is_named(const char *encoding, const char *upper, const char *lower)
{
    return strcmp(encoding, upper) == 0 || strcmp(encoding, lower) == 0;
}

void dispatch(RtspSession *s, int channel, const uint8_t *packet, size_t len)
{
    RtspStreamContext *ctx = s->ctx;
    if (channel == s->video_channel) {
        if (is_named(ctx->encoding, "H264", "h264"))
            rtp_depacketize_h264(s->play_handle, &s->h264, ctx, packet, len);
        else if (is_named(ctx->encoding, "H265", "h265"))
            rtp_depacketize_h265(s->play_handle, &s->h265, ctx, packet, len);
    } else if (channel == s->audio_channel) {
        rtp_g711_audio_frame(s->play_handle, packet, len, ctx->callback, ctx->user, &ctx->clock);
    }
}

/* Whether the packet ending at next is followed by the start of an item. */
bool followed_well(const RtspSession *s, size_t pos, size_t next)
{
    const size_t rest = s->held - next;
    if (ends_in_reply_start(s, next))
        return true;
    if (rest >= 4)
        return starts_reply(s, next) || starts_packet(s, next);
    if (rest > 0)
        return s->recv_buf[next] == 'R' || s->recv_buf[next] == '$';
    if (find_reply_inside(s, pos + 4, next) == std::string_view::npos)
        return true;
    onvifc_trace("weibao RTSP!!!!!!!!!!!!!!!!!!!!!!!!!!!\n");
    return false;
}

/* A packet whose end does not line up with the next item: cut out a reply
 * caught inside it, or the bytes up to the next packet start. */
Step resync(RtspSession *s, size_t *at, size_t next)
{
    const size_t pos = *at;
    const size_t reply = find_reply_inside(s, pos + 4, next);
    if (reply != std::string_view::npos) {
        const std::string_view rest(reinterpret_cast<const char *>(s->recv_buf) + reply,
                                    s->held - reply);
        const size_t end = rest.find("\r\n\r\n");
        if (end == std::string_view::npos) {
            onvifc_trace("2--------------->RTSP packet break.\n");
            return STEP_STOP;
        }
        onvifc_trace("AAA session=%u,realdatalen=%u\n", s->play_handle, s->held);
        cut_out(s, at, reply, end + 4);
        return STEP_GO_ON;
    }
    onvifc_trace("jump the broken frame,session %u\n", s->play_handle);
    size_t cut = next - pos;
    for (size_t i = pos + 1; i < next; ++i) {
        if (starts_packet(s, i)) {
            onvifc_trace("find next $\n");
            cut = i - pos;
            break;
        }
    }
    skip_bytes(at, cut);
    return STEP_GO_ON;
}

/* After bytes given up in front of pos: a 0 byte there, the terminator when
 * nothing follows, ends the walk. */
Step after_removal(const RtspSession *s, size_t pos)
{
    return s->recv_buf[pos] == 0 ? STEP_STOP : STEP_GO_ON;
}

Step interleaved(RtspSession *s, size_t *pos)
{
    const uint8_t *p = held_at(s, *pos);
    const int channel = p[1];
    const size_t len = static_cast<size_t>(p[2]) << 8 | p[3];
    if (len == 0) {
        skip_bytes(pos, 4);
        return after_removal(s, *pos);
    }
    if (4 + len > RTSP_RECV_CAPACITY) {
        // It can never be held whole: skip it as it arrives.
        onvifc_trace("rtsp: interleaved packet of %zu bytes skipped\n", len);
        const size_t have = s->held - *pos;
        s->discard = static_cast<uint32_t>(4 + len - have);
        skip_bytes(pos, have);
        return STEP_STOP;
    }
    const size_t next = *pos + 4 + len;
    if (next > s->held)
        return STEP_STOP;
    if (len <= 12) {
        onvifc_trace("payload data too short\n");
        skip_bytes(pos, 4 + len);
        return after_removal(s, *pos);
    }
    if (!followed_well(s, *pos, next))
        return resync(s, pos, next);
    dispatch(s, channel, p + 4, len);
    *pos = next;
    return STEP_GO_ON;
}

Step reply_text(RtspSession *s, size_t *pos)
{
    size_t used = 0;
    const int r = rtsp_handle_response(s, reinterpret_cast<const char *>(held_at(s, *pos)),
                                       s->held - *pos, &used);
    if (r == RTSP_REPLY_END) {
        onvifc_trace("-------------->3 session->isdel\n");
        return STEP_END;
    }
    if (r == RTSP_REPLY_MORE)
        return STEP_STOP;
    *pos += used;
    return STEP_GO_ON;
}

Step walk_item(RtspSession *s, size_t *pos)
{
    const uint8_t *p = held_at(s, *pos);
    if (p[0] == '$')
        return interleaved(s, pos);
    if (p[0] == 'R' || starts_with(s, *pos, k_reply_after_newline))
        return reply_text(s, pos);
    if (ends_in_reply_start(s, *pos))
        return STEP_STOP;
    char uri[ONVIFC_TRACE_URI_MAX];
    onvifc_trace("-->%s rtspc_frame_unpack CCC [0x%x, 0x%x, 0x%x, 0x%x, 0x%x]\n",
                 onvifc_uri_for_trace(s->url.c_str(), uri, sizeof uri), p[0], p[1], p[2], p[3],
                 s->held - *pos > 4 ? p[4] : 0);
    return STEP_END;
}

/* The rest of an oversized packet, as far as it is held. */
size_t skip_discarded(RtspSession *s)
{
    const uint32_t n = s->discard < s->held ? s->discard : s->held;
    s->discard -= n;
    return n;
}

} // namespace

void rtspc_walk(RtspSession *s)
{
    size_t pos = skip_discarded(s);
    while (s->held - pos >= 4) {
        const Step step = walk_item(s, &pos);
        if (step == STEP_END) {
            s->deleted = true;
            break;
        }
        if (step == STEP_STOP)
            break;
    }
    if (pos > 0)
        drop_front(s, pos);
}

long rtspc_frame_unpack(RtspSession *s)
{
    if (!s->io.recv || s->deleted)
        return 0;
    long n = 0;
    if (s->free_bytes > 0) {
        n = s->io.recv(s->io.ctx, s->recv_buf + s->held, s->free_bytes);
        if (n < 0) {
            onvifc_trace("-------------->1a session->isdel %d\n", 1);
            s->deleted = true;
            return 0;
        }
        s->held += static_cast<uint32_t>(n);
        s->free_bytes -= static_cast<uint32_t>(n);
        s->recv_buf[s->held] = 0;
    }
    if (s->held < 4 && s->discard == 0)
        return n;
    rtspc_walk(s);
    return n;
}

bool rtspc_inside_frame(const RtspSession *s)
{
    const RtspStreamContext *ctx = s->ctx;
    return s->held > 0 || s->discard > 0 ||
           (ctx && (ctx->unit_count > 0 || ctx->assembled > 0 || ctx->fragment_open ||
                    ctx->dropping));
}
