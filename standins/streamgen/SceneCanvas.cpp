/*
 * Turns shapes given in fractions of the picture into calls on the pixel canvas, multiplying u by
 * the width and v by the height. The clock for moving things is here too: it turns a picture's
 * number in the loop into a phase that scenes feed to their motions.
 */
#include "SceneCanvas.h"

#include <algorithm>
#include <cmath>

void CSceneCanvas::Rect(double u0, double v0, double u1, double v1, const SRgb& colour) {
    const double w = m_canvas.Width(), h = m_canvas.Height();
    m_canvas.FillRect(u0 * w, v0 * h, u1 * w, v1 * h, colour);
}

void CSceneCanvas::Gradient(double u0, double v0, double u1, double v1, const SRgb& top, const SRgb& bottom) {
    const double w = m_canvas.Width(), h = m_canvas.Height();
    m_canvas.FillVerticalGradient(u0 * w, v0 * h, u1 * w, v1 * h, top, bottom);
}

void CSceneCanvas::Ellipse(double u, double v, double ru, double rv, const SRgb& colour) {
    const double w = m_canvas.Width(), h = m_canvas.Height();
    m_canvas.FillEllipse(u * w, v * h, ru * w, rv * h, colour);
}

void CSceneCanvas::Circle(double u, double v, double radius, const SRgb& colour) {
    Ellipse(u, v, Across(radius), radius, colour);
}

void CSceneCanvas::Polygon(const std::vector<SPoint>& corners, const SRgb& colour) {
    const double w = m_canvas.Width(), h = m_canvas.Height();
    std::vector<SPoint> pixels;
    pixels.reserve(corners.size());
    for (const SPoint& p : corners) pixels.push_back({p.x * w, p.y * h});
    m_canvas.FillPolygon(pixels, colour);
}

void CSceneCanvas::Text(double u, double v, double dot, const std::u32string& text, const SRgb& colour) {
    const double w = m_canvas.Width(), h = m_canvas.Height();
    m_canvas.DrawText(u * w, v * h, dot * h, text, colour, false);
}

// On a 352 by 288 picture 0.1 of the height is 28.8 pixels, which is about 0.082 of the width.
double CSceneCanvas::Across(double heights) const {
    return heights * m_canvas.Height() / std::max(1, m_canvas.Width());
}

double SLoopTime::Phase(double wantedSeconds, double offset) const {
    const double loopSeconds = double(std::max(1, frameCount)) / std::max(1, fps);
    // 50 pictures at 25 a second last 2 seconds, so a wish for 0.9 seconds rounds 2.22 to 2
    // periods. A wish for 5 seconds rounds to 0 and is raised to 1, or the motion would stand
    // still.
    const double periods = std::max(1.0, std::round(loopSeconds / wantedSeconds));
    const double phase = periods * frame / std::max(1, frameCount) + offset;
    // Taking off the floor keeps the result in 0 to 1 for negative offsets too.
    return phase - std::floor(phase);
}
