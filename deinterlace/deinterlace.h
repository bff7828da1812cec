/* Per-field processing: stores a field in the ring and, in mode 2, writes one frame. */
#pragma once

#include "context.h"

#ifdef __cplusplus
extern "C" {
#endif

/* HI_Deinterlace with the kernels of the context; the checks and results are the same. */
int hi_deinterlace(HiDeinterlaceContext *context, uint8_t *out_y, uint8_t *out_u, uint8_t *out_v,
                   const uint8_t *in_y, const uint8_t *in_u, const uint8_t *in_v, int mode);

#ifdef __cplusplus
}
#endif
