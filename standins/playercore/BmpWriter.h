#pragma once
// Writes 24-bit uncompressed .bmp files from 24-bit B,G,R rows.

#include <cstdint>
#include <string>

class CBmpWriter {
public:
    // rows: top-down B,G,R pixels with the given stride.
    static bool Write(const std::string& path, const uint8_t* bgr, int stride, int width, int height);
};
