#include "rtp_assembler.h"

#include "onvif_trace.h"

#include <stdlib.h>
#include <string.h>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

const uint8_t k_start_code[4] = {0, 0, 0, 1};

/* Moves the buffer to a block of steps assembler steps; the headroom and the
 * bytes assembled so far move with it. */
bool resize(RtspStreamContext *ctx, size_t steps)
{
    uint8_t *block = ctx->buffer ? ctx->buffer - RTP_FRAME_HEADROOM : nullptr;
    uint8_t *moved = static_cast<uint8_t *>(realloc(block, RTP_FRAME_HEADROOM + steps * RTP_ASSEMBLER_STEP));
    if (!moved)
        return false;
    ctx->buffer = moved + RTP_FRAME_HEADROOM;
    ctx->capacity_steps = static_cast<uint32_t>(steps);
    return true;
}

/* Makes room for extra more bytes; false when the limit is reached. */
bool reserve(RtspStreamContext *ctx, uint32_t max_steps, size_t extra)
{
    const size_t need = static_cast<size_t>(ctx->assembled) + extra;
    size_t steps = ctx->capacity_steps;
    while (need > steps * RTP_ASSEMBLER_STEP && steps < max_steps)
        ++steps;
    if (need > steps * RTP_ASSEMBLER_STEP)
        return false;
    return steps == ctx->capacity_steps || resize(ctx, steps);
}

void put(RtspStreamContext *ctx, const uint8_t *data, size_t len)
{
    memcpy(ctx->buffer + ctx->assembled, data, len);
    ctx->assembled += static_cast<uint32_t>(len);
}

#if defined(__x86_64__)
/* Marks where a zero pair starts among p[0 .. 31]; reads p[0 .. 32]. */
__attribute__((target("avx2"))) inline __m256i zero_pairs(const uint8_t *p)
{
    const __m256i here = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p));
    const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + 1));
    return _mm256_cmpeq_epi8(_mm256_max_epu8(here, next), _mm256_setzero_si256());
}

__attribute__((target("avx2"))) bool has_zero_pair(__m256i marks)
{
    return !_mm256_testz_si256(marks, marks);
}

/* The first block start, in steps of 32, from which a zero pair may start,
 * or len when none starts anywhere below len - 1. */
__attribute__((target("avx2"))) size_t skip_pairless(const uint8_t *d, size_t len)
{
    size_t i = 0;
    for (; i + 129 <= len; i += 128) {
        const __m256i marks = _mm256_or_si256(_mm256_or_si256(zero_pairs(d + i), zero_pairs(d + i + 32)),
                                              _mm256_or_si256(zero_pairs(d + i + 64), zero_pairs(d + i + 96)));
        if (has_zero_pair(marks))
            break;
    }
    for (; i + 33 <= len; i += 32) {
        if (has_zero_pair(zero_pairs(d + i)))
            return i;
    }
    // The last window overlaps blocks already passed, so it only tells
    // whether the few starts left may hold one.
    if (len >= 33 && !has_zero_pair(zero_pairs(d + len - 33)))
        return len;
    return i;
}

/* Coded slice data never holds two zero bytes in a row (emulation
 * prevention), so whole blocks of a payload are passed over by looking for
 * zero pairs 128 bytes at a time; only a block that has one is walked. */
size_t find_start_code_avx2(const uint8_t *d, size_t len)
{
    const size_t last = len - 5;
    size_t i = 0;
    while (i <= last) {
        i += skip_pairless(d + i, len - i);
        const size_t stop = i + 32;
        for (; i <= last && i < stop; ++i)
            if (d[i] == 0 && d[i + 1] == 0 && d[i + 2] == 0 && d[i + 3] == 1)
                return i;
    }
    return len;
}

/* The features are read here because this may run among the static
 * constructors, before the library's own reading of them. */
bool cpu_has_avx2()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

const bool k_have_avx2 = cpu_has_avx2();
#endif

