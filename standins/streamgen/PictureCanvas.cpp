/*
 * Rasterises shapes row by row into separate luma and chroma planes. Rectangles, ellipses and
 * polygons each supply a function that gives the horizontal spans at a row's centre, and FillShape
 * runs it once over the luma rows and again over the half-size chroma rows. Gradients walk the
 * rows themselves because their colour changes with height, and text is built from small
 * rectangles. RowsOf and FillSpan clip to the picture, so callers may pass coordinates outside it.
 */
#include "PictureCanvas.h"

#include "OsdFont.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

uint8_t Clamp8(int value) {
    return uint8_t(std::clamp(value, 0, 255));
}

// The picture rows [first, last) a shape over [top, bottom) touches, as
// centres at (row + 0.5) * scale of the plane whose rows are scale pixels high.
void RowsOf(double top, double bottom, int scale, int rows, int& first, int& last) {
    // A centre exactly on the top edge is in and one on the bottom edge is out, so shapes sharing
    // an edge neither overlap nor leave a gap. For 10 to 13, scale 1 gives rows 10 to 12, while
    // scale 2 gives only row 5, whose centre is at 11.
    first = std::max(0, int(std::ceil(top / scale - 0.5)));
    last = std::min(rows, int(std::ceil(bottom / scale - 0.5)));
}

}  // namespace

SRgb MixRgb(const SRgb& a, const SRgb& b, double t) {
    // The channel difference is taken as int, so it may be negative: from 200 to 100 at t = 0.25
    // gives 175. A t outside 0..1 extrapolates until the clamp stops it.
    const auto mix = [t](uint8_t x, uint8_t y) { return Clamp8(int(std::lround(x + (y - x) * t))); };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)};
}

// Only the plane pointers are copied, so the pixel buffers must outlive the canvas.
CPictureCanvas::CPictureCanvas(const SYuvPlanes& planes) : m_planes(planes) {}

CPictureCanvas::SYuv CPictureCanvas::ToYuv(const SRgb& c) {
    // Integer weights scaled by 256, with 128 added to round. White gives (220 * 255 + 128) >> 8 =
    // 219, plus 16 = 235; greys get 128 in both chroma planes because those weights sum to zero.
    return {Clamp8(((66 * c.r + 129 * c.g + 25 * c.b + 128) >> 8) + 16),
            Clamp8(((-38 * c.r - 74 * c.g + 112 * c.b + 128) >> 8) + 128),
            Clamp8(((112 * c.r - 94 * c.g - 18 * c.b + 128) >> 8) + 128)};
}

void CPictureCanvas::FillSpan(uint8_t* line, int columns, int scale, double from, double to, uint8_t value) {
    // The same centre rule as RowsOf, applied to columns. A span too narrow to reach a centre, or
    // wholly outside the picture, leaves last <= first and writes nothing.
    const int first = std::max(0, int(std::ceil(from / scale - 0.5)));
    const int last = std::min(columns, int(std::ceil(to / scale - 0.5)));
    if (last > first) std::memset(line + first, value, size_t(last - first));
}

// spanOf receives the height of a row centre in luma pixels and an emit function it may call any
// number of times, so one shape function serves both plane sizes.
template <typename SpanOf>
void CPictureCanvas::FillShape(double top, double bottom, const SYuv& colour, SpanOf spanOf) {
    const int width = m_planes.width, height = m_planes.height;
    int first = 0, last = 0;
    RowsOf(top, bottom, 1, height, first, last);
    for (int row = first; row < last; ++row) {
        uint8_t* line = m_planes.y + row * m_planes.yStride;
        spanOf(row + 0.5, [&](double from, double to) { FillSpan(line, width, 1, from, to, colour.y); });
    }
    RowsOf(top, bottom, 2, height / 2, first, last);
    for (int row = first; row < last; ++row) {
        uint8_t* u = m_planes.u + row * m_planes.uStride;
        uint8_t* v = m_planes.v + row * m_planes.vStride;
        // Chroma row r spans luma rows 2r and 2r + 1, so its centre lies at 2r + 1.
        spanOf(2.0 * row + 1.0, [&](double from, double to) {
            FillSpan(u, width / 2, 2, from, to, colour.u);
            FillSpan(v, width / 2, 2, from, to, colour.v);
        });
    }
}

