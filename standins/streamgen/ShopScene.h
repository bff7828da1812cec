#pragma once
// The inside of a small shop: shelves of goods, a door with a lit sign that
// blinks, a counter with its cashier, and a customer walking across.

#include "Scene.h"
#include "SceneFigures.h"

#include <vector>

class CShopScene : public CScene {
public:
    explicit CShopScene(uint32_t seed);
    void DrawStill(CSceneCanvas& c) const override;
    void DrawMoving(CSceneCanvas& c, const SLoopTime& time) const override;

private:
    struct SGoods {
        double left, right, top, shelf;
        SRgb colour;
    };
    void DrawFloor(CSceneCanvas& c) const;
    void DrawShelves(CSceneCanvas& c) const;
    void DrawCounter(CSceneCanvas& c) const;

    std::vector<SGoods> m_goods;
    SRgb m_wall;
    SPersonLook m_customer, m_cashier;
    double m_offset;
};
