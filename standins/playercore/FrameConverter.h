#pragma once
// Converts decoded pictures with libswscale: to 32-bit RGB at the size the
// window shows (with colour adjustment and a display region) and to 24-bit
// BGR at the full size for .bmp.

#include "PlayerTypes.h"

#include <QImage>

#include <cstdint>
#include <vector>

struct AVFrame;
struct SwsContext;

class CFrameConverter {
public:
    CFrameConverter() = default;
    ~CFrameConverter();
    CFrameConverter(const CFrameConverter&) = delete;
    CFrameConverter& operator=(const CFrameConverter&) = delete;

    // The region (or the whole picture) as Format_RGB32, colour applied,
    // scaled to size; an empty size keeps the region's own size.
    QImage ToRgb32(const AVFrame* frame, const SColour& colour, const SDisplayRegion& region,
                   QSize size = QSize());
    // The whole picture as top-down B,G,R rows, no colour adjustment.
    static bool ToBgr24(const AVFrame* frame, std::vector<uint8_t>& bgr, int& stride);

private:
    SwsContext* sws_ = nullptr;   // cached for the last size and format
};
