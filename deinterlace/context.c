/*
 * Creates, configures and frees the context that carries the deinterlacer's state from one field
 * to the next. Creation checks the sizes, works out the byte counts, picks the line kernels,
 * allocates the buffers and greys the picture data; a failure on the way frees what was built.
 * Protected rectangles are set afterwards, because they are checked against the frame size stored
 * at creation.
 */
#include "context.h"

#include <stdlib.h>
#include <string.h>

#include "cpu.h"

enum {
    HI_ALIGN = 16,
    HI_MIN_WIDTH = 128,
    HI_MIN_FIELD_LINES = 4,
    HI_REQUIRED_CPU_LEVEL = 3,
    HI_GREY = 128
};

static const char hi_version_text[8] = "1.1.0.6";

uint8_t *hi_aligned_alloc(size_t size)
{
    /* Keeps the sum below from wrapping round to a tiny allocation. */
    if (size > SIZE_MAX - HI_ALIGN)
        return NULL;
    uint8_t *raw = calloc(size + HI_ALIGN, 1);
    if (!raw)
        return NULL;
    /* The distance runs from 1 to 16, never 0, so there is always a byte before the block to store
       it in. An address ending in hex 8 moves up by 8, an aligned one by 16. */
    size_t distance = HI_ALIGN - ((uintptr_t)raw & (HI_ALIGN - 1));
    uint8_t *aligned = raw + distance;
    aligned[-1] = (uint8_t)distance;
    return aligned;
}

void hi_aligned_free(uint8_t *block)
{
    if (block)
        free(block - block[-1]);
}

/* a x b when it stays within the buffer bound, else 0 (every real size here is positive). */
static size_t bounded_product(size_t a, size_t b)
{
    size_t product;
    if (__builtin_mul_overflow(a, b, &product) || product > HI_MAX_BUFFER_BYTES)
        return 0;
    return product;
}

typedef struct HiSizes {
    size_t slot;   /* F x S: one ring slot, the motion counters, one input field */
    size_t chroma; /* F x Suv / 2: one stored chroma plane */
    size_t ring;   /* 4 x F x S + 32 */
} HiSizes;

/*
 * Byte counts of the buffers, and a check that the caller's output planes can
 * be addressed too. Returns 0 when something does not fit.
 */
static int compute_sizes(HiSizes *sizes, size_t f, size_t s, size_t suv, size_t so, size_t suvo)
{
    sizes->slot = bounded_product(f, s);
    /* For an odd F this leaves half a line over: F = 5 and Suv = 64 give 160 bytes, while the two
       stored lines take 128. */
    sizes->chroma = bounded_product(f, suv) / 2;
    /* A slot size refused above is 0 and stays 0 here. The test below subtracts the spare bytes
       from the bound, so adding them afterwards cannot exceed it. */
    size_t slots = bounded_product(sizes->slot, HI_RING_SLOTS);
    if (!sizes->slot || !sizes->chroma || !slots || slots > HI_MAX_BUFFER_BYTES - 2 * HI_RING_SPARE)
        return 0;
    sizes->ring = slots + 2 * HI_RING_SPARE;
    return bounded_product(2 * f, so) && bounded_product(f, suvo);
}

static void free_buffers(HiDeinterlaceContext *ctx)
{
    /* Also works on a half-built context: it was zeroed at creation, and hi_aligned_free ignores
       NULL. */
    hi_aligned_free(ctx->ring);
    hi_aligned_free(ctx->motion);
    hi_aligned_free(ctx->chroma_u);
    hi_aligned_free(ctx->chroma_v);
    free(ctx);
}

static int allocate_buffers(HiDeinterlaceContext *ctx, const HiSizes *sizes)
{
    /* Each allocation is tried only if the one before succeeded, so a non-NULL ring proves that
       all four buffers exist. */
    ctx->chroma_u = hi_aligned_alloc(sizes->chroma);
    ctx->chroma_v = ctx->chroma_u ? hi_aligned_alloc(sizes->chroma) : NULL;
    ctx->motion = ctx->chroma_v ? hi_aligned_alloc(sizes->slot) : NULL;
    ctx->ring = ctx->motion ? hi_aligned_alloc(sizes->ring) : NULL;
    return ctx->ring != NULL;
}

/*
 * Grey fields and neutral chroma. Every byte is filled, the remainder after the
 * last group of 8 too: with exact-width copies the last chroma line can end in it.
 */
static void fill_initial(HiDeinterlaceContext *ctx, const HiSizes *sizes)
{
    memset(ctx->ring, HI_GREY, sizes->ring);
    memset(ctx->chroma_u, HI_GREY, sizes->chroma);
    memset(ctx->chroma_v, HI_GREY, sizes->chroma);
    /* Slot k starts 16 + k x F x S bytes into the ring. Only these pointers rotate later;
       ctx->ring keeps the start that must be freed. */
    for (int k = 0; k < HI_RING_SLOTS; ++k)
        ctx->slot[k] = ctx->ring + HI_RING_SPARE + (size_t)k * sizes->slot;
    ctx->osd_count = 0;
}

