/*
 * Builds people, cars and trees from bands, boxes and circles, back to front, so that later shapes
 * cover the joints of earlier ones. Vertical measures are shares of the figure's height;
 * horizontal ones go through Across first, which keeps the proportions on any picture shape.
 * Nothing is kept between calls: the caller passes the pose each time.
 */
#include "SceneFigures.h"

#include <cmath>

namespace {


// A limb as a four-cornered band of the given width (in fractions of the
// width) from one point to another.
void Limb(CSceneCanvas& c, SPoint from, SPoint to, double width, const SRgb& colour) {
    // Both ends are cut level and the width is measured sideways, so this suits steep limbs;
    // between two points of equal v the band would have no area.
    c.Polygon({{from.x - width / 2, from.y}, {from.x + width / 2, from.y}, {to.x + width / 2, to.y},
               {to.x - width / 2, to.y}},
              colour);
}

SRgb Darker(const SRgb& colour, double by) {
    return MixRgb(colour, SRgb{0, 0, 0}, by);
}

}  // namespace

void CSceneFigures::Person(CSceneCanvas& c, const SPersonLook& look, double u, double footV, double height,
                           double stride, bool facingRight) {
    const double dir = facingRight ? 1 : -1;
    // The sine is 0 at stride 0 and 0.5, where the legs meet, and largest at 0.25 and 0.75, where
    // they are furthest apart with the other leg in front.
    const double swing = c.Across(0.16 * height) * std::sin(kTwoPi * stride);
    const double hipV = footV - 0.47 * height;
    const double shoulderV = footV - 0.8 * height;
    const double legWidth = c.Across(0.075 * height);
    const double torsoHalf = c.Across(0.12 * height);
    // The far leg and arm first, a shade darker, so that the near ones cover them.
    Limb(c, {u, hipV}, {u - swing, footV}, legWidth, Darker(look.trousers, 0.25));
    Limb(c, {u, shoulderV + 0.03 * height}, {u + 0.7 * swing, hipV + 0.02 * height}, legWidth * 0.8,
         Darker(look.shirt, 0.25));
    Limb(c, {u, hipV}, {u + swing, footV}, legWidth, look.trousers);
    c.Polygon({{u - torsoHalf, shoulderV}, {u + torsoHalf, shoulderV}, {u + torsoHalf * 0.85, hipV + 0.03 * height},
               {u - torsoHalf * 0.85, hipV + 0.03 * height}},
              look.shirt);
    // Each arm swings against the leg of its own side, at 0.7 of its reach: the near leg goes to u
    // + swing, the near arm to u - 0.7 * swing.
    Limb(c, {u, shoulderV + 0.03 * height}, {u - 0.7 * swing, hipV + 0.02 * height}, legWidth * 0.8,
         Darker(look.shirt, 0.1));
    const double headV = shoulderV - 0.1 * height;
    c.Circle(u, headV - 0.012 * height, 0.085 * height, look.hair);
    // The smaller face lies over the hair, moved forward and down, so hair stays visible at the
    // top and the back. This shift is all that facingRight changes. The hair ends 0.8 + 0.1 +
    // 0.012 + 0.085 = 0.997 of the height above the feet.
    c.Circle(u + dir * c.Across(0.015 * height), headV + 0.008 * height, 0.072 * height, look.skin);
}

double CSceneFigures::CarLength(const CSceneCanvas& c, double height) {
    return c.Across(2.6 * height);
}

void CSceneFigures::Car(CSceneCanvas& c, const SRgb& body, double left, double bottom, double height,
                        bool facingRight) {
    const double length = CarLength(c, height);
    // Positions along the car from its back (0) to its front (1).
    const auto at = [&](double along) { return facingRight ? left + along * length : left + (1 - along) * length; };
    // Facing left mirrors the positions, so at(a) may lie right of at(b); sorting them gives Rect
    // its left edge first.
    const auto span = [&](double a, double b, double v0, double v1, const SRgb& colour) {
        c.Rect(std::min(at(a), at(b)), v0, std::max(at(a), at(b)), v1, colour);
    };
    const double beltV = bottom - 0.55 * height;
    const double roofV = bottom - height;
    c.Polygon({{at(0.22), beltV}, {at(0.78), beltV}, {at(0.66), roofV}, {at(0.3), roofV}}, Darker(body, 0.1));
    const SRgb glass{150, 185, 205};
    c.Polygon({{at(0.26), beltV}, {at(0.49), beltV}, {at(0.49), roofV + 0.08 * height}, {at(0.32), roofV + 0.08 * height}},
              glass);
    c.Polygon({{at(0.52), beltV}, {at(0.74), beltV}, {at(0.64), roofV + 0.08 * height}, {at(0.52), roofV + 0.08 * height}},
              glass);
    span(0, 1, beltV, bottom - 0.15 * height, body);
    span(0.02, 0.98, bottom - 0.36 * height, bottom - 0.33 * height, Darker(body, 0.3));
    span(0.95, 1, beltV + 0.05 * height, beltV + 0.16 * height, SRgb{250, 240, 190});   // head light
    span(0, 0.03, beltV + 0.05 * height, beltV + 0.16 * height, SRgb{200, 30, 30});     // tail light
    for (double along : {0.2, 0.8}) {
        // Centre height and radius are both 0.17 of the height, so the tyres just touch the bottom
        // line. They come last to cover the body's lower edge.
        c.Circle(at(along), bottom - 0.17 * height, 0.17 * height, SRgb{25, 25, 25});
        c.Circle(at(along), bottom - 0.17 * height, 0.08 * height, SRgb{170, 170, 175});
    }
}

void CSceneFigures::Tree(CSceneCanvas& c, double u, double baseV, double height, double sway, const SRgb& leaves) {
    const double trunkHalf = c.Across(0.04 * height);
    // The foot of the trunk stays put while its top takes 0.3 of the sway, the side leaves 0.8 and
    // the top leaves all of it, so the tree bends instead of sliding.
    c.Polygon({{u - trunkHalf, baseV}, {u + trunkHalf, baseV}, {u + trunkHalf * 0.6 + sway * 0.3, baseV - 0.6 * height},
               {u - trunkHalf * 0.6 + sway * 0.3, baseV - 0.6 * height}},
              SRgb{100, 70, 45});
    const double crownV = baseV - 0.7 * height;
    const double r = 0.22 * height;
    c.Circle(u + sway * 0.8 - c.Across(0.14 * height), crownV + 0.06 * height, r * 0.8, Darker(leaves, 0.2));
    c.Circle(u + sway * 0.8 + c.Across(0.14 * height), crownV + 0.05 * height, r * 0.85, Darker(leaves, 0.15));
    c.Circle(u + sway, crownV - 0.04 * height, r, leaves);
}
