/*
 * Table of the per-line kernels of the deinterlacer, filled with the plain C
 * versions first and overridden by the widest instruction set the processor has.
 */
#pragma once

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef enum HiIsa {
    HI_ISA_C = 0,
    HI_ISA_SSE2 = 1,
    HI_ISA_AVX2 = 2,
    HI_ISA_BEST = 3 /* the widest set this processor and build support */
} HiIsa;

/*
 * Line j of the four ring slots, newest first (N, K, P, Q); line j + 1 of each
 * lies `stride` bytes further on.
 */
typedef struct HiSlotLines {
    const uint8_t *line[4];
    ptrdiff_t stride;
} HiSlotLines;

/*
 * Fills pixels [0, count) of one interpolated output line, count a multiple of 8,
 * and updates the motion counters of the same columns; copies the same pixels
 * of K's line j to `kept`, the output line above, while they are at hand.
 * Reads one byte before and one after that range in K's lines.
 */
typedef void (*HiFilterLineFn)(uint8_t *dst, uint8_t *kept, uint8_t *counters, const HiSlotLines *lines,
                               size_t count);

typedef struct HiDsp {
    HiFilterLineFn filter_line; /* weave or edge-directed interpolation per pixel pair */
    HiIsa isa;                  /* the set the table was filled for */
} HiDsp;

/* Fills `dsp` for `isa`. Returns 0, or -1 when the processor or the build lacks that set. */
int hi_dsp_init(HiDsp *dsp, HiIsa isa);

/*
 * The plain rule over the pixel pairs of [begin, end), both even. Also used by
 * the vector kernels for whatever is left of a line after their wide steps.
 */
void hi_filter_pairs_c(uint8_t *dst, uint8_t *counters, const HiSlotLines *lines, size_t begin, size_t end);

void hi_filter_line_c(uint8_t *dst, uint8_t *kept, uint8_t *counters, const HiSlotLines *lines, size_t count);
#if defined(__x86_64__)
#define HI_HAVE_X86_KERNELS 1
void hi_filter_line_sse2(uint8_t *dst, uint8_t *kept, uint8_t *counters, const HiSlotLines *lines, size_t count);
void hi_filter_line_avx2(uint8_t *dst, uint8_t *kept, uint8_t *counters, const HiSlotLines *lines, size_t count);
#endif

#ifdef __cplusplus
}
#endif