void CPictureCanvas::FillRect(double left, double top, double right, double bottom, const SRgb& colour) {
    if (right <= left || bottom <= top) return;
    FillShape(top, bottom, ToYuv(colour), [&](double, auto emit) { emit(left, right); });
}

void CPictureCanvas::FillEllipse(double cx, double cy, double rx, double ry, const SRgb& colour) {
    if (rx <= 0 || ry <= 0) return;
    FillShape(cy - ry, cy + ry, ToYuv(colour), [&](double y, auto emit) {
        const double dy = (y - cy) / ry;
        // Keeps the square root's argument positive; a row that just touches the top or bottom has
        // no width.
        if (dy * dy >= 1) return;
        const double half = rx * std::sqrt(1 - dy * dy);
        emit(cx - half, cx + half);
    });
}

void CPictureCanvas::FillPolygon(const std::vector<SPoint>& corners, const SRgb& colour) {
    if (corners.size() < 3) return;
    double top = corners[0].y, bottom = corners[0].y;
    for (const SPoint& p : corners) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    std::vector<double> crossings;
    FillShape(top, bottom, ToYuv(colour), [&](double y, auto emit) {
        // Even-odd rule over the edges the row crosses.
        crossings.clear();
        for (size_t i = 0; i < corners.size(); ++i) {
            const SPoint& a = corners[i];
            const SPoint& b = corners[(i + 1) % corners.size()];
            // Counts an edge only when its ends fall on different sides of the row. A corner lying
            // on the row is thus not counted twice where the outline passes through it, and a
            // horizontal edge is skipped, which keeps the division below from dividing by zero.
            if ((a.y <= y) == (b.y <= y)) continue;
            crossings.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
        }
        std::sort(crossings.begin(), crossings.end());
        // A closed outline crosses a row an even number of times, so the sorted crossings pair up
        // as entry and exit; a self-crossing outline can leave holes.
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) emit(crossings[i], crossings[i + 1]);
    });
}

void CPictureCanvas::FillVerticalGradient(double left, double top, double right, double bottom,
                                          const SRgb& topColour, const SRgb& bottomColour) {
    if (right <= left || bottom <= top) return;
    const auto colourAt = [&](double y) {
        return ToYuv(MixRgb(topColour, bottomColour, std::clamp((y - top) / (bottom - top), 0.0, 1.0)));
    };
    const int width = m_planes.width, height = m_planes.height;
    int first = 0, last = 0;
    RowsOf(top, bottom, 1, height, first, last);
    for (int row = first; row < last; ++row)
        FillSpan(m_planes.y + row * m_planes.yStride, width, 1, left, right, colourAt(row + 0.5).y);
    RowsOf(top, bottom, 2, height / 2, first, last);
    for (int row = first; row < last; ++row) {
        // Chroma takes the colour at its own row centre, midway between the two luma rows it
        // covers, and one conversion serves both planes.
        const SYuv colour = colourAt(2.0 * row + 1.0);
        FillSpan(m_planes.u + row * m_planes.uStride, width / 2, 2, left, right, colour.u);
        FillSpan(m_planes.v + row * m_planes.vStride, width / 2, 2, left, right, colour.v);
    }
}

void CPictureCanvas::DrawText(double left, double top, double dot, const std::u32string& text, const SRgb& colour,
                              bool rim) {
    // A dot of 5 pixels gets a rim of 2, and a dot of 1 still gets 1.
    const double border = std::max(1.0, std::floor(dot / 2));
    const SRgb dark{16, 16, 16};
    // The rim of the whole line is drawn before any letter; done dot by dot, a later dot's rim
    // would paint over coloured dots beside it. Without a rim only the second pass runs.
    for (int pass = rim ? 0 : 1; pass < 2; ++pass) {
        for (size_t i = 0; i < text.size(); ++i) {
            const double x0 = left + double(i) * COsdFont::kAdvance * dot;
            for (int row = 0; row < COsdFont::kGlyphHeight; ++row)
                for (int column = 0; column < COsdFont::kGlyphWidth; ++column) {
                    if (!COsdFont::Dot(text[i], column, row)) continue;
                    const double x = x0 + column * dot, y = top + row * dot;
                    if (pass == 0)
                        FillRect(x - border, y - border, x + dot + border, y + dot + border, dark);
                    else
                        FillRect(x, y, x + dot, y + dot, colour);
                }
        }
    }
}
