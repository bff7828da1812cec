#include "rtp_depacketize.h"

#include "frame_format.h"
#include "onvif_trace.h"
#include "os_layer.h"
#include "rtp_assembler.h"

#include <string.h>
#include <time.h>

namespace {

/* Shared by all sessions, written only on the receive thread: a frame header
 * slot in front of the payload area so that a frame is one block. Video
 * frames are handed over in their stream's assembler buffer instead. */
uint8_t g_audio_frame[FRAME_HEADER_AUDIO_LEN + RTP_AUDIO_PAYLOAD_MAX];

enum Codec { CODEC_H264, CODEC_H265 };

uint16_t be16(const uint8_t *p)
{
    return static_cast<uint16_t>(p[0] << 8 | p[1]);
}

int64_t now_ms(const RtspClock *c)
{
    return c && c->now_ms ? c->now_ms(c->ctx) : os_time_ms();
}

void local_time(const RtspClock *c, tm *out)
{
    if (c && c->local_time) {
        c->local_time(c->ctx, out);
        return;
    }
    // Every frame is stamped with the local time of its second, and 25 frames
    // share one second: the time zone walk runs once a second, not per frame.
    // Zone offsets only change on whole seconds, so the stamp is the same.
    thread_local time_t cached_second = -1;
    thread_local tm cached{};
    const time_t t = time(nullptr);
    if (t != cached_second) {
        localtime_r(&t, &cached);
        cached_second = t;
    }
    *out = cached;
}

void fill_time(ONVIF_SDK_FrameInfo *info, const RtspClock *clock, uint32_t timestamp)
{
    tm t{};
    local_time(clock, &t);
    info->year = t.tm_year + 1900 - 2000;
    info->month = t.tm_mon + 1;
    info->day = t.tm_mday;
    info->hour = t.tm_hour;
    info->minute = t.tm_min;
    info->second = t.tm_sec;
    info->timestamp = timestamp;
}

FrameTime frame_time(const ONVIF_SDK_FrameInfo *info)
{
    FrameTime t;
    t.year = static_cast<uint32_t>(info->year);
    t.month = static_cast<uint32_t>(info->month);
    t.day = static_cast<uint32_t>(info->day);
    t.hour = static_cast<uint32_t>(info->hour);
    t.minute = static_cast<uint32_t>(info->minute);
    t.second = static_cast<uint32_t>(info->second);
    return t;
}

int nal_type(Codec codec, uint8_t first)
{
    return codec == CODEC_H264 ? first & 0x1F : (first >> 1) & 0x3F;
}

bool is_parameter_kind(Codec codec, int type)
{
    if (codec == CODEC_H264)
        return type == 0 || type == 6 || type == 7 || type == 8 || type == 9;
    return (type >= 32 && type <= 35) || type == 39 || type == 40;
}

bool is_key_picture(Codec codec, int type)
{
    // Every IRAP picture (BLA, IDR, CRA) starts a decodable H.265 sequence.
    return codec == CODEC_H264 ? type == 5 : type >= 16 && type <= 21;
}

/* Which parameter sets the leading units carry, as a bit per set kind. */
unsigned set_bit(Codec codec, int type)
{
    if (codec == CODEC_H264)
        return type == 7 ? 1u : type == 8 ? 2u : 0u;
    return type == 32 ? 1u : type == 33 ? 2u : type == 34 ? 4u : 0u;
}

struct AccessUnitKind {
    bool found;        /* a picture unit decides the kind */
    bool key;
    bool own_sets;     /* carries every parameter set it needs */
};

AccessUnitKind classify(Codec codec, const RtspStreamContext *ctx)
{
    AccessUnitKind k{false, false, false};
    unsigned sets = 0;
    uint32_t off = 0;
    for (uint32_t i = 0; i < ctx->unit_count; ++i) {
        const RtpUnit &u = ctx->units[i];
        const int type = u.len > u.start_len ? nal_type(codec, ctx->buffer[off + u.start_len]) : 0;
        off += u.len;
        if (is_parameter_kind(codec, type)) {
            sets |= set_bit(codec, type);
            continue;
        }
        k.found = true;
        k.key = is_key_picture(codec, type);
        break;
    }
    k.own_sets = sets == (codec == CODEC_H264 ? 3u : 7u);
    return k;
}

void deliver_video(uint32_t handle, RtspStreamContext *ctx, Codec codec, bool key,
                   const uint8_t *sets, uint32_t sets_len)
{
    static_assert(RTP_FRAME_HEADROOM >= FRAME_HEADER_I_LEN + RTSP_H265_PSET_BLOCK &&
                      RTSP_H265_PSET_BLOCK >= RTSP_H264_PSET_BLOCK,
                  "the headroom holds a key frame's header and parameter sets");
    uint8_t *payload = ctx->buffer - sets_len;
    if (sets_len)
        memcpy(payload, sets, sets_len);
    const uint32_t payload_len = sets_len + ctx->assembled;
    ONVIF_SDK_FrameInfo &info = ctx->info;
    uint8_t *frame;
    if (key) {
        const FrameTime t = frame_time(&info);
        frame = payload - FRAME_HEADER_I_LEN;
        frame_write_i_header(frame, codec == CODEC_H264 ? FRAME_CODEC_H264 : FRAME_CODEC_H265,
                             static_cast<uint32_t>(info.width), static_cast<uint32_t>(info.height),
                             ctx->rate, &t, payload_len);
    } else {
        frame = payload - FRAME_HEADER_P_LEN;
        frame_write_p_header(frame, payload_len);
    }
    info.type = key ? ONVIF_SDK_FRAME_I : ONVIF_SDK_FRAME_P;
    const int32_t total = static_cast<int32_t>(payload + payload_len - frame);
    if (ctx->callback)
        ctx->callback(static_cast<int32_t>(handle), &info, frame, total, ctx->user);
}

/* The marker bit ended an access unit: deliver it when it holds a picture. */
int finish_access_unit(uint32_t handle, RtspStreamContext *ctx, Codec codec,
                       const uint8_t *sets, uint32_t sets_len, uint32_t timestamp)
{
    if (ctx->dropping) {
        ctx->dropping = false;
        rtp_frame_reset(ctx);
        return 1;
    }
    const AccessUnitKind kind = classify(codec, ctx);
    ctx->fragment_open = false;
    if (!kind.found)
        return 0;
    if (!kind.key || kind.own_sets)
        sets_len = 0;
    if (static_cast<size_t>(sets_len) + ctx->assembled > RTP_VIDEO_PAYLOAD_MAX) {
        rtp_drop_access_unit(ctx, "larger than the frame buffer");
        ctx->dropping = false;
        return 1;
    }
    ++ctx->frame_count;
    fill_time(&ctx->info, &ctx->clock, timestamp);
    rtp_update_rate(ctx, now_ms(&ctx->clock));
    ctx->info.frame_counter = static_cast<int32_t>(ctx->frame_count);
    ctx->info.frame_rate = static_cast<int32_t>(ctx->rate);
    deliver_video(handle, ctx, codec, kind.key, sets, sets_len);
    ctx->assembled = 0;
    ctx->unit_count = 0;
    return 1;
}

/* Aggregated units, each a 16-bit size and the unit; extra is the byte
 * count in front of every unit after the first (H.265 DOND). */
void append_aggregate(RtspStreamContext *ctx, uint32_t max_steps, const uint8_t *p, size_t len,
                      size_t extra)
{
    bool first = true;
    ctx->fragment_open = false;
    for (;;) {
        const size_t skip = first ? 0 : extra;
        first = false;
        if (len < skip + 2)
            return;
        p += skip;
        len -= skip;
        const size_t size = be16(p);
        p += 2;
        len -= 2;
        if (size > len) {
            onvifc_trace("rtp: aggregated unit of %zu bytes in %zu left, rest dropped\n", size, len);
            return;
        }
        if (size > 0)
            rtp_unit_begin(ctx, max_steps, p, size);
        p += size;
        len -= size;
    }
}

/* A fragment that continues a unit; without its start the data has nothing
 * to belong to, so only whole units after start codes inside it are kept. */
void append_continuation(RtspStreamContext *ctx, uint32_t max_steps, const uint8_t *p, size_t len)
{
    if (!ctx->fragment_open) {
        const size_t cut = h26x_find_start_code(p, len);
        if (cut >= len)
            return;
        p += cut + 4;
        len -= cut + 4;
        rtp_append_split(ctx, max_steps, p, len, false);
        ctx->fragment_open = true;
        return;
    }
    rtp_append_split(ctx, max_steps, p, len, true);
}

void fragment_start(RtspStreamContext *ctx, uint32_t max_steps, const uint8_t *head,
                    size_t head_len, const uint8_t *data, size_t len)
{
    rtp_unit_begin(ctx, max_steps, head, head_len);
    rtp_append_split(ctx, max_steps, data, len, true);
    ctx->fragment_open = true;
}

/* A packet lost in the middle of a fragmented unit leaves a hole in it that a
 * decoder would read as a damaged slice: the unit goes, the rest of the access
 * unit stays. The sequence number is known here because an open fragment
 * means an earlier packet of this stream was taken. */
void drop_broken_fragment(RtspStreamContext *ctx, uint16_t seq)
{
    if (!ctx->fragment_open || seq == static_cast<uint16_t>(ctx->last_seq + 1))
        return;
    ctx->fragment_open = false;
    if (ctx->unit_count == 0 || ctx->dropping)
        return;
    const RtpUnit &open = ctx->units[ctx->unit_count - 1];
    onvifc_trace("rtp: packet %u lost inside a fragmented unit, unit dropped\n",
                 static_cast<unsigned>(static_cast<uint16_t>(ctx->last_seq + 1)));
    ctx->assembled -= open.len;
    --ctx->unit_count;
}

/* The parameter sets of the description, or none when their lengths claim
 * more than the block that holds them. */
uint32_t bounded_sets_len(uint64_t claimed, size_t block)
{
    if (claimed <= block)
        return static_cast<uint32_t>(claimed);
    onvifc_trace("rtp: parameter sets of %llu bytes exceed their %zu-byte block, not used\n",
                 static_cast<unsigned long long>(claimed), block);
    return 0;
}

void h264_payload(RtspStreamContext *ctx, const uint8_t *p, size_t len)
{
    const uint32_t steps = RTP_ASSEMBLER_STEPS_H264;
    const int type = p[0] & 0x1F;
    if (type == 24) {
        append_aggregate(ctx, steps, p + 1, len - 1, 0);
    } else if (type == 25) {
        if (len >= 3)
            append_aggregate(ctx, steps, p + 3, len - 3, 0);
    } else if (type == 28 || type == 29) {
        const uint8_t fu = p[1];
        // FU-B carries a decoding order number behind its FU header.
        const size_t data_at = type == 29 ? 4 : 2;
        if (!(fu & 0x80)) {
            append_continuation(ctx, steps, p + 2, len - 2);
        } else if (len >= data_at) {
            const uint8_t head = static_cast<uint8_t>((p[0] & 0xE0) | (fu & 0x1F));
            fragment_start(ctx, steps, &head, 1, p + data_at, len - data_at);
        }
        if (fu & 0x40)
            ctx->fragment_open = false;
    } else {
        ctx->fragment_open = false;
        rtp_append_split(ctx, steps, p, len, false);
    }
}

void h265_payload(RtspStreamContext *ctx, const uint8_t *p, size_t len)
{
    const uint32_t steps = RTP_ASSEMBLER_STEPS_H265;
    const int type = (p[0] >> 1) & 0x3F;
    const size_t donl = ctx->decoding_order ? 2 : 0;
    if (type == 48) {
        if (len >= 2 + donl)
            append_aggregate(ctx, steps, p + 2 + donl, len - 2 - donl, ctx->decoding_order ? 1 : 0);
    } else if (type == 49) {
        if (len < 3)
            return;
        const uint8_t fu = p[2];
        if (!(fu & 0x80)) {
            append_continuation(ctx, steps, p + 3, len - 3);
        } else if (len >= 3 + donl) {
            const uint8_t head[2] = {static_cast<uint8_t>((p[0] & 0x81) | (fu & 0x3F) << 1), p[1]};
            fragment_start(ctx, steps, head, 2, p + 3 + donl, len - 3 - donl);
        }
        if (fu & 0x40)
            ctx->fragment_open = false;
    } else if (donl && type < 48) {
        ctx->fragment_open = false;
        if (len >= 2 + donl) {
            rtp_unit_begin(ctx, steps, p, 2);
            rtp_append_split(ctx, steps, p + 2 + donl, len - 2 - donl, true);
        }
    } else {
        ctx->fragment_open = false;
        rtp_append_split(ctx, steps, p, len, false);
    }
}

} // namespace

