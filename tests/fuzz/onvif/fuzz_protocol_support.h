// Checks shared by the protocol fuzz targets: what a session may hold after
// any peer text, and the capture of the requests it writes.
#pragma once

#include "rtsp_session.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace fuzz_protocol {

inline int capture(void *ctx, const char *data, size_t len)
{
    // Every request is whole lines ended by CR LF and then the empty line.
    const std::string text(data, len);
    if (len < 4 || text.compare(len - 4, 4, "\r\n\r\n") != 0)
        abort();
    for (size_t i = 0; i < len; ++i) {
        if (data[i] == '\0' || (data[i] == '\r' && (i + 1 >= len || data[i + 1] != '\n')) ||
            (data[i] == '\n' && (i == 0 || data[i - 1] != '\r')))
            abort();
    }
    if (text.find("\r\n\r\n") != len - 4)
        abort();
    ++*static_cast<size_t *>(ctx);
    return 0;
}

inline RtspSession *session_with_capture(size_t *sent)
{
    RtspSession *s = rtsp_session_create("rtsp://127.0.0.1:8554/fuzz");
    if (!s)
        abort();
    s->io.send = &capture;
    s->io.ctx = sent;
    strcpy(s->ctx->user_name, "admin");
    strcpy(s->ctx->password, "12345");
    return s;
}

inline void check_session(const RtspSession *s)
{
    const RtspStreamContext *c = s->ctx;
    if (memchr(c->encoding, '\0', sizeof c->encoding) == nullptr)
        abort();
    if (s->h264.sps_len + s->h264.pps_len > sizeof s->h264.data)
        abort();
    if (s->h265.vps_len + s->h265.sps_len + s->h265.pps_len + s->h265.sei_len >
        sizeof s->h265.data)
        abort();
    if (s->h264.present && (s->h264.sps_len <= 4 || s->h264.pps_len <= 4))
        abort();
    if (!s->video_control.empty() && s->video_control[0] != 'R' && s->video_control[0] != 'T')
        abort();
    if (s->video_channel < 0 || s->video_channel > 255 || s->audio_channel < -1 ||
        s->audio_channel > 255)
        abort();
    if (s->auth->realm.size() > RTSP_AUTH_TEXT_MAX || s->auth->nonce.size() > RTSP_AUTH_TEXT_MAX)
        abort();
}

} // namespace fuzz_protocol
