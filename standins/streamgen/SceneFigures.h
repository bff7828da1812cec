#pragma once
// Figures more than one scene puts in its picture: people, cars and trees,
// each sized by its height in fractions of the picture's height.

#include "SceneCanvas.h"

struct SPersonLook {
    SRgb shirt{70, 110, 170};
    SRgb trousers{50, 50, 60};
    SRgb skin{225, 180, 145};
    SRgb hair{60, 40, 30};
};

class CSceneFigures {
public:
    // A person standing on (u, footV); stride from 0 to 1 is one double step,
    // 0 with the legs together.
    static void Person(CSceneCanvas& c, const SPersonLook& look, double u, double footV, double height,
                       double stride, bool facingRight);
    // The car's bounding box starts at left and stands on bottom; its length
    // follows from the height.
    static void Car(CSceneCanvas& c, const SRgb& body, double left, double bottom, double height, bool facingRight);
    static double CarLength(const CSceneCanvas& c, double height);
    // A tree standing on (u, baseV); sway moves its crown sideways, in
    // fractions of the width.
    static void Tree(CSceneCanvas& c, double u, double baseV, double height, double sway, const SRgb& leaves);
};
