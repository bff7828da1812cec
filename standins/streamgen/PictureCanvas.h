#pragma once
// Filled shapes and on-screen text drawn straight into the three planes of a
// YUV 4:2:0 picture (BT.601, video range), so that the generated scenes need
// no colour conversion per picture: each shape converts its colour once and
// fills the luma pixels and the chroma samples whose centres it covers.

#include <cstdint>
#include <string>
#include <vector>

struct SRgb {
    uint8_t r = 0, g = 0, b = 0;
};

// A straight blend of two colours: t = 0 gives a, t = 1 gives b.
SRgb MixRgb(const SRgb& a, const SRgb& b, double t);

struct SPoint {
    double x = 0, y = 0;
};

// Planes of a 4:2:0 picture; the canvas draws into them, it owns nothing.
struct SYuvPlanes {
    uint8_t* y = nullptr;
    uint8_t* u = nullptr;
    uint8_t* v = nullptr;
    int yStride = 0, uStride = 0, vStride = 0;
    int width = 0, height = 0;   // of the luma plane, even
};

class CPictureCanvas {
public:
    explicit CPictureCanvas(const SYuvPlanes& planes);

    // Coordinates are in luma pixels, the picture's top left corner at (0, 0);
    // a pixel is covered when its centre lies inside the shape. Shapes are
    // clipped to the picture.
    void FillRect(double left, double top, double right, double bottom, const SRgb& colour);
    void FillEllipse(double centreX, double centreY, double radiusX, double radiusY, const SRgb& colour);
    void FillPolygon(const std::vector<SPoint>& corners, const SRgb& colour);
    // Top to bottom from one colour to the other, row by row.
    void FillVerticalGradient(double left, double top, double right, double bottom, const SRgb& topColour,
                              const SRgb& bottomColour);
    // A line of text in the OSD font, each dot a square of dot pixels, with
    // a dark rim (half a dot, at least a pixel) when asked, so that it reads
    // on any background; (left, top) is the top left corner of the first
    // letter's cell.
    void DrawText(double left, double top, double dot, const std::u32string& text, const SRgb& colour, bool rim);

    int Width() const { return m_planes.width; }
    int Height() const { return m_planes.height; }

private:
    struct SYuv {
        uint8_t y, u, v;
    };
    static SYuv ToYuv(const SRgb& colour);
    // Fills row `row` of a plane of `columns` samples, each sample counted as
    // covering [scale * i, scale * (i + 1)) in luma pixels, over [from, to).
    static void FillSpan(uint8_t* line, int columns, int scale, double from, double to, uint8_t value);
    template <typename SpanOf>
    void FillShape(double top, double bottom, const SYuv& colour, SpanOf spanOf);

    SYuvPlanes m_planes;
};
