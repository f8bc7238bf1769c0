/*
 * Draws the enemy figures for land, air and sea on one shared design grid, centred on x 50.
 * DrawEnemy is the way in: it lays a ground shadow where one belongs, then picks a body by mover,
 * boss flag and archetype and hands it a palette whose hues are turned by the look's round. The
 * bodies build on common helpers for eyes, mouths, legs, held things and water. Nothing is sorted
 * by depth, so the order of calls inside a body is its layering, from the back to the front.
 * Symmetric parts are written once, with coordinates for the left, and mirrored about the centre
 * line.
 */
#include <cmath>
#include <functional>

#include "game/art/figure_art.h"

namespace Art {
namespace {

const Color kWhite = Hex(0xffffff);

void Part(Painter& p, const Paint& paint, const std::function<void()>& path) {
    p.Shape(path, paint, kOutline, Ink());
}

// The palette of one enemy: shifted around the colour wheel each time its body is reused by another kind.
struct EnemyPalette {
    // The order matters: DrawEnemy fills these colours by position.
    Color skin, cloth, gear, accent;
};

EnemyPalette Shifted(EnemyPalette pal, int round) {
    // Round 0 keeps the palette as given. Round 1 turns the hues by 55 degrees and round 2 by 110,
    // while the gear colour is passed through unchanged.
    if (round <= 0) return pal;
    const float d = 55.0f * static_cast<float>(round);
    return {ShiftHue(pal.skin, d), ShiftHue(pal.cloth, d), pal.gear, ShiftHue(pal.accent, d)};
}

// Angry but round eyes: white, a pupil looking ahead and a slanted brow.
void EnemyEyes(Painter& p, float cx, float cy, float spacing, float size, Color iris = Hex(0x2b1d3e)) {
    // Side -1 is the left eye here and 1 the right, the reverse of the mirroring helpers in the
    // bodies below, where 1 keeps the left-hand coordinates.
    for (float side : {-1.0f, 1.0f}) {
        const float ex = cx + side * spacing;
        Part(p, Paint::Flat(kWhite), [&] { p.Ellipse(ex, cy, size, size * 1.1f); });
        // The pupil is moved towards the middle of the face and a little down. Its offset and
        // radius add up to 0.7 of the eye's half width and 0.75 of size downwards, so it stays
        // inside the white.
        p.Circle(ex - side * size * 0.15f, cy + size * 0.2f, size * 0.55f);
        p.Fill(Paint::Flat(iris));
        p.Circle(ex - side * size * 0.05f, cy - size * 0.1f, size * 0.2f);
        p.Fill(Paint::Flat(kWhite));
        p.MoveTo(ex - side * size * 1.3f, cy - size * 1.5f);
        p.LineTo(ex + side * size * 1.1f, cy - size * 0.8f);
        p.Stroke(Ink(), 2.6f);
    }
}

void Grin(Painter& p, float cx, float cy, float w, bool fangs) {
    // Here w is half the width of the mouth. Both lips run between the same two corners, and the
    // lower one is pulled down further, which leaves a crescent.
    Part(p, Paint::Flat(Hex(0x5a1f3a)), [&] {
        p.MoveTo(cx - w, cy);
        p.QuadTo(cx, cy + w * 0.9f, cx + w, cy);
        p.QuadTo(cx, cy + w * 0.25f, cx - w, cy);
        p.ClosePath();
    });
    // The fangs are filled after the mouth and without an outline. Their tips, at 0.6 of w, reach
    // below the lower lip.
    if (fangs) {
        p.Polygon({{cx - w * 0.55f, cy + w * 0.12f},
                   {cx - w * 0.35f, cy + w * 0.6f},
                   {cx - w * 0.15f, cy + w * 0.2f}});
        p.Polygon({{cx + w * 0.15f, cy + w * 0.2f},
                   {cx + w * 0.35f, cy + w * 0.6f},
                   {cx + w * 0.55f, cy + w * 0.12f}});
        p.Fill(Paint::Flat(kWhite));
    }
}

// Moves the origin to the hand, so that a held thing is drawn around its grip and extends upwards
// into negative y. The state is restored afterwards, and the body's coordinates hold again.
void Held(Painter& p, float x, float y, float degrees, const std::function<void()>& draw) {
    p.Save();
    p.Translate(x, y);
    p.Rotate(degrees);
    draw();
    p.Restore();
}

void Club(Painter& p, Color wood, bool spiked, float length) {
    // The handle ends 8 below the grip, and the length is measured upwards from the grip to the
    // rounded head.
    Part(p, wood, [&] {
        p.MoveTo(-3, 8);
        p.LineTo(-6, -length + 10);
        p.QuadTo(0, -length - 4, 6, -length + 10);
        p.LineTo(3, 8);
        p.ClosePath();
    });
    if (spiked) {
        Part(p, Hex(0xdfe4ea), [&] {
            for (int i = 0; i < 3; ++i) {
                // Three pairs of spikes, 8 apart from the head downwards: for a length of 44 they
                // start at y -38, -30 and -22. Their bases lie on x 5.5 to either side, close to
                // the club's edge near its head.
                const float y = -length + 6 + i * 8;
                p.Polygon({{-5.5f, y}, {-11, y - 2}, {-5.5f, y + 3}});
                p.Polygon({{5.5f, y}, {11, y - 2}, {5.5f, y + 3}});
            }
        });
    }
}

// Drawn last by the sea figures, so that the pool lies over the lower ends of their bodies. It is
// slightly transparent, and its height follows from rx.
void Water(Painter& p, float cx, float y, float rx) {
    Part(p, Paint(Hex(0x5ec8f2, 0.9f)).Glossy(0.3f), [&] { p.Ellipse(cx, y, rx, rx * 0.22f); });
    p.Ellipse(cx, y - 1, rx * 0.7f, rx * 0.13f);
    p.Stroke(Hex(0xd8f6ff), 2);
    for (float side : {-1.0f, 1.0f}) {
        Part(p, Paint::Flat(Hex(0xe8fbff)), [&] {
            p.Circle(cx + side * rx * 0.95f, y - 4, 2.6f);
            p.Circle(cx + side * rx * 1.08f, y - 9, 1.7f);
        });
    }
}

// A positive spread moves both legs and feet outwards by that amount: 3 puts the legs at x 35 and
// 55. Bodies call this before their clothes, which then cover the tops of the legs.
void SimpleLegs(Painter& p, Color c, Color feet, float spread = 0) {
    Part(p, c, [&] {
        p.RoundRect(38 - spread, 88, 10, 19, 4);
        p.RoundRect(52 + spread, 88, 10, 19, 4);
    });
    Part(p, feet, [&] {
        p.Ellipse(42 - spread, 108, 8, 4.5f);
        p.Ellipse(58 + spread, 108, 8, 4.5f);
    });
}

// --- land ---------------------------------------------------------------------------------------------

void Goblin(Painter& p, const EnemyPalette& c) {
    SimpleLegs(p, Darken(c.skin, 0.2f), Darken(c.cloth, 0.3f));
    // The hem zigzags between y 96 and 101 over the legs drawn just before.
    Part(p, c.cloth, [&] {
        p.MoveTo(34, 68);
        p.CurveTo(32, 82, 32, 92, 33, 100);
        p.LineTo(39, 96);
        p.LineTo(45, 101);
        p.LineTo(50, 96);
        p.LineTo(56, 101);
        p.LineTo(61, 96);
        p.LineTo(67, 100);
        p.CurveTo(68, 92, 68, 82, 66, 68);
        p.QuadTo(50, 62, 34, 68);
        p.ClosePath();
    });
    p.MoveTo(34, 86);
    p.LineTo(66, 86);
    p.Stroke(Hex(0xe0c080), 2.4f);
    Part(p, c.skin, [&] {
        p.Ellipse(30, 80, 6, 10);
        p.Ellipse(70, 80, 6, 10);
    });
    for (float side : {-1.0f, 1.0f}) {
        // Mirrors a coordinate about x 50. Side 1 returns the value itself and side -1 returns 100
        // minus it, so the ear tip at 9 appears again at 91.
        auto x = [side](float v) { return 50 + side * (v - 50); };
        Part(p, c.skin, [&] { p.Polygon({{x(32), 40}, {x(9), 30}, {x(30), 55}}); });
        Part(p, Paint::Flat(Hex(0xff9fb0, 0.8f)), [&] {
            p.Polygon({{x(29), 42}, {x(16), 35}, {x(29), 50}});
        });
    }
    // The head comes after the ears and hides their inner ends: it spans x 29 to 71, and the ears
    // start at 30 and 32.
    Part(p, c.skin, [&] { p.Circle(50, 46, 21); });
    EnemyEyes(p, 50, 45, 8, 4.6f, Hex(0xc0261f));
    Grin(p, 50, 56, 7, true);
    // The club's grip is at (71, 89), the centre of the right fist. The fists are painted
    // afterwards, so the hand closes over the handle; move both together.
    Held(p, 71, 89, 24, [&] { Club(p, Hex(0xa86a36), false, 34); });
    Part(p, c.skin, [&] {
        p.Circle(29, 90, 5.4f);
        p.Circle(71, 89, 5.4f);
    });
}

void Runner(Painter& p, const EnemyPalette& c) {
    // speed lines behind
    for (int i = 0; i < 3; ++i) {
        // The lines lie at y 62, 74 and 86 and get shorter downwards, ending at x 24, 21 and 18.
        // They are on the left because the figure runs to the right.
        p.MoveTo(8, 62 + i * 12);
        p.LineTo(24 - i * 3, 62 + i * 12);
        p.Stroke(Hex(0xffffff, 0.8f), 3);
    }
    // The legs are two separate slanted shapes instead of SimpleLegs, as a stride is not
    // symmetric.
    Part(p, Darken(c.cloth, 0.3f), [&] {
        p.Polygon({{41, 86}, {49, 88}, {40, 108}, {31, 106}});
        p.Polygon({{51, 88}, {59, 86}, {70, 103}, {63, 108}});
    });
    Part(p, Hex(0x4a3a2c), [&] {
        p.Ellipse(34, 108, 7.5f, 4);
        p.Ellipse(68, 106, 7.5f, 4);
    });
    Part(p, c.cloth, [&] {
        p.MoveTo(37, 68);
        p.CurveTo(35, 80, 37, 88, 39, 92);
        p.LineTo(61, 92);
        p.CurveTo(63, 88, 65, 80, 63, 68);
        p.QuadTo(50, 63, 37, 68);
        p.ClosePath();
    });
    Part(p, c.skin, [&] {
        p.Ellipse(33, 76, 5, 9);
        p.Ellipse(68, 74, 5, 9);
    });
    // a pointed-eared head with a bandana whose ends fly behind
    Part(p, c.accent, [&] { p.Polygon({{30, 34}, {12, 26}, {16, 34}, {10, 40}, {30, 40}}); });
    // The ears are painted over the bandana's loose ends and under the head, which follows.
    for (float side : {-1.0f, 1.0f}) {
        auto x = [side](float v) { return 50 + side * (v - 50); };
        Part(p, c.skin, [&] { p.Polygon({{x(34), 34}, {x(26), 14}, {x(42), 27}}); });
    }
    Part(p, c.skin, [&] { p.Circle(50, 46, 19.5f); });
    // The band lies over the head but has to come before the eyes, so that the brows stay visible
    // on it.
    Part(p, c.accent, [&] {
        p.MoveTo(31, 40);
        p.QuadTo(50, 22, 69, 40);
        p.QuadTo(50, 34, 31, 40);
        p.ClosePath();
    });
    // Eyes and mouth are centred at 51 and 52 instead of 50, which turns the face slightly towards
    // the run.
    EnemyEyes(p, 51, 47, 7.5f, 4.2f);
    Grin(p, 52, 57, 5.5f, true);
    // The blade is drawn before the handle, and the fist before neither: it follows below and
    // covers the grip.
    Held(p, 70, 80, 50, [&] {
        Part(p, Paint(Hex(0xdfe7f1)).Glossy(0.5f), [&] { p.Polygon({{-2.5f, -4}, {2.5f, -4}, {0, -22}}); });
        Part(p, Hex(0x6b3f24), [&] { p.RoundRect(-2.5f, -4, 5, 9, 2); });
    });
    Part(p, c.skin, [&] {
        p.Circle(32, 84, 5);
        p.Circle(70, 81, 5);
    });
}

// Serves both the ordinary heavy enemy and the first land boss. The crown flag adds the crown with
// its jewel and lengthens the club from 44 to 50; the rest of the body is shared, so a change here
// shows on both.
void Brute(Painter& p, const EnemyPalette& c, bool crown) {
    Part(p, Darken(c.cloth, 0.25f), [&] {
        p.RoundRect(32, 90, 14, 18, 5);
        p.RoundRect(54, 90, 14, 18, 5);
    });
    Part(p, Darken(c.skin, 0.3f), [&] {
        p.Ellipse(38, 108, 10, 5);
        p.Ellipse(62, 108, 10, 5);
    });
    Part(p, c.skin, [&] {
        p.MoveTo(28, 60);
        p.CurveTo(18, 72, 20, 96, 32, 100);
        p.LineTo(68, 100);
        p.CurveTo(80, 96, 82, 72, 72, 60);
        p.QuadTo(50, 50, 28, 60);
        p.ClosePath();
    });
    Part(p, Lighten(c.skin, 0.3f), [&] { p.Ellipse(50, 82, 15, 12); });
    // The loincloth starts at y 90 and the belly patch reaches down to 94, so painting the cloth
    // second hides the patch's lower edge.
    Part(p, c.cloth, [&] {
        p.MoveTo(27, 90);
        p.LineTo(73, 90);
        p.LineTo(70, 104);
        p.LineTo(30, 104);
        p.ClosePath();
    });
    Part(p, Paint(c.gear).Glossy(0.5f), [&] { p.RoundRect(44, 88, 12, 8, 3); });
    Part(p, c.skin, [&] {
        p.Ellipse(21, 78, 8, 13);
        p.Ellipse(79, 78, 8, 13);
    });
    Part(p, c.skin, [&] { p.Circle(50, 42, 17); });
    EnemyEyes(p, 50, 40, 7, 4);
    Part(p, Paint::Flat(Hex(0x5a1f3a)), [&] { p.RoundRect(41, 48, 18, 6, 3); });
    // The tusks point upwards from the lower jaw: their bases are at y 52 inside the mouth and
    // their tips at 43, above its upper edge at 48.
    Part(p, Paint::Flat(kWhite), [&] {
        p.Polygon({{42, 52}, {44, 43}, {47, 52}});
        p.Polygon({{53, 52}, {56, 43}, {58, 52}});
    });
    if (crown) {
        // The crown's base is at y 30 and the top of the head at 25, so the crown sits on the brow
        // instead of floating above it.
        Part(p, Paint(Hex(0xffcc33)).Glossy(0.6f), [&] {
            p.Polygon({{36, 30}, {34, 14}, {42, 22}, {50, 10}, {58, 22}, {66, 14}, {64, 30}});
        });
        Part(p, Paint(Hex(0xff4a6a)).Glossy(0.6f), [&] { p.Circle(50, 24, 3); });
    }
    Held(p, 79, 90, 6, [&] { Club(p, Hex(0x8e5a2e), true, crown ? 50 : 44); });
    Part(p, c.skin, [&] {
        p.Circle(20, 90, 6.5f);
        p.Circle(80, 90, 6.5f);
    });
}

void Shieldbearer(Painter& p, const EnemyPalette& c) {
    // The stance is 3 wider on each side than that of a figure without spread, which keeps the
    // feet in view beside the shield's middle.
    SimpleLegs(p, Darken(c.cloth, 0.3f), Hex(0x4a4458), 3);
    Part(p, Paint(c.gear).Glossy(0.3f), [&] {
        p.MoveTo(32, 64);
        p.LineTo(68, 64);
        p.LineTo(70, 96);
        p.LineTo(30, 96);
        p.ClosePath();
    });
    Part(p, c.skin, [&] { p.Circle(50, 44, 20); });
    EnemyEyes(p, 50, 46, 7.5f, 4.2f, Hex(0xc0261f));
    Part(p, Paint::Flat(kWhite), [&] {
        p.Polygon({{42, 58}, {44, 52}, {46, 58}});
        p.Polygon({{54, 58}, {56, 52}, {58, 58}});
    });
    // The helmet is the upper half of a circle around (50, 42) with radius 22, so it starts at x
    // 28 and stands 2 outside the head's radius of 20. It is painted after the face, and its lower
    // edge runs straight across just above the eyes.
    Part(p, Paint(c.gear).Glossy(0.5f), [&] {
        p.MoveTo(28, 42);
        p.ArcPath(50, 42, 22, 180, 360);
        p.ClosePath();
    });
    Part(p, Hex(0xdfe4ea), [&] { p.Polygon({{46, 21}, {50, 8}, {54, 21}}); });
    // the tower shield in front
    Part(p, Paint(c.cloth).Glossy(0.25f), [&] { p.RoundRect(22, 62, 44, 46, 9); });
    // The rim follows the shield with an inset of 4 on all sides, so it has to be resized with the
    // shield.
    p.RoundRect(26, 66, 36, 38, 6);
    p.Stroke(c.gear, 3);
    // The emblem, a round skull with a jaw, is centred on x 44, the middle of a shield that runs
    // from 22 to 66.
    Part(p, Paint(c.accent).Glossy(0.4f), [&] {
        p.Circle(44, 80, 8);
        p.RoundRect(38.5f, 84, 11, 8, 3);
    });
    p.Circle(41, 79, 2);
    p.Circle(47, 79, 2);
    p.Fill(Paint::Flat(Ink()));
    // The spear stands at x 76, clear of the shield's right edge at 66. Its head begins 2 below
    // the top of the shaft, so no gap shows between them.
    Held(p, 76, 86, 10, [&] {
        Part(p, Hex(0x8e5a2e), [&] { p.RoundRect(-2.5f, -48, 5, 58, 2.5f); });
        Part(p, Paint(Hex(0xdfe7f1)).Glossy(0.5f), [&] { p.Polygon({{-5, -46}, {0, -60}, {5, -46}}); });
    });
    // One fist is enough: the shield covers the place of the other.
    Part(p, c.skin, [&] { p.Circle(76, 86, 5.5f); });
}

void Overlord(Painter& p, const EnemyPalette& c) {
    // The glow and the cape come first because they lie behind the whole figure; the legs and the
    // armour are painted onto the cape.
    p.Glow(50, 60, 52, Hex(0xff3050, 0.35f));
    Part(p, Hex(0xc8203c), [&] {
        p.MoveTo(32, 62);
        p.LineTo(68, 62);
        p.CurveTo(76, 80, 82, 96, 84, 110);
        p.QuadTo(50, 104, 16, 110);
        p.CurveTo(18, 96, 24, 80, 32, 62);
        p.ClosePath();
    });
    SimpleLegs(p, c.gear, Darken(c.gear, 0.3f), 2);
    Part(p, Paint(c.gear).Glossy(0.4f), [&] {
        p.MoveTo(30, 64);
        p.LineTo(70, 64);
        p.LineTo(66, 98);
        p.LineTo(34, 98);
        p.ClosePath();
    });
    Part(p, Paint(Hex(0xff4060)).Glossy(0.6f), [&] { p.Star(50, 78, 6, 3, 4, 0.2f); });
    Part(p, Paint(c.gear).Glossy(0.4f), [&] {
        p.Ellipse(28, 66, 10, 7);
        p.Ellipse(72, 66, 10, 7);
    });
    // The horns are drawn before the helmet. Their roots at (32, 34) and (40, 24) lie just inside
    // its radius of 21, so the helmet covers the cut ends.
    for (float side : {-1.0f, 1.0f}) {
        auto x = [side](float v) { return 50 + side * (v - 50); };
        Part(p, Paint(Hex(0xefe6d8)).Glossy(0.3f), [&] {
            p.MoveTo(x(32), 34);
            p.CurveTo(x(18), 28, x(16), 14, x(22), 4);
            p.CurveTo(x(26), 14, x(31), 20, x(40), 24);
            p.ClosePath();
        });
    }
    Part(p, Paint(c.gear).Glossy(0.45f), [&] { p.Circle(50, 42, 21); });
    // The dark slot stands in for a face. The eyes that follow, at x 43 and 57, must stay within
    // its x 35 to 65 and y 38 to 50.
    Part(p, Paint::Flat(Hex(0x140c20)), [&] { p.RoundRect(35, 38, 30, 12, 5); });
    for (float side : {-1.0f, 1.0f}) {
        // The glow goes under the bright ellipse, so the eye keeps a sharp centre with a red haze
        // around it.
        p.Glow(50 + side * 7, 44, 7, Hex(0xff3040, 0.9f));
        p.Ellipse(50 + side * 7, 44, 3.6f, 2.2f);
        p.Fill(Paint::Flat(Hex(0xffe0a0)));
    }
    Held(p, 76, 88, 14, [&] {
        // The glow lies behind the blade, halfway up. The cross-guard is painted after the blade
        // and hides its blunt lower end at y -6.
        p.Glow(0, -34, 26, Hex(0xff3050, 0.45f));
        Part(p, Paint(Hex(0x5a4a7a)).Glossy(0.5f), [&] {
            p.Polygon({{-5, -6}, {5, -6}, {5, -52}, {0, -62}, {-5, -52}});
        });
        Part(p, Paint(Hex(0xffc83a)).Glossy(0.5f), [&] { p.RoundRect(-11, -9, 22, 6, 3); });
    });
    Part(p, c.gear, [&] {
        p.Circle(24, 88, 5.5f);
        p.Circle(76, 88, 5.5f);
    });
}

// --- air ----------------------------------------------------------------------------------------------

void Bat(Painter& p, const EnemyPalette& c) {
    // Wings and ears are finished for both sides before the body, which then covers their inner
    // ends.
    for (float side : {-1.0f, 1.0f}) {
        auto x = [side](float v) { return 50 + side * (v - 50); };
        Part(p, Darken(c.skin, 0.15f), [&] {
            p.MoveTo(x(40), 46);
            p.CurveTo(x(28), 30, x(12), 26, x(5), 34);
            // The lower edge of the wing is a row of shallow curves between points, which gives
            // the scalloped skin of a bat's wing.
            p.QuadTo(x(9), 44, x(7), 56);
            p.QuadTo(x(14), 52, x(18), 62);
            p.QuadTo(x(25), 56, x(30), 66);
            p.QuadTo(x(35), 58, x(42), 62);
            p.ClosePath();
        });
        // The wing bones are two lines in a single stroke, laid on the wing and under the body.
        p.MoveTo(x(38), 50);
        p.LineTo(x(8), 36);
        p.MoveTo(x(38), 54);
        p.LineTo(x(18), 60);
        p.Stroke(Darken(c.skin, 0.4f), 1.5f);
        Part(p, c.skin, [&] { p.Polygon({{x(38), 40}, {x(33), 20}, {x(47), 35}}); });
        Part(p, Paint::Flat(c.accent), [&] { p.Polygon({{x(38.5f), 37}, {x(35.5f), 26}, {x(44), 35}}); });
    }
    Part(p, Paint(c.skin).Glossy(0.3f), [&] { p.Ellipse(50, 52, 16, 17); });
    Part(p, Lighten(c.skin, 0.35f), [&] { p.Ellipse(50, 59, 9, 8); });
    EnemyEyes(p, 50, 49, 6.5f, 4.6f, Hex(0xd02030));
    Grin(p, 50, 58, 5, true);
    // The feet hang at y 71, just below the body's lowest point at 69; there are no legs between.
    Part(p, Darken(c.skin, 0.3f), [&] {
        p.Ellipse(45, 71, 2.5f, 3.5f);
        p.Ellipse(55, 71, 2.5f, 3.5f);
    });
}

void Gryphon(Painter& p, const EnemyPalette& c) {
    // Wings first, so that body and head lie in front of them.
    for (float side : {-1.0f, 1.0f}) {
        auto x = [side](float v) { return 50 + side * (v - 50); };
        Part(p, Paint(Lighten(c.skin, 0.25f)).Glossy(0.2f), [&] {
            p.MoveTo(x(40), 60);
            p.CurveTo(x(30), 40, x(16), 24, x(7), 22);
            p.QuadTo(x(10), 32, x(8), 38);
            p.QuadTo(x(12), 40, x(10), 48);
            p.QuadTo(x(17), 50, x(16), 58);
            p.QuadTo(x(24), 60, x(26), 68);
            p.ClosePath();
        });
    }
    // lion body, eagle head
    Part(p, c.skin, [&] { p.Ellipse(52, 72, 22, 14); });
    Part(p, c.skin, [&] {
        p.MoveTo(72, 70);
        p.QuadTo(88, 66, 90, 52);
        p.Stroke(Ink(), 5);
    });
    p.MoveTo(72, 70);
    p.QuadTo(88, 66, 90, 52);
    p.Stroke(c.skin, 2.4f);
    Part(p, Darken(c.skin, 0.3f), [&] { p.Circle(90, 50, 4); });
    Part(p, c.skin, [&] {
        p.RoundRect(36, 78, 8, 14, 3.5f);
        p.RoundRect(58, 78, 8, 14, 3.5f);
    });
    // The head is centred at 46 and its beak points to the left, so the figure is seen from the
    // side. That is why it has a single eye drawn here instead of the pair from EnemyEyes.
    Part(p, c.cloth, [&] { p.Circle(46, 46, 16); });
    Part(p, c.cloth, [&] { p.Polygon({{36, 36}, {30, 22}, {42, 32}}); });
    Part(p, Paint(c.accent).Glossy(0.4f), [&] {
        p.MoveTo(30, 44);
        p.QuadTo(16, 46, 18, 56);
        p.QuadTo(24, 52, 32, 52);
        p.ClosePath();
    });
    Part(p, Paint::Flat(kWhite), [&] { p.Ellipse(44, 43, 4.2f, 4.6f); });
    p.Circle(43, 44, 2.3f);
    p.Fill(Paint::Flat(Ink()));
    p.MoveTo(38, 36);
    p.LineTo(49, 39);
    p.Stroke(Ink(), 2.6f);
}

void Wyvern(Painter& p, const EnemyPalette& c) {
    // tail
    Part(p, c.skin, [&] {
        p.MoveTo(60, 80);
        p.QuadTo(86, 90, 94, 74);
        p.QuadTo(88, 96, 58, 88);
        p.ClosePath();
    });
    Part(p, c.accent, [&] { p.Polygon({{91, 77}, {99, 66}, {96, 80}}); });
    // The wings lie over the tail and under the body, which hides their roots at x 44.
    for (float side : {-1.0f, 1.0f}) {
        auto x = [side](float v) { return 50 + side * (v - 50); };
        Part(p, Paint(Lighten(c.cloth, 0.1f)).Glossy(0.2f), [&] {
            p.MoveTo(x(44), 60);
            p.LineTo(x(36), 30);
            p.LineTo(x(5), 12);
            p.QuadTo(x(9), 30, x(5), 44);
            p.QuadTo(x(14), 44, x(16), 56);
            p.QuadTo(x(26), 56, x(30), 68);
            p.ClosePath();
        });
        // Both ribs start at the wing's joint (36, 30), a corner of the outline above; if that
        // corner moves, the ribs must follow.
        p.MoveTo(x(36), 30);
        p.LineTo(x(10), 44);
        p.MoveTo(x(36), 30);
        p.LineTo(x(20), 56);
        p.Stroke(Darken(c.cloth, 0.4f), 1.6f);
    }
    Part(p, Paint(c.skin).Glossy(0.25f), [&] { p.Ellipse(50, 70, 16, 20); });
    // The belly plate is laid on the body before the legs and the head, which may overlap it.
    Part(p, Lighten(c.accent, 0.3f), [&] { p.Ellipse(50, 74, 9, 14); });
    Part(p, c.skin, [&] {
        p.RoundRect(38, 84, 8, 12, 3.5f);
        p.RoundRect(54, 84, 8, 12, 3.5f);
    });
    for (float side : {-1.0f, 1.0f}) {
        auto x = [side](float v) { return 50 + side * (v - 50); };
        Part(p, Hex(0xf4ead8), [&] { p.Polygon({{x(40), 32}, {x(32), 14}, {x(46), 28}}); });
    }
    Part(p, Paint(c.skin).Glossy(0.3f), [&] {
        p.Circle(50, 42, 14);
        p.RoundRect(40, 44, 20, 14, 6);
    });
    EnemyEyes(p, 50, 40, 6, 3.6f, Hex(0xe03020));
    p.Circle(46, 54, 1.3f);
    p.Circle(54, 54, 1.3f);
    p.Fill(Paint::Flat(Ink()));
    // The glow comes last, centred below the muzzle's lower edge at 58, so it lights both the chin
    // and the chest.
    p.Glow(50, 62, 8, Hex(0xffa030, 0.8f));
}

// --- sea ----------------------------------------------------------------------------------------------

void Crab(Painter& p, const EnemyPalette& c) {
    for (float side : {-1.0f, 1.0f}) {
        auto x = [side](float v) { return 50 + side * (v - 50); };
        // Three legs per side go into one path, and the same loop runs again below. The first
        // stroke is 6 wide in ink and the second 3 wide in colour, which leaves an outline of 1.5
        // on each side. Both loops must stay identical.
        for (int i = 0; i < 3; ++i) {
            p.MoveTo(x(34), 92 + i * 4);
            p.QuadTo(x(22 - i * 2), 92 + i * 3, x(20 - i * 2), 104 + i * 2);
        }
        p.Stroke(Ink(), 6);
        for (int i = 0; i < 3; ++i) {
            p.MoveTo(x(34), 92 + i * 4);
            p.QuadTo(x(22 - i * 2), 92 + i * 3, x(20 - i * 2), 104 + i * 2);
        }
        p.Stroke(Darken(c.skin, 0.1f), 3);
        // claws raised
        Part(p, c.skin, [&] { p.RoundRect(x(side > 0 ? 22 : 16) - 0, 66, 6, 22, 3); });
        // The claw is one shape with a notch: the outline dips to (19, 52) between the two tips at
        // (14, 38) and (24, 40).
        Part(p, Paint(c.skin).Glossy(0.35f), [&] {
            p.MoveTo(x(20), 68);
            p.CurveTo(x(6), 64, x(4), 44, x(14), 38);
            p.LineTo(x(19), 52);
            p.LineTo(x(24), 40);
            p.CurveTo(x(32), 46, x(30), 64, x(20), 68);
            p.ClosePath();
        });
        // eyes on stalks
        p.MoveTo(x(44), 80);
        p.LineTo(x(42), 62);
        p.Stroke(Ink(), 5);
        p.MoveTo(x(44), 80);
        p.LineTo(x(42), 62);
        p.Stroke(c.skin, 2.4f);
        Part(p, Paint::Flat(kWhite), [&] { p.Circle(x(42), 59, 5.5f); });
        p.Circle(x(42) - side * 0.5f, 60, 2.8f);
        p.Fill(Paint::Flat(Ink()));
    }
    // The shell is painted after the legs and stalks because it hides where they are attached: the
    // stalks start at (44, 80) and the legs at x 34, all inside the ellipse.
    Part(p, Paint(c.skin).Glossy(0.4f), [&] { p.Ellipse(50, 90, 26, 15); });
    Part(p, Lighten(c.skin, 0.3f), [&] {
        p.Circle(40, 86, 2.5f);
        p.Circle(50, 83, 2.5f);
        p.Circle(60, 86, 2.5f);
    });
    Grin(p, 50, 94, 6, false);
    // The pool is centred at y 108, so it washes over the lower edge of the shell and the ends of
    // the legs.
    Water(p, 50, 108, 38);
}

void Serpent(Painter& p, const EnemyPalette& c) {
    // humps of the coils behind the water line
    Part(p, c.skin, [&] {
        // Two humps in one part, each closed on its own; without the first close they would not be
        // separate outlines.
        p.MoveTo(66, 106);
        p.QuadTo(76, 88, 86, 106);
        p.ClosePath();
        p.MoveTo(14, 106);
        p.QuadTo(22, 92, 30, 106);
        p.ClosePath();
    });
    // the neck rising in an S
    Part(p, Paint(c.skin).Glossy(0.25f), [&] {
        // The outline climbs the left side of the neck and returns down the right. Its base, from
        // x 34 to 52, is flat at y 106 and lies under the water drawn at the end.
        p.MoveTo(34, 106);
        p.CurveTo(30, 80, 64, 78, 60, 56);
        p.CurveTo(58, 46, 50, 42, 46, 40);
        p.LineTo(58, 32);
        p.CurveTo(70, 40, 76, 52, 74, 60);
        p.CurveTo(72, 84, 48, 84, 52, 106);
        p.ClosePath();
    });
    // The belly stripe repeats the neck's S inside its outline and has to be bent along with it.
    Part(p, Lighten(c.accent, 0.2f), [&] {
        p.MoveTo(44, 104);
        p.CurveTo(42, 86, 62, 84, 64, 62);
        p.LineTo(68, 62);
        p.CurveTo(68, 86, 50, 88, 50, 104);
        p.ClosePath();
    });
    // fin crest
    Part(p, c.accent, [&] {
        p.MoveTo(66, 40);
        p.LineTo(80, 36);
        p.LineTo(76, 48);
        p.LineTo(86, 50);
        p.LineTo(76, 60);
        p.LineTo(73, 52);
        p.ClosePath();
    });
    // The head covers the open top of the neck between (46, 40) and (58, 32). Its snout reaches
    // left to x 30, where the nostril and the fangs are placed.
    Part(p, Paint(c.skin).Glossy(0.35f), [&] {
        p.Ellipse(52, 30, 17, 13);
        p.RoundRect(30, 28, 18, 12, 6);
    });
    EnemyEyes(p, 54, 26, 6, 3.8f, Hex(0xf0c020));
    p.Circle(33, 32, 1.4f);
    p.Fill(Paint::Flat(Ink()));
    Part(p, Paint::Flat(kWhite), [&] {
        p.Polygon({{36, 39}, {38, 45}, {40, 39}});
        p.Polygon({{42, 40}, {44, 45}, {46, 40}});
    });
    // Drawn last: the flat undersides of neck and humps at y 106 fall into the band of water
    // around y 108.
    Water(p, 50, 108, 42);
}

void Tentacle(Painter& p, const EnemyPalette& c, float side, float baseX, float baseY, float reach,
              float lift) {
    auto x = [side](float v) { return 50 + side * (v - 50); };
    // a tapering arm that curls at its tip, with a row of suckers along its inner side
    const float tipX = baseX - reach, tipY = baseY - lift;
    // The base point and the reach are given for the left side, and x() mirrors them. From base
    // (34, 92), a reach of 28 and a lift of 50 put the tip at (6, 42), or at (94, 42) on the other
    // side. The first curve runs along the lower edge, the second forms the curl, and the third
    // returns along the upper edge.
    Part(p, Paint(c.skin).Glossy(0.25f), [&] {
        p.MoveTo(x(baseX), baseY + 6);
        p.CurveTo(x(baseX - reach * 0.5f), baseY + 8, x(tipX - 6), baseY - lift * 0.3f, x(tipX), tipY);
        p.CurveTo(x(tipX + 9), tipY - 4, x(tipX + 10), tipY + 8, x(tipX + 4), tipY + 7);
        p.CurveTo(x(tipX + 4), baseY - lift * 0.25f, x(baseX - reach * 0.4f), baseY - 4, x(baseX), baseY - 6);
        p.ClosePath();
    });
    for (int k = 1; k <= 3; ++k) {
        // The suckers sit at a quarter, half and three quarters of the arm and shrink from 2.15 to
        // 1.65. The rise uses t squared because the arm runs outwards first and turns up towards
        // its tip.
        const float t = k / 4.0f;
        const float sx = baseX - reach * t * 0.9f, sy = baseY + 2 - lift * t * t * 0.8f;
        p.Circle(x(sx), sy, 2.4f - t);
        p.Fill(Paint::Flat(Lighten(c.accent, 0.35f)));
    }
}

void Kraken(Painter& p, const EnemyPalette& c) {
    // Two arms on each side, a high one and then a low one in front of it. The body is painted
    // next and covers all four bases.
    for (float side : {-1.0f, 1.0f}) {
        Tentacle(p, c, side, 34, 92, 28, 50);
        Tentacle(p, c, side, 38, 100, 30, 20);
    }
    Part(p, Paint(c.skin).Glossy(0.4f), [&] {
        p.MoveTo(28, 102);
        p.CurveTo(22, 64, 32, 26, 50, 26);
        p.CurveTo(68, 26, 78, 64, 72, 102);
        p.ClosePath();
    });
    Part(p, Lighten(c.skin, 0.25f), [&] {
        p.Circle(40, 42, 4);
        p.Circle(60, 36, 3);
        p.Circle(64, 50, 2.5f);
    });
    // These eyes are larger and wider apart than those of the other figures, to fill the broad
    // head.
    EnemyEyes(p, 50, 66, 9.5f, 6, Hex(0xf0b020));
    Grin(p, 50, 82, 8, true);
    Water(p, 50, 106, 42);
}

}  // namespace

void DrawEnemy(Painter& p, const EnemyLook& look) {
    // Sea figures get no ground shadow; they end in a pool of water of their own instead.
    const bool air = look.mover == Mover::Air;
    // Flyers hover: their shadow is smaller and lighter, the body floats above it.
    if (look.mover != Mover::Sea)
        p.SoftShadow(50, kFeetY - 1, air ? 20 : 28, air ? 5 : 7.5f, air ? 0.22f : 0.35f);
    // Each palette below lists skin, cloth, gear and accent in that order, and the look's round
    // turns it before the body is drawn.
    switch (look.mover) {
        case Mover::Land:
            if (look.boss) {
                // Land has two bosses: archetype 0 is the crowned Brute, and any other value gives
                // the Overlord.
                if (look.archetype == 0)
                    Brute(p,
                          Shifted({Hex(0xef8a4e), Hex(0x7b4a2c), Hex(0xffcc33), Hex(0xffcc33)}, look.round),
                          true);
                else
                    Overlord(
                        p, Shifted({Hex(0x3c3458), Hex(0xc8203c), Hex(0x3c3458), Hex(0xff4060)}, look.round));
            } else {
                switch (look.archetype) {
                    case 0:
                        Goblin(p, Shifted({Hex(0x8fd14f), Hex(0xa0703e), Hex(0xc0c8d4), Hex(0xff5050)},
                                          look.round));
                        break;
                    case 1:
                        Runner(p, Shifted({Hex(0xffb54a), Hex(0x5b6fd8), Hex(0xc0c8d4), Hex(0xe8373a)},
                                          look.round));
                        break;
                    case 2:
                        Brute(
                            p,
                            Shifted({Hex(0x9d8fd6), Hex(0x6a4a34), Hex(0xc0c8d4), Hex(0xffcc33)}, look.round),
                            false);
                        break;
                    // Any archetype other than 0, 1 or 2 ends here, so an unexpected number still
                    // yields a figure.
                    default:
                        Shieldbearer(p, Shifted({Hex(0x5fb86a), Hex(0xb3312f), Hex(0x8f99ab), Hex(0xf2ead8)},
                                                look.round));
                        break;
                }
            }
            break;
        case Mover::Air:
            // The boss flag is tested first, so a flying boss is a Wyvern whatever its archetype.
            // Otherwise 0 is the Bat and any other number the Gryphon.
            if (look.boss)
                Wyvern(p, Shifted({Hex(0x4fbf6a), Hex(0x3a9a8a), Hex(0xc0c8d4), Hex(0xffd45a)}, look.round));
            else if (look.archetype == 0)
                Bat(p, Shifted({Hex(0x8d60d0), Hex(0x8d60d0), Hex(0xc0c8d4), Hex(0xff9fc0)}, look.round));
            else
                Gryphon(p, Shifted({Hex(0xd9a441), Hex(0xf7f1e3), Hex(0xc0c8d4), Hex(0xffa930)}, look.round));
            break;
        case Mover::Sea:
            // The same rule as for the air: a boss is the Kraken, archetype 0 the Crab, and the
            // rest are Serpents.
            if (look.boss)
                Kraken(p, Shifted({Hex(0xa054d8), Hex(0xa054d8), Hex(0xc0c8d4), Hex(0xff8ad0)}, look.round));
            else if (look.archetype == 0)
                Crab(p, Shifted({Hex(0xf2563c), Hex(0xf2563c), Hex(0xc0c8d4), Hex(0xffb0a0)}, look.round));
            else
                Serpent(p, Shifted({Hex(0x2fb8a8), Hex(0x2fb8a8), Hex(0xc0c8d4), Hex(0xf6d860)}, look.round));
            break;
    }
}

}  // namespace Art
