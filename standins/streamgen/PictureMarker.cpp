#include "PictureMarker.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kCells = CPictureMarker::kColumns * CPictureMarker::kRows;
constexpr int kDataBits = 38;
constexpr int kCheckBits = 8;
constexpr uint8_t kBlack = 16;
constexpr uint8_t kWhite = 235;

uint64_t PackData(const SPictureMarker& m) {
    return uint64_t(m.device & 0xFFFF) | uint64_t(m.channel & 0xFF) << 16 |
           uint64_t(m.stream & 0x3) << 24 | uint64_t(m.frame & 0xFFF) << 26;
}

uint8_t Crc8(uint64_t data) {
    uint8_t crc = 0;
    for (int bit = 0; bit < kDataBits; ++bit) {
        const bool in = (data >> bit) & 1;
        const bool top = crc & 0x80;
        crc = uint8_t(crc << 1);
        if (in != top) crc ^= 0x07;
    }
    return crc;
}

// Cell order: two sync cells (white, black) first so that an inverted or
// blank picture never reads as a marker, then data, then the check byte.
std::array<bool, kCells> CellsOf(const SPictureMarker& marker) {
    std::array<bool, kCells> cells{};
    const uint64_t data = PackData(marker);
    const uint8_t crc = Crc8(data);
    cells[0] = true;
    cells[1] = false;
    for (int i = 0; i < kDataBits; ++i) cells[2 + i] = (data >> i) & 1;
    for (int i = 0; i < kCheckBits; ++i) cells[2 + kDataBits + i] = (crc >> i) & 1;
    return cells;
}

bool MarkerOf(const std::array<bool, kCells>& cells, SPictureMarker& marker) {
    if (!cells[0] || cells[1]) return false;
    uint64_t data = 0;
    for (int i = 0; i < kDataBits; ++i) data |= uint64_t(cells[2 + i]) << i;
    uint8_t crc = 0;
    for (int i = 0; i < kCheckBits; ++i) crc |= uint8_t(cells[2 + kDataBits + i] << i);
    if (Crc8(data) != crc) return false;
    marker.device = data & 0xFFFF;
    marker.channel = (data >> 16) & 0xFF;
    marker.stream = (data >> 24) & 0x3;
    marker.frame = (data >> 26) & 0xFFF;
    return true;
}

// Averages a small square around each cell centre, so that coding noise at
// one pixel does not flip a cell.
template <typename Sample>
bool ReadCells(int width, int height, Sample sample, SPictureMarker& marker) {
    if (width < CPictureMarker::kColumns * 4 || height < CPictureMarker::kRows * 4) return false;
    std::array<bool, kCells> cells{};
    for (int i = 0; i < kCells; ++i) {
        const int col = i % CPictureMarker::kColumns;
        const int row = i / CPictureMarker::kColumns;
        const int cx = (2 * col + 1) * width / (2 * CPictureMarker::kColumns);
        const int cy = (2 * row + 1) * height / (2 * CPictureMarker::kRows);
        int sum = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) sum += sample(cx + dx, cy + dy);
        cells[i] = sum / 9 >= 128;
    }
    return MarkerOf(cells, marker);
}

// The whole picture first, then its corner block. Neither place can pass for
// the other: the corner block's two sync cells fall into one cell of a plain
// marker, so they read alike there, and a scene's top left, where the sync
// cells of a whole-picture marker are, is dark sky or ceiling.
template <typename Sample>
bool ReadAnywhere(int width, int height, Sample sample, SPictureMarker& marker) {
    if (ReadCells(width, height, sample, marker)) return true;
    const SMarkerCorner corner = CPictureMarker::Corner(width, height);
    return ReadCells(corner.width, corner.height,
                     [&](int x, int y) { return sample(corner.x + x, corner.y + y); }, marker);
}

}  // namespace

SMarkerCorner CPictureMarker::Corner(int width, int height) {
    SMarkerCorner corner;
    corner.width = width / 6;
    corner.height = height / 8;
    corner.x = width - corner.width;
    corner.y = height - corner.height;
    return corner;
}

void CPictureMarker::DrawLuma(const SPictureMarker& marker, uint8_t* luma, int stride, int width,
                              int height) {
    const auto cells = CellsOf(marker);
    for (int y = 0; y < height; ++y) {
        const int row = std::min(kRows - 1, y * kRows / height);
        uint8_t* line = luma + y * stride;
        for (int x = 0; x < width; ++x) {
            const int col = std::min(kColumns - 1, x * kColumns / width);
            line[x] = cells[row * kColumns + col] ? kWhite : kBlack;
        }
    }
}

bool CPictureMarker::ReadLuma(const uint8_t* luma, int stride, int width, int height,
                              SPictureMarker& marker) {
    return ReadAnywhere(width, height, [&](int x, int y) { return int(luma[y * stride + x]); },
                        marker);
}

bool CPictureMarker::ReadRgb32(const uint8_t* pixels, int stride, int width, int height,
                               SPictureMarker& marker) {
    return ReadAnywhere(
        width, height,
        [&](int x, int y) {
            const uint8_t* p = pixels + y * stride + x * 4;
            return (int(p[0]) + int(p[1]) + int(p[2])) / 3;
        },
        marker);
}
