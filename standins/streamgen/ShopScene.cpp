/*
 * Draws a shop whose stock, wall and customer are rolled from the seed once, in the constructor;
 * the drawing methods only read them, so each picture of a loop shows the same shop. The still
 * part is painted from the back wall forward. The moving part adds the sign's text, then the
 * cashier, the counter and the customer, an order that decides who hides whom.
 */
#include "ShopScene.h"

#include "OsdFont.h"

#include <cmath>

namespace {

constexpr double kShopCeiling = 0.12;
constexpr double kShopFloor = 0.62;
constexpr double kShopShelves[] = {0.32, 0.45, 0.58};
const SRgb kShopWood{120, 88, 58};

const SRgb kShopWalls[] = {{214, 196, 160}, {196, 212, 200}, {222, 206, 190}, {200, 204, 220}};
const SRgb kShopGoods[] = {{200, 50, 50},  {240, 200, 60}, {60, 120, 200}, {70, 170, 90},
                       {240, 240, 235}, {230, 120, 40}, {150, 80, 160}};
const SRgb kShopShirts[] = {{60, 110, 190}, {180, 60, 60}, {80, 150, 80}, {230, 230, 230}, {90, 90, 100}};
const SRgb kShopHair[] = {{60, 40, 30}, {20, 20, 20}, {150, 110, 60}, {120, 60, 30}};

}  // namespace

// The rolls come from one sequence, so adding, removing or moving one changes all that follow it
// for the same seed.
CShopScene::CShopScene(uint32_t seed) {
    CDice dice(seed);
    for (size_t s = 0; s < 3; ++s) {
        // An item starts before 0.36 and may reach 0.37, so even the last one is at least 0.01
        // wide: from 0.355 it gets 0.015 at most.
        for (double u = 0.05; u < 0.36;) {
            SGoods goods;
            goods.left = u;
            goods.right = std::min(0.37, u + dice.Between(0.02, 0.05));
            goods.shelf = kShopShelves[s];
            // Shelves are 0.13 apart and goods at most 0.09 high, so they stay clear of the board
            // above, which is 0.015 thick.
            goods.top = goods.shelf - dice.Between(0.04, 0.09);
            goods.colour = kShopGoods[dice.Below(7)];
            m_goods.push_back(goods);
            u = goods.right + 0.004;
        }
    }
    m_wall = kShopWalls[dice.Below(4)];
    m_customer.shirt = kShopShirts[dice.Below(5)];
    m_customer.hair = kShopHair[dice.Below(4)];
    m_cashier.shirt = SRgb{40, 120, 130};
    m_offset = dice.Between(0, 1);
}

void CShopScene::DrawFloor(CSceneCanvas& c) const {
    // Tiles in perspective: their sides meet at a point above the floor's
    // far edge, their rows grow towards the camera.
    constexpr double kVanishV = 0.3, kTile = 0.07;
    const auto across = [&](int column, double v) {
        // A tile is 0.07 wide at the far edge and about 0.153 at the bottom of the picture, where
        // v is 1. The 24 columns span 1.68 widths at the far edge, well past both sides.
        return 0.5 + column * kTile * (v - kVanishV) / (kShopFloor - kVanishV);
    };
    double top = kShopFloor, rowHeight = 0.05;
    // Five rows are drawn, starting at 0.62, 0.67, 0.7375, 0.829 and 0.952; the last runs past the
    // bottom edge.
    for (int row = 0; top < 1.0; ++row) {
        const double bottom = top + rowHeight;
        for (int column = -12; column < 12; ++column) {
            // Comparing with 0 also works left of the middle, where the remainder of an odd
            // negative sum is -1.
            const bool light = (row + column) % 2 == 0;
            c.Polygon({{across(column, top), top}, {across(column + 1, top), top},
                       {across(column + 1, bottom), bottom}, {across(column, bottom), bottom}},
                      light ? SRgb{208, 206, 198} : SRgb{150, 150, 146});
        }
        top = bottom;
        rowHeight *= 1.35;
    }
}

