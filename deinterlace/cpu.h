/* What the processor offers: the level the library requires and the vector sets it may use. */
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

/*
 * 0 without a feature leaf or without MMX, 1 MMX, 2 MMX and CMOV, 3 with FXSR
 * and SSE as well, 4 with SSE2 as well, 5 with SSE3 as well. Processing needs 3.
 */
int hi_cpu_level(void);

/* Non-zero when the processor and the operating system can run the AVX2 kernels. */
int hi_cpu_has_avx2(void);

#ifdef __cplusplus
}
#endif
