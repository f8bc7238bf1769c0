/*
 * Draws the soldiers as layered vector shapes, back to front, in a space where x = 50 is the
 * body's middle axis and y grows downwards. DrawSoldier and DrawSoldierPortrait both lead to
 * DrawSoldierBody, which turns family, tier and variant into one palette and hands it to the
 * family's routine. Those routines combine shared pieces such as legs, arms and head with headgear
 * and weapons chosen by tier. A later call covers an earlier one, so the order of calls decides
 * what is in front. Changes to the painter's transform or fill rule are undone right after use.
 */
#include <cmath>
#include <functional>

#include "game/art/figure_art.h"

namespace Art {
namespace {

// Colours resolved for one soldier. All but trim come from the dress table; trim follows the tier
// alone, so a belt or shield rim shows the rank whatever the family or variant.
struct SoldierPalette {
    Color cloth;   // tunic or robe
    Color cloth2;  // cape, hood, hat
    Color trim;    // the tier's metal: belts, rims, bands
    Color metal;   // blades, helmets
    Color accent;  // plume, feather, orb
    Color hair;
    Color wood;
};

const Color kSkin = Hex(0xffd4b3);
const Color kBlush = Hex(0xff8a9e, 0.55f);
const Color kWhite = Hex(0xffffff);

// Per family, tiers 1 to 3 and then every other tier: cloth, cloth2, accent, metal, hair, wood.
struct Dress {
    unsigned cloth, cloth2, accent, metal, hair, wood;
};
constexpr unsigned kMetal = 0xc3ccd8, kHair = 0x6e4124, kWood = 0x9c5f30;
// The first index is the family cast to int, the second is tier minus one, so the rows must stay
// in the order of the Family enumerators. The numbers fill Dress by position.
constexpr Dress kDresses[3][4] = {
    {// Blade
     {0x3e8ef0, 0x2f6bc9, 0xa8693a, kMetal, kHair, kWood},
     {0x2a5fdc, 0xe8423e, 0xe8423e, 0xc6d0de, kHair, kWood},
     {0xdc4a30, 0x8c5a3a, 0xf4e6c6, kMetal, 0xe9822c, kWood},
     {0x6b3fdc, 0x8a3fd0, 0x55e6ff, 0xffd34a, kHair, kWood}},
    {// Bow
     {0x55bd46, 0x3a9a3a, 0xe8423e, kMetal, kHair, kWood},
     {0x2f8f3e, 0x45b04e, 0xff4a4a, kMetal, kHair, kWood},
     {0xfbf6ea, 0x6cc24a, 0xffc83a, kMetal, 0xf6c445, 0xffc83a},
     {0x45d0de, 0xffffff, 0x7ff4ff, kMetal, 0xfff0b0, 0x7ff4ff}},
    {// Alchemy
     {0xf28a2c, 0x8a5634, 0x7fd8ff, kMetal, kHair, kWood},
     {0xe33d31, 0xc92f2a, 0xffa02e, kMetal, kHair, kWood},
     {0x3a8ef0, 0x2e6fd2, 0x9ff3ff, kMetal, kHair, kWood},
     {0x7a3fdc, 0x5a2fb8, 0xff8a3a, kMetal, kHair, kWood}},
};

SoldierPalette PaletteFor(const SoldierLook& l) {
    // Tiers outside 1 to 3 share the fourth row, which keeps the index within the table: tier 2
    // reads index 1, while tiers 0, 4 and 9 read index 3.
    const int tier = l.tier >= 1 && l.tier <= 3 ? l.tier : 4;
    const Dress& d = kDresses[static_cast<int>(l.family)][tier - 1];
    SoldierPalette p;
    p.trim = TierColor(l.tier);
    p.cloth = Hex(d.cloth);
    p.cloth2 = Hex(d.cloth2);
    p.accent = Hex(d.accent);
    p.metal = Hex(d.metal);
    p.hair = Hex(d.hair);
    p.wood = Hex(d.wood);
    // Variants recolour just the clothing, by 47 per step, so variant 2 shifts by 94. Metal, trim,
    // hair and accent stay as they are, and the tier remains recognisable. Variant 0 keeps the
    // table's colours.
    if (l.variant > 0) {
        const float shift = 47.0f * static_cast<float>(l.variant);
        p.cloth = ShiftHue(p.cloth, shift);
        p.cloth2 = ShiftHue(p.cloth2, shift);
    }
    return p;
}

// A part in the house style: filled, with the ink outline around it.
void Part(Painter& p, const Paint& paint, const std::function<void()>& path) {
    // The callback lays down geometry; fill, outline width and ink are applied here, so a change
    // to this call restyles the parts of all soldiers at once. Several closed shapes in one
    // callback share one paint.
    p.Shape(path, paint, kOutline, Ink());
}

void Face(Painter& p, float cx, float cy, bool fierce = false) {
    // Both halves of the face come from one loop, mirrored by side. With the head at (50, 44) the
    // eyes lie at x 41.8 and 58.2, y 47; helmets and hoods must leave these points open.
    for (float side : {-1.0f, 1.0f}) {
        const float ex = cx + side * 8.2f, ey = cy + 3;
        p.Ellipse(ex, ey, 3.3f, 4.5f);
        p.Fill(Paint::Flat(Ink()));
        p.Circle(ex + 1.1f, ey - 1.7f, 1.35f);
        p.Fill(Paint::Flat(kWhite));
        p.Ellipse(cx + side * 13.5f, cy + 9.5f, 4.0f, 2.5f);
        p.Fill(Paint::Flat(kBlush));
        if (fierce) {
            p.MoveTo(ex - side * 4.5f, ey - 8.5f);
            p.LineTo(ex + side * 3.5f, ey - 6.0f);
            p.Stroke(Ink(), 2.2f);
        }
    }
    p.MoveTo(cx - 3.8f, cy + 11.5f);
    p.QuadTo(cx, cy + 15, cx + 3.8f, cy + 11.5f);
    p.Stroke(Ink(), 1.8f);
}

void Head(Painter& p, bool fierce = false) {
    // The circle reaches down to y 66.5 while the torso's collar curve rises to 64.5 in the
    // middle, so the head has to come after the body to hide the join. Headgear sizes depend on
    // this centre and radius.
    Part(p, kSkin, [&] { p.Circle(50, 44, 22.5f); });
    Face(p, 50, 44, fierce);
}

void Legs(Painter& p, Color pants, Color boots) {
    Part(p, pants, [&] {
        p.RoundRect(38, 88, 10, 20, 4);
        p.RoundRect(52, 88, 10, 20, 4);
    });
    // The boots start at y 102 and the trousers end at 108, so drawing the boots second covers the
    // trouser ends. The torso, drawn later and reaching y 99, likewise hides the trouser tops at
    // 88.
    Part(p, boots, [&] {
        p.RoundRect(35.5f, 102, 13.5f, 9.5f, 4.5f);
        p.RoundRect(51, 102, 13.5f, 9.5f, 4.5f);
    });
}

void Torso(Painter& p, const Paint& cloth) {
    Part(p, cloth, [&] {
        p.MoveTo(34, 68);
        p.CurveTo(31, 80, 32, 92, 35, 99);
        p.LineTo(65, 99);
        p.CurveTo(68, 92, 69, 80, 66, 68);
        p.QuadTo(50, 61, 34, 68);
        p.ClosePath();
    });
}

void Robe(Painter& p, const Paint& cloth, Color trim) {
    Part(p, cloth, [&] {
        p.MoveTo(35, 66);
        p.CurveTo(31, 82, 26, 98, 23, 108);
        p.QuadTo(50, 115, 77, 108);
        p.CurveTo(74, 98, 69, 82, 65, 66);
        p.QuadTo(50, 60, 35, 66);
        p.ClosePath();
    });
    // hem and the front seam in the trim colour
    p.MoveTo(25.5f, 106.5f);
    p.QuadTo(50, 112.5f, 74.5f, 106.5f);
    p.Stroke(trim, 3.2f);
    p.MoveTo(50, 70);
    p.LineTo(50, 110);
    p.Stroke(trim, 2.6f);
}

void Belt(Painter& p, Color leather, Color buckle, float y = 86) {
    Part(p, leather, [&] { p.RoundRect(33.5f, y, 33, 6, 2.5f); });
    Part(p, Paint(buckle).Glossy(0.5f), [&] { p.RoundRect(46, y - 0.8f, 8, 7.6f, 2); });
}

// A hand can be left out here so that the caller draws it after the weapon, at the place of the
// grip; otherwise the weapon would lie over the fingers.
void Arms(Painter& p, Color sleeve, bool leftHand = true, bool rightHand = true) {
    Part(p, sleeve, [&] {
        p.Ellipse(29.5f, 79, 6.5f, 10.5f);
        p.Ellipse(70.5f, 79, 6.5f, 10.5f);
    });
    Part(p, kSkin, [&] {
        if (leftHand) p.Circle(28.5f, 90, 5.4f);
        if (rightHand) p.Circle(71.5f, 89, 5.4f);
    });
}

void Cape(Painter& p, Color c) {
    Part(p, c, [&] {
        p.MoveTo(36, 64);
        p.LineTo(64, 64);
        p.CurveTo(70, 80, 74, 96, 76, 108);
        p.QuadTo(68, 104, 63, 109);
        p.QuadTo(56, 104, 50, 109);
        p.QuadTo(44, 104, 37, 109);
        p.QuadTo(32, 104, 24, 108);
        p.CurveTo(26, 96, 30, 80, 36, 64);
        p.ClosePath();
    });
}

// A weapon held in the right hand (viewer's right), turned by `degrees` from upright.
void Held(Painter& p, float x, float y, float degrees, const std::function<void()>& draw) {
    // Puts the origin at the grip, so draw works in local coordinates, with a weapon's handle near
    // zero and its head towards negative y. Save and Restore keep the turn from leaking into later
    // parts.
    p.Save();
    p.Translate(x, y);
    p.Rotate(degrees);
    draw();
    p.Restore();
}

void Sword(Painter& p, const SoldierPalette& pal, float length, bool glow) {
    if (glow) p.Glow(0, -length * 0.55f, length * 0.6f, pal.accent.WithAlpha(0.55f));
    Part(p, Paint(pal.metal).Glossy(0.45f), [&] {
        // The tip is at -length and the shoulders 8 below it: a length of 40 puts them at -40 and
        // -32. length must stay above 13, or the shoulders would drop past the blade's base at -5.
        p.Polygon({{-4, -5}, {4, -5}, {4, -length + 8}, {0, -length}, {-4, -length + 8}});
    });
    p.MoveTo(0, -8);
    p.LineTo(0, -length + 9);
    p.Stroke(Lighten(pal.metal, 0.6f), 1.4f);
    Part(p, pal.wood, [&] { p.RoundRect(-2.6f, -4, 5.2f, 13, 2); });
    Part(p, Paint(pal.trim).Glossy(0.5f), [&] {
        p.RoundRect(-10, -8, 20, 5.5f, 2.7f);
        p.Circle(0, 11, 3.2f);
    });
}

void Axe(Painter& p, const SoldierPalette& pal) {
    Part(p, pal.wood, [&] { p.RoundRect(-2.8f, -52, 5.6f, 70, 2.8f); });
    Part(p, Paint(pal.metal).Glossy(0.45f), [&] {
        // two crescent blades
        for (float side : {-1.0f, 1.0f}) {
            p.MoveTo(side * 2, -50);
            p.CurveTo(side * 13, -56, side * 18, -47, side * 17, -37);
            p.CurveTo(side * 13, -39, side * 8, -37, side * 2, -31);
            p.ClosePath();
        }
    });
    Part(p, Paint(pal.trim).Glossy(0.5f), [&] { p.RoundRect(-4.5f, -45, 9, 10, 3); });
}

void Hammer(Painter& p, const SoldierPalette& pal) {
    p.Glow(0, -44, 26, pal.accent.WithAlpha(0.5f));
    Part(p, pal.wood, [&] { p.RoundRect(-2.8f, -40, 5.6f, 58, 2.8f); });
    Part(p, Paint(pal.metal).Glossy(0.5f), [&] { p.RoundRect(-15, -56, 30, 20, 5); });
    Part(p, Paint(pal.accent).Glossy(0.6f), [&] { p.Star(0, -46, 6.5f, 3, 4, 0.25f); });
}

void RoundShield(Painter& p, const SoldierPalette& pal, float cx, float cy, float r, Color face) {
    Part(p, Paint(face).Glossy(0.3f), [&] { p.Circle(cx, cy, r); });
    p.Circle(cx, cy, r - 3);
    p.Stroke(pal.trim, 2.6f);
    Part(p, Paint(pal.metal).Glossy(0.6f), [&] { p.Circle(cx, cy, r * 0.28f); });
}

void KiteShield(Painter& p, const SoldierPalette& pal) {
    Part(p, Paint(pal.cloth).Glossy(0.3f), [&] {
        p.MoveTo(13, 70);
        p.QuadTo(27, 65, 41, 70);
        p.LineTo(40, 86);
        p.QuadTo(36, 99, 27, 107);
        p.QuadTo(18, 99, 14, 86);
        p.ClosePath();
    });
    p.MoveTo(27, 72);
    p.LineTo(27, 100);
    p.MoveTo(17, 81);
    p.LineTo(37, 81);
    p.Stroke(pal.trim, 3.4f);
}

void Dome(Painter& p, const Paint& paint, float r = 24.5f, float y = 44) {
    Part(p, paint, [&] {
        p.MoveTo(50 - r, y);
        // The arc starts at 180 degrees, which is exactly the point moved to, and runs over the
        // top to 360; ClosePath then adds the flat lower edge at y. The default radius is 2 more
        // than the head's, so the dome wraps around it.
        p.ArcPath(50, y, r, 180, 360);
        p.ClosePath();
    });
}

void Band(Painter& p, Color c, float y = 39) {
    // Covers y 39 to 46 by default, which hides a dome's flat edge at y 44, so it goes on after
    // Dome.
    Part(p, Paint(c).Glossy(0.4f), [&] { p.RoundRect(24.5f, y, 51, 7, 3.5f); });
}

// Blades: sword and shield, growing into a knight, an axe-swinging berserker and a golden titan.
void DrawBlade(Painter& p, const SoldierLook& l, const SoldierPalette& pal) {
    if (l.tier == 4) p.Glow(50, 64, 50, pal.accent.WithAlpha(0.35f));
    if (l.tier >= 3) Cape(p, pal.cloth2);
    Legs(p, Darken(pal.cloth, 0.4f), l.tier == 4 ? pal.metal : Hex(0x7a4a2b));
    Torso(p, l.tier == 4 ? Paint(pal.metal).Glossy(0.4f) : Paint(pal.cloth));
    if (l.tier == 2) Part(p, Paint(pal.trim).Glossy(0.5f), [&] { p.Star(50, 77, 6, 2.8f, 5, 0.2f); });
    if (l.tier == 3)
        Part(p, pal.cloth2, [&] {
            p.Ellipse(38, 67, 10, 6);
            p.Ellipse(62, 67, 10, 6);
            p.Ellipse(50, 65.5f, 8, 5);
        });
    if (l.tier == 4) Part(p, Paint(pal.accent).Glossy(0.6f), [&] { p.Star(50, 77, 6, 3, 4, 0.2f); });
    Belt(p, Hex(0x6b3f24), pal.trim);
    // The right hand is left out because it is drawn last, over the weapon's grip.
    Arms(p, l.tier == 4 ? pal.cloth : pal.cloth, true, false);

    switch (l.tier) {
        case 1:
            // The tufts go behind the head: of their 8 units of width, about 3.6 stick out beside
            // the cheeks at this height.
            Part(p, pal.hair, [&] {
                p.Ellipse(29, 51, 4, 6.5f);
                p.Ellipse(71, 51, 4, 6.5f);
            });
            Head(p);
            Dome(p, Paint(pal.metal).Glossy(0.45f));
            Band(p, pal.trim);
            break;
        case 2:
            Part(p, pal.accent, [&] {
                p.MoveTo(47, 22);
                p.CurveTo(43, 8, 57, 0, 71, 5);
                p.CurveTo(62, 8, 58, 14, 56, 22);
                p.ClosePath();
            });
            Head(p);
            // With the even-odd rule the rounded rectangle inside the circle becomes a hole, and
            // the face drawn just before shows through it. The rule has to be reset afterwards, or
            // later parts with overlapping shapes would get holes too.
            p.SetEvenOdd(true);
            Part(p, Paint(pal.metal).Glossy(0.45f), [&] {
                p.Circle(50, 43, 25.5f);
                p.RoundRect(35, 37, 30, 26, 10);
            });
            p.SetEvenOdd(false);
            p.MoveTo(50, 19);
            p.LineTo(50, 35);
            p.Stroke(pal.trim, 3.2f);
            break;
        case 3:
            for (float side : {-1.0f, 1.0f}) {
                // Mirrors x about the body's axis at 50: 30 stays 30 for side 1 and becomes 70 for
                // side -1. The horns come before the head and dome because those cover their
                // roots.
                auto x = [side](float v) { return 50 + side * (v - 50); };
                Part(p, Paint(pal.accent).Glossy(0.3f), [&] {
                    p.MoveTo(x(30), 36);
                    p.CurveTo(x(16), 30, x(13), 18, x(19), 7);
                    p.CurveTo(x(23), 18, x(29), 25, x(38), 29);
                    p.ClosePath();
                });
            }
            Head(p, true);
            Dome(p, Paint(pal.metal).Glossy(0.45f));
            Band(p, pal.trim);
            Part(p, pal.hair, [&] {
                p.MoveTo(32, 52);
                p.QuadTo(33, 71, 50, 73);
                p.QuadTo(67, 71, 68, 52);
                p.QuadTo(60, 61, 50, 60);
                p.QuadTo(40, 61, 32, 52);
                p.ClosePath();
            });
            break;
        default:
            for (float side : {-1.0f, 1.0f}) {
                auto x = [side](float v) { return 50 + side * (v - 50); };
                Part(p, Paint(kWhite).Glossy(0.2f), [&] {
                    p.MoveTo(x(28), 40);
                    p.CurveTo(x(12), 32, x(8), 20, x(11), 9);
                    p.QuadTo(x(16), 15, x(18), 14);
                    p.QuadTo(x(19), 21, x(23), 21);
                    p.QuadTo(x(26), 27, x(33), 30);
                    p.ClosePath();
                });
            }
            Head(p);
            Dome(p, Paint(pal.metal).Glossy(0.5f));
            Band(p, Darken(pal.metal, 0.15f));
            Part(p, Paint(pal.accent).Glossy(0.6f), [&] { p.Star(50, 30, 6, 3, 4, 0.2f); });
            break;
    }

    switch (l.tier) {
        case 1:
            RoundShield(p, pal, 27, 87, 14.5f, pal.accent);
            Held(p, 72, 89, 28, [&] { Sword(p, pal, 40, false); });
            break;
        case 2:
            KiteShield(p, pal);
            Held(p, 72, 89, 22, [&] { Sword(p, pal, 50, false); });
            break;
        case 3:
            Held(p, 72, 90, 7, [&] { Axe(p, pal); });
            break;
        default:
            Held(p, 72, 90, 8, [&] { Hammer(p, pal); });
            break;
    }
    // Same centre and radius as the right hand in Arms, so the fist closes over the grip, which
    // pivots at about the same point.
    Part(p, kSkin, [&] { p.Circle(71.5f, 89, 5.4f); });
}

void BowShape(Painter& p, const SoldierPalette& pal, bool glow, float cx, float cy, float r) {
    // The arc is centred on 180 degrees, so the bow bulges to the left and (cx, cy) is the centre
    // of the circle, not of the grip. With 52, 84 and 30 the grip lies at (22, 84) and the string
    // runs vertically at about x 33.5.
    const float a0 = 128, a1 = 232;
    auto at = [&](float deg) {
        const float rad = deg * 3.14159265f / 180;
        return Vector2{cx + r * std::cos(rad), cy + r * std::sin(rad)};
    };
    const Vector2 e0 = at(a0), e1 = at(a1);
    if (glow) p.Glow(cx - r, cy, r * 0.9f, pal.accent.WithAlpha(0.55f));
    p.MoveTo(e0.x, e0.y);
    p.LineTo(e1.x, e1.y);
    p.Stroke(Lighten(pal.trim, 0.5f), 1.4f);
    p.Arc(cx, cy, r, a0, a1);
    // Ink at 7.2 and then wood at 3.6 along the same arc leave 1.8 of outline on both sides. The
    // order matters, as the wider stroke would bury the wood. The highlight stops 14 degrees short
    // of both tips.
    p.Stroke(Ink(), 7.2f);
    p.Arc(cx, cy, r, a0, a1);
    p.Stroke(pal.wood, 3.6f);
    p.Arc(cx, cy, r - 0.6f, a0 + 14, a1 - 14);
    p.Stroke(Lighten(pal.wood, 0.4f), 1.2f);
    Part(p, pal.trim, [&] { p.RoundRect(cx - r - 3.5f, cy - 4, 7, 8, 2.5f); });
}

void Wings(Painter& p, Color c) {
    for (float side : {-1.0f, 1.0f}) {
        auto x = [side](float v) { return 50 + side * (v - 50); };
        Part(p, Paint(c).Glossy(0.2f), [&] {
            p.MoveTo(x(44), 66);
            p.CurveTo(x(30), 50, x(12), 42, x(4), 48);
            p.QuadTo(x(8), 58, x(12), 60);
            p.QuadTo(x(8), 68, x(14), 72);
            p.QuadTo(x(12), 80, x(20), 82);
            p.QuadTo(x(24), 90, x(34), 86);
            p.ClosePath();
        });
        p.MoveTo(x(38), 70);
        p.QuadTo(x(24), 60, x(12), 60);
        p.MoveTo(x(38), 76);
        p.QuadTo(x(26), 72, x(14), 72);
        p.Stroke(Hex(0xb9d8ff), 1.4f);
    }
}

// Bows: hooded archer, the feathered-cap outlaw, a golden sun archer and a winged celestial.
void DrawBow(Painter& p, const SoldierLook& l, const SoldierPalette& pal) {
    if (l.tier == 4) {
        p.Glow(50, 60, 50, pal.accent.WithAlpha(0.3f));
        Wings(p, pal.cloth2);
    }
    if (l.tier == 3) p.Glow(50, 40, 40, Hex(0xffe27a, 0.65f));
    if (l.tier < 4) {
        // The quiver goes on before the body, so the torso hides its lower end and it appears to
        // hang on the back. Tier 4 has wings there instead.
        Held(p, 66, 66, 24, [&] {
            Part(p, Darken(pal.wood, 0.15f), [&] { p.RoundRect(-5.5f, -24, 11, 30, 4); });
            Part(p, pal.accent, [&] {
                p.Polygon({{-4, -24}, {-1, -33}, {0, -24}});
                p.Polygon({{1, -24}, {4, -33}, {5, -24}});
            });
        });
    }
    Legs(p, Darken(pal.cloth, 0.45f), Hex(0x7a4a2b));
    Torso(p, pal.cloth);
    if (l.tier >= 3) {
        Part(p, Paint(pal.trim).Glossy(0.4f), [&] { p.Polygon({{36, 66}, {44, 66}, {66, 94}, {60, 98}}); });
    }
    Belt(p, Hex(0x6b3f24), pal.trim);
    Arms(p, l.tier >= 3 ? pal.cloth : Darken(pal.cloth, 0.1f), false, true);

    switch (l.tier) {
        case 1:
            Head(p);
            p.SetEvenOdd(true);
            Part(p, pal.cloth2, [&] {
                p.MoveTo(53, 11);
                p.CurveTo(68, 16, 76, 30, 76, 46);
                p.CurveTo(76, 60, 69, 68, 61, 71);
                p.LineTo(39, 71);
                p.CurveTo(31, 68, 24, 60, 24, 46);
                p.CurveTo(24, 30, 34, 15, 53, 11);
                p.ClosePath();
                p.Ellipse(50, 49, 16.5f, 15.5f);
            });
            p.SetEvenOdd(false);
            break;
        case 2:
        case 4:
            Head(p);
            Part(p, pal.hair, [&] {
                p.MoveTo(27, 46);
                p.QuadTo(28, 24, 50, 22);
                p.QuadTo(72, 24, 73, 46);
                p.QuadTo(66, 35, 58, 37);
                p.QuadTo(52, 31, 46, 36);
                p.QuadTo(36, 33, 27, 46);
                p.ClosePath();
            });
            if (l.tier == 2) {
                Held(p, 60, 22, 62, [&] { Part(p, pal.accent, [&] { p.Ellipse(0, -10, 3.6f, 13); }); });
                Part(p, pal.cloth2, [&] {
                    p.MoveTo(24, 36);
                    p.QuadTo(40, 12, 60, 14);
                    p.QuadTo(77, 18, 89, 29);
                    p.QuadTo(75, 30, 77, 38);
                    p.QuadTo(50, 29, 24, 36);
                    p.ClosePath();
                });
                p.MoveTo(26, 35);
                p.QuadTo(50, 28.5f, 76, 36.5f);
                p.Stroke(pal.trim, 2.6f);
            } else {
                p.Glow(50, 14, 18, Hex(0xfff3a0, 0.7f));
                p.Ellipse(50, 14, 15, 4.5f);
                p.Stroke(Ink(), 6);
                p.Ellipse(50, 14, 15, 4.5f);
                p.Stroke(Hex(0xffe066), 3);
            }
            break;
        default:
            Head(p);
            Part(p, pal.hair, [&] {
                p.Circle(29, 38, 7);
                p.Circle(36, 28, 8);
                p.Circle(50, 24, 9);
                p.Circle(64, 28, 8);
                p.Circle(71, 38, 7);
            });
            // Nine leaves stand at steps of 17.5 degrees from 200 to 340 on a circle around the
            // head's centre; i = 4 is at 270, the top. Adding 90 makes a leaf's long axis point
            // away from the centre: at the top the turn is 360 and the leaf stands upright.
            for (int i = 0; i < 9; ++i) {
                const float a = (200 + i * 17.5f) * 3.14159265f / 180;
                const float lx = 50 + 25 * std::cos(a), ly = 44 + 25 * std::sin(a);
                Held(p, lx, ly, (200 + i * 17.5f) + 90,
                     [&] { Part(p, pal.cloth2, [&] { p.Ellipse(0, 0, 3, 6.5f); }); });
            }
            break;
    }

    // These numbers put the grip at (22, 84), where the left hand is drawn next; if the bow moves,
    // the hand has to move too.
    BowShape(p, pal, l.tier == 4, 52, 84, 30);
    Part(p, kSkin, [&] { p.Circle(22, 84, 5.4f); });
    if (l.tier >= 3) Part(p, Paint(pal.trim).Glossy(0.6f), [&] { p.Star(22, 84, 5, 2.5f, 8, 0.1f); });
}

void Orb(Painter& p, float cx, float cy, float r, Color c, bool ice) {
    p.Glow(cx, cy, r * 2.6f, c.WithAlpha(0.6f));
    // Both forms scale with r. With r = 8 the crystal reaches 12.8 above the centre and 11.2
    // below, and the flame on the ball rises 15.2 above it. The flame keeps its own yellow and
    // ignores c.
    if (ice) {
        Part(p, Paint(c).Glossy(0.7f), [&] {
            p.Polygon({{cx, cy - r * 1.6f}, {cx + r, cy}, {cx, cy + r * 1.4f}, {cx - r, cy}});
        });
    } else {
        Part(p, Paint(c).Glossy(0.6f), [&] { p.Circle(cx, cy, r); });
        Part(p, Hex(0xffe04a), [&] {
            p.MoveTo(cx - r * 0.5f, cy - r * 0.1f);
            p.QuadTo(cx - r * 0.2f, cy - r * 1.4f, cx + r * 0.1f, cy - r * 1.9f);
            p.QuadTo(cx + r * 0.7f, cy - r * 0.9f, cx + r * 0.5f, cy - r * 0.1f);
            p.QuadTo(cx, cy + r * 0.5f, cx - r * 0.5f, cy - r * 0.1f);
            p.ClosePath();
        });
    }
}

void WizardHat(Painter& p, const SoldierPalette& pal, int tier) {
    Part(p, pal.cloth2, [&] { p.Ellipse(50, 30, 29, 7); });
    Part(p, pal.cloth2, [&] {
        p.MoveTo(32, 29);
        p.QuadTo(38, 15, 50, 9);
        p.QuadTo(60, 3, 70, 5);
        p.QuadTo(63, 10, 61, 16);
        p.QuadTo(63, 24, 68, 29);
        p.QuadTo(50, 33, 32, 29);
        p.ClosePath();
    });
    p.MoveTo(33.5f, 26);
    p.QuadTo(50, 30.5f, 66.5f, 26);
    p.Stroke(pal.trim, 3.6f);
    if (tier == 3) {
        // Three strokes through one centre, turned by 0, 60 and 120 degrees, make a six-armed
        // snowflake.
        for (int i = 0; i < 3; ++i) {
            Held(p, 50, 18, i * 60.0f, [&] {
                p.MoveTo(0, -5);
                p.LineTo(0, 5);
                p.Stroke(Hex(0xe8fbff), 1.8f);
            });
        }
    }
    if (tier == 4) {
        Part(p, Paint(Hex(0xffe066)).Glossy(0.5f), [&] {
            p.Star(48, 18, 5, 2.2f, 5, 0.2f);
            p.Star(59, 10, 3, 1.4f, 5, 0.2f);
        });
    }
}

// Alchemy: a bomb thrower, then fire and ice mages and an envoy of both elements.
void DrawAlchemy(Painter& p, const SoldierLook& l, const SoldierPalette& pal) {
    if (l.tier == 4) {
        p.Glow(50, 66, 52, Hex(0xb07bff, 0.4f));
        p.Glow(50, 66, 34, Hex(0xffffff, 0.25f));
    }
    if (l.tier == 1) {
        Legs(p, Hex(0x6b4a35), Hex(0x5a3a26));
        Torso(p, pal.cloth);
        Part(p, pal.cloth2, [&] { p.RoundRect(38, 73, 24, 26, 5); });
        p.RoundRect(44, 86, 12, 8, 2.5f);
        p.Stroke(Darken(pal.cloth2, 0.35f), 1.6f);
        Belt(p, Hex(0x5a3a26), pal.trim, 84);
    } else {
        Robe(p, pal.cloth, pal.trim);
    }
    Arms(p, pal.cloth, true, true);
    Head(p);
    if (l.tier == 1) {
        Dome(p, pal.cloth2, 24);
        p.MoveTo(26, 36);
        p.LineTo(74, 36);
        p.Stroke(Ink(), 4);
        for (float x : {41.0f, 59.0f}) {
            Part(p, Paint(pal.trim).Glossy(0.3f), [&] { p.Circle(x, 35, 6.6f); });
            Part(p, Paint(pal.accent).Glossy(0.8f), [&] { p.Circle(x, 35, 3.8f); });
        }
        // the bomb, fizzing
        Part(p, Paint(Hex(0x3d3657)).Glossy(0.55f), [&] { p.Circle(75, 84, 10.5f); });
        p.MoveTo(79, 75);
        p.QuadTo(82, 68, 87, 68);
        p.Stroke(Hex(0x8a5a30), 2.4f);
        p.Glow(88, 67, 9, Hex(0xffd040, 0.9f));
        Part(p, Hex(0xffe860), [&] { p.Star(88, 67, 5, 2, 6, 0); });
        // The bomb thrower is complete here; the hat, orbs and staff below belong to the robed
        // tiers.
        return;
    }
    if (l.tier != 4) {
        Part(p, l.tier == 2 ? Hex(0xa33a24) : Hex(0xe6f6ff), [&] {
            p.Ellipse(29.5f, 45, 4.5f, 8);
            p.Ellipse(70.5f, 45, 4.5f, 8);
        });
    }
    WizardHat(p, pal, l.tier);
    if (l.tier == 4) {
        Orb(p, 18, 70, 7.5f, Hex(0xff7a2e), false);
        Orb(p, 82, 70, 7, Hex(0x9ff3ff), true);
        return;
    }
    Held(p, 74, 90, 7, [&] {
        Part(p, pal.wood, [&] { p.RoundRect(-2.6f, -56, 5.2f, 76, 2.6f); });
        Part(p, Paint(pal.trim).Glossy(0.5f), [&] {
            p.MoveTo(-7, -62);
            p.QuadTo(-6, -54, 0, -54);
            p.QuadTo(6, -54, 7, -62);
            p.LineTo(4, -60);
            p.QuadTo(0, -57, -4, -60);
            p.ClosePath();
        });
        // The orb is drawn inside the held group, so it tilts with the staff, and after the cup,
        // so it rests over it. Tier 3 gets the crystal, tier 2 the fireball.
        Orb(p, 0, -65, 8, pal.accent, l.tier == 3);
    });
    // Repeats the right hand that Arms already drew, because the staff has covered it since.
    Part(p, kSkin, [&] { p.Circle(71.5f, 89, 5.4f); });
}

void DrawSoldierBody(Painter& p, const SoldierLook& l) {
    const SoldierPalette pal = PaletteFor(l);
    switch (l.family) {
        case Family::Blade:
            DrawBlade(p, l, pal);
            break;
        case Family::Bow:
            DrawBow(p, l, pal);
            break;
        case Family::Alchemy:
            DrawAlchemy(p, l, pal);
            break;
    }
    if (l.tier == 4) {
        Part(p, Hex(0xfffbe0), [&] {
            p.Star(14, 30, 4, 1.3f, 4, 0);
            p.Star(88, 46, 3.2f, 1.1f, 4, 0);
            p.Star(80, 14, 2.6f, 0.9f, 4, 0);
        });
    }
}

}  // namespace

Color Ink() {
    return Hex(0x2b1d3e);
}

Color TierColor(int tier) {
    switch (tier) {
        case 1:
            return Hex(0xde8f4c);
        case 2:
            return Hex(0xdfe8f4);
        case 3:
            return Hex(0xffca38);
        default:
            return Hex(0xc48cff);
    }
}

void DrawSoldier(Painter& p, const SoldierLook& look) {
    // The shadow must come first; after the body it would darken the boots.
    p.SoftShadow(50, kFeetY - 1, 27, 7.5f);
    DrawSoldierBody(p, look);
}

void DrawSoldierPortrait(Painter& p, const SoldierLook& look) {
    p.Glow(50, 52, 50, TierColor(look.tier).WithAlpha(0.55f));
    // A point passes through these steps from the last to the first: moved by -50 and -46, scaled
    // by 1.15, then moved by (50, 53). The body point (50, 46) lands on (50, 53), and the boots'
    // lower edge at 111.5 goes to about 128.3. The glow is drawn before this and keeps its radius
    // of 50.
    p.Save();
    p.Translate(50, 53);
    p.Scale(1.15f, 1.15f);
    p.Translate(-50, -46);
    DrawSoldierBody(p, look);
    p.Restore();
}

}  // namespace Art
