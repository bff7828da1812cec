/* Plain C line kernel: the reference every vector kernel must match bit for bit. */
#include "dsp.h"

#include <string.h>

enum {
    HI_WEAVE_AFTER = 3,       /* still decisions in a row before a pair is woven */
    HI_DETAIL_FLAT = 45,      /* below this detail the area counts as flat */
    HI_THRESHOLD_FLAT = 40,   /* motion threshold in flat areas */
    HI_THRESHOLD_DETAIL = 130 /* motion threshold in detailed areas */
};

static int abs_diff(int a, int b)
{
    return a > b ? a - b : b - a;
}

static int avg_up(int a, int b)
{
    return (a + b + 1) >> 1;
}

/* Whether the pair at column x (even) has been still, judged over all four fields. */
static int pair_is_still(const HiSlotLines *lines, size_t x)
{
    int sum[4];
    int detail = 0;
    for (int s = 0; s < 4; ++s) {
        const uint8_t *a = lines->line[s];
        const uint8_t *b = a + lines->stride;
        sum[s] = a[x] + a[x + 1] + b[x] + b[x + 1];
        int d = abs_diff(a[x], a[x + 1]) + abs_diff(a[x], b[x]);
        if (d > detail)
            detail = d;
    }
    int motion = abs_diff(sum[0], sum[2]);
    int other = abs_diff(sum[1], sum[3]);
    if (other > motion)
        motion = other;
    int threshold = detail < HI_DETAIL_FLAT ? HI_THRESHOLD_FLAT : HI_THRESHOLD_DETAIL;
    return motion < threshold;
}

/*
 * Edge-directed average of K's lines around the pixels `up` and `down` point at;
 * ties prefer vertical, then up-right to down-left. Pointers to the pixel rather
 * than an unsigned column, so that the left neighbour of column 0 is addressed
 * without wrapping the index.
 */
static uint8_t interpolate(const uint8_t *up, const uint8_t *down)
{
    int dv = abs_diff(up[0], down[0]);
    int db = abs_diff(up[1], down[-1]);
    int da = abs_diff(up[-1], down[1]);
    int m = dv < db ? dv : db;
    if (da < m)
        m = da;
    if (dv == m)
        return (uint8_t)avg_up(up[0], down[0]);
    if (db == m)
        return (uint8_t)avg_up(up[1], down[-1]);
    return (uint8_t)avg_up(up[-1], down[1]);
}

void hi_filter_pairs_c(uint8_t *dst, uint8_t *counters, const HiSlotLines *lines, size_t begin, size_t end)
{
    const uint8_t *n = lines->line[0];
    const uint8_t *up = lines->line[1];
    const uint8_t *down = up + lines->stride;
    const uint8_t *p = lines->line[2];
    for (size_t x = begin; x < end; x += 2) {
        int c = counters[x];
        int weave = 0;
        if (pair_is_still(lines, x)) {
            weave = c == HI_WEAVE_AFTER;
            if (c < HI_WEAVE_AFTER)
                ++c;
        } else {
            c = 0;
        }
        counters[x] = counters[x + 1] = (uint8_t)c;
        for (size_t i = x; i < x + 2; ++i)
            dst[i] = weave ? (uint8_t)avg_up(n[i], p[i]) : interpolate(up + i, down + i);
    }
}

void hi_filter_line_c(uint8_t *dst, uint8_t *kept, uint8_t *counters, const HiSlotLines *lines, size_t count)
{
    memcpy(kept, lines->line[1], count);
    hi_filter_pairs_c(dst, counters, lines, 0, count);
}
