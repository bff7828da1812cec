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

typedef struct SlotPointers {
    const uint8_t *n, *k, *p, *q;
    ptrdiff_t stride;
} SlotPointers;

/*
 * The 32 pixels from column x. Byte lanes set in `keep` already hold their
 * results from the step before (the last step of a line overlaps it): their
 * counters and output bytes are written back as they are.
 */
static inline void step(uint8_t *dst, uint8_t *kept, uint8_t *counters, const SlotPointers *lines, size_t x,
                        __m256i keep)
{
    const __m256i odd = _mm256_set1_epi16((short)0xff00);
    const __m256i ones = _mm256_set1_epi8(1);
    const __m256i three = _mm256_set1_epi8(3);
    const ptrdiff_t stride = lines->stride;
    const uint8_t *k = lines->k + x;
    __m256i na = load(lines->n + x), nb = load(lines->n + x + stride);
    __m256i ka = load(k), kb = load(k + stride);
    _mm256_storeu_si256((__m256i *)(kept + x), ka);
    __m256i pa = load(lines->p + x), pb = load(lines->p + x + stride);
    __m256i qa = load(lines->q + x), qb = load(lines->q + x + stride);

    __m256i detail = _mm256_max_epi16(_mm256_max_epi16(pair_detail(na, nb, odd, ones), pair_detail(ka, kb, odd, ones)),
                                      _mm256_max_epi16(pair_detail(pa, pb, odd, ones), pair_detail(qa, qb, odd, ones)));
    __m256i motion = _mm256_max_epi16(absdiff_i16(pair_sum(na, nb, ones), pair_sum(pa, pb, ones)),
                                      absdiff_i16(pair_sum(ka, kb, ones), pair_sum(qa, qb, ones)));
    __m256i flat = _mm256_cmpgt_epi16(_mm256_set1_epi16(45), detail);
    __m256i threshold = _mm256_blendv_epi8(_mm256_set1_epi16(130), _mm256_set1_epi16(40), flat);
    __m256i still = _mm256_cmpgt_epi16(threshold, motion);

    /* Both bytes of a pair always hold the same count, so bytes can be counted alone. */
    __m256i c = load(counters + x);
    __m256i weave = _mm256_and_si256(still, _mm256_cmpeq_epi8(c, three));
    __m256i next = _mm256_and_si256(still, _mm256_min_epu8(_mm256_add_epi8(c, ones), three));
    _mm256_storeu_si256((__m256i *)(counters + x), _mm256_blendv_epi8(next, c, keep));

    __m256i result = _mm256_blendv_epi8(interpolate(ka, kb, k, k + stride), _mm256_avg_epu8(na, pa), weave);
    _mm256_storeu_si256((__m256i *)(dst + x), _mm256_blendv_epi8(result, load(dst + x), keep));
}

void hi_filter_line_avx2(uint8_t *dst, uint8_t *kept, uint8_t *counters, const HiSlotLines *lines, size_t count)
{
    /* Local copies: the stores could otherwise alias the table and force reloads every step. */
    const SlotPointers slots = { lines->line[0], lines->line[1], lines->line[2], lines->line[3], lines->stride };
    if (count < 32) {
        hi_filter_line_sse2(dst, kept, counters, lines, count);
        return;
    }
    size_t x = 0;
    for (; x + 32 <= count; x += 32)
        step(dst, kept, counters, &slots, x, _mm256_setzero_si256());
    if (x < count) {
        /* One more full step ending at the line's end; the lanes before x are done. */
        const __m256i lane = _mm256_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,
                                              16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31);
        size_t last = count - 32;
        __m256i keep = _mm256_cmpgt_epi8(_mm256_set1_epi8((char)(x - last)), lane);
        step(dst, kept, counters, &slots, last, keep);
    }
}
