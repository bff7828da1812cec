/*
 * Generates repeatable input fields and the planes that receive the output. Pixel values depend
 * only on content, time and position, by way of a hash without state, so two runs see the same
 * bytes. MakeField samples every second line of a progressive frame, while CGuardedPlane keeps a
 * copy of its starting bytes to tell later what was written.
 */
#include "TestPictures.h"

#include <algorithm>

namespace {

// Unsigned arithmetic wraps, so the result is the same everywhere. Callers pass a different last
// constant for each use, which keeps noise, chroma and padding unrelated.
uint32_t Mix(uint32_t a, uint32_t b = 0, uint32_t c = 0, uint32_t d = 0)
{
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du ^ d * 0x27D4EB2Fu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

uint8_t Texture(int x, int y)
{
    // Tiles of 48 x 24 pixels that shift by one region per row: x 100, y 30 gives 2 + 1, the
    // stripes.
    const int region = (x / 48 + y / 24) % 4;
    switch (region) {
    case 0: // flat
        return 70;
    case 1: // gentle gradient
        return static_cast<uint8_t>(40 + (x + 2 * y) % 160);
    case 2: // fine detail
        return static_cast<uint8_t>(Mix(static_cast<uint32_t>(x), static_cast<uint32_t>(y)) % 256);
    default: // stripes one line apart, the hardest case for weaving
        // A field holds only one parity, so within a stripe tile one field is all 220 and the
        // other all 30.
        return (y % 2) ? 30 : 220;
    }
}

} // namespace

CGuardedPlane::CGuardedPlane(size_t lines, size_t stride, size_t width, uint32_t seed)
    : m_lines(lines), m_stride(stride), m_width(width), m_bytes(lines * stride + 2 * kGuard)
{
    for (size_t i = 0; i < m_bytes.size(); ++i)
        m_bytes[i] = static_cast<uint8_t>(Mix(seed, static_cast<uint32_t>(i)));
    m_initial = m_bytes;
}

void CGuardedPlane::Fill(uint8_t value)
{
    m_bytes.assign(m_bytes.size(), value);
    m_initial = m_bytes;
}

bool CGuardedPlane::InPicture(size_t offset) const
{
    // The lower bound has to be tested first, since the subtraction below would wrap for an offset
    // in the front guard.
    if (offset < kGuard || offset >= kGuard + m_lines * m_stride)
        return false;
    return (offset - kGuard) % m_stride < m_width;
}

bool CGuardedPlane::OutsideUntouched() const
{
    for (size_t i = 0; i < m_bytes.size(); ++i)
        if (!InPicture(i) && m_bytes[i] != m_initial[i])
            return false;
    return true;
}

// Both planes must have the same lines, stride and width, as this plane's offsets are used on the
// other.
bool CGuardedPlane::PictureEquals(const CGuardedPlane &other) const
{
    for (size_t i = 0; i < m_bytes.size(); ++i)
        if (InPicture(i) && m_bytes[i] != other.m_bytes[i])
            return false;
    return true;
}

uint8_t LumaAt(EContent content, int t, int x, int y)
{
    switch (content) {
    case EContent::Random:
        return static_cast<uint8_t>(Mix(static_cast<uint32_t>(t), static_cast<uint32_t>(x), static_cast<uint32_t>(y), 1));
    case EContent::Static:
        return Texture(x, y);
    case EContent::Mixed:
        break;
    }
    // At time 2 the box covers x 34 to 73 and y 12 to 23. It is tested before the edge and hides
    // it where they cross.
    const int boxX = 20 + 7 * t, boxY = 6 + 3 * t;
    if (x >= boxX && x < boxX + 40 && y >= boxY && y < boxY + 12)
        return 235;
    if (y == (5 * t) % 64)
        return 16; // a horizontal edge sweeping down
    const int noise = static_cast<int>(Mix(static_cast<uint32_t>(t), static_cast<uint32_t>(x), static_cast<uint32_t>(y), 2) % 3) - 1;
    return static_cast<uint8_t>(std::clamp(Texture(x, y) + noise, 0, 255));
}

uint8_t ChromaAt(EContent content, int t, int x, int y, int plane)
{
    return static_cast<uint8_t>(Mix(content == EContent::Static ? 0u : static_cast<uint32_t>(t),
                                    static_cast<uint32_t>(x), static_cast<uint32_t>(y), 3 + static_cast<uint32_t>(plane)));
}

SField MakeField(EContent content, int t, int parity, int width, int fieldLines,
                 int lumaStride, int chromaStride)
{
    SField f;
    const size_t w = static_cast<size_t>(width);
    const size_t chromaLines = static_cast<size_t>(fieldLines / 2);
    // The last line has no padding, so reading a full stride there runs past the vector. At least
    // two field lines are needed, or the chroma size below wraps.
    f.y.resize(static_cast<size_t>(fieldLines - 1) * lumaStride + w);
    f.u.resize((chromaLines - 1) * chromaStride + w / 2);
    f.v.resize(f.u.size());
    for (size_t i = 0; i < f.y.size(); ++i) {
        const int j = static_cast<int>(i / lumaStride), x = static_cast<int>(i % lumaStride);
        f.y[i] = x < width ? LumaAt(content, t, x, 2 * j + parity)
                           : static_cast<uint8_t>(Mix(static_cast<uint32_t>(t), static_cast<uint32_t>(i), 9));
    }
    for (int plane = 0; plane < 2; ++plane) {
        std::vector<uint8_t> &c = plane ? f.v : f.u;
        for (size_t i = 0; i < c.size(); ++i) {
            const int j = static_cast<int>(i / chromaStride), x = static_cast<int>(i % chromaStride);
            // Chroma takes j without the parity, so both fields of one time carry the same chroma.
            c[i] = x < width / 2 ? ChromaAt(content, t, x, j, plane)
                                 : static_cast<uint8_t>(Mix(static_cast<uint32_t>(t), static_cast<uint32_t>(i), 10));
        }
    }
    return f;
}
