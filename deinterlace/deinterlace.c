#include "deinterlace.h"

#include <string.h>

/*
 * Exactly `bytes` per line: the caller's planes may end right after the last
 * pixel of their last line, and output bytes past the picture are not ours.
 */
static void copy_lines(uint8_t *dst, size_t dst_stride, const uint8_t *src, size_t src_stride,
                       size_t lines, size_t bytes)
{
    for (size_t i = 0; i < lines; ++i)
        memcpy(dst + i * dst_stride, src + i * src_stride, bytes);
}

/*
 * Into a buffer of ours at the caller's stride. When the bytes between the
 * lines are few, one copy of the whole block (gaps too, but not past the last
 * line's pixels) costs less than a call per line; the gap bytes are never read
 * into a result.
 */
static void store_lines(uint8_t *dst, const uint8_t *src, size_t stride, size_t lines, size_t bytes)
{
    if (stride - bytes <= bytes / 8)
        memcpy(dst, src, (lines - 1) * stride + bytes);
    else
        copy_lines(dst, stride, src, stride, lines, bytes);
}

static void store_field(HiDeinterlaceContext *ctx, const uint8_t *in_y)
{
    size_t s = (size_t)ctx->in_luma_stride;
    store_lines(ctx->slot[0], in_y, s, (size_t)ctx->field_height, (size_t)ctx->width);
}

static void store_chroma(HiDeinterlaceContext *ctx, const uint8_t *in_u, const uint8_t *in_v)
{
    size_t suv = (size_t)ctx->in_chroma_stride;
    size_t lines = (size_t)ctx->field_height / 2;
    size_t bytes = (size_t)ctx->width / 2;
    store_lines(ctx->chroma_u, in_u, suv, lines, bytes);
    store_lines(ctx->chroma_v, in_v, suv, lines, bytes);
}

/*
 * Each stored line fills two output lines. With an odd field height the frame
 * has one chroma line more than the field gives; it repeats the last stored one
 * rather than keeping whatever the caller's buffer held.
 */
static void double_chroma(const HiDeinterlaceContext *ctx, uint8_t *out, const uint8_t *stored)
{
    size_t suv = (size_t)ctx->in_chroma_stride;
    size_t suvo = (size_t)ctx->out_chroma_stride;
    size_t lines = (size_t)ctx->field_height / 2;
    size_t bytes = (size_t)ctx->width / 2;
    for (size_t i = 0; i < lines; ++i) {
        memcpy(out + 2 * i * suvo, stored + i * suv, bytes);
        memcpy(out + (2 * i + 1) * suvo, stored + i * suv, bytes);
    }
    if (ctx->field_height % 2)
        memcpy(out + 2 * lines * suvo, stored + (lines - 1) * suv, bytes);
}

/* Even output line 2j (K's line j, into `kept`) and odd line 2j + 1, between K's lines j and j + 1. */
static void filter_line(HiDeinterlaceContext *ctx, uint8_t *kept, uint8_t *dst, size_t j)
{
    size_t s = (size_t)ctx->in_luma_stride;
    size_t w = (size_t)ctx->width;
    HiSlotLines lines = {
        { ctx->slot[0] + j * s, ctx->slot[1] + j * s, ctx->slot[2] + j * s, ctx->slot[3] + j * s },
        (ptrdiff_t)s
    };
    uint8_t *counters = ctx->motion + j * s;
    size_t groups = w & ~(size_t)7;
    ctx->dsp.filter_line(dst, kept, counters, &lines, groups);
    memcpy(kept + groups, lines.line[1] + groups, w - groups);
    /* The pixels after the last whole group follow the same rule, one pair at a time. */
    hi_filter_pairs_c(dst, counters, &lines, groups, w & ~(size_t)1);
    /* At the ends the diagonals would look outside the line: keep K's pixels there. */
    const uint8_t *k = lines.line[1];
    dst[0] = k[0];
    dst[1] = k[1];
    dst[w - 2] = k[w - 2];
    dst[w - 1] = k[w - 1];
}

static void write_luma(HiDeinterlaceContext *ctx, uint8_t *out_y)
{
    size_t s = (size_t)ctx->in_luma_stride;
    size_t so = (size_t)ctx->out_luma_stride;
    size_t w = (size_t)ctx->width;
    size_t f = (size_t)ctx->field_height;
    const uint8_t *k = ctx->slot[1];
    memcpy(out_y, k, w);
    memcpy(out_y + so, k, w);
    for (size_t j = 1; j + 1 < f; ++j) {
        filter_line(ctx, out_y + 2 * j * so, out_y + (2 * j + 1) * so, j);
    }
    memcpy(out_y + (2 * f - 2) * so, k + (f - 1) * s, w);
    memcpy(out_y + (2 * f - 1) * so, k + (f - 1) * s, w);
}

/* Inside a protected rectangle the odd lines come straight from the field just given. */
static void apply_osd(const HiDeinterlaceContext *ctx, uint8_t *out_y, const uint8_t *in_y)
{
    size_t s = (size_t)ctx->in_luma_stride;
    size_t so = (size_t)ctx->out_luma_stride;
    for (int32_t i = 0; i < ctx->osd_count; ++i) {
        const OsdRect *r = &ctx->osd[i];
        size_t x = (size_t)r->x;
        size_t y = (size_t)r->y;
        size_t first_odd = (y % 2 == 0) ? y + 1 : y;
        size_t lines = (size_t)r->height / 2;
        for (size_t k = 0; k < lines; ++k)
            memcpy(out_y + (first_odd + 2 * k) * so + x, in_y + (y / 2 + k) * s + x, (size_t)r->width);
    }
}

static void turn_ring(HiDeinterlaceContext *ctx)
{
    uint8_t *oldest = ctx->slot[3];
    ctx->slot[3] = ctx->slot[2];
    ctx->slot[2] = ctx->slot[1];
    ctx->slot[1] = ctx->slot[0];
    ctx->slot[0] = oldest;
}

int hi_deinterlace(HiDeinterlaceContext *context, uint8_t *out_y, uint8_t *out_u, uint8_t *out_v,
                   const uint8_t *in_y, const uint8_t *in_u, const uint8_t *in_v, int mode)
{
    if (!context || !in_y || !out_y || !out_u || !out_v)
        return HI_ERR_NULL;
    if (mode == HI_MODE_FIRST_FIELD && (!in_u || !in_v))
        return HI_ERR_NULL;
    if (mode != HI_MODE_FIRST_FIELD && mode != HI_MODE_SECOND_FIELD)
        return HI_ERR_MODE;

    store_field(context, in_y);
    if (mode == HI_MODE_FIRST_FIELD) {
        store_chroma(context, in_u, in_v);
    } else {
        double_chroma(context, out_u, context->chroma_u);
        double_chroma(context, out_v, context->chroma_v);
        write_luma(context, out_y);
        apply_osd(context, out_y, in_y);
    }
    turn_ring(context);
    return HI_SUCCESS;
}

TESSALINE_API int TESSALINE_CALL HI_Deinterlace(HiDeinterlaceContext *context,
                                                uint8_t *out_y, uint8_t *out_u, uint8_t *out_v,
                                                const uint8_t *in_y, const uint8_t *in_u,
                                                const uint8_t *in_v, int mode)
{
    return hi_deinterlace(context, out_y, out_u, out_v, in_y, in_u, in_v, mode);
}
