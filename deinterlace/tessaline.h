/*
 * Tessaline: motion-adaptive deinterlacing of planar YUV 4:2:0 video, one
 * field at a time, with protected on-screen-display rectangles.
 *
 * Every function returns 0 on success or one of the negative codes below.
 * The caller owns every plane buffer; the library owns the context it returns.
 * A context is used by one thread at a time; distinct contexts are independent.
 */
#pragma once

#include <stdint.h>

#include "TessalineExport.h"

#define HI_SUCCESS          0  /* done */
#define HI_ERR_CPU_OR_MEM  (-1) /* processor not suitable, or out of memory */
#define HI_ERR_SIZE        (-2) /* a size or stride out of range */
#define HI_ERR_NULL        (-3) /* a required pointer is null */
#define HI_ERR_MODE        (-4) /* mode other than HI_MODE_FIRST_FIELD or HI_MODE_SECOND_FIELD */
#define HI_ERR_OSD         (-5) /* OSD count or rectangle out of range */

#define HI_MODE_FIRST_FIELD  1 /* store the field whose lines become the even output lines */
#define HI_MODE_SECOND_FIELD 2 /* store the other field and write one progressive frame */

#define HI_MAX_OSD 4

typedef struct HiDeinterlaceContext HiDeinterlaceContext;

/* A protected rectangle in output-frame pixels. */
typedef struct OsdRect {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
} OsdRect;

/*
 * Creates a context for fields of `width` pixels and `field_lines` lines.
 * Strides are in bytes: input luma and chroma, output luma and chroma.
 * Needs width >= 128, field_lines >= 4 and every stride at least its plane's width.
 * On any failure *context is set to null.
 * Results: 0, -1 (processor or memory), -2 (size or stride), -3 (context null).
 */
TESSALINE_API int TESSALINE_CALL HI_InitDeinterlace(HiDeinterlaceContext **context,
                                                    int width, int field_lines,
                                                    int in_luma_stride, int in_chroma_stride,
                                                    int out_luma_stride, int out_chroma_stride);

/*
 * Processes one field. Mode 1 stores the first field (luma and chroma) and
 * writes nothing; mode 2 stores the second field's luma and writes one frame
 * of 2 x field_lines lines into out_y, out_u and out_v.
 * Results: 0, -3 (context, in_y or an output plane null, or a chroma input null in mode 1), -4 (mode).
 */
TESSALINE_API int TESSALINE_CALL HI_Deinterlace(HiDeinterlaceContext *context,
                                                uint8_t *out_y, uint8_t *out_u, uint8_t *out_v,
                                                const uint8_t *in_y, const uint8_t *in_u,
                                                const uint8_t *in_v, int mode);

/*
 * Sets 1 to 4 protected rectangles, examined in order. At the first rectangle
 * outside the frame the ones accepted before it stay in force and -5 is returned.
 * Results: 0, -3 (context or rects null), -5 (count or a rectangle out of range).
 */
TESSALINE_API int TESSALINE_CALL HI_SetOsd(HiDeinterlaceContext *context,
                                           const OsdRect *rects, int count);

/* Frees a context. Results: 0, -3 (context null). */
TESSALINE_API int TESSALINE_CALL HI_ReleaseDeinterlace(HiDeinterlaceContext *context);

/*
 * Writes the version text and its terminator (8 bytes) to the buffer *version points to.
 * Results: 0, -3 (version or *version null).
 */
TESSALINE_API int TESSALINE_CALL HI_GetVersion(char **version);
