/*
 * Builds the 54-byte header in memory, then writes the pixel rows from last to first, since a
 * positive height in the format means bottom-up rows. Numbers go out low byte first.
 */
#include "BmpWriter.h"

#include <cstdio>
#include <vector>

namespace {
void Put16(std::vector<uint8_t>& b, uint32_t v) { b.push_back(v & 0xFF); b.push_back((v >> 8) & 0xFF); }
void Put32(std::vector<uint8_t>& b, uint32_t v) { Put16(b, v & 0xFFFF); Put16(b, v >> 16); }
}  // namespace

bool CBmpWriter::Write(const std::string& path, const uint8_t* bgr, int stride, int width, int height) {
    if (!bgr || width <= 0 || height <= 0) return false;
    // Rows are padded to a multiple of four bytes: 5 pixels take 15 bytes and are stored as 16.
    const uint32_t rowBytes = (uint32_t(width) * 3 + 3) & ~3u;
    const uint32_t imageBytes = rowBytes * uint32_t(height);
    std::vector<uint8_t> header;
    header.push_back('B');
    header.push_back('M');
    Put32(header, 54 + imageBytes);
    Put32(header, 0);
    Put32(header, 54);
    Put32(header, 40);
    Put32(header, uint32_t(width));
    Put32(header, uint32_t(height));  // positive: rows bottom-up
    Put16(header, 1);
    Put16(header, 24);
    Put32(header, 0);
    Put32(header, imageBytes);
    Put32(header, 2835);
    Put32(header, 2835);
    Put32(header, 0);
    Put32(header, 0);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(header.data(), 1, header.size(), f) == header.size();
    // Starts zeroed, and only the pixel bytes are overwritten, so the padding stays zero.
    std::vector<uint8_t> row(rowBytes, 0);
    for (int y = height - 1; ok && y >= 0; --y) {
        std::copy(bgr + y * stride, bgr + y * stride + width * 3, row.begin());
        ok = std::fwrite(row.data(), 1, rowBytes, f) == rowBytes;
    }
    // Closing flushes buffered data and can fail itself, so its result counts too.
    return std::fclose(f) == 0 && ok;
}
