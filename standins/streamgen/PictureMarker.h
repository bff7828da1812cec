#pragma once
// The marker drawn on generated pictures: device id, channel, stream and
// frame number as a grid of large black/white cells that survive lossy
// coding, scaling and colour conversion; read back by sampling cell centres.
// Plain test pictures are the marker and nothing else; pictures that show a
// scene carry it in a small block at their bottom right corner.

#include <cstdint>

struct SPictureMarker {
    uint32_t device = 0;    // 16 bits are drawn
    uint32_t channel = 0;   // 8 bits
    uint32_t stream = 0;    // 2 bits
    uint32_t frame = 0;     // 12 bits, wraps
    bool operator==(const SPictureMarker& o) const {
        return device == o.device && channel == o.channel && stream == o.stream && frame == o.frame;
    }
    bool operator!=(const SPictureMarker& o) const { return !(*this == o); }
};

// Where in a picture of some size a scene picture keeps its marker; the
// same fractions of any size, so that it is found in a scaled copy too.
struct SMarkerCorner {
    int x = 0, y = 0, width = 0, height = 0;
};

class CPictureMarker {
public:
    static constexpr int kColumns = 8;
    static constexpr int kRows = 6;    // 48 cells: 38 data bits, 8 check bits, 2 sync

    // Fills a luma plane (and leaves chroma to the caller) with the marker.
    static void DrawLuma(const SPictureMarker& marker, uint8_t* luma, int stride, int width,
                         int height);
    // The block at the bottom right corner, a sixth of the width and an
    // eighth of the height, that holds the marker of a scene picture.
    static SMarkerCorner Corner(int width, int height);
    // Reads the marker from a luma plane, filling the picture or in its
    // corner block; false when the check bits disagree in both places.
    static bool ReadLuma(const uint8_t* luma, int stride, int width, int height,
                         SPictureMarker& marker);
    // Reads the marker from 32-bit pixels (0xAARRGGBB, as QImage::Format_RGB32).
    static bool ReadRgb32(const uint8_t* pixels, int stride, int width, int height,
                          SPictureMarker& marker);
};
