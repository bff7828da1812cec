/*
 * Builds a session with all it owns and frees it again; a half-built session goes through the same
 * teardown as a finished one.
 */
#include "rtsp_session.h"

#include "rtp_assembler.h"

#include <new>
#include <stdlib.h>

RtspSession *rtsp_session_create(const char *url)
{
    RtspSession *s = new (std::nothrow) RtspSession;
    if (!s)
        return nullptr;
    s->recv_buf = static_cast<uint8_t *>(calloc(RTSP_RECV_CAPACITY + 1, 1));
    s->ctx = new (std::nothrow) RtspStreamContext;
    s->auth = new (std::nothrow) RtspAuth;
    // The order matters: rtp_buffer_create runs only once the context is known to exist.
    if (!s->recv_buf || !s->ctx || !s->auth || !rtp_buffer_create(s->ctx)) {
        rtsp_session_destroy(s);
        return nullptr;
    }
    s->url = url ? url : "";
    return s;
}

void rtsp_session_destroy(RtspSession *s)
{
    if (!s)
        return;
    if (s->ctx)
        rtp_buffer_destroy(s->ctx);
    delete s->ctx;
    delete s->auth;
    free(s->recv_buf);
    delete s;
}