int rtp_parse_header(const uint8_t *p, size_t len, RtpHeader *out)
{
    if (len <= 12)
        return -1;
    size_t header = 12 + 4 * static_cast<size_t>(p[0] & 0x0F);
    if (p[0] & 0x10) {
        if (len < header + 4)
            return -1;
        header += 4 + 4 * static_cast<size_t>(be16(p + header + 2));
    }
    if (header > len)
        return -1;
    const size_t padding = (p[0] & 0x20) ? p[len - 1] : 0;
    if (padding > len - header)
        return -1;
    out->marker = (p[1] & 0x80) != 0;
    out->payload_type = p[1] & 0x7F;
    out->seq = be16(p + 2);
    out->timestamp = static_cast<uint32_t>(p[4]) << 24 | static_cast<uint32_t>(p[5]) << 16 |
                     static_cast<uint32_t>(p[6]) << 8 | p[7];
    out->header_len = header;
    out->payload_len = len - header - padding;
    return 0;
}

void rtp_update_rate(RtspStreamContext *ctx, int64_t now)
{
    if (ctx->estimate_ms < 0) {
        ctx->estimate_ms = now;
        ctx->estimate_count = ctx->frame_count;
    }
    const int64_t elapsed = now - ctx->estimate_ms;
    if (elapsed > 10000 || elapsed < 0) {
        // After a stall the frames counted so far say nothing about the rate.
        ctx->estimate_ms = now;
        ctx->estimate_count = ctx->frame_count;
    } else if (elapsed > 3000) {
        ctx->rate = static_cast<uint32_t>(
            static_cast<int64_t>(ctx->frame_count - ctx->estimate_count) * 1000 / elapsed);
        ctx->estimate_count = ctx->frame_count;
        ctx->estimate_ms = now;
    }
    if (ctx->rate < 1 || ctx->rate > RTP_RATE_MAX)
        ctx->rate = RTP_RATE_MAX;
}

