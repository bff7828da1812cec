#include "cpu.h"

#if defined(__x86_64__)
#include <cpuid.h>

enum {
    HI_EDX_CMOV = 1u << 15,
    HI_EDX_MMX = 1u << 23,
    HI_EDX_FXSR = 1u << 24,
    HI_EDX_SSE = 1u << 25,
    HI_EDX_SSE2 = 1u << 26,
    HI_ECX_SSE3 = 1u << 0
};

/*
 * Every x86-64 processor can toggle the identification flag and every x86-64
 * operating system saves the XMM registers (the ABI passes floating point in
 * them), so neither needs probing here: leaf 1 alone decides.
 */
int hi_cpu_level(void)
{
    unsigned int eax, ebx, ecx, edx;
    if (__get_cpuid_max(0, 0) < 1 || !__get_cpuid(1, &eax, &ebx, &ecx, &edx))
        return 0;
    if (!(edx & HI_EDX_MMX))
        return 0;
    if (!(edx & HI_EDX_CMOV))
        return 1;
    if ((edx & (HI_EDX_FXSR | HI_EDX_SSE)) != (HI_EDX_FXSR | HI_EDX_SSE))
        return 2;
    if (!(edx & HI_EDX_SSE2))
        return 3;
    return (ecx & HI_ECX_SSE3) ? 5 : 4;
}

int hi_cpu_has_avx2(void)
{
    /* Checks the OS-enabled YMM state as well as the feature bit. */
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

#else

/* Elsewhere only the plain C kernels run, which need nothing of the processor. */
int hi_cpu_level(void)
{
    return 3;
}

int hi_cpu_has_avx2(void)
{
    return 0;
}

#endif
