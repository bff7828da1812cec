// What every media fuzz target checks of a delivered frame: a known header
// whose lengths add up to what the callback was given, within the buffers.
#pragma once

#include "frame_format.h"
#include "rtsp_session.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace fuzz_media {

inline int QUILLON_CALL check_frame(int32_t, ONVIF_SDK_FrameInfo *info, unsigned char *buffer,
                                    int32_t length, intptr_t)
{
    FrameHeader h{};
    if (length <= 0 || frame_read_header(buffer, static_cast<size_t>(length), &h) != 0)
        abort();
    if (static_cast<uint64_t>(h.header_len) + h.payload_len != static_cast<uint64_t>(length))
        abort();
    if (h.kind == FRAME_KIND_AUDIO ? h.payload_len > RTP_AUDIO_PAYLOAD_MAX : h.payload_len > RTP_VIDEO_PAYLOAD_MAX)
        abort();
    if (info->type != (h.kind == FRAME_KIND_I ? ONVIF_SDK_FRAME_I
                       : h.kind == FRAME_KIND_P ? ONVIF_SDK_FRAME_P
                                                : ONVIF_SDK_FRAME_AUDIO))
        abort();
    // Touch every byte, so that the sanitizer sees any read past the frame.
    volatile unsigned sum = 0;
    for (int32_t i = 0; i < length; ++i)
        sum = sum + buffer[i];
    (void)sum;
    return 0;
}

// A session as the receive thread has it once playing, delivering to check_frame.
inline RtspSession *playing_session(const char *encoding)
{
    RtspSession *s = rtsp_session_create("rtsp://127.0.0.1:8554/fuzz");
    if (!s)
        abort();
    s->play_handle = 10000;
    s->state = RTSP_STATE_PLAYING;
    s->video_channel = 0;
    s->audio_channel = 2;
    std::strncpy(s->ctx->encoding, encoding, sizeof s->ctx->encoding - 1);
    s->ctx->callback = check_frame;
    s->ctx->info.width = 1920;
    s->ctx->info.height = 1080;
    return s;
}

// Fills the description's parameter sets from the input, as a description
// would, lengths counted with their start codes.
template <typename Sets>
inline size_t take_sets(Sets *sets, const uint8_t *data, size_t size, uint32_t *lengths[], int count)
{
    size_t used = 0;
    uint32_t at = 0;
    sets->present = true;
    for (int i = 0; i < count && used < size; ++i) {
        const size_t n = data[used++] % 64;
        if (n > size - used || at + 4 + n > sizeof sets->data)
            break;
        const uint8_t start[4] = {0, 0, 0, 1};
        std::memcpy(sets->data + at, start, 4);
        std::memcpy(sets->data + at + 4, data + used, n);
        *lengths[i] = static_cast<uint32_t>(4 + n);
        at += static_cast<uint32_t>(4 + n);
        used += n;
    }
    return used;
}

// Hands the input from used on to depacketize as packets, each behind a
// 16-bit length, and stops the run as soon as the assembler holds more
// units or bytes than its bounds allow.
template <typename Depacketize>
inline void feed_packets(const RtspSession *s, const uint8_t *data, size_t size, size_t used,
                         Depacketize depacketize)
{
    while (size - used >= 2) {
        const size_t n = std::min<size_t>(static_cast<size_t>(data[used] << 8 | data[used + 1]), size - used - 2);
        used += 2;
        depacketize(data + used, n);
        used += n;
        if (s->ctx->unit_count > RTP_MAX_UNITS ||
            s->ctx->assembled > s->ctx->capacity_steps * static_cast<uint32_t>(RTP_ASSEMBLER_STEP))
            abort();
    }
}

} // namespace fuzz_media