namespace {

// Takes a video packet's payload into the access unit being assembled, or
// skips it while a broken unit is dropped; false for a packet that is not
// RTP or too short to carry a payload.
bool take_video_packet(RtspStreamContext *ctx, const uint8_t *packet, size_t len,
                       void (*take_payload)(RtspStreamContext *, const uint8_t *, size_t), RtpHeader *h)
{
    if (rtp_parse_header(packet, len, h) != 0 || h->payload_len <= 1)
        return false;
    drop_broken_fragment(ctx, h->seq);
    ctx->last_seq = h->seq;
    ctx->taken_timestamp = h->timestamp;
    ctx->taken_marker = h->marker;
    if (!ctx->dropping)
        take_payload(ctx, packet + h->header_len, h->payload_len);
    return true;
}

} // namespace

int rtp_depacketize_h264(uint32_t handle, const RtspH264Sets *sets, RtspStreamContext *ctx,
                         const uint8_t *packet, size_t len)
{
    RtpHeader h;
    if (!take_video_packet(ctx, packet, len, h264_payload, &h))
        return -1;
    if (!h.marker)
        return 1;
    const uint32_t sets_len =
        sets && sets->present
            ? bounded_sets_len(static_cast<uint64_t>(sets->sps_len) + sets->pps_len, sizeof sets->data)
            : 0;
    return finish_access_unit(handle, ctx, CODEC_H264, sets ? sets->data : nullptr, sets_len,
                              h.timestamp);
}

