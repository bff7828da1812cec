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

/* a[x] + a[x+1] + b[x] + b[x+1] per pair lane: one multiply-add per line sums the pair. */
static inline __m256i pair_sum(__m256i a, __m256i b, __m256i ones)
{
    return _mm256_add_epi16(_mm256_maddubs_epi16(a, ones), _mm256_maddubs_epi16(b, ones));
}

/*
 * |a[x] - a[x+1]| + |a[x] - b[x]| per pair lane. Against a with a[x] moved into
 * the odd bytes and b[x] kept in the even ones, one byte difference holds both
 * terms side by side, and the multiply-add adds them.
 */
static inline __m256i pair_detail(__m256i a, __m256i b, __m256i odd, __m256i ones)
{
    __m256i other = _mm256_blendv_epi8(b, _mm256_slli_epi16(a, 8), odd);
    return _mm256_maddubs_epi16(absdiff_u8(a, other), ones);
}

/* Edge-directed average of K's lines: u and d are its pixels above and below. */
static inline __m256i interpolate(__m256i u, __m256i d, const uint8_t *up, const uint8_t *down)
{
    __m256i ur = load(up + 1), dl = load(down - 1);
    __m256i ul = load(up - 1), dr = load(down + 1);
    __m256i dv = absdiff_u8(u, d);
    __m256i db = absdiff_u8(ur, dl);
    __m256i da = absdiff_u8(ul, dr);
    __m256i m = _mm256_min_epu8(dv, _mm256_min_epu8(db, da));
    __m256i diagonal = _mm256_blendv_epi8(_mm256_avg_epu8(ul, dr), _mm256_avg_epu8(ur, dl), _mm256_cmpeq_epi8(db, m));
    return _mm256_blendv_epi8(diagonal, _mm256_avg_epu8(u, d), _mm256_cmpeq_epi8(dv, m));
}

void hi_filter_line_avx2(uint8_t *dst, uint8_t *counters, const HiSlotLines *lines, size_t count)
{
    /* Local copies: the stores below could otherwise alias them and force reloads every step. */
    const uint8_t *const n = lines->line[0];
    const uint8_t *const k = lines->line[1];
    const uint8_t *const p = lines->line[2];
    const uint8_t *const q = lines->line[3];
    const ptrdiff_t stride = lines->stride;
    const __m256i odd = _mm256_set1_epi16((short)0xff00);
    const __m256i ones = _mm256_set1_epi8(1);
    const __m256i three = _mm256_set1_epi8(3);
    const __m256i detail_flat = _mm256_set1_epi16(45);
    const __m256i threshold_detail = _mm256_set1_epi16(130);
    const __m256i threshold_flat = _mm256_set1_epi16(40);

    size_t x = 0;
    for (; x + 32 <= count; x += 32) {
        __m256i na = load(n + x), nb = load(n + x + stride);
        __m256i ka = load(k + x), kb = load(k + x + stride);
        __m256i pa = load(p + x), pb = load(p + x + stride);
        __m256i qa = load(q + x), qb = load(q + x + stride);

        __m256i detail = _mm256_max_epi16(_mm256_max_epi16(pair_detail(na, nb, odd, ones), pair_detail(ka, kb, odd, ones)),
                                          _mm256_max_epi16(pair_detail(pa, pb, odd, ones), pair_detail(qa, qb, odd, ones)));
        __m256i motion = _mm256_max_epi16(absdiff_i16(pair_sum(na, nb, ones), pair_sum(pa, pb, ones)),
                                          absdiff_i16(pair_sum(ka, kb, ones), pair_sum(qa, qb, ones)));
        __m256i flat = _mm256_cmpgt_epi16(detail_flat, detail);
        __m256i threshold = _mm256_blendv_epi8(threshold_detail, threshold_flat, flat);
        __m256i still = _mm256_cmpgt_epi16(threshold, motion);

        /* Both bytes of a pair always hold the same count, so bytes can be counted alone. */
        __m256i c = load(counters + x);
        __m256i weave = _mm256_and_si256(still, _mm256_cmpeq_epi8(c, three));
        __m256i next = _mm256_and_si256(still, _mm256_min_epu8(_mm256_add_epi8(c, ones), three));
        _mm256_storeu_si256((__m256i *)(counters + x), next);

        __m256i interp = interpolate(ka, kb, k + x, k + x + stride);
        _mm256_storeu_si256((__m256i *)(dst + x), _mm256_blendv_epi8(interp, _mm256_avg_epu8(na, pa), weave));
    }
    if (x < count) {
        /* Offsetting the lines lets the narrower kernel finish from column x. */
        HiSlotLines rest = { { n + x, k + x, p + x, q + x }, stride };
        hi_filter_line_sse2(dst + x, counters + x, &rest, count - x);
    }
}
