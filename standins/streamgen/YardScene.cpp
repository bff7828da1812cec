/*
 * Paints a yard whose colours, and the side its house stands on, are rolled once in the
 * constructor. The drawing code is written for one layout, the house on the right; House and
 * Garden shift the parts that swap sides, while sky, sun, clouds and hills stay put. DrawStill has
 * to run before DrawMoving, which paints tree, bird and ball over it for one moment of the loop.
 */
#include "YardScene.h"

#include "SceneFigures.h"

#include <cmath>

namespace {

constexpr double kYardHorizon = 0.5;
const SRgb kYardSkyTop{35, 72, 150};      // dark, as every scene's top band is
const SRgb kYardSkyLow{170, 208, 236};

const SRgb kYardWalls[] = {{238, 226, 180}, {226, 190, 160}, {210, 220, 228}, {236, 236, 230}};
const SRgb kYardRoofs[] = {{150, 50, 40}, {80, 80, 90}, {120, 70, 50}};
const SRgb kYardBalls[] = {{220, 40, 40}, {40, 90, 210}, {250, 200, 30}};

}  // namespace

CYardScene::CYardScene(uint32_t seed) {
    CDice dice(seed);
    // The bounds given to Below match the lengths of the colour tables, so a new colour needs its
    // bound raised too.
    m_wall = kYardWalls[dice.Below(4)];
    m_roof = kYardRoofs[dice.Below(3)];
    m_ball = kYardBalls[dice.Below(3)];
    m_offset = dice.Between(0, 1);
    // The house on the right with the tree and fence on its left, or the other way round.
    m_houseOnLeft = dice.Below(2) == 1;
}

double CYardScene::House(double u) const {
    return m_houseOnLeft ? u - 0.38 : u;
}

double CYardScene::Garden(double u) const {
    return m_houseOnLeft ? u + 0.52 : u;
}

void CYardScene::DrawHouse(CSceneCanvas& c) const {
    c.Rect(House(0.78), 0.16, House(0.81), 0.26, MixRgb(m_roof, SRgb{0, 0, 0}, 0.3));   // chimney
    c.Rect(House(0.52), 0.32, House(0.86), 0.64, m_wall);
    c.Polygon({{House(0.49), 0.335}, {House(0.69), 0.19}, {House(0.89), 0.335}}, m_roof);
    c.Rect(House(0.655), 0.47, House(0.725), 0.64, SRgb{110, 70, 45});
    c.Ellipse(House(0.715), 0.56, 0.004, 0.006, SRgb{220, 190, 80});
    for (double u : {House(0.55), House(0.76)}) {
        c.Rect(u - 0.005, 0.4, u + 0.075, 0.53, SRgb{245, 245, 245});
        c.Rect(u, 0.41, u + 0.07, 0.52, SRgb{140, 180, 210});
        c.Rect(u + 0.033, 0.41, u + 0.037, 0.52, SRgb{245, 245, 245});
    }
    c.Polygon({{House(0.655), 0.64}, {House(0.725), 0.64}, {House(0.82), 1.0}, {House(0.56), 1.0}}, SRgb{206, 190, 150});
}

void CYardScene::DrawStill(CSceneCanvas& c) const {
    c.Gradient(0, 0, 1, kYardHorizon, kYardSkyTop, kYardSkyLow);
    c.Circle(0.9, 0.12, 0.07, SRgb{250, 240, 190});
    c.Circle(0.9, 0.12, 0.05, SRgb{255, 250, 220});
    for (const auto& cloud : {SPoint{0.38, 0.16}, SPoint{0.6, 0.1}}) {
        c.Ellipse(cloud.x, cloud.y, 0.06, 0.028, SRgb{240, 244, 250});
        c.Ellipse(cloud.x + 0.045, cloud.y + 0.012, 0.045, 0.022, SRgb{228, 234, 244});
    }
    c.Polygon({{0, kYardHorizon}, {0, 0.42}, {0.3, 0.37}, {0.62, 0.43}, {1, 0.35}, {1, kYardHorizon}}, SRgb{78, 124, 78});
    c.Gradient(0, kYardHorizon, 1, 1, SRgb{100, 166, 74}, SRgb{58, 128, 48});
    DrawHouse(c);
    // The fence in front of the hills.
    const SRgb rail{236, 236, 230}, picket{244, 244, 240};
    c.Rect(Garden(0), 0.545, Garden(0.48), 0.555, rail);
    c.Rect(Garden(0), 0.595, Garden(0.48), 0.605, rail);
    // Both bounds go through Garden, so either layout gets 16 pickets, and u must not be shifted
    // again inside the loop.
    for (double u = Garden(0.01); u < Garden(0.48); u += 0.03)
        c.Polygon({{u, 0.53}, {u + 0.008, 0.52}, {u + 0.016, 0.53}, {u + 0.016, 0.63}, {u, 0.63}}, picket);
}

void CYardScene::DrawMoving(CSceneCanvas& c, const SLoopTime& t) const {
    CSceneFigures::Tree(c, Garden(0.18), 0.72, 0.55, 0.01 * std::sin(kTwoPi * t.Phase(2.0, m_offset)), SRgb{66, 136, 56});
    // The bird crosses the sky once a loop, beating its wings four times a second.
    const double fly = t.Phase(2.0, m_offset);
    // Runs from 0.05 outside the left edge to 0.05 outside the right one, to hide the jump back to
    // the start.
    const double birdU = -0.05 + 1.1 * fly;
    const double birdV = 0.24 + 0.02 * std::sin(kTwoPi * fly);
    const double wing = 0.02 * std::sin(kTwoPi * t.Phase(0.25));
    const double span = c.Across(0.03);
    c.Polygon({{birdU - span, birdV - wing}, {birdU, birdV}, {birdU + span, birdV - wing}, {birdU, birdV + 0.008}},
              SRgb{40, 40, 50});
    // The ball bounces twice a second while it rolls to and fro.
    const double roll = t.Phase(2.0, m_offset + 0.5);
    const double ballU = Garden(0.36) + 0.1 * std::sin(kTwoPi * roll);
    // The absolute value turns one sine a second into two arches with a sharp turn at the ground.
    // At bounce 0 the ball's centre is at 0.865 and its edge touches 0.9; at bounce 1 the centre
    // is at 0.705 and the shadow has shrunk from 1.2 to 0.8 of the radius.
    const double bounce = std::fabs(std::sin(kTwoPi * t.Phase(1.0)));
    const double radius = 0.035;
    c.Ellipse(ballU, 0.9, c.Across(radius * (1.2 - 0.4 * bounce)), 0.01, SRgb{40, 96, 36});
    const double ballV = 0.9 - radius - 0.16 * bounce;
    c.Circle(ballU, ballV, radius, m_ball);
    c.Ellipse(ballU, ballV, c.Across(radius), radius * 0.3, SRgb{245, 245, 245});
}
