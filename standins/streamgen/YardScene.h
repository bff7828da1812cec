#pragma once
// A house's yard on a sunny day: the house behind a lawn with its path, a
// fence, a tree in the wind, a ball bouncing and a bird flying past.

#include "Scene.h"

class CYardScene : public CScene {
public:
    explicit CYardScene(uint32_t seed);
    void DrawStill(CSceneCanvas& c) const override;
    void DrawMoving(CSceneCanvas& c, const SLoopTime& time) const override;

private:
    void DrawHouse(CSceneCanvas& c) const;
    // Where a place drawn for the house on the right goes for this yard's
    // house, and for its garden (tree, fence, ball).
    double House(double u) const;
    double Garden(double u) const;

    SRgb m_wall, m_roof, m_ball;
    double m_offset;
    bool m_houseOnLeft;
};