int hi_context_create(HiDeinterlaceContext **context, int width, int field_lines,
                      int in_luma_stride, int in_chroma_stride,
                      int out_luma_stride, int out_chroma_stride, HiIsa isa)
{
    *context = NULL;
    if (width < HI_MIN_WIDTH || field_lines < HI_MIN_FIELD_LINES)
        return HI_ERR_SIZE;
    if (in_luma_stride < width || in_chroma_stride < width / 2 ||
        out_luma_stride < width || out_chroma_stride < width / 2)
        return HI_ERR_SIZE;
    HiSizes sizes;
    /* The casts cannot turn a negative into a huge size, since the checks above leave only
       positive values. */
    if (!compute_sizes(&sizes, (size_t)field_lines, (size_t)in_luma_stride, (size_t)in_chroma_stride,
                       (size_t)out_luma_stride, (size_t)out_chroma_stride))
        return HI_ERR_SIZE;

    HiDeinterlaceContext *ctx = calloc(1, sizeof *ctx);
    if (!ctx)
        return HI_ERR_CPU_OR_MEM;
    ctx->width = width;
    ctx->frame_height = 2 * field_lines;
    ctx->field_height = field_lines;
    ctx->in_luma_stride = in_luma_stride;
    ctx->in_chroma_stride = in_chroma_stride;
    ctx->out_luma_stride = out_luma_stride;
    ctx->out_chroma_stride = out_chroma_stride;
    if (hi_dsp_init(&ctx->dsp, isa) != 0 || !allocate_buffers(ctx, &sizes)) {
        free_buffers(ctx);
        return HI_ERR_CPU_OR_MEM;
    }
    fill_initial(ctx, &sizes);
    *context = ctx;
    return HI_SUCCESS;
}

TESSALINE_API int TESSALINE_CALL HI_InitDeinterlace(HiDeinterlaceContext **context,
                                                    int width, int field_lines,
                                                    int in_luma_stride, int in_chroma_stride,
                                                    int out_luma_stride, int out_chroma_stride)
{
    /* The processor check comes first, so on a processor below the level even a null context gets
       HI_ERR_CPU_OR_MEM. */
    if (hi_cpu_level() < HI_REQUIRED_CPU_LEVEL) {
        if (context)
            *context = NULL;
        return HI_ERR_CPU_OR_MEM;
    }
    if (!context)
        return HI_ERR_NULL;
    return hi_context_create(context, width, field_lines, in_luma_stride, in_chroma_stride,
                             out_luma_stride, out_chroma_stride, HI_ISA_BEST);
}

TESSALINE_API int TESSALINE_CALL HI_ReleaseDeinterlace(HiDeinterlaceContext *context)
{
    if (!context)
        return HI_ERR_NULL;
    free_buffers(context);
    return HI_SUCCESS;
}

/* A rectangle may touch the right and bottom edges: at frame width 720, x = 700 fits with width 20
   but not 21. Empty ones pass. */
static int rect_fits(const OsdRect *r, int32_t width, int32_t height)
{
    /* 64-bit sums, so that a huge width or height cannot wrap into range. */
    return r->x >= 0 && r->x <= width && r->y >= 0 && r->y <= height &&
           r->width >= 0 && (int64_t)r->x + r->width <= width &&
           r->height >= 0 && (int64_t)r->y + r->height <= height;
}

TESSALINE_API int TESSALINE_CALL HI_SetOsd(HiDeinterlaceContext *context, const OsdRect *rects, int count)
{
    if (!context || !rects)
        return HI_ERR_NULL;
    if (count < 1 || count > HI_MAX_OSD)
        return HI_ERR_OSD;
    for (int i = 0; i < count; ++i) {
        if (!rect_fits(&rects[i], context->width, context->frame_height)) {
            /* The rectangles before the bad one stay in force and the previous set is lost: if the
               third fails, two remain. A bad count, refused earlier, changes nothing. */
            context->osd_count = i;
            return HI_ERR_OSD;
        }
        context->osd[i] = rects[i];
    }
    context->osd_count = count;
    return HI_SUCCESS;
}

TESSALINE_API int TESSALINE_CALL HI_GetVersion(char **version)
{
    if (!version || !*version)
        return HI_ERR_NULL;
    /* Copies seven characters and the terminator, so the caller's buffer needs at least 8 bytes. */
    memcpy(*version, hi_version_text, sizeof hi_version_text);
    return HI_SUCCESS;
}
