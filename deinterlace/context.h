/*
 * The deinterlacing context: the four-field luma ring, the stored chroma of the
 * first field, the motion counters, the sizes and the protected rectangles.
 */
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "dsp.h"
#include "tessaline.h"

#ifdef __cplusplus
extern "C" {
#endif

#define HI_RING_SLOTS 4
#define HI_RING_SPARE 16 /* bytes before and after the slots; the interpolation reads one into them */

struct HiDeinterlaceContext {
    uint8_t *slot[HI_RING_SLOTS]; /* slot 0 takes the next field, 1 the last one (K), 2 and 3 older ones */
    uint8_t *ring;                /* luma ring: spare bytes, four slots of F x S bytes, spare bytes */
    uint8_t *chroma_u;            /* U lines of the last mode 1 field, stride Suv */
    uint8_t *chroma_v;            /* V lines of the last mode 1 field, stride Suv */
    uint8_t *motion;              /* one still counter (0..3) per luma position, stride S */
    int32_t width;                /* W, pixels per line */
    int32_t frame_height;         /* H = 2F, lines of an output frame */
    int32_t field_height;         /* F, lines of one field */
    int32_t in_luma_stride;       /* S, bytes between input luma lines */
    int32_t in_chroma_stride;     /* Suv, bytes between input chroma lines */
    int32_t out_luma_stride;      /* So, bytes between output luma lines */
    int32_t out_chroma_stride;    /* Suvo, bytes between output chroma lines */
    OsdRect osd[HI_MAX_OSD];      /* protected rectangles in output-frame pixels */
    int32_t osd_count;            /* rectangles in force, 0..4 */
    HiDsp dsp;                    /* line kernels chosen for this processor at creation */
};

/* Zero-filled block whose start is 16-aligned; the byte before the start holds the offset to free by. */
uint8_t *hi_aligned_alloc(size_t size);
void hi_aligned_free(uint8_t *block);

/* Largest buffer a context will allocate; larger sizes are refused as out of range. */
#define HI_MAX_BUFFER_BYTES ((size_t)PTRDIFF_MAX / 2)

/*
 * Checks the sizes and strides (steps 3 and 4 of creation plus the byte counts)
 * and builds a context whose kernels come from `isa`. Same results as HI_InitDeinterlace
 * after its processor check.
 */
int hi_context_create(HiDeinterlaceContext **context, int width, int field_lines,
                      int in_luma_stride, int in_chroma_stride,
                      int out_luma_stride, int out_chroma_stride, HiIsa isa);

#ifdef __cplusplus
}
#endif