int rtp_depacketize_h265(uint32_t handle, const RtspH265Sets *sets, RtspStreamContext *ctx,
                         const uint8_t *packet, size_t len)
{
    RtpHeader h;
    if (!take_video_packet(ctx, packet, len, h265_payload, &h))
        return -1;
    if (!h.marker)
        return 1;
    const uint32_t sets_len =
        sets && sets->present
            ? bounded_sets_len(static_cast<uint64_t>(sets->vps_len) + sets->sps_len + sets->pps_len +
                                   sets->sei_len,
                               sizeof sets->data)
            : 0;
    return finish_access_unit(handle, ctx, CODEC_H265, sets ? sets->data : nullptr, sets_len,
                              h.timestamp);
}

int rtp_g711_audio_frame(uint32_t handle, const uint8_t *packet, size_t len,
                         ONVIF_SDK_RealDataCallback callback, intptr_t user,
                         const RtspClock *clock)
{
    RtpHeader h;
    if (rtp_parse_header(packet, len, &h) != 0)
        return -1;
    int audio_type;
    if (h.payload_type == 0)
        audio_type = FRAME_AUDIO_MULAW;
    else if (h.payload_type == 8)
        audio_type = FRAME_AUDIO_ALAW;
    else
        return 1;
    if (h.payload_len > RTP_AUDIO_PAYLOAD_MAX) {
        onvifc_trace("rtp: audio packet of %zu bytes dropped\n", h.payload_len);
        return 1;
    }
    if (h.payload_len == 0)
        return 1;
    frame_write_audio_header(g_audio_frame, audio_type, static_cast<uint16_t>(h.payload_len));
    memcpy(g_audio_frame + FRAME_HEADER_AUDIO_LEN, packet + h.header_len, h.payload_len);
    ONVIF_SDK_FrameInfo info{};
    info.type = ONVIF_SDK_FRAME_AUDIO;
    fill_time(&info, clock, h.timestamp);
    if (callback)
        callback(static_cast<int32_t>(handle), &info, g_audio_frame,
                 static_cast<int32_t>(h.payload_len + FRAME_HEADER_AUDIO_LEN), user);
    return 1;
}
