/* AVX2 line kernel: 32 pixels a step, the SSE2 kernel for what is left. */
#include "dsp.h"

#include <immintrin.h>

static inline __m256i load(const uint8_t *p)
{
    return _mm256_loadu_si256((const __m256i *)p);
}

static inline __m256i absdiff_u8(__m256i a, __m256i b)
{
    return _mm256_or_si256(_mm256_subs_epu8(a, b), _mm256_subs_epu8(b, a));
}

static inline __m256i absdiff_i16(__m256i a, __m256i b)
{
    return _mm256_abs_epi16(_mm256_sub_epi16(a, b));
}

static inline __m256i pair_sum(__m256i a, __m256i b, __m256i low)
{
    __m256i sa = _mm256_add_epi16(_mm256_and_si256(a, low), _mm256_srli_epi16(a, 8));
    __m256i sb = _mm256_add_epi16(_mm256_and_si256(b, low), _mm256_srli_epi16(b, 8));
    return _mm256_add_epi16(sa, sb);
}

static inline __m256i pair_detail(__m256i a, __m256i b, __m256i low)
{
    __m256i across = _mm256_and_si256(absdiff_u8(a, _mm256_srli_epi16(a, 8)), low);
    __m256i down = _mm256_and_si256(absdiff_u8(a, b), low);
    return _mm256_add_epi16(across, down);
}

static inline __m256i interpolate(const uint8_t *up, const uint8_t *down)
{
    __m256i u = load(up), d = load(down);
    __m256i ur = load(up + 1), dl = load(down - 1);
    __m256i ul = load(up - 1), dr = load(down + 1);
    __m256i dv = absdiff_u8(u, d);
    __m256i db = absdiff_u8(ur, dl);
    __m256i da = absdiff_u8(ul, dr);
    __m256i m = _mm256_min_epu8(dv, _mm256_min_epu8(db, da));
    __m256i diagonal = _mm256_blendv_epi8(_mm256_avg_epu8(ul, dr), _mm256_avg_epu8(ur, dl), _mm256_cmpeq_epi8(db, m));
    return _mm256_blendv_epi8(diagonal, _mm256_avg_epu8(u, d), _mm256_cmpeq_epi8(dv, m));
}

static inline void step(uint8_t *dst, uint8_t *counters, const HiSlotLines *lines, size_t x)
{
    const __m256i low = _mm256_set1_epi16(0x00ff);
    const ptrdiff_t stride = lines->stride;
    __m256i detail = _mm256_setzero_si256();
    __m256i sum[4];
    __m256i first_a = _mm256_setzero_si256();
    for (int s = 0; s < 4; ++s) {
        __m256i a = load(lines->line[s] + x);
        __m256i b = load(lines->line[s] + x + stride);
        sum[s] = pair_sum(a, b, low);
        detail = _mm256_max_epi16(detail, pair_detail(a, b, low));
        if (s == 0)
            first_a = a;
    }
    __m256i motion = _mm256_max_epi16(absdiff_i16(sum[0], sum[2]), absdiff_i16(sum[1], sum[3]));
    __m256i flat = _mm256_cmpgt_epi16(_mm256_set1_epi16(45), detail);
    __m256i threshold = _mm256_sub_epi16(_mm256_set1_epi16(130), _mm256_and_si256(flat, _mm256_set1_epi16(90)));
    __m256i still = _mm256_cmpgt_epi16(threshold, motion);

    __m256i count = _mm256_and_si256(load(counters + x), low);
    __m256i weave = _mm256_and_si256(still, _mm256_cmpeq_epi16(count, _mm256_set1_epi16(3)));
    __m256i next = _mm256_and_si256(still, _mm256_min_epi16(_mm256_add_epi16(count, _mm256_set1_epi16(1)),
                                                            _mm256_set1_epi16(3)));
    _mm256_storeu_si256((__m256i *)(counters + x), _mm256_or_si256(next, _mm256_slli_epi16(next, 8)));

    __m256i woven = _mm256_avg_epu8(first_a, load(lines->line[2] + x));
    __m256i interp = interpolate(lines->line[1] + x, lines->line[1] + x + stride);
    _mm256_storeu_si256((__m256i *)(dst + x), _mm256_blendv_epi8(interp, woven, weave));
}

void hi_filter_line_avx2(uint8_t *dst, uint8_t *counters, const HiSlotLines *lines, size_t count)
{
    size_t x = 0;
    for (; x + 32 <= count; x += 32)
        step(dst, counters, lines, x);
    if (x < count) {
        /* Offsetting the lines lets the narrower kernel finish from column x. */
        HiSlotLines rest = { { lines->line[0] + x, lines->line[1] + x, lines->line[2] + x, lines->line[3] + x },
                             lines->stride };
        hi_filter_line_sse2(dst + x, counters + x, &rest, count - x);
    }
}
