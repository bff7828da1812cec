#pragma once
// A street under a sky: houses along the far side, a pavement with a
// passer-by and a tree, and cars in both lanes of the road.

#include "Scene.h"
#include "SceneFigures.h"

#include <vector>

class CStreetScene : public CScene {
public:
    explicit CStreetScene(uint32_t seed);
    void DrawStill(CSceneCanvas& c) const override;
    void DrawMoving(CSceneCanvas& c, const SLoopTime& time) const override;

private:
    struct SHouse {
        double left, right, top;
        SRgb wall;
        std::vector<bool> litWindows;   // row by row, four a row
    };
    void DrawHouse(CSceneCanvas& c, const SHouse& house) const;

    std::vector<SHouse> m_houses;
    SRgb m_nearCar, m_farCar;
    SPersonLook m_walker;
    double m_offset;                    // shifts every motion, so that two streets differ
};
