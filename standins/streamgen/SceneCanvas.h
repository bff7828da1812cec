#pragma once
// What a scene draws with: the picture canvas in fractions of the picture
// (u across, v down, both from 0 to 1), so that one drawing serves every
// stream size, and the loop's clock for what moves.

#include "PictureCanvas.h"

#include <vector>

constexpr double kTwoPi = 6.283185307179586;

class CSceneCanvas {
public:
    explicit CSceneCanvas(CPictureCanvas& canvas) : m_canvas(canvas) {}

    void Rect(double u0, double v0, double u1, double v1, const SRgb& colour);
    void Gradient(double u0, double v0, double u1, double v1, const SRgb& top, const SRgb& bottom);
    // Radii in fractions of the width (ru) and of the height (rv).
    void Ellipse(double u, double v, double ru, double rv, const SRgb& colour);
    // A circle on the picture: its radius in fractions of the height.
    void Circle(double u, double v, double radius, const SRgb& colour);
    void Polygon(const std::vector<SPoint>& corners, const SRgb& colour);   // corners in (u, v)
    // A line of the OSD font whose dots are dot high (in fractions of the
    // height), starting at (u, v).
    void Text(double u, double v, double dot, const std::u32string& text, const SRgb& colour);
    // A length given in fractions of the height, as a fraction of the width,
    // for shapes that keep their proportions on any picture.
    double Across(double heights) const;

private:
    CPictureCanvas& m_canvas;
};

// Where in its loop a picture is. A motion fits a whole number of its
// periods into the loop, the one nearest the period it asks for, so that the
// loop's last picture runs into its first without a jump.
struct SLoopTime {
    int frame = 0;
    int frameCount = 1;
    int fps = 25;

    // From 0 up to 1 over one period, shifted by offset periods.
    double Phase(double wantedSeconds, double offset = 0) const;
};
