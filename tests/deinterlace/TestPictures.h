// Test pictures for the deinterlacer: guarded output planes, exact-size input
// planes and generated progressive content cut into fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A plane inside guard bytes; the guards and the stride padding must stay as filled.
class CGuardedPlane
{
public:
    static constexpr size_t kGuard = 64;

    CGuardedPlane(size_t lines, size_t stride, size_t width, uint32_t seed);

    // Sets every byte, guards included, to `value` and takes that as the new starting state.
    void Fill(uint8_t value);
    uint8_t *Data() { return m_bytes.data() + kGuard; }
    const std::vector<uint8_t> &Bytes() const { return m_bytes; }
    // True when no byte outside the picture (guards, stride padding) has changed.
    bool OutsideUntouched() const;
    // True when the picture bytes (not guards or padding) equal those of `other`.
    bool PictureEquals(const CGuardedPlane &other) const;

private:
    bool InPicture(size_t offset) const;

    size_t m_lines;
    size_t m_stride;
    size_t m_width;
    std::vector<uint8_t> m_bytes;
    std::vector<uint8_t> m_initial;
};

// Picture content of a progressive frame at time t.
enum class EContent {
    Random,  // new noise every frame: almost everything moves
    Static,  // a fixed texture with flat, graded and detailed regions
    Mixed    // the fixed texture with a moving box, a moving edge and faint noise
};

uint8_t LumaAt(EContent content, int t, int x, int y);
uint8_t ChromaAt(EContent content, int t, int x, int y, int plane);

// One field as a caller hands it over: planes of exactly the documented extent
// ((lines - 1) x stride + width), stride padding filled with noise.
struct SField {
    std::vector<uint8_t> y, u, v;
};

SField MakeField(EContent content, int t, int parity, int width, int fieldLines,
                 int lumaStride, int chromaStride);
