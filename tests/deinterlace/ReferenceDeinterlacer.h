// A plain per-pixel model of the deinterlacer, written for clarity rather than
// speed, that the library's kernels are compared with byte for byte.
//
// Every line it reads or writes is exactly W (chroma W / 2) bytes long, pixels
// after the last whole group of 8 follow the same per-pixel rule as the others,
// and with an odd field height the last output chroma line repeats the last
// stored one. For widths that are multiples of 16 and even field heights this
// is the group-of-8 behaviour itself.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tessaline.h"

class CReferenceDeinterlacer
{
public:
    struct Geometry {
        int width;
        int fieldLines;
        int inLumaStride;
        int inChromaStride;
        int outLumaStride;
        int outChromaStride;
    };

    explicit CReferenceDeinterlacer(const Geometry &geometry);

    int SetOsd(const OsdRect *rects, int count);
    int OsdCount() const { return static_cast<int>(m_osd.size()); }
    int Process(uint8_t *outY, uint8_t *outU, uint8_t *outV,
                const uint8_t *inY, const uint8_t *inU, const uint8_t *inV, int mode);

private:
    using Field = std::vector<uint8_t>; // W x F, no padding

    Field ReadField(const uint8_t *inY) const;
    void StoreChroma(const uint8_t *in, Field &stored) const;
    void WriteChroma(uint8_t *out, const Field &stored) const;
    void WriteLuma(uint8_t *outY, const Field &n, const Field &k, const Field &p, const Field &q);
    bool PairIsStill(const std::array<const Field *, 4> &slots, int j, int x) const;
    int Interpolate(const Field &k, int j, int x) const;
    void ApplyOsd(uint8_t *outY, const uint8_t *inY) const;
    int At(const Field &f, int line, int x) const { return f[static_cast<size_t>(line) * m_g.width + x]; }

    Geometry m_g;
    std::array<Field, 3> m_recent; // K, P, Q of the next call
    Field m_chromaU;               // W/2 x F/2
    Field m_chromaV;
    std::vector<uint8_t> m_counters; // W x F
    std::vector<OsdRect> m_osd;
};
