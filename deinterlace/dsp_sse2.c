/* SSE2 line kernel: 16 pixels a step, sums and details in 16-bit pair lanes, pixels in byte lanes. */
#include "dsp.h"

#include <emmintrin.h>

static inline __m128i load(const uint8_t *p, int half)
{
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
    return _mm_or_si128(_mm_subs_epu8(a, b), _mm_subs_epu8(b, a));
}

static inline __m128i absdiff_i16(__m128i a, __m128i b)
{
    __m128i d = _mm_sub_epi16(a, b);
    return _mm_max_epi16(d, _mm_sub_epi16(_mm_setzero_si128(), d));
}

static inline __m128i blend(__m128i mask, __m128i yes, __m128i no)
{
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

/* a[x] + a[x+1] + b[x] + b[x+1] per pair lane. */
static inline __m128i pair_sum(__m128i a, __m128i b, __m128i low)
{
    __m128i sa = _mm_add_epi16(_mm_and_si128(a, low), _mm_srli_epi16(a, 8));
    __m128i sb = _mm_add_epi16(_mm_and_si128(b, low), _mm_srli_epi16(b, 8));
    return _mm_add_epi16(sa, sb);
}

/* |a[x] - a[x+1]| + |a[x] - b[x]| per pair lane. */
static inline __m128i pair_detail(__m128i a, __m128i b, __m128i low)
{
    __m128i across = _mm_and_si128(absdiff_u8(a, _mm_srli_epi16(a, 8)), low);
    __m128i down = _mm_and_si128(absdiff_u8(a, b), low);
    return _mm_add_epi16(across, down);
}

static inline __m128i interpolate(const uint8_t *up, const uint8_t *down, int half)
{
    __m128i u = load(up, half), d = load(down, half);
    __m128i ur = load(up + 1, half), dl = load(down - 1, half);
    __m128i ul = load(up - 1, half), dr = load(down + 1, half);
    __m128i dv = absdiff_u8(u, d);
    __m128i db = absdiff_u8(ur, dl);
    __m128i da = absdiff_u8(ul, dr);
    __m128i m = _mm_min_epu8(dv, _mm_min_epu8(db, da));
    __m128i diagonal = blend(_mm_cmpeq_epi8(db, m), _mm_avg_epu8(ur, dl), _mm_avg_epu8(ul, dr));
    return blend(_mm_cmpeq_epi8(dv, m), _mm_avg_epu8(u, d), diagonal);
}

static inline void step(uint8_t *dst, uint8_t *counters, const HiSlotLines *lines, size_t x, int half)
{
    const __m128i low = _mm_set1_epi16(0x00ff);
    const ptrdiff_t stride = lines->stride;
    __m128i detail = _mm_setzero_si128();
    __m128i sum[4];
    __m128i first_a = _mm_setzero_si128();
    for (int s = 0; s < 4; ++s) {
        __m128i a = load(lines->line[s] + x, half);
        __m128i b = load(lines->line[s] + x + stride, half);
        sum[s] = pair_sum(a, b, low);
        detail = _mm_max_epi16(detail, pair_detail(a, b, low));
        if (s == 0)
            first_a = a;
    }
    __m128i motion = _mm_max_epi16(absdiff_i16(sum[0], sum[2]), absdiff_i16(sum[1], sum[3]));
    __m128i flat = _mm_cmplt_epi16(detail, _mm_set1_epi16(45));
    __m128i threshold = _mm_sub_epi16(_mm_set1_epi16(130), _mm_and_si128(flat, _mm_set1_epi16(90)));
    __m128i still = _mm_cmplt_epi16(motion, threshold);

    __m128i count = _mm_and_si128(load(counters + x, half), low);
    __m128i weave = _mm_and_si128(still, _mm_cmpeq_epi16(count, _mm_set1_epi16(3)));
    __m128i next = _mm_and_si128(still, _mm_min_epi16(_mm_add_epi16(count, _mm_set1_epi16(1)), _mm_set1_epi16(3)));
    store(counters + x, _mm_or_si128(next, _mm_slli_epi16(next, 8)), half);

    __m128i woven = _mm_avg_epu8(first_a, load(lines->line[2] + x, half));
    __m128i interp = interpolate(lines->line[1] + x, lines->line[1] + x + stride, half);
    store(dst + x, blend(weave, woven, interp), half);
}

void hi_filter_line_sse2(uint8_t *dst, uint8_t *counters, const HiSlotLines *lines, size_t count)
{
    size_t x = 0;
    for (; x + 16 <= count; x += 16)
        step(dst, counters, lines, x, 0);
    if (x < count)
        step(dst, counters, lines, x, 1);
}