void CShopScene::DrawShelves(CSceneCanvas& c) const {
    c.Rect(0.035, 0.18, 0.385, kShopFloor, MixRgb(kShopWood, SRgb{0, 0, 0}, 0.3));
    for (const SGoods& g : m_goods) {
        c.Rect(g.left, g.top, g.right, g.shelf, g.colour);
        c.Rect(g.left, g.top, g.right, g.top + 0.01, MixRgb(g.colour, SRgb{255, 255, 255}, 0.4));
    }
    for (double shelf : kShopShelves) c.Rect(0.035, shelf, 0.385, shelf + 0.015, kShopWood);
}

void CShopScene::DrawStill(CSceneCanvas& c) const {
    c.Rect(0, 0, 1, kShopCeiling, SRgb{58, 46, 40});
    c.Ellipse(0.42, kShopCeiling - 0.01, 0.05, 0.012, SRgb{255, 248, 220});
    c.Ellipse(0.76, kShopCeiling - 0.01, 0.05, 0.012, SRgb{255, 248, 220});
    // Painted after the lamps, the wall cuts off the sliver that hangs below the ceiling line.
    c.Gradient(0, kShopCeiling, 1, kShopFloor, m_wall, MixRgb(m_wall, SRgb{0, 0, 0}, 0.15));
    c.Rect(0, kShopFloor - 0.02, 1, kShopFloor, SRgb{150, 118, 88});
    DrawFloor(c);
    DrawShelves(c);
    // The door with its glass, and the sign's board above it.
    c.Rect(0.44, 0.26, 0.58, kShopFloor - 0.02, kShopWood);
    c.Rect(0.455, 0.28, 0.565, 0.45, SRgb{170, 205, 225});
    c.Rect(0.455, 0.47, 0.565, kShopFloor - 0.04, MixRgb(kShopWood, SRgb{255, 255, 255}, 0.15));
    c.Rect(0.445, 0.16, 0.575, 0.235, SRgb{35, 30, 30});
}

void CShopScene::DrawCounter(CSceneCanvas& c) const {
    c.Rect(0.62, 0.46, 0.97, 0.76, SRgb{140, 92, 56});
    c.Rect(0.64, 0.5, 0.95, 0.72, SRgb{122, 80, 48});
    c.Rect(0.6, 0.435, 0.99, 0.465, SRgb{186, 136, 84});
    c.Rect(0.85, 0.37, 0.94, 0.435, SRgb{80, 84, 90});
    c.Rect(0.86, 0.38, 0.93, 0.405, SRgb{120, 200, 170});
}

void CShopScene::DrawMoving(CSceneCanvas& c, const SLoopTime& t) const {
    // The sign is lit three quarters of each second.
    if (t.Phase(1.0, m_offset) < 0.75) {
        const std::u32string open = U"OPEN";
        const double dot = 0.045 / 7;
        // Width counts dots, so half of it times the dot's width moves the text left from 0.51,
        // the middle of the board.
        c.Text(0.51 - c.Across(dot) * COsdFont::Width(open) / 2, 0.166, dot, open, SRgb{255, 70, 90});
    }
    // The cashier stands behind the counter, drawn over the legs each picture.
    const double breathe = 0.004 * std::sin(kTwoPi * t.Phase(2.0, m_offset));
    CSceneFigures::Person(c, m_cashier, 0.76, 0.7 + breathe, 0.42, 0, false);
    // The counter top starts at 0.435 and the cashier's hips are near 0.5, so only the upper body
    // shows above it.
    DrawCounter(c);
    // The customer walks between the shelves and the counter.
    const double walk = t.Phase(2.0, m_offset + 0.25);
    const double u = 0.48 + 0.14 * std::sin(kTwoPi * walk);
    // The cosine has the sign of the sideways speed, so the customer turns round exactly at the
    // ends, 0.34 and 0.62. The stride is 0.5 at both, which puts the legs together for the turn.
    // With the feet at 0.9 the customer is nearer than the counter and is drawn over it.
    CSceneFigures::Person(c, m_customer, u, 0.9, 0.46, std::fmod(walk * 2, 1.0), std::cos(kTwoPi * walk) > 0);
}
