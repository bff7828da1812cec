#pragma once
// One kind of place an emulated camera looks at: what stands still is drawn
// once per loop, what moves once per picture over it.

#include "SceneCanvas.h"

#include <cstdint>
#include <random>

class CScene {
public:
    virtual ~CScene() = default;
    virtual void DrawStill(CSceneCanvas& c) const = 0;
    virtual void DrawMoving(CSceneCanvas& c, const SLoopTime& time) const = 0;

protected:
    // The same numbers for the same seed on every machine (the standard
    // distributions may differ between libraries, the engine does not).
    class CDice {
    public:
        explicit CDice(uint32_t seed) : m_engine(seed * 2654435761u + 1u) {}
        double Between(double low, double high) { return low + (high - low) * (m_engine() / 4294967296.0); }
        int Below(int count) { return int(m_engine() % uint32_t(count)); }

    private:
        std::mt19937 m_engine;
    };
};