size_t find_start_code_memchr(const uint8_t *d, size_t len)
{
    // The 01 of a start code at i (i at most len - 5) is at i + 3; the
    // library's memchr finds the few candidates in a payload far faster than
    // a byte loop.
    const uint8_t *at = d + 3;
    const uint8_t *const end = d + len - 1;
    while (at < end) {
        at = static_cast<const uint8_t *>(memchr(at, 1, static_cast<size_t>(end - at)));
        if (!at)
            return len;
        if (at[-1] == 0 && at[-2] == 0 && at[-3] == 0)
            return static_cast<size_t>(at - 3 - d);
        ++at;
    }
    return len;
}

} // namespace

size_t h26x_find_start_code(const uint8_t *d, size_t len)
{
    if (len < 5)
        return len;
#if defined(__x86_64__)
    if (k_have_avx2)
        return find_start_code_avx2(d, len);
#endif
    return find_start_code_memchr(d, len);
}

void rtp_frame_reset(RtspStreamContext *ctx)
{
    ctx->assembled = 0;
    ctx->unit_count = 0;
    ctx->fragment_open = false;
    if (ctx->capacity_steps > 1)
        resize(ctx, 1);
}

bool rtp_buffer_create(RtspStreamContext *ctx)
{
    return resize(ctx, 1);
}

void rtp_buffer_destroy(RtspStreamContext *ctx)
{
    if (ctx->buffer)
        free(ctx->buffer - RTP_FRAME_HEADROOM);
    ctx->buffer = nullptr;
    ctx->capacity_steps = 0;
}

void rtp_drop_access_unit(RtspStreamContext *ctx, const char *why)
{
    if (!ctx->dropping)
        onvifc_trace("rtp: access unit dropped: %s (%u bytes, %u units)\n", why, ctx->assembled,
                     ctx->unit_count);
    rtp_frame_reset(ctx);
    ctx->dropping = true;
}

void rtp_unit_begin(RtspStreamContext *ctx, uint32_t max_steps, const uint8_t *head,
                    size_t head_len)
{
    if (ctx->dropping)
        return;
    if (ctx->unit_count >= RTP_MAX_UNITS) {
        rtp_drop_access_unit(ctx, "too many NAL units");
        return;
    }
    if (!reserve(ctx, max_steps, sizeof k_start_code + head_len)) {
        rtp_drop_access_unit(ctx, "larger than the assembler");
        return;
    }
    RtpUnit &u = ctx->units[ctx->unit_count++];
    u.seq = ctx->last_seq;
    u.len = static_cast<uint32_t>(sizeof k_start_code + head_len);
    u.start_len = sizeof k_start_code;
    put(ctx, k_start_code, sizeof k_start_code);
    if (head_len)
        put(ctx, head, head_len);
}

void rtp_unit_extend(RtspStreamContext *ctx, uint32_t max_steps, const uint8_t *data, size_t len)
{
    if (ctx->dropping || len == 0 || ctx->unit_count == 0)
        return;
    if (!reserve(ctx, max_steps, len)) {
        rtp_drop_access_unit(ctx, "larger than the assembler");
        return;
    }
    ctx->units[ctx->unit_count - 1].len += static_cast<uint32_t>(len);
    put(ctx, data, len);
}

void rtp_append_split(RtspStreamContext *ctx, uint32_t max_steps, const uint8_t *data,
                      size_t len, bool continues)
{
    bool first = true;
    for (;;) {
        const size_t cut = h26x_find_start_code(data, len);
        if (cut > 0) {
            if (first && continues)
                rtp_unit_extend(ctx, max_steps, data, cut);
            else
                rtp_unit_begin(ctx, max_steps, data, cut);
        }
        first = false;
        if (cut >= len)
            return;
        data += cut + 4;
        len -= cut + 4;
    }
}

uint32_t rtp_unit_offset(const RtspStreamContext *ctx, uint32_t i)
{
    uint32_t off = 0;
    for (uint32_t k = 0; k < i && k < ctx->unit_count; ++k)
        off += ctx->units[k].len;
    return off;
}
