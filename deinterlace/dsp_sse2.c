/* SSE2 line kernel: 16 pixels a step, sums and details in 16-bit pair lanes, pixels in byte lanes. */
#include "dsp.h"

#include <emmintrin.h>

static inline __m128i load(const uint8_t *p, int half)
{
    /* The half form reads just 8 bytes and zeroes the upper lanes, so a short last block reads no
       16-byte span past its pixels. */
    return half ? _mm_loadl_epi64((const __m128i *)p) : _mm_loadu_si128((const __m128i *)p);
}

static inline void store(uint8_t *p, __m128i v, int half)
{
    if (half)
        _mm_storel_epi64((__m128i *)p, v);
    else
        _mm_storeu_si128((__m128i *)p, v);
}

static inline __m128i absdiff_u8(__m128i a, __m128i b)
{
    /* Unsigned saturation turns the negative direction into 0, so the OR keeps the one real
       difference: 10 and 14 give 0 | 4 = 4. */
    return _mm_or_si128(_mm_subs_epu8(a, b), _mm_subs_epu8(b, a));
}

static inline __m128i absdiff_i16(__m128i a, __m128i b)
{
    __m128i d = _mm_sub_epi16(a, b);
    /* SSE2 has no 16-bit absolute value, so the larger of d and -d stands in. Pair sums reach at
       most 1020, so neither can overflow. */
    return _mm_max_epi16(d, _mm_sub_epi16(_mm_setzero_si128(), d));
}

static inline __m128i blend(__m128i mask, __m128i yes, __m128i no)
{
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

/* a[x] + a[x+1] + b[x] + b[x+1] per pair lane. */
static inline __m128i pair_sum(__m128i a, __m128i b, __m128i low)
{
    /* Masking keeps the byte at x and the shift brings down the byte at x+1. Two such sums of up
       to 510 stay well inside a signed lane. */
    __m128i sa = _mm_add_epi16(_mm_and_si128(a, low), _mm_srli_epi16(a, 8));
    __m128i sb = _mm_add_epi16(_mm_and_si128(b, low), _mm_srli_epi16(b, 8));
    return _mm_add_epi16(sa, sb);
}

/* |a[x] - a[x+1]| + |a[x] - b[x]| per pair lane. */
static inline __m128i pair_detail(__m128i a, __m128i b, __m128i low)
{
    /* The shift lays a[x+1] over a[x]; the upper byte then holds no useful difference, so low
       clears it. */
    __m128i across = _mm_and_si128(absdiff_u8(a, _mm_srli_epi16(a, 8)), low);
    __m128i down = _mm_and_si128(absdiff_u8(a, b), low);
    return _mm_add_epi16(across, down);
}

/* Edge-directed average of K's lines: u and d are its pixels above and below. */
static inline __m128i interpolate_sse2(__m128i u, __m128i d, const uint8_t *up, const uint8_t *down, int half)
{
    /* The diagonals read one byte before and one byte after the block on both lines, so those
       bytes must be readable at either end of a line. */
    __m128i ur = load(up + 1, half), dl = load(down - 1, half);
    __m128i ul = load(up - 1, half), dr = load(down + 1, half);
    __m128i dv = absdiff_u8(u, d);
    __m128i db = absdiff_u8(ur, dl);
    __m128i da = absdiff_u8(ul, dr);
    /* The smallest difference picks the direction: with dv 30, db 12 and da 20, m is 12 and ur is
       averaged with dl. On a tie the vertical wins, then db. */
    __m128i m = _mm_min_epu8(dv, _mm_min_epu8(db, da));
    __m128i diagonal = blend(_mm_cmpeq_epi8(db, m), _mm_avg_epu8(ur, dl), _mm_avg_epu8(ul, dr));
    return blend(_mm_cmpeq_epi8(dv, m), _mm_avg_epu8(u, d), diagonal);
}

typedef struct SlotPointers {
    const uint8_t *n, *k, *p, *q;
    ptrdiff_t stride;
} SlotPointers;

static inline void step(uint8_t *dst, uint8_t *kept, uint8_t *counters, const SlotPointers *lines, size_t x, int half)
{
    const __m128i low = _mm_set1_epi16(0x00ff);
    const ptrdiff_t stride = lines->stride;
    __m128i na = load(lines->n + x, half), nb = load(lines->n + x + stride, half);
    __m128i ka = load(lines->k + x, half), kb = load(lines->k + x + stride, half);
    store(kept + x, ka, half);
    __m128i pa = load(lines->p + x, half), pb = load(lines->p + x + stride, half);
    __m128i qa = load(lines->q + x, half), qb = load(lines->q + x + stride, half);

    __m128i detail = _mm_max_epi16(_mm_max_epi16(pair_detail(na, nb, low), pair_detail(ka, kb, low)),
                                   _mm_max_epi16(pair_detail(pa, pb, low), pair_detail(qa, qb, low)));
    __m128i motion = _mm_max_epi16(absdiff_i16(pair_sum(na, nb, low), pair_sum(pa, pb, low)),
                                   absdiff_i16(pair_sum(ka, kb, low), pair_sum(qa, qb, low)));
    __m128i flat = _mm_cmplt_epi16(detail, _mm_set1_epi16(45));
    /* Flat pairs get the stricter limit of 130 - 90 = 40, others 130. Motion 60 is thus still at
       detail 45 but moving at detail 44. */
    __m128i threshold = _mm_sub_epi16(_mm_set1_epi16(130), _mm_and_si128(flat, _mm_set1_epi16(90)));
    __m128i still = _mm_cmplt_epi16(motion, threshold);

    /* Both bytes of a pair always hold the same count, so bytes can be counted alone. */
    const __m128i three = _mm_set1_epi8(3);
    __m128i c = load(counters + x, half);
    /* The test uses the count from before this step, so a pair weaves from its fourth still step
       in a row. */
    __m128i weave = _mm_and_si128(still, _mm_cmpeq_epi8(c, three));
    /* A moving pair drops to 0 at once; a still one climbs and stops at 3, so the byte never
       wraps. */
    __m128i next = _mm_and_si128(still, _mm_min_epu8(_mm_add_epi8(c, _mm_set1_epi8(1)), three));
    store(counters + x, next, half);

    __m128i interp = interpolate_sse2(ka, kb, lines->k + x, lines->k + x + stride, half);
    store(dst + x, blend(weave, _mm_avg_epu8(na, pa), interp), half);
}

void hi_filter_line_sse2(uint8_t *dst, uint8_t *kept, uint8_t *counters, const HiSlotLines *lines, size_t count)
{
    /* Local copies: the stores could otherwise alias the table and force reloads every step. */
    const SlotPointers slots = { lines->line[0], lines->line[1], lines->line[2], lines->line[3], lines->stride };
    size_t x = 0;
    for (; x + 16 <= count; x += 16)
        step(dst, kept, counters, &slots, x, 0);
    /* The remainder gets one 8-pixel step: a count of 24 runs as 16 + 8. */
    if (x < count)
        step(dst, kept, counters, &slots, x, 1);
}
