/*
 * Turns a sequence of fields into full frames, one pixel at a time. Process takes one field per
 * call: mode 1 stores its chroma, mode 2 writes a frame from that field, the three luma fields
 * before it and the stored chroma. The luma history advances on every successful call, the still
 * counters only in mode 2. The frame is built around the field of the preceding call, so output
 * runs one field behind input, except inside the OSD rectangles.
 */
#include "ReferenceDeinterlacer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

CReferenceDeinterlacer::CReferenceDeinterlacer(const Geometry &geometry)
    : m_g(geometry)
{
    const size_t lumaBytes = static_cast<size_t>(m_g.width) * m_g.fieldLines;
    const size_t chromaBytes = static_cast<size_t>(m_g.width / 2) * (m_g.fieldLines / 2);
    // Fields not yet received read as mid grey, so a mode 2 call that comes first is still
    // defined: grey luma and chroma outside the OSD.
    for (Field &f : m_recent)
        f.assign(lumaBytes, 128);
    m_chromaU.assign(chromaBytes, 128);
    m_chromaV.assign(chromaBytes, 128);
    m_counters.assign(lumaBytes, 0);
}

// Success replaces the whole list. If the second of three rectangles does not fit, the first alone
// is in force afterwards, although an error is returned.
int CReferenceDeinterlacer::SetOsd(const OsdRect *rects, int count)
{
    if (count < 1 || count > HI_MAX_OSD)
        return HI_ERR_OSD;
    const long long w = m_g.width;
    const long long h = 2LL * m_g.fieldLines;
    std::vector<OsdRect> accepted;
    for (int i = 0; i < count; ++i) {
        const OsdRect &r = rects[i];
        // The sums are made in long long, so a huge x or width fails the test instead of
        // overflowing. At W 720, x 600 with width 120 just fits.
        const bool fits = r.x >= 0 && r.y >= 0 && r.width >= 0 && r.height >= 0 &&
                          r.x + static_cast<long long>(r.width) <= w &&
                          r.y + static_cast<long long>(r.height) <= h;
        if (!fits) {
            // Rectangles after the accepted ones are no longer in force.
            m_osd.assign(accepted.begin(), accepted.end());
            return HI_ERR_OSD;
        }
        accepted.push_back(r);
    }
    m_osd = accepted;
    return HI_SUCCESS;
}

int CReferenceDeinterlacer::Process(uint8_t *outY, uint8_t *outU, uint8_t *outV,
                                    const uint8_t *inY, const uint8_t *inU, const uint8_t *inV, int mode)
{
    // Both checks come before any state changes, so a refused call leaves history, chroma and
    // counters as they were.
    if (!inY || !outY || !outU || !outV || (mode == 1 && (!inU || !inV)))
        return HI_ERR_NULL;
    if (mode != 1 && mode != 2)
        return HI_ERR_MODE;
    Field n = ReadField(inY);
    if (mode == 1) {
        StoreChroma(inU, m_chromaU);
        StoreChroma(inV, m_chromaV);
    } else {
        WriteChroma(outU, m_chromaU);
        WriteChroma(outV, m_chromaV);
        WriteLuma(outY, n, m_recent[0], m_recent[1], m_recent[2]);
        ApplyOsd(outY, inY);
    }
    // Oldest first, so that each field is moved on before its slot is overwritten, and only after
    // WriteLuma has read all three.
    m_recent[2] = m_recent[1];
    m_recent[1] = m_recent[0];
    m_recent[0] = n;
    return HI_SUCCESS;
}

CReferenceDeinterlacer::Field CReferenceDeinterlacer::ReadField(const uint8_t *inY) const
{
    // The copy drops the stride padding, which At relies on when it indexes by width alone.
    Field f(static_cast<size_t>(m_g.width) * m_g.fieldLines);
    for (int j = 0; j < m_g.fieldLines; ++j)
        for (int x = 0; x < m_g.width; ++x)
            f[static_cast<size_t>(j) * m_g.width + x] = inY[static_cast<size_t>(j) * m_g.inLumaStride + x];
    return f;
}

void CReferenceDeinterlacer::StoreChroma(const uint8_t *in, Field &stored) const
{
    const int w = m_g.width / 2;
    for (int i = 0; i < m_g.fieldLines / 2; ++i)
        for (int x = 0; x < w; ++x)
            stored[static_cast<size_t>(i) * w + x] = in[static_cast<size_t>(i) * m_g.inChromaStride + x];
}

