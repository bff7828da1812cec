/*
 * Paints a street from coordinates that are shares of the picture, with v growing downwards. The
 * constructor rolls houses, colours and a time offset from the seed, and the drawing methods only
 * read them. DrawStill lays down what does not depend on time; DrawMoving paints the figures for
 * one moment of the loop on top, so it has to come second. Later shapes cover earlier ones, which
 * makes the order of the calls part of the picture.
 */
#include "StreetScene.h"

#include <cmath>

namespace {

constexpr double kStreetHorizon = 0.5;      // where the houses stand
constexpr double kStreetKerb = 0.6;
constexpr double kStreetRoadTop = 0.62;
const SRgb kStreetSkyTop{28, 52, 110};      // dark, as every scene's top band is
const SRgb kStreetSkyLow{165, 198, 230};

const SRgb kStreetWalls[] = {{176, 96, 72}, {214, 196, 150}, {150, 160, 175}, {196, 150, 110}, {120, 130, 110}};
const SRgb kStreetCars[] = {{190, 30, 35}, {30, 80, 170}, {235, 235, 230}, {40, 40, 45}, {230, 170, 30}, {60, 140, 90}};
const SRgb kStreetShirts[] = {{200, 60, 60}, {60, 110, 190}, {230, 200, 70}, {90, 160, 90}, {240, 240, 240}};

}  // namespace

CStreetScene::CStreetScene(uint32_t seed) {
    // All choices come from this one dice in a fixed order, so an extra roll in between changes
    // what the later ones get.
    CDice dice(seed);
    for (double left = -0.02; left < 1.0;) {
        SHouse house;
        house.left = left;
        house.right = left + dice.Between(0.1, 0.2);
        house.top = dice.Between(0.2, 0.34);
        house.wall = kStreetWalls[dice.Below(5)];
        // The lowest row ends at least 0.06 above the house's foot. A top of 0.2 gives 0.24 / 0.07
        // = 3.4, so 3 rows; a top of 0.34 gives 0.10 / 0.07 = 1.4, so one.
        const int rows = int((kStreetHorizon - 0.06 - house.top) / 0.07);
        for (int i = 0; i < rows * 4; ++i) house.litWindows.push_back(dice.Below(3) == 0);
        m_houses.push_back(house);
        left = house.right + dice.Between(0.0, 0.03);
    }
    m_nearCar = kStreetCars[dice.Below(6)];
    m_farCar = kStreetCars[dice.Below(6)];
    m_walker.shirt = kStreetShirts[dice.Below(5)];
    m_offset = dice.Between(0, 1);
}

void CStreetScene::DrawHouse(CSceneCanvas& c, const SHouse& h) const {
    c.Rect(h.left, h.top, h.right, kStreetHorizon, h.wall);
    c.Rect(h.left - 0.005, h.top - 0.012, h.right + 0.005, h.top, MixRgb(h.wall, SRgb{0, 0, 0}, 0.35));
    const double step = (h.right - h.left) / 4;
    for (size_t i = 0; i < h.litWindows.size(); ++i) {
        // Each window takes the middle half of its quarter of the wall. In a house 0.16 wide,
        // window 5 is in column 1 of row 1, from 0.05 to 0.07 right of the wall's edge.
        const double u = h.left + step * double(i % 4) + step * 0.25;
        const double v = h.top + 0.03 + 0.07 * double(i / 4);
        c.Rect(u, v, u + step * 0.5, v + 0.04, h.litWindows[i] ? SRgb{250, 222, 140} : SRgb{60, 72, 92});
    }
}

void CStreetScene::DrawStill(CSceneCanvas& c) const {
    c.Gradient(0, 0, 1, kStreetHorizon, kStreetSkyTop, kStreetSkyLow);
    for (const auto& cloud : {SPoint{0.42, 0.14}, SPoint{0.5, 0.12}, SPoint{0.78, 0.2}}) {
        c.Ellipse(cloud.x, cloud.y, 0.07, 0.03, SRgb{235, 240, 246});
        c.Ellipse(cloud.x + 0.05, cloud.y + 0.01, 0.05, 0.025, SRgb{225, 232, 240});
    }
    for (const SHouse& house : m_houses) DrawHouse(c, house);
    c.Rect(0, kStreetHorizon, 1, kStreetKerb, SRgb{178, 172, 160});
    for (double u = 0.0; u < 1.0; u += 0.08) c.Rect(u, kStreetHorizon, u + 0.003, kStreetKerb, SRgb{150, 145, 135});
    c.Rect(0, kStreetKerb, 1, kStreetRoadTop, SRgb{120, 120, 118});
    c.Gradient(0, kStreetRoadTop, 1, 1, SRgb{88, 88, 94}, SRgb{62, 62, 68});
    for (double u = 0.02; u < 1.0; u += 0.16) c.Rect(u, 0.78, u + 0.08, 0.795, SRgb{230, 230, 220});
    // A street lamp.
    c.Rect(0.715, 0.24, 0.724, 0.59, SRgb{55, 58, 62});
    c.Rect(0.7, 0.225, 0.745, 0.245, SRgb{55, 58, 62});
    c.Ellipse(0.735, 0.25, 0.012, 0.008, SRgb{255, 244, 200});
}

void CStreetScene::DrawMoving(CSceneCanvas& c, const SLoopTime& t) const {
    CSceneFigures::Tree(c, 0.12, 0.59, 0.4, 0.006 * std::sin(kTwoPi * t.Phase(2.0, m_offset)), SRgb{70, 140, 60});
    // The passer-by walks to and fro on the pavement, two double steps a turn.
    const double walk = t.Phase(2.0, m_offset);
    // The position follows the sine and the heading its slope, the cosine, so the figure turns
    // round just where it stops, at 0.34 and 0.54.
    const double u = 0.44 + 0.1 * std::sin(kTwoPi * walk);
    CSceneFigures::Person(c, m_walker, u, 0.585, 0.2, std::fmod(walk * 2, 1.0), std::cos(kTwoPi * walk) > 0);
    // One car in each lane, the far one driving the other way.
    const double farHeight = 0.09, nearHeight = 0.15;
    const double farLength = CSceneFigures::CarLength(c, farHeight);
    const double nearLength = CSceneFigures::CarLength(c, nearHeight);
    // Phase 0 puts the car's left end on the right edge and phase 1 its right end on the left
    // edge, which hides the jump back. With a length of 0.2, farLeft runs from 1.0 to -0.2.
    const double farLeft = 1.0 - t.Phase(2.0, m_offset + 0.5) * (1.0 + farLength);
    CSceneFigures::Car(c, m_farCar, farLeft, 0.75, farHeight, false);
    const double nearLeft = -nearLength + t.Phase(2.0, m_offset) * (1.0 + nearLength);
    CSceneFigures::Car(c, m_nearCar, nearLeft, 0.92, nearHeight, true);
}
