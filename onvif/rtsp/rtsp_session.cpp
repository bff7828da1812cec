#include "rtsp_session.h"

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
    if (s->ctx) {
        s->ctx->buffer = static_cast<uint8_t *>(malloc(RTP_ASSEMBLER_STEP));
        s->ctx->capacity_steps = 1;
    }
    if (!s->recv_buf || !s->ctx || !s->auth || !s->ctx->buffer) {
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
        free(s->ctx->buffer);
    delete s->ctx;
    delete s->auth;
    free(s->recv_buf);
    delete s;
}