void CReferenceDeinterlacer::WriteChroma(uint8_t *out, const Field &stored) const
{
    const int w = m_g.width / 2;
    const int storedLines = m_g.fieldLines / 2;
    for (int line = 0; line < m_g.fieldLines; ++line) {
        // Output line 2i and 2i + 1 show stored line i; an odd last line repeats the last one.
        const int i = std::min(line / 2, storedLines - 1);
        for (int x = 0; x < w; ++x)
            out[static_cast<size_t>(line) * m_g.outChromaStride + x] = stored[static_cast<size_t>(i) * w + x];
    }
}

// Compares 2 x 2 block sums of fields two calls apart: N with P and K with Q. It reads column x +
// 1 and line j + 1, so both must exist.
bool CReferenceDeinterlacer::PairIsStill(const std::array<const Field *, 4> &slots, int j, int x) const
{
    int sum[4];
    int detail = 0;
    for (int s = 0; s < 4; ++s) {
        const Field &f = *slots[s];
        sum[s] = At(f, j, x) + At(f, j, x + 1) + At(f, j + 1, x) + At(f, j + 1, x + 1);
        detail = std::max(detail, std::abs(At(f, j, x) - At(f, j, x + 1)) + std::abs(At(f, j, x) - At(f, j + 1, x)));
    }
    const int motion = std::max(std::abs(sum[0] - sum[2]), std::abs(sum[1] - sum[3]));
    // Detailed blocks tolerate more change. A sum going from 400 to 440 is motion where detail is
    // 44, but still where it is 45.
    const int threshold = detail < 45 ? 40 : 130;
    return motion < threshold;
}

int CReferenceDeinterlacer::Interpolate(const Field &k, int j, int x) const
{
    const int u0 = At(k, j, x), d0 = At(k, j + 1, x);
    const int uR = At(k, j, x + 1), dL = At(k, j + 1, x - 1);
    const int uL = At(k, j, x - 1), dR = At(k, j + 1, x + 1);
    const int dv = std::abs(u0 - d0);
    const int db = std::abs(uR - dL);
    const int da = std::abs(uL - dR);
    const int m = std::min({ dv, db, da });
    // Ties go to the vertical pair first, then to uR and dL. With differences dv 20, db 4 and da
    // 40, uR 100 and dL 104 give 102.
    if (dv == m)
        return (u0 + d0 + 1) / 2;
    if (db == m)
        return (uR + dL + 1) / 2;
    return (uL + dR + 1) / 2;
}

void CReferenceDeinterlacer::WriteLuma(uint8_t *outY, const Field &n, const Field &k, const Field &p, const Field &q)
{
    const int w = m_g.width;
    const int f = m_g.fieldLines;
    auto outLine = [&](int line) { return outY + static_cast<size_t>(line) * m_g.outLumaStride; };
    auto copyK = [&](int line, int j) { std::memcpy(outLine(line), &k[static_cast<size_t>(j) * w], w); };
    copyK(0, 0);
    copyK(1, 0);
    copyK(2 * f - 2, f - 1);
    copyK(2 * f - 1, f - 1);
    const std::array<const Field *, 4> slots = { &n, &k, &p, &q };
    for (int j = 1; j <= f - 2; ++j) {
        copyK(2 * j, j);
        uint8_t *out = outLine(2 * j + 1);
        // Pairs need both columns; with an odd width the last column has no pair.
        for (int x = 0; x + 1 < w; x += 2) {
            uint8_t &counter = m_counters[static_cast<size_t>(j) * w + x];
            bool weave = false;
            if (PairIsStill(slots, j, x)) {
                // The counter is tested before it is raised, so three still frames in a row are
                // interpolated and the fourth is the first to weave. One moving frame starts the
                // count again.
                weave = counter == 3;
                counter = std::min(counter + 1, 3);
            } else {
                counter = 0;
            }
            m_counters[static_cast<size_t>(j) * w + x + 1] = counter;
            for (int i = x; i < x + 2; ++i)
                out[i] = static_cast<uint8_t>(weave ? (At(n, j, i) + At(p, j, i) + 1) / 2 : Interpolate(k, j, std::clamp(i, 1, w - 2)));
        }
        // Must follow the pair loop, whose results in these columns it replaces with K's own
        // pixels. It also fills the last column of an odd width.
        for (int i : { 0, 1, w - 2, w - 1 })
            out[i] = static_cast<uint8_t>(At(k, j, i));
    }
}

void CReferenceDeinterlacer::ApplyOsd(uint8_t *outY, const uint8_t *inY) const
{
    for (const OsdRect &r : m_osd) {
        const int firstOdd = r.y % 2 == 0 ? r.y + 1 : r.y;
        for (int k = 0; k < r.height / 2; ++k)
            for (int x = r.x; x < r.x + r.width; ++x)
                outY[static_cast<size_t>(firstOdd + 2 * k) * m_g.outLumaStride + x] =
                    inY[static_cast<size_t>(r.y / 2 + k) * m_g.inLumaStride + x];
    }
}
